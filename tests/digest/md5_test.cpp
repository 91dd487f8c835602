// The digest code on its own: feeding in pieces, clearing after use, the minute stamp.
#include "digest_text.h"
#include "md5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace tavel::digest;

namespace {

// One-shot digest of the whole text as upper-case hex; the buffer has one byte beyond kHexSize for
// the terminator, which the conversion to std::string reads up to.
std::string hexOf(const std::string& bytes) {
    unsigned char digest[kDigestSize];
    md5(bytes.data(), bytes.size(), digest);
    char hex[kHexSize + 1];
    toUpperHex(digest, hex);
    return hex;
}

// Byte i is (i * 131 + 7) mod 256, e.g. 7, 138 and 13 for i = 0, 1 and 2; since 131 is odd, any
// 256 consecutive bytes hold every value once, high bytes included.
std::string sampleBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + 7) % 256);
    return bytes;
}

} // namespace

TEST(Md5, PiecesOfAnySizeGiveTheOneShotDigest) {
    const std::string bytes = sampleBytes(300);
    const std::string whole = hexOf(bytes);
    // Piece sizes 1 to 130 fall below, on and across one and two 64-byte blocks; the last piece is
    // cut short, e.g. pieces of 7 end with 300 - 294 = 6 bytes.
    for (std::size_t piece = 1; piece <= 130; ++piece) {
        Md5 context;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            context.update(bytes.data() + at, std::min(piece, bytes.size() - at));
        unsigned char digest[kDigestSize];
        context.finish(digest);
        char hex[kHexSize + 1];
        toUpperHex(digest, hex);
        EXPECT_EQ(hex, whole) << "pieces of " << piece;
    }
}

// A million bytes is exactly 15625 blocks of 64, so the padding and length fill a block of their
// own.
TEST(Md5, MillionLettersAcrossManyBlocks) {
    EXPECT_EQ(hexOf(std::string(1000000, 'a')), "7707D6AE4E027C70EEA2A935C2296F21");
}

TEST(Md5, FinishLeavesAClearedContextReadyForTheNextText) {
    Md5 context;
    const std::string secret(100, 'S');
    context.update(secret.data(), secret.size());
    unsigned char digest[kDigestSize];
    context.finish(digest);

    // No byte of the text may survive in the context.
    const auto* raw = reinterpret_cast<const unsigned char*>(&context);
    // Scans every byte of the context object, so a copy of the text left in its buffer or state
    // fails the test.
    EXPECT_EQ(std::memchr(raw, 'S', sizeof context), nullptr);

    // A second finish with nothing fed must give the digest of the empty text, which shows the
    // context was reset as well as wiped.
    context.finish(digest);
    char hex[kHexSize + 1];
    toUpperHex(digest, hex);
    EXPECT_STREQ(hex, "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(DigestText, MinuteStampIsZeroPaddedYearMonthDayHourMinute) {
    struct Case {
        int year, month, day, hour, minute;
        const char* stamp;
    };
    const Case cases[] = {
        {2024, 1, 2, 3, 4, "202401020304"},
        {1999, 12, 31, 23, 59, "199912312359"},
        {2000, 10, 10, 0, 0, "200010100000"},
    };
    for (const Case& c : cases) {
        std::tm time{};
        time.tm_year = c.year - 1900;
        time.tm_mon = c.month - 1;
        time.tm_mday = c.day;
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        // Seconds of 59 must not carry into the minute.
        time.tm_sec = 59;
        char stamp[kStampSize + 1];
        formatMinuteStamp(time, stamp);
        EXPECT_STREQ(stamp, c.stamp);
    }
}

TEST(DigestText, HexIsUpperCaseInDigestOrder) {
    const unsigned char digest[kDigestSize] = {0x00, 0x01, 0x7F, 0x80, 0xAB, 0xCD, 0xEF, 0xFF,
                                               0x10, 0x20, 0x30, 0x40, 0x5A, 0xA5, 0x0F, 0xF0};
    char hex[kHexSize + 1];
    toUpperHex(digest, hex);
    EXPECT_STREQ(hex, "00017F80ABCDEFFF102030405AA50FF0");
}
