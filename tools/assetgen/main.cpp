// Paints the application's pictures into <assets folder>/..., at the paths the screens name.
// and the application's icon into an icon theme folder (<theme>/<N>x<N>/apps/<icon name>.png).
// Run by the build: kelmaro-assetgen <build>/bin/assets <build>/icons/hicolor <icon name>

#include "tools/assetgen/AssetPainter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

bool ensureFolder(const QString& file) {
    return QDir().mkpath(QFileInfo(file).absolutePath());
}

bool savePng(const QImage& image, const QString& file) {
    if (!ensureFolder(file) || !image.save(file, "PNG")) {
        std::fprintf(stderr, "kelmaro-assetgen: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

bool saveBytes(const QByteArray& bytes, const QString& file) {
    QFile out(file);
    if (!ensureFolder(file) || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "kelmaro-assetgen: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Text needs a GUI application; the build machine may have no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: kelmaro-assetgen <assets folder> <icon theme folder> <icon name>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString theme = QString::fromLocal8Bit(argv[2]);
    const QString iconName = QString::fromLocal8Bit(argv[3]);
    using kelmaro::AssetPainter;
    bool ok = true;
    ok &= savePng(AssetPainter::logo(), root + QStringLiteral("/images/logos/logo-tolvar.png"));
    ok &= savePng(AssetPainter::profileIcon(), root + QStringLiteral("/icon/icon_profile.png"));
    ok &= saveBytes(AssetPainter::loadingGif(), root + QStringLiteral("/icon/icon_animado.gif"));
    ok &= savePng(AssetPainter::noResult(), root + QStringLiteral("/icon/icon_no_result_found.png"));
    ok &= savePng(AssetPainter::placeholder(), root + QStringLiteral("/images/onboard/Construction-bro.png"));
    for (const int size : AssetPainter::appIconSizes()) {
        ok &= savePng(AssetPainter::appIcon(size),
                      QStringLiteral("%1/%2x%2/apps/%3.png").arg(theme).arg(size).arg(iconName));
    }
    return ok ? 0 : 1;
}
