/*
 * Checks the theme at two levels: the values it returns (colours, palette, font, button style) and
 * the pixels that result once the style is applied to a real button. The rendering cases grab a
 * widget or an icon into an image and sample single points, so their sizes and coordinates depend
 * on each other and must be changed together.
 */
#include "themes/KelmaroTheme.h"
#include "widgets/Assets.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPushButton>

namespace kelmaro {
namespace KelmaroThemeCases {

TEST(KelmaroTheme, TheTenColours) {
    struct Case {
        QColor color;
        QRgb argb;
    };
    const Case cases[] = {
        {KelmaroTheme::kmWhite(), 0xFFFFFFFF},       {KelmaroTheme::kmBlack(), 0xFF333333},
        {KelmaroTheme::kmGrayLight(), 0xFF999999},   {KelmaroTheme::kmGrayMedium(), 0xFF808080},
        {KelmaroTheme::kmGrayDark(), 0xFF4D4D4D},    {KelmaroTheme::kmRedLight(), 0xFFC1262D},
        {KelmaroTheme::kmBrownLight(), 0xFFAB7D4E},  {KelmaroTheme::kmBrownDark(), 0xFF89643D},
        {KelmaroTheme::kmOrangeLight(), 0xFFEA7800}, {KelmaroTheme::kmOrangeDark(), 0xFFBB6000},
    };
    // The values are compared as AARRGGBB, so a colour with the right shade but not fully opaque
    // fails. The message prints the expected colour as #rrggbb to tell which case broke.
    for (const Case& c : cases) EXPECT_EQ(c.color.rgba(), c.argb) << QColor::fromRgba(c.argb).name().toStdString();
}

TEST(KelmaroTheme, LightThemeIsWhiteWithTheRobotoCondensedFont) {
    // The fonts are loaded before the theme is read, because QFontInfo below can only resolve to a
    // family that is available by then.
    Assets::loadFonts();
    const ThemeData theme = KelmaroTheme::lightTheme();
    EXPECT_EQ(theme.palette.color(QPalette::Window), KelmaroTheme::kmWhite());
    EXPECT_TRUE(theme.font.families().contains(QStringLiteral("RobotoCondensed-Regular")));
    // families() gives what the theme asks for, while QFontInfo gives what the system found. The
    // second is checked only where the font file is installed, so machines without it still pass.
    if (QFile::exists(QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf"))) {
        EXPECT_EQ(QFontInfo(theme.font).family(), QStringLiteral("Roboto Condensed"));
    }
    // Built anew on each read: changing one copy leaves the next as it was.
    ThemeData changed = KelmaroTheme::lightTheme();
    changed.palette.setColor(QPalette::Window, Qt::red);
    EXPECT_EQ(KelmaroTheme::lightTheme().palette.color(QPalette::Window), KelmaroTheme::kmWhite());
    EXPECT_EQ(KelmaroTheme::appTheme().palette.color(QPalette::Highlight), KelmaroTheme::kmGrayMedium());
}

TEST(KelmaroTheme, PrimaryButtonStyleHoldsInEveryState) {
    const ButtonStyle style = KelmaroTheme::textButtonPrimary();
    EXPECT_EQ(style.background, KelmaroTheme::kmOrangeDark());
    EXPECT_EQ(style.foreground, KelmaroTheme::kmWhite());
    EXPECT_EQ(style.padding, QMargins(0, 16, 0, 16));
    EXPECT_EQ(style.radius, 30);

    QWidget form;
    form.resize(400, 100);
    auto* button = new QPushButton(QStringLiteral("Log in"), &form);
    // The button spans 10 to 310 across and 10 to 70 down. The point (160, 18) is then at
    // mid-width, 8 pixels below the top edge and above the centred text, so it shows plain
    // background.
    button->setGeometry(10, 10, 300, 60);
    style.applyTo(button);
    // The disabled state is included because a widget style usually greys out a disabled button,
    // and this background must stay the same.
    for (bool enabled : {true, false}) {
        button->setEnabled(enabled);
        const QImage picture = form.grab().toImage();
        EXPECT_EQ(QColor(picture.pixel(160, 18)), KelmaroTheme::kmOrangeDark()) << enabled;
        // A button lower than twice the radius gets fully rounded ends: its corner stays unpainted.
        EXPECT_NE(QColor(picture.pixel(11, 11)), KelmaroTheme::kmOrangeDark()) << enabled;
    }
}

TEST(KelmaroTheme, PrimaryButtonIconIsDrawnInTheForegroundColour) {
    QPixmap shape(16, 16);
    shape.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is used for an icon. The square covers
        // pixels 4 to 11 both ways, so (8, 8) lies inside it and (1, 1) in the clear margin.
        QPainter painter(&shape);
        painter.fillRect(4, 4, 8, 8, Qt::black);
    }
    QPushButton button(QStringLiteral("Sync"));
    button.setIconSize(QSize(16, 16));
    button.setIcon(QIcon(shape));
    // Applied after setIcon, so the button already has its black icon when the style recolours it.
    KelmaroTheme::textButtonPrimary().applyTo(&button);

    const QImage drawn = button.icon().pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(QColor::fromRgba(drawn.pixel(8, 8)), KelmaroTheme::kmWhite());
    EXPECT_EQ(qAlpha(drawn.pixel(1, 1)), 0);  // outside the shape stays clear
}

}  // namespace
}  // namespace kelmaro
