// Readers and writers of the project folder files. Bui.dat comes in three generations: the
// current one (19-byte header "KORVI BUI" "01.00.01 ", 512-byte records), 01.00.00 (same
// header, 508-byte records) and the oldest (no header, 504-byte records).
#include "project/project_files.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "base/bytes.h"
#include "base/sjis.h"
#include "base/system_error.h"

namespace tavel::project {

namespace fs = std::filesystem;
using base::fail;
using base::Result;
using base::Status;

namespace {

// The file starts with one length byte, then this magic at bytes 1..9 and a version at bytes
// 10..18, which together make the 19-byte header.
constexpr std::string_view kPartsMagic = "KORVI BUI";
constexpr std::string_view kCurrentVersion = "01.00.01 ";
constexpr std::string_view kVersion010000 = "01.00.00 ";
// One length byte, nine bytes of magic and nine of version: 1 + 9 + 9 = 19, the offset of the
// first block in the two headed generations.
constexpr std::size_t kPartsHeaderSize = 19;
// Record size of the 01.00.00 generation; the oldest one below is four bytes shorter still.
constexpr std::size_t kRecord508 = 508;
constexpr std::size_t kRecord504 = 504;
// The oldest file is seven counts and the records, nothing else.
constexpr std::size_t kOldestCountsSize = 4 * kStoredCategoryCount;

// Wraps a path in corner brackets for the Japanese messages built around it.
std::string shown(const fs::path& path) {
    return "「" + path.string() + "」";
}

// The file's bytes, or nullopt when there is no such file.
Result<std::optional<std::string>> readIfPresent(const fs::path& path) {
    // The error_code form keeps fs::status from throwing: a path that does not exist reports
    // not_found, and any other failure leaves a type that is not regular, so it ends as the "not a
    // file" failure.
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return std::optional<std::string>();
    if (status.type() != fs::file_type::regular)
        return fail(shown(path) + "はファイルではありません。");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(shown(path) + "を開けません。");
    // Reads the whole file as raw bytes; no text conversion happens here.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only bad() counts as a failure, because reaching end of file normally sets eof and fail, not
    // bad.
    if (in.bad())
        return fail(shown(path) + "を読めません。");
    return std::optional<std::string>(std::move(bytes));
}

// Walks the blocks of a file: each an int32 count and that many fixed-size records. Checks
// the count against the capacity and the bytes left before any record is read.
class BlockReader {
public:
    // Keeps a view of the bytes, so the string it views must outlive the reader and every span
    // next() returns; the path is copied and used only in messages.
    BlockReader(std::string_view bytes, std::size_t offset, const fs::path& file)
        : m_bytes(bytes), m_offset(offset), m_file(file) {}

    // Where the next block would begin: after the last block read, the end of what a load
    // takes into the tables.
    std::size_t offset() const { return m_offset; }

    // The records of the next block; `category` names it in messages.
    Result<std::span<const Byte>> next(int category, int capacity, std::size_t recordSize) {
        // Subtracting from the size instead of adding to the offset cannot overflow, as long as
        // the offset never passes the size; each advance below is checked first, so it doesn't.
        if (m_bytes.size() - m_offset < 4)
            return truncated();
        std::int32_t count = base::getInt32(bytePtr(m_offset));
        if (count < 0)
            return fail(shown(m_file) + "を読み込めません。区分" + std::to_string(category) +
                        "の件数 " + std::to_string(count) + " が負の数です。");
        // The capacity is the slot count, not the add limit: 201 for parts and 2001 for size
        // records, so a full table read from a file is accepted.
        if (count > capacity)
            return fail(shown(m_file) + "を読み込めません。区分" + std::to_string(category) +
                        "の件数 " + std::to_string(count) + " が上限 " + std::to_string(capacity) +
                        " を超えています。");
        // The count is already limited by the capacity, so the product stays small: 201 records of
        // 512 bytes are 102912 bytes.
        std::size_t size = static_cast<std::size_t>(count) * recordSize;
        // Four bytes are known to remain here, so this subtraction cannot wrap.
        if (m_bytes.size() - m_offset - 4 < size)
            return truncated();
        std::span<const Byte> records(bytePtr(m_offset + 4), size);
        // The offset moves only on success, so after a failed block offset() still points at that
        // block's count.
        m_offset += 4 + size;
        return records;
    }

private:
    const Byte* bytePtr(std::size_t at) const {
        return reinterpret_cast<const Byte*>(m_bytes.data()) + at;
    }
    // Returned through next(), so it becomes the failed Result.
    base::Error truncated() const {
        return fail(shown(m_file) + "を読み込めません。ファイルが途中で切れています。");
    }

    std::string_view m_bytes;
    std::size_t m_offset;
    fs::path m_file;
};

// Writes through base::putInt32, the encoding base::getInt32 reads back in BlockReader::next.
void appendInt32(std::string& out, std::int32_t value) {
    Byte b[4];
    base::putInt32(b, value);
    out.append(reinterpret_cast<const char*>(b), 4);
}

// Writes one block in the form BlockReader::next reads: an int32 count, then the records back to
// back. The string is resized once and each record serialises in place, Record::kSize bytes apart.
template <typename Record> void appendRecords(std::string& out, std::span<const Record> records) {
    appendInt32(out, static_cast<std::int32_t>(records.size()));
    std::size_t at = out.size();
    out.resize(at + records.size() * Record::kSize);
    for (const Record& r : records) {
        r.toBytes(reinterpret_cast<Byte*>(out.data()) + at);
        at += Record::kSize;
    }
}

// The number on the first line of a text file (SortChk.Dat); nullopt when there is none.
std::optional<int> firstLineNumber(const std::string& text) {
    // The first line ends at the first CR or LF, so both CRLF and LF files work.
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line(text.data(), end == std::string::npos ? text.size() : end);
    // Spaces and tabs around the number are dropped before parsing.
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    int value = 0;
    // from_chars takes an optional minus sign and digits. An empty line, a plus sign or a value
    // outside int fails, and anything left after the digits rejects the line: "1\r\n" gives 1, "1
    // x" gives nullopt.
    auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (ec != std::errc() || ptr != line.data() + line.size())
        return std::nullopt;
    return value;
}

// A read error fails. A missing file or a first line that is not a number both give an empty
// optional, and callers fall back to their own default.
Result<std::optional<int>> readSortState(const fs::path& folder) {
    auto text = readIfPresent(folder / kSortStateFileName);
    if (!text)
        return fail(text.error());
    if (!*text)
        return std::optional<int>();
    return firstLineNumber(**text);
}

// Splits on LF and drops one CR before it. A final line break adds no empty line: "a\r\nb\r\n"
// gives {"a", "b"}, and empty text gives no lines.
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// An empty string counts as blank.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Old record offsets → new ones (the 508-byte record; the 504-byte one lacks the last int32).
struct MovedRange {
    std::size_t from, to, size;
};
// Each range copies old bytes to the new offsets. The first three keep their place, and the last
// three move four bytes on, so new bytes 336..339 receive nothing and stay zero. Old bytes
// 210..230 are not here; they are handled as the reversal text.
constexpr MovedRange kConversion[] = {
    {0, 0, 210},     // nine string[20], string[10] at 189, string[9] at 200
    {231, 231, 93},  // string[20], string[4], string[4], string[10], string[50]
    {324, 324, 12},  // three int32
    {336, 340, 100}, // 25 int32
    {436, 440, 33},  // three string[10]
    {472, 476, 36},  // nine int32, the last the sort flag
};
// The old reversal field occupies bytes 210..229; the new one keeps only 210..219, and the zeroed
// bytes after it up to 230 stay empty.
constexpr std::size_t kOldReversalAt = 210;
constexpr std::size_t kOldReversalCapacity = 20;
constexpr std::size_t kNewReversalAt = 210;
constexpr std::size_t kNewReversalCapacity = 10;
// Offset of the sort flag in the new record. Only the 508-byte record carries its own flag; the
// 504-byte one ends before it.
constexpr std::size_t kSortFlagAt = 508;

// ---- what a load leaves unread ----

// The end of the blocks a load reads from offset, or the start of the first block it cannot
// read (a bad count, too few bytes).
std::size_t blocksEnd(std::string_view bytes, std::size_t offset, std::size_t blocks, int capacity,
                      std::size_t recordSize) {
    // An empty path is enough because the error messages are thrown away; only where the walk
    // stops matters.
    BlockReader reader(bytes, offset, {});
    // Stops at the first block that fails, and offset() then still points at that block's count,
    // so everything from it on counts as unread.
    for (std::size_t b = 0; b < blocks; ++b)
        if (!reader.next(0, capacity, recordSize))
            break;
    return reader.offset();
}

// The end of the three lines PeltaID.Dat is read as.
std::size_t provenanceEnd(std::string_view text) {
    // Walks past up to three LF-ended lines. For "A\r\nB\r\nC\r\nX" the end is just after the
    // third LF, leaving one unread byte; with fewer lines the end is the text's size.
    std::size_t end = 0;
    for (int line = 0; line < 3 && end < text.size(); ++line) {
        std::size_t next = text.find('\n', end);
        end = next == std::string_view::npos ? text.size() : next + 1;
    }
    return end;
}

// Declared ahead because it is defined after recognisePartsFile, which sits outside the anonymous
// namespace.
std::size_t partsFileEnd(std::string_view bytes);

// How many bytes of a project file (by name) a load does not take into the tables: what follows
// the last block or record, the blocks from a bad one on, a whole file of a form that is not
// read. Such a file is kept as "<name>.bak" before a save replaces it.
std::size_t unreadBytes(std::string_view name, std::string_view bytes) {
    // A name not listed below keeps the end at the size, so it always reports 0.
    std::size_t end = bytes.size();
    // The header is a single fixed record; only what follows kSize bytes is unread, and min keeps
    // a short file from giving a negative count.
    if (name == kHeaderFileName)
        end = std::min(bytes.size(), ProjectHeader::kSize);
    else if (name == kPartsFileName)
        end = partsFileEnd(bytes);
    else if (name == kCategoryDataFileName)
        end = blocksEnd(bytes, 0, std::size(kCategoryDataBlockCategories), kSizeSlots,
                        CategoryDataRecord::kSize);
    else if (name == kPanelSizesFileName)
        end = blocksEnd(bytes, 0, std::size(kPanelSizeBlockCategories), kSizeSlots,
                        PanelSizeRecord::kSize);
    else if (name == kProvenanceFileName) {
        // Blank lines after the three are no data.
        end = provenanceEnd(bytes);
        // Only blanks after the three lines means nothing is lost, so no backup is made.
        if (bytes.find_first_not_of("\r\n \t", end) == std::string_view::npos)
            return 0;
    }
    return bytes.size() - end;
}

std::string unreadWarning(const fs::path& file, std::size_t unread) {
    return shown(file) + "には読み込まれないデータが " + std::to_string(unread) +
           " バイトあります。元のファイルは次の保存の前に「" + file.filename().string() +
           ".bak」として残します。";
}

// Does nothing without a warnings list; the file is matched by its file name alone, not the full
// path.
void warnUnread(LoadWarnings* warnings, const fs::path& file, std::string_view bytes) {
    if (!warnings)
        return;
    if (std::size_t unread = unreadBytes(file.filename().string(), bytes); unread > 0)
        warnings->push_back(unreadWarning(file, unread));
}

} // namespace

// Needs at least 19 bytes for a header. Byte 0, the length byte, is not checked. A file whose
// magic matches but whose version is neither known one is unrecognised, even if its size would fit
// the oldest form.
PartsFileGeneration recognisePartsFile(std::string_view bytes) {
    if (bytes.size() <= 18)
        return PartsFileGeneration::Unrecognised;
    if (bytes.substr(1, 9) == kPartsMagic) {
        if (bytes.substr(10, 9) == kCurrentVersion)
            return PartsFileGeneration::Current;
        if (bytes.substr(10, 9) == kVersion010000)
            return PartsFileGeneration::V010000;
        return PartsFileGeneration::Unrecognised;
    }
    // The oldest form is accepted by size alone: 28 bytes of counts plus a whole number of
    // 504-byte records, e.g. 28 + 3 × 504 = 1540. The counts themselves are checked only when the
    // blocks are read.
    if (bytes.size() >= kOldestCountsSize && (bytes.size() - kOldestCountsSize) % kRecord504 == 0)
        return PartsFileGeneration::Oldest;
    return PartsFileGeneration::Unrecognised;
}

namespace {

// For the three known generations this is where a load of seven blocks stops, using the same
// capacity and record size as loadParts.
std::size_t partsFileEnd(std::string_view bytes) {
    switch (recognisePartsFile(bytes)) {
    case PartsFileGeneration::Current:
        return blocksEnd(bytes, kPartsHeaderSize, kStoredCategoryCount, kPartSlots,
                         PartRecord::kSize);
    case PartsFileGeneration::V010000:
        return blocksEnd(bytes, kPartsHeaderSize, kStoredCategoryCount, kPartSlots, kRecord508);
    case PartsFileGeneration::Oldest:
        return blocksEnd(bytes, 0, kStoredCategoryCount, kPartSlots, kRecord504);
    case PartsFileGeneration::Unrecognised:
        break;
    }
    // Too short for the header or any record: nothing to lose. Any other form is not read.
    return bytes.size() < kPartsHeaderSize ? bytes.size() : 0;
}

} // namespace

// Starts from a zeroed new record, so any new byte no range reaches stays zero.
PartRecord convertOldPartRecord(const Byte* old, std::size_t oldSize, std::int32_t sortFlag) {
    PartRecord::Bytes converted{};
    for (const auto& range : kConversion) {
        std::size_t size = range.size;
        if (range.from + size > oldSize)
            size = oldSize - range.from; // the 504-byte record ends before the sort flag
        std::memcpy(converted.data() + range.to, old + range.from, size);
    }
    // The reversal shrinks from string[20] to string[10]: its first ten bytes of text.
    std::string reversal = base::getString(old + kOldReversalAt, kOldReversalCapacity);
    // Only the first ten bytes of the old text are kept; putString writes them into the ten-byte
    // field.
    base::putString(converted.data() + kNewReversalAt, kNewReversalCapacity,
                    reversal.substr(0, kNewReversalCapacity));
    // A 508-byte record already copied its own flag in the last range, so only the oldest
    // generation takes the flag passed in.
    if (oldSize == kRecord504)
        base::putInt32(converted.data() + kSortFlagAt, sortFlag);
    return PartRecord::fromBytes(converted.data());
}

// A missing file gives an empty optional, not an error.
Result<std::optional<Provenance>> readProvenanceFile(const fs::path& folder) {
    auto text = readIfPresent(folder / kProvenanceFileName);
    if (!text)
        return fail(text.error());
    if (!*text)
        return std::optional<Provenance>();
    auto lines = textLines(**text);
    // Pads with empty strings when the file has fewer than three lines and drops any lines after
    // the third.
    lines.resize(3);
    return std::optional<Provenance>(Provenance{lines[0], lines[1], lines[2]});
}

fs::path projectFolderPath(const Project& project) {
    // The data folder and folder name are joined with no separator inserted, so the data folder
    // has to end with one itself.
    return fs::path(base::toUtf8(project.dataFolder() + project.folderName()));
}

// Keeps the clock and the save system as references, so both must outlive this object.
ProjectFiles::ProjectFiles(base::Clock& clock, std::string programVersion,
                           MachineAddressSource machineAddress, SaveSystem& system)
    : m_clock(clock), m_programVersion(std::move(programVersion)),
      m_machineAddress(std::move(machineAddress)), m_system(system) {}

// ---- header ----

Status ProjectFiles::loadHeader(Project& project, const fs::path& folder, int sortCheckSetting,
                                LoadWarnings* warnings) const {
    // Runs before any file is read, and its failure ends the load with that status.
    if (Status finished = finishInterruptedSave(folder, m_system); !finished)
        return finished;
    const fs::path file = folder / kHeaderFileName;
    auto bytes = readIfPresent(file);
    if (!bytes)
        return fail(bytes.error());
    // A missing header fails the load, unlike the other files, whose absence means empty tables.
    if (!*bytes)
        return fail(std::string(kHeaderMissingMessage));
    if ((*bytes)->size() < ProjectHeader::kSize)
        return fail(shown(file) + "を読み込めません。ファイルが途中で切れています。");
    // The sort state is read before the project is touched, so every failure above leaves the
    // project as it was.
    auto sortState = readSortState(folder);
    if (!sortState)
        return fail(sortState.error());

    project.header() = ProjectHeader::fromBytes(reinterpret_cast<const Byte*>((*bytes)->data()));
    warnUnread(warnings, file, **bytes);
    // Without a number in SortChk.Dat, a setting of 1 gives 1 and any other setting gives 0; a
    // setting of 2, for example, gives 0.
    project.setSortState(sortState->value_or(sortCheckSetting == 1 ? 1 : 0));
    project.setDisplayName(project.header().projectName);
    // The folder name comes from the header too, so a non-empty project name makes isOpen() true.
    project.setFolderName(project.header().projectName);
    return {};
}

Status ProjectFiles::saveHeader(Project& project, const fs::path& folder) const {
    return save(project, folder, {.header = true});
}

// ---- parts ----

std::string ProjectFiles::partsFileBytes(const Project& project) {
    std::string out;
    // Room for the header and seven full blocks of 200 parts.
    out.reserve(kPartsHeaderSize + kStoredCategoryCount * (4 + kMaxParts * PartRecord::kSize));
    // The length byte is 9 + 9 = 18, the number of header bytes that follow it.
    out += static_cast<char>(kPartsMagic.size() + kCurrentVersion.size());
    out += kPartsMagic;
    out += kCurrentVersion;
    // Only categories 0..6 are written, each with just its records in use; the import snapshot
    // category 7 is never saved.
    for (int c = 0; c < kStoredCategoryCount; ++c)
        appendRecords(out, project.partSlots(c).first(project.partCount(c)));
    return out;
}

Status ProjectFiles::loadParts(Project& project, const fs::path& folder,
                               LoadWarnings* warnings) const {
    // Zeroing first, which is always accepted, means any failure below leaves empty part tables
    // for 0..6; category 7 is not touched.
    for (int c = 0; c < kStoredCategoryCount; ++c)
        (void)project.setPartCount(c, 0);
    if (Status finished = finishInterruptedSave(folder, m_system); !finished)
        return finished;
    const fs::path file = folder / kPartsFileName;
    auto read = readIfPresent(file);
    if (!read)
        return fail(read.error());
    // No file means a project with no parts, and the load succeeds.
    if (!*read)
        return {};
    const std::string& bytes = **read;

    std::size_t offset = kPartsHeaderSize;
    std::size_t recordSize = PartRecord::kSize;
    std::int32_t oldestSortFlag = 0;
    switch (recognisePartsFile(bytes)) {
    case PartsFileGeneration::Current:
        break;
    case PartsFileGeneration::V010000:
        recordSize = kRecord508;
        break;
    // The oldest files keep the sort flag in SortChk.Dat; it goes into every converted record, 0
    // when the file has no number.
    case PartsFileGeneration::Oldest: {
        auto sortState = readSortState(folder);
        if (!sortState)
            return fail(sortState.error());
        oldestSortFlag = sortState->value_or(0);
        offset = 0;
        recordSize = kRecord504;
        break;
    }
    case PartsFileGeneration::Unrecognised:
        // Too short for the header or any record: there are no parts to lose by saving over it.
        if (bytes.size() < kPartsHeaderSize)
            return {};
        // A known magic with an unknown version gets its own message, quoting the version bytes.
        if (bytes.size() > 18 && std::string_view(bytes).substr(1, 9) == kPartsMagic)
            return fail(shown(file) + "は読めない版「" + base::toUtf8(bytes.substr(10, 9)) +
                        "」の形式です。部位データは読み込まれていません。");
        return fail(shown(file) + "の形式を認識できません。部位データは読み込まれていません。");
    }

    // A failing block returns at once, so categories before it keep their records while it and
    // those after stay at 0.
    BlockReader reader(bytes, offset, file);
    for (int c = 0; c < kStoredCategoryCount; ++c) {
        auto block = reader.next(c, kPartSlots, recordSize);
        if (!block)
            return fail(block.error());
        auto slots = project.partSlots(c);
        const int count = static_cast<int>(block->size() / recordSize);
        for (int i = 0; i < count; ++i) {
            const Byte* record = block->data() + static_cast<std::size_t>(i) * recordSize;
            // Current records are read as they are; the two older sizes go through the conversion.
            slots[i] = recordSize == PartRecord::kSize
                           ? PartRecord::fromBytes(record)
                           : convertOldPartRecord(record, recordSize, oldestSortFlag);
        }
        (void)project.setPartCount(c, count);
    }
    warnUnread(warnings, file, bytes);
    return {};
}

// Saving parts also rewrites PeltaID.Dat, as save() below shows.
Status ProjectFiles::saveParts(Project& project, const fs::path& folder) const {
    return save(project, folder, {.parts = true});
}

// ---- size tables ----

std::string ProjectFiles::categoryDataFileBytes(const Project& project) {
    // No header: four blocks in the order of kCategoryDataBlockCategories, each with only the
    // records in use.
    std::string out;
    for (int category : kCategoryDataBlockCategories)
        appendRecords(out, project.categoryDataOf(category));
    return out;
}

// Two blocks, panel category first and corner category second, with no header.
std::string ProjectFiles::panelSizesFileBytes(const Project& project) {
    std::string out;
    for (int category : kPanelSizeBlockCategories)
        appendRecords(out, project.panelSizesOf(category));
    return out;
}

namespace {

// Block b of the file fills slot block b and the count of categories[b]. This pairing holds
// because the category arrays list the blocks in sizeBlockOf order:
// kCategoryDataBlockCategories[2] is the board category, and sizeBlockOf gives it block 2.
template <typename Record, std::size_t N>
Status loadSizeFile(Project& project, const fs::path& file, const int (&categories)[N],
                    std::span<Record> (Project::*slotsOf)(int), LoadWarnings* warnings) {
    // Counts are zeroed before reading, so a missing file or a failed block leaves those blocks
    // empty.
    for (int category : categories)
        (void)project.setSizeCount(category, 0);
    auto read = readIfPresent(file);
    if (!read)
        return fail(read.error());
    if (!*read)
        return {};
    BlockReader reader(**read, 0, file);
    for (std::size_t b = 0; b < N; ++b) {
        auto block = reader.next(categories[b], kSizeSlots, Record::kSize);
        if (!block)
            return fail(block.error());
        std::span<Record> slots = (project.*slotsOf)(static_cast<int>(b));
        const int count = static_cast<int>(block->size() / Record::kSize);
        for (int i = 0; i < count; ++i)
            slots[i] =
                Record::fromBytes(block->data() + static_cast<std::size_t>(i) * Record::kSize);
        (void)project.setSizeCount(categories[b], count);
    }
    warnUnread(warnings, file, **read);
    return {};
}

} // namespace

// kAllCategories loads both files, and a single category loads only its own table. The corner
// category, for example, loads PanelCona.dat alone, while categories 5 and 7 have no table and
// load nothing.
Status ProjectFiles::loadSizeTables(Project& project, const fs::path& folder, int selector,
                                    LoadWarnings* warnings) const {
    if (Status finished = finishInterruptedSave(folder, m_system); !finished)
        return finished;
    auto selected = [selector](SizeTable table) {
        return selector == kAllCategories || sizeBlockOf(selector).table == table;
    };
    // Category data is read first; if it fails, the panel sizes are not read.
    if (selected(SizeTable::CategoryData)) {
        Status loaded = loadSizeFile<CategoryDataRecord>(project, folder / kCategoryDataFileName,
                                                         kCategoryDataBlockCategories,
                                                         &Project::categoryDataSlots, warnings);
        if (!loaded)
            return loaded;
    }
    if (selected(SizeTable::PanelSizes)) {
        Status loaded = loadSizeFile<PanelSizeRecord>(project, folder / kPanelSizesFileName,
                                                      kPanelSizeBlockCategories,
                                                      &Project::panelSizeSlots, warnings);
        if (!loaded)
            return loaded;
    }
    return {};
}

Status ProjectFiles::saveCategoryData(Project& project, const fs::path& folder) const {
    return save(project, folder, {.categoryData = true});
}

Status ProjectFiles::savePanelSizes(Project& project, const fs::path& folder) const {
    return save(project, folder, {.panelSizes = true});
}

// ---- provenance ----

std::string ProjectFiles::provenanceFileBytes(const Provenance& provenance) {
    // Three lines, each ended with CRLF, which textLines reads back as the same three lines.
    return provenance.softwareCode + "\r\n" + provenance.version + "\r\n" + provenance.identifier +
           "\r\n";
}

Result<Provenance> ProjectFiles::readProvenance(const fs::path& folder,
                                                const Provenance& inMemory) const {
    auto stored = readProvenanceFile(folder);
    if (!stored)
        return fail(stored.error());
    Provenance p;
    if (*stored) {
        p = **stored;
        // A file written by this program gets the running program's version; another software's
        // version is kept as stored.
        if (p.softwareCode == kOwnSoftwareCode)
            p.version = m_programVersion;
    } else {
        // A project that has no file yet keeps what it was given in memory (a case's
        // identifier, the drawing system's provenance); a cleared project gets the defaults.
        p = inMemory;
        // The in-memory provenance is kept when it names another software; when it is empty or our
        // own, it takes our code and version.
        if (p.softwareCode.empty() || p.softwareCode == kOwnSoftwareCode) {
            p.softwareCode = std::string(kOwnSoftwareCode);
            p.version = m_programVersion;
        }
    }
    // A blank identifier is made once: the one made for this project a moment ago (when the
    // order database was rebuilt before the save) is the one that is kept.
    if (isBlank(p.identifier) && !isBlank(inMemory.identifier))
        p.identifier = inMemory.identifier;
    // Only when both the stored and the in-memory identifier are blank is a new one made, from the
    // clock and the machine address.
    if (isBlank(p.identifier))
        p.identifier = makeProjectIdentifier(m_clock, m_machineAddress);
    return p;
}

Status ProjectFiles::loadProvenance(Project& project, const fs::path& folder,
                                    LoadWarnings* warnings) const {
    if (Status finished = finishInterruptedSave(folder, m_system); !finished)
        return finished;
    auto provenance = readProvenance(folder, project.provenance());
    if (!provenance)
        return fail(provenance.error());
    project.provenance() = *provenance;
    if (warnings) {
        // The file is read a second time just for the warning; if this read fails, no warning is
        // added and the load still succeeds.
        auto text = readIfPresent(folder / kProvenanceFileName);
        if (text && *text)
            warnUnread(warnings, folder / kProvenanceFileName, **text);
    }
    return {};
}

// ---- whole project ----

Status ProjectFiles::loadProject(Project& project, const fs::path& folder, int sortCheckSetting,
                                 LoadWarnings* warnings) const {
    // Loads in this order and stops at the first failure, keeping whatever the earlier steps
    // loaded; the header comes last.
    if (Status s = loadParts(project, folder, warnings); !s)
        return s;
    if (Status s = loadSizeTables(project, folder, kAllCategories, warnings); !s)
        return s;
    if (Status s = loadProvenance(project, folder, warnings); !s)
        return s;
    return loadHeader(project, folder, sortCheckSetting, warnings);
}

Status ProjectFiles::saveProject(Project& project, const fs::path& folder) const {
    return save(project, folder, SaveSet::tables());
}

// Builds the list of every file first and writes only if all of them could be prepared;
// saveTogether then writes the list as one step.
Status ProjectFiles::save(Project& project, const fs::path& folder, SaveSet set) const {
    if (Status finished = finishInterruptedSave(folder, m_system); !finished)
        return finished;
    std::optional<Provenance> provenance;
    // Provenance is resolved only when parts are saved, because PeltaID.Dat is written together
    // with Bui.dat.
    if (set.parts) {
        auto read = readProvenance(folder, project.provenance());
        if (!read)
            return fail(read.error());
        provenance = *read;
    }
    std::vector<SavedFile> files;
    // Before a file is replaced, the old file is read. If a load would leave any of its bytes
    // unread, its full old content is queued as "<name>.bak" ahead of the new file.
    auto add = [&](std::string_view name, std::string bytes) -> Status {
        // What a load did not take from the file it replaces is kept beside it.
        auto old = readIfPresent(folder / name);
        if (!old)
            return fail(old.error());
        if (*old && unreadBytes(name, **old) > 0)
            files.push_back({std::string(name) + ".bak", std::move(**old)});
        files.push_back({std::string(name), std::move(bytes)});
        return {};
    };
    // Starts as success, so a set with no tables selected prepares no files and still goes through
    // saveTogether.
    Status added;
    if (set.header) {
        auto header = project.header().toBytes();
        added = add(kHeaderFileName,
                    std::string(reinterpret_cast<const char*>(header.data()), header.size()));
        if (added)
            added = add(kSortStateFileName, std::to_string(project.sortState()) + "\r\n");
    }
    if (added && set.parts) {
        added = add(kPartsFileName, partsFileBytes(project));
        if (added)
            added = add(kProvenanceFileName, provenanceFileBytes(*provenance));
    }
    if (added && set.categoryData)
        added = add(kCategoryDataFileName, categoryDataFileBytes(project));
    if (added && set.panelSizes)
        added = add(kPanelSizesFileName, panelSizesFileBytes(project));
    if (!added)
        return added;
    if (Status saved = saveTogether(folder, files, m_system); !saved)
        return saved;
    // The resolved provenance is adopted only after the files are written, so a failed save leaves
    // memory unchanged.
    if (provenance)
        project.provenance() = *provenance;
    ChangedFlags& changed = project.changed();
    // A flag is lowered only for a table that was written: with parts changed and only category
    // data saved, the parts flag stays set. A header save changes no flag.
    changed.parts = changed.parts && !set.parts;
    changed.categoryData = changed.categoryData && !set.categoryData;
    changed.panelSizes = changed.panelSizes && !set.panelSizes;
    return {};
}

} // namespace tavel::project
