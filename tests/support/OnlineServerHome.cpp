/*
 * Sets up the base home before the local database and fake network, and drops the network first on
 * teardown.
 */
#include "support/OnlineServerHome.h"

#include "controllers/DBKelmaro.h"

namespace kelmaro::test {

void OnlineServerHome::SetUp() {
    ServerHome::SetUp();
    DBKelmaro().fnInitDataBaseLocal();
    network_.emplace();
}

void OnlineServerHome::TearDown() {
    network_.reset();
    ServerHome::TearDown();
}

}  // namespace kelmaro::test
