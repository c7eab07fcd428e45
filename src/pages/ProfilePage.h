#pragma once

#include "widgets/Route.h"

#include <QPointer>

class QLineEdit;
class QScrollArea;
class QToolButton;
class QWidget;

namespace kelmaro {

class ProfilePageState;

// The signed-in user's name, user name, e-mail address and company as the sign-in stored them,
// pushed above the home shell by the side menu; its back arrow closes it. In edit mode the
// fields can be typed in, but nothing is stored: save and close both show the stored values again.
class ProfilePage : public Route {
    Q_OBJECT
public:
    explicit ProfilePage(QWidget* parent = nullptr);

    ProfilePageState* state() const { return state_; }

protected:
    void onFirstShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Builds the body again (and, for a read profile, fills the fields from the stored user) and
    // the floating buttons of the mode.
    void rebuild();
    QWidget* fnEstructuraPerfil();
    void placeButtons();

    ProfilePageState* state_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPointer<QWidget> buttons_;
};

}  // namespace kelmaro
