#pragma once

#include <QColor>

namespace kelmaro {

// The colours the logging tabs' rules paint with, widget-free so that the tab states can name them;
// the theme gives the same values to the screens.
class RuleColors {
public:
    RuleColors() = delete;

    // Full black: the text of a GeolFrom cell that continues the previous interval.
    static QColor blackFull() { return QColor::fromRgba(0xFF000000); }
    // Red for what breaks a rule (and a GeolTo flag); yellow for a GeolFrom that does not follow
    // the last GeolTo.
    static QColor red() { return QColor::fromRgba(0xFFF44336); }
    static QColor yellow() { return QColor::fromRgba(0xFFFFEB3B); }
    // White at 70 % opacity: the fill of a GeolFrom or GeolTo input that breaks no rule.
    static QColor white70() { return QColor::fromRgba(0xB3FFFFFF); }
    static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
    // A field's caption; the fill of a field that is only read.
    static QColor grayCaption() { return QColor::fromRgba(0xFF9E9E9E); }
    static QColor grayPale() { return QColor::fromRgba(0xFFEEEEEE); }
};

}  // namespace kelmaro
