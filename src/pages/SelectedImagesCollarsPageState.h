#pragma once

#include "models/EvidenciasLocalModel.h"
#include "pages/PageUi.h"
#include "support/Row.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelmaro {

// What the image dialog shows and does: the registered photographs (every row of
// evidencias_local, of every collar), the copy made by the current add, and the add itself:
// take or choose a file, copy it into the documents folder under a name of its own for the
// dialog's collar, register the copy.
class SelectedImagesCollarsPageState : public QObject {
    Q_OBJECT
public:
    // `ui` is the dialog: its alerts, the overlay, the camera and the file chooser.
    SelectedImagesCollarsPageState(QString holeId, PageUiPtr ui, QObject* parent = nullptr);
    // Hides the loading overlay should an add still show it.
    ~SelectedImagesCollarsPageState() override;

    const QString& holeId() const { return holeId_; }
    const QString& tableName() const { return EvidenciasLocalModel::tableName(); }
    const Rows& rows() const { return rows_; }
    const Rows& shownList() const { return shown_; }
    // The copy made by the last successful add (at most one path).
    const QStringList& copiedPaths() const { return copiedPaths_; }
    bool isAdding() const { return adding_; }

    // Reads every row of evidencias_local (no condition, no order) and makes them the shown list.
    // A failing read is printed and leaves the lists as they were.
    Rows fnCargarImagenes();
    // Asks the camera for a photograph and copies it; true when a copy was made. A machine
    // without a usable camera (none, access denied, a failing camera) answers false at once
    // with an info alert saying why, and shows no loading overlay.
    QCoro::Task<bool> _openCamera();
    // Asks the file chooser for one file and copies it; true when a copy was made.
    QCoro::Task<bool> _openGallery();
    // Registers a copy; true when the insert answered a row id of at least 1.
    bool fnGuardarImagenLocal(const QString& holeId, const QString& url) const;
    // The actions sheet's add: camera or chooser, then, when a copy was made, its registration
    // and a reload; true when a copy was made (the sheet is then to close). A registration that
    // fails shows an error alert. Presses while an add runs are ignored (answer false).
    QCoro::Task<bool> fnAgregar(bool fromCamera);

    static QString registrationFailed() {
        return QStringLiteral("The picture was copied but could not be registered, so it is not listed.");
    }

signals:
    // The lists or the copied paths changed: the dialog is to be drawn again.
    void changed();

private:
    // Shows the overlay, copies the chosen file (nothing chosen: the user cancelled) off the
    // event loop, hides the overlay. A failed copy shows an error alert and registers nothing.
    QCoro::Task<bool> copyChosen(std::optional<QString> chosen);

    PageUiPtr ui_;
    QString holeId_;
    Rows rows_;
    Rows shown_;
    QStringList copiedPaths_;
    bool adding_ = false;
    EvidenciasLocalModel db_;
};

}  // namespace kelmaro
