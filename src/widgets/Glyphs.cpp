#include "widgets/Glyphs.h"

#include "widgets/GlyphPainter.h"

#include <map>
#include <tuple>

#include <QPainter>

namespace kelmaro {

namespace {

// The glyph painted on a square picture `pixels` wide, shown at `pixels / ratio`.
QPixmap render(Glyphs::Name name, const QColor& color, int pixels, qreal ratio) {
    QPixmap picture(pixels, pixels);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixels / 24.0, pixels / 24.0);
    GlyphPainter::paint(p, name, color);
    p.end();
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace

QPixmap Glyphs::pixmap(Name name, const QColor& color, int size) {
    // A form shows the same few glyphs dozens of times: each is drawn once. The pictures are
    // shared, so the cache costs one picture per glyph, colour and size (pictures live on the
    // window's thread, as this cache does).
    static std::map<std::tuple<int, QRgb, int>, QPixmap> drawnOnce;
    const auto key = std::make_tuple(static_cast<int>(name), color.rgba(), size);
    if (const auto it = drawnOnce.find(key); it != drawnOnce.end()) return it->second;
    const QPixmap picture = render(name, color, size, 1.0);
    drawnOnce.emplace(key, picture);
    return picture;
}

QIcon Glyphs::icon(Name name, const QColor& color, int size) {
    QIcon icon;
    const QPixmap picture = pixmap(name, color, size);
    for (auto mode : {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled}) icon.addPixmap(picture, mode);
    return icon;
}

QPixmap Glyphs::sharpPixmap(Name name, const QColor& color, int size) {
    return render(name, color, size * 2, 2.0);
}

QIcon Glyphs::sharpIcon(Name name, const QColor& color, int size) {
    return QIcon(sharpPixmap(name, color, size));
}

std::optional<Glyphs::Name> Glyphs::forIconName(const QString& iconName) {
    if (iconName == QLatin1String("view-list")) return Name::List;
    if (iconName == QLatin1String("tab")) return Name::Tab;
    if (iconName == QLatin1String("view-filter")) return Name::Filter;
    return std::nullopt;
}

}  // namespace kelmaro
