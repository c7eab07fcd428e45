#pragma once

#include <QObject>

class QWidget;

namespace kelmaro {

// Takes the keyboard focus away when the user taps a page outside its controls (on a label, a
// card or the background), as the list pages do for their search boxes:
//     FocusClearer::install(this);
class FocusClearer : public QObject {
    Q_OBJECT
public:
    static FocusClearer* install(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusClearer(QWidget* page);
};

}  // namespace kelmaro
