#pragma once

#include "pages/PageUi.h"
#include "widgets/Route.h"

#include <QList>

class QFrame;

namespace kelmaro {

class AppBar;

// "What would you like to do?": the menu of one sub-project's collars. Four cards: "New Collar"
// and the two collar lists open above this page; "SYNC UP" takes its place, so that closing the
// sync-up page returns to the sub-project list. No card looks at the connection.
class OptionsCollarPage : public Route {
    Q_OBJECT
public:
    // The third value is passed as 0 by the sub-project list and read by nothing.
    OptionsCollarPage(qint64 subProjectId, qint64 projectId, int unused = 0, QWidget* parent = nullptr);

    qint64 subProjectId() const { return subProjectId_; }
    qint64 projectId() const { return projectId_; }
    AppBar* appBar() const { return bar_; }
    QList<QFrame*> cards() const { return cards_; }

    // The cards' actions.
    void openNewCollar();
    void openLocalCollars();
    void openServerCollars();
    void openSyncUp();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sizeCards();
    // Opens the route of this sub-project above the page.
    void openAbove(PageRoute route);

    qint64 subProjectId_;
    qint64 projectId_;
    AppBar* bar_ = nullptr;
    QList<QFrame*> cards_;
};

}  // namespace kelmaro
