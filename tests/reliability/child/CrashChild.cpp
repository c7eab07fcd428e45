// A child process for the crash trials: runs one job of the application against the server
// stand-in whose address it is given, in the home folder it inherits, and says on standard output
// when the job starts ("ready"), what it stored ("saved <id>") and when it ended ("done <ms>",
// the milliseconds since "ready").
// The parent kills it with SIGKILL at a moment of its choosing.
//
//   kelmaro_crash_child <signIn|download|catalog|upload|save> <URL_BASE> <token>
#include "controllers/APIController.h"
#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "controllers/DatosBaseController.h"
#include "pages/DataConfigPage.h"
#include "pages/DataConfigPageState.h"
#include "pages/LoginFullPage.h"
#include "support/KitHarness.h"
#include "support/MemoryTokenStore.h"
#include "support/RequestMap.h"
#include "support/TempHome.h"
#include "support/TestProcess.h"
#include "widgets/Navigator.h"

#include <qcoro/qcorotask.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTest>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kelmaro::test {
namespace {

// The token in a file of the home folder, written whole or not at all, so that the parent can
// tell after a kill whether a sign-in stored one.
class FileTokenStore : public TokenStore {
public:
    static QString path() { return QDir::homePath() + QStringLiteral("/crash-child-token"); }

    QCoro::Task<QString> read() override {
        QFile file(path());
        co_return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QCoro::Task<bool> write(QString token) override {
        QSaveFile file(path());
        if (!file.open(QIODevice::WriteOnly)) co_return false;
        file.write(token.toUtf8());
        co_return file.commit();
    }
    QCoro::Task<bool> clear() override { co_return !QFile::exists(path()) || QFile::remove(path()); }
};

// From "ready" on: the parent picks its kill moments within the job's own time.
QElapsedTimer& sinceReady() {
    static QElapsedTimer timer;
    return timer;
}

void say(const char* line) {
    if (std::strcmp(line, "ready") == 0) sinceReady().start();
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

template <typename T>
bool finish(QCoro::Task<T> task) {
    auto done = std::make_shared<bool>(false);
    auto run = [](QCoro::Task<T> inner, std::shared_ptr<bool> flag) -> QCoro::Task<> {
        co_await std::move(inner);
        *flag = true;
    }(std::move(task), done);
    return waitUntil([&] { return *done; }, 120000);
}

int signIn() {
    TokenStore::setInstance(std::make_shared<FileTokenStore>());
    NavWindow window;
    auto* form = new LoginFullPage;
    window.navigator()->push(form);
    if (!waitUntil([form] { return form->isVisible(); })) return 2;
    QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("userNameEdit")), QStringLiteral("geo1"));
    QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("passwordEdit")), QStringLiteral("Geo1-demo!"));
    say("ready");
    tap(form->logInButton());
    const bool home = waitUntil(
        [&] { return window.navigator()->top()->content()->objectName() == QLatin1String("homePage"); }, 120000);
    return home ? 0 : 3;
}

int download() {
    say("ready");
    RequestMap collars;
    collars.set(QStringLiteral("DH-001"), true);
    return finish(DatosBaseController().fnDescargaDatos(collars)) ? 0 : 3;
}

int catalog() {
    say("ready");
    RequestMap catalogs;
    catalogs.set(QStringLiteral("cat_lithspec"), true);
    return finish(CatalogoController().fnSincronizarCatalogos(catalogs)) ? 0 : 3;
}

int upload() {
    NavWindow window;
    auto* page = new DataConfigPage;
    window.navigator()->push(page);
    if (!waitUntil([&] { return !page->state()->firstLoad(); }, 60000)) return 2;
    say("ready");
    return finish(page->state()->fnSinronizarBarrenos(QStringLiteral("DH-001"))) ? 0 : 3;
}

// The store of a logging tab, row after row, each said once it is stored.
int save() {
    const qint64 collar = DBKelmaro()
                              .database()
                              ->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = 'DH-LOCAL'"))
                              .front()
                              .valueAt(0)
                              .toLongLong();
    say("ready");
    for (int n = 0; n < 150; ++n) {
        Row row{{"IdCollar", collar},
                {"GeolFrom", 1000.0 + n},
                {"GeolTo", 1001.0 + n},
                {"Geology_Comment", QStringLiteral("saved row %1").arg(n)},
                {"status", 1}};
        const qint64 id = DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_lithology"), row);
        if (id <= 0) return 3;
        const QByteArray line = "saved " + QByteArray::number(id);
        say(line.constData());
    }
    return 0;
}

}  // namespace
}  // namespace kelmaro::test

int main(int argc, char** argv) {
    using namespace kelmaro;
    using namespace kelmaro::test;
    prepareTestProcess();
    QApplication app(argc, argv);
    nameTestApplication();
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs("usage: kelmaro_crash_child <signIn|download|catalog|upload|save> <URL_BASE> <token>\n", stderr);
        return 64;
    }
    TempHome::loadConfig(args[2]);
    auto tokens = std::make_shared<MemoryTokenStore>();
    tokens->setToken(args[3]);
    TokenStore::setInstance(tokens);
    const QString& kind = args[1];
    int code = 64;
    if (kind == QLatin1String("signIn")) code = signIn();
    if (kind == QLatin1String("download")) code = download();
    if (kind == QLatin1String("catalog")) code = catalog();
    if (kind == QLatin1String("upload")) code = upload();
    if (kind == QLatin1String("save")) code = save();
    if (code == 0) say(("done " + QByteArray::number(sinceReady().elapsed())).constData());
    return code;
}
