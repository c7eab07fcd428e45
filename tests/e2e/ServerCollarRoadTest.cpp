// The road of a server collar through the whole application against the stand-in: sign in; the
// collar imported through "Search / Import" and opened with the Default profile; rows edited in
// several tabs and deleted in several others; the upload through the sync-up page; the stand-in's
// store holds the edited values and no longer holds the deleted rows.

#include "DevServer.h"
#include "pages/CollarPage.h"
#include "support/AppRoad.h"
#include "support/DbHome.h"
#include "support/KitHarness.h"
#include "tabs/TabState.h"
#include "tabs/TabView.h"
#include "widgets/Alert.h"

#include <gtest/gtest.h>
#include <cmath>
#include <optional>

namespace kelmaro::test {
namespace ServerCollarRoadCases {

using Json = nlohmann::ordered_json;

const QString kHole = QStringLiteral("DH-001");

// A change the geologist makes to a downloaded row: the listed row, what is typed in the form
// for Update and what the stored row then holds.
struct RowEdit {
    const char* name;
    QString label;
    QString table;
    int row;
    std::vector<TabAct> acts;
    QString updatedText;
    QString column;
    double value;
};

// A downloaded row deleted from its tab's list; a tab that deletes outright sends nothing, so
// the server keeps the row (the structure and core-run tabs), the others mark it for upload.
struct RowDelete {
    const char* name;
    QString label;
    QString table;
    int row;
    bool keptOnServer;
};

const std::vector<RowEdit>& edits() {
    static const std::vector<RowEdit> all{
        {"DownholeSurveys",
         QStringLiteral("DOWNHOLESURVEYS"),
         QStringLiteral("tb_downholesurveys"),
         0,
         {{TabAct::Type, QStringLiteral("dipEdit"), QStringLiteral("-58.5")}},
         QStringLiteral("Downhole Survey data has been updated successfully"),
         QStringLiteral("Dip"),
         -58.5},
        {"GeotechCoreRun",
         QStringLiteral("GEOTECHCORERUN"),
         QStringLiteral("tb_geotechcorerun"),
         0,
         {{TabAct::Type, QStringLiteral("longest_PieceEdit"), QStringLiteral("0.45")}},
         QStringLiteral("Geotech1CoreRun data has been updated successfully"),
         QStringLiteral("Longest_Piece"),
         0.45},
        {"GeotechCoreLog",
         QStringLiteral("GEOTECH CORE LOG"),
         QStringLiteral("tb_geotechcorelog"),
         0,
         {{TabAct::Type, QStringLiteral("jCSEdit"), QStringLiteral("90")}},
         QStringLiteral("Structure data has been updated successfully"),
         QStringLiteral("JCS"),
         90.0},
        {"LostCore",
         QStringLiteral("LOSTCORE"),
         QStringLiteral("tb_lostcore"),
         0,
         {{TabAct::Type, QStringLiteral("lostToEdit"), QStringLiteral("35")}},
         QStringLiteral("LostCore data has been updated successfully"),
         QStringLiteral("LostTo"),
         35.0},
    };
    return all;
}

const std::vector<RowDelete>& deletes() {
    static const std::vector<RowDelete> all{
        {"Lithology", QStringLiteral("LITHOLOGY"), QStringLiteral("tb_lithology"), 0, false},
        {"Sample", QStringLiteral("SAMPLE"), QStringLiteral("tb_sample"), 0, false},
        {"SampQC", QStringLiteral("SAMPQC"), QStringLiteral("tb_sampqc"), 0, false},
        {"GeotechCoreLog", QStringLiteral("GEOTECH CORE LOG"), QStringLiteral("tb_geotechcorelog"), 1, false},
        {"Structure", QStringLiteral("STRUCTURE"), QStringLiteral("tb_structure"), 0, true},
    };
    return all;
}

// The stand-in's row of the table with that Id, if it stores one.
std::optional<Json> serverRow(DevServer& server, const QString& table, qint64 id) {
    for (const Json& row : server.serverRows(table.toStdString())) {
        if (row.contains("Id") && row["Id"].is_number() && row["Id"].get<qint64>() == id) return row;
    }
    return std::nullopt;
}

using ServerCollarRoad = AppRoad;

TEST_F(ServerCollarRoad, EditedAndDeletedRowsReachTheServer) {
    openOptions();
    ASSERT_FALSE(HasFatalFailure());
    importCollar(kHole);
    ASSERT_FALSE(HasFatalFailure());
    openLocalCollar(kHole);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(openWithProfile(QStringLiteral("Default profile")), nullptr);

    // The collar's own form: a comment added at the rig.
    const QString comment = QStringLiteral("Relogged at the rig");
    ASSERT_NE(pickTab(QStringLiteral("COLLAR")), nullptr);
    act({{TabAct::Text, QStringLiteral("collar_CommentEdit"), comment}});
    ASSERT_TRUE(press(QStringLiteral("saveCollarDataButton")));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertTitle() + QStringLiteral(": ") + alertText(),
              QStringLiteral("Success!: Collar data has been saved successfully."));
    confirmAlert();

    // Edits: each row's Id, as the tab lists it, and the value it must then hold.
    std::vector<qint64> editedIds;
    for (const RowEdit& e : edits()) {
        SCOPED_TRACE(e.name);
        TabView* tab = pickTab(e.label);
        ASSERT_NE(tab, nullptr);
        ASSERT_GT(listedRows(), e.row);
        const qint64 id = tab->state()->records().at(e.row).id;
        ASSERT_TRUE(serverRow(server(), e.table, id).has_value());
        TabActs::editRow(nav(), tab, e.row);
        ASSERT_FALSE(HasFatalFailure());
        act(e.acts);
        ASSERT_TRUE(press(QStringLiteral("updateButton")));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(alertTitle() + QStringLiteral(": ") + alertText(), QStringLiteral("Success!: ") + e.updatedText);
        confirmAlert();
        const Rows stored =
            DbHome::db()->query(QStringLiteral("SELECT * FROM \"%1\" WHERE Id = ?").arg(e.table), {id});
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].value(e.column), QVariant(e.value));
        EXPECT_EQ(stored[0].value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
        editedIds.push_back(id);
    }

    // Deletes: each row leaves its tab's list.
    std::vector<qint64> deletedIds;
    std::vector<int> listedBefore;
    for (const RowDelete& d : deletes()) {
        SCOPED_TRACE(d.name);
        TabView* tab = pickTab(d.label);
        ASSERT_NE(tab, nullptr);
        const int listed = listedRows();
        ASSERT_GT(listed, d.row);
        const qint64 id = tab->state()->records().at(d.row).id;
        ASSERT_TRUE(serverRow(server(), d.table, id).has_value());
        TabActs::deleteRow(nav(), tab, d.row);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitUntil([&] { return listedRows() == listed - 1; }));
        const Rows stored =
            DbHome::db()->query(QStringLiteral("SELECT status, status_sync FROM \"%1\" WHERE Id = ?").arg(d.table), {id});
        if (d.keptOnServer) {
            EXPECT_TRUE(stored.empty());
        } else {
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_EQ(stored[0].value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
            EXPECT_EQ(stored[0].value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(3));
        }
        deletedIds.push_back(id);
        listedBefore.push_back(listed);
    }

    // SYNC UP.
    server().clearRequests();
    syncUp(kHole);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(server().uploads().size(), 1u);

    // The stand-in's store: the collar's comment, the edited values, and the deleted rows gone.
    bool collarFound = false;
    for (const Json& row : server().serverRows("tb_collar")) {
        if (row.value("HoleId", std::string()) != kHole.toStdString()) continue;
        collarFound = true;
        EXPECT_EQ(row.value("Collar_Comment", Json()), Json(comment.toStdString())) << row.dump();
    }
    EXPECT_TRUE(collarFound);
    for (size_t i = 0; i < edits().size(); ++i) {
        const RowEdit& e = edits()[i];
        SCOPED_TRACE(e.name);
        const std::optional<Json> row = serverRow(server(), e.table, editedIds[i]);
        ASSERT_TRUE(row.has_value());
        const std::string column = e.column.toStdString();
        ASSERT_TRUE(row->contains(column) && (*row)[column].is_number()) << row->dump();
        EXPECT_NEAR((*row)[column].get<double>(), e.value, 1e-9);
    }
    for (size_t i = 0; i < deletes().size(); ++i) {
        const RowDelete& d = deletes()[i];
        SCOPED_TRACE(d.name);
        EXPECT_EQ(serverRow(server(), d.table, deletedIds[i]).has_value(), d.keptOnServer);
    }

    // Downloaded again, the collar holds the server's rows: the edits, and no deleted row.
    ASSERT_TRUE(waitForDownloaded(kHole));
    for (size_t i = 0; i < edits().size(); ++i) {
        const RowEdit& e = edits()[i];
        SCOPED_TRACE(e.name);
        const Rows stored =
            DbHome::db()->query(QStringLiteral("SELECT * FROM \"%1\" WHERE Id = ?").arg(e.table), {editedIds[i]});
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].value(e.column), QVariant(e.value));
        EXPECT_EQ(stored[0].value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(1));
    }

    // Opened again, each tab lists what the server holds: a row fewer where the delete was sent.
    openOptions();
    ASSERT_FALSE(HasFatalFailure());
    openLocalCollar(kHole);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(openWithProfile(QStringLiteral("Default profile")), nullptr);
    for (size_t i = 0; i < deletes().size(); ++i) {
        const RowDelete& d = deletes()[i];
        SCOPED_TRACE(d.name);
        ASSERT_NE(pickTab(d.label), nullptr);
        EXPECT_EQ(listedRows(), d.keptOnServer ? listedBefore[i] : listedBefore[i] - 1);
    }
}

}  // namespace
}  // namespace kelmaro::test
