// Every tab of LoggingTables against the table the stand-in defines for it and against its own
// model: the stand-in's logging tables are the list's tabs, and each has a description here; every
// field and every key of a tab's row map names a column of the table, its collar entry and its
// model name the list's collar column, and every column its list shows is a field the model reads,
// from the table or from a catalog it joins; each state of the list of tab states names its model's
// table, at its place in the list's order, and its rows by a name of their own. A tab added in one
// of these places and not in the others fails here (or, for the list of states, in the build).

#include "DevServer.h"
#include "controllers/DBKelmaro.h"
#include "models/LoggingTables.h"
#include "support/DbHome.h"
#include "tabs/LoggingTabStates.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>

namespace kelmaro::test {
namespace TabDescriptionsCases {

// The tabs' descriptions by the table each names, from every state of the list of tab states.
const std::map<QString, TabDescription (*)()>& described() {
    static const std::map<QString, TabDescription (*)()> descriptions = [] {
        std::map<QString, TabDescription (*)()> read;
        LoggingTabStates::forEach(
            [&read]<class State>() { read.emplace(State::described().table, &State::described); });
        return read;
    }();
    return descriptions;
}

struct Definition {
    std::string tipo;
    QStringList columns;  // in the table's order
};

// The stand-in's table definitions by name, each with the columns its CREATE text makes.
const std::map<QString, Definition>& standIn() {
    static const std::map<QString, Definition> definitions = [] {
        std::map<QString, Definition> read;
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        for (const auto& d : DevServer::tableDefinitions()) {
            const std::string name = d.at("nombre_tabla").get<std::string>();
            Definition& definition = read[QString::fromStdString(name)];
            definition.tipo = d.at("tipo_tabla_id").get<std::string>();
            const std::string create = d.at("create_tabla_sqllite").get<std::string>();
            EXPECT_EQ(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << name;
            sqlite3_stmt* info = nullptr;
            sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?)", -1, &info, nullptr);
            sqlite3_bind_text(info, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(info) == SQLITE_ROW) {
                definition.columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
            }
            sqlite3_finalize(info);
        }
        sqlite3_close(db);
        return read;
    }();
    return definitions;
}

QStringList columnsOf(const QString& table) {
    const auto found = standIn().find(table);
    return found == standIn().end() ? QStringList() : found->second.columns;
}

TEST(TabDescriptions, TheStandInsLoggingTablesAreTheListsTabsAndEachIsDescribed) {
    std::set<QString> tabs;
    for (const LoggingTable& table : LoggingTables::all()) {
        if (table.hasTab()) tabs.insert(table.tableName());
        if (!table.uploaded()) {
            EXPECT_FALSE(standIn().count(table.tableName())) << table.name << " is local only";
        }
    }
    std::set<QString> served;
    for (const auto& [name, definition] : standIn()) {
        if (definition.tipo == "2") served.insert(name);
    }
    EXPECT_EQ(tabs, served);
    std::set<QString> withDescription;
    for (const auto& [table, describe] : described()) withDescription.insert(table);
    EXPECT_EQ(tabs, withDescription);
}

TEST(TabDescriptions, EachStateNamesTheTableOfItsModelInTheListsOrderAndItsRowsAlone) {
    QStringList tabs;
    for (const LoggingTable& table : LoggingTables::all()) {
        if (table.hasTab()) tabs << table.tableName();
    }
    QStringList stated;
    std::set<QString> rowsNames;
    LoggingTabStates::forEach([&]<class State>() {
        const TabDescription d = State::described();
        const QString table = QString::fromLatin1(State::Model::kTable);
        SCOPED_TRACE(table.toStdString());
        stated << d.table;
        EXPECT_EQ(d.table, table);
        if (d.listed) {
            ASSERT_NE(d.records.table, nullptr);
            EXPECT_EQ(d.records.table->name, table);
        }
        // What a screen reader calls the tab's rows: its title less " Tab", told from every other tab's.
        EXPECT_TRUE(d.title.endsWith(QStringLiteral(" Tab"))) << d.title.toStdString();
        EXPECT_TRUE(rowsNames.insert(d.rowsName()).second) << d.rowsName().toStdString();
    });
    EXPECT_EQ(stated, tabs);
}

TEST(TabDescriptions, EachTabNamesTheColumnsOfItsTableAndListsWhatItsModelReads) {
    for (const LoggingTable& entry : LoggingTables::all()) {
        if (!entry.hasTab()) continue;
        SCOPED_TRACE(entry.name);
        const auto describe = described().find(entry.tableName());
        if (describe == described().end()) continue;  // said above
        const TabDescription d = describe->second();
        EXPECT_EQ(d.table, entry.tableName());
        const QStringList columns = columnsOf(entry.tableName());
        if (columns.isEmpty()) continue;  // said above
        EXPECT_TRUE(columns.contains(entry.column())) << "collar column " << entry.collarColumn;

        // SQLite takes column names in any letter case, and so do the fill and the row map.
        const auto named = [&columns](const QString& name) { return columns.contains(name, Qt::CaseInsensitive); };
        QStringList mapped;
        for (const MapEntry& key : d.rowMap) {
            EXPECT_TRUE(named(key.key)) << "row map key " << key.key.toStdString();
            if (key.collarId) {
                EXPECT_EQ(key.key, entry.column());
            }
            if (key.field.isEmpty()) continue;
            EXPECT_NE(d.field(key.field), nullptr) << "row map key " << key.key.toStdString() << " reads no field";
            mapped << key.field;
        }
        for (const FieldSpec& field : d.fields) {
            if (!field.hasHolder()) continue;
            if (field.fillOnEdit) {
                // The edit fill reads the stored column by the field's key.
                EXPECT_TRUE(named(field.key)) << "field " << field.key.toStdString() << " is filled from no column";
            } else if (!mapped.contains(field.key)) {
                // Neither filled nor stored: only a value the form computes may be so.
                EXPECT_EQ(field.kind, FieldKind::ReadOnly) << "field " << field.key.toStdString() << " is never stored";
            }
        }
        if (!d.listed) {
            // The collar's own form: no model, no list.
            EXPECT_EQ(entry.kind, LoggingTable::Kind::Collar);
            continue;
        }

        const RecordTable* model = d.records.table;
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->name, entry.tableName());
        EXPECT_EQ(model->collarColumn, entry.column());
        if (!model->orderColumn.isEmpty()) {
            EXPECT_TRUE(columns.contains(model->orderColumn));
        }
        QStringList joined;
        for (const CatalogJoin& join : model->joins) {
            EXPECT_TRUE(columns.contains(join.column)) << "joined on " << join.column.toStdString();
            EXPECT_TRUE(columnsOf(join.catalog).contains(join.nameColumn))
                << join.catalog.toStdString() << "." << join.nameColumn.toStdString();
            joined << join.key;
        }
        for (const QString& field : d.records.fields) {
            EXPECT_TRUE(columns.contains(field) || joined.contains(field)) << "model field " << field.toStdString();
        }
        for (const ColumnSpec& listed : d.columns) {
            // A custom cell reads what it likes; the others show one field of the model.
            if (listed.format == ColumnSpec::Format::Custom) continue;
            EXPECT_TRUE(d.records.fields.contains(listed.key)) << "listed column " << listed.key.toStdString();
        }
    }
}

// The wiped tables without a tab are local bookkeeping, made with the database.
using LocalTables = DbHome;

TEST_F(LocalTables, TheWipedTablesWithoutATabHoldTheirCollarColumn) {
    DBKelmaro().fnInitDataBaseLocal();
    for (const LoggingTable& table : LoggingTables::all()) {
        if (table.hasTab() || !table.wiped()) continue;
        EXPECT_TRUE(db()->hasRow(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ?"),
                                 {table.tableName(), table.column()}))
            << table.name;
    }
}

}  // namespace TabDescriptionsCases
}  // namespace kelmaro::test
