#pragma once

#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"

namespace kelmaro::test {

// Keeps the process-wide status values as a test found them: they are put back when it ends.
class StatusValuesGuard {
public:
    StatusValuesGuard()
        : conexion_(BackgroundController::conexion),
          datosBase_(BackgroundController::datosBase),
          projects_(BackgroundController::projects()),
          catalogo_(CatalogoController::catalogo) {}
    ~StatusValuesGuard() {
        BackgroundController::conexion = conexion_;
        BackgroundController::datosBase = datosBase_;
        BackgroundController::setProjects(projects_);
        CatalogoController::catalogo = catalogo_;
    }
    StatusValuesGuard(const StatusValuesGuard&) = delete;
    StatusValuesGuard& operator=(const StatusValuesGuard&) = delete;

private:
    int conexion_;
    int datosBase_;
    int projects_;
    int catalogo_;
};

}  // namespace kelmaro::test
