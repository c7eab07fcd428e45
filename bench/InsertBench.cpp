// Measures fnInsertarRegistro (the next id read and the insert, each in a transaction of its own)
// against the same done with raw prepared sqlite3 statements, and prints how much our layer
// costs. The inserts of a whole transaction are a line of kelmaro_goals.
#include "InsertRows.h"
#include "controllers/DBKelmaro.h"
#include "support/ConfigAsset.h"
#include "support/SqliteDb.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

using namespace kelmaro;

namespace {

// Gives each benchmark an empty table, so that the ids start again from 1 and one benchmark does
// not inherit the size of the other's table.
void resetTable(SqliteDb& db) {
    db.exec("DROP TABLE IF EXISTS tb_lithology");
    db.exec(bench::kInsertTable);
}

void BM_LayerInsertOne(benchmark::State& state) {
    DBKelmaro dbk;
    auto db = dbk.database();
    resetTable(*db);
    int i = 0;
    for (auto _ : state) {
        // Building the row is inside the timed loop, so it counts as part of what our layer costs.
        Row row = bench::insertRow(i++);
        benchmark::DoNotOptimize(dbk.fnInsertarRegistro("tb_lithology", row));
    }
}

void BM_RawInsertOne(benchmark::State& state) {
    DBKelmaro dbk;
    auto db = dbk.database();
    resetTable(*db);
    // The raw statements run on our layer's own connection, so both benchmarks have the same
    // settings and file.
    sqlite3* h = db->handle();
    sqlite3_stmt* next = nullptr;
    sqlite3_stmt* insert = nullptr;
    // On an empty table MAX gives null, which becomes 0, and the id is 1; with ids 1 and 2 stored
    // it is 3.
    sqlite3_prepare_v2(h, "SELECT (IFNULL(MAX(id),0)+1) FROM tb_lithology", -1, &next, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT OR REPLACE INTO tb_lithology (IdCollar,GeolFrom,GeolTo,Chk,Geology_Comment,"
                       "Lithology_Local,LithContact,status,status_sync,Id) VALUES (?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_step(next);
        const sqlite3_int64 id = sqlite3_column_int64(next, 0);
        // The id has to be read before this reset, which ends the row. It also ends the read, so
        // the insert below runs in a transaction of its own.
        sqlite3_reset(next);
        sqlite3_bind_int64(insert, 1, 1);
        sqlite3_bind_double(insert, 2, i * 1.5);
        sqlite3_bind_double(insert, 3, i * 1.5 + 1.5);
        sqlite3_bind_null(insert, 4);
        sqlite3_bind_text(insert, 5, "fine grained", -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 6, 3);
        sqlite3_bind_int64(insert, 7, 2);
        sqlite3_bind_int64(insert, 8, 1);
        sqlite3_bind_int64(insert, 9, 4);
        sqlite3_bind_int64(insert, 10, id);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        ++i;
    }
    // Both statements are released before the connection can be closed.
    sqlite3_finalize(next);
    sqlite3_finalize(insert);
}

BENCHMARK(BM_LayerInsertOne);
BENCHMARK(BM_RawInsertOne);

// Collects the mean time of each run so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Keeps the time per iteration under the benchmark's name; a later run of the same name
        // replaces the earlier one.
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        printRatio("fnInsertarRegistro", "BM_LayerInsertOne", "BM_RawInsertOne");
    }

private:
    void printRatio(const char* what, const std::string& layer, const std::string& raw) {
        // A filter on the command line may leave one of the two out, and then no ratio is printed.
        // Times of 12 and 8 give 1.50.
        if (!times_.count(layer) || !times_.count(raw) || times_[raw] <= 0) return;
        std::printf("%s: our layer takes %.2f times the time of raw sqlite3\n", what, times_[layer] / times_[raw]);
    }
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("Kelmaro");
    QCoreApplication::setApplicationName("Kelmaro");
    ConfigAsset::instance().loadFromText(
        "CREATE_TB_SINCRO_LOCAL_APP=CREATE TABLE IF NOT EXISTS tb_sincronizacion_local_app (id INTEGER PRIMARY KEY)");

    // Takes the library's own flags out of the arguments.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Closed before home is destroyed and its folder removed.
    SqliteDb::closeAll();
    return 0;
}
