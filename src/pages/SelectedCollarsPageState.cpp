/*
 * Loads the collar rows into a full list and derives the shown list from it, so a search needs no
 * new read, and both the load and the search end in changed().
 */
#include "pages/SelectedCollarsPageState.h"

#include "models/CollarModel.h"
#include "models/FieldReading.h"
#include "support/Log.h"
#include "support/NameFilter.h"
#include "support/TextHolder.h"

namespace kelmaro {

SelectedCollarsPageState::SelectedCollarsPageState(QObject* parent) : QObject(parent), search_(new TextHolder(this)) {}

QString SelectedCollarsPageState::holeIdOf(const Row& row) {
    return FieldReading::displayText(row.value(QStringLiteral("HoleId")));
}

Rows SelectedCollarsPageState::fnCargarBarrenos() {
    try {
        full_ = db_.fnObtenerTodosLosRegistros(QString::fromLatin1(CollarModel::kTable));
    } catch (const std::exception& e) {
        errorLine(logUi(), "fnCargarBarrenos", e);
        full_.clear();
    }
    shown_ = full_;
    emit changed();
    return full_;
}

void SelectedCollarsPageState::_runFilter(const QString& text) {
    if (text.isEmpty()) {
        shown_ = full_;
        showClear_ = false;
    } else {
        // Filters full_, not the rows already shown, so that shortening the text brings back
        // collars that a longer text had left out.
        shown_ = entriesAt(full_, keptBy(full_, NameFilter(text), &SelectedCollarsPageState::holeIdOf));
        showClear_ = true;
    }
    emit changed();
}

}  // namespace kelmaro
