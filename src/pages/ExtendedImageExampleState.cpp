/*
 * Reads one picture file, turns the viewer's edits into a preview and deletes the file with its
 * database entry. Reading and editing run on pool threads through QtConcurrent while the
 * coroutines wait, so each one checks after its wait that the object still exists. The load keeps
 * the full-size picture in whole_ for the edits and sends only a reduced copy to the screen. A
 * crop therefore needs a finished load, while the delete needs just the path.
 */
#include "pages/ExtendedImageExampleState.h"

#include "support/EvidenceFiles.h"
#include "support/Log.h"
#include "support/OutsideText.h"

#include <qcoro/qcorofuture.h>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QtConcurrent>

namespace kelmaro {

namespace {

// The largest side of the copy the editing view draws.
constexpr int kShownSide = 2048;

// An elapsed time as h:mm:ss.micros.
QString durationText(qint64 nanoseconds) {
    // Hours are not wrapped at 24 and have no leading zero. For example 3725000042000 ns gives
    // 3725000042 micros and 3725 seconds, written as 1:02:05.000042.
    const qint64 micros = nanoseconds / 1000;
    const qint64 seconds = micros / 1000000;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(micros % 1000000, 6, 10, QLatin1Char('0'));
}

}  // namespace

ExtendedImageExampleState::ExtendedImageExampleState(QString path, PageUiPtr ui, QObject* parent)
    : QObject(parent), ui_(ui ? std::move(ui) : PageUi::none()), path_(std::move(path)), fileImage_(path_) {
    // The name starts after the last separator of either kind: in C:\a/b.jpg they stand at 2 and
    // 4, so it starts at 5 and is b.jpg. With no separator both searches give -1 and the whole
    // path is the name.
    fileName_ = path_.mid(std::max(path_.lastIndexOf(QLatin1Char('/')), path_.lastIndexOf(QLatin1Char('\\'))) + 1);
}

// Runs on a pool thread, so it touches no member and hands everything back in Loaded.
ExtendedImageExampleState::Loaded ExtendedImageExampleState::read(const QString& path, int shownSide) {
    Loaded loaded;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        loaded.problem = PictureReader::Problem::Unopened;
        return loaded;
    }
    loaded.raw = file.readAll();
    // Decoded as the save edits it: upright, so sizes, crop and the saved result agree.
    const PictureReader::Picture picture = PictureReader::decode(loaded.raw);
    loaded.size = picture.size;
    loaded.problem = picture.problem;
    // The bytes, size and problem are kept even without an image; the null shown image is what
    // load takes as the sign of failure.
    if (picture.image.isNull()) return loaded;
    loaded.whole = picture.image;
    // Only shrinks: 4096 x 3072 becomes 2048 x 1536 for a side of 2048, while a picture whose
    // longer side is 2048 or less is passed on as it is.
    loaded.shown = std::max(picture.image.width(), picture.image.height()) > shownSide
                       ? picture.image.scaled(shownSide, shownSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                       : picture.image;
    return loaded;
}

QCoro::Task<> ExtendedImageExampleState::load() {
    QPointer<ExtendedImageExampleState> self(this);
    // Named, not a temporary of the co_await expression: g++ 12 destroys those twice.
    QFuture<Loaded> reading = QtConcurrent::run(&ExtendedImageExampleState::read, path_, kShownSide);
    const Loaded loaded = co_await reading;
    // The viewer may have been replaced during the read; from here on members are reached through
    // self only.
    if (!self) co_return;
    self->raw_ = loaded.raw;
    self->whole_ = loaded.whole;
    self->pictureSize_ = loaded.size;
    self->problem_ = loaded.problem;
    self->loaded_ = true;
    // The full size goes along with the reduced image, so the receiver can relate the two. The
    // members are set before either signal, since the slots read them.
    if (!loaded.shown.isNull()) emit self->pictureRead(loaded.shown, loaded.size);
    if (loaded.shown.isNull()) {
        failureLine(logUi(), QStringLiteral("ExtendedImageExample: the picture %1 could not be read: %2")
                                 .arg(OutsideText::printed(self->path_), self->problemMessage()));
    }
    emit self->loadedChanged();
}

QCoro::Task<> ExtendedImageExampleState::crop(std::optional<QRect> rect, EditOptions options) {
    QPointer<ExtendedImageExampleState> self(this);
    // A second press while an edit is running is dropped, not queued.
    if (saving_) co_return;
    // The rectangle is only tested for presence here; the edit works from the options. This return
    // comes before saving_ is set, so the next press is not blocked.
    if (!rect) {
        failureLine(logUi(), QStringLiteral("The crop rect is null."));
        co_return;
    }
    ownConsoleText(logUi(), options.toJson());
    QElapsedTimer timer;
    timer.start();
    saving_ = true;
    // Edits the full-size picture, not the reduced copy on screen. QtConcurrent copies its
    // arguments, so the work can finish even if this object goes meanwhile.
    QFuture<std::optional<ImageEdit::Edited>> editing = QtConcurrent::run(&ImageEdit::edit, whole_, options);
    const std::optional<ImageEdit::Edited> result = co_await editing;
    if (!self) co_return;
    self->saving_ = false;
    consoleLine(logUi(), result ? QString::number(result->encoded.size()) : QStringLiteral("null"));
    // The time counts from before the task was queued, so it includes any wait for a free pool
    // thread.
    consoleLine(logUi(), durationText(timer.nsecsElapsed()));
    if (result) self->showPreviewDialog(*result);
}

// Passes the encoded bytes and a ready image for display; nothing is written to disk here.
void ExtendedImageExampleState::showPreviewDialog(const ImageEdit::Edited& edited) {
    RouteArgs args;
    args.bytes = edited.encoded;
    args.image = edited.preview;
    ui_->open(PageRoute::picturePreview, std::move(args));
}

void ExtendedImageExampleState::fnConfirmarEliminar() {
    QPointer<ExtendedImageExampleState> self(this);
    ui_->show(AlertOptions(AlertKind::Confirm, QStringLiteral("Delete file."))
                  .setConfirmText(QStringLiteral("Yes, Delete"))
                  .setCancel(QStringLiteral("Cancel"))
                  .setOnConfirm([self](const AlertClose&) {
                      // The alert may be answered after the viewer has gone; then nothing is
                      // deleted.
                      if (self) self->fnEliminarArchivo();
                  }));
}

// Removes the file first and its database entry second. If the file is refused or cannot be
// deleted, the method returns early and the entry stays, so a file still on disk keeps its
// registration.
void ExtendedImageExampleState::fnEliminarArchivo() {
    const EvidenceFiles::RemoveResult removed = EvidenceFiles().remove(path_);
    switch (removed.outcome) {
        case EvidenceFiles::RemoveOutcome::Outside:
            errorLine(logUi(), "fnEliminarArchivo",
                      QStringLiteral("refused, outside the documents folder: %1").arg(OutsideText::printed(path_)));
            ui_->show(AlertOptions(AlertKind::Error, QStringLiteral("This file lies outside the evidence "
                                                                    "folder, so it was not deleted.")));
            return;
        case EvidenceFiles::RemoveOutcome::Failed:
            errorLine(logUi(), "fnEliminarArchivo", removed.error);
            ui_->show(AlertOptions(
                AlertKind::Error,
                QStringLiteral("The file could not be deleted: %1").arg(OutsideText::shown(removed.error))));
            return;
        case EvidenceFiles::RemoveOutcome::Removed:
        // A file that is already missing counts as removed, so that an entry left behind without
        // its file can still be cleared.
        case EvidenceFiles::RemoveOutcome::AlreadyGone:
            break;
    }
    // The photograph's registration goes with its file.
    int rowsRemoved = 0;
    try {
        rowsRemoved = db_.fnEliminarPorUrl(path_);
    } catch (const std::exception& e) {
        // The file is gone by now and cannot be brought back, so the alert tells the two results
        // apart. Another delete would find the file already gone and try the entry again.
        errorLine(logUi(), "fnEliminarArchivo", e);
        ui_->show(AlertOptions(AlertKind::Error,
                               QStringLiteral("The file was deleted, but its entry could not be removed: %1")
                                   .arg(OutsideText::shown(QString::fromUtf8(e.what())))));
        return;
    }
    if (removed.outcome == EvidenceFiles::RemoveOutcome::Removed) {
        ui_->show(AlertOptions(AlertKind::Success, QStringLiteral("The file was deleted.")));
    } else if (rowsRemoved > 0) {
        // Reached only when the file was missing beforehand; if no entry was found either, nothing
        // changed and no alert is shown.
        ui_->show(AlertOptions(AlertKind::Info, QStringLiteral("The file was already gone; its entry was "
                                                               "removed.")));
    }
}

}  // namespace kelmaro
