#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace kelmaro {

class SqliteDb;

// The synchronisation codes as a table stores them. A server may declare status_sync with any
// type: the code 1 of a download is then stored as the text "1" (TEXT) or as 1.0 (REAL), and it
// must still read as 1, so that an edit of that row becomes a change to upload.
class StatusSync {
public:
    StatusSync() = delete;

    // The code a stored status_sync holds: an integer, a whole double or the decimal text of an
    // integer; none for anything else (null, a fraction, other text, a blob).
    static std::optional<qint64> code(const QVariant& stored);
    // True when the table (named in any letter case) has a status_sync column and a row with a
    // code from 2 to 6; false for a table that does not exist.
    static bool pendingRowsIn(SqliteDb& db, const QString& table);
};

}  // namespace kelmaro
