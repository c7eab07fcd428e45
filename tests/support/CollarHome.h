#pragma once

#include "support/KitHarness.h"
#include "support/ServerHome.h"
#include "support/StatusValuesGuard.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QAbstractButton;

namespace kelmaro {
class Alert;
class OptionsCollarPage;
}  // namespace kelmaro

namespace kelmaro::test {

// A local database built by a real sign-in of the demo user "geo1" against the server stand-in
// (the sign-in form hosted on a window's navigator) and a projects download, as the home shell
// leaves it; the collar pages are then opened on that navigator as the user would open them.
class CollarHome : public ServerHome {
protected:
    // The stand-in's Project North (10) and its sub-project Area 1 (100).
    static constexpr qint64 kProject = 10;
    static constexpr qint64 kSubProject = 100;

    void SetUp() override;
    void TearDown() override;

    NavWindow& window() { return *window_; }
    Navigator* navigator() const { return window_->navigator(); }
    QStringList routes() const { return routeNames(navigator()); }

    // Pushes the options page of the sub-project and waits until it shows.
    OptionsCollarPage* openOptions(qint64 subProjectId = kSubProject, qint64 projectId = kProject);
    // Taps the card of the options page, or the widget of the topmost route, by objectName.
    void tapNamed(const QString& name);
    // Waits until the topmost route's content bears the objectName.
    bool waitForTop(const QString& objectName, int timeoutMs = 5000) const;

    // The signed-in user's id ("id" of the user info the sign-in stored).
    static qint64 userId();
    // A collar made here, as the new-collar page makes one; answers its id.
    static qint64 addLocalCollar(const QString& holeId, qint64 subProjectId = kSubProject);

    // The topmost route as an alert, its texts, and its two buttons.
    Alert* topAlert() const;
    QString alertTitle() const;
    QString alertText() const;
    void pressAlertConfirm();
    void pressAlertCancel();
    // A tap beside the topmost modal route's card.
    void tapBarrier();
    bool overlayShown() const;
    // Opens the drop-down and picks the item with that label; false when it is not offered.
    bool choose(QWidget* select, const QString& label);

    StatusValuesGuard statusValues_;

private:
    std::unique_ptr<NavWindow> window_;
};

}  // namespace kelmaro::test
