/*
 * Holds the two forms of a field's text and converts only when the form asked for differs from the
 * one held.
 */
#include "support/FieldText.h"

namespace kelmaro {

QString FieldText::toString() const {
    if (const auto* bytes = std::get_if<QByteArray>(&value_)) return QString::fromUtf8(*bytes);
    return std::get<QString>(value_);
}

QByteArray FieldText::toUtf8() const {
    if (const auto* bytes = std::get_if<QByteArray>(&value_)) return *bytes;
    return std::get<QString>(value_).toUtf8();
}

QString FieldText::preview(qsizetype limit) const {
    if (const auto* bytes = std::get_if<QByteArray>(&value_)) {
        // Cut before decoding, so a text of megabytes is not converted whole for one trace line.
        return bytes->size() > limit ? QString::fromUtf8(bytes->left(limit)) + QStringLiteral("...")
                                     : QString::fromUtf8(*bytes);
    }
    const QString& text = std::get<QString>(value_);
    return text.size() > limit ? text.left(limit) + QStringLiteral("...") : text;
}

}  // namespace kelmaro
