#pragma once

#include <QPointer>

class QWidget;

namespace kelmaro {

class OverlayLoader;

// Shows the window's loading overlay for as long as it lives, and hides it when it goes, also
// when the guarded work returns early or throws:
//
//     QCoro::Task<> Page::fnGuardar() {
//         OverlayGuard overlay(this);
//         const auto answer = co_await api.upload(...);   // overlay hidden even if this throws
//         overlay.hide();                                  // or earlier, before an alert
//     }
class OverlayGuard {
public:
    explicit OverlayGuard(QWidget* anchor);
    ~OverlayGuard();
    OverlayGuard(const OverlayGuard&) = delete;
    OverlayGuard& operator=(const OverlayGuard&) = delete;
    OverlayGuard(OverlayGuard&& other) noexcept;
    OverlayGuard& operator=(OverlayGuard&&) = delete;

    // Hides the overlay now; the guard then does nothing more.
    void hide();

private:
    QPointer<OverlayLoader> overlay_;
};

}  // namespace kelmaro
