// Byte layout of the compiled order line, listed once in a walker that the reader and the
// writer both run.
#include "output/compiled_line.h"

#include <cstring>

#include "project/record_io.h"

namespace tavel::output {

namespace {

constexpr std::size_t kEndMarkOffset = 372;

// One list of offsets drives both directions: with FieldReader each call fills the member from the
// bytes, with FieldWriter and a const line it copies the member out. A field added or moved here
// therefore stays in step for reading and writing.
template <typename Io, typename Line> void walkLine(const Io& io, Line& l) {
    io.text(0, 50, l.productName);
    io.text(51, 10, l.productCode);
    io.text(62, 10, l.markingCode);
    io.text(73, 5, l.projectCondition);
    io.text(79, 5, l.partField257);
    io.text(85, 10, l.orderId);
    io.text(96, 5, l.multipleUnloading);
    io.text(102, 5, l.unloadingBatten);
    io.text(108, 5, l.truckClassFlatBed);
    io.text(114, 5, l.truckClassOther);
    io.text(120, 5, l.bareSurface);
    io.text(126, 20, l.deliveryDate);
    io.text(147, 20, l.deliveryTime);
    io.text(168, 20, l.mountingHeight);
    io.text(189, 20, l.type1);
    io.text(210, 20, l.type2);
    io.int32(232, l.width);
    io.int32(236, l.length);
    io.int32(240, l.supportSpanOrWidth2);
    io.int32(244, l.thickness);
    io.text(248, 5, l.reinforcement);
    io.int32(256, l.quantity);
    io.text(260, 10, l.volumePerSheet);
    io.text(282, 10, l.drawingNumber);
    io.text(293, 10, l.jointCode);
    io.text(304, 10, l.positiveLoad);
    io.text(315, 10, l.negativeLoad);
    io.text(326, 10, l.fixedLoad);
    io.int32(340, l.borderReference);
    io.int32(344, l.borderVariable);
    io.int32(348, l.pitchReference);
    io.int32(352, l.pitchVariable);
    io.int32(356, l.anchorReference);
    io.int32(360, l.anchorVariable);
    io.int32(376, l.category);
    io.text(396, 10, l.sendCount);
    io.text(407, 10, l.condition);
    io.text(418, 10, l.pieceKind);
    io.text(429, 10, l.reversal);
}
// reversal starts at 429, and its 10 bytes plus one reach kSize; a change to the layout or to
// kSize that breaks this stops the build.
static_assert(429 + 11 == CompiledLine::kSize);

} // namespace

// bytes must hold at least kSize bytes. partIndex keeps its -1.
CompiledLine CompiledLine::fromBytes(const Byte* bytes) {
    CompiledLine l;
    walkLine(project::FieldReader(bytes), l);
    // The end mark is a single enum byte, so it is read and written here by hand rather than
    // through the walker.
    l.endMark = static_cast<EndMark>(bytes[kEndMarkOffset]);
    return l;
}

void CompiledLine::toBytes(Byte* bytes) const {
    // Zeroing first leaves the gaps between fields at zero, such as bytes 364 to 371, because the
    // walker writes only named fields.
    std::memset(bytes, 0, kSize);
    walkLine(project::FieldWriter(bytes), *this);
    bytes[kEndMarkOffset] = static_cast<Byte>(endMark);
}

CompiledLine::Bytes CompiledLine::toBytes() const {
    Bytes b{};
    toBytes(b.data());
    return b;
}

} // namespace tavel::output
