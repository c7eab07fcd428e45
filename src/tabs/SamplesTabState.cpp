/*
 * Describes the samples form, its stored row and its list, and proposes the next sample id. Two
 * tables of water descriptors and field measurements drive loops that append their entries to the
 * form, the row and the list, so the three stay in step. After a reload the last record's id is
 * remembered and, unless a row is being edited, its successor is written into the form. The tab's
 * own checks refuse a duplicate sample id at the first stage and test the sampling date at the
 * last. An invalid GeolTo also colours a group of other inputs.
 */
#include "tabs/SamplesTabState.h"

#include "support/DateText.h"
#include "tabs/IntervalRules.h"

#include <QRegularExpression>
#include <limits>

namespace kelmaro {

namespace {

const QString kSampleId = QStringLiteral("idSample");
const QString kDispatchDate = QStringLiteral("DispatchDate");
const QString kSampDate = QStringLiteral("Samp_Date");

// One shape serves both tables below, so the meaning of the last two members depends on the table.
// The catalog pointer is null for measurements, and the loops over them do not read it.
struct Named {
    const char* key;
    const char* caption;
    const char* list;     // pick-lists: the list; measurements: the hint
    const char* catalog;  // pick-lists: the catalog; measurements: unused
};

// The seven water descriptors, each a catalog pick-list.
const Named kWater[] = {
    {"WaterSampType", "WaterSampType", "_itemsWaterSampType", "cat_watersamptype"},
    {"WaterContainer", "WaterContainer", "_itemsWaterContainer", "cat_watercontainer"},
    {"WaterWellType", "WaterWellType", "_itemsWaterWellType", "cat_waterwelltype"},
    {"WaterSampEquip", "WaterSampEquip", "_itemsWaterSampEquip", "cat_watersampequip"},
    {"WaterVolume", "WaterVolume", "_itemsWaterVolume", "cat_watervolume"},
    {"WaterColor", "WaterColor", "_itemsWaterColor", "cat_watercolor"},
    {"WaterSmell", "WaterSmell", "_itemsWaterSmell", "cat_watersmell"},
};

// The seven field measurements: caption and hint.
const Named kMeasurements[] = {
    {"Conductivity_Field", "Conductivity", "Conductivity", nullptr},
    {"TDS_Field", "TDS_Field", "TDS_Field", nullptr},
    {"Temp_Field", "Temp_Field", "Temp_Field", nullptr},
    {"pH_Field", "pH_Field", "pH_Field", nullptr},
    {"Eh_Field", "Eh_Field", "Eh_Field", nullptr},
    {"Density_Field", "Density_Field", "Density_Field", nullptr},
    {"NaCl_Field", "NaCl_Field", "NaCl_Field", nullptr},
};

QString latin(const char* text) {
    return QString::fromLatin1(text);
}

// The inputs the GeolTo flag fills red besides GeolTo itself.
bool turnsRed(const QString& key) {
    // DisparchID is the key as the field list, the row map and the columns spell it. Another
    // spelling here would match no field, and the input would keep its ordinary colour.
    if (key == QStringLiteral("DisparchID") || key == QStringLiteral("Sample_Mass")) return true;
    // The keys come from the table, so a measurement added there takes the colour without a change
    // here.
    for (const Named& m : kMeasurements) {
        if (key == latin(m.key)) return true;
    }
    return false;
}

FieldSpec profilePick(const QString& key, const QString& caption, const QString& list) {
    return FieldSpec::pickList(key, caption, list).filledOnEdit().profileDriven().leavesEmptyCaption();
}

// Clearing is not part of this shape: a field built here keeps its value after a save unless the
// caller adds the setting, as Sample_Mass does.
FieldSpec decimal(const QString& key, const QString& caption, const QString& hint) {
    return FieldSpec::input(key, caption, FieldKind::Decimal)
        .withHint(hint)
        .filledOnEdit()
        .profileDriven()
        .leavesEmptyCaption();
}

// A stored date-time as the list shows it; "0000-00-00" for anything that is no date-time.
ColumnSpec dateColumn(const QString& header, const QString& key) {
    // The key is captured by value because the function outlives this call; a captured reference
    // to the parameter would dangle by the time a record is shown.
    return ColumnSpec::custom(header, [key](const ListRecord& record) {
        const QDateTime value = DateText::read(record.text(key));
        return value.isValid() ? DateText::display(value.date()) : QStringLiteral("0000-00-00");
    });
}

}  // namespace

TabDescription SamplesTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Samples Tab");
    d.objectName = QStringLiteral("samplesTab");
    d.savedText = QStringLiteral("Samples data has been saved successfully");
    d.updatedText = QStringLiteral("Samples data has been updated successfully");
    d.confirmation = Confirmation::RecordAnyway;
    // The update checks nothing but keeps what is no number out of GeolFrom and GeolTo.
    d.updateCheck = UpdateCheck::NumericGuard;
    d.minimumTableWidth = 4000;

    d.pickLists = {
        PickListSpec::catalogList(QStringLiteral("_itemsAquifer"), QStringLiteral("cat_aquifer")),
        PickListSpec::catalogList(QStringLiteral("_itemsLab"), QStringLiteral("cat_lab")),
        PickListSpec::catalogList(QStringLiteral("_itemsDrillSampType"), QStringLiteral("cat_drillsamptype")),
        PickListSpec::of(QStringLiteral("_itemsSamplers"), PickListSpec::Source::Geologists),
    };
    // The water lists are appended after the assignment above, which would otherwise overwrite
    // them. Their names must equal those the water fields ask for, and both come from the same
    // table row.
    for (const Named& w : kWater) d.pickLists.push_back(PickListSpec::catalogList(latin(w.list), latin(w.catalog)));

    // Members not set here, such as the flags and the treatment of GeolFrom after a save, keep the
    // defaults of IntervalSpec.
    IntervalSpec interval;
    interval.rule = CellRule::A;
    interval.prefill = IntervalSpec::Prefill::AfterLastRow;
    interval.depth = IntervalSpec::Depth::Warnings;
    interval.gap = IntervalSpec::Gap::Always;
    interval.overlap = true;
    d.interval = interval;

    d.fields = {
        FieldSpec::geolFrom(),
        FieldSpec::geolTo().clearedAfterBoth(),
        FieldSpec::input(kSampleId, QStringLiteral("SampleId"), FieldKind::Decimal).filledOnEdit(),
        profilePick(QStringLiteral("Aquifer"), QStringLiteral("Aquifer"), QStringLiteral("_itemsAquifer")),
        FieldSpec::input(QStringLiteral("Samp_Comments"), QString(), FieldKind::MultiLine)
            .withHint(QStringLiteral("Comments"))
            .withIcon(FieldIcon::Comment)
            .filledOnEdit()
            .profileDriven()
            .callingTabChanged()
            .clearedAfterSave(),
        profilePick(QStringLiteral("Lab"), QStringLiteral("Lab"), QStringLiteral("_itemsLab")),
        FieldSpec::input(QStringLiteral("DisparchID"), QStringLiteral("Dispatch ID")).filledOnEdit(),
        // A stored date that reads as no date empties its field, so that Update writes no other
        // row's date into this one.
        FieldSpec::date(kDispatchDate, QStringLiteral("Dispatch Date"))
            .filledOnEdit()
            .callingTabChanged()
            .fillingDateTime()
            .emptiedByUnreadableFill(),
        profilePick(QStringLiteral("Drill_SampleType"), QStringLiteral("DrillSampType"),
                    QStringLiteral("_itemsDrillSampType")),
        decimal(QStringLiteral("Sample_Mass"), QStringLiteral("Sample_Mass"), QStringLiteral("Sample_Mass"))
            .clearedAfterSave(),
        profilePick(QStringLiteral("Sampler"), QStringLiteral("Sampler"), QStringLiteral("_itemsSamplers")),
        FieldSpec::date(kSampDate, QStringLiteral("Samp_Date"))
            .filledOnEdit()
            .callingTabChanged()
            .fillingDateTime()
            .emptiedByUnreadableFill(),
    };
    for (const Named& w : kWater) {
        d.fields.push_back(profilePick(latin(w.key), latin(w.caption), latin(w.list)));
    }
    for (const Named& m : kMeasurements) {
        // A local copy is taken so that its clearing flag can be set from the key before it joins
        // the list.
        FieldSpec field = decimal(latin(m.key), latin(m.caption), latin(m.list));
        // Conductivity and TDS start empty for the next sample; the other readings stay.
        field.clearAfterSave =
            field.key == QStringLiteral("Conductivity_Field") || field.key == QStringLiteral("TDS_Field");
        d.fields.push_back(field);
    }

    // The two dates are converted differently: the dispatch date may be stored as null, while the
    // sampling date uses the conversion without that choice and is the one ownChecks tests.
    d.rowMap = {
        MapEntry::collar(),
        MapEntry::text(QStringLiteral("GeolFrom")),
        MapEntry::text(QStringLiteral("GeolTo")),
        MapEntry::fixed(QStringLiteral("Chk"), QVariant::fromValue<qint64>(0)),
        MapEntry::text(kSampleId),
        MapEntry::text(QStringLiteral("Aquifer")),
        MapEntry::text(QStringLiteral("Samp_Comments")),
        MapEntry::text(QStringLiteral("Lab")),
        MapEntry::text(QStringLiteral("DisparchID")),
        MapEntry::converted(kDispatchDate, MapEntry::Conv::DateTimeOrNull, MapEntry::Conv::DateTimeOrNull),
        MapEntry::text(QStringLiteral("Drill_SampleType")),
        MapEntry::text(QStringLiteral("Sample_Mass")),
        MapEntry::text(QStringLiteral("Sampler")),
        MapEntry::converted(kSampDate, MapEntry::Conv::DateTime, MapEntry::Conv::DateTime),
    };
    for (const Named& w : kWater) d.rowMap.push_back(MapEntry::text(latin(w.key)));
    for (const Named& m : kMeasurements) d.rowMap.push_back(MapEntry::text(latin(m.key)));
    // No status_sync: the insert sets it.
    d.rowMap.push_back(MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)));

    d.columns = {
        ColumnSpec::geolFrom(),
        ColumnSpec::fixed3(QStringLiteral("GeolTo"), QStringLiteral("GeolTo")),
        ColumnSpec::text(QStringLiteral("SampleId"), kSampleId),
        ColumnSpec::text(QStringLiteral("Aquifer"), QStringLiteral("AquiferName")),
        ColumnSpec::text(QStringLiteral("SampComments"), QStringLiteral("Samp_Comments")),
        ColumnSpec::text(QStringLiteral("Lab"), QStringLiteral("Lab")),
        ColumnSpec::text(QStringLiteral("DispatchID"), QStringLiteral("DisparchID")),
        dateColumn(QStringLiteral("DispatchDate"), kDispatchDate),
        ColumnSpec::text(QStringLiteral("DrillSampType"), QStringLiteral("DrillSampTypeName")),
        ColumnSpec::text(QStringLiteral("SampMass"), QStringLiteral("Sample_Mass")),
        ColumnSpec::text(QStringLiteral("Sampler"), QStringLiteral("SamplerName")),
        dateColumn(QStringLiteral("SampDate"), kSampDate),
    };
    for (const Named& w : kWater) {
        // The list shows a descriptor's name, not its stored value: the header WaterColor reads
        // the record's WaterColorName.
        d.columns.push_back(ColumnSpec::text(latin(w.key), latin(w.key) + QStringLiteral("Name")));
    }
    // Measurements are plain values with no catalog behind them, so header and record key are the
    // same.
    for (const Named& m : kMeasurements) d.columns.push_back(ColumnSpec::text(latin(m.key), latin(m.key)));
    return d;
}

// Returns the whole number after the given id as decimal text, or nothing when the id is no whole
// number or has no successor. "1041" gives "1042", "-5" gives "-4" and "0x1F", which is 31, gives
// "32"; "A12" gives nothing.
std::optional<QString> SamplesTabState::getNextSample(const QString& idSample) {
    // Group 1 is the sign, group 2 the hexadecimal digits without their prefix and group 3 the
    // decimal digits. The anchors refuse an id with other characters before or after the number.
    // Being static, the pattern is built once.
    static const QRegularExpression whole(QStringLiteral("^([+-]?)(?:0[xX]([0-9a-fA-F]+)|([0-9]+))$"));
    const QRegularExpressionMatch match = whole.match(idSample.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const bool hex = !match.captured(2).isEmpty();
    bool ok = false;
    // The sign is joined to the bare digits because the prefix stands between them in the text:
    // "-0x10" becomes "-10", which base 16 reads as -16, and the result is "-15".
    const QString digits = match.captured(1) + (hex ? match.captured(2) : match.captured(3));
    const qint64 value = digits.toLongLong(&ok, hex ? 16 : 10);
    // A number too long for 64 bits clears ok. The largest value still converts, but adding one to
    // it would overflow a signed integer, which is undefined in C++, so it is turned away first.
    if (!ok || value == std::numeric_limits<qint64>::max()) return std::nullopt;
    return QString::number(value + 1);
}

// The extra inputs follow the GeolTo flag alone, not their own content; once GeolTo is valid again
// they return to the ordinary fill. Other fields keep the base class's colour.
QColor SamplesTabState::fieldColor(const FieldSpec& field) const {
    if (turnsRed(field.key)) return geolToInvalid() ? IntervalRules::red() : IntervalRules::white70();
    return TabState::fieldColor(field);
}

// Acts at two stages only, and the frame's interval warnings fall between them. The update runs
// under the numeric guard and checks nothing here, so an edited row is not refused for carrying
// its own sample id.
void SamplesTabState::ownChecks(CheckStage stage, CheckRun& run) {
    if (stage == CheckStage::First) {
        // The duplicate test comes first, whatever else the form holds, and counts the samples
        // deleted here but not yet uploaded.
        const bool duplicate = SamplesModel().existeSample(run.text(kSampleId), collarId());
        run.hard(duplicate, QStringLiteral("Sample ID is duplicate."), QStringLiteral("Incorrect Data"));
    }
    // After the warnings: a failing date check ends the save with its alert alone.
    if (stage == CheckStage::Last) run.dateChecks(kSampDate);
}

void SamplesTabState::afterReload(const std::vector<ListRecord>& records) {
    // An empty list leaves the remembered id unchanged, so the numbering goes on from the last id
    // seen. The id is also remembered during an edit, although the form is then left alone.
    if (!records.empty()) lastSampleId_ = records.back().text(kSampleId);
    // A row loaded for editing keeps its own sample id.
    if (lastSampleId_.isEmpty() || editMode()) return;
    // With "1041" in the last record the form receives "1042". An id that cannot be counted on
    // leaves the field's present text in place.
    if (const auto next = getNextSample(lastSampleId_)) setText(kSampleId, *next);
}

}  // namespace kelmaro
