// The Quelsum exports as sibling programs reach them: the library is loaded by name from the
// program folder and both functions are looked up; expected digests come from md5sum.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <barrier>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

using DigestFunction = const char* (*)(const char*);

// The library is expected next to the test program, in the folder the macro names.
const std::string kLibraryPath = std::string(TAVEL_TEST_PROGRAM_DIR) + "/libQuelsum.so";

struct Exports {
    void* library = nullptr;
    DigestFunction md5 = nullptr;
    DigestFunction quelsum = nullptr;
};

// Loaded once for the whole program, as a caller would keep it while working.
const Exports& exports() {
    // A function-local static is initialized once even if several threads call first; the handle
    // is never closed, so both pointers stay valid for every test, the threaded one included, and
    // stay null if loading fails.
    static const Exports loaded = [] {
        Exports e;
        e.library = dlopen(kLibraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (e.library != nullptr) {
            e.md5 = reinterpret_cast<DigestFunction>(dlsym(e.library, "MD5"));
            e.quelsum = reinterpret_cast<DigestFunction>(dlsym(e.library, "Quelsum"));
        }
        return e;
    }();
    return loaded;
}

class QuelsumExports : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp ends the test before its body, so no body calls a null pointer.
    void SetUp() override {
        ASSERT_NE(exports().md5, nullptr) << kLibraryPath;
        ASSERT_NE(exports().quelsum, nullptr) << kLibraryPath;
    }
    // The returned text is copied at once into a std::string, so comparisons no longer depend on
    // the buffer the export returned.
    static std::string md5(const std::string& text) { return exports().md5(text.c_str()); }
    static std::string quelsum(const std::string& text) { return exports().quelsum(text.c_str()); }
};

// The local minute as the user's clock shows it, formatted independently of the library.
std::string localStampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The format gives 12 digits, e.g. 202401020304 for 03:04 on 2 January 2024.
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M", &local);
    return stamp;
}

// Quelsum(text) must be MD5(text + stamp) for the minute just before or just after the call.
::testing::AssertionResult saltedWithCurrentMinute(const std::string& text) {
    // Reading the clock on both sides of the call brackets the minute the library used: if the
    // minute turns during the call, the result matches one of the two stamps.
    const std::string before = localStampNow();
    const std::string salted = exports().quelsum(text.c_str());
    const std::string after = localStampNow();
    const std::string withBefore = exports().md5((text + before).c_str());
    const std::string withAfter = exports().md5((text + after).c_str());
    if (salted == withBefore || salted == withAfter)
        return ::testing::AssertionSuccess();
    // Only the candidate built with the earlier stamp is shown.
    return ::testing::AssertionFailure() << "Quelsum(\"" << text << "\") = " << salted
                                         << ", MD5 with " << before << " = " << withBefore;
}

std::string patternText(std::size_t size, bool highBytes) {
    std::string text(size, '\0');
    // High bytes run from 0x80 to 0xFE, since (i * 7) % 0x7F is at most 126; neither form ever
    // holds a zero byte, which would end the C string the exports read.
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(highBytes ? 0x80 + (i * 7) % 0x7F : 'a' + i % 26);
    return text;
}

// Sets TZ for one scope and restores the previous zone afterwards.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // The text getenv returns may be replaced by the next setenv, so it is copied before TZ
        // changes.
        if (const char* old = std::getenv("TZ")) {
            m_hadZone = true;
            m_old = old;
        }
        setenv("TZ", zone, 1);
        // localtime_r need not read TZ again on each call, so tzset makes the new zone take effect
        // for the library and for localStampNow.
        tzset();
    }
    ~ZoneScope() {
        if (m_hadZone)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        // With no earlier TZ the variable is removed rather than left set, so the system's default
        // zone applies again.
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_old;
};

} // namespace

TEST(QuelsumLibrary, LoadsByNameFromTheProgramFolderWithBothExports) {
    // Opening a library that exports() already loaded returns a counted handle, so this dlclose
    // drops only this reference.
    void* library = dlopen(kLibraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "MD5"), nullptr);
    EXPECT_NE(dlsym(library, "Quelsum"), nullptr);
    EXPECT_EQ(dlclose(library), 0);
}

TEST_F(QuelsumExports, Rfc1321TestSuite) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [text, digest] : suite)
        EXPECT_EQ(md5(text), digest) << '"' << text << '"';
}

TEST_F(QuelsumExports, PaddingEdgesMatchMd5sum) {
    // Computed with md5sum over the same bytes; the high-byte texts catch sign extension.
    struct Case {
        std::size_t size;
        const char* ascii;
        const char* high;
    };
    // MD5 appends one padding byte and an 8-byte length, so 55 bytes fit one 64-byte block (55 + 9
    // = 64) and 56 need two; 63 to 65 straddle the block edge, 119 and 120 the edge between two
    // and three blocks.
    const Case cases[] = {
        {55, "0D7AE056B2F015CD7DC67494EFD658F1", "27E61906E0DBD44287BFFCEE3DCF032D"},
        {56, "31FCFB5165169EB55898E7E4CF34D19A", "88CD8A68E72294D5BAD8B5522B1AFCC1"},
        {63, "1B30C0670C15E7DA3C2BA7BCE77EBE99", "C315EBD4F597EA59E1A357C7F955F98C"},
        {64, "A2EAF6295C32ADC403865FD96A2F182B", "09413D298BEBFFE6B318B60D146C4FBD"},
        {65, "EBA2CCE0CA8DF47E62414A736B3105A2", "66D67343D1AE48AE1EDD7EFC1DE8D117"},
        {119, "B05187E08DA41FA3EF16BD56AFAAFD99", "89AB0BDD4ABD3F87BD0ED6F329A18742"},
        {120, "62AF9B597A9F55E16AB2B897387FC052", "0F7B66D1E99EF51E784B69F9CBB14114"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(md5(patternText(c.size, false)), c.ascii) << c.size << " ASCII bytes";
        EXPECT_EQ(md5(patternText(c.size, true)), c.high) << c.size << " high bytes";
    }
}

TEST_F(QuelsumExports, ShiftJisBytesAreDigestedUnconverted) {
    // "テスト" in code page 932.
    EXPECT_EQ(md5("\x83\x65\x83\x58\x83\x67"), "3F0326F4E56C3F4B54FEEDE9071CAFBF");
}

TEST_F(QuelsumExports, NullPointerIsTheEmptyText) {
    // The pointer goes to the export directly, as the helper would build a std::string from it.
    EXPECT_STREQ(exports().md5(nullptr), "D41D8CD98F00B204E9800998ECF8427E");
    const std::string before = localStampNow();
    const std::string salted = exports().quelsum(nullptr);
    const std::string after = localStampNow();
    // The digest of the stamp alone is what Quelsum of an empty text gives, so null counts as
    // empty for both exports.
    EXPECT_TRUE(salted == md5(before) || salted == md5(after)) << salted;
}

// With the 12-character stamp appended, sizes 43, 44, 52 and 53 become 55, 56, 64 and 65 bytes;
// odd sizes use high bytes.
TEST_F(QuelsumExports, QuelsumIsMd5OfTheTextAndTheLocalMinute) {
    // Sizes put the appended stamp on both sides of the one- and two-block padding edges.
    for (std::size_t size : {0, 1, 43, 44, 52, 53, 55, 64, 200})
        EXPECT_TRUE(saltedWithCurrentMinute(patternText(size, size % 2 == 1)));
    // The text alone, without a stamp, must not give the salted result.
    EXPECT_NE(quelsum("abc"), md5("abc"));
}

TEST_F(QuelsumExports, QuelsumFollowsTheLocalTimeZone) {
    // POSIX zone strings give the offset west of UTC, so "JST-9" is nine hours ahead; the
    // half-hour zones shift the minute digits as well as the hour.
    for (const char* zone : {"UTC0", "JST-9", "<+0530>-5:30", "<-0330>3:30"}) {
        ZoneScope scope(zone);
        EXPECT_TRUE(saltedWithCurrentMinute("zone")) << zone;
    }
}

TEST_F(QuelsumExports, ResultsOfTheTwoExportsStayApart) {
    // The plain result is read after a Quelsum call: if both exports returned one shared buffer,
    // it would now hold the salted digest.
    const char* plain = exports().md5("abc");
    exports().quelsum("abc");
    EXPECT_STREQ(plain, "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(QuelsumExports, ConcurrentCallersEachKeepTheirOwnDigest) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    std::vector<std::string> texts, expected;
    for (int i = 0; i < kThreads; ++i) {
        // Lengths of 10 + 23i bytes (10 to 171) plus the thread's number make every text
        // different, so reading another thread's result is noticed.
        texts.push_back(patternText(10 + 23 * i, i % 2 == 1) + std::to_string(i));
        expected.push_back(md5(texts.back()));
    }
    const std::string before = localStampNow();

    // Every thread digests, waits until all others have digested too, and only then reads its
    // result: shared storage would show another thread's digest.
    std::barrier sync(kThreads);
    std::vector<int> wrongPlain(kThreads, 0), wrongSalted(kThreads, 0);
    std::vector<std::string> salted(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            for (int round = 0; round < kRounds; ++round) {
                const char* plain = exports().md5(texts[i].c_str());
                const char* withStamp = exports().quelsum(texts[i].c_str());
                // The first wait holds every reader until all threads have called both exports;
                // the second keeps a fast thread from starting its next round while others still
                // read.
                sync.arrive_and_wait();
                if (expected[i] != plain)
                    ++wrongPlain[i];
                // A change of the salted digest is counted, and the first change also replaces the
                // kept value, so one minute turnover costs one count, which EXPECT_LE allows,
                // while a second change fails.
                if (round == 0)
                    salted[i] = withStamp;
                else if (salted[i] != withStamp && ++wrongSalted[i] == 1)
                    salted[i] = withStamp; // the minute may turn once during the run
                sync.arrive_and_wait();
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    const std::string after = localStampNow();

    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(wrongPlain[i], 0) << "thread " << i;
        EXPECT_LE(wrongSalted[i], 1) << "thread " << i;
        // The kept value is the latest minute seen, so it must match the stamp taken before or
        // after the whole run.
        EXPECT_TRUE(salted[i] == md5(texts[i] + before) || salted[i] == md5(texts[i] + after))
            << "thread " << i;
    }
}
