// A server collar of a list stands for the model it makes when first asked for: the same HoleId
// text before and after, and the model CollarModel reads from the same fields.
#include "pages/ListedCollar.h"

#include <gtest/gtest.h>

namespace kelmaro::test {
namespace ListedCollarCases {

TEST(ListedCollar, ItsHoleIdAndModelAreTheModelsWhateverTheServerSent) {
    struct Case {
        const char* name;
        Row fields;
        QString holeId;
    };
    const Case cases[] = {
        {"a text", Row{{"HoleId", "DDH-12"}, {"campaignName", "C-7"}}, "DDH-12"},
        {"a number", Row{{"HoleId", qint64(1207)}}, "1207"},
        {"a decimal", Row{{"HoleId", 12.5}}, "12.5"},
        {"null", Row{{"HoleId", QVariant()}, {"campaignName", QVariant()}}, ""},
        {"absent", Row{{"projectName", "Project North"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListedCollar listed(901, c.fields);
        EXPECT_EQ(listed.holeId(), c.holeId);
        Row whole = c.fields;
        whole.set(QStringLiteral("id"), qint64(901));
        const CollarModel expected = CollarModel::fromFields(whole);
        const CollarModel& made = listed.model();
        EXPECT_EQ(made.id, 901);
        EXPECT_EQ(made.HoleId, expected.HoleId);
        EXPECT_EQ(made.campaignName, expected.campaignName);
        EXPECT_EQ(made.projectName, expected.projectName);
        EXPECT_EQ(made.Depth, expected.Depth);
        EXPECT_EQ(listed.holeId(), made.HoleId.toString());
        EXPECT_EQ(&listed.model(), &made) << "made once";
    }
    // A local collar comes as its model.
    CollarModel local;
    local.id = 4;
    local.HoleId = QStringLiteral("RC-3");
    const ListedCollar listed(local);
    EXPECT_EQ(listed.holeId(), "RC-3");
    EXPECT_EQ(listed.model().id, 4);
}

}  // namespace ListedCollarCases
}  // namespace kelmaro::test
