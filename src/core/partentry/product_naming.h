// Product naming of parts taken over from drawing data: the series, kind and options of a
// drawing part give the product code and name of the master product table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavel::partentry {

// What the drawing system tells about a part (texts CP932).
struct DrawingProduct {
    std::string seriesName;      // e.g. "ソレア", "ＱＲＸ（深目地）"
    int kind = 0;                // 0 ordinary, 1 base slab, 2 partition-type panel
    bool patterned = false;      // fashion flag of the drawing part
    std::string fashionTypeName; // the drawing part's fashion type name
    bool la = false;             // the LA option
    std::int32_t thickness = 0;  // mm
    int mode = 0;                // 2 forces the ordinary series
};

// One row of the master product table of kind 1 (in the table's index order).
struct MasterProduct {
    std::string code;             // 製品番号
    std::int32_t fashionFlag = 0; // ファッションフラグ
    std::string projectCondition; // 物件条件
};

struct NamedProduct {
    std::string productCode;
    std::string productName; // name + suffix
    std::string fashionTypeName;
    std::string reversal;          // "00" or "01"
    std::string multipleUnloading; // "0"
    std::string projectCondition;  // "00", "01" or empty
    std::int32_t fashionFlag = 0;
    // Set for the two QRX series: the caller returns the drawing record's series byte too.
    bool takesSeriesByte = false;
};

// The steps in their order; the master rows (kind 1) replace fashion flag and project
// condition when one carries the code.
NamedProduct nameDrawingProduct(const DrawingProduct& part,
                                const std::vector<MasterProduct>& masterProducts);

} // namespace tavel::partentry
