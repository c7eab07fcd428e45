/*
 * Drives the collar form from one table of columns. describe() turns each entry into a field and a
 * row map entry, fnLlenarCollar() copies the stored row into the form through the same entries,
 * and updateCollarData() checks the form and writes it back to the row with this collar's id.
 * Loading starts from afterStart(). The keys hold these parts together: the special cases in
 * describe(), formText() and ownChecks() name them as text, so a key renamed in the table must be
 * renamed there too.
 */
#include "tabs/CollarTabState.h"

#include "support/DateText.h"
#include "support/Log.h"
#include "tabs/IntervalRules.h"
#include "tabs/TabTexts.h"
#include "tabs/TabUi.h"

#include <QPointer>
#include <exception>

namespace kelmaro {

namespace {

const QString kTable = QString::fromLatin1(CollarModel::kTable);
const QString kDateStart = QStringLiteral("DateStart");
const QString kDateEnd = QStringLiteral("DateEnd");

// One of the 29 fields, in the order of the form and of the row map.
struct Column {
    const char* key;
    const char* caption;
    enum Kind { Pick, Date, Number, Text, Comment } kind;
    // A pointer to a member, so one loop can read any of the fields with collar.*(column.value)
    // instead of a line for each.
    QVariant CollarModel::*value;   // the model field it is filled from (dates: read apart)
    const char* list = nullptr;     // Pick: the pick-list
    const char* catalog = nullptr;  // Pick: its catalog; none: the collar company's geologists
    bool required = false;          // Number: the input's own required check
};

// The table is built on the first call and kept for the life of the program, so references to its
// entries stay valid.
const std::vector<Column>& columns() {
    using M = CollarModel;
    static const std::vector<Column> all = {
        {"Campaign", "Campaign", Column::Pick, &M::Campaign, "_itemsCampaign", "cat_campaign"},
        {"Country", "Country", Column::Pick, &M::Country, "_itemsCountry", "cat_country"},
        {"Geologist", "Geologist", Column::Pick, &M::Geologist, "_itemsGeologist", nullptr},
        {"DateStart", "Date Start", Column::Date, &M::DateStart},
        {"DateEnd", "Date End", Column::Date, &M::DateEnd},
        {"Depth", "Total Depth", Column::Number, &M::Depth, nullptr, nullptr, true},
        {"CoordSyst", "Coordinate Method", Column::Pick, &M::CoordSyst, "_itemsCoordMethod", "cat_coordsyst"},
        {"East", "East", Column::Number, &M::East, nullptr, nullptr, true},
        {"North", "North", Column::Number, &M::North, nullptr, nullptr, true},
        {"Elevation", "Elevation", Column::Number, &M::Elevation, nullptr, nullptr, true},
        {"RLOrthometric", "RL Orthometric", Column::Text, &M::RLOrthometric},
        {"RLEllipsoid", "RL Ellipsoid", Column::Text, &M::RLEllipsoid},
        {"GridName", "Grid Name", Column::Pick, &M::GridName, "_itemsGridName", "cat_gridname"},
        {"Azimuth", "Azimuth", Column::Number, &M::Azimuth, nullptr, nullptr, true},
        {"Azimuth_Method", "Azimuth Method", Column::Pick, &M::Azimuth_Method, "_itemsAzimuthMethod", "cat_surveytype"},
        {"Dip", "Dip", Column::Number, &M::Dip, nullptr, nullptr, true},
        {"DipMethod", "Dip Method", Column::Pick, &M::DipMethod, "_itemsdipMethod", "cat_surveytype"},
        {"DH_Company", "Project Company", Column::Pick, &M::DH_Company, "_itemsProjectCompany",
         "cat_companyexploration"},
        {"Drill_Company", "Drilling Company", Column::Pick, &M::Drill_Company, "_itemsDrillingCompany",
         "cat_companydrill"},
        {"RigID", "Rig ID", Column::Pick, &M::RigID, "_itemsRigID", "cat_rigid"},
        {"DrillType", "Drill type", Column::Pick, &M::DrillType, "_itemsDrillType", "cat_drilltype"},
        {"DiameterType", "Diameter Type", Column::Pick, &M::DiameterType, "_itemsDiameterType", "cat_diametertype"},
        {"CasingSize", "Casing Diameter", Column::Pick, &M::CasingSize, "_itemsCasingDiameter", "cat_casediameter"},
        {"Top_Od_Sulphides", "Top of Sulplhides", Column::Text, &M::Top_Od_Sulphides},
        {"Base_Of_Oxides", "Base of Oxides", Column::Text, &M::Base_Of_Oxides},
        {"Depth_BedRock", "Depth to Bedrock", Column::Text, &M::Depth_BedRock},
        {"WaterPresent", "Water Present", Column::Pick, &M::WaterPresent, "_itemsWaterPresent", "cat_waterpresent"},
        {"WaterTable", "Water Table", Column::Text, &M::WaterTable},
        {"Collar_Comment", "Comments", Column::Comment, &M::Collar_Comment},
    };
    return all;
}

// The order in which the pick-lists are read, one after another.
const char* const kListOrder[] = {
    "_itemsCampaign",      "_itemsCountry",   "_itemsGeologist",      "_itemsCoordMethod",     "_itemsGridName",
    "_itemsAzimuthMethod", "_itemsdipMethod", "_itemsRigID",          "_itemsDiameterType",    "_itemsCasingDiameter",
    "_itemsWaterPresent",  "_itemsDrillType", "_itemsProjectCompany", "_itemsDrillingCompany",
};

QString latin(const char* text) {
    return QString::fromLatin1(text);
}

}  // namespace

TabDescription CollarTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Collar Tab");
    d.objectName = QStringLiteral("collarTab");
    d.listed = false;
    d.usesProfile = false;
    d.addRowText = QStringLiteral("SAVE COLLAR DATA");
    d.addRowObjectName = QStringLiteral("saveCollarDataButton");
    d.savedText = QStringLiteral("Collar data has been saved successfully.");

    // The outer loop follows kListOrder, so the reading order is free of the form's order: the
    // form has Project Company before Rig ID, but _itemsRigID is read before _itemsProjectCompany.
    // A new Pick column also needs its list in kListOrder; otherwise its field would name a
    // pick-list that is not declared.
    for (const char* name : kListOrder) {
        for (const Column& column : columns()) {
            if (column.kind != Column::Pick || qstrcmp(column.list, name) != 0) continue;
            // The geologists are those of the collar's company, in the database's order.
            d.pickLists.push_back(column.catalog ? PickListSpec::catalogList(latin(name), latin(column.catalog))
                                                 : PickListSpec::of(latin(name), PickListSpec::Source::Geologists));
            break;
        }
    }
    for (const Column& column : columns()) {
        const QString key = latin(column.key);
        const QString caption = latin(column.caption);
        FieldSpec field;
        // Plain text is the default; only dates and numbers replace the entry with a converting
        // one.
        MapEntry entry = MapEntry::text(key);
        switch (column.kind) {
            case Column::Pick:
                field = FieldSpec::pickList(key, caption, latin(column.list));
                break;
            case Column::Date:
                field = FieldSpec::date(key, caption);
                entry = MapEntry::converted(key, MapEntry::Conv::DateTimeOrNone, MapEntry::Conv::DateTimeOrNone);
                break;
            case Column::Number:
                // Dip takes a sign, so it is a plain text input.
                field =
                    FieldSpec::input(key, caption, key == QStringLiteral("Dip") ? FieldKind::Text : FieldKind::Decimal);
                entry = MapEntry::converted(key, MapEntry::Conv::Fixed3OrNull, MapEntry::Conv::Fixed3OrNull);
                break;
            case Column::Text:
                field = FieldSpec::input(key, caption);
                break;
            case Column::Comment:
                field = FieldSpec::input(key, caption, FieldKind::MultiLine);
                break;
        }
        // These calls must follow the switch, because each case assigns a whole new FieldSpec and
        // would wipe anything set on the field before.
        field.callingTabChanged();
        if (column.required) field.requiredField();
        d.fields.push_back(field);
        d.rowMap.push_back(entry);
    }
    // A second pass for what single fields need beyond their kind. It changes the finished fields
    // in place, found by key, which keeps the column table free of settings that only one or two
    // entries would use.
    for (FieldSpec& field : d.fields) {
        if (field.key == QStringLiteral("Top_Od_Sulphides")) field.withHint(QStringLiteral("Top of Sulphides"));
        if (field.key == QStringLiteral("Azimuth"))
            field.clearedLiveAbove(360, QStringLiteral("Azimuth out of range (0 to 360)."));
        if (field.key == QStringLiteral("Dip"))
            field.clearedLiveAbove(90, QStringLiteral("Dip out of range (0 to 90)."));
        // The end's picker offers no day before the start; the end starts without a date.
        if (field.key == kDateEnd) field.startingUnset().pickedFrom(kDateStart);
    }
    return d;
}

// The result is not used: when the row cannot be read or does not exist, the form is left unfilled
// and collarLoaded_ is not set.
void CollarTabState::afterStart() {
    fnLlenarCollar(collarId());
}

// Tells a null from an empty text. An empty WaterTable shows "No data" and an empty WaterPresent
// gives "5", while a null in either leaves the field empty. For other keys an empty text stays
// empty, and a text with content passes through unchanged.
QString CollarTabState::formText(const QString& key, const QVariant& stored) {
    static const QStringList notes{QStringLiteral("Top_Od_Sulphides"), QStringLiteral("Base_Of_Oxides"),
                                   QStringLiteral("Depth_BedRock"), QStringLiteral("WaterTable")};
    const QString text = IntervalRules::storedText(stored);
    const bool emptyText = !stored.isNull() && text.isEmpty();
    if (emptyText && notes.contains(key)) return QStringLiteral("No data");
    if (emptyText && key == QStringLiteral("WaterPresent")) return QStringLiteral("5");
    return stored.isNull() ? QString() : text;
}

// Returns true only when a row was found and put into the form. A failed read is logged and
// returns false; a row that is not there also returns false, but without a log line. Both exits
// come before the first field is touched, so the form keeps what it held.
bool CollarTabState::fnLlenarCollar(qint64 id) {
    CollarModel collar;
    try {
        collar = CollarModel().getModel(id);
    } catch (const std::exception& e) {
        errorLine(logUi(), kTable + QStringLiteral(" fnLlenarCollar"), e);
        return false;
    }
    // An id of 0 is how a model without a row is recognised here.
    if (collar.id == 0) return false;
    lockedNow();
    for (const Column& column : columns()) {
        const QString key = latin(column.key);
        const QVariant stored = collar.*(column.value);
        if (column.kind == Column::Date) {
            fillDate(key, stored);
        } else {
            setText(key, formText(key, stored));
        }
    }
    // Set before the signal, so that whoever handles changed() already finds the collar loaded and
    // the fields filled.
    collarLoaded_ = true;
    emit changed();
    return true;
}

// Fills the shown text and the kept date together, or neither. On a later reload a date that is
// null or unreadable therefore leaves the field's earlier value standing.
void CollarTabState::fillDate(const QString& key, const QVariant& stored) {
    const QDateTime value = stored.isNull() ? QDateTime() : DateText::read(stored.toString());
    // No date, or a text that reads as none: the field stays empty and its date as it started
    // (the start: the moment the state started; the end: none).
    if (!value.isValid()) return;
    // The text shows only the day, while setDateTime() receives the full value with its time.
    setText(key, DateText::display(value.date()));
    setDateTime(key, value);
}

// Puts the collar's own rules into the run during the first stage; at any other stage they would
// be added again. Each number is tested for being one before its range is tested, so an empty
// Azimuth gets the numeric message and not the range message. The limits themselves pass: Azimuth
// 0 and 360 and Dip -90 and 90 are accepted, while 360.5 or -91 stops the run.
void CollarTabState::ownChecks(CheckStage stage, CheckRun& run) {
    // No interval: the checks stand alone.
    if (stage != CheckStage::First) return;
    const auto azimuth = run.number(QStringLiteral("Azimuth"));
    const auto dip = run.number(QStringLiteral("Dip"));
    const QString azimuthRange = QStringLiteral("Azimuth out of range (0 to 360).");
    const QString dipRange = QStringLiteral("Dip out of range (0 to +- 90).");
    // The order decides which alert the user sees. With both Depth and East empty only the message
    // for Depth appears, and the one for East follows once Depth is filled in.
    run.hard(!run.number(QStringLiteral("Depth")), QStringLiteral("Please enter the Total Depth (numeric)"))
        .hard(!azimuth, QStringLiteral("Azimuth value will be numeric."))
        .hard(azimuth && *azimuth < 0, azimuthRange)
        .hard(azimuth && *azimuth > 360, azimuthRange)
        .hard(!dip, QStringLiteral("Dip value will be numeric."))
        .hard(dip && *dip < -90, dipRange)
        .hard(dip && *dip > 90, dipRange)
        .hard(!run.number(QStringLiteral("East")), QStringLiteral("Please enter the East (numeric)"))
        .hard(!run.number(QStringLiteral("North")), QStringLiteral("Please enter the North (numeric)"))
        .hard(!run.number(QStringLiteral("Elevation")), QStringLiteral("Please enter the Elevation (numeric)"));
}

// Saves the form over the existing row: build the map, run the checks, write unless locked, then
// tell the listeners, the collar page and the user. A refusal by the checks or a write that does
// not go through ends the coroutine early, with no changed() signal, no callback and no success
// message.
QCoro::Task<> CollarTabState::updateCollarData() {
    QPointer<CollarTabState> self(this);
    if (ui()) ui()->clearFocus();
    OverlayScope overlay = overlayScope();
    // Taken before the wait below, so what is written is the form as it stood when saving began;
    // edits made while the checks await an answer are not part of it.
    Row map = buildRowMap(MapMode::Update);
    if (!co_await checksAllowWrite(runChecks(buildCheckMap(MapMode::Update)), overlay)) co_return;
    // The lock is read at the moment of writing, whatever the button showed.
    const auto change = [&] { return db().fnActualizarRegistro(kTable, map, QStringLiteral("id"), collarId()); };
    if (!writeUnlessLocked(QStringLiteral("update"), overlay, change)) co_return;
    emit changed();
    callTabChanged();
    // The callback runs code outside this class that may destroy the state. QPointer turns null in
    // that case, and going on to message() or description() would then use a deleted object.
    if (!self) co_return;
    message(AlertKind::Success, TabTexts::success(), description().savedText);
}

}  // namespace kelmaro
