#pragma once

#include "support/CellRows.h"
#include "support/Row.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace kelmaro {

// A large server answer (a download of tables, a page of catalog rows) read with simdjson's
// on-demand parser straight into rows, members in document order. The general reader (nlohmann)
// builds a tree of the whole answer first, which for megabytes of rows costs many times the walk.
//
// The fast reader takes only answers that it can read whole and exactly as the general reader
// would: an envelope {"status", "message", "data", "code"} (each at most once, of the types the
// envelope allows) whose data has the expected shape, every value a column value. For anything
// else (a syntax error, a duplicate member, an unexpected type) it answers nothing and the caller
// reads the answer with the general reader, which gives the same result or the same failure as
// before.
class LargeAnswer {
public:
    enum class Shape {
        // data: {table name: [row objects]}, table names each at most once.
        tables,
        // data: {"informacion": {scalars}, "registros": [row objects]}, both there, each once.
        page,
        // data: [row objects] (a list of records, such as a sub-project's collars).
        list,
    };

    struct Table {
        QString name;  // as sent, blanks included
        CellRows rows;
    };

    // The bytes must be valid UTF-8 with at least `capacity` bytes readable (capacity >= size +
    // padding()): the walk reads a little past the end, which spares a copy of the answer.
    static std::optional<LargeAnswer> read(const char* data, size_t size, size_t capacity, Shape shape);
    // Shape::list, each row handed to `each` as soon as it is read instead of kept in `rows`: a
    // caller that makes its own entries of thousands of rows never holds them all twice. Rows
    // already handed over count for nothing when the answer is declined after them.
    using RowSink = std::function<void(Row&&)>;
    static std::optional<LargeAnswer> readList(const char* data, size_t size, size_t capacity, const RowSink& each);
    // Copies the text into a padded buffer first (for texts that do not come from the network).
    static std::optional<LargeAnswer> read(const QByteArray& utf8, Shape shape);
    // The bytes a buffer must hold beyond the answer.
    static size_t padding();

    bool status = false;
    QString message;
    // Shape::tables: the data's members in order. Shape::page: empty.
    std::vector<Table> tables;
    // Shape::page: the object "informacion" as the general reader would have it, and the rows of
    // "registros" (both must be there). Shape::list: the rows of the list.
    nlohmann::ordered_json info;
    std::vector<Row> rows;

private:
    static std::optional<LargeAnswer> readAnswer(const char* data, size_t size, size_t capacity, Shape shape,
                                                 const RowSink* each);
};

}  // namespace kelmaro
