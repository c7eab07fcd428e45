#pragma once

#include "controllers/DBKelmaro.h"
#include "models/RecordTable.h"
#include "support/Row.h"

namespace kelmaro {

// The statements every record model of a logging table runs, given its table's description.
class RecordModelBase : public DBKelmaro {
protected:
    // The live rows of one collar as the list query gives them; none when the table is missing.
    // A failing statement (a catalog not created yet, say) throws DatabaseError.
    // Each row goes to onRow as the query reaches it.
    void listRows(const RecordTable& table, qint64 collarId,
                  const std::function<void(const SqliteDb::QueryRow&)>& onRow) const;
    // Soft: status 0 and the delete's code, when the code rule decides one. Hard: the row goes.
    // The number of rows changed; 0 when the database cannot be opened.
    int deleteRow(const RecordTable& table, qint64 id) const;
    // True when some row of the table has every column of `equals` equal to its value (bound);
    // false when the database cannot be opened. A failing statement throws DatabaseError.
    bool hasRow(const QString& context, const QString& table, const Row& equals) const;
};

}  // namespace kelmaro
