/*
 * Decodes a stored JSON text into either an object or an error text, and answers look-ups by
 * member name from the object. A failed decode leaves the object empty, so the look-ups still
 * work: text() gives empty texts, integer() gives none and fullName() gives two blanks.
 */
#include "support/UserInfo.h"

#include "support/NumberText.h"
#include "support/PreferencesStore.h"

namespace kelmaro {

UserInfo UserInfo::read() {
    PreferencesStore prefs;
    const QString text = prefs.contains(PreferencesStore::kUserInfo) ? prefs.getString(PreferencesStore::kUserInfo)
                                                                     : QString::fromLatin1(kAbsentText);
    return decode(text);
}

UserInfo UserInfo::decode(const QString& text) {
    UserInfo info;
    try {
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text.toStdString());
        if (!parsed.is_object()) {
            // The text "[1]" parses but ends here, with "array" as the type name.
            info.error_ = QStringLiteral("the stored user is a JSON %1, not an object")
                              .arg(QString::fromLatin1(parsed.type_name()));
            return info;
        }
        info.object_ = std::move(parsed);
    } catch (const nlohmann::json::exception& e) {
        info.error_ = QString::fromUtf8(e.what());
    }
    return info;
}

QString UserInfo::text(const char* member) const {
    const auto it = object_.find(member);
    if (it == object_.end() || it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    // So 12 gives "12", true gives "true", and a nested object its compact JSON.
    return QString::fromStdString(it->dump());
}

std::optional<qint64> UserInfo::integer(const char* member) const {
    const auto it = object_.find(member);
    if (it == object_.end()) return std::nullopt;
    // A number written 12.0 is a float to the parser, so it gives none.
    if (it->is_number_integer()) return it->get<qint64>();
    if (!it->is_string()) return std::nullopt;
    return NumberText::parseInteger(QString::fromStdString(it->get<std::string>()));
}

QString UserInfo::fullName() const {
    return text("name") + QLatin1Char(' ') + text("middle_name") + QLatin1Char(' ') + text("last_name");
}

}  // namespace kelmaro
