#include "tabs/TabState.h"

#include "support/DatabaseError.h"
#include "support/DateText.h"
#include "support/Log.h"
#include "support/NumberText.h"
#include "tabs/IntervalRules.h"
#include "tabs/ProfileFields.h"
#include "tabs/TabTexts.h"
#include "tabs/TabUi.h"
#include "widgets/Guarded.h"
#include "widgets/TextHolder.h"

#include <QPointer>
#include <exception>

namespace kelmaro {

namespace {

const QString kGeolFrom = QStringLiteral("GeolFrom");
const QString kGeolTo = QStringLiteral("GeolTo");
const QString kId = QStringLiteral("Id");

QString what(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// The value a field's column holds: at its position when the column there has the field's name
// (or when the name is nowhere in the row), else under its name, should a table order its
// columns differently.
std::optional<QVariant> columnValue(const Row& row, const FieldSpec& field) {
    const int position = field.fillPosition;
    if (position >= 0 && position < row.size() && row.keyAt(position).compare(field.key, Qt::CaseInsensitive) == 0) {
        return row.valueAt(position);
    }
    for (int i = 0; i < row.size(); ++i) {
        if (row.keyAt(i).compare(field.key, Qt::CaseInsensitive) == 0) return row.valueAt(i);
    }
    if (position >= 0 && position < row.size()) return row.valueAt(position);
    return std::nullopt;
}

}  // namespace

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

TabState::TabState(TabDescription description, CollarContext context, OnTabChanged onTabChanged, QObject* parent)
    : QObject(parent),
      description_(std::move(description)),
      context_(std::move(context)),
      onTabChanged_(std::move(onTabChanged)),
      profileReader_(&ProfileFields::activeFieldNames) {
    for (const FieldSpec& field : description_.fields) {
        if (field.hasHolder() && !holders_.count(field.key)) holders_[field.key] = new TextHolder(this);
    }
    if (description_.slotGroups) slotPicker_ = std::make_unique<SlotPicker>(*description_.slotGroups);
}

TabState::~TabState() = default;

void TabState::start() {
    if (started_) return;
    started_ = true;
    for (const FieldSpec& field : description_.fields) {
        if (field.kind == FieldKind::Date) dateTimes_[field.key] = field.startsUnset ? QDateTime() : now();
    }
    loadPickLists();
    readLock();
    fnCargarTabs();
    reload();
    afterStart();
    emit changed();
}

void TabState::setCollarContext(double collarDepth, const QString& collarDateEnd, const QString& collarDateStart) {
    context_.collarDepth = collarDepth;
    context_.collarDateEnd = collarDateEnd;
    context_.collarDateStart = collarDateStart;
}

void TabState::detachUi(TabUi* ui) {
    if (ui_ == ui) ui_ = nullptr;
}

QDateTime TabState::now() const {
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

TextHolder* TabState::holder(const QString& key) const {
    const auto it = holders_.find(key);
    return it == holders_.end() ? nullptr : it->second;
}

QString TabState::text(const QString& key) const {
    const TextHolder* h = holder(key);
    return h ? h->text() : QString();
}

void TabState::setText(const QString& key, const QString& value) {
    TextHolder* h = holder(key);
    if (!h || h->text() == value) return;
    h->setText(value);
    const FieldSpec* field = description_.field(key);
    if (field && field->kind == FieldKind::Date) {
        applyDateText(key, value);
        if (field->callsTabChanged) callTabChanged();
    }
}

QDateTime TabState::dateTime(const QString& key) const {
    return dateTimes_.value(key);
}

void TabState::setDateTime(const QString& key, const QDateTime& value) {
    dateTimes_[key] = value;
}

void TabState::applyDateText(const QString& key, const QString& shownText) {
    const QDate day = DateText::readDisplay(shownText);
    dateTimes_[key] = day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
    afterDateChange(key);
}

const PickList& TabState::pickList(const QString& name) const {
    static const PickList none;
    const auto it = pickLists_.find(name);
    return it == pickLists_.end() ? none : it->second;
}

bool TabState::isActive(const QString& key) const {
    for (const PickListItem& item : activeFields_) {
        const QString name = item.value.toString();
        if (name == key || name.toUpper() == key) return true;
    }
    return false;
}

bool TabState::isFieldShown(const FieldSpec& field) const {
    switch (field.profile) {
        case ProfileRule::None:
        case ProfileRule::CaptionOnly:
            return true;
        case ProfileRule::Field:
        case ProfileRule::InputOnly:
            return isActive(field.shownProfileKey());
    }
    return true;
}

bool TabState::isCaptionShown(const FieldSpec& field) const {
    switch (field.profile) {
        case ProfileRule::None:
        case ProfileRule::InputOnly:
            return true;
        case ProfileRule::Field:
        case ProfileRule::CaptionOnly:
            return isActive(field.shownProfileKey());
    }
    return true;
}

QColor TabState::fieldColor(const FieldSpec& field) const {
    if (!description_.interval) return {};
    const IntervalSpec& interval = *description_.interval;
    if (field.kind == FieldKind::GeolFrom) {
        const bool flagged = interval.flags == IntervalSpec::Flags::FromAndTo && geolFromMismatch_;
        return flagged ? IntervalRules::yellow() : IntervalRules::white70();
    }
    if (field.kind == FieldKind::GeolTo) {
        const bool flagged = interval.flags != IntervalSpec::Flags::None && geolToInvalid_;
        return flagged ? IntervalRules::red() : IntervalRules::white70();
    }
    return {};
}

QString TabState::fieldError(const FieldSpec& field) const {
    if (field.required && text(field.key).trimmed().isEmpty()) return TabTexts::fieldRequired();
    return {};
}

QDate TabState::pickerFirstDate(const FieldSpec& field) const {
    const QDate first(1900, 1, 1);
    if (field.pickerFrom.isEmpty()) return first;
    const QDateTime from = dateTime(field.pickerFrom);
    return from.isValid() ? std::max(first, from.date()) : first;
}

// --- load sequence ---------------------------------------------------------------------------

void TabState::loadPickLists() {
    for (const PickListSpec& listSpec : description_.pickLists) {
        PickList items;
        try {
            items = loadPickList(listSpec);
        } catch (const std::exception& e) {
            consoleLine(logUi(), QStringLiteral("%1 %2[error]: %3").arg(description_.table, listSpec.name, what(e)));
        }
        pickLists_[listSpec.name] = std::move(items);
    }
    ++pickListVersion_;
}

PickList TabState::loadPickList(const PickListSpec& listSpec) {
    switch (listSpec.source) {
        case PickListSpec::Source::Catalog:
            return db_.fnRegistrosValueLabelIcon(listSpec.catalog,
                                                 listSpec.favouritesFirst ? QStringLiteral("repetitions") : QString());
        case PickListSpec::Source::Geologists:
            return db_.fnRegistrosValueGeolog(collarId());
        case PickListSpec::Source::Standards:
            return db_.fnRegistrosValueLabelIcon3(collarId());
        case PickListSpec::Source::RockStrength:
            return db_.fnRegistrosValueLabelIconRockStrength();
    }
    return {};
}

void TabState::readLock() {
    try {
        const Row collar = db_.fnObtenerRegistro(QStringLiteral("id"), QStringLiteral("tb_collar"), collarId());
        if (lockValue(collar) && !collarLocked_) {
            collarLocked_ = true;
            updateRowsTappable();
        }
    } catch (const std::exception& e) {
        // No collar row: nothing is locked, and nothing is shown.
        consoleLine(logUi(), QStringLiteral("%1 candado[error]: %2").arg(description_.table, what(e)));
    }
}

bool TabState::lockValue(const Row& collar) const {
    QVariant value;
    bool found = false;
    for (int i = 0; i < collar.size(); ++i) {
        if (collar.keyAt(i).compare(QStringLiteral("candado"), Qt::CaseInsensitive) == 0) {
            value = collar.valueAt(i);
            found = true;
            break;
        }
    }
    if (!found && collar.size() > 34) value = collar.valueAt(34);
    if (value.isNull()) return false;
    // Any value equal to 1 locks: the integer, the real 1.0 and the text "1" alike.
    const auto number = NumberText::parse(IntervalRules::storedText(value));
    return number && *number == 1;
}

bool TabState::lockedNow() {
    readLock();
    return collarLocked_;
}

bool TabState::fnCargarTabs() {
    if (!description_.usesProfile || !profileReader_) return true;
    QStringList names;
    try {
        names = profileReader_(collarId(), description_.table);
    } catch (const std::exception& e) {
        consoleLine(logUi(), QStringLiteral("%1 fnCargarTabs[error]: %2").arg(description_.table, what(e)));
        return true;
    }
    if (names.isEmpty()) return true;
    for (const QString& name : names) {
        activeFields_.push_back(PickListItem{name, name.toUpper(), QStringLiteral("tab")});
    }
    if (slotPicker_ && slotPicker_->description().items == SlotPickerSpec::Items::FromProfile) {
        slotPicker_->setSlotItemsFromProfile(names);
    }
    emit changed();
    return true;
}

// --- the list --------------------------------------------------------------------------------

QStringList TabState::columnHeaders() const {
    QStringList headers;
    for (const ColumnSpec& column : description_.columns) headers << column.header;
    return headers;
}

bool TabState::reload() {
    std::vector<ListRecord> fresh;
    try {
        fresh = description_.records.list ? description_.records.list(collarId()) : std::vector<ListRecord>{};
    } catch (const std::exception& e) {
        // The list and the form stay as they were.
        consoleLine(logUi(), QStringLiteral("%1 list[error]: %2").arg(description_.table, what(e)));
        return false;
    }
    const std::optional<IntervalSpec>& interval = description_.interval;
    QList<DataRow> rows;
    double last = 0.0;
    std::optional<QString> prefill;
    for (size_t i = 0; i < fresh.size(); ++i) {
        const ListRecord& record = fresh[i];
        DataRow row;
        row.key = record.id;
        row.tappable = !collarLocked_;
        for (const ColumnSpec& column : description_.columns) {
            DataCell cell{column.cell ? column.cell(record) : QString(), QColor(), column.alignment};
            if (column.geolFromColour && interval) {
                const bool black = IntervalRules::continues(interval->rule, record.number(kGeolFrom), last, i == 0);
                cell.color = black ? IntervalRules::black() : IntervalRules::red();
            }
            row.cells.append(cell);
        }
        rows.append(row);
        if (interval) {
            last = record.number(kGeolTo);
            if (interval->prefill == IntervalSpec::Prefill::EachNonZero && last != 0) {
                prefill = IntervalRules::doubleText(last);
            }
        }
    }
    if (interval && interval->prefill == IntervalSpec::Prefill::AfterLastRow && !fresh.empty() && last != 0) {
        prefill = IntervalRules::doubleText(last);
    }
    records_ = std::move(fresh);
    rows_ = std::move(rows);
    lastGeolTo_ = interval ? last : 0.0;
    if (interval && interval->resetGeolFromBeforeReload) setText(kGeolFrom, QString());
    if (prefill) setText(kGeolFrom, *prefill);
    afterReload(records_);
    emit rowsChanged();
    emit changed();
    return true;
}

void TabState::updateRowsTappable() {
    for (DataRow& row : rows_) row.tappable = !collarLocked_;
    emit rowsChanged();
}

// --- the user's actions ----------------------------------------------------------------------

void TabState::userEdited(const QString& key, const QString& value) {
    TextHolder* h = holder(key);
    if (!h) return;
    h->setText(value);
    if (description_.interval) {
        const IntervalSpec& interval = *description_.interval;
        if (key == kGeolFrom && interval.flags == IntervalSpec::Flags::FromAndTo) {
            geolFromMismatch_ = IntervalRules::geolFromMismatch(value, lastGeolTo_);
        }
        if (key == kGeolTo && interval.flags != IntervalSpec::Flags::None) {
            geolToInvalid_ = IntervalRules::geolToInvalid(
                text(kGeolFrom), value,
                interval.geolToInvalidAboveDepth ? std::optional<double>(collarDepth()) : std::nullopt);
        }
    }
    const FieldSpec* field = description_.field(key);
    if (field && field->liveLimit) applyLiveLimit(*field, value);
    afterUserEdit(key, value);
    emit changed();
    if (field && field->callsTabChanged) callTabChanged();
}

void TabState::applyLiveLimit(const FieldSpec& field, const QString& value) {
    const LiveLimit& limit = *field.liveLimit;
    const auto number = IntervalRules::number(value);
    const double largest = limit.bound == LiveLimit::Bound::CollarDepth ? collarDepth() : limit.value;
    if (!number || *number <= largest) return;
    message(AlertKind::Error, TabTexts::incorrectData(), limit.text);
    setText(field.key, QString());
}

void TabState::userPicked(const QString& key, const QString& value) {
    TextHolder* h = holder(key);
    if (!h) return;
    h->setText(value);
    emit changed();
    callTabChanged();
    afterPick(key);
}

void TabState::userChoseDate(const QString& key, const QString& shownText) {
    TextHolder* h = holder(key);
    if (!h) return;
    h->setText(shownText);
    applyDateText(key, shownText);
    emit changed();
    const FieldSpec* field = description_.field(key);
    if (field && field->callsTabChanged) callTabChanged();
}

void TabState::setStateIfMounted(const std::function<void()>& change) {
    if (change) change();
    emit changed();
}

void TabState::userSubmitted(const QString& key) {
    afterSubmit(key);
    emit changed();
}

void TabState::chooseSlot(const QString& value) {
    if (!slotPicker_) return;
    slotPicker_->choose(value);
    emit changed();
}

void TabState::_getSelectedRowInfo(qint64 id) {
    // Rows listed before the lock was known open nothing either.
    if (lockedNow()) {
        emit changed();
        return;
    }
    selectedRecordId_ = id;
    emit changed();
    if (ui_) ui_->_settingModalBottomSheet();
}

void TabState::chooseEdit() {
    editFill(selectedRecordId_);
    if (ui_) ui_->closeRowActions();
    editMode_ = true;
    emit changed();
}

QCoro::Task<> TabState::chooseDelete() {
    if (!ui_) co_return;
    QPointer<TabState> self(this);
    const qint64 id = selectedRecordId_;
    const bool confirmed = co_await ui_->showAlertDialog();
    if (!self || !confirmed) co_return;
    if (lockedNow()) {
        if (ui_) ui_->closeRowActions();
        emit changed();
        co_return;
    }
    // Anything but one row deleted leaves the sheet open and the list as it was.
    if (!deleteRecord(id)) co_return;
    if (editMode_ && editRecordId_ == id) {
        // The form shows a row that is gone: Update must not bring it back.
        editMode_ = false;
        editRecordId_ = 0;
        selectedRecordId_ = 0;
    }
    if (ui_) ui_->closeRowActions();
    reload();
    emit changed();
}

void TabState::cancelEdit() {
    editMode_ = false;
    selectedRecordId_ = 0;
    editRecordId_ = 0;
    emit changed();
}

bool TabState::deleteRecord(qint64 id) {
    if (!description_.records.remove) return false;
    // Every delete reads the lock at the moment it writes, whoever asks for it.
    if (lockedNow()) return false;
    try {
        return description_.records.remove(id) == 1;
    } catch (const std::exception& e) {
        consoleLine(logUi(), QStringLiteral("%1 delete[error]: %2").arg(description_.table, what(e)));
        return false;
    }
}

bool TabState::deleteAndReload(qint64 id) {
    if (!deleteRecord(id)) return false;
    reload();
    return true;
}

// --- the edit fill ---------------------------------------------------------------------------

bool TabState::editFill(qint64 id) {
    Row row;
    try {
        row = db_.fnObtenerRegistro(kId, description_.table, id);
    } catch (const std::exception& e) {
        // The form stays as it was, and so does the row it was filled from.
        consoleLine(logUi(), QStringLiteral("%1 edit[error]: %2").arg(description_.table, what(e)));
        return false;
    }
    for (const FieldSpec& field : description_.fields) {
        if (!field.hasHolder() || field.fillPosition < 0) continue;
        const std::optional<QVariant> stored = columnValue(row, field);
        if (!stored) continue;
        if (field.kind == FieldKind::Date) {
            fillDate(field, *stored);
            continue;
        }
        const std::optional<QString> shown = fillText(field, *stored);
        if (!shown) {
            // A value that has no reading for its field empties it: the form never shows the
            // rest of another row, which Update would write into this one.
            consoleLine(logUi(),
                        QStringLiteral("%1 edit[error]: %2 cannot be shown").arg(description_.table, field.key));
        }
        setText(field.key, shown.value_or(QString()));
    }
    editRecordId_ = id;
    afterEditFill(row);
    return true;
}

std::optional<QString> TabState::fillText(const FieldSpec&, const QVariant& stored) const {
    return IntervalRules::storedText(stored);
}

void TabState::fillDate(const FieldSpec& field, const QVariant& stored) {
    const QDateTime value = stored.isNull() ? QDateTime() : DateText::read(IntervalRules::storedText(stored));
    if (!value.isValid()) {
        // An empty text, "null" or any text that is no date leaves the field and its date-time,
        // unless the field is emptied then.
        if (!field.unreadableFillEmpties) return;
        setText(field.key, QString());
        dateTimes_[field.key] = QDateTime();
        return;
    }
    const QString shown = DateText::display(value.date());
    if (text(field.key) == shown) {
        applyDateText(field.key, shown);  // the field reports the same day again
    } else {
        setText(field.key, shown);
    }
    if (field.fillSetsDateTime) dateTimes_[field.key] = value;
}

// --- the row map and the checks --------------------------------------------------------------

Row TabState::buildRowMap(MapMode mode) const {
    Row map;
    for (const MapEntry& entry : description_.rowMap) {
        if (entry.in(mode)) map.set(entry.key, mapValue(entry, mode));
    }
    return map;
}

QVariant TabState::mapValue(const MapEntry& entry, MapMode mode) const {
    if (entry.collarId) return QVariant::fromValue<qint64>(collarId());
    if (entry.field.isEmpty()) return entry.constant;
    const QString typed = text(entry.field);
    const QString asText = typed.isNull() ? QStringLiteral("") : typed;
    switch (entry.conv(mode)) {
        case MapEntry::Conv::Text:
            return asText;
        case MapEntry::Conv::Fixed3OrText: {
            const auto value = IntervalRules::number(typed);
            return value ? IntervalRules::fixed3(*value) : asText;
        }
        case MapEntry::Conv::Fixed3OrNull: {
            const auto value = IntervalRules::number(typed);
            return value ? QVariant(IntervalRules::fixed3(*value)) : QVariant();
        }
        case MapEntry::Conv::Double: {
            const auto value = IntervalRules::number(typed);
            return value ? QVariant(*value) : QVariant();
        }
        case MapEntry::Conv::DoubleEmptyZero: {
            if (typed.isEmpty()) return QVariant(0.0);
            const auto value = IntervalRules::number(typed);
            return value ? QVariant(*value) : QVariant();
        }
        case MapEntry::Conv::Integer: {
            const auto value = NumberText::parseInteger(typed);
            return value ? QVariant::fromValue<qint64>(*value) : QVariant();
        }
        case MapEntry::Conv::IntegerEmptyZero: {
            if (typed.isEmpty()) return QVariant::fromValue<qint64>(0);
            const auto value = NumberText::parseInteger(typed);
            return value ? QVariant::fromValue<qint64>(*value) : QVariant();
        }
        case MapEntry::Conv::DateTime:
        case MapEntry::Conv::DateTimeOrNull:
        case MapEntry::Conv::DateTimeOrNone: {
            const QDateTime value = dateTime(entry.field);
            if (value.isValid()) return DateText::write(value);
            if (entry.conv(mode) == MapEntry::Conv::DateTimeOrNone) return QVariant();
            return entry.conv(mode) == MapEntry::Conv::DateTime ? QStringLiteral("") : QStringLiteral("null");
        }
        case MapEntry::Conv::Custom:
            return customValue(entry, mode);
    }
    return asText;
}

QVariant TabState::customValue(const MapEntry& entry, MapMode) const {
    return text(entry.field);
}

CheckRun TabState::newCheckRun(const Row& map) const {
    return CheckRun(map,
                    CheckContext{collarDepth(), lastGeolTo_, editMode_, collarDateStart(), collarDateEnd(), now()});
}

Verdict TabState::runChecks(const Row& map) {
    const Verdict verdict = validateRequired(map);
    errorList_ = verdict.errorList;
    return verdict;
}

Verdict TabState::validateRequired(const Row& map) {
    if (!description_.interval) return {};
    const IntervalSpec& interval = *description_.interval;
    CheckRun run = newCheckRun(map);
    run.geolFromNumeric().geolToNumeric().order();
    if (interval.depth == IntervalSpec::Depth::Warnings) run.depthWarnings();
    if (interval.gap != IntervalSpec::Gap::None) run.gapWarning(interval.gap == IntervalSpec::Gap::WhenLastAboveZero);
    if (interval.overlap) run.overlapWarning();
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

// --- save and update -------------------------------------------------------------------------

QCoro::Task<> TabState::save() {
    if (busy_) co_return;
    QPointer<TabState> self(this);
    BusyScope busy(this, busy_);
    if (ui_) ui_->clearFocus();
    OverlayScope overlay(description_.overlayBeforeChecks ? this : nullptr);
    const Row map = buildRowMap(MapMode::Save);
    const Verdict verdict = runChecks(map);
    if (verdict.hardFailed()) {
        overlay.hide();
        message(AlertKind::Error, verdict.hardTitle, verdict.hardText);
        co_return;
    }
    if (verdict.hasWarnings()) {
        overlay.hide();
        const QString text = IntervalRules::confirmationText(verdict.errorList, description_.confirmation);
        if (description_.confirmation == Confirmation::Blocking || !ui_) {
            message(AlertKind::Warning, TabTexts::confirmation(), text);
            co_return;
        }
        const bool proceed = co_await ui_->confirmRecordAnyway(text);
        if (!self || !proceed) co_return;
    }
    registerRow(map);
}

void TabState::registerRow(Row map) {
    OverlayScope overlay(this);
    if (lockedNow()) {
        overlay.hide();
        emit changed();
        failedWrite(QStringLiteral("register"), QStringLiteral("the collar is locked"));
        return;
    }
    qint64 id = 0;
    try {
        id = db_.fnInsertarRegistro(description_.table, map);
    } catch (const std::exception& e) {
        overlay.hide();
        failedWrite(QStringLiteral("register"), what(e));
        return;
    }
    overlay.hide();
    if (id <= 0) {
        failedWrite(QStringLiteral("register"), QStringLiteral("nothing was stored"));
        return;
    }
    reload();
    const std::optional<IntervalSpec>& interval = description_.interval;
    if (interval && interval->geolFromAfterSave == IntervalSpec::GeolFromAfterSave::TypedGeolTo) {
        setText(kGeolFrom, map.value(kGeolTo).toString());
    }
    clearFields(MapMode::Save);
    if (slotPicker_ && slotPicker_->description().resetAfterSave) slotPicker_->reset();
    afterSave(map);
    emit changed();
    message(AlertKind::Success, TabTexts::success(), description_.savedText);
}

QCoro::Task<> TabState::update() {
    if (busy_) co_return;
    QPointer<TabState> self(this);
    BusyScope busy(this, busy_);
    if (description_.updateClearsFocus && ui_) ui_->clearFocus();
    OverlayScope overlay(this);
    Row map = buildRowMap(MapMode::Update);
    const Verdict verdict = validateUpdate(map);
    errorList_ = verdict.errorList;
    if (verdict.hardFailed()) {
        overlay.hide();
        message(AlertKind::Error, verdict.hardTitle, verdict.hardText);
        co_return;
    }
    if (verdict.hasWarnings()) {
        overlay.hide();
        const QString text = IntervalRules::confirmationText(verdict.errorList, description_.confirmation);
        if (description_.confirmation == Confirmation::Blocking || !ui_) {
            message(AlertKind::Warning, TabTexts::confirmation(), text);
            co_return;
        }
        const bool proceed = co_await ui_->confirmRecordAnyway(text);
        if (!self || !proceed) co_return;
    }
    // Update writes the row the form was filled from, and only while it is still live.
    OverlayScope writing(this);
    const qint64 target = editRecordId_;
    if (target == 0 || !rowIsLive(target)) {
        writing.hide();
        failedWrite(QStringLiteral("update"), QStringLiteral("the edited row is no longer there"));
        co_return;
    }
    if (!writeUpdate(writing, map, kId, target)) co_return;
    writing.hide();
    reload();
    selectedRecordId_ = 0;
    editRecordId_ = 0;
    editMode_ = false;
    clearFields(MapMode::Update);
    afterUpdate(map);
    emit changed();
    message(AlertKind::Success, TabTexts::success(), description_.updatedText);
}

bool TabState::writeUpdate(OverlayScope& overlay, Row& map, const QString& keyColumn, qint64 keyValue) {
    if (lockedNow()) {
        overlay.hide();
        emit changed();
        failedWrite(QStringLiteral("update"), QStringLiteral("the collar is locked"));
        return false;
    }
    qint64 changedRows = 0;
    try {
        changedRows = db_.fnActualizarRegistro(description_.table, map, keyColumn, keyValue);
    } catch (const std::exception& e) {
        overlay.hide();
        failedWrite(QStringLiteral("update"), what(e));
        return false;
    }
    if (changedRows <= 0) {
        overlay.hide();
        failedWrite(QStringLiteral("update"), QStringLiteral("nothing was stored"));
        return false;
    }
    return true;
}

bool TabState::rowIsLive(qint64 id) {
    try {
        const Row row = db_.fnObtenerRegistro(kId, description_.table, id);
        for (int i = 0; i < row.size(); ++i) {
            if (row.keyAt(i).compare(QStringLiteral("status"), Qt::CaseInsensitive) != 0) continue;
            const auto status = NumberText::parse(IntervalRules::storedText(row.valueAt(i)));
            return status && *status == 1;
        }
        return true;
    } catch (const std::exception& e) {
        consoleLine(logUi(), QStringLiteral("%1 update[error]: %2").arg(description_.table, what(e)));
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
    consoleLine(logUi(), QStringLiteral("%1 %2[error]: %3").arg(description_.table, context, why));
    message(AlertKind::Error, QString(), TabTexts::notSaved());
}

// --- hooks and the screen --------------------------------------------------------------------

void TabState::afterStart() {}
void TabState::afterUserEdit(const QString&, const QString&) {}
void TabState::afterPick(const QString&) {}
void TabState::afterDateChange(const QString&) {}
void TabState::afterSubmit(const QString&) {}
void TabState::afterReload(const std::vector<ListRecord>&) {}
void TabState::afterEditFill(const Row&) {}
void TabState::afterSave(const Row&) {}
void TabState::afterUpdate(const Row&) {}

void TabState::message(AlertKind kind, const QString& title, const QString& text) {
    if (ui_) ui_->message(kind, title, text);
}

void TabState::showOverlay() {
    if (ui_) ui_->showOverlay();
}

void TabState::hideOverlay() {
    if (ui_) ui_->hideOverlay();
}

void TabState::callTabChanged() {
    if (!onTabChanged_) return;
    const OnTabChanged callback = onTabChanged_;
    callGuarded([&callback] { callback(true); }, QStringLiteral("onTabChanged"));
}

}  // namespace kelmaro
