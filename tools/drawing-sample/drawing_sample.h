// Sample drawing data: the files the drawing (CAD) system writes for a drawing project, made up
// for the sample installation, the tests and the benchmark. Every field is put at the offset of
// the drawing system's documented layout; texts are written in CP932.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/sjis.h"

namespace tavel::drawingsample {

namespace fs = std::filesystem;

// Little-endian fields appended to a byte string.
class Writer {
public:
    // Writes the low two bytes of v, least significant first; negative values wrap, e.g. -1 gives
    // FF FF.
    Writer& i16(int v) { return bytes(static_cast<std::uint32_t>(v), 2); }
    Writer& i32(std::int32_t v) { return bytes(static_cast<std::uint32_t>(v), 4); }
    // Copies the bit pattern of the double and writes it least significant byte first, whatever
    // the host's byte order.
    Writer& real(double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            m_b.push_back(static_cast<char>(u >> (8 * i)));
        return *this;
    }
    // string[capacity] from UTF-8 text.
    Writer& text(std::size_t capacity, std::string_view utf8) {
        std::string t = base::cutText(base::toCp932(utf8), capacity);
        m_b.push_back(static_cast<char>(t.size()));
        m_b += t;
        m_b.append(capacity - t.size(), '\0');
        return *this;
    }
    Writer& raw(std::string_view b) {
        m_b += b;
        return *this;
    }
    const std::string& str() const { return m_b; }

private:
    // Emits the n low bytes of v, least significant first.
    Writer& bytes(std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            m_b.push_back(static_cast<char>(v >> (8 * i)));
        return *this;
    }
    std::string m_b;
};

// A fixed-size record filled at offsets.
class Record {
public:
    // The record starts zero-filled, so every offset not set below stays zero.
    explicit Record(std::size_t size) : m_b(size, '\0') {}
    // at() throws std::out_of_range for an offset past the record's size.
    Record& byte(std::size_t at, int v) {
        m_b.at(at) = static_cast<char>(v);
        return *this;
    }
    Record& i32(std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            m_b.at(at + i) = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
        return *this;
    }
    // Same length-byte layout as Writer::text, written in place: the field spans at to at +
    // capacity, and the unused tail keeps the record's zeros.
    Record& text(std::size_t at, std::size_t capacity, std::string_view utf8) {
        const std::string t = base::cutText(base::toCp932(utf8), capacity);
        m_b.at(at) = static_cast<char>(t.size());
        std::memcpy(&m_b.at(at + 1), t.data(), t.size());
        return *this;
    }
    const std::string& str() const { return m_b; }

private:
    std::string m_b;
};

// One panel line of an order file.
struct PanelLine {
    int kind = 0; // 0 ordinary, 1 base slab, 2 partition-type panel
    std::string series = "ソレア";
    std::string partCode;
    int width = 600, length = 3000, support = 0, thickness = 100;
    int sheets1 = 1, sheets2 = 0;
    bool fashion = false;
    std::string fashionType;
    int delivery = 1;
    std::string drawing;
    std::string joint = "TT";
    std::string positive = "1000", negative = "800", fixed;
    std::string height = "6";
    int border1 = 0, border2 = 0, pitch1 = 0, pitch2 = 0;
    int anchor1 = 100, anchor2 = 100;
    bool last = false;
    bool la = false;

    // Builds a 404-byte line; e.g. series takes 3..53 (length byte plus 50) and partCode 54..64.
    std::string bytes(bool oldVersion) const {
        Record r(404);
        r.byte(1, kind)
            .text(3, 50, series)
            .text(54, 10, partCode)
            .i32(68, width)
            .i32(76, length)
            .i32(80, support)
            .i32(84, thickness)
            .i32(104, sheets1)
            .i32(108, fashion ? 1 : 0)
            .i32(116, delivery)
            .text(124, 10, drawing)
            .text(135, 10, joint)
            .text(146, 10, positive)
            .text(168, 20, fashionType)
            .i32(192, border1)
            .i32(196, border2)
            .i32(200, pitch1)
            .i32(204, pitch2)
            .i32(208, anchor1)
            .i32(212, anchor2)
            .byte(265, last ? 1 : 0)
            .i32(268, la ? 1 : 0)
            .i32(276, sheets2)
            .text(370, 10, negative)
            .text(381, 10, height);
        // The older version's line is 392 bytes: everything from offset 392 on, the fixed field,
        // is cut off.
        if (oldVersion)
            return r.str().substr(0, 392);
        // fixed fills 392..402, and byte 403 stays zero.
        r.text(392, 10, fixed);
        return r.str();
    }
};

// A 376-byte fittings line whose only set fields lie between offsets 208 and 299.
struct FittingLine {
    std::string code, name;
    int quantity1 = 0, quantity2 = 0; // whole units in version 01.00.00, else thousandths
    bool last = false;
    std::string bytes() const {
        Record r(376);
        r.text(208, 10, code)
            .text(219, 30, name)
            .i32(280, quantity1)
            .i32(292, quantity2)
            .i32(296, last ? 1 : 0);
        return r.str();
    }
};

// deliveryTable writes these four texts column by column, not entry by entry.
struct Delivery {
    std::string date, time, flatBed, otherTruck;
};

// Serialised into a 1028-byte record.
struct ProjectHeader {
    std::string date = "07年04月05"; // characters 1-2, 5-6 and 9-10: yy, mm, dd
    std::string number = "123";
    std::string author = "作図 太郎";
    std::string name;
    std::string reading;
    std::string place = "東京都江東区新木場1-2-3";
    std::string telephone = "03-1234-5678";
    std::string designer = "青葉設計";
    std::string contractor = "若葉建設";
    std::string builder = "松風工業";
    std::string person = "山田";
    std::string height = "12", roughness = "3", windSpeed = "34";
    bool base = false;

    // The texts at 718, 729 and 740 are constant for every header, and base becomes "1" or "0" in
    // a one-character field at 799.
    std::string bytes() const {
        Record r(1028);
        r.text(0, 10, date)
            .text(11, 10, number)
            .text(22, 100, author)
            .text(123, 100, name)
            .text(224, 100, reading)
            .text(325, 150, place)
            .text(476, 20, telephone)
            .text(552, 30, designer)
            .text(583, 30, contractor)
            .text(614, 30, builder)
            .text(676, 30, person)
            .text(718, 10, "S")
            .text(729, 10, "01")
            .text(740, 10, "03")
            .text(751, 10, height)
            .text(775, 10, roughness)
            .text(786, 10, windSpeed)
            .text(799, 1, base ? "1" : "0");
        return r.str();
    }
};

// Days since 1899-12-30.
constexpr double kCreated = 39177.40625; // 2007-04-05 09:45
constexpr double kUpdated = 39178.6875;  // 2007-04-06 16:30

// The layout is the version tag (24 bytes), title (101), two dates (16), the four fixed ints 3, 1,
// 2, 3, the line count, then the lines, the factory text (11) and fittingsFile; the lines start at
// byte 161.
inline std::string orderFile(std::string_view title, const std::vector<PanelLine>& lines,
                             std::string_view factory, int fittingsFile, bool oldVersion) {
    Writer w;
    // "SHF-PANEL Hchu" (14 characters) plus the 9-character version exactly fill the 23-character
    // capacity; oldVersion also selects the 392-byte line form.
    w.text(23, std::string("SHF-PANEL Hchu") + (oldVersion ? "01.00.00 " : "01.00.01 "))
        .text(100, title)
        .real(kCreated)
        .real(kUpdated)
        .i32(3)
        .i32(1)
        .i32(2)
        .i32(3)
        .i32(static_cast<std::int32_t>(lines.size()));
    for (const PanelLine& l : lines)
        w.raw(l.bytes(oldVersion));
    w.text(10, factory).i32(fittingsFile);
    return w.str();
}

// Unlike orderFile, a zero int comes before the dates, and oldVersion changes only the tag, since
// fittings lines are 376 bytes in either version.
inline std::string fittingsFile(std::string_view title, const std::vector<FittingLine>& lines,
                                std::string_view factory, int wallOrderFile, bool oldVersion) {
    Writer w;
    w.text(23, std::string("SHF-PANEL Ksyu") + (oldVersion ? "01.00.00 " : "01.00.01 "))
        .text(100, title)
        .i32(0)
        .real(kCreated)
        .real(kUpdated)
        .i32(static_cast<std::int32_t>(lines.size()));
    for (const FittingLine& l : lines)
        w.raw(l.bytes());
    w.text(10, factory).i32(wallOrderFile);
    return w.str();
}

// A 2-byte count is followed by all dates (21 bytes each), all times (11), then the two 6-byte
// columns; e.g. two entries give 2 + 42 + 22 + 12 + 12 = 90 bytes.
inline std::string deliveryTable(const std::vector<Delivery>& entries) {
    Writer w;
    w.i16(static_cast<int>(entries.size()));
    for (const auto& e : entries)
        w.text(20, e.date);
    for (const auto& e : entries)
        w.text(10, e.time);
    for (const auto& e : entries)
        w.text(5, e.flatBed);
    for (const auto& e : entries)
        w.text(5, e.otherTruck);
    return w.str();
}

// create_directories throws std::filesystem::filesystem_error when folders cannot be made;
// mkdrawing catches it. trunc makes a rerun replace a file instead of appending.
inline void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The lines of one part group: n lines numbered from 01 with the part code prefix.
inline std::vector<PanelLine> partGroup(const PanelLine& pattern, const std::string& prefix,
                                        int n) {
    // E.g. prefix "V02" and n = 3 give V0201, V0202 and V0203, with last set only on V0203; from
    // 10 on there is no padding (V0210), and n ≤ 0 gives no lines.
    std::vector<PanelLine> lines;
    for (int i = 1; i <= n; ++i) {
        PanelLine l = pattern;
        l.partCode = prefix + (i < 10 ? "0" : "") + std::to_string(i);
        l.last = i == n;
        lines.push_back(l);
    }
    return lines;
}

// The sample drawing project of factory "アサギ": walls (with a gap in the numbering, a
// patterned part and a horizontal part), floors, the fittings that belong to the walls (older
// file version), and a second wall order (older version) whose fittings file names another
// order.
inline void writeSampleProject(const fs::path& folder) {
    const fs::path order = folder / "発注";
    ProjectHeader header;
    header.name = "サンプル邸 新築工事";
    header.reading = "サンプルテイ シンチクコウジ";
    // The header is written here with base false, then changed and written again under the order
    // folder with base true.
    writeFile(folder / "Dairi4.dat", header.bytes());
    writeFile(folder / "PeltaID.Dat", "SHF-PANEL\r\n4.2.0.1\r\n00-1A-2B-3C-4D-5E-SAMPLE\r\n");

    std::vector<PanelLine> walls;
    // v is reused: each push_back copies its current state, so later lines keep earlier settings,
    // e.g. V0104 keeps drawing "1".
    PanelLine v;
    v.partCode = "V0101";
    v.length = 3000;
    v.sheets1 = 6;
    v.drawing = "1";
    walls.push_back(v);
    v.partCode = "V0102";
    v.length = 3200;
    v.sheets1 = 4;
    v.sheets2 = 1;
    v.joint = "TE";
    walls.push_back(v);
    v.partCode = "V0104"; // 03 is left out: the import fills it in
    v.length = 3800;      // anchors too far apart for the span
    v.sheets1 = 2;
    v.sheets2 = 2;
    v.joint = "QQ"; // not a joint of the part's joint type
    v.last = true;
    walls.push_back(v);
    PanelLine f;
    f.fashion = true;
    f.fashionType = "MA-TT01";
    f.border1 = f.border2 = 50;
    f.pitch1 = 200;
    f.pitch2 = 400;
    f.anchor1 = f.anchor2 = 150;
    f.delivery = 2;
    f.sheets1 = 8;
    f.drawing = "2";
    // partGroup sets each part code and last itself, so the pattern's own values for these do not
    // matter.
    for (const PanelLine& l : partGroup(f, "V02", 3))
        walls.push_back(l);
    PanelLine h;
    h.joint = "TL";
    h.width = 600;
    h.length = 3600;
    h.anchor1 = h.anchor2 = 200;
    h.delivery = 2;
    h.height = "9";
    h.sheets1 = 10;
    h.drawing = "3";
    for (const PanelLine& l : partGroup(h, "H03", 2))
        walls.push_back(l);
    // The 1 written after the factory text is orderFile's fittingsFile field.
    writeFile(order / "Hachu4_1.dat", orderFile("外壁 1階・2階", walls, "アサギ", 1, false));
    header.name = "サンプル邸 新築工事 外壁";
    header.base = true;
    writeFile(order / "Dairi4_1.dat", header.bytes());
    // The two entries spell their dates differently, one with slashes and one without.
    writeFile(order / "pelta_1.dat", deliveryTable({{"2007/05/10", "08:30", "11", "04"},
                                                    {"20070517", "13:00", "20", "11"}}));
    // These fittings are written in the older version, where the quantities 24, 48 and 12 are
    // whole units.
    writeFile(order / "KanaSyu4_1.dat", fittingsFile("外壁 取付金物",
                                                     {{"221001", "ライゴウプレート", 24, 2, false},
                                                      {"221011", "セットボルト", 48, 0, true},
                                                      {"221002", "ライゴウプレート", 12, 0, true}},
                                                     "アサギ", 1, true));

    // Only floors set fixed, and they are written in the newer version, the only one whose lines
    // keep that field.
    std::vector<PanelLine> floors;
    PanelLine y;
    y.positive = "0";
    y.negative = "0";
    y.fixed = "1800";
    y.length = 2000;
    y.anchor1 = y.anchor2 = 100;
    y.joint = "TT";
    y.height = "3";
    y.sheets1 = 12;
    for (const PanelLine& l : partGroup(y, "F01", 2))
        floors.push_back(l);
    // The fittings field is 0, and no fittings file is written for the floors.
    writeFile(order / "YHachu4_2.dat", orderFile("2階 床", floors, "アサギ", 0, false));
    writeFile(order / "pelta2_2.dat", deliveryTable({{"2007/05/24", "09:00", "11", "04"}}));

    // The annex lines inherit v's last state (length 3800, joint "QQ", sheets 2 and 2); partGroup
    // replaces the code and last. The older version drops fixed, which v leaves empty.
    std::vector<PanelLine> annex = partGroup(v, "V05", 2);
    writeFile(order / "Hachu4_3.dat", orderFile("附属棟 外壁", annex, "アサギ", 4, true));
    // In the newer version, quantities are thousandths, so 5000 is 5 units; 9 is written as the
    // wall order field.
    writeFile(order / "KanaSyu4_4.dat",
              fittingsFile("別棟 取付金物", {{"221003", "ライゴウプレート", 5000, 0, true}},
                           "アサギ", 9, false));
}

// A drawing project of another factory, which the lists of "アサギ" leave out.
inline void writeOtherFactoryProject(const fs::path& folder) {
    // A header and one order file only, with no delivery table or fittings: V0101 to V0103 with
    // PanelLine's defaults and factory "ミヤビ".
    ProjectHeader header;
    header.name = "ミヤビ倉庫";
    writeFile(folder / "Dairi4.dat", header.bytes());
    PanelLine v;
    writeFile(folder / "発注" / "Hachu4_1.dat",
              orderFile("倉庫 外壁", partGroup(v, "V01", 3), "ミヤビ", 0, false));
}

// A large wall order for the benchmark: parts × linesPerPart lines, every part accepted.
inline void writeLargeProject(const fs::path& folder, int parts, int linesPerPart) {
    ProjectHeader header;
    header.name = "大規模物件";
    writeFile(folder / "Dairi4.dat", header.bytes());
    std::vector<PanelLine> lines;
    PanelLine v;
    // length cycles from 2000 to 3490 in steps of 10 every 150 parts, and parts 0, 7, 14 and so on
    // get joint "QQ".
    for (int p = 0; p < parts; ++p) {
        v.length = 2000 + 10 * (p % 150);
        v.joint = p % 7 == 0 ? "QQ" : "TT";
        // Prefixes are V10, H11, V12 and so on; the letter and number repeat together every 90
        // parts, so with more than 90 parts the part codes repeat.
        const std::string prefix = std::string(1, "VHV"[p % 3]) + std::to_string(10 + p % 90);
        for (const PanelLine& l : partGroup(v, prefix, linesPerPart))
            lines.push_back(l);
    }
    writeFile(folder / "発注" / "Hachu4_1.dat",
              orderFile("大規模 外壁", lines, "アサギ", 0, false));
    writeFile(folder / "発注" / "pelta_1.dat",
              deliveryTable({{"2007/06/01", "08:00", "11", "04"}}));
}

} // namespace tavel::drawingsample
