#pragma once

#include "tabs/TabState.h"

#include <QString>
#include <QWidget>
#include <vector>

namespace kelmaro {

// One tab slot of a collar page, for each tab of LoggingTables: the tab key, the logging table it
// shows and how its view is built from the collar's values.
struct CollarTabSlot {
    using Build = QWidget* (*)(const CollarContext& collar, OnTabChanged onTabChanged);

    QString key;
    QString table;
    Build build = nullptr;
};

class CollarTabSlots {
public:
    CollarTabSlots() = delete;

    // The slots in the order the page creates them and stacks them in its body: LoggingTables'.
    static const std::vector<CollarTabSlot>& all();
    // The slot of the key, or null.
    static const CollarTabSlot* find(const QString& key);

    // Builds the slot's view.
    static QWidget* buildView(const CollarTabSlot& slot, const CollarContext& collar, OnTabChanged onTabChanged);
    // Hands a live view the collar's new depth and dates; its state (lists, form, mode) stays.
    static void refreshView(QWidget* view, const CollarContext& collar);
};

}  // namespace kelmaro
