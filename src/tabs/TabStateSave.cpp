// "ADD ROW" and "Update": the checks and their one confirmation step, then the write, the reload
// and the clears.

#include "tabs/TabState.h"

#include "support/NumberText.h"
#include "tabs/IntervalRules.h"
#include "tabs/TabTexts.h"
#include "tabs/TabUi.h"

#include <QPointer>

namespace kelmaro {

namespace {

// Marks a save or update in progress, so that a second press while it runs does nothing.
class BusyScope {
public:
    BusyScope(QObject* owner, bool& flag) : owner_(owner), flag_(flag) { flag_ = true; }
    ~BusyScope() {
        if (owner_) flag_ = false;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    QPointer<QObject> owner_;
    bool& flag_;
};

}  // namespace

// --- the checks ------------------------------------------------------------------------------

CheckRun TabState::newCheckRun(const Row& map) const {
    return CheckRun(map,
                    CheckContext{collarDepth(), lastGeolTo_, editMode_, collarDateStart(), collarDateEnd(), now()});
}

Verdict TabState::runChecks(const Row& map) {
    Verdict verdict = typedDatesVerdict();
    if (!verdict.hardFailed()) verdict = validateRequired(map);
    errorList_ = verdict.errorList;
    return verdict;
}

Verdict TabState::runUpdateChecks(const Row& map) {
    Verdict verdict = typedDatesVerdict();
    if (!verdict.hardFailed()) verdict = validateUpdate(map);
    errorList_ = verdict.errorList;
    return verdict;
}

Verdict TabState::typedDatesVerdict() const {
    // A date in another form ("2024-03-05", "3/5/2024") or no real day ("02/30/2024") shows in
    // the field but has no date: stored, it would be an empty date the user never chose.
    CheckRun run(Row{}, CheckContext{});
    for (const FieldSpec& field : description_.fields) {
        if (field.kind != FieldKind::Date) continue;
        run.hard(!dateTextReadable(text(field.key)), TabTexts::dateForm(field.caption));
    }
    return run.verdict();
}

void TabState::ownChecks(CheckStage, CheckRun&) {}

Verdict TabState::validateRequired(const Row& map) {
    CheckRun run = newCheckRun(map);
    const auto stage = [&](CheckStage at) {
        if (!run.stopped()) ownChecks(at, run);
    };
    const IntervalSpec* interval = description_.interval ? &*description_.interval : nullptr;
    stage(CheckStage::First);
    if (interval) run.geolFromNumeric().geolToNumeric();
    stage(CheckStage::AfterNumbers);
    if (interval) run.order();
    stage(CheckStage::AfterOrder);
    if (interval && interval->depth == IntervalSpec::Depth::Warnings) run.depthWarnings();
    if (interval && interval->depth == IntervalSpec::Depth::HardGeolTo) run.geolToWithinDepth();
    stage(CheckStage::AfterDepth);
    if (interval && interval->gap != IntervalSpec::Gap::None) {
        run.gapWarning(interval->gap == IntervalSpec::Gap::WhenLastAboveZero);
    }
    if (interval && interval->overlap) run.overlapWarning();
    stage(CheckStage::Last);
    return run.verdict();
}

Verdict TabState::validateUpdate(const Row& map) {
    if (description_.updateCheck == UpdateCheck::SaveChecks) return validateRequired(map);
    // Unchecked updates still keep what is no number out of GeolFrom and GeolTo, which the list
    // reads back as numbers.
    if (!description_.interval) return {};
    CheckRun run = newCheckRun(map);
    run.geolFromNumeric().geolToNumeric();
    return run.verdict();
}

// A hard failure hides the overlay and shows its "Incorrect data" alert. Warnings hide it and
// show the Confirmation: the blocking variant ends there, the record-anyway one goes on when the
// user confirms. Without a screen to ask, warnings end the flow too.
QCoro::Task<bool> TabState::checksAllowWrite(Verdict verdict, OverlayScope& overlay) {
    errorList_ = verdict.errorList;
    if (verdict.hardFailed()) {
        overlay.hide();
        message(AlertKind::Error, verdict.hardTitle, verdict.hardText);
        co_return false;
    }
    if (!verdict.hasWarnings()) co_return true;
    overlay.hide();
    const QString text = IntervalRules::confirmationText(verdict.errorList, description_.confirmation);
    if (description_.confirmation == Confirmation::Blocking || !ui_) {
        message(AlertKind::Warning, TabTexts::confirmation(), text);
        co_return false;
    }
    QPointer<TabState> self(this);
    const bool proceed = co_await ui_->confirmRecordAnyway(text);
    co_return self&& proceed;
}

// --- save ------------------------------------------------------------------------------------

QCoro::Task<> TabState::save() {
    if (busy_) co_return;
    BusyScope busy(this, busy_);
    if (ui_) ui_->clearFocus();
    OverlayScope overlay = description_.overlayBeforeChecks ? overlayScope() : OverlayScope();
    const Row map = buildRowMap(MapMode::Save);
    // False also when the state went while the user was asked: nothing of it may be touched.
    if (!co_await checksAllowWrite(runChecks(buildCheckMap(MapMode::Save)), overlay)) co_return;
    registerRow(map);
}

// The write of the save and the update: nothing while the collar is locked (read now), and the
// overlay hidden however it ends. True when the write answered a positive count or id; every
// other end says the record could not be saved.
bool TabState::writeUnlessLocked(const QString& step, OverlayScope& overlay, const std::function<qint64()>& write) {
    if (lockedNow()) {
        overlay.hide();
        emit changed();
        failedWrite(step, QStringLiteral("the collar is locked"));
        return false;
    }
    qint64 answer = 0;
    try {
        answer = write();
    } catch (const std::exception& e) {
        overlay.hide();
        failedWrite(step, QString::fromUtf8(e.what()));
        return false;
    }
    overlay.hide();
    if (answer <= 0) {
        failedWrite(step, QStringLiteral("nothing was stored"));
        return false;
    }
    return true;
}

void TabState::registerRow(Row map) {
    OverlayScope overlay = overlayScope();
    const auto insert = [&] { return db_.fnInsertarRegistro(description_.table, map); };
    if (!writeUnlessLocked(QStringLiteral("register"), overlay, insert)) return;
    reload();
    const std::optional<IntervalSpec>& interval = description_.interval;
    if (interval && interval->geolFromAfterSave == IntervalSpec::GeolFromAfterSave::TypedGeolTo) {
        setText(QStringLiteral("GeolFrom"), map.value(QStringLiteral("GeolTo")).toString());
    }
    clearFields(MapMode::Save);
    if (slotPicker_ && slotPicker_->description().resetAfterSave) slotPicker_->reset();
    afterSave(map);
    emit changed();
    message(AlertKind::Success, TabTexts::success(), description_.savedText);
}

// --- update ----------------------------------------------------------------------------------

QCoro::Task<> TabState::update() {
    if (busy_) co_return;
    BusyScope busy(this, busy_);
    if (description_.updateClearsFocus && ui_) ui_->clearFocus();
    OverlayScope overlay = overlayScope();
    Row map = buildRowMap(MapMode::Update);
    if (!co_await checksAllowWrite(runUpdateChecks(buildCheckMap(MapMode::Update)), overlay)) co_return;
    // Update writes the row the form was filled from, and only while it is still live.
    OverlayScope writing = overlayScope();
    const qint64 target = editRecordId_;
    if (target == 0 || !rowIsLive(target)) {
        writing.hide();
        failedWrite(QStringLiteral("update"), QStringLiteral("the edited row is no longer there"));
        co_return;
    }
    const auto change = [&] {
        return db_.fnActualizarRegistro(description_.table, map, RecordTable::idColumn(), target);
    };
    if (!writeUnlessLocked(QStringLiteral("update"), writing, change)) co_return;
    // The row is written: the form is no longer held for it, so the reload prefills as after a
    // save.
    selectedRecordId_ = 0;
    editRecordId_ = 0;
    editMode_ = false;
    nullFilled_.clear();
    reload();
    clearFields(MapMode::Update);
    afterUpdate(map);
    emit changed();
    message(AlertKind::Success, TabTexts::success(), description_.updatedText);
}

bool TabState::rowIsLive(qint64 id) {
    try {
        const Row row = db_.fnObtenerRegistro(RecordTable::idColumn(), description_.table, id);
        const int at = row.columnIndex(QStringLiteral("status"), -1);
        if (at < 0) return true;
        const auto status = NumberText::parse(IntervalRules::storedText(row.valueAt(at)));
        return status && *status == 1;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("update"), e);
        return false;
    }
}

void TabState::clearFields(MapMode mode) {
    for (const FieldSpec& field : description_.fields) {
        if (!field.hasHolder()) continue;
        if (mode == MapMode::Save ? field.clearAfterSave : field.clearAfterUpdate) setText(field.key, QString());
    }
}

void TabState::failedWrite(const QString& context, const QString& why) {
    logFailure(context, why);
    message(AlertKind::Error, QString(), TabTexts::notSaved());
}

}  // namespace kelmaro
