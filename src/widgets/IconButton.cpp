/*
 * Makes icon-only tool buttons and supplies accessible names to buttons and text fields that lack
 * one. iconButton() names its button at creation through nameIconButton(); for other widgets, a
 * filter on the application reacts to each Show event and asks fallbackName() or fieldName() for a
 * name. Both return an empty string when a name is already set, so an explicit name wins and later
 * shows change nothing.
 */
#include "widgets/IconButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace kelmaro {

QToolButton* iconButton(Glyphs::Name glyph, const QColor& color, int size, const QString& does,
                        const QString& objectName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(Glyphs::icon(glyph, color, size));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    nameIconButton(button, does);
    return button;
}

void nameIconButton(QAbstractButton* button, const QString& does) {
    button->setAccessibleName(does);
    button->setToolTip(does);
}

void AccessibleNames::install(QApplication* application) {
    // The filter is a direct child of the application, which both owns it and lets this search
    // find it, so a second install adds no second filter.
    if (!application || application->findChild<AccessibleNames*>(QString(), Qt::FindDirectChildrenOnly)) return;
    application->installEventFilter(new AccessibleNames(application));
}

QString AccessibleNames::fromObjectName(const QString& objectName) {
    QString base = objectName;
    for (const char* kind : {"Button", "Action"}) {
        // The strict size test leaves an object called just "Button" its whole name. One suffix at
        // most is cut: "addActionButton" becomes "addAction", then "Add action".
        if (base.endsWith(QLatin1String(kind)) && base.size() > static_cast<int>(qstrlen(kind))) {
            base.chop(static_cast<int>(qstrlen(kind)));
            break;
        }
    }
    QString words;
    for (const QChar c : base) {
        if (c.isUpper() && !words.isEmpty()) words += QLatin1Char(' ');
        words += words.isEmpty() ? c.toUpper() : c.toLower();
    }
    return words;
}

QString AccessibleNames::fallbackName(const QAbstractButton* button) {
    if (!button->text().trimmed().isEmpty() || !button->accessibleName().isEmpty()) return {};
    if (!button->toolTip().isEmpty()) return button->toolTip();
    return fromObjectName(button->objectName());
}

QString AccessibleNames::fieldName(const QWidget* field) {
    if (!field || !field->accessibleName().isEmpty()) return {};
    if (auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->placeholderText();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(field)) return edit->placeholderText();
    if (auto* edit = qobject_cast<const QTextEdit*>(field)) return edit->placeholderText();
    return {};
}

bool AccessibleNames::eventFilter(QObject* watched, QEvent* event) {
    // The widget test must come first, since the branch for fields casts without a check of its
    // own.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            const QString name = fallbackName(button);
            if (!name.isEmpty()) button->setAccessibleName(name);
        } else if (const QString name = fieldName(static_cast<QWidget*>(watched)); !name.isEmpty()) {
            static_cast<QWidget*>(watched)->setAccessibleName(name);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kelmaro
