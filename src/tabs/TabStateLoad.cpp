// The load sequence (pick-lists, the collar lock, the viewing profile) and the row list.

#include "tabs/TabState.h"

#include "models/CollarModel.h"
#include "support/NumberText.h"
#include "tabs/IntervalRules.h"

namespace kelmaro {

void TabState::loadPickLists() {
    for (const PickListSpec& listSpec : description_.pickLists) {
        PickList items;
        try {
            items = loadPickList(listSpec);
        } catch (const std::exception& e) {
            logFailure(listSpec.name, e);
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

// --- the collar lock -------------------------------------------------------------------------

void TabState::readLock() {
    try {
        const Row collar =
            db_.fnObtenerRegistro(QStringLiteral("id"), QString::fromLatin1(CollarModel::kTable), collarId());
        if (lockValue(collar) && !collarLocked_) {
            collarLocked_ = true;
            updateRowsTappable();
        }
    } catch (const std::exception& e) {
        // No collar row: nothing is locked, and nothing is shown.
        logFailure(QStringLiteral("candado"), e);
    }
}

bool TabState::lockValue(const Row& collar) const {
    const QVariant value = collar.column(QStringLiteral("candado"), CollarModel::posCandado);
    if (value.isNull()) return false;
    // Any value equal to 1 locks: the integer, the real 1.0 and the text "1" alike.
    const auto number = NumberText::parse(IntervalRules::storedText(value));
    return number && *number == 1;
}

bool TabState::lockedNow() {
    readLock();
    return collarLocked_;
}

// --- the viewing profile ---------------------------------------------------------------------

bool TabState::fnCargarTabs() {
    if (!description_.usesProfile || !profileReader_) return true;
    QStringList names;
    try {
        names = profileReader_(collarId(), description_.table);
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("fnCargarTabs"), e);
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

namespace {

const QVariant& valueAt(const ListRecord& record, const QString& key, int& place) {
    static const QVariant none;
    place = record.fields.indexOf(key, place);
    return place >= 0 ? record.fields.valueAt(place) : none;
}

const QString& geolFromKey() {
    static const QString key = QStringLiteral("GeolFrom");
    return key;
}

const QString& geolToKey() {
    static const QString key = QStringLiteral("GeolTo");
    return key;
}

}  // namespace

bool TabState::reload() {
    std::vector<ListRecord> fresh;
    try {
        fresh = description_.records.list ? description_.records.list(collarId()) : std::vector<ListRecord>{};
    } catch (const std::exception& e) {
        // The list and the form stay as they were.
        logFailure(QStringLiteral("list"), e);
        return false;
    }
    const std::optional<IntervalSpec>& interval = description_.interval;
    double last = 0.0;
    std::optional<double> lastNonZero;  // the last row's GeolTo that was not 0
    if (interval) {
        for (const ListRecord& record : fresh) {
            last = valueAt(record, geolToKey(), toPlace_).toDouble();
            if (last != 0) lastNonZero = last;
        }
    }
    std::optional<QString> prefill;
    if (interval && interval->prefill == IntervalSpec::Prefill::EachNonZero && lastNonZero) {
        prefill = IntervalRules::doubleText(*lastNonZero);
    }
    if (interval && interval->prefill == IntervalSpec::Prefill::AfterLastRow && !fresh.empty() && last != 0) {
        prefill = IntervalRules::doubleText(last);
    }
    records_ = std::move(fresh);
    // Rows once asked for are kept made, new ones included.
    if (rowsMade_) {
        rowsMade_ = false;
        rows();
    }
    lastGeolTo_ = interval ? last : 0.0;
    // A row loaded for editing keeps the form as it is (a reload after deleting another row, a
    // pull, F5): Update writes what the form shows, so no reset and no prefill may touch it.
    if (!editMode_) {
        if (interval && interval->resetGeolFromBeforeReload) setText(geolFromKey(), QString());
        if (prefill) setText(geolFromKey(), *prefill);
    }
    afterReload(records_);
    emit rowsChanged();
    emit changed();
    return true;
}

DataRow TabState::listRow(int index) const {
    DataRow row;
    if (index < 0 || static_cast<size_t>(index) >= records_.size()) return row;
    const auto i = static_cast<size_t>(index);
    const ListRecord& record = records_[i];
    const std::optional<IntervalSpec>& interval = description_.interval;
    const std::vector<ColumnSpec>& columns = description_.columns;
    columnPlaces_.resize(columns.size(), 0);
    row.key = record.id;
    row.tappable = !collarLocked_;
    row.cells.reserve(static_cast<qsizetype>(columns.size()));
    for (size_t c = 0; c < columns.size(); ++c) {
        const ColumnSpec& column = columns[c];
        DataCell cell{column.format == ColumnSpec::Format::Custom
                          ? (column.cell ? column.cell(record) : QString())
                          : column.textOf(valueAt(record, column.key, columnPlaces_[c])),
                      QColor(), column.alignment};
        if (column.geolFromColour && interval) {
            // Red where the row does not continue the one above it.
            const double from = valueAt(record, geolFromKey(), fromPlace_).toDouble();
            const double above = i == 0 ? 0.0 : valueAt(records_[i - 1], geolToKey(), toPlace_).toDouble();
            const bool black = IntervalRules::continues(interval->rule, from, above, i == 0);
            cell.color = black ? IntervalRules::black() : IntervalRules::red();
        }
        row.cells.append(std::move(cell));
    }
    return row;
}

const QList<DataRow>& TabState::rows() const {
    if (!rowsMade_) {
        // Made whole, then put in place: a reference to the rows never sees them half made.
        QList<DataRow> made;
        made.reserve(static_cast<qsizetype>(records_.size()));
        for (int i = 0; i < rowCount(); ++i) made.append(listRow(i));
        rows_ = std::move(made);
        rowsMade_ = true;
    }
    return rows_;
}

void TabState::updateRowsTappable() {
    // Rows not made yet are made with the lock as it is then.
    for (DataRow& row : rows_) row.tappable = !collarLocked_;
    emit rowsChanged();
}

}  // namespace kelmaro
