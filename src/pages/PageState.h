#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kelmaro {

// What the state objects of the list pages share: the page that shows them, if any, and the
// redraw that reaches it only while it is shown. A state works without a page too.
class PageState : public QObject {
    Q_OBJECT
public:
    explicit PageState(QObject* parent = nullptr) : QObject(parent) {}

    void setPage(QWidget* page) { page_ = page; }
    QWidget* page() const { return page_; }
    bool isMounted() const { return page_ && page_->isVisible(); }
    // Applies the change and redraws the page while it is shown.
    void setStateIfMounted(const std::function<void()>& change) {
        if (change) change();
        if (isMounted()) emit changed();
    }

signals:
    // The page must be drawn again.
    void changed();

protected:
    QPointer<QWidget> page_;
};

}  // namespace kelmaro
