// The evidence page's states without a window: the collar picker and the image dialog it opens,
// and the dialog's add from the camera or the file chooser, in a real local database and
// documents folder.

#include "controllers/DBKelmaro.h"
#include "pages/EvidenceConfigPageState.h"
#include "pages/SelectedImagesCollarsPageState.h"
#include "pages/partials/PictureReader.h"
#include "support/DbHome.h"
#include "support/EvidenceFiles.h"
#include "support/ExpectedErrors.h"
#include "support/RecordingPageUi.h"
#include "support/TestPicture.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <QDir>
#include <QFile>
#include <QImage>

namespace kelmaro::test {
namespace EvidenceStateCases {

using Opened = RecordingPageUi::Opened;

class EvidenceState : public DbHome {
protected:
    void SetUp() override {
        DbHome::SetUp();
        // Comes after the base SetUp, which prepares the home and the database this call works in.
        DBKelmaro().fnInitDataBaseLocal();
        ui = std::make_shared<RecordingPageUi>();
    }

    // A small picture outside the documents folder, as the chooser or the camera leaves one.
    QString pictureFile() const { return writePicture(home(), QStringLiteral("chosen.png"), {8, 4}, Qt::red); }

    // Shared with the state under test. Answers such as photo and chosenFile are set on it before
    // the state asks for them.
    std::shared_ptr<RecordingPageUi> ui;
};

TEST_F(EvidenceState, TheCollarPickersAnswerEnablesImages) {
    EvidenceConfigPageState state(ui);
    EXPECT_EQ(state.holeId(), EvidenceConfigPageState::noSelectedCollar());
    // waitFor runs the event loop until the coroutine ends. It ends without a pick here, as the
    // answer comes through onHoleId, which the test calls afterwards.
    QCoro::waitFor(state.fnSeleccionarBarreno());
    ASSERT_EQ(ui->routes.size(), 1u);
    EXPECT_EQ(ui->routes[0].how, Opened::How::push);
    EXPECT_EQ(ui->routes[0].route, PageRoute::collarPicker);
    // Asserted rather than expected, because the next lines call it.
    ASSERT_TRUE(ui->routes[0].args.onHoleId);
    ui->routes[0].args.onHoleId(QString());
    EXPECT_FALSE(state.imagesEnabled()) << "an empty HoleId enables nothing";
    ui->routes[0].args.onHoleId(QStringLiteral("DH-001"));
    EXPECT_EQ(state.holeId(), QStringLiteral("DH-001"));
    EXPECT_TRUE(state.imagesEnabled());
}

TEST_F(EvidenceState, TheImageDialogIsOpenedForTheCollarAndItsPickShows) {
    EvidenceConfigPageState state(ui);
    QCoro::waitFor(state.fnSeleccionarImagenesCargadas(QStringLiteral("DH-001")));
    ASSERT_EQ(ui->routes.size(), 1u);
    EXPECT_EQ(ui->routes[0].route, PageRoute::collarPictures);
    EXPECT_EQ(ui->routes[0].args.text, QStringLiteral("DH-001"));
    ASSERT_TRUE(ui->routes[0].args.onPicture);
    // The url alone decides the body: an empty one gives the icon, and "a.jpg" gives the viewer
    // although the test never creates such a file.
    ui->routes[0].args.onPicture(Row{{QStringLiteral("id"), qint64(1)}, {QStringLiteral("url"), QString()}});
    EXPECT_EQ(state.body(), EvidenceConfigPageState::Body::HiddenImage);
    ui->routes[0].args.onPicture(
        Row{{QStringLiteral("id"), qint64(2)}, {QStringLiteral("url"), QStringLiteral("a.jpg")}});
    EXPECT_EQ(state.body(), EvidenceConfigPageState::Body::Viewer);
    EXPECT_EQ(state.viewerPath(), QStringLiteral("a.jpg"));
}

TEST_F(EvidenceState, AnUnavailableCameraSaysWhyWithoutTheOverlay) {
    test::ExpectedErrors expectedErrors(QStringLiteral("_openCamera: "));
    SelectedImagesCollarsPageState state(QStringLiteral("DH-001"), ui);
    ui->photo = PhotoAnswer{PhotoAnswer::Kind::Unavailable, {}, QStringLiteral("No camera was found.")};
    // False, as nothing was added; the reason reaches the user through the alert.
    EXPECT_FALSE(QCoro::waitFor(state.fnAgregar(true)));
    ASSERT_EQ(ui->alerts.size(), 1u);
    EXPECT_EQ(ui->alerts[0].alert.kind, AlertKind::Info);
    EXPECT_EQ(ui->alerts[0].alert.text, QStringLiteral("No camera was found."));
    // A camera that cannot open differs from a cancelled photograph, which does show the overlay
    // once.
    EXPECT_EQ(ui->overlayShows, 0);
    EXPECT_FALSE(state.isAdding());
}

struct AddCase {
    const char* name;
    bool fromCamera;
    bool chosen;  // a file was chosen or a photograph taken
};

class Add : public EvidenceState, public ::testing::WithParamInterface<AddCase> {};

// One body for four cases: camera or chooser, each with a picture or a cancel. The checks up to
// the early return hold for all four, those after it just for the two with a picture.
TEST_P(Add, CopiesAndRegistersWhatWasChosenUnderTheOverlay) {
    SelectedImagesCollarsPageState state(QStringLiteral("DH-001"), ui);
    const QString picture = pictureFile();
    // For the case noFile nothing is set: chosenFile keeps its initial value, which the state
    // takes as a cancelled chooser.
    if (GetParam().fromCamera) {
        ui->photo = GetParam().chosen ? PhotoAnswer{PhotoAnswer::Kind::Taken, picture, {}}
                                      : PhotoAnswer{PhotoAnswer::Kind::Cancelled, {}, {}};
    } else if (GetParam().chosen) {
        ui->chosenFile = picture;
    }
    EXPECT_EQ(QCoro::waitFor(state.fnAgregar(GetParam().fromCamera)), GetParam().chosen);
    // Shown also after a cancel, as the camera or chooser has answered either way.
    EXPECT_EQ(ui->overlayShows, 1);
    // The overlay has to be gone when the task ends, after a cancel too, or it would go on
    // covering the page.
    EXPECT_FALSE(ui->overlayShown);
    EXPECT_TRUE(ui->alerts.empty());
    if (!GetParam().fromCamera) {
        EXPECT_EQ(ui->fileFilters, PictureReader::nameFilters());
    }
    // A cancel must leave neither a copied file nor a row behind.
    if (!GetParam().chosen) {
        EXPECT_TRUE(state.copiedPaths().isEmpty());
        EXPECT_TRUE(state.rows().empty());
        return;
    }
    ASSERT_EQ(state.copiedPaths().size(), 1);
    const QString copy = state.copiedPaths().front();
    // The source lies outside the documents folder, so a path inside it shows that the file was
    // copied and not just linked to where it was.
    EXPECT_TRUE(EvidenceFiles::isInside(EvidenceFiles::documentsFolder(), copy));
    EXPECT_TRUE(QFile::exists(copy));
    ASSERT_EQ(state.rows().size(), 1u);
    // The row stores the path of the copy, so the picture stays available if the chosen file is
    // later moved or deleted.
    EXPECT_EQ(state.rows().front().value(QStringLiteral("url")).toString(), copy);
}

// The names end the test names, as in
// EvidenceState/Add.CopiesAndRegistersWhatWasChosenUnderTheOverlay/noFile, so a failure tells
// which of the four cases it was.
INSTANTIATE_TEST_SUITE_P(EvidenceState, Add,
                         ::testing::Values(AddCase{"photograph", true, true}, AddCase{"noPhotograph", true, false},
                                           AddCase{"chosenFile", false, true}, AddCase{"noFile", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace EvidenceStateCases
}  // namespace kelmaro::test
