#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QFrame;
class QVBoxLayout;

namespace kelmaro {

class CollarListPageState;
class CollarModel;
class ErrorView;
class LazyCardColumn;
class ListedCollar;
class RefreshableList;
class SearchCtrlWidget;
class TapCard;

// The list of one sub-project's collars, local or from the server: the search box ("Search
// 'HoleId' and 'Campaign'..."), then one card per collar, or "No result found." when none shows.
// Pulling the list down loads it again. The cards are built as they scroll into view.
class CollarListPage : public QWidget {
    Q_OBJECT
public:
    CollarListPage(qint64 subProjectId, bool serverMode, QWidget* parent = nullptr);

    CollarListPageState* state() const { return state_; }
    SearchCtrlWidget* searchBox() const { return search_; }
    RefreshableList* list() const { return list_; }
    // The cards built, in the order shown (those in and near the view).
    QList<QFrame*> cards() const;
    LazyCardColumn* column() const { return column_; }

    // Starts the list (the host page calls it when it is first shown).
    void start();

private:
    void rebuild();
    TapCard* fnCardBarreno(const CollarModel& collar);
    QWidget* fnIconDownloadCollar(const QString& holeId);

    CollarListPageState* state_ = nullptr;
    SearchCtrlWidget* search_ = nullptr;
    RefreshableList* list_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
    QPointer<ErrorView> empty_;
    LazyCardColumn* column_ = nullptr;
    // The collars the column's entries are, to tell a reload from a search.
    std::shared_ptr<const std::vector<ListedCollar>> drawn_;
};

}  // namespace kelmaro
