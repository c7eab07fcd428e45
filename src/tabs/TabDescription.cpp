/*
 * Builds the data a tab is described with and turns stored values into text for its list. The
 * static factories return a spec by value with a few members set and the rest at their header
 * defaults. The chained setters change that same object and return a reference to it, so a chain
 * that starts at a factory works on a temporary and its result has to be copied within the same
 * expression. At run time the description is only read: list cells get their text from it, and a
 * field is looked up by its key.
 */
#include "tabs/TabDescription.h"

#include "models/FieldReading.h"
#include "support/NumberText.h"

namespace kelmaro {

// The reference that filledOnEdit() returns points at the temporary from input(); returning by
// value copies it before the temporary ends.
FieldSpec FieldSpec::geolFrom() {
    return input(QStringLiteral("GeolFrom"), QStringLiteral("GeolFrom"), FieldKind::GeolFrom).filledOnEdit();
}

FieldSpec FieldSpec::geolTo() {
    return input(QStringLiteral("GeolTo"), QStringLiteral("GeolTo"), FieldKind::GeolTo).filledOnEdit();
}

FieldSpec FieldSpec::input(const QString& key, const QString& caption, FieldKind kind) {
    FieldSpec fieldSpec;
    fieldSpec.key = key;
    fieldSpec.caption = caption;
    fieldSpec.kind = kind;
    return fieldSpec;
}

// The list argument is a pick-list's name, not its catalog; the form passes it to
// TabState::pickList() to get the items.
FieldSpec FieldSpec::pickList(const QString& key, const QString& caption, const QString& list) {
    FieldSpec fieldSpec = input(key, caption, FieldKind::PickList);
    fieldSpec.list = list;
    return fieldSpec;
}

FieldSpec FieldSpec::date(const QString& key, const QString& caption) {
    return input(key, caption, FieldKind::Date);
}

// The key stays empty. Lookups by key skip this entry through hasHolder(), so even an empty key
// does not find it.
FieldSpec FieldSpec::divider() {
    FieldSpec fieldSpec;
    fieldSpec.kind = FieldKind::Divider;
    return fieldSpec;
}

FieldSpec FieldSpec::slotPicker() {
    FieldSpec fieldSpec;
    fieldSpec.kind = FieldKind::SlotPicker;
    return fieldSpec;
}

FieldSpec& FieldSpec::withHint(const QString& value) {
    hint = value;
    return *this;
}

FieldSpec& FieldSpec::withPickLabel(const QString& value) {
    pickLabel = value;
    return *this;
}

FieldSpec& FieldSpec::withSearchHint(const QString& value) {
    searchHint = value;
    return *this;
}

FieldSpec& FieldSpec::inSlot(int value) {
    slot = value;
    return *this;
}

FieldSpec& FieldSpec::filledOnEdit() {
    fillOnEdit = true;
    return *this;
}

// With keyInProfile empty, shownProfileKey() falls back to the field's own key, so "Lith1Spec" is
// then looked up in the profile as "Lith1Spec".
FieldSpec& FieldSpec::profileDriven(ProfileRule rule, const QString& keyInProfile) {
    profile = rule;
    profileKey = keyInProfile;
    return *this;
}

FieldSpec& FieldSpec::leavesEmptyCaption() {
    emptyCaptionWhenHidden = true;
    return *this;
}

FieldSpec& FieldSpec::clearedAfterSave() {
    clearAfterSave = true;
    return *this;
}

FieldSpec& FieldSpec::clearedAfterUpdate() {
    clearAfterUpdate = true;
    return *this;
}

FieldSpec& FieldSpec::clearedAfterBoth() {
    clearAfterSave = true;
    clearAfterUpdate = true;
    return *this;
}

FieldSpec& FieldSpec::callingTabChanged() {
    callsTabChanged = true;
    return *this;
}

FieldSpec& FieldSpec::fillingDateTime() {
    fillSetsDateTime = true;
    return *this;
}

FieldSpec& FieldSpec::emptiedByUnreadableFill() {
    unreadableFillEmpties = true;
    return *this;
}

FieldSpec& FieldSpec::startingUnset() {
    startsUnset = true;
    return *this;
}

FieldSpec& FieldSpec::pickedFrom(const QString& dateKey) {
    pickerFrom = dateKey;
    return *this;
}

FieldSpec& FieldSpec::requiredField() {
    required = true;
    return *this;
}

// A field holds one live limit: a later call of this or of clearedLiveAboveDepth() replaces it,
// text included.
FieldSpec& FieldSpec::clearedLiveAbove(double value, const QString& text) {
    liveLimit = LiveLimit{LiveLimit::Bound::Value, value, text};
    return *this;
}

// The 0.0 only fills the value member, which counts for Bound::Value; it does not mean a limit of
// zero.
FieldSpec& FieldSpec::clearedLiveAboveDepth(const QString& text) {
    liveLimit = LiveLimit{LiveLimit::Bound::CollarDepth, 0.0, text};
    return *this;
}

FieldSpec& FieldSpec::withIcon(FieldIcon value) {
    icon = value;
    return *this;
}

PickListSpec PickListSpec::catalogList(const QString& name, const QString& catalog, bool favouritesFirst) {
    PickListSpec listSpec;
    listSpec.name = name;
    listSpec.source = Source::Catalog;
    listSpec.catalog = catalog;
    listSpec.favouritesFirst = favouritesFirst;
    return listSpec;
}

// Leaves the catalog name empty, so a list with Source::Catalog is built with catalogList()
// instead.
PickListSpec PickListSpec::of(const QString& name, Source source) {
    PickListSpec listSpec;
    listSpec.name = name;
    listSpec.source = source;
    listSpec.favouritesFirst = false;
    return listSpec;
}

MapEntry MapEntry::collar(const QString& key) {
    MapEntry entry;
    entry.key = key;
    entry.collarId = true;
    return entry;
}

// Without a field name the key doubles as the holder's key: text("GeolTo") fills GeolTo from the
// holder GeolTo, while text("A", "B") fills A from the holder B.
MapEntry MapEntry::text(const QString& key, const QString& field) {
    MapEntry entry;
    entry.key = key;
    entry.field = field.isEmpty() ? key : field;
    return entry;
}

// Reads the holder that has the entry's own key; save and update may convert the same text
// differently.
MapEntry MapEntry::converted(const QString& key, Conv save, Conv update) {
    MapEntry entry = text(key);
    entry.save = save;
    entry.update = update;
    return entry;
}

MapEntry MapEntry::custom(const QString& key) {
    return converted(key, Conv::Custom, Conv::Custom);
}

MapEntry MapEntry::fixed(const QString& key, const QVariant& value) {
    MapEntry entry;
    entry.key = key;
    entry.constant = value;
    return entry;
}

// Sets both flags, so of saveOnly() and updateOnly() the last one called wins.
MapEntry& MapEntry::saveOnly() {
    inSave = true;
    inUpdate = false;
    return *this;
}

MapEntry& MapEntry::updateOnly() {
    inSave = false;
    inUpdate = true;
    return *this;
}

QString ListRecord::text(const QString& key) const {
    return FieldReading::displayText(fields.value(key));
}

// A null or non-numeric value reads as 0.0 and cannot be told from a stored zero here; use value()
// where the difference matters.
double ListRecord::number(const QString& key) const {
    return fields.value(key).toDouble();
}

namespace {

ColumnSpec formatted(const QString& header, const QString& key, ColumnSpec::Format format) {
    ColumnSpec column;
    column.header = header;
    column.key = key;
    column.format = format;
    return column;
}

}  // namespace

// Under Fixed3 and Shortest a null or non-numeric value is formatted as the number 0, not left
// blank. Custom gives an empty text, because its text comes from `cell`, which needs the whole
// record and not one value.
QString ColumnSpec::textOf(const QVariant& value) const {
    switch (format) {
        case Format::Text:
            return FieldReading::displayText(value);
        case Format::Fixed3:
            return NumberText::fixed(value.toDouble(), 3);
        case Format::Shortest:
            return NumberText::shortest(value.toDouble());
        case Format::Custom:
            break;
    }
    return QString();
}

ColumnSpec ColumnSpec::text(const QString& header, const QString& key) {
    return formatted(header, key, Format::Text);
}

ColumnSpec ColumnSpec::fixed3(const QString& header, const QString& key) {
    return formatted(header, key, Format::Fixed3);
}

ColumnSpec ColumnSpec::shortest(const QString& header, const QString& key) {
    return formatted(header, key, Format::Shortest);
}

// The header may be any caption, but the key is fixed: the cell reads GeolFrom whatever the column
// is called.
ColumnSpec ColumnSpec::geolFrom(const QString& header, bool shortestText) {
    ColumnSpec column =
        shortestText ? shortest(header, QStringLiteral("GeolFrom")) : fixed3(header, QStringLiteral("GeolFrom"));
    column.geolFromColour = true;
    return column;
}

// The format stays at its default, Custom, and the key stays empty; the function gets the whole
// record and can combine several fields.
ColumnSpec ColumnSpec::custom(const QString& header, std::function<QString(const ListRecord&)> cell) {
    ColumnSpec column;
    column.header = header;
    column.cell = std::move(cell);
    return column;
}

// The suffix is cut only when it closes the title, in exactly this case: "Lithology Tab" loses its
// last 4 characters and gives "Lithology rows", while "Collar" would give "Collar rows".
QString TabDescription::rowsName() const {
    static const QString tabWord = QStringLiteral(" Tab");
    const QString caption = title.endsWith(tabWord) ? title.chopped(tabWord.size()) : title;
    return caption + QStringLiteral(" rows");
}

// Returns the first match, or null when no field with a holder has the key. The pointer leads into
// the fields vector, so it is valid only while that vector is neither changed nor destroyed.
const FieldSpec* TabDescription::field(const QString& key) const {
    for (const FieldSpec& fieldSpec : fields) {
        if (fieldSpec.hasHolder() && fieldSpec.key == key) return &fieldSpec;
    }
    return nullptr;
}

}  // namespace kelmaro
