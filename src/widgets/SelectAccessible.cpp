/*
 * Lets assistive technology read and operate a SearchableSelect. Once install() has registered
 * create(), Qt calls it for an object whose interface is wanted, and the interface asks the live
 * widget at each query, so it holds no copy of name or value.
 */
#include "widgets/SelectAccessible.h"

#include "support/OutsideText.h"
#include "support/Tasks.h"
#include "support/TextHolder.h"
#include "widgets/SearchableSelect.h"

namespace kelmaro {

SelectAccessible::SelectAccessible(SearchableSelect* select) : QAccessibleWidget(select, QAccessible::ComboBox) {}

QAccessibleInterface* SelectAccessible::create(const QString&, QObject* object) {
    if (auto* select = qobject_cast<SearchableSelect*>(object)) return new SelectAccessible(select);
    return nullptr;
}

void SelectAccessible::install() {
    // The static's initializer runs on the first call alone, so a repeated install() registers no
    // second factory.
    static const bool installed = [] {
        QAccessible::installFactory(&SelectAccessible::create);
        return true;
    }();
    Q_UNUSED(installed)
}

SearchableSelect* SelectAccessible::select() const {
    return static_cast<SearchableSelect*>(widget());
}

QString SelectAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name:
            return select()->spokenName();
        case QAccessible::Value:
            return OutsideText::shown(select()->shownLabel());
        default:
            return QAccessibleWidget::text(t);
    }
}

QStringList SelectAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // Prepended in reverse: press ends up first, show-menu second, then the names of the base
    // class.
    names.prepend(showMenuAction());
    names.prepend(pressAction());
    return names;
}

void SelectAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction() || actionName == showMenuAction()) {
        // Both names lead to the same choices.
        runDetached(select()->openChoices(), QStringLiteral("SearchableSelect"));
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace kelmaro
