/*
 * Serves a Qt client's HTTP requests from memory. QNetworkAccessManager calls createRequest() for
 * each request; it gets a body from the answer function and wraps it in a reply that hands out the
 * bytes through readData(). The outgoing data is ignored, so the answer function sees only the
 * path.
 */
#include "CannedNetwork.h"

#include <QNetworkReply>
#include <QTimer>
#include <algorithm>
#include <cstring>

namespace kelmaro::fuzz {

namespace {

// A finished answer of the given body, its signals sent from the event loop as a socket's are.
class CannedReply : public QNetworkReply {
public:
    CannedReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request, QByteArray body, QObject* parent)
        : QNetworkReply(parent), body_(std::move(body)) {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        setRawHeader("Content-Type", "application/json; charset=utf-8");
        setHeader(QNetworkRequest::ContentLengthHeader, body_.size());
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        // Signals sent from the constructor would be lost, as the caller has not connected yet.
        // With `this` as context, the timer is dropped if the reply is deleted first.
        QTimer::singleShot(0, this, [this] {
            emit metaDataChanged();
            emit readyRead();
            setFinished(true);
            emit finished();
        });
    }

    void abort() override {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return body_.size() - read_ + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min<qint64>(maxSize, body_.size() - read_);
        // -1 marks the end of the body; 0 only means that nothing was asked for.
        if (n <= 0) return read_ >= body_.size() ? -1 : 0;
        std::memcpy(data, body_.constData() + read_, static_cast<size_t>(n));
        read_ += n;
        return n;
    }

private:
    QByteArray body_;
    qint64 read_ = 0;
};

}  // namespace

CannedNetwork::CannedNetwork(Answer answer, QObject* parent) : QNetworkAccessManager(parent), answer_(std::move(answer)) {}

QNetworkReply* CannedNetwork::createRequest(Operation op, const QNetworkRequest& request, QIODevice*) {
    return new CannedReply(op, request, answer_(request.url().path().mid(1)), this);
}

}  // namespace kelmaro::fuzz
