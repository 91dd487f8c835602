/*
 * Derives a drawing-data part's product name, code, reversal, fashion data and project condition
 * in layers. The series choice, ordinary or QRX, sets the base, and kinds 1 and 2 then override
 * the name, code and reversal. An LA part gets an extra suffix and a raised code, and the
 * thickness gives a default condition. Finally, a master row with the same code overrides the
 * fashion flag and the condition. The fixed names are built once as CP932 in a function-local
 * static.
 */
#include "partentry/product_naming.h"

#include "base/sjis.h"

namespace tavel::partentry {

namespace {

// The fixed names of the naming rule, as CP932.
struct Names {
    std::string ordinary = base::toCp932("ソレア");
    std::string deepJoint = base::toCp932("ＱＲＸ（深目地）");
    std::string shallowJoint = base::toCp932("ＱＲＸ（浅目地）");
    std::string ddd = base::toCp932("ソレアＤＤＤ");
    std::string baseSlab = base::toCp932("ソレアＢＳ");
    std::string partition = base::toCp932("ソレアＰＡ");
    std::string fashion = base::toCp932("ファッション");
    std::string dot = base::toCp932("・");
    std::string la = base::toCp932("ＬＡ");
};

const Names& names() {
    // The static is built on first use, so the CP932 conversions run only once.
    static const Names n;
    return n;
}

void raiseLastDigit(std::string& code) {
    // There is no carry: "0011" becomes "0012", while a code ending in 9 is left unchanged.
    if (!code.empty() && code.back() >= '0' && code.back() < '9')
        ++code.back();
}

} // namespace

NamedProduct nameDrawingProduct(const DrawingProduct& part,
                                const std::vector<MasterProduct>& masterProducts) {
    NamedProduct out;
    std::string name;
    std::string suffix;
    out.fashionFlag = part.patterned ? 1 : 0;

    const Names& n = names();
    // Mode 2 forces the ordinary series, so the QRX naming does not apply to it.
    const bool ordinary = part.seriesName == n.ordinary || part.mode == 2;
    const bool qrx =
        part.mode != 2 && (part.seriesName == n.deepJoint || part.seriesName == n.shallowJoint);
    // The two flags never both hold. If neither holds, name and code stay empty unless kind 1 or 2
    // sets them.
    if (ordinary) {
        name = n.ordinary;
        if (part.patterned) {
            suffix = n.fashion;
            out.fashionTypeName = part.fashionTypeName;
            out.productCode = "0003";
        } else {
            suffix.clear();
            out.fashionTypeName.clear();
            out.productCode = "0001";
        }
        out.multipleUnloading = "0";
        out.reversal = "00";
    }
    if (qrx) {
        name = n.ddd;
        if (part.patterned) {
            out.productCode = "0013";
            out.reversal = "00";
            suffix = n.fashion;
            out.fashionTypeName = part.fashionTypeName;
        } else {
            out.productCode = "0011";
            out.reversal = "01";
        }
        out.multipleUnloading = "0";
        out.takesSeriesByte = true;
    }
    // The suffix and fashion type name from the series branch stay, so a patterned base-slab part
    // is named ソレアＢＳファッション.
    if (part.kind == 1) {
        name = n.baseSlab;
        out.productCode = part.patterned ? "0063" : "0061";
        out.reversal = part.patterned ? "00" : "01";
    }
    if (part.kind == 2) {
        name = n.partition;
        out.productCode = part.patterned ? "0023" : "0021";
        out.reversal = part.patterned ? "00" : "01";
    }
    if (part.la) {
        // The dot is added only for these unpatterned codes. An unpatterned QRX part with LA gives
        // ソレアＤＤＤ・ＬＡ and code 0012, and an ordinary one gives ソレアＬＡ and 0002.
        if (out.productCode == "0011" || out.productCode == "0021" || out.productCode == "0061")
            suffix += n.dot;
        suffix += n.la;
        raiseLastDigit(out.productCode);
    }
    out.productName = name + suffix;
    // Thicknesses from 151 to 179 leave the condition empty unless a master row supplies one.
    if (part.thickness <= 150)
        out.projectCondition = "00";
    else if (part.thickness >= 180)
        out.projectCondition = "01";

    for (const auto& row : masterProducts) {
        // The first row with the same code wins, and it replaces the fashion flag that was set
        // from the pattern.
        if (row.code == out.productCode) {
            out.fashionFlag = row.fashionFlag;
            out.projectCondition = row.projectCondition;
            break;
        }
    }
    return out;
}

} // namespace tavel::partentry
