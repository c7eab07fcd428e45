#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <variant>

namespace kelmaro {

// The text of a request field: a QString, as nearly every caller has it, or the UTF-8 bytes of a
// text that was written as such (the upload's JSON, megabytes long), which then goes out as it
// is instead of through UTF-16 and back while the window waits.
class FieldText {
public:
    FieldText() = default;
    FieldText(QString text) : value_(std::move(text)) {}  // implicit: fields are given as texts
    static FieldText utf8(QByteArray bytes) {
        FieldText field;
        field.value_ = std::move(bytes);
        return field;
    }

    QString toString() const;
    // Shares the bytes when the field holds UTF-8 already.
    QByteArray toUtf8() const;
    // The first `limit` characters for a trace line (for UTF-8 bytes, the first `limit` bytes).
    QString preview(qsizetype limit) const;

private:
    std::variant<QString, QByteArray> value_;
};

}  // namespace kelmaro
