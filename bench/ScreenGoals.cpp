// The goals of the screens, each side by side with its floor in the same run (medians of several
// repetitions; the stall lines of the collar list and the photograph take the longest), on Qt's
// offscreen platform: a logging tab listing 10,000 rows against a bare QTableView over the same
// rows, the smoothness of scrolling that tab, and the start of the application
// (kelmaro_start_child) to its first painted page against a bare Qt Widgets window
// (kelmaro_bare_window); the server collar list of 3,000 and of 30,000 collars
// (CollarListGoals.cpp); and a photograph opened, turned and saved (PhotoGoal.cpp).
// Run it from a release build (`make bench`).
#include "CollarListGoals.h"
#include "DevServer.h"
#include "GoalReport.h"
#include "PhotoGoal.h"
#include "controllers/DBKelmaro.h"
#include "models/LithologyModel.h"
#include "support/ConfigAsset.h"
#include "support/SqliteDb.h"
#include "tabs/TabViews.h"

#include <sqlite3.h>
#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace kelmaro;
using namespace kelmaro::bench;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kListedRows = 10000;
constexpr qint64 kCollar = 500;  // the stand-in's demo collar DH-001
const QSize kWindow(1280, 800);

QVariant valueOf(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_boolean()) return QVariant::fromValue<qint64>(value.get<bool>() ? 1 : 0);
    if (value.is_number_integer()) return QVariant::fromValue<qint64>(value.get<qint64>());
    if (value.is_number_float()) return QVariant(value.get<double>());
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

Rows standInRows(const DevServer& server, const std::string& table) {
    Rows rows;
    for (const Json& json : server.serverRows(table)) {
        Row row;
        for (const auto& [key, value] : json.items()) row.set(QString::fromStdString(key), valueOf(value));
        if (row.contains(QStringLiteral("status_sync"))) row.set(QStringLiteral("status_sync"), 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

// A local database holding the demo collar, the lithology tab's catalogs and kListedRows rows of
// the collar's lithology, each naming catalog entries as the demo rows do.
void seedLithology() {
    DevServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return;
    }
    const QStringList catalogs{"cat_lithlocal",    "cat_lithcontact", "cat_lith1abund", "cat_lithspec",
                               "cat_lithmod",      "cat_lithcolormod", "cat_lithcolor", "cat_lithology_category"};
    const DBKelmaro local;
    local.fnInitDataBaseLocal();
    auto db = local.database();
    db->transaction([&] {
        for (const QString& table : catalogs + QStringList{"tb_collar", "tb_lithology"}) {
            local.fnCrearTabla(QString::fromStdString(DevServer::createText(table.toStdString())), table);
        }
        for (const QString& table : catalogs) {
            for (const Row& row : standInRows(server, table.toStdString())) db->insertRow(table, row);
        }
        for (const Row& row : standInRows(server, "tb_collar")) {
            if (row.value(QStringLiteral("id")).toLongLong() == kCollar) db->insertRow(QStringLiteral("tb_collar"), row);
        }
        Row model;
        for (const Row& row : standInRows(server, "tb_lithology")) {
            if (row.value(QStringLiteral("IdCollar")).toLongLong() == kCollar) model = row;
        }
        for (int i = 0; i < kListedRows; ++i) {
            Row row = model;
            row.set(QStringLiteral("Id"), i + 1);
            row.set(QStringLiteral("GeolFrom"), i * 1.0);
            row.set(QStringLiteral("GeolTo"), i + 1.0);
            row.set(QStringLiteral("Geology_Comment"), QStringLiteral("fine grained, interval %1").arg(i + 1));
            db->insertRow(QStringLiteral("tb_lithology"), row);
        }
    });
    server.stop();
}

// A window of the application's size holding one widget.
std::unique_ptr<QWidget> windowWith(QWidget* content) {
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    window->resize(kWindow);
    return window;
}

// Shown, laid out and painted: the pending events delivered (the layout, the first paint) and
// the window rendered whole.
void paintShown(QWidget* window) {
    window->show();
    QCoreApplication::sendPostedEvents();
    const QPixmap picture = window->grab();
    if (picture.isNull()) std::fprintf(stderr, "nothing painted\n");
}

// ---- The floor: the same rows read with raw sqlite3 into a bare model of texts ----

class BareModel : public QAbstractTableModel {
public:
    BareModel(std::vector<std::vector<QString>> rows, QStringList headers)
        : rows_(std::move(rows)), headers_(std::move(headers)) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headers_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return rows_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return headers_.at(section);
    }

private:
    std::vector<std::vector<QString>> rows_;
    QStringList headers_;
};

// The list's own query, its first `columns` result columns kept as texts.
std::vector<std::vector<QString>> rawRows(sqlite3* db, int columns) {
    std::vector<std::vector<QString>> rows;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = LithologyModel::layout().table().listSql().toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    sqlite3_bind_int64(stmt, 1, kCollar);
    sqlite3_bind_int64(stmt, 2, 1);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<QString> row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            row.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                            sqlite3_column_bytes(stmt, c)));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
}

double floorList(sqlite3* db, const QStringList& headers) {
    QElapsedTimer clock;
    clock.start();
    auto* view = new QTableView;
    BareModel model(rawRows(db, static_cast<int>(headers.size())), headers);
    view->setModel(&model);
    auto window = windowWith(view);
    paintShown(window.get());
    const double ms = msSince(clock);
    if (model.rowCount() != kListedRows) std::fprintf(stderr, "the bare list has %d rows\n", model.rowCount());
    return ms;
}

// ---- Ours: the lithology tab as the collar page builds it ----

double oursList(std::unique_ptr<QWidget>* keep = nullptr) {
    QElapsedTimer clock;
    clock.start();
    auto* tab = new LithologyTab(CollarContext{kCollar, kListedRows, {}, {}}, [](bool) {});
    auto window = windowWith(tab);
    paintShown(window.get());
    const double ms = msSince(clock);
    if (tab->state()->rows().size() != static_cast<size_t>(kListedRows))
        std::fprintf(stderr, "the tab lists %zu rows\n", tab->state()->rows().size());
    if (keep) *keep = std::move(window);
    return ms;
}

// The longest frame while the list scrolls through all its rows a page at a time: each step
// moves the scroll bar and repaints the window whole.
double longestFrame(QWidget* window, QScrollBar* bar) {
    double longest = 0;
    QCoreApplication::processEvents();
    bar->setValue(0);
    window->repaint();
    if (bar->maximum() <= 0) std::fprintf(stderr, "the tab's column does not scroll\n");
    for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep())) {
        QElapsedTimer clock;
        clock.start();
        bar->setValue(value);
        window->repaint();
        longest = std::max(longest, msSince(clock));
    }
    return longest;
}

void goalList() {
    seedLithology();
    const QStringList headers = LithologyTabState(CollarContext{kCollar, kListedRows, {}, {}}, {}).columnHeaders();
    sqlite3* raw = nullptr;
    sqlite3_open_v2(DBKelmaro::databasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Once each first: the first widgets of a process load fonts and styles.
    floorList(raw, headers);
    oursList();
    std::vector<double> ours, floors;
    for (int r = 0; r < kRepetitions; ++r) {
        if (r % 2 == 0) {
            ours.push_back(oursList());
            floors.push_back(floorList(raw, headers));
        } else {
            floors.push_back(floorList(raw, headers));
            ours.push_back(oursList());
        }
    }
    printGoal("4",
              "lithology tab listing " + std::to_string(kListedRows) +
                  " rows, built and first painted, against a bare QTableView over the same rows",
              median(ours), median(floors), 1.3);

    std::vector<double> frames;
    std::unique_ptr<QWidget> window;
    oursList(&window);
    auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("tabScrollArea"));
    for (int r = 0; r < 3 && scroll; ++r) frames.push_back(longestFrame(window.get(), scroll->verticalScrollBar()));
    printLimit("4", "longest frame scrolling that tab through all its rows a page at a time", median(frames), 50, "ms");
    sqlite3_close(raw);
}

// ---- The start of the application ----

// Starts the program and answers the time until it says it has painted (0: it never did).
double timeToPainted(const QString& program, const QStringList& arguments, const QString& home) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(kGoalLinesOnly));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    double ms = 0;
    QByteArray out;
    while (process.waitForReadyRead(30000)) {
        out += process.readAllStandardOutput();
        if (out.contains("painted")) {
            ms = msSince(clock);
            break;
        }
    }
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return ms;
}

void goalStart() {
    // The child links what the application links, nothing of the benchmarks.
    const QString self = QCoreApplication::applicationDirPath() + QStringLiteral("/kelmaro_start_child");
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/kelmaro_bare_window");
    QTemporaryDir ourHome, bareHome;
    const QStringList oursArgs;
    // Once each first: the first start creates the local database, and warms the file cache.
    timeToPainted(self, oursArgs, ourHome.path());
    timeToPainted(bare, {}, bareHome.path());
    std::vector<double> ours, floors;
    for (int r = 0; r < kRepetitions; ++r) {
        if (r % 2 == 0) {
            ours.push_back(timeToPainted(self, oursArgs, ourHome.path()));
            floors.push_back(timeToPainted(bare, {}, bareHome.path()));
        } else {
            floors.push_back(timeToPainted(bare, {}, bareHome.path()));
            ours.push_back(timeToPainted(self, oursArgs, ourHome.path()));
        }
    }
    if (std::count(ours.begin(), ours.end(), 0.0) || std::count(floors.begin(), floors.end(), 0.0))
        std::fprintf(stderr, "a start never painted\n");
    printGoal("5", "start of the application to its first painted page, against a bare Qt Widgets window",
              median(ours), median(floors), 1.3);
}

}  // namespace

int main(int argc, char* argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    printGoalLinesOnly();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelmaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmaro"));
    ConfigAsset::instance().load(ConfigAsset::defaultPath());

    const std::string only = argc > 1 ? argv[1] : "";
    if (only == "7-screen-reader") return goalCollarListScreenReaderChild();
    if (only == "7-once") return goalCollarListOnce();
    if (only == "7-floor-once") return goalCollarListFloorOnce();
    if (only.empty() || only == "4") goalList();
    if (only.empty() || only == "5") goalStart();
    if (only.empty() || only == "7") goalCollarList(argv[0]);
    if (only.empty() || only == "8") goalPhoto();
    SqliteDb::closeAll();
    return 0;
}
