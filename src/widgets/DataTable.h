#pragma once

#include "widgets/DataTableModel.h"

#include <QWidget>

class QTableView;

namespace kelmaro {

// The data table of the logging tabs: a header that stays while the rows scroll, centred
// captions, a minimum width (the columns share at least that much) and sideways scrolling when
// the view is narrower. A tap on a tappable row emits rowTapped with its index and key.
// By keyboard the table takes the focus (Tab), the arrow keys move its current row, which shows
// in the theme's colours while the table has the focus, and Enter or Space acts as a tap on it.
// The current row follows its key through a new list of rows, and stays in sight in the scroll
// area that holds the table.
//
//     table->setColumns({"GeolFrom", "GeolTo", "Lithology"});
//     table->setMinimumTableWidth(900);
//     table->setRows(rows);                       // DataRow{cells, record Id, !collarLocked}
//     connect(table, &DataTable::rowTapped, this, [this](int, const QVariant& id) { ... });
class DataTable : public QWidget {
    Q_OBJECT
public:
    explicit DataTable(QWidget* parent = nullptr);

    void setColumns(const QStringList& captions);
    void setRows(const QList<DataRow>& rows);
    // Rows made as the view shows them (see DataTableModel::setRows).
    void setRows(int count, std::function<DataRow(int)> rowOf);
    void setMinimumTableWidth(int width);
    int minimumTableWidth() const { return minimumWidth_; }

    DataTableModel* model() const { return model_; }
    QTableView* view() const { return view_; }
    // Acts as a tap on the row (nothing for a row that is not tappable).
    void tapRow(int row);

signals:
    void rowTapped(int row, const QVariant& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitColumns();
    // Brings the current row into sight in the scroll area that holds the table, after a key.
    void showCurrent();
    void rememberCurrent();
    void restoreCurrent();

    DataTableModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    int minimumWidth_ = 0;
    // The current row's key and place across a new list of rows.
    QVariant currentKey_;
    int currentRow_ = -1;
};

}  // namespace kelmaro
