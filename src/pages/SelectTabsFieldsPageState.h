#pragma once

#include "models/RelProfileTabsFieldsModal.h"
#include "models/TablaSincroLocalModel.h"
#include "pages/PageUi.h"
#include "pages/ProfileNotice.h"

#include <QObject>
#include <QString>
#include <map>
#include <vector>

namespace kelmaro {

class TextHolder;

// The state of the viewing-profile editor, without widgets: the profile it edits (0 for a new
// one), the signed-in user, the registry's logging tables with one tick each, the fields each
// table offers with theirs, the relations the ticks were read from, and the name typed into the
// new-profile dialog. The page renders it, forwards the user's ticks and shows its notices.
class SelectTabsFieldsPageState : public QObject {
    Q_OBJECT
public:
    // One card: a logging table of the registry and its own tick.
    struct TabEntry {
        QString table;
        bool tick = false;
        bool operator==(const TabEntry&) const = default;
    };
    // One offered field of a table and its tick.
    struct FieldEntry {
        QString column;
        bool tick = false;
        bool operator==(const FieldEntry&) const = default;
    };
    // The outcome of a store: whether it stored, and what to tell the user.
    struct StoreResult {
        bool stored = false;
        ProfileNotice notice;
    };

    // The profile whose ticks are the union of every profile's fields.
    static constexpr qint64 kAllProfilesId = 1;

    static const QString& duplicateNameText();  // "This profile name already exists."
    static const QString& createdText();        // "Profile created successfully."
    static const QString& createFailedText();   // "An error occurred while creating the profile."
    static const QString& updatedText();        // "Profile updated successfully."
    static const QString& updateFailedText();   // "An error occurred while updating the profile."

    // The ui: the page that shows the state, which opens its routes and alerts; none: nothing shows.
    SelectTabsFieldsPageState(qint64 profileId, PageUiPtr ui, QObject* parent = nullptr);

    const PageUiPtr& ui() const { return ui_; }

    qint64 profileId() const { return profileId_; }
    bool isNewProfile() const { return profileId_ == 0; }
    // 0 until readUserId() found one.
    qint64 userId() const { return userId_; }
    // Keeps the signed-in user's id (0 when the preferences hold no readable one).
    void readUserId();

    const std::vector<TablaSincroLocalModel>& tabTables() const { return tabTables_; }
    const std::vector<TabEntry>& tabEntries() const { return tabEntries_; }
    // The offered fields of the table, in column order; empty for a table the load did not see.
    const std::vector<FieldEntry>& fields(const QString& table) const;
    const std::vector<RelProfileTabsFieldsModal>& relations() const { return relations_; }
    TextHolder* nameHolder() const { return name_; }

    // The load: creates the relation table when it is missing, reads the relations that set the
    // ticks (profile 1: those of every profile), the registry's logging tables and the columns
    // each offers. A table listed twice gets a second, unticked entry sharing the first one's
    // fields. A failing statement throws DatabaseError and the state stays as it was. Every tick
    // not stored is lost.
    const std::vector<TabEntry>& fnCargarTabs();

    // A tab's box: the entry and every field of its table take the value.
    void setTabTick(int index, bool tick);
    // A field's box: only that field changes.
    void setFieldTick(const QString& table, int index, bool tick);

    // One relation {table, column, status 1} per ticked field under the profile id, table by
    // table in registry order (a table listed twice counts once) and field by field in column
    // order.
    std::vector<RelProfileTabsFieldsModal> tickedRelations(qint64 profileId) const;

    // Stores a new profile of the user with the ticked fields, the name as typed. Refused when
    // the user already has a profile of exactly that name.
    StoreResult fnNuevoPerfilConRelacion(const QString& profileName);
    // Replaces the fields of an existing profile by the ticked ones; its name stays.
    StoreResult fnActualizarPerfilConRelacion(qint64 profileId);

signals:
    // A load ended: every card is drawn again.
    void loaded();
    // Ticks of the table's cards changed.
    void ticksChanged(const QString& table);

private:
    PageUiPtr ui_;
    qint64 profileId_ = 0;
    qint64 userId_ = 0;
    std::vector<TablaSincroLocalModel> tabTables_;
    std::vector<TabEntry> tabEntries_;
    std::map<QString, std::vector<FieldEntry>> fieldLists_;
    std::vector<RelProfileTabsFieldsModal> relations_;
    TextHolder* name_ = nullptr;
};

}  // namespace kelmaro
