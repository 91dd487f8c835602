// Rules of the small dialogs of the part entry: the type choice (kinds enabled by product group,
// factory and thickness; the coating types), the use-code and time entry dialogs, the joint type
// that follows the project options of the part details, and the detail password.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/result.h"
#include "partentry/panel_selection.h"
#include "project/master_db.h"

namespace tavel::partentry {

// --- Type choice -----------------------------------------------------------------------------

// Fashion mode: a design of the catalogue goes into type 1; coating mode: a coating into type 2.
enum class TypeMode { Fashion, Coating };

// The radio buttons of the kinds 1..11 (UTF-8 captions).
struct TypeKindButton {
    int kind;
    const char* name;    // TR1 … TR11
    const char* caption; // "山タイプ" …
    const char* label;   // "(YA)" …
    bool hidden;         // TR10 is not shown
};
std::span<const TypeKindButton> typeKindButtons();

// The product group by the first of "Ｂ", "Ｄ", "Ｐ", "ト" in the product name: Ｂ/Ｄ group 1 at
// アサギ and ミヤビ, else 5; Ｐ group 2 at ナギ and ツバキ, else 1; ト group 3; none 0.
int productGroup(std::string_view productName, std::string_view factoryName);

// Which kinds are enabled (index = kind, 1..11) and which one starts checked (0 none).
struct TypeKindChoice {
    std::array<bool, 12> enabled{};
    int checked = 0;
    bool operator==(const TypeKindChoice&) const = default;
};
TypeKindChoice fashionTypeKinds(std::string_view productName, std::string_view factoryName,
                                std::string_view thickness);

// The design names (製品名) of a kind, in the design table's order.
std::vector<std::string> designNamesOfKind(const std::vector<project::Design>& designs, int kind);

// Coating mode: the 製品名２ of the panel products with the code, or, when that product names a
// coating group (タイプ not 0), the coating names of the group.
base::Result<std::vector<std::string>> coatingTypeNames(const project::MasterDb& master,
                                                        std::string_view productCode);

// What the type rule asks of the entry window for a product (condition "00"/"01" only).
enum class TypeRule { Fashion, Coating, None };
// Fashion flag 1 → Fashion; a name beginning トソウ or ハルシー → Coating; else None.
TypeRule typeRuleOf(int fashionFlag, std::string_view productName);

// --- Use-code dialog (おやじ部位入力)
// --------------------------------------------------------------

struct UseLetterButton {
    char letter;
    const char* name;    // RadioButton1 …
    const char* caption; // "縦壁（Ｖ）" …
};
std::span<const UseLetterButton> useLetterButtons();
// Mode 1 (panel entry) enables all but L, mode 5 (corner entry) only L, other modes all.
bool isUseLetterEnabled(char letter, int mode);
// 0-9, A-H, J-N, P-Z.
std::vector<std::string> secondCharacters();

struct UseCodeDialog {
    char letter = 'V';
    std::string second = "A";
    std::string digits = "101";
    std::string code; // the text the dialog returns
};
// The dialog's state on opening with the current code: the code's letter (or the first one
// the mode allows), its second character when it has five characters, its last three.
UseCodeDialog openUseCodeDialog(std::string_view code, int mode);
// letter + second + the last three characters of "000" + digits.
std::string useCodeText(char letter, std::string_view second, std::string_view digits);

// --- Time entry dialog (おやじ時刻入力)
// -----------------------------------------------------------

std::vector<std::string> hourItems();   // "08" … "23", "00" … "07"
std::vector<std::string> minuteItems(); // "00" … "55" in steps of 5
struct TimeDialog {
    std::string hour, minute;
};
// Characters 1-2 and 4-5 of the time, or 09 and 00 when the hour is blank.
TimeDialog openTimeDialog(std::string_view time);
// The last two characters of "00" + hour, ":", and the same of the minutes.
std::string timeText(std::string_view hour, std::string_view minute);

// --- Project options of the part details ---------------------------------------------------------

enum class OptionBox { Slide, Rinkodai, Spa, Sl, BayWindow };
// After a click has changed the box's check state in d: the joint type the box's rule gives.
void followOption(PartDetails& d, OptionBox box);
// The options the check boxes stand for ("目地" 0-3, "SPA", "SL", "出窓").
ProjectOptions optionsOf(const PartDetails& d);

// --- Detail password ----------------------------------------------------------------------------

// The code of a day for a program version: a letter and six digits from the FNV-1a hash of
// "YYYY-MM-DD/version" (see the README); never stored.
std::string detailPassword(const base::DateTime& day, std::string_view programVersion);
// The typed text (blanks at the ends ignored, letters of any case) against today's code.
bool isDetailPassword(std::string_view typed, const base::DateTime& now,
                      std::string_view programVersion);

} // namespace tavel::partentry
