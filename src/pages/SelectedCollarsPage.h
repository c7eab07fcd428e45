#pragma once

#include "widgets/Route.h"

#include <functional>

class QListWidget;
class QToolButton;

namespace kelmaro {

class ErrorView;
class EvidenceDialogCard;
class SearchBox;
class SelectedCollarsPageState;

// The collar picker, a modal dialog half the window tall: a header with a star and "Collar
// List." and a close cross, the search box (only while some collar is shown) and the list of the
// local collars, or "No result found." when none is shown. A tap on a line runs the callback with
// that collar's HoleId and closes the picker. It reads tb_collar each time it is opened.
class SelectedCollarsPage : public Route {
    Q_OBJECT
public:
    using Callback = std::function<void(const QString& holeId)>;

    explicit SelectedCollarsPage(Callback onPicked);

    SelectedCollarsPageState* state() const { return state_; }
    QListWidget* collarList() const { return list_; }
    SearchBox* searchBox() const { return search_; }
    ErrorView* emptyView() const { return empty_; }
    QToolButton* closeButton() const { return close_; }

    static QString title() { return QStringLiteral("Collar List."); }
    static QString noResult() { return QStringLiteral("No result found."); }

protected:
    void onFirstShown() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws the search box, the list and the empty view again from the state.
    void setStateIfMounted();
    void pick(const QString& holeId);

    Callback onPicked_;
    EvidenceDialogCard* card_ = nullptr;
    SelectedCollarsPageState* state_ = nullptr;
    SearchBox* search_ = nullptr;
    QListWidget* list_ = nullptr;
    ErrorView* empty_ = nullptr;
    QToolButton* close_ = nullptr;
};

}  // namespace kelmaro
