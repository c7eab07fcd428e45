#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

namespace kelmaro {

class ExtendedImageExampleState;
class ImageEditorView;

// The image viewer and editor of one evidence photograph: a white title bar with the file's name,
// the editing view (move, zoom, crop rectangle), and a tool bar: save (crop to a preview), mirror,
// turn left, turn right, details, delete. Nothing it does writes the picture's file; the delete
// removes it (after a confirmation, only inside the documents folder) with its registration. A
// picture that cannot be shown (no file, not a picture, too large) is said so in words.
class ExtendedImageExample : public QWidget {
    Q_OBJECT
public:
    // The full path of the picture's file (the row's url).
    explicit ExtendedImageExample(const QString& path, QWidget* parent = nullptr);

    ExtendedImageExampleState* state() const { return state_; }
    ImageEditorView* editor() const { return editor_; }
    QLabel* titleLabel() const { return title_; }
    // What shows in place of a picture that cannot be shown (hidden while the picture shows).
    QLabel* messageLabel() const { return message_; }
    QToolButton* editButton() const { return edit_; }
    QToolButton* saveButton() const { return save_; }
    QToolButton* flipButton() const { return flip_; }
    QToolButton* rotateLeftButton() const { return rotateLeft_; }
    QToolButton* rotateRightButton() const { return rotateRight_; }
    QToolButton* detailsButton() const { return details_; }
    QToolButton* deleteButton() const { return delete_; }

private:
    void showLoaded();

    ExtendedImageExampleState* state_ = nullptr;
    ImageEditorView* editor_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* message_ = nullptr;
    QToolButton* edit_ = nullptr;
    QToolButton* save_ = nullptr;
    QToolButton* flip_ = nullptr;
    QToolButton* rotateLeft_ = nullptr;
    QToolButton* rotateRight_ = nullptr;
    QToolButton* details_ = nullptr;
    QToolButton* delete_ = nullptr;
};

}  // namespace kelmaro
