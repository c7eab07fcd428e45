#pragma once

#include "widgets/Route.h"

#include <QHash>
#include <QPointer>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace kelmaro {

class AppBar;
class CollarPageState;
class KeepAliveColumn;
class SearchableSelect;

// The workspace of one collar: the back arrow and the collar's HoleId above the tab chooser
// ("Choose a tab") and the body, in which the chosen tab's view shows while the other fourteen
// live on hidden. A collar with no row shows the empty-result view and no tabs.
class CollarPage : public Route {
    Q_OBJECT
public:
    explicit CollarPage(qint64 collarId, QWidget* parent = nullptr);
    ~CollarPage() override;

    qint64 collarId() const { return collarId_; }
    CollarPageState* state() const { return state_; }
    AppBar* appBar() const { return bar_; }
    // The chooser block (hidden while the chooser has no items) and its field.
    QWidget* chooserBlock() const { return chooser_; }
    SearchableSelect* tabSelect() const { return select_; }
    KeepAliveColumn* body() const { return body_; }
    // The view of a tab slot, null before the views exist.
    QWidget* view(const QString& key) const;

    // Closes the page (the back arrow).
    void fnBackPage();

protected:
    void onFirstShown() override;

private:
    void rebuild();
    // Makes the views not made yet and hands the made ones the collar's values.
    void makeTabs();

    qint64 collarId_;
    CollarPageState* state_ = nullptr;
    AppBar* bar_ = nullptr;
    QWidget* chooser_ = nullptr;
    SearchableSelect* select_ = nullptr;
    QStackedWidget* content_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    KeepAliveColumn* body_ = nullptr;
    QWidget* missing_ = nullptr;
    int itemsShown_ = -1;
    QHash<QString, QPointer<QWidget>> views_;
};

}  // namespace kelmaro
