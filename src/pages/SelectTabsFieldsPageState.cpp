/*
 * Holds the editor's ticks in memory and moves them between the database and the page.
 * fnCargarTabs() derives them from the stored relations, the two setters change them and emit
 * ticksChanged, and tickedRelations() turns them back into relations for the two store methods.
 * The tab entries form an ordered list, while the fields sit in a map by table name, so entries of
 * one table share their fields. Only field ticks are stored; a tab's tick is for display and for
 * setting its fields together. readUserId() must run before a new profile is stored, since the
 * profile is written under that id.
 */
#include "pages/SelectTabsFieldsPageState.h"

#include "models/ProfileTabsFieldsModel.h"
#include "support/Log.h"
#include "support/SignedInUser.h"
#include "support/TextHolder.h"

#include <set>

namespace kelmaro {

const QString& SelectTabsFieldsPageState::duplicateNameText() {
    static const QString text = QStringLiteral("This profile name already exists.");
    return text;
}

const QString& SelectTabsFieldsPageState::createdText() {
    static const QString text = QStringLiteral("Profile created successfully.");
    return text;
}

const QString& SelectTabsFieldsPageState::createFailedText() {
    static const QString text = QStringLiteral("An error occurred while creating the profile.");
    return text;
}

const QString& SelectTabsFieldsPageState::updatedText() {
    static const QString text = QStringLiteral("Profile updated successfully.");
    return text;
}

const QString& SelectTabsFieldsPageState::updateFailedText() {
    static const QString text = QStringLiteral("An error occurred while updating the profile.");
    return text;
}

// A null ui is replaced by PageUi::none(), so that the page can call ui() without testing it.
SelectTabsFieldsPageState::SelectTabsFieldsPageState(qint64 profileId, PageUiPtr ui, QObject* parent)
    : QObject(parent), ui_(ui ? std::move(ui) : PageUi::none()), profileId_(profileId), name_(new TextHolder(this)) {}

void SelectTabsFieldsPageState::readUserId() {
    userId_ = SignedInUser::id();
}

const std::vector<SelectTabsFieldsPageState::FieldEntry>& SelectTabsFieldsPageState::fields(
    const QString& table) const {
    // The shared empty list lets an unknown table be answered by reference, without adding it to
    // the map. A returned reference holds only until a load replaces the lists.
    static const std::vector<FieldEntry> none;
    const auto found = fieldLists_.find(table);
    return found == fieldLists_.end() ? none : found->second;
}

const std::vector<SelectTabsFieldsPageState::TabEntry>& SelectTabsFieldsPageState::fnCargarTabs() {
    const RelProfileTabsFieldsModal relationModel;
    // Must come before the relations are read, since that read needs the table to exist.
    relationModel.fnCreateTable();
    // A new profile, with id 0, takes the filtered read like any other; only kAllProfilesId reads
    // everything.
    std::vector<RelProfileTabsFieldsModal> relations = profileId_ == kAllProfilesId
                                                           ? relationModel.fnObtenerTodos()
                                                           : relationModel.fnObtenerFiltradoPorPerfil(profileId_);
    const TablaSincroLocalModel registry;
    std::vector<TablaSincroLocalModel> tables = registry.fnObtenerTablasTipoPestanas();

    // Built aside and put in place at the end: a failing read keeps what the page shows.
    std::set<std::pair<QString, QString>> named;
    // The set folds duplicates together, which matters for the union of all profiles, where
    // several may name the same field.
    for (const RelProfileTabsFieldsModal& relation : relations) named.emplace(relation.tabName, relation.fieldName);
    std::vector<TabEntry> entries;
    std::map<QString, std::vector<FieldEntry>> fieldLists;
    for (const TablaSincroLocalModel& table : tables) {
        // A name already in the map has its fields in place. Reading the columns again would
        // append each of them a second time to the shared list.
        if (fieldLists.count(table.nombre_tabla)) {
            entries.push_back({table.nombre_tabla, false});
            continue;
        }
        // Creates the list at once, so a table that offers no field still counts as seen and gets
        // an unticked entry.
        std::vector<FieldEntry>& offered = fieldLists[table.nombre_tabla];
        bool anyTicked = false;
        for (const Row& column : registry.fnObtenerCamposPorTabla(table.nombre_tabla)) {
            const QString name = column.value(QStringLiteral("name")).toString();
            if (!ProfileTabsFieldsModel::isSelectableField(name)) continue;
            // Both names compared exactly: a relation in other letter case names another field.
            const bool tick = named.count({table.nombre_tabla, name}) > 0;
            // One named field is enough to tick the tab: of the fields a, b and c with only b
            // named, the ticks are false, true, false and the tab's is true.
            anyTicked = anyTicked || tick;
            offered.push_back({name, tick});
        }
        entries.push_back({table.nombre_tabla, anyTicked});
    }

    // The four members are replaced together before loaded() goes out, so a listener never sees
    // new entries beside old fields.
    relations_ = std::move(relations);
    tabTables_ = std::move(tables);
    tabEntries_ = std::move(entries);
    fieldLists_ = std::move(fieldLists);
    emit loaded();
    return tabEntries_;
}

void SelectTabsFieldsPageState::setTabTick(int index, bool tick) {
    // An index outside the list is ignored, and no signal is sent.
    if (index < 0 || index >= static_cast<int>(tabEntries_.size())) return;
    TabEntry& entry = tabEntries_[static_cast<size_t>(index)];
    entry.tick = tick;
    if (auto found = fieldLists_.find(entry.table); found != fieldLists_.end()) {
        for (FieldEntry& field : found->second) field.tick = tick;
    }
    emit ticksChanged(entry.table);
}

void SelectTabsFieldsPageState::setFieldTick(const QString& table, int index, bool tick) {
    const auto found = fieldLists_.find(table);
    if (found == fieldLists_.end() || index < 0 || index >= static_cast<int>(found->second.size())) return;
    // The tab's own tick is not worked out again: after its last field is unticked the tab stays
    // ticked until it is toggled or a load runs.
    found->second[static_cast<size_t>(index)].tick = tick;
    emit ticksChanged(table);
}

// Works from the field ticks alone. If table A has x ticked and y not, and table B has z ticked,
// the result is {id, A, x, 1} and {id, B, z, 1}. A ticked tab without ticked fields adds nothing,
// and with no ticks at all the list is empty.
std::vector<RelProfileTabsFieldsModal> SelectTabsFieldsPageState::tickedRelations(qint64 profileId) const {
    std::vector<RelProfileTabsFieldsModal> relations;
    std::set<QString> visited;
    for (const TabEntry& entry : tabEntries_) {
        // A table listed twice shares one field list: its fields are stored once.
        if (!visited.insert(entry.table).second) continue;
        for (const FieldEntry& field : fields(entry.table)) {
            if (field.tick) relations.emplace_back(profileId, entry.table, field.column, 1);
        }
    }
    return relations;
}

SelectTabsFieldsPageState::StoreResult SelectTabsFieldsPageState::fnNuevoPerfilConRelacion(const QString& profileName) {
    // Shared by both ways to fail, a false result from the insert and an exception.
    const StoreResult failed{false, {AlertKind::Error, createFailedText()}};
    try {
        const ProfileTabsFieldsModel profile(userId_, profileName, 1);
        // Asked before the insert, so that a taken name gets its own message instead of the
        // general failure.
        if (profile.fnYaExisteElPerfil(profileName, userId_)) {
            return {false, {AlertKind::Error, duplicateNameText()}};
        }
        // The relations carry 0 as their profile id, because the new profile has no id before it
        // is inserted.
        if (!profile.fnInsertarPerfilConRelacion(profile, tickedRelations(0))) return failed;
    } catch (const std::exception& e) {
        // Rolled back whole; the dialog stays open so that the user can try again.
        errorLine(logUi(), "fnNuevoPerfilConRelacion", e);
        return failed;
    }
    return {true, {AlertKind::Success, createdText()}};
}

SelectTabsFieldsPageState::StoreResult SelectTabsFieldsPageState::fnActualizarPerfilConRelacion(qint64 profileId) {
    const StoreResult failed{false, {AlertKind::Error, updateFailedText()}};
    try {
        // Here the profile exists, so the relations carry its real id. An empty list is passed on
        // like any other.
        if (!RelProfileTabsFieldsModal().fnActualizarRelacion(profileId, tickedRelations(profileId))) return failed;
    } catch (const std::exception& e) {
        errorLine(logUi(), "fnActualizarPerfilConRelacion", e);
        return failed;
    }
    return {true, {AlertKind::Success, updatedText()}};
}

}  // namespace kelmaro
