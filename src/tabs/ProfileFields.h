#pragma once

#include <QString>
#include <QStringList>

namespace kelmaro {

// The viewing profile as the logging tabs read it: the field names that the collar's profiles
// activate for a table, spelt as the table spells its columns, in the profile's order.
class ProfileFields {
public:
    ProfileFields() = delete;

    // Throws DatabaseError when the profile's tables cannot be read.
    static QStringList activeFieldNames(qint64 collarId, const QString& table);
};

}  // namespace kelmaro
