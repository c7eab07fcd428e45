#pragma once

#include "support/AlertKind.h"
#include "tabs/TabUi.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <QString>
#include <QStringList>
#include <vector>

namespace kelmaro::test {

// A tab's screen as its state sees it, for a state tested without a window: what it was asked to
// show, and the user's answer to the record-anyway Confirmation. The row-actions sheet and the
// delete dialog show nothing.
class RecordingTabUi : public TabUi {
public:
    struct Shown {
        AlertKind kind;
        QString title;
        QString text;
    };
    std::vector<Shown> alerts;
    QStringList confirmations;
    bool answer = false;
    int overlayDepth = 0;  // +1 per show while hidden, back to 0 per hide
    int overlayShows = 0;

    void message(AlertKind kind, const QString& title, const QString& text) override {
        alerts.push_back({kind, title, text});
        // Every alert shows over a screen that the overlay no longer covers.
        EXPECT_EQ(overlayDepth, 0) << text.toStdString();
    }
    void showOverlay() override {
        ++overlayShows;
        overlayDepth = 1;
    }
    void hideOverlay() override { overlayDepth = 0; }
    void clearFocus() override {}
    QCoro::Task<bool> confirmRecordAnyway(QString text) override {
        EXPECT_EQ(overlayDepth, 0);
        confirmations << text;
        co_return answer;
    }
    void _settingModalBottomSheet() override {}
    void closeRowActions() override {}
    QCoro::Task<bool> showAlertDialog() override { co_return false; }
};

}  // namespace kelmaro::test
