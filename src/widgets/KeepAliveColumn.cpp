/*
 * Stacks keyed widgets in one layout and toggles their visibility. A key may be chosen before its
 * child is added, since addChild() compares with chosen_.
 */
#include "widgets/KeepAliveColumn.h"

#include <QVBoxLayout>

namespace kelmaro {

KeepAliveColumn::KeepAliveColumn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("keepAliveColumn"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void KeepAliveColumn::addChild(const QString& key, QWidget* child) {
    // Deletion is deferred, and the same widget added again under its key is spared. The key keeps
    // its place in keys_.
    if (QWidget* old = this->child(key); old && old != child) old->deleteLater();
    if (!keys_.contains(key)) keys_.append(key);
    children_.insert(key, child);
    column_->addWidget(child);
    child->setVisible(key == chosen_);
}

QWidget* KeepAliveColumn::child(const QString& key) const {
    return children_.value(key).data();
}

void KeepAliveColumn::choose(const QString& key) {
    chosen_ = key;
    for (const QString& k : keys_) {
        if (QWidget* w = child(k)) w->setVisible(k == key);
    }
}

}  // namespace kelmaro
