/*
 * Checks that work handed over for a widget runs exactly once, at the widget's first show, and not
 * at all if it is never shown. The pending work is held by a watcher object among the widget's
 * children, so the tests look it up there to see that it leaves after the work or goes with the
 * widget. Order is checked through a shared list of notes, to which both the work and the widget's
 * show handler append.
 */
#include "widgets/FirstShow.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace kelmaro {
namespace FirstShowCases {

// A widget that notes its own shows, to place the work among them.
class NotedWidget : public QWidget {
public:
    explicit NotedWidget(QStringList* notes) : notes_(notes) {}

protected:
    // The note is appended at each show, so the list gives both the number of shows and the place
    // of the work among them.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        notes_->append(QStringLiteral("shown"));
    }

private:
    QStringList* notes_;
};

TEST(FirstShow, RunsOnceAtTheFirstShowBeforeTheWidgetsOwn) {
    QStringList notes;
    NotedWidget widget(&notes);
    FirstShow::run(&widget, [&notes] { notes.append(QStringLiteral("work")); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(notes.isEmpty());  // made is not shown

    widget.show();
    EXPECT_EQ(notes, (QStringList{QStringLiteral("work"), QStringLiteral("shown")}));
    widget.hide();
    widget.show();
    widget.hide();
    widget.show();
    EXPECT_EQ(notes, (QStringList{QStringLiteral("work"), QStringLiteral("shown"), QStringLiteral("shown"),
                                  QStringLiteral("shown")}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.findChildren<FirstShow*>().isEmpty());  // its watcher is gone
}

TEST(FirstShow, EachWorkRunsOnceAndAWidgetNeverShownRunsNone) {
    int first = 0;
    int second = 0;
    {
        QWidget widget;
        FirstShow::run(&widget, [&first] { ++first; });
        FirstShow::run(&widget, [&second] { ++second; });
        widget.show();
        widget.hide();
        // The second show would raise either counter to 2 if its work were still waiting.
        widget.show();
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    int never = 0;
    QPointer<QObject> watcher;
    {
        QWidget widget;
        FirstShow::run(&widget, [&never] { ++never; });
        // The guarded pointer turns null when the watcher is destroyed, which makes its end
        // visible after the block.
        watcher = widget.findChild<FirstShow*>();
        ASSERT_TRUE(watcher);
    }
    EXPECT_FALSE(watcher);  // went with its widget
    EXPECT_EQ(never, 0);
}

TEST(FirstShow, AChildShownWithItsWindowRunsItsWork) {
    QWidget window;
    auto* child = new QWidget(&window);
    int runs = 0;
    FirstShow::run(child, [&runs] { ++runs; });
    // The child is never shown by a call of its own: Qt shows it along with its parent, and that
    // has to count as its first show.
    window.show();
    EXPECT_EQ(runs, 1);
}

}  // namespace FirstShowCases
}  // namespace kelmaro
