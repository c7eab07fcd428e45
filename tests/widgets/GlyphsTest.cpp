#include "widgets/Glyphs.h"

#include <gtest/gtest.h>
#include <QImage>

namespace kelmaro::test {
namespace GlyphsCases {

// How many pixels of the picture show something.
int inkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return inked;
}

// Every glyph draws something at both densities, the sharp one on twice the pixels.
TEST(Glyphs, EveryNameDrawsAtBothDensities) {
    for (int n = 0; n <= static_cast<int>(Glyphs::Name::Comment); ++n) {
        SCOPED_TRACE(n);
        const auto name = static_cast<Glyphs::Name>(n);
        const QImage plain = Glyphs::pixmap(name, Qt::black, 24).toImage();
        EXPECT_EQ(plain.size(), QSize(24, 24));
        EXPECT_GT(inkedPixels(plain), 10);
        const QPixmap sharp = Glyphs::sharpPixmap(name, Qt::black, 24);
        EXPECT_EQ(sharp.size(), QSize(48, 48));
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
        EXPECT_GT(inkedPixels(sharp.toImage()), inkedPixels(plain));
    }
}

// A sharp icon holds its one picture: its disabled look is the style's greyed copy, where the
// kit's plain icon shows the same picture in every mode.
TEST(Glyphs, ASharpIconLeavesTheDisabledLookToTheStyle) {
    const QIcon sharp = Glyphs::sharpIcon(Glyphs::Name::Check, Qt::red, 20);
    EXPECT_NE(sharp.pixmap(QSize(20, 20), 2.0, QIcon::Disabled).toImage(),
              sharp.pixmap(QSize(20, 20), 2.0, QIcon::Normal).toImage());
    const QIcon plain = Glyphs::icon(Glyphs::Name::Check, Qt::red, 20);
    EXPECT_EQ(plain.pixmap(QSize(20, 20), 1.0, QIcon::Disabled).toImage(),
              plain.pixmap(QSize(20, 20), 1.0, QIcon::Normal).toImage());
}

// Glyphs drawn from one shape in two directions tell them apart.
TEST(Glyphs, PairedGlyphsDifferByTheirDirection) {
    EXPECT_NE(Glyphs::sharpPixmap(Glyphs::Name::CloudUp, Qt::black, 28).toImage(),
              Glyphs::sharpPixmap(Glyphs::Name::CloudDown, Qt::black, 28).toImage());
    EXPECT_NE(Glyphs::sharpPixmap(Glyphs::Name::RotateLeft, Qt::black, 24).toImage(),
              Glyphs::sharpPixmap(Glyphs::Name::RotateRight, Qt::black, 24).toImage());
}

}  // namespace GlyphsCases
}  // namespace kelmaro::test
