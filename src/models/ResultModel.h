#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace kelmaro {

// The outcome of a server call. Failures of the exchange arrive here as status false with a
// message; callers test status() and read message() or data().
class ResultModel {
public:
    // Status false; message and data the empty text.
    ResultModel();
    ResultModel(bool status, QString message, nlohmann::ordered_json data);

    // Reads an envelope {"status", "message", "data", "code"}. Absent (or null) members give false,
    // the empty text and the empty text; "code" is checked and not kept. Throws ServerAnswerError
    // when the value is not an object or a member has another type.
    static ResultModel fromJson(const nlohmann::ordered_json& map);

    // A failure: status false, the message, and no data at all (null).
    void init(const QString& message);

    bool status() const { return status_; }
    const QString& message() const { return message_; }
    // Any JSON value; null only after init().
    const nlohmann::ordered_json& data() const { return data_; }

private:
    bool status_ = false;
    QString message_;
    nlohmann::ordered_json data_;
};

}  // namespace kelmaro
