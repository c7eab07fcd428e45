/*
 * Checks what the error and loading views show and how Assets finds, reads ahead and decodes
 * pictures. The views are pushed onto a NavWindow and events are run before their sizes are read,
 * since the pictures are scaled to the window. Two tests point the static Assets root at another
 * folder and set it again at the end, so that the tests after them are not left with it.
 */
#include "support/KitHarness.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Assets.h"
#include "widgets/ErrorView.h"
#include "widgets/LoadingView.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QTemporaryDir>

namespace kelmaro::test {
namespace SmallViewsCases {

TEST(ErrorView, TitleLineIsReservedWithoutTituloAndTextsAreBoldBrown15) {
    NavWindow w(QSize(800, 800));
    ErrorView* view = errorWidget(nullptr, QStringLiteral("No result found."));
    w.navigator()->push(view);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->title(), QString());
    EXPECT_GT(view->titleLabel()->height(), 0);
    EXPECT_EQ(view->message(), QStringLiteral("No result found."));
    for (QLabel* label : {view->titleLabel(), view->messageLabel()}) {
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->font().pixelSize(), 15);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), KelmaroTheme::kmBrownDark());
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    }
    auto* picture = view->findChild<QLabel*>(QStringLiteral("errorPictureLabel"));
    EXPECT_EQ(picture->pixmap().height(), 200);  // a quarter of the window

    ErrorView* titled =
        errorWidget(nullptr, QStringLiteral("Click +, to create a new tab and field display profile for a hole."),
                    QStringLiteral("No results found."));
    EXPECT_EQ(titled->title(), QStringLiteral("No results found."));
    // This one is not pushed onto the navigator, so the test deletes it itself.
    delete titled;
}

TEST(LoadingView, AnimatedPictureIsOursAndATenthOfTheWindow) {
    QMovie movie(Assets::path(QString::fromLatin1(Assets::loadingAnimation)));
    ASSERT_TRUE(movie.isValid());
    EXPECT_GE(movie.frameCount(), 8);
    ASSERT_TRUE(movie.jumpToFrame(0));
    // currentImage() returns a copy, so the first frame outlives the jump to the second.
    const QImage first = movie.currentImage();
    ASSERT_TRUE(movie.jumpToFrame(1));
    const QImage second = movie.currentImage();
    EXPECT_EQ(first.size(), QSize(128, 128));
    EXPECT_EQ(first.pixelColor(0, 0).alpha(), 0);  // transparent round the dots
    EXPECT_NE(first, second);                      // it moves

    NavWindow w(QSize(900, 700));
    LoadingView* view = widgetLoading();
    w.navigator()->push(view);
    QCoreApplication::processEvents();
    auto* label = view->findChild<QLabel*>(QStringLiteral("loadingPictureLabel"));
    EXPECT_EQ(label->height(), 70);
    // Only the height changes, from 700 to 1000 at the same width, and the picture goes from 70 to
    // 100: a tenth of the height, not of the width.
    w.window()->resize(900, 1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->height(), 100);
}

TEST(LoadingView, WithoutThePictureItStillTakesItsPlace) {
    // Moved before the view is made, so that its lookup finds no file under the root.
    Assets::setRoot(QStringLiteral("/nonexistent"));
    NavWindow w;
    LoadingView* view = widgetLoading();
    w.navigator()->push(view);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->hasPicture());
    Assets::setRoot(QString());
}

// A picture read ahead on a pool thread is the picture a direct read gives; a missing one is
// a null picture, read ahead or not.
TEST(Assets, APictureReadAheadIsThePictureItself) {
    const QString logo = QString::fromLatin1(Assets::logo);
    const QImage direct(Assets::path(logo));
    ASSERT_FALSE(direct.isNull());
    Assets::prefetch({logo, QStringLiteral("assets/none.png")});
    const QPixmap read = Assets::pixmap(logo);
    // QImage compares the format as well as the pixels, and the trip through QPixmap may change
    // it, so it is converted back first.
    EXPECT_EQ(read.toImage().convertToFormat(direct.format()), direct);
    EXPECT_EQ(Assets::pixmap(logo).toImage(), read.toImage());  // the second look the same
    EXPECT_TRUE(Assets::pixmap(QStringLiteral("assets/none.png")).isNull());
    EXPECT_TRUE(Assets::pixmap(QStringLiteral("assets/neither.png")).isNull());
}

// A picture is read as what its name says it is, and one whose name says otherwise (a JPEG
// named .png, a picture without a suffix) is still read for what it holds.
TEST(Assets, APictureIsReadWhateverItsNameSays) {
    QTemporaryDir root;
    // QImage::save makes no folders, so the one in the names must exist first.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("assets")));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    ASSERT_TRUE(picture.save(root.filePath(QStringLiteral("assets/right.png")), "PNG"));
    // The format argument decides what is written whatever the suffix, which gives a JPEG under a
    // .png name.
    ASSERT_TRUE(picture.save(root.filePath(QStringLiteral("assets/wrong.png")), "JPG"));
    ASSERT_TRUE(picture.save(root.filePath(QStringLiteral("assets/bare")), "PNG"));
    Assets::setRoot(root.path());
    // The bare one is left out, so it is read only when asked for below.
    Assets::prefetch({QStringLiteral("assets/right.png"), QStringLiteral("assets/wrong.png")});
    for (const char* name : {"assets/right.png", "assets/wrong.png", "assets/bare"}) {
        const QPixmap read = Assets::pixmap(QString::fromLatin1(name));
        ASSERT_FALSE(read.isNull()) << name;
        EXPECT_EQ(read.size(), QSize(40, 20)) << name;
        const QColor centre = read.toImage().pixelColor(20, 10);
        // JPEG is lossy, so the colour may be off by up to 8: red passes from 192 to 208.
        EXPECT_NEAR(centre.red(), 200, 8) << name;
        EXPECT_NEAR(centre.green(), 40, 8) << name;
    }
    Assets::setRoot(QString());
}

}  // namespace
}  // namespace kelmaro::test
