#pragma once

#include "tabs/RuleColors.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QPalette>
#include <QString>

class QAbstractButton;
class QWidget;

namespace kelmaro {

// A palette and a font that a frame hands down to everything inside it.
struct ThemeData {
    QPalette palette;
    QFont font;

    // Sets the palette and the font on the widget; its children inherit both.
    void applyTo(QWidget* widget) const;
};

// A button look that holds in every state of the button (hovered, pressed, disabled alike)
// unless a state's colours are given.
struct ButtonStyle {
    QColor background{};
    QColor foreground{};  // text and icon
    QMargins padding{};   // inner spacing: left, top, right, bottom
    int radius = 0;       // corner radius; a low button gets fully rounded ends instead
    // Invalid: as above. The hover background also shows while the button is pressed under the
    // pointer.
    QColor hoverBackground{};
    QColor disabledBackground{};
    QColor disabledForeground{};
    bool alignLeft = false;  // a push button's text at its left end instead of centred
    bool tintsIcon = true;   // false: the icon keeps the colours it was drawn in

    // The style sheet that draws this style on a QAbstractButton.
    QString styleSheet() const;
    // Applies the style sheet and, when tintsIcon, draws the button's icon (set before) in the
    // foreground colour; keeps the button's own size policy. Set a fixed height before.
    void applyTo(QAbstractButton* button) const;
    // The icon's shape at that size, filled with the colour.
    static QIcon tinted(const QIcon& icon, const QSize& size, const QColor& color);
};

// A text's size and weight; its family comes from the frame it lies in.
struct TextStyle {
    int pixelSize = 0;  // 0: the size the text has, times `scale`
    bool bold = false;
    qreal scale = 1.0;  // of the point size the text has, where no pixel size is given
};

// The colour constants every screen uses, the sign-in theme and the primary button style.
// A holder of constants: it has no instances.
class KelmaroTheme {
public:
    KelmaroTheme() = delete;

    static QColor kmWhite() { return RuleColors::white(); }
    static QColor kmBlack() { return QColor::fromRgba(0xFF333333); }
    static QColor kmGrayLight() { return QColor::fromRgba(0xFF999999); }
    static QColor kmGrayMedium() { return QColor::fromRgba(0xFF808080); }
    static QColor kmGrayDark() { return QColor::fromRgba(0xFF4D4D4D); }
    static QColor kmRedLight() { return QColor::fromRgba(0xFFC1262D); }
    static QColor kmBrownLight() { return QColor::fromRgba(0xFFAB7D4E); }
    static QColor kmBrownDark() { return QColor::fromRgba(0xFF89643D); }
    static QColor kmOrangeLight() { return QColor::fromRgba(0xFFEA7800); }
    static QColor kmOrangeDark() { return QColor::fromRgba(0xFFBB6000); }

    // The signal colours: in the logging tabs red for what breaks a rule and for Cancel and
    // Delete, green for Update and Edit, yellow for a GeolFrom that does not follow the last
    // GeolTo; in the status panel red for a failed download or no connection, green for a
    // running download (the synchronisation icon) or a connection, amber for a paused download.
    static QColor kmRed() { return RuleColors::red(); }
    static QColor kmGreen() { return QColor::fromRgba(0xFF4CAF50); }
    static QColor kmYellow() { return RuleColors::yellow(); }
    static QColor kmAmber() { return QColor::fromRgba(0xFFFFC107); }
    // Full black: the text of a GeolFrom cell that continues the previous interval.
    static QColor kmBlackFull() { return RuleColors::blackFull(); }
    // White at 70 % opacity: the fill of a GeolFrom or GeolTo input that breaks no rule.
    static QColor kmWhite70() { return RuleColors::white70(); }
    // The greys of the logging forms: field captions (also the small words under the status
    // panel's signs), dividers, input borders, and the text of a disabled button.
    static QColor kmGrayCaption() { return RuleColors::grayCaption(); }
    static QColor kmGrayDivider() { return QColor::fromRgba(0xFFDDDDDD); }
    static QColor kmGrayBorder() { return QColor::fromRgba(0xFFBDBDBD); }
    static QColor kmGrayPale() { return RuleColors::grayPale(); }

    // The colours of the shell's screens beyond the ten above.
    // The line under a title bar and round the cards; the border of a tick box that is off.
    static QColor kmGrayLine() { return QColor::fromRgba(0xFFE0E0E0); }
    static QColor kmGrayTickOff() { return QColor::fromRgba(0xFFCCCCCC); }
    // The line under a catalog card of the catalogs page.
    static QColor kmGrayRowLine() { return QColor::fromRgba(0xFFE6E6E6); }
    // Greens: the project shortcut, the sub-project cards, "Updating...", a server collar's
    // download icon and the profile editor's save button; the camera and the image editor's save;
    // the profile page's save button; the sync-up page's upload and inserts.
    static QColor kmGreenDark() { return QColor::fromRgba(0xFF2E7D32); }
    static QColor kmGreenLeaf() { return QColor::fromRgba(0xFF43A047); }
    static QColor kmGreenDeep() { return QColor::fromRgba(0xFF1B5E20); }
    static QColor kmGreenSync() { return QColor::fromRgba(0xFF2E9D4A); }
    // Blues: the choice of a photograph from the device; the profile editor's introduction card.
    static QColor kmBlue() { return QColor::fromRgba(0xFF1E88E5); }
    static QColor kmBlueDark() { return QColor::fromRgba(0xFF1565C0); }
    // The data-configuration page's export to the device.
    static QColor kmBlueExport() { return QColor::fromRgba(0xFF1E6FD9); }
    // Reds: the profile page's close button; a message under a field that needs an answer; the
    // sync-up page's deletes.
    static QColor kmRedDark() { return QColor::fromRgba(0xFFB71C1C); }
    static QColor kmRedError() { return QColor::fromRgba(0xFFB00020); }
    static QColor kmRedSync() { return QColor::fromRgba(0xFFD32F2F); }
    // Yellows: the profile page's edit button; the profile editor's update button; the sync-up
    // page's updates; the star of a catalog with favourites.
    static QColor kmGold() { return QColor::fromRgba(0xFFC79A00); }
    static QColor kmYellowDark() { return QColor::fromRgba(0xFFF9A825); }
    static QColor kmYellowSync() { return QColor::fromRgba(0xFFE0A800); }
    static QColor kmStarYellow() { return QColor::fromRgba(0xFFF5B701); }
    // Over and round photographs: the editor's ground, the shade outside the crop, the thirds
    // lines over the crop, the ground behind a preview.
    static QColor kmPhotoGround() { return QColor::fromRgba(0xFF222222); }
    static QColor kmPhotoShade() { return QColor::fromRgba(0x80000000); }
    static QColor kmPhotoGuide() { return QColor::fromRgba(0x6EFFFFFF); }
    static QColor kmPreviewGround() { return QColor::fromRgba(0x80808080); }
    // The alerts' kinds: the sign and the wash of an alert's header.
    static QColor kmAlertSuccess() { return QColor::fromRgba(0xFF2E9D4F); }
    static QColor kmAlertInfo() { return QColor::fromRgba(0xFF2F7DC4); }
    static QColor kmAlertWarning() { return QColor::fromRgba(0xFFE09B12); }
    static QColor kmAlertError() { return QColor::fromRgba(0xFFD32F2F); }
    // The soft shadow under raised things (the avatar, the "Processing" box); the light of a
    // white button on a dark ground under the pointer.
    static QColor kmShadow() { return QColor::fromRgba(0x46000000); }
    static QColor kmWhiteHover() { return QColor::fromRgba(0x1EFFFFFF); }

    // The text styles the screens share. A headline: a bottom sheet's title, a collar card's hole,
    // the dashboard's headings.
    static TextStyle textHeadline() { return {20, true}; }
    // A tab's title and its buttons; bold, the title of a card or a dialog.
    static TextStyle textTitle() { return {18, false}; }
    static TextStyle textTitleBold() { return {18, true}; }
    // A line to read on its own: a form's introduction, the viewer's title, the GeolFrom and GeolTo
    // inputs, the sign-in button.
    static TextStyle textBody() { return {16, false}; }
    // The heading of a dialog card or a catalog; bold, of a chooser or an error view.
    static TextStyle textSubtitle() { return {15, false}; }
    static TextStyle textSubtitleBold() { return {15, true}; }
    // The small grey words under or beside a value: captions, a field's error, update lines.
    static TextStyle textCaption() { return {12, false}; }
    // The bold titles that grow with the text about them: an alert's and a dialog's.
    static TextStyle textAlertTitle() { return {0, true, 1.5}; }
    static TextStyle textDialogTitle() { return {0, true, 1.35}; }

    // The font family of the sign-in theme. It names a font asset; Assets::loadFonts() maps it
    // onto the installed Roboto Condensed when that is present.
    static QString fontFamily() { return QStringLiteral("RobotoCondensed-Regular"); }

    // The sign-in frame's theme, built anew on each call: the default palette with a white page
    // background and the font family above.
    static ThemeData lightTheme();
    // The application frame's theme: the default palette with kmGrayMedium as primary colour.
    static ThemeData appTheme();
    // The primary button style, built anew on each call: kmOrangeDark background, kmWhite text
    // and icon, 16 above and below, 0 at the sides, corners rounded at radius 30.
    static ButtonStyle textButtonPrimary();
    // A row's text that opens something: kmBlack on no background, 6 on every side, aligned left,
    // its icon kept in its own colours.
    static ButtonStyle rowTextButton();
};

}  // namespace kelmaro
