// Replays the import readers' fuzz bodies over seeds made from the test fixtures and over a
// fixed set of damaged copies of them (cut short, bytes flipped, counts made huge).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "../../fuzz/import_targets.h"
#include "base/atomic_file.h"
#include "base/bytes.h"
#include "drawing_bytes.h"

namespace tavel::import {
namespace {

using Target = int (*)(const std::uint8_t*, std::size_t);

// The reader's return value is dropped, so a replay passes whenever the reader comes back; only a
// crash or abort inside it fails the run.
void replay(Target target, const std::string& bytes) {
    target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Every cut, then flips and extreme little-endian ints at pseudo-random places.
void replayDamaged(Target target, const std::string& seed, int mutations, std::size_t cuts = 300) {
    // The undamaged seed goes first, then about `cuts` prefixes of it.
    replay(target, seed);
    // For a 4262-byte seed and 300 cuts the stride is 14, giving prefixes of 0, 14, 28 … 4256
    // bytes. Seeds under 300 bytes get stride 1, which means every prefix, and max keeps the
    // stride from being 0, which would never end the loop.
    const std::size_t stride = std::max<std::size_t>(1, seed.size() / cuts);
    // n stays below the size, so the empty input is replayed, but the whole seed only at the
    // start.
    for (std::size_t n = 0; n < seed.size(); n += stride)
        replay(target, seed.substr(0, n));
    // A fixed seed makes the same damaged copies on every run, so a failing case comes back.
    std::mt19937 random(12345);
    // These are written over four bytes where a count or length may sit: all ones, the largest and
    // smallest int32, and three small fixed values.
    const std::int32_t extremes[] = {-1,   0x7FFFFFFF, static_cast<std::int32_t>(0x80000000),
                                     2001, 22,         255};
    // An empty seed takes no mutations, which also keeps the modulo below from dividing by zero.
    for (int i = 0; i < mutations && !seed.empty(); ++i) {
        std::string copy = seed;
        const std::size_t at = random() % copy.size();
        // Even steps flip one bit of the byte at `at`. Odd steps write one extreme there, but only
        // when four bytes fit; otherwise the unchanged copy is replayed.
        if (i % 2 == 0) {
            copy[at] = static_cast<char>(copy[at] ^ (1 << (random() % 8)));
        } else if (at + 4 <= copy.size()) {
            base::putInt32(reinterpret_cast<base::Byte*>(copy.data()) + at,
                           extremes[random() % std::size(extremes)]);
        }
        replay(target, copy);
    }
}

// Each reader gets a seed built by the test helpers; the order reader gets two, built with
// different arguments.
TEST(ImportFuzzReplay, ReadersSurviveDamagedFiles) {
    test::OrderLine line;
    line.drawing = "12";
    const std::string order = test::orderFile({line, line}, "アサギ", 3);
    const std::string oldOrder = test::orderFile({line}, "アサギ", 0, "01.00.00 ");
    const std::string fittings =
        test::fittingsFile({test::fittingLine("K", "金物", 1, 2, true)}, "アサギ", 1, "01.00.00 ");
    const std::string deliveries =
        test::deliveryTable({{"2007/04/05", "08:00", "11", "04"}, {"070406", "", "", ""}});
    replayDamaged(fuzz::drawingOrderFile, order, 2000);
    replayDamaged(fuzz::drawingOrderFile, oldOrder, 1000);
    replayDamaged(fuzz::drawingFittingsFile, fittings, 2000);
    replayDamaged(fuzz::drawingDeliveryTable, deliveries, 2000);
    replayDamaged(fuzz::drawingHeader, test::DrawingHeaderFields{}.bytes(), 1000);
    // This seed is given as literal text rather than built.
    replayDamaged(fuzz::drawingId, "SHF\r\n3.0\r\nID\r\nHachu4_12.dat", 500);
}

TEST(ImportFuzzReplay, SnapshotReaderSurvivesDamagedFiles) {
    project::Project p;
    p.part(0, 0).partName = "V0101";
    // ASSERT stops the test if either count is refused, so the seed always holds one part with one
    // size.
    ASSERT_TRUE(p.setPartCount(0, 1));
    ASSERT_TRUE(p.setSizeCount(0, 1));
    // This uses 100 mutations and 100 cuts, fewer than the other readers get, because each read
    // builds a whole project.
    replayDamaged(fuzz::importSnapshot, snapshotBytes(p, {}), 100, 100);
}

TEST(ImportFuzzReplay, SeedCorpus) {
    // The corpus lies beside the fixtures folder under fuzz/corpus, with one subfolder per target
    // name.
    const std::filesystem::path corpus =
        std::filesystem::path(TAVEL_FIXTURES_DIR).parent_path() / "fuzz" / "corpus";
    const std::pair<const char*, Target> targets[] = {
        {"drawing_order_file", fuzz::drawingOrderFile},
        {"drawing_fittings_file", fuzz::drawingFittingsFile},
        {"drawing_delivery_table", fuzz::drawingDeliveryTable},
        {"drawing_header", fuzz::drawingHeader},
        {"drawing_id", fuzz::drawingId},
        {"import_snapshot", fuzz::importSnapshot},
    };
    int seeds = 0;
    for (const auto& [name, target] : targets) {
        // directory_iterator throws when a subfolder is missing, which fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(corpus / name)) {
            auto bytes = base::readFile(entry.path());
            ASSERT_TRUE(bytes.ok()) << bytes.error();
            // A snapshot read makes a whole project: fewer of them.
            const bool snapshot = target == fuzz::importSnapshot;
            replayDamaged(target, *bytes, snapshot ? 50 : 300, snapshot ? 50 : 300);
            ++seeds;
        }
    }
    // The count is summed over all targets, so six seeds in total pass however they are spread.
    EXPECT_GE(seeds, 6);
}

} // namespace
} // namespace tavel::import
