// The state's construction, its form (texts, dates, visibility) and the user's changes of it.
// The flows live beside it by subject: TabStateLoad.cpp (the load sequence and the list),
// TabStateEdit.cpp (row actions and the edit fill), TabStateRowMap.cpp, TabStateSave.cpp (the
// checks, the save and the update) and TabStateDelete.cpp.

#include "tabs/TabState.h"

#include "support/DateText.h"
#include "support/Guarded.h"
#include "support/Log.h"
#include "support/TextHolder.h"
#include "tabs/IntervalRules.h"
#include "tabs/ProfileFields.h"
#include "tabs/TabTexts.h"
#include "tabs/TabUi.h"

#include <algorithm>

namespace kelmaro {

// The arguments are moved into the members, so the body has to read description_ and not the
// moved-from parameter. The profile reader starts as the ProfileFields one and can be replaced
// until start() uses it.
TabState::TabState(TabDescription description, CollarContext context, OnTabChanged onTabChanged, QObject* parent)
    : QObject(parent),
      description_(std::move(description)),
      context_(std::move(context)),
      onTabChanged_(std::move(onTabChanged)),
      profileReader_(&ProfileFields::activeFieldNames) {
    for (const FieldSpec& field : description_.fields) {
        // Fields that share a key share one holder; without the count check a second one would
        // replace the first in the map. The holders are children of this object, which deletes
        // them.
        if (field.hasHolder() && !holders_.count(field.key)) holders_[field.key] = new TextHolder(this);
    }
    if (description_.slotGroups) slotPicker_ = std::make_unique<SlotPicker>(*description_.slotGroups);
}

TabState::~TabState() = default;

void TabState::start() {
    if (started_) return;
    // Set before the work, so a call that comes back here during the load does nothing.
    started_ = true;
    for (const FieldSpec& field : description_.fields) {
        // A field that starts unset gets an invalid date-time, which stands for no date.
        if (field.kind == FieldKind::Date) dateTimes_[field.key] = field.startsUnset ? QDateTime() : now();
    }
    loadPickLists();
    readLock();
    fnCargarTabs();
    reload();
    // The hook runs after the lists, the lock, the profile and the rows were read, and before the
    // signal, so the views also pick up what an override changes.
    afterStart();
    emit changed();
}

void TabState::setCollarContext(double collarDepth, const QString& collarDateEnd, const QString& collarDateStart) {
    context_.collarDepth = collarDepth;
    context_.collarDateEnd = collarDateEnd;
    context_.collarDateStart = collarDateStart;
}

void TabState::detachUi(TabUi* ui) {
    // Only the screen still attached is dropped: when a new view attached itself first, the late
    // detach of the old one leaves it in place.
    if (ui_ == ui) ui_ = nullptr;
}

QDateTime TabState::now() const {
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

// --- the form --------------------------------------------------------------------------------

TextHolder* TabState::holder(const QString& key) const {
    const auto it = holders_.find(key);
    return it == holders_.end() ? nullptr : it->second;
}

QString TabState::text(const QString& key) const {
    // An unknown key reads as an empty text, so a caller cannot tell it from an empty field;
    // holder() can.
    const TextHolder* h = holder(key);
    return h ? h->text() : QString();
}

void TabState::setText(const QString& key, const QString& value) {
    TextHolder* h = holder(key);
    // Setting the text already shown stops here, so a date field keeps its time of day instead of
    // falling back to midnight, and neither the date hook nor the callback runs.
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
    // A text that is no real day clears the date just as an empty one does, and the hook below
    // still runs. For example 03/05/2024 becomes 5 March 2024 at 00:00.
    dateTimes_[key] = day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
    afterDateChange(key);
}

const PickList& TabState::pickList(const QString& name) const {
    // The result is a reference, so the empty list has to outlive the call.
    static const PickList none;
    const auto it = pickLists_.find(name);
    return it == pickLists_.end() ? none : it->second;
}

bool TabState::isActive(const QString& key) const {
    for (const PickListItem& item : activeFields_) {
        const QString name = item.value.toString();
        // The match works one way: an entry Lith1 activates the keys Lith1 and LITH1, but an entry
        // LITH1 does not activate the key Lith1.
        if (name == key || name.toUpper() == key) return true;
    }
    return false;
}

// The profile can hide an input only under the Field and InputOnly rules; with CaptionOnly the
// input stays and isCaptionShown decides about the caption alone.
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
    // A default QColor is invalid, which means the default look.
    if (!description_.interval) return {};
    const IntervalSpec& interval = *description_.interval;
    if (field.kind == FieldKind::GeolFrom) {
        // The yellow mark needs the FromAndTo flags, while the red one of GeolTo below appears
        // with any setting but None.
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
    // The required test comes first, so an empty required date asks for a value; an empty optional
    // date passes both tests.
    if (field.required && text(field.key).trimmed().isEmpty()) return TabTexts::fieldRequired();
    if (field.kind == FieldKind::Date && !dateTextReadable(text(field.key))) return TabTexts::dateFormMark();
    return {};
}

bool TabState::dateTextReadable(const QString& text) {
    return text.isEmpty() || DateText::readDisplay(text).isValid();
}

QDate TabState::pickerFirstDate(const FieldSpec& field) const {
    const QDate first(1900, 1, 1);
    if (field.pickerFrom.isEmpty()) return first;
    const QDateTime from = dateTime(field.pickerFrom);
    // The later day wins: a source date in 1899 still gives 1 January 1900, and one of 10 May 2020
    // gives that day.
    return from.isValid() ? std::max(first, from.date()) : first;
}

// --- the user's changes of the form ----------------------------------------------------------

void TabState::userEdited(const QString& key, const QString& value) {
    TextHolder* h = holder(key);
    if (!h) return;
    // The text is stored and the flags are worked out before changed() goes out, because the
    // refreshed views take their colours from those flags.
    h->setText(value);
    if (description_.interval) {
        const IntervalSpec& interval = *description_.interval;
        if (key == QStringLiteral("GeolFrom") && interval.flags == IntervalSpec::Flags::FromAndTo) {
            geolFromMismatch_ = IntervalRules::geolFromMismatch(value, lastGeolTo_);
        }
        if (key == QStringLiteral("GeolTo") && interval.flags != IntervalSpec::Flags::None) {
            // GeolFrom comes from its holder and GeolTo from the new value. The collar depth is
            // passed only when the description asks for it; nullopt leaves the depth out.
            geolToInvalid_ = IntervalRules::geolToInvalid(
                text(QStringLiteral("GeolFrom")), value,
                interval.geolToInvalidAboveDepth ? std::optional<double>(collarDepth()) : std::nullopt);
        }
    }
    const FieldSpec* field = description_.field(key);
    if (field && field->liveLimit) applyLiveLimit(*field, value);
    // The hook gets the value as typed, even when the live limit has just emptied the field;
    // text(key) gives what the field holds now.
    afterUserEdit(key, value);
    emit changed();
    if (field && field->callsTabChanged) callTabChanged();
}

void TabState::applyLiveLimit(const FieldSpec& field, const QString& value) {
    const LiveLimit& limit = *field.liveLimit;
    const auto number = IntervalRules::number(value);
    const double largest = limit.bound == LiveLimit::Bound::CollarDepth ? collarDepth() : limit.value;
    // Text that is not a number passes, and the bound itself is allowed: with a limit of 100, 100
    // stays while 100.5 brings the message and empties the field.
    if (!number || *number <= largest) return;
    message(AlertKind::Error, TabTexts::incorrectData(), limit.text);
    // setText does not go through userEdited, so emptying the field cannot start the limit check
    // again.
    setText(field.key, QString());
}

void TabState::userPicked(const QString& key, const QString& value) {
    TextHolder* h = holder(key);
    if (!h) return;
    h->setText(value);
    emit changed();
    // A pick calls back whatever the field's callsTabChanged says, unlike an edit or a date
    // choice.
    callTabChanged();
    afterPick(key);
}

void TabState::userChoseDate(const QString& key, const QString& shownText) {
    TextHolder* h = holder(key);
    if (!h) return;
    h->setText(shownText);
    // There is no test for an unchanged text as in setText, so choosing the same day again sets
    // its time to midnight and runs the date hook.
    applyDateText(key, shownText);
    emit changed();
    const FieldSpec* field = description_.field(key);
    if (field && field->callsTabChanged) callTabChanged();
}

void TabState::setStateIfMounted(const std::function<void()>& change) {
    if (change) change();
    // The signal goes out even when there was no change to run, so an empty function serves as a
    // plain refresh.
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

OverlayScope TabState::overlayScope() {
    const QPointer<TabState> self(this);
    return OverlayScope(
        [self] {
            // ui_ is looked up when the overlay is shown and again when it is hidden, so a screen
            // detached in between is not called.
            if (self && self->ui_) self->ui_->showOverlay();
        },
        [self] {
            if (self && self->ui_) self->ui_->hideOverlay();
        });
}

void TabState::callTabChanged() {
    if (!onTabChanged_) return;
    // The copy keeps the function alive while it runs, even if it replaces itself through
    // setOnTabChanged.
    const OnTabChanged callback = onTabChanged_;
    callGuarded([&callback] { callback(true); }, QStringLiteral("onTabChanged"));
}

void TabState::logFailure(const QString& step, const QString& why) const {
    errorLine(logUi(), QString(description_.table + QLatin1Char(' ') + step), why);
}

void TabState::logFailure(const QString& step, const std::exception& e) const {
    logFailure(step, QString::fromUtf8(e.what()));
}

}  // namespace kelmaro
