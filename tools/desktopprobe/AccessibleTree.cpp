/*
 * Searches the accessibility objects of running applications over D-Bus. connect() must succeed
 * first, since it opens the bus_ connection that the later queries share. showsObject() then
 * starts at the registry's root, picks applications by exact name and walks down their objects
 * depth first. Nothing is cached: each step is a blocking call, and a failed call reads as no
 * children, an empty name or not showing, so an object that vanishes midway does not stop the
 * search.
 */
#include "tools/desktopprobe/AccessibleTree.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace kelmaro {

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
// The state bit of an object on the screen now (AT-SPI's STATE_SHOWING).
constexpr int kShowing = 25;
// Deeper than any screen's widgets nest; it bounds a tree that points back at itself.
constexpr int kMaxDepth = 40;

}  // namespace

bool AccessibleTree::connect(QString* error) {
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!address.isValid()) {
        *error = QStringLiteral("no accessibility bus: %1").arg(address.error().message());
        return false;
    }
    bus_ = QDBusConnection::connectToBus(address.value(), QStringLiteral("kelmaroDesktopProbe"));
    if (!bus_.isConnected()) {
        *error = QStringLiteral("cannot connect to the accessibility bus at %1").arg(address.value());
        return false;
    }
    return true;
}

bool AccessibleTree::showsObject(const QString& application, const QString& wanted) {
    const Ref desktop{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const Ref& app : children(desktop)) {
        if (name(app) == application && findShowing(app, wanted, 0)) return true;
    }
    return false;
}

QList<AccessibleTree::Ref> AccessibleTree::children(const Ref& of) {
    const QDBusMessage reply =
        bus_.call(QDBusMessage::createMethodCall(of.service, of.path, kAccessible, QStringLiteral("GetChildren")));
    QList<Ref> refs;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return refs;
    // Must stay const: on a non-const QDBusArgument, beginStructure() selects the overload that
    // writes instead of reads.
    const auto list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Ref ref;
        QDBusObjectPath path;
        list.beginStructure();
        list >> ref.service >> path;
        list.endStructure();
        ref.path = path.path();
        refs.append(ref);
    }
    list.endArray();
    return refs;
}

QString AccessibleTree::name(const Ref& of) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        of.service, of.path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kAccessible << QStringLiteral("Name");
    // The value arrives wrapped in a D-Bus variant, hence the two steps to reach the string.
    const QDBusReply<QDBusVariant> reply = bus_.call(get);
    return reply.isValid() ? reply.value().variant().toString() : QString();
}

bool AccessibleTree::isShowing(const Ref& of) {
    const QDBusMessage reply =
        bus_.call(QDBusMessage::createMethodCall(of.service, of.path, kAccessible, QStringLiteral("GetState")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    const auto words = reply.arguments().first().value<QDBusArgument>();
    QList<uint> bits;
    words >> bits;
    // The states come as 32-bit words, with states 0 to 31 in the first, so state 25 is tested
    // there with the mask 0x02000000.
    return !bits.isEmpty() && (bits.first() & (1u << kShowing)) != 0;
}

bool AccessibleTree::findShowing(const Ref& from, const QString& wanted, int depth) {
    // The application's own children are listed at depth 0, so depth 40 is still searched and 41
    // ends the branch.
    if (depth > kMaxDepth) return false;
    for (const Ref& child : children(from)) {
        if (name(child) == wanted && isShowing(child)) return true;
        // A match that is not showing does not end the search; its descendants and later siblings
        // are still tried.
        if (findShowing(child, wanted, depth + 1)) return true;
    }
    return false;
}

}  // namespace kelmaro
