#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace kelmaro {

// "Run this the first time the widget is shown, and never again": a watcher of the widget's show
// events, owned by the widget, that runs its work at the first one (before the widget's own
// showEvent) and then goes.
class FirstShow : public QObject {
    Q_OBJECT
public:
    static void run(QWidget* widget, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstShow(QWidget* widget, std::function<void()> work);

    std::function<void()> work_;
};

}  // namespace kelmaro
