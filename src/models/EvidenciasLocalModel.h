#pragma once

#include "controllers/DBKelmaro.h"
#include "support/Row.h"

#include <QString>

namespace kelmaro {

// The registrations of evidence photographs: table evidencias_local, one row per copy in the
// documents folder ({id, holeId, name "", original_name, url, status 1}). Local only: the rows
// carry no synchronisation code and are never uploaded.
class EvidenciasLocalModel : public DBKelmaro {
public:
    static const QString& tableName();  // "evidencias_local"

    // Every row, as the table returns them (no condition, no order). A missing table gives the
    // empty list; a failing statement throws DatabaseError.
    Rows fnCargarImagenes() const;
    // Registers a copy: the next id of the table (max + 1, 1 for an empty table) and the row
    // {id, holeId, name "", original_name (the url after its last "/"), url, status 1}, inserted
    // with replace on conflict. Answers the inserted row id, 0 when nothing was stored (the
    // failure is printed); never throws.
    qint64 fnGuardarImagenLocal(const QString& holeId, const QString& url) const;
    // Removes the registrations of the file at the url; answers how many went. Throws
    // DatabaseError when the statement fails; a missing table removes nothing.
    int fnEliminarPorUrl(const QString& url) const;

    // The part of a url after its last "/" (the whole url when it has none).
    static QString originalNameOf(const QString& url);
};

}  // namespace kelmaro
