#pragma once

#include "support/DbHome.h"
#include "support/KitHarness.h"

#include <QString>
#include <QStringList>
#include <memory>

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
// tab view is shown as the page of a window, with helpers that act as the user does.
class TabHost : public DbHome {
protected:
    // The demo collar DH-001 (id 500, 250.5 deep) and the locked DH-LOCK (id 502).
    static constexpr qint64 kCollar = 500;
    static constexpr qint64 kLockedCollar = 502;
    static const QStringList& lithologyCatalogs();

    void TearDown() override;

    // Copies the catalogs, the collar's row and its rows of the logging tables.
    void loadCollar(qint64 collarId, const QStringList& catalogs, const QStringList& loggingTables);

    // Shows the view as the page of a fresh window and waits until it is laid out.
    template <class View>
    View* show(View* view) {
        showView(view);
        return view;
    }
    void showView(TabView* view);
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
    // Opens the drop-down and picks the item with that label; false when it is not offered.
    bool choose(const QString& selectName, const QString& label);
    void press(const QString& buttonName);  // in the tab or in the topmost route
    void tapRow(int row);

    // The topmost alert, and its texts.
    Alert* topAlert() const;
    QString alertTitle() const;
    QString alertText() const;
    // Closes the topmost alert with its confirm button.
    void confirmAlert();
    QStringList routes() const { return routeNames(navigator()); }
    bool overlayShown() const;

    TabView* view_ = nullptr;

private:
    std::unique_ptr<NavWindow> window_;
};

}  // namespace kelmaro::test
