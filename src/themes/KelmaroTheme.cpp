/*
 * Turns colours, margins and fonts into what Qt widgets take: a palette and font for a whole
 * frame, a style sheet for a single button. The themes copy the application's style palette and
 * font at the moment of the call, so later changes to those do not reach a theme already built. A
 * ButtonStyle takes effect through applyTo(), which reads the button's font, minimum height, icon
 * and icon size, so these have to be set first.
 */
#include "themes/KelmaroTheme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace kelmaro {

void ThemeData::applyTo(QWidget* widget) const {
    widget->setPalette(palette);
    widget->setFont(font);
    // Without this a child widget would let its parent's ground show through, and the palette's
    // Window colour would not be painted.
    widget->setAutoFillBackground(true);
}

QString ButtonStyle::styleSheet() const {
    // Style sheets order padding as top, right, bottom, left, while QMargins starts at the left:
    // QMargins(0, 16, 0, 16) becomes "16px 0px 16px 0px". HexArgb keeps the alpha, so a
    // transparent ground stays transparent.
    const auto rule = [this](const QColor& ground, const QColor& text) {
        return QStringLiteral(
                   "background-color: %1; color: %2; border: none; border-radius: %3px;"
                   " padding: %4px %5px %6px %7px;%8")
            .arg(ground.name(QColor::HexArgb), text.name(QColor::HexArgb))
            .arg(radius)
            .arg(padding.top())
            .arg(padding.right())
            .arg(padding.bottom())
            .arg(padding.left())
            .arg(alignLeft ? QStringLiteral(" text-align: left;") : QString());
    };
    // An unset colour is an invalid QColor and falls back to the normal one. Qt::transparent is
    // valid, so it is used as given.
    const QString normal = rule(background, foreground);
    const QString hovered = rule(hoverBackground.isValid() ? hoverBackground : background, foreground);
    const QString disabled = rule(disabledBackground.isValid() ? disabledBackground : background,
                                  disabledForeground.isValid() ? disabledForeground : foreground);
    // A rule for every state, so that no state falls back to the platform's look; hover after
    // pressed, so that it wins while both hold.
    return QStringLiteral(
               "QAbstractButton { %1 } QAbstractButton:pressed { %1 } QAbstractButton:hover { %2 }"
               " QAbstractButton:disabled { %3 }")
        .arg(normal, hovered, disabled);
}

void ButtonStyle::applyTo(QAbstractButton* button) const {
    // Qt draws nothing sensible for a radius above half the height; a radius that large means a
    // fully rounded end, so it is capped once the height is known.
    ButtonStyle capped = *this;
    // With a text height of 20 and paddings of 16 and 16 the height is 52; a radius of 30 would
    // need 60, so it becomes 26. A fixed height of 80 set beforehand counts through
    // minimumHeight() and leaves the radius at 30.
    const int height =
        std::max(button->minimumHeight(), button->fontMetrics().height() + padding.top() + padding.bottom());
    if (capped.radius * 2 > height) capped.radius = height / 2;
    button->setStyleSheet(capped.styleSheet());
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, foreground);
    palette.setColor(QPalette::Button, background);
    button->setPalette(palette);
    // The icon is replaced by a single pixmap at the present icon size; an icon set after this
    // call keeps its own colours.
    if (tintsIcon && !button->icon().isNull()) {
        button->setIcon(tinted(button->icon(), button->iconSize(), foreground));
    }
}

QIcon ButtonStyle::tinted(const QIcon& icon, const QSize& size, const QColor& color) {
    // The icon's shape in the one colour: its own colours would clash with the button's.
    QPixmap pixmap = icon.pixmap(size);
    QPainter painter(&pixmap);
    // SourceIn takes the colour from the fill and scales it by the alpha already in the pixmap, so
    // soft edges stay soft and empty areas stay empty.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    return QIcon(pixmap);
}

ThemeData KelmaroTheme::lightTheme() {
    ThemeData theme;
    theme.palette = QApplication::style() ? QApplication::style()->standardPalette() : QPalette();
    theme.palette.setColor(QPalette::Window, kmWhite());
    theme.palette.setColor(QPalette::Base, kmWhite());
    theme.font = QApplication::font();
    // Only the family changes; the size stays that of the application's font.
    theme.font.setFamilies({fontFamily()});
    return theme;
}

ThemeData KelmaroTheme::appTheme() {
    ThemeData theme;
    theme.palette = QApplication::style() ? QApplication::style()->standardPalette() : QPalette();
    // The Disabled group is left out and keeps the style's own selection colours.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        theme.palette.setColor(group, QPalette::Highlight, kmGrayMedium());
        theme.palette.setColor(group, QPalette::HighlightedText, kmWhite());
    }
    theme.font = QApplication::font();
    return theme;
}

ButtonStyle KelmaroTheme::rowTextButton() {
    // No hover or disabled colours are given, so the row looks the same in every state.
    return ButtonStyle{.background = Qt::transparent,
                       .foreground = kmBlack(),
                       .padding = QMargins(6, 6, 6, 6),
                       .alignLeft = true,
                       .tintsIcon = false};
}

ButtonStyle KelmaroTheme::textButtonPrimary() {
    ButtonStyle style;
    style.background = kmOrangeDark();
    style.foreground = kmWhite();
    style.padding = QMargins(0, 16, 0, 16);
    // Buttons lower than 60 get fully rounded ends through the cap in applyTo().
    style.radius = 30;
    return style;
}

}  // namespace kelmaro
