/*
 * Lists the sub-projects of one project, each with the project's name beside its own. getAll runs
 * the join and hands each row to fromMap, which fills the fields through a shared reader keyed by
 * column name. The constructor uses the same reader to set the values that NULL reads as.
 */
#include "models/SubProjectModel.h"

#include "models/RecordLayout.h"

namespace kelmaro {

namespace {

const QString& subProjectTable() {
    static const QString name = QStringLiteral("tb_subprojects");
    return name;
}

const RowReader<SubProjectModel>& reader() {
    using M = SubProjectModel;
    // Only the binding of each entry is taken, since the join is written by hand in getAll.
    static const RowReader<M> fields(subProjectTable(), FieldReading::Mode::Strict,
                                     {
                                         KELMARO_FIELD(id).field,
                                         KELMARO_FIELD(name).field,
                                         KELMARO_FIELD(projectName).field,
                                     });
    return fields;
}

}  // namespace

SubProjectModel::SubProjectModel() {
    reader().reset(*this);
}

const QString& SubProjectModel::tableName() const {
    return subProjectTable();
}

void SubProjectModel::fromMap(const Row& row) {
    reader().read(*this, row);
}

std::vector<SubProjectModel> SubProjectModel::getAll(qint64 projectId) const {
    // The alias must match the reader's projectName key, and it keeps the project's name apart
    // from the sub-project's own "name". Being an inner join, it drops sub-projects whose project
    // row is missing.
    static const QString sql = QStringLiteral(
        "SELECT sp.*, p.\"name\" AS \"projectName\" FROM \"tb_subprojects\" AS sp "
        "INNER JOIN \"tb_projects\" AS p ON p.\"id\" = sp.\"id_project\" "
        "WHERE sp.\"id_project\" = ?");
    std::vector<SubProjectModel> subProjects;
    for (const Row& row : database()->query(sql, {projectId})) {
        SubProjectModel subProject;
        subProject.fromMap(row);
        subProjects.push_back(std::move(subProject));
    }
    return subProjects;
}

}  // namespace kelmaro
