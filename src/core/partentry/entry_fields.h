// Field rules shared by the part entry windows (panel, corner, light panels, boards and
// fittings): use codes, delivery date and time, truck loading class, unloading codes, the
// reversal rule, order IDs for entered parts and the help lines under the field in focus.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/prompter.h"
#include "base/result.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::partentry {

// Field texts are CP932 bytes; messages are UTF-8. A rule that refuses a text returns its
// message; the window then shows it and puts the focus back into the field.
struct EntryMessage {
    std::string text;
    base::MessageKind kind = base::MessageKind::Information;
    bool operator==(const EntryMessage&) const = default;
};

// --- Texts ---------------------------------------------------------------------------------

// True when the CP932 text contains (or begins with) the UTF-8 needle, compared character
// by character so that a trail byte never matches the start of another character.
bool containsText(std::string_view cp932, std::string_view utf8Needle);
bool beginsWithText(std::string_view cp932, std::string_view utf8Needle);
// Character n (1-based) of an ASCII text such as a product code, or 0 when it is shorter.
char charAt(std::string_view text, std::size_t n);
// The text without blanks at both ends.
std::string trimmed(std::string_view text);

// --- Use code (部位) -------------------------------------------------------------------------

// The use letter (first character, upper case) of a part name; 0 for an empty name.
char useLetterOf(std::string_view partName);
// Letter + the last four characters of "0000" + the rest: "V12" → "V0012", "R" → "R0000".
// A lower-case letter is taken in upper case. Empty stays empty.
std::string normaliseUseCode(std::string_view text);
// Product 0041: letter + "L" + the characters from the third on ("V0001" → "VL001").
std::string lShapedUseCode(std::string_view normalised);

// --- Delivery date and time --------------------------------------------------------------------

// Today + 20 days as yymmdd.
std::string defaultDeliveryDate(const base::DateTime& today);
// Six digits that name a day of the calendar (years 2000-2099).
bool isPlausibleDate(std::string_view yymmdd);

// The time field as the mask "!90:00" shows it: "hh:mm" with blanks where nothing is typed.
// Blank hour positions on entry give "09:00".
std::string timeOnEntry(std::string_view time);
// Corner and simple entry: "24:00" and "00:00" also become "09:00".
std::string timeMidnightReset(std::string_view time);
// An hour above 23 or a minute of 60 or more: the warning '" <time> "は指定できません！！”'.
std::optional<EntryMessage> timeCheck(std::string_view time);
// The OK check: hour 0-24 and minute 0-59, both readable.
bool isAcceptedTime(std::string_view time);
bool isBlankTime(std::string_view time);

// --- Codes -----------------------------------------------------------------------------------

// Truck loading classes "04", "11", "20".
bool isTruckClass(std::string_view text);
// Blank → "11" (entering the field).
std::string truckClassOnEntry(std::string_view text);
// Corner and simple entry: anything but the three classes → "11".
std::string truckClassOnLeave(std::string_view text);

// Bare surface: "0", "1" and the special "9" stay, anything else → "0".
std::string bareSurfaceOnLeave(std::string_view text);

// Unloading and batten codes "00"-"03", "10"-"13", "20"-"23"; anything else → "00".
std::string unloadingBattenOnLeave(std::string_view text);
// One batten per panel (second character "1") cannot be given to 100 mm panels.
std::optional<EntryMessage> battenCheck(std::string_view code, std::string_view thickness);

// Multiple unloading of panels and corners: "0"-"3" stay, anything else → "0".
std::string multipleUnloadingOnLeave(std::string_view text);
// Of light panels, boards and fittings: one digit 0-9 stays, anything else → "0".
std::string simpleMultipleUnloadingOnLeave(std::string_view text);

// Reversal: products named with ＢＳ, ＤＤ, ＤＳ, ＳＧ, ＳＬ or ＰＡ are reversible and an empty
// field becomes "01" for them ("00" otherwise); the field is forced to "00" for products that
// are not reversible, are fashion or coated (トソウ) products, or whose code has "8" in its
// fourth place.
std::string reversalRule(std::string_view productName, std::string_view productCode,
                         std::string_view reversal);

// --- Records ---------------------------------------------------------------------------------

// Truck kinds of the radio group "車種".
enum class TruckKind { Flat = 0, Other = 1 }; // ﾋﾗ, ﾎｺ
// The class goes into the slot of the kind, the other slot is cleared.
void setTruckClass(project::PartRecord& part, std::string_view truckClass, TruckKind kind);
// The kind and class a stored part shows (the ﾋﾗ slot unless only the ﾎｺ slot is filled).
TruckKind truckKindOf(const project::PartRecord& part);
std::string truckClassOf(const project::PartRecord& part);

// The texts every entry window has, as held in the part record.
struct EntryTexts {
    std::string productName;               // SHinmeiBox
    std::string productCode;               // SCodeBox
    std::string deliveryDate;              // NDayE, yymmdd
    std::string deliveryTime;              // TimeE, "hh:mm" with blanks where nothing is typed
    std::string truckClass;                // ESeki
    TruckKind truckKind = TruckKind::Flat; // RGSyasyu
    std::string multipleUnloading;         // ForosiE
    std::string unloadingBatten;           // SangiE
    std::string nickname;                  // BikoE
    std::string orderId;                   // OderNoE
    bool operator==(const EntryTexts&) const = default;
};
void readEntryTexts(const project::PartRecord& part, EntryTexts& texts);
// Each text trimmed where the record keeps codes and cut to its field.
void writeEntryTexts(const EntryTexts& texts, project::PartRecord& part);

// A new order ID for an entered part: the code of now, stepped on by a second while another
// part of the project already holds it, so that no two parts share an order key.
std::string newOrderId(const project::Project& project, base::Clock& clock);
// True when the part gets a new order ID on OK: none yet, or never sent.
bool needsNewOrderId(std::string_view orderId, std::int32_t sendCount);

// Stores an entered part: appended for a new line (refused when the category is full), or
// written over the line it was opened for.
base::Status storeEnteredPart(project::Project& project, int category, std::optional<int> row,
                              const project::PartRecord& part);

// "MKaze.Ini" in the program folder, section "Option": keys "物件名" and "納入場所" of the
// project, for a wind pressure tool outside the program.
inline constexpr const char* kWindOptionsFile = "MKaze.Ini";
base::Status writeWindOptions(const std::filesystem::path& programDir,
                              const project::ProjectHeader& header);

// The first product of the list with the name, or with the code (blanks ignored).
const project::Product* productNamed(const std::vector<project::Product>& products,
                                     std::string_view name);
const project::Product* productCoded(const std::vector<project::Product>& products,
                                     std::string_view code);

// --- Lists and help lines ----------------------------------------------------------------------

// Panel thicknesses by factory (CP932 factory name).
std::vector<std::string> panelThicknesses(std::string_view factoryName);
// Corner thicknesses by factory.
std::vector<std::string> cornerThicknesses(std::string_view factoryName);
// The fixed loads offered for a use letter: roofs 1000-5000, floors 2400-5000, else none.
std::vector<std::string> fixedLoadList(char use);

// Help lines (UTF-8) of the codes of a field, by component name; empty for other fields.
std::vector<std::string> helpLinesOf(std::string_view componentName);

} // namespace tavel::partentry
