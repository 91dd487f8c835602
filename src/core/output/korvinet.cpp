// korvinet.dat: groups of tagged records and detail lines as the sender program and the
// maker's system read them. Every width below is one the receiving side counts on.
#include "output/korvinet.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "base/atomic_file.h"
#include "base/bytes.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "output/compile_text.h"
#include "project/project_files.h"

namespace tavel::output {

namespace fs = std::filesystem;

namespace {

// The dealer file is read past its first 4 bytes as one 255-byte record holding five 50-byte texts
// at 0, 51, 102, 153 and 204.
constexpr std::size_t kDealerOffset = 4;
constexpr std::size_t kDealerSize = 255;
// A group whose first line carries this product code switches the writer to the corner layout of
// the width fields.
constexpr std::string_view kCornerLayoutProduct = "0371";

// These function-local statics convert their text to CP932 once, on first use.
const std::string& fullWidthQuote() {
    static const std::string q = base::toCp932("”");
    return q;
}
const std::string& fullWidthSpace() {
    static const std::string s = base::toCp932("　");
    return s;
}
const std::string& onChu() {
    static const std::string s = base::toCp932("御中");
    return s;
}

// Replaces every whole-character occurrence of `from` (never a match that starts on the
// second byte of a double-byte character).
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // Matches are tried only where a character starts, because the loop steps over whole
    // characters. A half-width match can therefore never begin on a trail byte, and ＤＤＤ is
    // replaced as whole full-width characters.
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
            continue;
        }
        const std::size_t n =
            base::isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        out.append(text, i, n);
        i += n;
    }
    return out;
}

std::string yymmdd(const base::DateTime& t) {
    char b[16];
    // Two digits each for the year modulo 100, the month and the day.
    std::snprintf(b, sizeof b, "%02d%02d%02d", t.year % 100, t.month, t.day);
    return b;
}

std::string hhmm(const base::DateTime& t) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d%02d", t.hour, t.minute);
    return b;
}

// "hh:mm" without its colon; a text without a colon as it is.
std::string timeWithoutColon(std::string_view time) {
    if (time.find(':') == std::string_view::npos)
        return std::string(time);
    // Uses fixed positions: "09:30" → "0930".
    return std::string(copyChars(time, 1, 2)) + std::string(copyChars(time, 4, 2));
}

// Characters 1-6, 8-11 and 13-16 of the telephone field, each trimmed, joined by "-".
std::string telephoneText(std::string_view field) {
    // Characters 7 and 12 are skipped as separators: "12    -345 -6789" → "12-345-6789".
    return std::string(trimmed(copyChars(field, 1, 6))) + "-" +
           std::string(trimmed(copyChars(field, 8, 4))) + "-" +
           std::string(trimmed(copyChars(field, 13, 4)));
}

std::string fiveDigitCode(std::string_view code) {
    // "123 " → "00123". A longer code keeps its last 5 bytes.
    return zeroFilled(trimmed(code), 5);
}

// Builds one record line: "&" plus the two-digit tag, then each value in double quotes followed by
// a comma, the last one included. Values go through taggedValue before cutting, so the cut counts
// the converted bytes.
class TaggedRecord {
public:
    explicit TaggedRecord(int tag) { m_text = "&" + digits(tag, 2); }
    // A value cut to at most maxBytes (0: as long as it is).
    TaggedRecord& operator()(std::string_view value, std::size_t maxBytes = 0) {
        std::string v = taggedValue(value);
        if (maxBytes > 0)
            v = base::cutText(v, maxBytes);
        m_text += '"';
        m_text += v;
        m_text += "\",";
        return *this;
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// first and last are inclusive indices into the lines.
struct Group {
    std::size_t first = 0;
    std::size_t last = 0; // the line with the part end mark (or the table's last line)
    std::int64_t quantity = 0;
    std::int64_t litres = 0;
    std::size_t lineCount() const { return last - first + 1; }
};

// A group runs from first to the first line with a part end mark, inclusive, or to the table's
// end. quantity sums each line's quantity, while litres adds one sheet per line without
// multiplying by the quantity. Two lines of quantity 3 and 2 give quantity 5 and lineCount 2.
Group groupFrom(std::span<const CompiledLine> lines, std::size_t first) {
    Group g;
    g.first = first;
    g.last = first;
    for (std::size_t i = first; i < lines.size(); ++i) {
        g.last = i;
        g.quantity += lines[i].quantity;
        g.litres += litresPerSheet(lines[i].width, lines[i].length, lines[i].thickness);
        if (lines[i].endMark == EndMark::PartEnd)
            break;
    }
    return g;
}

class TransmissionWriter {
public:
    explicit TransmissionWriter(const TransmissionSource& source) : m_source(source) {
        // Without a dealer, m_dealer keeps empty fields. With one, "御中" is added to the addressee
        // before the cut to 50 bytes, so a long addressee can lose it.
        if (source.dealer) {
            m_dealer = *source.dealer;
            m_dealer.addressee = base::cutText(m_dealer.addressee + onChu(), 50);
        }
        m_cornerLayout = source.category == project::kCornerCategory;
    }

    // Each group is written as a HDR line, records &01 to &21, its detail lines, then END. END
    // comes before each later group and once at the close, so empty input gives an empty text. The
    // first detail line that fails stops the whole output.
    base::Result<std::string> write(std::span<const CompiledLine> lines) {
        // A detail line is about 90 bytes; the header and records of a group about 1 KB.
        m_out.reserve(lines.size() * 200);
        int groupNumber = 1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A group starts after a part end mark, which is the same rule groupFrom uses to stop,
            // so each header's totals match the lines that follow.
            const bool startsGroup = i == 0 || lines[i - 1].endMark == EndMark::PartEnd;
            if (startsGroup) {
                if (i > 0)
                    line("END     ");
                const Group g = groupFrom(lines, i);
                if (lines[i].productCode == kCornerLayoutProduct)
                    m_cornerLayout = true;
                groupHeader(groupNumber);
                taggedRecords(lines[i], g);
            }
            auto detail = detailLine(lines[i]);
            if (!detail)
                return base::fail(detail.error());
            line(*detail);
            if (lines[i].endMark == EndMark::PartEnd)
                ++groupNumber;
        }
        if (!lines.empty())
            line("END     ");
        // Moving the text out leaves the writer empty. transmissionText builds a fresh writer for
        // every call.
        return std::move(m_out);
    }

private:
    void line(std::string_view text) {
        m_out += text;
        m_out += "\r\n";
    }

    void groupHeader(int groupNumber) {
        // Example: HDR, the date, the time, the order-id setting, four spaces, and then [002] for
        // the second group.
        line("HDR " + yymmdd(m_source.now) + " " + hhmm(m_source.now) + " " +
             m_source.orderIdSetting + "    [" + digits(groupNumber, 3) + "]");
    }

    // Conditions "1" to "3" cut the name to 20 bytes and add a CP932 suffix. Any other condition
    // keeps the whole name.
    std::string projectNameFor(std::string_view condition) const {
        const std::string& name = m_source.header.projectName;
        const char* suffix = condition == "1"   ? " OS長辺"
                             : condition == "2" ? " OS腰壁"
                             : condition == "3" ? " OSまぐさ"
                                                : nullptr;
        if (!suffix)
            return name;
        return base::cutText(name, 20) + base::toCp932(suffix);
    }

    // Every value comes from the group's first line or from the shared header and dealer. The
    // product rule changes copies only, so records 4 and 9 carry the adjusted name and code, while
    // detail lines keep the line's own fields.
    void taggedRecords(const CompiledLine& first, const Group& g) {
        const project::ProjectHeader& h = m_source.header;
        const DealerRecord& d = m_dealer;
        std::string productName = first.productName;
        std::string productCode = first.productCode;
        applyProductRule(productName, productCode, first.thickness, first.positiveLoad,
                         first.negativeLoad);
        const std::string today = yymmdd(m_source.now);

        line(TaggedRecord(1)(d.addressee, 50).text());
        // Record 2 carries the group totals: quantity 5 over 2 lines gives "000005" and "002".
        line(TaggedRecord(2)(h.submissionDate)(m_source.sendFlag)(m_source.sendRc)(first.sendCount)(
                 today)("C001")(digits(g.quantity, 6))(
                 digits(static_cast<std::int64_t>(g.lineCount()), 3))
                 .text());
        line(TaggedRecord(3)(digits(g.litres, 10))(h.projectNameReading).text());
        line(TaggedRecord(4)(productName, 50)(d.dealerCode).text());
        line(TaggedRecord(5)(projectNameFor(first.condition)).text());
        line(TaggedRecord(6)(first.deliveryDate, 20)(timeWithoutColon(first.deliveryTime))(
                 first.truckClassFlatBed)(first.truckClassOther)(first.bareSurface)(first.reversal)(
                 first.unloadingBatten)(h.structureCode)(h.useCode)(h.fireResistance)
                 .text());
        line(TaggedRecord(7)(d.name, 50).text());
        line(TaggedRecord(8)(first.projectCondition, 5)(first.multipleUnloading, 5)("")(d.storeName,
                                                                                        50)
                 .text());
        line(TaggedRecord(9)(productCode, 10)(fiveDigitCode(h.designerCode))(
                 fiveDigitCode(h.contractorCode))(fiveDigitCode(h.builderCode))
                 .text());
        line(TaggedRecord(10)(h.personInChargeReading, 30).text());
        line(TaggedRecord(11)(h.author, 100).text());
        line(TaggedRecord(12)(d.officeCode, 50)(h.postalCode, 10)(telephoneText(h.telephone))
                 .text());
        line(TaggedRecord(13)(h.personInCharge, 30).text());
        line(TaggedRecord(14)(h.projectNumber, 10).text());
        line(TaggedRecord(15)(h.deliveryPlace, 150).text());
        line(TaggedRecord(16)(h.designerName, 30).text());
        line(TaggedRecord(17)(first.type1, 20)(h.faxCode, 10).text());
        line(TaggedRecord(18)(h.contractorName, 30).text());
        line(TaggedRecord(19)(first.type2, 20)(zeroFilled(trimmed(first.mountingHeight), 6))(
                 zeroFilled(trimmed(h.buildingHeight), 2))(h.surfaceRoughness)(h.baseWindSpeed)
                 .text());
        line(TaggedRecord(20)(h.builderName, 30)(first.fixedLoad, 10)(first.condition, 10).text());
        const project::Provenance& p = m_source.provenance;
        // The first value joins the software code, the date code of the two dates, "V" and the
        // version into one quoted text.
        line(TaggedRecord(21)(p.softwareCode + dateCode(first.deliveryDate, h.submissionDate) +
                              "V" + p.version)(p.identifier)(first.orderId)(first.sendCount)
                 .text());
    }

    // Only the light panel and board categories look a type up, and the master is asked with the
    // category plus one. Other categories get 10 spaces. Results are cached per marking, so each
    // marking reaches the master once. A marking with no stock row caches 10 spaces, and a failed
    // lookup aborts without caching.
    base::Result<std::string> typeOf(std::string_view marking) {
        const int c = m_source.category;
        if (c != project::kLightPanelCategory && c != project::kBoardCategory)
            return std::string(10, ' ');
        auto cached = m_types.find(std::string(marking));
        if (cached != m_types.end())
            return cached->second;
        if (!m_source.master)
            return base::fail("マスタデータベースが開かれていません。");
        auto row = m_source.master->stockItemByMarking(c + 1, marking);
        if (!row)
            return base::fail(row.error());
        std::string type = padded(*row ? (*row)->type : std::string(), 10);
        m_types.emplace(std::string(marking), type);
        return type;
    }

    // A piece of kind "1" gets an F marking and fixed loads 1500 and 0000. Conditions "2" and "3"
    // then put W over that first letter. The type is looked up with the changed marking.
    base::Result<std::string> detailLine(const CompiledLine& l) {
        std::string marking = l.markingCode;
        std::string positive = zeroFilled(l.positiveLoad, 4);
        std::string negative = zeroFilled(l.negativeLoad, 4);
        if (l.pieceKind == "1") {
            if (!marking.empty())
                marking[0] = 'F';
            positive = "1500";
            negative = "0000";
        }
        if ((l.condition == "2" || l.condition == "3") && !marking.empty())
            marking[0] = 'W';
        auto type = typeOf(marking);
        if (!type)
            return type;

        std::string d = "$%&";
        d += marking;
        d += positive;
        d += negative;
        d += digits(l.thickness, 3);
        d += digits(l.width, 4);
        // The corner layout writes supportSpanOrWidth2 in this first slot and zeros in the later
        // one; otherwise the slots swap. digits keeps the last 4: 910 → "0910".
        d += m_cornerLayout ? digits(l.supportSpanOrWidth2, 4) : "0000";
        d += digits(l.length, 4);
        d += padded(copyChars(l.jointCode, 1, 2), 2);
        d += digits(l.quantity, 5);
        // An empty reinforcement becomes two spaces. Otherwise it is written as it is.
        d += l.reinforcement.empty() ? "  " : l.reinforcement;
        d += "  ";
        for (std::int32_t v : {l.borderReference, l.borderVariable, l.pitchReference,
                               l.pitchVariable, l.anchorReference, l.anchorVariable})
            d += digits(v, 4);
        d += l.drawingNumber.empty() ? "0" : l.drawingNumber;
        d += "0000";
        d += m_cornerLayout ? "0000" : digits(l.supportSpanOrWidth2, 4);
        d += *type;
        return d;
    }

    const TransmissionSource& m_source;
    DealerRecord m_dealer;
    bool m_cornerLayout = false;
    std::map<std::string, std::string> m_types;
    std::string m_out;
};

} // namespace

// There is no dealer only when the file is not a regular file. A shorter file leaves the bytes
// past its end at zero before the fields are read.
std::optional<DealerRecord> readProjectDealer(const fs::path& projectFolder) {
    const fs::path file = projectFolder / "BDairi.dat";
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::array<base::Byte, kDealerOffset + kDealerSize> bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const base::Byte* r = bytes.data() + kDealerOffset;
    DealerRecord d;
    d.name = base::getString(r, 50);
    d.storeName = base::getString(r + 51, 50);
    d.officeCode = base::getString(r + 102, 50);
    d.dealerCode = base::getString(r + 153, 50);
    d.addressee = base::getString(r + 204, 50);
    return d;
}

// Prefers the header as saved on disk. A missing file or one shorter than a full header falls back
// to the header in memory.
project::ProjectHeader savedHeader(const project::Project& project, const fs::path& projectFolder) {
    std::ifstream in(projectFolder / std::string(project::kHeaderFileName), std::ios::binary);
    project::ProjectHeader::Bytes bytes{};
    if (in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return project::ProjectHeader::fromBytes(bytes.data());
    return project.header();
}

void applyProductRule(std::string& productName, std::string& productCode, std::int32_t thickness,
                      std::string_view positiveLoad, std::string_view negativeLoad) {
    std::int64_t number = 0;
    // The rule applies only to codes that start with "001", parse below 19 and stay within loads
    // of 2400 positive and 1600 negative. "0019" and above, or codes that do not parse, keep their
    // name and code.
    if (productCode.compare(0, 3, "001") != 0 || !base::parseInt(productCode, number) ||
        number >= 19 || base::lenientNumber(positiveLoad) > 2400 ||
        base::lenientNumber(negativeLoad) > 1600)
        return;
    const bool thick = productCode == "0013" || productCode == "0014";
    // Codes "0013" and "0014" need a thickness of 120, and the other matching codes need 100.
    if (thickness != (thick ? 120 : 100))
        return;
    productName = replaceAll(productName, base::toCp932("ＤＤＤ"), base::toCp932("ＤＳ"));
    productName = replaceAll(productName, "DDD", "DS");
    // The code keeps its fourth character: "0013" → "0513".
    productCode = "051" + std::string(copyChars(productCode, 4, 1));
}

// From each date, characters 3-4 and 5-6 are read as numbers. The first is printed as hex with no
// padding and the second as two hex digits, so 1215 in those places gives "C0F". A first value of
// 16 or more takes two hex digits, so the code's length varies.
std::string dateCode(std::string_view deliveryDate, std::string_view submissionDate) {
    std::string code;
    for (std::string_view date : {deliveryDate, submissionDate}) {
        char b[16];
        std::snprintf(b, sizeof b, "%X%02X",
                      static_cast<unsigned>(base::lenientInt(copyChars(date, 3, 2))) & 0xFFu,
                      static_cast<unsigned>(base::lenientInt(copyChars(date, 5, 2))) & 0xFFu);
        code += b;
    }
    return code;
}

// Double-byte characters are copied whole. A quote becomes a full-width quote, and CR LF, a lone
// CR or a lone LF each become one full-width space. This keeps a value inside its quotes and each
// record on one line.
std::string taggedValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (base::isLeadByte(static_cast<unsigned char>(c)) && i + 1 < value.size()) {
            out.append(value, i, 2);
            ++i;
        } else if (c == '"') {
            out += fullWidthQuote();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            out += fullWidthSpace();
        } else {
            out += c;
        }
    }
    return out;
}

base::Result<std::string> transmissionText(std::span<const CompiledLine> lines,
                                           const TransmissionSource& source) {
    return TransmissionWriter(source).write(lines);
}

base::Status writeTransmissionFile(const fs::path& exchangeFolder, std::string_view text) {
    // The file in the exchange folder is replaced through the atomic write, with
    // kTransmissionFileName as its name.
    return base::writeFileAtomic(exchangeFolder / std::string(kTransmissionFileName), text);
}

} // namespace tavel::output
