#include "models/ProjectModel.h"
#include "models/SubProjectModel.h"
#include "support/QtPrinters.h"
#include "support/StandInSchema.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace ProjectModelCases {

using test::StandInSchema;

constexpr qint64 kUser = 7;
constexpr qint64 kCompany = 3;

// User 7 of company 3. Assigned to 7: P10 (active), P11 (inactive), P14 (active, but its
// company has no row) and P15 (active, no leaders). P12 is of company 3 without an assignment,
// P13 of company 4.
class ProjectModelTest : public test::TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        StandInSchema::create({"tb_projects", "tb_subprojects", "tb_asignedproject", "tb_companies"});
        StandInSchema::insert("tb_companies", Row{{"Id", 3}, {"company", "Minera Tolvar"}});
        StandInSchema::insert("tb_companies", Row{{"Id", 4}, {"company", "Other Co"}});
        // The arguments after the name are company, status and last update. By date the order is
        // P14, P13, P11, P15, P10, P12, which matches neither the ids nor the order of insertion,
        // so a list sorted by anything else is noticed.
        addProject(10, "P10", 3, 1, "2024-03-01", "Ana", "Luis");
        addProject(11, "P11", 3, 0, "2024-05-01", "Ana", "Luis");
        addProject(12, "P12", 3, 1, "2024-02-01", "Eva", "Juan");
        addProject(13, "P13", 4, 1, "2024-06-01", "Max", "Sam");
        addProject(14, "P14", 5, 1, "2024-07-01", "Ida", "Ron");
        // Both leaders are stored as NULL, to be read as empty text.
        addProject(15, "P15", 3, 1, "2024-04-01", QVariant(), QVariant());
        // Counts on through both inserts below: the four assignments of user 7 take ids 1 to 4 and
        // the one of user 8 takes 5.
        qint64 id = 1;
        for (qint64 project : {10, 11, 14, 15}) {
            StandInSchema::insert(
                "tb_asignedproject",
                Row{{"id", id++}, {"id_project", project}, {"id_usertinformation", kUser}, {"status", 1}});
        }
        // P13 is active and assigned, but to someone else, so user 7 may see it only when company
        // 4 is asked for.
        StandInSchema::insert("tb_asignedproject",
                              Row{{"id", id++}, {"id_project", 13}, {"id_usertinformation", 8}, {"status", 1}});
    }

    // The leaders are QVariant and not QString so that a project can be stored with NULL in them.
    static void addProject(qint64 id, const QString& name, qint64 company, int status, const QString& lastUpdate,
                           const QVariant& generalLeader, const QVariant& environmentalLeader) {
        StandInSchema::insert("tb_projects", Row{{"id", id},
                                                 {"name", name},
                                                 {"id_company", company},
                                                 {"general_leader", generalLeader},
                                                 {"environmental_leader", environmentalLeader},
                                                 {"last_update", lastUpdate},
                                                 {"status", status}});
    }

    // Keeps the order of the list, since the order is part of what is compared.
    static QStringList names(const std::vector<ProjectModel>& projects) {
        QStringList out;
        for (const ProjectModel& p : projects) out << p.name;
        return out;
    }
};

TEST_F(ProjectModelTest, EachRoleSeesItsProjectsLatestUpdateFirst) {
    struct Case {
        qint64 role;
        qint64 user;
        qint64 company;
        QStringList expected;
    };
    // For role 2 the list joins the user's active assigned projects with the whole company,
    // whatever the status: company 3 adds P11 and P12, company 4 adds P13. P10 and P15 meet both
    // conditions and must appear once. P14 is missing everywhere, although active and assigned,
    // because its company has no row.
    const Case cases[] = {
        {1, kUser, kCompany, {"P15", "P10"}},                // assigned and active only
        {3, kUser, kCompany, {"P15", "P10"}},                // every role but 2 alike
        {2, kUser, kCompany, {"P11", "P15", "P10", "P12"}},  // and the whole company, P10 once
        {2, kUser, 4, {"P13", "P15", "P10"}},                // the company given decides
        {1, 9, kCompany, {}},                                // nothing assigned
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names(ProjectModel().obtnerTodosPorRol(c.role, c.user, c.company)), c.expected)
            << "role " << c.role << " user " << c.user << " company " << c.company;
    }
    // The two queries behind the roles, called directly: the first gives what role 1 gets, the
    // second what role 2 gets for the same company.
    EXPECT_EQ(names(ProjectModel().obtnerTodosPorUsuario(kUser)), (QStringList{"P15", "P10"}));
    EXPECT_EQ(names(ProjectModel().obtnerTodosPorUsuarioComania(kUser, kCompany)),
              (QStringList{"P11", "P15", "P10", "P12"}));
}

TEST_F(ProjectModelTest, KeepsTheNamesTheListShows) {
    const auto projects = ProjectModel().obtnerTodosPorUsuario(kUser);
    ASSERT_EQ(projects.size(), 2u);
    // P15 was updated later and comes first, so P10 is at index 1.
    const ProjectModel& p10 = projects[1];
    EXPECT_EQ(p10.id, 10);
    // The name comes from tb_companies; the project row itself holds only the company's id.
    EXPECT_EQ(p10.company, "Minera Tolvar");
    EXPECT_EQ(p10.general_leader, "Ana");
    EXPECT_EQ(p10.environmental_leader, "Luis");
    EXPECT_EQ(projects[0].general_leader, "");  // NULL leaders
    EXPECT_EQ(projects[0].environmental_leader, "");
    EXPECT_EQ(ProjectModel().tableName(), "tb_projects");
}

TEST_F(ProjectModelTest, AMissingTableGivesAnEmptyList) {
    // Dropping the joined table is enough, tb_projects is still there. Both lists come back empty
    // instead of throwing.
    StandInSchema::drop("tb_companies");
    EXPECT_TRUE(ProjectModel().obtnerTodosPorUsuario(kUser).empty());
    EXPECT_TRUE(ProjectModel().obtnerTodosPorUsuarioComania(kUser, kCompany).empty());
}

TEST_F(ProjectModelTest, AValueOfAnotherKindFailsTheRead) {
    // One value of a wrong kind per row. The text "10" is refused for the id even though it reads
    // as a number, so nothing is converted on the way in.
    for (const Row& row : {Row{{"id", "10"}}, Row{{"name", 5}}, Row{{"company", 1.5}}}) {
        ProjectModel project;
        EXPECT_THROW(project.fromMap(row), DatabaseError) << row.keyAt(0).toStdString();
    }
    SubProjectModel subProject;
    EXPECT_THROW(subProject.fromMap(Row{{"projectName", 3}}), DatabaseError);
}

TEST_F(ProjectModelTest, ListsAProjectsSubProjectsWhateverTheirStatus) {
    StandInSchema::insert("tb_subprojects", Row{{"id", 100}, {"name", "Area 1"}, {"id_project", 10}, {"status", 1}});
    StandInSchema::insert("tb_subprojects", Row{{"id", 101}, {"name", "Area 2"}, {"id_project", 10}, {"status", 0}});
    StandInSchema::insert("tb_subprojects", Row{{"id", 110}, {"name", "Area 9"}, {"id_project", 12}, {"status", 1}});
    // Its project 99 does not exist, so there is no project name to join to it.
    StandInSchema::insert("tb_subprojects", Row{{"id", 120}, {"name", "Orphan"}, {"id_project", 99}, {"status", 1}});

    // Leaves 100 and 101: 110 belongs to project 12, and 101 counts although its status is 0.
    const auto subProjects = SubProjectModel().getAll(10);
    ASSERT_EQ(subProjects.size(), 2u);
    QStringList listed;
    for (const SubProjectModel& s : subProjects) {
        listed << s.name;
        // projectName is taken from the row in tb_projects, not from the subproject.
        EXPECT_EQ(s.projectName, "P10");
    }
    listed.sort();  // no order is asked for
    EXPECT_EQ(listed, (QStringList{"Area 1", "Area 2"}));
    EXPECT_TRUE(SubProjectModel().getAll(99).empty());  // its project has no row
    EXPECT_EQ(SubProjectModel().tableName(), "tb_subprojects");

    StandInSchema::drop("tb_subprojects");
    // Here a missing table reaches the caller as an exception, unlike the project lists above.
    EXPECT_THROW(SubProjectModel().getAll(10), DatabaseError);
}

}  // namespace
}  // namespace kelmaro
