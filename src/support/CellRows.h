#pragma once

#include "support/Row.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelmaro {

// Many rows of one table held compactly, for a download that stores tens of thousands of rows:
// each value in a cell of 16 bytes, each text as the UTF-8 bytes SQLite stores, each column name
// once. A Row of each would cost a heap entry per text, a shared name per value and several
// times the answer's size in memory; SqliteDb binds these cells as they stand.
//
// The rows behave as Rows do: columns in the order they came, a later value for a column the row
// already holds replaces it in place, and values are null, whole numbers, doubles or texts.
class CellRows {
public:
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Other };
    struct Cell {
        union {
            qint64 integer;
            double real;
            const char* text;   // kept by the rows: it never moves while they live
            std::size_t other;  // Kind::Other: the place of a value kept whole
        };
        std::uint32_t column;
        Kind kind() const { return static_cast<Kind>(kind_); }
        // The bytes of a text.
        std::uint32_t size() const { return size_; }

    private:
        friend class CellRows;
        std::uint32_t size_ : 24;
        std::uint32_t kind_ : 8;
    };
    static_assert(sizeof(Cell) == 16);
    // The longest text a cell holds; a longer one is kept whole, as a Row holds it.
    static constexpr std::size_t kLongestText = (1u << 24) - 1;

    CellRows();
    CellRows(CellRows&&) noexcept;
    CellRows& operator=(CellRows&&) noexcept;
    ~CellRows();

    // Tells these rows apart from any other rows of the process, also from rows made later at
    // the same address: a statement made for their columns is known by it.
    std::uint64_t serial() const { return serial_; }

    // The column of a name, added when the rows know none by it yet.
    std::uint32_t column(const QString& name);
    std::uint32_t column(std::string_view utf8);
    // The column of the name read at the same place of the row before, when it is the same name:
    // the rows of an answer repeat their names in the same order.
    std::uint32_t columnAt(std::size_t place, std::string_view utf8);
    const QString& columnName(std::uint32_t column) const { return names_[column]; }
    std::size_t columnCount() const { return names_.size(); }

    // Building a row: begin, set its values, end.
    void beginRow();
    void setNull(std::uint32_t column);
    void setInteger(std::uint32_t column, qint64 value);
    void setReal(std::uint32_t column, double value);
    void setText(std::uint32_t column, std::string_view utf8);
    // A cell of a whole number, for a row put together of cells (see SqliteDb::insertRow).
    static Cell integerCell(std::uint32_t column, qint64 value);
    // Any value a Row may hold.
    void setValue(std::uint32_t column, const QVariant& value);
    void endRow();
    // A Row as its own row, values and order as they are.
    void append(const Row& row);

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const Cell* cells(std::size_t row) const { return rows_[row].cells; }
    std::uint32_t cellCount(std::size_t row) const { return rows_[row].count; }
    // The cell of the column in the row, if it has one.
    const Cell* find(std::size_t row, std::uint32_t column) const;
    // The value as a Row holds it: a null QVariant for a column the row lacks.
    QVariant value(std::size_t row, std::uint32_t column) const;
    static QVariant value(const Cell& cell, const CellRows& owner);
    const QVariant& other(const Cell& cell) const { return others_[cell.other]; }
    Row toRow(std::size_t row) const;
    Rows toRows() const;

private:
    struct Span {
        Cell* cells;
        std::uint32_t count;
    };
    Cell* place();
    Cell& set(std::uint32_t column);
    const char* keep(std::string_view utf8);

    std::uint64_t serial_;
    std::vector<QString> names_;
    std::vector<std::string> utf8Names_;
    std::vector<std::uint32_t> byPlace_;  // the columns of the last row, by place
    std::vector<std::uint64_t> lastRow_;  // per column: 1 + the row that last set it
    std::vector<Span> rows_;
    Span building_{nullptr, 0};
    // Cells and texts in blocks that never move: a row's cells stay together in one block.
    std::vector<std::unique_ptr<Cell[]>> cellBlocks_;
    Cell* free_ = nullptr;
    Cell* end_ = nullptr;
    std::vector<std::unique_ptr<char[]>> textBlocks_;
    char* textFree_ = nullptr;
    char* textEnd_ = nullptr;
    std::vector<QVariant> others_;  // texts too long for a cell's size: kept whole
};

}  // namespace kelmaro
