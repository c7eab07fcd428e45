#pragma once

#include "models/PickListItem.h"
#include "support/Row.h"

#include <QString>

namespace kelmaro {

class DBKelmaro;

// The catalog reads behind DBKelmaro's pick-lists. Catalog rows are read by position: the first
// column is the id, the second the label, the third the usage counter `repetitions` (999 marks a
// favourite); cat_standarid shows its third column instead. A catalog that does not exist gives
// the empty list; any failing statement throws DatabaseError.
class CatalogPickLists {
public:
    CatalogPickLists() = delete;

    // One row per id; with an order column, by that column descending.
    static Rows allRows(const DBKelmaro& db, const QString& table, const QString& orderColumn);
    // {"id", "valor", "repetitions"} of every row, favourites first.
    static Rows favouriteEntries(const DBKelmaro& db, const QString& table);
    // cat_rock_strength, one row per id, by its name ascending.
    static Rows rockStrengths(const DBKelmaro& db);
    // The cat_geologist rows linked to the company of the collar's project. Throws DatabaseError
    // when the collar or its project row is missing or the company id is not an integer.
    static Rows companyGeologists(const DBKelmaro& db, qint64 collarId);
    // The cat_standarid rows of the company of the collar's project, one per standard name.
    static Rows companyStandards(const DBKelmaro& db, qint64 collarId);

    // Items of the rows: value the first column, label the column at `labelPosition`.
    static PickList items(const Rows& rows, int labelPosition = 1);
};

}  // namespace kelmaro
