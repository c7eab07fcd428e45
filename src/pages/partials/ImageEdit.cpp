#include "pages/partials/ImageEdit.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTransform>
#include <nlohmann/json.hpp>

namespace kelmaro {

QString EditOptions::toJson() const {
    using Json = nlohmann::ordered_json;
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

std::optional<QByteArray> ImageEdit::apply(const QByteArray& raw, const EditOptions& options) {
    QImage image = QImage::fromData(raw);
    if (image.isNull()) return std::nullopt;
    const QRect clip = options.clip.intersected(image.rect());
    if (clip.isEmpty()) return std::nullopt;
    image = image.copy(clip);
    if (options.mirrorHorizontal || options.mirrorVertical) {
        image = image.mirrored(options.mirrorHorizontal, options.mirrorVertical);
    }
    if (options.degrees % 360 != 0) image = image.transformed(QTransform().rotate(options.degrees));

    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(options.quality);
    if (!writer.write(image)) return std::nullopt;
    return encoded;
}

}  // namespace kelmaro
