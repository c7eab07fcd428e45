// The image dialog: its grid, the actions sheet, the copy into the documents folder and the
// registration, through the real widgets with the file chooser and the camera answered in advance.
#include "models/EvidenciasLocalModel.h"
#include "pages/SelectedImagesCollarsPage.h"
#include "pages/SelectedImagesCollarsPageState.h"
#include "pages/partials/EvidenceTile.h"
#include "support/EvidenceFiles.h"
#include "support/EvidenceHome.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "support/PhotoFormats.h"
#include "support/ScriptedCamera.h"
#include "support/ScriptedFilePicker.h"
#include "support/StandInSchema.h"
#include "widgets/Alert.h"
#include "widgets/BottomSheet.h"
#include "widgets/ErrorView.h"
#include "widgets/OverlayLoader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QToolButton>
#include <cerrno>

namespace kelmaro::test {
namespace EvidenceImagesCases {

// Counts how often the window's loading overlay showed.
class OverlayWatch : public QObject {
public:
    // Finds the window's overlay and listens as an event filter, so a showing too short for a
    // polling wait to catch is still counted. The overlay is not owned here.
    explicit OverlayWatch(QWidget* window) : overlay_(OverlayLoader::of(window)) { overlay_->installEventFilter(this); }
    int shows() const { return shows_; }
    bool isShown() const { return overlay_->isLoaderShown(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows_;
        // False lets the event go on to the overlay, which behaves as if unwatched.
        return false;
    }

private:
    OverlayLoader* overlay_;
    int shows_ = 0;
};

// Holds the window, the watch on its overlay and the answers for the chooser and the camera, which
// a case sets before it taps. Members go in reverse order, so the watch is destroyed before the
// window whose overlay it points to.
class ImagesDialog : public EvidenceHome {
protected:
    // Opens the dialog in a new window and collects the rows it hands back in picked_. The watch
    // starts before the dialog is pushed, so no showing is missed. Rows that a case wants in the
    // grid have to be stored before this call, as the first showing reads them.
    SelectedImagesCollarsPage* open(const QString& holeId) {
        window_ = std::make_unique<NavWindow>(QSize(800, 700));
        overlay_ = std::make_unique<OverlayWatch>(window_->window());
        auto* dialog = new SelectedImagesCollarsPage(holeId, [this](const Row& row) { picked_.push_back(row); });
        window_->navigator()->push(dialog);
        EXPECT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
        QCoreApplication::processEvents();  // its first showing reads the table
        return dialog;
    }
    // Taps the add button and waits for the sheet. The EXPECT does not stop the case, so the
    // result can be null after a timeout. A successful add destroys the sheet; cases that go that
    // far keep it in a QPointer.
    BottomSheet* openSheet(SelectedImagesCollarsPage* dialog) {
        tap(dialog->addImagesButton());
        EXPECT_TRUE(waitUntil([&] { return dialog->actionsSheet() && dialog->actionsSheet()->isVisible(); }));
        return dialog->actionsSheet();
    }
    // Looks the button up by its object name; findChild gives null when no such button exists.
    QToolButton* action(BottomSheet* sheet, const char* name) {
        return sheet->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // Null whenever something other than an alert is on top, so it serves both as a wait condition
    // and as a check that no alert came.
    Alert* topAlert() const { return qobject_cast<Alert*>(window_->navigator()->top()); }
    // Asks the table through a new model each time, independent of what the dialog holds.
    static Rows registered() { return EvidenciasLocalModel().fnCargarImagenes(); }

    std::unique_ptr<NavWindow> window_;
    std::unique_ptr<OverlayWatch> overlay_;
    std::vector<Row> picked_;
    ScriptedFilePicker::Scope picker_;
    ScriptedCamera::Scope camera_;
};

TEST_F(ImagesDialog, WithNoPictureItSaysSoAndOffersToAdd) {
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    EXPECT_TRUE(dialog->emptyView()->isVisible());
    EXPECT_EQ(dialog->emptyView()->message(), QStringLiteral("No result found."));
    // The empty view and the grid take turns; the next case checks the opposite pair after an add.
    EXPECT_FALSE(dialog->gridArea()->isVisible());
    EXPECT_EQ(dialog->addImagesButton()->text(), QStringLiteral("Add Images"));
    BottomSheet* sheet = openSheet(dialog);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("Actions to do ."));
    EXPECT_EQ(action(sheet, "takePhotoButton")->text(), QStringLiteral("Take a photo"));
    EXPECT_EQ(action(sheet, "selectFromDeviceButton")->text(), QStringLiteral("Select from the device"));
}

TEST_F(ImagesDialog, AFileFromTheDeviceIsCopiedRegisteredAndShown) {
    // The double suffix checks that the copy's name ends in the last one, .png.
    const QString source = writePicture(QStringLiteral("IMG_12.JPG.png"), distinctPicture(30, 20));
    picker_->answer(source);
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    BottomSheet* sheet = openSheet(dialog);
    QPointer<BottomSheet> guard(sheet);
    tap(action(sheet, "selectFromDeviceButton"));
    ASSERT_TRUE(waitUntil([&] { return !guard; })) << "the sheet closes after an add";

    const Rows rows = registered();
    ASSERT_EQ(rows.size(), 1u);
    const Row& row = rows.front();
    const QString url = row.value("url").toString();
    EXPECT_EQ(row.value("id").toLongLong(), 1);
    EXPECT_EQ(row.value("holeId").toString(), QStringLiteral("DDH-12"));
    EXPECT_EQ(row.value("name").toString(), QString());
    // original_name carries the name of the copy, which begins with DDH-12_, and not the name of
    // the chosen file.
    EXPECT_EQ(row.value("original_name").toString(), QFileInfo(url).fileName());
    EXPECT_EQ(row.value("status").toLongLong(), 1);
    EXPECT_TRUE(url.startsWith(documents() + QLatin1Char('/'))) << url.toStdString();
    EXPECT_TRUE(QFileInfo(url).fileName().startsWith(QStringLiteral("DDH-12_")));
    EXPECT_TRUE(url.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(bytesOf(url), bytesOf(source));
    EXPECT_EQ(dialog->state()->copiedPaths(), QStringList{url});

    ASSERT_EQ(dialog->tiles().size(), 1);
    EXPECT_TRUE(dialog->gridArea()->isVisible());
    EXPECT_FALSE(dialog->emptyView()->isVisible());
    EXPECT_TRUE(waitUntil([&] { return dialog->tiles().front()->look() == EvidenceTile::Look::Picture; }));
    // One showing covers both the copy and the registration; a second would mean that the overlay
    // flickered between them.
    EXPECT_EQ(overlay_->shows(), 1);
    EXPECT_FALSE(overlay_->isShown());

    // A second add: the next id and another name.
    picker_->answer(source);
    sheet = openSheet(dialog);
    // The first sheet is gone and guard is null. Without this line the wait below would pass at
    // once, before the second add had run.
    guard = sheet;
    tap(action(sheet, "selectFromDeviceButton"));
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    const Rows two = registered();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two.back().value("id").toLongLong(), 2);
    // The same source added twice gives two files and two rows; duplicates are not merged.
    EXPECT_NE(two.back().value("url"), two.front().value("url"));
    EXPECT_EQ(documentNames().size(), 2);
    EXPECT_EQ(dialog->tiles().size(), 2);
}

TEST_F(ImagesDialog, ACancelledChoiceLeavesNoFileNoRowAndTheSheetOpen) {
    picker_->answer(std::nullopt);
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    BottomSheet* sheet = openSheet(dialog);
    tap(action(sheet, "selectFromDeviceButton"));
    // A sheet that stays open gives no event to wait for, so the wait is for the overlay to have
    // come and gone. Asking for one showing rules out the moment before it first appears.
    ASSERT_TRUE(waitUntil([&] { return picker_->asks() == 1 && overlay_->shows() == 1 && !overlay_->isShown(); }));
    // One more turn of the event loop gives a late close or registration the chance to happen
    // before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(window_->navigator()->top(), sheet);
    EXPECT_TRUE(registered().empty());
    EXPECT_TRUE(documentNames().isEmpty());
    EXPECT_TRUE(dialog->state()->copiedPaths().isEmpty());
}

TEST_F(ImagesDialog, AnUnreadableFileShowsAnErrorAndRegistersNothing) {
    ExpectedErrors expectedErrors(QStringLiteral("copyChosen[error]"));
    // Nothing is ever written at this path, so the choice succeeds and the copy is the step that
    // fails.
    picker_->answer(home() + QStringLiteral("/gone.jpg"));
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    BottomSheet* sheet = openSheet(dialog);
    tap(action(sheet, "selectFromDeviceButton"));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Error);
    EXPECT_TRUE(topAlert()->text().startsWith(QStringLiteral("The picture could not be added.")))
        << topAlert()->text().toStdString();
    EXPECT_FALSE(overlay_->isShown());
    EXPECT_TRUE(registered().empty());
    EXPECT_TRUE(documentNames().isEmpty());
    // The alert lies over the sheet. Once it is confirmed the same sheet has to be on top again,
    // so that another file can be chosen.
    tap(topAlert()->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return window_->navigator()->top() == sheet; })) << "the sheet stays open";
    EXPECT_TRUE(dialog->emptyView()->isVisible());
}

TEST_F(ImagesDialog, WithoutACameraTheActionSaysWhyAndShowsNoOverlay) {
    test::ExpectedErrors expectedErrors(QStringLiteral("_openCamera: "));
    camera_->answer(CameraCapture::Answer::unavailable(CameraCapture::noCameraReason()));
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    BottomSheet* sheet = openSheet(dialog);
    tap(action(sheet, "takePhotoButton"));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    // A missing camera is told as information and not as an error, unlike a copy that fails.
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Info);
    EXPECT_EQ(topAlert()->text(), QStringLiteral("No camera is available on this device."));
    EXPECT_EQ(overlay_->shows(), 0) << "no flash of the overlay";
    // The camera action must not fall back to the file chooser.
    EXPECT_EQ(picker_->asks(), 0);
    tap(topAlert()->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return window_->navigator()->top() == sheet; }));
    EXPECT_TRUE(registered().empty());
}

// Differs from the missing camera: the overlay shows once, and no alert covers the sheet
// afterwards.
TEST_F(ImagesDialog, ACancelledCameraFlashesTheOverlayAndKeepsTheSheet) {
    camera_->answer(CameraCapture::Answer::cancelled());
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    BottomSheet* sheet = openSheet(dialog);
    tap(action(sheet, "takePhotoButton"));
    ASSERT_TRUE(waitUntil([&] { return camera_->captures() == 1 && overlay_->shows() == 1 && !overlay_->isShown(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(window_->navigator()->top(), sheet);
    EXPECT_TRUE(registered().empty());
}

// The camera hands over a path just as the chooser does, and the same rules hold from there: the
// suffix is kept, the bytes are equal and the row carries the dialog's collar.
TEST_F(ImagesDialog, APhotographIsCopiedAndRegisteredAsAChosenFileIs) {
    const QString shot = writePicture(QStringLiteral("photo-1.jpg"), distinctPicture(8, 6));
    camera_->answer(CameraCapture::Answer::taken(shot));
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("RC-7"));
    QPointer<BottomSheet> sheet(openSheet(dialog));
    tap(action(sheet, "takePhotoButton"));
    ASSERT_TRUE(waitUntil([&] { return !sheet; }));
    const Rows rows = registered();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("holeId").toString(), QStringLiteral("RC-7"));
    EXPECT_TRUE(rows.front().value("url").toString().endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(bytesOf(rows.front().value("url").toString()), bytesOf(shot));
    EXPECT_EQ(dialog->tiles().size(), 1);
}

TEST_F(ImagesDialog, ShowsThePicturesOfEveryCollarAndHandsBackTheTappedRow) {
    const QString a = writePicture(QStringLiteral("a.png"), distinctPicture(5, 5));
    EvidenciasLocalModel().fnGuardarImagenLocal(QStringLiteral("DDH-12"), a);
    // Registering does not need the file to exist, which gives a row whose picture cannot be read.
    EvidenciasLocalModel().fnGuardarImagenLocal(QStringLiteral("RC-7"), home() + QStringLiteral("/removed.png"));
    // This collar matches neither row, so two tiles can only come from an unfiltered read.
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("Trench A"));
    ASSERT_EQ(dialog->tiles().size(), 2) << "the HoleId does not filter the grid";
    EvidenceTile* readable = dialog->tiles().at(0);
    EvidenceTile* missing = dialog->tiles().at(1);
    // Each tile leaves Loading in its own time, so both are awaited before either look is
    // compared.
    ASSERT_TRUE(waitUntil([&] {
        return readable->look() != EvidenceTile::Look::Loading && missing->look() != EvidenceTile::Look::Loading;
    }));
    EXPECT_EQ(readable->look(), EvidenceTile::Look::Picture);
    EXPECT_EQ(missing->look(), EvidenceTile::Look::Unreadable);
    EXPECT_EQ(readable->width(), readable->height()) << "square tiles";
    // Wider than a quarter of the viewport means that four tiles cannot stand side by side: a row
    // has three at most.
    EXPECT_GT(readable->width(), dialog->gridArea()->viewport()->width() / 4);

    QPointer<SelectedImagesCollarsPage> guard(dialog);
    // The unreadable tile is tapped on purpose: a row whose file is gone can still be picked. It
    // was stored second, hence id 2 below.
    tap(missing);
    ASSERT_TRUE(waitUntil([&] { return !guard; })) << "a tap closes the dialog";
    ASSERT_EQ(picked_.size(), 1u);
    EXPECT_EQ(picked_.front().value("holeId").toString(), QStringLiteral("RC-7"));
    EXPECT_EQ(picked_.front().value("id").toLongLong(), 2);
}

TEST_F(ImagesDialog, AFailedRegistrationKeepsTheCopyAndSaysSo) {
    ExpectedErrors expectedErrors(QStringLiteral("fnGuardarImagenLocal[error]"));
    picker_->answer(writePicture(QStringLiteral("a.png"), distinctPicture(5, 5)));
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    QPointer<BottomSheet> sheet(openSheet(dialog));
    // Dropped after the dialog has read the table and before the add, so opening and copying
    // succeed and only the registration fails.
    StandInSchema::drop(QStringLiteral("evidencias_local"));
    tap(action(sheet, "selectFromDeviceButton"));
    // Here the sheet closes and the alert follows, whereas a failed copy leaves the sheet open
    // under its alert.
    ASSERT_TRUE(waitUntil([&] { return !sheet && topAlert() != nullptr; }));
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Error);
    EXPECT_EQ(topAlert()->text(), SelectedImagesCollarsPageState::registrationFailed());
    EXPECT_EQ(documentNames().size(), 1) << "the copy stays in the documents folder";
    EXPECT_TRUE(dialog->tiles().isEmpty());
    EXPECT_FALSE(overlay_->isShown());
}

// A chosen file whose reading waits until release(): a named pipe, which opens for reading only
// once a writer comes. The copy of it stays in flight for as long as the test needs.
class HeldFile {
public:
    explicit HeldFile(const QString& path) : path_(path) {
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
    }
    // Frees the waiting copy even when an ASSERT ends the case early; its thread would otherwise
    // stay blocked on the pipe.
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    const QString& path() const { return path_; }
    // Lets the waiting copy read a few bytes and end.
    void release() {
        if (released_) return;
        // Set before the work, so the destructor does nothing after a release by the case itself.
        released_ = true;
        int fd = -1;
        waitUntil([&] {
            // With O_NONBLOCK, opening a pipe for writing fails at once while nobody reads it,
            // instead of blocking the test's thread. The open is therefore repeated until the copy
            // has its end open.
            fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
            return fd >= 0;
        });
        // No reader came within the wait, so there is no copy to free.
        if (fd < 0) return;
        const char bytes[] = "held";
        // sizeof counts the closing zero too, so five bytes are written. Closing the descriptor
        // afterwards gives the reader its end of file.
        EXPECT_EQ(::write(fd, bytes, sizeof bytes), static_cast<ssize_t>(sizeof bytes));
        ::close(fd);
    }

private:
    QString path_;
    bool released_ = false;
};

TEST_F(ImagesDialog, ClosingTheDialogHidesAnOverlayStillUp) {
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    QPointer<SelectedImagesCollarsPage> guard(dialog);
    // An add in flight: the chooser has answered and the overlay shows, and the copy cannot end
    // before the dialog is gone, so only the close can hide the overlay.
    HeldFile chosen(home() + QStringLiteral("/held.png"));
    picker_->answer(chosen.path());
    BottomSheet* sheet = openSheet(dialog);
    tap(action(sheet, "selectFromDeviceButton"));
    ASSERT_TRUE(waitUntil([&] { return overlay_->isShown(); }));
    // Closed with the copy still blocked on the pipe, so the flow that showed the overlay has not
    // reached its own end.
    dialog->close();
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    EXPECT_FALSE(overlay_->isShown());
    // The copy then ends, and its flow finds no dialog to come back to.
    chosen.release();
    // The copy runs to its end without the dialog and leaves its file in the documents folder, but
    // no row is made for it.
    EXPECT_TRUE(waitUntil([&] { return documentNames().size() == 1; }));
    // Lets anything the finished copy has queued run, so that a late showing or row would be seen
    // by the checks below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(overlay_->isShown());
    EXPECT_TRUE(registered().empty());
}

TEST_F(ImagesDialog, TheChooserOffersPicturesFirstAndEveryFileBeside) {
    picker_->answer(std::nullopt);
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    tap(action(openSheet(dialog), "selectFromDeviceButton"));
    ASSERT_TRUE(waitUntil([&] { return picker_->asks() == 1; }));
    ASSERT_EQ(picker_->nameFilters().size(), 2);
    const QString pictures = picker_->nameFilters().front();
    EXPECT_TRUE(pictures.startsWith(QStringLiteral("Pictures ("))) << pictures.toStdString();
    // Each pattern is only searched for in the text, so their order and any further patterns do
    // not matter here.
    for (const char* type : {"*.jpg", "*.jpeg", "*.png", "*.tif", "*.tiff", "*.webp", "*.heic", "*.heif"}) {
        EXPECT_TRUE(pictures.contains(QLatin1String(type))) << type << " in " << pictures.toStdString();
    }
    EXPECT_EQ(picker_->nameFilters().at(1), QStringLiteral("All files (*)"));
}

// A file of any kind is copied byte for byte and registered; its tile shows it upright, or the
// unreadable picture when nothing here can show it.
struct AnyFileCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores, as gtest demands.
    const char* name;
    const char* fileName;
    // A function and not the bytes themselves, so a file is built only when its own case runs. The
    // lambdas in the table capture nothing, which lets them convert to this pointer.
    QByteArray (*make)();
    // Whether the tile has to end as Picture; false expects Unreadable, with the copy and the row
    // made all the same.
    bool shown;
    bool grey;  // a one-byte-a-pixel picture, read back by its greys
};

const QSize kSmall(96, 64);

// The first two cannot be shown as pictures, and the other four can. The last has 12,000 x 10,000
// = 120 million pixels: 120 million bytes at one byte each, but 480 million at four.
const AnyFileCase kAnyFiles[] = {
    {"pdf", "core-tray-log.pdf", [] { return PhotoFormats::pdf(); }, false, false},
    {"randomBytes", "DSC_0042.RAW", [] { return PhotoFormats::randomBytes(300000, 7); }, false, false},
    {"tiff", "scan-0001.tif", [] { return PhotoFormats::written(PhotoFormats::blocks(kSmall), "tiff", true); }, true,
     false},
    {"webp", "IMG-20261201.webp", [] { return PhotoFormats::written(PhotoFormats::blocks(kSmall), "webp"); }, true,
     false},
    {"heic", "IMG_0815.HEIC", [] { return PhotoFormats::heic(PhotoFormats::blocks(kSmall)); }, true, false},
    // 12,000 by 10,000 pixels: past Qt's own allocation limit at four bytes a pixel.
    {"jpeg120Megapixels", "PXL_20261201.jpg", [] { return PhotoFormats::largeJpeg(QSize(12000, 10000)); }, true, true},
};

// Takes the dialog fixture as it is and adds the parameter, so each file runs against a new window
// and new answers.
class AnyFile : public ImagesDialog, public ::testing::WithParamInterface<AnyFileCase> {};

TEST_P(AnyFile, IsCopiedByteForByteRegisteredAndShownAsItCanBe) {
    const AnyFileCase& c = GetParam();
    const QByteArray bytes = c.make();
    // Stops here when the maker gave nothing or next to nothing, which would otherwise look like a
    // fault of the dialog.
    ASSERT_GT(bytes.size(), 100) << "the fixture was made";
    const QString source = writeFile(QString::fromLatin1(c.fileName), bytes);
    picker_->answer(source);
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    QPointer<BottomSheet> sheet(openSheet(dialog));
    tap(action(sheet, "selectFromDeviceButton"));
    // Ends on success or on an alert, so a refused file fails at once instead of using up the
    // longer limit that the largest file needs.
    ASSERT_TRUE(waitUntil([&] { return !sheet || topAlert() != nullptr; }, 60000));
    // gtest evaluates the streamed text only when the check fails, and then there is an alert to
    // read from.
    ASSERT_EQ(topAlert(), nullptr) << "refused: " << topAlert()->text().toStdString();
    ASSERT_FALSE(sheet) << "the sheet closes after the add";

    const Rows rows = registered();
    ASSERT_EQ(rows.size(), 1u);
    const QString url = rows.front().value("url").toString();
    EXPECT_EQ(rows.front().value("holeId").toString(), QStringLiteral("DDH-12"));
    // The comparison minds capitals: IMG_0815.HEIC has to give a copy that ends in .HEIC, not
    // .heic.
    EXPECT_TRUE(url.endsWith(QLatin1Char('.') + QFileInfo(source).suffix())) << url.toStdString();
    EXPECT_EQ(bytesOf(url), bytes) << "copied unchanged";
    EXPECT_EQ(bytesOf(source), bytes) << "the chosen file stays as it was";

    ASSERT_EQ(dialog->tiles().size(), 1);
    EvidenceTile* tile = dialog->tiles().front();
    // The tile decodes after the add is over, so it gets a long wait of its own.
    ASSERT_TRUE(waitUntil([&] { return tile->look() != EvidenceTile::Look::Loading; }, 60000));
    if (!c.shown) {
        EXPECT_EQ(tile->look(), EvidenceTile::Look::Unreadable);
        return;
    }
    ASSERT_EQ(tile->look(), EvidenceTile::Look::Picture);
    // Only the shorter side is bounded, since a long picture may keep more pixels along the other
    // one.
    EXPECT_LE(std::min(tile->thumbnail().width(), tile->thumbnail().height()), 2 * EvidenceTile::kThumbnailSide)
        << "decoded at the tile's size";
    // Reads the thumbnail back as letters, by greys or by colours as the case says, and compares
    // them with the upright order. A picture turned or mirrored on the way would not match.
    EXPECT_EQ(PhotoFormats::letters(tile->thumbnail(), c.grey ? PhotoFormats::greys() : PhotoFormats::colours()),
              PhotoFormats::upright())
        << "upright";
}

INSTANTIATE_TEST_SUITE_P(Files, AnyFile, ::testing::ValuesIn(kAnyFiles),
                         [](const ::testing::TestParamInfo<AnyFileCase>& info) {
                             // Names each test after its case, such as pdf or heic, where gtest
                             // would otherwise number them.
                             return std::string(info.param.name);
                         });

// Watches the flush of a copy: holds it until released, so the test sees what is registered
// while the copy is not yet on the disk.
class HeldFlush {
public:
    // Replaces the default flush with one that stops between two semaphores: the copy announces
    // itself on flushing, then waits on go until release(). Has to be built before the add is
    // started.
    HeldFlush() {
        // Shared with the copy's thread, which may still be in the flush when a failed test ends.
        std::shared_ptr<Gates> gates = gates_;
        EvidenceFiles::setDefaultFlush([gates](int fd, const QString& folder) {
            // Announced before waiting. The other way round, the test would wait for the
            // announcement and the copy for the release, and neither would go on.
            gates->flushing.release();
            gates->go.acquire();
            // Once let go, the real flush runs and its result is passed on, so the rest of the add
            // is as usual.
            return EvidenceFiles::flushToDisk(fd, folder);
        });
    }
    ~HeldFlush() {
        // Frees a copy that still waits, whichever way the case ended, before the replacement is
        // taken out.
        release();
        EvidenceFiles::setDefaultFlush(nullptr);
    }
    // Does not block, and takes the announcement with it: true comes back once for a flush, so the
    // caller has to remember it.
    bool isFlushing() { return gates_->flushing.tryAcquire(); }
    void release() {
        if (released_) return;
        released_ = true;
        // One permit lets one flush through, which is enough for a case with a single add.
        gates_->go.release();
    }

private:
    struct Gates {
        QSemaphore flushing;
        QSemaphore go;
    };
    std::shared_ptr<Gates> gates_ = std::make_shared<Gates>();
    bool released_ = false;
};

// The umask in place for as long as it lives.
class Umask {
public:
    // The umask belongs to the whole process, so it also holds for files made on the copy's
    // thread. The former mask is kept and put back at the end.
    explicit Umask(mode_t mask) : before_(::umask(mask)) {}
    ~Umask() { ::umask(before_); }

private:
    mode_t before_;
};

// Gives the permission bits with the set-id and sticky bits, without the file type. If stat fails
// the zeroed struct gives 0, which equals neither mode expected below.
mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

TEST_F(ImagesDialog, APhotographIsPrivateAndOnTheDiskBeforeItsRowCommits) {
    // With no umask at all, a file asked for with wide permissions would keep them. The 0600 and
    // 0700 below therefore have to come from the application itself.
    const Umask mask(0);
    // A folder left wide by an earlier version is narrowed.
    ASSERT_TRUE(QDir().mkpath(documents()));
    ASSERT_EQ(::chmod(QFile::encodeName(documents()).constData(), 0755), 0);
    const QString source = writePicture(QStringLiteral("IMG_7.png"), distinctPicture(8, 6));
    picker_->answer(source);
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    HeldFlush flush;
    QPointer<BottomSheet> sheet(openSheet(dialog));
    tap(action(sheet, "selectFromDeviceButton"));
    bool flushing = false;
    waitUntil([&] {
        // isFlushing() answers true only once, so the result is kept across the polls. The wait
        // also ends when the sheet closes, which would mean that the add finished without a flush.
        flushing = flushing || flush.isFlushing();
        return flushing || !sheet;
    });
    ASSERT_TRUE(flushing) << "the copy is flushed before the add goes on";
    // The copy is written but not yet flushed: nothing is registered.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(registered().empty()) << "no row before the flush";
    // The file is already in the folder while its row is not: the row may only follow once the
    // flush has succeeded.
    ASSERT_EQ(documentNames().size(), 1);
    EXPECT_TRUE(sheet) << "the add still waits for the flush";
    flush.release();
    ASSERT_TRUE(waitUntil([&] { return !sheet; }));
    const Rows rows = registered();
    ASSERT_EQ(rows.size(), 1u);
    // Started at 0755, so this shows that an existing folder is narrowed and not just a new one.
    EXPECT_EQ(modeOf(documents()), mode_t(0700));
    EXPECT_EQ(modeOf(rows.front().value("url").toString()), mode_t(0600));
    EXPECT_EQ(bytesOf(rows.front().value("url").toString()), bytesOf(source));
}

TEST_F(ImagesDialog, ACopyThatDoesNotReachTheDiskIsNeitherKeptNorRegistered) {
    ExpectedErrors expectedErrors(QStringLiteral("copyChosen[error]: The copy could not be put on the disk"));
    // Fails as a system call would, with false and the reason in errno. errno is kept per thread,
    // so it is set inside the flush, on the thread that runs it.
    EvidenceFiles::setDefaultFlush([](int, const QString&) {
        errno = EIO;
        return false;
    });
    // Takes the failing flush out when the case ends, also when an ASSERT returns early, so it
    // does not reach later cases.
    const struct Restore {
        ~Restore() { EvidenceFiles::setDefaultFlush(nullptr); }
    } restore;
    picker_->answer(writePicture(QStringLiteral("IMG_8.png"), distinctPicture(8, 6)));
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    BottomSheet* sheet = openSheet(dialog);
    tap(action(sheet, "selectFromDeviceButton"));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Error);
    EXPECT_TRUE(topAlert()->text().startsWith(QStringLiteral("The picture could not be added.")));
    // A failed flush removes the copy, whereas a failed registration, in the case above, keeps it.
    EXPECT_TRUE(documentNames().isEmpty()) << "no file left that no row names";
    EXPECT_TRUE(registered().empty());
}

TEST_F(ImagesDialog, ManyPicturesAreBuiltAsTheyScrollIntoViewInTheirOrder) {
    constexpr int kPictures = 90;
    const QString picture = writePicture(QStringLiteral("a.png"), distinctPicture(5, 5));
    for (int i = 0; i < kPictures; ++i) {
        // Most of them gone from the disk, as after deletes outside the application.
        EvidenciasLocalModel().fnGuardarImagenLocal(
            QStringLiteral("DDH-%1").arg(i), i % 10 == 0 ? picture : home() + QStringLiteral("/gone-%1.png").arg(i));
    }
    SelectedImagesCollarsPage* dialog = open(QStringLiteral("DDH-12"));
    const Rows& shown = dialog->state()->shownList();
    ASSERT_EQ(shown.size(), size_t(kPictures));
    // Compares tile i with row i of the list. The tiles built so far have to be its first rows,
    // with no gap and no change of order.
    const auto builtInOrder = [&] {
        for (int i = 0; i < dialog->tiles().size(); ++i) {
            if (dialog->tiles().at(i)->row().value("id") != shown[size_t(i)].value("id")) return false;
        }
        return true;
    };
    const int first = static_cast<int>(dialog->tiles().size());
    EXPECT_GE(first, 3) << "the first tiles show at once";
    EXPECT_LT(first, kPictures) << "the rest wait until they scroll into view";
    EXPECT_TRUE(builtInOrder());
    QScrollBar* bar = dialog->gridArea()->verticalScrollBar();
    // The scroll range already counts rows whose tiles are not built yet; otherwise the bar could
    // not reach them.
    EXPECT_GT(bar->maximum(), 0) << "the grid is as tall as all its rows";

    // Halfway down, more tiles are there but not all, so building follows the scrolling.
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    EXPECT_GT(dialog->tiles().size(), first);
    EXPECT_LT(dialog->tiles().size(), kPictures);
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    // All 90 at once means that tiles which have scrolled out of view are kept.
    ASSERT_EQ(dialog->tiles().size(), kPictures);
    EXPECT_TRUE(builtInOrder());

    EvidenceTile* last = dialog->tiles().last();
    EXPECT_EQ(last->width(), last->height());
    // A tile built late gets the same size as one built at the start.
    EXPECT_EQ(last->width(), dialog->tiles().first()->width());
    QPointer<SelectedImagesCollarsPage> guard(dialog);
    ASSERT_TRUE(tapWhereShown(last));
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    ASSERT_EQ(picked_.size(), 1u);
    // The names count from 0, so the last of the 90 rows is DDH-89.
    EXPECT_EQ(picked_.front().value("holeId").toString(), QStringLiteral("DDH-89"));
}

}  // namespace EvidenceImagesCases
}  // namespace kelmaro::test
