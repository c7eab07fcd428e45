#pragma once

#include <QtGlobal>

namespace kelmaro {

// Room for the large decodes of photographs. A decode takes a lease for the bytes it will hold;
// while leases are out, Qt's image allocation limit (QImageReader::allocationLimit, one value for
// the whole process) is raised to cover them, and it is put back when the last lease ends, so the
// limit stays as it was for every other decode. The leases together stay within a budget: a
// decode that would pass it waits on its pool thread until others end (one larger than the whole
// budget runs alone), so a wall of large photographs never holds more than about the budget.
// Never take a lease on the window's thread.
class DecodeAllowance {
public:
    // What the large decodes may hold at once.
    static constexpr qint64 kBudgetBytes = qint64(512) << 20;

    class Lease {
    public:
        explicit Lease(qint64 bytes);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

    private:
        qint64 bytes_;
    };

    DecodeAllowance() = delete;

    // The bytes leased now (for tests and measurements).
    static qint64 leased();
};

}  // namespace kelmaro
