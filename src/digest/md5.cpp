// MD5 compression and padding as RFC 1321 gives them.
// The round functions use equivalent forms with shorter dependency chains.
#include "md5.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace tavel::digest {

namespace {

// Returns word i of a 64-byte block as little-endian. Little-endian hosts load it with memcpy,
// which needs no alignment of p, since p may point into caller memory. Other hosts assemble the
// bytes, so bytes 01 02 03 04 give 0x04030201.
inline std::uint32_t word(const unsigned char* p, int i) {
    p += 4 * i;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
#else
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
#endif
}

// The callers pass only shifts between 4 and 23, never 0 or 32, so both shift counts stay below
// the word width.
inline std::uint32_t rotl(std::uint32_t v, int s) {
    return (v << s) | (v >> (32 - s));
}

// F(x,y,z) = xy v not(x)z, written as a select so that it needs no negation.
inline std::uint32_t ff(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                        std::uint32_t x, int s, std::uint32_t t) {
    return b + rotl(a + x + t + (d ^ (b & (c ^ d))), s);
}

// G(x,y,z) = xz v y not(z); the two terms share no bits, so they can be added one by one and
// the term without b is ready before b is.
inline std::uint32_t gg(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                        std::uint32_t x, int s, std::uint32_t t) {
    return b + rotl(a + x + t + (c & ~d) + (b & d), s);
}

// H is the bitwise parity of b, c and d.
inline std::uint32_t hh(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                        std::uint32_t x, int s, std::uint32_t t) {
    return b + rotl(a + x + t + (b ^ c ^ d), s);
}

inline std::uint32_t ii(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                        std::uint32_t x, int s, std::uint32_t t) {
    return b + rotl(a + x + t + (c ^ (b | ~d)), s);
}

// Keeps the chaining values in registers across consecutive blocks.
void compress(std::uint32_t state[4], const unsigned char* p, std::size_t blocks) {
    // The state is loaded once per call and stored back after the last block, so a run of whole
    // blocks touches memory only for input.
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (; blocks > 0; --blocks, p += 64) {
        // The chaining values at block entry are kept for the feed-forward after the four rounds.
        const std::uint32_t aa = a, bb = b, cc = c, dd = d;

        // Each step writes into the register passed first, and the next step passes the four
        // registers rotated by one, so each register takes every role in turn. Round 1 reads the
        // words in order 0 to 15.
        a = ff(a, b, c, d, word(p, 0), 7, 0xd76aa478);
        d = ff(d, a, b, c, word(p, 1), 12, 0xe8c7b756);
        c = ff(c, d, a, b, word(p, 2), 17, 0x242070db);
        b = ff(b, c, d, a, word(p, 3), 22, 0xc1bdceee);
        a = ff(a, b, c, d, word(p, 4), 7, 0xf57c0faf);
        d = ff(d, a, b, c, word(p, 5), 12, 0x4787c62a);
        c = ff(c, d, a, b, word(p, 6), 17, 0xa8304613);
        b = ff(b, c, d, a, word(p, 7), 22, 0xfd469501);
        a = ff(a, b, c, d, word(p, 8), 7, 0x698098d8);
        d = ff(d, a, b, c, word(p, 9), 12, 0x8b44f7af);
        c = ff(c, d, a, b, word(p, 10), 17, 0xffff5bb1);
        b = ff(b, c, d, a, word(p, 11), 22, 0x895cd7be);
        a = ff(a, b, c, d, word(p, 12), 7, 0x6b901122);
        d = ff(d, a, b, c, word(p, 13), 12, 0xfd987193);
        c = ff(c, d, a, b, word(p, 14), 17, 0xa679438e);
        b = ff(b, c, d, a, word(p, 15), 22, 0x49b40821);

        // Round 2 reads the words from 1 in steps of 5 modulo 16: 1, 6, 11, 0, 5, and so on.
        a = gg(a, b, c, d, word(p, 1), 5, 0xf61e2562);
        d = gg(d, a, b, c, word(p, 6), 9, 0xc040b340);
        c = gg(c, d, a, b, word(p, 11), 14, 0x265e5a51);
        b = gg(b, c, d, a, word(p, 0), 20, 0xe9b6c7aa);
        a = gg(a, b, c, d, word(p, 5), 5, 0xd62f105d);
        d = gg(d, a, b, c, word(p, 10), 9, 0x02441453);
        c = gg(c, d, a, b, word(p, 15), 14, 0xd8a1e681);
        b = gg(b, c, d, a, word(p, 4), 20, 0xe7d3fbc8);
        a = gg(a, b, c, d, word(p, 9), 5, 0x21e1cde6);
        d = gg(d, a, b, c, word(p, 14), 9, 0xc33707d6);
        c = gg(c, d, a, b, word(p, 3), 14, 0xf4d50d87);
        b = gg(b, c, d, a, word(p, 8), 20, 0x455a14ed);
        a = gg(a, b, c, d, word(p, 13), 5, 0xa9e3e905);
        d = gg(d, a, b, c, word(p, 2), 9, 0xfcefa3f8);
        c = gg(c, d, a, b, word(p, 7), 14, 0x676f02d9);
        b = gg(b, c, d, a, word(p, 12), 20, 0x8d2a4c8a);

        // Round 3 reads the words from 5 in steps of 3 modulo 16: 5, 8, 11, 14, 1, and so on.
        a = hh(a, b, c, d, word(p, 5), 4, 0xfffa3942);
        d = hh(d, a, b, c, word(p, 8), 11, 0x8771f681);
        c = hh(c, d, a, b, word(p, 11), 16, 0x6d9d6122);
        b = hh(b, c, d, a, word(p, 14), 23, 0xfde5380c);
        a = hh(a, b, c, d, word(p, 1), 4, 0xa4beea44);
        d = hh(d, a, b, c, word(p, 4), 11, 0x4bdecfa9);
        c = hh(c, d, a, b, word(p, 7), 16, 0xf6bb4b60);
        b = hh(b, c, d, a, word(p, 10), 23, 0xbebfbc70);
        a = hh(a, b, c, d, word(p, 13), 4, 0x289b7ec6);
        d = hh(d, a, b, c, word(p, 0), 11, 0xeaa127fa);
        c = hh(c, d, a, b, word(p, 3), 16, 0xd4ef3085);
        b = hh(b, c, d, a, word(p, 6), 23, 0x04881d05);
        a = hh(a, b, c, d, word(p, 9), 4, 0xd9d4d039);
        d = hh(d, a, b, c, word(p, 12), 11, 0xe6db99e5);
        c = hh(c, d, a, b, word(p, 15), 16, 0x1fa27cf8);
        b = hh(b, c, d, a, word(p, 2), 23, 0xc4ac5665);

        // Round 4 reads the words from 0 in steps of 7 modulo 16: 0, 7, 14, 5, 12, and so on.
        a = ii(a, b, c, d, word(p, 0), 6, 0xf4292244);
        d = ii(d, a, b, c, word(p, 7), 10, 0x432aff97);
        c = ii(c, d, a, b, word(p, 14), 15, 0xab9423a7);
        b = ii(b, c, d, a, word(p, 5), 21, 0xfc93a039);
        a = ii(a, b, c, d, word(p, 12), 6, 0x655b59c3);
        d = ii(d, a, b, c, word(p, 3), 10, 0x8f0ccc92);
        c = ii(c, d, a, b, word(p, 10), 15, 0xffeff47d);
        b = ii(b, c, d, a, word(p, 1), 21, 0x85845dd1);
        a = ii(a, b, c, d, word(p, 8), 6, 0x6fa87e4f);
        d = ii(d, a, b, c, word(p, 15), 10, 0xfe2ce6e0);
        c = ii(c, d, a, b, word(p, 6), 15, 0xa3014314);
        b = ii(b, c, d, a, word(p, 13), 21, 0x4e0811a1);
        a = ii(a, b, c, d, word(p, 4), 6, 0xf7537e82);
        d = ii(d, a, b, c, word(p, 11), 10, 0xbd3af235);
        c = ii(c, d, a, b, word(p, 2), 15, 0x2ad7d2bb);
        b = ii(b, c, d, a, word(p, 9), 21, 0xeb86d391);

        // The feed-forward adds the entry values back, wrapping modulo 2^32 as unsigned arithmetic
        // does.
        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
}

// Stores v little-endian, so 0x04030201 becomes bytes 01 02 03 04.
void putWord(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

} // namespace

// Uses the platform's clearing call, SecureZeroMemory on Windows and explicit_bzero elsewhere.
void wipe(void* data, std::size_t size) {
#if defined(_WIN32)
    SecureZeroMemory(data, size);
#else
    explicit_bzero(data, size);
#endif
}

Md5::Md5() {
    reset();
}

Md5::~Md5() {
    // Wipes the whole object, so chaining values, length and any buffered input are all cleared.
    wipe(this, sizeof *this);
}

void Md5::reset() {
    // The buffer can still hold input or padding from earlier updates, so it is cleared rather
    // than just marked empty.
    wipe(m_block, sizeof m_block);
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_length = 0;
    m_blockFill = 0;
}

void Md5::update(const void* data, std::size_t size) {
    auto p = static_cast<const unsigned char*>(data);
    // The byte count wraps modulo 2^64. finish uses it only as count times 8, keeping the low 64
    // bits.
    m_length += size;
    if (m_blockFill > 0) {
        // Tops up a partial block first. With 60 bytes buffered and 10 arriving, 4 complete the
        // block and are compressed, the 6 left form no whole block, and they are buffered below.
        const std::size_t take = size < 64 - m_blockFill ? size : 64 - m_blockFill;
        std::memcpy(m_block + m_blockFill, p, take);
        m_blockFill += take;
        p += take;
        size -= take;
        // The buffer is still not full, which means all input was taken and size is 0.
        if (m_blockFill < 64)
            return;
        compress(m_state, m_block, 1);
        m_blockFill = 0;
    }
    // Whole blocks are compressed straight from the caller's memory without copying.
    if (const std::size_t blocks = size / 64; blocks > 0) {
        compress(m_state, p, blocks);
        p += blocks * 64;
        size -= blocks * 64;
    }
    if (size > 0) {
        std::memcpy(m_block, p, size);
        m_blockFill = size;
    }
}

void Md5::finish(unsigned char digest[kDigestSize]) {
    const std::uint64_t bits = m_length * 8;
    // update never leaves a full buffer, so the fill is at most 63 and the 0x80 marker byte always
    // fits.
    m_block[m_blockFill++] = 0x80;
    // The 8 length bytes need positions 56 to 63. With 60 bytes buffered, the marker makes 61, so
    // that block is zero-padded and compressed, and the length goes into a fresh all-zero block.
    // With 55 bytes buffered, the marker makes 56 and everything fits in one block.
    if (m_blockFill > 56) {
        std::memset(m_block + m_blockFill, 0, 64 - m_blockFill);
        compress(m_state, m_block, 1);
        m_blockFill = 0;
    }
    std::memset(m_block + m_blockFill, 0, 56 - m_blockFill);
    // The bit count is stored low word first, each word little-endian.
    putWord(m_block + 56, static_cast<std::uint32_t>(bits));
    putWord(m_block + 60, static_cast<std::uint32_t>(bits >> 32));
    compress(m_state, m_block, 1);
    for (int i = 0; i < 4; ++i)
        putWord(digest + 4 * i, m_state[i]);
    // Clears the buffered input and padding and restarts the state, so the context can be used
    // again.
    reset();
}

void md5(const void* data, std::size_t size, unsigned char digest[kDigestSize]) {
    Md5 context;
    context.update(data, size);
    context.finish(digest);
}

} // namespace tavel::digest
