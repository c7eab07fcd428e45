#include "widgets/DataTable.h"

#include "themes/KelmaroTheme.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// Paints the current row, while the view has the focus, on an orange tint inside an orange
// frame; the cell's own focus mark is left out, so the whole row reads as one.
class CurrentRowDelegate : public QStyledItemDelegate {
public:
    explicit CurrentRowDelegate(QTableView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        const bool current = view_->hasFocus() && index.row() == view_->currentIndex().row();
        if (!current) {
            QStyledItemDelegate::paint(painter, plain, index);
            return;
        }
        QColor tint = KelmaroTheme::kmOrangeLight();
        tint.setAlpha(46);
        painter->fillRect(option.rect, tint);
        QStyledItemDelegate::paint(painter, plain, index);
        painter->save();
        const QRect r = option.rect;
        const QColor frame = KelmaroTheme::kmOrangeDark();
        constexpr int line = 2;
        painter->fillRect(QRect(r.left(), r.top(), r.width(), line), frame);
        painter->fillRect(QRect(r.left(), r.bottom() - line + 1, r.width(), line), frame);
        if (index.column() == 0) painter->fillRect(QRect(r.left(), r.top(), line, r.height()), frame);
        if (index.column() == index.model()->columnCount() - 1)
            painter->fillRect(QRect(r.right() - line + 1, r.top(), line, r.height()), frame);
        painter->restore();
    }

private:
    QTableView* view_;
};

}  // namespace

DataTable::DataTable(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dataTable"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new DataTableModel(this);
    view_ = new QTableView;
    view_->setObjectName(QStringLiteral("dataTableView"));
    view_->setModel(model_);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the table; the arrow keys move inside it.
    view_->setTabKeyNavigation(false);
    view_->setAccessibleName(QStringLiteral("Listed rows"));
    view_->setItemDelegate(new CurrentRowDelegate(view_));
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(40);
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->setShowGrid(false);
    view_->setAlternatingRowColors(true);
    view_->setStyleSheet(
        QStringLiteral("QTableView { background: %1; alternate-background-color: #F6F6F6; border: 1px solid #E0E0E0; }"
                       " QTableView:focus { border: 1px solid %3; }"
                       " QHeaderView::section { background: #EEEEEE; color: %2; font-weight: bold;"
                       " padding: 8px 4px; border: none; border-bottom: 1px solid #D6D6D6; }")
            .arg(KelmaroTheme::kmWhite().name(), KelmaroTheme::kmBlack().name(), KelmaroTheme::kmOrangeDark().name()));
    view_->setMinimumHeight(220);
    layout->addWidget(view_);
    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) { tapRow(index.row()); });
    view_->installEventFilter(this);
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, view_->viewport(),
            qOverload<>(&QWidget::update));
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &DataTable::rememberCurrent);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataTable::restoreCurrent);
}

void DataTable::setColumns(const QStringList& captions) {
    model_->setColumns(captions);
    fitColumns();
}

void DataTable::setRows(const QList<DataRow>& rows) {
    model_->setRows(rows);
}

void DataTable::setRows(int count, std::function<DataRow(int)> rowOf) {
    model_->setRows(count, std::move(rowOf));
}

void DataTable::setMinimumTableWidth(int width) {
    minimumWidth_ = width;
    fitColumns();
}

void DataTable::tapRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const DataRow& data = model_->rowAt(row);
    if (!data.tappable) return;
    emit rowTapped(row, data.key);
}

bool DataTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            view_->viewport()->update();
            // A tap chooses its own row, and nothing may scroll between its press and its release.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) break;
            // Reached by the keyboard: the first row is current, so that it shows where the keys act.
            if (!view_->currentIndex().isValid() && model_->rowCount() > 0) {
                view_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
            }
            // Once a scroll area has brought the table itself into sight after a Tab.
            QMetaObject::invokeMethod(this, &DataTable::showCurrent, Qt::QueuedConnection);
            break;
        case QEvent::FocusOut:
            view_->viewport()->update();
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
            const bool acts =
                key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
            if (acts && modifiers == Qt::NoModifier) {
                // A key held down opens the row once.
                if (!key->isAutoRepeat() && view_->currentIndex().isValid()) tapRow(view_->currentIndex().row());
                return true;
            }
            // Once the view has moved its current row by the key.
            QMetaObject::invokeMethod(this, &DataTable::showCurrent, Qt::QueuedConnection);
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void DataTable::showCurrent() {
    view_->viewport()->update();
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid() || !view_->hasFocus()) return;
    // The tab's column scrolls, not the table: the area around it brings the row into sight.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this)) continue;
        const QRect cell = view_->visualRect(current);
        const QPoint centre = view_->viewport()->mapTo(area->widget(), cell.center());
        area->ensureVisible(centre.x(), centre.y(), 0, cell.height());
        break;
    }
}

void DataTable::rememberCurrent() {
    const QModelIndex current = view_->currentIndex();
    currentRow_ = current.isValid() ? current.row() : -1;
    currentKey_ = current.isValid() ? model_->rowAt(current.row()).key : QVariant();
}

void DataTable::restoreCurrent() {
    const int count = model_->rowCount();
    if (currentRow_ < 0 || count == 0) return;
    // The same record where it is now; when it is gone, the row that took its place.
    int row = std::min(currentRow_, count - 1);
    if (currentKey_.isValid()) {
        for (int r = 0; r < count; ++r) {
            if (model_->rowAt(r).key == currentKey_) {
                row = r;
                break;
            }
        }
    }
    view_->selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::NoUpdate);
}

void DataTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitColumns();
}

void DataTable::fitColumns() {
    const int columns = model_->columnCount();
    if (columns == 0) return;
    // The columns share the wider of the view and the minimum width; when the view is narrower
    // than the minimum, the table scrolls sideways.
    const int available = view_->viewport()->width() > 0 ? view_->viewport()->width() : width();
    const int total = std::max(available, minimumWidth_);
    const int each = std::max(40, total / columns);
    for (int c = 0; c < columns; ++c) view_->setColumnWidth(c, each);
}

}  // namespace kelmaro
