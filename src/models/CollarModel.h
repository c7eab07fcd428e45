#pragma once

#include "controllers/DBKelmaro.h"
#include "support/Row.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace kelmaro {

// A collar (drill hole): one row of tb_collar. Every field but `id` keeps the value as the
// database gives it (number or text); NULL reads as the field's empty value.
class CollarModel : public DBKelmaro {
public:
    // Positions in a tb_collar row read with all its columns, in the table's column order.
    enum Position { posHoleId = 1, posDateStart = 7, posDateEnd = 8, posDepth = 9, posStatus = 33, posCandado = 34 };

    CollarModel();

    // The collar table: the one place that names it.
    static constexpr char kTable[] = "tb_collar";

    const QString& tableName() const;
    // Fills this model from a row of tb_collar (or of getAll's query). Throws DatabaseError
    // (Kind::Type) when `id` is not an integer.
    void fromMap(const Row& row);
    // A collar of the row's fields, every other field empty: fromMap of the row, for the few
    // columns a list card shows, at the cost of those columns alone.
    static CollarModel fromFields(const Row& row);

    // The collars of a sub-project with their names, newest id first. A collar whose sub-project
    // or project row is missing is not listed. Throws DatabaseError when a statement fails.
    std::vector<CollarModel> getAll(qint64 subProjectId) const;
    // The collar, or a model with every empty value (id 0) when there is no such row.
    CollarModel getModel(qint64 collarId) const;
    // Stores a new local collar (code 4) and answers its id, 0 when nothing was stored.
    qint64 insertarBase(const QString& holeId, qint64 projectId, qint64 subProjectId, const QVariant& campaignId) const;
    // The collar's viewing-profile assignments; empty when none or when the query fails.
    Rows fnPerfilTabAsignado(qint64 collarId) const;
    // Assigns a viewing profile to the collar; false when the row could not be stored.
    bool fnAsignadoPerfilTab(qint64 profileId, qint64 collarId, qint64 userId) const;

    qint64 id = 0;
    QVariant HoleId;
    QVariant Campaign;
    QVariant Country;
    QVariant Geologist;
    QVariant DateStart;
    QVariant DateEnd;
    QVariant Depth;
    QVariant CoordSyst;
    QVariant East;
    QVariant North;
    QVariant Elevation;
    QVariant RLOrthometric;
    QVariant RLEllipsoid;
    QVariant GridName;
    QVariant Azimuth;
    QVariant Azimuth_Method;
    QVariant Dip;
    QVariant DipMethod;
    QVariant DH_Company;
    QVariant Drill_Company;
    QVariant RigID;
    QVariant DrillType;
    QVariant DiameterType;
    QVariant CasingSize;
    QVariant Top_Od_Sulphides;
    QVariant Base_Of_Oxides;
    QVariant Depth_BedRock;
    QVariant WaterPresent;
    QVariant WaterTable;
    QVariant Collar_Comment;
    QVariant candado;
    QVariant subProjectName;
    QVariant projectName;
    QVariant campaignName;
    QVariant countryName;
    QVariant geologistName;
};

}  // namespace kelmaro
