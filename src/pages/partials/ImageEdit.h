#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <optional>

namespace kelmaro {

// What the image viewer's save applies to a picture, in this order: clip to a rectangle of the
// picture's own pixels, mirror, turn by whole degrees (clockwise positive); the result is encoded
// as PNG with a quality setting of 88.
struct EditOptions {
    QRect clip;
    bool mirrorHorizontal = false;  // left to right
    bool mirrorVertical = false;    // top to bottom
    int degrees = 0;
    int quality = 88;

    // The options as the console shows them: JSON indented by two blanks, the steps in order
    // ({"options": [clip, mirror when mirrored, turn when turned], "format": {...}}).
    QString toJson() const;
    bool operator==(const EditOptions&) const = default;
};

// The pure edit: decodes the bytes, applies the options and answers the encoded PNG, or nothing
// when the bytes are no picture or the clip holds none of its pixels. Safe on any thread.
class ImageEdit {
public:
    ImageEdit() = delete;

    static std::optional<QByteArray> apply(const QByteArray& raw, const EditOptions& options);
};

}  // namespace kelmaro
