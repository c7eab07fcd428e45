#include "camera/CameraBackendLibrary.h"

#include <QCoreApplication>
#include <QLibrary>
#include <map>

namespace kelmaro {

QString CameraBackendLibrary::defaultPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libkelmaro_camera_backend.so");
}

CameraBackendLibrary::Loaded CameraBackendLibrary::load(const QString& path) {
    // Only what loaded is kept: a module that failed may be put in place and tried again.
    static std::map<QString, CameraBackend*> loaded;
    if (const auto it = loaded.find(path); it != loaded.end()) return Loaded{it->second, QString()};

    QLibrary library(path);
    if (!library.load()) {
        return Loaded{nullptr, QStringLiteral("The camera library could not be loaded: %1").arg(library.errorString())};
    }
    const auto entry = reinterpret_cast<CameraBackendEntry>(library.resolve(kCameraBackendEntry));
    CameraBackend* backend = entry ? entry() : nullptr;
    if (!backend) {
        library.unload();
        return Loaded{nullptr, QStringLiteral("The camera library %1 is not Kelmaro's camera.").arg(path)};
    }
    // Never unloaded: the QLibrary object going out of scope leaves the module in place.
    loaded.emplace(path, backend);
    return Loaded{backend, QString()};
}

}  // namespace kelmaro
