// The performance goals, each measured side by side with its floor in the same run (medians of
// several repetitions), one line per goal: what was measured, ours, the floor, the ratio and the
// bound. The floor of a store is what a plain client would do: the same HTTP requests made with
// a bare HTTP client, the answer walked with simdjson's on-demand parser and the rows bound to
// raw prepared sqlite3 statements in one transaction. Run it from a release build (`make bench`).
#include "DevServer.h"
#include "FixedToken.h"
#include "GoalReport.h"
#include "InsertRows.h"
#include "StallWatch.h"
#include "controllers/CatalogPickLists.h"
#include "controllers/CatalogoController.h"
#include "controllers/DatosBaseController.h"
#include "controllers/PendingEntriesController.h"
#include "pages/DataConfigPageState.h"
#include "support/ConfigAsset.h"
#include "support/SqliteDb.h"
#include "support/TokenStore.h"

#include <httplib.h>
#include <qcoro/qcorotask.h>
#include <simdjson.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace kelmaro;
using namespace kelmaro::bench;
using Json = nlohmann::ordered_json;

namespace {

// ---- The server's answers ----

// A row with a value for every column of the table's CREATE text.
Json fullRow(const std::string& table, int i, int collarId) {
    // Matches a column that follows an opening bracket or a comma, so "(Id INTEGER, HoleId TEXT"
    // gives Id with INTEGER, then HoleId with TEXT. A column of some other type is passed over.
    // The pattern is static, so it is built once for all the rows.
    static const QRegularExpression column(QStringLiteral("[(,]\\s*(\\w+)\\s+(INTEGER|REAL|TEXT)"));
    const QString create = QString::fromStdString(DevServer::createText(table));
    Json row = Json::object();
    auto it = column.globalMatch(create);
    while (it.hasNext()) {
        const auto m = it.next();
        const std::string name = m.captured(1).toStdString();
        const QString type = m.captured(2);
        // Left out on purpose: insertRows adds this column itself for a download and would
        // otherwise name it twice, and seedPending sets its own value.
        if (name == "status_sync") continue;
        if (name == "status") {
            row[name] = 1;
        } else if (name == "id" || name == "Id") {
            // Row 0 gets 100000, the same number collarAnswer passes as collarId, so the logging
            // rows point at the one collar row of the answer.
            row[name] = 100000 + i;
        } else if (name == "IdCollar" || name == "Id_Collar") {
            row[name] = collarId;
        } else if (name == "HoleId") {
            // Row 0 becomes DH-B0, the hole that download and floorCollar ask for.
            row[name] = "DH-B" + std::to_string(i);
        } else if (type == QLatin1String("INTEGER")) {
            row[name] = i % 50;
        } else if (type == QLatin1String("REAL")) {
            // Stays a floating-point number in the JSON even when it is whole: row 2 is written as
            // 3.0 and not as 3, so the floor binds it as a double.
            row[name] = i * 1.5;
        } else {
            row[name] = "value " + std::to_string(i);
        }
    }
    return row;
}

// Keeps the order of the table definitions. The type is compared as text because the definitions
// hold their numbers as strings.
std::vector<std::string> loggingTables() {
    std::vector<std::string> tables;
    for (const Json& definition : DevServer::tableDefinitions()) {
        if (definition["tipo_tabla_id"] == "2") tables.push_back(definition["nombre_tabla"]);
    }
    return tables;  // the 15 logging tables, the collar first
}

// A collar answer: one collar row and rowsPerTable rows in each of the other 14 tables.
std::string collarAnswer(int rowsPerTable) {
    // An ordered_json object keeps the order of insertion, so the tables stand in the answer as
    // loggingTables lists them.
    Json data = Json::object();
    for (const std::string& table : loggingTables()) {
        Json rows = Json::array();
        const int count = table == "tb_collar" ? 1 : rowsPerTable;
        for (int i = 0; i < count; ++i) rows.push_back(fullRow(table, i, 100000));
        data[table] = std::move(rows);
    }
    // The braces make an object, since each inner list is a pair that starts with a string.
    return Json{{"status", true}, {"message", "Collar"}, {"data", data}, {"code", 200}}.dump();
}

// ---- The floor: a bare HTTP client, simdjson and raw sqlite3 ----

struct Plain {
    std::string base;  // "http://127.0.0.1:port"
    std::string token;

    // Opens a new client for each request, so no connection is carried over from one call to the
    // next. A request that gets no response gives an empty string; a response with an error status
    // still gives its body.
    std::string post(const std::string& path, const httplib::MultipartFormDataItems& fields) const {
        httplib::Client client(base);
        client.set_read_timeout(120, 0);
        const auto result = client.Post(("/" + path).c_str(), {{"Authorization", token}}, fields);
        return result ? result->body : std::string();
    }
};

// The caller owns the handle and has to close it. The journal mode is kept in the database file,
// while the synchronous setting holds for this connection alone and has to be set at each opening.
sqlite3* openRaw(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return db;
}

// Walks a list of row objects and inserts each row with one prepared statement per column list;
// a download adds its status_sync code to each row, a catalog stores its rows as they come.
size_t insertRows(sqlite3* db, const std::string& table, simdjson::ondemand::array rows, bool download) {
    // A download uses a plain INSERT, so a repeated key fails and is printed below; a catalog row
    // replaces the one with the same key.
    const bool replace = !download;
    sqlite3_stmt* insert = nullptr;
    std::string columns;
    size_t count = 0;
    for (auto element : rows) {
        simdjson::ondemand::object row = element.get_object();
        // Values are bound by position, so the later rows need the same columns in the same order
        // as the first.
        if (!insert) {
            // The first row names the columns; the others have the same.
            std::string names, marks;
            for (auto field : row) {
                if (!names.empty()) names += ',', marks += ',';
                names += '"' + std::string(std::string_view(field.unescaped_key())) + '"';
                marks += '?';
            }
            // The extra column goes last, to match the bind that follows the field loop.
            if (download) names += ",\"status_sync\"", marks += ",?";
            // For a download into table t whose first row has the keys a and b, this gives INSERT
            // INTO "t" ("a","b","status_sync") VALUES (?,?,?).
            const std::string sql = std::string(replace ? "INSERT OR REPLACE INTO \"" : "INSERT INTO \"") + table +
                                    "\" (" + names + ") VALUES (" + marks + ")";
            sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
            // The on-demand parser only moves forward, and reading the keys has used up the row.
            // Without the rewind the first row would have no values left to bind.
            row.reset();
        }
        int index = 1;
        for (auto field : row) {
            simdjson::ondemand::value value = field.value();
            switch (simdjson::ondemand::json_type(value.type())) {
                case simdjson::ondemand::json_type::number:
                    // The number's own spelling decides: 3.0 is bound as a double and 3 as a
                    // 64-bit integer.
                    if (simdjson::ondemand::number_type(value.get_number_type()) ==
                        simdjson::ondemand::number_type::floating_point_number) {
                        sqlite3_bind_double(insert, index, double(value.get_double()));
                    } else {
                        sqlite3_bind_int64(insert, index, int64_t(value.get_int64()));
                    }
                    break;
                case simdjson::ondemand::json_type::string: {
                    const std::string_view text = value.get_string();
                    // The view points into the parser's buffer, so sqlite3 is told to take its own
                    // copy.
                    sqlite3_bind_text(insert, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
                    break;
                }
                case simdjson::ondemand::json_type::boolean:
                    sqlite3_bind_int64(insert, index, bool(value.get_bool()) ? 1 : 0);
                    break;
                // A JSON null lands here, and so would a nested list or object.
                default:
                    sqlite3_bind_null(insert, index);
                    break;
            }
            ++index;
        }
        // After the loop index is one past the last field, which is the place of status_sync: with
        // two fields it is 3.
        if (download) sqlite3_bind_int64(insert, index, 1);
        if (sqlite3_step(insert) != SQLITE_DONE) std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        // Makes the statement ready for the next row. The old bindings remain, but the next row
        // binds the same places again.
        sqlite3_reset(insert);
        ++count;
    }
    // An empty list has prepared no statement, and the function answers 0.
    if (insert) sqlite3_finalize(insert);
    return count;
}

// The collar answer fetched, walked and stored the plainest way; answers the time of the walk and
// the inserts alone (the step a plain client could not break up) in blockingMs.
double floorCollar(const Plain& plain, const QString& dbPath, double* blockingMs) {
    // This clock runs over the requests as well, so that the result compares with the whole of
    // oursCollar's download.
    QElapsedTimer clock;
    clock.start();
    const std::string body = plain.post("BaseData/base_data_collar", {{"hold_id", "DH-B0", "", ""}});
    std::vector<std::string> creates;
    for (const std::string& table : loggingTables()) {
        // One request per logging table, made before the blocking clock starts, so waiting for the
        // network is not counted as blocking.
        const std::string definition = plain.post("sincronizar/obtener_datos_tabla", {{"nombre_tabla", table, "", ""}});
        simdjson::ondemand::parser parser;
        simdjson::padded_string padded(definition);
        auto document = parser.iterate(padded);
        // The view depends on the parser and the padded text, which both end with this pass of the
        // loop, so the text is copied into creates.
        creates.emplace_back(std::string_view(document["data"]["create_tabla_sqllite"]));
    }
    QElapsedTimer blocking;
    // From here to the close there is no network wait. This is the floor for the event-loop stall
    // of the larger collar in goalCollar.
    blocking.start();
    sqlite3* db = openRaw(dbPath);
    // Takes the write lock at once and puts the tables and all their rows into one commit.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const std::string& create : creates) sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    simdjson::ondemand::parser parser;
    simdjson::padded_string padded(body);
    auto document = parser.iterate(padded);
    // Tables are taken in the order of the answer, as the parser reads forward; each is created
    // above before its rows arrive.
    for (auto table : document["data"].get_object()) {
        const std::string name(std::string_view(table.unescaped_key()));
        insertRows(db, name, table.value().get_array(), true);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (blockingMs) *blockingMs = msSince(blocking);
    return msSince(clock);
}

// Leaves an empty, initialised database at the usual path. The connections are closed first,
// because one left open would go on using the removed file. The -wal and -shm files go too, so
// that nothing of the old database is met by the new one.
void freshDatabase() {
    SqliteDb::closeAll();
    QFile::remove(DBKelmaro::databasePath());
    QFile::remove(DBKelmaro::databasePath() + QStringLiteral("-wal"));
    QFile::remove(DBKelmaro::databasePath() + QStringLiteral("-shm"));
    DBKelmaro().fnInitDataBaseLocal();
}

// The controller and the map live in the coroutine's frame, so they last until the awaited
// download has ended.
QCoro::Task<bool> download() {
    const DatosBaseController controller;
    RequestMap map;
    map.set(QStringLiteral("DH-B0"), true);
    co_return co_await controller.fnDescargaDatos(map);
}

struct Run {
    double ms = 0;
    double stallMs = 0;
};

// Setting the answer and making the database come before the clock, so neither is part of the
// measured time.
Run oursCollar(DevServer& server, const std::string& body) {
    server.setAnswer("BaseData/base_data_collar", 200, body);
    freshDatabase();
    StallWatch watch;
    QElapsedTimer clock;
    clock.start();
    watch.start();
    const bool stored = QCoro::waitFor(download());
    // A braced list is evaluated from left to right, so the time is read before the watch is
    // stopped.
    Run run{msSince(clock), watch.stop()};
    if (!stored) std::fprintf(stderr, "the collar was not stored\n");
    return run;
}

// Runs ours and the floor in turn whatever is to be printed; the two flags only choose the lines.
// Ours and the floor get a fresh database in each repetition, so no run meets the rows of the one
// before.
void goalCollar(DevServer& server, const Plain& plain, int rowsPerTable, bool printStore, bool printStall) {
    const std::string body = collarAnswer(rowsPerTable);
    std::vector<double> ours, floors, stalls, blocking;
    for (int i = 0; i < kRepetitions; ++i) {
        const Run run = oursCollar(server, body);
        ours.push_back(run.ms);
        stalls.push_back(run.stallMs);
        freshDatabase();
        // Initialising has opened the database again. It is closed so that the raw connection does
        // not share the file with ours.
        SqliteDb::closeAll();
        double block = 0;
        server.setAnswer("BaseData/base_data_collar", 200, body);
        floors.push_back(floorCollar(plain, DBKelmaro::databasePath(), &block));
        blocking.push_back(block);
    }
    // One collar and 14 tables of logging rows: 215 per table make 3,011 rows, 2,143 make 30,003
    // and 2,000 make 28,001.
    const int rows = 1 + 14 * rowsPerTable;
    const std::string shape = std::to_string(rows) + " rows, " + std::to_string(body.size() / 1000) + " kB";
    if (printStore)
        printGoal("1", "collar download and store (" + shape + ") against HTTP + simdjson + raw inserts", median(ours),
                  median(floors), 1.2);
    if (printStall) {
        // The size picks the kind of bound. With 215 rows per table, 3,010 is under 5,000 and the
        // stall is held to 50 ms; with 2,143 it is 30,002, and the stall is held to 1.5 times the
        // plain walk and inserts.
        if (rowsPerTable * 14 <= 5000) {
            printLimit("2", "longest event-loop stall, collar download (" + shape + ")", median(stalls), 50, "ms");
        } else {
            printGoal("2", "longest event-loop stall, collar download (" + shape + ") against its walk + inserts",
                      median(stalls), median(blocking), 1.5);
        }
    }
}

// ---- Row inserts through our layer against raw prepared inserts ----

// The same 10,000 rows through our layer, as a download stores them.
double oursInserts(SqliteDb& db, const std::vector<Row>& rows) {
    QElapsedTimer clock;
    clock.start();
    // One transaction around all the rows, like the BEGIN and COMMIT of floorInserts, so both pay
    // for a single commit.
    db.transaction([&] {
        for (const Row& row : rows) db.insertRow(QStringLiteral("tb_lithology"), row, SqliteDb::Conflict::Replace);
    });
    return msSince(clock);
}

// The same rows bound by hand to one raw prepared statement.
double floorInserts(sqlite3* h, int count) {
    QElapsedTimer clock;
    clock.start();
    sqlite3_stmt* insert = nullptr;
    // Preparing is inside the timed part, as it belongs to the cost of the plain way too.
    sqlite3_prepare_v2(h,
                       "INSERT OR REPLACE INTO tb_lithology (IdCollar,GeolFrom,GeolTo,Chk,Geology_Comment,"
                       "Lithology_Local,LithContact,status,Id,status_sync) VALUES (?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_int64(insert, 1, 1);
        sqlite3_bind_double(insert, 2, i * 1.5);
        sqlite3_bind_double(insert, 3, i * 1.5 + 1.5);
        sqlite3_bind_text(insert, 4, "", 0, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, "fine grained", -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 6, 3);
        sqlite3_bind_int64(insert, 7, 2);
        sqlite3_bind_int64(insert, 8, 1);
        // Ids from 1 up and a status_sync of 1 are the same values goalInserts sets on the rows
        // for our layer. A change there has to be made here too.
        sqlite3_bind_int64(insert, 9, i + 1);
        sqlite3_bind_int64(insert, 10, 1);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    return msSince(clock);
}

// Builds the rows once, outside the timed parts, and then times both ways of storing them over the
// same connection.
void goalInserts() {
    constexpr int kCount = 10000;
    freshDatabase();
    auto db = DBKelmaro().database();
    db->exec(QString::fromLatin1(bench::kInsertTable));
    std::vector<Row> rows;
    rows.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        Row row = bench::insertRow(i);
        row.set("Id", i + 1);
        row.set("status_sync", 1);
        rows.push_back(std::move(row));
    }
    // Both start from the same emptied table on the same connection, and take turns going first:
    // the first run into a fresh file grows it, the next reuses its freed pages.
    const auto emptied = [&] {
        db->exec(QStringLiteral("DELETE FROM tb_lithology"));
        // Moves the log into the database file and cuts it to nothing, so that a run does not pay
        // for the pages its predecessor left there.
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    };
    emptied();
    std::vector<double> ours, floors;
    // Twice the usual count, 18 rounds, so that ours goes first in nine and the floor in nine.
    // Each gets 18 times, and median takes the tenth of them in sorted order.
    for (int r = 0; r < 2 * kRepetitions; ++r) {
        if (r % 2 == 0) {
            ours.push_back(oursInserts(*db, rows));
            // Emptied between the two as well; otherwise the second would replace 10,000 existing
            // rows instead of inserting them.
            emptied();
            floors.push_back(floorInserts(db->handle(), kCount));
        } else {
            floors.push_back(floorInserts(db->handle(), kCount));
            emptied();
            ours.push_back(oursInserts(*db, rows));
        }
        emptied();
    }
    printGoal("1", "10,000 row inserts in one transaction, our layer against raw prepared inserts", median(ours),
              median(floors), 1.2);
}

// ---- Catalogs ----

const QString kCatalog = QStringLiteral("cat_campaign");

// Reads the resident size from the Linux process status, where it is given in kB: "VmRSS: 204800
// kB" answers 200. The number parser skips the blanks and stops at the unit. Where there is no
// such file or line the answer is 0.
double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Asks for the list of tables first, as the update needs it, and marks a single catalog in the
// map. floorCatalog makes the same list request, so both sides bear its cost.
QCoro::Task<bool> loadCatalog() {
    const CatalogoController controller;
    const ResultModel list = co_await SincronizarController().listaTablasPorTipo();
    RequestMap map;
    map.set(kCatalog, true);
    co_return co_await controller.fnProcesarListaParaActualizar(map, list.data()["tablas"], OpcionesCarga{});
}

double floorCatalog(const Plain& plain, const QString& dbPath, int pages) {
    QElapsedTimer clock;
    clock.start();
    // The answer is not used; the request is made for its time.
    plain.post("sincronizar/obtener_tablas", {{"tipo_tabla", "1", "", ""}});
    std::vector<std::string> bodies;
    for (int page = 1; page <= pages; ++page) {
        // Pages count from 1 and hold 500 rows, so the 200 pages asked for by goalCatalogs cover
        // the 100,000 rows.
        bodies.push_back(plain.post("sincronizar/registros_datos_tabla", {{"nombre_tabla", kCatalog.toStdString(), "", ""},
                                                                          {"pagina", std::to_string(page), "", ""},
                                                                          {"registros", "500", "", ""}}));
    }
    sqlite3* db = openRaw(dbPath);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // The old rows go in the same transaction as the new ones come, so a reader never sees the
    // catalog empty.
    sqlite3_exec(db, ("DELETE FROM \"" + kCatalog.toStdString() + "\"").c_str(), nullptr, nullptr, nullptr);
    // One parser serves all the pages and can reuse its buffers. Each document is finished with
    // before the next page is parsed, which the on-demand parser requires.
    simdjson::ondemand::parser parser;
    for (const std::string& body : bodies) {
        simdjson::padded_string padded(body);
        auto document = parser.iterate(padded);
        insertRows(db, kCatalog.toStdString(), document["data"]["registros"].get_array(), false);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return msSince(clock);
}

// Fills the stand-in's catalog up to `rows` rows (it pages its own table).
void fillCatalog(DevServer& server, int rows) {
    // Rows already held are kept: after a first call for 500, a call for 100,000 adds 99,500,
    // starting with Campaign 501.
    const int held = static_cast<int>(server.serverRows(kCatalog.toStdString()).size());
    for (int i = held; i < rows; ++i) {
        server.addServerRow(kCatalog.toStdString(),
                            Json{{"campaign", "Campaign " + std::to_string(i + 1)}, {"repetitions", 0}});
    }
}

void goalCatalogs(DevServer& server, const Plain& plain) {
    // One page of 500 rows first, then the whole catalog of 100,000.
    const double before = residentMb();
    fillCatalog(server, 500);
    {
        std::vector<double> stalls;
        for (int r = 0; r < kRepetitions; ++r) {
            StallWatch watch;
            watch.start();
            QCoro::waitFor(loadCatalog());
            stalls.push_back(watch.stop());
        }
        printLimit("2", "longest event-loop stall, one 500-row catalog page loaded and stored", median(stalls), 50,
                   "ms");
    }
    // Taken after the small loads, so that the difference to the next reading comes from filling
    // the server and not from our first use of the database.
    const double emptyServer = residentMb();
    fillCatalog(server, 100000);
    // Used for the subtraction below: with 100 MB before the filling, 220 MB after it and 300 MB
    // at the end, the process is charged with 180 MB.
    const double filledServer = residentMb();
    std::vector<double> ours, floors;
    for (int r = 0; r < kRepetitions; ++r) {
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(loadCatalog());
        ours.push_back(msSince(clock));
        // Our connection is closed before the floor writes to the same file; the next loadCatalog
        // starts without it.
        SqliteDb::closeAll();
        floors.push_back(floorCatalog(plain, DBKelmaro::databasePath(), 200));
    }
    printGoal("3", "reload of a 100,000-row catalog (200 pages) against HTTP + simdjson + raw inserts", median(ours),
              median(floors), 2.0);
    // The pick-list of the catalog, as a screen opens it.
    const Rows entries = CatalogPickLists::favouriteEntries(DBKelmaro(), kCatalog);
    const PickList items = CatalogPickLists::items(entries);
    // Read while entries and items are both still alive, so the open pick-list is part of the
    // figure.
    const double loaded = residentMb();
    // The stand-in lives in this process: what it holds for the rows is taken out.
    const double process = loaded - (filledServer - emptyServer);
    std::printf("         (%zu pick-list items; resident %.0f MB at start, %.0f MB with the stand-in's rows)\n",
                items.size(), before, filledServer);
    printLimit("3", "memory of the process with the 100,000-row catalog loaded and its pick-list open", process, 150,
               "MB");
}

// ---- The upload ----

void seedPending(int rows) {
    // Makes a database with one pending collar, DH-U1, and the given number of lithology rows
    // below it. Tables, definitions and rows go in one transaction, which keeps the seeding quick.
    freshDatabase();
    auto db = DBKelmaro().database();
    db->transaction([&] {
        for (const std::string& table : loggingTables()) db->exec(QString::fromStdString(DevServer::createText(table)));
        for (const Json& definition : DevServer::tableDefinitions()) {
            // The same choice as in loggingTables, so exactly the tables created above are
            // registered.
            if (definition["tipo_tabla_id"] != "2") continue;
            db->exec(QStringLiteral("INSERT INTO tb_sincronizacion_local_app (id, tb_sincronizacion_app_id, "
                                    "tipo_tabla_id, nombre_tabla, order_table, estatus_id) VALUES (?, ?, 2, ?, ?, 1)"),
                     {QString::fromStdString(definition["id"]).toLongLong(),
                      QString::fromStdString(definition["id"]).toLongLong(),
                      QString::fromStdString(definition["nombre_tabla"]),
                      QString::fromStdString(definition["order_table"]).toLongLong()});
        }
        db->exec(QStringLiteral("INSERT INTO tb_collar (id, HoleId, status, status_sync) VALUES (1, 'DH-U1', 1, 2)"));
        for (int i = 0; i < rows; ++i) {
            // The collar id 1 is that of the collar inserted above, which ties the rows to DH-U1.
            Json row = fullRow("tb_lithology", i, 1);
            Row values;
            for (auto it = row.begin(); it != row.end(); ++it) {
                const QString key = QString::fromStdString(it.key());
                // Each JSON kind gets its Qt type: text, double or 64-bit integer. Floats are
                // asked for before the last branch, which would cut 1.5 down to 1.
                if (it->is_string()) {
                    values.set(key, QString::fromStdString(it->get<std::string>()));
                } else if (it->is_number_float()) {
                    values.set(key, it->get<double>());
                } else {
                    values.set(key, qint64(it->get<std::int64_t>()));
                }
            }
            values.set(QStringLiteral("Id"), i + 1);
            // fullRow leaves this column out, so it has to be set here.
            values.set(QStringLiteral("status_sync"), 4);
            db->insertRow(QStringLiteral("tb_lithology"), values);
        }
    });
}

// The sync-up page's steps: the rows read, the field written on a pool thread, then sent.
QCoro::Task<bool> upload() {
    QCoro::Task<SincronizarController::UploadText> writing =
        DataConfigPageState::writeUpload(PendingEntriesController().fnEntradaDe(QStringLiteral("DH-U1")));
    SincronizarController::UploadText written = co_await std::move(writing);
    // The text is handed over by move, as it is large and not needed here again.
    const ResultModel result = co_await SincronizarController().sendUpload(std::move(written));
    co_return result.status();
}

void goalUpload(DevServer& server) {
    seedPending(3000);
    // Read once, outside the clocks: both writers work from these rows in memory, and the time of
    // the database is left to the stall measurement. The entry is used without a test, so it
    // depends on seedPending having made DH-U1 pending.
    const std::optional<BarrenoPendiente> entry = PendingEntriesController().fnEntradaDe(QStringLiteral("DH-U1"));
    size_t rows = 0;
    for (const TablaPendiente& table : entry->tablas) rows += table.rows.size();
    std::vector<double> ours, floors, stalls;
    for (int r = 0; r < kRepetitions; ++r) {
        QElapsedTimer clock;
        clock.start();
        // What the upload sends: the list built, written compactly and made the request's field.
        const QByteArray field = SincronizarController::writeUpload(PendingEntriesController::arregloDatosSincro(entry)).utf8;
        ours.push_back(msSince(clock));
        // The same timer is started again, so the floor's time does not include ours.
        clock.start();
        // nlohmann directly over the same rows.
        Json tables = Json::array();
        for (const TablaPendiente& table : entry->tablas) {
            Json list = Json::array();
            for (const Row& row : table.rows) {
                Json object = Json::object();
                for (const auto& [column, value] : row) {
                    const std::string key = column.toStdString();
                    // Covers the three types seedPending stores; a value of another type, such as
                    // an empty one, is written as null.
                    switch (value.typeId()) {
                        case QMetaType::LongLong:
                            object[key] = value.toLongLong();
                            break;
                        case QMetaType::Double:
                            object[key] = value.toDouble();
                            break;
                        case QMetaType::QString:
                            object[key] = value.toString().toStdString();
                            break;
                        default:
                            object[key] = nullptr;
                    }
                }
                list.push_back(std::move(object));
            }
            tables.push_back(Json{{table.nombreTabla.toStdString(), std::move(list)}});
        }
        // The text has the shape [{"DH-U1":[{"tb_lithology":[{...}]}]}]: a list of holes, each
        // with a list of tables, each with its list of rows.
        const std::string direct = Json::array({Json{{entry->holeId.toStdString(), std::move(tables)}}}).dump();
        floors.push_back(msSince(clock));
        if (field.size() == 0 || direct.empty()) std::fprintf(stderr, "empty upload\n");

        // A separate run of the whole upload, with the reading and the sending, because the times
        // above cover the building of the text alone.
        StallWatch watch;
        watch.start();
        QCoro::waitFor(upload());
        stalls.push_back(watch.stop());
        server.clearRequests();
    }
    printGoal("6", "upload text of a collar with " + std::to_string(rows) + " pending rows against nlohmann directly",
              median(ours), median(floors), 1.5);
    printLimit("6", "longest event-loop stall, reading, building and sending that upload", median(stalls), 50, "ms");
}

}  // namespace

int main(int argc, char* argv[]) {
    // Line buffering brings each goal line out as soon as it is printed, also when the output goes
    // to a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir home;
    // Set before the paths are first asked for, so that the benchmark's files land in a temporary
    // folder that is removed when main ends.
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    printGoalLinesOnly();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelmaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmaro"));

    DevServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    QFile env(QStringLiteral(KELMARO_BENCH_ENV_FILE));
    if (!env.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no configuration asset at %s\n", KELMARO_BENCH_ENV_FILE);
        return 1;
    }
    QString text = QString::fromUtf8(env.readAll());
    // The multiline option lets ^ and $ match at each line, so the URL_BASE line alone is replaced
    // and the other settings stay as they are. The controllers then talk to the local server.
    text.replace(QRegularExpression(QStringLiteral("^URL_BASE=.*$"), QRegularExpression::MultilineOption),
                 QStringLiteral("URL_BASE=") + QString::fromStdString(server.baseUrl()));
    ConfigAsset::instance().loadFromText(text);
    const std::string token = server.issueToken("geo1");
    // Ours and the floor send the same token: our side reads it from this store, the floor holds
    // it in Plain.
    TokenStore::setInstance(std::make_shared<FixedToken>(QString::fromStdString(token)));
    Plain plain{"http://127.0.0.1:" + std::to_string(server.port()), token};

    const std::string only = argc > 1 ? argv[1] : "";
    // With no argument all the goals run; with "6", for example, just the upload does.
    const auto wanted = [&](const char* goal) { return only.empty() || only == goal; };
    // The catalogs first: the memory line is of a process that has loaded nothing else.
    if (wanted("3") || wanted("2")) {
        // goalCatalogs does not make a database of its own, unlike the other goals, so it is
        // prepared here. It prints lines of goals 2 and 3, and either choice runs it.
        freshDatabase();
        QCoro::waitFor(SincronizarController().fnDescargarYCrearTablaLocal());
        goalCatalogs(server, plain);
    }
    if (wanted("1")) {
        goalCollar(server, plain, 2000, true, false);
        goalInserts();
    }
    if (wanted("2")) {
        goalCollar(server, plain, 215, false, true);  // about 3,000 rows over all tables
        goalCollar(server, plain, 2143, false, true);  // about 30,000
    }
    if (wanted("6")) goalUpload(server);
    TokenStore::setInstance(nullptr);
    // The connections are closed while the temporary folder still exists; it goes when home is
    // destroyed.
    SqliteDb::closeAll();
    server.stop();
    return 0;
}
