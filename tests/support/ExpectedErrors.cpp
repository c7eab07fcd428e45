/*
 * Registers the object's own address with ErrorTripwire for exactly its lifetime, so it must stay
 * in place.
 */
#include "support/ExpectedErrors.h"

#include "support/ErrorTripwire.h"

#include <algorithm>
#include <utility>

namespace kelmaro::test {

ExpectedErrors::ExpectedErrors(const QString& text) : ExpectedErrors(QStringList{text}) {}

ExpectedErrors::ExpectedErrors(QStringList texts) : texts_(std::move(texts)) {
    ErrorTripwire::declare(this);
}

ExpectedErrors::~ExpectedErrors() {
    ErrorTripwire::withdraw(this);
}

bool ExpectedErrors::covers(const QString& line) const {
    // One matching text is enough, case counts, and an empty list covers nothing.
    return std::any_of(texts_.cbegin(), texts_.cend(), [&](const QString& text) { return line.contains(text); });
}

}  // namespace kelmaro::test
