/*
 * Reads and writes collars through a row reader built once from a list of field bindings. The
 * constructor, fromMap and fromFields go through that reader, so a field's empty value is set in
 * one place; getAll and getModel run a query and hand its rows to fromMap. insertarBase creates a
 * collar under a new id, and the two profile methods work on tb_rel_profile_collars, logging a
 * failed statement instead of throwing.
 */
#include "models/CollarModel.h"

#include "models/RecordLayout.h"
#include "support/Log.h"

namespace kelmaro {

namespace {

const QString& collarTable() {
    static const QString name = QString::fromLatin1(CollarModel::kTable);
    return name;
}

// The kept columns in the table's order, then the joined names.
const RowReader<CollarModel>& reader() {
    using M = CollarModel;
    // The list is built once, on first use. Each KELMARO_STORED entry pairs a member with the
    // value it takes for NULL: WaterPresent becomes 0, HoleId an empty text. A new member needs a
    // line here, or neither the reset nor a read will touch it.
    static const auto entries = [] {
        const std::vector<LayoutEntry<M>> lines = {
            KELMARO_FIELD(id),
            KELMARO_STORED(HoleId, layout::emptyText()),
            KELMARO_STORED(Campaign, layout::zero()),
            KELMARO_STORED(Country, layout::zero()),
            KELMARO_STORED(Geologist, layout::zero()),
            KELMARO_STORED(DateStart, layout::emptyText()),
            KELMARO_STORED(DateEnd, layout::emptyText()),
            KELMARO_STORED(Depth, layout::zeroDecimal()),
            KELMARO_STORED(CoordSyst, layout::zero()),
            KELMARO_STORED(East, layout::zeroDecimal()),
            KELMARO_STORED(North, layout::zeroDecimal()),
            KELMARO_STORED(Elevation, layout::zeroDecimal()),
            KELMARO_STORED(RLOrthometric, layout::zeroDecimal()),
            KELMARO_STORED(RLEllipsoid, layout::zero()),
            KELMARO_STORED(GridName, layout::zero()),
            KELMARO_STORED(Azimuth, layout::zeroDecimal()),
            KELMARO_STORED(Azimuth_Method, layout::zero()),
            KELMARO_STORED(Dip, layout::zeroDecimal()),
            KELMARO_STORED(DipMethod, layout::zero()),
            KELMARO_STORED(DH_Company, layout::zero()),
            KELMARO_STORED(Drill_Company, layout::zero()),
            KELMARO_STORED(RigID, layout::zero()),
            KELMARO_STORED(DrillType, layout::zero()),
            KELMARO_STORED(DiameterType, layout::zero()),
            KELMARO_STORED(CasingSize, layout::zero()),
            KELMARO_STORED(Top_Od_Sulphides, layout::zeroDecimal()),
            KELMARO_STORED(Base_Of_Oxides, layout::zeroDecimal()),
            KELMARO_STORED(Depth_BedRock, layout::emptyText()),
            KELMARO_STORED(WaterPresent, layout::zero()),
            KELMARO_STORED(WaterTable, layout::zeroDecimal()),
            KELMARO_STORED(Collar_Comment, layout::emptyText()),
            KELMARO_STORED(candado, layout::zero()),
            KELMARO_STORED(subProjectName, layout::emptyText()),
            KELMARO_STORED(projectName, layout::emptyText()),
            KELMARO_STORED(campaignName, layout::emptyText()),
            KELMARO_STORED(countryName, layout::emptyText()),
            KELMARO_STORED(geologistName, layout::emptyText()),
        };
        std::vector<FieldBinding<M>> fields;
        for (const auto& line : lines) fields.push_back(line.field);
        return RowReader<M>(collarTable(), FieldReading::Mode::Exact, std::move(fields));
    }();
    return entries;
}

}  // namespace

CollarModel::CollarModel() {
    reader().reset(*this);
}

const QString& CollarModel::tableName() const {
    return collarTable();
}

void CollarModel::fromMap(const Row& row) {
    reader().read(*this, row);
}

CollarModel CollarModel::fromFields(const Row& row) {
    // An already reset model is copied, so fields the row lacks hold their empty values and
    // readPresent has to set the given columns alone.
    static const CollarModel empty;
    CollarModel collar = empty;
    reader().readPresent(collar, row);
    return collar;
}

// The sub-project and project joins are INNER and the catalog joins LEFT, so a missing catalog row
// costs a name, not the collar. A collar stored with Country 0 still appears, as 'N/D' if
// cat_country has no Id 0; IFNULL gives the same text when the row exists but its name is NULL.
std::vector<CollarModel> CollarModel::getAll(qint64 subProjectId) const {
    // Each name reads "N/D" where its row is missing; the project comes through the sub-project.
    static const QString pattern = QStringLiteral(
        "SELECT c.*, "
        "IFNULL(sp.\"name\", 'N/D') AS \"subProjectName\", "
        "IFNULL(p.\"name\", 'N/D') AS \"projectName\", "
        "IFNULL(cc.\"campaign\", 'N/D') AS \"campaignName\", "
        "IFNULL(co.\"country\", 'N/D') AS \"countryName\", "
        "IFNULL(g.\"geologist\", 'N/D') AS \"geologistName\", "
        "IFNULL(cs.\"coordSyst\", 'N/D') AS \"coordSystName\", "
        "IFNULL(e.\"ellipsoid\", 'N/D') AS \"ellipsoidName\", "
        "IFNULL(gn.\"gridname\", 'N/D') AS \"gridnameName\" "
        "FROM %1 AS c "
        "INNER JOIN \"tb_subprojects\" AS sp ON sp.\"id\" = c.\"subproject\" "
        "INNER JOIN \"tb_projects\" AS p ON p.\"id\" = sp.\"id_project\" "
        "LEFT JOIN \"cat_campaign\" AS cc ON cc.\"id\" = c.\"Campaign\" "
        "LEFT JOIN \"cat_country\" AS co ON co.\"Id\" = c.\"Country\" "
        "LEFT JOIN \"cat_geologist\" AS g ON g.\"Id\" = c.\"Geologist\" "
        "LEFT JOIN \"cat_coordsyst\" AS cs ON cs.\"Id\" = c.\"CoordSyst\" "
        "LEFT JOIN \"cat_ellipsoid\" AS e ON e.\"id\" = c.\"RLEllipsoid\" "
        "LEFT JOIN \"cat_gridname\" AS gn ON gn.\"id\" = c.\"GridName\" "
        "WHERE c.\"subproject\" = ? "
        "ORDER BY c.\"id\" DESC");
    // The table name is put in once because it never changes; the sub-project id is bound to the ?
    // at each call.
    static const QString sql = pattern.arg(SqliteDb::quoteIdentifier(collarTable()));
    std::vector<CollarModel> collars;
    for (const Row& row : database()->query(sql, {subProjectId})) {
        CollarModel collar;
        // A row whose id is not an integer throws here, ending the whole call without a partial
        // list.
        collar.fromMap(row);
        collars.push_back(std::move(collar));
    }
    return collars;
}

CollarModel CollarModel::getModel(qint64 collarId) const {
    const Rows rows = database()->query(
        QStringLiteral("SELECT * FROM %1 WHERE \"id\" = ?").arg(SqliteDb::quoteIdentifier(collarTable())), {collarId});
    CollarModel collar;
    // The row comes from the collar table alone, so the joined names stay empty even for a collar
    // that is found.
    if (!rows.empty()) collar.fromMap(rows.front());
    return collar;
}

qint64 CollarModel::insertarBase(const QString& holeId, qint64 projectId, qint64 subProjectId,
                                 const QVariant& campaignId) const {
    const qint64 newId = fnObtnerNuevoId(collarTable());
    // Country, Geologist and RigID start at 0, the same value the reader gives for NULL, so both
    // read alike.
    const Row row{
        {QStringLiteral("id"), newId},
        {QStringLiteral("HoleId"), holeId},
        {QStringLiteral("project"), projectId},
        {QStringLiteral("subproject"), subProjectId},
        {QStringLiteral("Campaign"), campaignId},
        {QStringLiteral("Country"), 0},
        {QStringLiteral("Geologist"), 0},
        {QStringLiteral("RigID"), 0},
        {QStringLiteral("status"), 1},
        {QStringLiteral("status_sync"), 4},
    };
    // Abort makes an id already in use fail the insert instead of overwriting that collar. The
    // returned row number is the success test; the caller gets the id chosen above.
    const qint64 rowId = database()->insertRow(collarTable(), row, SqliteDb::Conflict::Abort);
    return rowId >= 1 ? newId : 0;
}

Rows CollarModel::fnPerfilTabAsignado(qint64 collarId) const {
    // Taken outside the try, so an error from database() itself reaches the caller; a failed query
    // is logged and gives the same empty result as a collar with no assignment.
    auto db = database();
    try {
        return db->query(QStringLiteral("SELECT * FROM \"tb_rel_profile_collars\" WHERE \"collarId\" = ?"), {collarId});
    } catch (const DatabaseError& e) {
        errorLine(logDb(), "fnPerfilTabAsignado", e);
        return {};
    }
}

bool CollarModel::fnAsignadoPerfilTab(qint64 profileId, qint64 collarId, qint64 userId) const {
    auto db = database();
    const Row row{
        {QStringLiteral("profileId"), profileId},
        {QStringLiteral("collarId"), collarId},
        {QStringLiteral("userId"), userId},
        {QStringLiteral("status"), 1},
        {QStringLiteral("created_at"), QStringLiteral("")},
    };
    try {
        // Replace lets a new assignment take the place of a row that clashes with it on a unique
        // key, where Abort would fail.
        return db->insertRow(QStringLiteral("tb_rel_profile_collars"), row, SqliteDb::Conflict::Replace) >= 1;
    } catch (const DatabaseError& e) {
        errorLine(logDb(), "fnAsignadoPerfilTab", e);
        return false;
    }
}

}  // namespace kelmaro
