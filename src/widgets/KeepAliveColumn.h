#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace kelmaro {

// A column of keyed children of which only the chosen one shows; the others stay alive, hidden,
// and keep their state (lists, forms, edit modes). A hidden child takes no room. Choosing an
// unknown key shows none. The collar page keeps its fifteen tab views in one.
class KeepAliveColumn : public QWidget {
    Q_OBJECT
public:
    explicit KeepAliveColumn(QWidget* parent = nullptr);

    // Adds (or replaces) the child under the key, hidden unless the key is the chosen one.
    void addChild(const QString& key, QWidget* child);
    QWidget* child(const QString& key) const;
    QStringList keys() const { return keys_; }
    // Shows the child of the key and hides the rest.
    void choose(const QString& key);
    QString chosen() const { return chosen_; }
    // The child that shows, or null.
    QWidget* current() const { return child(chosen_); }

private:
    QVBoxLayout* column_ = nullptr;
    QStringList keys_;
    QHash<QString, QPointer<QWidget>> children_;
    QString chosen_;
};

}  // namespace kelmaro
