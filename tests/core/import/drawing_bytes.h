// Hand-built bytes of the drawing system's files for the import tests: fields are put at the
// offsets of the documented layouts, independent of the readers under test.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/sjis.h"

namespace tavel::import::test {

// A growing byte string with little-endian fields.
class Bytes {
public:
    // The low byte goes first. The mask keeps eight bits after promotion to int, so -1 writes FF
    // FF and 22 writes 16 00.
    Bytes& i16(std::int16_t v) {
        m_b.push_back(static_cast<char>(v & 0xFF));
        m_b.push_back(static_cast<char>((v >> 8) & 0xFF));
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        // Shifting the unsigned copy yields the two's-complement bytes of a negative value; 2001
        // writes D1 07 00 00.
        for (int i = 0; i < 4; ++i)
            m_b.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& real(double v) {
        // memcpy copies the double's bit pattern into an integer, whose eight bytes are then
        // written lowest first; this assumes an eight-byte double.
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            m_b.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    // string[capacity] of CP932 bytes: length byte, text, zero fill.
    Bytes& str(std::size_t capacity, std::string_view cp932) {
        // One length byte, then the text, then zeros up to capacity, so str(n, ...) always adds n
        // + 1 bytes; the 23-character header string takes 24. The text must fit both the capacity
        // and a single length byte.
        m_b.push_back(static_cast<char>(cp932.size()));
        m_b.append(cp932);
        m_b.append(capacity - cp932.size(), '\0');
        return *this;
    }
    Bytes& raw(std::string_view bytes) {
        m_b.append(bytes);
        return *this;
    }
    const std::string& bytes() const { return m_b; }
    // These conversions let a Bytes go straight to a reader, as
    // readDeliveryTable(Bytes().i16(22)...) does.
    operator std::string() const { return m_b; }
    operator std::string_view() const { return m_b; }

private:
    std::string m_b;
};

// One fixed-size record with fields put at their offsets.
class Record {
public:
    // The record starts as all zeros, so fields never set read as 0 or as empty strings.
    explicit Record(std::size_t size) : m_b(size, '\0') {}
    Record& byte(std::size_t at, int v) {
        m_b[at] = static_cast<char>(v);
        return *this;
    }
    Record& i32(std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            m_b[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    // No zero fill is written: the bytes after the text stay zero from construction, and the
    // caller's choice of offsets leaves room for each field. Every offset must lie within the
    // record's size.
    Record& str(std::size_t at, std::string_view cp932) {
        m_b[at] = static_cast<char>(cp932.size());
        std::memcpy(&m_b[at + 1], cp932.data(), cp932.size());
        return *this;
    }
    // Returns a prefix of the record, used to cut it to the shorter layout of older files.
    std::string bytes(std::size_t size) const { return m_b.substr(0, size); }
    const std::string& bytes() const { return m_b; }

private:
    std::string m_b;
};

// An order line of 404 bytes with the fields the import reads; texts UTF-8.
struct OrderLine {
    // With these defaults the record check in the import tests finds the line clean under its wall
    // rules: width 600 and length 3000 sit on the pitch of 10, and both anchors are 100.
    int kind = 0;
    std::string series = "ソレア";
    std::string partCode = "V0101";
    int width = 600, length = 3000, support = 0, thickness = 100;
    int sheets1 = 1, fashion = 0, delivery = 1;
    std::string drawing = "";
    std::string joint = "TT";
    std::string positive = "1000";
    std::string fashionType = "";
    int border1 = 0, border2 = 0, pitch1 = 0, pitch2 = 0;
    int anchor1 = 100, anchor2 = 100;
    int seriesByte = 0;
    bool last = false;
    int la = 0, sheets2 = 0;
    std::string piece = "";
    std::string negative = "800";
    std::string height = "12";
    std::string fixed = "";

    std::string bytes() const {
        using base::sj;
        // Series, part code and pattern type go through sj, while the other texts are written as
        // their bytes. Only the field at 392 lies beyond a 392-byte record.
        Record r(404);
        r.byte(1, kind)
            .str(3, sj(series))
            .str(54, sj(partCode))
            .i32(68, width)
            .i32(76, length)
            .i32(80, support)
            .i32(84, thickness)
            .i32(104, sheets1)
            .i32(108, fashion)
            .i32(116, delivery)
            .str(124, drawing)
            .str(135, joint)
            .str(146, positive)
            .str(168, sj(fashionType))
            .i32(192, border1)
            .i32(196, border2)
            .i32(200, pitch1)
            .i32(204, pitch2)
            .i32(208, anchor1)
            .i32(212, anchor2)
            .byte(264, seriesByte)
            .byte(265, last ? 1 : 0)
            .i32(268, la)
            .i32(276, sheets2)
            .str(348, piece)
            .str(370, negative)
            .str(381, height)
            .str(392, fixed);
        return r.bytes();
    }
};

// An order file; version "01.00.00 " writes 392-byte records.
inline std::string orderFile(const std::vector<OrderLine>& lines, std::string_view factory,
                             int fittings = 0, std::string_view version = "01.00.01 ",
                             std::string_view title = "wall") {
    Bytes b;
    // Magic and version share one string. With the length byte at 0, the version starts at byte
    // 15, so byte 22 is the last digit of its third part. The first int after the dates counts the
    // ints that follow before the record count: here 2, then 7 and 8, then the count.
    b.str(23, std::string("SHF-PANEL Hchu") + std::string(version))
        .str(100, base::sj(title))
        .real(39177.5)
        .real(39178.25)
        .i32(2)
        .i32(7)
        .i32(8)
        .i32(static_cast<std::int32_t>(lines.size()));
    // Only version "01.00.00 " keeps the shorter records; every other version string writes 404
    // bytes.
    const std::size_t size = version == "01.00.00 " ? 392 : 404;
    for (const OrderLine& l : lines)
        b.raw(l.bytes().substr(0, size));
    // The trailer holds the factory name and the number of the linked fittings file.
    b.str(10, base::sj(factory)).i32(fittings);
    return b;
}

// A fittings line of 376 bytes.
inline std::string fittingLine(std::string_view code, std::string_view nameUtf8, int q1, int q2,
                               bool last) {
    // The code is at 208, the name at 219, the two quantities at 280 and 292 and the group-end
    // flag at 296; the rest stays zero.
    Record r(376);
    r.str(208, code).str(219, base::sj(nameUtf8)).i32(280, q1).i32(292, q2).i32(296, last ? 1 : 0);
    return r.bytes();
}

inline std::string fittingsFile(const std::vector<std::string>& lines, std::string_view factory,
                                int wallOrder, std::string_view version = "01.00.01 ") {
    Bytes b;
    // Unlike orderFile, the int count and its one int (5) come before the dates. The trailer gives
    // the linked wall order file number.
    b.str(23, std::string("SHF-PANEL Ksyu") + std::string(version))
        .str(100, base::sj("金物"))
        .i32(1)
        .i32(5)
        .real(39177.5)
        .real(39178.25)
        .i32(static_cast<std::int32_t>(lines.size()));
    for (const std::string& l : lines)
        b.raw(l);
    b.str(10, base::sj(factory)).i32(wallOrder);
    return b;
}

struct DeliveryEntry {
    std::string date, time, flat, other;
};

// Columns follow one another, not rows: a 16-bit count, then every date (21 bytes each), every
// time (11), every flat-bed class (6) and every other class (6). One entry therefore takes 44
// bytes.
inline std::string deliveryTable(const std::vector<DeliveryEntry>& entries) {
    Bytes b;
    b.i16(static_cast<std::int16_t>(entries.size()));
    for (const auto& e : entries)
        b.str(20, e.date);
    for (const auto& e : entries)
        b.str(10, e.time);
    for (const auto& e : entries)
        b.str(5, e.flat);
    for (const auto& e : entries)
        b.str(5, e.other);
    return b;
}

// A drawing header of 1028 bytes: the shared fields at the project header's places, the moved
// ones at the drawing system's.
struct DrawingHeaderFields {
    std::string date = "07年04月05"; // string[10]: year, month and day at characters 1-2, 5-6, 9-10
    std::string number = " 12 ";
    std::string name = "ABC邸";
    std::string place = "東京都";
    std::string height = "9";
    std::string roughness = "3";
    std::string windSpeed = "34";
    std::string baseFlag = "1";
    std::string bytes() const {
        using base::sj;
        // "99" at 707 and "S" at 718 are fixed. 707 is the project header's own wind-speed place,
        // which the reader must pass over in favour of 786.
        Record r(1028);
        r.str(0, sj(date))
            .str(11, number)
            .str(123, sj(name))
            .str(325, sj(place))
            .str(707, "99")
            .str(718, "S")
            .str(751, height)
            .str(775, roughness)
            .str(786, windSpeed)
            .str(799, baseFlag);
        return r.bytes();
    }
};

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    // Creates missing folders such as the order subfolder, and binary mode writes CRLF and all
    // other bytes unchanged.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace tavel::import::test
