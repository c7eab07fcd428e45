#pragma once

#include "widgets/Glyphs.h"

#include <QColor>
#include <QObject>
#include <QString>

class QAbstractButton;
class QApplication;
class QToolButton;
class QWidget;

namespace kelmaro {

// Buttons that show only an icon (menu buttons, close crosses, floating buttons, stars, bins,
// the eye) say what they do in their accessible name, so that a screen reader reads it and
// automation finds them, and in their tool tip.
//
//     auto* menu = iconButton(Glyphs::Name::Menu, KelmaroTheme::kmBrownDark(), 26,
//                             QStringLiteral("Open menu"), QStringLiteral("menuButton"));
QToolButton* iconButton(Glyphs::Name glyph, const QColor& color, int size, const QString& does,
                        const QString& objectName, QWidget* parent = nullptr);
// Names an existing icon-only button (its accessible name and tool tip).
void nameIconButton(QAbstractButton* button, const QString& does);

// The net under every screen: a button that shows no text and was given no accessible name gets
// one when it is first shown, from its tool tip or else from its objectName ("addRowButton" ->
// "Add row"); a text field given no name is named by its hint. Installed once on the application
// by the application frame.
class AccessibleNames : public QObject {
    Q_OBJECT
public:
    static void install(QApplication* application);
    // The name a button gets from its tool tip or objectName; empty when it shows a text or has
    // a name already.
    static QString fallbackName(const QAbstractButton* button);
    // The name a text field (one line or several) gets from its hint; empty when it has a name
    // already or no hint, or is no text field.
    static QString fieldName(const QWidget* field);
    // "addRowButton" -> "Add row".
    static QString fromObjectName(const QString& objectName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace kelmaro
