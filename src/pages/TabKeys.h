#pragma once

#include <QString>

namespace kelmaro {

// How the collar page names a logging tab.
class TabKeys {
public:
    TabKeys() = delete;

    // A logging table's tab key: its name with every "tb_" taken out ("tb_lithology" -> "lithology").
    static QString keyOf(const QString& tableName) {
        QString key = tableName;
        return key.remove(QStringLiteral("tb_"));
    }
    // The chooser's label of a key: the key in upper case, "GEOTECH CORE LOG" for the core log.
    static QString labelOf(const QString& key) {
        const QString upper = key.toUpper();
        return upper == QLatin1String("GEOTECHCORELOG") ? QStringLiteral("GEOTECH CORE LOG") : upper;
    }
};

}  // namespace kelmaro
