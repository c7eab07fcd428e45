#pragma once

#include "camera/CameraBackendLibrary.h"
#include "widgets/CameraCapture.h"

#include <QString>
#include <QTemporaryDir>

namespace kelmaro {

// The camera of the application, through Qt Multimedia: the default video input shown in a
// capture route with a viewfinder. Qt Multimedia comes from the camera module, loaded at the
// first photograph; while the module cannot be loaded, the camera answers Unavailable with the
// reason. The photograph is saved in a temporary folder of its own (the evidence page copies it
// into the documents folder); each capture removes the previous photograph, and the folder goes
// with the camera. Without a video input it answers Unavailable at once, before anything shows.
class MultimediaCamera : public CameraCapture {
public:
    explicit MultimediaCamera(QString modulePath = CameraBackendLibrary::defaultPath());

    QCoro::Task<Answer> capture(QWidget* anchor) override;

private:
    QString modulePath_;
    QTemporaryDir folder_;
    QString lastShot_;
    int shots_ = 0;
};

}  // namespace kelmaro
