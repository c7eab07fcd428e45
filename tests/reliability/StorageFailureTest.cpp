// A tab's save when the disk is full or the database file has turned read-only: the user gets an
// error, nothing stored before is lost or changed, and once the disk is back the same save goes
// through.
#include "support/DatabaseSnapshot.h"
#include "support/ExpectedErrors.h"
#include "support/TabHost.h"
#include "tabs/TabViews.h"
#include "widgets/Alert.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

namespace kelmaro::test {
namespace StorageFailureCases {

struct StorageCase {
    const char* name;
    // Puts the fault on the connection; the second undoes it.
    const char* fault;
    const char* mend;
};

// SQLite's own limits stand in for the disk: a page limit at the pages the file has (a row that
// needs a page more finds the disk full), and the connection's query-only switch (every write
// is refused as on a file that became read-only).
const StorageCase kCases[] = {
    {"full disk", "PRAGMA max_page_count = %1", "PRAGMA max_page_count = 1073741823"},
    {"read-only file", "PRAGMA query_only = 1", "PRAGMA query_only = 0"},
};

class StorageFailure : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        loadCollar(kCollar, lithologyCatalogs(), {QStringLiteral("tb_lithology")});
        // The list ends at 140: a row from there needs no confirmation.
        db()->exec(QStringLiteral("DELETE FROM tb_lithology WHERE Id=1003"));
    }
    LithologyTab* open() {
        return show(new LithologyTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    }
    // A row from 140 whose long comment needs pages of its own.
    void fillRow() {
        type(QStringLiteral("geolFromEdit"), QStringLiteral("140"));
        type(QStringLiteral("geolToEdit"), QStringLiteral("160"));
        textEdit(QStringLiteral("geology_CommentEdit"))->setPlainText(QString(20000, QLatin1Char('c')));
    }
};

TEST_F(StorageFailure, ASaveThatCannotWriteSaysSoAndKeepsWhatWasStored) {
    ExpectedErrors expectedErrors(QStringLiteral("tb_lithology register[error]"));
    for (const StorageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        open();
        const QStringList before = databaseSnapshot();
        const qint64 pages = db()->query(QStringLiteral("PRAGMA page_count")).front().valueAt(0).toLongLong();
        const QString fault = QString::fromLatin1(c.fault);
        db()->query(fault.contains(QLatin1String("%1")) ? fault.arg(pages) : fault);
        fillRow();
        press(QStringLiteral("addRowButton"));
        ASSERT_NE(topAlert(), nullptr) << routes().join(' ').toStdString();
        EXPECT_EQ(topAlert()->alertKind(), AlertKind::Error);
        EXPECT_FALSE(alertText().isEmpty());
        EXPECT_FALSE(overlayShown());
        confirmAlert();
        db()->query(QString::fromLatin1(c.mend));
        EXPECT_EQ(databaseSnapshot(), before);
        // The form kept what was typed: the same save now stores it.
        EXPECT_EQ(lineEdit(QStringLiteral("geolToEdit"))->text(), QStringLiteral("160"));
        press(QStringLiteral("addRowButton"));
        EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
        confirmAlert();
        db()->exec(QStringLiteral("DELETE FROM tb_lithology WHERE GeolFrom = 140 AND IdCollar = ?"), {kCollar});
    }
}

}  // namespace
}  // namespace kelmaro::test
