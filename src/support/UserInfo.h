#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace kelmaro {

// The signed-in user as the sign-in stored it under the preference "userInfo": the server's
// user object as JSON text. Reading it decodes the text as a JSON object; when the entry is
// absent the text "not username" is decoded instead, which fails. A failed read keeps the
// decoder's error text, which the screens show after "Error: ".
class UserInfo {
public:
    static constexpr const char* kAbsentText = "not username";

    // Reads and decodes the preference now.
    static UserInfo read();
    // Decodes the text; anything but a JSON object fails.
    static UserInfo decode(const QString& text);

    bool ok() const { return !error_.has_value(); }
    // The decoder's error text; empty when the read succeeded.
    QString error() const { return error_.value_or(QString()); }
    // "Error: " and the error text, as the screens show a failed read.
    QString errorLine() const { return QStringLiteral("Error: ") + error(); }
    const nlohmann::ordered_json& object() const { return object_; }

    // The member as a text: a text as it is, a number or a truth value as its JSON text, and the
    // empty text when it is absent or null.
    QString text(const char* member) const;
    // An integer member, written as a decimal text as the server sends the ids (a JSON integer
    // is read too); none when it is absent or not such a text.
    std::optional<qint64> integer(const char* member) const;
    // "name", a blank, "middle_name", a blank, "last_name"; an absent part is the empty text and
    // its blank stays ("Ana  Ruiz" without a middle name).
    QString fullName() const;

private:
    nlohmann::ordered_json object_ = nlohmann::ordered_json::object();
    std::optional<QString> error_;
};

}  // namespace kelmaro
