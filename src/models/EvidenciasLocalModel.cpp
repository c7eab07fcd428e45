/*
 * Keeps a local table of images by url: lists its rows, adds one per saved image and deletes by
 * url. Listing and deleting check first that the table exists; saving notices its absence from the
 * new id, and turns a thrown exception into a log line and the result 0.
 */
#include "models/EvidenciasLocalModel.h"

#include "support/Log.h"

namespace kelmaro {

const QString& EvidenciasLocalModel::tableName() {
    static const QString name = QStringLiteral("evidencias_local");
    return name;
}

QString EvidenciasLocalModel::originalNameOf(const QString& url) {
    // With no slash lastIndexOf gives -1, and -1 + 1 = 0 keeps the whole text; "fotos/a.jpg" gives
    // "a.jpg", and a trailing slash gives an empty name.
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}

Rows EvidenciasLocalModel::fnCargarImagenes() const {
    auto db = database();
    if (!db->tableExists(tableName())) return {};
    return db->query(QStringLiteral("SELECT * FROM %1").arg(SqliteDb::quoteIdentifier(tableName())));
}

qint64 EvidenciasLocalModel::fnGuardarImagenLocal(const QString& holeId, const QString& url) const {
    try {
        auto db = database();
        // The id read and the insert form one transaction, so no other writer can take the id.
        return db->transaction([&]() -> qint64 {
            const qint64 id = fnObtnerNuevoId(tableName());
            // An id below 1 is taken to mean there is no table. The throw leaves the transaction
            // before the insert and is caught below.
            if (id < 1)
                throw DatabaseError(DatabaseError::Kind::Statement,
                                    QStringLiteral("the table %1 does not exist").arg(tableName()));
            const Row row{{QStringLiteral("id"), id},
                          {QStringLiteral("holeId"), holeId},
                          {QStringLiteral("name"), QString(QLatin1String(""))},
                          {QStringLiteral("original_name"), originalNameOf(url)},
                          {QStringLiteral("url"), url},
                          {QStringLiteral("status"), qint64(1)}};
            return db->insertRow(tableName(), row, SqliteDb::Conflict::Replace);
        });
    } catch (const std::exception& e) {
        errorLine(logDb(), "fnGuardarImagenLocal", e);
        return 0;
    }
}

int EvidenciasLocalModel::fnEliminarPorUrl(const QString& url) const {
    auto db = database();
    if (!db->tableExists(tableName())) return 0;
    db->exec(QStringLiteral("DELETE FROM %1 WHERE \"url\" = ?").arg(SqliteDb::quoteIdentifier(tableName())), {url});
    // Read straight after the delete, before another statement can change the count; it exceeds 1
    // when several rows hold the url.
    return db->changes();
}

}  // namespace kelmaro
