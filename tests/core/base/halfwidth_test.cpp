/*
 * Checks toHalfWidth on Shift_JIS bytes with a table of expected conversions, including voiced
 * kana that become two half-width characters. It also round-trips single-byte characters through
 * toFullWidth and keeps a lone lead byte at the end.
 */
#include <gtest/gtest.h>

#include "base/fullwidth.h"
#include "base/halfwidth.h"
#include "base/sjis.h"

using namespace tavel::base;

TEST(HalfWidth, Examples) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"０１２３", "0123"},   {"ＡＢｃ", "ABc"}, {"　－", " -"},
        {"￥＼", "\\\\"},       {"カナ", "ｶﾅ"},    {"ガパヴ", "ｶﾞﾊﾟｳﾞ"},
        {"物件①ヵ", "物件①ヵ"}, {"12ab", "12ab"},  {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(toHalfWidth(sj(c.in))), c.out) << c.in;
}

TEST(HalfWidth, UndoesTheFullWidthConversion) {
    std::string all;
    for (int c = 0x20; c <= 0xDF; ++c)
        if ((c <= 0x7E && c != 0x60) || c >= 0xA1)
            all += static_cast<char>(c);
    EXPECT_EQ(toHalfWidth(toFullWidth(all)), all);
}

TEST(HalfWidth, LoneLeadByteAtTheEndIsKept) {
    // Only the complete Ａ is converted; the trailing 0x82 has no second byte and passes through
    // unchanged.
    std::string text = sj("Ａ") + "\x82";
    EXPECT_EQ(toHalfWidth(text), "A\x82");
}
