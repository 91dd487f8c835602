// Replays the printing readers' fuzz bodies over their seeds and over damaged copies of them
// (cut short, bytes flipped, separators and digits thrown in).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "../../fuzz/print_targets.h"

namespace tavel::print {
namespace {

using Target = int (*)(const std::uint8_t*, std::size_t);

// Reads a seed file whole in binary. A missing file gives an empty string, which replayDamaged
// rejects.
std::string seed(const std::string& relative) {
    std::ifstream in(std::string(TAVEL_FIXTURES_DIR) + "/../fuzz/corpus/" + relative,
                     std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The target's return value is ignored, since the test only needs each call to return.
void replay(Target target, const std::string& bytes) {
    target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Every prefix is replayed first, from empty to whole. Then the mutations cycle through flipping
// one bit, inserting one separator, digit or lead byte, and inserting a 20-digit number. The fixed
// seed 4711 makes the damaged copies the same on every run.
void replayDamaged(Target target, const std::string& bytes, int mutations) {
    ASSERT_FALSE(bytes.empty());
    for (std::size_t n = 0; n <= bytes.size(); ++n)
        replay(target, bytes.substr(0, n));
    std::mt19937 random(4711);
    const char inserts[] = {',', '"', '\n', '\r', '-', '.', '9', '\x82', ' '};
    for (int i = 0; i < mutations; ++i) {
        std::string copy = bytes;
        const std::size_t at = random() % copy.size();
        if (i % 3 == 0)
            copy[at] = static_cast<char>(copy[at] ^ (1 << (random() % 8)));
        else if (i % 3 == 1)
            copy.insert(at, 1, inserts[random() % sizeof inserts]);
        else
            copy.insert(at, "99999999999999999999");
        replay(target, copy);
    }
}

// Each reader gets 3000 damaged copies of its seed on top of every prefix.
TEST(PrintFuzzReplay, ReadersSurviveDamagedFiles) {
    replayDamaged(fuzz::printPage, seed("print_page/order_page.pza"), 3000);
    replayDamaged(fuzz::sheetTemplate, seed("sheet_template/frame.dxf"), 3000);
}

} // namespace
} // namespace tavel::print
