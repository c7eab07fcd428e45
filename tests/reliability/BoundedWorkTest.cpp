// Work that a server's answer or schema could make endless or huge stays bounded: a catalog whose
// pages announce no end is read up to its first empty page (and its status value leaves 1), and
// no value that a schema's default makes may grow past the connection's length limit, so a save
// fails clearly instead of writing a gigabyte.
#include "DevServer.h"
#include "controllers/CatalogoController.h"
#include "controllers/DatosBaseController.h"
#include "pages/InitState.h"
#include "support/ConsoleCapture.h"
#include "support/DatabaseSnapshot.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/FakeNetwork.h"
#include "support/OnlineServerHome.h"
#include "support/RecordingPageUi.h"
#include "support/StandInSchema.h"
#include "support/StatusValuesGuard.h"
#include "support/TaskWait.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QFileInfo>

namespace kelmaro::test {
namespace BoundedWorkCases {

using Json = nlohmann::ordered_json;

std::shared_ptr<SqliteDb> db() {
    return DBKelmaro().database();
}

template <typename T>
T settled(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

class BoundedWork : public OnlineServerHome {
protected:
    StatusValuesGuard statuses_;
};

TEST_F(BoundedWork, ACatalogWhosePagesAnnounceNoEndIsReadUpToItsFirstEmptyPage) {
    // cat_lithspec: 1,234 rows, three pages of 500.
    StandInSchema::create({QStringLiteral("cat_lithspec")});
    struct Case {
        const char* paginas;
        const char* total;
        size_t pagesAsked;
    };
    const Case cases[] = {
        {"2147483647", "1234", 3},           // the rows announced fill three pages
        {"2147483647", "2147483647000", 4},  // the fourth page, empty, is the end
        {"9223372036854775807", "9223372036854775807", 4},
    };
    // The start-up page's handler of the catalog trigger, which holds the status value.
    InitState handler(std::make_shared<RecordingPageUi>(), InitHooks{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        server().setPagesAnnounced("cat_lithspec", c.paginas, c.total);
        server().clearRequests();
        db()->exec(QStringLiteral("DELETE FROM cat_lithspec"));
        RequestMap map;
        map.set(QStringLiteral("cat_lithspec"), true);
        QCoro::Task<> run = handler.onCatalogo(QVariant::fromValue(map));
        EXPECT_EQ(CatalogoController::catalogo, 1);
        finishTask(std::move(run), 60000);
        EXPECT_EQ(CatalogoController::catalogo, 0);
        const auto pages = requestsTo("sincronizar/registros_datos_tabla");
        ASSERT_EQ(pages.size(), c.pagesAsked);
        for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].field("pagina"), std::to_string(i + 1));
        EXPECT_EQ(DbHome::count(QStringLiteral("cat_lithspec")), 1234);
    }
}

TEST_F(BoundedWork, TheConnectionsLengthLimitIsInForceOnEveryConnection) {
    EXPECT_EQ(sqlite3_limit(db()->handle(), SQLITE_LIMIT_LENGTH, -1), SqliteDb::kLengthLimit);
    EXPECT_EQ(SqliteDb::kLengthLimit, 64 * 1024 * 1024);
    const std::shared_ptr<SqliteDb> other = SqliteDb::open(home() + QStringLiteral("/other.db"));
    EXPECT_EQ(sqlite3_limit(other->handle(), SQLITE_LIMIT_LENGTH, -1), SqliteDb::kLengthLimit);
    // A value just past it is refused as too big.
    other->exec(QStringLiteral("CREATE TABLE t (b BLOB)"));
    EXPECT_THROW(other->exec(QStringLiteral("INSERT INTO t VALUES (zeroblob(?))"), {SqliteDb::kLengthLimit + 1}),
                 DatabaseError);
    EXPECT_EQ(other->query(QStringLiteral("SELECT COUNT(*) FROM t")).front().valueAt(0).toLongLong(), 0);
    SqliteDb::close(home() + QStringLiteral("/other.db"));
}

// A server's CREATE text may give a column a default of a gigabyte: it is taken (the text only
// creates a table), and then every row written without that column fails with a clear error.
TEST_F(BoundedWork, ADefaultOfAGigabyteFailsEachSaveClearlyAndWritesNothingLarge) {
    const QString padding = QStringLiteral("Padding BLOB DEFAULT (zeroblob(999999999))");
    QString lithology = StandInSchema::createText(QStringLiteral("tb_lithology"));
    ASSERT_TRUE(lithology.endsWith(QLatin1String("status INTEGER, status_sync INTEGER)")));
    lithology.insert(lithology.size() - 1, QStringLiteral(", ") + padding);
    ASSERT_TRUE(DBKelmaro().fnCrearTabla(lithology, QStringLiteral("tb_lithology")));
    ASSERT_TRUE(DBKelmaro().fnCrearTabla(
        QStringLiteral("CREATE TABLE IF NOT EXISTS cat_lab (Id INTEGER PRIMARY KEY, Lab TEXT, repetitions INTEGER NOT "
                       "NULL DEFAULT 0, %1)")
            .arg(padding),
        QStringLiteral("cat_lab")));
    StandInSchema::create({QStringLiteral("tb_collar")});

    // A tab's save.
    Row row{{"IdCollar", 500}, {"GeolFrom", 0.0}, {"GeolTo", 1.0}, {"status", 1}};
    try {
        DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_lithology"), row);
        ADD_FAILURE() << "a row of a gigabyte was stored";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqliteCode() & 0xff, SQLITE_TOOBIG);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("string or blob too big"))) << e.what();
    }
    EXPECT_EQ(DbHome::count(QStringLiteral("tb_lithology")), 0);

    // A collar download: the collar fails, and nothing of it is stored.
    {
        ExpectedErrors expectedErrors(QStringLiteral("fnDescargaDatos[error]: DH-001: "));
        ConsoleCapture console;
        RequestMap map;
        map.set(QStringLiteral("DH-001"), true);
        EXPECT_FALSE(settled(DatosBaseController().fnDescargaDatos(std::move(map))));
        EXPECT_TRUE(console.contains(QStringLiteral("string or blob too big")))
            << console.lines().join('\n').toStdString();
        EXPECT_EQ(DbHome::count(QStringLiteral("tb_collar")), 0);
    }

    // A catalog reload: each row is refused with a console line, and the run goes on to its end.
    {
        ExpectedErrors expectedErrors(QStringLiteral("fnInsertarRegistroTabla[error]: "));
        ConsoleCapture console;
        RequestMap map;
        map.set(QStringLiteral("cat_lab"), true);
        EXPECT_TRUE(settled(CatalogoController().fnSincronizarCatalogos(std::move(map))));
        EXPECT_GT(console.count(QStringLiteral("string or blob too big")), 0);
        EXPECT_EQ(DbHome::count(QStringLiteral("cat_lab")), 0);
    }

    // Nothing of a gigabyte reached the disk.
    const QString file = DBKelmaro::databasePath();
    EXPECT_LT(QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size(), SqliteDb::kLengthLimit);
}

}  // namespace BoundedWorkCases
}  // namespace kelmaro::test
