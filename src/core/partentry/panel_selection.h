// Panel type selection: for one part, the panel type of the catalogue that carries its loads
// and the part rule set that the panel size entry enforces, in the entry and import variants.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/prompter.h"
#include "base/result.h"
#include "partentry/catalogue.h"
#include "partentry/load_tables.h"
#include "project/records.h"

namespace tavel::partentry {

// Texts are CP932; loads are N/m² and lengths mm, as texts while a part is being entered.
// Catalogue files and load tables are read fresh from the program folder at every selection.

struct SelectionInput {
    std::string factoryName;      // of the project header
    std::string partName;         // its first character is the use letter
    std::string productCode;      // four digits
    std::string thickness;        // mm
    std::string projectCondition; // "00", "01" panel-type search; "10".."13" fixed rules
    std::string positive;         // allowable positive load
    std::string negative;         // allowable negative load
    std::string fixed;            // fixed load (roofs and floors)
    std::string reversal;         // "00" none, "01" reversed
    std::string fashionTypeName;  // type 1, else type 2
    char use() const { return partName.empty() ? '\0' : partName[0]; }
};

// The inputs as held in a stored part record.
SelectionInput selectionInputOf(const project::PartRecord& part, std::string_view factoryName);

// Why a selection failed.
enum class SelectionStatus {
    NoData = 0,      // no matching panel type (or no table to judge the loads by)
    PositiveOut = 1, // positive load out of range
    NegativeOut = 2, // negative load out of range
    BothOut = 3,     // both loads out of range
};
// The failure a load lookup's verdict stands for; nothing when the loads can be carried.
std::optional<SelectionStatus> failureOf(LoadVerdict verdict);
// The message the entry window shows (UTF-8, information).
std::string selectionMessage(SelectionStatus status);

// The rule values found by a selection, as texts (empty where the selection sets none).
struct SelectedRules {
    bool fromFixedRules = false; // project conditions 10-13: the fixed-rule line
    std::string maxLength, minLength, lengthPitch, maxWidth, minWidth, widthPitch;
    std::string supportSpanMax, supportSpanMin1, supportSpanMin2, anchorMax, anchorMin;
    std::string maxBorder, minBorder, borderVariable, borderPitch;
    std::string horizontalPitchFixedLength, minHorizontalPitch, minPitchLessBorder;
    std::string anchorMode, anchorBandMode, anchorBandMin, anchorBandMax;
    std::string jointType, fashionFlag;
};

struct Selection {
    std::optional<SelectionStatus> failure;
    SelectedRules rules;
    // Catalogue or load-table values beyond the 32-bit range that were capped (one message
    // each, naming the file); the entry window shows them.
    std::vector<std::string> warnings;
    bool ok() const { return !failure; }
};

// Select, entry variant (the panel part entry's OK).
Selection selectPanel(const std::filesystem::path& programDir, const SelectionInput& in);

// The project options of "Buken.ini" (section "物件") in the project folder.
struct ProjectOptions {
    int joint = 0;     // "目地": 1 slide, 2 凛光台, 3 both, 0 none
    int spa = 0;       // "SPA"
    int sl = 0;        // "SL"
    int bayWindow = 0; // "出窓"
};
inline constexpr const char* kProjectOptionsFile = "Buken.ini";
ProjectOptions readProjectOptions(const std::filesystem::path& projectFolder);
base::Status writeProjectOptions(const std::filesystem::path& projectFolder,
                                 const ProjectOptions& options);

// Completing the rules after a successful entry selection goes: newPartDetails (or
// existingPartDetails) fills the part details window; after its OK, confirmDetails decides,
// and only a confirmed part gets storePartDetails, so that a refused entry leaves the part
// record as it was.

// The editors (texts) and check boxes of the part details window; the editor of each value
// is named beside it.
struct PartDetails {
    std::string maxLength;                  // NagaMaxE
    std::string minLength;                  // NagaMinE
    std::string maxWidth;                   // HabaMaxE
    std::string minWidth;                   // HabaMinE
    std::string lengthPitch;                // NagaPitiE
    std::string widthPitch;                 // HabaPitiE
    std::string supportSpanMax;             // SitenMaxE
    std::string supportSpanMin1;            // SitenMin1E
    std::string supportSpanMin2;            // SitenMin2E
    std::string anchorMax;                  // AnMaxE
    std::string anchorMin;                  // AnMinE
    std::string maxBorder;                  // BoMaxE
    std::string minBorder;                  // BoMinE
    std::string borderVariable;             // BoHenE
    std::string borderPitch;                // BodarPitiE
    std::string minHorizontalPitch;         // YokoMinE
    std::string horizontalPitchFixedLength; // YokoKoteiE
    std::string minPitchLessBorder;         // SasyouE
    std::string reinforcement;              // HaiE
    std::string reversal;                   // HantenE
    std::string fashionFlag;                // FasyonE
    std::string jointType;                  // MejiE
    // Values without an editor.
    std::string fashionCode, borderMode, pitchMode;
    // Check boxes of the "その他" tab.
    bool slideBtnChk = false;    // SlideBtnChk
    bool rinkodaiBtnChk = false; // RinkodaiBtnChk
    bool spaBtnChk = false;      // SPABtnChk
    bool slCheckBox = false;     // SLCheckBox
    bool dmadoChk = false;       // dmadoChk
};

// The details of a new part after a successful selection. partCondition is the part's
// condition ("1" OS long side, "2"/"3" OS short side, "0" none); the joint type it gives is
// also to be written into the part record at once.
PartDetails newPartDetails(const std::filesystem::path& programDir, const Selection& selection,
                           const SelectionInput& in, std::string_view partCondition,
                           const ProjectOptions& options);

// The details of an existing part: the rule values stored in its record.
PartDetails existingPartDetails(const project::PartRecord& part, const ProjectOptions& options);

// The message that refuses a confirmed details window: products beginning "007" (short-side
// products) need the SG option. nullopt when the details may be stored.
std::optional<std::string> detailsRefusal(std::string_view productCode, const PartDetails& d);
// Shows the refusal (information, OK) when there is one; true when the part is confirmed.
bool confirmDetails(std::string_view productCode, const PartDetails& d, base::Prompter& prompter);

// Writes the details into the part's rule set; the anchor mode and anchor band come from the
// selection.
void storePartDetails(const PartDetails& d, const Selection& selection, project::PartRecord& part);

// Select, import variant (one part of the drawing data): the rule record, or nullopt when no
// panel type matches. Loads out of range give zero limits, never a failure.
std::optional<project::PartRuleSet>
selectPanelForImport(const std::filesystem::path& programDir, std::string_view factoryName,
                     std::string_view productCode, std::string_view partName,
                     std::string_view positive, std::string_view negative, std::string_view fixed,
                     std::string_view thickness);

} // namespace tavel::partentry
