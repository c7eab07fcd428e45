/*
 * Builds drop-down choices from catalog rows, gives their values as text and narrows them by a
 * typed search text.
 */
#include "widgets/PickItem.h"

#include "support/NumberText.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"

namespace kelmaro {

QString PickItem::valueText() const {
    // Floating-point values alone go through NumberText; whole numbers and texts keep QVariant's
    // own conversion, and an unset value gives an empty text.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        return NumberText::shortest(value.toDouble());
    }
    return value.toString();
}

PickItem PickItem::fromRow(const Row& row) {
    PickItem item;
    item.value = row.value(QStringLiteral("value"));
    item.label = row.value(QStringLiteral("label")).toString();
    item.icon = listIcon();
    return item;
}

QList<PickItem> PickItem::fromRows(const Rows& rows) {
    QList<PickItem> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row& row : rows) items.append(fromRow(row));
    return items;
}

QIcon PickItem::listIcon() {
    return Glyphs::icon(Glyphs::Name::List, KelmaroTheme::kmGrayDark(), 20);
}

QList<PickItem> PickItem::filter(const QList<PickItem>& items, const QString& text) {
    // Returns the same list, which QList shares until one side changes it.
    if (text.isEmpty()) return items;
    QList<PickItem> kept;
    for (const PickItem& item : items) {
        if (item.label.contains(text, Qt::CaseInsensitive)) kept.append(item);
    }
    return kept;
}

}  // namespace kelmaro
