// The drawing system's binary files, read field by field with every count and length checked
// before it is used.
#include "import/drawing_files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "base/atomic_file.h"

namespace tavel::import {

namespace fs = std::filesystem;
using base::fail;

namespace {

// Every error text starts with the file's name. readSummary passes an empty name because it drops
// the errors.
std::string truncatedMessage(const std::string& fileName) {
    return fileName + " が途中で切れています。";
}

std::string limitMessage(const std::string& fileName, std::string_view what, long long count,
                         int limit) {
    return fileName + " の" + std::string(what) + "（" + std::to_string(count) + "件）が上限の" +
           std::to_string(limit) + "件を超えています。";
}

std::string negativeCountMessage(const std::string& fileName, std::string_view what,
                                 long long count) {
    return fileName + " の" + std::string(what) + "が正しくありません（" + std::to_string(count) +
           "）。";
}

// Walks the bytes of one file; every read says first whether the bytes are there.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : m_bytes(bytes) {}

    // m_pos stays within the size because each take follows a has of the same n. This keeps the
    // subtraction from wrapping, and a huge n simply fails.
    bool has(std::size_t n) const { return n <= m_bytes.size() - m_pos; }
    // take itself checks nothing.
    const Byte* take(std::size_t n) {
        const Byte* p = reinterpret_cast<const Byte*>(m_bytes.data()) + m_pos;
        m_pos += n;
        return p;
    }
    // A text of capacity N takes N + 1 bytes. getString receives the start of that block and N,
    // the same way the record readers pass their fixed offsets.
    bool text(std::size_t capacity, std::string& out) {
        if (!has(capacity + 1))
            return false;
        out = base::getString(take(capacity + 1), capacity);
        return true;
    }
    bool int16(std::int16_t& out) {
        if (!has(2))
            return false;
        out = base::getInt16(take(2));
        return true;
    }
    bool int32(std::int32_t& out) {
        if (!has(4))
            return false;
        out = base::getInt32(take(4));
        return true;
    }
    bool real(double& out) {
        if (!has(8))
            return false;
        out = base::getDouble(take(8));
        return true;
    }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// The header string[23] of an order or fittings file: the version, or nothing when the magic
// or version is not one of ours.
std::optional<DrawingVersion> versionOf(const std::string& header, std::string_view magic) {
    // A header shorter than the magic, or one with another magic, is not of this kind. After the
    // magic, the version text is compared by prefix, kVersion010001 first.
    if (header.size() < magic.size() || header.compare(0, magic.size(), magic) != 0)
        return std::nullopt;
    const std::string_view version = std::string_view(header).substr(magic.size());
    if (version.substr(0, kVersion010001.size()) == kVersion010001)
        return DrawingVersion::V010001;
    if (version.substr(0, kVersion010000.size()) == kVersion010000)
        return DrawingVersion::V010000;
    return std::nullopt;
}

// The index table: a count and that many ints, never used.
base::Status skipIndexTable(Cursor& in, const std::string& fileName) {
    std::int32_t n = 0;
    if (!in.int32(n))
        return fail(truncatedMessage(fileName));
    if (n < 0)
        return fail(negativeCountMessage(fileName, "索引の件数", n));
    // n is at most 2^31 - 1, so n * 4 fits in size_t.
    if (!in.has(static_cast<std::size_t>(n) * 4))
        return fail(truncatedMessage(fileName));
    in.take(static_cast<std::size_t>(n) * 4);
    return {};
}

// The record count M of an order or fittings file, checked against the limit and the bytes
// left; recordSize is the size of one record in the file.
base::Result<int> recordCount(Cursor& in, const std::string& fileName, std::size_t recordSize) {
    std::int32_t m = 0;
    if (!in.int32(m))
        return fail(truncatedMessage(fileName));
    if (m < 0)
        return fail(negativeCountMessage(fileName, "データ件数", m));
    // The limit is tested before the byte check, so an oversized count reports the limit even when
    // the file also ends early.
    if (m > kMaxOrderRecords)
        return fail(limitMessage(fileName, "データ件数", m, kMaxOrderRecords));
    if (!in.has(static_cast<std::size_t>(m) * recordSize))
        return fail(truncatedMessage(fileName));
    return static_cast<int>(m);
}

// The parts both kinds of file share, in the order of each: header, title, dates and index
// table; then the records (count and bytes) and the tail of factory and link.
struct Layout {
    std::string_view magic;
    bool datesBeforeIndex;
    // Fittings records have one size in both versions. Order records are kSize in V010001 files
    // and kOldSize in V010000 files.
    std::size_t recordSize(DrawingVersion v) const {
        if (magic == kFittingsMagic)
            return FittingRecord::kSize;
        return v == DrawingVersion::V010001 ? OrderRecord::kSize : OrderRecord::kOldSize;
    }
};
constexpr Layout kOrderLayout{kOrderMagic, true};
constexpr Layout kFittingsLayout{kFittingsMagic, false};

// Reads up to the record count. Result: the version, or nothing for a file that is not of the
// layout's kind (the cursor then stands anywhere); an error for a file that ends too early.
base::Result<std::optional<DrawingVersion>>
readFront(Cursor& in, const Layout& layout, OrderFileSummary& s, const std::string& fileName) {
    std::string header;
    // The header takes 24 bytes. A shorter file is an error, while a foreign header is a success
    // carrying no version, so callers can tell another file kind from a damaged one.
    if (!in.text(23, header))
        return fail(truncatedMessage(fileName));
    const auto version = versionOf(header, layout.magic);
    if (!version)
        return std::optional<DrawingVersion>();
    s.version = *version;
    if (!in.text(100, s.title))
        return fail(truncatedMessage(fileName));
    // Of the two date reads, only the one the layout selects runs.
    if (layout.datesBeforeIndex && (!in.real(s.created) || !in.real(s.updated)))
        return fail(truncatedMessage(fileName));
    if (auto st = skipIndexTable(in, fileName); !st)
        return fail(st.error());
    if (!layout.datesBeforeIndex && (!in.real(s.created) || !in.real(s.updated)))
        return fail(truncatedMessage(fileName));
    return version;
}

base::Status readTail(Cursor& in, OrderFileSummary& s, const std::string& fileName) {
    if (!in.text(10, s.factoryName) || !in.int32(s.link))
        return fail(truncatedMessage(fileName));
    return {};
}

std::optional<OrderFileSummary> readSummary(std::string_view bytes, const Layout& layout) {
    Cursor in(bytes);
    OrderFileSummary s;
    // An error or a foreign header gives nothing. The records are skipped as one block, and only
    // their presence is checked.
    auto version = readFront(in, layout, s, {});
    if (!version || !*version)
        return std::nullopt;
    std::int32_t m = 0;
    if (!in.int32(m) || m < 0)
        return std::nullopt;
    const std::size_t recordBytes = static_cast<std::size_t>(m) * layout.recordSize(**version);
    if (!in.has(recordBytes))
        return std::nullopt;
    in.take(recordBytes);
    if (!readTail(in, s, {}))
        return std::nullopt;
    return s;
}

} // namespace

std::optional<OrderFileSummary> readOrderFileSummary(std::string_view bytes) {
    return readSummary(bytes, kOrderLayout);
}

std::optional<OrderFileSummary> readFittingsFileSummary(std::string_view bytes) {
    return readSummary(bytes, kFittingsLayout);
}

OrderRecord OrderRecord::fromBytes(const Byte* p) {
    using base::getInt32;
    using base::getString;
    OrderRecord r;
    r.kind = p[1];
    // Each text field spans its capacity plus one byte. For example, seriesName at 3 with capacity
    // 50 covers bytes 3..53, and partCode starts at 54.
    r.seriesName = getString(p + 3, 50);
    r.partCode = getString(p + 54, 10);
    r.width = getInt32(p + 68);
    r.length = getInt32(p + 76);
    r.support = getInt32(p + 80);
    r.thickness = getInt32(p + 84);
    r.sheets1 = getInt32(p + 104);
    r.fashionFlag = getInt32(p + 108);
    r.deliveryNumber = getInt32(p + 116);
    r.drawingNumber = getString(p + 124, 10);
    r.jointCode = getString(p + 135, 10);
    r.positiveLoad = getString(p + 146, 10);
    r.fashionTypeName = getString(p + 168, 20);
    r.border1 = getInt32(p + 192);
    r.border2 = getInt32(p + 196);
    r.pitch1 = getInt32(p + 200);
    r.pitch2 = getInt32(p + 204);
    r.anchor1 = getInt32(p + 208);
    r.anchor2 = getInt32(p + 212);
    r.seriesByte = p[264];
    r.lastOfGroup = p[265] == 1;
    r.flagLA = getInt32(p + 268);
    r.sheets2 = getInt32(p + 276);
    r.pieceKind = getString(p + 348, 2);
    r.negativeLoad = getString(p + 370, 10);
    r.mountingHeight = getString(p + 381, 10);
    r.fixedLoad = getString(p + 392, 10);
    return r;
}
// fixedLoad's 11 bytes lie inside a new record, and mountingHeight ends exactly at kOldSize.
// fixedLoad of an old record therefore comes from the zero bytes that readOrderFile's buffer keeps
// past kOldSize.
static_assert(392 + 11 < OrderRecord::kSize && 381 + 11 == OrderRecord::kOldSize);

FittingRecord FittingRecord::fromBytes(const Byte* p, bool wholeUnits) {
    FittingRecord r;
    r.code = base::getString(p + 208, 10);
    r.name = base::getString(p + 219, 30);
    // V010000 files store whole units, so their quantities are multiplied into 64-bit values: a
    // stored 7 becomes 7000, while a V010001 file's 7 stays 7.
    const std::int64_t scale = wholeUnits ? 1000 : 1;
    r.quantity1 = base::getInt32(p + 280) * scale;
    r.quantity2 = base::getInt32(p + 292) * scale;
    r.lastOfGroup = base::getInt32(p + 296) != 0;
    return r;
}
// Pins kSize at 376 bytes.
static_assert(321 + 5 * 11 == FittingRecord::kSize);

namespace {

// A whole order or fittings file: front, records (each read by readRecord from its bytes in
// the file) and tail, whose link goes to the file's own link field.
template <typename File, typename ReadRecord>
base::Result<File> readWholeFile(std::string_view bytes, const std::string& fileName,
                                 const Layout& layout, ReadRecord readRecord,
                                 std::int32_t File::*link) {
    Cursor in(bytes);
    OrderFileSummary s;
    auto version = readFront(in, layout, s, fileName);
    if (!version)
        return fail(version.error());
    File f;
    // A file of another kind comes back as an empty File with recognised left false, not as an
    // error.
    if (!*version)
        return f;
    const std::size_t size = layout.recordSize(**version);
    // recordCount has already checked that all records are present, so the loop's take calls stay
    // within the bytes.
    auto m = recordCount(in, fileName, size);
    if (!m)
        return fail(m.error());
    f.records.reserve(*m);
    for (int i = 0; i < *m; ++i)
        f.records.push_back(readRecord(in.take(size), size, **version));
    if (auto t = readTail(in, s, fileName); !t)
        return fail(t.error());
    f.recognised = true;
    f.version = s.version;
    f.title = std::move(s.title);
    f.created = s.created;
    f.updated = s.updated;
    f.factoryName = std::move(s.factoryName);
    // The link goes through the member pointer: fittingsFileNumber for order files,
    // wallOrderFileNumber for fittings files.
    f.*link = s.link;
    return f;
}

} // namespace

base::Result<OrderFile> readOrderFile(std::string_view bytes, const std::string& fileName) {
    // One zeroed buffer serves every record of a file. All records of a file share one version, so
    // old records only ever overwrite the first kOldSize bytes and the rest stays zero.
    std::array<Byte, OrderRecord::kSize> record{};
    return readWholeFile(
        bytes, fileName, kOrderLayout,
        [&record](const Byte* p, std::size_t size, DrawingVersion) {
            // An old record is widened with the zero bytes after it in the buffer.
            std::copy_n(p, size, record.begin());
            return OrderRecord::fromBytes(record.data());
        },
        &OrderFile::fittingsFileNumber);
}

base::Result<FittingsFile> readFittingsFile(std::string_view bytes, const std::string& fileName) {
    return readWholeFile(
        bytes, fileName, kFittingsLayout,
        [](const Byte* p, std::size_t, DrawingVersion version) {
            return FittingRecord::fromBytes(p, version == DrawingVersion::V010000);
        },
        &FittingsFile::wallOrderFileNumber);
}

base::Result<std::vector<Delivery>> readDeliveryTable(std::string_view bytes,
                                                      const std::string& fileName) {
    Cursor in(bytes);
    std::int16_t k = 0;
    if (!in.int16(k))
        return fail(truncatedMessage(fileName));
    if (k < 0)
        return fail(negativeCountMessage(fileName, "納入件数", k));
    if (k > kMaxDeliveries)
        return fail(limitMessage(fileName, "納入件数", k, kMaxDeliveries));
    // Each delivery uses 21 + 11 + 6 + 6 = 44 bytes spread over the four columns, so k deliveries
    // need 44 * k bytes after the count. A short file fails in whichever column runs out, and no
    // partial table is returned.
    std::vector<Delivery> table(k);
    // Column by column: all dates, all times, all "ﾋﾗ" values, all "ﾎｺ" values.
    for (Delivery& d : table)
        if (!in.text(20, d.date))
            return fail(truncatedMessage(fileName));
    for (Delivery& d : table)
        if (!in.text(10, d.time))
            return fail(truncatedMessage(fileName));
    for (Delivery& d : table)
        if (!in.text(5, d.flatBed))
            return fail(truncatedMessage(fileName));
    for (Delivery& d : table)
        if (!in.text(5, d.otherTruck))
            return fail(truncatedMessage(fileName));
    return table;
}

base::Result<DrawingHeader> readDrawingHeader(std::string_view bytes, const std::string& fileName) {
    // The whole block must be present before any field is read.
    if (bytes.size() < DrawingHeader::kSize)
        return fail(truncatedMessage(fileName));
    const auto* p = reinterpret_cast<const Byte*>(bytes.data());
    DrawingHeader d;
    // Up to byte 750 the fields lie where the project header has them.
    project::ProjectHeader& h = d.header;
    // The project header's reader fills every field from these bytes. The fields this block holds
    // differently are then overwritten or cleared.
    h = project::ProjectHeader::fromBytes(p);
    h.submissionDate = headerDate(h.submissionDate);
    h.buildingHeight = base::getString(p + 751, 10);
    h.surfaceRoughness = base::getString(p + 775, 10);
    h.baseWindSpeed = base::getString(p + 786, 10);
    h.factoryName.clear();
    h.autoLoadCalculation.clear();
    h.reserved = {};
    // baseFlag is true only when the one-character text at 799 is "1".
    d.baseFlag = base::getString(p + 799, 1) == "1";
    return d;
}

project::Provenance readDrawingId(std::string_view bytes) {
    std::string lines[3];
    std::size_t pos = 0;
    // Reads up to three lines, each ended by CR, LF or CR LF. Missing lines stay empty, and
    // anything after the third line is ignored. An LF followed by a CR ends one line and then
    // yields an empty one.
    for (std::string& line : lines) {
        if (pos >= bytes.size())
            break;
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        line = std::string(bytes.substr(pos, end - pos));
        pos = end;
        if (pos < bytes.size() && bytes[pos] == '\r')
            ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
    }
    return {lines[0], lines[1], lines[2]};
}

std::string headerDate(std::string_view stored) {
    auto pair = [&](std::size_t first) {
        return first < stored.size() ? std::string(stored.substr(first, 2)) : std::string();
    };
    // Takes two characters from each of offsets 0, 4 and 8: "ABxxCDxxEF" gives "ABCDEF". A pair
    // that starts past the end adds nothing, and one that starts at the last character adds one.
    return pair(0) + pair(4) + pair(8);
}

std::string shortDeliveryDate(std::string_view stored) {
    const std::size_t slash = stored.find('/');
    // A "/" at a 1-based position above 3 has at least three characters before it.
    if (slash == std::string_view::npos || slash + 1 <= 3)
        return std::string(stored);
    return std::string(stored.substr(slash - 2));
}

std::string partDeliveryDate(std::string_view date) {
    const std::size_t slash = date.find('/');
    // Without a slash, the last six characters are kept, or the whole of a shorter text: "1234567"
    // gives "234567".
    if (slash == std::string_view::npos)
        return std::string(date.substr(date.size() > 6 ? date.size() - 6 : 0));
    // Takes up to two characters before the slash, two after it and the last two of the text:
    // "ab/cd/ef" gives "abcdef", and "ab/cd" gives "abcdcd".
    const std::size_t from = slash >= 2 ? slash - 2 : 0;
    return std::string(date.substr(from, slash - from)) + std::string(date.substr(slash + 1, 2)) +
           std::string(date.substr(date.size() > 2 ? date.size() - 2 : 0));
}

std::string drawingDateText(double days) {
    // Dates outside 0001-01-01..9999-12-31 are no dates of the drawing system either.
    if (!std::isfinite(days) || days == 0 || days < -693593 || days >= 2958466)
        return "???";
    // Days since 1899-12-30 to a civil date (proleptic Gregorian), the fraction the time;
    // z counts from 0000-03-01 (1970-01-01 is day 25569 of the file and day 719468 here).
    const double wholeDays = std::floor(days);
    const long long z = static_cast<long long>(wholeDays) - 25569 + 719468;
    // Floor division into 400-year eras of 146097 days, so a negative z still leaves doe in
    // 0..146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    // mp counts months from March, so January and February belong to the next civil year.
    if (m <= 2)
        ++y;
    // Minutes are rounded to the nearest: a fraction of 0.5 gives 720, shown as 12:00. A fraction
    // of 0.9999 rounds to 1440 and is held at 1439, shown as 23:59, so 24:00 never appears.
    long long minutes = static_cast<long long>(std::floor((days - wholeDays) * 1440 + 0.5));
    if (minutes >= 1440)
        minutes = 1439;
    char out[64];
    std::snprintf(out, sizeof out, "%04d/%02d/%02d %02d:%02d", static_cast<int>(y),
                  static_cast<int>(m), static_cast<int>(d), static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return out;
}

std::optional<fs::path> findFileNoCase(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    const fs::path exact = folder / fs::path(std::string(name));
    // An exact match wins without listing the folder. If the exact name is a folder, the scan runs
    // instead.
    if (fs::is_regular_file(exact, ec))
        return exact;
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    // std::tolower folds each byte on its own, and in the default C locale only ASCII letters
    // change.
    const std::string wanted = lower(std::string(name));
    fs::directory_iterator it(folder, ec);
    // An unreadable folder gives nothing. An error during the scan stops it and returns any match
    // found so far.
    if (ec)
        return std::nullopt;
    std::optional<fs::path> found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const std::string entry = it->path().filename().string();
        // The first in name order, so that the choice does not depend on the folder's order.
        if (lower(entry) == wanted && it->is_regular_file(ec) &&
            (!found || entry < found->filename().string()))
            found = it->path();
    }
    return found;
}

fs::path orderFolder(const fs::path& drawingProject) {
    return drawingProject / fs::path(std::string(kOrderFolderName));
}

std::string numberedFileName(std::string_view prefix, int number) {
    // ("X", 3) gives "X3.dat", and a negative number keeps its minus sign.
    return std::string(prefix) + std::to_string(number) + ".dat";
}

base::Result<std::optional<std::string>> readDrawingFile(const fs::path& file) {
    std::error_code ec;
    // A missing file is a success with no bytes. An error inside exists also makes it false, so
    // that case counts as missing too.
    if (!fs::exists(file, ec))
        return std::optional<std::string>();
    auto bytes = base::readFile(file);
    // A file that exists but cannot be read is an error.
    if (!bytes)
        return fail(bytes.error());
    return std::optional<std::string>(std::move(*bytes));
}

} // namespace tavel::import
