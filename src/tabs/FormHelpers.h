#pragma once

#include "models/PickListItem.h"

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace kelmaro {

class SearchableSelect;
class TextHolder;

// The small pieces of the logging tabs' forms.
class FormHelpers {
public:
    FormHelpers() = delete;

    // The caption line above a field: grey, left-aligned, 10 units of space on its left and 5
    // below it.
    static QLabel* labelInput(const QString& caption);
    // The pick-list field: read-only, showing the chosen item's label (its hint is the label;
    // a code no item has shows as itself), opening "Choose a " + label with the search hint
    // "Search option".
    static SearchableSelect* pickListSelect(TextHolder* holder, const QString& label,
                                            const QString& searchHint = QStringLiteral("Search option"));
    // The caption line and the pick-list field in one column (sFM).
    static QWidget* sFM(TextHolder* holder, const PickList& items, const QString& label);
    // The thin grey line between the parts of a tab.
    static QFrame* divider();
    // "GeolFrom" -> "geolFrom": the start of a widget's objectName.
    static QString objectStem(const QString& key);
};

}  // namespace kelmaro
