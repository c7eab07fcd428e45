#include "support/FieldText.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace FieldTextCases {

// A field given as a text and one given as its UTF-8 read the same; the bytes are sent as given.
TEST(FieldText, ReadsTheSameWhetherGivenAsTextOrAsUtf8) {
    const QString text = QStringLiteral("Pérez ñandú 日本 \"x\"");
    const QByteArray bytes = text.toUtf8();
    for (const FieldText& field : {FieldText(text), FieldText::utf8(bytes)}) {
        EXPECT_EQ(field.toString(), text);
        EXPECT_EQ(field.toUtf8(), bytes);
        EXPECT_EQ(field.preview(100), text);
    }
    EXPECT_EQ(FieldText::utf8(bytes).toUtf8().constData(), bytes.constData());  // shared, not copied
    EXPECT_TRUE(FieldText().toUtf8().isEmpty());
}

TEST(FieldText, APreviewCutsALongValueAndSaysSo) {
    const QString longText(3000, QLatin1Char('a'));
    for (const FieldText& field : {FieldText(longText), FieldText::utf8(longText.toUtf8())}) {
        EXPECT_EQ(field.preview(2000), QString(2000, QLatin1Char('a')) + QStringLiteral("..."));
        EXPECT_EQ(field.preview(3000), longText);
    }
}

}  // namespace
}  // namespace kelmaro
