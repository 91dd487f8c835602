// -lh5- compression: LZ77 over an 8 KiB window with hash chains and one step of lazy matching,
// the tokens coded in blocks of three canonical Huffman tables the way LHA's decoder reads them.
#include "project/lzh_codec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <vector>

namespace tavel::project {

namespace {

// The window is 2^13 = 8192 bytes, so a match reaches back at most 8191 bytes and its position
// value (distance - 1) fits in 13 bits.
constexpr int kDicBit = 13;
constexpr int kMaxDistance = (1 << kDicBit) - 1;
constexpr int kMaxMatch = 256;
// Matches run from 3 to 256 bytes; a repeat shorter than three bytes goes out as literals.
constexpr int kThreshold = 3;
// Literal/length alphabet: 256 bytes, then match lengths 3..256.
constexpr int kNC = 255 + kMaxMatch + 2 - kThreshold;
// kCBit, kTBit and kPBit are the widths of the table counts in a block header: 9 bits hold up to
// 510 literal/length entries, 5 bits up to 19 and 4 bits up to 14.
constexpr int kCBit = 9;
// Alphabet that codes the literal/length code lengths: three run codes, lengths 1..16.
constexpr int kNT = 16 + 3;
constexpr int kTBit = 5;
// Position alphabet: the bit length of (distance - 1), 0..13.
constexpr int kNP = kDicBit + 1;
constexpr int kPBit = 4;
// No code may be longer than this; codeLengths enforces the limit.
constexpr int kMaxCodeLength = 16;
// Tokens per block; the block header counts them in 16 bits.
constexpr std::size_t kBlockTokens = 16384;

// Each three-byte hash picks one of 32768 chains, and a search follows at most 256 candidates, so
// long repetitive inputs stay fast at some cost in ratio.
constexpr int kHashBits = 15;
constexpr int kMaxChain = 256;
// Matches at least this long are taken without looking one byte further.
constexpr int kLazyLimit = 64;

// Packs codes most significant bit first. m_acc keeps only the fewer than 8 bits not yet written,
// so shifting in up to 16 more stays within 32 bits.
class BitWriter {
public:
    void put(int bits, std::uint32_t value) {
        if (bits == 0)
            return;
        // Masking keeps stray high bits of the value out of the bits already queued.
        m_acc = (m_acc << bits) | (value & ((1u << bits) - 1));
        m_count += bits;
        while (m_count >= 8) {
            m_count -= 8;
            m_out.push_back(static_cast<char>(m_acc >> m_count));
        }
        m_acc &= (1u << m_count) - 1;
    }
    // Pads the last partial byte with zero bits and hands the stream out, leaving the writer
    // empty.
    std::string finish() {
        if (m_count > 0)
            m_out.push_back(static_cast<char>(m_acc << (8 - m_count)));
        m_count = 0;
        m_acc = 0;
        return std::move(m_out);
    }

private:
    std::string m_out;
    std::uint32_t m_acc = 0;
    int m_count = 0;
};

// Code lengths of a Huffman code over freq, limited to 16 bits the way LHA limits them (the
// excess moved down the tree, the longest codes given to the rarest symbols). Fewer than two
// used symbols give all lengths 0: the caller writes such a table as a single symbol.
std::vector<std::uint8_t> codeLengths(const std::vector<std::uint32_t>& freq) {
    std::vector<std::uint8_t> lengths(freq.size(), 0);
    std::vector<int> leaves;
    for (int s = 0; s < static_cast<int>(freq.size()); ++s)
        if (freq[s] > 0)
            leaves.push_back(s);
    // Unused symbols keep length 0 and get no code.
    if (leaves.size() < 2)
        return lengths;
    // Leaves are in ascending frequency, ties in symbol order; this order later decides which
    // symbols get the longest codes.
    std::stable_sort(leaves.begin(), leaves.end(), [&](int a, int b) { return freq[a] < freq[b]; });

    // Two-queue Huffman construction: leaves sorted by weight, inner nodes made in order.
    const std::size_t n = leaves.size();
    // Leaves take indices 0..n-1 and inner nodes n..2n-2 in the order they are made, so the root
    // is 2n-2.
    std::vector<std::uint64_t> weight(2 * n - 1);
    std::vector<std::size_t> parent(2 * n - 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        weight[i] = freq[leaves[i]];
    std::size_t nextLeaf = 0, nextInner = n, made = n;
    // Inner nodes are made with non-decreasing weights, so the smallest remaining node is always
    // at the front of one of the two queues; on a tie the leaf is taken.
    auto takeSmallest = [&]() {
        if (nextLeaf < n && (nextInner >= made || weight[nextLeaf] <= weight[nextInner]))
            return nextLeaf++;
        return nextInner++;
    };
    while (made < 2 * n - 1) {
        std::size_t a = takeSmallest();
        std::size_t b = takeSmallest();
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = made;
        ++made;
    }
    std::vector<int> depth(2 * n - 1, 0);
    // A parent always has a higher index than its children, so walking down from the root sets
    // each parent's depth before its children's.
    for (std::size_t i = 2 * n - 1; i-- > 0;)
        depth[i] = i == 2 * n - 2 ? 0 : depth[parent[i]] + 1;

    // Depths above 16 are counted as 16, which can break the Kraft inequality. With lengths scaled
    // to 16 bits, the sum must not exceed 65536.
    std::array<std::uint32_t, kMaxCodeLength + 1> count{};
    for (std::size_t i = 0; i < n; ++i)
        ++count[std::min(depth[i], kMaxCodeLength)];
    std::uint64_t kraft = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len)
        kraft += static_cast<std::uint64_t>(count[len]) << (kMaxCodeLength - len);
    // Each round drops one 16-bit leaf and moves a leaf of the longest shorter length one level
    // down, beside the dropped leaf. The sum falls by exactly 1: 2^(16-len) + 1 becomes 2 *
    // 2^(15-len).
    while (kraft > (1u << kMaxCodeLength)) {
        --count[kMaxCodeLength];
        for (int len = kMaxCodeLength - 1; len > 0; --len) {
            if (count[len] != 0) {
                --count[len];
                count[len + 1] += 2;
                break;
            }
        }
        --kraft;
    }
    std::size_t next = 0;
    // Lengths are handed out longest first to the leaves in ascending frequency, so the rarest
    // symbols get the longest codes whatever shape the tree had.
    for (int len = kMaxCodeLength; len > 0; --len)
        for (std::uint32_t k = 0; k < count[len]; ++k)
            lengths[leaves[next++]] = static_cast<std::uint8_t>(len);
    return lengths;
}

// Canonical codes in the order LHA's table builder expects: shorter codes first, then by
// symbol.
std::vector<std::uint16_t> canonicalCodes(const std::vector<std::uint8_t>& lengths) {
    // start[len] is the first code of length len. For lengths {2,1,2}: start[2] = (0 + 1) << 1 =
    // 2, so symbol 1 gets 0, symbol 0 gets 10 and symbol 2 gets 11.
    std::array<std::uint32_t, kMaxCodeLength + 2> start{};
    std::array<std::uint32_t, kMaxCodeLength + 1> count{};
    for (auto len : lengths)
        ++count[len];
    count[0] = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len)
        start[len + 1] = (start[len] + count[len]) << 1;
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] > 0)
            codes[s] = static_cast<std::uint16_t>(start[lengths[s]]++);
    return codes;
}

// This is the symbol written for a table with fewer than two used symbols; a table with none gives
// 0.
int singleSymbol(const std::vector<std::uint32_t>& freq) {
    for (int s = 0; s < static_cast<int>(freq.size()); ++s)
        if (freq[s] > 0)
            return s;
    return 0;
}

// Tables are written only up to their last non-zero length.
int usedLength(const std::vector<std::uint8_t>& lengths) {
    int n = static_cast<int>(lengths.size());
    while (n > 0 && lengths[n - 1] == 0)
        --n;
    return n;
}

struct Token {
    std::uint16_t code;     // literal byte, or 256 + length - 3
    std::uint16_t position; // distance - 1, for matches
};

// Bits needed to hold v: 0 for 0, 1 for 1, 7 for 99.
int bitLength(unsigned v) {
    int c = 0;
    while (v) {
        v >>= 1;
        ++c;
    }
    return c;
}

class BlockWriter {
public:
    explicit BlockWriter(BitWriter& bits) : m_bits(bits) {}

    // Frequencies come from this block alone, so each block carries codes fitted to its own
    // tokens.
    void write(const std::vector<Token>& tokens) {
        std::vector<std::uint32_t> cFreq(kNC, 0), pFreq(kNP, 0);
        for (const Token& t : tokens) {
            ++cFreq[t.code];
            if (t.code >= 256)
                ++pFreq[bitLength(t.position)];
        }
        m_bits.put(16, static_cast<std::uint32_t>(tokens.size()));

        auto cLen = codeLengths(cFreq);
        std::vector<std::uint8_t> ptLen;
        std::vector<std::uint16_t> ptCode;
        // With fewer than two distinct tokens, the literal/length table is sent as a zero count
        // and its one symbol. All its lengths are then 0, so the tokens' codes take no bits.
        if (usedLength(cLen) > 0) {
            auto tFreq = runFrequencies(cLen);
            ptLen = codeLengths(tFreq);
            if (usedLength(ptLen) > 0) {
                writeLengths(ptLen, kTBit, 3);
            } else {
                m_bits.put(kTBit, 0);
                m_bits.put(kTBit, singleSymbol(tFreq));
            }
            ptCode = canonicalCodes(ptLen);
            writeLiteralLengths(cLen, ptLen, ptCode);
        } else {
            // The length-code table is sent empty as well, because no literal/length lengths
            // follow for it to code.
            m_bits.put(kTBit, 0);
            m_bits.put(kTBit, 0);
            m_bits.put(kCBit, 0);
            m_bits.put(kCBit, singleSymbol(cFreq));
        }
        auto cCode = canonicalCodes(cLen);

        auto pLen = codeLengths(pFreq);
        // A block without matches has no position frequencies and sends symbol 0 as its single
        // position symbol.
        if (usedLength(pLen) > 0) {
            writeLengths(pLen, kPBit, -1);
        } else {
            m_bits.put(kPBit, 0);
            m_bits.put(kPBit, singleSymbol(pFreq));
        }
        auto pCode = canonicalCodes(pLen);

        for (const Token& t : tokens) {
            m_bits.put(cLen[t.code], cCode[t.code]);
            if (t.code < 256)
                continue;
            // Symbol c is followed by the low c - 1 bits, with the top bit implied. For distance
            // 100, position 99 = 1100011 gives c = 7 and six bits 100011; positions 0 and 1 add
            // nothing.
            int c = bitLength(t.position);
            m_bits.put(pLen[c], pCode[c]);
            if (c > 1)
                m_bits.put(c - 1, t.position);
        }
    }

private:
    // Frequencies of the run-length alphabet that codes the literal/length code lengths;
    // mirrors writeLiteralLengths.
    static std::vector<std::uint32_t> runFrequencies(const std::vector<std::uint8_t>& cLen) {
        // Non-zero length k counts as symbol k + 2. Zero runs of 1 or 2 count as symbol 0 each,
        // 3..18 as symbol 1, 19 as a symbol 0 plus a symbol 1 for 18, and 20 or more as symbol 2.
        std::vector<std::uint32_t> freq(kNT, 0);
        int n = usedLength(cLen);
        for (int i = 0; i < n;) {
            int k = cLen[i++];
            if (k != 0) {
                ++freq[k + 2];
                continue;
            }
            int run = 1;
            while (i < n && cLen[i] == 0) {
                ++i;
                ++run;
            }
            if (run <= 2) {
                freq[0] += run;
            } else if (run <= 18) {
                ++freq[1];
            } else if (run == 19) {
                ++freq[0];
                ++freq[1];
            } else {
                ++freq[2];
            }
        }
        return freq;
    }

    // Code lengths of a small table: 0..6 in three bits, longer ones as 111 followed by
    // (length - 7) ones and a zero. After the entry at index `special`, two bits count the
    // zero lengths that follow, up to index 6.
    void writeLengths(const std::vector<std::uint8_t>& len, int countBits, int special) {
        // For example, length 9 is written as the six bits 111110.
        int n = usedLength(len);
        m_bits.put(countBits, n);
        for (int i = 0; i < n;) {
            int k = len[i++];
            if (k <= 6)
                m_bits.put(3, k);
            else
                m_bits.put(k - 3, (1u << (k - 3)) - 2);
            // Here i is the index after the entry just written. Zeros from i up to index 5 are
            // skipped and counted: zeros at 3 and 4 followed by a length at 5 give 2. A special of
            // -1 never matches.
            if (i == special) {
                while (i < 6 && len[i] == 0)
                    ++i;
                m_bits.put(2, (i - 3) & 3);
            }
        }
    }

    void writeLiteralLengths(const std::vector<std::uint8_t>& cLen,
                             const std::vector<std::uint8_t>& ptLen,
                             const std::vector<std::uint16_t>& ptCode) {
        // This walks the lengths exactly as runFrequencies does, so every symbol put here had a
        // non-zero frequency and has a code; the two must change together.
        int n = usedLength(cLen);
        m_bits.put(kCBit, n);
        auto put = [&](int symbol) { m_bits.put(ptLen[symbol], ptCode[symbol]); };
        for (int i = 0; i < n;) {
            int k = cLen[i++];
            if (k != 0) {
                put(k + 2);
                continue;
            }
            int run = 1;
            while (i < n && cLen[i] == 0) {
                ++i;
                ++run;
            }
            if (run <= 2) {
                for (int r = 0; r < run; ++r)
                    put(0);
            } else if (run <= 18) {
                put(1);
                m_bits.put(4, run - 3);
            } else if (run == 19) {
                put(0);
                put(1);
                // The value 15 stands for 18 zeros, which with the preceding symbol 0 makes 19.
                m_bits.put(4, 15);
            } else {
                put(2);
                // The count can never exceed 490, because at most 510 entries are written, so it
                // fits the 9 bits.
                m_bits.put(kCBit, run - 20);
            }
        }
    }

    BitWriter& m_bits;
};

class MatchFinder {
public:
    // m_head holds the latest position for each hash, and m_prev links each position to the
    // previous one with that hash; -1 ends a chain. Positions are inserted in increasing order, so
    // chains run newest first.
    explicit MatchFinder(std::string_view data)
        : m_data(reinterpret_cast<const unsigned char*>(data.data())), m_size(data.size()),
          m_head(std::size_t{1} << kHashBits, -1), m_prev(data.size(), -1) {}

    // Longest earlier match for the bytes at pos (0 when shorter than three bytes).
    int longest(std::size_t pos, int& distance) const {
        if (pos + kThreshold > m_size)
            return 0;
        const int maxLen = static_cast<int>(std::min<std::size_t>(kMaxMatch, m_size - pos));
        int best = 0;
        int chain = kMaxChain;
        for (long cand = m_head[hash(pos)]; cand >= 0 && chain-- > 0; cand = m_prev[cand]) {
            // Every later candidate is older still, so the first one out of reach ends the search.
            if (static_cast<long>(pos) - cand > kMaxDistance)
                break;
            const unsigned char* a = m_data + cand;
            const unsigned char* b = m_data + pos;
            // A candidate that differs at the byte just past the current best cannot beat it;
            // checking that byte first skips most full comparisons.
            if (a[best] != b[best])
                continue;
            int len = 0;
            while (len < maxLen && a[len] == b[len])
                ++len;
            if (len > best) {
                best = len;
                distance = static_cast<int>(pos - cand);
                if (best == maxLen)
                    break;
            }
        }
        return best >= kThreshold ? best : 0;
    }

    void insert(std::size_t pos) {
        // The last two bytes have no three-byte hash and are never inserted.
        if (pos + kThreshold > m_size)
            return;
        std::uint32_t h = hash(pos);
        m_prev[pos] = m_head[h];
        m_head[h] = static_cast<long>(pos);
    }

private:
    std::uint32_t hash(std::size_t pos) const {
        // Different triples can share a chain; the byte comparison in longest sorts them out.
        return ((m_data[pos] << 10) ^ (m_data[pos + 1] << 5) ^ m_data[pos + 2]) &
               ((1u << kHashBits) - 1);
    }

    const unsigned char* m_data;
    std::size_t m_size;
    std::vector<long> m_head;
    std::vector<long> m_prev;
};

} // namespace

std::uint16_t lhaCrc16(std::string_view data, std::uint16_t crc) {
    // The table is built once, on the first call.
    static const auto table = [] {
        std::array<std::uint16_t, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            unsigned r = i;
            for (int k = 0; k < 8; ++k)
                r = (r & 1) ? (r >> 1) ^ 0xA001 : r >> 1;
            t[i] = static_cast<std::uint16_t>(r);
        }
        return t;
    }();
    for (unsigned char c : data)
        crc = static_cast<std::uint16_t>(table[(crc ^ c) & 0xFF] ^ (crc >> 8));
    return crc;
}

// Greedy parsing with one step of lazy evaluation, cutting the token stream into blocks of 16384
// so the 16-bit count in each block header holds.
std::string compressLh5(std::string_view data) {
    BitWriter bits;
    BlockWriter blocks(bits);
    MatchFinder finder(data);
    std::vector<Token> tokens;
    tokens.reserve(kBlockTokens);
    auto emit = [&](Token t) {
        tokens.push_back(t);
        if (tokens.size() == kBlockTokens) {
            blocks.write(tokens);
            tokens.clear();
        }
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    for (std::size_t pos = 0; pos < data.size();) {
        int distance = 0;
        int len = finder.longest(pos, distance);
        // pos goes into the chains before the look one byte ahead, so pos + 1 can match against it
        // (a run of one repeated byte).
        finder.insert(pos);
        // A short match is put off when the next position has a longer one: the current byte goes
        // out as a literal, and the next round searches again at pos + 1.
        if (len > 0 && len < kLazyLimit) {
            int laterDistance = 0;
            if (finder.longest(pos + 1, laterDistance) > len) {
                emit({bytes[pos], 0});
                ++pos;
                continue;
            }
        }
        if (len == 0) {
            emit({bytes[pos], 0});
            ++pos;
            continue;
        }
        emit({static_cast<std::uint16_t>(256 + len - kThreshold),
              static_cast<std::uint16_t>(distance - 1)});
        // Positions covered by the match are inserted too, so later searches can find matches that
        // start inside it.
        for (int k = 1; k < len; ++k)
            finder.insert(pos + k);
        pos += len;
    }
    // Flushes the last partial block. An empty input writes no block at all and gives an empty
    // stream.
    if (!tokens.empty())
        blocks.write(tokens);
    return bits.finish();
}

} // namespace tavel::project
