#pragma once

#include <QString>
#include <set>
#include <vector>

namespace kelmaro {

// A catalog whose name a list shows in place of (or beside) one of the row's catalog ids.
struct CatalogJoin {
    enum class Kind {
        Left,   // every row is listed; an unknown id gives a NULL name
        Inner,  // a row whose id the catalog lacks is not listed
    };

    QString column;      // the row's column holding the catalog id
    QString catalog;     // the catalog table, joined on its Id
    QString nameColumn;  // the catalog's column holding the name
    QString key;         // the name's column in the result (the model's field)
    Kind kind = Kind::Left;
};

// What the list and the delete of a logging table need to know about it.
struct RecordTable {
    enum class Deletion {
        Soft,  // status 0 and the delete's synchronisation code; the row goes up as a deletion
        Hard,  // the row is removed and nothing of it is uploaded
    };

    QString name;
    QString collarColumn;
    QString orderColumn;  // empty: the rows come in the order the database yields them
    Deletion deletion = Deletion::Soft;
    std::vector<CatalogJoin> joins;

    // The column of a row's id, alike in every logging table: the list, the edit fill, the update
    // and the delete find a row by it.
    static const QString& idColumn();

    // Every column of the table, then each join's name under its key, of the rows of one collar
    // (first parameter) whose status equals the second parameter, in the order column ascending.
    // The joins of the catalogs named in `missing` are left out and their names are NULL.
    QString listSql(const std::set<QString>& missing = {}) const;
};

}  // namespace kelmaro
