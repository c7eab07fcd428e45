#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

namespace kelmaro {

// One cell of a data table: its text, when valid its text colour (the GeolFrom cell of the
// interval tabs is red or black), and its alignment (centred unless a column says otherwise).
struct DataCell {
    QString text;
    QColor color;
    Qt::Alignment alignment = Qt::AlignCenter;
};

// One row: its cells in column order, the key the screen gives it (the record's Id) and whether
// a tap on it counts (a locked collar's rows are shown but not tappable).
struct DataRow {
    QList<DataCell> cells;
    QVariant key;
    bool tappable = true;
};

}  // namespace kelmaro
