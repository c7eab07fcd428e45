#pragma once

#include "support/CollarHome.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

namespace kelmaro {
class CollarPage;
class TabView;
}  // namespace kelmaro

namespace kelmaro::test {

// The collar page of a collar downloaded from the stand-in after a real sign-in (CollarHome),
// opened with the Default profile, with helpers that act in the tab it shows as the user does:
// every tap and press goes through the window at the widget's place.
class CollarPageHost : public CollarHome {
protected:
    // The stand-in's DH-001 (id 500, rows in every logging table) and the locked DH-LOCK (502).
    static constexpr qint64 kCollar = 500;
    static constexpr qint64 kLockedCollar = 502;

    void SetUp() override;

    // Opens the collar's page with the Default profile and waits until its tabs are built.
    CollarPage* openCollar(qint64 collarId = kCollar);
    // Picks the chooser's item with that label; the tab view it shows, or null.
    TabView* pickTab(const QString& label);
    TabView* shownTab() const;

    // Acts in the shown tab.
    QLineEdit* lineEdit(const QString& name) const;
    QPlainTextEdit* textEdit(const QString& name) const;
    void type(const QString& editName, const QString& text);
    void typeText(const QString& editName, const QString& text);
    bool choosePick(const QString& selectName, const QString& label);
    // Presses the button of the shown tab or of the topmost route; false when it took no click.
    bool press(const QString& buttonName);
    void tapRow(int row);
    int listedRows() const;
    bool waitForAlert();

    CollarPage* page_ = nullptr;

private:
    // Scrolls the tab so that the point shows, and taps there through the window.
    void tapInTab(QWidget* widget, QPoint at);
};

}  // namespace kelmaro::test
