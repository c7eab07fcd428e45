#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QToolButton;

namespace kelmaro {

class FavoriteFieldsPageState;
class Route;
class SearchBox;

// The favourites dialog's content, "Favorite Fields.": the catalog's labels with a star each,
// yellow for a favourite; a tap on a star turns it and stores the choice. Searchable; the close
// button closes the route that holds it. Every first showing loads the catalog again.
class FavoriteFieldsPage : public QWidget {
    Q_OBJECT
public:
    explicit FavoriteFieldsPage(const QString& tableName, QWidget* parent = nullptr);

    // A modal route holding the page, at most as large as the window, that a tap beside it
    // does not close.
    static Route* dialog(const QString& tableName);

    FavoriteFieldsPageState* state() const { return state_; }
    SearchBox* searchBox() const { return search_; }
    QToolButton* closeButton() const { return close_; }
    // The star buttons shown, in list order.
    QList<QToolButton*> starButtons() const;

private:
    void redraw();
    void repaintStars(const QString& valor);

    FavoriteFieldsPageState* state_ = nullptr;
    SearchBox* search_ = nullptr;
    QToolButton* close_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QList<QPointer<QToolButton>> stars_;
};

}  // namespace kelmaro
