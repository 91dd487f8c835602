// The CSV export of the panel parts.
#include "output/csv_export.h"

#include "base/atomic_file.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "config/folders.h"
#include "output/compile.h"
#include "output/compile_text.h"

namespace tavel::output {

namespace {

using project::PartRecord;

// What the pieces of one part add up to. Volumes in litres (thousandths of m³), areas in
// thousandths of m², so that the sums stay exact.
struct PartSums {
    std::int64_t litres = 0;
    std::int64_t areaThousandths = 0;
    std::int64_t sheets = 0;
    // qualityClass returns only 'A' or 'B', so index 2 is never added to and class C stays at
    // zero.
    std::int64_t classLitres[3] = {0, 0, 0}; // A, B, C
};

// Volume is rounded per sheet before it is multiplied by the quantity. For example, 910 × 2000 ×
// 100 mm gives 182 litres a sheet, and 5 sheets give 910 litres (0.910 m³). Area works the same
// way: 910 × 2000 / 1000 = 1820 thousandths of m² a sheet.
PartSums sumsOf(const PartRecord& part, std::span<const project::PanelSizeRecord> records) {
    PartSums sums;
    for (const project::PanelSizeRecord& piece : mergedPieces(records, part.sortFlag)) {
        const std::int64_t litres =
            piece.quantity * litresPerSheet(piece.width, piece.length, part.thickness);
        sums.litres += litres;
        sums.areaThousandths += piece.quantity * areaPerSheet(piece.width, piece.length);
        sums.sheets += piece.quantity;
        const char c = qualityClass(part.partName, piece.width, piece.length,
                                    part.allowablePositiveLoad, part.allowableNegativeLoad);
        // The class is decided per piece by its own width and length, so one part can spread its
        // litres over both classes.
        sums.classLitres[c - 'A'] += litres;
    }
    return sums;
}

// The fields both files share.
ExportRow commonRow(const PartRecord& part, const PartSums& sums) {
    ExportRow row;
    row.partName = base::cutText(part.partName, 10);
    row.load = std::to_string(part.allowablePositiveLoad);
    row.thickness = std::to_string(part.thickness);
    row.volume = thousandthsText(sums.litres);
    row.nickname = base::cutText(part.nickname, 20);
    return row;
}

// Both files share this loop. Each part gets the common fields first, then fill adds the fields of
// its own file. Parts beyond kExportRowCapacity are left out of the rows.
template <typename Fill>
std::vector<ExportRow> rowsOf(const project::Project& project, base::Progress& progress,
                              Fill fill) {
    const int parts = project.partCount(project::kPanelCategory);
    const int sizes = project.sizeCount(project::kPanelCategory);
    // Progress runs in units of parts × size records, and each finished part advances it by one
    // part's share of the size count.
    progress.setOverall(0, parts * sizes);
    const auto sizesByPart = panelSizesByPart(project, project::kPanelCategory);
    std::vector<ExportRow> rows;
    for (int i = 0; i < parts && rows.size() < kExportRowCapacity; ++i) {
        const PartRecord& part = project.part(project::kPanelCategory, i);
        // sizesByPart is indexed by the part's index within the panel category, and this part's
        // size records are handed to sumsOf.
        const PartSums sums = sumsOf(part, sizesByPart[static_cast<std::size_t>(i)]);
        ExportRow row = commonRow(part, sums);
        fill(row, part, sums);
        rows.push_back(std::move(row));
        progress.setOverall((i + 1) * sizes, parts * sizes);
    }
    return rows;
}

// Fields are joined by commas after csvField, and the line ends with CR LF. Empty fields leave
// nothing between their commas.
std::string line(std::initializer_list<std::string_view> fields) {
    std::string out;
    for (std::string_view f : fields) {
        if (!out.empty())
            out += ',';
        out += csvField(f);
    }
    out += "\r\n";
    return out;
}

// Characters 1-2, 3-4 and 5-6 joined by slashes: "123456" → "12/34/56". Shorter text gives empty
// pieces, so an empty date becomes "//".
std::string slashedDate(std::string_view yymmdd) {
    return std::string(copyChars(yymmdd, 1, 2)) + "/" + std::string(copyChars(yymmdd, 3, 2)) + "/" +
           std::string(copyChars(yymmdd, 5, 2));
}

std::filesystem::path filePath(std::string_view exportFolder, std::string_view folderName,
                               std::string_view suffixUtf8) {
    // The project folder name is already CP932, so only the UTF-8 suffix is converted before the
    // parts are joined.
    return config::pathOf(std::string(exportFolder) + std::string(folderName) +
                          base::toCp932(suffixUtf8));
}

} // namespace

char qualityClass(std::string_view partName, std::int32_t width, std::int32_t length,
                  std::int32_t positiveLoad, std::int32_t negativeLoad) {
    // A piece under 600 mm wide or 1000 mm long is class B for every letter listed below.
    const bool small = width < 600 || length < 1000;
    bool b = false;
    // An empty name or any other first letter falls to the default and stays class A. For 'P' with
    // positive load 700, a length of 4600 gives B, while 4500 gives A unless the piece is small or
    // has a negative load.
    switch (partName.empty() ? '\0' : partName[0]) {
    case 'P':
        b = small || (positiveLoad == 700 && length > 4500) ||
            (positiveLoad == 900 && length > 5500) || negativeLoad > 0;
        break;
    case 'V':
    case 'H':
        b = small || positiveLoad > 2400 || negativeLoad > 1600;
        break;
    case 'R':
    case 'F':
    case 'G':
        b = small || negativeLoad > 3000;
        break;
    case 'B':
        b = small;
        break;
    default:
        break;
    }
    return b ? 'B' : 'A';
}

std::string truckText(const PartRecord& part) {
    std::string text;
    // The flat-bed class wins when both truck fields are filled.
    if (!part.truckClassFlatBed.empty())
        text = base::toCp932("ﾋﾗ") + part.truckClassFlatBed;
    else if (!part.truckClassOther.empty())
        text = base::toCp932("ﾎｺ") + part.truckClassOther;
    return base::cutText(text, 10);
}

std::string thousandthsText(std::int64_t thousandths) {
    // Zero is handled apart to give the fixed "0.000". Other values are divided by 1000 as a
    // double and formatted by formatNumber, then cut to 10 bytes.
    if (thousandths == 0)
        return "0.000";
    return base::cutText(base::formatNumber(static_cast<double>(thousandths) / 1000.0), 10);
}

std::vector<ExportRow> usageRows(const project::Project& project, base::Progress& progress) {
    return rowsOf(project, progress, [](ExportRow& row, const PartRecord&, const PartSums& sums) {
        row.classA = thousandthsText(sums.classLitres[0]);
        row.classB = thousandthsText(sums.classLitres[1]);
        row.classC = thousandthsText(sums.classLitres[2]);
        row.sheets = std::to_string(sums.sheets);
    });
}

std::vector<ExportRow> managementRows(const project::Project& project, base::Progress& progress) {
    return rowsOf(project, progress,
                  [](ExportRow& row, const PartRecord& part, const PartSums& sums) {
                      row.area = thousandthsText(sums.areaThousandths);
                      row.productName = base::cutText(part.productName, 50);
                      row.deliveryDate = base::cutText(part.deliveryDate, 20);
                      row.deliveryTime = base::cutText(part.deliveryTime, 20);
                      row.truck = truckText(part);
                  });
}

std::string csvField(std::string_view text) {
    // Scanning byte by byte is enough here because CP932 trail bytes are 0x40 or higher and never
    // equal these characters. For example, a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
    return out;
}

std::string usageFileText(const std::vector<ExportRow>& rows) {
    std::string text = base::toCp932(kUsageHeading) + "\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExportRow& r = rows[i];
        // The row number is the 1-based position in rows, not a stored field.
        text += line({std::to_string(i + 1), r.partName, r.load, r.thickness, r.volume, r.classA,
                      r.classB, r.classC, r.sheets});
    }
    return text;
}

std::string managementFileText(const std::vector<ExportRow>& rows) {
    std::string text = base::toCp932(kManagementHeading) + "\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExportRow& r = rows[i];
        text += line({std::to_string(i + 1), r.partName, r.productName, slashedDate(r.deliveryDate),
                      r.deliveryTime, r.truck, r.load, r.thickness, r.volume, r.area});
    }
    return text;
}

std::string exportFolderOf(std::string_view typed) {
    std::string folder(typed);
    // An empty text becomes the separator alone.
    if (folder.empty() || folder.back() != config::kSeparator)
        folder += config::kSeparator;
    return folder;
}

std::filesystem::path usageFilePath(std::string_view exportFolder, std::string_view folderName) {
    return filePath(exportFolder, folderName, kUsageFileSuffix);
}

std::filesystem::path managementFilePath(std::string_view exportFolder,
                                         std::string_view folderName) {
    return filePath(exportFolder, folderName, kManagementFileSuffix);
}

namespace {
base::Status writeExportFile(const std::filesystem::path& path, std::string_view text) {
    if (auto written = base::writeFileAtomic(path, text); !written)
        return base::fail("ファイルに書き込めませんでした。\r" + written.error());
    return {};
}
} // namespace

// The steps run usage rows, then the usage write, then management rows and write, then done. A
// failed management write leaves the usage file already in place.
base::Status exportCsv(const project::Project& project, std::string_view exportFolder,
                       base::Progress& progress) {
    progress.setStep(0, 3);
    const std::string usage = usageFileText(usageRows(project, progress));
    progress.setStep(1, 3);
    if (auto written = writeExportFile(usageFilePath(exportFolder, project.folderName()), usage);
        !written)
        return written;
    progress.setStep(2, 3);
    const std::string management = managementFileText(managementRows(project, progress));
    if (auto written =
            writeExportFile(managementFilePath(exportFolder, project.folderName()), management);
        !written)
        return written;
    progress.setStep(3, 3);
    return {};
}

} // namespace tavel::output
