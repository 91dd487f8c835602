/*
 * Tests conversion between UTF-8 and CP932 and the replacement of characters either side cannot
 * represent. It also covers byte cuts and character counts that respect double-byte characters,
 * and the length-prefixed and little-endian field helpers.
 */
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/sjis.h"

using namespace tavel::base;

TEST(Sjis, RoundTripsJapaneseAndBackslash) {
    std::string text = "物件名ＡＢＣｱｲｳ\\~①";
    std::string cp = toCp932(text);
    EXPECT_EQ(cp.substr(0, 2), "\x95\xa8");
    EXPECT_EQ(toUtf8(cp), text);
    EXPECT_EQ(toCp932("a\\b"), "a\\b");
}

TEST(Sjis, BadInputIsReplacedNotLost) {
    // A lone lead byte becomes U+FFFD in UTF-8, and an emoji with no CP932 form becomes "?".
    EXPECT_EQ(toUtf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(toCp932("a\xF0\x9F\x98\x80z"), "a?z");
}

TEST(Sjis, CutNeverSplitsADoubleByteCharacter) {
    std::string abc = sj("ＡＢＣ");
    EXPECT_EQ(cutText(abc, 5), sj("ＡＢ"));
    EXPECT_EQ(cutText(abc, 6), abc);
    EXPECT_EQ(cutText(sj("aＡ"), 2), "a");
    EXPECT_EQ(charCount(sj("aＡｱ")), 3u);
}

TEST(Bytes, StringFieldClampsAndCuts) {
    // The length byte 200 is clamped to the 5-byte field. Writing ＡＢＣ keeps only the 4 bytes of
    // ＡＢ, stores 4 as the length and leaves the last byte 0.
    Byte field[6] = {200, 'a', 'b', 'c', 'd', 'e'};
    EXPECT_EQ(getString(field, 5), "abcde");
    putString(field, 5, sj("ＡＢＣ"));
    EXPECT_EQ(field[0], 4);
    EXPECT_EQ(getString(field, 5), sj("ＡＢ"));
    EXPECT_EQ(field[5], 0);
}

TEST(Bytes, LittleEndianNumbers) {
    Byte b[8];
    putInt32(b, -2);
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[3], 0xFF);
    EXPECT_EQ(getInt32(b), -2);
    putInt16(b, 0x1234);
    EXPECT_EQ(b[0], 0x34);
    EXPECT_EQ(getInt16(b), 0x1234);
    putDouble(b, 1.0);
    EXPECT_EQ(b[7], 0x3F);
    EXPECT_EQ(b[6], 0xF0);
    EXPECT_EQ(getDouble(b), 1.0);
}
