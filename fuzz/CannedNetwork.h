#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <functional>

namespace kelmaro::fuzz {

// A network in place of the server's: every request is answered at once, in the process, with
// HTTP 200 and the body that `answer` gives for the request's path (without its leading "/").
// What the client then does with the body is the real code's.
class CannedNetwork : public QNetworkAccessManager {
public:
    using Answer = std::function<QByteArray(const QString& path)>;

    explicit CannedNetwork(Answer answer, QObject* parent = nullptr);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoing) override;

private:
    Answer answer_;
};

}  // namespace kelmaro::fuzz
