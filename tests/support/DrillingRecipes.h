#pragma once

#include "support/TabHost.h"
#include "tabs/TabState.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace kelmaro {
class TabView;
}

namespace kelmaro::test {

// What a geologist does in each drilling tab that lists rows on the demo collar DH-001 (250.5
// deep, dated 2024-03-05 to 2024-03-19) and what each step must show: the same recipe drives the
// tab hosted alone and the tab hosted on the collar page.
struct DrillingRecipe {
    using Act = TabAct;
    const char* name;
    QString table;
    QString label;        // the collar page's chooser item
    QStringList tables;   // catalogs and other tables the tab reads
    QStringList profile;  // the fields the collar's viewing profile names
    std::function<TabView*(OnTabChanged)> make;
    int listed;  // rows listed at start
    // A hard check: after these acts (and ADD ROW when `pressForHard`) the alert says `hardText`.
    std::vector<Act> hardActs;
    bool pressForHard;
    QString hardText;
    // A new row and the cell that shows it.
    std::vector<Act> addActs;
    QString savedText;
    int newColumn;
    QString newCell;
    // An edit of the listed row `editRow` (stored as `editId`): `column` then holds `value`.
    int editRow;
    qint64 editId;
    std::vector<Act> editActs;
    QString updatedText;
    QString column;
    QVariant value;
    // A delete of the listed row `deleteRow`; removed outright, or marked deleted.
    int deleteRow;
    qint64 deleteId;
    bool hardDelete;
};

class DrillingRecipes {
public:
    DrillingRecipes() = delete;
    static const std::vector<DrillingRecipe>& all();
};

}  // namespace kelmaro::test
