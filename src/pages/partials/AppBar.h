#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace kelmaro {

// The bar at the top of a pushed page: a back arrow at the left and the page's title centred.
class AppBar : public QWidget {
    Q_OBJECT
public:
    AppBar(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    QLabel* titleLabel() const { return title_; }
    QToolButton* backButton() const { return back_; }

private:
    QLabel* title_ = nullptr;
    QToolButton* back_ = nullptr;
};

}  // namespace kelmaro
