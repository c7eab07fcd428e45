#pragma once

#include "support/PreferencesStore.h"

#include <chrono>

namespace kelmaro::test {

// While it lives, a sign-out waits at most `limit` for the secret store (instead of 30 s), so a
// test can see a store that answers after the sign-out stopped waiting.
class ShortSignOutLimit {
public:
    explicit ShortSignOutLimit(std::chrono::milliseconds limit) { PreferencesStore::setSignOutLimit(limit); }
    ~ShortSignOutLimit() { PreferencesStore::setSignOutLimit(saved_); }
    ShortSignOutLimit(const ShortSignOutLimit&) = delete;
    ShortSignOutLimit& operator=(const ShortSignOutLimit&) = delete;

private:
    std::chrono::milliseconds saved_ = PreferencesStore::signOutLimit();
};

}  // namespace kelmaro::test
