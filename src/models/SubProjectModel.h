#pragma once

#include "controllers/DBKelmaro.h"
#include "support/Row.h"

#include <QString>
#include <vector>

namespace kelmaro {

// A sub-project (tb_subprojects) with its project's name.
class SubProjectModel : public DBKelmaro {
public:
    SubProjectModel();

    const QString& tableName() const;
    // Throws DatabaseError (Kind::Type) when a kept value is of another kind.
    void fromMap(const Row& row);

    // The sub-projects of the project, whatever their status, as the database yields them. A
    // failing statement (a missing table) throws DatabaseError.
    std::vector<SubProjectModel> getAll(qint64 projectId) const;

    qint64 id = 0;
    QString name;
    QString projectName;
};

}  // namespace kelmaro
