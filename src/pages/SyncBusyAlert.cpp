#include "pages/SyncBusyAlert.h"

#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "widgets/Alert.h"

namespace kelmaro {

bool SyncBusyAlert::refuseCatalogs(QWidget* anchor) {
    return refuse(anchor, catalogsBusy(CatalogoController::catalogo));
}

bool SyncBusyAlert::refuseProjects(QWidget* anchor) {
    return refuse(anchor, projectsBusy(BackgroundController::projects()));
}

bool SyncBusyAlert::refuse(QWidget* anchor, bool busy) {
    if (!busy) return false;
    showAlert(anchor, AlertOptions(AlertKind::Warning, text()).setConfirmText(QStringLiteral("Ok")));
    return true;
}

}  // namespace kelmaro
