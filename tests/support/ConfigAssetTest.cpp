/*
 * Pins down how ConfigAsset turns KEY=value text into lookups: the parsing of single lines, the
 * difference between a missing key and an unloaded asset, and the reasons given when a file cannot
 * be used. Most cases feed small texts or files written into the temporary home; the last one
 * loads the real asset of the build and checks the entries it must hold.
 */
#include "support/ConfigAsset.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>

namespace kelmaro {
namespace ConfigAssetCases {

class ConfigAssetTest : public test::TempHome {
protected:
    // gtest builds a new fixture for each test, so every case starts with an unloaded asset.
    ConfigAsset asset;

    // Each call overwrites the same file, so a path answered earlier then reads the new content.
    // The QFile closes as it leaves scope, which flushes the bytes before the caller loads them.
    QString writeFile(const QByteArray& content) {
        const QString path = home() + QStringLiteral("/env");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

// One text mixes good and odd lines to show that a bad line is skipped and does not fail the load.
TEST_F(ConfigAssetTest, SplitsEachLineAtTheFirstEquals) {
    ASSERT_TRUE(
        asset.loadFromText(QStringLiteral("A=1\n"
                                          "SQL=CREATE TABLE t (x TEXT DEFAULT 'a=b')\r\n"
                                          "# a comment=ignored\n"
                                          "\n"
                                          "  SPACED  =  value with blanks  \n"
                                          "EMPTY=\n"
                                          "no equals sign\n"
                                          "=no key\n"
                                          "A=2\n")));
    EXPECT_TRUE(asset.isLoaded());
    // Only the first equals sign separates, so the one inside 'a=b' stays in the value, and the
    // carriage return of this line's ending is dropped.
    EXPECT_EQ(asset.value(QStringLiteral("SQL")), QStringLiteral("CREATE TABLE t (x TEXT DEFAULT 'a=b')"));
    EXPECT_EQ(asset.value(QStringLiteral("SPACED")), QStringLiteral("value with blanks"));
    EXPECT_EQ(asset.value(QStringLiteral("A")), QStringLiteral("2"));  // a later line wins
    EXPECT_TRUE(asset.contains(QStringLiteral("EMPTY")));
    // The value alone could not tell this key from a missing one, as both read as empty; contains
    // is what separates them.
    EXPECT_EQ(asset.value(QStringLiteral("EMPTY")), QString());
    EXPECT_FALSE(asset.contains(QStringLiteral("# a comment")));
    EXPECT_FALSE(asset.contains(QStringLiteral("a")));  // keys are matched with case
}

TEST_F(ConfigAssetTest, AMissingKeyReadsAsTheEmptyText) {
    ASSERT_TRUE(asset.loadFromText(QStringLiteral("URL_BASE=http://x/")));
    EXPECT_FALSE(asset.contains(QStringLiteral("CREATE_EVIDENCIAS_LOCAL")));
    EXPECT_TRUE(asset.value(QStringLiteral("CREATE_EVIDENCIAS_LOCAL")).isEmpty());
}

// Not being loaded is an exception, unlike a missing key, and unload brings that state back after
// a successful load.
TEST_F(ConfigAssetTest, ReadingBeforeLoadingIsTheNotLoadedError) {
    EXPECT_FALSE(asset.isLoaded());
    EXPECT_THROW(asset.value(QStringLiteral("URL_BASE")), ConfigNotLoadedError);
    EXPECT_THROW(asset.contains(QStringLiteral("URL_BASE")), ConfigNotLoadedError);
    ASSERT_TRUE(asset.loadFromText(QStringLiteral("URL_BASE=http://x/")));
    asset.unload();
    EXPECT_THROW(asset.value(QStringLiteral("URL_BASE")), ConfigNotLoadedError);
}

TEST_F(ConfigAssetTest, AMissingOrEmptyFileIsNotLoadedAndSaysWhy) {
    QString error;
    EXPECT_FALSE(asset.load(home() + QStringLiteral("/nope.env"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();
    EXPECT_FALSE(asset.isLoaded());

    // Blank lines and comments count as nothing, so a file with bytes but no entry is reported the
    // same way as one of zero length.
    for (const QByteArray& content : {QByteArray(), QByteArray("\n\n  \n"), QByteArray("# only a comment\n")}) {
        // Cleared on each round, so that the message of the previous content cannot satisfy the
        // check for this one.
        error.clear();
        EXPECT_FALSE(asset.load(writeFile(content), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("is empty"))) << error.toStdString();
        EXPECT_FALSE(asset.isLoaded());
    }
}

TEST_F(ConfigAssetTest, LoadsAFile) {
    ASSERT_TRUE(asset.load(writeFile("URL_BASE=http://127.0.0.1:9/\nSSL_API_HOST=127.0.0.1\n")));
    EXPECT_EQ(asset.value(QStringLiteral("URL_BASE")), QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(asset.value(QStringLiteral("SSL_API_HOST")), QStringLiteral("127.0.0.1"));
}

TEST_F(ConfigAssetTest, AByteOrderMarkIsNotPartOfTheFirstKey) {
    // Were the mark kept, it would become part of the first key and the lookup below would give
    // the empty text. The last hex escape ends at the U because that is no hex digit; a key
    // starting with A to F would be swallowed by it.
    ASSERT_TRUE(asset.load(writeFile("\xEF\xBB\xBFURL_BASE=http://127.0.0.1:9/\r\nSSL_API_HOST=127.0.0.1\r\n")));
    EXPECT_EQ(asset.value(QStringLiteral("URL_BASE")), QStringLiteral("http://127.0.0.1:9/"));
}

TEST_F(ConfigAssetTest, TheBuildsAssetHoldsTheServerAndSixOneLineCreateTexts) {
    ConfigAsset built;
    QString error;
    ASSERT_TRUE(built.load(QStringLiteral(KELMARO_TEST_ENV_FILE), &error)) << error.toStdString();
    const QString url = built.value(QStringLiteral("URL_BASE"));
    EXPECT_TRUE(url.startsWith(QStringLiteral("http"))) << url.toStdString();
    EXPECT_TRUE(url.endsWith(QLatin1Char('/'))) << url.toStdString();
    EXPECT_TRUE(built.contains(QStringLiteral("SSL_API_HOST")));
    EXPECT_FALSE(built.value(QStringLiteral("SSL_API_HOST")).isEmpty());
    // The dot does not match a line break, so a statement spread over several lines fails, as does
    // a table name with capitals or digits.
    const QRegularExpression createOnce(QStringLiteral("^CREATE TABLE IF NOT EXISTS [a-z_]+ \\(.*\\)$"));
    for (const char* key : {"CREATE_TB_SINCRO_LOCAL_APP", "CREATE_TB_PROFILE_TABS_FIELDS_LOCAL_APP",
                            "CREATE_REL_PROFILE_TABS_FIELDS_LOCAL_APP", "CREATE_REL_PROFILE_COLLAR",
                            "CREATE_CAT_STATUS_SYNC", "CREATE_EVIDENCIAS_LOCAL"}) {
        const QString text = built.value(QString::fromLatin1(key));
        EXPECT_TRUE(createOnce.match(text).hasMatch()) << key << ": " << text.toStdString();
        // A semicolon could hide a second statement that the pattern's greedy middle part would
        // accept.
        EXPECT_FALSE(text.contains(QLatin1Char(';'))) << key;
    }
}

}  // namespace
}  // namespace kelmaro
