/*
 * Implements the field rules the part entry windows share: each rule takes the CP932 text of a
 * field and returns the text to keep, a UTF-8 refusal message, or a yes/no for the OK check. Small
 * text helpers (character splitting, trimming, 1-based character access, mask time parts) feed the
 * use code, time and code rules. The record helpers move the common texts between EntryTexts and
 * project::PartRecord, trimming code fields and cutting each text to its record length. Order IDs,
 * storing a part and the wind option file act on the project or the program folder, while the
 * lists and help lines are fixed tables picked by factory, use letter or component name.
 */
#include "partentry/entry_fields.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "base/ini.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "project/identifiers.h"

namespace tavel::partentry {

namespace {

// '_' counts as blank beside space and tab, so a time with untyped mask positions reads as empty
// there.
bool isBlank(char c) {
    return c == ' ' || c == '_' || c == '\t';
}

// The characters of a CP932 text, a double-byte character as one.
std::vector<std::string_view> charactersOf(std::string_view cp932) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < cp932.size();) {
        // A lead byte in the last position has no trail byte, so it is taken as a one-byte
        // character instead of reading past the end.
        std::size_t n =
            base::isLeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
        out.push_back(cp932.substr(i, n));
        i += n;
    }
    return out;
}

// Characters first..first+count-1 (1-based) of a time text; blanks and '_' count as nothing.
std::string timePart(std::string_view time, std::size_t first, std::size_t count) {
    std::string part;
    // first is 1-based, so the loop starts at first-1, and positions past the end are simply
    // absent; for " 9:3_" part (1,2) is "9" and part (4,2) is "3".
    for (std::size_t i = first - 1; i < first - 1 + count && i < time.size(); ++i)
        if (!isBlank(time[i]))
            part += time[i];
    return part;
}

bool allDigits(std::string_view text) {
    // An empty text is not all digits, so isAcceptedTime refuses a time whose hour or minute
    // positions are blank.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> texts(std::initializer_list<const char*> items) {
    return {items.begin(), items.end()};
}

} // namespace

bool containsText(std::string_view cp932, std::string_view utf8Needle) {
    // The whole CP932 haystack is converted to UTF-8 before searching, so a match can only start
    // on a complete character and never on a trail byte.
    return base::toUtf8(cp932).find(utf8Needle) != std::string::npos;
}

bool beginsWithText(std::string_view cp932, std::string_view utf8Needle) {
    // rfind starting at position 0 only tests for a match at the very start.
    return base::toUtf8(cp932).rfind(utf8Needle, 0) == 0;
}

char charAt(std::string_view text, std::size_t n) {
    // n is 1-based; a text shorter than n gives '\0', which equals none of the digits the callers
    // compare with.
    return text.size() >= n ? text[n - 1] : '\0';
}

std::string trimmed(std::string_view text) {
    // Blanks here are space, tab, CR and LF; an all-blank text gives npos and returns empty.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// --- Use code ------------------------------------------------------------------------------

char useLetterOf(std::string_view partName) {
    if (partName.empty())
        return '\0';
    char c = partName[0];
    // Only ASCII a-z are raised; any other first byte, a CP932 lead byte included, is returned
    // unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string normaliseUseCode(std::string_view text) {
    const std::string t = trimmed(text);
    if (t.empty())
        return {};
    std::vector<std::string_view> chars = charactersOf(t);
    std::string letter(chars[0]);
    // A double-byte first character is kept as it is; only a single-byte one goes through
    // useLetterOf.
    if (letter.size() == 1)
        letter[0] = useLetterOf(letter);
    // Four "0" characters go in front of the remaining characters and the last four are taken:
    // "V12" gives 0,0,0,0,1,2 → "0012" → "V0012", while "V12345" keeps only "2345" → "V2345".
    std::vector<std::string_view> digits(4, "0");
    digits.insert(digits.end(), chars.begin() + 1, chars.end());
    std::string code = letter;
    for (std::size_t i = digits.size() - 4; i < digits.size(); ++i)
        code += digits[i];
    return code;
}

std::string lShapedUseCode(std::string_view normalised) {
    std::vector<std::string_view> chars = charactersOf(normalised);
    if (chars.empty())
        return {};
    std::string code(chars[0]);
    code += 'L';
    // The second character is dropped and 'L' takes its place: "V0001" → 'V' + 'L' + "001"; a
    // one-character input gives just letter + "L".
    for (std::size_t i = 2; i < chars.size(); ++i)
        code += chars[i];
    return code;
}

// --- Date and time -------------------------------------------------------------------------

std::string defaultDeliveryDate(const base::DateTime& today) {
    // Twenty days are added as seconds, so month and year ends roll over inside DateTime; the year
    // is printed by its last two digits.
    base::DateTime d = today.addSeconds(20 * 86400);
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", d.year % 100, d.month, d.day);
    return text;
}

bool isPlausibleDate(std::string_view yymmdd) {
    if (yymmdd.size() != 6 || !allDigits(yymmdd))
        return false;
    // Years are read as 2000-2099; the full leap rule still applies, so "00" gives 2000, divisible
    // by 400, and day 29 of month 02 is accepted.
    const int year = 2000 + (yymmdd[0] - '0') * 10 + (yymmdd[1] - '0');
    const int month = (yymmdd[2] - '0') * 10 + (yymmdd[3] - '0');
    const int day = (yymmdd[4] - '0') * 10 + (yymmdd[5] - '0');
    // Months outside 1-12 and day 0 are refused before kDays is indexed with month-1.
    if (month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool isBlankTime(std::string_view time) {
    // Only the hour positions decide blankness; a typed hour with blank minutes is not a blank
    // time.
    return timePart(time, 1, 2).empty();
}

std::string timeOnEntry(std::string_view time) {
    return isBlankTime(time) ? "09:00" : std::string(time);
}

std::string timeMidnightReset(std::string_view time) {
    const std::string t = trimmed(time);
    // The comparison uses the trimmed text, but a kept time is returned untrimmed, blanks and all.
    return t == "24:00" || t == "00:00" ? "09:00" : std::string(time);
}

std::optional<EntryMessage> timeCheck(std::string_view time) {
    // Hour and minute are read from their mask positions, 1-2 and 4-5: "25:00" has hour 25 and is
    // warned about, "23:59" passes.
    const std::int32_t hour = base::lenientInt(timePart(time, 1, 2));
    const std::int32_t minute = base::lenientInt(timePart(time, 4, 2));
    if (hour <= 23 && minute < 60)
        return std::nullopt;
    // The field text is CP932, so it is converted to UTF-8 before it goes into the message.
    return EntryMessage{"\" " + base::toUtf8(time) + " \"は指定できません！！”",
                        base::MessageKind::Warning};
}

bool isAcceptedTime(std::string_view time) {
    const std::string hour = timePart(time, 1, 2);
    const std::string minute = timePart(time, 4, 2);
    // Both parts must be digits; unlike timeCheck the hour may be 24, so "24:00" passes this
    // check.
    if (!allDigits(hour) || !allDigits(minute))
        return false;
    return std::stoi(hour) <= 24 && std::stoi(minute) <= 59;
}

// --- Codes ---------------------------------------------------------------------------------

bool isTruckClass(std::string_view text) {
    const std::string t = trimmed(text);
    // Trimmed first, so " 04 " counts as class "04".
    return t == "04" || t == "11" || t == "20";
}

std::string truckClassOnEntry(std::string_view text) {
    return trimmed(text).empty() ? "11" : std::string(text);
}

std::string truckClassOnLeave(std::string_view text) {
    // A known class is returned trimmed; a blank or unknown text gets the default "11".
    return isTruckClass(text) ? trimmed(text) : "11";
}

std::string bareSurfaceOnLeave(std::string_view text) {
    const std::string t = trimmed(text);
    // "1" stays, "9" stays, "2" or a blank becomes "0".
    return t == "0" || t == "1" || t == "9" ? t : "0";
}

std::string unloadingBattenOnLeave(std::string_view text) {
    const std::string t = trimmed(text);
    // Two characters, the first 0-2 and the second 0-3: "12" stays, "14" and "30" become "00".
    const bool known = t.size() == 2 && t[0] >= '0' && t[0] <= '2' && t[1] >= '0' && t[1] <= '3';
    return known ? t : "00";
}

std::optional<EntryMessage> battenCheck(std::string_view code, std::string_view thickness) {
    // The second character of the trimmed code is the batten count, so "01", "11" and "21" are
    // warned about when the thickness reads as 100.
    if (charAt(trimmed(code), 2) == '1' && base::lenientInt(thickness) == 100)
        return EntryMessage{"\"100厚で、１枚桟木は指定できません！！”", base::MessageKind::Warning};
    return std::nullopt;
}

std::string multipleUnloadingOnLeave(std::string_view text) {
    const std::string t = trimmed(text);
    // Exactly one character 0-3: "4" and "03" both become "0".
    return t.size() == 1 && t[0] >= '0' && t[0] <= '3' ? t : "0";
}

std::string simpleMultipleUnloadingOnLeave(std::string_view text) {
    const std::string t = trimmed(text);
    // Any single digit stays; "10" has two characters and becomes "0".
    return t.size() == 1 && allDigits(t) ? t : "0";
}

std::string reversalRule(std::string_view productName, std::string_view productCode,
                         std::string_view reversal) {
    bool reversible = false;
    // The marks are full-width letters searched anywhere in the name; one match makes the product
    // reversible.
    for (const char* mark : {"ＢＳ", "ＤＤ", "ＤＳ", "ＳＧ", "ＳＬ", "ＰＡ"})
        reversible = reversible || containsText(productName, mark);
    std::string r = trimmed(reversal);
    // Only an empty field takes the default; a typed "01" is kept for a reversible product.
    if (r.empty())
        r = reversible ? "01" : "00";
    // The forcing runs after the default, so it overrides typed and defaulted values alike: a ＢＳ
    // product with code "1238" (fourth character '8') ends at "00" even when "01" was typed.
    if (!reversible || containsText(productName, "ファッション") ||
        containsText(productName, "トソウ") || charAt(trimmed(productCode), 4) == '8')
        r = "00";
    return r;
}

// --- Records -------------------------------------------------------------------------------

void setTruckClass(project::PartRecord& part, std::string_view truckClass, TruckKind kind) {
    // Trimmed and cut to 20; the slot of the other kind is emptied, so a record holds a class in
    // at most one slot.
    const std::string value = base::cutText(trimmed(truckClass), 20);
    part.truckClassFlatBed = kind == TruckKind::Flat ? value : std::string();
    part.truckClassOther = kind == TruckKind::Other ? value : std::string();
}

TruckKind truckKindOf(const project::PartRecord& part) {
    // Both slots empty counts as Flat, so a record without a class reads as ﾋﾗ.
    return trimmed(part.truckClassFlatBed).empty() && !trimmed(part.truckClassOther).empty()
               ? TruckKind::Other
               : TruckKind::Flat;
}

std::string truckClassOf(const project::PartRecord& part) {
    return truckKindOf(part) == TruckKind::Other ? part.truckClassOther : part.truckClassFlatBed;
}

void readEntryTexts(const project::PartRecord& part, EntryTexts& t) {
    t.productName = part.productName;
    t.productCode = part.productCode;
    t.deliveryDate = part.deliveryDate;
    t.deliveryTime = part.deliveryTime;
    // Kind and class come from the slot truckKindOf picks; the other texts are copied as stored.
    t.truckKind = truckKindOf(part);
    t.truckClass = truckClassOf(part);
    t.multipleUnloading = part.multipleUnloading;
    t.unloadingBatten = part.unloadingBatten;
    t.nickname = part.nickname;
    t.orderId = part.orderId;
}

void writeEntryTexts(const EntryTexts& t, project::PartRecord& part) {
    // Name, time, nickname and order ID are cut without trimming, so the time keeps the blanks of
    // its mask; code and date fields are trimmed first.
    part.productName = base::cutText(t.productName, 50);
    part.productCode = base::cutText(trimmed(t.productCode), 20);
    part.deliveryDate = base::cutText(trimmed(t.deliveryDate), 20);
    part.deliveryTime = base::cutText(t.deliveryTime, 20);
    setTruckClass(part, t.truckClass, t.truckKind);
    part.multipleUnloading = base::cutText(trimmed(t.multipleUnloading), 10);
    part.unloadingBatten = base::cutText(trimmed(t.unloadingBatten), 9);
    part.nickname = base::cutText(t.nickname, 20);
    part.orderId = base::cutText(t.orderId, 10);
}

std::string newOrderId(const project::Project& project, base::Clock& clock) {
    // The held IDs are read once; the loop steps the time a second at a time until the compact
    // code is free, so several parts entered within one second get consecutive codes.
    const std::set<std::string> held = project::heldOrderIds(project);
    base::DateTime t = clock.now();
    std::string code = project::compactTimeCode(t);
    while (held.count(code)) {
        t = t.addSeconds(1);
        code = project::compactTimeCode(t);
    }
    return code;
}

bool needsNewOrderId(std::string_view orderId, std::int32_t sendCount) {
    // A part that has an order ID and has been sent keeps it; a part with sendCount 0 gets a new
    // one even when it already has an ID.
    return trimmed(orderId).empty() || sendCount == 0;
}

base::Status storeEnteredPart(project::Project& project, int category, std::optional<int> row,
                              const project::PartRecord& part) {
    // No row means a new line: addPart's error is handed back as a failure; with a row,
    // placePart's status is returned as it is.
    if (!row) {
        auto added = project.addPart(category, part);
        if (!added)
            return base::fail(added.error());
        return {};
    }
    return project.placePart(category, *row, part);
}

base::Status writeWindOptions(const std::filesystem::path& programDir,
                              const project::ProjectHeader& header) {
    // The key names are converted to CP932 to match the header values written beside them; the
    // save status is the result.
    base::IniFile ini(programDir / kWindOptionsFile);
    ini.writeString("Option", base::toCp932("物件名"), header.projectName);
    ini.writeString("Option", base::toCp932("納入場所"), header.deliveryPlace);
    return ini.save();
}

const project::Product* productNamed(const std::vector<project::Product>& products,
                                     std::string_view name) {
    // The name is compared byte for byte without trimming; the first match is returned.
    for (const project::Product& p : products)
        if (p.name == name)
            return &p;
    return nullptr;
}

const project::Product* productCoded(const std::vector<project::Product>& products,
                                     std::string_view code) {
    // Only the typed code is trimmed; product codes in the list are compared as stored.
    const std::string c = trimmed(code);
    for (const project::Product& p : products)
        if (p.code == c)
            return &p;
    return nullptr;
}

// --- Lists and help lines ------------------------------------------------------------------

std::vector<std::string> panelThicknesses(std::string_view factoryName) {
    // Factory names arrive as CP932 and are compared in UTF-8; a factory not named here gets the
    // last list.
    const std::string name = base::toUtf8(factoryName);
    if (name == "ツバキ")
        return texts({"75", "100", "125", "150"});
    if (name == "コハク")
        return texts({"75", "80", "100", "120", "125", "150"});
    return texts({"80", "100", "120", "150"});
}

std::vector<std::string> cornerThicknesses(std::string_view factoryName) {
    const std::string name = base::toUtf8(factoryName);
    if (name == "ナギ" || name == "コハク" || name == "ツバキ")
        return texts({"100", "125"});
    return texts({"100", "120", "150"});
}

std::vector<std::string> fixedLoadList(char use) {
    // An empty part name gives use letter 0, which falls through to the empty list like any other
    // letter but R, F and G.
    if (use == 'R')
        return texts(
            {"1000", "1500", "2000", "2400", "3000", "3600", "4000", "4200", "4600", "5000"});
    if (use == 'F' || use == 'G')
        return texts({"2400", "3000", "3600", "4000", "4200", "4600", "5000"});
    return {};
}

std::vector<std::string> helpLinesOf(std::string_view componentName) {
    // The table is built once, on first call; keys are component names and the lines are returned
    // as a copy.
    static const std::map<std::string_view, std::vector<std::string>> kHelp = {
        {"BjyokenE",
         {"物件条件　００：パネル厚さ１５０㎜以下", "　　　　　０１：パネル厚さ１８０㎜以上"}},
        {"ToriE",
         {"地盤面からのパネル取り付け高さ(ｍ)を入力して下さい",
          "取付高さ：外壁縦壁は、パネル取付位置　　　外壁横壁は、パネル頂部"}},
        {"ESeki",
         {"積載  ヒラ  ４ｔ：04 １１ｔ：11  トレーラー：20",
          "　　  ホコ 　　 〃  　　　 〃    （ホコは無し）"}},
        {"KanaguE", {"素地指定　なし　：０    　　 あり：１　　　　 "}},
        {"HentenE", {"反転指定　　00:なし    01:反転 (※)パネル限界長さ：5,000"}},
        {"SangiE",
         {"桟木        00:ﾅｼ　    01:1枚毎桟木         02:2枚毎桟木         03:3枚毎桟木",
          "ﾅｲﾛﾝｽﾘﾝｸﾞ   10:ﾅｲﾛﾝ  　11:ﾅｲﾛﾝ(1枚毎桟木)   12:ﾅｲﾛﾝ(2枚毎桟木)   13:ﾅｲﾛﾝ(3枚毎桟木)",
          "ﾌｫｰｸﾘﾌﾄ     20:ﾌｫｰｸ    21:ﾌｫｰｸ(1枚毎桟木)   22:ﾌｫｰｸ(2枚毎桟木)   23:ﾌｫｰｸ(3枚毎桟木)"}},
        {"ForosiE", {"複卸指定　　0:なし   　　　　　 　2:２カ所卸    　　　　　   "}},
    };
    auto it = kHelp.find(componentName);
    return it == kHelp.end() ? std::vector<std::string>{} : it->second;
}

} // namespace tavel::partentry
