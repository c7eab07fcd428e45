#pragma once

#include <QByteArray>
#include <QImage>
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

// The pure edit, on the picture upright (its orientation tag applied, as every view shows it), so
// the result is written upright and carries no orientation of its own. Safe on any thread.
class ImageEdit {
public:
    ImageEdit() = delete;

    // The longest side of the copy a preview draws: twice its box, for a screen of double density.
    static constexpr int kPreviewSide = 400;

    struct Edited {
        QByteArray encoded;  // the PNG
        QImage preview;      // the result itself, or a copy at most kPreviewSide on its long side
    };

    // Applies the options to the upright picture; nothing when it is null or the clip holds none
    // of its pixels, or the PNG could not be written.
    static std::optional<Edited> edit(const QImage& upright, const EditOptions& options);
    // Decodes the bytes upright and edits them; the encoded PNG, or nothing when the bytes are no
    // picture or the edit gave nothing.
    static std::optional<QByteArray> apply(const QByteArray& raw, const EditOptions& options);
};

}  // namespace kelmaro
