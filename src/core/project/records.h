// The stored records of a project: header (BukenData.dat), part record (Bui.dat), panel size
// record (PanelCona.dat) and category data record (Pelta.dat), each with its byte serializer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/bytes.h"

namespace tavel::project {

using base::Byte;

// Texts are CP932 bytes. A text longer than its field is cut (never inside a double-byte
// character) when the record is turned into bytes. Reserved and padding bytes are kept as
// read so that records written back are unchanged where this program does not look.

// The project header, one 1028-byte record.
struct ProjectHeader {
    static constexpr std::size_t kSize = 1028;
    using Bytes = std::array<Byte, kSize>;

    std::string submissionDate;        // string[10] at 0, yymmdd
    std::string projectNumber;         // string[10] at 11, four characters zero-filled
    std::string author;                // string[100] at 22, order-sheet author
    std::string projectName;           // string[100] at 123, also the project folder name
    std::string projectNameReading;    // string[100] at 224
    std::string deliveryPlace;         // string[150] at 325
    std::string telephone;             // string[20] at 476, contact telephone
    std::string postalCode;            // string[10] at 497, "nnn-nnnn"
    std::string faxCode;               // string[10] at 508
    std::string designerCode;          // string[10] at 519
    std::string contractorCode;        // string[10] at 530, main contractor
    std::string builderCode;           // string[10] at 541
    std::string designerName;          // string[30] at 552
    std::string contractorName;        // string[30] at 583
    std::string builderName;           // string[30] at 614
    std::string personInChargeReading; // string[30] at 645
    std::string personInCharge;        // string[30] at 676
    std::string baseWindSpeed;         // string[10] at 707, Vo in m/s
    std::string structureCode;         // string[10] at 718
    std::string useCode;               // string[10] at 729
    std::string fireResistance;        // string[10] at 740
    std::string surfaceRoughness;      // string[10] at 751, "1".."4"
    std::string buildingHeight;        // string[10] at 762, whole metres
    std::string factoryName;           // string[10] at 773
    std::string autoLoadCalculation;   // string[1] at 784, "1" on, "0" off
    std::array<Byte, 242> reserved{};  // 786..1027

    static ProjectHeader fromBytes(const Byte* bytes);
    void toBytes(Byte* bytes) const;
    Bytes toBytes() const;
    bool operator==(const ProjectHeader&) const = default;
};

// The limits of lengths, widths, pitches, borders, support spans and anchors of one part,
// stored at 352..503 of its part record (offsets below are within the rule set).
struct PartRuleSet {
    static constexpr std::size_t kOffset = 352; // within the part record
    static constexpr std::size_t kSize = 152;

    std::int32_t maxLength = 0;                    // 0
    std::int32_t minLength = 0;                    // 4
    std::int32_t maxWidth = 0;                     // 8
    std::int32_t minWidth = 0;                     // 12
    std::int32_t lengthPitch = 0;                  // 16
    std::int32_t widthPitch = 0;                   // 20
    std::int32_t borderPitch = 0;                  // 24
    std::int32_t maxBorder = 0;                    // 28
    std::int32_t minBorder = 0;                    // 32
    std::int32_t maxSupportSpan = 0;               // 36
    std::int32_t minSupportSpan1 = 0;              // 40, panels of length >= 1 m
    std::int32_t minSupportSpan2 = 0;              // 44, panels of length < 1 m
    std::array<Byte, 12> reserved{};               // 48..59 (three int32)
    std::int32_t minHorizontalPitch = 0;           // 60
    std::int32_t horizontalPitchFixedLength = 0;   // 64
    std::int32_t anchorMax = 0;                    // 68
    std::int32_t anchorMin = 0;                    // 72
    std::int32_t anchorBandMin = 0;                // 76
    std::int32_t anchorBandMax = 0;                // 80
    std::int32_t minHorizontalPitchLessBorder = 0; // 84, min (horizontal pitch - border)
    std::string reinforcement;                     // string[10] at 88
    std::string fashionCode;                       // string[10] at 99
    std::string jointType;                         // string[10] at 110
    std::array<Byte, 3> padding{};                 // 121..123
    std::int32_t fashionFlag = 0;                  // 124
    std::int32_t reversal = 0;                     // 128
    std::int32_t borderVariable = 0;               // 132
    std::int32_t borderMode = 0;                   // 136
    std::int32_t pitchMode = 0;                    // 140
    std::int32_t anchorMode = 0;                   // 144
    std::int32_t anchorBandMode = 0;               // 148

    static PartRuleSet fromBytes(const Byte* bytes);
    void toBytes(Byte* bytes) const;
    bool operator==(const PartRuleSet&) const = default;
};

// One part of the building in an order category, 512 bytes.
struct PartRecord {
    static constexpr std::size_t kSize = 512;
    using Bytes = std::array<Byte, kSize>;

    std::string partName;                   // string[20] at 0
    std::string deliveryDate;               // string[20] at 21, yymmdd
    std::string deliveryTime;               // string[20] at 42, "hh:mm"
    std::string productCode;                // string[20] at 63
    std::string mountingHeight;             // string[20] at 84
    std::string type1;                      // string[20] at 105
    std::string type2;                      // string[20] at 126
    std::string truckClassFlatBed;          // string[20] at 147, "ﾋﾗ" trucks
    std::string truckClassOther;            // string[20] at 168, "ﾎｺ" trucks
    std::string multipleUnloading;          // string[10] at 189, "0" or "2"
    std::string unloadingBatten;            // string[9] at 200, unloading class + batten number
    std::string reversal;                   // string[10] at 210, "00" or "01"
    std::string condition;                  // string[9] at 221, "0".."3"
    std::string nickname;                   // string[20] at 231
    std::string projectCondition;           // string[4] at 252
    std::array<Byte, 5> reserved257{};      // string[4] at 257, never interpreted
    std::string orderId;                    // string[10] at 262, compact time code
    std::string productName;                // string[50] at 273
    std::int32_t bareSurface = 0;           // 324, 0 or 1
    std::int32_t allowablePositiveLoad = 0; // 328, N/m2
    std::int32_t allowableNegativeLoad = 0; // 332, N/m2
    std::int32_t fixedLoad = 0;             // 336, N/m2, only for parts named R..., F..., G...
    std::int32_t thickness = 0;             // 340, mm
    std::array<Byte, 4> reserved344{};      // 344
    std::int32_t sendCount = 0;             // 348
    PartRuleSet rules;                      // 352..503
    std::int32_t status = 0;                // 504, nonzero shows the part in red
    std::int32_t sortFlag = 0;              // 508, 0 sorted, 1 not sorted

    static PartRecord fromBytes(const Byte* bytes);
    void toBytes(Byte* bytes) const;
    Bytes toBytes() const;
    // Every text empty, every number and reserved byte 0: how a new part starts.
    void clear() { *this = PartRecord{}; }
    bool operator==(const PartRecord&) const = default;
};

// One piece of a panel (category 0) or corner (category 4) part, 124 bytes.
struct PanelSizeRecord {
    static constexpr std::size_t kSize = 124;
    static constexpr std::size_t kMarkCount = 11;
    using Bytes = std::array<Byte, kSize>;

    std::int32_t width = 0;          // 0, mm
    std::array<Byte, 4> reserved4{}; // 4
    std::int32_t length = 0;         // 8, length 1 in mm
    // 12: category 0 the support span; category 4 the second width, 0 meaning the width.
    std::int32_t supportSpanOrWidth2 = 0;
    std::int32_t quantity = 0;        // 16, sheets or pieces
    std::int32_t borderReference = 0; // 20
    std::int32_t borderVariable = 0;  // 24
    std::int32_t pitchReference = 0;  // 28, horizontal pitch
    std::int32_t pitchVariable = 0;   // 32
    std::int32_t anchorReference = 0; // 36
    std::int32_t anchorVariable = 0;  // 40
    std::int32_t ownerPartIndex = 0;  // 44, 0-based in the same category
    std::int32_t rowNumber = 0;       // 48, 1-based within the part
    std::int32_t drawingNumber = 0;   // 52
    std::string jointCode;            // string[18] at 56
    std::string pieceKind;            // string[4] at 75, "1" a top board piece
    // 80: one per value column from the width to the anchor variable side; 1 shows it red.
    std::array<std::int32_t, kMarkCount> marks{};

    static PanelSizeRecord fromBytes(const Byte* bytes);
    void toBytes(Byte* bytes) const;
    Bytes toBytes() const;
    bool operator==(const PanelSizeRecord&) const = default;
};

// One item of a light panel, spare order, board or fittings part, 104 bytes.
struct CategoryDataRecord {
    static constexpr std::size_t kSize = 104;
    using Bytes = std::array<Byte, kSize>;

    std::string productCode;         // string[20] at 0
    std::string markingCode;         // string[20] at 21
    std::string productName;         // string[50] at 42
    std::array<Byte, 3> padding{};   // 93..95
    std::int32_t ownerPartIndex = 0; // 96, 0-based in the same category
    std::int32_t quantity = 0;       // 100

    static CategoryDataRecord fromBytes(const Byte* bytes);
    void toBytes(Byte* bytes) const;
    Bytes toBytes() const;
    bool operator==(const CategoryDataRecord&) const = default;
};

} // namespace tavel::project
