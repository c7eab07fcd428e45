// Goal 7: the server collar list of a sub-project of 3,000 collars and of 30,000, through the
// real screens (the options page's "Search / Import", the list and its search box) against the
// stand-in.
#include "CollarListGoals.h"

#include "DevServer.h"
#include "FixedToken.h"
#include "GoalReport.h"
#include "StallWatch.h"
#include "controllers/BackgroundController.h"
#include "controllers/DBKelmaro.h"
#include "models/CollarModel.h"
#include "pages/OptionsCollarPage.h"
#include "support/ConfigAsset.h"
#include "support/PreferencesStore.h"
#include "support/SqliteDb.h"
#include "widgets/Navigator.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchCtrlWidget.h"

#include <httplib.h>
#include <simdjson.h>
#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelmaro::bench {

namespace {

using Json = nlohmann::ordered_json;

constexpr qint64 kProject = 10;
constexpr qint64 kSubProject = 100;
constexpr int kLocalCollars = 20;
const QSize kWindow(1280, 800);
const std::string kListPath = "sincronizar/collars_x_usuario_and_subproject";
// Six keys typed into the search box, then taken back one by one.
const QString kSearch = QStringLiteral("dh-012");

// The sizes measured: a large sub-project of 3,000 collars and ten times that; or
// KELMARO_BENCH_COLLARS alone (for profiling with fewer or more).
std::vector<int> collarCounts() {
    const int wanted = qEnvironmentVariableIntValue("KELMARO_BENCH_COLLARS");
    return wanted > 0 ? std::vector<int>{wanted} : std::vector<int>{3000, 30000};
}

// The size the stand-in answers with now.
int answeredCount = 0;

int collarCount() {
    return answeredCount;
}

QString holeId(int i) {
    return QStringLiteral("DH-%1").arg(i, 5, 10, QLatin1Char('0'));
}

// The stand-in's answer: the sub-project's collars with every member a card shows, and the
// sub-project's local collars among them (which the list leaves out).
std::string listAnswer(int count) {
    Json data = Json::array();
    for (int i = 0; i < count + kLocalCollars; ++i) {
        const bool local = i >= count;
        data.push_back(Json{{"id", std::to_string(100000 + i)},
                            {"HoleId", (local ? QStringLiteral("LOCAL-%1").arg(i - count) : holeId(i)).toStdString()},
                            {"projectName", "Project North"},
                            {"subProjectName", "Area 1"},
                            {"Campaign", i % 7},
                            {"campaignName", "Campaign " + std::to_string(2018 + i % 7)},
                            {"Country", 1},
                            {"countryName", "Chile"},
                            {"Geologist", i % 11},
                            {"geologistName", "Geologist " + std::to_string(i % 11)},
                            {"DateStart", "2024-03-01 08:00:00.000"}});
    }
    return Json{{"status", true}, {"message", ""}, {"data", data}, {"code", 200}}.dump();
}

// A local database with the sub-project, the catalogs the list joins, and its local collars.
void seedDatabase() {
    // Once a process: each size measured opens the same database.
    static bool seeded = false;
    if (seeded) return;
    seeded = true;
    const DBKelmaro local;
    local.fnInitDataBaseLocal();
    for (const char* table : {"tb_collar", "tb_projects", "tb_subprojects", "cat_campaign", "cat_country",
                              "cat_geologist", "cat_coordsyst", "cat_ellipsoid", "cat_gridname"}) {
        local.fnCrearTabla(QString::fromStdString(DevServer::createText(table)), QString::fromLatin1(table));
    }
    auto db = local.database();
    db->insertRow(QStringLiteral("tb_projects"), Row{{"id", kProject}, {"name", "Project North"}, {"status", 1}});
    db->insertRow(QStringLiteral("tb_subprojects"),
                  Row{{"id", kSubProject}, {"name", "Area 1"}, {"id_project", kProject}, {"status", 1}});
    for (int i = 0; i < kLocalCollars; ++i)
        CollarModel().insertarBase(QStringLiteral("LOCAL-%1").arg(i), kProject, kSubProject, 0);
    PreferencesStore().setString(PreferencesStore::kUserInfo,
                                 QStringLiteral(R"({"id":"7","id_rol":"1","id_company":"3","name":"Ana",)"
                                                R"("username":"aruiz","company":"Minera Tolvar"})"));
}

// Notes when a widget of the name has painted: the moment the event loop is back from that paint.
class PaintProbe : public QObject {
public:
    PaintProbe(QString name, const QElapsedTimer& clock, std::function<void()> done)
        : name_(std::move(name)), clock_(clock), done_(std::move(done)) {
        qApp->installEventFilter(this);
    }
    ~PaintProbe() override { qApp->removeEventFilter(this); }
    bool painted() const { return at_ >= 0; }
    double at() const { return at_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->objectName() == name_) {
            seen_ = true;
            QTimer::singleShot(0, this, [this] {
                at_ = msSince(clock_);
                if (done_) done_();
            });
        }
        return false;
    }

private:
    QString name_;
    const QElapsedTimer& clock_;
    std::function<void()> done_;
    bool seen_ = false;
    double at_ = -1;
};

// Runs the event loop until `done` holds (at most `limitMs`).
void runUntil(const std::function<bool()>& done, int limitMs = 180000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The options page of the sub-project on the navigator of a window of the application's size.
struct OptionsWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Navigator* navigator = nullptr;

    OptionsWindow() {
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator;
        layout->addWidget(navigator);
        navigator->push(new OptionsCollarPage(kSubProject, kProject, 0));
        window->resize(kWindow);
        window->show();
        settle();
        window->repaint();
        settle();
    }
    ~OptionsWindow() {
        window.reset();
        settle();
    }

    QWidget* top() const { return navigator->top(); }
    QWidget* find(const QString& name) const { return top()->findChild<QWidget*>(name); }
};

// Taps "Search / Import" and runs the event loop until the first collar card has painted;
// answers the time from the tap.
double tapToFirstCard(OptionsWindow& shown) {
    QWidget* card = shown.find(QStringLiteral("serverCollarsCard"));
    if (!card) {
        std::fprintf(stderr, "no \"Search / Import\" card\n");
        return 0;
    }
    QElapsedTimer clock;
    clock.start();
    PaintProbe probe(QStringLiteral("collarCard"), clock, {});
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    runUntil([&] { return probe.painted(); });
    if (!probe.painted()) std::fprintf(stderr, "no collar card painted\n");
    return probe.at();
}

// The same, under a name of its own for a profiler to collect.
[[gnu::noinline]] double tapToFirstCardOnce(OptionsWindow& shown) {
    return tapToFirstCard(shown);
}

QLineEdit* searchEdit(const OptionsWindow& shown) {
    auto* box = shown.top()->findChild<SearchCtrlWidget*>(QStringLiteral("collarSearchBox"));
    return box ? box->lineEdit() : nullptr;
}

// The six keys typed and then taken back, each until the window has painted its result;
// answers the longest.
double longestKeystroke(OptionsWindow& shown) {
    QLineEdit* edit = searchEdit(shown);
    if (!edit) return 0;
    edit->setFocus();
    settle();
    double longest = 0;
    const auto key = [&](const std::function<void()>& press) {
        QElapsedTimer clock;
        clock.start();
        press();
        QCoreApplication::sendPostedEvents();
        shown.window->repaint();
        longest = std::max(longest, msSince(clock));
    };
    for (const QChar c : kSearch) key([&] { QTest::keyClick(edit, c.toLatin1()); });
    for (qsizetype i = 0; i < kSearch.size(); ++i) key([&] { QTest::keyClick(edit, Qt::Key_Backspace); });
    if (!edit->text().isEmpty()) std::fprintf(stderr, "the search box kept \"%s\"\n", qPrintable(edit->text()));
    return longest;
}

// The whole use under the stall watch: the tap, the list scrolled to its end a page at a time
// (for ten times the 3,000 collars, ten pages at a time, every step a view of new cards), the
// search typed and taken back, each step on a turn of the event loop of its own.
double longestStall() {
    OptionsWindow shown;
    StallWatch watch;
    watch.start();
    tapToFirstCard(shown);
    auto* list = shown.top()->findChild<RefreshableList*>(QStringLiteral("collarList"));
    QLineEdit* edit = searchEdit(shown);
    if (!list || !edit) return 0;
    QScrollBar* bar = list->verticalScrollBar();
    bool atEnd = false;
    QTimer scroller;
    scroller.setInterval(2);
    QObject::connect(&scroller, &QTimer::timeout, [&] {
        if (bar->value() >= bar->maximum()) {
            atEnd = true;
            scroller.stop();
            return;
        }
        bar->setValue(bar->value() + std::max(1, bar->pageStep()) * std::max(1, collarCount() / 3000));
    });
    scroller.start();
    runUntil([&] { return atEnd; });
    bar->setValue(0);
    edit->setFocus();
    int typed = 0;
    QTimer typist;
    typist.setInterval(30);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (typed < kSearch.size()) {
            QTest::keyClick(edit, kSearch.at(typed).toLatin1());
        } else {
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        if (++typed == 2 * kSearch.size()) typist.stop();
    });
    typist.start();
    runUntil([&] { return typed == 2 * kSearch.size(); });
    QElapsedTimer idle;
    idle.start();
    runUntil([&] { return idle.elapsed() > 200; });
    return watch.stop();
}

// ---- The floor: the same request with a bare client, its HoleIds in a bare list view ----

// From the moment the list is asked for to its first paint: the request, the walk of the answer
// and the view given its rows.
double floorToPainted(QListView* view, QStringListModel* model, const std::string& base, const std::string& token) {
    QElapsedTimer clock;
    clock.start();
    httplib::Client client(base);
    const auto answer = client.Post(("/" + kListPath).c_str(), {{"Authorization", token}},
                                    httplib::MultipartFormDataItems{{"sub_proyecto_id", "100", "", ""}});
    QStringList holeIds;
    if (answer) {
        simdjson::ondemand::parser parser;
        const simdjson::padded_string body(answer->body);
        simdjson::ondemand::document doc = parser.iterate(body);
        for (simdjson::ondemand::object collar : doc["data"].get_array()) {
            std::string_view hole = collar["HoleId"].get_string();
            holeIds << QString::fromUtf8(hole.data(), static_cast<qsizetype>(hole.size()));
        }
    }
    if (holeIds.size() != collarCount() + kLocalCollars)
        std::fprintf(stderr, "the bare list has %lld rows\n", static_cast<long long>(holeIds.size()));
    model->setStringList(holeIds);
    PaintProbe probe(QStringLiteral("qt_scrollarea_viewport"), clock, {});
    view->setModel(model);
    runUntil([&] { return probe.painted(); });
    return probe.at();
}

double floorList(const std::string& base, const std::string& token) {
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QListView;
    layout->addWidget(view);
    window->resize(kWindow);
    window->show();
    settle();
    window->repaint();
    settle();
    QStringListModel model;
    const double ms = floorToPainted(view, &model, base, token);
    window.reset();
    settle();
    return ms;
}

// ---- The set-up both processes share ----

struct Stage {
    DevServer server;
    std::string token;
    std::string base;

    bool start() {
        if (!server.start()) {
            std::fprintf(stderr, "the stand-in did not start\n");
            return false;
        }
        QFile env(ConfigAsset::defaultPath());
        if (!env.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "no configuration asset at %s\n", qPrintable(env.fileName()));
            return false;
        }
        QString text = QString::fromUtf8(env.readAll());
        text.replace(QRegularExpression(QStringLiteral("^URL_BASE=.*$"), QRegularExpression::MultilineOption),
                     QStringLiteral("URL_BASE=") + QString::fromStdString(server.baseUrl()));
        ConfigAsset::instance().loadFromText(text);
        token = server.issueToken("geo1");
        base = "http://127.0.0.1:" + std::to_string(server.port());
        TokenStore::setInstance(std::make_shared<FixedToken>(QString::fromStdString(token)));
        seedDatabase();
        BackgroundController::conexion = 1;
        answer(collarCounts().front());
        return true;
    }
    // The list of the sub-project: `count` collars and its local ones.
    void answer(int count) {
        answeredCount = count;
        server.setAnswer(kListPath, 200, listAnswer(count), "application/json; charset=utf-8", 1 << 20);
    }
    ~Stage() {
        TokenStore::setInstance(nullptr);
        SqliteDb::closeAll();
        server.stop();
    }
};

std::string collarsText() {
    return std::to_string(collarCount()) + " collars";
}

// ---- A screen reader attached: the accessibility bridge active, every event listened to ----

// Asks the accessibility registry to send this application's every object, window and focus
// event, as a screen reader does when it starts; answers whether the registry took them.
bool listenToEverything() {
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!address.isValid()) return false;
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("benchScreenReader"));
    if (!bus.isConnected()) return false;
    bool taken = true;
    for (const char* kind : {"object:", "window:", "focus:"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        call << QString::fromLatin1(kind);
        taken = bus.call(call).type() == QDBusMessage::ReplyMessage && taken;
    }
    return taken;
}

// What a screen reader reads of each widget that takes the focus: its name, role, state, and
// where it stands among its parent's children.
void readFocusLikeAScreenReader() {
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (!now) return;
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(now);
        if (!focused) return;
        (void)focused->text(QAccessible::Name);
        (void)focused->text(QAccessible::Description);
        (void)focused->role();
        (void)focused->state();
        if (QAccessibleInterface* parent = focused->parent()) {
            (void)parent->childCount();
            (void)parent->indexOfChild(focused);
        }
    });
}

}  // namespace

void goalCollarList(const char* program) {
    for (const int count : collarCounts()) {
        Stage stage;
        if (!stage.start()) return;
        stage.answer(count);
        // Once each first: the first widgets of a process load fonts and styles.
        {
            OptionsWindow shown;
            tapToFirstCard(shown);
        }
        floorList(stage.base, stage.token);

        std::vector<double> ours, floors, keys;
        for (int r = 0; r < kRepetitions; ++r) {
            const auto oursRun = [&] {
                OptionsWindow shown;
                ours.push_back(tapToFirstCard(shown));
                keys.push_back(longestKeystroke(shown));
            };
            if (r % 2 == 0) {
                oursRun();
                floors.push_back(floorList(stage.base, stage.token));
            } else {
                floors.push_back(floorList(stage.base, stage.token));
                oursRun();
            }
        }
        printGoal("7",
                  "server collar list of " + collarsText() +
                      ", tap on \"Search / Import\" to its first painted card, against a bare QListView over the "
                      "same rows",
                  median(ours), median(floors), count > 3000 ? 1.3 : 1.5);
        printLimit("7", "longest keystroke of a search typed into that list and taken back (to its painted result)",
                   median(keys), 50, "ms");
        std::vector<double> stalls;
        for (int r = 0; r < 3; ++r) stalls.push_back(longestStall());
        printLimit("7", "longest event-loop stall while that list opens, scrolls to its end and is searched",
                   longest(stalls), 50, "ms");
    }

    // The child needs a D-Bus session, an X server (the accessibility bridge is the X platform's)
    // and the accessibility bus with its registry.
    const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
    const QString runSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const std::string what = "longest event-loop stall with a screen reader attached, the same use";
    if (runSession.isEmpty() || xvfb.isEmpty() || !QFile::exists(launcher)) {
        std::printf("goal 7   %s: not measured, it needs dbus-run-session, xvfb-run and at-spi2-core: MISSED\n",
                    what.c_str());
        return;
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    const QString script = QStringLiteral(
                               "\"%1\" --launch-immediately >/dev/null 2>&1 & sleep 0.5; "
                               "\"%2\" -a -s '-screen 0 1600x1000x24' \"%3\" 7-screen-reader; "
                               "status=$?; kill $! 2>/dev/null; exit $status")
                               .arg(launcher, xvfb, QString::fromLocal8Bit(program));
    child.start(runSession, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script});
    if (!child.waitForFinished(600000)) {
        child.kill();
        child.waitForFinished();
        std::printf("goal 7   %s: the child did not end: MISSED\n", what.c_str());
    }
}

int goalCollarListOnce() {
    Stage stage;
    if (!stage.start()) return 1;
    if (qEnvironmentVariableIsSet("KELMARO_BENCH_WARM")) {
        OptionsWindow warm;
        tapToFirstCard(warm);
    }
    OptionsWindow shown;
    const double open = tapToFirstCardOnce(shown);
    const double key = longestKeystroke(shown);
    std::printf("opened in %.1f ms, longest keystroke %.1f ms\n", open, key);
    return 0;
}

int goalCollarListFloorOnce() {
    Stage stage;
    if (!stage.start()) return 1;
    std::printf("floor in %.1f ms\n", floorList(stage.base, stage.token));
    return 0;
}

int goalCollarListScreenReaderChild() {
    Stage stage;
    if (!stage.start()) return 1;
    const std::string what = "longest event-loop stall with a screen reader attached, the same use (" + collarsText() +
                             ", opened, scrolled to its end, searched)";
    runUntil([] { return QAccessible::isActive(); }, 10000);
    if (!QAccessible::isActive() || !listenToEverything()) {
        std::printf("goal 7   %s: the accessibility bridge did not start: MISSED\n", what.c_str());
        return 1;
    }
    readFocusLikeAScreenReader();
    // The registry tells the bridge of the listeners on a turn of the event loop.
    QElapsedTimer wait;
    wait.start();
    runUntil([&] { return wait.elapsed() > 500; });
    {
        // Once first, as above.
        OptionsWindow shown;
        tapToFirstCard(shown);
    }
    std::vector<double> stalls;
    for (int r = 0; r < 3; ++r) stalls.push_back(longestStall());
    printLimit("7", what, longest(stalls), 100, "ms");
    return 0;
}

}  // namespace kelmaro::bench
