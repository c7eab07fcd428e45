#pragma once

#include "models/AlterationMinsModel.h"
#include "models/AlterationTypeModel.h"
#include "models/CollarModel.h"
#include "models/DiameterModel.h"
#include "models/DownholeSurveyModel.h"
#include "models/Geotech1CoreRunsModel.h"
#include "models/GeotechCoreLogModel.h"
#include "models/GeotechLostCoreModel.h"
#include "models/LithologyModel.h"
#include "models/LoggedByModel.h"
#include "models/MineralisationModel.h"
#include "models/SamplesModel.h"
#include "models/SamplesQCModel.h"
#include "models/SpecificGravityModel.h"
#include "models/StructureModel.h"

#include <QString>
#include <span>
#include <string_view>

namespace kelmaro {

// A local table that holds rows of a collar, and the column that ties them to it.
struct LoggingTable {
    enum class Kind {
        Collar,      // tb_collar: the collar's own row and tab, tied by its HoleId
        Tab,         // a logging table with a tab of its own, tied by the collar's id
        Assignment,  // the collar's viewing-profile assignment: no tab, never uploaded, wiped with the collar
        Untabbed,    // a logging table the server may register without a tab here: uploaded, not wiped
    };

    std::string_view name;
    std::string_view collarColumn;
    Kind kind;

    // The collar page has a tab (and a slot) for it.
    constexpr bool hasTab() const { return kind == Kind::Collar || kind == Kind::Tab; }
    // The collar wipe removes its rows of the collar's id (tb_collar itself goes first, by HoleId).
    constexpr bool wiped() const { return kind == Kind::Tab || kind == Kind::Assignment; }
    // Its pending rows go up with the collar, when the registry lists it.
    constexpr bool uploaded() const { return kind != Kind::Assignment; }

    QString tableName() const { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }
    QString column() const {
        return QString::fromLatin1(collarColumn.data(), static_cast<qsizetype>(collarColumn.size()));
    }
};

// Every table that holds rows of a collar, once: the collar page's slots, the collar wipe and the
// pending rows of an upload all read it, so that a tab added here is shown, wiped and uploaded
// alike. The order is the wipe's; the page stacks its tab views in it too. A table with a model
// is named by the model's kTable.
class LoggingTables {
public:
    LoggingTables() = delete;

    using K = LoggingTable::Kind;
    static constexpr LoggingTable kAll[] = {
        {CollarModel::kTable, "HoleId", K::Collar},
        {LoggedByModel::kTable, "IdCollar", K::Tab},
        {LithologyModel::kTable, "IdCollar", K::Tab},
        {AlterationTypeModel::kTable, "IdCollar", K::Tab},
        {AlterationMinsModel::kTable, "IdCollar", K::Tab},
        {MineralisationModel::kTable, "IdCollar", K::Tab},
        {StructureModel::kTable, "IdCollar", K::Tab},
        {SamplesModel::kTable, "IdCollar", K::Tab},
        {SamplesQCModel::kTable, "IdCollar", K::Tab},
        {GeotechCoreLogModel::kTable, "Id_Collar", K::Tab},
        {Geotech1CoreRunsModel::kTable, "IdCollar", K::Tab},
        {DiameterModel::kTable, "IdCollar", K::Tab},
        {SpecificGravityModel::kTable, "IdCollar", K::Tab},
        {DownholeSurveyModel::kTable, "IdCollar", K::Tab},
        {"tb_rel_profile_collars", "collarId", K::Assignment},
        {GeotechLostCoreModel::kTable, "IdCollar", K::Tab},
        {"tb_pumptest", "id_collar", K::Untabbed},
    };

    static constexpr std::span<const LoggingTable> all() { return kAll; }

    // The entry of a table name, trimmed and in any letter case; null for another table.
    static const LoggingTable* find(const QString& name);
};

}  // namespace kelmaro
