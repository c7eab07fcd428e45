/*
 * Finds the kind of the machine's connection and looks up host names, each through a function that
 * can be replaced for the whole process. The replacements sit in one settings object behind a
 * mutex; callers get copies, so a query or look-up runs without holding the lock. A background
 * look-up runs its resolver on a worker and awaits the answer on a port. Failed look-ups come back
 * as a QHostInfo with an error set.
 */
#include "support/Connectivity.h"

#include "support/ConfigAsset.h"
#include "support/Log.h"

#include "support/ReceivePort.h"
#include "support/Worker.h"

#include <qcoro/qcorosignal.h>
#include <QNetworkInformation>
#include <QUrl>
#include <mutex>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#include <sys/types.h>
#endif

namespace kelmaro {

namespace {

// Built at first use, which C++ makes thread-safe, so the lock is ready even for a caller that
// runs during static initialisation.
std::mutex& settingsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared object, so a caller must hold settingsMutex() for as long as
// it uses it.
Connectivity::Settings& current() {
    static Connectivity::Settings settings;
    return settings;
}

// Each failure gets the same error code and differs only in its text; hasAddress() answers false
// for it.
QHostInfo failedLookup(const QString& host, const QString& why) {
    QHostInfo answer;
    answer.setHostName(host);
    answer.setError(QHostInfo::HostNotFound);
    answer.setErrorString(why);
    return answer;
}

}  // namespace

Connectivity::Settings Connectivity::settings() {
    std::lock_guard lock(settingsMutex());
    return current();
}

void Connectivity::setSettings(Settings settings) {
    std::lock_guard lock(settingsMutex());
    current() = std::move(settings);
}

// Works on a copy, so the returned query stays usable when setSettings() replaces the settings
// meanwhile.
Connectivity::TransportQuery Connectivity::transport() {
    TransportQuery query = settings().transport;
    return query ? query : TransportQuery(&Connectivity::systemTransport);
}

Connectivity::Resolver Connectivity::resolver() {
    Resolver resolve = settings().resolver;
    return resolve ? resolve : Resolver(&Connectivity::systemResolve);
}

Connectivity::Transport Connectivity::systemTransport() {
    // Loaded once; Qt keeps the backend for the life of the application.
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::TransportMedium);
    QNetworkInformation* info = loaded ? QNetworkInformation::instance() : nullptr;
    if (!info) return Transport::ethernet;
    switch (info->transportMedium()) {
        case QNetworkInformation::TransportMedium::Ethernet:
            return Transport::ethernet;
        case QNetworkInformation::TransportMedium::WiFi:
            return Transport::wifi;
        case QNetworkInformation::TransportMedium::Cellular:
            return Transport::mobile;
        case QNetworkInformation::TransportMedium::Bluetooth:
            return Transport::other;
        case QNetworkInformation::TransportMedium::Unknown:
            break;
    }
    // A link the backend cannot name (a tunnel, a bridge) while it reports the network as up.
    const bool down = info->supports(QNetworkInformation::Feature::Reachability) &&
                      info->reachability() == QNetworkInformation::Reachability::Disconnected;
    // Only a reported disconnection gives none. A backend that cannot tell reachability leaves the
    // kind at ethernet, which counts() accepts.
    return down ? Transport::none : Transport::ethernet;
}

QHostInfo Connectivity::systemResolve(const QString& host) {
#ifdef Q_OS_WIN
    // Winsock must be started before getaddrinfo is called. The static does it once, also when
    // several threads arrive together, and a failed start is remembered for the life of the
    // process.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) return failedLookup(host, QStringLiteral("the socket library could not be started"));
#endif
    if (host.isEmpty()) return failedLookup(host, QStringLiteral("no host name"));
    // International names go to the resolver in their ASCII form.
    const QByteArray name = QUrl::toAce(host);
    if (name.isEmpty()) return failedLookup(host, QStringLiteral("not a valid host name"));
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps getaddrinfo from listing the same address once per type;
    // AF_UNSPEC above asks for both IPv4 and IPv6.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(name.constData(), nullptr, &hints, &found);
    if (rc != 0) {
#ifdef Q_OS_WIN
        return failedLookup(host, QStringLiteral("look-up failed (%1)").arg(rc));
#else
        return failedLookup(host, QString::fromLocal8Bit(gai_strerror(rc)));
#endif
    }
    QList<QHostAddress> addresses;
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        const QHostAddress address(entry->ai_addr);
        // Keeps the resolver's order, which matters because hasAddress() looks at the first
        // address. When nothing is kept, the answer has no error but an empty list, and
        // hasAddress() still says false.
        if (!address.isNull() && !addresses.contains(address)) addresses << address;
    }
    freeaddrinfo(found);
    QHostInfo answer;
    answer.setHostName(host);
    answer.setAddresses(addresses);
    return answer;
}

QString Connectivity::checkHost() {
    const ConfigAsset& config = ConfigAsset::instance();
    // Checked first because value() throws while nothing is loaded; the caller gets an empty host
    // instead.
    if (!config.isLoaded()) return {};
    const QString named = config.value(QStringLiteral("CONNECTION_CHECK_HOST")).trimmed();
    if (!named.isEmpty()) return named;
    // Keeps the host alone, without scheme, port or path. A bare name without a scheme is parsed
    // as a path and gives an empty host.
    return QUrl(config.value(QStringLiteral("URL_BASE")).trimmed()).host();
}

bool Connectivity::counts(Transport kind) {
    return kind == Transport::mobile || kind == Transport::wifi || kind == Transport::ethernet;
}

bool Connectivity::hasAddress(const QHostInfo& answer) {
    // The order matters: constFirst() needs a list that is not empty.
    return answer.error() == QHostInfo::NoError && !answer.addresses().isEmpty() &&
           !answer.addresses().constFirst().isNull();
}

// Both parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once it is suspended.
QCoro::Task<QHostInfo> Connectivity::resolveInBackground(Resolver resolver, QString host) {
    // The answer comes back through a port of this call's own, from a worker that this call
    // owns: when the caller goes first, or the application quits, the worker is stopped and
    // posts nothing, and a look-up that stalls only keeps its own thread.
    ReceivePort answers;
    // Declared after the port and so destroyed before it: the worker is stopped while the port
    // still exists, on each way out of the coroutine.
    struct StopOnExit {
        Worker worker;
        ~StopOnExit() { worker.stop(); }
    } owner{Worker::start(
        [resolver = std::move(resolver), host, send = answers.sendPort()](const Worker::Control& control) {
            QHostInfo answer;
            // An exception becomes a failed answer, so the post below is still reached and the
            // waiting coroutine wakes up.
            try {
                answer = resolver ? resolver(host) : failedLookup(host, QStringLiteral("no resolver"));
            } catch (const std::exception& e) {
                answer = failedLookup(host, QString::fromUtf8(e.what()));
            } catch (...) {
                answer = failedLookup(host, QStringLiteral("unknown failure"));
            }
            control.post(send, QVariant::fromValue(answer));
        },
        QStringLiteral("look-up of %1").arg(host))};
    if (owner.worker.isEmpty()) co_return failedLookup(host, QStringLiteral("the look-up could not be started"));
    // Only one message ever reaches this port.
    const std::optional<QVariant> message = co_await qCoro(&answers, &ReceivePort::received);
    if (!message || !message->canConvert<QHostInfo>()) co_return failedLookup(host, QStringLiteral("no answer"));
    co_return message->value<QHostInfo>();
}

// The member is initialised before the body runs, so it holds the settings in force before the
// replacement.
Connectivity::Scope::Scope(Settings settings) : previous_(Connectivity::settings()) {
    setSettings(std::move(settings));
}

// Scopes must end in the reverse order of their start; one that outlives an inner scope's owner
// would otherwise have its settings put back after it has gone.
Connectivity::Scope::~Scope() {
    setSettings(previous_);
}

}  // namespace kelmaro
