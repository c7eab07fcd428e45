// The image viewer on a navigator: reading the picture, the save's preview and its console
// lines, and the delete with its confirmation.
#include "models/EvidenciasLocalModel.h"
#include "pages/ExtendedImageExample.h"
#include "pages/ExtendedImageExampleState.h"
#include "pages/partials/ImageEditorView.h"
#include "pages/partials/ImagePreviewRoute.h"
#include "support/ConsoleCapture.h"
#include "support/EvidenceFiles.h"
#include "support/EvidenceHome.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "widgets/Alert.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace kelmaro::test {
namespace ImageViewerCases {

// Drives the whole viewer through its buttons, with real files and the registration table behind
// it, and reads the outcome from the route on top of the navigator.
class ImageViewer : public EvidenceHome {
protected:
    ExtendedImageExample* show(const QString& path) {
        // A second call in one test replaces the window, so pointers obtained from an earlier call
        // should not be used after it.
        window_ = std::make_unique<NavWindow>(QSize(600, 760));
        auto* viewer = new ExtendedImageExample(path);
        window_->navigator()->push(viewer);
        // Loaded also holds after a failed read, so this works for unreadable paths too. It is
        // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(waitUntil([&] { return viewer->state()->isLoaded(); }));
        return viewer;
    }
    // A photograph copied into the documents folder and registered, as an add leaves it.
    QString registeredCopy(const QImage& picture) {
        const QString source = writePicture(QStringLiteral("source.png"), picture);
        const EvidenceFiles::CopyResult copy = EvidenceFiles().copy(source, QStringLiteral("DDH-12"));
        EXPECT_TRUE(copy.ok);
        // The row is stored under the path of the copy, not of the source, and rowsOf() looks it
        // up by that path.
        EXPECT_GE(EvidenciasLocalModel().fnGuardarImagenLocal(QStringLiteral("DDH-12"), copy.path), 1);
        return copy.path;
    }
    Route* top() const { return window_->navigator()->top(); }
    // Null when the top route is not an alert, which the waits below use to see an alert come or
    // go.
    Alert* topAlert() const { return qobject_cast<Alert*>(top()); }
    // Presses the bin and answers the confirmation.
    Alert* confirmDelete(ExtendedImageExample* viewer) {
        tap(viewer->deleteButton());
        EXPECT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
        // The question is returned still open; the caller taps one of its two buttons. Its pointer
        // also serves later to tell the question from the alert that follows it.
        Alert* confirm = topAlert();
        EXPECT_EQ(confirm->alertKind(), AlertKind::Confirm);
        EXPECT_EQ(confirm->title(), QStringLiteral("Are you sure?"));
        EXPECT_EQ(confirm->text(), QStringLiteral("Delete file."));
        EXPECT_EQ(confirm->confirmButton()->text(), QStringLiteral("Yes, Delete"));
        EXPECT_EQ(confirm->cancelButton()->text(), QStringLiteral("Cancel"));
        return confirm;
    }
    static int rowsOf(const QString& url) {
        int n = 0;
        // Each comparison adds 0 or 1, so duplicate registrations of one path would show up as a
        // count above 1.
        for (const Row& row : EvidenciasLocalModel().fnCargarImagenes()) n += row.value("url").toString() == url;
        return n;
    }
    std::unique_ptr<NavWindow> window_;
};

TEST_F(ImageViewer, ShowsThePictureUnderACropOfItsWholeSizeWithItsNameAsTitle) {
    const QString path = writePicture(QStringLiteral("DDH-12_1718.png"), distinctPicture(300, 200));
    ExtendedImageExample* viewer = show(path);
    EXPECT_EQ(viewer->titleLabel()->text(), QStringLiteral("DDH-12_1718.png"));
    ASSERT_TRUE(viewer->editor()->hasPicture());
    EXPECT_EQ(*viewer->editor()->cropRect(), QRect(0, 0, 300, 200));
    EXPECT_EQ(viewer->state()->rawBytes(), bytesOf(path)) << "the file's whole bytes stay in memory";
    // Tool buttons may show just an icon, so each needs a name that a screen reader can speak.
    for (QToolButton* b : {viewer->saveButton(), viewer->flipButton(), viewer->rotateLeftButton(),
                           viewer->rotateRightButton(), viewer->detailsButton(), viewer->deleteButton()}) {
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
    }
}

TEST_F(ImageViewer, SaveShowsTheEditedWholePictureAndWritesNothing) {
    const QImage original = distinctPicture(3, 2);
    const QString path = writePicture(QStringLiteral("p.png"), original);
    const QByteArray before = bytesOf(path);
    ExtendedImageExample* viewer = show(path);
    ConsoleCapture console;
    tap(viewer->saveButton());
    ImagePreviewRoute* preview = nullptr;
    // The condition assigns preview as it tests it, so the pointer is set when the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (preview = qobject_cast<ImagePreviewRoute*>(top())) != nullptr; }));
    // QImage counts a different pixel format as a difference, so both sides are brought to one
    // format before the pixels are compared.
    EXPECT_EQ(preview->image().convertToFormat(QImage::Format_RGB32), original.convertToFormat(QImage::Format_RGB32));
    const QStringList lines = console.lines();
    ASSERT_GE(lines.size(), 3);
    // Counted from the end, because other output may come before the save's three entries. The
    // JSON is one entry although it contains line breaks.
    EXPECT_TRUE(lines.at(lines.size() - 3).startsWith(QStringLiteral("{\n  \"options\"")))
        << console.text().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+$")).match(lines.at(lines.size() - 2)).hasMatch());
    // Matches a duration with six decimals, such as 0:00:01.234567.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+:\\d\\d:\\d\\d\\.\\d{6}$")).match(lines.last()).hasMatch())
        << lines.last().toStdString();

    tapAt(preview, QPoint(4, 4));
    ASSERT_TRUE(waitUntil([&] { return top() != preview; })) << "a tap anywhere closes the preview";
    // The save goes to the preview alone; the file must be byte for byte what it was.
    EXPECT_EQ(bytesOf(path), before);

    // The view kept its state: turned now, the next preview is turned.
    tap(viewer->rotateRightButton());
    tap(viewer->saveButton());
    ASSERT_TRUE(waitUntil([&] { return (preview = qobject_cast<ImagePreviewRoute*>(top())) != nullptr; }));
    // Three by two turned a quarter is two by three, so the top right pixel is now at x = 1.
    EXPECT_EQ(preview->image().size(), QSize(2, 3));
    EXPECT_EQ(preview->image().pixel(1, 0), original.pixel(0, 0)) << "the top-left corner went to the top right";
}

TEST_F(ImageViewer, AnUnreadablePictureShowsNothingAndSavesNoPreview) {
    test::ExpectedErrors expectedErrors(
        {QStringLiteral("ExtendedImageExample: the picture"), QStringLiteral("The crop rect is null.")});
    const QString notAPicture = writeFile(QStringLiteral("notes.jpg"), "plain text");
    // Three ways to fail: a file whose content is not a picture despite its ending, a path with no
    // file, and the plain word null as a path.
    for (const QString& path : {notAPicture, home() + QStringLiteral("/missing.png"), QStringLiteral("null")}) {
        ExtendedImageExample* viewer = show(path);
        EXPECT_FALSE(viewer->editor()->hasPicture()) << path.toStdString();
        ConsoleCapture console;
        tap(viewer->saveButton());
        // Without a picture the editor has no crop rectangle, so the save ends at this message and
        // opens no route.
        EXPECT_TRUE(console.contains(QStringLiteral("The crop rect is null."))) << path.toStdString();
        EXPECT_FALSE(qobject_cast<ImagePreviewRoute*>(top()));
    }
}

TEST_F(ImageViewer, CancellingTheDeleteKeepsTheFile) {
    const QString path = registeredCopy(distinctPicture(4, 4));
    ExtendedImageExample* viewer = show(path);
    Alert* confirm = confirmDelete(viewer);
    tap(confirm->cancelButton());
    // Waits for the question to leave the top before looking at the file, so the checks see the
    // state after the answer.
    ASSERT_TRUE(waitUntil([&] { return topAlert() == nullptr; }));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(rowsOf(path), 1);
}

TEST_F(ImageViewer, ConfirmingRemovesTheFileAndItsRegistration) {
    const QString path = registeredCopy(distinctPicture(4, 4));
    // Registered under the same DDH-12, so the delete must pick its row by path; removing by name
    // would take this one as well.
    const QString other = registeredCopy(distinctPicture(5, 5));
    ExtendedImageExample* viewer = show(path);
    Alert* confirm = confirmDelete(viewer);
    tap(confirm->confirmButton());
    // The question is itself an alert, so the wait needs one that differs from it.
    ASSERT_TRUE(waitUntil([&] { return topAlert() && topAlert() != confirm; }));
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Success);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(rowsOf(path), 0);
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_EQ(rowsOf(other), 1);
    // The question stays under the answer, and a second "Yes, Delete" finds nothing to do.
    tap(topAlert()->confirmButton());
    // Closing the success message uncovers the question again, the same object as before.
    ASSERT_TRUE(waitUntil([&] { return topAlert() == confirm; }));
    tap(confirm->confirmButton());
    // Gives an alert that might have been queued the chance to appear; without this the next check
    // could pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(topAlert(), confirm) << "nothing changed, so nothing is announced";
}

TEST_F(ImageViewer, AFileAlreadyGoneTakesItsEntryAlongAndDoesNotCrash) {
    const QString path = registeredCopy(distinctPicture(4, 4));
    ExtendedImageExample* viewer = show(path);
    // Removed after loading, so the viewer still shows the picture while the path no longer leads
    // to a file.
    ASSERT_TRUE(QFile::remove(path));
    Alert* confirm = confirmDelete(viewer);
    tap(confirm->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return topAlert() && topAlert() != confirm; }));
    // There was no file to delete, so the answer is Info and not Success, but the leftover row
    // still has to go.
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Info);
    EXPECT_EQ(rowsOf(path), 0);
}

TEST_F(ImageViewer, AFileOutsideTheDocumentsFolderIsNeverDeleted) {
    test::ExpectedErrors expectedFailures(QStringLiteral("ExtendedImageExample: the picture"));
    ExpectedErrors expectedErrors(QStringLiteral("fnEliminarArchivo[error]: refused"));
    const QString outside = writePicture(QStringLiteral("outside.png"), distinctPicture(4, 4));
    // Registered although it lies outside, so that the last check can tell whether a refusal
    // leaves the row alone.
    EvidenciasLocalModel().fnGuardarImagenLocal(QStringLiteral("DDH-12"), outside);
    // Starts with the folder's own path and then climbs out through the two dots. A plain
    // comparison of the beginning would let it pass, so the path has to be resolved first.
    const QString dotted = documents() + QStringLiteral("/../outside.png");
    for (const QString& path : {outside, dotted}) {
        ExtendedImageExample* viewer = show(path);
        Alert* confirm = confirmDelete(viewer);
        // Started once the question is open, so the captured text belongs to the refusal and not
        // to the loading.
        ConsoleCapture console;
        tap(confirm->confirmButton());
        ASSERT_TRUE(waitUntil([&] { return topAlert() && topAlert() != confirm; })) << path.toStdString();
        EXPECT_EQ(topAlert()->alertKind(), AlertKind::Error);
        EXPECT_TRUE(console.contains(QStringLiteral("outside the documents folder")));
        // Checked after both spellings of the path, so neither attempt may have removed the file.
        EXPECT_TRUE(QFileInfo::exists(outside));
    }
    EXPECT_EQ(rowsOf(outside), 1) << "a refused delete keeps the registration too";
}

}  // namespace
}  // namespace kelmaro::test
