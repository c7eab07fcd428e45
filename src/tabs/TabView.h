#pragma once

#include "tabs/TabState.h"
#include "tabs/TabUi.h"
#include "widgets/Alert.h"
#include "widgets/BottomSheet.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

namespace kelmaro {

class DataTable;
class TabForm;

// The view of a logging tab that lists a collar's rows: one vertically scrolling column with the
// tab's title, a divider, the form (TabForm), the buttons ("ADD ROW", or "Cancel" and "Update"
// in edit mode), a divider and the data table. It answers its state's TabUi with the kit's
// alerts, overlay, bottom sheet and dialog, on the navigator that holds it.
//
// The collar page keeps each tab view (and so its state) alive and hands it a new depth and new
// dates through setCollarContext(); nothing is rebuilt.
class TabView : public QWidget, public TabUi {
    Q_OBJECT
public:
    // Shows the state and starts its load sequence when it has not run yet. A state without a
    // parent becomes the view's child.
    explicit TabView(TabState* state, QWidget* parent = nullptr);
    ~TabView() override;

    TabState* state() const { return state_; }
    TabForm* form() const { return form_; }
    DataTable* table() const { return table_; }
    QPushButton* addRowButton() const { return addRow_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* updateButton() const { return update_; }
    // The open row-actions sheet, or null.
    BottomSheet* rowActions() const { return sheet_; }

    void setCollarContext(double collarDepth, const QString& collarDateEnd, const QString& collarDateStart);

    // TabUi
    void message(AlertKind kind, const QString& title, const QString& text) override;
    void showOverlay() override;
    void hideOverlay() override;
    void clearFocus() override;
    QCoro::Task<bool> confirmRecordAnyway(QString text) override;
    void _settingModalBottomSheet() override;
    void closeRowActions() override;
    QCoro::Task<bool> showAlertDialog() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void refreshRows();
    void sizeButtons();

    QPointer<TabState> state_;
    QWidget* loading_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    TabForm* form_ = nullptr;
    DataTable* table_ = nullptr;
    QPushButton* addRow_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* update_ = nullptr;
    QWidget* editButtons_ = nullptr;
    QPointer<BottomSheet> sheet_;
};

}  // namespace kelmaro
