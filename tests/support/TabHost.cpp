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
#include <QTableView>
#include <QTest>

namespace kelmaro::test {

void TabHost::TearDown() {
    window_.reset();
    QCoreApplication::processEvents();
    TabCollarHome::TearDown();
}

void TabHost::showView(TabView* view) {
    window_ = std::make_unique<NavWindow>(QSize(1100, 1400));
    view_ = view;
    navigator()->push(view);
    QCoreApplication::processEvents();
}

namespace {

// The widget of that name in the topmost route, else anywhere in the window.
template <class W>
W* find(Navigator* nav, const QString& name) {
    if (nav->top()) {
        if (auto* w = nav->top()->findChild<W*>(name)) return w;
    }
    return nav->window()->findChild<W*>(name);
}

}  // namespace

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
    return view_->findChild<DataTable*>();
}

void TabHost::type(const QString& editName, const QString& text) {
    QLineEdit* edit = lineEdit(editName);
    EXPECT_NE(edit, nullptr) << editName.toStdString();
    if (!edit) return;
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void TabHost::typeText(const QString& editName, const QString& text) {
    QPlainTextEdit* edit = textEdit(editName);
    EXPECT_NE(edit, nullptr) << editName.toStdString();
    if (!edit) return;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

bool TabHost::tapAtPlace(QWidget* widget, QPoint at) {
    if (auto* scroll = view_->findChild<QScrollArea*>(); scroll && scroll->widget()->isAncestorOf(widget)) {
        const QPoint inContent = widget->mapTo(scroll->widget(), at);
        scroll->ensureVisible(inContent.x(), inContent.y(), 8, 8);
        QCoreApplication::processEvents();
    }
    QWidget* top = widget->window();
    QWidget* there = top->childAt(widget->mapTo(top, at));
    const bool reaches = there && (there == widget || widget->isAncestorOf(there));
    tapThroughWindow(widget, at);
    return reaches;
}

QString TabHost::shownAt(QWidget* widget, QPoint at) const {
    QWidget* top = widget->window();
    QWidget* there = top->childAt(widget->mapTo(top, at));
    if (!there) return QStringLiteral("nothing");
    QString path;
    for (QWidget* w = there; w && w != top; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) path += (path.isEmpty() ? QString() : QStringLiteral(" in ")) + w->objectName();
    }
    return path.isEmpty() ? QString::fromUtf8(there->metaObject()->className()) : path;
}

bool TabHost::choose(const QString& selectName, const QString& label) {
    SearchableSelect* field = select(selectName);
    EXPECT_NE(field, nullptr) << selectName.toStdString();
    if (!field) return false;
    // A hidden field cannot be tapped.
    EXPECT_TRUE(field->isVisible()) << selectName.toStdString() << " is hidden";
    if (!field->isVisible()) return false;
    if (!tapAtPlace(field, field->rect().center())) return false;
    if (!waitUntil([&] { return qobject_cast<ChoiceDialog*>(navigator()->top()) != nullptr; })) return false;
    auto* dialog = qobject_cast<ChoiceDialog*>(navigator()->top());
    const PickList items = dialog->shownItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].label != label) continue;
        QListView* list = dialog->listView();
        const QModelIndex index = list->model()->index(static_cast<int>(i), 0);
        list->scrollTo(index);
        QCoreApplication::processEvents();
        if (!tapAtPlace(list->viewport(), list->visualRect(index).center())) return false;
        return waitUntil([&] { return field->shownLabel() == label; });
    }
    dialog->close();
    QCoreApplication::processEvents();
    return false;
}

bool TabHost::tryPress(const QString& buttonName) {
    auto* button = find<QPushButton>(navigator(), buttonName);
    EXPECT_NE(button, nullptr) << buttonName.toStdString();
    if (!button || !button->isVisible()) return false;
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    tapAtPlace(button, button->rect().center());
    return clicked.count() > 0;
}

void TabHost::press(const QString& buttonName) {
    auto* button = find<QPushButton>(navigator(), buttonName);
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    ASSERT_TRUE(button->isVisible()) << buttonName.toStdString() << " is hidden";
    ASSERT_TRUE(button->isEnabled()) << buttonName.toStdString() << " is disabled";
    const QPoint centre = button->rect().center();
    QPointer<QPushButton> pressed(button);
    const bool took = tryPress(buttonName);
    EXPECT_TRUE(took) << buttonName.toStdString() << " took no click; the window shows "
                      << (pressed ? shownAt(pressed, centre) : QStringLiteral("it no more")).toStdString()
                      << " at its place";
}

void TabHost::tapRow(int row) {
    QTableView* view = table()->view();
    const QModelIndex index = view->model()->index(row, 0);
    ASSERT_TRUE(index.isValid()) << "no row " << row;
    view->scrollTo(index);
    QCoreApplication::processEvents();
    const bool reached = tapAtPlace(view->viewport(), view->visualRect(index).center());
    EXPECT_TRUE(reached) << "row " << row << " is covered by "
                         << shownAt(view->viewport(), view->visualRect(index).center()).toStdString();
}

void TabHost::tapBeside() {
    tapThroughWindow(window_->window(), QPoint(8, 8));
}

Alert* TabHost::topAlert() const {
    return qobject_cast<Alert*>(navigator()->top());
}

QString TabHost::alertTitle() const {
    Alert* alert = topAlert();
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
    ASSERT_TRUE(waitUntil([&] { return topAlert() != alert; }));
}

bool TabHost::overlayShown() const {
    auto* overlay = window_->window()->findChild<OverlayLoader*>();
    return overlay && overlay->isLoaderShown();
}

void TabHost::editRow(int row) {
    tapRow(row);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    press(QStringLiteral("editRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() == nullptr && navigator()->depth() == 2; }));
}

void TabHost::deleteRow(int row) {
    tapRow(row);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    press(QStringLiteral("deleteConfirmButton"));
    ASSERT_TRUE(waitUntil([&] { return navigator()->depth() == 2; }));
}

QString TabHost::cell(int row, int column) const {
    return table()->model()->rowAt(row).cells.at(column).text;
}

bool TabHost::editing() const {
    return view_->updateButton()->isVisible() && !view_->addRowButton()->isVisible();
}

void TabHost::expectAlert(const QString& title, const QString& text) {
    ASSERT_NE(topAlert(), nullptr) << text.toStdString();
    EXPECT_EQ(alertTitle(), title);
    EXPECT_EQ(alertText(), text);
    EXPECT_FALSE(overlayShown());
    confirmAlert();
    ASSERT_TRUE(waitUntil([&] { return topAlert() == nullptr && !view_->state()->isBusy(); }));
}

}  // namespace kelmaro::test
