#include "support/TabHost.h"

#include "support/StandInData.h"
#include "tabs/TabView.h"
#include "widgets/Alert.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/DataTable.h"
#include "widgets/OverlayLoader.h"
#include "widgets/SearchableSelect.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

namespace kelmaro::test {

const QStringList& TabHost::lithologyCatalogs() {
    static const QStringList catalogs{
        QStringLiteral("cat_lithlocal"),  QStringLiteral("cat_lithcontact"),
        QStringLiteral("cat_lith1abund"), QStringLiteral("cat_lithspec"),
        QStringLiteral("cat_lithmod"),    QStringLiteral("cat_lithcolormod"),
        QStringLiteral("cat_lithcolor"),  QStringLiteral("cat_lithology_category"),
    };
    return catalogs;
}

void TabHost::TearDown() {
    window_.reset();
    QCoreApplication::processEvents();
    DbHome::TearDown();
}

void TabHost::loadCollar(qint64 collarId, const QStringList& catalogs, const QStringList& loggingTables) {
    StandInData::copyTables(catalogs);
    StandInData::copyCollar(collarId, loggingTables);
}

void TabHost::showView(TabView* view) {
    window_ = std::make_unique<NavWindow>(QSize(1100, 1400));
    view_ = view;
    navigator()->push(view);
    QCoreApplication::processEvents();
}

namespace {

// The widget of that name in the topmost route, else anywhere in the window.
template <class W>
W* find(Navigator* nav, const QString& name) {
    if (nav->top()) {
        if (auto* w = nav->top()->findChild<W*>(name)) return w;
    }
    return nav->window()->findChild<W*>(name);
}

}  // namespace

QLineEdit* TabHost::lineEdit(const QString& name) const {
    return view_->findChild<QLineEdit*>(name);
}

QPlainTextEdit* TabHost::textEdit(const QString& name) const {
    return view_->findChild<QPlainTextEdit*>(name);
}

SearchableSelect* TabHost::select(const QString& name) const {
    return view_->findChild<SearchableSelect*>(name);
}

DataTable* TabHost::table() const {
    return view_->findChild<DataTable*>();
}

void TabHost::type(const QString& editName, const QString& text) {
    QLineEdit* edit = lineEdit(editName);
    EXPECT_NE(edit, nullptr) << editName.toStdString();
    if (!edit) return;
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void TabHost::typeText(const QString& editName, const QString& text) {
    QPlainTextEdit* edit = textEdit(editName);
    EXPECT_NE(edit, nullptr) << editName.toStdString();
    if (!edit) return;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

bool TabHost::choose(const QString& selectName, const QString& label) {
    SearchableSelect* field = select(selectName);
    EXPECT_NE(field, nullptr) << selectName.toStdString();
    if (!field) return false;
    static_cast<QScrollArea*>(view_->findChild<QScrollArea*>())->ensureWidgetVisible(field);
    tap(field);
    if (!waitUntil([&] { return qobject_cast<ChoiceDialog*>(navigator()->top()) != nullptr; })) return false;
    auto* dialog = qobject_cast<ChoiceDialog*>(navigator()->top());
    const QList<PickItem> items = dialog->shownItems();
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].label == label) {
            dialog->pick(i);
            return waitUntil([&] { return field->shownLabel() == label; });
        }
    }
    dialog->close();
    QCoreApplication::processEvents();
    return false;
}

void TabHost::press(const QString& buttonName) {
    auto* button = find<QPushButton>(navigator(), buttonName);
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << buttonName.toStdString();
    if (auto* scroll = view_->findChild<QScrollArea*>(); scroll && view_->isAncestorOf(button)) {
        scroll->ensureWidgetVisible(button);
    }
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void TabHost::tapRow(int row) {
    QTableView* view = table()->view();
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    QCoreApplication::processEvents();
}

Alert* TabHost::topAlert() const {
    return qobject_cast<Alert*>(navigator()->top());
}

QString TabHost::alertTitle() const {
    Alert* alert = topAlert();
    return alert ? alert->title() : QString();
}

QString TabHost::alertText() const {
    Alert* alert = topAlert();
    return alert ? alert->text() : QString();
}

void TabHost::confirmAlert() {
    Alert* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    QTest::mouseClick(alert->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return topAlert() != alert; }));
}

bool TabHost::overlayShown() const {
    auto* overlay = window_->window()->findChild<OverlayLoader*>();
    return overlay && overlay->isLoaderShown();
}

}  // namespace kelmaro::test
