#pragma once

#include "models/EvidenciasLocalModel.h"
#include "pages/PageUi.h"
#include "pages/partials/ImageEdit.h"
#include "pages/partials/PictureReader.h"

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <optional>

namespace kelmaro {

// What the image viewer holds and does: the picture's file, its raw bytes and the whole picture
// decoded upright from them (kept in memory for as long as the viewer shows, so a save works on
// the whole picture and not on the scaled copy on screen, and decodes nothing again), the name in
// the title, and the tool bar's save and delete. Reading and saving run on a pool thread; the
// window's thread only hands the results on.
class ExtendedImageExampleState : public QObject {
    Q_OBJECT
public:
    // `ui` is the viewer: its alerts and the preview route.
    ExtendedImageExampleState(QString path, PageUiPtr ui, QObject* parent = nullptr);

    const QString& path() const { return path_; }
    const QFileInfo& fileImage() const { return fileImage_; }
    // The last component of the path.
    const QString& fileName() const { return fileName_; }
    const QByteArray& rawBytes() const { return raw_; }
    bool isLoaded() const { return loaded_; }
    // Why no picture shows, once loaded (None when it shows), and what the viewer says about it.
    PictureReader::Problem problem() const { return problem_; }
    QString problemMessage() const { return PictureReader::message(problem_, pictureSize_); }
    bool isSaving() const { return saving_; }

    // What the viewer reads from the file, off the event loop: the bytes, the whole picture
    // upright, its size and a copy at most `shownSide` pixels on its long side to draw. A file
    // that cannot be read (or holds no picture, or one too large) gives null images, the problem
    // and whatever bytes were read.
    struct Loaded {
        QByteArray raw;
        QImage whole;
        QImage shown;
        QSize size;
        PictureReader::Problem problem = PictureReader::Problem::None;
    };
    static Loaded read(const QString& path, int shownSide);

    // Reads the file and hands the picture to the editing view (pictureRead).
    QCoro::Task<> load();

    // The save: applies the editing view's crop, mirror and turn (`options`) to the whole picture
    // off the event loop and shows the result in the preview. Without a crop rectangle (no
    // picture laid out) it prints "The crop rect is null." and stops; an edit that answers
    // nothing shows no preview. A press while a save runs is ignored.
    QCoro::Task<> crop(std::optional<QRect> rect, EditOptions options);
    void showPreviewDialog(const ImageEdit::Edited& edited);
    // The bin: asks "Delete file." and, on "Yes, Delete", removes the file (only inside the
    // documents folder) and its registrations; the question stays open afterwards.
    void fnConfirmarEliminar();
    // What "Yes, Delete" does.
    void fnEliminarArchivo();

signals:
    // The picture to edit: a copy to draw and the whole picture's size.
    void pictureRead(const QImage& shown, QSize pictureSize);
    // The picture was read (or found unreadable).
    void loadedChanged();

private:
    PageUiPtr ui_;
    QString path_;
    QFileInfo fileImage_;
    QString fileName_;
    QByteArray raw_;
    QImage whole_;
    QSize pictureSize_;
    PictureReader::Problem problem_ = PictureReader::Problem::None;
    bool loaded_ = false;
    bool saving_ = false;
    EvidenciasLocalModel db_;
};

}  // namespace kelmaro
