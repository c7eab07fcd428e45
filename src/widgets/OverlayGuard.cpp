/*
 * Shows the overlay on construction and hides it at most once: hide() and a move both null the
 * pointer, so a spent guard's destructor does nothing.
 */
#include "widgets/OverlayGuard.h"

#include "widgets/OverlayLoader.h"

namespace kelmaro {

OverlayGuard::OverlayGuard(QWidget* anchor) : overlay_(anchor ? OverlayLoader::of(anchor) : nullptr) {
    if (overlay_) overlay_->showLoader();
}

OverlayGuard::~OverlayGuard() {
    hide();
}

OverlayGuard::OverlayGuard(OverlayGuard&& other) noexcept : overlay_(other.overlay_) {
    other.overlay_ = nullptr;
}

void OverlayGuard::hide() {
    if (overlay_) overlay_->hideLoader();
    overlay_ = nullptr;
}

}  // namespace kelmaro
