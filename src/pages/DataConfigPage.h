#pragma once

#include "controllers/PendingEntriesController.h"

#include <QSet>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace kelmaro {

class AppBar;
class BottomSheet;
class DataConfigPageState;
class ErrorView;
class LazyCardColumn;
class RefreshableList;
class SearchBox;
class TapCard;

// The sync-up page, "SYNC UP": every live collar with changes not yet uploaded, searchable, each
// card expanding to its tables' Insert / Update / Delete counts, and the actions sheet that
// uploads one collar. It needs no shell: push it on a navigator or lay it inside a frame; its
// first showing loads the list. Each page makes its own state.
class DataConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit DataConfigPage(QWidget* parent = nullptr);

    DataConfigPageState* state() const { return state_; }
    AppBar* appBar() const { return appBar_; }
    SearchBox* searchBox() const { return search_; }
    RefreshableList* list() const { return list_; }
    QToolButton* floatingButton() const { return floating_; }

    // The builders of the page's parts.
    TapCard* fnCardTablaSincro(const BarrenoPendiente& entry, int index);
    static QWidget* fnListTabla(const TablaPendiente& tabla);
    static QWidget* fnOpcionesSincro(const QString& holeId, BottomSheet* sheet, DataConfigPageState* state);
    // Opens the actions sheet of the collar from the bottom of the window.
    BottomSheet* _settingModalBottomSheet(const QString& holeId);

    // "TB_LITHOLOGY " -> "LITHOLOGY": every "tb_" removed, upper-cased, trimmed.
    static QString tableTitle(const QString& nombreTabla);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void placeFloatingButton();

    DataConfigPageState* state_ = nullptr;
    AppBar* appBar_ = nullptr;
    QWidget* body_ = nullptr;
    SearchBox* search_ = nullptr;
    RefreshableList* list_ = nullptr;
    QToolButton* floating_ = nullptr;
    ErrorView* empty_ = nullptr;
    LazyCardColumn* column_ = nullptr;
    int drawnList_ = -1;
    // The collars whose card shows its tables, kept across redraws.
    QSet<QString> expanded_;
};

}  // namespace kelmaro
