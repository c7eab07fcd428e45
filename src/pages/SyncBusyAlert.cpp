/*
 * Passes the live download status through the header's rules and hands the answer to one shared
 * helper, so both screens refuse with the same warning.
 */
#include "pages/SyncBusyAlert.h"

#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/PageUi.h"

namespace kelmaro {

bool SyncBusyAlert::refuseCatalogs(PageUi& ui) {
    return refuse(ui, catalogsBusy(CatalogoController::catalogo));
}

bool SyncBusyAlert::refuseProjects(PageUi& ui) {
    return refuse(ui, projectsBusy(BackgroundController::projects()));
}

bool SyncBusyAlert::refuse(PageUi& ui, bool busy) {
    // For projects only 0 gets past here silently; -1, 1 and 2 all warn.
    if (!busy) return false;
    ui.show(AlertOptions(AlertKind::Warning, text()).setConfirmText(QStringLiteral("Ok")));
    return true;
}

}  // namespace kelmaro
