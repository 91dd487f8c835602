// The compiled order line against bytes laid out by hand from its documented offsets.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/sjis.h"
#include "output/compiled_line.h"

namespace tavel::output {
namespace {

using Bytes = CompiledLine::Bytes;

// Writes a length-prefixed text: one count byte at offset, then the CP932 bytes from offset + 1.
// The rest of the field stays zero from the Bytes b{} that callers start with. Offsets and sizes
// are not checked, so each text must fit its field.
void text(Bytes& b, std::size_t offset, const std::string& cp932) {
    b[offset] = static_cast<base::Byte>(cp932.size());
    for (std::size_t i = 0; i < cp932.size(); ++i)
        b[offset + 1 + i] = static_cast<base::Byte>(cp932[i]);
}

// Writes v little-endian, lowest byte first. For example 3000 is 0x0BB8, which gives B8 0B 00 00
// at offset, offset + 1, offset + 2 and offset + 3.
void le32(Bytes& b, std::size_t offset, std::uint32_t v) {
    b[offset] = v & 0xFF;
    b[offset + 1] = (v >> 8) & 0xFF;
    b[offset + 2] = (v >> 16) & 0xFF;
    b[offset + 3] = (v >> 24) & 0xFF;
}

// Gives fields distinct, non-default values, so a field written at the wrong offset or with the
// wrong width shows up in the byte comparison. Fields left empty here get no text() call in
// sampleBytes and stay all zero.
CompiledLine sampleLine() {
    CompiledLine l;
    l.productName = base::sj("ソレアパネルＤＤＤ");
    l.productCode = "0001";
    l.markingCode = "V0101";
    l.projectCondition = "0";
    l.partField257 = "";
    l.orderId = "+c9c75";
    l.multipleUnloading = "2";
    l.unloadingBatten = "13";
    l.truckClassFlatBed = "11";
    l.truckClassOther = "";
    l.bareSurface = "1";
    l.deliveryDate = "261209";
    l.deliveryTime = "08:30";
    l.mountingHeight = "12.5";
    l.type1 = "VA-1";
    l.type2 = "VB-2";
    l.width = 600;
    l.length = 3000;
    l.supportSpanOrWidth2 = 2800;
    l.thickness = 100;
    l.reinforcement = "ST";
    l.quantity = 12;
    l.volumePerSheet = "0.18";
    l.drawingNumber = "7";
    l.jointCode = "T2";
    l.positiveLoad = "800";
    l.negativeLoad = "1500";
    l.fixedLoad = "0";
    l.borderReference = 100;
    l.borderVariable = 150;
    l.pitchReference = 600;
    l.pitchVariable = 650;
    l.anchorReference = 300;
    l.anchorVariable = -1;
    l.endMark = EndMark::PageEnd;
    l.category = 4;
    l.sendCount = "03";
    l.condition = "2";
    l.pieceKind = "1";
    l.reversal = "01";
    return l;
}

// Builds the same line by hand from the documented offsets. Any offset not written here must come
// out zero from toBytes.
Bytes sampleBytes() {
    Bytes b{};
    text(b, 0, base::sj("ソレアパネルＤＤＤ"));
    text(b, 51, "0001");
    text(b, 62, "V0101");
    text(b, 73, "0");
    text(b, 85, "+c9c75");
    text(b, 96, "2");
    text(b, 102, "13");
    text(b, 108, "11");
    text(b, 120, "1");
    text(b, 126, "261209");
    text(b, 147, "08:30");
    text(b, 168, "12.5");
    text(b, 189, "VA-1");
    text(b, 210, "VB-2");
    le32(b, 232, 600);
    le32(b, 236, 3000);
    le32(b, 240, 2800);
    le32(b, 244, 100);
    text(b, 248, "ST");
    le32(b, 256, 12);
    text(b, 260, "0.18");
    text(b, 282, "7");
    text(b, 293, "T2");
    text(b, 304, "800");
    text(b, 315, "1500");
    text(b, 326, "0");
    le32(b, 340, 100);
    le32(b, 344, 150);
    le32(b, 348, 600);
    le32(b, 352, 650);
    le32(b, 356, 300);
    // anchorVariable is -1, which is expected as its 32-bit two's complement, four bytes of 0xFF.
    le32(b, 360, 0xFFFFFFFFu);
    // EndMark::PageEnd is expected as the single byte 2 at offset 372, not as a 32-bit value.
    b[372] = 2;
    le32(b, 376, 4);
    text(b, 396, "03");
    text(b, 407, "2");
    text(b, 418, "1");
    text(b, 429, "01");
    return b;
}

TEST(CompiledLine, EveryFieldAtItsOffset) {
    EXPECT_EQ(sampleLine().toBytes(), sampleBytes());
}

TEST(CompiledLine, ReadsWhatWasLaidOut) {
    const Bytes b = sampleBytes();
    // fromBytes takes a raw pointer, so the buffer behind it must hold a whole Bytes.
    CompiledLine read = CompiledLine::fromBytes(b.data());
    // partIndex has no place in the byte layout, and a line read from bytes is expected to carry
    // -1 there.
    EXPECT_EQ(read.partIndex, -1);
    EXPECT_EQ(read, sampleLine());
}

TEST(CompiledLine, LongTextsAreCutWithoutSplittingACharacter) {
    CompiledLine l;
    l.markingCode = "ABCDEFGHIJKL";                        // 12 bytes into string[10]
    l.reinforcement = "ST" + base::sj("補強");             // 6 bytes into string[5]
    // 49 single-byte characters plus one double-byte character make 51 bytes. The second byte of
    // that character would land past the 50 allowed, so the whole character is dropped and 49
    // remain.
    l.productName = std::string(49, 'x') + base::sj("ア"); // 51 bytes into string[50]
    const Bytes b = l.toBytes();
    EXPECT_EQ(b[62], 10);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[63]), 10), "ABCDEFGHIJ");
    EXPECT_EQ(b[248], 4); // "ST" and one whole double-byte character
    EXPECT_EQ(b[0], 49);
    // b[50] is the last byte of the 50-byte text after the count byte. It stays zero, so no stray
    // lead byte of the dropped character was written.
    EXPECT_EQ(b[50], 0);
}

} // namespace
} // namespace tavel::output
