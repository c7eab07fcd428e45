#pragma once

#include "widgets/CameraCapture.h"

#include <QString>
#include <QTemporaryDir>

namespace kelmaro {

// The camera of the application, through Qt Multimedia: the default video input shown in a
// capture route with a viewfinder. The photograph is saved in a temporary folder of its own
// (the evidence page copies it into the documents folder); each capture removes the previous
// photograph, and the folder goes with the camera. Without a video input it answers Unavailable
// at once, before anything shows.
class MultimediaCamera : public CameraCapture {
public:
    MultimediaCamera();

    QCoro::Task<Answer> capture(QWidget* anchor) override;

private:
    QTemporaryDir folder_;
    QString lastShot_;
    int shots_ = 0;
};

}  // namespace kelmaro
