#pragma once

#include <QColor>
#include <QIcon>

namespace kelmaro {

// The pictures of the collar screens that the kit's glyphs lack, drawn on the kit's 24 x 24 grid.
class CollarGlyphs {
public:
    enum class Name { Add, Edit, CloudDownload, Save };

    CollarGlyphs() = delete;
    static QPixmap pixmap(Name name, const QColor& color, int size);
    static QIcon icon(Name name, const QColor& color, int size = 24);
};

}  // namespace kelmaro
