#pragma once

#include "pages/SelectTabsFieldsPageState.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <vector>

class QCheckBox;
class QPushButton;
class QToolButton;

namespace kelmaro {

// One card of the profile editor: a collapsible row, closed at first, with the tick box of a
// logging table and the table's name; opened, one row per offered field on a light grey ground:
// its tick box (kmOrangeDark when ticked), the column's name and a "Default value" button.
// It only reports the user's ticks; sync() draws the state's.
class ProfileTabCard : public QFrame {
    Q_OBJECT
public:
    using FieldEntry = SelectTabsFieldsPageState::FieldEntry;

    ProfileTabCard(int index, const QString& table, QWidget* parent = nullptr);

    int index() const { return index_; }
    QString table() const { return table_; }
    QCheckBox* tabCheckBox() const { return tabBox_; }
    QToolButton* expandButton() const { return expand_; }
    QFrame* fieldsFrame() const { return fieldsFrame_; }
    QList<QCheckBox*> fieldCheckBoxes() const { return fieldBoxes_; }
    QList<QPushButton*> defaultValueButtons() const { return defaultButtons_; }

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    // Shows the tab's tick and its fields' (rows are made for fields the card does not have yet).
    void sync(bool tabTick, const std::vector<FieldEntry>& fields);

signals:
    void tabToggled(int index, bool tick);
    void fieldToggled(const QString& table, int fieldIndex, bool tick);

private:
    void addFieldRow(const QString& column);

    int index_ = 0;
    QString table_;
    bool expanded_ = false;
    QCheckBox* tabBox_ = nullptr;
    QToolButton* expand_ = nullptr;
    QFrame* fieldsFrame_ = nullptr;
    QList<QCheckBox*> fieldBoxes_;
    QList<QPushButton*> defaultButtons_;
};

}  // namespace kelmaro
