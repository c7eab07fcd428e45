/*
 * Drives a collar page from a test the way a user would, on top of the signed-in home that
 * CollarHome prepares. SetUp fills the catalogs and downloads two collars, openCollar then pushes
 * a page and keeps it in page_, and pickTab switches the tab it shows. The other helpers look up
 * their widget by objectName in whatever tab is current at that moment, so openCollar has to come
 * first. Taps funnel through tapInTab, which scrolls before it clicks, and events are processed
 * between steps so that each one sees the settled result of the last.
 */
#include "support/CollarPageHost.h"

#include "controllers/DatosBaseController.h"
#include "models/CollarModel.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/StandInData.h"
#include "tabs/TabView.h"
#include "widgets/Alert.h"
#include "widgets/DataTable.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/Navigator.h"
#include "widgets/Route.h"
#include "widgets/SearchableSelect.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace kelmaro::test {

namespace {

// Every catalog the fifteen tabs read, as the catalog download leaves them.
const QStringList& catalogs() {
    static const QStringList names{"cat_campaign",
                                   "cat_country",
                                   "cat_geologist",
                                   "cat_coordsyst",
                                   "cat_ellipsoid",
                                   "cat_gridname",
                                   "cat_surveytype",
                                   "cat_azimuthtype",
                                   "cat_diametertype",
                                   "cat_drilltype",
                                   "cat_casetype",
                                   "cat_casediameter",
                                   "cat_structype",
                                   "cat_lithlocal",
                                   "cat_lithcontact",
                                   "cat_lith1abund",
                                   "cat_lithspec",
                                   "cat_lithmod",
                                   "cat_lithcolormod",
                                   "cat_lithcolor",
                                   "cat_lithology_category",
                                   "cat_alteration_type",
                                   "cat_alttype_intensity",
                                   "cat_alttype_style",
                                   "cat_metallurgial_type",
                                   "cat_altmineral",
                                   "cat_altmin_intensity",
                                   "cat_mineral",
                                   "cat_mineralstyle",
                                   "cat_aquifer",
                                   "cat_lab",
                                   "cat_drillsamptype",
                                   "cat_watersamptype",
                                   "cat_watercontainer",
                                   "cat_waterwelltype",
                                   "cat_watersampequip",
                                   "cat_watervolume",
                                   "cat_watercolor",
                                   "cat_watersmell",
                                   "cat_qctype",
                                   "cat_rock_strength",
                                   "cat_hardness",
                                   "cat_alterationgrade",
                                   "cat_weathering",
                                   "cat_roughness",
                                   "cat_cementtype",
                                   "cat_companyexploration",
                                   "cat_companydrill",
                                   "cat_rigid",
                                   "cat_waterpresent",
                                   "cat_standarid"};
    return names;
}

}  // namespace

void CollarPageHost::SetUp() {
    CollarHome::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the flag is checked
    // here to keep the download from running without a signed-in home.
    if (HasFatalFailure()) return;
    StandInData::copyTables(catalogs());
    // The map's keys are the hole ids to download, and both are needed: tests open the ordinary
    // collar as well as the locked one.
    ASSERT_TRUE(QCoro::waitFor(DatosBaseController().fnDescargaDatos(RequestMap{{"DH-001", true}, {"DH-LOCK", true}})));
}

// The profile is assigned before the page is built, so the page finds it when it loads. The checks
// are EXPECT and not ASSERT because the function answers a value, which gtest's fatal checks do
// not allow; a page that fails to load is therefore still answered, with the failure recorded.
CollarPage* CollarPageHost::openCollar(qint64 collarId) {
    // The Default profile, which the sign-in made first: every tab, every field.
    EXPECT_TRUE(CollarModel().fnAsignadoPerfilTab(1, collarId, userId()));
    page_ = new CollarPage(collarId);
    navigator()->push(page_);
    EXPECT_TRUE(waitUntil([this] { return page_->state()->isLoaded(); }));
    // Runs what loading has posted, so that the caller meets a page with nothing left in the event
    // queue at this point.
    QCoreApplication::processEvents();
    return page_;
}

// A label that is not offered fails the test and gives null. An item whose content is no TabView
// gives null without a failure, so the caller must check. The result of the wait is not checked
// either: a tab that does not start in time is still answered.
TabView* CollarPageHost::pickTab(const QString& label) {
    if (!choose(page_->tabSelect(), label)) {
        ADD_FAILURE() << "the chooser offers no " << label.toStdString();
        return nullptr;
    }
    QCoreApplication::processEvents();
    TabView* tab = shownTab();
    if (tab) waitUntil([tab] { return tab->state()->isStarted() && tab->isVisible(); });
    return tab;
}

TabView* CollarPageHost::shownTab() const {
    // The cast gives null both when nothing is current and when the current widget is of another
    // type, and the lookups below rely on that to answer null in turn.
    return qobject_cast<TabView*>(page_->body()->current());
}

QLineEdit* CollarPageHost::lineEdit(const QString& name) const {
    return shownTab() ? shownTab()->findChild<QLineEdit*>(name) : nullptr;
}

QPlainTextEdit* CollarPageHost::textEdit(const QString& name) const {
    return shownTab() ? shownTab()->findChild<QPlainTextEdit*>(name) : nullptr;
}

// The point is in the widget's own coordinates, while the scroll area wants those of its content.
// For a widget at (20, 900) in the content, the point (50, 10) becomes (70, 910), which is brought
// into view with a margin of 8 pixels. A widget outside the scrolled content is tapped where it
// stands. A tab must be showing.
void CollarPageHost::tapInTab(QWidget* widget, QPoint at) {
    if (auto* scroll = shownTab()->findChild<QScrollArea*>(); scroll && scroll->widget()->isAncestorOf(widget)) {
        const QPoint inContent = widget->mapTo(scroll->widget(), at);
        scroll->ensureVisible(inContent.x(), inContent.y(), 8, 8);
        // The scroll moves the widget within the window, so it must have taken effect before the
        // tap works out where to click.
        QCoreApplication::processEvents();
    }
    tapThroughWindow(widget, at);
    QCoreApplication::processEvents();
}

void CollarPageHost::type(const QString& editName, const QString& text) {
    QLineEdit* edit = lineEdit(editName);
    ASSERT_NE(edit, nullptr) << editName.toStdString();
    ASSERT_TRUE(edit->isVisible()) << editName.toStdString() << " is hidden";
    tapInTab(edit, edit->rect().center());
    // Selecting comes after the tap, since a click places the cursor and would drop the selection;
    // the keys then replace the old text instead of adding to it.
    edit->selectAll();
    // Typing an empty text sends no key at all and would leave the old content, so the selection
    // is deleted with a key of its own.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void CollarPageHost::typeText(const QString& editName, const QString& text) {
    QPlainTextEdit* edit = textEdit(editName);
    ASSERT_NE(edit, nullptr) << editName.toStdString();
    tapInTab(edit, edit->rect().center());
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A missing or hidden field, or a label not on offer, gives false without failing the test, so a
// test can also assert that a choice is unavailable.
bool CollarPageHost::choosePick(const QString& selectName, const QString& label) {
    auto* field = shownTab() ? shownTab()->findChild<SearchableSelect*>(selectName) : nullptr;
    if (!field || !field->isVisible()) return false;
    if (auto* scroll = shownTab()->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(field);
    QCoreApplication::processEvents();
    return choose(field, label);
}

bool CollarPageHost::press(const QString& buttonName) {
    QPushButton* button = nullptr;
    // A route lying over the collar page is searched first, so a dialog's button wins over one of
    // the same name in the tab beneath it.
    if (Route* top = navigator()->top(); top && top->content() != page_)
        button = top->findChild<QPushButton*>(buttonName);
    if (!button && shownTab()) button = shownTab()->findChild<QPushButton*>(buttonName);
    if (!button || !button->isVisible()) return false;
    // The spy tells whether the tap really arrived: a disabled button, or one covered by another
    // widget, emits no clicked signal and so yields false.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    if (shownTab() && shownTab()->isAncestorOf(button)) {
        tapInTab(button, button->rect().center());
    } else {
        tapThroughWindow(button, button->rect().center());
        QCoreApplication::processEvents();
    }
    return clicked.count() > 0;
}

void CollarPageHost::tapRow(int row) {
    ASSERT_NE(shownTab(), nullptr);
    // The row is scrolled into view before visualRect is read, because that rectangle is relative
    // to the viewport and changes with scrolling. The tap goes to the viewport for the same
    // reason, at the centre of the row's first cell.
    QTableView* view = shownTab()->table()->view();
    const QModelIndex index = view->model()->index(row, 0);
    ASSERT_TRUE(index.isValid()) << "no row " << row;
    view->scrollTo(index);
    QCoreApplication::processEvents();
    tapInTab(view->viewport(), view->visualRect(index).center());
}

int CollarPageHost::listedRows() const {
    // The -1 keeps "no tab is showing" apart from an empty table, which gives 0.
    return shownTab() ? shownTab()->table()->model()->rowCount() : -1;
}

bool CollarPageHost::waitForAlert() {
    // Both conditions must hold in the same poll, since an alert under a shown overlay could not
    // be tapped yet.
    return waitUntil([this] { return topAlert() != nullptr && !overlayShown(); });
}

}  // namespace kelmaro::test
