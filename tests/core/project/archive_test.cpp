/*
 * Tests the LZH archive code: packing members either stored (-lh0-) or lh5-compressed, reading
 * them back through listArchive and extractArchive, and, where the lha command is installed,
 * through lhasa. It also covers packing and unpacking whole project folders. Sample contents are
 * written as files under a temporary folder, packed under CP932 names with "\" separators, and
 * compared byte for byte after extraction. Hand-built level-0 headers and known offsets in level-2
 * archives let the tests damage archives on purpose. Extraction and unpacking tests then check
 * that every failure leaves the target folder as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <unistd.h>

#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "project/archive.h"
#include "project/lzh_codec.h"

using namespace tavel::project;
using tavel::base::sj;
namespace fs = std::filesystem;

namespace {

using TempDir = tavel::test::TempFolder;

void writeBytes(const fs::path& p, const std::string& bytes) {
    // Parent folders are created first so that sources and expected files can sit in nested paths.
    // The temporary stream closes at the end of the statement, so the bytes are on disk when this
    // returns.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A file above 64 KiB mixing repeated records (long matches), text and noise (literals).
std::string largeContent() {
    // The fixed seed makes the content identical on every run. Each record adds 40 bytes of i % 7
    // filler and 0 to 40 random bytes, and the loop stops once the string passes 150000 bytes.
    std::string s;
    std::mt19937 rng(42);
    for (int i = 0; s.size() < 150000; ++i) {
        s += sj("物件データ ") + std::to_string(i) + std::string(40, static_cast<char>(i % 7));
        for (int k = 0; k < (i % 5) * 10; ++k)
            s += static_cast<char>(rng() & 0xFF);
    }
    return s;
}

std::string noise(std::size_t n) {
    // The seed is fixed, so two calls with the same n return the same bytes.
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(rng() & 0xFF);
    return s;
}

// The sample contents, by the UTF-8 name each gets when read back. "ソ" and "表" carry a
// 0x5C trail byte in CP932.
struct Sample {
    std::string utf8Name;
    std::string content;
};

std::vector<Sample> samples() {
    // All six samples share one folder, so an extraction yields a single top-level entry.
    return {
        {"テスト物件ソ表/BukenData.dat", std::string(1028, 'x') + "end"},
        {"テスト物件ソ表/空.dat", ""},
        {"テスト物件ソ表/大きい.dat", largeContent()},
        {"テスト物件ソ表/乱数.bin", noise(5000)},
        {"テスト物件ソ表/1.txt", "a"},
        {"テスト物件ソ表/" + std::string(196, 'n'), "padded header"},
    };
}

fs::path packSamples(const TempDir& dir, ArchiveMethod method) {
    std::vector<ArchiveMember> members;
    int i = 0;
    for (const auto& s : samples()) {
        // Each content goes to its own file, src/0, src/1 and so on, in sample order.
        fs::path source = dir.path() / "src" / std::to_string(i++);
        writeBytes(source, s.content);
        std::string name = sj(s.utf8Name);
        // The replacement runs on the CP932 bytes. The 0x5C trail bytes of "ソ" and "表" are not
        // '/', so they stay, and readers must tell them apart from the separators inserted here.
        std::replace(name.begin(), name.end(), '/', '\\');
        members.push_back({name, source});
    }
    fs::path archive = dir.path() / "out.lzh";
    auto packed = packArchive(members, archive, method);
    // A failed pack is reported, but the path is still returned, so the calling test goes on and
    // fails at the archive check.
    EXPECT_TRUE(packed.ok()) << (packed.ok() ? "" : packed.error());
    return archive;
}

int run(const std::string& command) {
    // Returns the raw status from std::system; the tests only compare it with 0.
    return std::system(command.c_str());
}

bool haveLhasa() {
    // The shell probe succeeds only when lha is on the PATH; the lhasa tests skip otherwise.
    return run("command -v lha >/dev/null 2>&1") == 0;
}

} // namespace

TEST(LzhCrc, MatchesTheCheckValueOfCrc16Arc) {
    // The second call seeds the CRC with that of "12345", so a CRC can be computed in pieces and
    // still give 0xBB3D.
    EXPECT_EQ(lhaCrc16("123456789"), 0xBB3D);
    EXPECT_EQ(lhaCrc16("6789", lhaCrc16("12345")), 0xBB3D);
}

TEST(LzhWriter, StoredMemberHeaderIsLevelTwoByteForByte) {
    TempDir dir;
    fs::path source = dir.path() / "f";
    writeBytes(source, "xyz");
    // Fixing the modification time to 0x01020304 makes the time field predictable, stored
    // little-endian as 04 03 02 01.
    fs::last_write_time(source, std::chrono::file_clock::from_sys(
                                    std::chrono::sys_seconds(std::chrono::seconds(0x01020304))));
    fs::path archive = dir.path() / "a.lzh";
    ASSERT_TRUE(packArchive({{"D\\b.txt", source}}, archive, ArchiveMethod::Lh0).ok());

    std::string h;
    h += std::string("\x31\x00", 2);         // total header size 49
    h += "-lh0-";                            // method
    h += std::string("\x03\x00\x00\x00", 4); // packed size
    h += std::string("\x03\x00\x00\x00", 4); // original size
    h += std::string("\x04\x03\x02\x01", 4); // Unix time
    h += std::string("\x20\x02", 2);         // reserved, level 2
    std::uint16_t dataCrc = lhaCrc16("xyz");
    h += static_cast<char>(dataCrc & 0xFF);
    h += static_cast<char>(dataCrc >> 8);
    h += 'M';
    h += std::string("\x05\x00", 2);                                  // next: common header
    h += std::string("\x00\x00\x00", 3) + std::string("\x08\x00", 2); // CRC, next: name
    h += std::string("\x01") + "b.txt" + std::string("\x05\x00", 2);  // next: folder
    h += std::string("\x02") + "D\xFF" + std::string("\x05\x00", 2);  // next: attribute
    h += std::string("\x40\x20\x00", 3) + std::string("\x00\x00", 2); // last
    ASSERT_EQ(h.size(), 49u);
    // The header CRC is computed while its own two bytes are still zero, then written into offsets
    // 27 and 28.
    std::uint16_t headerCrc = lhaCrc16(h);
    h[27] = static_cast<char>(headerCrc & 0xFF);
    h[28] = static_cast<char>(headerCrc >> 8);

    // The archive is the header, the three stored data bytes, and a single zero byte that ends the
    // archive.
    EXPECT_EQ(readBytes(archive), h + "xyz" + std::string(1, '\0'));
}

TEST(LzhWriter, CompressesWithLh5AndStoresWhatDoesNotShrink) {
    TempDir dir;
    fs::path archive = packSamples(dir, ArchiveMethod::Lh5);
    std::string bytes = readBytes(archive);
    std::size_t total = 0;
    for (const auto& s : samples())
        total += s.content.size();
    // The total must shrink below half, even though the "-lh0-" check shows some members were
    // stored.
    EXPECT_LT(bytes.size(), total / 2);
    EXPECT_NE(bytes.find("-lh5-"), std::string::npos);
    EXPECT_NE(bytes.find("-lh0-"), std::string::npos); // the empty and the random member
}

// Runs each round-trip test once for Lh5 and once for Lh0.
class ArchiveRoundTrip : public ::testing::TestWithParam<ArchiveMethod> {};

TEST_P(ArchiveRoundTrip, LibarchiveListsAndExtractsWhatWeWrite) {
    TempDir dir;
    fs::path archive = packSamples(dir, GetParam());

    auto listed = listArchive(archive);
    ASSERT_TRUE(listed.ok()) << listed.error();
    ASSERT_EQ(listed->size(), samples().size());
    for (std::size_t i = 0; i < samples().size(); ++i) {
        // Names come back as UTF-8 with "/" separators, in packing order, with the original sizes.
        EXPECT_EQ((*listed)[i].name, samples()[i].utf8Name);
        EXPECT_EQ((*listed)[i].size, samples()[i].content.size());
    }

    fs::path into = dir.path() / "data";
    fs::create_directories(into);
    auto extracted = extractArchive(archive, into);
    ASSERT_TRUE(extracted.ok()) << extracted.error();
    for (const auto& s : samples())
        EXPECT_EQ(readBytes(into / s.utf8Name), s.content) << s.utf8Name;
    // Only the shared sample folder is created, with nothing beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(into), fs::directory_iterator()), 1);
}

TEST_P(ArchiveRoundTrip, LhasaTestsAndExtractsWhatWeWrite) {
    if (!haveLhasa())
        GTEST_SKIP() << "lha (lhasa) is not installed";
    TempDir dir;
    fs::path archive = packSamples(dir, GetParam());
    // tq checks every member quietly. xq extracts quietly into the working folder, hence the cd.
    EXPECT_EQ(run("lha tq '" + archive.string() + "' >/dev/null"), 0);

    fs::path into = dir.path() / "lhasa";
    fs::create_directories(into);
    ASSERT_EQ(run("cd '" + into.string() + "' && lha xq '" + archive.string() + "'"), 0);
    // lhasa keeps the stored CP932 bytes as the file names.
    for (const auto& s : samples()) {
        std::string cp = sj(s.utf8Name);
        EXPECT_EQ(readBytes(into / cp), s.content) << s.utf8Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, ArchiveRoundTrip,
                         ::testing::Values(ArchiveMethod::Lh5, ArchiveMethod::Lh0));

// Because noise has a fixed seed, noise(8191) twice gives two identical halves, so the second half
// matches the first at a distance of 8191.
TEST(Lh5, LhasaDecodesEdgeShapedInputs) {
    if (!haveLhasa())
        GTEST_SKIP() << "lha (lhasa) is not installed";
    // One byte (a single literal code), one byte repeated (a single position code), a
    // window-sized period (the farthest distance), long runs across block boundaries.
    std::vector<std::string> inputs{std::string(2, 'q'), std::string(300000, 'z'),
                                    noise(8191) + noise(8191),
                                    std::string(70000, 'a') + noise(3) + std::string(70000, 'b')};
    TempDir dir;
    std::vector<ArchiveMember> members;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        fs::path source = dir.path() / ("in" + std::to_string(i));
        writeBytes(source, inputs[i]);
        members.push_back({"e\\" + std::to_string(i), source});
    }
    fs::path archive = dir.path() / "edge.lzh";
    ASSERT_TRUE(packArchive(members, archive).ok());
    fs::path into = dir.path() / "x";
    fs::create_directories(into);
    ASSERT_EQ(run("cd '" + into.string() + "' && lha xq '" + archive.string() + "'"), 0);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(readBytes(into / "e" / std::to_string(i)), inputs[i]) << i;
}

namespace {

// A level-0 header, stored method, as old archivers wrote them: names with "\" separators.
std::string levelZeroMember(const std::string& name, const std::string& data) {
    // The first byte counts the header bytes after the first two: 5 method, 8 sizes, 4 time, 2
    // attribute and level, 1 name length, the name itself, and 2 CRC, which is 22 + n. Both sizes
    // are written as the data length, since the data is stored.
    std::string h;
    h += static_cast<char>(22 + name.size());
    h += '\0'; // checksum, below
    h += "-lh0-";
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 4; ++i)
            h += static_cast<char>((data.size() >> (8 * i)) & 0xFF);
    h += std::string("\x00\x00\x21\x5c", 4); // MS-DOS time and date
    h += '\x20';
    h += '\0';
    h += static_cast<char>(name.size());
    h += name;
    std::uint16_t crc = lhaCrc16(data);
    h += static_cast<char>(crc & 0xFF);
    h += static_cast<char>(crc >> 8);
    // The checksum is the byte sum from offset 2 to the end of the header, modulo 256.
    unsigned sum = 0;
    for (std::size_t i = 2; i < h.size(); ++i)
        sum += static_cast<unsigned char>(h[i]);
    h[1] = static_cast<char>(sum & 0xFF);
    return h + data;
}

} // namespace

// The "\" in the stored name becomes a real folder, 表示, when extracted.
TEST(ArchiveExtract, ReadsLevelZeroWithCp932Names) {
    TempDir dir;
    fs::path archive = dir.path() / "old.lzh";
    writeBytes(archive, levelZeroMember(sj("表示\\ソフト.dat"), "old data") + std::string(1, '\0'));
    fs::path into = dir.path() / "data";
    fs::create_directories(into);
    auto extracted = extractArchive(archive, into);
    ASSERT_TRUE(extracted.ok()) << extracted.error();
    EXPECT_EQ(readBytes(into / "表示" / "ソフト.dat"), "old data");
}

TEST(ArchiveExtract, RefusesNamesThatLeaveTheTargetAndWritesNothing) {
    for (std::string bad :
         {"..\\evil.dat", "a\\..\\..\\evil.dat", "/tmp/evil.dat", "C:\\evil.dat"}) {
        TempDir dir;
        fs::path archive = dir.path() / "bad.lzh";
        writeBytes(archive, levelZeroMember("ok.dat", "fine") + levelZeroMember(bad, "evil") +
                                std::string(1, '\0'));
        // The target sits one level down, so "..\\evil.dat" would land in data, which the last
        // check looks at.
        fs::path into = dir.path() / "data" / "deeper";
        fs::create_directories(into);
        auto extracted = extractArchive(archive, into);
        ASSERT_FALSE(extracted.ok()) << bad;
        EXPECT_THAT(extracted.error(), ::testing::HasSubstr("展開できない名前")) << bad;
        EXPECT_TRUE(fs::is_empty(into)) << bad;
        EXPECT_FALSE(fs::exists(dir.path() / "data" / "evil.dat"));
    }
}

// Every case must fail with an error naming the archive file. The only file left in the target
// must be keep.txt with its old content.
TEST(ArchiveExtract, DamagedArchivesFailClearlyAndLeaveTheTargetAlone) {
    TempDir dir;
    fs::path good = packSamples(dir, ArchiveMethod::Lh5);
    std::string bytes = readBytes(good);
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x55; // inside the large member's data: CRC or Huffman error
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", bytes.substr(0, bytes.size() - 2000)},
        {"flipped", flipped},
        {"header only", bytes.substr(0, 20)},
        {"not an archive", "PK\x03\x04 this is something else entirely"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        fs::path archive = dir.path() / "damaged.lzh";
        writeBytes(archive, c.bytes);
        fs::path into = dir.path() / "into";
        fs::create_directories(into);
        writeBytes(into / "keep.txt", "untouched");
        auto extracted = extractArchive(archive, into);
        ASSERT_FALSE(extracted.ok()) << c.what;
        EXPECT_THAT(extracted.error(), ::testing::HasSubstr("damaged.lzh")) << c.what;
        std::vector<fs::path> left(fs::directory_iterator(into), fs::directory_iterator{});
        ASSERT_EQ(left.size(), 1u) << c.what;
        EXPECT_EQ(readBytes(into / "keep.txt"), "untouched");
        fs::remove_all(into);
    }
    // Listing a missing archive fails as well.
    EXPECT_FALSE(listArchive(dir.path() / "missing.lzh").ok());
}

TEST(ArchiveExtract, ExistingItemsAreReplacedOnlyWhenAsked) {
    TempDir dir;
    fs::path source = dir.path() / "new.dat";
    writeBytes(source, "new");
    fs::path archive = dir.path() / "p.lzh";
    ASSERT_TRUE(packArchive({{sj("物件\\a.dat"), source}}, archive).ok());
    fs::path into = dir.path() / "data";
    writeBytes(into / "物件" / "a.dat", "old");
    writeBytes(into / "物件" / "stale.dat", "stale");

    // 物件/a.dat already exists, so extraction without replaceExisting is refused and the old
    // content stays.
    auto refused = extractArchive(archive, into);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(readBytes(into / "物件" / "a.dat"), "old");

    ASSERT_TRUE(extractArchive(archive, into, {.replaceExisting = true}).ok());
    EXPECT_EQ(readBytes(into / "物件" / "a.dat"), "new");
    // Replacing swaps in the whole folder, so stale.dat, which is not in the archive, disappears.
    EXPECT_FALSE(fs::exists(into / "物件" / "stale.dat"));
    std::vector<fs::path> left(fs::directory_iterator(into), fs::directory_iterator{});
    EXPECT_EQ(left.size(), 1u); // no work folders left behind
}

TEST(ArchivePack, ProjectArchiveHoldsThePresentFilesUnderTheFolderName) {
    TempDir dir;
    fs::path folder = dir.path() / "ソレア邸";
    for (const char* f : {"Bui.dat", "BukenData.dat", "PeltaID.Dat", "SortChk.Dat", "other.txt"})
        writeBytes(folder / f, std::string("content of ") + f);
    fs::path archive = dir.path() / "ソレア邸.lzh";
    ASSERT_TRUE(packProject(folder, archive).ok());
    auto listed = listArchive(archive);
    ASSERT_TRUE(listed.ok()) << listed.error();
    std::vector<std::string> names;
    for (const auto& e : *listed)
        names.push_back(e.name);
    // other.txt is not packed. The four data files come back prefixed with the folder name.
    EXPECT_THAT(names, ::testing::ElementsAre("ソレア邸/Bui.dat", "ソレア邸/BukenData.dat",
                                              "ソレア邸/PeltaID.Dat", "ソレア邸/SortChk.Dat"));
    // Packing refuses a member name that leaves its folder, and packing a missing project folder
    // fails.
    EXPECT_FALSE(packArchive({{"..\\x", folder / "Bui.dat"}}, dir.path() / "x.lzh").ok());
    EXPECT_FALSE(packProject(dir.path() / "none", dir.path() / "n.lzh").ok());
}

namespace {

// A project folder as the data folder holds it, and the archive of another copy of it.
struct UnpackFixture {
    TempDir dir;
    // Members are initialised in declaration order, so dir exists before data and project are
    // built from it.
    fs::path data = dir.path() / "data";
    fs::path project = data / "ＡＡ邸";
    std::map<std::string, std::string> oldFiles{
        {"BukenData.dat", "old header"}, {"Bui.dat", "old parts"}, {"Pelta.dat", "old data"}};

    UnpackFixture() {
        // Writing the old files also creates the project folder.
        for (const auto& [name, bytes] : oldFiles)
            writeBytes(project / name, bytes);
    }
    // The files of the project folder, by name.
    std::map<std::string, std::string> projectFiles() const {
        std::map<std::string, std::string> files;
        // Keys are the bare file names, so comparing with oldFiles also detects added or lost
        // files.
        for (const auto& e : fs::directory_iterator(project))
            files[e.path().filename().string()] = readBytes(e.path());
        return files;
    }
    // Only the project folder, no work folders left behind.
    bool dataFolderHoldsOnlyTheProject() const {
        std::vector<fs::path> left(fs::directory_iterator(data), fs::directory_iterator{});
        return left.size() == 1 && left[0] == project;
    }
    // The archive of the new copy: every member stored (-lh0-), so that data bytes can be
    // found and changed by hand.
    std::string storedArchive(const std::vector<std::string>& files) {
        // Each call writes "new <name>" sources and packs them into the same new.lzh, overwriting
        // the previous archive. The bytes are returned, so the file can be reused.
        std::vector<ArchiveMember> members;
        for (const auto& f : files) {
            fs::path source = dir.path() / "new" / f;
            writeBytes(source, "new " + f);
            members.push_back({sj("ＡＡ邸\\") + f, source});
        }
        fs::path archive = dir.path() / "new.lzh";
        EXPECT_TRUE(packArchive(members, archive, ArchiveMethod::Lh0).ok());
        return readBytes(archive);
    }
};

// Offset of member n (0-based) of a level-2 archive: each header gives its own size, the
// packed size follows at offset 7.
std::size_t memberOffset(const std::string& a, int n) {
    // The next member starts at the header size (bytes 0 and 1) plus the packed size (bytes 7 to
    // 10). For the 49-byte header with 3 data bytes checked above, member 1 starts at 52.
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        auto u = [&](std::size_t k) {
            return static_cast<std::size_t>(static_cast<unsigned char>(a[at + k]));
        };
        at += (u(0) | u(1) << 8) + (u(7) | u(8) << 8 | u(9) << 16 | u(10) << 24);
    }
    return at;
}

} // namespace

// A damaged or foreign archive never replaces a whole project with a part of it: each is
// refused with a message that says why, and the project keeps every file it had.
TEST(ProjectUnpack, ArchivesThatAreNotOneWholeProjectLeaveTheProjectAlone) {
    UnpackFixture f;
    const std::vector<std::string> files{"BukenData.dat", "Bui.dat", "SortChk.Dat"};
    const std::string good = f.storedArchive(files);
    const std::size_t second = memberOffset(good, 1);
    const std::size_t third = memberOffset(good, 2);
    std::string zeroSecond = good;
    // A zero byte where the second header begins reads as the end mark, which leaves the remaining
    // members as data after it.
    zeroSecond[second] = '\0';
    std::string badCrc = good;
    // third − 1 is the last data byte of the second member.
    badCrc[third - 1] ^= 0x01; // the last data byte of the second member
    const std::string end(1, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"second member header starts with a zero byte", zeroSecond, "余分なデータ"},
        {"cut after a stored member", good.substr(0, second), "途中で切れています"},
        {"cut inside a member", good.substr(0, second + 10), "途中で切れています"},
        {"bytes after the end mark", good + "PK", "余分なデータ"},
        {"data CRC fails", badCrc, "壊れています"},
        {"a folder name with a flipped bit",
         levelZeroMember(sj("ＡＡ邸\\BukenData.dat"), "h") +
             levelZeroMember(
                 sj("ＡＡ邸\\Bui.dat").replace(2, 1, 1, static_cast<char>(sj("ＡＡ邸")[2] ^ 0x01)),
                 "p") +
             end,
         "二つあります"},
        {"the folder as a file", levelZeroMember(sj("ＡＡ邸\\."), "x") + end,
         "ファイルではありません"},
        {"a file beside the folder", levelZeroMember("BukenData.dat", "h") + end,
         "ファイルではありません"},
        {"a file below the folder", levelZeroMember(sj("ＡＡ邸\\sub\\Bui.dat"), "p") + end,
         "ファイルではありません"},
        {"a copy without its header file", f.storedArchive({"Bui.dat"}), "BukenData.dat"},
        {"no end mark at all", levelZeroMember(sj("ＡＡ邸\\BukenData.dat"), "h"),
         "途中で切れています"},
    };
    for (const auto& c : cases) {
        const fs::path archive = f.dir.path() / "case.lzh";
        writeBytes(archive, c.bytes);
        // true allows replacement, so each refusal must come from the archive's content, not from
        // the existing project.
        auto unpacked = unpackProject(archive, f.data, true);
        ASSERT_FALSE(unpacked.ok()) << c.what;
        EXPECT_THAT(unpacked.error(), ::testing::HasSubstr(c.message)) << c.what;
        EXPECT_EQ(f.projectFiles(), f.oldFiles) << c.what;
        EXPECT_TRUE(f.dataFolderHoldsOnlyTheProject()) << c.what;
    }

    // The whole archive replaces the project, and only when asked.
    const fs::path archive = f.dir.path() / "good.lzh";
    writeBytes(archive, good);
    // Without the replace flag, the existing project is refused.
    EXPECT_THAT(unpackProject(archive, f.data, false).error(), ::testing::HasSubstr("すでに"));
    ASSERT_TRUE(unpackProject(archive, f.data, true).ok());
    std::map<std::string, std::string> expected;
    for (const auto& name : files)
        expected[name] = "new " + name;
    EXPECT_EQ(f.projectFiles(), expected);
    EXPECT_TRUE(f.dataFolderHoldsOnlyTheProject());
}

TEST(ProjectUnpack, ANameThatLeavesTheDataFolderIsNamedItself) {
    TempDir dir;
    fs::path archive = dir.path() / "x.lzh";
    writeBytes(archive, levelZeroMember("..\\x", "evil") + std::string(1, '\0'));
    fs::create_directories(dir.path() / "data");
    // The refused name is reported in UTF-8 with "/" separators. Neither call creates x beside the
    // data folder.
    auto folder = projectArchiveFolder(archive);
    ASSERT_FALSE(folder.ok());
    EXPECT_THAT(folder.error(), ::testing::HasSubstr("展開できない名前「../x」"));
    EXPECT_FALSE(unpackProject(archive, dir.path() / "data", false).ok());
    EXPECT_FALSE(fs::exists(dir.path() / "x"));
}

// A folder name is stored as it is or not at all: never with a "?" for a character that CP932
// lacks, a dropped byte, or a "\" that would make a subfolder of it.
TEST(ProjectPack, FolderNamesThatCp932CannotHoldAreRefusedByCharacter) {
    // Each case is a character CP932 lacks, an invalid UTF-8 byte named by its hex value, or a
    // "\". Each pack must fail, name the culprit, and write no archive.
    struct Case {
        std::string name;
        std::string named;
    } cases[] = {
        {"a·b", "「·」"},
        {"絵\xF0\x9F\x98\x80", "「\xF0\x9F\x98\x80」"},
        {"a\xFF"
         "b",
         "0xFF"},
        {"a\\b", "「\\」"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::path folder = dir.path() / c.name;
        writeBytes(folder / "BukenData.dat", "h");
        auto packed = packProject(folder, dir.path() / "out.lzh");
        ASSERT_FALSE(packed.ok()) << c.name;
        EXPECT_THAT(packed.error(), ::testing::HasSubstr(c.named)) << c.name;
        EXPECT_FALSE(fs::exists(dir.path() / "out.lzh"));
    }
}
