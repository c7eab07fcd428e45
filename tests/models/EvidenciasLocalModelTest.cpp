// The registrations of evidence photographs in evidencias_local.
#include "models/EvidenciasLocalModel.h"
#include "support/ConsoleCapture.h"
#include "support/EvidenceHome.h"
#include "support/ExpectedErrors.h"
#include "support/StandInSchema.h"

#include <gtest/gtest.h>

namespace kelmaro::test {
namespace EvidenciasLocalModelCases {

class EvidenciasLocal : public EvidenceHome {};

TEST_F(EvidenciasLocal, RegistersWithTheNextIdAndTheFixedColumns) {
    const EvidenciasLocalModel model;
    const QString url = QStringLiteral("/docs/Kelmaro/DDH-1_17.JPG");
    // The table starts without rows, so the first registration gets id 1. The returned value is
    // the new row's id, which the listing below shows again.
    EXPECT_EQ(model.fnGuardarImagenLocal(QStringLiteral("DDH-1"), url), 1);
    // An id left by hand further up: the next is the largest plus one.
    StandInSchema::insert(QStringLiteral("evidencias_local"), Row{{"id", qint64(7)}, {"url", "x"}, {"status", 1}});
    // With ids 1 and 7 stored, an id taken from the row count would be 3; the largest plus one
    // gives 8. A url without a slash is its own file name, so original_name keeps the whole text.
    EXPECT_EQ(model.fnGuardarImagenLocal(QStringLiteral("RC-2"), QStringLiteral("no-slash.png")), 8);

    const Rows rows = model.fnCargarImagenes();
    ASSERT_EQ(rows.size(), 3u);
    const Row& first = rows.front();
    EXPECT_EQ(first.value("id").toLongLong(), 1);
    EXPECT_EQ(first.value("holeId").toString(), QStringLiteral("DDH-1"));
    EXPECT_TRUE(first.value("name").toString().isEmpty());
    EXPECT_FALSE(first.value("name").isNull()) << "name is the empty text, not NULL";
    // The text after the last slash, with its upper-case extension unchanged.
    EXPECT_EQ(first.value("original_name").toString(), QStringLiteral("DDH-1_17.JPG"));
    EXPECT_EQ(first.value("url").toString(), url);
    EXPECT_EQ(first.value("status").toLongLong(), 1);
    EXPECT_FALSE(first.contains("status_sync"));
    EXPECT_EQ(rows.back().value("id").toLongLong(), 8);
    EXPECT_EQ(rows.back().value("original_name").toString(), QStringLiteral("no-slash.png"));
}

TEST_F(EvidenciasLocal, AMissingTableRegistersNothingAndSaysSo) {
    StandInSchema::drop(QStringLiteral("evidencias_local"));
    ConsoleCapture console;
    ExpectedErrors expectedErrors(QStringLiteral("fnGuardarImagenLocal[error]"));
    const EvidenciasLocalModel model;
    // 0 means that nothing was registered. It cannot be mistaken for an id, as those start at 1.
    EXPECT_EQ(model.fnGuardarImagenLocal(QStringLiteral("DDH-1"), QStringLiteral("/a/b.jpg")), 0);
    EXPECT_TRUE(console.contains(QStringLiteral("fnGuardarImagenLocal[error]"))) << console.text().toStdString();
    // Listing and removing do not throw on the missing table either: they answer with an empty
    // list and a count of 0.
    EXPECT_TRUE(model.fnCargarImagenes().empty());
    EXPECT_EQ(model.fnEliminarPorUrl(QStringLiteral("/a/b.jpg")), 0);
}

TEST_F(EvidenciasLocal, RemovesTheRowsOfOneUrlOnly) {
    const EvidenciasLocalModel model;
    model.fnGuardarImagenLocal(QStringLiteral("A"), QStringLiteral("/d/A_1.jpg"));
    model.fnGuardarImagenLocal(QStringLiteral("A"), QStringLiteral("/d/A_2.jpg"));
    // A url that a LIKE or an unbound value would treat as a pattern or as SQL.
    model.fnGuardarImagenLocal(QStringLiteral("A"), QStringLiteral("/d/%' OR '1'='1"));
    EXPECT_EQ(model.fnEliminarPorUrl(QStringLiteral("/d/A_1.jpg")), 1);
    // Two rows are left at this point. Pasted into the statement, the quote would close the text
    // and OR '1'='1' would hold for both, giving 2; bound as a value it matches its own row and
    // gives 1.
    EXPECT_EQ(model.fnEliminarPorUrl(QStringLiteral("/d/%' OR '1'='1")), 1);
    const Rows rows = model.fnCargarImagenes();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("url").toString(), QStringLiteral("/d/A_2.jpg"));
}

}  // namespace
}  // namespace kelmaro::test
