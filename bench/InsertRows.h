#pragma once

// The lithology table and rows that both insert benchmarks store: the same shape the floors bind
// by hand.
#include "support/Row.h"

namespace kelmaro::bench {

inline const char* kInsertTable =
    "CREATE TABLE IF NOT EXISTS tb_lithology (Id INTEGER PRIMARY KEY, IdCollar INTEGER, GeolFrom REAL, GeolTo REAL, "
    "Chk TEXT, Geology_Comment TEXT, Lithology_Local INTEGER, LithContact INTEGER, status INTEGER, status_sync "
    "INTEGER)";

// Row i without its Id and status_sync (fnInsertarRegistro sets both).
inline Row insertRow(int i) {
    return Row{{"IdCollar", 1},
               {"GeolFrom", i * 1.5},
               {"GeolTo", i * 1.5 + 1.5},
               {"Chk", QString()},
               {"Geology_Comment", "fine grained"},
               {"Lithology_Local", 3},
               {"LithContact", 2},
               {"status", 1}};
}

}  // namespace kelmaro::bench
