#pragma once

#include <QWidget>
#include <vector>

class QFrame;
class QVBoxLayout;

namespace kelmaro {

class CollarListPageState;
class CollarModel;
class RefreshableList;
class SearchCtrlWidget;

// The list of one sub-project's collars, local or from the server: the search box ("Search
// 'HoleId' and 'Campaign'..."), then one card per collar, or "No result found." when none shows.
// Pulling the list down loads it again.
class CollarListPage : public QWidget {
    Q_OBJECT
public:
    CollarListPage(qint64 subProjectId, bool serverMode, QWidget* parent = nullptr);

    CollarListPageState* state() const { return state_; }
    SearchCtrlWidget* searchBox() const { return search_; }
    RefreshableList* list() const { return list_; }
    // The cards shown, in order.
    QList<QFrame*> cards() const;

    // Starts the list (the host page calls it when it is first shown).
    void start();

private:
    void rebuild();
    QFrame* fnCardBarreno(const CollarModel& collar);
    QWidget* fnIconDownloadCollar(const QString& holeId);

    CollarListPageState* state_ = nullptr;
    SearchCtrlWidget* search_ = nullptr;
    RefreshableList* list_ = nullptr;
    QWidget* cardsWidget_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
};

}  // namespace kelmaro
