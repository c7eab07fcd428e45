// The load sequence (pick-lists, the collar lock, the viewing profile) and the row list.

#include "tabs/TabState.h"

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
        const Row collar = db_.fnObtenerRegistro(QStringLiteral("id"), QStringLiteral("tb_collar"), collarId());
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

bool TabState::reload() {
    std::vector<ListRecord> fresh;
    try {
        fresh = description_.records.list ? description_.records.list(collarId()) : std::vector<ListRecord>{};
    } catch (const std::exception& e) {
        // The list and the form stay as they were.
        logFailure(QStringLiteral("list"), e);
        return false;
    }
    const QString geolFrom = QStringLiteral("GeolFrom");
    const QString geolTo = QStringLiteral("GeolTo");
    const std::optional<IntervalSpec>& interval = description_.interval;
    const std::vector<ColumnSpec>& columns = description_.columns;
    // Where each column's key stood in the last record: the records of one list share their
    // keys' order, so each look-up after the first is one comparison.
    std::vector<int> places(columns.size(), 0);
    int fromPlace = 0;
    int toPlace = 0;
    const auto valueAt = [](const ListRecord& record, const QString& key, int& place) {
        place = record.fields.indexOf(key, place);
        return place >= 0 ? record.fields.valueAt(place) : QVariant();
    };
    QList<DataRow> rows;
    rows.reserve(static_cast<qsizetype>(fresh.size()));
    double last = 0.0;
    std::optional<QString> prefill;
    for (size_t i = 0; i < fresh.size(); ++i) {
        const ListRecord& record = fresh[i];
        DataRow row;
        row.key = record.id;
        row.tappable = !collarLocked_;
        row.cells.reserve(static_cast<qsizetype>(columns.size()));
        for (size_t c = 0; c < columns.size(); ++c) {
            const ColumnSpec& column = columns[c];
            DataCell cell{column.format == ColumnSpec::Format::Custom
                              ? (column.cell ? column.cell(record) : QString())
                              : column.textOf(valueAt(record, column.key, places[c])),
                          QColor(), column.alignment};
            if (column.geolFromColour && interval) {
                const double from = valueAt(record, geolFrom, fromPlace).toDouble();
                const bool black = IntervalRules::continues(interval->rule, from, last, i == 0);
                cell.color = black ? IntervalRules::black() : IntervalRules::red();
            }
            row.cells.append(std::move(cell));
        }
        rows.append(std::move(row));
        if (interval) {
            last = valueAt(record, geolTo, toPlace).toDouble();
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
    // A row loaded for editing keeps the form as it is (a reload after deleting another row, a
    // pull, F5): Update writes what the form shows, so no reset and no prefill may touch it.
    if (!editMode_) {
        if (interval && interval->resetGeolFromBeforeReload) setText(geolFrom, QString());
        if (prefill) setText(geolFrom, *prefill);
    }
    afterReload(records_);
    emit rowsChanged();
    emit changed();
    return true;
}

void TabState::updateRowsTappable() {
    for (DataRow& row : rows_) row.tappable = !collarLocked_;
    emit rowsChanged();
}

}  // namespace kelmaro
