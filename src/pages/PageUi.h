#pragma once

#include "models/PickListItem.h"
#include "support/AlertOptions.h"
#include "support/OverlayScope.h"
#include "support/Row.h"

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace kelmaro {

// The screens a page's state opens. The state names one; the view makes it.
enum class PageRoute {
    home,            // the home shell
    signIn,          // the sign-in frame
    collarPage,      // the collar page of `id`
    profilePicker,   // the viewing-profile dialog: `profiles`, `onProfile` stores the pick
    collarPicker,    // the collar picker of the evidence page: `onHoleId`
    collarPictures,  // the pictures of collar `text`: `onPicture`
    picturePreview,  // an edited picture: `bytes` encoded, `image` its preview
    favoriteFields,  // the favourite fields of catalog `text`
    profile,         // the signed-in user's profile page
    syncUp,          // the sync-up page
    evidence,        // the evidence page
    catalogs,        // the catalogs page, opened from `origin`
    profileList,     // the viewing-profile list
    profileFields,   // the fields of viewing profile `id`
    subProjects,     // the sub-projects of project `id`
    collarOptions,   // the collar options of sub-project `id` in project `projectId`, from `origin`
    newCollar,       // a new collar of sub-project `id` in project `projectId`
    localCollars,    // the local collars of sub-project `id` in project `projectId`, from `origin`
    serverCollars,   // the server's collars of sub-project `id` in project `projectId`, from `origin`
};

// What a route is made with; each route reads its own members (above).
struct RouteArgs {
    qint64 id = 0;
    qint64 projectId = 0;
    int origin = 0;
    QString text;
    QByteArray bytes;
    QImage image;
    // The profiles offered; the pick is stored by onProfile, true when it was.
    PickList profiles;
    std::function<bool(qint64 profileId)> onProfile;
    std::function<void(const QString& holeId)> onHoleId;
    std::function<void(const Row& picture)> onPicture;
};

// What the camera answered.
struct PhotoAnswer {
    enum class Kind { Taken, Cancelled, Unavailable };
    Kind kind = Kind::Unavailable;
    QString path;    // the photograph's file, when taken
    QString reason;  // why none could be taken, when unavailable
};

// What a page's state asks of its screen: alerts, the overlay, the routes it opens and leaves,
// the camera and the file chooser. The page's view answers with widgets; the state never touches
// one, so it runs, and is tested, without a window. A state with no view (PageUi::none()) shows
// nothing and opens nothing: its alerts are dismissed at once, its routes answer nothing, and the
// camera and the chooser answer as if cancelled.
class PageUi {
public:
    virtual ~PageUi() = default;

    // A modal alert above the page; answers how it left. A caller that does not wait drops the
    // task: the alert shows all the same.
    virtual QCoro::Task<AlertOutcome> alert(AlertOptions alert) = 0;
    // The same alert, not waited for.
    void show(AlertOptions alert) {
        // A task dropped before it ends runs on and frees itself when it does.
        [[maybe_unused]] const QCoro::Task<AlertOutcome> shown = this->alert(std::move(alert));
    }
    // The overlay loader over the whole window; showing it twice or hiding it when hidden
    // changes nothing.
    virtual void showOverlay() = 0;
    virtual void hideOverlay() = 0;
    // Takes the keyboard focus from the page's field that has it (the on-screen keyboard closes).
    virtual void clearFocus() = 0;
    // Whether the page is on the screen now (a state redraws only then).
    virtual bool isShown() const = 0;

    // Opens the route above the topmost and answers its result when it leaves.
    virtual QCoro::Task<QVariant> push(PageRoute route, RouteArgs args = {}) = 0;
    // The same route, not waited for.
    void open(PageRoute route, RouteArgs args = {}) {
        [[maybe_unused]] const QCoro::Task<QVariant> opened = push(route, std::move(args));
    }
    // Puts the route in place of the topmost.
    virtual void replace(PageRoute route, RouteArgs args = {}) = 0;
    // Takes the topmost route off with the result; false when there was none to take.
    virtual bool pop(QVariant result = {}) = 0;

    // A photograph from the camera.
    virtual QCoro::Task<PhotoAnswer> capturePhoto() = 0;
    // One file chosen by the user among the name filters ("Pictures (*.jpg *.png)"); none when
    // the choice was cancelled.
    virtual QCoro::Task<std::optional<QString>> pickFile(QStringList nameFilters) = 0;

    // The screen of a state that has none.
    static std::shared_ptr<PageUi> none();
    // The screen's overlay for as long as the scope lives; the scope holds the screen until it
    // hides. No screen: nothing shows.
    static OverlayScope overlayScope(std::shared_ptr<PageUi> ui);
};

using PageUiPtr = std::shared_ptr<PageUi>;

}  // namespace kelmaro
