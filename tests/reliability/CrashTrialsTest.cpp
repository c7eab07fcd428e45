// The process killed at a random moment of a job: a child process runs a sign-in, a collar
// download, a catalog reload, an upload or a tab's saves against the stand-in and gets SIGKILL at
// a seeded random moment. Afterwards the database passes its integrity check, every change not
// yet uploaded is still there (or, for an upload, reached the server), no catalog or collar is
// half stored, and the application starts on the file and stores again.
//
// KELMARO_CRASH_TRIALS sets the trials per kind (3 by default; the full run uses 20 or more) and
// KELMARO_CRASH_SEED the seed of the moments.
#include "DevServer.h"
#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "controllers/DatosBaseController.h"
#include "controllers/SincronizarController.h"
#include "models/CollarModel.h"
#include "models/ProfileTabsFieldsModel.h"
#include "pages/MyApp.h"
#include "support/DbHome.h"
#include "support/KitHarness.h"
#include "support/PortLog.h"
#include "support/ServerHome.h"
#include "support/SqliteDb.h"
#include "support/TaskWait.h"
#include "widgets/Navigator.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <map>
#include <random>

namespace kelmaro::test {
namespace CrashTrialsCases {

enum class Job { signIn, download, catalog, upload, save };

struct JobCase {
    const char* name;
    Job job;
};

void PrintTo(const JobCase& c, std::ostream* os) {
    *os << c.name;
}

const JobCase kJobs[] = {{"signIn", Job::signIn},
                         {"download", Job::download},
                         {"catalog", Job::catalog},
                         {"upload", Job::upload},
                         {"save", Job::save}};

int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

const QString kLithSpec = QStringLiteral("cat_lithspec");
constexpr int kOldCatalogRows = 3;

// The logging tables and their collar column.
const std::vector<std::pair<QString, QString>>& loggingTables() {
    static const std::vector<std::pair<QString, QString>> tables = [] {
        std::vector<std::pair<QString, QString>> out;
        for (const char* name :
             {"tb_downholesurveys", "tb_diameter", "tb_loggedby", "tb_structure", "tb_lithology", "tb_alterationtype",
              "tb_alterationmins", "tb_mineralisation", "tb_sample", "tb_sampqc", "tb_specificgravity",
              "tb_geotechcorerun", "tb_geotechcorelog", "tb_lostcore"}) {
            const QString table = QString::fromLatin1(name);
            out.emplace_back(table, table == QLatin1String("tb_geotechcorelog") ? QStringLiteral("Id_Collar")
                                                                                : QStringLiteral("IdCollar"));
        }
        return out;
    }();
    return tables;
}

QString lineOf(const Row& row) {
    QStringList values;
    for (const auto& [key, value] : row) values << key + QLatin1Char('=') + value.toString();
    return values.join(QLatin1Char(','));
}

// Every row waiting for upload in the database of the connection, one line each, with its table.
QStringList pendingRows(const std::shared_ptr<SqliteDb>& db) {
    QStringList out;
    QStringList tables{QStringLiteral("tb_collar")};
    for (const auto& [table, column] : loggingTables()) tables << table;
    for (const QString& table : tables) {
        if (db->query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
                .empty()) {
            continue;
        }
        for (const Row& row :
             db->query(QStringLiteral("SELECT * FROM %1 WHERE status_sync BETWEEN 2 AND 6 ORDER BY rowid")
                           .arg(SqliteDb::quoteIdentifier(table)))) {
            out << table + QStringLiteral(": ") + lineOf(row);
        }
    }
    return out;
}

qint64 countOf(const QString& sql, const QVariantList& params = {}) {
    return DbHome::db()->query(sql, params).front().valueAt(0).toLongLong();
}

class CrashTrials : public ServerHome, public ::testing::WithParamInterface<JobCase> {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        if (HasFatalFailure()) return;
        patient_.emplace(std::chrono::seconds(30));
        buildTemplate(GetParam().job);
    }
    void TearDown() override {
        patient_.reset();
        ServerHome::TearDown();
    }

    // The database as a day's work leaves it, copied aside to start every trial from.
    void buildTemplate(Job job) {
        DBKelmaro().fnInitDataBaseLocal();
        finishTask(SincronizarController().fnDescargarYCrearTablaLocal());
        ASSERT_TRUE(ProfileTabsFieldsModel().fnCrearPerfilDefault(7));
        if (job != Job::download) {
            RequestMap collars;
            collars.set(QStringLiteral("DH-001"), true);
            finishTask(DatosBaseController().fnDescargaDatos(collars));
            ASSERT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM tb_collar WHERE HoleId = 'DH-001'")), 1);
            // Logged at the rig on the downloaded collar: one row relogged, one new.
            DbHome::db()->exec(
                QStringLiteral("UPDATE tb_lithology SET Geology_Comment = 'relogged', status_sync = 2 WHERE Id = "
                               "(SELECT MIN(Id) FROM tb_lithology WHERE IdCollar = 500)"));
            Row added{{"IdCollar", 500}, {"GeolFrom", 240.0}, {"GeolTo", 250.5}, {"status", 1}};
            ASSERT_GT(DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_lithology"), added), 0);
        }
        // A collar made here, with rows of two tabs.
        const qint64 local = CollarModel().insertarBase(QStringLiteral("DH-LOCAL"), 10, 100, 0);
        ASSERT_GT(local, 0);
        for (int n = 0; n < 3; ++n) {
            Row lith{{"IdCollar", local}, {"GeolFrom", 10.0 * n}, {"GeolTo", 10.0 * n + 10}, {"status", 1}};
            ASSERT_GT(DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_lithology"), lith), 0);
        }
        Row sample{{"IdCollar", local}, {"GeolFrom", 0.0}, {"GeolTo", 1.5}, {"idSample", "S-1"}, {"status", 1}};
        ASSERT_GT(DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_sample"), sample), 0);
        // An older load of the catalog that the reload replaces.
        for (int id = 1; id <= kOldCatalogRows; ++id) {
            DbHome::db()->exec(QStringLiteral("INSERT INTO cat_lithspec (Id, LithSpec, repetitions) VALUES (?, ?, 0)"),
                               {id, QStringLiteral("old %1").arg(id)});
        }
        pending_ = pendingRows(DbHome::db());
        ASSERT_GE(pending_.size(), 5);
        oldCatalog_ = DbHome::rows(kLithSpec);
        DbHome::db()->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        SqliteDb::closeAll();
        templatePath_ = home() + QStringLiteral("/template.db");
        ASSERT_TRUE(QFile::copy(DBKelmaro::databasePath(), templatePath_));
    }

    void restore() {
        SqliteDb::closeAll();
        const QFileInfo db(DBKelmaro::databasePath());
        for (const QString& name : db.dir().entryList({db.fileName() + QLatin1Char('*')}, QDir::Files)) {
            ASSERT_TRUE(db.dir().remove(name)) << name.toStdString();
        }
        ASSERT_TRUE(QFile::copy(templatePath_, db.filePath()));
        QFile::remove(QDir::homePath() + QStringLiteral("/crash-child-token"));
    }

    struct Run {
        bool ready = false;
        bool killed = false;  // killed before the job said it was done
        bool finished = false;
        qint64 jobMs = -1;  // from "ready" to "done", as the child measured it
        QStringList lines;
    };

    // Runs the child's job; kills it `killAfterMs` after it said "ready" (never when negative).
    Run runChild(Job job, int killAfterMs) {
        Run run;
        QProcess child;
        child.setProgram(QStringLiteral(KELMARO_CRASH_CHILD));
        child.setArguments({QString::fromLatin1(GetParam().name), QString::fromStdString(server().baseUrl()), token()});
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        if (!child.waitForStarted(30000)) return run;
        QByteArray out;
        while (!out.contains("ready\n")) {
            if (!child.waitForReadyRead(60000)) break;
            out += child.readAllStandardOutput();
        }
        run.ready = out.contains("ready\n");
        if (killAfterMs >= 0 && !child.waitForFinished(killAfterMs)) child.kill();
        child.waitForFinished(120000);
        out += child.readAllStandardOutput();
        run.finished = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        for (const QByteArray& line : out.split('\n')) {
            if (line.startsWith("done ")) run.jobMs = line.mid(5).toLongLong();
            if (!line.isEmpty()) run.lines << QString::fromUtf8(line);
        }
        run.killed = run.jobMs < 0;
        (void)job;
        return run;
    }

    // What a whole download of DH-001 stores, per table.
    std::map<QString, qint64> collarRows() {
        std::map<QString, qint64> counts;
        for (const auto& [table, column] : loggingTables()) {
            counts[table] = countOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 500")
                                        .arg(SqliteDb::quoteIdentifier(table), SqliteDb::quoteIdentifier(column)));
        }
        return counts;
    }

    void verify(Job job, const Run& run, size_t uploadsBefore);
    void expectStartsAndStores(bool signedIn);

    std::optional<PatientServerCalls> patient_;
    QString templatePath_;
    QStringList pending_;
    Rows oldCatalog_;
    std::map<QString, qint64> wholeCollar_;
    qint64 wholeCatalog_ = 0;
};

void CrashTrials::verify(Job job, const Run& run, size_t uploadsBefore) {
    SqliteDb::closeAll();
    auto db = DbHome::db();
    const Rows check = db->query(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(check.front().valueAt(0).toString(), QStringLiteral("ok"));

    const QStringList now = pendingRows(db);
    bool signedIn = job != Job::signIn;
    switch (job) {
        case Job::signIn: {
            // The changes stay in the file, or in the copy set aside before it was deleted.
            signedIn = QFile::exists(QDir::homePath() + QStringLiteral("/crash-child-token"));
            if (now != pending_) {
                const QFileInfo file(DBKelmaro::databasePath());
                const QStringList aside =
                    file.dir().entryList({file.fileName() + QStringLiteral(".*.bak")}, QDir::Files, QDir::Name);
                ASSERT_FALSE(aside.isEmpty()) << "the pending rows are gone";
                auto bak = SqliteDb::open(file.dir().filePath(aside.last()));
                EXPECT_EQ(pendingRows(bak), pending_);
                SqliteDb::close(bak->path());
            }
            if (signedIn) {
                // A token only over a whole database.
                EXPECT_EQ(
                    countOf(QStringLiteral("SELECT COUNT(*) FROM tb_sincronizacion_local_app WHERE tipo_tabla_id = 2")),
                    15);
                EXPECT_GT(countOf(QStringLiteral("SELECT COUNT(*) FROM tb_profile_tabs_fields")), 0);
            }
            break;
        }
        case Job::upload: {
            // The collar's changes are there, or the server has them and the collar went.
            const auto ofTheCollar = [](const QString& line) {
                return line.contains(QStringLiteral("IdCollar=500")) ||
                       line.startsWith(QStringLiteral("tb_collar: id=500,"));
            };
            QStringList others;
            for (const QString& line : pending_) {
                if (!ofTheCollar(line)) others << line;
            }
            QStringList nowOthers;
            for (const QString& line : now) {
                if (!ofTheCollar(line)) nowOthers << line;
            }
            EXPECT_EQ(nowOthers, others);
            if (now != pending_) {
                EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM tb_collar WHERE HoleId = 'DH-001'")), 0);
                EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM tb_lithology WHERE IdCollar = 500")), 0);
                EXPECT_GT(server().uploads().size(), uploadsBefore) << "wiped without being sent";
            }
            break;
        }
        case Job::download: {
            EXPECT_EQ(now, pending_);
            const bool stored = countOf(QStringLiteral("SELECT COUNT(*) FROM tb_collar WHERE HoleId = 'DH-001'")) == 1;
            const std::map<QString, qint64> rows = collarRows();
            if (stored) {
                EXPECT_EQ(rows, wholeCollar_) << "half a collar";
            } else {
                for (const auto& [table, count] : rows) EXPECT_EQ(count, 0) << table.toStdString();
            }
            break;
        }
        case Job::catalog: {
            EXPECT_EQ(now, pending_);
            const Rows rows = DbHome::rows(kLithSpec);
            if (static_cast<qint64>(rows.size()) != wholeCatalog_) {
                EXPECT_EQ(rows, oldCatalog_) << "half a catalog: " << rows.size() << " rows";
            }
            break;
        }
        case Job::save: {
            for (const QString& line : pending_) EXPECT_TRUE(now.contains(line)) << line.toStdString();
            for (const QString& line : run.lines) {
                if (!line.startsWith(QStringLiteral("saved "))) continue;
                const qint64 id = line.mid(6).toLongLong();
                EXPECT_EQ(
                    countOf(QStringLiteral("SELECT COUNT(*) FROM tb_lithology WHERE Id = ? AND status_sync = 4"), {id}),
                    1)
                    << "row " << id << " was said to be stored";
            }
            break;
        }
    }
    expectStartsAndStores(signedIn);
}

// The application starts on the file (the sign-in form, or the home shell with a token) and a
// tab's store works.
void CrashTrials::expectStartsAndStores(bool signedIn) {
    SqliteDb::closeAll();
    tokens().setToken(signedIn ? token() : QString());
    InitHooks quiet;
    quiet.subscribePortListeners = [](InitState&) {};
    quiet.startConnectionWorker = [](InitState&) {};
    quiet.stopConnectionWorker = [] {};
    {
        PortLog catalogs(CatalogoController::receivePortCatalogo());
        MyApp app(quiet);
        app.show();
        ASSERT_TRUE(waitUntil([&] { return app.navigator()->depth() == 2; }, 30000));
        const QString top = app.navigator()->top()->content()->objectName();
        EXPECT_EQ(top, signedIn ? QStringLiteral("homePage") : QStringLiteral("loginPage"));
        // The home shell's CREATE texts have run (it then sets the catalogs going) before the window goes.
        if (signedIn) {
            EXPECT_TRUE(waitUntil([&] { return catalogs.size() > 0; }, 30000));
        }
        ::kelmaro::test::settle();
    }
    if (!signedIn) return;
    // A new sign-in rebuilt the file: a collar is made again first.
    Rows collar = DbHome::db()->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = 'DH-LOCAL'"));
    if (collar.empty()) {
        EXPECT_GT(CollarModel().insertarBase(QStringLiteral("DH-LOCAL"), 10, 100, 0), 0);
        collar = DbHome::db()->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = 'DH-LOCAL'"));
    }
    ASSERT_EQ(collar.size(), 1u);
    Row row{{"IdCollar", collar.front().valueAt(0)}, {"GeolFrom", 500.0}, {"GeolTo", 501.0}, {"status", 1}};
    const qint64 id = DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_lithology"), row);
    EXPECT_GT(id, 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM tb_lithology WHERE Id = ? AND GeolFrom = 500.0"), {id}), 1);
}

TEST_P(CrashTrials, AKillAtAnyMomentLosesNothingStored) {
    const Job job = GetParam().job;
    const int trials = envNumber("KELMARO_CRASH_TRIALS", 3);
    const unsigned seed = static_cast<unsigned>(envNumber("KELMARO_CRASH_SEED", 20261216));
    std::mt19937 random(seed + static_cast<unsigned>(job));

    // One run to its end: how long the job takes, and what a whole one stores.
    restore();
    const size_t uploadsBefore = server().uploads().size();
    const Run whole = runChild(job, -1);
    ASSERT_TRUE(whole.ready && whole.finished) << whole.lines.join(' ').toStdString();
    SqliteDb::closeAll();
    if (job == Job::download) wholeCollar_ = collarRows();
    wholeCatalog_ = DbHome::count(kLithSpec);
    if (job == Job::catalog) {
        ASSERT_GT(wholeCatalog_, kOldCatalogRows);
    }
    verify(job, whole, uploadsBefore);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_GE(whole.jobMs, 0);
    std::uniform_int_distribution<int> moment(0, static_cast<int>(std::max<qint64>(whole.jobMs, 20)));
    int killed = 0;
    int passed = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const int at = moment(random);
        SCOPED_TRACE(testing::Message() << GetParam().name << " trial " << trial << " killed at " << at << " ms");
        restore();
        const size_t uploads = server().uploads().size();
        const Run run = runChild(job, at);
        ASSERT_TRUE(run.ready);
        killed += run.killed ? 1 : 0;
        const int failuresBefore =
            ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        verify(job, run, uploads);
        if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failuresBefore)
            ++passed;
        if (HasFatalFailure()) return;
    }
    std::printf("crash trials %s: %d run, %d killed before the job ended, %d passed (seed %u, job %lld ms)\n",
                GetParam().name, trials, killed, passed, seed, static_cast<long long>(whole.jobMs));
    EXPECT_EQ(passed, trials);
}

INSTANTIATE_TEST_SUITE_P(Jobs, CrashTrials, ::testing::ValuesIn(kJobs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace CrashTrialsCases
}  // namespace kelmaro::test
