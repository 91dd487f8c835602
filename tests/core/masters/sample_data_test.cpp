// The Master files of the sample installation are written in the form the program writes: each
// line reads back into the same fields (a name with a blank must be quoted, or it splits).
#include <gtest/gtest.h>

#include "base/comma_text.h"
#include "masters/address_book.h"
#include "masters/dealer_files.h"
#include "masters_test_util.h"

namespace tavel::masters {
namespace {

const fs::path kSamples =
    fs::path(TAVEL_FIXTURES_DIR).parent_path().parent_path() / "data" / "masters" / "Master";

// Splits at each LF. A CR stays at the end of its line, and any text after the last LF is not
// returned.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Lines of Dairiten.dat must split into five fields and lines of the other files into two. Joining
// the fields again must give the line byte for byte, which catches an unquoted name with a blank.
// At least six files must be found.
TEST(SampleMasterFiles, EveryLineReadsBackUnchanged) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kSamples)) {
        ++files;
        const std::string text = base::sj(test::readBytes(entry.path()));
        for (const std::string& line : linesOf(text)) {
            const std::vector<std::string> fields = base::splitCommaText(line);
            const std::size_t expected = entry.path().filename() == "Dairiten.dat" ? 5 : 2;
            EXPECT_EQ(fields.size(), expected) << entry.path().filename() << ": " << line;
            EXPECT_EQ(base::joinCommaText(fields), line) << entry.path().filename();
        }
    }
    EXPECT_GE(files, 6);
}

// A stored dealer code must be left unchanged by the entry rule and be four bytes long. Its office
// code must be the code of some non-empty item of the office list.
TEST(SampleMasterFiles, DealerCodesAreFourDigitsAndOfficesFromTheList) {
    const DealerList list =
        parseDealerMasterText(base::sj(test::readBytes(kSamples / "Dairiten.dat")));
    ASSERT_FALSE(list.dealers.empty());
    for (const DealerRecord& d : list.dealers) {
        EXPECT_EQ(dealerCodeOnExit(d.dealerCode), d.dealerCode);
        EXPECT_EQ(d.dealerCode.size(), 4u);
        bool known = false;
        for (const std::string& item : officeList())
            known = known || (!item.empty() && officeCodeOf(item) == d.officeCode);
        EXPECT_TRUE(known) << d.officeCode;
    }
}

} // namespace
} // namespace tavel::masters
