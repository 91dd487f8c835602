#include <gtest/gtest.h>

#include "base/comma_text.h"
#include "base/sjis.h"

using namespace tavel::base;
using Fields = std::vector<std::string>;

TEST(CommaText, QuotesFieldsWithBlanksCommasQuotesOrNothing) {
    EXPECT_EQ(joinCommaText({"abc", "a b", "a,b", "say \"hi\"", "", "x"}),
              "abc,\"a b\",\"a,b\",\"say \"\"hi\"\"\",\"\",x");
    EXPECT_EQ(joinCommaText({"tab\there"}), "\"tab\there\"");
    EXPECT_EQ(joinCommaText({}), "");
    EXPECT_EQ(joinCommaText({""}), "\"\"");
    // Double-byte text needs no quotes, even where its second byte is a backslash ("ソ").
    EXPECT_EQ(joinCommaText({sj("ソウコ"), sj("ｱｲ")}), sj("ソウコ,ｱｲ"));
    EXPECT_EQ(joinCommaText({sj("代理店　名")}), sj("代理店　名"));
}

TEST(CommaText, RoundTrip) {
    const Fields lists[] = {
        {"abc", "a b", "a,b", "say \"hi\"", "", "x"},
        {"", "", ""},
        {" lead", "trail ", "\"", "\"\"", ","},
        {sj("物件 名"), sj("ｶﾞ,ｷﾞ"), sj("ソ\"ゾ")},
        {"only"},
        {""},
        // A lead byte without its second byte (a cut text) before the closing quote or comma:
        // a quote or comma is never the second byte of a double-byte character.
        {"unted,x\x95", "a\x95", "\x95"},
    };
    for (const auto& fields : lists)
        EXPECT_EQ(splitCommaText(joinCommaText(fields)), fields) << joinCommaText(fields);
}

TEST(CommaText, SplitsLikeThePlatformStringList) {
    struct Case {
        std::string text;
        Fields fields;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {"a, ", {"a"}},
        {"a b", {"a", "b"}},        // an unquoted blank also separates
        {"  a ,  b  ", {"a", "b"}}, // blanks around fields are dropped
        {"\"a\"\"b\",c", {"a\"b", "c"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"\"open,end", {"open,end"}}, // an unclosed quote takes the rest
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitCommaText(c.text), c.fields) << c.text;
    EXPECT_EQ(splitCommaText(std::string_view("a\0b", 3)), Fields{"a"});
}
