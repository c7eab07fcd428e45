#include "pages/partials/EstatusConexionPageState.h"

#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"

namespace kelmaro {

EstatusConexionPageState::EstatusConexionPageState() {
    copy();
}

bool EstatusConexionPageState::copy() {
    const int conexion = BackgroundController::conexion;
    const int datosBase = BackgroundController::datosBase;
    const int catalogo = CatalogoController::catalogo;
    const bool changed = conexion != conexion_ || datosBase != datosBase_ || catalogo != catalogo_;
    conexion_ = conexion;
    datosBase_ = datosBase;
    catalogo_ = catalogo;
    return changed;
}

EstatusConexionPageState::Sign EstatusConexionPageState::signOf(int value) {
    switch (value) {
        case 1:
            return Sign::syncro;
        case 2:
            return Sign::pause;
        case 3:
            return Sign::error;
        default:
            return Sign::none;
    }
}

QString EstatusConexionPageState::wordOf(Sign sign) {
    switch (sign) {
        case Sign::syncro:
            return QStringLiteral("Syncro");
        case Sign::pause:
            return QStringLiteral("Pause");
        case Sign::error:
            return QStringLiteral("Error");
        case Sign::none:
            break;
    }
    return {};
}

QString EstatusConexionPageState::connectionWord(int value) {
    return value == 1 ? QStringLiteral("Connected") : QStringLiteral("Disconnected");
}

}  // namespace kelmaro
