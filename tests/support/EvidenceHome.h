#pragma once

#include "support/DbHome.h"
#include "support/Row.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace kelmaro::test {

// A DbHome whose database holds the bookkeeping tables (evidencias_local among them) and a
// tb_collar as the stand-in defines it, with helpers for collars, pictures and registrations.
class EvidenceHome : public DbHome {
protected:
    void SetUp() override;

    // Stores a local collar with the HoleId under the next id.
    static void addCollar(const QString& holeId);
    // A picture whose pixels tell where they came from: each a distinct colour.
    static QImage distinctPicture(int width, int height);
    // Writes the picture as PNG to <home>/<name> (outside the documents folder) and answers its path.
    QString writePicture(const QString& name, const QImage& picture) const;
    // Writes raw bytes to <home>/<name> and answers the path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    // The documents folder of the photographs and the names of the files in it.
    static QString documents();
    static QStringList documentNames();
    static QByteArray bytesOf(const QString& path);
};

}  // namespace kelmaro::test
