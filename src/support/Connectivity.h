#pragma once

#include <qcoro/qcorotask.h>
#include <QHostInfo>
#include <QString>
#include <functional>

namespace kelmaro {

// What the machine knows of its network: the kind of its connection and the resolver of host
// names. Both are process-wide and can be replaced (the tests never touch the real network).
class Connectivity {
public:
    enum class Transport { none, other, mobile, wifi, ethernet };
    // Asked on the event loop.
    using TransportQuery = std::function<Transport()>;
    // Resolves a host name to its addresses. Called on background threads, so it must be safe
    // to call from several at once; it may block.
    using Resolver = std::function<QHostInfo(const QString& host)>;

    struct Settings {
        TransportQuery transport;  // empty: systemTransport
        Resolver resolver;         // empty: systemResolve
    };

    Connectivity() = delete;

    static Settings settings();
    static void setSettings(Settings settings);
    // The query and resolver in force (the system ones unless replaced).
    static TransportQuery transport();
    static Resolver resolver();

    // The platform's connection kind through QNetworkInformation. Where no backend with the
    // connection kind loads, the kind counts as ethernet and the host look-up decides; a backend
    // that cannot name the kind of a connection it sees as up does the same. Event loop only.
    static Transport systemTransport();
    // The system's resolver (getaddrinfo), without any cache, so a lost network shows at the
    // next look-up. Blocks the calling thread.
    static QHostInfo systemResolve(const QString& host);

    // The host whose look-up tells whether the machine is connected: the configuration asset's
    // CONNECTION_CHECK_HOST, else the host of URL_BASE.
    static QString checkHost();

    // Mobile, Wi-Fi and ethernet count as a connection; nothing else does.
    static bool counts(Transport kind);
    // True when the answer holds addresses and its first one is a real address.
    static bool hasAddress(const QHostInfo& answer);

    // Runs the resolver on a worker of this call's own, so that the event loop never waits for
    // it; the worker is stopped when the call ends or goes, or when the application quits.
    static QCoro::Task<QHostInfo> resolveInBackground(Resolver resolver, QString host);

    // Replaces the settings while it lives and puts the earlier ones back (for tests).
    class Scope {
    public:
        explicit Scope(Settings settings);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Settings previous_;
    };
};

}  // namespace kelmaro
