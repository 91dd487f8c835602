// LZH archives: the level-2 header writer and the libarchive-based reader and extractor.
// Header level 2 keeps folder names in their own extended header, split by 0xFF, so a CP932
// trail byte 0x5C ("ソ", "表") is never mistaken for a folder separator.
#include "project/archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>

#include "base/atomic_file.h"
#include "base/bytes.h"
#include "base/sjis.h"
#include "project/lzh_codec.h"
#include "project/project_files.h"
#include "project/save_transaction.h"

namespace tavel::project {

namespace fs = std::filesystem;
using base::fail;
using base::Result;
using base::Status;

namespace {

std::string shown(const fs::path& path) {
    return path.string();
}

// Splits a CP932 name at single-byte "\" or "/"; a 0x5C inside a double-byte character is
// text, not a separator.
std::vector<std::string> splitCp932Name(const std::string& name) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (base::isLeadByte(c) && i + 1 < name.size()) {
            parts.back() += name.substr(i, 2);
            ++i;
        } else if (c == '\\' || c == '/') {
            parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(c);
        }
    }
    return parts;
}

bool isPlainComponent(const std::string& part) {
    return !part.empty() && part != "." && part != ".." && part.find('\0') == std::string::npos &&
           part.find(static_cast<char>(0xFF)) == std::string::npos;
}

void putLe16(std::string& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void putLe32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct HeaderFields {
    std::string method; // "-lh5-" or "-lh0-"
    std::uint32_t packedSize = 0;
    std::uint32_t originalSize = 0;
    std::uint32_t modified = 0; // Unix time
    std::uint16_t dataCrc = 0;
    std::vector<std::string> folders; // CP932
    std::string fileName;             // CP932
};

// Level-2 header: 24 fixed bytes, then extended headers (each: size of the next one, type,
// data), the whole protected by a CRC-16 in the common extended header.
std::string levelTwoHeader(const HeaderFields& f) {
    std::vector<std::pair<char, std::string>> extended;
    extended.emplace_back('\x00', std::string(2, '\0')); // header CRC, filled in below
    extended.emplace_back('\x01', f.fileName);
    if (!f.folders.empty()) {
        std::string dir;
        for (const auto& part : f.folders)
            dir += part + '\xFF';
        extended.emplace_back('\x02', dir);
    }
    extended.emplace_back('\x40', std::string("\x20\x00", 2)); // MS-DOS attribute: archive

    std::string h(24, '\0');
    h.replace(2, 5, f.method);
    putLe32(h, 7, f.packedSize);
    putLe32(h, 11, f.originalSize);
    putLe32(h, 15, f.modified);
    h[19] = 0x20;
    h[20] = 2;
    putLe16(h, 21, f.dataCrc);
    h[23] = 'M';
    std::size_t crcAt = 0;
    auto appendSize = [&h](std::size_t size) {
        h.append(2, '\0');
        putLe16(h, h.size() - 2, static_cast<std::uint32_t>(size));
    };
    appendSize(3 + extended.front().second.size());
    for (std::size_t i = 0; i < extended.size(); ++i) {
        h += extended[i].first;
        if (i == 0)
            crcAt = h.size();
        h += extended[i].second;
        appendSize(i + 1 < extended.size() ? 3 + extended[i + 1].second.size() : 0);
    }
    // A total size with a zero low byte would read as the end-of-archive mark.
    if ((h.size() & 0xFF) == 0)
        h += '\0';
    putLe16(h, 0, static_cast<std::uint32_t>(h.size()));
    putLe16(h, crcAt, lhaCrc16(h));
    return h;
}

std::uint32_t unixTime(const fs::path& file) {
    std::error_code ec;
    auto t = fs::last_write_time(file, ec);
    if (ec)
        return 0;
    auto sys = std::chrono::file_clock::to_sys(t);
    auto secs = std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
    return secs < 0 ? 0 : static_cast<std::uint32_t>(secs);
}

Result<std::string> readWholeFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return fail("「" + shown(path) + "」が見つかりません。");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail("「" + shown(path) + "」を開けません。");
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return fail("「" + shown(path) + "」を読めません。");
    return data;
}

// libarchive converts CP932 names into the character set of the current locale; a thread
// locale of C.UTF-8 makes that UTF-8 whatever the process locale is (the CLI and the tests
// run in the "C" locale, where every Japanese name would fail).
class Utf8NamesScope {
public:
    Utf8NamesScope() : m_locale(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
        if (m_locale)
            m_previous = uselocale(m_locale);
    }
    ~Utf8NamesScope() {
        if (m_locale) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    Utf8NamesScope(const Utf8NamesScope&) = delete;
    Utf8NamesScope& operator=(const Utf8NamesScope&) = delete;

private:
    locale_t m_locale;
    locale_t m_previous = LC_GLOBAL_LOCALE;
};

struct ReaderDeleter {
    void operator()(struct archive* a) const { archive_read_free(a); }
};
using Reader = std::unique_ptr<struct archive, ReaderDeleter>;

std::string libarchiveMessage(struct archive* a) {
    const char* m = archive_error_string(a);
    return m ? m : "unknown error";
}

std::uint32_t le16(std::string_view b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

std::uint32_t le32(std::string_view b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

// Walks the member headers of an LZH archive without reading their data: each header's size
// and the packed size after it lead to the next one, and a zero byte where a header would begin
// is the end mark. libarchive ends at the first zero byte and at the end of the file alike, so
// a cut archive and one with members after a damaged header would read as shorter, complete
// ones; this walk tells them apart. Levels 0 and 1 count the header from its size byte (level
// 1's extended headers are inside the packed size), levels 2 and 3 give the whole header size.
Status checkArchiveLayout(std::string_view bytes, const fs::path& archive) {
    const std::string name = "圧縮ファイル「" + shown(archive) + "」";
    std::size_t at = 0;
    for (;;) {
        if (at >= bytes.size())
            return fail(name + "は途中で切れています（終わりの印がありません）。");
        if (bytes[at] == '\0') {
            if (at + 1 != bytes.size())
                return fail(name + "の終わりの印の後に " + std::to_string(bytes.size() - at - 1) +
                            " バイトの余分なデータがあります。");
            return {};
        }
        if (bytes.size() - at < 24)
            return fail(name + "は途中で切れています。");
        const int level = static_cast<unsigned char>(bytes[at + 20]);
        std::uint64_t headerSize = 0;
        switch (level) {
        case 0:
        case 1:
            headerSize = static_cast<unsigned char>(bytes[at]) + 2u;
            break;
        case 2:
            headerSize = le16(bytes, at);
            break;
        case 3:
            if (bytes.size() - at < 28)
                return fail(name + "は途中で切れています。");
            headerSize = le32(bytes, at + 24);
            break;
        default:
            return fail(name + "のヘッダの形式（レベル" + std::to_string(level) +
                        "）を読めません。");
        }
        const std::uint64_t next = at + headerSize + le32(bytes, at + 7);
        if (headerSize < 22 || next > bytes.size())
            return fail(name + "は途中で切れています。");
        at = static_cast<std::size_t>(next);
    }
}

Result<Reader> openLzh(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return fail("圧縮ファイル「" + shown(path) + "」が見つかりません。");
    auto bytes = readWholeFile(path);
    if (!bytes)
        return fail(bytes.error());
    if (Status layout = checkArchiveLayout(*bytes, path); !layout)
        return fail(layout.error());
    Reader reader(archive_read_new());
    if (!reader)
        return fail("圧縮ファイルを読む準備ができません。");
    archive_read_support_format_lha(reader.get());
    if (archive_read_set_format_option(reader.get(), "lha", "hdrcharset", "CP932") != ARCHIVE_OK)
        return fail("圧縮ファイルの名前を変換できません。(" + libarchiveMessage(reader.get()) +
                    ")");
    if (archive_read_open_filename(reader.get(), path.c_str(), 64 * 1024) != ARCHIVE_OK)
        return fail("圧縮ファイル「" + shown(path) + "」はLZH形式として読めません。(" +
                    libarchiveMessage(reader.get()) + ")");
    return reader;
}

// Reads the next header; ARCHIVE_EOF gives a null entry.
Result<struct archive_entry*> nextEntry(struct archive* a, const fs::path& path) {
    struct archive_entry* entry = nullptr;
    int r = archive_read_next_header(a, &entry);
    if (r == ARCHIVE_EOF)
        return static_cast<struct archive_entry*>(nullptr);
    if (r < ARCHIVE_WARN)
        return fail("圧縮ファイル「" + shown(path) + "」が壊れています。(" + libarchiveMessage(a) +
                    ")");
    // A warning here is a name that could not be converted: never guess a file name.
    if (r != ARCHIVE_OK || archive_entry_pathname(entry) == nullptr)
        return fail("圧縮ファイル「" + shown(path) + "」の名前を読めません。(" +
                    libarchiveMessage(a) + ")");
    return entry;
}

// The entry's name as relative path parts, or an error for names that would leave the target.
Result<std::vector<std::string>> safeParts(const std::string& name, const fs::path& archive) {
    auto refuse = [&] {
        return fail("圧縮ファイル「" + shown(archive) + "」に展開できない名前「" + name +
                    "」があります。");
    };
    if (name.empty() || name.front() == '/')
        return refuse();
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == "..")
            return refuse();
        if (parts.empty() && part.size() >= 2 && part[1] == ':')
            return refuse(); // a drive letter
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

Status writeEntryData(struct archive* a, const fs::path& target, const fs::path& archive) {
    FILE* out = std::fopen(target.c_str(), "wb");
    if (!out)
        return fail("「" + shown(target) + "」を作れません。");
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    la_int64_t written = 0;
    for (;;) {
        int r = archive_read_data_block(a, &block, &size, &offset);
        if (r == ARCHIVE_EOF)
            break;
        // The data CRC is checked at the end of an entry and reported as a mere warning.
        if (r != ARCHIVE_OK || offset < written) {
            std::fclose(out);
            return fail("圧縮ファイル「" + shown(archive) + "」が壊れています。(" +
                        libarchiveMessage(a) + ")");
        }
        // Sparse gaps do not occur in LZH, but a seek keeps the data where it belongs.
        if (offset > written && std::fseek(out, static_cast<long>(offset), SEEK_SET) != 0) {
            std::fclose(out);
            return fail("「" + shown(target) + "」に書き込めません。");
        }
        if (size > 0 && std::fwrite(block, 1, size, out) != size) {
            std::fclose(out);
            return fail("「" + shown(target) + "」に書き込めません。");
        }
        written = offset + static_cast<la_int64_t>(size);
    }
    if (std::fclose(out) != 0)
        return fail("「" + shown(target) + "」に書き込めません。");
    return {};
}

class TempFolder {
public:
    static Result<TempFolder> make(const fs::path& parent, const std::string& prefix) {
        std::string pattern = (parent / (prefix + "XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            return fail("「" + shown(parent) + "」に作業フォルダを作れません。");
        return TempFolder(pattern);
    }
    TempFolder(TempFolder&& other) noexcept : m_path(std::move(other.m_path)) {
        other.m_path.clear();
    }
    TempFolder& operator=(TempFolder&&) = delete;
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }
    // Keeps the folder on disk (it holds something that could not be put back).
    void keep() { m_path.clear(); }

private:
    explicit TempFolder(fs::path path) : m_path(std::move(path)) {}
    fs::path m_path;
};

Status extractAll(struct archive* a, const fs::path& archive, const fs::path& into) {
    for (;;) {
        auto entry = nextEntry(a, archive);
        if (!entry)
            return fail(entry.error());
        if (*entry == nullptr)
            return {};
        const std::string name = archive_entry_pathname(*entry);
        auto parts = safeParts(name, archive);
        if (!parts)
            return fail(parts.error());
        if (parts->empty())
            continue;
        fs::path target = into;
        for (const auto& part : *parts)
            target /= part;
        std::error_code ec;
        const auto type = archive_entry_filetype(*entry);
        if (type == AE_IFDIR) {
            fs::create_directories(target, ec);
            if (ec)
                return fail("「" + shown(target) + "」を作れません。");
            continue;
        }
        if (type != AE_IFREG)
            return fail("圧縮ファイル「" + shown(archive) + "」の「" + name +
                        "」は通常のファイルではありません。");
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return fail("「" + shown(target.parent_path()) + "」を作れません。");
        if (auto written = writeEntryData(a, target, archive); !written)
            return written;
        if (archive_entry_mtime_is_set(*entry)) {
            auto when = std::chrono::system_clock::from_time_t(archive_entry_mtime(*entry));
            fs::last_write_time(target, std::chrono::file_clock::from_sys(when), ec);
        }
    }
}

// Renames the extracted top-level items into `into`; on a failure midway, what was moved is
// put back so that `into` looks as before.
Status moveIntoPlace(const fs::path& from, const fs::path& into, bool replace) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(from, ec))
        names.push_back(item.path().filename().string());
    if (ec)
        return fail("「" + shown(from) + "」を読めません。");
    if (!replace)
        for (const auto& name : names)
            if (fs::exists(fs::symlink_status(into / name, ec)))
                return fail("「" + shown(into / name) + "」はすでにあります。");
    std::optional<TempFolder> backup;
    struct Moved {
        std::string name;
        bool backedUp;
    };
    std::vector<Moved> moved;
    auto rollBack = [&] {
        std::error_code ignored;
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            fs::rename(into / it->name, from / it->name, ignored);
            if (it->backedUp) {
                fs::rename(backup->path() / it->name, into / it->name, ignored);
                if (ignored)
                    backup->keep();
            }
        }
    };
    for (const auto& name : names) {
        bool existing = fs::exists(fs::symlink_status(into / name, ec));
        if (existing && !replace) {
            rollBack();
            return fail("「" + shown(into / name) + "」はすでにあります。");
        }
        if (existing && !backup) {
            auto made = TempFolder::make(into, ".tavel-replaced-");
            if (!made) {
                rollBack();
                return fail(made.error());
            }
            backup.emplace(std::move(*made));
        }
        if (existing) {
            fs::rename(into / name, backup->path() / name, ec);
            if (ec) {
                rollBack();
                return fail("「" + shown(into / name) + "」を置き換えられません。");
            }
        }
        fs::rename(from / name, into / name, ec);
        if (ec) {
            if (existing) {
                std::error_code back;
                fs::rename(backup->path() / name, into / name, back);
                if (back)
                    backup->keep();
            }
            rollBack();
            return fail("「" + shown(into / name) + "」を置き換えられません。");
        }
        moved.push_back({name, existing});
    }
    return {};
}

} // namespace

Status packArchive(const std::vector<ArchiveMember>& members, const fs::path& archive,
                   ArchiveMethod method) {
    std::string out;
    for (const auto& member : members) {
        auto parts = splitCp932Name(member.name);
        for (const auto& part : parts)
            if (!isPlainComponent(part))
                return fail("圧縮ファイルに入れられない名前です: " + base::toUtf8(member.name));
        auto data = readWholeFile(member.source);
        if (!data)
            return fail(data.error());
        if (data->size() > 0xFFFFFFFFu)
            return fail("「" + shown(member.source) + "」は大きすぎて圧縮できません。");
        HeaderFields fields;
        fields.fileName = parts.back();
        parts.pop_back();
        fields.folders = std::move(parts);
        fields.originalSize = static_cast<std::uint32_t>(data->size());
        fields.modified = unixTime(member.source);
        fields.dataCrc = lhaCrc16(*data);
        std::string packed;
        if (method == ArchiveMethod::Lh5 && !data->empty())
            packed = compressLh5(*data);
        if (!packed.empty() && packed.size() < data->size()) {
            fields.method = "-lh5-";
        } else {
            fields.method = "-lh0-";
            packed = std::move(*data);
        }
        fields.packedSize = static_cast<std::uint32_t>(packed.size());
        out += levelTwoHeader(fields);
        out += packed;
    }
    out += '\0'; // end of archive
    auto written = base::writeFileAtomic(archive, out);
    if (!written)
        return fail("圧縮ファイル「" + shown(archive) + "」を書けません。(" + written.error() +
                    ")");
    return {};
}

Result<std::vector<ArchiveEntry>> listArchive(const fs::path& archive) {
    Utf8NamesScope utf8;
    auto reader = openLzh(archive);
    if (!reader)
        return fail(reader.error());
    std::vector<ArchiveEntry> entries;
    for (;;) {
        auto entry = nextEntry(reader->get(), archive);
        if (!entry)
            return fail(entry.error());
        if (*entry == nullptr)
            break;
        ArchiveEntry e;
        e.name = archive_entry_pathname(*entry);
        e.size = static_cast<std::uint64_t>(std::max<la_int64_t>(0, archive_entry_size(*entry)));
        e.directory = archive_entry_filetype(*entry) == AE_IFDIR;
        e.modified = archive_entry_mtime(*entry);
        entries.push_back(std::move(e));
        if (archive_read_data_skip(reader->get()) < ARCHIVE_WARN)
            return fail("圧縮ファイル「" + shown(archive) + "」が壊れています。(" +
                        libarchiveMessage(reader->get()) + ")");
    }
    return entries;
}

namespace {

// Extracts the whole archive into a work folder inside `into`, lets `accept` judge what came
// out, and only then moves it into place.
Status extractThroughStaging(const fs::path& archive, const fs::path& into, bool replace,
                             const std::function<Status(const fs::path&)>& accept) {
    Utf8NamesScope utf8;
    auto reader = openLzh(archive);
    if (!reader)
        return fail(reader.error());
    auto staging = TempFolder::make(into, ".tavel-unpack-");
    if (!staging)
        return fail(staging.error());
    if (auto done = extractAll(reader->get(), archive, staging->path()); !done)
        return done;
    if (Status accepted = accept(staging->path()); !accepted)
        return accepted;
    return moveIntoPlace(staging->path(), into, replace);
}

Status requireFolder(const fs::path& into) {
    std::error_code ec;
    if (!fs::is_directory(into, ec))
        return fail("展開先のフォルダ「" + shown(into) + "」がありません。");
    return {};
}

} // namespace

Status extractArchive(const fs::path& archive, const fs::path& into, ExtractOptions options) {
    if (Status folder = requireFolder(into); !folder)
        return folder;
    return extractThroughStaging(archive, into, options.replaceExisting,
                                 [](const fs::path&) { return Status{}; });
}

const std::vector<std::string>& projectArchiveFiles() {
    static const std::vector<std::string> files{"Bui.dat",     "BukenData.dat", "Pelta.dat",
                                                "PeltaID.Dat", "PanelCona.dat", "SortChk.Dat"};
    return files;
}

namespace {

// The folder's name as stored in an archive: each character converted to CP932 on its own, so
// that the message can name the first one that has no CP932 form.
Result<std::string> archiveFolderName(const fs::path& folder) {
    const std::string utf8 = folder.filename().string();
    std::string cp932;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        bool wellFormed = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k)
            wellFormed = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        if (!wellFormed) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", lead);
            return fail("フォルダ名のバイト " + std::string(hex) +
                        " はUTF-8の文字ではないため、圧縮できません。");
        }
        const std::string character = utf8.substr(i, length);
        if (character == "\\")
            return fail(
                "フォルダ名「" + utf8 +
                "」の「\\」は圧縮ファイルの中でフォルダの区切りになるため、圧縮できません。");
        const std::string converted = base::toCp932(character);
        if (base::toUtf8(converted) != character)
            return fail("フォルダ名「" + utf8 + "」の「" + character +
                        "」はShift-JISで表せないため、圧縮できません。");
        cp932 += converted;
        i += length;
    }
    if (!isPlainComponent(cp932))
        return fail("フォルダ名「" + utf8 + "」は圧縮できません。");
    return cp932;
}

// A member name as its parts between "/" (the name libarchive gives, UTF-8).
std::vector<std::string> nameParts(const std::string& name) {
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (c == '/')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool isPlainName(const std::string& part) {
    return !part.empty() && part != "." && part != ".." && part.find('\\') == std::string::npos &&
           part.find(':') == std::string::npos;
}

} // namespace

Status packProject(const fs::path& projectFolder, const fs::path& archive) {
    auto folderName = archiveFolderName(projectFolder);
    if (!folderName)
        return fail(folderName.error());
    // An archive holds one whole save, never half of an interrupted one.
    if (Status finished = finishInterruptedSave(projectFolder); !finished)
        return finished;
    std::vector<ArchiveMember> members;
    std::error_code ec;
    for (const auto& file : projectArchiveFiles()) {
        fs::path source = projectFolder / file;
        if (fs::is_regular_file(source, ec))
            members.push_back({*folderName + "\\" + file, source});
    }
    if (members.empty())
        return fail("「" + shown(projectFolder) + "」に圧縮する物件データがありません。");
    return packArchive(members, archive);
}

Result<std::string> projectArchiveFolder(const fs::path& archive) {
    auto entries = listArchive(archive);
    if (!entries)
        return fail(entries.error());
    const std::string name = "圧縮ファイル「" + shown(archive) + "」";
    std::string folder;
    bool hasFile = false;
    for (const ArchiveEntry& entry : *entries) {
        if (auto safe = safeParts(entry.name, archive); !safe)
            return fail(safe.error());
        std::vector<std::string> parts = nameParts(entry.name);
        if (entry.directory && parts.size() > 1 && parts.back().empty())
            parts.pop_back(); // "folder/"
        const bool inFolder = entry.directory ? parts.size() == 1 : parts.size() == 2;
        if (!inFolder || !std::all_of(parts.begin(), parts.end(), isPlainName))
            return fail(name + "の「" + entry.name +
                        "」は物件フォルダの中のファイルではありません。一つの物件の圧縮ファイル"
                        "として展開できません。");
        if (!folder.empty() && parts.front() != folder)
            return fail(name + "には物件フォルダが「" + folder + "」と「" + parts.front() +
                        "」の二つあります。一つの物件の圧縮ファイルとして展開できません。");
        folder = parts.front();
        hasFile = hasFile || !entry.directory;
    }
    if (!hasFile)
        return fail(name + "には物件のファイルがありません。");
    return folder;
}

Status unpackProject(const fs::path& archive, const fs::path& dataFolder, bool replaceExisting) {
    if (Status folder = requireFolder(dataFolder); !folder)
        return folder;
    auto folder = projectArchiveFolder(archive);
    if (!folder)
        return fail(folder.error());
    std::error_code ec;
    const bool exists = fs::exists(fs::symlink_status(dataFolder / *folder, ec));
    if (exists && !replaceExisting)
        return fail("物件「" + *folder + "」はすでに「" + shown(dataFolder) + "」にあります。");
    // A copy without its header would replace a whole project with a few of its files.
    auto holdsHeader = [&](const fs::path& staging) -> Status {
        std::error_code e;
        if (exists && !fs::is_regular_file(staging / *folder / kHeaderFileName, e))
            return fail("圧縮ファイル「" + shown(archive) + "」には物件データ（" +
                        std::string(kHeaderFileName) + "）がないため、物件「" + *folder +
                        "」を置き換えません。");
        return {};
    };
    return extractThroughStaging(archive, dataFolder, replaceExisting, holdsHeader);
}

} // namespace tavel::project
