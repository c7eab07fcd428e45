#pragma once

#include "models/RecordTable.h"
#include "support/Row.h"
#include "tabs/TabTexts.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kelmaro {

// What a logging tab is made of, as data: its table, pick-lists, fields, row map, list columns
// and the variants of the shared rules it follows. TabState runs every flow from it; a tab adds
// hooks only where it departs from the frame.

// The kind of one entry of the form, top to bottom.
enum class FieldKind {
    GeolFrom,    // the interval's start, side by side with the GeolTo that follows it
    GeolTo,      // the interval's end
    Text,        // one-line input
    Decimal,     // one-line input for a decimal number (a keyboard hint; any text is kept)
    Digits,      // one-line input for digits only (a keyboard hint; any text is kept)
    MultiLine,   // at least four lines
    PickList,    // a catalog drop-down; its holder keeps the chosen item's value as text
    Date,        // a date field; its holder keeps the shown text, the tab a date-time
    ReadOnly,    // a computed value the user cannot type into
    Divider,     // a horizontal line (no holder)
    SlotPicker,  // where the slot picker stands (no holder)
};

// How the collar's viewing profile governs a field.
enum class ProfileRule {
    None,         // always shown
    Field,        // caption and input show only while the profile names the field
    InputOnly,    // the caption always shows; the input only while the profile names the field
    CaptionOnly,  // the input always shows; the caption only while the profile names the field
};

// A small icon an input shows inside it, on its leading side.
enum class FieldIcon { None, List, Comment };

// A live check of a number as it is typed: a number above the limit shows an "Incorrect data"
// alert with the text and empties the input. Other texts raise nothing.
struct LiveLimit {
    enum class Bound { Value, CollarDepth };
    Bound bound = Bound::Value;
    double value = 0.0;  // Bound::Value: the largest number allowed
    QString text;
};

// One entry of the form. Build with the factories and chain what differs:
//     FieldSpec::pickList("Lith1Spec", "Lith1Spec", "_itemsLithSpec").inSlot(1).filledOnEdit().clearedAfterSave()
struct FieldSpec {
    QString key;      // the holder's key, normally the column it fills and is filled from
    QString caption;  // the caption line above the input; empty: none
    FieldKind kind = FieldKind::Text;
    QString hint;       // empty: the caption
    QString list;       // PickList: the name of its pick-list ("_itemsLithSpec")
    QString pickLabel;  // PickList: the field's label and dialog subject; empty: the caption
    QString searchHint = QStringLiteral("Search option");  // PickList: the choice dialog's search hint
    int slot = 0;                                          // the slot block the field belongs to; 0: none
    bool fillOnEdit = false;                               // the edit fill sets it from the stored column its key names
    ProfileRule profile = ProfileRule::None;
    QString profileKey;                   // empty: the key
    bool emptyCaptionWhenHidden = false;  // a hidden field leaves an empty caption line
    bool clearAfterSave = false;
    bool clearAfterUpdate = false;
    bool callsTabChanged = false;   // each change by the user calls onTabChanged (pick-lists always do)
    bool fillSetsDateTime = false;  // Date: the edit fill also takes the stored time of day
    // Date: a stored value that reads as no date (empty, NULL, any other text) empties the field
    // and leaves the tab without a date, so Update never writes another row's date into this one.
    bool unreadableFillEmpties = false;
    bool startsUnset = false;  // Date: no date at start (else the moment the state started)
    QString pickerFrom;        // Date: the date field whose date is the picker's first day
    bool required = false;     // "Field is required" shows at the input while it is blank
    std::optional<LiveLimit> liveLimit;
    FieldIcon icon = FieldIcon::None;

    // The interval's fields, filled on edit.
    static FieldSpec geolFrom();
    static FieldSpec geolTo();
    static FieldSpec input(const QString& key, const QString& caption, FieldKind kind = FieldKind::Text);
    static FieldSpec pickList(const QString& key, const QString& caption, const QString& list);
    static FieldSpec date(const QString& key, const QString& caption);
    static FieldSpec divider();
    static FieldSpec slotPicker();

    FieldSpec& withHint(const QString& value);
    FieldSpec& withPickLabel(const QString& value);
    FieldSpec& withSearchHint(const QString& value);
    FieldSpec& inSlot(int value);
    FieldSpec& filledOnEdit();
    FieldSpec& profileDriven(ProfileRule rule = ProfileRule::Field, const QString& key = QString());
    FieldSpec& leavesEmptyCaption();
    FieldSpec& clearedAfterSave();
    FieldSpec& clearedAfterUpdate();
    FieldSpec& clearedAfterBoth();
    FieldSpec& callingTabChanged();
    FieldSpec& fillingDateTime();
    FieldSpec& emptiedByUnreadableFill();
    FieldSpec& startingUnset();
    FieldSpec& pickedFrom(const QString& dateKey);
    FieldSpec& requiredField();
    FieldSpec& clearedLiveAbove(double value, const QString& text);
    FieldSpec& clearedLiveAboveDepth(const QString& text);
    FieldSpec& withIcon(FieldIcon value);

    QString shownHint() const { return hint.isEmpty() ? caption : hint; }
    QString shownPickLabel() const { return pickLabel.isEmpty() ? caption : pickLabel; }
    QString shownProfileKey() const { return profileKey.isEmpty() ? key : profileKey; }
    bool hasHolder() const { return kind != FieldKind::Divider && kind != FieldKind::SlotPicker; }
};

// Where a pick-list comes from.
struct PickListSpec {
    enum class Source {
        Catalog,       // DBKelmaro::fnRegistrosValueLabelIcon on `catalog`
        Geologists,    // the geologists of the collar's company (fnRegistrosValueGeolog)
        Standards,     // the standards of the collar's company (fnRegistrosValueLabelIcon3)
        RockStrength,  // cat_rock_strength by name (fnRegistrosValueLabelIconRockStrength)
    };

    QString name;  // "_itemsLithSpec"
    Source source = Source::Catalog;
    QString catalog;
    bool favouritesFirst = true;  // Catalog: ordered by "repetitions", favourites first

    static PickListSpec catalogList(const QString& name, const QString& catalog, bool favouritesFirst = true);
    static PickListSpec of(const QString& name, Source source);
};

// Whether a row map is built for ADD ROW or for Update.
enum class MapMode { Save, Update };

// One key of the row map, in order, and how its value comes from the form.
struct MapEntry {
    enum class Conv {
        Text,              // the holder's text as typed
        Fixed3OrText,      // three decimals when the text is a number, else the text as typed
        Fixed3OrNull,      // three decimals when the text is a number, else NULL
        Double,            // the parsed number; NULL when the text is no number (empty included)
        DoubleEmptyZero,   // 0.0 for an empty text, the parsed number, else NULL
        Integer,           // the whole number; NULL when the text is no whole number
        IntegerEmptyZero,  // 0 for an empty text, the whole number, else NULL
        DateTime,          // the field's date-time as "yyyy-MM-dd HH:mm:ss.zzz"; "" without a date
        DateTimeOrNull,    // the same; the text "null" without a date
        DateTimeOrNone,    // the same; NULL without a date
        Custom,            // TabState::customValue() decides
    };

    QString key;
    QString field;      // the holder it reads; empty for the collar id and constants
    QVariant constant;  // the value when there is no field and it is not the collar id
    bool collarId = false;
    Conv save = Conv::Text;
    Conv update = Conv::Text;
    bool inSave = true;
    bool inUpdate = true;

    static MapEntry collar(const QString& key = QStringLiteral("IdCollar"));
    static MapEntry text(const QString& key, const QString& field = QString());
    static MapEntry converted(const QString& key, Conv save, Conv update);
    static MapEntry custom(const QString& key);
    static MapEntry fixed(const QString& key, const QVariant& value);

    MapEntry& saveOnly();
    MapEntry& updateOnly();
    Conv conv(MapMode mode) const { return mode == MapMode::Save ? save : update; }
    bool in(MapMode mode) const { return mode == MapMode::Save ? inSave : inUpdate; }
};

// One listed record: the model's fields by their result keys.
struct ListRecord {
    qint64 id = 0;
    Row fields;

    QVariant value(const QString& key) const { return fields.value(key); }
    QString text(const QString& key) const;
    double number(const QString& key) const;
};

// The record model behind the list and the delete.
struct RecordSource {
    std::function<std::vector<ListRecord>(qint64 collarId)> list;
    std::function<int(qint64 id)> remove;
    const RecordTable* table = nullptr;  // the model's table, collar column and catalog joins
    QStringList fields;                  // the model's fields (a record's keys), in order

    // A source on a record model (LithologyModel, ...): its fields become the record's keys.
    template <class Model>
    static RecordSource of() {
        RecordSource source;
        source.list = [](qint64 collarId) {
            std::vector<ListRecord> records;
            Rows listed = Model().fnListarCampos(collarId);
            records.reserve(listed.size());
            for (Row& fields : listed) {
                const qint64 id = fields.value(RecordTable::idColumn()).toLongLong();
                records.push_back(ListRecord{id, std::move(fields)});
            }
            return records;
        };
        source.remove = [](qint64 id) { return Model().fnEliminarRegistro(id); };
        source.table = &Model::layout().table();
        for (const auto& field : Model::layout().reader().fields()) source.fields << field.key;
        return source;
    }
};

// One column of the list.
struct ColumnSpec {
    // How a cell shows the record's value under `key`; Custom: `cell` makes the text.
    enum class Format { Text, Fixed3, Shortest, Custom };

    QString header;
    QString key;
    Format format = Format::Custom;
    std::function<QString(const ListRecord&)> cell;
    bool geolFromColour = false;  // coloured by the tab's cell rule
    Qt::Alignment alignment = Qt::AlignCenter;

    ColumnSpec& aligned(Qt::Alignment value) {
        alignment = value;
        return *this;
    }

    // The text of the cell of a value under the key (the Text, Fixed3 and Shortest formats).
    QString textOf(const QVariant& value) const;

    static ColumnSpec text(const QString& header, const QString& key);
    static ColumnSpec fixed3(const QString& header, const QString& key);
    static ColumnSpec shortest(const QString& header, const QString& key);
    // The GeolFrom cell, with three decimals or (shortestText) as a double, coloured.
    static ColumnSpec geolFrom(const QString& header = QStringLiteral("GeolFrom"), bool shortestText = false);
    static ColumnSpec custom(const QString& header, std::function<QString(const ListRecord&)> cell);
};

// The GeolFrom cell colour rules: black when the cell continues the previous row.
enum class CellRule {
    A,  // equal to lastGeolTo; or, on the first row, equal to 0
    B,  // equal to lastGeolTo
    C,  // equal to lastGeolTo, or the first row
};

// The interval rules a tab follows.
struct IntervalSpec {
    enum class Flags { FromAndTo, ToOnly, None };
    enum class Prefill {
        AfterLastRow,  // the last row's GeolTo, when it is not 0
        EachNonZero,   // every row's GeolTo that is not 0: the last non-zero one
        None,
    };
    enum class Gap { Always, WhenLastAboveZero, None };
    // HardGeolTo: a GeolTo beyond the collar's depth is refused (no depth warnings).
    enum class Depth { Warnings, HardGeolTo, None };
    enum class GeolFromAfterSave { Reload, TypedGeolTo };

    Flags flags = Flags::FromAndTo;
    bool geolToInvalidAboveDepth = false;  // the GeolTo flag also holds beyond the collar's depth
    CellRule rule = CellRule::A;
    bool resetGeolFromBeforeReload = false;
    Prefill prefill = Prefill::AfterLastRow;
    // The interval checks of ADD ROW, which the frame runs whatever checks the tab adds
    // (numbers and order always).
    Depth depth = Depth::Warnings;
    Gap gap = Gap::Always;
    bool overlap = true;
    GeolFromAfterSave geolFromAfterSave = GeolFromAfterSave::Reload;
};

// What a save or update does with warnings.
enum class Confirmation {
    Blocking,      // the Confirmation alert, Ok only; nothing stored
    RecordAnyway,  // Ok stores the row, Cancel nothing
};

// Which checks the update runs.
enum class UpdateCheck {
    SaveChecks,    // validateUpdate runs validateRequired in edit mode (no gap or overlap)
    NumericGuard,  // only GeolFrom and GeolTo numeric, in interval tabs; nothing in the others
};

// The slot picker of the geology tabs: n groups of inputs shown one at a time.
struct SlotPickerSpec {
    enum class Items {
        Fixed,        // {"value": "1", "label": itemLabel.arg(1)} up to n, from the start
        FromProfile,  // one item per profile field named profileField.arg(k), k a number (1..n)
    };

    int count = 0;
    QString caption;      // inside the field: "Choose a lithology"
    QString dialogTitle;  // "Pick a lithology to add"
    Items items = Items::Fixed;
    QString itemLabel;     // Fixed: "Lithology %1"
    QString profileField;  // FromProfile: "AltMineral%1"
    QString initialSlot = QStringLiteral("1");
    bool resetAfterSave = true;

    // The key or caption of slot n's input: key("Lith%1Abund", 3) is "Lith3Abund".
    static QString key(const char* pattern, int slot) { return QString::fromLatin1(pattern).arg(slot); }
};

// A whole tab.
struct TabDescription {
    QString table;       // "tb_lithology"
    QString title;       // "Lithology Tab"
    QString objectName;  // of the tab's view: "lithologyTab"
    std::vector<PickListSpec> pickLists;
    std::vector<FieldSpec> fields;  // the form, top to bottom
    std::vector<MapEntry> rowMap;   // the row map, keys in order
    std::vector<ColumnSpec> columns;
    int minimumTableWidth = 600;
    RecordSource records;
    std::optional<IntervalSpec> interval;
    std::optional<SlotPickerSpec> slotGroups;
    bool usesProfile = true;  // fnCargarTabs reads the viewing profile
    Confirmation confirmation = Confirmation::Blocking;
    UpdateCheck updateCheck = UpdateCheck::SaveChecks;
    bool updateClearsFocus = false;   // Update takes the keyboard focus out of the form first
    bool overlayBeforeChecks = true;  // ADD ROW shows the overlay before its checks, else only to store
    // A tab without a row list (the collar's own form): no data table and no edit mode, one button.
    bool listed = true;
    QString addRowText = TabTexts::addRow();
    QString addRowObjectName = QStringLiteral("addRowButton");
    QString savedText;    // "Lithology data has been saved successfully"
    QString updatedText;  // "Lithology data has been updated successfully"
    QString editEntryText = QStringLiteral("Edit record");

    // What a screen reader calls the tab's row table: its title without the closing " Tab",
    // then " rows" ("Lithology rows"), so that each tab's table is told from the others.
    QString rowsName() const;
    const FieldSpec* field(const QString& key) const;
};

}  // namespace kelmaro
