/*
 * Gives two enumerations their qualified names as text and answers two checks, a percentage text
 * and the internet connection. Nothing here holds state. The connection check is a coroutine that
 * tests the machine's transport first and looks up a host only when that counts, so being offline
 * costs no look-up.
 */
#include "controllers/GeneralController.h"

#include "support/Connectivity.h"
#include "support/NumberText.h"

namespace kelmaro {

QString toText(Enum_Acciones value) {
    switch (value) {
        case Enum_Acciones::nuevo:
            return QStringLiteral("Enum_Acciones.nuevo");
        case Enum_Acciones::actualizado:
            return QStringLiteral("Enum_Acciones.actualizado");
        case Enum_Acciones::eliminado:
            return QStringLiteral("Enum_Acciones.eliminado");
    }
    // Reached only by a number cast to the enumeration that matches no enumerator; the answer is
    // then a null QString.
    return {};
}

QString toText(EnumPages value) {
    switch (value) {
        case EnumPages::dashboard:
            return QStringLiteral("EnumPages.dashboard");
        case EnumPages::project_List:
            return QStringLiteral("EnumPages.project_List");
        case EnumPages::sync_up:
            return QStringLiteral("EnumPages.sync_up");
        case EnumPages::evidence:
            return QStringLiteral("EnumPages.evidence");
        case EnumPages::setting:
            return QStringLiteral("EnumPages.setting");
    }
    return {};
}

bool GeneralController::fnValidarPorcenaje(const QString& text) {
    if (text.isEmpty()) return false;
    const auto number = NumberText::parse(text);
    // The optional is tested before it is read, so text that does not parse answers false; "100"
    // passes and "100.5" does not.
    return number && *number >= 0 && *number <= 100;
}

QCoro::Task<bool> GeneralController::hayConexionInternet() {
    if (!Connectivity::counts(Connectivity::transport()())) co_return false;
    const QHostInfo answer =
        co_await Connectivity::resolveInBackground(Connectivity::resolver(), Connectivity::checkHost());
    co_return Connectivity::hasAddress(answer);
}

}  // namespace kelmaro
