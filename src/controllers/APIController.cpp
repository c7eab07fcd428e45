#include "controllers/APIController.h"

#include "support/BoundedJson.h"
#include "support/ConfigAsset.h"
#include "support/LargeAnswer.h"
#include "support/Log.h"
#include "support/OutsideText.h"
#include "support/ServerAnswerError.h"
#include "support/Tasks.h"
#include "support/TokenStore.h"

#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>
#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QStringDecoder>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kelmaro {

namespace {

// The diagnostic trace of requests (path and fields, never headers); off unless enabled with
// QT_LOGGING_RULES="kelmaro.api.trace.debug=true".
Q_LOGGING_CATEGORY(logApiTrace, "kelmaro.api.trace", QtInfoMsg)

using Fields = APIController::Fields;
using BodyReader = APIController::BodyReader;
using ReadOn = APIController::ReadOn;
using Json = nlohmann::ordered_json;

enum class Kind { signIn, multipart };

// A request that cannot be made as asked (no host, a header with a line break, ...).
class UsageError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The exchange failed below HTTP, in a way that is not a socket failure.
class TransportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LaterDeleter {
    void operator()(QObject* object) const {
        if (object) object->deleteLater();
    }
};

APIController::Settings& defaults() {
    static APIController::Settings settings;
    return settings;
}

QNetworkAccessManager* sharedManager() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Deleted while the application object still stands: as one of its children it went
        // only after the application was gone, and the manager's network thread could then still
        // deliver the events of a request in flight and crash the ending process.
        qAddPostRoutine([] { delete manager.data(); });
    }
    return manager;
}

QString describe(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

std::string text(const QString& s) {
    return s.toUtf8().toStdString();
}

Json failure(const QString& message) {
    return Json{{"result", false}, {"message", text(message)}};
}

QString durationText(std::chrono::milliseconds duration) {
    const auto ms = duration.count();
    return ms % 1000 == 0 ? QStringLiteral("%1 s").arg(ms / 1000) : QStringLiteral("%1 ms").arg(ms);
}

// "256 MiB", or in KiB or bytes for a limit that is not a whole number of MiB.
QString sizeText(qint64 bytes) {
    constexpr qint64 kKiB = 1024;
    if (bytes > 0 && bytes % (kKiB * kKiB) == 0) return QStringLiteral("%1 MiB").arg(bytes / (kKiB * kKiB));
    if (bytes > 0 && bytes % kKiB == 0) return QStringLiteral("%1 KiB").arg(bytes / kKiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// How much the reply may hold past the body limit before Qt stops reading the socket: enough to
// see that the limit was passed, little enough that an endless answer costs the limit and no more.
constexpr qint64 kPastTheLimit = 64 * 1024;

QUrl checkedUrl(const QString& urlText) {
    const QUrl url(urlText);
    if (!url.isValid()) throw UsageError(text(QStringLiteral("Invalid URL %1: %2").arg(urlText, url.errorString())));
    if (url.host().isEmpty()) throw UsageError(text(QStringLiteral("No host specified in URI %1").arg(urlText)));
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        throw UsageError(text(QStringLiteral("Unsupported scheme '%1' in URI %2").arg(url.scheme(), urlText)));
    }
    return url;
}

// Header names and values go out as given; a line break or NUL would let a value (say, a
// token sent by the server) add headers of its own, so those are refused.
QByteArray headerBytes(const QString& name, const QString& value, bool isName) {
    QByteArray bytes = (isName ? name : value).toUtf8();
    const bool oneLine = !bytes.contains('\r') && !bytes.contains('\n') && !bytes.contains('\0');
    if (isName && (!oneLine || bytes.trimmed().isEmpty())) throw UsageError("A header name is empty or not one line");
    // The value itself is never part of the message: it may be the token.
    if (!oneLine) throw UsageError(text(QStringLiteral("The value of the header \"%1\" is not one line").arg(name)));
    if (bytes.isNull()) bytes = QByteArray("");  // an empty value is still sent
    return bytes;
}

// Every key and value percent-encoded, so '+', '&', '=' and '%' reach the server as typed.
QByteArray formBody(const Fields& body) {
    QByteArray out;
    for (const auto& [name, value] : body) {
        if (!out.isEmpty()) out += '&';
        out += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value.toString());
    }
    return out;
}

QHttpMultiPart* multipartBody(const Fields& fields) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QByteArray quoted = name.toUtf8();
        quoted.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArray("form-data; name=\"") + quoted + '"');
        const QByteArray bytes = value.toUtf8();
        bool ascii = true;
        for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (!ascii) part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain; charset=utf-8"));
        part.setBody(bytes);
        multipart->append(part);
    }
    return multipart;
}

void trace(const QString& path, const Fields& fields) {
    if (!logApiTrace().isDebugEnabled()) return;
    constexpr int kLimit = 2000;  // uploads can be large
    QString line = QStringLiteral("POST ") + path;
    for (const auto& [name, value] : fields) {
        line += QStringLiteral(" %1=%2").arg(name, value.preview(kLimit));
    }
    // The fields hold what users typed and servers sent: escaped as a console line is.
    qCDebug(logApiTrace).noquote() << OutsideText::escaped(line);
}

// The charset parameter of a Content-Type header; nothing when it names none.
std::optional<QByteArray> charsetOf(const QByteArray& contentType) {
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray param = parts[i].trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset") continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) value = value.mid(1, value.size() - 2);
        if (value.isEmpty()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::optional<QString> decodeStrict(const QByteArray& bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString decoded = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return decoded;
}

// Sign-in: the charset the header names; none named: UTF-8 when the bytes are valid UTF-8, else
// Latin-1; one not known here: Latin-1. Every other answer: UTF-8. Invalid bytes are a failure.
QString decodeBody(const QByteArray& bytes, Kind kind, const QByteArray& contentType) {
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    QByteArray name = "UTF-8";
    if (kind == Kind::signIn) {
        const std::optional<QByteArray> charset = charsetOf(contentType);
        if (!charset) {
            if (auto utf8 = decodeStrict(bytes, QStringConverter::Utf8)) return *utf8;
            return QString::fromLatin1(bytes);
        }
        const auto named = QStringConverter::encodingForName(charset->constData());
        if (!named || *named == QStringConverter::System) return QString::fromLatin1(bytes);
        encoding = *named;
        name = *charset;
    }
    if (auto decoded = decodeStrict(bytes, encoding)) return *decoded;
    throw TransportError(text(QStringLiteral("The answer is not valid %1 text").arg(QString::fromLatin1(name))));
}

// Every answer's tree is read here, with its nesting bounded: a deeper one fails as a body that
// is not JSON does.
Json parseJson(const QString& body) {
    const QByteArray utf8 = body.toUtf8();
    return BoundedJson::parse(utf8.constData(), utf8.constData() + utf8.size());
}

// Errors that Qt raises for an HTTP status it received: the status decides, not the flag.
bool isStatusError(QNetworkReply::NetworkError error) {
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

bool isSocketError(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::UnknownProxyError:
            return true;
        default:
            return false;
    }
}

// The whole body in a buffer with room for the fast reader's padding: one copy out of the reply.
QByteArray readPadded(QNetworkReply& reply) {
    const qint64 available = std::max<qint64>(0, reply.bytesAvailable());
    QByteArray bytes;
    bytes.reserve(available + static_cast<qint64>(LargeAnswer::padding()));
    bytes.resize(available);
    const qint64 got = available > 0 ? reply.read(bytes.data(), available) : 0;
    bytes.resize(std::max<qint64>(0, got));
    if (reply.bytesAvailable() > 0) bytes += reply.readAll();
    return bytes;
}

// The reader's envelope, when it takes the body whole. A body that starts with a byte-order mark
// goes the general way, which drops the mark.
std::optional<APIController::Envelope> readFast(const QByteArray& bytes, const BodyReader& reader) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return std::nullopt;
    const auto size = static_cast<std::size_t>(bytes.size());
    const auto capacity = static_cast<std::size_t>(bytes.capacity());
    if (capacity < size + LargeAnswer::padding()) return std::nullopt;
    return reader(bytes.constData(), size, capacity);
}

// The answer map of a body the reader took whole.
Json readWhole(const APIController::Envelope& envelope) {
    return Json{{"result", true},
                {"body", {{"status", envelope.status}, {"message", text(envelope.message)}}},
                {"message", ""}};
}

// The answer map of a body read by the general reader.
Json byBody(int status, const QByteArray& bytes, Kind kind, const QByteArray& contentType) {
    const QString body = decodeBody(bytes, kind, contentType);
    if (status == 200) return Json{{"result", true}, {"body", parseJson(body)}, {"message", ""}};
    if (status == 401) {
        const Json parsed = parseJson(body);
        if (!parsed.is_object()) {
            throw UsageError(std::string("The 401 answer is ") + parsed.type_name() + ", not a JSON object");
        }
        const auto it = parsed.find("message");
        return Json{{"result", false}, {"message", it == parsed.end() ? Json() : *it}};
    }
    parseJson(body);  // an answer that is not JSON is a failure of its own
    return Json{{"result", false}, {"message", text(body)}};
}

Json byStatus(int status, QNetworkReply& reply, Kind kind, const BodyReader& reader) {
    QByteArray bytes;
    if (status == 200 && reader && kind == Kind::multipart) {
        bytes = readPadded(reply);
        if (const std::optional<APIController::Envelope> envelope = readFast(bytes, reader))
            return readWhole(*envelope);
    } else {
        bytes = reply.readAll();
    }
    return byBody(status, bytes, kind, reply.rawHeader("Content-Type"));
}

// From this size up a pool reader runs on a pool thread: below it the walk is shorter than the
// hand-over to another thread and back, which the window's thread would wait for anyway.
constexpr qsizetype kPoolReadFrom = 1 << 20;

// The reader run on a pool thread, on its own copies of the body and of itself.
QFuture<std::optional<APIController::Envelope>> readOnPool(QByteArray bytes, BodyReader reader) {
    auto promise = std::make_shared<QPromise<std::optional<APIController::Envelope>>>();
    QFuture<std::optional<APIController::Envelope>> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, bytes = std::move(bytes), reader = std::move(reader)] {
        try {
            promise->addResult(readFast(bytes, reader));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

// Whether the exchange ended with a 200 answer whose body a reader may take.
bool answeredOk(QNetworkReply& reply, Kind kind, bool timedOut) {
    if (timedOut || kind != Kind::multipart) return false;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && status.toInt() == 200 &&
           (reply.error() == QNetworkReply::NoError || isStatusError(reply.error()));
}

// How the wait for an answer ended.
enum class Wait { answered, pastTheLimit, bodyStalled, tooLarge };

Json interpret(QNetworkReply& reply, Kind kind, Wait wait, const APIController::Settings& settings,
               const BodyReader& reader) {
    if (wait == Wait::tooLarge) {
        throw TransportError(text(QStringLiteral("The answer is larger than %1").arg(sizeText(settings.bodyLimit))));
    }
    if (wait == Wait::pastTheLimit) {
        const QString what = kind == Kind::signIn ? QStringLiteral("The sign-in exchange did not end within %1")
                                                  : QStringLiteral("The server sent no answer within %1");
        const auto timeout = kind == Kind::signIn ? settings.signInTimeout : settings.headerTimeout;
        return failure(QStringLiteral("Timeout Error: [%1]").arg(what.arg(durationText(timeout))));
    }
    // (An answer that ended just before the abort was read whole: it goes on as answered.)
    if (wait == Wait::bodyStalled && reply.error() == QNetworkReply::OperationCanceledError) {
        return failure(QStringLiteral("Timeout Error: [The server sent no more of its answer within %1]")
                           .arg(durationText(settings.bodyIdleTimeout)));
    }
    // The status line first: Qt flags 401, 404, 500 ... as errors although the server answered.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply.error();
    if (status.isValid() && (error == QNetworkReply::NoError || isStatusError(error))) {
        return byStatus(status.toInt(), reply, kind, reader);
    }
    if (isSocketError(error)) return failure(QStringLiteral("Socket Error: ") + reply.errorString());
    throw TransportError(text(reply.errorString()));
}

QCoro::Task<Json> exchange(APIController::Settings settings, QString baseUrl, QString path, Fields headers, Kind kind,
                           Fields body, BodyReader reader = {}, ReadOn readOn = ReadOn::caller) {
    const std::chrono::milliseconds timeout = kind == Kind::signIn ? settings.signInTimeout : settings.headerTimeout;
    try {
        if (kind == Kind::multipart) trace(path, body);  // the sign-in is never traced
        QNetworkRequest request(checkedUrl(baseUrl + path));
        // A redirect would post the form (credentials included) to wherever it points.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        for (const auto& [name, value] : headers) {
            request.setRawHeader(headerBytes(name, value.toString(), true), headerBytes(name, value.toString(), false));
        }
        QNetworkAccessManager* manager = settings.manager ? settings.manager.data() : sharedManager();
        std::unique_ptr<QNetworkReply, LaterDeleter> reply;
        if (kind == Kind::signIn) {
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
            reply.reset(manager->post(request, formBody(body)));
        } else {
            QHttpMultiPart* multipart = multipartBody(body);
            reply.reset(manager->post(request, multipart));
            multipart->setParent(reply.get());
        }
        QNetworkReply* raw = reply.get();
        // The body is held by the reply until the end; Qt stops reading the socket once the reply
        // holds a little more than the limit, and an answer seen to pass it is given up. A length
        // announced past the limit is given up before its first byte.
        const qint64 limit = std::max<qint64>(0, settings.bodyLimit);
        raw->setReadBufferSize(limit + kPastTheLimit);
        bool tooLarge = false;
        const auto giveUpPast = [&tooLarge, raw, limit](qint64 size) {
            if (tooLarge || size <= limit) return;
            tooLarge = true;
            QTimer::singleShot(0, raw, &QNetworkReply::abort);  // as for the time-outs below
        };
        QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, giveUpPast] {
            bool known = false;
            const qint64 announced = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            if (known) giveUpPast(announced);
        });
        QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, giveUpPast] { giveUpPast(raw->bytesAvailable()); });
        bool timedOut = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, raw, [&timedOut, raw] {
            timedOut = true;
            // Aborting finishes the reply at once, which would end this call (and destroy the
            // timer) inside the timer's own signal; the abort runs from the event loop instead.
            QTimer::singleShot(0, raw, &QNetworkReply::abort);
        });
        // Past the status line and headers the body of these answers has no limit of its own, but
        // one that stops arriving would be waited for without end: each wait for its next bytes
        // is bounded instead.
        QTimer idle;
        idle.setSingleShot(true);
        bool bodyStalled = false;
        qint64 arrivals = 0;
        if (kind == Kind::multipart) {
            QObject::connect(raw, &QNetworkReply::metaDataChanged, &timer,
                             [&timer, &idle, limit = settings.bodyIdleTimeout] {
                                 timer.stop();
                                 idle.start(limit);
                             });
            QObject::connect(raw, &QNetworkReply::readyRead, &idle, [&idle, &arrivals] {
                ++arrivals;
                if (idle.isActive()) idle.start();
            });
            QObject::connect(&idle, &QTimer::timeout, &idle, [&idle, &arrivals, &bodyStalled, raw] {
                // Decided after the events already queued: bytes that came while the event loop
                // was busy elsewhere count as arrived in time.
                QMetaObject::invokeMethod(
                    &idle,
                    [&idle, &arrivals, &bodyStalled, raw, seen = arrivals] {
                        if (raw->isFinished()) return;
                        if (arrivals != seen) {
                            idle.start();
                            return;
                        }
                        bodyStalled = true;
                        QTimer::singleShot(0, raw, &QNetworkReply::abort);  // as for the limit above
                    },
                    Qt::QueuedConnection);
            });
        }
        timer.start(timeout);
        co_await raw;
        timer.stop();
        idle.stop();
        const Wait wait = tooLarge      ? Wait::tooLarge
                          : timedOut    ? Wait::pastTheLimit
                          : bodyStalled ? Wait::bodyStalled
                                        : Wait::answered;
        if (reader && readOn == ReadOn::pool && answeredOk(*raw, kind, wait != Wait::answered)) {
            const QByteArray bytes = readPadded(*raw);
            const QByteArray contentType = raw->rawHeader("Content-Type");
            // Not one conditional expression: g++ 12 destroys a co_await's result twice there.
            std::optional<APIController::Envelope> envelope;
            if (bytes.size() < kPoolReadFrom) {
                envelope = readFast(bytes, reader);
            } else {
                QFuture<std::optional<APIController::Envelope>> read = readOnPool(bytes, reader);
                envelope = co_await read;
            }
            co_return envelope ? readWhole(*envelope) : byBody(200, bytes, kind, contentType);
        }
        co_return interpret(*raw, kind, wait, settings, reader);
    } catch (const UsageError& e) {
        co_return failure(QStringLiteral("General Error: [%1]").arg(describe(e)));
    } catch (const nlohmann::json::type_error& e) {
        co_return failure(QStringLiteral("General Error: [%1]").arg(describe(e)));
    } catch (const std::logic_error& e) {
        co_return failure(QStringLiteral("General Error: [%1]").arg(describe(e)));
    } catch (const std::exception& e) {
        if (kind == Kind::multipart) failureLine(logApi(), describe(e));
        co_return failure(QStringLiteral("Exception Error: [%1]").arg(describe(e)));
    } catch (...) {
        if (kind == Kind::multipart) failureLine(logApi(), QStringLiteral("unknown failure"));
        co_return failure(QStringLiteral("Exception Error: [unknown failure]"));
    }
}

// Step 5 of the endpoint pattern: the envelope on success, else the answer map itself (whose
// "message" becomes the result's message).
ResultModel toResult(const Json& answer) {
    if (answer.value("result", false)) return ResultModel::fromJson(answer.at("body"));
    return ResultModel::fromJson(answer);
}

ResultModel failedResult(const QString& message) {
    ResultModel result;
    result.init(message);
    return result;
}

QString urlBase() {
    // Without the configuration asset no call can be made: that reaches the caller.
    if (!ConfigAsset::instance().isLoaded()) throw ConfigNotLoadedError();
    return ConfigAsset::instance().value(QStringLiteral("URL_BASE"));
}

QCoro::Task<ResultModel> runSignIn(APIController::Settings settings, Fields body) {
    const QString base = urlBase();
    try {
        const Json answer = co_await exchange(settings, base, QStringLiteral("api/sign_in"), {}, Kind::signIn, body);
        co_return toResult(answer);
    } catch (const ServerAnswerError& e) {
        co_return failedResult(QStringLiteral("General Error: [Invalid server answer: %1]").arg(describe(e)));
    } catch (const std::exception& e) {
        co_return failedResult(QStringLiteral("Error: ") + describe(e));
    }
}

QCoro::Task<ResultModel> runEndpoint(APIController::Settings settings, QString path, Fields fields,
                                     APIController::Echo echo, BodyReader reader, ReadOn readOn) {
    QString token;
    if (settings.token) {
        token = *settings.token;
    } else {
        // Named, none a temporary of the co_await: g++ 12 may destroy such a temporary twice.
        QCoro::Task<QString> reading = TokenStore::readHolding(TokenStore::instance());
        QCoro::Task<std::optional<QString>> waiting =
            awaitWithin(std::move(reading), settings.tokenReadTimeout, QStringLiteral("APIController.token"));
        const std::optional<QString> stored = co_await std::move(waiting);
        if (!stored)
            consoleLine(logApi(), QStringLiteral("the token store did not answer; the call goes without a token"));
        token = stored.value_or(QString());
    }
    const QString base = urlBase();
    try {
        const Fields headers{{QStringLiteral("Authorization"), token}};
        const Json answer = co_await exchange(settings, base, path, headers, Kind::multipart, fields, reader, readOn);
        if (echo == APIController::Echo::answer && answer.value("result", false)) {
            consoleLine(logApi(), QString::fromStdString(answer.dump(-1, ' ', false, Json::error_handler_t::replace)));
        }
        co_return toResult(answer);
    } catch (const ServerAnswerError& e) {
        co_return failedResult(QStringLiteral("General Error: [Invalid server answer: %1]").arg(describe(e)));
    } catch (const std::exception& e) {
        co_return failedResult(QStringLiteral("Error: ") + describe(e));
    }
}

}  // namespace

APIController::APIController() : settings_(defaults()) {}

APIController::APIController(Settings settings) : settings_(std::move(settings)) {}

APIController::Settings APIController::defaultSettings() {
    return defaults();
}

void APIController::setDefaultSettings(const Settings& settings) {
    defaults() = settings;
}

QCoro::Task<nlohmann::ordered_json> APIController::httpPost(QString baseUrl, Fields headers, Fields body) const {
    return exchange(settings_, std::move(baseUrl), QStringLiteral("api/sign_in"), std::move(headers), Kind::signIn,
                    std::move(body));
}

QCoro::Task<nlohmann::ordered_json> APIController::httpPostMultipart(QString baseUrl, QString path, Fields headers,
                                                                     Fields fields) const {
    return exchange(settings_, std::move(baseUrl), std::move(path), std::move(headers), Kind::multipart,
                    std::move(fields));
}

QCoro::Task<ResultModel> APIController::signInEndpoint(Fields body) const {
    return runSignIn(settings_, std::move(body));
}

QCoro::Task<ResultModel> APIController::endpoint(QString path, Fields fields, Echo echo) const {
    return runEndpoint(settings_, std::move(path), std::move(fields), echo, {}, ReadOn::caller);
}

QCoro::Task<ResultModel> APIController::endpoint(QString path, Fields fields, BodyReader reader, ReadOn readOn) const {
    return runEndpoint(settings_, std::move(path), std::move(fields), Echo::none, std::move(reader), readOn);
}

}  // namespace kelmaro
