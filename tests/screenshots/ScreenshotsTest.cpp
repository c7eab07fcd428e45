// Renders every kit widget and each page to PNG under <build>/screenshots for a person to look at.
// Nothing here is asserted beyond the render itself.

#include "pages/Init.h"
#include "pages/MyApp.h"
#include "support/KitHarness.h"
#include "support/MemoryTokenStore.h"
#include "support/PreferencesStore.h"
#include "support/TempHome.h"
#include "support/TextHolder.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Alert.h"
#include "widgets/Assets.h"
#include "widgets/BottomSheet.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/DataTable.h"
#include "widgets/DateField.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/DialogRoute.h"
#include "widgets/ErrorView.h"
#include "widgets/Glyphs.h"
#include "widgets/LoadingView.h"
#include "widgets/OverlayLoader.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchBox.h"
#include "widgets/SearchCtrlWidget.h"
#include "widgets/SearchableSelect.h"
#include "widgets/SideMenu.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace kelmaro::test {
namespace ScreenshotsCases {

// Builds sample screens from the kit's widgets and saves a picture of each, then does the same
// with the pages of the running application. The kit tests share the fixture's window w: they push
// a page or a modal onto its navigator, call shoot(), and pop the modal before the next one goes
// up. lithologies() feeds both the select on samplePage() and the choice dialog. The last two
// tests start MyApp instead, with a token store held in memory that must be installed before the
// start, and save the application's own window.
PickList lithologies() {
    return PickListItem::fromRows({
        Row{{"value", qint64(1)}, {"label", "Andesite"}},
        Row{{"value", qint64(2)}, {"label", "Basalt"}},
        Row{{"value", qint64(3)}, {"label", "Granodiorite"}},
        Row{{"value", qint64(4)}, {"label", "Diorite porphyry"}},
        Row{{"value", qint64(5)}, {"label", "Sandstone"}},
    });
}

// A logging-tab-like page built from the kit, as the background of the modal shots.
QWidget* samplePage(QWidget* owner) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("samplePage"));
    // A plain child widget paints no background of its own, so without this the white set in the
    // palette would not be drawn.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, KelmaroTheme::kmWhite());
    page->setPalette(palette);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 18, 24, 18);
    column->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Lithology Tab"));
    QFont font = title->font();
    font.setPixelSize(18);
    title->setFont(font);
    column->addWidget(title);
    column->addWidget(new SearchCtrlWidget([](const QString&) {}, QStringLiteral("Search 'HoleId' and 'Campaign'...")));
    auto* holder = new TextHolder(owner);
    auto* select = new SearchableSelect(SearchableSelect::Options(QStringLiteral("Lithology")), holder);
    select->setItems(lithologies());
    // The text is the value of an item, not its label: "3" matches the Granodiorite row of
    // lithologies(). The items are set first, so the value has a row to match.
    holder->setText(QStringLiteral("3"));
    column->addWidget(select);
    column->addWidget(new SearchableSelect(SearchableSelect::Options(QStringLiteral("Texture"))));
    auto* date = new DateField(QStringLiteral("Logged Date"));
    // A fixed date keeps the picture the same from one run to the next.
    date->setDate(QDate(2024, 5, 1));
    column->addWidget(date);
    column->addWidget(new DateField(QStringLiteral("Dispatch Date")));
    auto* from = new ValidatedField(QStringLiteral("GeolFrom"));
    from->setValidators({Validators::numeric(QStringLiteral("Please enter the GeolFrom (numeric)"))});
    from->setText(QStringLiteral("abc"));
    // Turned on last, with the validator and the text already in place. "abc" is not numeric, so
    // the picture can show the field with its message.
    from->setAutoValidate(true);
    column->addWidget(from);
    auto* add = new QPushButton(QStringLiteral("ADD ROW"));
    KelmaroTheme::textButtonPrimary().applyTo(add);
    add->setFixedWidth(480);  // the tabs make it half the view's width
    column->addWidget(add, 0, Qt::AlignHCenter);
    auto* table = new DataTable;
    table->setColumns({"GeolFrom", "GeolTo", "Lithology", "Texture", "Grain size", "Comments"});
    // Wider than both window sizes used here, 1024 and 520 pixels, so the table has to scroll
    // sideways instead of squeezing its columns.
    table->setMinimumTableWidth(1400);
    // The colours are set by hand to look like a logged hole. The second row starts at 12.000
    // while the first ends at 10.000, so its GeolFrom is red for the gap. The third starts at
    // 20.500, just where the second ends, and stays black.
    table->setRows({
        DataRow{{{"0.000", QColor(Qt::black)},
                 {"10.000", {}},
                 {"Andesite", {}},
                 {"Porphyritic", {}},
                 {"Fine", {}},
                 {"", {}}},
                1,
                true},
        DataRow{{{"12.000", QColor(0xF4, 0x43, 0x36)},
                 {"20.500", {}},
                 {"Basalt", {}},
                 {"Massive", {}},
                 {"Medium", {}},
                 {"Gap before", {}}},
                2,
                true},
        DataRow{{{"20.500", QColor(Qt::black)},
                 {"31.250", {}},
                 {"Granodiorite", {}},
                 {"Equigranular", {}},
                 {"Coarse", {}},
                 {"", {}}},
                3,
                true},
    });
    // The stretch gives the table the height left over by the fields above it.
    column->addWidget(table, 1);
    return page;
}

class Screenshots : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        // With no slide time the side menu is at its final place as soon as it opens, so a picture
        // cannot catch it halfway.
        SideMenu::setSlideDuration(0);
        Assets::loadFonts();
    }
    // GoogleTest makes a new fixture object for each test, so each one starts with its own window,
    // built before SetUp runs.
    NavWindow w{QSize(1024, 768)};
    void withPage() { w.navigator()->push(samplePage(w.window())); }
    void shoot(const QString& name) {
        // Lets pending layout and paint work finish, so that the picture shows the final state.
        settle();
        saveScreenshot(w.window(), name);
    }
};

TEST_F(Screenshots, KitOnALoggingTabPage) {
    withPage();
    shoot(QStringLiteral("kit-form-and-data-table"));
    // The page already shown is laid out again at the new size, which is why it is not pushed a
    // second time.
    w.window()->resize(520, 900);
    shoot(QStringLiteral("kit-data-table-narrow-scrolls"));
}

TEST_F(Screenshots, AlertsOfEveryKindAndScheme) {
    withPage();
    struct Shot {
        AlertOptions options;
        const char* name;
    };
    // The first five entries keep the default scheme and title of their kind. The last two set a
    // title and the grey scheme, and only the confirmation among them calls setCancel(). Its
    // message tells of the same gap as the sample table, from 10 to 12.
    const QList<Shot> shots = {
        {AlertOptions(AlertKind::Success, QStringLiteral("The hole discharged correctly.")), "alert-success"},
        {AlertOptions(AlertKind::Info, QStringLiteral("Download is required before accessing a collar.")),
         "alert-info"},
        {AlertOptions(AlertKind::Warning,
                      QStringLiteral("At this moment there is a synchronization process. Please try another time.")),
         "alert-warning"},
        {AlertOptions(AlertKind::Error, QStringLiteral("This 'HoleId' name already exists.")), "alert-error"},
        {AlertOptions(AlertKind::Confirm, QStringLiteral("Delete file.")).setConfirmText(QStringLiteral("Yes, Delete")),
         "alert-confirm"},
        {AlertOptions(
             AlertKind::Warning,
             QStringLiteral(
                 "The following errors have been detected:\n\n\u2022 Your last GeolTo was \"10.0\" and your "
                 "GeolFrom is \"12\", so there is a difference.\n\n\nDo you want to proceed to record the data?"))
             .setTitle(QStringLiteral("Confirmation"))
             .setCancel()
             .setScheme(AlertScheme::Grey),
         "alert-grey-confirmation"},
        {AlertOptions(AlertKind::Error, QStringLiteral("Please enter the GeolFrom (numeric)"))
             .setTitle(QStringLiteral("Incorrect data"))
             .setScheme(AlertScheme::Grey),
         "alert-grey-incorrect-data"},
    };
    for (const Shot& shot : shots) {
        showAlert(w.navigator()->top(), shot.options);
        shoot(QString::fromLatin1(shot.name));
        // Popping brings the sample page back to the top, so the next alert is shown over the page
        // and not over the previous alert.
        w.navigator()->pop();
    }
}

TEST_F(Screenshots, OverlayDialogsAndSheet) {
    withPage();
    {
        // The braces end the scope of the overlay before the dialogs are pushed, so that it does
        // not cover their pictures.
        OverlayScope overlay = OverlayLoader::overlayScope(w.window());
        shoot(QStringLiteral("overlay-loader"));
    }
    auto* choice =
        new ChoiceDialog(QStringLiteral("Choose a Lithology"), QStringLiteral("Search option"), lithologies());
    w.navigator()->push(choice);
    // "ite" is part of Andesite, Granodiorite and Diorite porphyry but not of Basalt or Sandstone,
    // so a search within the labels leaves three of the five.
    QTest::keyClicks(choice->searchEdit(), QStringLiteral("ite"));
    shoot(QStringLiteral("choice-dialog-searching"));
    w.navigator()->pop();

    w.navigator()->push(new DatePickerDialog(QDate(2024, 5, 10)));
    shoot(QStringLiteral("date-picker"));
    w.navigator()->pop();

    auto* profile = new DialogRoute(QStringLiteral("Select a profile."));
    auto* field = new SearchableSelect(SearchableSelect::Options(
        QStringLiteral("Profile"), QStringLiteral("Pick a Profile"), QStringLiteral("Search Profile")));
    profile->setContent(field);
    profile->addCloseButton(QStringLiteral("CANCEL"), QStringLiteral("cancelButton"));
    profile->addCloseButton(QStringLiteral("OK"), QStringLiteral("okButton"));
    w.navigator()->push(profile);
    shoot(QStringLiteral("dialog-route"));
    w.navigator()->pop();

    auto* sheet = new BottomSheet(QStringLiteral("Actions to do"));
    // The entries get empty actions, as the sheet is only pictured and nothing on it is pressed.
    sheet->addEntry(Glyphs::icon(Glyphs::Name::Success, KelmaroTheme::kmAlertSuccess()), QStringLiteral("Edit record"),
                    QStringLiteral("editRecordButton"), {});
    sheet->addEntry(Glyphs::icon(Glyphs::Name::Error, KelmaroTheme::kmAlertError()), QStringLiteral("Delete"),
                    QStringLiteral("deleteButton"), {});
    w.navigator()->push(sheet);
    shoot(QStringLiteral("bottom-sheet"));
}

TEST_F(Screenshots, SideMenuListsAndEmptyViews) {
    auto* shell = new QWidget;
    shell->setObjectName(QStringLiteral("shell"));
    auto* column = new QVBoxLayout(shell);
    TextHolder holder(QStringLiteral("DDH"));
    column->addWidget(wCtrlBuscar(true, nullptr, nullptr, nullptr, &holder));
    auto* list = new RefreshableList;
    auto* cards = new QWidget;
    auto* cardColumn = new QVBoxLayout(cards);
    cardColumn->addWidget(errorWidget(nullptr, QStringLiteral("No result found.")));
    cardColumn->addWidget(errorWidget(nullptr, QStringLiteral("You may not have the catalogs synced."),
                                      QStringLiteral("No results found.")));
    list->setWidget(cards);
    column->addWidget(list, 1);
    w.navigator()->push(shell);
    shoot(QStringLiteral("search-box-and-empty-views"));

    // No reload runs here: the indicator is filled, placed and shown by hand, because a real one
    // could be over before the picture is taken.
    list->indicator()->setText(QStringLiteral("Reloading..."));
    // The size must fit the new text before the next line centres it by its width. In a list 1000
    // pixels wide, an indicator of 120 goes to x = 440.
    list->indicator()->adjustSize();
    list->indicator()->move((list->width() - list->indicator()->width()) / 2, 8);
    list->indicator()->show();
    shoot(QStringLiteral("reload-list-indicator"));
    // Hidden again so that it does not show up in the side menu picture.
    list->indicator()->hide();

    auto* menu = new SideMenu(shell);
    auto* content = new QWidget;
    auto* entries = new QVBoxLayout(content);
    auto* avatar = new QLabel;
    // The icon is fitted into a box of 80 by 80 with its proportions kept, so one of 200 by 100
    // would become 80 by 40.
    avatar->setPixmap(Assets::pixmap(QString::fromLatin1(Assets::profileIcon))
                          .scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    avatar->setAlignment(Qt::AlignCenter);
    entries->addWidget(avatar);
    for (const char* entry : {"Dashboard", "Project List", "Sync up", "Evidence", "Settings"}) {
        auto* label = new QLabel(QString::fromLatin1(entry));
        label->setStyleSheet(QStringLiteral("color: white; padding: 10px;"));
        entries->addWidget(label);
    }
    // Takes the spare height below the entries, which keeps them together at the top of the menu.
    entries->addStretch(1);
    menu->setContent(content);
    menu->open();
    shoot(QStringLiteral("side-menu"));

    auto* loading = new QWidget;
    loading->setObjectName(QStringLiteral("loadingPage"));
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(widgetLoading());
    w.navigator()->push(loading);
    shoot(QStringLiteral("loading-view"));
}

TEST_F(Screenshots, Pages) {
    const QString env = QStringLiteral(KELMARO_TEST_ENV_FILE);
    auto tokens = std::make_shared<MemoryTokenStore>();
    // Stays in force until the end of the test, so both starts below read their token from the
    // same store.
    MemoryTokenStore::Installed installed(tokens);
    auto signIn = MyApp::start(env);
    ASSERT_NE(signIn, nullptr);
    signIn->show();
    // Two routes means that a page has been pushed over the start-up page. With no token set yet,
    // that page is the sign-in.
    ASSERT_TRUE(waitUntil([&] { return signIn->navigator()->depth() == 2; }));
    settle();
    saveScreenshot(signIn.get(), QStringLiteral("page-login-frame"));
    // The first application is destroyed before the token is set and the second one started, so
    // the two never run side by side.
    signIn.reset();

    tokens->setToken(QStringLiteral("t"));
    auto home = MyApp::start(env);
    ASSERT_NE(home, nullptr);
    home->show();
    ASSERT_TRUE(waitUntil([&] { return home->navigator()->depth() == 2; }));
    settle();
    saveScreenshot(home.get(), QStringLiteral("page-home"));
    // Takes the home page away, which uncovers the start-up page beneath it for the last picture.
    home->navigator()->pop();
    settle();
    saveScreenshot(home.get(), QStringLiteral("page-init"), Shows::nothing);  // an empty box
}

// The start-up page of a signed-in user whose secret store waits for its unlock prompt, once it
// offers the choice.
TEST_F(Screenshots, StartUpWaitingForTheSecretStore) {
    // The wait times are shared by the whole class, so they are kept here and put back at the end
    // for the tests that follow.
    const InitState::WaitTimes saved = InitState::waitTimes();
    // Waits of 10 and 20 milliseconds bring up the choice almost at once.
    InitState::setWaitTimes({std::chrono::milliseconds(10), std::chrono::milliseconds(20)});
    auto tokens = std::make_shared<MemoryTokenStore>();
    MemoryTokenStore::Installed installed(tokens);
    // Must come before the start, so that the read made while starting is held back and the page
    // stays waiting.
    tokens->holdReads();
    ASSERT_TRUE(PreferencesStore().setString(PreferencesStore::kUserInfo, QStringLiteral(R"({"id":"7"})")));
    auto app = MyApp::start(QStringLiteral(KELMARO_TEST_ENV_FILE));
    ASSERT_NE(app, nullptr);
    app->show();
    // An EXPECT and not an ASSERT: if the button never appears, the test still goes on to release
    // the held reads and restore the wait times.
    EXPECT_TRUE(waitUntil([&] { return app->initPage()->tryAgainButton()->isVisible(); }));
    settle();
    saveScreenshot(app.get(), QStringLiteral("page-init-waiting-for-the-secret-store"));
    tokens->releaseReads();
    // The application is destroyed only after the held reads have been let go, so that none is
    // still waiting when its window disappears.
    waitUntil([&] { return tokens->readsWaiting() == 0; });
    app.reset();
    settle();
    InitState::setWaitTimes(saved);
}

}  // namespace ScreenshotsCases
}  // namespace kelmaro::test
