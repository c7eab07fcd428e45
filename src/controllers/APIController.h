#pragma once

#include "models/ResultModel.h"
#include "support/FieldText.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace kelmaro {

// The HTTP client of the server API. Answers an answer map {"result", "body" (on success),
// "message"} and never throws for a failed exchange. Keeps no state that affects a request; a
// call copies what it needs before it waits, so the client may go away while a call is in flight.
class APIController {
public:
    // Ordered name -> text pairs (request fields and headers keep the order given).
    using Fields = std::vector<std::pair<QString, FieldText>>;

    struct Settings {
        // Null: one manager shared by the whole application.
        QPointer<QNetworkAccessManager> manager;
        // Sign-in: the whole exchange, body included.
        std::chrono::milliseconds signInTimeout{60000};
        // Every other request: up to the answer's status line and headers.
        std::chrono::milliseconds headerTimeout{60000};
        // Every other request, past its headers: the longest wait for the next bytes of the body.
        // A body that keeps arriving is read however long it takes.
        std::chrono::milliseconds bodyIdleTimeout{60000};
        // The longest wait for the token store's answer at each call (a locked store waits for its
        // unlock prompt); past it the call goes without a token.
        std::chrono::milliseconds tokenReadTimeout{30000};
        // Every request: the largest answer body read. Past it the answer fails and is read no
        // further, so an answer that never ends cannot fill the memory.
        qint64 bodyLimit = qint64{256} * 1024 * 1024;
        // None: "Authorization" carries the token store's token, read at each call. Set: this
        // token, for the calls a sign-in makes before it stores its token (which it does last).
        std::optional<QString> token;
    };

    // Reads the body of a successful endpoint answer before the general JSON reader does, from a
    // buffer with at least `capacity` bytes readable: the envelope's status and message when it
    // took the answer whole, nothing to leave the answer to the general reader.
    struct Envelope {
        bool status = false;
        QString message;
    };
    using BodyReader = std::function<std::optional<Envelope>(const char* data, std::size_t size, std::size_t capacity)>;

    // Where a body reader runs: on the calling thread as the answer comes in, or (for answers of
    // a megabyte and more) on a pool thread while the calling thread goes on serving its events.
    // A pool reader does pure work (no database, no widget) on what it is given and its copies.
    enum class ReadOn { caller, pool };

    // What an endpoint call prints besides its failures.
    enum class Echo { none, answer };

    APIController();
    explicit APIController(Settings settings);

    // The settings of clients made with the default constructor (tests shorten the time-outs).
    static Settings defaultSettings();
    static void setDefaultSettings(const Settings& settings);
    const Settings& settings() const { return settings_; }

    // Sign-in: POSTs the body form-encoded (UTF-8) to baseUrl + "api/sign_in".
    QCoro::Task<nlohmann::ordered_json> httpPost(QString baseUrl, Fields headers, Fields body) const;
    // POSTs one multipart/form-data text part per field to baseUrl + path, with the headers.
    QCoro::Task<nlohmann::ordered_json> httpPostMultipart(QString baseUrl, QString path, Fields headers,
                                                          Fields fields) const;

    // The endpoint calls: URL_BASE from the configuration asset, the client's answer map turned
    // into a ResultModel; an exception becomes status false with "Error: " and its description.
    // The sign-in call sends no header of its own.
    QCoro::Task<ResultModel> signInEndpoint(Fields body) const;
    // Every other call carries "Authorization" with the stored token exactly as stored, read
    // from the token store at the moment of the call (or the settings' token when one is set).
    QCoro::Task<ResultModel> endpoint(QString path, Fields fields, Echo echo = Echo::none) const;
    // The same call, its answer offered to the reader first (large answers): when the reader takes
    // it, the result carries the envelope's status and message and no data.
    QCoro::Task<ResultModel> endpoint(QString path, Fields fields, BodyReader reader,
                                      ReadOn readOn = ReadOn::caller) const;

private:
    Settings settings_;
};

}  // namespace kelmaro
