#pragma once

#include <qcoro/qcorotask.h>
#include <QString>

namespace kelmaro {

// The kind of local change given to the synchronisation-code rule.
enum class Enum_Acciones { nuevo, actualizado, eliminado };

// The pages of the home shell.
enum class EnumPages { dashboard, project_List, sync_up, evidence, setting };

// "Enum_Acciones.nuevo", "EnumPages.project_List", ...
QString toText(Enum_Acciones value);
QString toText(EnumPages value);

// Static checks that several screens share.
class GeneralController {
public:
    GeneralController() = delete;

    // True for a finite number from 0 to 100, both included; white space around it is allowed.
    static bool fnValidarPorcenaje(const QString& text);

    // The one-off internet test: true when the machine has a mobile, Wi-Fi or ethernet
    // connection and the look-up host (Connectivity::checkHost) resolves to an address. The
    // look-up runs off the event loop; a failed look-up answers false.
    static QCoro::Task<bool> hayConexionInternet();
};

}  // namespace kelmaro
