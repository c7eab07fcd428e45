// The screens' one-action forms, a tab's list of rows and the catalogs page by keyboard alone:
// every key goes to the widget that has the focus, as a user without a mouse presses it.
#include "controllers/DBKelmaro.h"
#include "pages/CollarOpener.h"
#include "pages/LoginFullPage.h"
#include "pages/MyApp.h"
#include "pages/NewCollarPage.h"
#include "pages/SelectTabsFieldsPage.h"
#include "pages/SincroCatalogosPage.h"
#include "pages/SincroCatalogosPageState.h"
#include "support/CollarHome.h"
#include "support/DbHome.h"
#include "support/FakeNetwork.h"
#include "support/KeyDrive.h"
#include "support/KitHarness.h"
#include "support/PreferencesStore.h"
#include "support/ProfileFixtures.h"
#include "support/ServerHome.h"
#include "support/SignInHome.h"
#include "support/StandInData.h"
#include "support/TabHost.h"
#include "support/TaskWait.h"
#include "tabs/CollarTabState.h"
#include "tabs/TabState.h"
#include "tabs/TabViews.h"
#include "widgets/Alert.h"
#include "widgets/BottomSheet.h"
#include "widgets/DataTable.h"
#include "widgets/DialogRoute.h"
#include "widgets/FloatingButton.h"
#include "widgets/IconButton.h"
#include "widgets/KeyboardNet.h"
#include "widgets/RefreshableList.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

namespace kelmaro::test {
namespace KeyboardFormsCases {

// A wait's guard against a hang on a loaded machine; it ends as soon as its condition holds.
constexpr int kWait = 20000;

// The nets the application frame installs, for screens shown without it.
void installNets() {
    KeyboardNet::install(qobject_cast<QApplication*>(QCoreApplication::instance()));
    AccessibleNames::install(qobject_cast<QApplication*>(QCoreApplication::instance()));
}

QString focusedName() {
    return KeyDrive::focused() ? KeyDrive::focused()->objectName() : QStringLiteral("(none)");
}

using SignInByKeys = SignInHome;

TEST_F(SignInByKeys, TheFormTakesTheFocusOnItsFirstFieldAndEnterInThePasswordSignsIn) {
    ASSERT_TRUE(waitUntil([this] { return form() && form()->isVisible(); }, kWait));
    ASSERT_TRUE(waitUntil([] { return focusedName() == QStringLiteral("userNameEdit"); }, kWait))
        << focusedName().toStdString();
    ASSERT_TRUE(KeyDrive::type(QStringLiteral("geo1")));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Tab));
    ASSERT_EQ(focusedName(), QStringLiteral("passwordEdit"));
    ASSERT_TRUE(KeyDrive::type(QStringLiteral("Geo1-demo!")));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitForOutcome(kWait));
    ASSERT_EQ(topAlert(), nullptr);
    EXPECT_EQ(routeNames(loginNavigator()), QStringList({"homePage"}));
}

class NewCollarByKeys : public CollarHome {
protected:
    void SetUp() override {
        CollarHome::SetUp();
        installNets();
    }
    NewCollarPage* openPage() {
        auto* page = new NewCollarPage(kSubProject, kProject);
        navigator()->push(page);
        EXPECT_TRUE(waitForTop(QStringLiteral("newCollarPage")));
        return page;
    }
};

TEST_F(NewCollarByKeys, EnterInTheHoleIdFieldSavesAndAnAlertGivesTheFocusBackToTheField) {
    NewCollarPage* page = openPage();
    ASSERT_TRUE(KeyDrive::tabTo([page](QWidget* w) { return w == page->holeIdField()->lineEdit(); }, 10))
        << focusedName().toStdString();
    // Empty: the warning; Enter closes it and the field has the focus again.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([this] { return topAlert() != nullptr && !overlayShown(); }, kWait));
    EXPECT_EQ(alertText(), QStringLiteral("The hole name must not be empty."));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([this] { return topAlert() == nullptr; }, kWait));
    EXPECT_EQ(KeyDrive::focused(), page->holeIdField()->lineEdit());

    const qint64 before = DbHome::count(QStringLiteral("tb_collar"));
    ASSERT_TRUE(KeyDrive::type(QStringLiteral("DDH-KEYS-1")));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Enter, Qt::KeypadModifier));
    ASSERT_TRUE(waitUntil([this] { return topAlert() != nullptr && !overlayShown(); }, kWait));
    EXPECT_EQ(alertText(), CollarOpener::noProfileAssignedText());
    EXPECT_EQ(DbHome::count(QStringLiteral("tb_collar")), before + 1);
}

class ProfileNameByKeys : public DbHome {
protected:
    void SetUp() override {
        DbHome::SetUp();
        installNets();
        DBKelmaro().fnInitDataBaseLocal();
        PreferencesStore().setString(PreferencesStore::kUserInfo, QStringLiteral(R"({"id":"7"})"));
        db()->exec(QStringLiteral("CREATE TABLE tb_alpha (Id INTEGER PRIMARY KEY, GeolFrom REAL, Lithology TEXT)"));
        registerTable(1, 2, QStringLiteral("tb_alpha"), 1);
        addProfile(QStringLiteral("Geology"), {}, 7);
        window_ = std::make_unique<NavWindow>();
    }
    void TearDown() override {
        window_.reset();
        DbHome::TearDown();
    }
    Navigator* nav() const { return window_->navigator(); }
    Alert* alert() const { return qobject_cast<Alert*>(nav()->top()); }

    std::unique_ptr<NavWindow> window_;
};

TEST_F(ProfileNameByKeys, EnterInTheNameFieldStoresTheProfileAsOkDoes) {
    auto* editor = new SelectTabsFieldsPage(0);
    nav()->push(editor);
    ASSERT_TRUE(waitUntil([&] { return !editor->cards().isEmpty(); }, kWait));
    // The save button by keys opens the name dialog with its field focused.
    ASSERT_TRUE(KeyDrive::tabTo([editor](QWidget* w) { return w == static_cast<QWidget*>(editor->storeButton()); }, 20))
        << focusedName().toStdString();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([&] { return editor->nameDialog() != nullptr; }, kWait));
    ASSERT_EQ(focusedName(), QStringLiteral("profileNameEdit"));
    // Escape closes it as a tap beside does, and the focus goes back to the save button.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Escape));
    ASSERT_TRUE(waitUntil([&] { return editor->nameDialog() == nullptr; }, kWait));
    EXPECT_EQ(KeyDrive::focused(), static_cast<QWidget*>(editor->storeButton()));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Space));
    ASSERT_TRUE(waitUntil([&] { return editor->nameDialog() != nullptr; }, kWait));
    ASSERT_EQ(focusedName(), QStringLiteral("profileNameEdit"));

    // A name the user has already: refused; the dialog stays, and so does the focus in it.
    ASSERT_TRUE(KeyDrive::type(QStringLiteral("Geology")));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([&] { return alert() != nullptr; }, kWait));
    EXPECT_EQ(alert()->text(), QStringLiteral("This profile name already exists."));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([&] { return nav()->top() == editor->nameDialog(); }, kWait));
    EXPECT_EQ(focusedName(), QStringLiteral("profileNameEdit"));

    ASSERT_TRUE(KeyDrive::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(KeyDrive::type(QStringLiteral("Keys")));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([&] { return alert() != nullptr; }, kWait));
    EXPECT_EQ(alert()->text(), QStringLiteral("Profile created successfully."));
    EXPECT_GT(profileIdNamed(QStringLiteral("Keys")), 0);
}

class TabTableByKeys : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        installNets();
    }
    qint64 liveRows() {
        return db()
            ->query(QStringLiteral("SELECT COUNT(*) FROM tb_lithology WHERE IdCollar=500 AND status=1"))
            .front()
            .valueAt(0)
            .toLongLong();
    }
    QTableView* tableView() const { return table()->view(); }
    int currentRow() const { return tableView()->currentIndex().row(); }
};

TEST_F(TabTableByKeys, ARowIsOpenedEditedAndDeletedByKeysAlone) {
    loadCollar(kCollar, lithologyCatalogs(), {QStringLiteral("tb_lithology")});
    show(new LithologyTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    ASSERT_TRUE(waitUntil([this] { return view_->state()->isReady() && table()->model()->rowCount() == 3; }, kWait));

    ASSERT_TRUE(KeyDrive::tabTo([this](QWidget* w) { return w == tableView(); })) << focusedName().toStdString();
    EXPECT_EQ(currentRow(), 0);
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Down));
    ASSERT_EQ(currentRow(), 1);

    // Enter opens the row's actions with the focus on "Edit record"; Enter there fills the form.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([this] { return view_->rowActions() != nullptr; }, kWait));
    EXPECT_EQ(focusedName(), QStringLiteral("editRecordButton"));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([this] { return view_->rowActions() == nullptr && editing(); }, kWait));
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("12.5"));
    EXPECT_EQ(KeyDrive::focused(), tableView());  // back on the row

    // Escape closes the actions as a tap beside does; the row keeps the focus.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Space));
    ASSERT_TRUE(waitUntil([this] { return view_->rowActions() != nullptr; }, kWait));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Escape));
    ASSERT_TRUE(waitUntil([this] { return view_->rowActions() == nullptr; }, kWait));
    EXPECT_EQ(KeyDrive::focused(), tableView());

    // "Delete", then "Confirm", by keys: the row goes, and the row now in its place is current.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([this] { return view_->rowActions() != nullptr; }, kWait));
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("deleteRecordButton"), 3));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([this] { return routes().last() == QStringLiteral("deleteDialog"); }, kWait));
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("deleteConfirmButton"), 4)) << focusedName().toStdString();
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(
        waitUntil([this] { return view_->rowActions() == nullptr && table()->model()->rowCount() == 2; }, kWait));
    EXPECT_EQ(liveRows(), 2);
    EXPECT_EQ(KeyDrive::focused(), tableView());
    EXPECT_EQ(currentRow(), 1);
}

// A tab's buttons pressed by Enter keep the focus through the alert they open: once Enter closes
// it, the keys go on from the same button (the collar page's first control is its back arrow).
TEST_F(TabTableByKeys, AButtonPressedByEnterHasTheFocusAgainOnceItsAlertIsClosed) {
    StandInData::copyTables(collarTabTables());
    loadCollar(kCollar, lithologyCatalogs(), {QStringLiteral("tb_lithology")});
    struct Case {
        const char* name;
        bool collarTab;
        QString geolFrom, geolTo;  // typed into the lithology form before ADD ROW
        QString button;
        AlertKind kind;
        qint64 rowsAdded;
    };
    const QString addRow = QStringLiteral("addRowButton");
    const Case cases[] = {
        {"ADD ROW stores the row", false, "250.5", "260", addRow, AlertKind::Success, 1},
        {"ADD ROW refused for a gap", false, "270", "280", addRow, AlertKind::Warning, 0},
        {"ADD ROW refused for no GeolTo", false, "260", "", addRow, AlertKind::Error, 0},
        {"SAVE COLLAR DATA", true, {}, {}, QStringLiteral("saveCollarDataButton"), AlertKind::Success, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.collarTab) {
            show(new CollarTab(CollarContext{kCollar, 0.0, {}, {}}, [](bool) {}));
        } else {
            // Deeper than the demo collar, whose rows reach its depth, so that one more row fits.
            show(new LithologyTab(CollarContext{kCollar, 300, {}, {}}, [](bool) {}));
        }
        ASSERT_TRUE(waitUntil([this] { return view_->state()->isReady(); }, kWait));
        test::settle();
        const qint64 before = liveRows();
        if (!c.collarTab) {
            ASSERT_TRUE(KeyDrive::retype(QStringLiteral("geolFromEdit"), c.geolFrom)) << focusedName().toStdString();
            ASSERT_TRUE(KeyDrive::retype(QStringLiteral("geolToEdit"), c.geolTo)) << focusedName().toStdString();
        }
        ASSERT_TRUE(KeyDrive::tabToNamed(c.button)) << focusedName().toStdString();
        QWidget* button = KeyDrive::focused();
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
        ASSERT_TRUE(waitUntil([this] { return topAlert() != nullptr && !overlayShown(); }, kWait));
        EXPECT_EQ(topAlert()->alertKind(), c.kind) << alertText().toStdString();
        ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
        ASSERT_TRUE(waitUntil([this] { return topAlert() == nullptr; }, kWait));
        test::settle();
        EXPECT_EQ(KeyDrive::focused(), button) << focusedName().toStdString() << " has the focus";
        EXPECT_EQ(liveRows(), before + c.rowsAdded);
    }
}

// Before it checks and writes, a save takes the focus out of a text field, which closes the
// on-screen keyboard and ends the edit; a button keeps it.
TEST_F(TabTableByKeys, ASaveTakesTheFocusOnlyFromATextField) {
    loadCollar(kCollar, lithologyCatalogs(), {QStringLiteral("tb_lithology")});
    show(new LithologyTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    ASSERT_TRUE(waitUntil([this] { return view_->state()->isReady(); }, kWait));
    const struct {
        const char* name;
        bool keeps;
    } cases[] = {{"geolToEdit", false}, {"geology_CommentEdit", false}, {"addRowButton", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* widget = view_->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr);
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(KeyDrive::focused(), widget);
        view_->clearFocus();
        EXPECT_EQ(focusedName(), c.keeps ? QString::fromLatin1(c.name) : QStringLiteral("(none)"));
    }
}

class CatalogTicksByKeys : public ServerHome {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        installNets();
        patient_.emplace();
        DBKelmaro().fnInitDataBaseLocal();
    }
    void TearDown() override {
        patient_.reset();
        ServerHome::TearDown();
    }

    std::optional<PatientServerCalls> patient_;
    FakeNetwork network_;
};

TEST_F(CatalogTicksByKeys, ATickKeepsTheFocusOnItsBoxAndTheListWhereItWasScrolled) {
    // Low enough that the list scrolls.
    NavWindow window(QSize(800, 420));
    auto* page = new SincroCatalogosPage(1);
    window.navigator()->push(page);
    ASSERT_TRUE(waitUntil([&] { return page->state()->connectionChecked() && !page->state()->disabled(); }, kWait));
    test::settle();
    const QList<QCheckBox*> ticks = page->list()->findChildren<QCheckBox*>(QStringLiteral("catalogCheckBox"));
    ASSERT_GE(ticks.size(), 6);
    QCheckBox* far = ticks.at(ticks.size() - 2);

    // Tab down the list to a box far below its top: the list scrolls to it.
    ASSERT_TRUE(KeyDrive::tabTo([far](QWidget* w) { return w == far; }, 200)) << focusedName().toStdString();
    QScrollBar* bar = page->list()->verticalScrollBar();
    const int scrolled = bar->value();
    ASSERT_GT(scrolled, 0);

    struct Case {
        const char* name;
        Qt::Key key;
        bool ticked;
    };
    const Case cases[] = {
        {"space ticks", Qt::Key_Space, true},
        {"space again unticks", Qt::Key_Space, false},
        {"enter ticks", Qt::Key_Return, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(KeyDrive::key(c.key));
        test::settle();
        EXPECT_EQ(KeyDrive::focused(), far);  // the same box, not one built again
        EXPECT_EQ(far->isChecked(), c.ticked);
        EXPECT_EQ(bar->value(), scrolled);
    }
    EXPECT_EQ(page->state()->selectedTables().size(), 1);
    EXPECT_TRUE(page->downloadButton()->isVisible());
}

}  // namespace KeyboardFormsCases
}  // namespace kelmaro::test
