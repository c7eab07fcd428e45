#pragma once

#include "support/KitHarness.h"
#include "support/TabActs.h"
#include "support/TabCollarHome.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

namespace kelmaro {
class Alert;
class DataTable;
class SearchableSelect;
class TabView;
}  // namespace kelmaro

namespace kelmaro::test {

// Hosts a logging tab on a collar of the stand-in's demo data until the collar page exists: the
// tab's catalogs and the collar with its rows are copied into a fresh local database, and the
// tab view is shown as the page of a window, with helpers that act as the user does: every
// press, tap and pick is a click at the widget's place in the window, so a widget that an
// overlay or a route covers, or a disabled one, takes none.
class TabHost : public TabCollarHome {
protected:
    void TearDown() override;

    // Shows the view as the page of a fresh window and waits until it is laid out.
    template <class View>
    View* show(View* view) {
        showView(view);
        return view;
    }
    void showView(TabView* view);
    // Shows the route (a page that hosts tab views) as the page of a fresh window; view_ stays
    // unset until the test names the tab it acts on.
    void showPage(QWidget* page);
    NavWindow& window() { return *window_; }
    Navigator* navigator() const { return window_->navigator(); }

    // The widgets of the shown tab, by objectName.
    QLineEdit* lineEdit(const QString& name) const;
    QPlainTextEdit* textEdit(const QString& name) const;
    SearchableSelect* select(const QString& name) const;
    DataTable* table() const;

    // The user's acts.
    void type(const QString& editName, const QString& text);  // replaces the text, key by key
    void typeText(const QString& editName, const QString& text);
    // Opens the drop-down and picks the item with that label by a tap on its line; false when it
    // is not offered or the tap did not reach it.
    bool choose(const QString& selectName, const QString& label);
    bool choose(SearchableSelect* field, const QString& label);
    // The user's acts in the shown tab's form, in order (a failed pick fails the test).
    using Act = TabAct;
    void act(const std::vector<Act>& acts);
    // A click at the button's place (in the tab or in the topmost route, scrolled into view): the
    // test fails unless the button took it. tryPress says whether it did, and clicks nothing
    // when the button is hidden.
    void press(const QString& buttonName);
    bool tryPress(const QString& buttonName);
    // A tap on the row's first cell, through the window.
    void tapRow(int row);
    // A tap near the window's top corner: beside an open sheet or dialog, on its barrier.
    void tapBeside();
    // "Edit record" on the listed row, through its row-actions sheet.
    void editRow(int row);
    // "Delete" on the listed row, confirmed.
    void deleteRow(int row);

    // The text of a listed cell, and whether the tab shows its edit-mode buttons.
    QString cell(int row, int column) const;
    bool editing() const;

    // The topmost alert, and its texts.
    Alert* topAlert() const;
    QString alertTitle() const;
    QString alertText() const;
    // Closes the topmost alert with its confirm button.
    void confirmAlert();
    // The topmost alert has this title and text, and no overlay shows behind it; it is closed, and
    // the tab is idle again.
    void expectAlert(const QString& title, const QString& text);
    QStringList routes() const { return routeNames(navigator()); }
    bool overlayShown() const;

    TabView* view_ = nullptr;

private:
    // Scrolls every area that holds the widget (the tab's column, a page's body around it) so
    // that the point of the widget shows, and taps there through the window;
    // true when the window has the widget (or a part of it) at that place.
    bool tapAtPlace(QWidget* widget, QPoint at);
    // What the window shows at the point of the widget (for the failure messages).
    QString shownAt(QWidget* widget, QPoint at) const;

    std::unique_ptr<NavWindow> window_;
};

}  // namespace kelmaro::test
