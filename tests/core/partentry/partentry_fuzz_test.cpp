// Replays the fuzz body of the project options reader over its seed and damaged copies of it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "../../fuzz/partentry_targets.h"

namespace tavel::partentry {
namespace {

void replay(const std::string& bytes) {
    fuzz::projectOptions(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(PartEntryFuzzReplay, ProjectOptionsSurviveDamagedFiles) {
    std::ifstream in(TAVEL_FIXTURES_DIR "/../fuzz/corpus/project_options/Buken.ini",
                     std::ios::binary);
    const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(seed.empty());
    for (std::size_t n = 0; n <= seed.size(); ++n)
        replay(seed.substr(0, n));
    std::mt19937 random(12345);
    for (int i = 0; i < 200; ++i) {
        std::string copy = seed;
        copy[random() % copy.size()] = static_cast<char>(random() % 256);
        replay(copy);
    }
    replay(std::string(70000, '['));
    replay(std::string("\x82", 1));
}

} // namespace
} // namespace tavel::partentry
