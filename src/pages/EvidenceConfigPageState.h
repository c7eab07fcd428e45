#pragma once

#include "pages/PageUi.h"
#include "support/Row.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>

namespace kelmaro {

// What the evidence page has chosen: the collar (its HoleId, "No selected collar" at first),
// whether "Images" is enabled (from the first pick of a collar with a HoleId on, never cleared),
// the chosen picture (a row of evidencias_local; at first a row whose url is null) and what the
// body shows.
class EvidenceConfigPageState : public QObject {
    Q_OBJECT
public:
    enum class Body { Empty, Viewer, HiddenImage };

    // `ui` opens the collar picker and the image dialog.
    explicit EvidenceConfigPageState(PageUiPtr ui, QObject* parent = nullptr);

    static QString noSelectedCollar() { return QStringLiteral("No selected collar"); }

    const QString& holeId() const { return holeId_; }
    bool imagesEnabled() const { return imagesEnabled_; }
    const Row& chosenPicture() const { return chosen_; }
    Body body() const { return body_; }
    // The path the viewer shows, while the body is a viewer.
    const QString& viewerPath() const { return viewerPath_; }

    // Opens the collar picker (a tap beside it does not close it) and waits until it closes.
    QCoro::Task<> fnSeleccionarBarreno();
    // Opens the image dialog of the collar (a tap beside it does not close it) and waits until
    // it closes.
    QCoro::Task<> fnSeleccionarImagenesCargadas(QString holeId);
    // The picker's answer: the HoleId becomes the title; a non-empty one enables "Images".
    void getSelecterHold(const QString& holeId);
    // The image dialog's answer: the row becomes the chosen picture and the body shows it.
    void setInfoImageSelected(const Row& row);
    // The body for the chosen row: a new viewer for its url written as text (a missing url reads
    // "null"), or the hidden-image icon for an empty one.
    void fnTipoVisualizacionImagen();

signals:
    // The title or the button changed.
    void changed();
    // The body is to be built anew (every choice, even of the same picture, gets a new viewer).
    void bodyChanged();

private:
    PageUiPtr ui_;
    QString holeId_ = noSelectedCollar();
    bool imagesEnabled_ = false;
    Row chosen_{{QStringLiteral("url"), QVariant()}};
    Body body_ = Body::Empty;
    QString viewerPath_;
};

}  // namespace kelmaro
