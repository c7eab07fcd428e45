/*
 * Runs the two dialogs of the evidence page and keeps their answers. Each coroutine opens a route
 * with a callback in its arguments; the callback stores the choice and emits a signal while the
 * dialog's coroutine may still be waiting for the close.
 */
#include "pages/EvidenceConfigPageState.h"

#include "models/FieldReading.h"

#include <QPointer>

namespace kelmaro {

EvidenceConfigPageState::EvidenceConfigPageState(PageUiPtr ui, QObject* parent)
    : QObject(parent), ui_(ui ? std::move(ui) : PageUi::none()) {}

QCoro::Task<> EvidenceConfigPageState::fnSeleccionarBarreno() {
    QPointer<EvidenceConfigPageState> self(this);
    RouteArgs args;
    // The callback lives in the route's arguments and could outlast this object, hence the guarded
    // pointer.
    args.onHoleId = [self](const QString& holeId) {
        if (self) self->getSelecterHold(holeId);
    };
    const PageUiPtr ui = ui_;
    co_await ui->push(PageRoute::collarPicker, std::move(args));
}

QCoro::Task<> EvidenceConfigPageState::fnSeleccionarImagenesCargadas(QString holeId) {
    QPointer<EvidenceConfigPageState> self(this);
    RouteArgs args;
    args.text = holeId;
    args.onPicture = [self](const Row& row) {
        if (self) self->setInfoImageSelected(row);
    };
    const PageUiPtr ui = ui_;
    co_await ui->push(PageRoute::collarPictures, std::move(args));
}

void EvidenceConfigPageState::getSelecterHold(const QString& holeId) {
    holeId_ = holeId;
    // An empty HoleId still replaces the title but leaves the button as it was.
    if (!holeId.isEmpty()) imagesEnabled_ = true;
    emit changed();
}

void EvidenceConfigPageState::setInfoImageSelected(const Row& row) {
    chosen_ = row;
    fnTipoVisualizacionImagen();
    emit changed();
}

void EvidenceConfigPageState::fnTipoVisualizacionImagen() {
    const QVariant url = chosen_.value(QStringLiteral("url"));
    // A null url becomes the four letters "null", which is not empty, so it leads to the viewer
    // and not to the icon.
    const QString text = url.isNull() ? QStringLiteral("null") : FieldReading::displayText(url);
    if (!text.isEmpty()) {
        body_ = Body::Viewer;
        viewerPath_ = text;
    } else {
        body_ = Body::HiddenImage;
        viewerPath_.clear();
    }
    emit bodyChanged();
}

}  // namespace kelmaro
