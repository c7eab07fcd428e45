/*
 * Checks that StyledLabel sets no more of a widget's font than its TextStyle asks for. Expected
 * values for what a style leaves open are measured on a bare QLabel rather than written down, so
 * they do not depend on the platform's default font. Styles come in two kinds here: fixed pixel
 * sizes, and factors on the inherited point size.
 */
#include "themes/KelmaroTheme.h"
#include "widgets/StyledLabel.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace kelmaro::test {
namespace StyledLabelCases {

struct Case {
    TextStyle style;
    QColor color;
    int pixelSize;  // what the label shows; 0: the size it inherits
    bool bold;
};

TEST(StyledLabel, AMadeLabelHasItsNameSizeWeightAndColourAndShowsItsTextAsGiven) {
    // An unstyled label gives the size and colour that the rows without their own must show.
    // pixelSize() is -1 when a font is sized in points, and an untouched size must give that same
    // -1.
    const int inherited = QLabel().font().pixelSize();
    const QColor inheritedColor = QLabel().palette().color(QPalette::WindowText);
    const Case cases[] = {
        {KelmaroTheme::textHeadline(), KelmaroTheme::kmWhite(), 20, true},
        {KelmaroTheme::textCaption(), KelmaroTheme::kmGrayMedium(), 12, false},
        {TextStyle{13}, QColor(), 13, false},
        {TextStyle{}, KelmaroTheme::kmBlack(), inherited, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelSize);
        std::unique_ptr<QLabel> label(
            StyledLabel::make(QStringLiteral("<b>Hole</b>"), QStringLiteral("holeLabel"), c.style, c.color));
        EXPECT_EQ(label->objectName(), QStringLiteral("holeLabel"));
        // QLabel would take the tags for rich text by itself; as plain text they are shown
        // literally.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(label->font().bold(), c.bold);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.color.isValid() ? c.color : inheritedColor);
    }
}

// A title that grows with the text about it scales the point size it inherits.
TEST(StyledLabel, AGrowingTitleScalesThePointSizeItInherits) {
    const qreal inherited = QLabel().font().pointSizeF();
    // pointSizeF() is -1 for a font sized in pixels, and scaling that would prove nothing. With 10
    // points the two titles come to 15 and 13.5.
    ASSERT_GT(inherited, 0);
    for (const auto& [style, factor] :
         {std::pair{KelmaroTheme::textAlertTitle(), 1.5}, std::pair{KelmaroTheme::textDialogTitle(), 1.35}}) {
        SCOPED_TRACE(factor);
        std::unique_ptr<QLabel> title(StyledLabel::make(QStringLiteral("Error!"), QStringLiteral("titleLabel"), style));
        EXPECT_DOUBLE_EQ(title->font().pointSizeF(), inherited * factor);
        EXPECT_TRUE(title->font().bold());
    }
}

// The style sets the size and the weight alone: the family is the frame's, whatever widget it is.
TEST(StyledLabel, AStyledWidgetKeepsTheFamilyOfTheFrameItLiesIn) {
    QWidget frame;
    QFont framed = frame.font();
    framed.setFamilies({QStringLiteral("DejaVu Serif")});
    frame.setFont(framed);
    auto* column = new QVBoxLayout(&frame);
    QLabel* label = StyledLabel::make(QStringLiteral("Choose a tab"), QStringLiteral("chooseTabLabel"),
                                      KelmaroTheme::textSubtitleBold());
    auto* button = new QPushButton(QStringLiteral("ADD ROW"));
    StyledLabel::applyFont(button, KelmaroTheme::textTitle());
    // Adding to the layout makes the frame the parent; from then on whatever the style left unset
    // comes from the frame's font.
    column->addWidget(label);
    column->addWidget(button);
    EXPECT_EQ(label->font().families(), framed.families());
    EXPECT_EQ(label->font().pixelSize(), 15);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(button->font().families(), framed.families());
    EXPECT_EQ(button->font().pixelSize(), 18);
    EXPECT_FALSE(button->font().bold());
}

}  // namespace StyledLabelCases
}  // namespace kelmaro::test
