/*
 * Prepares what the home pages read: a signed-in user in the preferences and a small set of
 * companies, projects and sub-projects in the database. The user from ana() has the id and company
 * that seedProjects() ties its rows to, so the two are meant to be used together. It also finds
 * the visible widgets of a page and slows the pages' periodic checks through a guard.
 */
#include "support/HomeFixture.h"

#include "pages/DashboardPageState.h"
#include "pages/ProjectPageState.h"
#include "pages/partials/EstatusConexionPage.h"
#include "support/PreferencesStore.h"
#include "support/StandInSchema.h"

#include <gtest/gtest.h>

namespace kelmaro::test {

using namespace std::chrono_literals;

void HomeFixture::storeUser(const nlohmann::ordered_json& userInfo) {
    storeUserText(QString::fromStdString(userInfo.dump()));
}

void HomeFixture::storeUserText(const QString& text) {
    // ASSERT_TRUE leaves only this function: the failure is recorded, but the calling test runs on
    // unless it checks for it.
    ASSERT_TRUE(PreferencesStore().setString(PreferencesStore::kUserInfo, text));
}

nlohmann::ordered_json HomeFixture::ana() {
    // The ids are JSON strings, not numbers, so code that reads this user has to cope with "7" as
    // text.
    return nlohmann::ordered_json::parse(R"({"id":"7","id_rol":"1","id_company":"3","name":"Ana","middle_name":"",
        "last_name":"Ruiz","username":"aruiz","email":"ana@example.test","company":"Minera Tolvar"})");
}

void HomeFixture::seedProjects() {
    StandInSchema::create({"tb_projects", "tb_subprojects", "tb_asignedproject", "tb_companies"});
    StandInSchema::insert("tb_companies", Row{{"Id", 3}, {"company", "Minera Tolvar"}});
    StandInSchema::insert("tb_companies", Row{{"Id", 4}, {"company", "Other Co"}});
    const auto project = [](qint64 id, const QString& name, qint64 company, int status, const QString& update,
                            const QVariant& general, const QVariant& environmental) {
        StandInSchema::insert("tb_projects", Row{{"id", id},
                                                 {"name", name},
                                                 {"id_company", company},
                                                 {"general_leader", general},
                                                 {"environmental_leader", environmental},
                                                 {"last_update", update},
                                                 {"status", status}});
    };
    // The leader columns cover three cases: a name, only spaces (project 10) and null (project
    // 12). The dates do not follow the ids: newest first gives 13, 11, 10, 12.
    project(10, "North Pit", 3, 1, "2024-03-01", "M. Gonzalez", "  ");
    project(11, "South Ridge", 3, 0, "2024-05-01", "J. Silva", "L. Rojas");
    project(12, "east camp", 3, 1, "2024-02-01", QVariant(), QVariant());
    project(13, "Other", 4, 1, "2024-06-01", "Max", "Sam");
    StandInSchema::insert("tb_asignedproject",
                          Row{{"id", 1}, {"id_project", 10}, {"id_usertinformation", 7}, {"status", 1}});
    StandInSchema::insert("tb_asignedproject",
                          Row{{"id", 2}, {"id_project", 11}, {"id_usertinformation", 7}, {"status", 1}});
    StandInSchema::insert("tb_subprojects", Row{{"id", 100}, {"name", "Area 1"}, {"id_project", 10}, {"status", 0}});
    StandInSchema::insert("tb_subprojects", Row{{"id", 101}, {"name", "Zone B"}, {"id_project", 10}, {"status", 1}});
    // The lower-case name makes the sort rule visible: ignoring case the order is "Area 1", "area
    // 3", "Zone B", while by character code "area 3" comes last.
    StandInSchema::insert("tb_subprojects", Row{{"id", 102}, {"name", "area 3"}, {"id_project", 10}, {"status", 1}});
}

QList<QWidget*> HomeFixture::shown(const QWidget* root, const QString& name) {
    QList<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>(name)) {
        // isVisibleTo asks whether the widget would show if root did, so this works on a page that
        // was never put on screen.
        if (w->isVisibleTo(root)) out << w;
    }
    return out;
}

// The current intervals are saved in the initialiser list, before the body overwrites them. They
// are static settings shared by all pages, so nested guards must end in reverse order, as scopes
// do.
HomeFixture::SlowWatches::SlowWatches()
    : dashboard_(DashboardPageState::tickInterval()),
      projects_(ProjectPageState::watchInterval()),
      panel_(EstatusConexionPageState::pollInterval()) {
    DashboardPageState::setTickInterval(10h);
    ProjectPageState::setWatchInterval(10h);
    EstatusConexionPageState::setPollInterval(10h);
}

HomeFixture::SlowWatches::~SlowWatches() {
    DashboardPageState::setTickInterval(dashboard_);
    ProjectPageState::setWatchInterval(projects_);
    EstatusConexionPageState::setPollInterval(panel_);
}

}  // namespace kelmaro::test
