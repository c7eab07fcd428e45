#include "support/LargeAnswer.h"

#include <simdjson.h>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace kelmaro {

namespace {

namespace od = simdjson::ondemand;
using Json = nlohmann::ordered_json;

// The answer is not one the fast reader takes whole: the general reader reads it instead.
struct Declined {};

template <typename Result>
auto take(Result&& result) {
    if (result.error() != simdjson::SUCCESS) throw Declined{};
    return std::forward<Result>(result).value_unsafe();
}

// The general reader takes "-0" for the whole number 0; simdjson reads it as the double -0.0.
bool negativeZero(std::string_view token) {
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    return token == "-0";
}

// Texts repeat down a column (the collars of a sub-project share their project's, campaigns' and
// geologists' names): a text read lately in the same column is taken again, which spares an
// allocation and the memory of a copy for every row that shares it.
class RecentTexts {
public:
    QString text(size_t column, std::string_view bytes) {
        if (column >= columns_.size()) columns_.resize(column + 1);
        Column& recent = columns_[column];
        const size_t kept = recent.texts.size();
        for (size_t step = 0; step < kept; ++step) {
            const size_t at = (recent.hit + step) % kept;
            if (recent.texts[at].first == bytes) {
                recent.hit = at;
                return recent.texts[at].second;
            }
        }
        QString made = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        if (kept < kKept) {
            recent.texts.emplace_back(std::string(bytes), made);
        } else {
            // The oldest goes; its buffer is reused for the bytes.
            recent.texts[recent.next].first.assign(bytes);
            recent.texts[recent.next].second = made;
            recent.next = (recent.next + 1) % kKept;
        }
        return made;
    }

private:
    static constexpr size_t kKept = 16;
    struct Column {
        std::vector<std::pair<std::string, QString>> texts;
        size_t hit = 0;   // where the last text was found: the next is often the same
        size_t next = 0;  // the one to replace once all are kept
    };
    std::vector<Column> columns_;
};

// A column value as JsonRow::toValue makes it (a text through the column's recent texts).
QVariant columnValue(od::value value, RecentTexts& texts, size_t column) {
    switch (take(value.type())) {
        case od::json_type::null:
            if (!take(value.is_null())) throw Declined{};
            return QVariant();
        case od::json_type::boolean:
            return QVariant(qint64(take(value.get_bool()) ? 1 : 0));
        case od::json_type::number:
            switch (take(value.get_number_type())) {
                case od::number_type::signed_integer:
                    return QVariant(qint64(take(value.get_int64())));
                case od::number_type::unsigned_integer: {
                    const std::uint64_t number = take(value.get_uint64());
                    if (number <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
                        return QVariant(qint64(number));
                    return QVariant(static_cast<double>(number));
                }
                case od::number_type::floating_point_number: {
                    if (negativeZero(value.raw_json_token())) return QVariant(qint64(0));
                    return QVariant(take(value.get_double()));
                }
            }
            throw Declined{};
        case od::json_type::string:
            return QVariant(texts.text(column, take(value.get_string())));
        default:
            throw Declined{};  // a list or an object is no column value
    }
}

// A scalar as the general reader's tree holds it (whole numbers from 0 up are unsigned there).
Json scalar(od::value value) {
    switch (take(value.type())) {
        case od::json_type::null:
            if (!take(value.is_null())) throw Declined{};
            return Json(nullptr);
        case od::json_type::boolean:
            return Json(take(value.get_bool()));
        case od::json_type::number:
            switch (take(value.get_number_type())) {
                case od::number_type::signed_integer: {
                    const std::int64_t number = take(value.get_int64());
                    if (number >= 0) return Json(static_cast<std::uint64_t>(number));
                    return Json(number);
                }
                case od::number_type::unsigned_integer:
                    return Json(take(value.get_uint64()));
                case od::number_type::floating_point_number:
                    if (negativeZero(value.raw_json_token())) return Json(std::int64_t(0));
                    return Json(take(value.get_double()));
            }
            throw Declined{};
        case od::json_type::string: {
            const std::string_view text = take(value.get_string());
            return Json(std::string(text));
        }
        default:
            throw Declined{};
    }
}

// Column names repeat from row to row: the name read at the same place in the row before is
// taken again, which spares an allocation per value.
class ColumnNames {
public:
    size_t size() const { return names_.size(); }
    const QString& at(size_t index, std::string_view key) {
        if (index >= names_.size()) names_.resize(index + 1);
        auto& [bytes, name] = names_[index];
        if (bytes != key) {
            bytes.assign(key);
            name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        }
        return name;
    }

private:
    std::vector<std::pair<std::string, QString>> names_;
};

Row readRow(od::value value, ColumnNames& names, RecentTexts& texts) {
    od::object object = take(value.get_object());
    Row row;
    // Rows of a list mostly hold the members of the one before.
    row.reserve(static_cast<int>(names.size()));
    size_t index = 0;
    for (auto member : object) {
        od::field field = take(std::move(member));
        const std::string_view key = take(field.unescaped_key());
        const QString& name = names.at(index, key);
        // A later member of the same name replaces the earlier one in place, as in the tree.
        row.set(name, columnValue(field.value(), texts, index));
        ++index;
    }
    return row;
}

// The rows given one by one to `each` when there is one, else kept in `rows`.
void readRows(od::value value, std::vector<Row>& rows, const LargeAnswer::RowSink* each = nullptr) {
    od::array array = take(value.get_array());
    ColumnNames names;
    RecentTexts texts;
    for (auto element : array) {
        Row row = readRow(take(std::move(element)), names, texts);
        if (each) {
            (*each)(std::move(row));
        } else {
            rows.push_back(std::move(row));
        }
    }
}

// A column value as JsonRow::toValue makes it, set in the row being built.
void setColumnValue(CellRows& rows, std::uint32_t column, od::value value) {
    switch (take(value.type())) {
        case od::json_type::null:
            if (!take(value.is_null())) throw Declined{};
            rows.setNull(column);
            return;
        case od::json_type::boolean:
            rows.setInteger(column, take(value.get_bool()) ? 1 : 0);
            return;
        case od::json_type::number:
            switch (take(value.get_number_type())) {
                case od::number_type::signed_integer:
                    rows.setInteger(column, take(value.get_int64()));
                    return;
                case od::number_type::unsigned_integer: {
                    const std::uint64_t number = take(value.get_uint64());
                    if (number <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
                        rows.setInteger(column, static_cast<qint64>(number));
                    } else {
                        rows.setReal(column, static_cast<double>(number));
                    }
                    return;
                }
                case od::number_type::floating_point_number:
                    if (negativeZero(value.raw_json_token())) {
                        rows.setInteger(column, 0);
                    } else {
                        rows.setReal(column, take(value.get_double()));
                    }
                    return;
            }
            throw Declined{};
        case od::json_type::string:
            // The text as the answer has it (unescaped): the UTF-8 bytes SQLite stores.
            rows.setText(column, take(value.get_string()));
            return;
        default:
            throw Declined{};  // a list or an object is no column value
    }
}

void readCellRows(od::value value, CellRows& rows) {
    od::array array = take(value.get_array());
    for (auto element : array) {
        od::object object = take(take(std::move(element)).get_object());
        rows.beginRow();
        std::size_t place = 0;
        for (auto member : object) {
            od::field field = take(std::move(member));
            const std::string_view key = take(field.unescaped_key());
            setColumnValue(rows, rows.columnAt(place++, key), field.value());
        }
        rows.endRow();
    }
}

void readTables(od::value value, LargeAnswer& answer) {
    od::object data = take(value.get_object());
    std::vector<std::string> seen;
    for (auto member : data) {
        od::field field = take(std::move(member));
        const std::string_view key = take(field.unescaped_key());
        // The tree keeps one member of a name: such an answer goes the general way.
        for (const std::string& name : seen) {
            if (name == key) throw Declined{};
        }
        seen.emplace_back(key);
        LargeAnswer::Table table;
        table.name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        readCellRows(field.value(), table.rows);
        answer.tables.push_back(std::move(table));
    }
}

Json readInfo(od::value value) {
    od::object object = take(value.get_object());
    Json info = Json::object();
    for (auto member : object) {
        od::field field = take(std::move(member));
        const std::string key(take(field.unescaped_key()));
        if (info.contains(key)) throw Declined{};
        info[key] = scalar(field.value());
    }
    return info;
}

void readPage(od::value value, LargeAnswer& answer) {
    od::object data = take(value.get_object());
    bool info = false;
    bool rows = false;
    for (auto member : data) {
        od::field field = take(std::move(member));
        const std::string_view key = take(field.unescaped_key());
        if (key == "informacion" && !info) {
            answer.info = readInfo(field.value());
            info = true;
        } else if (key == "registros" && !rows) {
            readRows(field.value(), answer.rows);
            rows = true;
        } else {
            throw Declined{};
        }
    }
    if (!info || !rows) throw Declined{};
}

}  // namespace

size_t LargeAnswer::padding() {
    return simdjson::SIMDJSON_PADDING;
}

std::optional<LargeAnswer> LargeAnswer::read(const QByteArray& utf8, Shape shape) {
    const simdjson::padded_string padded(utf8.constData(), static_cast<size_t>(utf8.size()));
    return read(padded.data(), padded.size(), padded.size() + simdjson::SIMDJSON_PADDING, shape);
}

std::optional<LargeAnswer> LargeAnswer::read(const char* data, size_t size, size_t capacity, Shape shape) {
    return readAnswer(data, size, capacity, shape, nullptr);
}

std::optional<LargeAnswer> LargeAnswer::readList(const char* data, size_t size, size_t capacity, const RowSink& each) {
    return readAnswer(data, size, capacity, Shape::list, &each);
}

std::optional<LargeAnswer> LargeAnswer::readAnswer(const char* data, size_t size, size_t capacity, Shape shape,
                                                   const RowSink* each) {
    if (capacity < size + simdjson::SIMDJSON_PADDING) return std::nullopt;
    try {
        od::parser parser;
        od::document document = take(parser.iterate(data, size, capacity));
        od::object envelope = take(document.get_object());
        LargeAnswer answer;
        bool status = false, message = false, code = false, body = false;
        for (auto member : envelope) {
            od::field field = take(std::move(member));
            const std::string_view key = take(field.unescaped_key());
            od::value value = field.value();
            const bool null = take(value.type()) == od::json_type::null;
            if (key == "status" && !status) {
                status = true;
                if (null) {
                    if (!take(value.is_null())) throw Declined{};
                } else {
                    answer.status = take(value.get_bool());
                }
            } else if (key == "message" && !message) {
                message = true;
                if (null) {
                    if (!take(value.is_null())) throw Declined{};
                } else {
                    const std::string_view text = take(value.get_string());
                    answer.message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
                }
            } else if (key == "code" && !code) {
                code = true;
                const Json number = scalar(value);
                if (!number.is_null() && !number.is_number_integer()) throw Declined{};
            } else if (key == "data" && !body) {
                body = true;
                switch (shape) {
                    case Shape::tables:
                        readTables(value, answer);
                        break;
                    case Shape::page:
                        readPage(value, answer);
                        break;
                    case Shape::list:
                        readRows(value, answer.rows, each);
                        break;
                }
            } else {
                throw Declined{};
            }
        }
        // Anything after the envelope (a second document, stray text) leaves a place to stand on.
        if (!body || !document.current_location().error()) return std::nullopt;
        return answer;
    } catch (const Declined&) {
        return std::nullopt;
    }
}

}  // namespace kelmaro
