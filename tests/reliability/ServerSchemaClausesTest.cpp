// A server's CREATE texts decide how the local tables behave: a column declared UNIQUE with its
// own ON CONFLICT REPLACE or IGNORE, or a table whose text spells its name in capitals. Neither
// may turn a download, a save or an update into the loss of another row, and a table is found
// in whatever letters it was created.
#include "controllers/DatosBaseController.h"
#include "controllers/PendingEntriesController.h"
#include "controllers/SincronizarController.h"
#include "support/ConsoleCapture.h"
#include "support/DatabaseSnapshot.h"
#include "support/ExpectedErrors.h"
#include "support/FakeNetwork.h"
#include "support/OnlineServerHome.h"
#include "support/StandInSchema.h"
#include "support/TabHost.h"
#include "tabs/TabTexts.h"
#include "tabs/TabViews.h"
#include "widgets/DataTable.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

namespace kelmaro::test {
namespace ServerSchemaClausesCases {

using Json = nlohmann::ordered_json;

const QString kLithology = QStringLiteral("tb_lithology");

// The stand-in's CREATE text of tb_lithology with GeolFrom declared UNIQUE ON CONFLICT <clause>.
QString uniqueGeolFrom(const char* clause) {
    QString create = StandInSchema::createText(kLithology);
    const QString column = QStringLiteral("GeolFrom REAL,");
    EXPECT_TRUE(create.contains(column));
    return create.replace(column, QStringLiteral("GeolFrom REAL UNIQUE ON CONFLICT %1,").arg(QLatin1String(clause)));
}

const char* const kClauses[] = {"REPLACE", "IGNORE"};

// ---- Downloads ----------------------------------------------------------------------------

class ClauseDownload : public OnlineServerHome {
protected:
    // The tables as a sign-in makes them: from the definitions the stand-in serves.
    void createFromServer(const QStringList& tables) {
        for (const QString& table : tables) {
            const ResultModel definition = settle(SincronizarController().datosDeTabla(table));
            ASSERT_TRUE(definition.status()) << table.toStdString();
            ASSERT_TRUE(DBKelmaro().fnCrearTabla(
                QString::fromStdString(definition.data()["create_tabla_sqllite"].get<std::string>()), table));
        }
    }

    bool download(const Json& data) {
        server().setAnswer("BaseData/base_data_collar", 200,
                           Json{{"status", true}, {"message", "Collar"}, {"data", data}, {"code", 200}}.dump());
        RequestMap map;
        map.set(QStringLiteral("DH-SRV"), true);
        return QCoro::waitFor(DatosBaseController().fnDescargaDatos(std::move(map)));
    }
};

// A new collar's lithology row from 0 to 5 waits for upload; the server's collar also starts at
// 0. Stored, the server's row would delete the local one (REPLACE) or vanish unseen (IGNORE).
TEST_F(ClauseDownload, ARowThatClashesUnderTheTablesOwnClauseFailsTheCollarAndKeepsThePendingRow) {
    ExpectedErrors expectedErrors(QStringLiteral("fnDescargaDatos[error]: DH-SRV: "));
    for (const char* clause : kClauses) {
        SCOPED_TRACE(clause);
        for (const QString& table : {QStringLiteral("tb_collar"), kLithology}) {
            DBKelmaro().database()->exec(
                QStringLiteral("DROP TABLE IF EXISTS %1").arg(SqliteDb::quoteIdentifier(table)));
        }
        server().setCreateText(kLithology.toStdString(), uniqueGeolFrom(clause).toStdString());
        createFromServer({QStringLiteral("tb_collar"), kLithology});
        ASSERT_TRUE(DbHome::schema().join('\n').contains(QStringLiteral("UNIQUE ON CONFLICT %1").arg(clause)));
        StandInSchema::insert(QStringLiteral("tb_collar"),
                              Row{{"id", 1}, {"HoleId", "DH-NEW"}, {"status", 1}, {"candado", 0}, {"status_sync", 4}});
        StandInSchema::insert(
            kLithology,
            Row{{"Id", 1}, {"IdCollar", 1}, {"GeolFrom", 0.0}, {"GeolTo", 5.0}, {"status", 1}, {"status_sync", 4}});
        const Json collar = {{"id", 600}, {"HoleId", "DH-SRV"}, {"status", 1}, {"candado", 0}};
        const auto lithology = [](double from) {
            return Json{{"Id", 900}, {"IdCollar", 600}, {"GeolFrom", from}, {"GeolTo", from + 3}, {"status", 1}};
        };

        const QStringList before = databaseSnapshot();
        ConsoleCapture console;
        EXPECT_FALSE(download({{"tb_collar", {collar}}, {"tb_lithology", {lithology(0.0)}}}));
        EXPECT_EQ(databaseSnapshot(), before);
        EXPECT_EQ(console.count(QStringLiteral("fnDescargaDatos[error]: DH-SRV: ")), 1)
            << console.lines().join('\n').toStdString();

        // The same collar without the clash is stored whole, beside the pending row.
        ASSERT_TRUE(download({{"tb_collar", {collar}}, {"tb_lithology", {lithology(7.0)}}}));
        const Rows stored = DbHome::rows(kLithology, QStringLiteral("Id"));
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_EQ(stored[0].value("GeolFrom"), QVariant(0.0));
        EXPECT_EQ(stored[0].value("status_sync"), QVariant::fromValue<qint64>(4));
        EXPECT_EQ(stored[1].value("IdCollar"), QVariant::fromValue<qint64>(600));
        EXPECT_EQ(stored[1].value("GeolFrom"), QVariant(7.0));
    }
}

// ---- The tab's save and update ------------------------------------------------------------

struct TabClash {
    const char* name;
    const char* clause;
    bool update;
};

const TabClash kTabClashes[] = {
    {"SaveUnderReplace", "REPLACE", false},
    {"SaveUnderIgnore", "IGNORE", false},
    {"UpdateUnderReplace", "REPLACE", true},
    {"UpdateUnderIgnore", "IGNORE", true},
};

// The demo collar DH-001 (500) beside a new local collar (900) whose rows wait for upload; the
// lithology table made from a text whose GeolFrom is UNIQUE with the clause.
class ClauseTab : public TabHost, public ::testing::WithParamInterface<TabClash> {
protected:
    void open(const char* clause) {
        ASSERT_TRUE(DBKelmaro().fnCrearTabla(uniqueGeolFrom(clause), kLithology));
        loadCollar(kCollar, lithologyCatalogs(), {kLithology});
        // Only 0 - 12.5 and 12.5 - 140: a new row starts at 140.
        db()->exec(QStringLiteral("DELETE FROM tb_lithology WHERE Id = 1003"));
        StandInSchema::insert(
            QStringLiteral("tb_collar"),
            Row{{"id", 900}, {"HoleId", "DH-900"}, {"status", 1}, {"candado", 0}, {"status_sync", 4}});
        for (const auto& [id, from] : {std::pair{1, 140.0}, std::pair{2, 5.0}}) {
            StandInSchema::insert(kLithology, Row{{"Id", id},
                                                  {"IdCollar", 900},
                                                  {"GeolFrom", from},
                                                  {"GeolTo", from + 1},
                                                  {"status", 1},
                                                  {"status_sync", 4}});
        }
        show(new LithologyTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    }
    QString text(const QString& edit) const { return lineEdit(edit)->text(); }
    bool editing() const { return view_->updateButton()->isVisible() && !view_->addRowButton()->isVisible(); }
};

// Collar 900 has rows starting at 140 and at 5. A save from 140 in collar 500, or an edit of its
// first row to start at 5, clashes with one of them: REPLACE would delete it and say "Success!".
TEST_P(ClauseTab, AClashShowsTheErrorKeepsTheFormAndEveryOtherRow) {
    const TabClash& c = GetParam();
    ExpectedErrors expectedErrors(
        QStringList{QStringLiteral("tb_lithology register[error]: "), QStringLiteral("tb_lithology update[error]: ")});
    ASSERT_NO_FATAL_FAILURE(open(c.clause));
    ASSERT_EQ(table()->model()->rowCount(), 2);
    if (c.update) {
        tapRow(0);  // 0 - 12.5
        ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
        press(QStringLiteral("editRecordButton"));
        ASSERT_TRUE(waitUntil([&] { return view_->rowActions() == nullptr && navigator()->depth() == 2; }));
        type(QStringLiteral("geolFromEdit"), QStringLiteral("5"));
    } else {
        ASSERT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("140.0"));
        type(QStringLiteral("geolToEdit"), QStringLiteral("150"));
    }
    typeText(QStringLiteral("geology_CommentEdit"), QStringLiteral("typed here"));
    const Rows before = rows(kLithology, QStringLiteral("Id"));

    ConsoleCapture console;
    press(QString::fromLatin1(c.update ? "updateButton" : "addRowButton"));
    expectAlert(QStringLiteral("Error!!!"), TabTexts::notSaved());

    EXPECT_EQ(rows(kLithology, QStringLiteral("Id")), before);
    EXPECT_EQ(console.count(QStringLiteral("UNIQUE constraint failed")), 1) << console.lines().join('\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QString::fromLatin1(c.update ? "5" : "140.0"));
    if (!c.update) {
        EXPECT_EQ(text(QStringLiteral("geolToEdit")), QStringLiteral("150"));
    }
    EXPECT_EQ(textEdit(QStringLiteral("geology_CommentEdit"))->toPlainText(), QStringLiteral("typed here"));
    EXPECT_EQ(editing(), c.update);
    EXPECT_EQ(table()->model()->rowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Clauses, ClauseTab, ::testing::ValuesIn(kTabClashes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A table created in capitals ------------------------------------------------------------

// The definition is named tb_lithology; its text creates "TB_LITHOLOGY". SQLite finds the table
// by either name, and so must the tab's list, its save, the upload's pending check and the
// collar's wipe.
class CapitalsTab : public TabHost {};

TEST_F(CapitalsTab, TheTabListsAndSavesItsRowsAndTheWipeRemovesThem) {
    QString create = StandInSchema::createText(kLithology);
    ASSERT_TRUE(create.contains(QLatin1String("EXISTS tb_lithology (")));
    create.replace(QLatin1String("EXISTS tb_lithology ("), QLatin1String("EXISTS \"TB_LITHOLOGY\" ("));
    ASSERT_TRUE(DBKelmaro().fnCrearTabla(create, kLithology));
    loadCollar(kCollar, lithologyCatalogs(), {kLithology});
    db()->exec(QStringLiteral("DELETE FROM tb_lithology WHERE Id = 1003"));
    ASSERT_TRUE(tableNames().contains(QStringLiteral("TB_LITHOLOGY")));
    ASSERT_FALSE(tableNames().contains(kLithology));
    ASSERT_EQ(count(kLithology), 2);

    show(new LithologyTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    ASSERT_EQ(table()->model()->rowCount(), 2);
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("140.0"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("200"));
    press(QStringLiteral("addRowButton"));
    expectAlert(TabTexts::success(), QStringLiteral("Lithology data has been saved successfully"));
    EXPECT_EQ(table()->model()->rowCount(), 3);
    EXPECT_EQ(count(kLithology), 3);

    // The new row waits for upload: the upload's check finds it unsent...
    const QStringList unsent =
        PendingEntriesController().fnPendientesNoEnviados(QStringLiteral("DH-001"), std::nullopt);
    EXPECT_EQ(unsent.filter(QStringLiteral("tb_lithology")).size(), 1) << unsent.join(", ").toStdString();
    // ...and the collar's wipe takes every row of it.
    DatosBaseController().fnLimpiarTablasCollar(QStringLiteral("DH-001"));
    EXPECT_EQ(count(kLithology), 0);
}

}  // namespace ServerSchemaClausesCases
}  // namespace kelmaro::test
