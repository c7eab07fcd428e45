#include "pages/EvidenceConfigPageState.h"

#include "models/FieldReading.h"
#include "pages/EvidenceConfigPage.h"
#include "pages/SelectedCollarsPage.h"
#include "pages/SelectedImagesCollarsPage.h"
#include "widgets/Navigator.h"

namespace kelmaro {

EvidenceConfigPageState::EvidenceConfigPageState(EvidenceConfigPage* page) : QObject(page), page_(page) {}

QCoro::Task<> EvidenceConfigPageState::fnSeleccionarBarreno() {
    Navigator* navigator = page_ ? Navigator::of(page_) : nullptr;
    if (!navigator) co_return;
    QPointer<EvidenceConfigPageState> self(this);
    auto* picker = new SelectedCollarsPage([self](const QString& holeId) {
        if (self) self->getSelecterHold(holeId);
    });
    // Named, not a temporary of the co_await expression: g++ 12 destroys those twice.
    const RouteResult closed = navigator->push(picker);
    co_await closed;
}

QCoro::Task<> EvidenceConfigPageState::fnSeleccionarImagenesCargadas(QString holeId) {
    Navigator* navigator = page_ ? Navigator::of(page_) : nullptr;
    if (!navigator) co_return;
    QPointer<EvidenceConfigPageState> self(this);
    auto* dialog = new SelectedImagesCollarsPage(holeId, [self](const Row& row) {
        if (self) self->setInfoImageSelected(row);
    });
    const RouteResult closed = navigator->push(dialog);
    co_await closed;
}

void EvidenceConfigPageState::getSelecterHold(const QString& holeId) {
    holeId_ = holeId;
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
