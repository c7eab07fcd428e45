#pragma once

#include "support/Row.h"

#include <QString>
#include <QStringList>

namespace kelmaro::test {

// What the sampling tabs' tests share on a demo collar (TabCollarHome, TabHost): each tab's
// catalogs and rows of its tables.
class SamplingRows {
public:
    SamplingRows() = delete;
    static constexpr qint64 kCollar = 500;

    static const QStringList& samplesCatalogs();
    static const QStringList& qcCatalogs();

    // A sample of the collar over the interval with this id; `extra` adds or replaces columns.
    static Row sample(qint64 id, double from, double to, const QString& idSample, const Row& extra = {},
                      qint64 collarId = kCollar);
    // A quality-control row of the collar with this check id and QC type.
    static Row qc(qint64 id, const QString& checkId, const QVariant& qcType, const Row& extra = {},
                  qint64 collarId = kCollar);
};

}  // namespace kelmaro::test
