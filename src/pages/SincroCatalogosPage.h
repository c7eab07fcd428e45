#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QToolButton;

namespace kelmaro {

class AppBar;
class RefreshableList;
class SearchBox;
class SincroCatalogosPageState;

// The catalogs page, "Catalogs": the server's catalogs with the time of their last local load,
// ticks one by one or all at once, and the reload of the ticked ones with a progress bar each;
// a catalog's star opens its favourites. Built with one integer that it does not read. It needs
// no shell: push it on a navigator or lay it inside a frame; its first showing loads the list.
class SincroCatalogosPage : public QWidget {
    Q_OBJECT
public:
    explicit SincroCatalogosPage(int unused = 1, QWidget* parent = nullptr);

    SincroCatalogosPageState* state() const { return state_; }
    AppBar* appBar() const { return appBar_; }
    SearchBox* searchBox() const { return search_; }
    QCheckBox* checkAllBox() const { return checkAll_; }
    RefreshableList* list() const { return list_; }
    RefreshableList* offlineList() const { return offline_; }
    QToolButton* downloadButton() const { return download_; }
    QLabel* processingLabel() const { return processing_; }
    // The card of a catalog, or null when it is not shown.
    QWidget* card(const QString& name) const;

    // The builders of the search row and of a catalog card.
    QWidget* fnCtrlBuscarWidget();
    QWidget* fnCardTablaSincro(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Card {
        QPointer<QWidget> frame;
        QPointer<QCheckBox> tick;
        QPointer<QLabel> subtitle;
        QPointer<QProgressBar> bar;
    };

    void redraw();
    // The names the state shows now, in order.
    QStringList shownNames() const;
    // Brings the cards already shown up to date (ticks, subtitles, bars), so that a tick keeps
    // the focus on its box and the list where it was scrolled to.
    void updateCards();
    void progressed(const QString& name);
    void placeFloating();

    SincroCatalogosPageState* state_ = nullptr;
    AppBar* appBar_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* loadingArea_ = nullptr;
    RefreshableList* offline_ = nullptr;
    QWidget* connected_ = nullptr;
    SearchBox* search_ = nullptr;
    QCheckBox* checkAll_ = nullptr;
    RefreshableList* list_ = nullptr;
    QToolButton* download_ = nullptr;
    QLabel* processing_ = nullptr;
    QHash<QString, Card> cards_;
    QStringList cardNames_;
};

}  // namespace kelmaro
