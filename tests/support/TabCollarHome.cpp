#include "support/TabCollarHome.h"

#include "support/StandInData.h"

namespace kelmaro::test {

const QStringList& TabCollarHome::lithologyCatalogs() {
    static const QStringList catalogs{
        QStringLiteral("cat_lithlocal"),  QStringLiteral("cat_lithcontact"),
        QStringLiteral("cat_lith1abund"), QStringLiteral("cat_lithspec"),
        QStringLiteral("cat_lithmod"),    QStringLiteral("cat_lithcolormod"),
        QStringLiteral("cat_lithcolor"),  QStringLiteral("cat_lithology_category"),
    };
    return catalogs;
}

void TabCollarHome::loadCollar(qint64 collarId, const QStringList& catalogs, const QStringList& loggingTables) {
    StandInData::copyTables(catalogs);
    StandInData::copyCollar(collarId, loggingTables);
}

}  // namespace kelmaro::test
