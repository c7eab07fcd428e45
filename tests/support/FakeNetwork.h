#pragma once

#include "support/Connectivity.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace kelmaro::test {

// The machine's network as a test decides it: the connection kind and the answers of the host
// look-ups, in place of the real ones while it lives. No look-up leaves the process.
class FakeNetwork {
public:
    enum class Answer { addresses, failure, empty };

    explicit FakeNetwork(Connectivity::Transport kind = Connectivity::Transport::ethernet);
    ~FakeNetwork();
    FakeNetwork(const FakeNetwork&) = delete;
    FakeNetwork& operator=(const FakeNetwork&) = delete;

    void setTransport(Connectivity::Transport kind);
    // The connection query throws instead of answering.
    void setTransportThrows(bool throws);
    // Every look-up from now on gives this answer.
    void answer(Answer answer);
    // The next look-ups give these answers in turn; the last one then repeats.
    void script(std::vector<Answer> answers);

    // From now on every look-up blocks inside the resolver until release() (or until this fake
    // goes), as a resolver does on a machine without a network.
    void stall();
    // Lets every blocked look-up and every later one answer.
    void release();
    // The look-ups blocked in the resolver at this moment.
    int stalledNow() const;

    // Look-ups asked so far (blocked ones included), and their hosts in the order asked.
    int lookups() const;
    QStringList hostsAsked() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::optional<Connectivity::Scope> scope_;
};

}  // namespace kelmaro::test
