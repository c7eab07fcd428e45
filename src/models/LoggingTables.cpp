/*
 * Finds a table's entry by name, with a compile-time check that the listed names suit the search.
 */
#include "models/LoggingTables.h"

namespace kelmaro {

namespace {

constexpr bool lowerCaseNames() {
    for (const LoggingTable& table : LoggingTables::all()) {
        for (const char c : table.name) {
            if (c >= 'A' && c <= 'Z') return false;
        }
    }
    return true;
}
static_assert(lowerCaseNames(), "find() compares the lower-cased name with these");

}  // namespace

// " TB_Lithology " finds tb_lithology. The pointer refers to the static kAll array, so it stays
// valid and must not be deleted.
const LoggingTable* LoggingTables::find(const QString& name) {
    const QString wanted = name.trimmed().toLower();
    for (const LoggingTable& table : kAll) {
        if (wanted == QLatin1String(table.name.data(), static_cast<qsizetype>(table.name.size()))) return &table;
    }
    return nullptr;
}

}  // namespace kelmaro
