#pragma once

// What every goal line of the benchmarks shares: medians, times and the printed lines.
#include <QByteArray>
#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace kelmaro::bench {

// Each goal runs ours and its floor this many times, taking turns: the machines of this workplace
// share their cores, and a median of nine holds where one of five swung with the neighbours' load.
inline constexpr int kRepetitions = 9;

// The benchmarks print their goal lines and nothing else: the application's own categories are
// silent, and so are Qt's notices below critical (the offscreen platform's missing features, the
// runtime folder it picks), which say nothing about a goal. Set before the application object;
// the children a goal starts get it too.
inline constexpr const char* kGoalLinesOnly = "kelmaro.*=false;*.debug=false;*.info=false;*.warning=false";
inline void printGoalLinesOnly() {
    qputenv("QT_LOGGING_RULES", QByteArray(kGoalLinesOnly));
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The worst of the runs, for the goals that bound every stall and not a typical one.
inline double longest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

inline double msSince(const QElapsedTimer& clock) {
    return clock.nsecsElapsed() / 1e6;
}

// One goal against its floor: both times, their ratio and the bound.
inline void printGoal(const char* goal, const std::string& what, double ours, double floor, double bound) {
    const double ratio = floor > 0 ? ours / floor : 0;
    std::printf("goal %-3s %s: ours %.1f ms, floor %.1f ms: %.2fx, bound %.2fx: %s\n", goal, what.c_str(), ours, floor,
                ratio, bound, ratio <= bound ? "met" : "MISSED");
}

// One goal against a fixed limit.
inline void printLimit(const char* goal, const std::string& what, double value, double limit, const char* unit) {
    std::printf("goal %-3s %s: %.1f %s, bound %.0f %s: %s\n", goal, what.c_str(), value, unit, limit, unit,
                value <= limit ? "met" : "MISSED");
}

}  // namespace kelmaro::bench
