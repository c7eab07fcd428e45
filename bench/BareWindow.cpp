// The floor of the start of the application: a bare Qt Widgets program whose window shows one
// label. It says "painted" once the label has painted, and ends.
#include "Painted.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint) {
            done_ = true;
            kelmaro::bench::sayPaintedAndQuit();
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kelmaro"));
    auto* label = new QLabel(QStringLiteral("Kelmaro"));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1280, 800);
    FirstPaint watch;
    label->installEventFilter(&watch);
    window.show();
    return app.exec();
}
