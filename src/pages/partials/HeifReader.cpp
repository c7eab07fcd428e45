#include "pages/partials/HeifReader.h"

#include "pages/partials/DecodeAllowance.h"

#include <libheif/heif.h>
#include <memory>
#include <vector>

namespace kelmaro {

namespace {

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;

// Bytes a decode holds at its peak: the decoded planes (at most one and a half bytes a pixel for
// 8-bit 4:2:0, three for 4:4:4) beside the interleaved picture.
constexpr qint64 kDecodeBytesPerPixel = 3 + 4;

// The bytes stay owned by the caller for as long as the context lives.
Context open(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    Context context(heif_context_alloc());
    if (!context) return {};
    const heif_error read = heif_context_read_from_memory_without_copy(context.get(), bytes.constData(),
                                                                       static_cast<size_t>(bytes.size()), nullptr);
    if (read.code != heif_error_Ok) return {};
    return context;
}

Handle primary(heif_context* context) {
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(context, &handle).code != heif_error_Ok) return {};
    return Handle(handle);
}

QSize sizeOf(const heif_image_handle* handle) {
    return QSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
}

void releaseImage(void* image) {
    heif_image_release(static_cast<heif_image*>(image));
}

// The handle's image decoded to interleaved RGB (RGBA with an alpha channel), its transformations
// applied. The QImage holds libheif's pixels without a copy and releases them when it goes.
QImage decodeHandle(const heif_image_handle* handle, qint64 maxPixels) {
    const QSize size = sizeOf(handle);
    if (size.isEmpty() || qint64(size.width()) * size.height() > maxPixels) return {};
    const DecodeAllowance::Lease lease(qint64(size.width()) * size.height() * kDecodeBytesPerPixel);
    const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
    heif_image* image = nullptr;
    const heif_error decoded =
        heif_decode_image(handle, &image, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr);
    if (decoded.code != heif_error_Ok || !image) {
        if (image) heif_image_release(image);
        return {};
    }
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image, heif_channel_interleaved);
    const int height = heif_image_get_height(image, heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0 ||
        heif_image_get_bits_per_pixel_range(image, heif_channel_interleaved) != 8) {
        heif_image_release(image);
        return {};
    }
    return QImage(pixels, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888, releaseImage,
                  image);
}

bool sameShape(QSize a, QSize b) {
    return (a.width() >= a.height()) == (b.width() >= b.height());
}

}  // namespace

bool HeifReader::recognises(const QByteArray& head) {
    if (head.size() < 12) return false;
    return heif_check_filetype(reinterpret_cast<const uint8_t*>(head.constData()), static_cast<int>(head.size())) ==
           heif_filetype_yes_supported;
}

QSize HeifReader::uprightSize(const QByteArray& bytes) {
    const Context context = open(bytes);
    if (!context) return {};
    const Handle handle = primary(context.get());
    return handle ? sizeOf(handle.get()) : QSize();
}

QImage HeifReader::decode(const QByteArray& bytes, qint64 maxPixels) {
    const Context context = open(bytes);
    if (!context) return {};
    const Handle handle = primary(context.get());
    if (!handle) return {};
    return decodeHandle(handle.get(), maxPixels);
}

QImage HeifReader::thumbnail(const QByteArray& bytes, int side, qint64 maxPixels) {
    const Context context = open(bytes);
    if (!context) return {};
    const Handle handle = primary(context.get());
    if (!handle) return {};
    const QSize whole = sizeOf(handle.get());
    QImage picture;
    // A phone's HEIC carries a small copy: enough for a tile when it covers the square and has
    // the picture's shape (a copy stored another way round is never trusted to be upright).
    const int count = heif_image_handle_get_number_of_thumbnails(handle.get());
    if (count > 0) {
        std::vector<heif_item_id> ids(static_cast<size_t>(count));
        heif_image_handle_get_list_of_thumbnail_IDs(handle.get(), ids.data(), count);
        for (const heif_item_id id : ids) {
            heif_image_handle* found = nullptr;
            if (heif_image_handle_get_thumbnail(handle.get(), id, &found).code != heif_error_Ok) continue;
            const Handle small(found);
            const QSize size = sizeOf(small.get());
            if (std::min(size.width(), size.height()) >= side && sameShape(size, whole)) {
                picture = decodeHandle(small.get(), maxPixels);
                if (!picture.isNull()) break;
            }
        }
    }
    if (picture.isNull()) picture = decodeHandle(handle.get(), maxPixels);
    if (picture.isNull()) return {};
    if (std::min(picture.width(), picture.height()) <= side) return picture;
    return picture.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

}  // namespace kelmaro
