/*
 * Describes the lithology form and converts its abundances between the typed percentage and the
 * stored code. Five slots are generated with the same set of parts, and their abundances are
 * marked as custom in the row map. That mark leads a value through customValue() to
 * abundanceCode() when a row is built, while fillText() and abundanceText() undo the step when a
 * row is edited. The checks work on the codes, not on the typed percentages, so a change to the
 * offset of 2 must be made in all three places.
 */
#include "tabs/LithologyTabState.h"

#include "support/NumberText.h"
#include "tabs/IntervalRules.h"

#include <QRegularExpression>
#include <cmath>

namespace kelmaro {

namespace {

// The slot picker, the generated fields and the checks all follow this count, but isAbundance()
// has its range 1 to 5 written out in the pattern and must be changed with it.
const int kSlots = 5;
// Above this a typed whole number is plainly no percentage; its code is not worked out.
const qint64 kLargest = 1000000000;

// Anchored at both ends, so that Lith1Spec or a longer key is left to the base class.
bool isAbundance(const QString& key) {
    static const QRegularExpression pattern(QStringLiteral("^Lith[1-5]Abund$"));
    return pattern.match(key).hasMatch();
}

// A whole percentage as typed: digits, perhaps after a "+" (no minus, no point), white space
// around them allowed.
bool isDigits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\s*\\+?[0-9]+\\s*$"));
    return digits.match(text).hasMatch();
}

// Empty for a text that is not made of digits. Digits alone do not ensure a value either, as the
// parser may give none, so callers test the result.
std::optional<qint64> wholeNumber(const QString& text) {
    return isDigits(text) ? NumberText::parseInteger(text) : std::nullopt;
}

}  // namespace

TabDescription LithologyTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Lithology Tab");
    d.objectName = QStringLiteral("lithologyTab");
    d.savedText = QStringLiteral("Lithology data has been saved successfully");
    d.updatedText = QStringLiteral("Lithology data has been updated successfully");
    d.usesProfile = false;
    d.confirmation = Confirmation::Blocking;
    d.updateCheck = UpdateCheck::SaveChecks;
    d.minimumTableWidth = 5000;

    // Favourites are not put first in this tab.
    d.pickLists = {
        PickListSpec::catalogList(QStringLiteral("_itemsLithologyLocal"), QStringLiteral("cat_lithlocal"), false),
        PickListSpec::catalogList(QStringLiteral("_itemsLithContact"), QStringLiteral("cat_lithcontact"), false),
        PickListSpec::catalogList(QStringLiteral("_itemsLithSpec"), QStringLiteral("cat_lithspec"), false),
        PickListSpec::catalogList(QStringLiteral("_itemsLithMod"), QStringLiteral("cat_lithmod"), false),
        PickListSpec::catalogList(QStringLiteral("_itemsLithColorMod"), QStringLiteral("cat_lithcolormod"), false),
        PickListSpec::catalogList(QStringLiteral("_itemsLithColor"), QStringLiteral("cat_lithcolor"), false),
        PickListSpec::catalogList(QStringLiteral("_itemsLithCategory"), QStringLiteral("cat_lithology_category"),
                                  false),
    };

    IntervalSpec interval;
    interval.flags = IntervalSpec::Flags::FromAndTo;
    // Rule B makes no exception for the first row: a GeolFrom of 0 continues only if the last
    // GeolTo handed in is 0 too.
    interval.rule = CellRule::B;
    interval.prefill = IntervalSpec::Prefill::EachNonZero;
    interval.overlap = false;
    interval.geolFromAfterSave = IntervalSpec::GeolFromAfterSave::TypedGeolTo;
    d.interval = interval;

    SlotPickerSpec slotGroups;
    slotGroups.count = kSlots;
    slotGroups.caption = QStringLiteral("Choose a lithology");
    slotGroups.dialogTitle = QStringLiteral("Pick a lithology to add");
    slotGroups.itemLabel = QStringLiteral("Lithology %1");
    d.slotGroups = slotGroups;

    d.fields = {
        FieldSpec::geolFrom(),
        FieldSpec::geolTo().clearedAfterSave(),
        FieldSpec::input(QStringLiteral("Geology_Comment"), QStringLiteral("Geology Comments"), FieldKind::MultiLine)
            .filledOnEdit()
            .clearedAfterSave(),
        FieldSpec::pickList(QStringLiteral("Lithology_Local"), QStringLiteral("Lithology Local"),
                            QStringLiteral("_itemsLithologyLocal"))
            .filledOnEdit()
            .clearedAfterSave(),
        FieldSpec::pickList(QStringLiteral("LithContact"), QStringLiteral("Lith Contact"),
                            QStringLiteral("_itemsLithContact"))
            .filledOnEdit()
            .clearedAfterSave(),
        FieldSpec::divider(),
        FieldSpec::slotPicker(),
    };
    // The first conversion serves the save and the second the update: "12.5" is saved as typed,
    // but an update writes it as "12.500".
    d.rowMap = {
        MapEntry::collar(),
        MapEntry::converted(QStringLiteral("GeolFrom"), MapEntry::Conv::Text, MapEntry::Conv::Fixed3OrText),
        MapEntry::converted(QStringLiteral("GeolTo"), MapEntry::Conv::Text, MapEntry::Conv::Fixed3OrText),
        MapEntry::text(QStringLiteral("Geology_Comment")),
        MapEntry::text(QStringLiteral("Lithology_Local")),
        MapEntry::text(QStringLiteral("LithContact")),
    };
    d.columns = {
        ColumnSpec::geolFrom(),
        ColumnSpec::fixed3(QStringLiteral("GeolTo"), QStringLiteral("GeolTo")),
        ColumnSpec::text(QStringLiteral("Geology_Comments"), QStringLiteral("Geology_Comment")),
        ColumnSpec::text(QStringLiteral("Lithology_Local"), QStringLiteral("lithLocalName")),
        ColumnSpec::text(QStringLiteral("LithContact"), QStringLiteral("lithContactName")),
    };

    // Slot n: Lith{n}Abund, then its Lith{n}Spec, modifier, colour modifier and colour.
    struct Part {
        const char* key;
        const char* list;
        const char* name;
    };
    // For each part: the field key, its pick list and the key the list column reads. The slot
    // number replaces %1, so slot 2 gets Lith2Spec and lithSpec2Name.
    const Part parts[] = {
        {"Lith%1Spec", "_itemsLithSpec", "lithSpec%1Name"},
        {"Lith%1Mod", "_itemsLithMod", "lithMod%1Name"},
        {"Lith%1ColorMod", "_itemsLithColorMod", "lithColorMod%1Name"},
        {"Lith%1Color", "_itemsLithColor", "lithColor%1Name"},
    };
    // Counts from 1 because the number becomes part of the keys. Each slot adds five fields, five
    // map entries and five columns, abundance first, which makes 25 of each.
    for (int n = 1; n <= kSlots; ++n) {
        const QString abund = SlotPickerSpec::key("Lith%1Abund", n);
        d.fields.push_back(
            FieldSpec::input(abund, abund, FieldKind::Digits).inSlot(n).filledOnEdit().clearedAfterSave());
        // A custom entry reaches customValue(), which stores the code. A plain text entry would
        // store the percentage without the added 2.
        d.rowMap.push_back(MapEntry::custom(abund));
        d.columns.push_back(ColumnSpec::text(abund, SlotPickerSpec::key("lithAbund%1Name", n)));
        for (const Part& part : parts) {
            const QString key = SlotPickerSpec::key(part.key, n);
            d.fields.push_back(FieldSpec::pickList(key, key, QString::fromLatin1(part.list))
                                   .inSlot(n)
                                   .filledOnEdit()
                                   .clearedAfterSave());
            d.rowMap.push_back(MapEntry::text(key));
            d.columns.push_back(ColumnSpec::text(key, SlotPickerSpec::key(part.name, n)));
        }
    }

    d.fields.push_back(FieldSpec::divider());
    d.fields.push_back(FieldSpec::pickList(QStringLiteral("Lithology_Category"), QStringLiteral("Lith Category"),
                                           QStringLiteral("_itemsLithCategory"))
                           .filledOnEdit()
                           .clearedAfterSave());
    // Added after the loop so that the category and status follow the slots in the row map.
    d.rowMap.push_back(MapEntry::text(QStringLiteral("Lithology_Category")));
    d.rowMap.push_back(MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)));
    d.columns.push_back(ColumnSpec::text(QStringLiteral("LithCategory"), QStringLiteral("lithologyCategoryName")));
    return d;
}

QString LithologyTabState::abundanceCode(const QString& typed) {
    if (typed.isEmpty()) return QStringLiteral("0");
    const auto value = wholeNumber(typed);
    // A text such as "12.5" goes back unchanged and fails the digits test in ownChecks(). A number
    // above the limit also goes back unchanged and is refused there as greater than 100.
    if (!value || *value > kLargest) return typed;
    return QString::number(*value + 2);
}

std::optional<QString> LithologyTabState::abundanceText(const QVariant& stored) {
    if (stored.isNull()) return QString();
    const auto value = NumberText::parse(IntervalRules::storedText(stored));
    // Code 0 is what an empty field is stored as, so it must fill as empty and not as "-2".
    // Without its own case, 103 would fill as "101".
    if (!value || *value == 0 || *value == 103) return QString();
    // A REAL column gives 52.0 back for a stored 52; 52.5 is no code at all.
    if (std::trunc(*value) != *value || std::fabs(*value) > kLargest) return std::nullopt;
    // The limit tested just before keeps this cast within the range of qint64. A stored 52.0
    // becomes 52 and fills as "50".
    return QString::number(static_cast<qint64>(*value) - 2);
}

// The mode plays no part for an abundance, so save and update store the same code. Other custom
// entries go to the base class.
QVariant LithologyTabState::customValue(const MapEntry& entry, MapMode mode) const {
    if (isAbundance(entry.key)) return abundanceCode(text(entry.field));
    return TabState::customValue(entry, mode);
}

// The reverse of customValue(): a typed "50" is stored as 52 and filled as "50" again. Without it
// the code itself would appear in the field, and the next update would add 2 once more.
std::optional<QString> LithologyTabState::fillText(const FieldSpec& field, const QVariant& stored) const {
    if (isAbundance(field.key)) return abundanceText(stored);
    return TabState::fillText(field, stored);
}

void LithologyTabState::ownChecks(CheckStage stage, CheckRun& run) {
    // The abundances are tested before the interval's order.
    if (stage != CheckStage::AfterNumbers) return;
    // Adds up real percentages, with the offset of each code taken off again.
    qint64 sum = 0;
    for (int n = 1; n <= kSlots; ++n) {
        // This is the code made by abundanceCode(), which is why the limit below is 102 for a
        // typed 100. An empty slot arrives as "0" and passes both tests.
        const QString code = run.text(SlotPickerSpec::key("Lith%1Abund", n));
        // A text the code keeps as typed is no whole percentage (a sign, a point, letters):
        // refused, so that no code stands for something the user did not mean.
        const bool digits = isDigits(code);
        const auto value = wholeNumber(code);
        run.hard(!digits, QStringLiteral("The Lith%1Abund data must be a whole number from 0 to 100.").arg(n));
        // Digits without a value are a number too large to parse, so they get this message as
        // well. The digits condition keeps a text like "12.5" from being reported twice. A typed
        // "101" arrives as 103 and is refused.
        run.hard(digits && (!value || *value > 102),
                 QStringLiteral("The Lith%1Abund data cannot be greater than 100.").arg(n));
        // Code 0 is an empty slot and must be skipped, or it would take 2 off the sum. Codes over
        // the limit are left out, as they already have their own message. With 60, 30 and three
        // empty slots the codes 62 and 32 add up to 90.
        if (value && *value != 0 && *value <= 102) sum += *value - 2;
    }
    // Exactly 100 passes and so does any lower sum; 60 and 50 make 110 and are refused.
    run.hard(sum > 100, QStringLiteral("The LithAbund sum must not exceed 100."));
}

}  // namespace kelmaro
