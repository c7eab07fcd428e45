/*
 * Collects each connection's bytes until a whole request has arrived, records it, sends the canned
 * response and closes. One buffer per socket carries a partial request from one readyRead to the
 * next.
 */
#include "support/RawHttpServer.h"

#include <QTcpSocket>

namespace kelmaro::test {

RawHttpServer::RawHttpServer(QByteArray response) : response_(std::move(response)) {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

bool RawHttpServer::listen() {
    // Port 0 lets the system pick a free one, so baseUrl() is usable only after this succeeds.
    return server_.listen(QHostAddress::LocalHost, 0);
}

QString RawHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort());
}

void RawHttpServer::serve(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) return;
    qsizetype length = 0;
    for (const QByteArray& line : buffer.left(headerEnd).split('\n')) {
        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    }
    // With the blank line at 50 and a length of 10, 64 bytes are needed.
    if (buffer.size() < headerEnd + 4 + length) return;
    requests_ << buffer.left(headerEnd + 4 + length);
    // This ends the life of what `buffer` refers to, so the request is copied out first.
    buffers_.remove(socket);
    socket->write(response_);
    socket->disconnectFromHost();
}

}  // namespace kelmaro::test
