#pragma once

#include "support/Row.h"
#include "widgets/BottomSheet.h"
#include "widgets/Route.h"

#include <QList>
#include <QPointer>
#include <functional>

class QGridLayout;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace kelmaro {

class ErrorView;
class EvidenceDialogCard;
class EvidenceTile;
class SelectedImagesCollarsPageState;

// The image dialog of a collar: a header with "Images Collar List." and a close cross, a grid of
// square tiles three to a row showing every registered photograph (of every collar; the HoleId
// names new copies and does not filter), or "No result found.", and "Add Images", which opens the
// actions sheet ("Take a photo", "Select from the device"). A tap on a tile runs the callback
// with its row and closes the dialog. A tap beside the dialog does not close it. Tiles are built
// (and their pictures read) as they scroll into view: the first at once, the rest a screen ahead
// of the scrolling, so a collar of hundreds of photographs opens as fast as one of a few.
class SelectedImagesCollarsPage : public Route {
    Q_OBJECT
public:
    using Callback = std::function<void(const Row& row)>;

    SelectedImagesCollarsPage(QString holeId, Callback onPicked);

    SelectedImagesCollarsPageState* state() const { return state_; }
    // The tiles built so far, in the order of the shown list.
    QList<EvidenceTile*> tiles() const { return tiles_; }
    ErrorView* emptyView() const { return empty_; }
    QScrollArea* gridArea() const { return scroll_; }
    QPushButton* addImagesButton() const { return addImages_; }
    QToolButton* closeButton() const { return close_; }
    // The actions sheet while it is open.
    BottomSheet* actionsSheet() const { return sheet_; }

    // Opens the actions sheet above the dialog.
    BottomSheet* fnSelectImageModalBottomSheet();

    static QString title() { return QStringLiteral("Images Collar List."); }
    static QString sheetTitle() { return QStringLiteral("Actions to do ."); }
    static QString noResult() { return QStringLiteral("No result found."); }

protected:
    void onFirstShown() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws the grid (or the empty view) again from the shown list.
    void setStateIfMounted();
    void sizeTiles();
    int tileSide() const;
    // Builds the tiles of the rows from the first down to a screen below the visible ones.
    void buildVisible();
    void pick(const Row& row);

    Callback onPicked_;
    EvidenceDialogCard* card_ = nullptr;
    SelectedImagesCollarsPageState* state_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* gridHolder_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QList<EvidenceTile*> tiles_;
    ErrorView* empty_ = nullptr;
    QPushButton* addImages_ = nullptr;
    QToolButton* close_ = nullptr;
    QPointer<BottomSheet> sheet_;
};

}  // namespace kelmaro
