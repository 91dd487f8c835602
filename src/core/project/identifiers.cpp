// Compact time codes, order IDs, order keys and the project identifier. The machine part of
// the identifier comes from a network interface address, as the adapter address did.
#include "project/identifiers.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "project/project.h"

namespace tavel::project {

namespace {

// The double modulo keeps the table index in 0..99 even for negative values: 2024 gives 24, and -1
// gives (-1 + 100) % 100 = 99.
char codeChar(int value) {
    int v = ((value % 100) + 100) % 100;
    return kTimeCodeTable[static_cast<std::size_t>(v)];
}

// A file that cannot be opened or is empty yields an empty string. Trailing carriage returns,
// spaces and tabs are stripped so that a line read from a text file compares and parses cleanly.
std::string readFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// Any character that is not a hex digit gives -1, which parseMac takes as a rejection.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "aa:bb:cc:dd:ee:ff"; other lengths (tunnels, InfiniBand) are not adapter addresses here.
std::optional<MachineAddress> parseMac(std::string_view text) {
    if (text.size() != 17)
        return std::nullopt;
    MachineAddress mac{};
    // Each byte takes three characters: two hex digits and a separator. Byte 2, for example, reads
    // text[6] and text[7] and needs ':' at text[8]. The last byte has no separator after it, hence
    // the i < 5 test.
    for (std::size_t i = 0; i < 6; ++i) {
        std::size_t at = i * 3;
        int hi = hexValue(text[at]);
        int lo = hexValue(text[at + 1]);
        if (hi < 0 || lo < 0 || (i < 5 && text[at + 2] != ':'))
            return std::nullopt;
        mac[i] = static_cast<base::Byte>(hi * 16 + lo);
    }
    return mac;
}

// A directory error ends the listing, so a missing folder gives no names and so no address. Names
// are sorted so that the choice does not depend on directory order. The loopback is skipped by
// name, and all-zero addresses are skipped by value.
std::optional<MachineAddress> firstInterfaceAddress(const std::filesystem::path& netFolder) {
    std::error_code ec;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(netFolder, ec), end; !ec && it != end;
         it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name == "lo")
            continue;
        auto mac = parseMac(readFirstLine(netFolder / name / "address"));
        if (mac && std::any_of(mac->begin(), mac->end(), [](base::Byte b) { return b != 0; }))
            return mac;
    }
    return std::nullopt;
}

// FNV-1a: the same text gives the same six bytes on every run and every build.
std::optional<MachineAddress> machineIdHash(const std::filesystem::path& machineIdFile) {
    std::string id = readFirstLine(machineIdFile);
    if (id.empty())
        return std::nullopt;
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : id) {
        h ^= c;
        h *= 1099511628211ull;
    }
    MachineAddress out{};
    // Byte 0 is the lowest 8 bits of the hash, byte 5 bits 40..47; the top two bytes of the hash
    // are dropped.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<base::Byte>(h >> (8 * i));
    return out;
}

} // namespace

// Each field is reduced modulo 100, so only the last two digits of the year count.
std::string compactTimeCode(const base::DateTime& t) {
    return {codeChar(t.year), codeChar(t.month),  codeChar(t.day),
            codeChar(t.hour), codeChar(t.minute), codeChar(t.second)};
}

std::string nowCode(base::Clock& clock) {
    return compactTimeCode(clock.now());
}

// The code is read before the pause, so a caller gets it at once and only the next call waits.
std::string nextClockCode(base::Clock& clock) {
    std::string code = nowCode(clock);
    clock.sleepMs(kCodeSpacingMs);
    return code;
}

std::string orderIdFor(const base::DateTime& now, int category, int index) {
    // Category 2, index 3 gives -2*86400 + 3*3600 = -162000 seconds: two days back, then three
    // hours on.
    std::int64_t shift = -std::int64_t{category} * 86400 + std::int64_t{index} * 3600;
    return compactTimeCode(now.addSeconds(shift));
}

// The held set also takes each code given in this pass. Category 1, index 24 lands on -86400 +
// 24*3600 = 0, the same time as category 0, index 0, so it steps on by an hour.
int fillEmptyOrderIds(Project& project, const base::DateTime& now) {
    std::set<std::string> held = heldOrderIds(project);
    int given = 0;
    for (int c = 0; c < kStoredCategoryCount; ++c) {
        for (int i = 0; i < project.partCount(c); ++i) {
            PartRecord& part = project.part(c, i);
            if (!part.orderId.empty())
                continue;
            base::DateTime t = now.addSeconds(-std::int64_t{c} * 86400 + std::int64_t{i} * 3600);
            std::string code = compactTimeCode(t);
            while (held.contains(code)) {
                t = t.addSeconds(3600);
                code = compactTimeCode(t);
            }
            held.insert(code);
            part.orderId = std::move(code);
            ++given;
        }
    }
    if (given > 0)
        project.changed().parts = true;
    return given;
}

// The default -1 matches no category, so then every part's ID is collected.
std::set<std::string> heldOrderIds(const Project& project, int exceptCategory, int exceptIndex) {
    std::set<std::string> held;
    for (int c = 0; c < kStoredCategoryCount; ++c)
        for (int i = 0; i < project.partCount(c); ++i)
            if (!(c == exceptCategory && i == exceptIndex) && !project.part(c, i).orderId.empty())
                held.insert(project.part(c, i).orderId);
    return held;
}

// The clock pause happens even when the code had to step past held ones. Adding the code to held
// keeps a later call in the same batch off it.
std::string nextFreeClockCode(base::Clock& clock, std::set<std::string>& held) {
    base::DateTime t = clock.now();
    std::string code = compactTimeCode(t);
    while (held.contains(code)) {
        t = t.addSeconds(1);
        code = compactTimeCode(t);
    }
    held.insert(code);
    clock.sleepMs(kCodeSpacingMs);
    return code;
}

std::string orderKey(std::string_view projectIdentifier, std::string_view orderId) {
    // The first 14 characters are the six hex bytes with both dashes, so the key leaves out the
    // identifier's time code. A shorter identifier is taken whole.
    std::string key(projectIdentifier.substr(0, 14));
    key += orderId;
    return key;
}

std::string projectIdentifier(const std::optional<MachineAddress>& address,
                              const base::DateTime& now) {
    if (!address)
        return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string id;
    for (std::size_t i = 0; i < address->size(); ++i) {
        // The high nibble comes first, so byte 0x0A gives "0A"; a dash follows bytes 2 and 5.
        id += kHex[(*address)[i] >> 4];
        id += kHex[(*address)[i] & 0x0F];
        if (i % 3 == 2)
            id += '-';
    }
    return id + compactTimeCode(now);
}

std::string makeProjectIdentifier(base::Clock& clock, const MachineAddressSource& source) {
    return projectIdentifier(source(), clock.now());
}

std::string makeProjectIdentifier(base::Clock& clock) {
    return makeProjectIdentifier(clock, [] { return readMachineAddress(); });
}

std::optional<MachineAddress> readMachineAddress(const std::filesystem::path& netFolder,
                                                 const std::filesystem::path& machineIdFile) {
    // The machine-id hash is read only when no interface gives a usable address.
    if (auto mac = firstInterfaceAddress(netFolder))
        return mac;
    return machineIdHash(machineIdFile);
}

} // namespace tavel::project
