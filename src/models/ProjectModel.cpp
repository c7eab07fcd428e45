/*
 * Lists the projects a user may open, each with its company's name. The public queries differ only
 * in the SQL fragments they join and the parameters they bind; listOf runs them all and turns the
 * rows into models. One shared reader ties columns to members, for resetting a new model as well
 * as for filling it.
 */
#include "models/ProjectModel.h"

#include "models/RecordLayout.h"

namespace kelmaro {

namespace {

const QString& projectTable() {
    static const QString name = QStringLiteral("tb_projects");
    return name;
}

// Built once, on first use. KELMARO_FIELD takes the column key from the member's own name, so
// renaming a member also changes the column it is read from.
const RowReader<ProjectModel>& reader() {
    using M = ProjectModel;
    static const RowReader<M> fields(projectTable(), FieldReading::Mode::Strict,
                                     {
                                         KELMARO_FIELD(id).field,
                                         KELMARO_FIELD(name).field,
                                         KELMARO_FIELD(company).field,
                                         KELMARO_FIELD(general_leader).field,
                                         KELMARO_FIELD(environmental_leader).field,
                                     });
    return fields;
}

// The user's assigned projects that are active.
const char* const kAssigned =
    "SELECT P.*, C.\"company\" FROM \"tb_asignedproject\" AS AP "
    "INNER JOIN \"tb_projects\" AS P ON P.\"id\" = AP.\"id_project\" AND P.\"status\" = 1 "
    "INNER JOIN \"tb_companies\" AS C ON C.\"Id\" = P.\"id_company\" "
    "WHERE AP.\"id_usertinformation\" = ?";

// Every project of the company, whatever its status.
const char* const kOfCompany =
    "SELECT P.*, C.\"company\" FROM \"tb_projects\" AS P "
    "INNER JOIN \"tb_companies\" AS C ON C.\"Id\" = P.\"id_company\" "
    "WHERE C.\"id\" = ? "
    "GROUP BY P.\"id\", P.\"name\", P.\"longitude\", P.\"latitude\", P.\"id_country\", P.\"id_state\", "
    "P.\"general_leader\", P.\"environmental_leader\", P.\"last_update\", P.\"comments\", P.\"status\", "
    "P.\"magnetic_declination\", C.\"company\"";

// The leading space lets it follow either fragment directly.
const char* const kLatestFirst = " ORDER BY P.\"last_update\" DESC";

}  // namespace

ProjectModel::ProjectModel() {
    reader().reset(*this);
}

const QString& ProjectModel::tableName() const {
    return projectTable();
}

void ProjectModel::fromMap(const Row& row) {
    reader().read(*this, row);
}

std::vector<ProjectModel> ProjectModel::listOf(const QString& sql, const QVariantList& params) const {
    // Declared outside the try so that only the query is covered by the catch; the conversion
    // below runs beyond it.
    Rows rows;
    try {
        rows = database()->query(sql, params);
    } catch (const DatabaseError&) {
        return {};  // the project tables are not downloaded yet: nothing to list
    }
    std::vector<ProjectModel> projects;
    for (const Row& row : rows) {
        ProjectModel project;
        project.fromMap(row);  // a value of the wrong kind reaches the caller
        projects.push_back(std::move(project));
    }
    return projects;
}

std::vector<ProjectModel> ProjectModel::obtnerTodosPorUsuario(qint64 userId) const {
    return listOf(QLatin1String(kAssigned) + QLatin1String(kLatestFirst), {userId});
}

// UNION drops identical rows, so an active project that is both assigned to the user and owned by
// the company is listed once. This needs both halves to select the same columns in the same order.
// The user id binds to the first half's placeholder and the company id to the second's.
std::vector<ProjectModel> ProjectModel::obtnerTodosPorUsuarioComania(qint64 userId, qint64 companyId) const {
    return listOf(
        QLatin1String(kAssigned) + QStringLiteral(" UNION ") + QLatin1String(kOfCompany) + QLatin1String(kLatestFirst),
        {userId, companyId});
}

// The company id matters only for role 2; a role of 3, for example, gets the assigned projects
// alone.
std::vector<ProjectModel> ProjectModel::obtnerTodosPorRol(qint64 roleId, qint64 userId, qint64 companyId) const {
    return roleId == kCompanyRole ? obtnerTodosPorUsuarioComania(userId, companyId) : obtnerTodosPorUsuario(userId);
}

}  // namespace kelmaro
