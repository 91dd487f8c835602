/*
 * Moves a project's header into the editable fields of the project information form and back, and
 * checks each field as it is left or when the form is confirmed. infoFieldsOf fills a
 * ProjectInfoFields from the header and provenance, defaulting the date and factory. The *OnExit
 * functions normalise one field's text and may return a message. checkInfoFields finds the first
 * field that blocks confirming, and storeInfoFields cuts each field to its store width and writes
 * it back. The apply* functions copy lookup results into the fields and name the field to focus
 * next.
 */
#include "project/project_info.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "base/fullwidth.h"
#include "base/halfwidth.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "project/factories.h"
#include "project/lifecycle.h"

namespace tavel::project {

namespace fs = std::filesystem;

namespace {

// Indexed by the integer value of InfoField, so this order must match the enum's; infoFieldName
// uses at(), which throws for a value past the 24th entry.
constexpr std::array<std::string_view, 24> kFieldNames = {
    "TDayE",   "SakuseiE", "NoE",        "BukenMeiE", "BukenMei1E", "CodeE", "NoBasyoE",  "CmbVo",
    "TelbanE", "FaxCodeE", "SekeiCodeE", "SekeiE",    "MotoCodeE",  "MotoE", "KojiCodeE", "KojiE",
    "TantoE",  "Tanto1E",  "eKozo",      "eYoto",     "TaikaE",     "KaiE",  "MensekiE",  "KojoCmb",
};

// The only accepted wind speeds: windSpeedOnExit and checkInfoFields compare the trimmed
// half-width text against these exactly.
constexpr std::array<std::string_view, 9> kWindSpeeds = {"30", "32", "34", "36", "38",
                                                         "40", "42", "44", "46"};

// Each item's first character is its structure code (see structureCodeOfItem); the codes run 1 to
// 6, 8 and 9.
constexpr std::array<std::string_view, 8> kStructures = {
    "1：木造（Ｗ造）",
    "2：鉄骨造（Ｓ造）",
    "3：鉄筋コンクリート造（ＲＣ造）",
    "4：鉄骨鉄筋コンクリート造（ＳＲＣ造）",
    "5：コンクリートブロック造（ＲＣＢ造）",
    "6：鉄筋木造（ＳＷ造）",
    "8：鉄骨・スライド",
    "9：その他",
};

// Each item's first two characters are its use code (see useCodeOfItem), and every item ends in a
// tab; code 11 has no item.
constexpr std::array<std::string_view, 16> kUses = {
    "01：戸建住宅\t",
    "02：共同住宅\t",
    "03：店舗・事務所付住宅\t",
    "04：小規模店舗等商業施設\t",
    "05：事務所\t",
    "06：工場\t",
    "07：倉庫・配送センター等流通施設\t",
    "08：駅舎・空港等交通施設\t",
    "09：大型店舗・アミューズメント施設\t",
    "10：病院・福祉施設等医療施設\t",
    "12：プール・体育館等スポーツ施設\t",
    "13：学校・文化センター等教育施設\t",
    "14：宗教施設\t",
    "15：県庁・市役所等官庁施設\t",
    "16：ごみ焼却場等環境施設\t",
    "17：防音壁\t",
};

// Store widths in bytes; they match the header's string fields.
constexpr std::size_t kDateWidth = 10;
constexpr std::size_t kCodeWidth = 10;
constexpr std::size_t kNameWidth = 30;
constexpr std::size_t kLongWidth = 100;
constexpr std::size_t kPlaceWidth = 150;
constexpr std::size_t kTelephoneWidth = 20;
// The project name limit; cutMessage reports it as 32 / 2 = 16 full-width characters.
constexpr std::size_t kProjectNameBytes = 32;
// Prefecture and city together are cut to this width before the street is appended.
constexpr std::size_t kPrefectureCityBytes = 80;

using base::lastChars;

// The first n characters (not bytes) of CP932 text.
std::string firstChars(std::string_view text, std::size_t n) {
    // Steps two bytes over a lead byte only when its trail byte is present, so a lone lead byte at
    // the end counts as one character; for "8：鉄骨" with n = 1 the loop stops after the single byte
    // "8".
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < text.size(); ++k)
        i += base::isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    return std::string(text.substr(0, i));
}

// Prints x with no decimals; a negative value that rounds to zero prints as "-0", which becomes
// "0".
std::string formatWhole(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", x);
    std::string text = buffer;
    return text == "-0" ? "0" : text;
}

// True for empty text, so callers that need digits must check the length as well.
bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True for empty text, so a field shorter than the prefix being checked also counts as blank.
bool isBlankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string twoDigits(int v) {
    char buffer[8];
    // Keeps the last two digits, also for negative values; a year of 2024 gives "24".
    std::snprintf(buffer, sizeof buffer, "%02d", ((v % 100) + 100) % 100);
    return buffer;
}

InfoMessage information(std::string_view text) {
    return {std::string(text), base::MessageKind::Information, base::Buttons::Ok};
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string_view infoFieldName(InfoField field) {
    return kFieldNames.at(static_cast<std::size_t>(field));
}

// Enter moves to the next field in enum order, wraps from MensekiE back to TDayE, and leaves the
// focus on KojoCmb.
InfoField nextInEnterCycle(InfoField field) {
    if (field == InfoField::KojoCmb)
        return field;
    if (field == InfoField::MensekiE)
        return InfoField::TDayE;
    return static_cast<InfoField>(static_cast<int>(field) + 1);
}

std::span<const std::string_view> windSpeedItems() {
    return kWindSpeeds;
}
std::span<const std::string_view> structureItems() {
    return kStructures;
}
std::span<const std::string_view> useItems() {
    return kUses;
}

// The code is the item's first character: "8：鉄骨・スライド" gives "8".
std::string structureCodeOfItem(std::string_view item) {
    return firstChars(item, 1);
}

std::string useCodeOfItem(std::string_view item) {
    return firstChars(item, 2);
}

// --- Opening ---------------------------------------------------------------------------------

ProjectInfoFields infoFieldsOf(const Project& project, const base::DateTime& today) {
    const ProjectHeader& h = project.header();
    ProjectInfoFields f;
    f.submissionDate = h.submissionDate;
    // A date whose first two characters are spaces, or that is empty, becomes today's date as
    // YYMMDD; 5 March 2024 gives "240305".
    if (isBlankText(firstChars(f.submissionDate, 2)))
        f.submissionDate = twoDigits(today.year) + twoDigits(today.month) + twoDigits(today.day);
    f.author = h.author;
    f.projectNumber = h.projectNumber;
    f.projectName = h.projectName;
    f.projectNameReading = h.projectNameReading;
    f.postalCode = h.postalCode;
    f.deliveryPlace = h.deliveryPlace;
    f.windSpeed = h.baseWindSpeed;
    f.telephone = h.telephone;
    f.faxCode = h.faxCode;
    f.designerCode = h.designerCode;
    f.designerName = h.designerName;
    f.contractorCode = h.contractorCode;
    f.contractorName = h.contractorName;
    f.builderCode = h.builderCode;
    f.builderName = h.builderName;
    f.personInCharge = h.personInCharge;
    f.personInChargeReading = h.personInChargeReading;
    f.structureCode = h.structureCode;
    f.useCode = h.useCode;
    f.fireResistance = h.fireResistance;
    f.buildingHeight = h.buildingHeight;
    f.roughness = h.surfaceRoughness;
    // The factory named in the header wins; otherwise the project's current factory if it is
    // within 1..kFactoryCount; otherwise factory 1.
    if (!h.factoryName.empty())
        f.factory = factoryNumber(h.factoryName);
    else if (project.currentFactory() >= 1 && project.currentFactory() <= kFactoryCount)
        f.factory = project.currentFactory();
    else
        f.factory = 1;
    // Only the exact text "1" turns automatic load calculation on.
    f.autoLoadCalculation = h.autoLoadCalculation == "1";
    f.identifier = project.provenance().identifier;
    return f;
}

// Byte 4 of BDairi.dat holds the text length and the text starts at byte 5; if byte 4 is 6, bytes
// 5 to 10 are cut to 6 bytes. A missing file or one shorter than 5 bytes gives an empty name.
std::string readDealerName(const fs::path& projectFolder) {
    std::optional<fs::path> file = findFileIgnoringCase(projectFolder, "BDairi.dat");
    if (!file)
        return {};
    std::ifstream in(*file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 5)
        return {};
    std::size_t length = static_cast<unsigned char>(bytes[4]);
    return base::cutText(std::string_view(bytes).substr(5, length), length);
}

// --- Leaving a field -------------------------------------------------------------------------

FieldExit projectNumberOnExit(std::string_view text) {
    // A full-width space inside becomes a half-width one: trim once more after the conversion.
    std::string number = base::trimmed(base::toHalfWidth(base::trimmed(text)));
    // A number that is not all digits is returned as typed with a message. Otherwise it is padded
    // on the left and its last four characters kept: "12" gives "0012", and empty text gives
    // "0000".
    if (!allDigits(number))
        return {std::string(text), information(kProjectNumberMessage)};
    return {lastChars("0000" + number, 4), std::nullopt};
}

FieldExit buildingHeightOnExit(std::string_view text) {
    const std::string half = base::toHalfWidth(text);
    if (base::trimmed(half).empty())
        return {std::string(), std::nullopt};
    // Adding 0.49 before rounding sends most fractions up: 12.3 becomes 12.79 and rounds to 13,
    // while a whole 12 becomes 12.49 and stays 12.
    double height = base::roundHalfEven(base::lenientNumber(half) + 0.49);
    // Text with no digit at all, or a height of zero or less, is returned as typed with the
    // message.
    if (half.find_first_of("0123456789") == std::string::npos || height <= 0)
        return {std::string(text), information(kBuildingHeightMessage)};
    return {formatWhole(height), std::nullopt};
}

bool isListedWindSpeed(std::string_view text) {
    return std::find(kWindSpeeds.begin(), kWindSpeeds.end(), text) != kWindSpeeds.end();
}

FieldExit windSpeedOnExit(std::string_view text) {
    const std::string speed = base::trimmed(base::toHalfWidth(text));
    // Empty text passes here, but checkInfoFields refuses it on OK because it is not listed.
    if (speed.empty() || isListedWindSpeed(speed))
        return {speed, std::nullopt};
    return {std::string(text), information(kWindSpeedMessage)};
}

// The width is given in bytes and shown as full-width characters: 30 bytes reads as 15.
std::string cutMessage(std::string_view caption, std::size_t widthBytes) {
    return std::string(caption) + "は全角" + std::to_string(widthBytes / 2) +
           "文字までです。入りきらない部分を切り捨てました。";
}

// Only the five fields in kCut are cut; each is cut to 30 bytes with a message naming its caption.
// Other fields, and texts of at most 30 bytes, pass unchanged.
FieldExit nameFieldOnExit(InfoField field, std::string_view text) {
    struct Cut {
        InfoField field;
        std::string_view caption;
    };
    static constexpr Cut kCut[] = {{InfoField::SekeiE, "設計"},
                                   {InfoField::MotoE, "元請"},
                                   {InfoField::KojiE, "工事店"},
                                   {InfoField::TantoE, "担当者"},
                                   {InfoField::Tanto1E, "担当者ﾌﾘｶﾞﾅ"}};
    for (const Cut& c : kCut) {
        if (c.field != field || text.size() <= kNameWidth)
            continue;
        return {base::cutText(text, kNameWidth), information(cutMessage(c.caption, kNameWidth))};
    }
    return {std::string(text), std::nullopt};
}

FieldExit roughnessOnExit(std::string_view text) {
    FieldExit exit{std::string(text), std::nullopt};
    // A value of 0 is replaced by "3". Any value then outside 1..4 keeps its text but gets the
    // range message.
    if (base::lenientNumber(text) == 0)
        exit.text = "3";
    double category = base::lenientNumber(exit.text);
    if (category < 1 || category > 4)
        exit.message = information(kRoughnessRangeMessage);
    return exit;
}

std::string projectNameText(std::string_view text) {
    return base::cutText(base::toFullWidth(text), kProjectNameBytes);
}

NameExit projectNameOnExit(std::string_view text, InfoMode mode, std::string_view storedName,
                           const fs::path& dataFolder) {
    NameExit exit;
    exit.text = projectNameText(text);
    // A name longer than 32 bytes after full-width conversion returns the cut text with a message
    // and no folder name, so no duplicate check runs.
    if (exit.text.size() < base::toFullWidth(text).size()) {
        exit.message = information(cutMessage("物件名", kProjectNameBytes));
        return exit;
    }
    // Keeping the stored name while changing a project skips the duplicate check and sets no
    // folder name.
    if (mode == InfoMode::Change && exit.text == storedName)
        return exit;
    // The folder name is the same full-width form the project folder is created with.
    std::string folderName = base::toFullWidth(exit.text);
    if (folderName.empty())
        return exit;
    exit.folderName = folderName;
    // A name already used in the data folder gives a warning with a Yes button; the folder name is
    // still set.
    if (isProjectNameTaken(dataFolder, folderName))
        exit.message = InfoMessage{std::string(kDuplicateProjectMessage),
                                   base::MessageKind::Warning, base::Buttons::Yes};
    return exit;
}

// --- OK --------------------------------------------------------------------------------------

std::optional<FieldCheck> checkInfoFields(const ProjectInfoFields& f) {
    // Checks the fields in form order and returns the first failure with the field to focus;
    // nullopt when every check passes.
    if (f.projectNumber.size() != 4 || !allDigits(f.projectNumber))
        return FieldCheck{information(kProjectNumberMessage), InfoField::NoE};
    // The postal code is measured in characters, not bytes, after trimming.
    if (base::charCount(base::trimmed(f.postalCode)) != 8)
        return FieldCheck{information(kPostalCodeMessage), InfoField::CodeE};
    if (f.projectName.empty())
        return FieldCheck{information(kProjectNameMessage), InfoField::BukenMeiE};
    if (!isListedWindSpeed(f.windSpeed))
        return FieldCheck{information(kWindSpeedMessage), InfoField::CmbVo};
    // The height must pass the same rule as on leaving its field.
    if (f.buildingHeight.empty() || buildingHeightOnExit(f.buildingHeight).message)
        return FieldCheck{information(kBuildingHeightMessage), InfoField::KaiE};
    if (base::trimmed(f.roughness).empty())
        return FieldCheck{information(kRoughnessMessage), InfoField::MensekiE};
    if (f.factory < 1 || f.factory > kFactoryCount)
        return FieldCheck{information(kFactoryMessage), InfoField::KojoCmb};
    return std::nullopt;
}

void storeInfoFields(const ProjectInfoFields& f, Project& project) {
    ProjectHeader& h = project.header();
    auto cut = [](std::string_view text, std::size_t width) { return base::cutText(text, width); };
    std::string date;
    // Only digits of the date are kept, so "24/03/05" is stored as "240305" before the cut.
    std::copy_if(f.submissionDate.begin(), f.submissionDate.end(), std::back_inserter(date),
                 [](char c) { return c >= '0' && c <= '9'; });
    h.submissionDate = cut(date, kDateWidth);
    h.author = cut(f.author, kLongWidth);
    h.projectNumber = cut(f.projectNumber, kCodeWidth);
    h.projectName = cut(f.projectName, kLongWidth);
    h.projectNameReading = cut(f.projectNameReading, kLongWidth);
    h.postalCode = cut(f.postalCode, kCodeWidth);
    h.deliveryPlace = cut(f.deliveryPlace, kPlaceWidth);
    h.baseWindSpeed = cut(f.windSpeed, kCodeWidth);
    h.telephone = cut(f.telephone, kTelephoneWidth);
    h.faxCode = cut(f.faxCode, kCodeWidth);
    h.designerCode = cut(f.designerCode, kCodeWidth);
    h.designerName = cut(f.designerName, kNameWidth);
    h.contractorCode = cut(f.contractorCode, kCodeWidth);
    h.contractorName = cut(f.contractorName, kNameWidth);
    h.builderCode = cut(f.builderCode, kCodeWidth);
    h.builderName = cut(f.builderName, kNameWidth);
    h.personInCharge = cut(f.personInCharge, kNameWidth);
    h.personInChargeReading = cut(f.personInChargeReading, kNameWidth);
    h.structureCode = cut(f.structureCode, kCodeWidth);
    h.useCode = cut(f.useCode, kCodeWidth);
    h.fireResistance = cut(f.fireResistance, kCodeWidth);
    h.buildingHeight = cut(f.buildingHeight, kCodeWidth);
    h.surfaceRoughness = cut(f.roughness, kCodeWidth);
    h.factoryName = factoryName(f.factory);
    // The current factory changes only for a number within 1..kFactoryCount.
    if (f.factory >= 1 && f.factory <= kFactoryCount)
        project.setCurrentFactory(f.factory);
    h.autoLoadCalculation = f.autoLoadCalculation ? "1" : "0";
    project.provenance().identifier = f.identifier;
}

// --- Lookups ---------------------------------------------------------------------------------

std::string postalCodeForLookup(std::string_view postalCode) {
    // A code whose first three characters are blank gives empty text, so no lookup is made.
    if (isBlankText(firstChars(postalCode, 3)))
        return {};
    return std::string(postalCode);
}

LookupOutcome applyAddressLookup(const AddressLookup& found, ProjectInfoFields& f) {
    // The focus moves to the telephone field whether or not the lookup was cancelled.
    LookupOutcome outcome{std::nullopt, InfoField::TelbanE};
    // An empty wind speed means the lookup was cancelled, and the fields stay unchanged.
    if (found.windSpeed.empty()) {
        outcome.message = information(kSearchCancelledMessage);
        return outcome;
    }
    // Keeps the first two characters of the wind speed and the first eight of the postal code. The
    // place is the prefecture and city cut to 80 bytes, followed by the street, then trimmed.
    f.windSpeed = firstChars(base::trimmed(found.windSpeed), 2);
    f.postalCode = firstChars(base::trimmed(found.postalCode), 8);
    f.deliveryPlace = base::trimmed(
        base::cutText(found.prefecture + found.city, kPrefectureCityBytes) + found.street);
    return outcome;
}

LookupOutcome applyPartyLookup(int kind, std::string_view code, std::string_view name,
                               ProjectInfoFields& f) {
    // An empty code means cancelled: no field changes and no focus is named.
    if (code.empty())
        return {information(kSearchCancelledMessage), std::nullopt};
    // Kind 1 fills the designer; every other kind fills the contractor.
    if (kind == 1) {
        f.designerName = std::string(name);
        f.designerCode = std::string(code);
        return {std::nullopt, InfoField::MotoE};
    }
    f.contractorName = std::string(name);
    f.contractorCode = std::string(code);
    return {std::nullopt, InfoField::KojiE};
}

// Accepts only a trimmed, optionally signed decimal with at least one digit, at most one point and
// an optional exponent with digits; "+1.5e2" gives 150, while "1e" or "1.2.3" fail with a message
// quoting the text.
base::Result<double> buildingHeightForRoughness(std::string_view text) {
    // As the platform's float conversion: blanks around, a sign, digits with one point and an
    // optional exponent; nothing else, and not empty.
    std::string t = base::trimmed(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            ++digits;
        else if (t[i] == '.' && !point)
            point = true;
        else
            break;
    }
    bool ok = digits > 0;
    if (ok && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        std::size_t expDigits = 0;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9')
            ++j, ++expDigits;
        ok = expDigits > 0;
        i = j;
    }
    if (!ok || i != t.size())
        return base::fail("'" + base::toUtf8(text) + "' は有効な浮動小数点数ではありません。");
    std::string_view number(t);
    // std::from_chars rejects a leading plus, so it is dropped; a minus stays.
    if (number.front() == '+')
        number.remove_prefix(1);
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

LookupOutcome applyRoughnessLookup(bool chosen, std::string_view category, ProjectInfoFields& f) {
    // Only a chosen category changes the roughness, to its first character; the focus moves on
    // either way.
    if (chosen)
        f.roughness = firstChars(category, 1);
    return {std::nullopt, InfoField::MensekiE};
}

LookupOutcome applyAddressBookChoice(int kind, std::string_view code, std::string_view name,
                                     ProjectInfoFields& f) {
    // Kinds 1, 4, 5 and 6 each fill their own fields and focus the next one; any other kind
    // changes nothing and returns an empty outcome.
    switch (kind) {
    case 1:
        f.author = std::string(name);
        return {std::nullopt, InfoField::NoE};
    case 4:
        f.builderCode = std::string(code);
        f.builderName = std::string(name);
        return {std::nullopt, InfoField::TantoE};
    case 5:
        f.personInCharge = std::string(name);
        return {std::nullopt, InfoField::Tanto1E};
    case 6:
        f.fireResistance = std::string(code);
        return {std::nullopt, InfoField::KaiE};
    default:
        return {};
    }
}

JobfileCase readJobfileCase(const fs::path& iniFile) {
    base::IniFile ini(iniFile);
    const std::string section = base::sj("選択案件");
    // Section and key names go through base::sj before lookup, and each key is read from the same
    // section.
    auto key = [&](std::string_view name) { return ini.readString(section, base::sj(name)); };
    JobfileCase c;
    c.name = key("件名");
    c.identifier = key("ＩＤ");
    c.postalCode = key("〒");
    c.address = key("住所");
    c.windSpeed = key("風速");
    c.designerCode = key("設計Code");
    c.designer = key("設計");
    c.contractorCode = key("元請Code");
    c.contractor = key("元請");
    c.structure = key("構造");
    c.use = key("用途");
    return c;
}

LookupOutcome applyJobfileCase(const JobfileCase& c, ProjectInfoFields& f) {
    // A case with a name overwrites all these fields, empty values included; without a name
    // nothing changes, and the focus goes to the project name in both cases.
    if (!c.name.empty()) {
        f.projectName = c.name;
        f.postalCode = c.postalCode;
        f.identifier = c.identifier;
        f.deliveryPlace = c.address;
        f.windSpeed = c.windSpeed;
        f.designerCode = c.designerCode;
        f.contractorCode = c.contractorCode;
        f.designerName = c.designer;
        f.contractorName = c.contractor;
        f.structureCode = c.structure;
        f.useCode = c.use;
    }
    return {std::nullopt, InfoField::BukenMeiE};
}

std::optional<fs::path> findFileIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    // The exact name is tried first; otherwise the folder is scanned and the first entry whose
    // name matches, ignoring ASCII case, is returned. A folder that cannot be listed gives
    // nullopt.
    if (fs::is_regular_file(folder / name, ec))
        return folder / name;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeError;
        if (entry.is_regular_file(typeError) &&
            equalsIgnoringAsciiCase(entry.path().filename().string(), name))
            return entry.path();
    }
    return std::nullopt;
}

} // namespace tavel::project
