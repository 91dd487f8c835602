#include <gtest/gtest.h>

#include "base/fullwidth.h"
#include "base/sjis.h"

using namespace tavel::base;

TEST(FullWidth, Examples) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"A", "Ａ"},
        {"b", "ｂ"},
        {"3", "３"},
        {"`", "`"},
        {"\\", "￥"},
        {"ｶﾞ", "カ゛"},
        {"ﾊﾟ", "ハ゜"},
        {"物件ＡＢ①", "物件ＡＢ①"},
        {" \"'~", "　”’～"},
        {"ｰ｡｢｣､･ｦｧｯﾝ", "ー。「」、・ヲァッン"},
        {"Ab 3-ｶﾅ物件", "Ａｂ　３－カナ物件"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(toFullWidth(sj(c.in))), c.out) << c.in;
}

TEST(FullWidth, EveryTableCharacterBecomesOneDoubleByteCharacter) {
    for (int c = 0x20; c <= 0xDF; ++c) {
        bool inTable = (c <= 0x7E && c != 0x60) || c >= 0xA1;
        std::string out = toFullWidth(std::string(1, static_cast<char>(c)));
        if (inTable) {
            ASSERT_EQ(out.size(), 2u) << std::hex << c;
            EXPECT_TRUE(isLeadByte(static_cast<unsigned char>(out[0]))) << std::hex << c;
        } else {
            EXPECT_EQ(out, std::string(1, static_cast<char>(c))) << std::hex << c;
        }
    }
}

TEST(FullWidth, DoubleByteCharactersAndOtherBytesPassUnchanged) {
    // "ソ" and "ゾ" end in the bytes of "\" and "]"; they must not be converted on their own.
    std::string text = sj("ソゾ表");
    EXPECT_EQ(toFullWidth(text), text);
    std::string odd = "\x01\x7F\x80\xA0\xFD";
    EXPECT_EQ(toFullWidth(odd), odd);
    // A lead byte at the very end is kept as it is.
    EXPECT_EQ(toFullWidth("A\x83"), sj("Ａ") + "\x83");
}
