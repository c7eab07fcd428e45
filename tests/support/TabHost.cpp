/*
 * Shows a tab or a page in a window of its own and works it through clicks and keys sent to that
 * window. A show call has to come first: the helpers use the window and the view without checking
 * them. Form and row acts are passed to TabActs with the current navigator and view. The alert
 * helpers ask for the topmost route afresh on each call, since it changes as alerts open and
 * close.
 */
#include "support/TabHost.h"

#include "tabs/TabView.h"
#include "widgets/Alert.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/DataTable.h"
#include "widgets/OverlayLoader.h"
#include "widgets/SearchableSelect.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

namespace kelmaro::test {

void TabHost::TearDown() {
    // The window and its widgets go first, and events they posted are processed, while the base
    // fixture's database is still in place.
    window_.reset();
    QCoreApplication::processEvents();
    TabCollarHome::TearDown();
}

void TabHost::showView(TabView* view) {
    showPage(view);
    view_ = view;
}

void TabHost::showPage(QWidget* page) {
    // On a second call the new window is made before the assignment destroys the old one.
    window_ = std::make_unique<NavWindow>(QSize(1100, 1400));
    navigator()->push(page);
    // Processes the pending show and layout events, so that the widgets have their places before
    // the first click.
    QCoreApplication::processEvents();
}

namespace {

// The widget of that name in the shown tab when the topmost route holds it (a page of many tab
// views has one "addRowButton" in each), else in the topmost route, else anywhere in the window.
template <class W>
W* find(Navigator* nav, const QWidget* view, const QString& name) {
    if (Route* top = nav->top()) {
        // isAncestorOf is false for the widget itself, so a view that is the topmost route needs
        // the comparison of its own.
        if (view && (view == top || top->isAncestorOf(view))) {
            if (auto* w = view->findChild<W*>(name)) return w;
        }
        if (auto* w = top->findChild<W*>(name)) return w;
    }
    // This still finds a button that lies under an open sheet, so press can report that it took no
    // click and what covers it, rather than that it is missing.
    return nav->window()->findChild<W*>(name);
}

}  // namespace

// findChild searches all levels below the view and gives null for an unknown name, which type and
// choose turn into a test failure.
QLineEdit* TabHost::lineEdit(const QString& name) const {
    return view_->findChild<QLineEdit*>(name);
}

QPlainTextEdit* TabHost::textEdit(const QString& name) const {
    return view_->findChild<QPlainTextEdit*>(name);
}

SearchableSelect* TabHost::select(const QString& name) const {
    return view_->findChild<SearchableSelect*>(name);
}

DataTable* TabHost::table() const {
    // No name is given, so this is the first table found under the view.
    return view_->findChild<DataTable*>();
}

void TabHost::type(const QString& editName, const QString& text) {
    QLineEdit* edit = lineEdit(editName);
    EXPECT_NE(edit, nullptr) << editName.toStdString();
    if (edit) TabActs::type(edit, text);
}

void TabHost::typeText(const QString& editName, const QString& text) {
    QPlainTextEdit* edit = textEdit(editName);
    EXPECT_NE(edit, nullptr) << editName.toStdString();
    if (edit) TabActs::typeText(edit, text);
}

bool TabHost::tapAtPlace(QWidget* widget, QPoint at) {
    return tapWhereShown(widget, at);
}

QString TabHost::shownAt(QWidget* widget, QPoint at) const {
    return test::shownAt(widget, at);
}

bool TabHost::choose(const QString& selectName, const QString& label) {
    SearchableSelect* field = select(selectName);
    EXPECT_NE(field, nullptr) << selectName.toStdString();
    return field && choose(field, label);
}

bool TabHost::choose(SearchableSelect* field, const QString& label) {
    // A hidden field cannot be tapped.
    EXPECT_TRUE(field->isVisible()) << field->objectName().toStdString() << " is hidden";
    return chooseWhereShown(navigator(), field, label);
}

void TabHost::act(const std::vector<Act>& acts) {
    TabActs::run(navigator(), view_, acts);
}

// A missing button fails the test, whereas a hidden one only gives false. The result comes from
// the button's clicked signal and not from the tap, so a disabled button gives false too.
bool TabHost::tryPress(const QString& buttonName) {
    auto* button = find<QPushButton>(navigator(), view_, buttonName);
    EXPECT_NE(button, nullptr) << buttonName.toStdString();
    if (!button || !button->isVisible()) return false;
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    tapAtPlace(button, button->rect().center());
    return clicked.count() > 0;
}

void TabHost::press(const QString& buttonName) {
    auto* button = find<QPushButton>(navigator(), view_, buttonName);
    // These three checks give a missing, a hidden and a disabled button each a message of its own
    // before anything is clicked.
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    ASSERT_TRUE(button->isVisible()) << buttonName.toStdString() << " is hidden";
    ASSERT_TRUE(button->isEnabled()) << buttonName.toStdString() << " is disabled";
    const QPoint centre = button->rect().center();
    // A click may close the route and delete its button. The pointer then turns null, and the
    // failure message does not touch the deleted widget.
    QPointer<QPushButton> pressed(button);
    const bool took = tryPress(buttonName);
    EXPECT_TRUE(took) << buttonName.toStdString() << " took no click; the window shows "
                      << (pressed ? shownAt(pressed, centre) : QStringLiteral("it no more")).toStdString()
                      << " at its place";
}

void TabHost::tapRow(int row) {
    TabActs::tapRow(view_, row);
}

void TabHost::tapBeside() {
    tapThroughWindow(window_->window(), QPoint(8, 8));
}

Alert* TabHost::topAlert() const {
    // The cast gives null when there is no route and when the topmost one is not an alert, so an
    // alert beneath another route is not seen.
    return qobject_cast<Alert*>(navigator()->top());
}

QString TabHost::alertTitle() const {
    Alert* alert = topAlert();
    // Without an alert the title is empty, the same as for an alert that has none.
    return alert ? alert->title() : QString();
}

QString TabHost::alertText() const {
    Alert* alert = topAlert();
    return alert ? alert->text() : QString();
}

void TabHost::confirmAlert() {
    Alert* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    QSignalSpy clicked(alert->confirmButton(), &QAbstractButton::clicked);
    EXPECT_TRUE(tapAtPlace(alert->confirmButton(), alert->confirmButton()->rect().center()));
    EXPECT_EQ(clicked.count(), 1);
    // Waits until this alert is no longer on top, not until there is none, so a following alert
    // also ends the wait. The old pointer is only compared, never followed.
    ASSERT_TRUE(waitUntil([&] { return topAlert() != alert; }));
}

bool TabHost::overlayShown() const {
    auto* overlay = window_->window()->findChild<OverlayLoader*>();
    return overlay && overlay->isLoaderShown();
}

void TabHost::editRow(int row) {
    TabActs::editRow(navigator(), view_, row);
}

void TabHost::deleteRow(int row) {
    TabActs::deleteRow(navigator(), view_, row);
}

QString TabHost::cell(int row, int column) const {
    return table()->model()->rowAt(row).cells.at(column).text;
}

bool TabHost::editing() const {
    // Both buttons are checked, since the edit mode shows the update button in place of the add
    // button.
    return view_->updateButton()->isVisible() && !view_->addRowButton()->isVisible();
}

void TabHost::expectAlert(const QString& title, const QString& text) {
    ASSERT_NE(topAlert(), nullptr) << text.toStdString();
    EXPECT_EQ(alertTitle(), title);
    EXPECT_EQ(alertText(), text);
    // Checked while the alert is still open, because closing it may start further work.
    EXPECT_FALSE(overlayShown());
    confirmAlert();
    // Stricter than the wait in confirmAlert: another alert on top, or a state that stays busy,
    // makes it time out and fail.
    ASSERT_TRUE(waitUntil([&] { return topAlert() == nullptr && !view_->state()->isBusy(); }));
}

}  // namespace kelmaro::test
