// Row texts and colours of the order lists.
#include "orders/row_looks.h"

#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "base/sjis.h"

namespace tavel::orders {

// The "#%02X%02X%02X" format writes 7 characters, and the buffer of 8 leaves room for the
// terminating NUL. For example {0, 128, 0} gives "#008000".
std::string hexOf(Rgb c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
}

// Counts of 2 and above show one less than the count, so 3 gives "再(2)" in green. The count is
// widened to 64 bits before subtracting, so the minus one cannot overflow for any int32 value.
SendStatus sendStatus(std::int32_t sendCount) {
    if (sendCount == 0)
        return {"", kBlack};
    if (sendCount == 1)
        return {"済", kBlue};
    return {"再(" + std::to_string(std::int64_t{sendCount} - 1) + ")", kGreen};
}

Rgb rowColour(const ListVariant& variant, const project::PartRecord& part) {
    if (!variant.statusColours)
        return kBlack;
    // The condition is rounded before the range test, so 9.6 becomes 10 and the row turns green.
    // This test runs before the status test, which is why green wins over red.
    const double condition = std::round(base::lenientNumber(part.projectCondition));
    if (condition >= 10 && condition <= 13)
        return kGreen;
    return part.status != 0 ? kRed : kBlack;
}

// An empty or all-space date returns an empty text. Otherwise the text is cut into two-byte pieces
// at offsets 0, 2 and 4, and a short input yields short pieces: "2403" becomes "24/03/".
std::string dateText(std::string_view d) {
    if (d.find_first_not_of(' ') == std::string_view::npos)
        return {};
    auto piece = [d](std::size_t at) {
        return at < d.size() ? d.substr(at, 2) : std::string_view{};
    };
    std::string out(piece(0));
    out += '/';
    out += piece(2);
    out += '/';
    out += piece(4);
    return out;
}

std::string twoDigits(std::int32_t n) {
    // The value is widened before negating, so the int32 minimum does not overflow when its sign
    // is removed.
    std::int64_t v = n;
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

RowView rowViewOf(const ListVariant& variant, const project::PartRecord& part, bool marked) {
    RowView row;
    row.holdsPart = true;
    row.rowColour = rowColour(variant, part);
    const SendStatus status = sendStatus(part.sendCount);
    auto& t = row.texts;
    // Column 0 carries the mark only for marked rows. The send count (column 3) turns red whenever
    // it is nonzero; a zero count follows the row colour.
    t[0] = marked ? base::toCp932(kMarkText) : std::string();
    t[1] = variant.nameColumn == NameColumn::PartName ? part.partName : part.productCode;
    t[2] = part.productName;
    t[3] = twoDigits(part.sendCount);
    t[4] = base::toCp932(status.text);
    t[5] = dateText(part.deliveryDate);
    t[6] = part.deliveryTime;
    t[7] = part.truckClassFlatBed;
    t[8] = part.truckClassOther;
    t[9] = part.reversal;
    t[10] = part.nickname;
    row.sendCountColour = part.sendCount != 0 ? kRed : row.rowColour;
    row.sendStatusColour = status.colour;
    return row;
}

RowView emptyRowView() {
    return RowView{};
}

// Column 0 is black on the mark background and centred. Columns 1 and 2 use the row colour and are
// not centred. Columns 3 and 4 use their own colours. Column 10 keeps the grid defaults, and every
// other column uses the row colour, centred.
CellLook cellLook(const RowView& row, int column) {
    if (!row.holdsPart)
        return {};
    switch (column) {
    case 0:
        return {kBlack, kMarkBackground, true};
    case 1:
    case 2:
        return {row.rowColour, std::nullopt, false};
    case 3:
        return {row.sendCountColour, std::nullopt, true};
    case 4:
        return {row.sendStatusColour, std::nullopt, true};
    case 10:
        return {};
    default:
        return {row.rowColour, std::nullopt, true};
    }
}

// A comma goes before each digit whose count of remaining digits is a multiple of three, so
// "1234567" becomes "1,234,567 件". The value is cast to long long before negation so the int
// minimum can be negated.
std::string counterText(int n) {
    std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return (n < 0 ? "-" : "") + grouped + " 件";
}

} // namespace tavel::orders
