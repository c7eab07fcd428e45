#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace kelmaro {

// The title bar of a full page: a back arrow (kmOrangeDark) at the left and a bold title
// (kmBrownDark) centred over the whole bar. What the arrow does is up to the page.
class AppBar : public QWidget {
    Q_OBJECT
public:
    explicit AppBar(const QString& title, QWidget* parent = nullptr);
    // A bar whose arrow runs onBack (guarded: a failure is printed, the page stays usable).
    AppBar(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

    QToolButton* backButton() const { return back_; }
    QLabel* titleLabel() const { return title_; }
    QString title() const;
    void setTitle(const QString& title);

    // Lays a full page out around the bar: a white page with the bar at its top and, below it,
    // the body column that is answered (12 px at the sides, 10 above). A tap on the page beside
    // its controls takes the keyboard focus away.
    static QVBoxLayout* layOutPage(QWidget* page, AppBar* bar);

signals:
    void backPressed();

private:
    QToolButton* back_ = nullptr;
    QLabel* title_ = nullptr;
};

}  // namespace kelmaro
