// Renders the sign-in form to PNG under <build>/screenshots for a person to look at: empty, and
// with the "Oops!" alert of a refused sign-in. Nothing is asserted beyond getting there.
#include "pages/MyApp.h"
#include "support/KitHarness.h"
#include "support/SignInHome.h"

#include <gtest/gtest.h>

namespace kelmaro::test {
namespace SignInScreenshotsCases {

class SignInScreenshots : public SignInHome {};

TEST_F(SignInScreenshots, FormEmptyAndWithTheOopsAlert) {
    saveScreenshot(&app(), QStringLiteral("signin_form_empty"));
    app().resize(760, 560);  // a low window: the form scrolls
    QCoreApplication::processEvents();
    saveScreenshot(&app(), QStringLiteral("signin_form_small"));
    app().resize(1280, 800);
    signIn(QStringLiteral("geo1"), QStringLiteral("not-the-password"));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_NE(topAlert(), nullptr);
    saveScreenshot(&app(), QStringLiteral("signin_form_oops"));
}

}  // namespace
}  // namespace kelmaro::test
