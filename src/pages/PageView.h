#pragma once

#include "pages/PageUi.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace kelmaro {

class Navigator;
class OverlayLoader;

// A page's screen as its state sees it: the alerts, the overlay, the routes and the pickers, all
// over the page's widget. It outlives the page when a state's work does (the states hold it
// shared): once the page has gone it shows and opens nothing.
class PageView : public PageUi {
public:
    // Where the routes go: the navigator that holds the page, or the one of the page's own
    // route (none once that route has left its navigator).
    enum class Routes { enclosing, ownRoute };

    static std::shared_ptr<PageView> of(QWidget* page, Routes routes = Routes::enclosing);
    // The widget of a route (a child of the navigator given, when one is): the one place where
    // the pages that a screen opens are made.
    static QWidget* make(PageRoute route, RouteArgs args = {}, Navigator* nav = nullptr);

    PageView(QWidget* page, Routes routes);

    QCoro::Task<AlertOutcome> alert(AlertOptions alert) override;
    void showOverlay() override;
    void hideOverlay() override;
    void clearFocus() override;
    bool isShown() const override;
    QCoro::Task<QVariant> push(PageRoute route, RouteArgs args) override;
    void replace(PageRoute route, RouteArgs args) override;
    bool pop(QVariant result) override;
    QCoro::Task<PhotoAnswer> capturePhoto() override;
    QCoro::Task<std::optional<QString>> pickFile(QStringList nameFilters) override;

private:
    Navigator* navigator() const;

    QPointer<QWidget> page_;
    Routes routes_;
    QPointer<OverlayLoader> overlay_;
};

}  // namespace kelmaro
