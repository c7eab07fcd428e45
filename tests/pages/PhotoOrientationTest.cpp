// Photographs are shown and edited upright: a phone's JPEG with each Exif orientation through the
// tile, the viewer, the editing view and the saved copy; and a picture that cannot be shown says
// why in the viewer.
#include "pages/ExtendedImageExample.h"
#include "pages/ExtendedImageExampleState.h"
#include "pages/partials/EvidenceTile.h"
#include "pages/partials/ImageEditorView.h"
#include "pages/partials/ImagePreviewRoute.h"
#include "pages/partials/PictureReader.h"
#include "support/AllocationLimit.h"
#include "support/EvidenceHome.h"
#include "support/ExifJpeg.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "support/PhotoFormats.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QToolButton>

namespace kelmaro::test {
namespace PhotoOrientationCases {

// Six blocks make a picture of 48 by 32 pixels. JPEG codes a picture in units of 8 or 16 pixels a
// side, so with blocks of 16 no unit mixes two colours, whichever way the picture is turned.
constexpr int kBlock = 16;

// Six colours far apart, in blocks of kBlock pixels, named by letter:
//   A B C
//   D E F
const std::vector<std::pair<char, QRgb>> kColours = {
    {'A', qRgb(230, 20, 20)},  {'B', qRgb(20, 200, 20)},  {'C', qRgb(20, 20, 230)},
    {'D', qRgb(240, 230, 20)}, {'E', qRgb(20, 220, 230)}, {'F', qRgb(230, 20, 230)},
};
// All six letters differ, so each turn or mirroring reads differently from this and cannot pass
// for upright.
const QStringList kUpright = {QStringLiteral("ABC"), QStringLiteral("DEF")};

// The rows must not be empty and must be equally long, and each letter must be one of kColours: a
// pixel whose letter matches none is never set.
QImage blocksPicture(const QStringList& rows) {
    QImage image(static_cast<int>(rows.front().size()) * kBlock, static_cast<int>(rows.size()) * kBlock,
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Integer division finds the block: x = 37 gives 37 / 16 = 2, so in the top row of
            // kUpright the letter is C.
            const char letter = rows[y / kBlock][x / kBlock].toLatin1();
            for (const auto& [name, rgb] : kColours) {
                if (name == letter) image.setPixel(x, y, rgb);
            }
        }
    }
    return image;
}

// The picture read back as letters, one per block (of `block` pixels), from each block's centre;
// '?' for a colour near none of them (JPEG blurs only the blocks' edges).
QStringList letters(const QImage& image, int block = kBlock) {
    QStringList rows;
    // Starting half a block in puts each sample at a centre: for a width of 48 at x = 8, 24 and
    // 40. The size of the picture therefore decides how many letters come out.
    for (int y = block / 2; y < image.height(); y += block) {
        QString row;
        for (int x = block / 2; x < image.width(); x += block) {
            const QRgb at = image.pixel(x, y);
            char found = '?';
            for (const auto& [name, rgb] : kColours) {
                // Any two of the colours differ by at least 200 in some channel, so with a
                // tolerance below 60 a pixel can match only one of them.
                if (std::abs(qRed(at) - qRed(rgb)) < 60 && std::abs(qGreen(at) - qGreen(rgb)) < 60 &&
                    std::abs(qBlue(at) - qBlue(rgb)) < 60)
                    found = name;
            }
            row.append(QLatin1Char(found));
        }
        rows.append(row);
    }
    return rows;
}

// With applyOrientation false the pixels come back as they are stored; with true the reader turns
// them by the orientation the file carries. Comparing both readings shows whether a file still
// holds a tag.
QImage readBack(const QByteArray& bytes, bool applyOrientation) {
    // QBuffer needs an array it may write to, and this copy outlives the reader that uses it.
    QByteArray held = bytes;
    QBuffer buffer(&held);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(applyOrientation);
    return reader.read();
}

class Photographs : public EvidenceHome {
protected:
    // Loaded means that reading has ended, not that it succeeded: the tests with unreadable files
    // wait here too. A caller has to ask the editor's hasPicture to know which it was.
    ExtendedImageExample* show(const QString& path) {
        window_ = std::make_unique<NavWindow>(QSize(600, 760));
        auto* viewer = new ExtendedImageExample(path);
        window_->navigator()->push(viewer);
        EXPECT_TRUE(waitUntil([&] { return viewer->state()->isLoaded(); }));
        return viewer;
    }
    // Presses save and answers the preview it opens.
    ImagePreviewRoute* save(ExtendedImageExample* viewer) {
        // Remembered so that a preview already on top before the tap is not taken for the new one.
        QWidget* before = window_->navigator()->top();
        tap(viewer->saveButton());
        ImagePreviewRoute* preview = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            preview = qobject_cast<ImagePreviewRoute*>(window_->navigator()->top());
            return preview && preview != before;
        }));
        return preview;
    }
    // A tap in the corner dismisses the preview. The wait makes sure the viewer is back on top
    // before a test goes on to tap its buttons.
    void closePreview(ImagePreviewRoute* preview) {
        tapAt(preview, QPoint(4, 4));
        EXPECT_TRUE(waitUntil([&] { return window_->navigator()->top() != preview; }));
    }
    // Holds the window of the latest show; a further call replaces it.
    std::unique_ptr<NavWindow> window_;
};

class EachOrientation : public Photographs, public ::testing::WithParamInterface<int> {};

TEST_P(EachOrientation, ShowsAndSavesThePhotographUpright) {
    const int orientation = GetParam();
    const QString path = writeFile(QStringLiteral("IMG_%1.jpg").arg(orientation),
                                   ExifJpeg::photograph(blocksPicture(kUpright), orientation));
    // The file really holds turned pixels where its tag says so.
    const QImage stored = readBack(bytesOf(path), false);
    // Orientations 5 to 8 swap the sides, so the upright 48 by 32 picture is stored as 32 by 48.
    // This guards the test itself: with pixels stored upright, the checks below would prove
    // nothing.
    EXPECT_EQ(stored.size(), orientation >= 5 ? QSize(32, 48) : QSize(48, 32));
    if (orientation != 1) {
        EXPECT_NE(letters(stored), kUpright);
    }

    // The letters are read with the original block size, so this also shows that the tile does not
    // enlarge a picture this small.
    EXPECT_EQ(letters(EvidenceTile::readThumbnail(path, EvidenceTile::kThumbnailSide)), kUpright) << "the tile";

    ExtendedImageExample* viewer = show(path);
    // Stops the test here if there is no picture, since the crop rectangle is dereferenced below.
    ASSERT_TRUE(viewer->editor()->hasPicture());
    EXPECT_FALSE(viewer->messageLabel()->isVisible());
    EXPECT_EQ(viewer->editor()->state().imageSize(), QSize(48, 32));
    EXPECT_EQ(*viewer->editor()->cropRect(), QRect(0, 0, 48, 32)) << "the crop starts as the upright picture";
    EXPECT_EQ(letters(viewer->editor()->picture()), kUpright) << "the viewer";

    // Saved unchanged: the copy is upright and carries no orientation of its own.
    ImagePreviewRoute* whole = save(viewer);
    ASSERT_TRUE(whole);
    // Read both ways on purpose. Had the copy kept its old tag on upright pixels, this reading
    // would turn them a second time; had the pixels stayed turned, the next one would show it.
    EXPECT_EQ(letters(readBack(whole->encoded(), true)), kUpright);
    EXPECT_EQ(letters(readBack(whole->encoded(), false)), kUpright);
    EXPECT_EQ(letters(whole->image()), kUpright) << "the preview";
    closePreview(whole);

    // The crop is taken where the screen shows it: the right column (C over F), turned right.
    viewer->editor()->setCropRect(QRect(32, 0, 16, 32));
    tap(viewer->rotateRightButton());
    ImagePreviewRoute* edited = save(viewer);
    ASSERT_TRUE(edited);
    // The crop holds C above F. A turn to the right brings the top to the right side and the
    // bottom to the left, so the 16 by 32 crop becomes 32 by 16 and reads F, then C.
    const QStringList expected = {QStringLiteral("FC")};
    EXPECT_EQ(letters(readBack(edited->encoded(), false)), expected);
    EXPECT_EQ(letters(edited->image()), expected);
}

// The end of the range is left out, so this runs 1 to 8, the eight orientations Exif defines.
INSTANTIATE_TEST_SUITE_P(Exif, EachOrientation, ::testing::Range(1, 9), [](const ::testing::TestParamInfo<int>& info) {
    return "orientation" + std::to_string(info.param);
});

// Names a kind of file and not a path, because the parameters are made before a fixture exists to
// write files for.
enum class Unreadable { NotAPicture, Pdf, RandomBytes, Missing, PastTheLargest };

struct UnshownCase {
    const char* name;
    Unreadable file;
    QString message;
};

// A PNG that is only its header: a picture of the size, with no pixels behind it.
QByteArray pngHeader(quint32 width, quint32 height) {
    // PNG stores its numbers with the highest byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
    const auto be32 = [](quint32 v) {
        QByteArray bytes(4, Qt::Uninitialized);
        for (int i = 0; i < 4; ++i) bytes[i] = char((v >> (24 - 8 * i)) & 0xFF);
        return bytes;
    };
    // The checksum PNG puts behind each chunk. It is taken over the chunk's type and data but not
    // its length, which is why the callers pass the type name along with the data.
    const auto crc = [](const QByteArray& data) {
        quint32 c = 0xFFFFFFFFu;
        for (const char byte : data) {
            // The cast keeps a byte above 127 from being extended with its sign, which would flip
            // the upper bits of the sum.
            c ^= quint8(byte);
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xFFFFFFFFu;
    };
    // The explicit length is needed: the literal contains zero bytes, and without it the array
    // would end at the first. The 13 written as the chunk's length below is 4 for the width, 4 for
    // the height and these 5.
    const QByteArray ihdr = QByteArray("IHDR") + be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // An empty data chunk: the reader stops there, once it knows the size.
    const QByteArray idat("IDAT");
    const QByteArray iend("IEND");
    // After the signature each chunk is its length, its type with the data, and its checksum. The
    // data and end chunks are empty, so their length is 0 and only their type is summed.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc(ihdr)) + be32(0) + idat + be32(crc(idat)) +
           be32(0) + iend + be32(crc(iend));
}

class Unshown : public Photographs, public ::testing::WithParamInterface<UnshownCase> {
protected:
    // Writes the file when the test runs and answers its path.
    QString make(Unreadable file) {
        switch (file) {
            case Unreadable::NotAPicture:
                return writeFile(QStringLiteral("notes.jpg"), "plain text, no picture");
            case Unreadable::Pdf:
                return writeFile(QStringLiteral("core-log.pdf"), PhotoFormats::pdf());
            case Unreadable::RandomBytes:
                return writeFile(QStringLiteral("DSC_0042.RAW"), PhotoFormats::randomBytes(200000, 3));
            case Unreadable::Missing:
                // Only a path: nothing is written there, so opening it has to fail.
                return home() + QStringLiteral("/gone.jpg");
            // The whole file is 57 bytes, so the refusal can rest only on the size its header
            // states, 20,000 times 10,001 or 200,020,000 pixels.
            case Unreadable::PastTheLargest:
                // 20,000 by 10,001 pixels: just past 200 megapixels.
                return writeFile(QStringLiteral("huge.png"), pngHeader(20000, 10001));
        }
        return {};
    }
};

TEST_P(Unshown, TheViewerSaysItCannotShowTheFileInsteadOfOpeningTheEditor) {
    test::ExpectedErrors expectedErrors(QStringLiteral("ExtendedImageExample: the picture"));
    const UnshownCase& c = GetParam();
    // Waits as for a good picture: a file that cannot be shown must still finish loading, or the
    // viewer would never get to its message.
    ExtendedImageExample* viewer = show(make(c.file));
    EXPECT_FALSE(viewer->editor()->hasPicture());
    EXPECT_FALSE(viewer->editor()->isVisible());
    EXPECT_TRUE(viewer->messageLabel()->isVisible());
    EXPECT_EQ(viewer->messageLabel()->text(), c.message);
    EXPECT_TRUE(viewer->titleLabel()->isVisible()) << "the title still names the file";
}

// Three kinds of unreadable content share one message, while a missing file and an oversized
// picture each have their own. The last one quotes the size read from the header.
INSTANTIATE_TEST_SUITE_P(
    Files, Unshown,
    ::testing::Values(
        UnshownCase{"notAPicture", Unreadable::NotAPicture,
                    QStringLiteral("The file is not a picture that can be shown.")},
        UnshownCase{"pdf", Unreadable::Pdf, QStringLiteral("The file is not a picture that can be shown.")},
        UnshownCase{"randomBytes", Unreadable::RandomBytes,
                    QStringLiteral("The file is not a picture that can be shown.")},
        UnshownCase{"missing", Unreadable::Missing, QStringLiteral("The picture's file could not be opened.")},
        UnshownCase{"pastTheLargest", Unreadable::PastTheLargest,
                    QStringLiteral("The picture is too large to be shown: 20000 by 10001 pixels.")}),
    [](const ::testing::TestParamInfo<UnshownCase>& info) { return std::string(info.param.name); });

TEST_F(Photographs, APicturePastQtsOwnLimitStillShowsWholeAndUpright) {
    // A 1 MB limit stands for Qt's own: a picture of 1,000 by 800 pixels (3 MB) is past it.
    AllocationLimit limit(1);
    const QImage large = PhotoFormats::blocks(QSize(1000, 800));
    // Stored with orientation 6, so the file's sides are swapped and the checks below cover the
    // turn together with the limit.
    const QString path = writeFile(QStringLiteral("huge.jpg"), ExifJpeg::photograph(large, 6, 80));
    EXPECT_EQ(PhotoFormats::letters(EvidenceTile::readThumbnail(path, EvidenceTile::kThumbnailSide)),
              PhotoFormats::upright())
        << "the tile";
    ExtendedImageExample* viewer = show(path);
    ASSERT_TRUE(viewer->editor()->hasPicture());
    // The full upright size: the picture is not shrunk to fit under the limit.
    EXPECT_EQ(viewer->editor()->state().imageSize(), QSize(1000, 800));
    EXPECT_EQ(PhotoFormats::letters(viewer->editor()->picture()), PhotoFormats::upright()) << "the viewer";
    // Read while the test's own limit is still in force, so a value left raised by the decoding
    // would show here.
    EXPECT_EQ(QImageReader::allocationLimit(), 1) << "the limit was raised for that decode alone";
}

// Holds a function and not the bytes, so a picture is encoded only when its test runs. The lambdas
// capture nothing, which lets them convert to this plain pointer. The name serves as the file's
// extension as well as the test's suffix.
struct FormatCase {
    const char* name;
    QByteArray (*make)();
};

const QSize kFormatSize(96, 64);

class OtherFormat : public Photographs, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(OtherFormat, ShowsUprightInTheViewerAndSavesUpright) {
    const QString path = writeFile(QStringLiteral("photo.") + QString::fromLatin1(GetParam().name), GetParam().make());
    ExtendedImageExample* viewer = show(path);
    // On failure the viewer's own message is printed, which tells why the format was not shown.
    ASSERT_TRUE(viewer->editor()->hasPicture()) << viewer->messageLabel()->text().toStdString();
    EXPECT_EQ(viewer->editor()->state().imageSize(), kFormatSize);
    EXPECT_EQ(PhotoFormats::letters(viewer->editor()->picture()), PhotoFormats::upright());
    ImagePreviewRoute* whole = save(viewer);
    ASSERT_TRUE(whole);
    // Read without applying any orientation, so the saved pixels themselves must be upright.
    EXPECT_EQ(PhotoFormats::letters(readBack(whole->encoded(), false)), PhotoFormats::upright());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, OtherFormat,
    ::testing::Values(
        FormatCase{"tiff", [] { return PhotoFormats::written(PhotoFormats::blocks(kFormatSize), "tiff", true); }},
        FormatCase{"webp", [] { return PhotoFormats::written(PhotoFormats::blocks(kFormatSize), "webp"); }},
        FormatCase{"heic", [] { return PhotoFormats::heic(PhotoFormats::blocks(kFormatSize)); }}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST_F(Photographs, APhotographOf120MegapixelsShowsInTheViewer) {
    const QString path = writeFile(QStringLiteral("PXL_1.jpg"), PhotoFormats::largeJpeg(QSize(12000, 10000)));
    // Does by hand what show does, because decoding this many pixels needs a longer wait than show
    // allows. At 120 million pixels the picture stays below the 200 megapixels past which one is
    // refused.
    window_ = std::make_unique<NavWindow>(QSize(600, 760));
    auto* viewer = new ExtendedImageExample(path);
    window_->navigator()->push(viewer);
    ASSERT_TRUE(waitUntil([&] { return viewer->state()->isLoaded(); }, 120000));
    ASSERT_TRUE(viewer->editor()->hasPicture()) << viewer->messageLabel()->text().toStdString();
    EXPECT_EQ(viewer->editor()->state().imageSize(), QSize(12000, 10000));
    // The large picture is made of greys, so it is read back with that palette instead of the
    // colours.
    EXPECT_EQ(PhotoFormats::letters(viewer->editor()->picture(), PhotoFormats::greys()), PhotoFormats::upright());
}

}  // namespace PhotoOrientationCases
}  // namespace kelmaro::test
