// What a row of an order list shows: the column texts of a part record, the row colour, the
// send status text and colour, and the look of each cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "orders/list_variants.h"
#include "project/records.h"

namespace tavel::orders {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kMarkBackground{255, 221, 255};

// "#RRGGBB".
std::string hexOf(Rgb colour);

// The send status of a send count (also shown by the order output): nothing in black for 0,
// "済" in blue for 1, "再(" n − 1 ")" in green from 2 on. Text UTF-8.
struct SendStatus {
    std::string text;
    Rgb colour;
};
SendStatus sendStatus(std::int32_t sendCount);

// The mark shown in column 0 (UTF-8).
inline constexpr std::string_view kMarkText = "∨";

// The row colour of a part: the panel window shows red for a nonzero part status and green
// for a project condition of 10 to 13 (green wins); the other windows always black.
Rgb rowColour(const ListVariant& variant, const project::PartRecord& part);

// Columns 1..10 of a part (CP932; column 0 is the mark and stays empty here): name, product
// name, send count ("00"), send status (UTF-8 turned into CP932), date "yy/mm/dd", time, ﾋﾗ,
// ﾎｺ, 反転, nickname.
struct RowView {
    std::array<std::string, kColumnCount> texts; // CP932
    Rgb rowColour = kBlack;
    Rgb sendCountColour = kBlack;
    Rgb sendStatusColour = kBlack;
    bool holdsPart = false;
};
RowView rowViewOf(const ListVariant& variant, const project::PartRecord& part, bool marked);
// A row below the last record: every cell empty, black.
RowView emptyRowView();

// "yymmdd" as "yy/mm/dd"; a blank date shows nothing.
std::string dateText(std::string_view yymmdd);
// The send count with at least two digits: 0 → "00", 7 → "07", 123 → "123", -5 → "-05".
std::string twoDigits(std::int32_t n);

// The look of one cell: text colour, background (the grid's when none), centred or not. The
// cells of a row without a part keep the grid's defaults.
struct CellLook {
    Rgb text = kBlack;
    std::optional<Rgb> background;
    bool centred = false;
};
CellLook cellLook(const RowView& row, int column);

// A counter of the top panel: "#,##0 件" (UTF-8).
std::string counterText(int n);

} // namespace tavel::orders
