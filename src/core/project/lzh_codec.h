// Pieces of the LHA (LZH) format that our archive writer needs: the CRC-16 that LHA puts in
// headers and over file data, and the -lh5- compressor (8 KiB window, static Huffman blocks).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavel::project {

// CRC-16 as LHA defines it (polynomial 0x8005 reflected, i.e. 0xA001; initial value 0),
// continued from crc.
std::uint16_t lhaCrc16(std::string_view data, std::uint16_t crc = 0);

// Compresses data into an -lh5- stream. An empty input gives an empty stream; callers store
// such members (and members that do not shrink) with -lh0- instead.
std::string compressLh5(std::string_view data);

} // namespace tavel::project
