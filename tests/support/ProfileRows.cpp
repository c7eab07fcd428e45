/*
 * Inserts the rows that tie a collar to a profile's fields: the table's registry entry, the link
 * between profile and collar, and one row per field. Only the link is looked up before it is
 * inserted; the other rows are added on each call.
 */
#include "support/ProfileRows.h"

#include "support/DbHome.h"
#include "support/Row.h"
#include "support/StandInSchema.h"

namespace kelmaro::test {

void ProfileRows::grant(qint64 collarId, const QString& table, const QStringList& fields, qint64 profileId) {
    StandInSchema::insert(QStringLiteral("tb_sincronizacion_local_app"),
                          Row{{QStringLiteral("nombre_tabla"), table}, {QStringLiteral("order_table"), qint64(4)}});
    // A second table of the same profile and collar adds its fields to the one link.
    const bool linked = !DbHome::db()
                             ->query(QStringLiteral("SELECT 1 FROM tb_rel_profile_collars WHERE profileId = ? AND "
                                                    "collarId = ?"),
                                     {profileId, collarId})
                             .empty();
    // Granting tables A and B to collar 1 under profile 7 takes two calls, and the second finds
    // the link (7, 1) and leaves it single.
    if (!linked) {
        StandInSchema::insert(QStringLiteral("tb_rel_profile_collars"),
                              Row{{QStringLiteral("profileId"), profileId}, {QStringLiteral("collarId"), collarId}});
    }
    // An empty list adds no field rows, but the table and the link are stored by then.
    for (const QString& field : fields) {
        StandInSchema::insert(QStringLiteral("tb_rel_profile_tabs_fields"),
                              Row{{QStringLiteral("profileId"), profileId},
                                  {QStringLiteral("tabName"), table},
                                  {QStringLiteral("fieldName"), field},
                                  {QStringLiteral("status"), qint64(1)}});
    }
}

}  // namespace kelmaro::test
