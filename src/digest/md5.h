// MD5 message digest (RFC 1321) over bytes fed in pieces of any size.
// Whole blocks are compressed straight from the caller's memory; only a partial block is copied.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavel::digest {

constexpr std::size_t kDigestSize = 16;

// One digest in progress. finish() yields the digest and wipes every trace of the input; the
// destructor wipes as well, so an abandoned context leaves nothing behind either.
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void update(const void* data, std::size_t size);
    // Pads, writes the 16 digest bytes and resets to a cleared state.
    void finish(unsigned char digest[kDigestSize]);

private:
    void reset();

    std::uint32_t m_state[4];
    std::uint64_t m_length; // bytes so far; the padding takes its low 64 bits as bits
    unsigned char m_block[64];
    std::size_t m_blockFill;
};

// Digest of one piece of memory.
void md5(const void* data, std::size_t size, unsigned char digest[kDigestSize]);

// Clears memory in a way the compiler may not drop as a dead store.
void wipe(void* data, std::size_t size);

} // namespace tavel::digest
