#pragma once

#include <QObject>

class QApplication;

namespace kelmaro {

// The keyboard's net under every screen, installed once on the application by the application
// frame:
// - Enter on the focused button does what a click does, as Space does by itself (buttons take
//   Enter only inside a QDialog, which no screen of ours is); a key held down clicks once.
// - A plain scroll area (a page's body, a list) is no stop of Tab of its own: it shows no focus
//   and its controls take the focus instead; the keys that scroll it (Page Up, Page Down) still
//   reach it from the control inside that has the focus.
class KeyboardNet : public QObject {
    Q_OBJECT
public:
    static void install(QApplication* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace kelmaro
