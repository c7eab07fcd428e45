/*
 * Fills a fresh local database for tests of a tab's state. SetUp makes the tables first, and a
 * test then calls loadCollar with the catalogs and logging tables it needs. The lists are built on
 * first use and handed out by reference, which stays valid until the process ends.
 */
#include "support/TabCollarHome.h"

#include "controllers/DBKelmaro.h"
#include "support/StandInData.h"

namespace kelmaro::test {

const QStringList& TabCollarHome::lithologyCatalogs() {
    static const QStringList catalogs{
        QStringLiteral("cat_lithlocal"),  QStringLiteral("cat_lithcontact"),
        QStringLiteral("cat_lith1abund"), QStringLiteral("cat_lithspec"),
        QStringLiteral("cat_lithmod"),    QStringLiteral("cat_lithcolormod"),
        QStringLiteral("cat_lithcolor"),  QStringLiteral("cat_lithology_category"),
    };
    return catalogs;
}

// Thirteen catalogs come first, then two tb_ tables.
const QStringList& TabCollarHome::collarTabTables() {
    static const QStringList tables{
        QStringLiteral("cat_campaign"),
        QStringLiteral("cat_country"),
        QStringLiteral("cat_geologist"),
        QStringLiteral("cat_coordsyst"),
        QStringLiteral("cat_gridname"),
        QStringLiteral("cat_surveytype"),
        QStringLiteral("cat_rigid"),
        QStringLiteral("cat_diametertype"),
        QStringLiteral("cat_casediameter"),
        QStringLiteral("cat_waterpresent"),
        QStringLiteral("cat_drilltype"),
        QStringLiteral("cat_companyexploration"),
        QStringLiteral("cat_companydrill"),
        QStringLiteral("tb_projects"),
        QStringLiteral("tb_company_geologist"),
    };
    return tables;
}

// The order counts as well as the names. The spelling follows no single rule, as Azimuth_Method
// beside DipMethod shows, so a key has to be copied exactly and not derived from another.
const QStringList& TabCollarHome::collarTabKeys() {
    static const QStringList keys{
        "Campaign",       "Country",       "Geologist",      "DateStart",    "DateEnd",        "Depth",
        "CoordSyst",      "East",          "North",          "Elevation",    "RLOrthometric",  "RLEllipsoid",
        "GridName",       "Azimuth",       "Azimuth_Method", "Dip",          "DipMethod",      "DH_Company",
        "Drill_Company",  "RigID",         "DrillType",      "DiameterType", "CasingSize",     "Top_Od_Sulphides",
        "Base_Of_Oxides", "Depth_BedRock", "WaterPresent",   "WaterTable",   "Collar_Comment",
    };
    return keys;
}

void TabCollarHome::SetUp() {
    // The base class prepares the home first, so that the tables are then created in it.
    DbHome::SetUp();
    DBKelmaro().fnInitDataBaseLocal();
}

void TabCollarHome::loadCollar(qint64 collarId, const QStringList& catalogs, const QStringList& loggingTables) {
    // Only the named catalogs are copied, so a test has to list each one its tab reads.
    StandInData::copyTables(catalogs);
    StandInData::copyCollar(collarId, loggingTables);
}

}  // namespace kelmaro::test
