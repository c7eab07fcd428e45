#include "DevServer.h"

#include "FormFields.h"
#include "PlainText.h"
#include "Secrets.h"
#include "ServerData.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace kelmaro {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

const std::string kDataSource = KELMARO_DEVSERVER_DATA;
// Carries the real content type of a multipart request from the pre-routing handler to record(),
// which puts it back and keeps this header out of the log.
const char* const kOriginalContentType = "X-Kelmaro-Original-Content-Type";

// Drops leading slashes, so that "/api/sign_in" and "api/sign_in" are one key: requests, faults,
// delays and canned answers meet under this form.
std::string normalPath(const std::string& path) {
    size_t start = 0;
    while (start < path.size() && path[start] == '/') ++start;
    return path.substr(start);
}

// Throws when the file cannot be opened, is not JSON or has no "tablas" key.
nlohmann::ordered_json loadDefinitions() {
    const std::string path = kDataSource + "/tables.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return nlohmann::ordered_json::parse(in).at("tablas");
}

// Compact, with non-ASCII text left as it is. Bytes that are not valid UTF-8 are replaced; the
// default handler would throw on them.
std::string dumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// `code` is the application's own result and need not equal the HTTP status: a refused sign-in
// normally goes out as HTTP 200 with code 401.
std::string envelope(bool status, const std::string& message, const Json& data, int code) {
    Json body = Json::object();
    body["status"] = status;
    body["message"] = message;
    body["data"] = data;
    body["code"] = code;
    return dumpJson(body);
}

// The accepted socket of one connection of the port, found by the peer's port; -1 when gone.
int connectionSocket(int localPort, int remotePort) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const int top = static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 65536));
    for (int fd = 3; fd < top; ++fd) {
        sockaddr_in self{}, peer{};
        socklen_t length = sizeof self;
        // The local port must be the server's. A client in the same process has the two ports the
        // other way round, so its own socket is passed over.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&self), &length) != 0 || self.sin_family != AF_INET ||
            ntohs(self.sin_port) != localPort)
            continue;
        length = sizeof peer;
        // The listening socket has the same local port but no peer, so getpeername fails on it and
        // the search goes on.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 && ntohs(peer.sin_port) == remotePort)
            return fd;
    }
    return -1;
}

// Whether the client has closed its end (it gave up waiting). The socket stays httplib's: this
// only peeks, and the fd cannot be reused while its request is being handled.
bool peerClosed(int fd) {
    // With no socket found, the connection counts as open and the caller waits its full time.
    if (fd < 0) return false;
    char byte;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    // 0 is the client's orderly end. EAGAIN and EWOULDBLOCK mean open but silent, and EINTR tells
    // nothing; other errors, such as a reset, count as closed.
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

// Shuts every accepted connection of the port (or one of them): idle keep-alive connections
// would otherwise hold the server's threads for seconds after stop().
void shutConnections(int localPort, int remotePort = -1) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const int top = static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 65536));
    for (int fd = 3; fd < top; ++fd) {
        sockaddr_in self{}, peer{};
        socklen_t length = sizeof self;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&self), &length) != 0 || self.sin_family != AF_INET ||
            ntohs(self.sin_port) != localPort)
            continue;
        length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
        // shutdown, not close: the descriptor belongs to httplib, and closing it here would free
        // its number for another connection while a thread still uses it.
        if (remotePort < 0 || ntohs(peer.sin_port) == remotePort) ::shutdown(fd, SHUT_RDWR);
    }
}

// One failure to serve, kept per path or per catalog page. `form` picks the case in Impl::fault,
// and the form decides what `variant` means: a choice of body, milliseconds, bytes, MiB or depth.
struct Fault {
    char form = 0;
    int remaining = 0;  // < 0: until cleared
    int variant = 0;
};

// A complete answer served in place of the route. handle() counts down after serving, so a count
// of 0 or less still serves it once.
struct Canned {
    int status = 200;
    std::string body;
    std::string contentType;
    int remaining = 1;
};

// The caller holds the mutex. `out` is a copy, so it outlives the entry: with remaining 2 the
// first call leaves 1, the second erases the entry and the third returns false. A negative count
// is never lowered.
bool takeFault(std::map<std::string, Fault>& faults, const std::string& key, Fault& out) {
    auto it = faults.find(key);
    if (it == faults.end()) return false;
    out = it->second;
    if (it->second.remaining > 0 && --it->second.remaining == 0) faults.erase(it);
    return true;
}

// Digits only: "007" gives 7, while "", "+5" and "1.5" give nothing. At most fifteen digits keep
// stoll in range and let the page arithmetic in route() fit: 999,999,999,999,999 times 5000 is
// about 5.0e18, under the 9.2e18 a long long holds.
std::optional<long long> decimal(const std::string& text) {
    if (text.empty() || text.size() > 15) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::string DevServer::Request::header(const std::string& name) const {
    // Header names match in any case and the first match wins.
    const std::string wanted = PlainText::lower(name);
    for (const auto& [key, value] : headers)
        if (PlainText::lower(key) == wanted) return value;
    return {};
}

// Field names, unlike header names, must match exactly. A missing field and an empty one both give
// "", so hasField() is what tells them apart.
std::string DevServer::Request::field(const std::string& name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

bool DevServer::Request::hasField(const std::string& name) const {
    return std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
}

// ---------------------------------------------------------------------------------------------

struct DevServer::Impl {
    Options options;
    std::string dataDir;
    // True only when start() made a temporary directory, which stop() then deletes; a directory
    // named in the options is left in place.
    bool ownsDataDir = false;

    std::unique_ptr<ServerData> data;
    // Guards `data`. The code here takes this mutex and the one below one after the other, never
    // one inside the other, so there is no lock order to keep; a change that nests them would need
    // one.
    std::mutex dataMutex;

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // Written in start() before the listening thread exists, so the handlers read it without a
    // lock.
    int port = 0;

    mutable std::mutex mutex;  // everything below
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::string, Fault> faults;
    std::map<std::string, Canned> canned;
    std::map<std::string, int> delays;
    // Keyed by the catalog name in lower case and the page number, so that one page can fail while
    // the others are served.
    std::map<std::pair<std::string, int>, Fault> pageFaults;
    std::set<std::string> pagesZero;
    std::map<std::string, std::pair<std::string, std::string>> pagesAnnounced;  // paginas, registros_totales
    // A catalog held in memory only: obtener_tablas adds its definition to kind 1, and route()
    // pages its rows without asking the data.
    struct ListedCatalog {
        Json definition;
        std::vector<Json> rows;
    };
    std::vector<ListedCatalog> listedCatalogs;
    std::map<std::string, DefinitionKnob> definitionKnobs;
    std::map<std::string, std::string> createTexts;
    bool refusalAs401 = false;
    bool wwwAuthenticate = false;
    bool charsetOmitted = false;
    bool unknownSubProjectRefused = false;
    // Used by stallBody(), and by form g when its variant is 0 or less.
    int stallMs = 90000;
    int trickleBytes = 8;
    int trickleMs = 100;
    // Atomic because the thread that sends the body writes it without taking the mutex.
    std::atomic<long long> oversizeSent{0};
    std::vector<Request> log;
    std::vector<Json> uploadLog;

    // Waits `ms`, or less when the server stops; false when it stopped.
    bool pause(int ms) {
        std::unique_lock lock(mutex);
        // The predicate is tested before waiting too, so a pause begun after stop() returns false
        // at once, and a spurious wake-up does not shorten the wait.
        return !wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }
    // Like pause(), and also ends (false) when the client of the socket closes its end, so that a
    // stalled request does not hold a server thread after the client's time-out.
    bool pauseWhileConnected(int ms, int fd) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (true) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return true;
            // Slices of at most 50 ms, so a client that hangs up is noticed within about that
            // time; stop() ends a slice early through the condition variable.
            if (!pause(static_cast<int>(std::min<long long>(left.count(), 50))) || peerClosed(fd)) return false;
        }
    }
    bool isStopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }
    // Takes the mutex, which is not recursive: calling this, or answer() and unauthorized() which
    // use it, with the mutex held would deadlock.
    std::string jsonType() {
        std::lock_guard lock(mutex);
        return charsetOmitted ? "application/json" : "application/json; charset=utf-8";
    }

    void handle(const httplib::Request& req, httplib::Response& res);
    Request record(const httplib::Request& req);
    bool fault(const Fault& f, const httplib::Request& req, httplib::Response& res, bool& slowBody);
    void unauthorized(httplib::Response& res, const std::string& message);
    void answer(httplib::Response& res, bool status, const std::string& message, const Json& dataValue, int code);
    void trickle(httplib::Response& res, int stepMs);
    void stallBody(httplib::Response& res, const std::string& body, int sentBytes, int remotePort);
    void oversize(httplib::Response& res, long long ceiling);
    Json knobbed(Json definitions);
    void route(const std::string& path, const Request& r, const httplib::Request& request, httplib::Response& res,
               bool& slowBody);
};

// Runs before anything decides the answer, so requests that are then faulted, refused or dropped
// are logged too. A body of another type, or a multipart one that cannot be decoded, leaves the
// fields empty.
DevServer::Request DevServer::Impl::record(const httplib::Request& req) {
    Request r;
    r.path = normalPath(req.path);
    std::string contentType = req.get_header_value("Content-Type");
    // The pre-routing handler put application/octet-stream in its place; decoding needs the type
    // the client sent, with its boundary.
    if (req.has_header(kOriginalContentType)) contentType = req.get_header_value(kOriginalContentType);
    for (const auto& [key, value] : req.headers) {
        if (key == kOriginalContentType) continue;
        r.headers.emplace_back(key, PlainText::lower(key) == "content-type" ? contentType : value);
    }
    r.body = req.body;
    const std::string media = FormFields::mediaType(contentType);
    if (media == "application/x-www-form-urlencoded")
        r.fields = FormFields::decodeUrlEncoded(req.body);
    else if (media == "multipart/form-data")
        r.fields = FormFields::decodeMultipart(contentType, req.body).value_or(FormFields::Fields{});
    std::lock_guard lock(mutex);
    log.push_back(r);
    return r;
}

// A real HTTP 401 whose body is a bare message, without the envelope that answer() sends.
void DevServer::Impl::unauthorized(httplib::Response& res, const std::string& message) {
    bool challenge;
    {
        std::lock_guard lock(mutex);
        challenge = wwwAuthenticate;
    }
    Json body = Json::object();
    body["message"] = message;
    res.status = 401;
    if (challenge) res.set_header("WWW-Authenticate", "Bearer realm=\"kelmaro\"");
    res.set_content(dumpJson(body), jsonType());
}

// The HTTP status is 200 even for a refusal; the outcome travels in `status` and `code`.
void DevServer::Impl::answer(httplib::Response& res, bool status, const std::string& message, const Json& dataValue,
                             int code) {
    res.status = 200;
    res.set_content(envelope(status, message, dataValue, code), jsonType());
}

// Replaces the finished body by a provider that hands it out in pieces. The whole size is still
// announced, so the client sees a slow answer, not a short one. The body is shared because the
// provider runs after this function has returned.
void DevServer::Impl::trickle(httplib::Response& res, int stepMs) {
    auto body = std::make_shared<std::string>(res.body);
    const std::string type = res.get_header_value("Content-Type");
    int bytes;
    {
        std::lock_guard lock(mutex);
        // At least one byte a call, or the answer would never advance.
        bytes = std::max(1, trickleBytes);
        if (stepMs <= 0) stepMs = trickleMs;
    }
    res.body.clear();
    res.headers.erase("Content-Type");  // the provider sets it again
    res.set_content_provider(body->size(), type,
                             [this, body, bytes, stepMs](size_t offset, size_t length, httplib::DataSink& sink) {
                                 // The wait comes before each piece, the first included: with 8
                                 // bytes and 100 ms, a 20-byte body goes out as 8, 8 and 4 bytes
                                 // after about 100, 200 and 300 ms.
                                 if (!pause(stepMs)) return false;  // stopping: give up the answer
                                 const size_t n = std::min<size_t>(static_cast<size_t>(bytes), length);
                                 sink.write(body->data() + offset, n);
                                 return true;
                             });
}

// The headers and the first `sentBytes` of the body, then nothing: the connection is dropped when
// the client closes its end, the server stops or the stall time passes.
void DevServer::Impl::stallBody(httplib::Response& res, const std::string& body, int sentBytes, int remotePort) {
    auto text = std::make_shared<std::string>(body);
    int ms;
    {
        std::lock_guard lock(mutex);
        ms = stallMs;
    }
    // A negative count sends no body and a large one is cut to the body's size. The full size is
    // announced all the same: with the 53-byte body of form n and a count of 10, the client is
    // promised 53 bytes and gets 10.
    const size_t head = std::min(text->size(), static_cast<size_t>(std::max(0, sentBytes)));
    res.set_content_provider(text->size(), jsonType(),
                             [this, text, head, ms, remotePort](size_t offset, size_t, httplib::DataSink& sink) {
                                 // The head goes out in one write; the next call finds `offset` at
                                 // `head` and stalls. When the head is the whole body no further
                                 // call is needed and the answer ends normally.
                                 if (offset < head) {
                                     sink.write(text->data() + offset, head - offset);
                                     return true;
                                 }
                                 pauseWhileConnected(ms, connectionSocket(port, remotePort));
                                 // Whatever ended the wait, false makes httplib give up the body
                                 // and drop the connection.
                                 return false;
                             });
}

// An envelope whose data list of texts never ends (`ceiling` 0) or ends, closed, once the body
// holds `ceiling` bytes or a little less. Sent chunked: no length tells the client in advance how
// large it gets. Long texts, not numbers: a client that takes the whole body reads it quickly.
void DevServer::Impl::oversize(httplib::Response& res, long long ceiling) {
    // The list opens with an empty text, so that each later item can begin with its comma and the
    // list is valid JSON wherever it is closed.
    static const std::string head = "{\"status\":true,\"message\":\"ok\",\"data\":[\"\"";
    static const std::string tail = "],\"code\":200}";
    static const std::string item = ",\"" + std::string(1021, 'x') + "\"";  // 1 KiB
    static const std::string items = [] {
        std::string chunk;
        for (int i = 0; i < 64; ++i) chunk += item;
        return chunk;
    }();
    oversizeSent = 0;
    res.set_chunked_content_provider(jsonType(), [this, ceiling](size_t offset, httplib::DataSink& sink) {
        if (isStopping()) return false;
        // `offset`: the body bytes written so far.
        const auto sent = static_cast<long long>(offset);
        std::string_view piece = items;
        std::string last;
        // The last chunk is the first that would not fit with the tail behind it. For a ceiling of
        // 1 MiB, the 40-byte head and 15 chunks make 983,080 bytes; another 65,536 and the 13 of
        // the tail would pass 1,048,576, so this call ends the body.
        const bool ends = ceiling > 0 && sent + static_cast<long long>(items.size() + tail.size()) > ceiling;
        if (sent == 0) {
            piece = head;
        } else if (ends) {
            // Whole texts up to the ceiling, then the envelope's end.
            const long long room = std::max<long long>(0, ceiling - sent - static_cast<long long>(tail.size()));
            // Rounded down to whole texts of 1024 bytes, so none is cut. In the same example
            // `room` is 65,483, which holds 63 texts or 64,512 bytes, and the body ends at
            // 1,047,605.
            last = items.substr(0, static_cast<size_t>(room) / item.size() * item.size()) + tail;
            piece = last;
        }
        if (!sink.write(piece.data(), piece.size())) return false;  // the client went away
        oversizeSent = sent + static_cast<long long>(piece.size());
        if (ends && sent > 0) sink.done();
        return true;
    });
}

// Answers a fault; false when the request is to go on (forms g, h, k).
bool DevServer::Impl::fault(const Fault& f, const httplib::Request& req, httplib::Response& res, bool& slowBody) {
    // Runs without the mutex, since the waits and jsonType() take it themselves.
    switch (f.form) {
        // A failure told only by the envelope: HTTP says 200, `code` says 500. Variant 1 leaves
        // the data key out instead of sending null.
        case 'a': {
            Json body = Json::object();
            body["status"] = false;
            body["message"] = "The server could not complete the request.";
            if (f.variant != 1) body["data"] = nullptr;
            body["code"] = 500;
            res.status = 200;
            res.set_content(dumpJson(body), jsonType());
            return true;
        }
        // Variants 1 to 3 carry no message text: an empty object, a list, and a number where the
        // text belongs.
        case 'b':
            res.status = 401;
            if (f.variant == 1)
                res.set_content("{}", jsonType());
            else if (f.variant == 2)
                res.set_content("[\"Unauthenticated.\"]", jsonType());
            else if (f.variant == 3)
                res.set_content("{\"message\":401}", jsonType());
            else
                res.set_content("{\"message\":\"Unauthenticated.\"}", jsonType());
            return true;
        case 'c':
            res.status = 500;
            res.set_content("{\"message\":\"Server Error\"}", jsonType());
            return true;
        case 'd':
            res.status = 500;
            res.set_content("<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html; charset=utf-8");
            return true;
        // HTML under status 200, so only the body or its type shows the failure.
        case 'e':
            res.status = 200;
            res.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html; charset=utf-8");
            return true;
        // Valid JSON of the wrong shape: status as text, message as a number, code as text or, by
        // default, the envelope inside a list.
        case 'f':
            res.status = 200;
            if (f.variant == 1)
                res.set_content("{\"status\":\"true\",\"message\":\"ok\",\"data\":null,\"code\":200}", jsonType());
            else if (f.variant == 2)
                res.set_content("{\"status\":true,\"message\":17,\"data\":null,\"code\":200}", jsonType());
            else if (f.variant == 3)
                res.set_content("{\"status\":true,\"message\":\"ok\",\"data\":null,\"code\":\"200\"}", jsonType());
            else
                res.set_content("[{\"status\":true,\"message\":\"ok\",\"data\":null,\"code\":200}]", jsonType());
            return true;
        // Silence before the answer. A client that waits long enough still gets the normal one,
        // because false sends the request on.
        case 'g': {
            int ms = f.variant;
            if (ms <= 0) {
                std::lock_guard lock(mutex);
                ms = stallMs;
            }
            if (!pauseWhileConnected(ms, connectionSocket(port, req.remote_port))) {
                // The client has gone or the server is stopping, so the connection is cut and no
                // route runs.
                shutConnections(port, req.remote_port);
                return true;
            }
            return false;
        }
        // Only marks the request: the body does not exist until route() has built it, and handle()
        // slows it then.
        case 'h':
            slowBody = true;
            return false;
        // The connection is shut before any answer is written, so the client sees it drop and the
        // 500 does not reach it.
        case 'i':
            shutConnections(port, req.remote_port);
            res.status = 500;
            return true;
        // \xC3 needs a continuation byte and gets a space, and \xFF and \xFE never occur in UTF-8.
        // The body is written out by hand because dumpJson() would replace these bytes.
        case 'j':
            res.status = 200;
            res.set_content(
                std::string("{\"status\":true,\"message\":\"Caf\xC3 \xFF\xFE invalid\",\"data\":null,\"code\":200}"),
                jsonType());
            return true;
        case 'l': {
            // As the envelope's data: a list in a list in a list ..., `variant` levels deep.
            const size_t depth = f.variant > 0 ? static_cast<size_t>(f.variant) : 100000;
            res.status = 200;
            // Variant 3 gives "data":[[[]]]. Put together as text, so no nested Json value has to
            // be built here.
            res.set_content("{\"status\":true,\"message\":\"ok\",\"data\":" + std::string(depth, '[') +
                                std::string(depth, ']') + ",\"code\":200}",
                            jsonType());
            return true;
        }
        case 'n':
            res.status = 200;
            stallBody(res, "{\"status\":true,\"message\":\"ok\",\"data\":null,\"code\":200}", f.variant,
                      req.remote_port);
            return true;
        case 'o':
            res.status = 200;
            // The variant counts MiB; 0 or less means no ceiling.
            oversize(res, static_cast<long long>(std::max(0, f.variant)) * 1024 * 1024);
            return true;
        // Like form g, but the default wait is 1000 ms instead of the stall time.
        case 'k':
            if (!pauseWhileConnected(f.variant > 0 ? f.variant : 1000, connectionSocket(port, req.remote_port))) {
                shutConnections(port, req.remote_port);
                return true;
            }
            return false;
        // Form m also ends here when it is set for a path, since route() handles it for catalog
        // pages only.
        default:
            res.status = 500;
            res.set_content("{\"message\":\"unknown fault form\"}", jsonType());
            return true;
    }
}

// Changes the copies on their way out; the stored definitions stay as they are. The settings are
// copied first, so that `mutex` is free again before dataMutex is taken.
Json DevServer::Impl::knobbed(Json definitions) {
    std::map<std::string, DefinitionKnob> knobs;
    std::map<std::string, std::string> texts;
    {
        std::lock_guard lock(mutex);
        knobs = definitionKnobs;
        texts = createTexts;
    }
    for (auto& d : definitions) {
        auto it = texts.find(d["nombre_tabla"].get<std::string>());
        // Before the knobs, so RejectedSql replaces a text from setCreateText() and
        // HostileMultiStatement appends to it.
        if (it != texts.end()) d["create_tabla_sqllite"] = it->second;
    }
    if (knobs.empty()) return definitions;
    // The full list, so that a duplicate id can be taken from the table served before.
    Json all;
    {
        std::lock_guard lock(dataMutex);
        all = data->definitions();
    }
    for (auto& d : definitions) {
        const std::string name = d["nombre_tabla"].get<std::string>();
        auto it = knobs.find(name);
        if (it == knobs.end()) continue;
        switch (it->second) {
            // With ids "1", "2" and "3" in the full list, the knob on the third table gives it
            // "2". The first table has none before it and keeps its own id.
            case DefinitionKnob::DuplicateId: {
                std::string previous = all.front()["id"].get<std::string>();
                for (size_t i = 1; i < all.size(); ++i)
                    if (all[i]["nombre_tabla"] == name) previous = all[i - 1]["id"].get<std::string>();
                d["id"] = previous;
                break;
            }
            case DefinitionKnob::RejectedSql:
                d["create_tabla_sqllite"] = "CREATE TABLE IF NOT EXISTS " + name + " (Id INTEGER PRIMARY KEY,, broken";
                break;
            // Sends the text "1" as the number 1. stoi throws on text that does not start with a
            // number, which route() answers as a server error.
            case DefinitionKnob::TipoAsNumber:
                d["tipo_tabla_id"] = std::stoi(d["tipo_tabla_id"].get<std::string>());
                break;
            // The text then holds two statements; a client that runs both drops its tb_collar.
            case DefinitionKnob::HostileMultiStatement:
                d["create_tabla_sqllite"] =
                    d["create_tabla_sqllite"].get<std::string>() + "; DROP TABLE IF EXISTS tb_collar";
                break;
        }
    }
    return definitions;
}

// The order decides which setting wins: a canned answer ends the request and leaves a pending
// fault uncounted, then come the fault, the delay and the route. The token is checked in route(),
// so canned answers and faults that answer by themselves need none.
void DevServer::Impl::handle(const httplib::Request& req, httplib::Response& res) {
    const Request r = record(req);
    bool slowBody = false;
    int slowStep = 0;
    {
        std::unique_lock lock(mutex);
        if (auto it = canned.find(r.path); it != canned.end()) {
            res.status = it->second.status;
            res.set_content(it->second.body, it->second.contentType);
            if (--it->second.remaining <= 0) canned.erase(it);
            return;
        }
        Fault f;
        if (takeFault(faults, r.path, f)) {
            // Released around fault() and the waits, which lock it themselves; holding it through
            // a stall would also block the other requests and the setters.
            lock.unlock();
            if (fault(f, req, res, slowBody)) return;
            if (f.form == 'h') slowStep = f.variant;
            lock.lock();
        }
        // Reached after forms g, h and k as well, so a delay adds to the wait of g and k.
        if (auto it = delays.find(r.path); it != delays.end() && it->second > 0) {
            const int ms = it->second;
            lock.unlock();
            if (!pauseWhileConnected(ms, connectionSocket(port, req.remote_port))) {
                shutConnections(port, req.remote_port);
                return;
            }
        }
    }
    route(r.path, r, req, res, slowBody);
    // A step of 0, or a variant of 0 with form h, means the interval from setTrickle(). Refusals
    // and the 404 are slowed like any other body.
    if (slowBody) trickle(res, slowStep);
}

void DevServer::Impl::route(const std::string& path, const Request& r, const httplib::Request& request,
                            httplib::Response& res, bool& slowBody) {
    static const std::set<std::string> known = {
        "api/sign_in",
        "sincronizar/lista_tablas",
        "sincronizar/obtener_tablas",
        "sincronizar/obtener_datos_tabla",
        "sincronizar/registros_datos_tabla",
        "sincronizar/subir_datos_sincro",
        "sincronizar/collars_x_usuario_and_subproject",
        "BaseData/project_and_subproject_collar",
        "BaseData/base_data_collar",
    };
    // Checked before the token, so an unknown path is a real HTTP 404 even for a client that is
    // not signed in.
    if (!known.count(path)) {
        res.status = 404;
        res.set_content(envelope(false, "Route not found", nullptr, 404), jsonType());
        return;
    }
    try {
        // Stands before the token check because it is the one route that needs no token.
        if (path == "api/sign_in") {
            std::optional<ServerData::User> user;
            std::string token;
            {
                std::lock_guard lock(dataMutex);
                user = data->signIn(r.field("username"), r.field("password"));
                if (user) token = data->issueToken(*user);
            }
            if (!user) {
                bool as401;
                {
                    std::lock_guard lock(mutex);
                    as401 = refusalAs401;
                }
                if (as401)
                    unauthorized(res, "Invalid username or password.");
                else
                    answer(res, false, "Invalid username or password.", nullptr, 401);
                return;
            }
            Json payload = Json::object();
            payload["token"] = token;
            payload["userInfo"] = user->info;
            answer(res, true, "Signed in", payload, 200);
            return;
        }

        const std::string token = r.header("Authorization");
        std::optional<ServerData::User> user;
        {
            std::lock_guard lock(dataMutex);
            user = data->userForToken(token);
        }
        if (!user) {
            unauthorized(res, "Unauthenticated.");
            return;
        }

        if (path == "sincronizar/lista_tablas") {
            Json list;
            {
                std::lock_guard lock(dataMutex);
                list = data->definitions();
            }
            Json payload = Json::object();
            payload["tablas"] = knobbed(std::move(list));
            answer(res, true, "Tables", payload, 200);
        } else if (path == "sincronizar/obtener_tablas") {
            if (!r.hasField("tipo_tabla")) {
                answer(res, false, "The tipo_tabla field is required.", nullptr, 422);
                return;
            }
            Json list;
            {
                std::lock_guard lock(dataMutex);
                list = data->definitionsOfKind(r.field("tipo_tabla"));
            }
            list = knobbed(std::move(list));
            // Added after knobbed(), so knobs and create texts leave these definitions alone.
            if (PlainText::trim(r.field("tipo_tabla")) == "1") {
                std::lock_guard lock(mutex);
                for (const ListedCatalog& listed : listedCatalogs) list.push_back(listed.definition);
            }
            Json payload = Json::object();
            payload["tablas"] = std::move(list);
            answer(res, true, "Tables", payload, 200);
        } else if (path == "sincronizar/obtener_datos_tabla") {
            std::optional<Json> d;
            {
                std::lock_guard lock(dataMutex);
                d = data->definition(r.field("nombre_tabla"));
            }
            if (!d) {
                answer(res, false, "Table not found", nullptr, 404);
                return;
            }
            // knobbed() works on lists, so the single definition is wrapped in one and taken out
            // again.
            answer(res, true, "Table", knobbed(Json::array({*d})).front(), 200);
        } else if (path == "sincronizar/registros_datos_tabla") {
            const std::string name = r.field("nombre_tabla");
            const auto page = decimal(r.field("pagina"));
            // Without the field a page has 500 rows; a field that is sent but empty is refused, as
            // 0 and 5001 are.
            const auto size = r.hasField("registros") ? decimal(r.field("registros")) : std::optional<long long>(500);
            if (!page || *page < 1 || !size || *size < 1 || *size > 5000) {
                answer(res, false, "The pagina and registros fields must be positive whole numbers.", nullptr, 422);
                return;
            }
            bool zero;
            {
                std::lock_guard lock(mutex);
                zero = pagesZero.count(PlainText::lower(name)) > 0;
            }
            bool missingRows = false;
            {
                std::unique_lock lock(mutex);
                auto it = pageFaults.find({PlainText::lower(name), static_cast<int>(*page)});
                if (it != pageFaults.end()) {
                    const Fault f = it->second;
                    if (it->second.remaining > 0 && --it->second.remaining == 0) pageFaults.erase(it);
                    lock.unlock();
                    // Form m lets the page through without its "registros" key; the counts are
                    // still sent.
                    if (f.form == 'm') {
                        missingRows = true;
                    } else {
                        if (fault(f, request, res, slowBody)) return;
                    }
                }
            }
            std::optional<ServerData::Page> listed;
            std::optional<std::pair<std::string, std::string>> announced;
            {
                std::lock_guard lock(mutex);
                // A listed catalog hides one of the same name in the data, and of two added under
                // one name the first is served.
                for (const ListedCatalog& catalog : listedCatalogs) {
                    const Json& listedName = catalog.definition.value("nombre_tabla", Json());
                    if (!listedName.is_string() ||
                        PlainText::lower(listedName.get<std::string>()) != PlainText::lower(name))
                        continue;
                    ServerData::Page from;
                    from.total = static_cast<long long>(catalog.rows.size());
                    // Rounds up: 1001 rows at 500 a page give (1001 + 499) / 500 = 3 pages. Page 3
                    // then holds index 1000 alone, and a page past the end adds no rows.
                    from.pages = (from.total + *size - 1) / *size;
                    for (long long i = (*page - 1) * *size; i < std::min(from.total, *page * *size); ++i)
                        from.rows.push_back(catalog.rows[static_cast<size_t>(i)]);
                    listed = std::move(from);
                    break;
                }
                auto it = pagesAnnounced.find(PlainText::lower(name));
                if (it != pagesAnnounced.end()) announced = it->second;
            }
            ServerData::Page result;
            if (listed) {
                result = std::move(*listed);
            } else {
                std::lock_guard lock(dataMutex);
                result = data->catalogPage(name, *page, *size);
            }
            Json info = Json::object();
            info["paginas"] = zero ? std::string("0") : std::to_string(result.pages);
            info["registros_totales"] = std::to_string(result.total);
            // Comes last and so overrides setPagesZero(). It changes the counts the client is
            // told, not the rows it gets.
            if (announced) {
                info["paginas"] = announced->first;
                info["registros_totales"] = announced->second;
            }
            Json payload = Json::object();
            payload["informacion"] = info;
            if (!missingRows) payload["registros"] = std::move(result.rows);
            answer(res, true, "Rows", payload, 200);
        } else if (path == "sincronizar/subir_datos_sincro") {
            if (!r.hasField("arreglo_datos_sincro")) {
                answer(res, false, "The arreglo_datos_sincro field is required.", nullptr, 422);
                return;
            }
            Json payload;
            try {
                payload = Json::parse(r.field("arreglo_datos_sincro"));
            } catch (const Json::exception&) {
                answer(res, false, "arreglo_datos_sincro is not valid JSON.", nullptr, 422);
                return;
            }
            {
                std::lock_guard lock(mutex);
                // Logged before it is applied, so an upload that the data refuses still shows in
                // uploads().
                uploadLog.push_back(payload);
            }
            {
                std::lock_guard lock(dataMutex);
                data->applyUpload(*user, payload);
            }
            answer(res, true, "Synchronization completed", nullptr, 200);
        } else if (path == "sincronizar/collars_x_usuario_and_subproject") {
            // A missing field reads as "" and is refused here like any text that is not a whole
            // number.
            const auto sub = decimal(r.field("sub_proyecto_id"));
            if (!sub) {
                answer(res, false, "The sub_proyecto_id field must be a whole number.", nullptr, 422);
                return;
            }
            bool refuse;
            {
                std::lock_guard lock(mutex);
                refuse = unknownSubProjectRefused;
            }
            Json list;
            {
                std::lock_guard lock(dataMutex);
                list = data->collarsFor(*user, *sub, refuse);
            }
            answer(res, true, "Collars", list, 200);
        } else if (path == "BaseData/project_and_subproject_collar") {
            Json payload;
            {
                std::lock_guard lock(dataMutex);
                payload = data->projectsFor(*user);
            }
            answer(res, true, "Projects", payload, 200);
        } else if (path == "BaseData/base_data_collar") {
            if (!r.hasField("hold_id")) {
                answer(res, false, "The hold_id field is required.", nullptr, 422);
                return;
            }
            Json payload;
            {
                std::lock_guard lock(dataMutex);
                payload = data->collarData(*user, r.field("hold_id"));
            }
            answer(res, true, "Collar", payload, 200);
        }
    } catch (const ServerData::Refusal& refusal) {
        // The refusal brings its own code for the envelope; the HTTP status stays 200.
        answer(res, false, refusal.what(), nullptr, refusal.code);
    } catch (const std::exception& error) {
        answer(res, false, std::string("Server error: ") + error.what(), nullptr, 500);
    }
}

// ---------------------------------------------------------------------------------------------

DevServer::DevServer(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

DevServer::DevServer() : DevServer(Options{}) {}

// Harmless after an explicit stop(), which returns at once when no server exists.
DevServer::~DevServer() {
    stop();
}

bool DevServer::start() {
    // Already running: a second call changes nothing.
    if (impl_->server) return true;
    auto& d = *impl_;
    try {
        if (d.options.dataDir.empty()) {
            std::string pattern = (fs::temp_directory_path() / "kelmaro-devserver-XXXXXX").string();
            // mkdtemp writes the real name over the X's, so `pattern` then holds the directory's
            // path.
            if (!mkdtemp(pattern.data())) return false;
            d.dataDir = pattern;
            d.ownsDataDir = true;
        } else {
            d.dataDir = d.options.dataDir;
            fs::create_directories(d.dataDir);
        }
        const std::string file = (fs::path(d.dataDir) / "kelmaro-devserver.db").string();
        ServerData::prepare(file, kDataSource, d.options.demoData);
        d.data = std::make_unique<ServerData>(file);
        d.data->seed(kDataSource, d.options.demoData);  // a file left half-made by an earlier run
    } catch (const std::exception& error) {
        fprintf(stderr, "kelmaro-devserver: %s\n", error.what());
        d.data.reset();
        return false;
    }

    d.server = std::make_unique<httplib::Server>();
    auto& server = *d.server;
    // A connection keeps one pool thread while it lives, stalls and keep-alive waits included, so
    // 24 connections are served at once and later ones queue.
    server.new_task_queue = [] { return new httplib::ThreadPool(24); };
    // Without SO_REUSEPORT (httplib's default sets it): a second server on a busy port must fail
    // to bind instead of sharing the port's connections.
    server.set_socket_options([](socket_t sock) {
        // Lets the port be bound again soon after a stop, while old connections are still in
        // TIME_WAIT.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000);
    server.set_keep_alive_timeout(30);
    server.set_payload_max_length(64 * 1024 * 1024);
    // Multipart bodies are taken whole, so that the log keeps them as sent and the fields keep
    // their order; the original type travels in a header of our own.
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        auto& request = const_cast<httplib::Request&>(req);
        const std::string type = request.get_header_value("Content-Type");
        if (FormFields::mediaType(type) == "multipart/form-data") {
            // Done before httplib reads the body, because this header decides whether it splits
            // the body into parts.
            request.headers.erase("Content-Type");
            request.headers.emplace("Content-Type", "application/octet-stream");
            request.headers.emplace(kOriginalContentType, type);
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    Impl* impl = impl_.get();
    server.Post(".*", [impl](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res); });
    // GET does not pass through handle(): it is not logged, and faults, delays and canned answers
    // do not apply to it.
    server.Get(".*", [impl](const httplib::Request&, httplib::Response& res) {
        res.status = 405;
        res.set_content(envelope(false, "Method not allowed", nullptr, 405), impl->jsonType());
    });

    {
        std::lock_guard lock(d.mutex);
        // A stopped server can be started again; left true, the flag would end each pause at once.
        d.stopping = false;
    }
    if (d.options.port == 0) {
        d.port = server.bind_to_any_port("127.0.0.1");
        if (d.port <= 0) {
            d.server.reset();
            return false;
        }
    } else {
        if (!server.bind_to_port("127.0.0.1", d.options.port)) {
            d.server.reset();
            return false;
        }
        d.port = d.options.port;
    }
    // The reference stays valid because stop() joins this thread before it resets the server.
    d.thread = std::thread([&server] { server.listen_after_bind(); });
    // httplib's stop() does nothing until the accept loop runs: wait for it, so that a stop()
    // right after start() cannot leave the loop (and the join) running for ever.
    for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void DevServer::stop() {
    auto& d = *impl_;
    if (!d.server) return;
    {
        std::lock_guard lock(d.mutex);
        // Set before the join, so that stalled handlers give up; otherwise stop() would last as
        // long as their waits.
        d.stopping = true;
    }
    d.wake.notify_all();
    d.server->stop();
    shutConnections(d.port);
    // Server and data are released only after the join, since a handler may use them until then.
    if (d.thread.joinable()) d.thread.join();
    d.server.reset();
    {
        // A data setter may be running in another thread; once the pointer is empty it throws
        // instead of using freed data.
        std::lock_guard lock(d.dataMutex);
        d.data.reset();
    }
    if (d.ownsDataDir) {
        std::error_code ignored;
        fs::remove_all(d.dataDir, ignored);
        d.ownsDataDir = false;
    }
}

// The port really bound, which matters when the options asked for 0. It keeps its value after
// stop().
int DevServer::port() const {
    return impl_->port;
}

std::string DevServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

// A count of 0 removes the fault, a negative one lasts until cleared, and a new fault replaces the
// one set for the path.
void DevServer::setFailure(const std::string& path, char form, int count, int variant) {
    std::lock_guard lock(impl_->mutex);
    if (count == 0)
        impl_->faults.erase(normalPath(path));
    else
        impl_->faults[normalPath(path)] = Fault{form, count, variant};
}

// Clears page faults and canned answers too; delays, knobs and the other switches stay.
void DevServer::clearFailures() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
    impl_->pageFaults.clear();
    impl_->canned.clear();
}

// 0 or less turns the delay off, as handle() acts only on positive values.
void DevServer::setDelay(const std::string& path, int ms) {
    std::lock_guard lock(impl_->mutex);
    impl_->delays[normalPath(path)] = ms;
}

// Like the other setters that use dataMutex, this needs a started server. The settings under
// `mutex` may be made before start() and outlast a stop().
void DevServer::setCatalogUpdated(const std::string& catalog, const std::string& time) {
    std::lock_guard lock(impl_->dataMutex);
    if (!impl_->data) throw std::logic_error("the server is not started");
    impl_->data->setCatalogUpdated(catalog, time);
}

void DevServer::addServerRow(const std::string& table, const nlohmann::ordered_json& row) {
    std::lock_guard lock(impl_->dataMutex);
    if (!impl_->data) throw std::logic_error("the server is not started");
    impl_->data->addRow(table, row);
}

// Gives a token without a sign-in request, so the log gains no entry; an unknown user name gives
// "".
std::string DevServer::issueToken(const std::string& username) {
    std::lock_guard lock(impl_->dataMutex);
    if (!impl_->data) throw std::logic_error("the server is not started");
    const auto user = impl_->data->userByName(username);
    return user ? impl_->data->issueToken(*user) : std::string();
}

std::vector<DevServer::Request> DevServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

void DevServer::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
    impl_->uploadLog.clear();
}

std::vector<nlohmann::ordered_json> DevServer::uploads() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->uploadLog;
}

// The table name must match exactly, unlike the catalog names of the page settings. A table has
// one knob at a time, which may be combined with a create text.
void DevServer::setDefinitionKnob(const std::string& table, DefinitionKnob knob) {
    std::lock_guard lock(impl_->mutex);
    impl_->definitionKnobs[table] = knob;
}

void DevServer::setCreateText(const std::string& table, const std::string& sql) {
    std::lock_guard lock(impl_->mutex);
    impl_->createTexts[table] = sql;
}

void DevServer::clearDefinitionKnobs() {
    std::lock_guard lock(impl_->mutex);
    impl_->definitionKnobs.clear();
    impl_->createTexts.clear();
}

void DevServer::setSignInRefusalAsHttp401(bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->refusalAs401 = on;
}

void DevServer::setWwwAuthenticate(bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->wwwAuthenticate = on;
}

void DevServer::setCharsetOmitted(bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->charsetOmitted = on;
}

void DevServer::setPagesZero(const std::string& catalog, bool on) {
    std::lock_guard lock(impl_->mutex);
    if (on)
        impl_->pagesZero.insert(PlainText::lower(catalog));
    else
        impl_->pagesZero.erase(PlainText::lower(catalog));
}

// Two empty texts remove the setting; with only one empty, that one is announced as "". The texts
// go out as given, so they need not be numbers.
void DevServer::setPagesAnnounced(const std::string& catalog, const std::string& paginas,
                                  const std::string& registrosTotales) {
    std::lock_guard lock(impl_->mutex);
    if (paginas.empty() && registrosTotales.empty())
        impl_->pagesAnnounced.erase(PlainText::lower(catalog));
    else
        impl_->pagesAnnounced[PlainText::lower(catalog)] = {paginas, registrosTotales};
}

void DevServer::addListedCatalog(const Json& definition, const std::vector<Json>& rows) {
    Json listed = definition;
    // Filled in only when the caller's definition has no time of its own.
    if (!listed.contains("ultima_actualizacion")) listed["ultima_actualizacion"] = ServerData::kDefaultUpdated;
    std::lock_guard lock(impl_->mutex);
    impl_->listedCatalogs.push_back({std::move(listed), rows});
}

void DevServer::setPageFailure(const std::string& catalog, int page, char form, int count, int variant) {
    std::lock_guard lock(impl_->mutex);
    const auto key = std::make_pair(PlainText::lower(catalog), page);
    if (count == 0)
        impl_->pageFaults.erase(key);
    else
        impl_->pageFaults[key] = Fault{form, count, variant};
}

void DevServer::setUnknownSubProjectRefused(bool on) {
    std::lock_guard lock(impl_->mutex);
    impl_->unknownSubProjectRefused = on;
}

void DevServer::setStallMs(int ms) {
    std::lock_guard lock(impl_->mutex);
    impl_->stallMs = ms;
}

// Read when an answer begins to trickle, so a change does not touch one already on its way.
void DevServer::setTrickle(int bytes, int intervalMs) {
    std::lock_guard lock(impl_->mutex);
    impl_->trickleBytes = bytes;
    impl_->trickleMs = intervalMs;
}

// Counts the latest oversize answer, head and tail included, as each one starts again from 0.
long long DevServer::oversizeBytesSent() const {
    return impl_->oversizeSent;
}

void DevServer::setAnswer(const std::string& path, int httpStatus, const std::string& body,
                          const std::string& contentType, int count) {
    std::lock_guard lock(impl_->mutex);
    impl_->canned[normalPath(path)] = Canned{httpStatus, body, contentType, count};
}

void DevServer::addUser(const std::string& username, const std::string& password,
                        const nlohmann::ordered_json& userInfo) {
    std::lock_guard lock(impl_->dataMutex);
    if (!impl_->data) throw std::logic_error("the server is not started");
    impl_->data->addUser(username, password, userInfo);
}

std::vector<nlohmann::ordered_json> DevServer::serverRows(const std::string& table) const {
    std::lock_guard lock(impl_->dataMutex);
    if (!impl_->data) throw std::logic_error("the server is not started");
    try {
        return impl_->data->rows(table);
    } catch (const ServerData::Refusal&) {
        // Turned into a standard exception, so callers need not know ServerData.
        throw std::invalid_argument("no such table: " + table);
    }
}

std::string DevServer::dataDir() const {
    return impl_->dataDir;
}

std::vector<std::pair<std::string, std::string>> DevServer::demoUsers() {
    return ServerData::demoCredentials(kDataSource);
}

nlohmann::ordered_json DevServer::tableDefinitions() {
    // Parsed once; a copy goes out so callers may change theirs.
    static const nlohmann::ordered_json definitions = loadDefinitions();
    return definitions;
}

// The name must match exactly; an unknown table gives "".
std::string DevServer::createText(const std::string& table) {
    for (const auto& definition : tableDefinitions())
        if (definition.at("nombre_tabla").get<std::string>() == table)
            return definition.at("create_tabla_sqllite").get<std::string>();
    return {};
}

}  // namespace kelmaro
