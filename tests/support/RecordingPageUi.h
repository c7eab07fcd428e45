#pragma once

#include "pages/PageUi.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>
#include <vector>

namespace kelmaro::test {

// A page's screen as its state sees it, for a state tested without a window: the alerts it was
// asked to show (with their buttons' steps, to press them), the overlay, the routes it opened,
// replaced and left, and scripted answers for the alerts, the routes, the camera and the chooser.
class RecordingPageUi : public PageUi {
public:
    struct Shown {
        AlertOptions alert;
        std::optional<AlertOutcome> closedWith;
    };
    struct Opened {
        enum class How { push, replace };
        How how;
        PageRoute route;
        RouteArgs args;
    };

    std::vector<Shown> alerts;
    std::vector<Opened> routes;
    int pops = 0;
    int overlayShows = 0;
    bool overlayShown = false;
    AlertOutcome answer = AlertOutcome::Confirmed;
    QVariant routeAnswer;
    PhotoAnswer photo{PhotoAnswer::Kind::Cancelled, {}, {}};
    std::optional<QString> chosenFile;
    QStringList fileFilters;
    bool shown = true;

    QCoro::Task<AlertOutcome> alert(AlertOptions alert) override {
        // Every alert shows over a screen that the overlay no longer covers.
        EXPECT_FALSE(overlayShown) << alert.text.toStdString();
        alerts.push_back({std::move(alert), std::nullopt});
        co_return answer;
    }
    void showOverlay() override {
        ++overlayShows;
        overlayShown = true;
    }
    void hideOverlay() override { overlayShown = false; }
    void clearFocus() override {}
    bool isShown() const override { return shown; }
    QCoro::Task<QVariant> push(PageRoute route, RouteArgs args) override {
        routes.push_back({Opened::How::push, route, std::move(args)});
        co_return routeAnswer;
    }
    void replace(PageRoute route, RouteArgs args) override {
        routes.push_back({Opened::How::replace, route, std::move(args)});
    }
    bool pop(QVariant) override {
        ++pops;
        return true;
    }
    QCoro::Task<PhotoAnswer> capturePhoto() override { co_return photo; }
    QCoro::Task<std::optional<QString>> pickFile(QStringList nameFilters) override {
        fileFilters = nameFilters;
        co_return chosenFile;
    }

    // Presses the confirm (or cancel) button of the alert shown at `index`.
    void press(size_t index, bool confirm = true) {
        ASSERT_LT(index, alerts.size());
        const AlertStep& step = confirm ? alerts[index].alert.onConfirm : alerts[index].alert.onCancel;
        ASSERT_TRUE(step) << "the button has no step of its own";
        step([this, index](AlertOutcome outcome) { alerts[index].closedWith = outcome; });
    }
    QStringList alertTexts() const {
        QStringList texts;
        for (const Shown& shown : alerts) texts << shown.alert.text;
        return texts;
    }
};

}  // namespace kelmaro::test
