// The application's file chooser: Qt's own dialog, answered here by hand as a user would.
#include "support/KitHarness.h"
#include "support/TempHome.h"
#include "widgets/FileDialogPicker.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

namespace kelmaro::test {
namespace FileDialogPickerCases {

// Keeps the two levels of the answer apart: the outer optional stays empty while the dialog is
// open, and the inner one is empty when no file was chosen. The picker and the answer come in by
// value, so the coroutine's frame holds them while it waits, even after the caller has dropped its
// own pointers.
QCoro::Task<> pick(std::shared_ptr<FilePicker> picker, QWidget* anchor,
                   std::shared_ptr<std::optional<std::optional<QString>>> out, QStringList filters = {}) {
    *out = co_await picker->pickOne(anchor, filters);
}

class FileDialogPickerTest : public TempHome {
protected:
    // Starts the pick without waiting for its task, then runs the event loop until the dialog
    // shows. If it never appears the expectation fails and the pointer may be null, so the tests
    // assert it before using it.
    QFileDialog* openDialog(std::shared_ptr<std::optional<std::optional<QString>>> answer, QStringList filters = {}) {
        pick(std::make_shared<FileDialogPicker>(), window_.home(), answer, filters);
        QFileDialog* dialog = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            dialog = window_.window()->findChild<QFileDialog*>(QStringLiteral("fileDialog"));
            return dialog && dialog->isVisible();
        }));
        return dialog;
    }
    NavWindow window_;
};

TEST_F(FileDialogPickerTest, AnswersTheChosenFileWithoutBlockingTheWindow) {
    const QString path = home() + QStringLiteral("/photo.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    auto answer = std::make_shared<std::optional<std::optional<QString>>>();
    QFileDialog* dialog = openDialog(answer);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), FileDialogPicker::title());
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_FALSE(answer->has_value()) << "the caller waits while the event loop runs";
    // As a user: the file picked in the dialog, then "Open".
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(buttons);
    dialog->setDirectory(home());
    dialog->selectFile(path);
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    ASSERT_TRUE(open);
    // A click on a disabled button is lost, so the test waits until the dialog has taken the
    // selected file.
    ASSERT_TRUE(waitUntil([&] { return open->isEnabled(); }));
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }));
    // The answer has arrived; this second check is that it carries a path.
    ASSERT_TRUE(answer->value().has_value());
    EXPECT_EQ(*answer->value(), path);
}

TEST_F(FileDialogPickerTest, ACancelAnswersNothing) {
    auto answer = std::make_shared<std::optional<std::optional<QString>>>();
    QFileDialog* dialog = openDialog(answer);
    ASSERT_TRUE(dialog);
    dialog->reject();
    ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }));
    EXPECT_FALSE(answer->value().has_value());
}

TEST_F(FileDialogPickerTest, ADialogClosedWithItsWindowAnswersNothing) {
    auto answer = std::make_shared<std::optional<std::optional<QString>>>();
    QFileDialog* dialog = openDialog(answer);
    ASSERT_TRUE(dialog);
    // Deleting the dialog skips both "Open" and "Cancel", yet the waiting coroutine must still be
    // resumed, with an empty inner optional.
    delete dialog;
    ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }));
    EXPECT_FALSE(answer->value().has_value());
}

TEST_F(FileDialogPickerTest, OffersOnlyTheFilesOfItsFilters) {
    const QStringList filters{QStringLiteral("Pictures (*.jpg *.png)")};
    auto answer = std::make_shared<std::optional<std::optional<QString>>>();
    QFileDialog* dialog = openDialog(answer, filters);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->nameFilters(), filters);
    EXPECT_EQ(dialog->selectedNameFilter(), filters.front());
    // The pick is ended and waited for here too, so that no coroutine is left suspended when the
    // test's window goes.
    dialog->reject();
    ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }));
}

}  // namespace
}  // namespace kelmaro::test
