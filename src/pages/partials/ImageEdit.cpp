/*
 * Turns an upright picture and a set of options into PNG bytes plus a small preview, all in
 * memory. apply() decodes raw bytes and hands the picture to edit(), whose null test also covers a
 * failed decode. toJson() only describes the options and takes no part in the edit.
 */
#include "pages/partials/ImageEdit.h"

#include "pages/partials/PictureReader.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTransform>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace kelmaro {

QString EditOptions::toJson() const {
    using Json = nlohmann::ordered_json;
    // The ordered type keeps keys as inserted; the default JSON type would sort them.
    Json steps = Json::array();
    steps.push_back(
        {{"type", "clip"},
         {"value", {{"x", clip.x()}, {"y", clip.y()}, {"width", clip.width()}, {"height", clip.height()}}}});
    if (mirrorHorizontal || mirrorVertical) {
        steps.push_back(
            {{"type", "flip"}, {"value", {{"horizontal", mirrorHorizontal}, {"vertical", mirrorVertical}}}});
    }
    if (degrees != 0) steps.push_back({{"type", "rotate"}, {"value", {{"degree", degrees}}}});
    const Json document = {{"options", steps}, {"format", {{"format", "png"}, {"quality", quality}}}};
    return QString::fromStdString(document.dump(2));
}

std::optional<ImageEdit::Edited> ImageEdit::edit(const QImage& upright, const EditOptions& options) {
    if (upright.isNull()) return std::nullopt;
    // A clip reaching past the edge is trimmed: 20 x 20 at (90, 70) on a 100 x 80 picture keeps 10
    // x 10.
    const QRect clip = options.clip.intersected(upright.rect());
    if (clip.isEmpty()) return std::nullopt;
    // A clip of the whole picture shares its pixels instead of copying them.
    QImage image = clip == upright.rect() ? upright : upright.copy(clip);
    // Mirroring has to precede the turn: after a quarter turn the same flag would act on the other
    // axis of the picture.
    if (options.mirrorHorizontal || options.mirrorVertical) {
        image = image.mirrored(options.mirrorHorizontal, options.mirrorVertical);
    }
    // Whole turns are skipped, while -90 % 360 stays -90 and turns anticlockwise.
    if (options.degrees % 360 != 0) image = image.transformed(QTransform().rotate(options.degrees));

    Edited edited;
    QBuffer buffer(&edited.encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(options.quality);
    if (!writer.write(image)) return std::nullopt;
    buffer.close();
    // A 4000 x 3000 result previews at 400 x 300; a smaller one is never enlarged.
    edited.preview = std::max(image.width(), image.height()) > kPreviewSide
                         ? image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         : image;
    return edited;
}

std::optional<QByteArray> ImageEdit::apply(const QByteArray& raw, const EditOptions& options) {
    std::optional<Edited> edited = edit(PictureReader::decode(raw).image, options);
    if (!edited) return std::nullopt;
    // Moved explicitly, since returning a member of the optional would copy the bytes.
    return std::move(edited->encoded);
}

}  // namespace kelmaro
