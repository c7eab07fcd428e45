/*
 * Checks how a typed text narrows a list, from one name up to whole lists. The first tests ask a
 * NameFilter about single texts; the later ones pass lists through the helpers that use it, which
 * answer the indexes of the kept entries in list order. Those helpers are tried on a vector of
 * structs, a QStringList and a JSON array read through a callable.
 */
#include "support/NameFilter.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <vector>

namespace kelmaro {
namespace NameFilterCases {

using Typed = NameFilter::Typed;
using Case = NameFilter::Case;

struct Entry {
    QString name;
};

// One row of the table: typed is what the user enters, searched the name it is looked for in.
// typedAs and match are separate arguments, so a list chooses whether outer spaces count apart
// from how case is set aside.
struct KeepCase {
    const char* what;
    QString typed;
    Typed typedAs;
    Case match;
    QString searched;
    bool kept;
};

TEST(NameFilter, KeepsByTheSearchedTextAsEachListReadsIt) {
    // The pair that tells lowering from folding: lower-casing U+03A3 gives U+03C3, which is not
    // U+03C2, while case folding takes both sigmas to U+03C3.
    const QString sigma = QStringLiteral("\u039f\u0394\u039f\u03a3");  // "ΟΔΟΣ", a capital sigma last
    const QString finalSigma = QStringLiteral("\u03c2");               // "ς", lower-cases to itself
    const std::vector<KeepCase> cases{
        {"empty text keeps even an empty name", QString(), Typed::AsIs, Case::Lowered, QString(), true},
        {"case aside", QStringLiteral("dRiL"), Typed::AsIs, Case::Lowered, QStringLiteral("DRILL-07"), true},
        {"inside the name", QStringLiteral("ll-0"), Typed::AsIs, Case::Lowered, QStringLiteral("DRILL-07"), true},
        {"absent", QStringLiteral("x"), Typed::AsIs, Case::Lowered, QStringLiteral("DRILL-07"), false},
        {"as typed, spaces count", QStringLiteral(" dri"), Typed::AsIs, Case::Lowered, QStringLiteral("DRILL"), false},
        {"as typed, spaces search", QStringLiteral(" "), Typed::AsIs, Case::Lowered, QStringLiteral("DRILL"), false},
        {"as typed, a space found", QStringLiteral(" "), Typed::AsIs, Case::Lowered, QStringLiteral("A B"), true},
        {"trimmed, spaces dropped", QStringLiteral(" dri "), Typed::Trimmed, Case::Folded, QStringLiteral("DRILL"),
         true},
        {"trimmed, only spaces keep all", QStringLiteral("   "), Typed::Trimmed, Case::Folded, QStringLiteral("X"),
         true},
        {"folded, case aside", QStringLiteral("pRoF"), Typed::Trimmed, Case::Folded, QStringLiteral("Profile"), true},
        {"lowered: final sigma is not sigma", finalSigma, Typed::AsIs, Case::Lowered, sigma, false},
        {"folded: final sigma is sigma", finalSigma, Typed::Trimmed, Case::Folded, sigma, true},
    };
    for (const KeepCase& c : cases) {
        EXPECT_EQ(NameFilter(c.typed, c.typedAs, c.match).keeps(c.searched), c.kept) << c.what;
    }
}

TEST(NameFilter, EmptyTextKeepsAllAndTextsKeptLoweredAreNotLoweredAgain) {
    EXPECT_TRUE(NameFilter(QString()).keepsAll());
    // A lone space is a text to search for unless it is trimmed; with the default arguments it
    // stays as typed.
    EXPECT_FALSE(NameFilter(QStringLiteral(" ")).keepsAll());
    EXPECT_TRUE(NameFilter(QStringLiteral(" "), Typed::Trimmed).keepsAll());

    // The filter's own text is lowered to dh-1, which lies inside ddh-12.
    const NameFilter filter(QStringLiteral("DH-1"));
    EXPECT_TRUE(filter.keepsLowered(QStringLiteral("ddh-12")));
    // A text kept as it came is compared as it is: the list is trusted to have lowered it.
    EXPECT_FALSE(filter.keepsLowered(QStringLiteral("DDH-12")));
    EXPECT_TRUE(NameFilter(QString()).keepsLowered(QStringLiteral("ANY")));
}

TEST(NameFilter, AnswersThePlacesKeptInOrderForAnyList) {
    const std::vector<Entry> entries{
        {QStringLiteral("North Pit")}, {QStringLiteral("South")}, {QStringLiteral("north ridge")}, {QString()}};
    EXPECT_EQ(keptByName(entries, QStringLiteral("NORTH")), (std::vector<int>{0, 2}));
    EXPECT_EQ(keptByName(entries, QString()), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(keptByName(entries, QStringLiteral("east")).empty());
    // Only the empty name lacks "th", so places 0, 1 and 2 are kept and South comes second. The
    // size is asserted first because kept[1] would be out of bounds on a shorter list.
    const std::vector<Entry> kept = entriesAt(entries, keptByName(entries, QStringLiteral("th")));
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1].name, QStringLiteral("South"));

    // A list of the server's definitions, searched by a member of each.
    const nlohmann::ordered_json tables = nlohmann::ordered_json::parse(
        R"([{"nombre_tabla":"cat_rock"},{"nombre_tabla":"tb_collar"},{"nombre_tabla":"CAT_GRAIN"}])");
    const auto nameOf = [](const nlohmann::ordered_json& t) {
        return QString::fromStdString(t.at("nombre_tabla").get<std::string>());
    };
    // Case is set aside on both sides, so Cat_ finds cat_rock at 0 and CAT_GRAIN at 2, while
    // tb_collar at 1 drops out.
    EXPECT_EQ(keptBy(tables, NameFilter(QStringLiteral("Cat_")), nameOf), (std::vector<int>{0, 2}));
}

TEST(NameFilter, AnEmptyTextKeepsAllWithoutAskingTheList) {
    const QStringList names{QStringLiteral("a"), QStringLiteral("b")};
    int asked = 0;
    const auto count = [&asked](const QString&) {
        ++asked;
        return false;
    };
    EXPECT_EQ(keptWhere(names, NameFilter(QString()), count), (std::vector<int>{0, 1}));
    EXPECT_EQ(asked, 0);
    // The callable refuses both names, so nothing is kept, and asked goes from 0 to 2: one call
    // for each name.
    EXPECT_TRUE(keptWhere(names, NameFilter(QStringLiteral("a")), count).empty());
    EXPECT_EQ(asked, 2);
}

}  // namespace NameFilterCases
}  // namespace kelmaro
