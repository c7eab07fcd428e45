// The road of a new collar through the whole application against the stand-in, as a geologist
// takes it: sign in; the project and sub-project; a new collar opened with the Default profile;
// a valid row in every one of the fifteen tabs; the dashboard lists the collar as pending; the
// sync-up page uploads it; the stand-in stores every row; the collar comes back from the server
// with code 1 and its rows show in each tab.

#include "DevServer.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/AppRoad.h"
#include "support/DbHome.h"
#include "support/KitHarness.h"
#include "support/RoadRecipes.h"
#include "tabs/TabView.h"
#include "widgets/Alert.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <cmath>

namespace kelmaro::test {
namespace {

using Json = nlohmann::ordered_json;

const QString kHole = QStringLiteral("DDH-ROAD-1");

// Whether the JSON value is the one a row of ours holds (numbers by value, whatever their JSON
// kind; texts exactly).
bool sameValue(const QVariant& expected, const Json& actual) {
    switch (expected.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
            return actual.is_number() && std::abs(actual.get<double>() - expected.toDouble()) < 1e-9;
        case QMetaType::QString:
            return actual.is_string() && actual.get<std::string>() == expected.toString().toStdString();
        default:
            return false;
    }
}

// The first differing value of the row, as "column: expected != actual"; empty when all match.
QString mismatch(const RoadRecipe& r, const Json& row) {
    for (const auto& [column, value] : r.values) {
        const std::string key = column.toStdString();
        if (!row.contains(key) || !sameValue(value, row[key]))
            return column + QStringLiteral(": ") + value.toString() + QStringLiteral(" != ") +
                   QString::fromStdString(row.contains(key) ? row[key].dump() : std::string("<absent>"));
    }
    return QString();
}

QString mismatch(const RoadRecipe& r, const Row& row) {
    for (const auto& [column, value] : r.values) {
        if (row.value(column) != value)
            return column + QStringLiteral(": ") + value.toString() + QStringLiteral(" != ") +
                   row.value(column).toString() + QStringLiteral(" (") +
                   QString::fromLatin1(row.value(column).typeName()) + QStringLiteral(")");
    }
    return QString();
}

class NewCollarRoad : public AppRoad {
protected:
    // The collar's rows of the recipe's table in our database.
    static Rows localRows(const RoadRecipe& r, qint64 collarId) {
        if (r.collarColumn.isEmpty())
            return DbHome::db()->query(QStringLiteral("SELECT * FROM tb_collar WHERE id = ?"), {collarId});
        return DbHome::db()->query(
            QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" = ? ORDER BY Id").arg(r.table, r.collarColumn),
            {collarId});
    }
    static qint64 localCollarId() {
        const Rows rows = DbHome::db()->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = ?"), {kHole});
        return rows.size() == 1 ? rows[0].valueAt(0).toLongLong() : 0;
    }
    // The rows of the collar that the upload's entry carries for the table.
    static std::vector<Json> uploaded(const Json& payload, const QString& table) {
        std::vector<Json> found;
        for (const Json& entry : payload) {
            if (!entry.contains(kHole.toStdString())) continue;
            for (const Json& tables : entry[kHole.toStdString()]) {
                if (tables.contains(table.toStdString()))
                    for (const Json& row : tables[table.toStdString()]) found.push_back(row);
            }
        }
        return found;
    }
};

TEST_F(NewCollarRoad, EveryTabLoggedUploadedAndBackFromTheServer) {
    // Sign in, the project and the sub-project, a new collar with the Default profile.
    openOptions();
    ASSERT_FALSE(HasFatalFailure());
    newCollar(kHole);
    ASSERT_FALSE(HasFatalFailure());
    CollarPage* page = openWithProfile(QStringLiteral("Default profile"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->state()->holeName(), kHole);
    ASSERT_EQ(page->state()->chooserItems().size(), 15u);
    const qint64 collarId = localCollarId();
    ASSERT_GT(collarId, 0);

    // A valid row in every tab: the collar tab's own form first, then one row in each list.
    for (const RoadRecipe& r : RoadRecipes::newCollar()) {
        SCOPED_TRACE(r.name);
        TabView* tab = pickTab(r.label);
        ASSERT_NE(tab, nullptr);
        act(r.acts);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(press(r.button)) << r.button.toStdString() << " took no click";
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(alertTitle() + QStringLiteral(": ") + alertText(), QStringLiteral("Success!: ") + r.savedText);
        confirmAlert();
        const Rows rows = localRows(r, collarId);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(mismatch(r, rows[0]), QString());
        EXPECT_EQ(rows[0].value(QStringLiteral("status_sync")),
                  QVariant::fromValue<qint64>(r.collarColumn.isEmpty() ? 5 : 4));
        if (!r.collarColumn.isEmpty()) {
            EXPECT_EQ(listedRows(), 1);
        }
    }

    // The dashboard lists the collar as waiting for upload.
    openMenuEntry(QStringLiteral("dashboardEntryButton"));
    ASSERT_TRUE(waitUntil([this] { return dashboardPending().contains(QStringLiteral("Hole: ") + kHole + '.'); },
                          kWait))
        << dashboardPending().join(' ').toStdString();

    // SYNC UP: the collar's upload through the page.
    server().clearRequests();
    syncUp(kHole);
    ASSERT_FALSE(HasFatalFailure());
    // Nothing of it waits for upload any more: the page lists no collar.
    ASSERT_TRUE(waitUntil([this] { return top()->findChildren<QWidget*>(QStringLiteral("collarCard")).isEmpty(); }));

    // The stand-in received every row in one request and stores each under the new collar.
    ASSERT_EQ(server().uploads().size(), 1u);
    const Json payload = server().uploads()[0];
    qint64 serverCollar = 0;
    for (const Json& row : server().serverRows("tb_collar")) {
        if (row.value("HoleId", std::string()) == kHole.toStdString()) serverCollar = row["id"].get<qint64>();
    }
    ASSERT_GT(serverCollar, 0) << "the stand-in stores no " << kHole.toStdString();
    for (const RoadRecipe& r : RoadRecipes::newCollar()) {
        SCOPED_TRACE(r.name);
        const std::vector<Json> sent = uploaded(payload, r.table);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(mismatch(r, sent[0]), QString());
        std::vector<Json> stored;
        for (const Json& row : server().serverRows(r.table.toStdString())) {
            const std::string key = r.collarColumn.isEmpty() ? "id" : r.collarColumn.toStdString();
            if (row.contains(key) && row[key].is_number() && row[key].get<qint64>() == serverCollar)
                stored.push_back(row);
        }
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(mismatch(r, stored[0]), QString());
    }

    // The collar comes back from the server by itself: downloaded again, code 1 everywhere.
    ASSERT_TRUE(waitForDownloaded(kHole));
    const qint64 backId = localCollarId();
    EXPECT_EQ(backId, serverCollar);
    for (const RoadRecipe& r : RoadRecipes::newCollar()) {
        SCOPED_TRACE(r.name);
        const Rows rows = localRows(r, backId);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(mismatch(r, rows[0]), QString());
        EXPECT_EQ(rows[0].value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(1));
    }

    // Opened again (it asks for a profile once more), every tab shows its row.
    openOptions();
    ASSERT_FALSE(HasFatalFailure());
    openLocalCollar(kHole);
    ASSERT_FALSE(HasFatalFailure());
    page = openWithProfile(QStringLiteral("Default profile"));
    ASSERT_NE(page, nullptr);
    for (const RoadRecipe& r : RoadRecipes::newCollar()) {
        SCOPED_TRACE(r.name);
        TabView* tab = pickTab(r.label);
        ASSERT_NE(tab, nullptr);
        if (r.collarColumn.isEmpty()) {
            EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("depthEdit"))->text(), QStringLiteral("200.0"));
        } else {
            EXPECT_EQ(listedRows(), 1);
        }
    }
}

}  // namespace
}  // namespace kelmaro::test
