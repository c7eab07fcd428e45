// The profile page: the four fields from "userInfo", the edit mode that writes nothing.
#include "pages/ProfilePage.h"
#include "pages/ProfilePageState.h"
#include "support/HomeFixture.h"
#include "support/KitHarness.h"
#include "support/PreferencesStore.h"
#include "support/TempHome.h"
#include "widgets/AppBar.h"
#include "widgets/CircularProgress.h"
#include "widgets/Navigator.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

namespace kelmaro {
namespace ProfilePageCases {

using test::HomeFixture;

// The tests share one navigator window. A test that opens several pages pops each one and waits
// for depth 1 before going on, so that two profile pages never overlap.
class ProfilePageTest : public test::TempHome {
protected:
    // Returns once the state holds a result, which may be a user or an error: the test without a
    // stored user relies on this too. The check is an EXPECT because a gtest ASSERT cannot be used
    // in a function that returns a value.
    ProfilePage* open() {
        auto* page = new ProfilePage;
        window_.navigator()->push(page);
        EXPECT_TRUE(test::waitUntil([page] { return page->state()->profile().has_value(); }));
        return page;
    }
    static QString field(ProfilePage* page, const char* name) {
        auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(name) + "Edit");
        return edit ? edit->text() : QStringLiteral("<none>");
    }
    // Reads the raw bytes, so a comparison before and after catches any change of the file's
    // content, whatever key it touches. A file that cannot be opened reads as empty.
    static QByteArray prefsFile() {
        QFile file(PreferencesStore::filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::NavWindow window_;
};

TEST_F(ProfilePageTest, TheFieldsShowTheStoredUser) {
    struct Case {
        const char* name;
        const char* userInfo;
        const char* nombre;
        const char* usuario;
        const char* email;
        const char* empresa;
    };
    // The full name is three parts joined by single spaces, and a missing part keeps its space.
    // With only "Ana" stored, the two separators remain and the field shows "Ana" followed by two
    // spaces.
    const Case cases[] = {
        {"whole",
         R"({"name":"Luis","middle_name":"Andrés","last_name":"Rojas","username":"lead1","email":"l@x.test","company":"Company A"})",
         "Luis Andrés Rojas", "lead1", "l@x.test", "Company A"},
        {"no middle name",
         R"({"name":"Ana","middle_name":"","last_name":"Ruiz","username":"aruiz","email":"a@x.test","company":"M"})",
         "Ana  Ruiz", "aruiz", "a@x.test", "M"},
        {"members missing", R"({"name":"Ana","username":"aruiz"})", "Ana  ", "aruiz", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the page is opened, because the page reads the user when it is first shown
        // and would otherwise show the values of the previous case.
        HomeFixture::storeUserText(QString::fromUtf8(c.userInfo));
        ProfilePage* page = open();
        EXPECT_EQ(field(page, "nombre"), QString::fromUtf8(c.nombre));
        EXPECT_EQ(field(page, "usuario"), c.usuario);
        EXPECT_EQ(field(page, "email"), c.email);
        EXPECT_EQ(field(page, "empresa"), c.empresa);
        for (const char* label : {"nombreLabel", "usuarioLabel", "emailLabel", "empresaLabel"})
            EXPECT_NE(page->findChild<QLabel*>(label), nullptr) << label;
        EXPECT_EQ(page->findChild<QLineEdit*>("emailEdit")->placeholderText(), "Email...");
        EXPECT_TRUE(page->findChild<QLineEdit*>("emailEdit")->isReadOnly());
        EXPECT_EQ(page->findChild<QLabel*>("appBarTitleLabel")->text(), "Profile");
        window_.navigator()->pop();
        ASSERT_TRUE(test::waitUntil([&] { return window_.navigator()->depth() == 1; }));
    }
}

TEST_F(ProfilePageTest, LeavingEditModeEitherWayShowsTheStoredValuesAndWritesNothing) {
    HomeFixture::storeUser(HomeFixture::ana());
    // Saving and closing must have the same result, so both buttons go through the same steps and
    // the same checks.
    for (const char* leave : {"saveProfileButton", "closeEditButton"}) {
        SCOPED_TRACE(leave);
        // Taken before the page opens, so the comparison at the end covers opening, editing and
        // leaving together.
        const QByteArray before = prefsFile();
        ProfilePage* page = open();
        test::tap(page->findChild<QToolButton*>("editProfileButton"));
        ASSERT_TRUE(test::waitUntil([&] { return page->findChild<QToolButton*>(leave) != nullptr; }));
        EXPECT_TRUE(page->state()->editarCampos());
        auto* email = page->findChild<QLineEdit*>("emailEdit");
        ASSERT_FALSE(email->isReadOnly());
        // With the whole text selected, the typed keys replace the stored address. Without this
        // they would be inserted into it.
        email->selectAll();
        QTest::keyClicks(email, "new@x.test");
        EXPECT_EQ(field(page, "email"), "new@x.test");
        test::tap(page->findChild<QToolButton*>(leave));
        ASSERT_TRUE(test::waitUntil([&] { return page->findChild<QToolButton*>("editProfileButton") != nullptr; }));
        EXPECT_FALSE(page->state()->editarCampos());
        EXPECT_EQ(field(page, "email"), "ana@example.test");
        // The field is looked up again here and not reached through the earlier pointer, so the
        // check does not depend on that widget outliving the change of mode.
        EXPECT_TRUE(page->findChild<QLineEdit*>("emailEdit")->isReadOnly());
        EXPECT_EQ(prefsFile(), before);
        // Every floating button says what it does.
        for (auto* button : page->findChildren<QToolButton*>())
            EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
        window_.navigator()->pop();
        ASSERT_TRUE(test::waitUntil([&] { return window_.navigator()->depth() == 1; }));
    }
    // Opening it again shows the stored values.
    ProfilePage* again = open();
    EXPECT_EQ(field(again, "email"), "ana@example.test");
}

TEST_F(ProfilePageTest, WithoutAStoredUserTheErrorShowsAndTheEditButtonStillSwitches) {
    ProfilePage* page = open();
    auto* error = page->findChild<QLabel*>("profileErrorLabel");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->text().startsWith("Error: "));
    // "Error: " is 7 characters long, so a longer text means that some reason follows the prefix.
    EXPECT_GT(error->text().size(), 7);
    EXPECT_EQ(page->findChild<QLineEdit*>("emailEdit"), nullptr);
    test::tap(page->findChild<QToolButton*>("editProfileButton"));
    ASSERT_TRUE(test::waitUntil([&] { return page->findChild<QToolButton*>("saveProfileButton") != nullptr; }));
    EXPECT_TRUE(page->state()->editarCampos());
    EXPECT_EQ(page->findChild<QLineEdit*>("emailEdit"), nullptr);
}

TEST_F(ProfilePageTest, WhileTheUserIsReadACircularIndicatorTurnsUnderATransparentBar) {
    HomeFixture::storeUser(HomeFixture::ana());
    // Pushed by hand because open() would wait until the user has been read, and the state under
    // test, the time before that, would be over.
    auto* page = new ProfilePage;
    window_.navigator()->push(page);
    // Shown at once; its first showing reads the user on the next turn of the event loop.
    ASSERT_FALSE(page->state()->profile().has_value());
    EXPECT_EQ(page->findChild<AppBar*>()->surface(), AppBar::Surface::transparent);
    // A QPointer turns null when its widget is destroyed, which lets the test check later that the
    // indicator is gone. A plain pointer would be left dangling.
    QPointer<CircularProgress> indicator = page->findChild<CircularProgress*>("profileProgressIndicator");
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_TRUE(indicator->isSpinning());
    EXPECT_FALSE(indicator->accessibleName().isEmpty());
    ASSERT_TRUE(test::waitUntil([&] { return page->state()->profile().has_value(); }));
    test::settle();
    EXPECT_TRUE(indicator.isNull());
    EXPECT_EQ(page->findChild<QProgressBar*>(), nullptr);
    EXPECT_EQ(field(page, "usuario"), HomeFixture::ana()["username"].get<std::string>().c_str());
}

}  // namespace
}  // namespace kelmaro
