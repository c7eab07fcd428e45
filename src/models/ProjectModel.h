#pragma once

#include "controllers/DBKelmaro.h"
#include "support/Row.h"

#include <QString>
#include <vector>

namespace kelmaro {

// A project (tb_projects) with its company's name, as the project list shows it.
class ProjectModel : public DBKelmaro {
public:
    // The role whose users see every project of their company besides their assigned ones.
    static constexpr qint64 kCompanyRole = 2;

    ProjectModel();

    const QString& tableName() const;
    // Throws DatabaseError (Kind::Type) when a kept value is of another kind (a text where a
    // number is read, a number where a text is read).
    void fromMap(const Row& row);

    // The active projects assigned to the user, latest update first. Empty when a query fails.
    std::vector<ProjectModel> obtnerTodosPorUsuario(qint64 userId) const;
    // The assigned active projects and every project of the user's company, once each.
    std::vector<ProjectModel> obtnerTodosPorUsuarioComania(qint64 userId, qint64 companyId) const;
    // The projects a user of this role may open: company role 2, assigned ones otherwise.
    std::vector<ProjectModel> obtnerTodosPorRol(qint64 roleId, qint64 userId, qint64 companyId) const;

    qint64 id = 0;
    QString name;
    QString general_leader;
    QString environmental_leader;
    QString company;

private:
    std::vector<ProjectModel> listOf(const QString& sql, const QVariantList& params) const;
};

}  // namespace kelmaro
