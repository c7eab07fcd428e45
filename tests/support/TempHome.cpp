/*
 * Points HOME at a temporary folder for one test and loads the build's configuration, then takes
 * both back. Every way of loading ends in loadConfigText, which unloads the previous configuration
 * before it takes the new text.
 */
#include "support/TempHome.h"

#include "support/ConfigAsset.h"
#include "support/DetachedWorkCheck.h"
#include "support/SqliteDb.h"

#include <QFile>
#include <QRegularExpression>

namespace kelmaro::test {

void TempHome::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    oldHome_ = qgetenv("HOME");
    qputenv("HOME", dir_.path().toUtf8());
    loadConfig();
}

void TempHome::TearDown() {
    // Work the test left running ends here, in the home it was started in, not in the next test's.
    DetachedWorkCheck::settle();
    // Connections close while HOME still names the temporary folder; dir_ outlives TearDown and
    // goes with the fixture.
    SqliteDb::closeAll();
    ConfigAsset::instance().unload();
    qputenv("HOME", oldHome_);
}

QString TempHome::configText() {
    QFile file(QStringLiteral(KELMARO_TEST_ENV_FILE));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void TempHome::loadConfig(const QString& urlBase) {
    QString text = configText();
    if (!urlBase.isEmpty()) {
        // MultilineOption lets ^ and $ match at each line, so one setting is swapped inside the
        // longer text.
        text.replace(QRegularExpression(QStringLiteral("^URL_BASE=.*$"), QRegularExpression::MultilineOption),
                     QStringLiteral("URL_BASE=") + urlBase);
    }
    loadConfigText(text);
}

void TempHome::loadConfigText(const QString& text) {
    ConfigAsset::instance().unload();
    ConfigAsset::instance().loadFromText(text);
}

}  // namespace kelmaro::test
