// The transmission file korvinet.dat: per part a group header, 21 tagged records with the
// project, dealer and part data, and one fixed-layout detail line per compiled line.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/result.h"
#include "output/compiled_line.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::output {

// Texts are CP932; lines end with CR LF. Errors are base::Result messages (UTF-8).

inline constexpr std::string_view kTransmissionFileName = "korvinet.dat";
// The category argument of a file that holds the lines of every category.
constexpr int kEveryCategory = 10;

// The dealer record of a project (BDairi.dat after its first 4 bytes): five string[50].
struct DealerRecord {
    std::string name;       // 0
    std::string storeName;  // 51, handling store
    std::string officeCode; // 102
    std::string dealerCode; // 153
    std::string addressee;  // 204
    bool operator==(const DealerRecord&) const = default;
};

// The dealer record of a project folder; nothing when BDairi.dat is missing. Bytes missing at
// the end of a short file read as zero (empty fields).
std::optional<DealerRecord> readProjectDealer(const std::filesystem::path& projectFolder);

// The header as the project folder holds it (BukenData.dat), else the one in memory.
project::ProjectHeader savedHeader(const project::Project& project,
                                   const std::filesystem::path& projectFolder);

// What the file carries besides the compiled lines.
struct TransmissionSource {
    project::ProjectHeader header;
    // The project's dealer; its addressee gets "御中". Without one the dealer values are empty.
    std::optional<DealerRecord> dealer;
    project::Provenance provenance; // software code, version, project identifier
    std::string orderIdSetting;     // "発注ＩＤ" of the settings
    base::DateTime now;
    int category = 0;           // 0..6, or kEveryCategory
    std::string sendFlag = "0"; // one digit of the communication dialog
    std::string sendRc = "0";
    const project::MasterDb* master = nullptr; // types of categories 1 and 3
};

// The product rule: panel products 0010..0018 within 2400/1600 N/m² at thickness 100 (0013
// and 0014 at 120) are sent as "051" + the fourth character, "ＤＤＤ"/"DDD" named "ＤＳ"/"DS".
void applyProductRule(std::string& productName, std::string& productCode, std::int32_t thickness,
                      std::string_view positiveLoad, std::string_view negativeLoad);

// Month as one hexadecimal digit and day as two, of the delivery date and then of the
// submission date (both yymmdd): 9 December and 30 November give "C09B1E".
std::string dateCode(std::string_view deliveryDate, std::string_view submissionDate);

// A value of a tagged record: double quotes and line breaks (CR, LF or CR LF) become the
// full-width quote "”" and the full-width space, so the record keeps its form.
std::string taggedValue(std::string_view value);

// The whole file. An empty line table gives an empty text.
base::Result<std::string> transmissionText(std::span<const CompiledLine> lines,
                                           const TransmissionSource& source);

// Writes korvinet.dat into the exchange folder (through a temporary file renamed over it).
base::Status writeTransmissionFile(const std::filesystem::path& exchangeFolder,
                                   std::string_view text);

} // namespace tavel::output
