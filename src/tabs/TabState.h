#pragma once

#include "controllers/DBKelmaro.h"
#include "models/PickListItem.h"
#include "support/AlertKind.h"
#include "support/DataRow.h"
#include "support/OverlayScope.h"
#include "support/Row.h"
#include "support/TextHolder.h"
#include "tabs/CheckRun.h"
#include "tabs/SlotPicker.h"
#include "tabs/TabDescription.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kelmaro {

class TabUi;

// The collar page's callback: the tabs always pass true and never wait for it.
using OnTabChanged = std::function<void(bool)>;

// The collar a tab works on. The id never changes; the page hands over a new depth and new dates
// after the collar row changed, and every check reads them at its next use.
struct CollarContext {
    qint64 collarId = 0;
    double collarDepth = 0.0;  // 0.0 when the collar has none
    QString collarDateEnd;     // "" when none: the present moment bounds record dates
    QString collarDateStart;   // "" when none
};

// The field names the collar's viewing profile activates for a table, in the profile's order.
using ProfileReader = std::function<QStringList(qint64 collarId, const QString& table)>;

// The state of a logging tab that lists a collar's rows: everything the tab does, without
// widgets. It is built from the tab's TabDescription and runs the frame's flows from it: the load
// sequence, the profile, the lock, the list, the row-actions sheet, the edit fill, the delete,
// the save and the update. A tab derives from it, gives its description and overrides the hooks
// where it departs from the frame. The view (TabView) renders the description, forwards the
// user's actions to the public operations below and answers the TabUi port.
//
// A tab derives from TabStateOf (tabs/TabStateOf.h), which names its rows' model and gives the
// constructor; LithologyTabState is a whole one. In short:
//     class StructureTabState : public TabStateOf<StructureTabState, StructureModel> {
//     public:
//         using TabStateOf::TabStateOf;
//         static TabDescription describe();  // title, fields, row map, columns, rules, texts
//     protected:
//         void ownChecks(CheckStage stage, CheckRun& run) override {  // only where a tab adds checks
//             if (stage == CheckStage::AfterOrder) run.hard(...);  // the interval checks run around it
//         }
//     };
//     using StructureTab = TabViewOf<StructureTabState>;  // its view, in TabViews.h
class TabState : public QObject {
    Q_OBJECT
public:
    TabState(TabDescription description, CollarContext context, OnTabChanged onTabChanged, QObject* parent = nullptr);
    ~TabState() override;

    // The load sequence, once, right after construction (the view calls it; so may a test):
    // the pick-lists, the collar lock, fnCargarTabs, the list. A failing read leaves its part
    // empty and shows nothing.
    void start();
    bool isStarted() const { return started_; }
    // Whether the form can show; until then the view shows the loading picture.
    virtual bool isReady() const { return true; }

    const TabDescription& description() const { return description_; }

    // The collar page's contract: new values reach the live tab; form, list and mode stay.
    const CollarContext& context() const { return context_; }
    qint64 collarId() const { return context_.collarId; }
    double collarDepth() const { return context_.collarDepth; }
    QString collarDateEnd() const { return context_.collarDateEnd; }
    QString collarDateStart() const { return context_.collarDateStart; }
    void setCollarContext(double collarDepth, const QString& collarDateEnd, const QString& collarDateStart);
    void setOnTabChanged(OnTabChanged callback) { onTabChanged_ = std::move(callback); }

    // The screen that shows the alerts; none attached: nothing is shown or confirmed.
    void attachUi(TabUi* ui) { ui_ = ui; }
    void detachUi(TabUi* ui);
    TabUi* ui() const { return ui_; }

    // Where the viewing profile comes from, and the clock of the date fields and date checks.
    // Set them before start().
    void setProfileReader(ProfileReader reader) { profileReader_ = std::move(reader); }
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    QDateTime now() const;

    // The form's text holders, one per field with a holder, by key.
    TextHolder* holder(const QString& key) const;
    QString text(const QString& key) const;
    // The program's change of a field: no live reaction runs. A date field reports its new
    // text as a choice: its date-time becomes that day at midnight, or no date.
    void setText(const QString& key, const QString& text);
    // A date field's date-time (invalid: the tab has no date); starts as the moment of start().
    QDateTime dateTime(const QString& key) const;
    void setDateTime(const QString& key, const QDateTime& value);

    // The pick-lists by name, empty until read; the version counts their changes.
    const PickList& pickList(const QString& name) const;
    int pickListVersion() const { return pickListVersion_; }

    // The viewing profile's fields {"value": name, "label": NAME, "icon"}; empty at start.
    const PickList& activeFields() const { return activeFields_; }
    // Whether some profile entry holds the key (as the name itself or its upper-case form).
    bool isActive(const QString& key) const;
    // Whether the field's input and its caption show (the profile, and any tab rule).
    virtual bool isFieldShown(const FieldSpec& field) const;
    virtual bool isCaptionShown(const FieldSpec& field) const;
    // The fill of an input; invalid: the default look.
    virtual QColor fieldColor(const FieldSpec& field) const;
    // The message shown at the input ("Field is required", a date not in its form); empty: none.
    virtual QString fieldError(const FieldSpec& field) const;
    // Whether a date field's text is empty (no date) or a real day in the field's form
    // "MM/dd/yyyy"; any other text is refused at ADD ROW, SAVE and Update.
    static bool dateTextReadable(const QString& text);
    // The first day a date field's picker offers: the date of the field it is picked from, else
    // the picker's own first day.
    QDate pickerFirstDate(const FieldSpec& field) const;

    // The collar lock: once the collar row shows candado 1 the tab stores, updates and deletes
    // nothing and opens no row actions. It is never set back.
    bool collarLocked() const { return collarLocked_; }
    // Reads candado now (every write does, and every tap); true when the collar is locked.
    bool lockedNow();

    double lastGeolTo() const { return lastGeolTo_; }
    bool geolFromMismatch() const { return geolFromMismatch_; }
    bool geolToInvalid() const { return geolToInvalid_; }
    const QString& errorList() const { return errorList_; }

    // The listed records and the table rows made of them. The rows are made when first asked
    // for: a view that shows a few of ten thousand asks for those alone (listRow).
    const std::vector<ListRecord>& records() const { return records_; }
    const QList<DataRow>& rows() const;
    int rowCount() const { return static_cast<int>(records_.size()); }
    // The row of record i as rows() holds it (an empty row past the last record).
    DataRow listRow(int i) const;
    QStringList columnHeaders() const;

    qint64 selectedRecordId() const { return selectedRecordId_; }
    // The row the form was filled from by "Edit record": the row Update writes (0: none).
    qint64 editRecordId() const { return editRecordId_; }
    bool editMode() const { return editMode_; }
    bool isBusy() const { return busy_; }

    // The slot picker, for tabs that have one.
    SlotPicker* slotPicker() const { return slotPicker_.get(); }

    // Runs the change and refreshes the views that show the state (none once they are gone).
    void setStateIfMounted(const std::function<void()>& change);

    // The user's actions, as the view reports them.
    void userEdited(const QString& key, const QString& text);
    void userPicked(const QString& key, const QString& value);
    void userChoseDate(const QString& key, const QString& shownText);
    void userSubmitted(const QString& key);
    void chooseSlot(const QString& value);
    // A tap on a listed row: remembers its id and opens the row-actions sheet (not while locked;
    // the lock is read at the tap, so rows listed before it was known open nothing either).
    void _getSelectedRowInfo(qint64 id);
    // "Edit record": the edit fill of selectedRecordId, then edit mode.
    void chooseEdit();
    // "Delete": the confirmation, then the delete of selectedRecordId.
    QCoro::Task<> chooseDelete();
    // "Cancel" in edit mode: the form keeps its values.
    void cancelEdit();
    // "ADD ROW" (the tab's one button) and "Update".
    virtual QCoro::Task<> save();
    QCoro::Task<> update();

    // The frame's operations.
    // fnCargarTabs: reads the viewing profile into activeFields (and profile slot items).
    bool fnCargarTabs();
    // The list loader: rebuilds the rows; a failing read leaves list and form as they were.
    bool reload();
    // The row map a save or update writes.
    Row buildRowMap(MapMode mode) const;
    // The same map with each number as typed, before the rounding the stored map applies (and
    // with the texts the fields show where the stored map keeps a NULL): what the checks see,
    // so that 150.0004 is checked as typed and not as 150.000.
    Row buildCheckMap(MapMode mode) const;
    // The checks of ADD ROW (validateRequired) and of Update, each after the frame's own check
    // that every date field holds a date in its form; errorList keeps the lines they gathered.
    Verdict runChecks(const Row& map);
    Verdict runUpdateChecks(const Row& map);
    // A hard failure for the first date field whose text is not a date in the form MM/dd/yyyy
    // (an empty field holds no date and passes).
    Verdict typedDatesVerdict() const;
    // Stores a checked row map (the register operation).
    void registerRow(Row map);
    // The delete through the record model: true when it answered 1.
    bool deleteRecord(qint64 id);
    // The tab's delete operation: the delete, then the reload when a row went.
    bool deleteAndReload(qint64 id);
    // Fills the form from the row of `id`; false when the row could not be read.
    bool editFill(qint64 id);

signals:
    // The state changed: the view refreshes its form and buttons.
    void changed();
    // The listed rows changed.
    void rowsChanged();

protected:
    // Hooks, each with the frame's behaviour by default.

    // At the end of the load sequence.
    virtual void afterStart();

    // Where a tab's own checks of ADD ROW stand among the interval checks of its description,
    // which the frame runs itself: a tab adds checks and cannot leave those out. Once a hard
    // check failed, no later stage runs.
    enum class CheckStage {
        First,         // before GeolFrom and GeolTo are tested as numbers (all of a tab without interval)
        AfterNumbers,  // GeolFrom and GeolTo are numbers
        AfterOrder,    // GeolFrom is not above GeolTo
        AfterDepth,    // after the depth checks
        Last,          // after the gap and overlap warnings
    };
    // The tab's own checks at that stage; none by default.
    virtual void ownChecks(CheckStage stage, CheckRun& run);

    // The checks of ADD ROW: the description's interval checks with the tab's own among them.
    Verdict validateRequired(const Row& map);
    // The checks of Update: by description().updateCheck.
    virtual Verdict validateUpdate(const Row& map);
    // A MapEntry::Conv::Custom value (the abundance codes, ...).
    virtual QVariant customValue(const MapEntry& entry, MapMode mode) const;
    // The edit fill's text of a stored value for the field (a NULL shows as an empty field);
    // nothing: the value cannot be converted (the field is emptied, the fill goes on). Date
    // fields never get here.
    virtual std::optional<QString> fillText(const FieldSpec& field, const QVariant& stored) const;
    // After each user change of a field's text (live checks, computed values).
    virtual void afterUserEdit(const QString& key, const QString& text);
    // After a pick-list choice (onTabChanged already called).
    virtual void afterPick(const QString& key);
    // After a date field's date changed, by the user or the program.
    virtual void afterDateChange(const QString& key);
    // The Enter key in a field.
    virtual void afterSubmit(const QString& key);
    // After the list was rebuilt, with the records in order.
    virtual void afterReload(const std::vector<ListRecord>& records);
    // After the form was filled from the row, before edit mode.
    virtual void afterEditFill(const Row& row);
    // After a stored row, its clears and the reload, before the success alert.
    virtual void afterSave(const Row& map);
    // After an updated row and its reload, before the success alert.
    virtual void afterUpdate(const Row& map);
    // The pick-list a description names (from the database by default).
    virtual PickList loadPickList(const PickListSpec& listSpec);

    // The alert operation, through the attached screen.
    void message(AlertKind kind, const QString& title, const QString& text);
    // The attached screen's overlay for as long as the scope lives; a state gone meanwhile hides
    // nothing.
    OverlayScope overlayScope();

    DBKelmaro& db() { return db_; }
    const DBKelmaro& db() const { return db_; }

    // The collar page's callback, with true; a callback that throws is caught and printed.
    void callTabChanged();
    // The check-and-confirm step of the save and the update: true when the row may be written.
    QCoro::Task<bool> checksAllowWrite(Verdict verdict, OverlayScope& overlay);
    // The write, once the collar is found unlocked at this moment; true when it answered a
    // positive count or id, else the user is told that nothing was stored.
    bool writeUnlessLocked(const QString& step, OverlayScope& overlay, const std::function<qint64()>& write);
    // Says nothing was stored ("The record could not be saved.") and prints why.
    void failedWrite(const QString& context, const QString& why);

private:
    CheckRun newCheckRun(const Row& map) const;
    void loadPickLists();
    void readLock();
    bool lockValue(const Row& collar) const;
    QVariant mapValue(const MapEntry& entry, MapMode mode, bool asTyped) const;
    void applyDateText(const QString& key, const QString& shownText);
    void fillDate(const FieldSpec& field, const QVariant& stored);
    // The fill of a field from a stored value: a NULL is remembered, so that while the field
    // still shows it (empty) Update writes NULL back instead of an empty text or a zero.
    void noteFilled(const QString& key, const QVariant& stored);
    void clearFields(MapMode mode);
    bool rowIsLive(qint64 id);
    void updateRowsTappable();
    void applyLiveLimit(const FieldSpec& field, const QString& text);
    // A console line "<table> <step>[error]: <why>"; the user is told nothing by it.
    void logFailure(const QString& step, const QString& why) const;
    void logFailure(const QString& step, const std::exception& e) const;

    TabDescription description_;
    CollarContext context_;
    OnTabChanged onTabChanged_;
    ProfileReader profileReader_;
    std::function<QDateTime()> clock_;
    TabUi* ui_ = nullptr;
    DBKelmaro db_;

    std::map<QString, TextHolder*> holders_;
    std::set<QString> nullFilled_;  // the fields the last fill took from a stored NULL
    QHash<QString, QDateTime> dateTimes_;
    std::map<QString, PickList> pickLists_;
    int pickListVersion_ = 0;
    PickList activeFields_;
    std::unique_ptr<SlotPicker> slotPicker_;

    std::vector<ListRecord> records_;
    mutable QList<DataRow> rows_;
    mutable bool rowsMade_ = false;  // rows_ holds a row of each record
    // Where each column's key stood in the last record read: the records of one list share
    // their keys' order, so each look-up after the first is one comparison.
    mutable std::vector<int> columnPlaces_;
    mutable int fromPlace_ = 0;
    mutable int toPlace_ = 0;
    QString errorList_;
    double lastGeolTo_ = 0.0;
    qint64 selectedRecordId_ = 0;
    qint64 editRecordId_ = 0;
    bool editMode_ = false;
    bool geolFromMismatch_ = false;
    bool geolToInvalid_ = false;
    bool collarLocked_ = false;
    bool started_ = false;
    bool busy_ = false;
};

}  // namespace kelmaro
