#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

namespace kelmaro::test {

// A bare HTTP/1.1 listener on 127.0.0.1 that keeps each request's bytes as they came off the wire
// and answers every one with the same canned bytes. For what the server stand-in cannot show:
// a header with an empty value, and an answer with a Location header. Runs on the test's event
// loop, so it answers while a test waits with QCoro::waitFor.
class RawHttpServer : public QObject {
public:
    explicit RawHttpServer(QByteArray response);

    bool listen();
    QString baseUrl() const;
    QList<QByteArray> requests() const { return requests_; }

private:
    void serve(class QTcpSocket* socket);

    QTcpServer server_;
    QByteArray response_;
    QList<QByteArray> requests_;
    QHash<class QTcpSocket*, QByteArray> buffers_;
};

}  // namespace kelmaro::test
