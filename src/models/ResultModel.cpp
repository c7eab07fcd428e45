/*
 * Turns the JSON envelope of a server answer into a ResultModel, or builds a failure in its place.
 * fromJson refuses a non-object first, then looks up each member through one helper that folds
 * null into absent, so a member left out keeps the constructor's default. A kind mismatch throws
 * before any result is returned.
 */
#include "models/ResultModel.h"

#include "support/ServerAnswerError.h"

#include <utility>

namespace kelmaro {

namespace {

// A member that is missing or null counts as absent.
const nlohmann::ordered_json* member(const nlohmann::ordered_json& map, const char* name) {
    const auto it = map.find(name);
    if (it == map.end() || it->is_null()) return nullptr;
    return &*it;
}

// A "status" of 1 gives the text: "status" is number, not a boolean.
[[noreturn]] void wrongType(const char* name, const char* expected, const nlohmann::ordered_json& value) {
    throw ServerAnswerError(std::string("\"") + name + "\" is " + value.type_name() + ", not " + expected);
}

}  // namespace

// The JSON empty text, not null: a default-built JSON value would be null, which is how init()
// marks a failure.
ResultModel::ResultModel() : data_("") {}

ResultModel::ResultModel(bool status, QString message, nlohmann::ordered_json data)
    : status_(status), message_(std::move(message)), data_(std::move(data)) {}

ResultModel ResultModel::fromJson(const nlohmann::ordered_json& map) {
    if (!map.is_object()) {
        throw ServerAnswerError(std::string("the answer is ") + map.type_name() + ", not an object");
    }
    ResultModel result;
    if (const auto* status = member(map, "status")) {
        if (!status->is_boolean()) wrongType("status", "a boolean", *status);
        result.status_ = status->get<bool>();
    }
    if (const auto* message = member(map, "message")) {
        if (!message->is_string()) wrongType("message", "a string", *message);
        result.message_ = QString::fromStdString(message->get<std::string>());
    }
    if (const auto* code = member(map, "code")) {
        if (!code->is_number_integer()) wrongType("code", "an integer", *code);
    }
    // Copied whatever its JSON type, so callers must test the kind themselves.
    if (const auto* data = member(map, "data")) result.data_ = *data;
    return result;
}

void ResultModel::init(const QString& message) {
    status_ = false;
    message_ = message;
    data_ = nullptr;
}

}  // namespace kelmaro
