#include "pages/SyncBusyAlert.h"

#include "widgets/Alert.h"

namespace kelmaro {

bool SyncBusyAlert::refuse(QWidget* anchor, int liveValue) {
    if (liveValue == 0) return false;
    showAlert(anchor, AlertOptions(AlertKind::Warning, text()).setConfirmText(QStringLiteral("Ok")));
    return true;
}

}  // namespace kelmaro
