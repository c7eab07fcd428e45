#pragma once

#include <QString>
#include <span>
#include <string_view>

namespace kelmaro {

// A local table that holds rows of a collar, and the column that ties them to it.
struct LoggingTable {
    enum class Kind {
        Collar,      // tb_collar: the collar's own row and tab, tied by its HoleId
        Tab,         // a logging table with a tab of its own, tied by the collar's id
        Assignment,  // the collar's viewing-profile assignment: no tab, never uploaded, wiped with the collar
        Untabbed,    // a logging table the server may register without a tab here: uploaded, not wiped
    };

    std::string_view name;
    std::string_view collarColumn;
    Kind kind;

    // The collar page has a tab (and a slot) for it.
    constexpr bool hasTab() const { return kind == Kind::Collar || kind == Kind::Tab; }
    // The collar wipe removes its rows of the collar's id (tb_collar itself goes first, by HoleId).
    constexpr bool wiped() const { return kind == Kind::Tab || kind == Kind::Assignment; }
    // Its pending rows go up with the collar, when the registry lists it.
    constexpr bool uploaded() const { return kind != Kind::Assignment; }

    QString tableName() const { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }
    QString column() const {
        return QString::fromLatin1(collarColumn.data(), static_cast<qsizetype>(collarColumn.size()));
    }
};

// Every table that holds rows of a collar, once: the collar page's slots, the collar wipe and the
// pending rows of an upload all read it, so that a tab added here is shown, wiped and uploaded
// alike. The order is the wipe's; the page stacks its tab views in it too.
class LoggingTables {
public:
    LoggingTables() = delete;

    using K = LoggingTable::Kind;
    static constexpr LoggingTable kAll[] = {
        {"tb_collar", "HoleId", K::Collar},
        {"tb_loggedby", "IdCollar", K::Tab},
        {"tb_lithology", "IdCollar", K::Tab},
        {"tb_alterationtype", "IdCollar", K::Tab},
        {"tb_alterationmins", "IdCollar", K::Tab},
        {"tb_mineralisation", "IdCollar", K::Tab},
        {"tb_structure", "IdCollar", K::Tab},
        {"tb_sample", "IdCollar", K::Tab},
        {"tb_sampqc", "IdCollar", K::Tab},
        {"tb_geotechcorelog", "Id_Collar", K::Tab},
        {"tb_geotechcorerun", "IdCollar", K::Tab},
        {"tb_diameter", "IdCollar", K::Tab},
        {"tb_specificgravity", "IdCollar", K::Tab},
        {"tb_downholesurveys", "IdCollar", K::Tab},
        {"tb_rel_profile_collars", "collarId", K::Assignment},
        {"tb_lostcore", "IdCollar", K::Tab},
        {"tb_pumptest", "id_collar", K::Untabbed},
    };

    static constexpr std::span<const LoggingTable> all() { return kAll; }

    // The entry of a table name, trimmed and in any letter case; null for another table.
    static const LoggingTable* find(const QString& name);
};

}  // namespace kelmaro
