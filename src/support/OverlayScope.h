#pragma once

#include <functional>
#include <utility>

namespace kelmaro {

// Shows a loading overlay for as long as it lives, and hides it when it goes, also when the
// guarded work returns early or throws (or earlier, by hide()):
//
//     QCoro::Task<> State::fnGuardar(PageUiPtr ui) {
//         OverlayScope overlay = PageUi::overlayScope(ui);
//         const auto answer = co_await api.upload(...);   // overlay hidden even if this throws
//         overlay.hide();                                  // or earlier, before an alert
//     }
//
// Whoever owns an overlay makes the scope (PageUi::overlayScope, TabState::overlayScope,
// OverlayLoader::overlayScope) and says in its two functions how it shows and hides, and what it holds
// so the hide is safe when the screen has gone meanwhile. A scope made empty guards nothing.
class OverlayScope {
public:
    OverlayScope() = default;
    OverlayScope(const std::function<void()>& show, std::function<void()> hide) : hide_(std::move(hide)) {
        if (show) show();
    }
    ~OverlayScope() { hide(); }
    OverlayScope(const OverlayScope&) = delete;
    OverlayScope& operator=(const OverlayScope&) = delete;
    OverlayScope(OverlayScope&& other) noexcept : hide_(std::exchange(other.hide_, nullptr)) {}
    OverlayScope& operator=(OverlayScope&&) = delete;

    // Hides the overlay now; the scope then does nothing more.
    void hide() {
        if (const std::function<void()> hide = std::exchange(hide_, nullptr)) hide();
    }

private:
    std::function<void()> hide_;
};

}  // namespace kelmaro
