#pragma once

#include "camera/CameraBackend.h"

#include <QString>

namespace kelmaro {

// Loads the camera module (see CameraBackend.h) on first use and keeps it loaded for the rest of
// the process, since the objects it makes may live until then. Window's thread only.
class CameraBackendLibrary {
public:
    struct Loaded {
        CameraBackend* backend = nullptr;  // null when the module could not be used
        QString error;                     // why, for the user
    };

    // libkelmaro_camera_backend.so beside the executable.
    static QString defaultPath();
    static Loaded load(const QString& path);
};

}  // namespace kelmaro
