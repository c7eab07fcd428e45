#pragma once

// How a started program tells the start goal that its first page has painted: "painted" on its
// standard output once the event loop is back from that paint, and then it ends.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace kelmaro::bench {

inline void sayPaintedAndQuit() {
    QTimer::singleShot(0, [] {
        std::printf("painted\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

}  // namespace kelmaro::bench
