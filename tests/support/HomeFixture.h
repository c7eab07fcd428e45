#pragma once

#include "support/Row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <nlohmann/json.hpp>

namespace kelmaro::test {

// Data and settings the tests of the home shell's pages share.
class HomeFixture {
public:
    HomeFixture() = delete;

    // Stores the user object as the sign-in does, under "userInfo".
    static void storeUser(const nlohmann::ordered_json& userInfo);
    static void storeUserText(const QString& text);
    // User 7 of company 3, role 1: "Ana", no middle name, "Ruiz".
    static nlohmann::ordered_json ana();

    // The project tables with: company 3 "Minera Tolvar"; projects 10 "North Pit" (assigned to
    // 7), 11 "South Ridge" (assigned to 7, inactive), 12 "east camp" (company 3, not assigned),
    // 13 "Other" (company 4); sub-projects 100 "Area 1" (inactive) and 101 "Zone B" and 102
    // "area 3" of project 10.
    static void seedProjects();
    static QStringList names(const auto& entries) {
        QStringList out;
        for (const auto& entry : entries) out << entry.name;
        return out;
    }

    // The children of that name that show (cards being replaced are hidden until deleted), in
    // creation order.
    static QList<QWidget*> shown(const QWidget* root, const QString& name);

    // Makes the 500 ms watches of pages made from now on wait hours, so that only a test's own
    // ticks count; the guard puts the intervals back.
    class SlowWatches {
    public:
        SlowWatches();
        ~SlowWatches();
        SlowWatches(const SlowWatches&) = delete;
        SlowWatches& operator=(const SlowWatches&) = delete;

    private:
        std::chrono::milliseconds dashboard_;
        std::chrono::milliseconds projects_;
        std::chrono::milliseconds panel_;
    };
};

}  // namespace kelmaro::test
