/*
 * Builds rows for the sampling tables and names the catalogs their tabs need. Both builders fill a
 * fixed set of columns and then lay the caller's extra ones over them, so a test spells out just
 * what matters to it.
 */
#include "support/SamplingRows.h"

namespace kelmaro::test {

namespace {

// Works on its own copy of the row and sets the extra columns last, so they win: a base with
// status 1 and an extra of status 0 gives status 0. An empty extra leaves the base as it is.
Row withExtra(Row row, const Row& extra) {
    for (int i = 0; i < extra.size(); ++i) row.set(extra.keyAt(i), extra.valueAt(i));
    return row;
}

}  // namespace

const QStringList& SamplingRows::samplesCatalogs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList catalogs{
        QStringLiteral("cat_aquifer"),
        QStringLiteral("cat_lab"),
        QStringLiteral("cat_drillsamptype"),
        QStringLiteral("cat_geologist"),
        QStringLiteral("cat_watersamptype"),
        QStringLiteral("cat_watercontainer"),
        QStringLiteral("cat_waterwelltype"),
        QStringLiteral("cat_watersampequip"),
        QStringLiteral("cat_watervolume"),
        QStringLiteral("cat_watercolor"),
        QStringLiteral("cat_watersmell"),
        // The samplers are the geologists of the collar's company.
        QStringLiteral("tb_projects"),
        QStringLiteral("tb_company_geologist"),
    };
    return catalogs;
}

const QStringList& SamplingRows::qcCatalogs() {
    static const QStringList catalogs{QStringLiteral("cat_lab"), QStringLiteral("cat_qctype"),
                                      QStringLiteral("cat_standarid"), QStringLiteral("tb_projects")};
    return catalogs;
}

Row SamplingRows::sample(qint64 id, double from, double to, const QString& idSample, const Row& extra,
                         qint64 collarId) {
    // The casts make these numbers 64-bit integers like the ids; a plain 0 or 1 would go in as an
    // int.
    return withExtra(Row{{QStringLiteral("Id"), id},
                         {QStringLiteral("IdCollar"), collarId},
                         {QStringLiteral("GeolFrom"), from},
                         {QStringLiteral("GeolTo"), to},
                         {QStringLiteral("Chk"), qint64(0)},
                         {QStringLiteral("idSample"), idSample},
                         {QStringLiteral("status"), qint64(1)},
                         {QStringLiteral("status_sync"), qint64(1)}},
                     extra);
}

// The type is passed on as given, a null one included, so a test can build a row without a type.
Row SamplingRows::qc(qint64 id, const QString& checkId, const QVariant& qcType, const Row& extra, qint64 collarId) {
    return withExtra(Row{{QStringLiteral("Id"), id},
                         {QStringLiteral("IdCollar"), collarId},
                         {QStringLiteral("CheckId"), checkId},
                         {QStringLiteral("QCType"), qcType},
                         {QStringLiteral("status"), qint64(1)},
                         {QStringLiteral("status_sync"), qint64(1)}},
                     extra);
}

}  // namespace kelmaro::test
