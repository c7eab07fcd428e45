#pragma once

#include "support/DbHome.h"

#include <QString>
#include <QStringList>

namespace kelmaro::test {

// A local database holding a collar of the stand-in's demo data with its catalogs and logging
// rows, for a tab's state to work on without a window (TabHost adds the window).
class TabCollarHome : public DbHome {
protected:
    // Also creates the bookkeeping tables that a sign-in creates, the viewing profile's among
    // them: a tab then reads an empty profile, as on a real database, instead of failing.
    void SetUp() override;

    // The demo collar DH-001 (id 500, 250.5 deep) and the locked DH-LOCK (id 502).
    static constexpr qint64 kCollar = 500;
    static constexpr qint64 kLockedCollar = 502;
    static const QStringList& lithologyCatalogs();
    // The catalogs and tables the collar tab reads, and the 29 keys of its form in order.
    static const QStringList& collarTabTables();
    static const QStringList& collarTabKeys();

    // Copies the catalogs, the collar's row and its rows of the logging tables.
    void loadCollar(qint64 collarId, const QStringList& catalogs, const QStringList& loggingTables);
};

}  // namespace kelmaro::test
