/*
 * Checks how request forms are decoded into lists of name and value pairs, and how header values
 * are taken apart. The two decoders treat bad input differently: the URL-encoded one keeps what it
 * can, while the multipart one returns no value at all. Callers of the latter must therefore tell
 * a refused body from a valid form without fields.
 */
#include "FormFields.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace FormFieldsCases {

using Fields = FormFields::Fields;

TEST(FormFields, UrlEncodedDecodesPlusPercentAndKeepsOrder) {
    // `+` becomes a blank but `%2B` a plus sign, so plus signs have to be replaced before the
    // percent codes are decoded.
    EXPECT_EQ(FormFields::decodeUrlEncoded("username=a+b%20c&password=p%2Bq%26%3D%C3%A9%25"),
              (Fields{{"username", "a b c"}, {"password", "p+q&=é%"}}));
    // A repeated name stays as two entries in their places; a map would lose one of them.
    EXPECT_EQ(FormFields::decodeUrlEncoded("z=1&a=2&z=3"), (Fields{{"z", "1"}, {"a", "2"}, {"z", "3"}}));
    // Empty values, a name alone, stray '%' and empty pairs.
    EXPECT_EQ(FormFields::decodeUrlEncoded("a=&b&&c=100%&d=%zz"),
              (Fields{{"a", ""}, {"b", ""}, {"c", "100%"}, {"d", "%zz"}}));
    EXPECT_TRUE(FormFields::decodeUrlEncoded("").empty());
}

TEST(FormFields, MultipartKeepsPartsInOrderWithOrWithoutTheirType) {
    const std::string type = "multipart/form-data; boundary=\"b0und\"";
    // The line break before each boundary belongs to the boundary, not the value; the one inside
    // `text` is kept.
    const std::string body =
        "--b0und\r\nContent-Disposition: form-data; name=\"nombre_tabla\"\r\n\r\ncat_lithspec\r\n"
        "--b0und\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Disposition: form-data; "
        "name=\"pagina\"\r\n\r\n2\r\n"
        "--b0und\r\ncontent-disposition: form-data; name=\"text\"\r\n\r\nline 1\r\nline 2 é\r\n"
        "--b0und\r\nContent-Disposition: form-data; name=\"empty\"\r\n\r\n\r\n"
        "--b0und--\r\n";
    const auto fields = FormFields::decodeMultipart(type, body);
    ASSERT_TRUE(fields);
    EXPECT_EQ(
        *fields,
        (Fields{{"nombre_tabla", "cat_lithspec"}, {"pagina", "2"}, {"text", "line 1\r\nline 2 é"}, {"empty", ""}}));
}

TEST(FormFields, MultipartRefusesMalformedBodies) {
    const std::string type = "multipart/form-data; boundary=xyz";
    // In turn: no boundary, no closing boundary, a part without a disposition, and a disposition
    // other than form-data.
    for (const std::string& body :
         {std::string("no boundary here"),
          std::string("--xyz\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nunterminated"),
          std::string("--xyz\r\nContent-Type: text/plain\r\n\r\nv\r\n--xyz--"),
          std::string("--xyz\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\nv\r\n--xyz--")})
        EXPECT_FALSE(FormFields::decodeMultipart(type, body)) << body;
    EXPECT_FALSE(FormFields::decodeMultipart("multipart/form-data", "--\r\n"));
    // A closing boundary alone is a valid form with no fields.
    const auto none = FormFields::decodeMultipart(type, "--xyz--\r\n");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(FormFields, HeaderParts) {
    EXPECT_EQ(FormFields::mediaType(" Multipart/Form-Data ; boundary=x"), "multipart/form-data");
    EXPECT_EQ(FormFields::headerParameter("multipart/form-data; Boundary=abc", "boundary"), "abc");
    // The quotes are dropped, and `filename` is not taken for `name`.
    EXPECT_EQ(FormFields::headerParameter("form-data; name=\"f\"; filename=\"x\"", "name"), "f");
    // An absent parameter gives an empty text.
    EXPECT_EQ(FormFields::headerParameter("text/plain", "charset"), "");
}

}  // namespace
}  // namespace kelmaro
