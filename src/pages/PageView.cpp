/*
 * Answers the requests of page states with real widgets: it turns a PageRoute into a page or
 * dialog, finds the navigator to put it on, and wraps alerts, camera and file chooser as awaitable
 * tasks. The page is watched rather than owned, so the methods that use it directly check that it
 * still exists. push(), replace() and pop() all go through navigator(), and without one they do
 * nothing or answer an empty result. The overlay is remembered between showing and hiding.
 */
#include "pages/PageView.h"

#include "pages/CollarPage.h"
#include "pages/DataConfigPage.h"
#include "pages/EvidenceConfigPage.h"
#include "pages/HomePage.h"
#include "pages/LocalCollarPage.h"
#include "pages/LoginPage.h"
#include "pages/NewCollarPage.h"
#include "pages/OptionsCollarPage.h"
#include "pages/ProfilePage.h"
#include "pages/ProfilePickerDialog.h"
#include "pages/SelectTabsFieldsPage.h"
#include "pages/SelectedCollarsPage.h"
#include "pages/SelectedImagesCollarsPage.h"
#include "pages/ServerCollarPage.h"
#include "pages/SincroCatalogosPage.h"
#include "pages/SubProjectPage.h"
#include "pages/TabsFieldConfigPage.h"
#include "pages/partials/FavoriteFieldsPage.h"
#include "pages/partials/ImagePreviewRoute.h"
#include "widgets/Alert.h"
#include "widgets/CameraCapture.h"
#include "widgets/FilePicker.h"
#include "widgets/Navigator.h"
#include "widgets/OverlayLoader.h"

#include <QApplication>

namespace kelmaro {

// The args are taken by value so that lists and callbacks can be moved into the page; each call
// therefore makes one page. The switch has no default, which lets a compiler warn when a new
// PageRoute has no case here; a value outside the enum falls through to null.
QWidget* PageView::make(PageRoute route, RouteArgs args, Navigator* nav) {
    switch (route) {
        case PageRoute::home:
            return new HomePage;
        case PageRoute::signIn:
            // This route is handed the navigator as its parent at construction; the others are
            // made without one here.
            return new LoginPage(nav);
        case PageRoute::collarPage:
            return new CollarPage(args.id);
        case PageRoute::profilePicker:
            return new ProfilePickerDialog(std::move(args.profiles), std::move(args.onProfile));
        case PageRoute::collarPicker:
            return new SelectedCollarsPage(std::move(args.onHoleId));
        case PageRoute::collarPictures:
            return new SelectedImagesCollarsPage(args.text, std::move(args.onPicture));
        case PageRoute::picturePreview:
            return new ImagePreviewRoute(args.bytes, args.image);
        case PageRoute::favoriteFields:
            return FavoriteFieldsPage::dialog(args.text);
        case PageRoute::profile:
            return new ProfilePage;
        case PageRoute::syncUp:
            return new DataConfigPage;
        case PageRoute::evidence:
            return new EvidenceConfigPage;
        case PageRoute::catalogs:
            return new SincroCatalogosPage(args.origin);
        case PageRoute::profileList:
            return new TabsFieldConfigPage;
        case PageRoute::profileFields:
            return new SelectTabsFieldsPage(args.id);
        case PageRoute::subProjects:
            return new SubProjectPage(args.id);
        case PageRoute::collarOptions:
            return new OptionsCollarPage(args.id, args.projectId, args.origin);
        case PageRoute::newCollar:
            return new NewCollarPage(args.id, args.projectId);
        case PageRoute::localCollars:
            return new LocalCollarPage(args.id, args.projectId, args.origin);
        case PageRoute::serverCollars:
            return new ServerCollarPage(args.id, args.projectId, args.origin);
    }
    return nullptr;
}

std::shared_ptr<PageView> PageView::of(QWidget* page, Routes routes) {
    return std::make_shared<PageView>(page, routes);
}

PageView::PageView(QWidget* page, Routes routes) : page_(page), routes_(routes) {}

// With ownRoute the answer is the navigator the page itself sits on as a route, and null if the
// page is not a Route. Otherwise it is looked up from the page with Navigator::of. The distinction
// matters for a page that has a navigator of its own inside it.
Navigator* PageView::navigator() const {
    if (!page_) return nullptr;
    if (routes_ == Routes::ownRoute) {
        auto* route = qobject_cast<Route*>(page_.data());
        return route ? route->navigator() : nullptr;
    }
    return Navigator::of(page_);
}

QCoro::Task<AlertOutcome> PageView::alert(AlertOptions alert) {
    // Named, not a temporary of the co_await expression: g++ 12 destroys those twice.
    const AlertResult shown = showAlert(page_, std::move(alert));
    co_return co_await shown;
}

void PageView::showOverlay() {
    // The loader is kept in overlay_ so that hideOverlay() reaches the same one, even if the page
    // has gone by then.
    if (page_) overlay_ = OverlayLoader::of(page_);
    if (overlay_) overlay_->showLoader();
}

void PageView::hideOverlay() {
    if (overlay_) overlay_->hideLoader();
    // Forgetting the loader makes a second hide do nothing until the next show.
    overlay_ = nullptr;
}

void PageView::clearFocus() {
    if (!page_) return;
    // Focus elsewhere in the window is left alone. isAncestorOf is false for the page itself, so
    // only a widget inside it loses the focus.
    if (QWidget* focused = QApplication::focusWidget(); focused && page_->isAncestorOf(focused)) focused->clearFocus();
}

bool PageView::isShown() const {
    return page_ && page_->isVisible();
}

// The task starts running when called, so the route is pushed before the first wait. After that
// wait only the local result is used, not this object, which is why a caller may open a route
// through a temporary PageView. Without a navigator no page is made, and the empty QVariant looks
// the same as a route that left with no result.
QCoro::Task<QVariant> PageView::push(PageRoute route, RouteArgs args) {
    Navigator* nav = navigator();
    if (!nav) co_return QVariant();
    const RouteResult closed = nav->push(make(route, std::move(args), nav));
    co_return co_await closed;
}

void PageView::replace(PageRoute route, RouteArgs args) {
    // The page is made only once a navigator is found, so none is left without an owner.
    if (Navigator* nav = navigator()) nav->replace(make(route, std::move(args), nav));
}

bool PageView::pop(QVariant result) {
    Navigator* nav = navigator();
    // Short-circuits to false without a navigator; otherwise the answer is the navigator's own.
    return nav && nav->pop(result);
}

QCoro::Task<PhotoAnswer> PageView::capturePhoto() {
    // Held across the wait, so a camera replaced meanwhile is not pulled from under the capture.
    const std::shared_ptr<CameraCapture> camera = CameraCapture::instance();
    const CameraCapture::Answer answer = co_await camera->capture(page_);
    // Translates the camera's answer member by member: the path travels only with Taken and the
    // reason only with Unavailable, which leaves the switch and is returned below.
    switch (answer.kind) {
        case CameraCapture::Answer::Kind::Taken:
            co_return PhotoAnswer{PhotoAnswer::Kind::Taken, answer.path, {}};
        case CameraCapture::Answer::Kind::Cancelled:
            co_return PhotoAnswer{PhotoAnswer::Kind::Cancelled, {}, {}};
        case CameraCapture::Answer::Kind::Unavailable:
            break;
    }
    co_return PhotoAnswer{PhotoAnswer::Kind::Unavailable, {}, answer.reason};
}

QCoro::Task<std::optional<QString>> PageView::pickFile(QStringList nameFilters) {
    // The local shared pointer lives in the coroutine's frame and keeps this picker alive until
    // the user has answered.
    const std::shared_ptr<FilePicker> picker = FilePicker::instance();
    co_return co_await picker->pickOne(page_, std::move(nameFilters));
}

}  // namespace kelmaro
