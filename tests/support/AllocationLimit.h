#pragma once

#include <QImageReader>

namespace kelmaro::test {

// Puts Qt's image limit (QImageReader::allocationLimit, in megabytes) in place for as long as it
// lives, so a small picture can stand for one too large to decode.
class AllocationLimit {
public:
    explicit AllocationLimit(int megabytes) : before_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(before_); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int before_;
};

}  // namespace kelmaro::test
