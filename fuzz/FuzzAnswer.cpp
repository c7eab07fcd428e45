// A libFuzzer target of one answer reader (KELMARO_FUZZ_READER): each input is the server's
// answer to the reader's call, read by the real controller code in this process. A reader that
// throws or leaves the local database unsound stops the run with the input.
//
// The stand-in's real answers for the calls around the one fed are read from the folder that
// KELMARO_FUZZ_ANSWERS names (written by kelmaro-fuzz-seeds).
#include "AnswerParsers.h"
#include "support/ConfigAsset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

kelmaro::fuzz::ParserBench* bench = nullptr;
kelmaro::fuzz::Parser reader;

QString fileName(const std::string& path) {
    return QString::fromStdString(path).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".json");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    using namespace kelmaro;
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    static QCoreApplication app(*argc, *argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelmaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmaro"));

    QFile env(QStringLiteral(KELMARO_FUZZ_ENV_FILE));
    if (!env.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fuzz: cannot read %s\n", KELMARO_FUZZ_ENV_FILE);
        std::exit(1);
    }
    // The canned network answers every call: no address is ever reached.
    QString text = QString::fromUtf8(env.readAll());
    text.replace(QRegularExpression(QStringLiteral("^URL_BASE=.*$"), QRegularExpression::MultilineOption),
                 QStringLiteral("URL_BASE=http://127.0.0.1:9/"));
    ConfigAsset::instance().loadFromText(text);

    const auto named = fuzz::parserNamed(KELMARO_FUZZ_READER);
    if (!named) std::exit(1);
    reader = *named;
    const QString folder = qEnvironmentVariable("KELMARO_FUZZ_ANSWERS");
    std::map<std::string, QByteArray> answers;
    for (const char* path : {"api/sign_in", "sincronizar/lista_tablas", "sincronizar/obtener_tablas",
                             "sincronizar/registros_datos_tabla", "sincronizar/collars_x_usuario_and_subproject",
                             "BaseData/base_data_collar", "sincronizar/subir_datos_sincro"}) {
        QFile file(QDir(folder).filePath(fileName(path)));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "fuzz: KELMARO_FUZZ_ANSWERS must name the folder of the stand-in's answers\n");
            std::exit(1);
        }
        answers[path] = file.readAll();
    }
    bench = new fuzz::ParserBench(std::move(answers));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const kelmaro::fuzz::Outcome outcome = bench->feed(reader, body);
    if (outcome.threw) {
        std::fprintf(stderr, "fuzz: the %s reader threw: %s\n", KELMARO_FUZZ_READER, outcome.what.c_str());
        std::abort();
    }
    std::string why;
    if (!bench->databaseSound(&why)) {
        std::fprintf(stderr, "fuzz: after the %s reader %s\n", KELMARO_FUZZ_READER, why.c_str());
        std::abort();
    }
    return 0;
}
