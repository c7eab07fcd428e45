// The viewer's save: the pure edit (clip, mirror, turn, PNG), the canonical state the editing
// view keeps, and the view's crop rectangle under its handles.
#include "pages/partials/ImageEdit.h"
#include "pages/partials/ImageEditState.h"
#include "pages/partials/ImageEditorView.h"
#include "support/KitHarness.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <functional>
#include <nlohmann/json.hpp>

namespace kelmaro::test {
namespace ImageEditCases {

// Six distinct colours in a 3 x 2 picture, named by letter:
//   A B C
//   D E F
QRgb colour(char letter) {
    // Each colour has its channels at 0 or 255 and no two of the six are equal, so one pixel names
    // one source position. Black, the fallback for a letter outside A to F, is not among them and
    // letters() reads it back as '?'.
    switch (letter) {
        case 'A':
            return qRgb(255, 0, 0);
        case 'B':
            return qRgb(0, 255, 0);
        case 'C':
            return qRgb(0, 0, 255);
        case 'D':
            return qRgb(255, 255, 0);
        case 'E':
            return qRgb(0, 255, 255);
        case 'F':
            return qRgb(255, 0, 255);
        default:
            return qRgb(0, 0, 0);
    }
}

// The width comes from the first row, so there must be at least one row and no later row may be
// shorter. RGB32 carries no alpha, so pixel() returns opaque values that compare equal to those of
// colour().
QImage fromRows(const QStringList& rows) {
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, colour(rows[y][x].toLatin1()));
    }
    return image;
}

// The buffer writes straight into bytes, so the encoded file is complete there once save()
// returns, with no need to close the buffer first. The format is a Qt writer name; the tests here
// use PNG and BMP.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The picture as letters, row by row, for a readable failure.
QStringList letters(const QImage& image) {
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            // A pixel that matches none of the six colours exactly stays '?', so a blended or
            // blank pixel shows up in the failure text and is not taken for its nearest letter.
            char found = '?';
            for (char c : {'A', 'B', 'C', 'D', 'E', 'F'}) {
                if (image.pixel(x, y) == colour(c)) found = c;
            }
            row.append(QLatin1Char(found));
        }
        rows.append(row);
    }
    return rows;
}

// Three columns by two rows. The sizes and clips written out below, such as QSize(3, 2) in
// PureEdit, have to agree with it.
const QStringList kSource = {QStringLiteral("ABC"), QStringLiteral("DEF")};

// One sequence of user actions and the picture it must yield. The name becomes part of the gtest
// name, so it has to be unique in the suite and made of letters, digits or underscores. The edit
// runs on a fresh state, and expected holds rows in the notation of letters().
struct EditCase {
    const char* name;
    std::function<void(ImageEditState&)> edit;
    QStringList expected;
};

class PureEdit : public ::testing::TestWithParam<EditCase> {};

// The actions touch only the state; no pixel moves until apply() receives the options the state
// derives from them. Each case therefore checks both that the state folds its actions correctly
// and that the edit carries the result out.
TEST_P(PureEdit, GivesWhatTheScreenShowsPixelByPixel) {
    const EditCase& c = GetParam();
    ImageEditState state(QSize(3, 2));
    c.edit(state);
    const std::optional<QByteArray> result = ImageEdit::apply(encoded(fromRows(kSource), "PNG"), state.options());
    ASSERT_TRUE(result.has_value());
    // These eight bytes are the PNG signature. Checking them separately from the decoding shows
    // that the bytes themselves are PNG.
    EXPECT_TRUE(result->startsWith("\x89PNG\r\n\x1a\n")) << "the output is PNG";
    const QImage image = QImage::fromData(*result, "PNG");
    // Fatal on purpose, because the letters and the size compared below mean nothing for a picture
    // that did not decode.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(letters(image), c.expected);
    // What the editing view draws inside its crop rectangle: the same state mapped onto the screen.
    EXPECT_EQ(state.toShown().mapRect(QRectF(state.crop())).size().toSize(), image.size());
}

// Most expected rows can be worked out by hand: a clockwise turn makes the left column, read from
// bottom to top, the new top row. ABC over DEF thus becomes DA, EB, FC.
INSTANTIATE_TEST_SUITE_P(
    Edits, PureEdit,
    ::testing::Values(EditCase{"none", [](ImageEditState&) {}, {"ABC", "DEF"}},
                      EditCase{"mirror", [](ImageEditState& s) { s.flip(); }, {"CBA", "FED"}},
                      EditCase{"mirrorTwice",
                               [](ImageEditState& s) {
                                   // A mirror is its own inverse, so the second flip must clear
                                   // the first and leave the source rows.
                                   s.flip();
                                   s.flip();
                               },
                               {"ABC", "DEF"}},
                      EditCase{"turnRight", [](ImageEditState& s) { s.rotate(true); }, {"DA", "EB", "FC"}},
                      EditCase{"turnLeft", [](ImageEditState& s) { s.rotate(false); }, {"CF", "BE", "AD"}},
                      EditCase{"leftThenRight",
                               [](ImageEditState& s) {
                                   // Opposite turns must cancel to no turn at all, also when the
                                   // first one goes below zero degrees.
                                   s.rotate(false);
                                   s.rotate(true);
                               },
                               {"ABC", "DEF"}},
                      EditCase{"fourTurns",
                               [](ImageEditState& s) {
                                   // Four quarters make 360 degrees, which has to come out the
                                   // same as 0.
                                   for (int i = 0; i < 4; ++i) s.rotate(true);
                               },
                               {"ABC", "DEF"}},
                      EditCase{"halfTurn",
                               [](ImageEditState& s) {
                                   // Two quarters reverse both the rows and the letters in each
                                   // row, which tells a half turn from a mirror: the mirror would
                                   // leave CBA on top.
                                   s.rotate(true);
                                   s.rotate(true);
                               },
                               {"FED", "CBA"}},
                      EditCase{"cropThenTurn",
                               [](ImageEditState& s) {
                                   // The clip keeps columns 1 and 2, giving BC over EF. Turned
                                   // clockwise, the left column B, E read upwards becomes the top
                                   // row EB, and C, F becomes FC.
                                   s.setCrop(QRect(1, 0, 2, 2));
                                   s.rotate(true);
                               },
                               {"EB", "FC"}},
                      // Turned a quarter, the screen shows DA/EB/FC; mirrored on screen that is AD/BE/CF.
                      EditCase{"mirrorAtNinety",
                               [](ImageEditState& s) {
                                   // The edit's fixed order puts the mirror before the turn, so a
                                   // flip made after a turn cannot simply be added to it. CBA over
                                   // FED turned right would give FC, EB, DA; turned left it gives
                                   // the wanted AD, BE, CF. The angle has to change along with the
                                   // flip.
                                   s.rotate(true);
                                   s.flip();
                               },
                               {"AD", "BE", "CF"}},
                      EditCase{"mirrorThenTurn",
                               [](ImageEditState& s) {
                                   // The same two actions as above in the other order. Here they
                                   // already follow the order of the edit, and the result differs:
                                   // FC, EB, DA.
                                   s.flip();
                                   s.rotate(true);
                               },
                               {"FC", "EB", "DA"}},
                      EditCase{"cropOneColumn", [](ImageEditState& s) { s.setCrop(QRect(2, 0, 1, 2)); }, {"C", "F"}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// The options are filled in by hand because ImageEditState would pull a stray crop back inside the
// picture, and an empty clip could then not reach apply().
TEST(PureEditInputs, NoPictureOrAnEmptyClipGivesNothing) {
    EditOptions options;
    options.clip = QRect(0, 0, 3, 2);
    EXPECT_FALSE(ImageEdit::apply(QByteArray("not a picture"), options).has_value());
    EXPECT_FALSE(ImageEdit::apply(QByteArray(), options).has_value());
    // The picture ends at x = 2 and y = 1, so a clip starting at (10, 10) shares no pixel with it.
    // The bytes given next are a readable picture, which leaves the clip as the sole reason for
    // the empty result.
    options.clip = QRect(10, 10, 5, 5);
    EXPECT_FALSE(ImageEdit::apply(encoded(fromRows(kSource), "PNG"), options).has_value());
}

// The input format must not leak into the output: a BMP goes in, and the result is decoded with
// the format fixed to PNG.
TEST(PureEditInputs, ReadsOtherFormatsAndWritesPng) {
    EditOptions options;
    options.clip = QRect(0, 0, 3, 2);
    const std::optional<QByteArray> result = ImageEdit::apply(encoded(fromRows(kSource), "BMP"), options);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(letters(QImage::fromData(*result, "PNG")), kSource);
}

TEST(EditOptionsJson, ListsTheStepsInOrderIndentedByTwo) {
    ImageEditState state(QSize(30, 20));
    state.setCrop(QRect(1, 2, 10, 5));
    EditOptions plain = state.options();
    // The ordered variant keeps object keys as they were written. The order of the steps
    // themselves lies in the options array, which the index checks below rely on.
    const auto plainJson = nlohmann::ordered_json::parse(plain.toJson().toStdString());
    // Fatal because the next lines index element 0. The clip is listed even alone, while the other
    // steps appear only once they are set.
    ASSERT_EQ(plainJson["options"].size(), 1u) << "neither mirror nor turn when none is set";
    EXPECT_EQ(plainJson["options"][0]["type"], "clip");
    EXPECT_EQ(plainJson["options"][0]["value"]["x"], 1);
    EXPECT_EQ(plainJson["options"][0]["value"]["height"], 5);
    EXPECT_EQ(plainJson["format"]["format"], "png");
    EXPECT_EQ(plainJson["format"]["quality"], 88);

    // One flip and one left turn add two entries behind the clip. The left turn must be written as
    // a clockwise angle, 360 - 90 = 270, not as -90.
    state.flip();
    state.rotate(false);
    const QString text = state.options().toJson();
    // Checked on the raw text, since parsing drops the white space that this line is about.
    EXPECT_TRUE(text.contains(QStringLiteral("\n  \"options\": [\n    {"))) << text.toStdString();
    const auto json = nlohmann::ordered_json::parse(text.toStdString());
    ASSERT_EQ(json["options"].size(), 3u);
    EXPECT_EQ(json["options"][1]["type"], "flip");
    EXPECT_EQ(json["options"][1]["value"]["horizontal"], true);
    EXPECT_EQ(json["options"][2]["type"], "rotate");
    EXPECT_EQ(json["options"][2]["value"]["degree"], 270);
}

// setCrop() cuts a rectangle down to its overlap with the picture; it does not slide it inside at
// full size.
TEST(ImageEditStateCrop, StaysInsideThePicture) {
    ImageEditState state(QSize(100, 50));
    EXPECT_EQ(state.crop(), QRect(0, 0, 100, 50));
    // From x = -10 a width of 50 reaches 40, and from y = -10 a height of 30 reaches 20, so 40 by
    // 20 pixels remain at the origin.
    state.setCrop(QRect(-10, -10, 50, 30));
    EXPECT_EQ(state.crop(), QRect(0, 0, 40, 20));
    // The rectangle would end at (140, 90). Cut at 100 and 50, ten pixels are left each way.
    state.setCrop(QRect(90, 40, 50, 50));
    EXPECT_EQ(state.crop(), QRect(90, 40, 10, 10));
    // Here there is no overlap at all. The checks fix the size at one pixel and require it to lie
    // inside, but leave open where.
    state.setCrop(QRect(500, 500, 5, 5));
    EXPECT_EQ(state.crop().size(), QSize(1, 1)) << "never an empty crop";
    EXPECT_TRUE(QRect(0, 0, 100, 50).contains(state.crop()));
}

// Puts a bare editing view on a navigator in a real window, because its geometry depends on the
// size that layout gives it.
class EditorView : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<NavWindow>(QSize(440, 600));
        view_ = new ImageEditorView;
        window_->navigator()->push(view_);
        // The tests compute mouse positions from the view's size, so they must not start before it
        // is laid out. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(waitUntil([&] { return view_->isVisible() && view_->width() > 0; }));
    }
    std::unique_ptr<NavWindow> window_;
    ImageEditorView* view_ = nullptr;
};

TEST_F(EditorView, HasNoCropRectangleUntilItHasAPicture) {
    EXPECT_FALSE(view_->cropRect().has_value());
    // The drawn copy is ten times smaller each way than the picture it stands for. A crop counted
    // in the copy's pixels would come out as 400 by 200.
    view_->setPicture(QImage(400, 200, QImage::Format_RGB32), QSize(4000, 2000));
    ASSERT_TRUE(view_->cropRect().has_value());
    EXPECT_EQ(*view_->cropRect(), QRect(0, 0, 4000, 2000)) << "in the picture's own pixels, not the drawn copy's";
}

TEST_F(EditorView, FitsThePictureWholeInTheSquareWithFreeSpaceAround) {
    view_->setPicture(QImage(400, 200, QImage::Format_RGB32), QSize(400, 200));
    const QRect square = view_->squareArea();
    // The window is higher than it is wide, and the square takes the shorter side of the view.
    EXPECT_EQ(square.width(), std::min(view_->width(), view_->height()));
    const QRectF picture = view_->shownPictureRect();
    // At two to one the width is the limiting side, so it fills the square less the padding on
    // both sides, and the height is centred in what is left.
    EXPECT_NEAR(picture.width(), square.width() - 2 * ImageEditorView::kPadding, 0.5);
    EXPECT_NEAR(picture.center().y(), QRectF(square).center().y(), 0.5);
    // After a quarter turn the long side stands upright, so the fit must be worked out again with
    // the height as the limit.
    view_->rotate(true);
    const QRectF turned = view_->shownPictureRect();
    EXPECT_NEAR(turned.height(), square.height() - 2 * ImageEditorView::kPadding, 0.5);
    EXPECT_LT(turned.width(), turned.height());
}

TEST_F(EditorView, DraggingTheBottomRightHandleCropsThePicture) {
    view_->setPicture(QImage(400, 200, QImage::Format_RGB32), QSize(400, 200));
    const QRectF picture = view_->shownPictureRect();
    // The press goes two points inside the corner to land on the handle. The tolerance of 3 pixels
    // below leaves room for that offset and for rounding to whole points.
    QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, picture.bottomRight().toPoint() - QPoint(2, 2));
    QTest::mouseMove(view_, picture.center().toPoint());
    QTest::mouseRelease(view_, Qt::LeftButton, Qt::NoModifier, picture.center().toPoint());
    const QRect crop = *view_->cropRect();
    EXPECT_EQ(crop.topLeft(), QPoint(0, 0));
    // Dragging the corner to the centre halves both sides, 400 to 200 and 200 to 100, while the
    // opposite corner stays at the origin.
    EXPECT_NEAR(crop.width(), 200, 3);
    EXPECT_NEAR(crop.height(), 100, 3);
}

TEST_F(EditorView, TheHandlesFollowThePictureWhenItIsTurned) {
    view_->setPicture(QImage(400, 200, QImage::Format_RGB32), QSize(400, 200));
    view_->setCropRect(QRect(0, 0, 200, 200));  // the left half
    view_->rotate(true);
    // Turned clockwise, the picture's left half lies at the top of the screen.
    const QRectF picture = view_->shownPictureRect();
    const QRectF crop = view_->shownCropRect();
    // The crop covers half the picture's width, and after the turn that width runs down the
    // screen: full width, top half.
    EXPECT_NEAR(crop.top(), picture.top(), 0.5);
    EXPECT_NEAR(crop.height(), picture.height() / 2, 0.5);
    EXPECT_NEAR(crop.width(), picture.width(), 0.5);
    // Shrinking it on screen from the bottom edge keeps the picture's left column.
    QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, crop.bottomLeft().toPoint() + QPoint(2, -2));
    // A quarter of the shown height stands for a quarter of the picture's 400 columns, so about
    // 100 columns should remain.
    const QPoint to(static_cast<int>(crop.left()), static_cast<int>(picture.top() + picture.height() / 4));
    QTest::mouseMove(view_, to);
    QTest::mouseRelease(view_, Qt::LeftButton, Qt::NoModifier, to);
    const QRect kept = *view_->cropRect();
    // The screen's bottom edge is the crop's right edge in picture terms. Moving it must leave the
    // left edge at 0 and all 200 rows in place.
    EXPECT_EQ(kept.left(), 0);
    EXPECT_NEAR(kept.width(), 100, 3);
    EXPECT_NEAR(kept.height(), 200, 1);
}

TEST_F(EditorView, ZoomsBetweenOneAndFiveTimes) {
    view_->setPicture(QImage(400, 200, QImage::Format_RGB32), QSize(400, 200));
    const double fitted = view_->shownPictureRect().width();
    // Forty notches go well past the limit, so the exact comparison below shows the zoom stopping
    // there.
    for (int i = 0; i < 40; ++i) {
        QWheelEvent wheel(QPointF(view_->rect().center()), view_->mapToGlobal(QPointF(view_->rect().center())),
                          QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view_, &wheel);
    }
    EXPECT_DOUBLE_EQ(view_->zoom(), ImageEditorView::kMaxZoom);
    // The literal 5 ties the limit to what is drawn, so changing kMaxZoom alone would fail here.
    EXPECT_NEAR(view_->shownPictureRect().width(), fitted * 5, 1.0);
    view_->setZoom(0.2);
    EXPECT_DOUBLE_EQ(view_->zoom(), 1.0);
    EXPECT_EQ(*view_->cropRect(), QRect(0, 0, 400, 200)) << "zoom changes the view, not the crop";
}

// Both from and expected are in the picture's own pixels, even when turned is set, so a turned
// case shows which picture axis a screen arrow acts on.
struct CropKey {
    const char* name;
    bool turned;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QRect from;
    QRect expected;
};

// EditorView is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class EditorKeys : public EditorView, public ::testing::WithParamInterface<CropKey> {};

// A picture of 400 by 200 fitted at one point a pixel, so an arrow's step of 10 points is 10
// pixels; turned clockwise, the screen's right is the picture's top.
TEST_P(EditorKeys, MoveTheCropWithTheArrowsAndSizeItWithShift) {
    const CropKey& c = GetParam();
    EXPECT_TRUE(view_->focusPolicy() & Qt::TabFocus) << "the keys are its only way in without a pointer";
    view_->setPicture(QImage(400, 200, QImage::Format_RGB32), QSize(400, 200));
    // Set before the turn, in picture pixels, so that turned and unturned cases start from the
    // same crop.
    view_->setCropRect(c.from);
    if (c.turned) view_->rotate(true);
    view_->setFocus();
    QTest::keyClick(view_, c.key, c.modifiers);
    EXPECT_EQ(*view_->cropRect(), c.expected);
}

// Leaves 100 pixels free left and right and 50 above and below, so a step of 10 is not cut short
// in any direction.
const QRect kMiddle(100, 50, 200, 100);
const QRect kWhole(0, 0, 400, 200);

// In staysInside, 5 - 10 stops at 0 and the width stays 100, so a move does not shrink the crop.
// In widerWhenTurned, the screen's right edge is the picture's top: y goes from 50 to 40 and the
// height from 100 to 110, with the bottom still at 150.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeys,
    ::testing::Values(
        CropKey{"right", false, Qt::Key_Right, Qt::NoModifier, kMiddle, QRect(110, 50, 200, 100)},
        CropKey{"left", false, Qt::Key_Left, Qt::NoModifier, kMiddle, QRect(90, 50, 200, 100)},
        CropKey{"down", false, Qt::Key_Down, Qt::NoModifier, kMiddle, QRect(100, 60, 200, 100)},
        CropKey{"up", false, Qt::Key_Up, Qt::NoModifier, kMiddle, QRect(100, 40, 200, 100)},
        CropKey{"wider", false, Qt::Key_Right, Qt::ShiftModifier, kMiddle, QRect(100, 50, 210, 100)},
        CropKey{"narrower", false, Qt::Key_Left, Qt::ShiftModifier, kMiddle, QRect(100, 50, 190, 100)},
        CropKey{"taller", false, Qt::Key_Down, Qt::ShiftModifier, kMiddle, QRect(100, 50, 200, 110)},
        CropKey{"shorter", false, Qt::Key_Up, Qt::ShiftModifier, kMiddle, QRect(100, 50, 200, 90)},
        CropKey{"staysInside", false, Qt::Key_Left, Qt::NoModifier, QRect(5, 0, 100, 100), QRect(0, 0, 100, 100)},
        CropKey{"growsNoFurther", false, Qt::Key_Right, Qt::ShiftModifier, kWhole, kWhole},
        CropKey{"rightWhenTurned", true, Qt::Key_Right, Qt::NoModifier, kMiddle, QRect(100, 40, 200, 100)},
        CropKey{"widerWhenTurned", true, Qt::Key_Right, Qt::ShiftModifier, kMiddle, QRect(100, 40, 200, 110)}),
    [](const ::testing::TestParamInfo<CropKey>& info) { return std::string(info.param.name); });

TEST_F(EditorView, AnArrowMovesATinyPictureByAWholePixel) {
    view_->setPicture(QImage(4, 2, QImage::Format_RGB32), QSize(4, 2));
    // Four pixels enlarged to the view make ten points less than one pixel, so the step needs a
    // floor of one. A step of ten pixels would instead run to the border, at x = 2.
    view_->setCropRect(QRect(0, 0, 2, 1));
    QTest::keyClick(view_, Qt::Key_Right);
    EXPECT_EQ(*view_->cropRect(), QRect(1, 0, 2, 1));
    QTest::keyClick(view_, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(*view_->cropRect(), QRect(1, 0, 1, 1)) << "never narrower than a pixel";
    // Already one pixel wide, so the same key must change neither the size nor the position.
    QTest::keyClick(view_, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(*view_->cropRect(), QRect(1, 0, 1, 1));
}

}  // namespace
}  // namespace kelmaro::test
