#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace kelmaro {

class WindowHeightShare;

// The empty-result view of the lists, a centred column of: the title line (always there, empty
// when no title is given), the no-result picture at a quarter of the window's height, and the
// message. Both texts bold, 15 px, kmBrownDark, centred.
class ErrorView : public QWidget {
    Q_OBJECT
public:
    explicit ErrorView(const QString& message, const QString& titulo = QString(), QWidget* parent = nullptr);

    QString title() const;
    QString message() const;
    QLabel* titleLabel() const { return title_; }
    QLabel* messageLabel() const { return message_; }
    // The height the picture is drawn at (a quarter of the window's height).
    int pictureHeight() const;

private:
    void rescale();

    QLabel* title_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* message_ = nullptr;
    QPixmap original_;
    WindowHeightShare* share_ = nullptr;
};

// `layout->addWidget(errorWidget(this, QStringLiteral("No result found.")))`; the context becomes
// the view's parent (it may be null when a layout adopts the view).
ErrorView* errorWidget(QWidget* context, const QString& message, const QString& titulo = QString());

}  // namespace kelmaro
