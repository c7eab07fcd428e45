#pragma once

#include <QAccessibleWidget>

namespace kelmaro {

class SearchableSelect;

// What a screen reader is told of a drop-down field (SearchableSelect): a combo box named by the
// field's caption or hint, whose value is the chosen label, and which opens its choices by the
// press or show-menu action.
class SelectAccessible : public QAccessibleWidget {
public:
    explicit SelectAccessible(SearchableSelect* select);

    // The accessibility factory: the interface of a SearchableSelect, null for any other object.
    static QAccessibleInterface* create(const QString& className, QObject* object);
    // Installs the factory once.
    static void install();

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    SearchableSelect* select() const;
};

}  // namespace kelmaro
