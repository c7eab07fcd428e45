/*
 * Holds table rows as compact cells in large blocks instead of one allocation per value. A row is
 * written by beginRow(), then setters, then endRow(); the setters get their cell from set(), which
 * takes room from place(), while the bytes of texts go to separate blocks through keep(). Blocks
 * are not moved or resized once made, so finished rows can point straight into them. Column names
 * are stored once and cells carry the column's number. value(), toRow() and toRows() turn cells
 * back into QVariants and Rows.
 */
#include "support/CellRows.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace kelmaro {

namespace {

constexpr std::size_t kCellBlock = 4096;         // 64 kB of cells
constexpr std::size_t kTextBlock = 64 * 1024;    // texts share blocks of this size...
constexpr std::size_t kOwnTextBlock = 4 * 1024;  // ...a longer text gets a block of its own

// Counts from 1 and is atomic, so rows made on different threads do not share a number.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

// The bytes of an empty text: SQLite stores a null pointer as NULL, not as ''.
const char kEmpty[] = "";

}  // namespace

CellRows::CellRows() : serial_(nextSerial()) {}

// The raw pointers are merely copied here, so the other must be reset afterwards, or it would go
// on writing into blocks that now belong to this object.
CellRows::CellRows(CellRows&& other) noexcept
    : serial_(other.serial_),
      names_(std::move(other.names_)),
      utf8Names_(std::move(other.utf8Names_)),
      byPlace_(std::move(other.byPlace_)),
      lastRow_(std::move(other.lastRow_)),
      rows_(std::move(other.rows_)),
      building_(other.building_),
      cellBlocks_(std::move(other.cellBlocks_)),
      free_(other.free_),
      end_(other.end_),
      textBlocks_(std::move(other.textBlocks_)),
      textFree_(other.textFree_),
      textEnd_(other.textEnd_),
      others_(std::move(other.others_)) {
    // What is left of the other is new rows: its columns may differ from these.
    other = CellRows();
}

CellRows& CellRows::operator=(CellRows&& other) noexcept {
    if (this == &other) return *this;
    // The serial travels with the contents, and the other takes a new one below. Moving the block
    // lists leaves the blocks where they are, so the cell and text pointers stay valid.
    serial_ = other.serial_;
    names_ = std::move(other.names_);
    utf8Names_ = std::move(other.utf8Names_);
    byPlace_ = std::move(other.byPlace_);
    lastRow_ = std::move(other.lastRow_);
    rows_ = std::move(other.rows_);
    building_ = other.building_;
    cellBlocks_ = std::move(other.cellBlocks_);
    free_ = other.free_;
    end_ = other.end_;
    textBlocks_ = std::move(other.textBlocks_);
    textFree_ = other.textFree_;
    textEnd_ = other.textEnd_;
    others_ = std::move(other.others_);
    other.serial_ = nextSerial();
    other.names_.clear();
    other.utf8Names_.clear();
    other.byPlace_.clear();
    other.lastRow_.clear();
    other.rows_.clear();
    other.building_ = {nullptr, 0};
    other.cellBlocks_.clear();
    other.free_ = other.end_ = nullptr;
    other.textBlocks_.clear();
    other.textFree_ = other.textEnd_ = nullptr;
    other.others_.clear();
    return *this;
}

CellRows::~CellRows() = default;

// names_, utf8Names_ and lastRow_ grow together and share one index, here and in the overload
// below. The 0 in lastRow_ means no row yet, since row tags start at 1.
std::uint32_t CellRows::column(std::string_view utf8) {
    for (std::size_t c = 0; c < utf8Names_.size(); ++c) {
        if (utf8Names_[c] == utf8) return static_cast<std::uint32_t>(c);
    }
    utf8Names_.emplace_back(utf8);
    names_.push_back(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    lastRow_.push_back(0);
    return static_cast<std::uint32_t>(names_.size() - 1);
}

std::uint32_t CellRows::column(const QString& name) {
    for (std::size_t c = 0; c < names_.size(); ++c) {
        if (names_[c] == name) return static_cast<std::uint32_t>(c);
    }
    names_.push_back(name);
    utf8Names_.push_back(name.toStdString());
    lastRow_.push_back(0);
    return static_cast<std::uint32_t>(names_.size() - 1);
}

// Remembers which column stood at each place of a row, so rows with the same layout cost one
// comparison per cell instead of a search. The name is still compared, so a changed layout just
// falls back to column(). Places skipped by the resize hold 0, and that column exists by the time
// they are read.
std::uint32_t CellRows::columnAt(std::size_t place, std::string_view utf8) {
    if (place < byPlace_.size()) {
        const std::uint32_t known = byPlace_[place];
        if (utf8Names_[known] == utf8) return known;
    } else {
        byPlace_.resize(place + 1);
    }
    return byPlace_[place] = column(utf8);
}

CellRows::Cell* CellRows::place() {
    // Also true at the very start, when both are null.
    if (free_ == end_) {
        // A new block, with the cells of the row being built moved to its start.
        const std::size_t count = building_.count;
        // The cells of a row must lie side by side, because a row is a pointer and a count. A row
        // of 4,096 cells that fills its block gets one of 8,194, with room for what follows; a
        // shorter row gets the usual 4,096.
        const std::size_t capacity = std::max(kCellBlock, 2 * (count + 1));
        auto block = std::make_unique<Cell[]>(capacity);
        if (count > 0) std::memcpy(static_cast<void*>(block.get()), building_.cells, count * sizeof(Cell));
        building_.cells = block.get();
        free_ = block.get() + count;
        end_ = block.get() + capacity;
        cellBlocks_.push_back(std::move(block));
    }
    return free_++;
}

void CellRows::beginRow() {
    building_ = {free_, 0};
}

// Gives the cell to fill for this column in the row being built. The caller must write the value,
// size_ and kind_ before the next set(), which may move the row to another block and leave this
// reference behind.
CellRows::Cell& CellRows::set(std::uint32_t column) {
    // With three rows finished the tag is 4, and a column marked 4 has already been set in this
    // row. endRow() makes every mark out of date at once by adding to rows_. If beginRow()
    // restarts an unfinished row, a mark can match although the cell is gone; the loop then finds
    // nothing and a new cell is placed.
    const std::uint64_t tag = rows_.size() + 1;
    if (lastRow_[column] == tag) {
        // A later value of a column the row holds replaces it in place.
        for (std::uint32_t i = 0; i < building_.count; ++i) {
            if (building_.cells[i].column == column) return building_.cells[i];
        }
    }
    lastRow_[column] = tag;
    // place() copies building_.count cells when it changes block, so the count must not include
    // the new cell yet.
    Cell* cell = place();
    ++building_.count;
    cell->column = column;
    return *cell;
}

void CellRows::setNull(std::uint32_t column) {
    Cell& cell = set(column);
    cell.integer = 0;
    cell.size_ = 0;
    cell.kind_ = static_cast<std::uint32_t>(Kind::Null);
}

void CellRows::setInteger(std::uint32_t column, qint64 value) {
    Cell& cell = set(column);
    cell.integer = value;
    cell.size_ = 0;
    cell.kind_ = static_cast<std::uint32_t>(Kind::Integer);
}

void CellRows::setReal(std::uint32_t column, double value) {
    Cell& cell = set(column);
    cell.real = value;
    cell.size_ = 0;
    cell.kind_ = static_cast<std::uint32_t>(Kind::Real);
}

CellRows::Cell CellRows::integerCell(std::uint32_t column, qint64 value) {
    Cell cell;
    cell.integer = value;
    cell.column = column;
    cell.size_ = 0;
    cell.kind_ = static_cast<std::uint32_t>(Kind::Integer);
    return cell;
}

// The copy has no terminating zero; the cell's size gives its length.
const char* CellRows::keep(std::string_view utf8) {
    if (utf8.empty()) return kEmpty;
    // The shared block stays current, so shorter texts go on filling it. A text of 5,000 bytes
    // gets exactly 5,000, while one of 4,096 still shares.
    if (utf8.size() > kOwnTextBlock) {
        textBlocks_.push_back(std::make_unique_for_overwrite<char[]>(utf8.size()));
        std::memcpy(textBlocks_.back().get(), utf8.data(), utf8.size());
        return textBlocks_.back().get();
    }
    if (static_cast<std::size_t>(textEnd_ - textFree_) < utf8.size()) {
        // The current block stays where it is, behind the newest one: its texts are still in use.
        auto block = std::make_unique_for_overwrite<char[]>(kTextBlock);
        textFree_ = block.get();
        textEnd_ = block.get() + kTextBlock;
        textBlocks_.push_back(std::move(block));
    }
    char* at = textFree_;
    std::memcpy(at, utf8.data(), utf8.size());
    textFree_ += utf8.size();
    return at;
}

void CellRows::setText(std::uint32_t column, std::string_view utf8) {
    // setValue() calls back here only with a text that fits, so the two cannot go round in
    // circles.
    if (utf8.size() > kLongestText) {
        setValue(column, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        return;
    }
    // Kept before the cell is taken: if the allocation throws, the row has no half-filled cell.
    const char* kept = keep(utf8);
    Cell& cell = set(column);
    cell.text = kept;
    cell.size_ = static_cast<std::uint32_t>(utf8.size());
    cell.kind_ = static_cast<std::uint32_t>(Kind::Text);
}

void CellRows::setValue(std::uint32_t column, const QVariant& value) {
    // An invalid variant ends here as Null.
    if (value.data_ptr().is_null) {
        setNull(column);
        return;
    }
    // Types are matched exactly: an int or a bool is not widened but goes to others_ with its type
    // intact.
    switch (value.typeId()) {
        case QMetaType::LongLong:
            setInteger(column, value.toLongLong());
            return;
        case QMetaType::Double:
            setReal(column, value.toDouble());
            return;
        case QMetaType::QString: {
            const QByteArray utf8 = value.toString().toUtf8();
            if (static_cast<std::size_t>(utf8.size()) <= kLongestText) {
                setText(column, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
                return;
            }
            break;
        }
        default:
            break;
    }
    // Anything else is kept as it is, and stored as a Row's value is.
    others_.push_back(value);
    Cell& cell = set(column);
    // An index rather than a pointer, so it stays right while others_ grows.
    cell.other = others_.size() - 1;
    cell.size_ = 0;
    cell.kind_ = static_cast<std::uint32_t>(Kind::Other);
}

// A row without any setter call is kept too, with a count of 0.
void CellRows::endRow() {
    rows_.push_back(building_);
    building_ = {free_, 0};
}

void CellRows::append(const Row& row) {
    beginRow();
    for (const auto& [key, value] : row) setValue(column(key), value);
    endRow();
}

// A null pointer means the row lacks the column, which differs from a cell of kind Null. The row
// number is not checked.
const CellRows::Cell* CellRows::find(std::size_t row, std::uint32_t column) const {
    const Span& span = rows_[row];
    for (std::uint32_t i = 0; i < span.count; ++i) {
        if (span.cells[i].column == column) return &span.cells[i];
    }
    return nullptr;
}

// The owner must be the rows the cell came from, because a cell of kind Other holds just an index
// into their others_.
QVariant CellRows::value(const Cell& cell, const CellRows& owner) {
    switch (cell.kind()) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return QVariant::fromValue<qint64>(cell.integer);
        case Kind::Real:
            return cell.real;
        case Kind::Text:
            return QString::fromUtf8(cell.text, static_cast<qsizetype>(cell.size()));
        case Kind::Other:
            return owner.other(cell);
    }
    return {};
}

QVariant CellRows::value(std::size_t row, std::uint32_t column) const {
    const Cell* cell = find(row, column);
    // A missing column and a Null cell both come out as an invalid QVariant; find() tells them
    // apart.
    return cell ? value(*cell, *this) : QVariant();
}

Row CellRows::toRow(std::size_t row) const {
    Row out;
    const Span& span = rows_[row];
    out.reserve(static_cast<int>(span.count));
    // The order is that in which the columns were first set in the row; a replaced value keeps its
    // first place.
    for (std::uint32_t i = 0; i < span.count; ++i) {
        out.append(names_[span.cells[i].column], value(span.cells[i], *this));
    }
    return out;
}

Rows CellRows::toRows() const {
    Rows out;
    out.reserve(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) out.push_back(toRow(r));
    return out;
}

}  // namespace kelmaro
