#include "pages/PageUi.h"

namespace kelmaro {

namespace {

// No screen: every alert is dismissed at once, every route answers nothing.
class NoPageUi : public PageUi {
public:
    QCoro::Task<AlertOutcome> alert(AlertOptions) override { co_return AlertOutcome::Dismissed; }
    void showOverlay() override {}
    void hideOverlay() override {}
    void clearFocus() override {}
    bool isShown() const override { return false; }
    QCoro::Task<QVariant> push(PageRoute, RouteArgs) override { co_return QVariant(); }
    void replace(PageRoute, RouteArgs) override {}
    bool pop(QVariant) override { return false; }
    QCoro::Task<PhotoAnswer> capturePhoto() override { co_return PhotoAnswer{PhotoAnswer::Kind::Cancelled, {}, {}}; }
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return std::nullopt; }
};

}  // namespace

std::shared_ptr<PageUi> PageUi::none() {
    return std::make_shared<NoPageUi>();
}

OverlayScope PageUi::overlayScope(std::shared_ptr<PageUi> ui) {
    if (!ui) return {};
    // Each lambda holds its own copy of the shared pointer, so the screen is still there when the
    // hide call comes.
    return OverlayScope([ui] { ui->showOverlay(); }, [ui] { ui->hideOverlay(); });
}

}  // namespace kelmaro
