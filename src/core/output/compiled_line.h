// The compiled order line: one line per distinct piece or per item of the parts of a
// category, 440 bytes, with its byte serializer. The order outputs all work on these lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/bytes.h"

namespace tavel::output {

using base::Byte;

// End marks (byte 372).
enum class EndMark : Byte { None = 0, PartEnd = 1, PageEnd = 2 };

// Texts are CP932 and cut to their field (never inside a double-byte character) when the line
// is turned into bytes. Bytes the layout does not name are zero.
struct CompiledLine {
    static constexpr std::size_t kSize = 440;
    using Bytes = std::array<Byte, kSize>;

    std::string productName;              // string[50] at 0
    std::string productCode;              // string[10] at 51
    std::string markingCode;              // string[10] at 62
    std::string projectCondition;         // string[5] at 73
    std::string partField257;             // string[5] at 79, the part's reserved field
    std::string orderId;                  // string[10] at 85
    std::string multipleUnloading;        // string[5] at 96
    std::string unloadingBatten;          // string[5] at 102
    std::string truckClassFlatBed;        // string[5] at 108
    std::string truckClassOther;          // string[5] at 114
    std::string bareSurface;              // string[5] at 120, decimal text
    std::string deliveryDate;             // string[20] at 126
    std::string deliveryTime;             // string[20] at 147
    std::string mountingHeight;           // string[20] at 168
    std::string type1;                    // string[20] at 189
    std::string type2;                    // string[20] at 210
    std::int32_t width = 0;               // 232
    std::int32_t length = 0;              // 236
    std::int32_t supportSpanOrWidth2 = 0; // 240
    std::int32_t thickness = 0;           // 244
    std::string reinforcement;            // string[5] at 248
    std::int32_t quantity = 0;            // 256
    std::string volumePerSheet;           // string[10] at 260
    std::string drawingNumber;            // string[10] at 282
    std::string jointCode;                // string[10] at 293
    std::string positiveLoad;             // string[10] at 304
    std::string negativeLoad;             // string[10] at 315
    std::string fixedLoad;                // string[10] at 326
    std::int32_t borderReference = 0;     // 340
    std::int32_t borderVariable = 0;      // 344
    std::int32_t pitchReference = 0;      // 348
    std::int32_t pitchVariable = 0;       // 352
    std::int32_t anchorReference = 0;     // 356
    std::int32_t anchorVariable = 0;      // 360
    EndMark endMark = EndMark::None;      // 372
    std::int32_t category = 0;            // 376
    std::string sendCount;                // string[10] at 396, two digits
    std::string condition;                // string[10] at 407, "0".."3"
    std::string pieceKind;                // string[10] at 418
    std::string reversal;                 // string[10] at 429

    // Held beside the 440 bytes, never written: the 0-based index of the part the line was
    // compiled from (sort and arrange gives the pieces back to it). -1 when read from bytes.
    int partIndex = -1;

    static CompiledLine fromBytes(const Byte* bytes);
    void toBytes(Byte* bytes) const;
    Bytes toBytes() const;
    bool operator==(const CompiledLine&) const = default;
};

} // namespace tavel::output
