/*
 * Swaps the connection query and the host resolver for two lambdas, installed through a
 * Connectivity::Scope. Both read one state block under its mutex, and the setters and counters
 * take the same mutex, so a test can steer and inspect look-ups that run on other threads.
 */
#include "support/FakeNetwork.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace kelmaro::test {

struct FakeNetwork::Shared {
    mutable std::mutex mutex;
    Connectivity::Transport kind = Connectivity::Transport::ethernet;
    bool throws = false;
    std::vector<Answer> answers{Answer::addresses};
    // Index of the next scripted answer; it stops at answers.size(), and script() sets it back to
    // 0.
    size_t next = 0;
    int lookups = 0;
    QStringList hosts;
    bool stalls = false;
    int stalled = 0;
    std::condition_variable released;
};

FakeNetwork::FakeNetwork(Connectivity::Transport kind) : shared_(std::make_shared<Shared>()) {
    shared_->kind = kind;
    Connectivity::Settings settings;
    // The lambdas capture this pointer and not the fake itself, so a look-up still running after
    // the fake is gone keeps valid state.
    auto shared = shared_;
    settings.transport = [shared] {
        std::lock_guard lock(shared->mutex);
        if (shared->throws) throw std::runtime_error("the connection kind cannot be read");
        return shared->kind;
    };
    settings.resolver = [shared](const QString& host) {
        Answer answer;
        {
            std::lock_guard lock(shared->mutex);
            ++shared->lookups;
            shared->hosts << host;
            // After script({failure, addresses}) the first look-up takes index 0 and the second
            // index 1; from then on next is 2 and min(2, 1) repeats addresses. The list must never
            // be empty, or size() - 1 would wrap round; script() puts one answer in place of an
            // empty list.
            answer = shared->answers.at(std::min(shared->next, shared->answers.size() - 1));
            if (shared->next < shared->answers.size()) ++shared->next;
        }
        {
            std::unique_lock lock(shared->mutex);
            ++shared->stalled;
            // Waiting gives up the mutex, which lets release() and stalledNow() in. The answer was
            // already picked above, so a script() call made during the stall does not change what
            // a blocked look-up returns. When nothing stalls, the wait returns without unlocking
            // and the raised count is never seen from outside.
            shared->released.wait(lock, [&] { return !shared->stalls; });
            --shared->stalled;
        }
        QHostInfo info;
        info.setHostName(host);
        switch (answer) {
            case Answer::addresses:
                info.setAddresses({QHostAddress(QStringLiteral("192.0.2.10"))});
                break;
            case Answer::failure:
                info.setError(QHostInfo::HostNotFound);
                info.setErrorString(QStringLiteral("Host not found"));
                break;
            case Answer::empty:
                break;
        }
        return info;
    };
    scope_.emplace(std::move(settings));
}

FakeNetwork::~FakeNetwork() {
    // Look-ups blocked past the test end on their own threads, which keep the shared state.
    release();
}

void FakeNetwork::setTransport(Connectivity::Transport kind) {
    std::lock_guard lock(shared_->mutex);
    shared_->kind = kind;
}

void FakeNetwork::setTransportThrows(bool throws) {
    std::lock_guard lock(shared_->mutex);
    shared_->throws = throws;
}

void FakeNetwork::answer(Answer answer) {
    script({answer});
}

void FakeNetwork::script(std::vector<Answer> answers) {
    std::lock_guard lock(shared_->mutex);
    shared_->answers = answers.empty() ? std::vector<Answer>{Answer::addresses} : std::move(answers);
    shared_->next = 0;
}

void FakeNetwork::stall() {
    std::lock_guard lock(shared_->mutex);
    shared_->stalls = true;
}

void FakeNetwork::release() {
    std::lock_guard lock(shared_->mutex);
    shared_->stalls = false;
    shared_->released.notify_all();
}

int FakeNetwork::stalledNow() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->stalled;
}

int FakeNetwork::lookups() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lookups;
}

QStringList FakeNetwork::hostsAsked() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->hosts;
}

}  // namespace kelmaro::test
