#pragma once

#include "support/FakeNetwork.h"
#include "support/ServerHome.h"

#include <optional>

namespace kelmaro::test {

// A ServerHome whose local database has its bookkeeping tables and whose machine reads as
// connected (a FakeNetwork on ethernet whose look-ups answer), as the catalog runs and the
// downloads find it at a start with the server in reach.
class OnlineServerHome : public ServerHome {
protected:
    void SetUp() override;
    void TearDown() override;

    std::optional<FakeNetwork> network_;
};

}  // namespace kelmaro::test
