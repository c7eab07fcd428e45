/*
 * Builds the card, opens a session on the backend and turns its events and the two buttons into
 * one answer. The camera starts at the end of the constructor; readiness then enables "Capture",
 * and a saved file, a failure or "Cancel" goes through leaveWith(), where the first answer wins.
 */
#include "camera/CameraCaptureRoute.h"

#include "themes/KelmaroTheme.h"
#include "widgets/StyledLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelmaro {

CameraCaptureRoute::CameraCaptureRoute(CameraBackend& backend, const QString& filePath)
    : Route(Kind::Modal), filePath_(filePath) {
    setObjectName(QStringLiteral("cameraCaptureRoute"));
    setBarrierDismissible(false);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("cameraCard"));
    card->setStyleSheet(QStringLiteral("QFrame#cameraCard { background: %1; border-radius: 8px; }")
                            .arg(KelmaroTheme::kmWhite().name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Take a photo"));
    StyledLabel::applyFont(title, KelmaroTheme::textTitleBold());
    column->addWidget(title);

    // The session's events reach this route only while the session lives, and it goes first.
    CameraSession::Events events;
    // capture_ and status_ are created further down, so this must not run before then. Not ready
    // disables the button but keeps the text, so "Saving the photograph..." stays until the camera
    // is ready again.
    events.readyForCapture = [this](bool ready) {
        capture_->setEnabled(ready);
        if (ready) status_->setText(QString());
    };
    events.saved = [this](const QString& fileName) { leaveWith(CameraCapture::Answer::taken(fileName)); };
    // A failed photograph closes the route as a failed camera does; there is no second try on the
    // same card.
    events.captureFailed = [this](const QString& message) {
        leaveWith(
            CameraCapture::Answer::unavailable(QStringLiteral("The photograph could not be taken: %1").arg(message)));
    };
    events.cameraFailed = [this](const QString& message) {
        leaveWith(CameraCapture::Answer::unavailable(QStringLiteral("The camera could not be used: %1").arg(message)));
    };
    session_ = backend.openDefault(std::move(events));

    QWidget* viewfinder = session_->viewfinder();
    viewfinder->setObjectName(QStringLiteral("viewfinderWidget"));
    viewfinder->setAccessibleName(QStringLiteral("Camera viewfinder"));
    viewfinder->setMinimumSize(320, 240);
    // column is already the layout of card, so adding the viewfinder, which comes without a
    // parent, makes it a child of card. The stretch of 1 gives it the spare height.
    column->addWidget(viewfinder, 1);
    status_ = new QLabel(QStringLiteral("Starting the camera..."));
    status_->setObjectName(QStringLiteral("cameraStatusLabel"));
    column->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    capture_ = new QPushButton(QStringLiteral("Capture"));
    capture_->setObjectName(QStringLiteral("captureButton"));
    capture_->setEnabled(false);
    buttons->addWidget(cancel_);
    buttons->addWidget(capture_);
    column->addLayout(buttons);
    setCard(card, Placement::Center, 720);

    connect(cancel_, &QPushButton::clicked, this, [this] { leaveWith(CameraCapture::Answer::cancelled()); });
    connect(capture_, &QPushButton::clicked, this, [this] {
        // Disabled before the request, so a double click asks for one photograph; the next ready
        // event enables it again.
        capture_->setEnabled(false);
        status_->setText(QStringLiteral("Saving the photograph..."));
        session_->captureToFile(filePath_);
    });
    // Started last: from here readiness and errors can arrive, and their handlers use session_,
    // capture_ and status_.
    session_->start();
}

CameraCaptureRoute::~CameraCaptureRoute() = default;

// Ends the route once. If "Cancel" is clicked while a photograph is being saved, Cancelled is the
// result and a later saved event returns at the first line.
void CameraCaptureRoute::leaveWith(const CameraCapture::Answer& answer) {
    if (leaving_) return;
    // Set before stop(), so that a failure reported while the camera stops cannot close the route
    // a second time.
    leaving_ = true;
    session_->stop();
    close(QVariant::fromValue(answer));
}

}  // namespace kelmaro
