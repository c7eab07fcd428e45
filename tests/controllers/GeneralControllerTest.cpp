/*
 * Feeds a table of texts to the percentage validator and compares the text form of enumerators
 * with literals. The validator cases pair an input with its expected verdict, and the
 * value-parameterised suite hands them one by one to a single test body, so a new boundary needs
 * only a new pair. The enumeration checks use no fixture, and neither part keeps state between
 * tests.
 */
#include "controllers/GeneralController.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace GeneralControllerCases {

struct PercentCase {
    const char* text;
    bool valid;
};

class ValidarPorcentaje : public ::testing::TestWithParam<PercentCase> {};

// Both ends of the range are allowed: 0, -0 and 100 pass, while -0.0001 and 100.01 fail. A space
// before or after the digits is accepted, a lone space is not. Exponents count by value, so 1e2
// passes as 100 and 1e3 fails as 1000.
TEST_P(ValidarPorcentaje, AcceptsFiniteNumbersFromZeroToOneHundred) {
    EXPECT_EQ(GeneralController::fnValidarPorcenaje(QString::fromLatin1(GetParam().text)), GetParam().valid)
        << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidarPorcentaje,
                         ::testing::Values(PercentCase{"0", true}, PercentCase{"100", true}, PercentCase{"55.5", true},
                                           PercentCase{" 7", true}, PercentCase{"7 ", true}, PercentCase{"1e2", true},
                                           PercentCase{"0.0001", true}, PercentCase{"-0", true}, PercentCase{"", false},
                                           PercentCase{" ", false}, PercentCase{"-1", false},
                                           PercentCase{"100.01", false}, PercentCase{"-0.0001", false},
                                           PercentCase{"1e3", false}, PercentCase{"abc", false},
                                           PercentCase{"50%", false}, PercentCase{"NaN", false},
                                           PercentCase{"Infinity", false}, PercentCase{"1e999", false},
                                           PercentCase{"5,5", false}));

TEST(Enumerations, TextFormIsTheEnumerationAndTheValueName) {
    EXPECT_EQ(toText(Enum_Acciones::nuevo), QStringLiteral("Enum_Acciones.nuevo"));
    EXPECT_EQ(toText(Enum_Acciones::actualizado), QStringLiteral("Enum_Acciones.actualizado"));
    EXPECT_EQ(toText(Enum_Acciones::eliminado), QStringLiteral("Enum_Acciones.eliminado"));
    EXPECT_EQ(toText(EnumPages::dashboard), QStringLiteral("EnumPages.dashboard"));
    EXPECT_EQ(toText(EnumPages::project_List), QStringLiteral("EnumPages.project_List"));
    EXPECT_EQ(toText(EnumPages::sync_up), QStringLiteral("EnumPages.sync_up"));
    EXPECT_EQ(toText(EnumPages::evidence), QStringLiteral("EnumPages.evidence"));
    EXPECT_EQ(toText(EnumPages::setting), QStringLiteral("EnumPages.setting"));
}

}  // namespace
}  // namespace kelmaro
