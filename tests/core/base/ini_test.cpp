/*
 * Tests IniFile and the iniRead and iniWrite helpers on files written into a TempFolder. It covers
 * defaults for anything missing, name matching that ignores ASCII case only, trimming and quoting
 * of values, and integer and flag reading. It also checks that edits save the file with every
 * untouched line and its line endings intact.
 */
#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "base/ini.h"
#include "base/sjis.h"
#include "core/base/temp_folder.h"

using namespace tavel::base;
using tavel::test::TempFolder;

namespace {

// Gives "<missing>" when the file cannot be read, so a comparison fails with a readable value
// instead of dereferencing an empty result.
std::string content(const std::filesystem::path& path) {
    auto bytes = readFile(path);
    return bytes ? *bytes : "<missing>";
}

void put(const std::filesystem::path& path, const std::string& bytes) {
    // ASSERT_TRUE inside this helper returns only from put, not from the test that called it.
    ASSERT_TRUE(writeFileAtomic(path, bytes));
}

} // namespace

TEST(Ini, MissingFileSectionOrKeyGivesTheDefault) {
    TempFolder dir;
    // This file is never created, so every read falls back to its default argument.
    IniFile none(dir / "none.ini");
    EXPECT_EQ(none.readString("A", "k", "def"), "def");
    EXPECT_EQ(none.readInt("A", "k", 7), 7);
    EXPECT_FALSE(none.hasSection("A"));

    put(dir / "a.ini", "[A]\r\nk=1\r\n");
    IniFile ini(dir / "a.ini");
    EXPECT_EQ(ini.readString("B", "k", "def"), "def");
    EXPECT_EQ(ini.readString("A", "x", "def"), "def");
    EXPECT_EQ(ini.readString("A", "k", "def"), "1");
    EXPECT_EQ(iniRead(dir / "a.ini", "A", "k"), "1");
}

TEST(Ini, NamesIgnoreAsciiCaseValuesAreTrimmed) {
    TempFolder dir;
    // The comment line, the blanks around the brackets, the key and the value are ignored, while a
    // quoted value keeps the blanks inside its quotes.
    put(dir / "a.ini", sj("; settings\r\n  [ Main ]  \r\n Folder =  /data/x  \r\nQuoted=\" a \"\r\n"
                          "ＳＭＴＰ=mail\r\n[ゾーン]\r\nア=1\r\n"));
    IniFile ini(dir / "a.ini");
    EXPECT_EQ(ini.readString("MAIN", "folder"), "/data/x");
    EXPECT_EQ(ini.readString("main", "FOLDER"), "/data/x");
    EXPECT_EQ(ini.readString("Main", "Quoted"), " a ");
    EXPECT_EQ(ini.readString("Main", sj("ＳＭＴＰ")), "mail");
    // Second bytes of double-byte characters are not letters: "ア" (83 41) is not "ャ" (83 61).
    EXPECT_EQ(ini.readString(sj("ゾーン"), sj("ア")), "1");
    EXPECT_FALSE(ini.hasKey(sj("ゾーン"), sj("ャ")));
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"Main", sj("ゾーン")}));
    EXPECT_EQ(ini.keyNames("main"), (std::vector<std::string>{"Folder", "Quoted", sj("ＳＭＴＰ")}));
}

TEST(Ini, IntegersAndFlags) {
    TempFolder dir;
    // Here lines end in a bare LF. "12abc" is rejected as a whole, so C gives its default 5,
    // "0x1F" reads as hex 31, and an empty value also gives the default.
    put(dir / "a.ini", "[S]\nA=12\nB= -3 \nC=12abc\nD=0x1F\nE=\nF=1\nG=0\n");
    IniFile ini(dir / "a.ini");
    EXPECT_EQ(ini.readInt("S", "A", 0), 12);
    EXPECT_EQ(ini.readInt("S", "B", 0), -3);
    EXPECT_EQ(ini.readInt("S", "C", 5), 5);
    EXPECT_EQ(ini.readInt("S", "D", 0), 31);
    EXPECT_EQ(ini.readInt("S", "E", 5), 5);
    EXPECT_TRUE(ini.readBool("S", "F", false));
    EXPECT_FALSE(ini.readBool("S", "G", true));
    EXPECT_TRUE(ini.readBool("S", "missing", true));
}

TEST(Ini, WritingAKeyKeepsEverythingElse) {
    TempFolder dir;
    put(dir / "a.ini", "; comment\r\n[One]\r\nA=1\r\nb=2\r\n\r\n[Two]\r\nc=3\r\n");
    IniFile ini(dir / "a.ini");
    ini.writeString("one", "B", "20");  // existing key, other case: keeps its spelling
    ini.writeString("ONE", "new", "x"); // new key: at the end of its section
    ini.writeInt("Three", "n", -4);     // new section at the end
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(content(dir / "a.ini"), "; comment\r\n[One]\r\nA=1\r\nb=20\r\nnew=x\r\n\r\n"
                                      "[Two]\r\nc=3\r\n[Three]\r\nn=-4\r\n");
    EXPECT_EQ(IniFile(dir / "a.ini").readInt("three", "N", 0), -4);
}

TEST(Ini, WritingCreatesFileFolderAndSection) {
    TempFolder dir;
    auto path = dir / "sub" / "folder" / "Buken.ini";
    ASSERT_TRUE(iniWrite(path, sj("物件"), sj("目地"), "1"));
    ASSERT_TRUE(iniWrite(path, sj("物件"), "SPA", "2"));
    EXPECT_EQ(content(path), sj("[物件]\r\n目地=1\r\nSPA=2\r\n"));
    EXPECT_EQ(IniFile(path).readInt(sj("物件"), sj("目地"), 0), 1);
}

TEST(Ini, LineBreaksInAValueCannotAddLines) {
    TempFolder dir;
    // The CR and LF bytes are dropped from the value, so the text stays on the k line instead of
    // opening an [Evil] section.
    ASSERT_TRUE(iniWrite(dir / "a.ini", "S", "k", "x\r\n[Evil]\r\ny=1"));
    IniFile ini(dir / "a.ini");
    EXPECT_FALSE(ini.hasSection("Evil"));
    EXPECT_EQ(ini.readString("S", "k"), "x[Evil]y=1");
}

TEST(Ini, EraseKeyAndSection) {
    TempFolder dir;
    put(dir / "a.ini", "[A]\r\nk=1\r\nm=2\r\n[B]\r\nk=3\r\n");
    IniFile ini(dir / "a.ini");
    ini.eraseKey("a", "K");
    ini.eraseSection("b");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(content(dir / "a.ini"), "[A]\r\nm=2\r\n");
}

TEST(Ini, FirstOfDuplicateSectionsAndKeysWins) {
    TempFolder dir;
    // [a] matches [A] ignoring case, but only the first section is read. So z in the second one is
    // invisible, and k reads 1 from the first of its two lines.
    put(dir / "a.ini", "[A]\r\nk=1\r\nk=2\r\n[a]\r\nk=3\r\nz=4\r\n");
    IniFile ini(dir / "a.ini");
    EXPECT_EQ(ini.readString("A", "k"), "1");
    EXPECT_FALSE(ini.hasKey("A", "z"));
    // The write goes to the first k of the first [A], which any case spelling of the section then
    // reads back.
    ini.writeString("A", "k", "9");
    EXPECT_EQ(ini.readString("a", "k"), "9");
}
