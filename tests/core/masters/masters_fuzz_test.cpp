// Replays the master data readers' fuzz bodies over their seed corpus and over a fixed set of
// damaged copies of the seeds (cut short, bits flipped, counts and length bytes made extreme).
#include <gtest/gtest.h>

#include <random>

#include "base/bytes.h"
#include "fuzz/masters_targets.h"
#include "masters_test_util.h"

namespace tavel::masters {
namespace {

using Target = int (*)(const std::uint8_t*, std::size_t);

// The corpus sits beside the fixtures folder, under fuzz/corpus.
const fs::path kCorpus = fs::path(TAVEL_FIXTURES_DIR).parent_path() / "fuzz" / "corpus";

// The target's result is ignored, so a replay fails the test only by crashing.
void replay(Target target, const std::string& bytes) {
    target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Runs the seed, then every prefix from empty up to one byte short, then 1500 damaged copies.
void replayDamaged(Target target, const std::string& seed) {
    replay(target, seed);
    for (std::size_t n = 0; n < seed.size(); ++n)
        replay(target, seed.substr(0, n));
    // A fixed seed gives the same damaged copies on every run.
    std::mt19937 random(15);
    const std::int32_t extremes[] = {-1, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000), 201,
                                     255};
    const char texts[] = {'"', ',', '\0', '\r', '\n', ' ', '\x82', '\xFC'};
    // The empty check keeps the modulo below from dividing by zero.
    for (int i = 0; i < 1500 && !seed.empty(); ++i) {
        std::string copy = seed;
        const std::size_t at = random() % copy.size();
        // i % 3 picks the damage: flip one bit, put in one of the listed characters, or write an
        // extreme 32-bit value over four bytes. When four bytes do not fit, the copy is replayed
        // unchanged.
        switch (i % 3) {
        case 0:
            copy[at] = static_cast<char>(copy[at] ^ (1 << (random() % 8)));
            break;
        case 1:
            copy[at] = texts[random() % std::size(texts)];
            break;
        default:
            if (at + 4 <= copy.size())
                base::putInt32(reinterpret_cast<base::Byte*>(copy.data()) + at,
                               extremes[random() % std::size(extremes)]);
        }
        replay(target, copy);
    }
}

// Each corpus folder must hold at least one seed, or EXPECT_GT reports that folder by name.
TEST(MastersFuzzReplay, ReadersSurviveDamagedFiles) {
    const struct {
        const char* corpus;
        Target target;
    } targets[] = {
        {"dealer_master_text", fuzz::dealerMasterText},
        {"dealer_master_old", fuzz::dealerMasterOld},
        {"project_dealer", fuzz::projectDealer},
        {"dealer_paste_file", fuzz::dealerPasteFile},
        {"address_book", fuzz::addressBook},
        {"unit_price_backup", fuzz::unitPriceBackup},
    };
    for (const auto& t : targets) {
        int seeds = 0;
        for (const auto& entry : fs::directory_iterator(kCorpus / t.corpus)) {
            replayDamaged(t.target, test::readBytes(entry.path()));
            ++seeds;
        }
        EXPECT_GT(seeds, 0) << t.corpus;
    }
}

} // namespace
} // namespace tavel::masters
