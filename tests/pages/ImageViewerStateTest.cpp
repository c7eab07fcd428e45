// The image viewer's state without a window: the picture read for the editing view, the save
// into the preview route and the delete behind its question, on real files.

#include "pages/ExtendedImageExampleState.h"
#include "support/ConsoleCapture.h"
#include "support/EvidenceFiles.h"
#include "support/ExpectedErrors.h"
#include "support/RecordingPageUi.h"
#include "support/TempHome.h"
#include "support/TestPicture.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace kelmaro::test {
namespace ImageViewerStateCases {

// Runs the state against real files in a temporary home, with a recorder in place of the page, so
// routes and alerts can be read back as data.
class ImageViewerState : public TempHome {
protected:
    void SetUp() override {
        // The base comes first, because it prepares the home that the pictures are written to.
        TempHome::SetUp();
        ui = std::make_shared<RecordingPageUi>();
    }

    // A 6x4 picture in the folder, named `name`.
    static QString picture(const QString& folder, const QString& name) {
        return writePicture(folder, name, {6, 4}, Qt::blue);
    }

    // Shared with the state under test, so what the state opens can be inspected here afterwards.
    std::shared_ptr<RecordingPageUi> ui;
};

TEST_F(ImageViewerState, HandsTheReadPictureToTheEditingView) {
    ExtendedImageExampleState state(picture(home(), QStringLiteral("a.png")), ui);
    // The spy has to be connected before load() runs, or the signal would be missed. waitFor()
    // then keeps the event loop going until the coroutine ends.
    QSignalSpy read(&state, &ExtendedImageExampleState::pictureRead);
    QCoro::waitFor(state.load());
    ASSERT_EQ(read.size(), 1);
    // The signal's second argument is the picture's size.
    EXPECT_EQ(read.front().at(1).toSize(), QSize(6, 4));
    EXPECT_EQ(state.problem(), PictureReader::Problem::None);
    EXPECT_EQ(state.fileName(), QStringLiteral("a.png"));
}

TEST_F(ImageViewerState, AMissingFileHandsNothingAndSaysWhy) {
    test::ExpectedErrors expectedErrors(QStringLiteral("ExtendedImageExample: the picture"));
    ExtendedImageExampleState state(QDir(home()).filePath(QStringLiteral("gone.png")), ui);
    QSignalSpy read(&state, &ExtendedImageExampleState::pictureRead);
    QCoro::waitFor(state.load());
    EXPECT_TRUE(read.isEmpty());
    // Loaded means that reading has finished, not that it succeeded; problem() tells the two
    // apart.
    EXPECT_TRUE(state.isLoaded());
    EXPECT_EQ(state.problem(), PictureReader::Problem::Unopened);
}

TEST_F(ImageViewerState, TheSaveOpensThePreviewOnlyWithACropRectangle) {
    test::ExpectedErrors expectedErrors(QStringLiteral("The crop rect is null."));
    ExtendedImageExampleState state(picture(home(), QStringLiteral("a.png")), ui);
    QCoro::waitFor(state.load());
    {
        // The inner scope ends the capture before the successful save below starts.
        ConsoleCapture console;
        QCoro::waitFor(state.crop(std::nullopt, EditOptions{}));
        EXPECT_TRUE(console.contains(QStringLiteral("The crop rect is null.")));
        EXPECT_TRUE(ui->routes.empty());
    }
    EditOptions options;
    // The left half of the 6 by 4 picture, 3 wide and 4 high. The quarter turn swaps the sides,
    // hence the 4 by 3 expected in the route.
    options.clip = QRect(0, 0, 3, 4);
    options.degrees = 90;
    QCoro::waitFor(state.crop(options.clip, options));
    ASSERT_EQ(ui->routes.size(), 1u);
    EXPECT_EQ(ui->routes[0].how, RecordingPageUi::Opened::How::push);
    EXPECT_EQ(ui->routes[0].route, PageRoute::picturePreview);
    EXPECT_FALSE(ui->routes[0].args.bytes.isEmpty());
    EXPECT_EQ(ui->routes[0].args.image.size(), QSize(4, 3)) << "the clip, turned a quarter";
    // The saving flag must be down again once the coroutine is done.
    EXPECT_FALSE(state.isSaving());
}

TEST_F(ImageViewerState, TheDeleteAsksThenRemovesTheFileInsideTheFolder) {
    // Written to the documents folder itself, since the delete refuses a file elsewhere, as
    // AFileOutsideTheFolderIsNeverDeleted shows.
    const QString path = picture(EvidenceFiles::documentsFolder(), QStringLiteral("DH-001_1.png"));
    ExtendedImageExampleState state(path, ui);
    state.fnConfirmarEliminar();
    ASSERT_EQ(ui->alerts.size(), 1u);
    // Read only before press() adds another alert, which may move the stored ones. Later checks
    // index the list afresh.
    const AlertOptions& asked = ui->alerts[0].alert;
    EXPECT_EQ(asked.kind, AlertKind::Confirm);
    EXPECT_EQ(asked.text, QStringLiteral("Delete file."));
    EXPECT_EQ(asked.confirmText, QStringLiteral("Yes, Delete"));
    EXPECT_EQ(asked.cancelText, QStringLiteral("Cancel"));
    EXPECT_TRUE(QFile::exists(path)) << "nothing goes before the answer";
    // Answers the first alert with yes. The deletion and its report are checked directly
    // afterwards, without waiting.
    ui->press(0, true);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(ui->alerts.size(), 2u);
    EXPECT_EQ(ui->alerts[1].alert.kind, AlertKind::Success);
    EXPECT_EQ(ui->alerts[1].alert.text, QStringLiteral("The file was deleted."));
    EXPECT_FALSE(ui->alerts[0].closedWith.has_value()) << "the question stays open";
}

TEST_F(ImageViewerState, AFileOutsideTheFolderIsNeverDeleted) {
    ExpectedErrors expectedErrors(QStringLiteral("fnEliminarArchivo[error]"));
    const QString path = picture(home(), QStringLiteral("outside.png"));
    ExtendedImageExampleState state(path, ui);
    // Calls the delete directly, past the question, so the folder check has to sit in the delete
    // itself. That is also why the error is the first alert and not the second.
    state.fnEliminarArchivo();
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(ui->alerts.size(), 1u);
    EXPECT_EQ(ui->alerts[0].alert.kind, AlertKind::Error);
    EXPECT_EQ(ui->alerts[0].alert.text,
              QStringLiteral("This file lies outside the evidence folder, so it was not deleted."));
}

}  // namespace ImageViewerStateCases
}  // namespace kelmaro::test
