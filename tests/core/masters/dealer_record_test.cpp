// The dealer record's byte layout and the entry rules of the dealer entry dialog.
#include "masters/dealer_record.h"

#include <gtest/gtest.h>

#include "masters_test_util.h"

namespace tavel::masters {
namespace {

using base::sj;

// Each of the five fields takes 51 bytes, a length byte and then 50 text bytes, so five fields
// make 255 bytes and b[254] is the last byte of the addressee field.
TEST(DealerRecord, FiveStringFieldsOf51BytesEach) {
    const DealerRecord r = test::dealerOf("山田", "東", "51", "0012", "ソレア");
    const DealerRecord::Bytes b = r.toBytes();
    // Length bytes at 0, 51, 102, 153, 204; the text follows, the rest of the field is zero.
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[1]), 4), sj("山田"));
    EXPECT_EQ(b[5], 0);
    EXPECT_EQ(b[51], 2);
    EXPECT_EQ(b[102], 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[103]), 2), "51");
    EXPECT_EQ(b[153], 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[154]), 4), "0012");
    EXPECT_EQ(b[204], 6);
    EXPECT_EQ(b[254], 0);
    EXPECT_EQ(DealerRecord::fromBytes(b.data()), r);
}

TEST(DealerRecord, LongTextsAreCutTo50BytesBetweenCharacters) {
    // 24 ASCII letters and 14 double-byte characters: 52 bytes; the cut keeps 24 + 2 * 13.
    const std::string name = std::string(24, 'a') + sj("あいうえおかきくけこさしすせ");
    // With the extra "x" the text opens with 25 single bytes, and the 25 bytes left hold only 12
    // whole double-byte characters, so the cut falls at 1 + 24 + 2 * 12 = 49.
    DealerRecord r = DealerRecord::fromFields({"x" + name});
    EXPECT_EQ(r.name.size(), 49u) << "one ASCII letter more leaves no room for a whole character";
    const DealerRecord::Bytes b = test::dealerOf("").toBytes();
    EXPECT_EQ(b[0], 0);
    // A sixth field is ignored, and 24 + 2 * 13 = 50 bytes fit exactly.
    r = DealerRecord::fromFields({name, "b", "c", "d", "e", "extra"});
    EXPECT_EQ(r.name.size(), 50u);
    EXPECT_EQ(r.addressee, "e");
    // Missing fields are filled with empty strings.
    EXPECT_EQ(DealerRecord::fromFields({"only"}).fields(),
              (std::vector<std::string>{"only", "", "", "", ""}));
}

// The length byte says 200, but the reader takes at most the field's 50 text bytes.
TEST(DealerRecord, LengthByteAbove50IsClamped) {
    DealerRecord::Bytes b{};
    b[0] = 200;
    for (int i = 1; i <= 50; ++i)
        b[i] = 'z';
    EXPECT_EQ(DealerRecord::fromBytes(b.data()).name, std::string(50, 'z'));
}

// The typed code is trimmed and left-padded with zeros to four characters, and a longer code keeps
// its last four. An all-blank or empty text is stored as typed, and letters are padded like
// digits.
TEST(DealerEntryRules, DealerCodeIsMadeFourDigitsLong) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"12", "0012"}, {" 7 ", "0007"}, {"1234", "1234"}, {"12345", "2345"},
        {"   ", "   "}, {"", ""},        {"ab", "00ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dealerCodeOnExit(c.typed), c.stored) << c.typed;
}

TEST(DealerEntryRules, BlankAddresseeBecomesTheMaker) {
    EXPECT_EQ(addresseeOnExit(""), sj("ソレア株式会社"));
    EXPECT_EQ(addresseeOnExit("  "), sj("ソレア株式会社"));
    EXPECT_EQ(addresseeOnExit(sj("ソレア（株）")), sj("ソレア（株）"));
}

TEST(DealerEntryRules, OfficeListCodes) {
    std::vector<std::string> codes;
    for (const std::string& item : officeList())
        codes.push_back(officeCodeOf(sj(item)));
    EXPECT_EQ(codes, (std::vector<std::string>{"51", "52", "53", "54", "55", "61", "62", "63", "71",
                                               "72", "73", "74", "10", "11", ""}));
    EXPECT_EQ(officeList()[0].substr(0, 3), "51:");
}

} // namespace
} // namespace tavel::masters
