/*
 * Reads the stored user object afresh on each call; a step that fails ends in 0.
 */
#include "support/SignedInUser.h"

#include "support/NumberText.h"
#include "support/PreferencesStore.h"

#include <nlohmann/json.hpp>

namespace kelmaro {

qint64 SignedInUser::id() {
    const QString text = PreferencesStore().getString(PreferencesStore::kUserInfo);
    if (text.isEmpty()) return 0;
    // Bad JSON gives a discarded value, which is_object() turns down.
    const auto user = nlohmann::ordered_json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
    if (!user.is_object()) return 0;
    const auto id = user.find("id");
    // An "id" of "7" gives 7; the JSON number 7 gives 0.
    if (id == user.end() || !id->is_string()) return 0;
    return NumberText::parseInteger(QString::fromStdString(id->get<std::string>())).value_or(0);
}

}  // namespace kelmaro
