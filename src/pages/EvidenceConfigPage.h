#pragma once

#include "pages/ExtendedImageExample.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace kelmaro {

class EvidenceConfigPageState;
class WindowHeightShare;

// The evidence page: a white title bar whose title button shows the chosen collar's HoleId and
// opens the collar picker, with "Images" at its right, which opens the collar's image dialog once
// a collar is chosen; below it the chosen picture in the image viewer. Needs nothing but a
// navigator around it for its dialogs: the home shell shows it inside itself.
class EvidenceConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit EvidenceConfigPage(QWidget* parent = nullptr);

    EvidenceConfigPageState* state() const { return state_; }
    QPushButton* selectCollarButton() const { return selectCollar_; }
    QPushButton* imagesButton() const { return images_; }
    // The viewer on show, or null.
    ExtendedImageExample* viewer() const { return viewer_; }
    // The hidden-image icon on show, or null.
    QLabel* hiddenImageLabel() const { return hidden_; }

private:
    void setStateIfMounted();
    void rebuildBody();
    void rescaleHiddenImage();

    EvidenceConfigPageState* state_ = nullptr;
    QPushButton* selectCollar_ = nullptr;
    QPushButton* images_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QPointer<QWidget> bodyView_;
    QPointer<ExtendedImageExample> viewer_;
    QPointer<QLabel> hidden_;
    WindowHeightShare* share_ = nullptr;
};

}  // namespace kelmaro
