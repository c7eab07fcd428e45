#pragma once

#include <gtest/gtest.h>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

namespace kelmaro::test {

// A small picture of one colour written at folder/name (the folder made if missing), as the
// camera or the file chooser leaves one; answers its path.
inline QString writePicture(const QString& folder, const QString& name, QSize size, QColor color) {
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(name);
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(path));
    return path;
}

}  // namespace kelmaro::test
