// Rules of the project information window TMForm105: opening values, the checks run when a
// field is left, the OK checks, the lookups' results and the store into the project header.
#pragma once

// Texts of fields are CP932 bytes; messages are UTF-8. Nothing here fails with an error: every
// rule returns the new text and, when the user must be told, the message and the field to focus.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/prompter.h"
#include "base/result.h"
#include "project/info_lookups.h"
#include "project/project.h"

namespace tavel::project {

// 1 a new project (the name is always checked against the project folders), 2 the header of
// the open project (checked only when the name changes).
enum class InfoMode { New = 1, Change = 2 };

// The fields of the window, named as its components.
enum class InfoField {
    TDayE,
    SakuseiE,
    NoE,
    BukenMeiE,
    BukenMei1E,
    CodeE,
    NoBasyoE,
    CmbVo,
    TelbanE,
    FaxCodeE,
    SekeiCodeE,
    SekeiE,
    MotoCodeE,
    MotoE,
    KojiCodeE,
    KojiE,
    TantoE,
    Tanto1E,
    eKozo,
    eYoto,
    TaikaE,
    KaiE,
    MensekiE,
    KojoCmb,
};

// The component name ("NoE") of a field.
std::string_view infoFieldName(InfoField field);

// Where Enter moves from a field: TDayE, SakuseiE, … MensekiE and back to TDayE. KojoCmb is not
// in the cycle and stays where it is.
InfoField nextInEnterCycle(InfoField field);

// A message for the user (UTF-8) with its kind and buttons.
struct InfoMessage {
    std::string text;
    base::MessageKind kind = base::MessageKind::Information;
    base::Buttons buttons = base::Buttons::Ok;
    bool operator==(const InfoMessage&) const = default;
};

// Messages of the window.
inline constexpr std::string_view kProjectNumberMessage = "物件Noを4桁で入力して下さい";
inline constexpr std::string_view kPostalCodeMessage = "郵便番号を７桁で入力して下さい！";
inline constexpr std::string_view kProjectNameMessage = "物件名を入力して下さい";
inline constexpr std::string_view kWindSpeedMessage = "基準風速を選択して下さい";
inline constexpr std::string_view kBuildingHeightMessage = "建物高さを入力して下さい";
inline constexpr std::string_view kRoughnessMessage = "地表面粗度区分を入力して下さい";
inline constexpr std::string_view kFactoryMessage = "工場を選択して下さい";
inline constexpr std::string_view kRoughnessRangeMessage =
    "地表面粗度区分を入力して下さい\r入力範囲（１，２，３，４）";
inline constexpr std::string_view kDuplicateProjectMessage = "同一の物件データがあります！";
inline constexpr std::string_view kSearchCancelledMessage = "検索はキャンセルされました！";
inline constexpr std::string_view kAbandonNewMessage = "新規登録を中止しますか？";
inline constexpr std::string_view kSubmissionDateHint = "西暦で入力してください。";

// The window's fields as plain texts (CP932). Masked fields hold what was typed without the
// blank positions; the submission date holds its digits without the slashes.
struct ProjectInfoFields {
    std::string submissionDate;        // TDayE, yymmdd
    std::string author;                // SakuseiE
    std::string projectNumber;         // NoE
    std::string projectName;           // BukenMeiE
    std::string projectNameReading;    // BukenMei1E
    std::string postalCode;            // CodeE, "nnn-nnnn"
    std::string deliveryPlace;         // NoBasyoE
    std::string windSpeed;             // CmbVo
    std::string telephone;             // TelbanE
    std::string faxCode;               // FaxCodeE
    std::string designerCode;          // SekeiCodeE
    std::string designerName;          // SekeiE
    std::string contractorCode;        // MotoCodeE
    std::string contractorName;        // MotoE
    std::string builderCode;           // KojiCodeE
    std::string builderName;           // KojiE
    std::string personInCharge;        // TantoE
    std::string personInChargeReading; // Tanto1E
    std::string structureCode;         // eKozo
    std::string useCode;               // eYoto
    std::string fireResistance;        // TaikaE
    std::string buildingHeight;        // KaiE
    std::string roughness;             // MensekiE
    int factory = 0;                   // KojoCmb: factory number 1..5, 0 when none is selected
    bool autoLoadCalculation = false;  // KajyuKeisanCB
    std::string identifier;            // Label6: the project identifier (provenance)
    bool operator==(const ProjectInfoFields&) const = default;
};

// Items of the lists (UTF-8): the wind speeds of CmbVo, the structures of CmbKozo (the code is
// the first character), the uses of CmbYoto (the code is the first two characters; each item
// ends in a tab).
std::span<const std::string_view> windSpeedItems();
std::span<const std::string_view> structureItems();
std::span<const std::string_view> useItems();
// The code an item of CmbKozo or CmbYoto puts into eKozo or eYoto (CP932 in, CP932 out).
std::string structureCodeOfItem(std::string_view item);
std::string useCodeOfItem(std::string_view item);

// --- Opening ---------------------------------------------------------------------------------

// The fields as the window opens on a project: every field from the header; today's date
// (yymmdd) when the first two characters of the stored date are blank; the header's factory
// when it names one of the five (none selected when it names another), else the current
// factory number, else factory 1; the load flag checked when it is "1"; the identifier from
// the provenance.
ProjectInfoFields infoFieldsOf(const Project& project, const base::DateTime& today);

// The dealer name of a project folder: BDairi.dat after its first 4 bytes, a length byte and up
// to 255 bytes of text. Empty when the file is missing or too short.
std::string readDealerName(const std::filesystem::path& projectFolder);

// --- Leaving a field -------------------------------------------------------------------------

// What a field shows after it was left, and the message to show (then the focus goes back to
// the field) when its text is refused.
struct FieldExit {
    std::string text;
    std::optional<InfoMessage> message;
};

// NoE: trimmed, half-width, zero-filled on the left to four characters ("12" → "0012"). A
// number that is not all digits is refused with the project number message.
FieldExit projectNumberOnExit(std::string_view text);

// KaiE: read leniently (full-width digits as digits), plus 0.49, rounded halves to even:
// "12.3" → "13", "12.02" → "13", "12" → "12", "1a" → "1". An empty text stays empty for the OK
// check; a text without a digit, or one that comes to no height at all, is refused with the
// building height message.
FieldExit buildingHeightOnExit(std::string_view text);

// CmbVo: one of the base wind speeds of the list (half-width); an empty text stays for the OK
// check; anything else is refused with the wind speed message.
FieldExit windSpeedOnExit(std::string_view text);
bool isListedWindSpeed(std::string_view text);

// A name field whose header width is smaller than what can be typed (SekeiE, MotoE, KojiE,
// TantoE, Tanto1E): cut to the width without splitting a character, with a message that says
// so. Other fields are returned as they are.
FieldExit nameFieldOnExit(InfoField field, std::string_view text);
// "物件名は全角16文字までです。入りきらない部分を切り捨てました。"
std::string cutMessage(std::string_view caption, std::size_t widthBytes);

// MensekiE: a text reading as 0 becomes "3"; anything but 1..4 is refused with the range
// message.
FieldExit roughnessOnExit(std::string_view text);

// BukenMeiE as typed becomes: full-width, cut to 32 bytes (16 full-width characters).
std::string projectNameText(std::string_view text);

// BukenMeiE on leaving. The text after the name rule is the window's current name; a name cut
// by the rule says so (and the duplicate check waits for the next time). In mode 1,
// or in mode 2 when it differs from the stored name, its full-width form (when not empty) is
// the candidate folder name, checked against the data folder (isProjectNameTaken, the same
// check as the lifecycle's); a taken name gives the duplicate message (warning, a single Yes
// button).
struct NameExit {
    std::string text;
    std::string folderName; // empty when the check did not run
    std::optional<InfoMessage> message;
};
NameExit projectNameOnExit(std::string_view text, InfoMode mode, std::string_view storedName,
                           const std::filesystem::path& dataFolder);

// --- OK --------------------------------------------------------------------------------------

// The first failing OK check with its message (information, OK) and the field to focus, in
// this order: project number of exactly 4 digits, trimmed postal code of 8, project name,
// wind speed of the list, building height, roughness, factory.
struct FieldCheck {
    InfoMessage message;
    InfoField focus;
};
std::optional<FieldCheck> checkInfoFields(const ProjectInfoFields& fields);

// Copies the fields into the header, each cut to its width (the date as its digits, the
// factory by name, the load flag as "1" or "0"), the identifier into the provenance, and makes
// the chosen factory the current one. Saving the header is the caller's.
void storeInfoFields(const ProjectInfoFields& fields, Project& project);

// --- Lookups ---------------------------------------------------------------------------------

// Where the focus goes after a lookup, and what to tell the user.
struct LookupOutcome {
    std::optional<InfoMessage> message;
    std::optional<InfoField> focus;
};

// What goes into FindZip's postal code buffer: the postal code when its first three characters
// are not all blank, else nothing.
std::string postalCodeForLookup(std::string_view postalCode);

// The five outputs of an address lookup (CP932).
struct AddressLookup {
    std::string postalCode, prefecture, city, street, windSpeed;
};
// Empty wind speed: the search was cancelled. Otherwise CmbVo, CodeE and NoBasyoE are filled.
// The focus goes to TelbanE either way.
LookupOutcome applyAddressLookup(const AddressLookup& found, ProjectInfoFields& fields);

// Designer (kind 1) or main contractor (kind 2): empty code means cancelled.
LookupOutcome applyPartyLookup(int kind, std::string_view code, std::string_view name,
                               ProjectInfoFields& fields);

// The building height FlowSodoKubun needs: KaiE read as a number in the strict sense of the
// platform's conversion; an unreadable text gives the conversion error message.
base::Result<double> buildingHeightForRoughness(std::string_view text);

// A roughness lookup that returned true puts the category into MensekiE; the focus goes to
// MensekiE.
LookupOutcome applyRoughnessLookup(bool chosen, std::string_view category,
                                   ProjectInfoFields& fields);

// An entry chosen in the address book by kind (the tag of its button): 1 puts the name into
// SakuseiE, 4 code and name into KojiCodeE and KojiE, 5 the name into TantoE, 6 the code into
// TaikaE; the focus moves on to NoE, TantoE, Tanto1E or KaiE.
LookupOutcome applyAddressBookChoice(int kind, std::string_view code, std::string_view name,
                                     ProjectInfoFields& fields);

// The case chosen in Jobfile, section "選択案件" of Jobfile.Ini (CP932 values).
struct JobfileCase {
    std::string name, identifier, postalCode, address, windSpeed, designerCode, designer,
        contractorCode, contractor, structure, use;
};
JobfileCase readJobfileCase(const std::filesystem::path& iniFile);
// A case with a name fills name, postal code, identifier, place, wind speed, designer,
// contractor, structure and use; the focus goes to BukenMeiE either way.
LookupOutcome applyJobfileCase(const JobfileCase& found, ProjectInfoFields& fields);

// A file of a folder found by its name ignoring ASCII case ("Jobfile.ini" for "Jobfile.Ini");
// nullopt when there is none.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name);

} // namespace tavel::project
