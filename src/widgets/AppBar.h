#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace kelmaro {

// The title bar of a full page: a back arrow (kmOrangeDark unless the look says otherwise) at the
// left and a bold title (kmBrownDark) centred over the whole bar, and optionally a widget at the
// right end. What the arrow does is up to the page, or one of the two usual steps below.
class AppBar : public QWidget {
    Q_OBJECT
public:
    // What lies under the bar: white with a line at its foot, white alone (flat), or nothing, so
    // that the page's own background shows through (transparent, without shadow).
    enum class Surface { whiteLined, whiteFlat, transparent };
    struct Look {
        QColor arrowColor;  // invalid: kmOrangeDark
        int titlePixelSize = 18;
        Surface surface = Surface::whiteLined;
    };

    explicit AppBar(const QString& title, QWidget* parent = nullptr);
    AppBar(const QString& title, Look look, QWidget* parent = nullptr);
    // A bar whose arrow runs onBack (guarded: a failure is printed, the page stays usable).
    AppBar(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

    // A bar whose arrow closes the page's own route; the arrow shows only while the page is a
    // route of its own on a navigator (a page shown inside another screen has nothing to go
    // back from).
    static AppBar* closingItsRoute(const QString& title, Look look);
    // A bar whose arrow takes the navigator's back step (which a screen that refuses going back,
    // such as the home shell, refuses).
    static AppBar* takingNavigatorBack(const QString& title, Look look);

    // Puts the widget at the right end of the bar.
    void setTrailing(QWidget* widget);
    QWidget* trailing() const { return trailing_; }
    // Puts the widget at the left end of the bar in place of the back arrow, which then never
    // shows (a screen that cannot be left, such as the home shell with its menu button).
    void setLeading(QWidget* widget);
    QWidget* leading() const { return leading_; }
    Surface surface() const { return surface_; }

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* back_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* trailing_ = nullptr;
    QWidget* leading_ = nullptr;
    Surface surface_ = Surface::whiteLined;
    bool arrowOnlyOnStack_ = false;
};

}  // namespace kelmaro
