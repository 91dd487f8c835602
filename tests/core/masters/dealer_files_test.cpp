// The dealer master files: the comma-text Dairiten.dat, its old binary form and the conversion,
// the project dealer file BDairi.dat and the paste work file.
#include "masters/dealer_files.h"

#include <gtest/gtest.h>

#include "masters_test_util.h"
#include "project/project_info.h"

namespace tavel::masters {
namespace {

using base::sj;
using test::dealerOf;
using test::kFixtures;
using test::readBytes;
using test::writeBytes;

// Quoted fields keep spaces, commas and doubled quotes, and nothing is cut from the three-line
// fixture.
TEST(DealerMasterText, ReadsQuotedFieldsAndShortLines) {
    const DealerList list = parseDealerMasterText(readBytes(kFixtures / "Dairiten.dat"));
    ASSERT_EQ(list.dealers.size(), 3u);
    EXPECT_EQ(list.cutLines, 0);
    EXPECT_EQ(list.dealers[0], dealerOf("山田建材", "東 支店", "51", "0012", "ソレア株式会社"));
    EXPECT_EQ(list.dealers[1], dealerOf("有限会社 \"北斗\"", "A,B", "71", "0345", ""));
    // A line of two fields: the other three are empty.
    EXPECT_EQ(list.dealers[2], dealerOf("川口商会", "本店"));
}

// Fields with spaces, commas or quotes are quoted with inner quotes doubled, and an empty field is
// written as "". Each line ends in CRLF, and parsing the text gives the list back.
TEST(DealerMasterText, WritesOneCommaTextLinePerDealer) {
    const std::vector<DealerRecord> dealers = {
        dealerOf("山田建材", "東 支店", "51", "0012", "ソレア株式会社"),
        dealerOf("有限会社 \"北斗\"", "A,B", "71", "0345", ""),
    };
    EXPECT_EQ(dealerMasterText(dealers), sj("山田建材,\"東 支店\",51,0012,ソレア株式会社\r\n"
                                            "\"有限会社 \"\"北斗\"\"\",\"A,B\",71,0345,\"\"\r\n"));
    EXPECT_EQ(parseDealerMasterText(dealerMasterText(dealers)).dealers, dealers);
}

// Only the first 201 lines load, and cutLines counts the rest: 204 - 201 = 3. LF endings are read
// too.
TEST(DealerMasterText, MoreThan201LinesLoad201) {
    std::string text;
    for (int i = 1; i <= 204; ++i)
        text += "D" + std::to_string(i) + "\n";
    const DealerList list = parseDealerMasterText(text);
    ASSERT_EQ(list.dealers.size(), 201u);
    EXPECT_EQ(list.dealers.back().name, "D201");
    EXPECT_EQ(list.cutLines, 3);
}

// The old binary form starts after four bytes. A tail too short for a record is ignored, so two
// bytes give no dealers.
TEST(OldDealerMaster, SkipsFourBytesAndIgnoresAShortTail) {
    const DealerList list = parseOldDealerMaster(readBytes(kFixtures / "old" / "Dairiten.dat"));
    ASSERT_EQ(list.dealers.size(), 2u);
    EXPECT_EQ(list.dealers[0], dealerOf("旧代理店", "本店", "53", "0001", "ソレア株式会社"));
    EXPECT_EQ(list.dealers[1].name, sj("旧 二号"));
    EXPECT_TRUE(parseOldDealerMaster("ab").dealers.empty());
}

// The old file at the program root is read and written out as text under Master. Once that text
// file exists, it is read in place of the old one.
TEST(LoadDealerMaster, ConvertsTheOldFormOnce) {
    tavel::test::TempFolder program;
    fs::copy_file(kFixtures / "old" / "Dairiten.dat", program.path() / "Dairiten.dat");
    auto loaded = loadDealerMaster(program.path());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    ASSERT_EQ(loaded->dealers.size(), 2u);
    EXPECT_EQ(readBytes(program.path() / "Master" / "Dairiten.dat"),
              sj("旧代理店,本店,53,0001,ソレア株式会社\r\n"
                 "\"旧 二号\",\"\",10,0002,ソレア（株）\r\n"));
    // The text form wins from now on.
    writeBytes(program.path() / "Master" / "Dairiten.dat", "X\r\n");
    auto again = loadDealerMaster(program.path());
    ASSERT_TRUE(again.ok());
    ASSERT_EQ(again->dealers.size(), 1u);
    EXPECT_EQ(again->dealers[0].name, "X");
}

// With neither file, loading succeeds with no dealers and leaves an empty Master/Dairiten.dat.
TEST(LoadDealerMaster, NoFileGivesAnEmptyMasterFile) {
    tavel::test::TempFolder program;
    auto loaded = loadDealerMaster(program.path());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_TRUE(loaded->dealers.empty());
    EXPECT_TRUE(fs::exists(program.path() / "Master" / "Dairiten.dat"));
    EXPECT_EQ(fs::file_size(program.path() / "Master" / "Dairiten.dat"), 0u);
}

// The file holds a mark, then one record; writing the parsed fixture gives its bytes back
// unchanged.
TEST(ProjectDealerFile, MarkThenRecord) {
    const ProjectDealer read = parseProjectDealer(readBytes(kFixtures / "BDairi.dat"));
    EXPECT_EQ(read.mark, 2);
    EXPECT_EQ(read.record, dealerOf("有限会社 \"北斗\"", "A,B", "71", "0345", "ソレア株式会社"));
    EXPECT_EQ(projectDealerBytes(read), readBytes(kFixtures / "BDairi.dat"));
}

// An empty ProjectDealer is 4 zero bytes of mark and 255 of record, 259 in all, and it reads back
// as mark 0 with empty fields.
TEST(ProjectDealerFile, NoDealerChosenWritesAnEmptyRecordAfterTheMark) {
    tavel::test::TempFolder project;
    ASSERT_TRUE(writeProjectDealer(project.path(), ProjectDealer{}).ok());
    const std::string bytes = readBytes(project.path() / "BDairi.dat");
    EXPECT_EQ(bytes, std::string(4 + 255, '\0'));
    // Readers elsewhere skip four bytes and find empty fields.
    EXPECT_EQ(project::readDealerName(project.path()), "");
    auto back = readProjectDealer(project.path());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->mark, 0);
    EXPECT_EQ(back->record, DealerRecord{});
}

// A missing file reads as no dealer. A file cut inside the record keeps its mark (3 here) with
// empty fields, and an empty text gives mark 0.
TEST(ProjectDealerFile, MissingOrShortFileIsFiveEmptyFields) {
    tavel::test::TempFolder project;
    auto missing = readProjectDealer(project.path());
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(missing->record, DealerRecord{});
    EXPECT_EQ(parseProjectDealer(std::string("\x03\0\0\0\x05", 5)).mark, 3);
    EXPECT_EQ(parseProjectDealer(std::string("\x03\0\0\0\x05", 5)).record, DealerRecord{});
    EXPECT_EQ(parseProjectDealer("").mark, 0);
}

// Writing removes a BDAIRI.DAT named in another case, so one file is left, and the name read back
// is the new dealer's.
TEST(ProjectDealerFile, ReplacesACopyNamedInAnotherCase) {
    tavel::test::TempFolder project;
    writeBytes(project.path() / "BDAIRI.DAT", std::string(259, '\0'));
    ProjectDealer chosen{1, dealerOf("山田建材")};
    ASSERT_TRUE(writeProjectDealer(project.path(), chosen).ok());
    EXPECT_FALSE(fs::exists(project.path() / "BDAIRI.DAT"));
    EXPECT_EQ(project::readDealerName(project.path()), sj("山田建材"));
}

// Records follow each other in 255-byte blocks. 300 bytes hold one whole record plus a partial one
// that is ignored.
TEST(PasteFile, RecordsOneAfterAnother) {
    const std::string bytes = readBytes(kFixtures / "DairiPst.tmp");
    const std::vector<DealerRecord> records = parsePasteFile(bytes);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], dealerOf("貼付二", "支店", "52", "0102", "ソレア株式会社"));
    EXPECT_EQ(pasteFileBytes(records), bytes);
    EXPECT_EQ(parsePasteFile(bytes.substr(0, 300)).size(), 1u);
}

} // namespace
} // namespace tavel::masters
