// The listings of the import's two choice windows and the rules of the choice.
#include "import/import_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "base/numbers.h"
#include "base/sjis.h"

namespace tavel::import {

namespace fs = std::filesystem;

namespace {

// Compares byte by byte through std::tolower on unsigned char, so only letters the current C
// locale folds are matched without regard to case. A text shorter than the prefix fails before any
// byte is read, and an empty prefix always matches.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    // The size check comes first, so substr is never asked for a position before the start; the
    // tail of the suffix's length then goes through the prefix test.
    return text.size() >= suffix.size() &&
           startsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// The file patterns of the two kinds of listing: "Hachu4_*.dat" and "YHachu4_*.dat", or
// "KanaSyu4_*.dat", in any letter case.
bool isListedName(std::string_view name, bool panelData) {
    // Every listed name must end in ".dat" whatever its prefix; the prefix decides only between
    // the panel listing and the fittings listing.
    if (!endsWithNoCase(name, ".dat"))
        return false;
    if (panelData)
        return startsWithNoCase(name, kWallOrderPrefix) ||
               startsWithNoCase(name, kFloorOrderPrefix);
    return startsWithNoCase(name, kFittingsOrderPrefix);
}

// The listed files of an order folder in name order.
std::vector<fs::path> listedFiles(const fs::path& folder, bool panelData) {
    // Failures are quiet here: a folder that cannot be opened gives an empty list, and an error
    // while stepping ends the list with the files found so far.
    std::vector<fs::path> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return files;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        // An entry whose type cannot be read makes is_regular_file return false, so it is skipped
        // rather than failing the listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError) &&
            isListedName(it->path().filename().string(), panelData))
            files.push_back(it->path());
    }
    // All paths share one parent folder, so path order is the byte order of the file names, with
    // upper case before lower case.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<OrderFileSummary> summaryOf(const fs::path& file, bool panelData) {
    // A file that cannot be read and a file read as empty both give nullopt, so callers skip it
    // and report nothing.
    auto bytes = readDrawingFile(file);
    if (!bytes || !*bytes)
        return std::nullopt;
    return panelData ? readOrderFileSummary(**bytes) : readFittingsFileSummary(**bytes);
}

// The project number of a drawing project: the string[10] at byte 11 of its "Dairi4.dat".
std::string drawingProjectNumber(const fs::path& drawingProject) {
    // A missing header file, or one under 22 bytes, gives an empty project number column rather
    // than an error; 22 bytes cover the ten read from offset 11.
    auto file = findFileNoCase(drawingProject, kProjectHeaderFileName);
    if (!file)
        return {};
    auto bytes = readDrawingFile(*file);
    if (!bytes || !*bytes || (*bytes)->size() < 22)
        return {};
    return base::getString(reinterpret_cast<const Byte*>((*bytes)->data()) + 11, 10);
}

} // namespace

// The prefixes cannot overlap ("YHachu" does not start with "Hachu"), so table order only sets
// which check runs first. The two characters after the prefix and the last four are skipped
// without being checked. For "Hachu4_12.dat": from is 7 and the length is 13 - 4 - 7 = 2, giving
// "12" and wall file 12.
std::optional<DrawingFileName> parseDrawingFileName(std::string_view fileName) {
    static constexpr struct {
        std::string_view prefix;
        ImportKind kind;
    } kinds[] = {{"Hachu", ImportKind::Wall},
                 {"YHachu", ImportKind::Floor},
                 {"KanaSyu", ImportKind::Fittings}};
    for (const auto& k : kinds) {
        if (!startsWithNoCase(fileName, k.prefix))
            continue;
        const std::size_t from = k.prefix.size() + 2;
        if (fileName.size() < from + 4)
            return std::nullopt;
        std::int64_t number = 0;
        if (!base::parseInt(fileName.substr(from, fileName.size() - 4 - from), number) ||
            number < 0 || number > 0x7FFFFFFF)
            return std::nullopt;
        return DrawingFileName{k.kind, static_cast<int>(number)};
    }
    return std::nullopt;
}

base::Result<std::vector<project::ProjectRow>>
drawingProjectRows(const fs::path& drawingFolder, std::string_view factoryName, bool panelData) {
    // Only an unopenable drawing folder is an error; an error while stepping ends the listing
    // quietly. Hidden names and non-folders are skipped. A folder is kept when any listed file's
    // summary names the factory exactly, and any_of stops at the first such file.
    std::error_code ec;
    fs::directory_iterator it(drawingFolder, ec);
    if (ec)
        return base::fail("「" + drawingFolder.string() + "」を読めません。(" + ec.message() + ")");
    std::vector<fs::path> projects;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.empty() || name.front() == '.' || !it->is_directory(typeError))
            continue;
        const auto files = listedFiles(orderFolder(it->path()), panelData);
        const bool ofFactory = std::any_of(files.begin(), files.end(), [&](const fs::path& f) {
            auto summary = summaryOf(f, panelData);
            return summary && summary->factoryName == factoryName;
        });
        if (ofFactory)
            projects.push_back(it->path());
    }
    std::sort(projects.begin(), projects.end());
    std::vector<project::ProjectRow> rows;
    for (const fs::path& p : projects) {
        // Numbers follow the sorted folder order and are zero-padded, so the third folder gets
        // "0003".
        char number[24];
        std::snprintf(number, sizeof number, "%04d", static_cast<int>(rows.size() + 1));
        project::ProjectRow row;
        // The CP932 folder name fills both the name column and the folder column, and the date
        // columns stay unset.
        const std::string folderName = base::toCp932(p.filename().string());
        row.columns[project::kNumberColumn] = number;
        row.columns[project::kNameColumn] = folderName;
        row.columns[project::kProjectNumberColumn] = drawingProjectNumber(p);
        row.columns[project::kFolderColumn] = folderName;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<OrderFileRow> orderFileRows(const fs::path& drawingProject,
                                        std::string_view factoryName, bool panelData) {
    std::vector<OrderFileRow> rows;
    // Files of other factories and unreadable files are skipped before a number is given, so the
    // numbers have no gaps.
    for (const fs::path& file : listedFiles(orderFolder(drawingProject), panelData)) {
        auto summary = summaryOf(file, panelData);
        if (!summary || summary->factoryName != factoryName)
            continue;
        char number[24];
        // Space-padded, unlike the project list: the third row gets "   3".
        std::snprintf(number, sizeof number, "%4d", static_cast<int>(rows.size() + 1));
        rows.push_back({number, summary->title, drawingDateText(summary->updated),
                        drawingDateText(summary->created), file.filename().string()});
    }
    return rows;
}

const std::array<std::string_view, kOrderFileColumnCount>& orderFileColumnTitles() {
    static constexpr std::array<std::string_view, kOrderFileColumnCount> titles = {
        "No", "名称", "更新日", "作成日"};
    return titles;
}

void sortOrderFileRows(std::vector<OrderFileRow>& rows, int column, bool ascending) {
    // Column numbers outside the three named cases sort by the number text.
    auto textOf = [column](const OrderFileRow& r) -> const std::string& {
        switch (column) {
        case kTitleColumn:
            return r.title;
        case kFileUpdatedColumn:
            return r.updated;
        case kFileCreatedColumn:
            return r.created;
        default:
            return r.number;
        }
    };
    // Descending flips the comparison instead of reversing the list, so the stable sort keeps
    // equal rows in their listed order both ways.
    std::stable_sort(rows.begin(), rows.end(), [&](const OrderFileRow& a, const OrderFileRow& b) {
        const int c = project::compareListText(textOf(a), textOf(b));
        return ascending ? c < 0 : c > 0;
    });
}

// A fittings name gives fittings only; a floor name, or a wall name without alsoFittings, gives
// panels only. A wall name with alsoFittings reads the order file's summary; its positive link
// names a fittings file number. For example, Hachu file 12 whose link is 5 looks for fittings file
// 5, and takes it only if that file's link is 12. Any file not found or not read leaves panels
// only, with no error.
std::optional<ImportSelection> chooseOrderFile(const fs::path& drawingProject,
                                               std::string_view projectFolderName,
                                               std::string_view fileName, bool alsoFittings) {
    const auto parsed = parseDrawingFileName(fileName);
    if (!parsed)
        return std::nullopt;
    ImportSelection s;
    s.kind = parsed->kind;
    s.drawingProject = drawingProject;
    s.projectFolderName = std::string(projectFolderName);
    if (parsed->kind == ImportKind::Fittings) {
        s.fittingsFileNumber = parsed->number;
        s.what = ImportWhat::FittingsOnly;
        return s;
    }
    s.orderFileNumber = parsed->number;
    s.what = ImportWhat::PanelsOnly;
    if (parsed->kind != ImportKind::Wall || !alsoFittings)
        return s;

    const auto order = findFileNoCase(orderFolder(drawingProject), fileName);
    const auto tail = order ? summaryOf(*order, true) : std::nullopt;
    if (!tail || tail->link <= 0)
        return s;
    const auto fittings = findFileNoCase(orderFolder(drawingProject),
                                         numberedFileName(kFittingsOrderPrefix, tail->link));
    const auto back = fittings ? summaryOf(*fittings, false) : std::nullopt;
    // A fittings file that belongs to another order file is left alone.
    if (back && back->link == parsed->number) {
        s.fittingsFileNumber = tail->link;
        s.what = ImportWhat::Both;
    }
    return s;
}

} // namespace tavel::import
