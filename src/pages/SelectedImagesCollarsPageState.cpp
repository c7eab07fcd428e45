#include "pages/SelectedImagesCollarsPageState.h"

#include "pages/partials/PictureReader.h"
#include "support/EvidenceFiles.h"
#include "support/Log.h"
#include "support/OutsideText.h"

#include <qcoro/qcorofuture.h>
#include <QtConcurrent>

namespace kelmaro {

namespace {

// Any file is kept as it is: one that no view can show gets the unreadable tile, and the viewer
// says so. The files are made on the window's thread, where their flush is chosen.
EvidenceFiles::CopyResult copyInBackground(EvidenceFiles files, QString chosen, QString holeId) {
    return files.copy(chosen, holeId);
}

}  // namespace

SelectedImagesCollarsPageState::SelectedImagesCollarsPageState(QString holeId, PageUiPtr ui, QObject* parent)
    : QObject(parent), ui_(ui ? std::move(ui) : PageUi::none()), holeId_(std::move(holeId)) {}

SelectedImagesCollarsPageState::~SelectedImagesCollarsPageState() {
    ui_->hideOverlay();
}

Rows SelectedImagesCollarsPageState::fnCargarImagenes() {
    try {
        rows_ = db_.fnCargarImagenes();
        shown_ = rows_;
    } catch (const std::exception& e) {
        errorLine(logUi(), "fnCargarImagenes", e);
        return rows_;
    }
    emit changed();
    return rows_;
}

bool SelectedImagesCollarsPageState::fnGuardarImagenLocal(const QString& holeId, const QString& url) const {
    return db_.fnGuardarImagenLocal(holeId, url) >= 1;
}

QCoro::Task<bool> SelectedImagesCollarsPageState::_openGallery() {
    QPointer<SelectedImagesCollarsPageState> self(this);
    copiedPaths_.clear();
    // Held across the wait, so a screen that goes meanwhile is not pulled from under it.
    const PageUiPtr ui = ui_;
    const std::optional<QString> chosen = co_await ui->pickFile(PictureReader::nameFilters());
    if (!self) co_return false;
    co_return co_await self->copyChosen(chosen);
}

QCoro::Task<bool> SelectedImagesCollarsPageState::_openCamera() {
    QPointer<SelectedImagesCollarsPageState> self(this);
    copiedPaths_.clear();
    const PageUiPtr ui = ui_;
    const PhotoAnswer answer = co_await ui->capturePhoto();
    if (!self) co_return false;
    if (answer.kind == PhotoAnswer::Kind::Unavailable) {
        failureLine(logUi(), QStringLiteral("_openCamera: %1").arg(answer.reason));
        ui->show(AlertOptions(AlertKind::Info, answer.reason));
        co_return false;
    }
    const std::optional<QString> taken =
        answer.kind == PhotoAnswer::Kind::Taken ? std::optional<QString>(answer.path) : std::nullopt;
    co_return co_await self->copyChosen(taken);
}

QCoro::Task<bool> SelectedImagesCollarsPageState::copyChosen(std::optional<QString> chosen) {
    QPointer<SelectedImagesCollarsPageState> self(this);
    const PageUiPtr ui = ui_;
    // Shown also after a cancel, as the chooser or camera has answered either way.
    OverlayScope overlay = PageUi::overlayScope(ui);
    if (!chosen) co_return false;

    // Named, not a temporary of the co_await expression: g++ 12 destroys those twice.
    QFuture<EvidenceFiles::CopyResult> copying = QtConcurrent::run(copyInBackground, EvidenceFiles(), *chosen, holeId_);
    const EvidenceFiles::CopyResult copy = co_await copying;
    if (!self) co_return false;
    overlay.hide();
    if (!copy.ok) {
        errorLine(logUi(), "copyChosen", QStringLiteral("%1 (%2)").arg(copy.error, OutsideText::printed(*chosen)));
        ui->show(
            AlertOptions(AlertKind::Error,
                         QStringLiteral("The picture could not be added. %1").arg(OutsideText::shown(copy.error))));
        co_return false;
    }
    self->copiedPaths_.append(copy.path);
    emit self->changed();
    co_return true;
}

QCoro::Task<bool> SelectedImagesCollarsPageState::fnAgregar(bool fromCamera) {
    if (adding_) co_return false;
    QPointer<SelectedImagesCollarsPageState> self(this);
    adding_ = true;
    bool copied = false;
    try {
        // Not a conditional expression around co_await: g++ 12 mishandles the task temporaries.
        if (fromCamera) {
            copied = co_await _openCamera();
        } else {
            copied = co_await _openGallery();
        }
    } catch (...) {
        if (self) self->adding_ = false;
        throw;
    }
    if (!self) co_return false;
    self->adding_ = false;
    if (!copied) co_return false;
    // The dialog reloads and the sheet closes either way; a copy that could not be registered
    // stays in the documents folder, and the user is told.
    const bool registered = self->fnGuardarImagenLocal(self->holeId_, self->copiedPaths_.value(0));
    self->fnCargarImagenes();
    if (!registered) self->ui_->show(AlertOptions(AlertKind::Error, registrationFailed()));
    co_return true;
}

}  // namespace kelmaro
