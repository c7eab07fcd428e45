#pragma once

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
};

}  // namespace kelmaro
