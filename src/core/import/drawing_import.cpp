// Read panels and read fittings: the rules that turn the drawing system's order lines into
// part records, size records, statuses and marks.
#include "import/drawing_import.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "base/fullwidth.h"
#include "base/numbers.h"
#include "base/sjis.h"
#include "partentry/catalogue.h"
#include "partentry/catalogue_text.h"
#include "partentry/panel_selection.h"

namespace tavel::import {

namespace fs = std::filesystem;
using base::fail;
using project::PanelSizeRecord;
using project::PartRecord;
using project::PartRuleSet;
using project::Project;

namespace {

// Category numbers used with the project's part and size counts and slots; panels and fittings
// keep separate counts and limits.
constexpr int kPanelCategory = project::kPanelCategory;
constexpr int kFittingsCategory = project::kFittingsCategory;
// readDrawingProjectHeader keeps at most this many bytes from the end of the project name, after
// converting the name to full width.
constexpr std::size_t kProjectNameBytes = 32;

// Mark slots of a panel size record, in the order of the list's value columns.
enum Mark {
    // Indexes into RecordCheck::marks. checkRecord never sets the sheets and drawing slots, and
    // readPanels clears those two slots for a part that has no rules.
    kWidthMark = 0,
    kLengthMark = 1,
    kJointMark = 2,
    kSheetsMark = 3,
    kBorder1Mark = 4,
    kBorder2Mark = 5,
    kPitch1Mark = 6,
    kPitch2Mark = 7,
    kDrawingMark = 8,
    kAnchorReferenceMark = 9, // position 2
    kAnchorVariableMark = 10, // position 1
};

// Saturates instead of wrapping. For example, sheets 2147483647 plus 1 gives 2147483647, and a
// value below the int32 range gives its minimum.
std::int32_t clampInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A load or fashion text "read as a number": a whole decimal number, anything else 0.
std::int32_t numberOf(std::string_view text) {
    // The catalogue parser's result is narrowed with the same saturation.
    return clampInt32(partentry::numberOf(text));
}

std::string trimmed(std::string_view text) {
    return std::string(partentry::trimBlanks(text));
}

// The cast through unsigned char keeps bytes above 127, such as CP932 lead and trail bytes, valid
// arguments for std::toupper.
std::string upperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The last maxBytes bytes of a CP932 text, never starting inside a double-byte character.
std::string lastBytes(std::string_view text, std::size_t maxBytes) {
    // Steps forward one character at a time until at most maxBytes remain. For example, a 34-byte
    // text that starts with a single-byte character followed by a double-byte one steps 0→1→3 and
    // keeps 31 bytes, not 32, because cutting at byte 2 would split that character.
    std::size_t start = 0;
    while (text.size() - start > maxBytes)
        start += base::isLeadByte(static_cast<unsigned char>(text[start])) ? 2 : 1;
    return std::string(text.substr(std::min(start, text.size())));
}

// Both bounds are inclusive, so a value equal to low or high passes.
bool inRange(std::int64_t v, std::int64_t low, std::int64_t high) {
    return v >= low && v <= high;
}

// A pitch of 0 (or less) means there is no pitch to keep.
bool multipleOf(std::int64_t v, std::int64_t pitch) {
    // With a pitch of 10, a value of 910 passes and 905 fails. A negative pitch is treated like 0,
    // so any value passes.
    return pitch <= 0 || v % pitch == 0;
}

// Raises a part's status for a record that breaks its rules: 0 to 1, 2 to 3.
void raiseForFailure(std::int32_t& status) {
    // The status works as two flags: 1 means a failure and 2 means marks. Each flag is added at
    // most once per part, so a failure followed by marks goes 0→1→3, and later records leave 3
    // unchanged.
    if (status == 0 || status == 2)
        ++status;
}

// A marked record raises a status of 0 or 1 by 2.
void raiseForMarks(std::int32_t& status, const RecordCheck& check) {
    // Any nonzero slot counts as marked. A status of 2 or 3 already carries the marks flag, so it
    // is not raised again.
    const bool marked =
        std::any_of(check.marks.begin(), check.marks.end(), [](std::int32_t m) { return m != 0; });
    if (marked && (status == 0 || status == 1))
        status += 2;
}

// Gives, for example, "発注/Hachu4_12.dat", the name that error messages show for a file in the
// order folder.
std::string orderFileLabel(std::string_view fileName) {
    return std::string(kOrderFolderName) + "/" + std::string(fileName);
}

// Reads a file of the order folder by its name in any letter case; nullopt when missing.
base::Result<std::optional<std::string>> readOrderFolderFile(const fs::path& drawingProject,
                                                             std::string_view name) {
    // A missing file is a success that holds an empty optional. Read errors are passed on.
    auto file = findFileNoCase(orderFolder(drawingProject), name);
    if (!file)
        return std::optional<std::string>();
    return readDrawingFile(*file);
}

// A file of the order folder through its reader; nullopt when the file is missing.
template <typename File>
base::Result<std::optional<File>>
readOrderFolderFile(const fs::path& drawingProject, const std::string& name,
                    base::Result<File> (*read)(std::string_view, const std::string&)) {
    // This two-argument call resolves to the byte reader above. Errors from either the read or the
    // file reader become this function's error, and the reader receives the folder-qualified label
    // for its messages.
    auto bytes = readOrderFolderFile(drawingProject, name);
    if (!bytes)
        return fail(bytes.error());
    if (!*bytes)
        return std::optional<File>();
    auto file = read(**bytes, orderFileLabel(name));
    if (!file)
        return fail(file.error());
    return std::optional<File>(std::move(*file));
}

// The rule record of an accepted part after the fashion rules are applied.
void applyFashionRules(PartRuleSet& r, const fs::path& programDir,
                       const std::string& fashionTypeName, std::int32_t thickness) {
    // For a patterned part, the limits come from the fashion file, keyed by type name and by
    // thickness as decimal text. If no matching row is found, the selected panel's limits stay and
    // only lengthPitch changes.
    if (r.fashionFlag == 1) {
        const auto fashion = partentry::findFashionRules(
            programDir / partentry::kFashionFile, fashionTypeName, std::to_string(thickness));
        if (fashion) {
            using F = partentry::FashionRules;
            const F& f = *fashion;
            r.maxWidth = numberOf(f[F::MaxWidth]);
            r.minWidth = numberOf(f[F::MinWidth]);
            r.widthPitch = numberOf(f[F::WidthPitch]);
            r.maxBorder = numberOf(f[F::MaxBorder]);
            r.minBorder = numberOf(f[F::MinBorder]);
            r.borderPitch = numberOf(f[F::BorderPitch]);
            r.minHorizontalPitch = numberOf(f[F::MinHorizontalPitch]);
            r.horizontalPitchFixedLength = numberOf(f[F::HorizontalPitchFixedLength]);
            r.minHorizontalPitchLessBorder = numberOf(f[F::MinPitchLessBorder]);
            r.borderMode = numberOf(f[F::BorderMode]);
            r.pitchMode = numberOf(f[F::PitchMode]);
            r.fashionCode = base::cutText(f.fashionCode, 10);
        }
        r.lengthPitch = 10;
    } else {
        r.lengthPitch = 10;
        r.widthPitch = 10;
        r.maxBorder = 0;
        r.minBorder = 0;
        r.borderPitch = 0;
        r.minHorizontalPitch = 0;
        r.horizontalPitchFixedLength = 0;
        r.minHorizontalPitchLessBorder = 0;
        r.pitchMode = 0;
        r.fashionCode = "0";
    }
    // checkRecord marks both borders when the length is below twice their sum. For example,
    // borders 300 and 250 with length 1000 give 1000 < 1100, so both are marked.
    r.borderVariable = 2;
}

// One delivery entry by its 1-based number; empty when the table has none.
Delivery deliveryOf(const std::vector<Delivery>& table, std::int32_t number) {
    // A delivery number of 0, a negative number, or one past the table gives an empty entry.
    // makePart then leaves the delivery date unset and the time and truck texts empty.
    if (number < 1 || number > static_cast<std::int32_t>(table.size()))
        return {};
    return table[number - 1];
}

// The part record of a new part group, from its first record.
struct NewPart {
    // accepted means selectPanelForImport found rules. readPanels fails every record of a part
    // that was not accepted and marks every slot except sheets and drawing.
    PartRecord record;
    bool accepted = false;
};

NewPart makePart(const OrderRecord& r, const Delivery& delivery, const Project& project,
                 ImportKind kind, bool baseFlag, const ImportSources& sources) {
    // The drawing's product description is resolved against the master panel products into a
    // product code, names and flags. The mode is the import kind as an int.
    partentry::DrawingProduct drawn;
    drawn.seriesName = r.seriesName;
    drawn.kind = r.kind;
    drawn.patterned = r.fashionFlag != 0;
    drawn.fashionTypeName = r.fashionTypeName;
    drawn.la = r.flagLA != 0;
    drawn.thickness = r.thickness;
    drawn.mode = static_cast<int>(kind);
    const partentry::NamedProduct named =
        partentry::nameDrawingProduct(drawn, sources.master.panelProducts);

    NewPart out;
    PartRecord& p = out.record;
    p.partName = r.partCode;
    // partDeliveryDate receives the date already shortened by readPanels. For example, "07/04/05"
    // gives "070405".
    if (!delivery.date.empty())
        p.deliveryDate = partDeliveryDate(delivery.date);
    p.deliveryTime = delivery.time;
    p.productCode = named.productCode;
    p.mountingHeight = r.mountingHeight;
    p.type1 = named.fashionTypeName;
    p.truckClassFlatBed = delivery.flatBed;
    p.truckClassOther = delivery.otherTruck;
    p.multipleUnloading = named.multipleUnloading;
    p.reversal = named.reversal;
    p.projectCondition = named.projectCondition;
    p.productName = named.productName;
    p.bareSurface = baseFlag ? 1 : 0;
    // Load texts that are not whole decimal numbers give 0. For wall files readPanels clears
    // fixedLoad, so walls always get a fixed load of 0.
    p.allowablePositiveLoad = numberOf(r.positiveLoad);
    p.allowableNegativeLoad = numberOf(r.negativeLoad);
    p.fixedLoad = numberOf(r.fixedLoad);
    p.thickness = r.thickness;
    p.sendCount = 0;
    p.rules.fashionFlag = named.fashionFlag;
    // readDrawingProjectHeader sets the sort state to 1 before any part is made.
    p.sortFlag = project.sortState();

    // When rules are found, assigning them replaces the fashionFlag set above, so
    // applyFashionRules goes by the flag of the selected rules. The flag from the named product
    // survives only for a part that has no rules.
    auto rules = partentry::selectPanelForImport(
        sources.programDir, project.header().factoryName, named.productCode, r.partCode,
        r.positiveLoad, r.negativeLoad, r.fixedLoad, std::to_string(r.thickness));
    if (rules) {
        p.rules = *rules;
        applyFashionRules(p.rules, sources.programDir, r.fashionTypeName, r.thickness);
        out.accepted = true;
    }
    // These two fields are set whether or not the part was accepted. readPanels then raises the
    // status record by record.
    p.rules.reinforcement = "ST";
    p.status = 0;
    return out;
}

// The size record of one order line, without its marks.
base::Result<PanelSizeRecord> sizeRecordOf(const OrderRecord& r, int partIndex,
                                           const std::string& fileLabel) {
    // The order file's anchor1 is the variable side and anchor2 the reference side, hence the
    // crossed assignment below. The quantity adds both sheet counts in 64 bits before saturating.
    PanelSizeRecord s;
    s.width = r.width;
    s.length = r.length;
    s.supportSpanOrWidth2 = r.support;
    s.quantity = clampInt32(std::int64_t{r.sheets1} + r.sheets2);
    s.borderReference = r.border1;
    s.borderVariable = r.border2;
    s.pitchReference = r.pitch1;
    s.pitchVariable = r.pitch2;
    s.anchorReference = r.anchor2;
    s.anchorVariable = r.anchor1;
    s.ownerPartIndex = partIndex;
    // A blank drawing number gives 0. Any other text that does not parse as an integer makes the
    // whole import fail with a message naming the file.
    const std::string drawing = trimmed(r.drawingNumber);
    std::int64_t number = 0;
    if (!drawing.empty() && !base::parseInt(drawing, number))
        return fail(fileLabel + " の図面番号 '" + base::toUtf8(r.drawingNumber) +
                    "' は整数ではありません。");
    s.drawingNumber = clampInt32(number);
    s.jointCode = r.jointCode;
    s.pieceKind = base::cutText(r.pieceKind, 2);
    return s;
}

// Rows of a category that a new set of records would take, checked against the limits.
base::Status checkRoom(const Project& project, int category, std::size_t parts, std::size_t sizes,
                       const std::string& fileLabel) {
    // Existing rows plus the new ones are compared with the limits. For example, 195 parts plus 7
    // new groups gives 202 > 201 and the import is refused. readPanels and readFittings call this
    // before writing any row, so a refused file leaves the category unchanged.
    const std::size_t partTotal = project.partCount(category) + parts;
    if (partTotal > static_cast<std::size_t>(kMaxImportedParts))
        return fail(fileLabel + " の部位数（" + std::to_string(partTotal) + "件）が上限の" +
                    std::to_string(kMaxImportedParts) + "件を超えています。");
    const std::size_t sizeTotal = project.sizeCount(category) + sizes;
    if (sizeTotal > static_cast<std::size_t>(kMaxImportedSizes))
        return fail(fileLabel + " のデータ件数（" + std::to_string(sizeTotal) + "件）が上限の" +
                    std::to_string(kMaxImportedSizes) + "件を超えています。");
    return {};
}

// Characters 4-5 of a part code as a number, when they are one.
std::optional<int> sequenceNumber(const std::string& partCode) {
    // Characters 4-5 are substr(3, 2). For example, "W0112" gives the text "12". Codes shorter
    // than five bytes, or whose two characters do not parse, have no number.
    if (partCode.size() < 5)
        return std::nullopt;
    std::int64_t n = 0;
    if (!base::parseInt(std::string_view(partCode).substr(3, 2), n))
        return std::nullopt;
    return static_cast<int>(n);
}

// Pads to two digits but never cuts: 7 gives "07" and 123 gives "123".
std::string twoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

} // namespace

// Collects the panel product list, the fittings product and the joint table. Joint column names
// are upper-cased and the "ID" column is skipped. Each remaining column keeps its non-blank cells,
// trimmed. Columns whose names match after upper-casing share one list.
base::Result<ImportMaster> readImportMaster(const project::MasterDb& master) {
    ImportMaster m;
    auto products = master.products(1);
    if (!products)
        return fail(products.error());
    for (const project::Product& p : *products)
        m.panelProducts.push_back({p.code, p.fashionFlag, p.projectCondition});
    auto fittings = master.product(7, kFittingsProductCode);
    if (!fittings)
        return fail(fittings.error());
    m.fittingsProduct = *fittings;
    auto joints = master.jointCheck();
    if (!joints)
        return fail(joints.error());
    for (std::size_t c = 0; c < joints->columns.size(); ++c) {
        const std::string column = upperAscii(joints->columns[c]);
        if (column == "ID")
            continue;
        std::vector<std::string>& codes = m.jointCodes[column];
        for (const auto& row : joints->rows)
            if (c < row.size() && !trimmed(row[c]).empty())
                codes.push_back(trimmed(row[c]));
    }
    return m;
}

// Returns true when the joint should be marked. That happens when the joint type is blank, when
// its column is missing, or when the column lacks the code. A blank code is never held, so it is
// always marked.
bool jointMarked(const ImportMaster& master, std::string_view jointType,
                 std::string_view fashionCode, std::string_view jointCode) {
    const std::string code = trimmed(jointCode);
    auto holds = [&](const std::string& column) {
        auto it = master.jointCodes.find(upperAscii(column));
        return it != master.jointCodes.end() && !code.empty() &&
               std::find(it->second.begin(), it->second.end(), code) != it->second.end();
    };
    const std::string type = base::toUtf8(trimmed(jointType));
    if (type.empty() || !holds(type))
        return true;
    // The column "N1" lists the joints that patterned panels of fashion code N1 allow, as the
    // panel size entry reads it: a joint missing there is marked.
    if (trimmed(fashionCode) == "N1")
        return !holds("N1");
    return false;
}

// fails and marks are separate. A range or pitch miss on width or length both fails and marks. An
// anchor failure counts only when both anchors are in range. A band hit fails but sets no mark.
// Anchor mode 1 fails unless exactly one anchor is set, and mode 3 fails when both are 0.
RecordCheck checkRecord(const OrderRecord& r, const PartRuleSet& rules, bool joint) {
    RecordCheck c;
    auto mark = [&c](Mark m) { c.marks[m] = 1; };
    const std::int64_t width = r.width, length = r.length;
    const std::int64_t a1 = r.anchor1, a2 = r.anchor2;
    const bool both0 = a1 == 0 && a2 == 0;
    const bool bothSet = a1 != 0 && a2 != 0;

    const bool widthFails =
        !inRange(width, rules.minWidth, rules.maxWidth) || !multipleOf(width, rules.widthPitch);
    const bool lengthFails = !inRange(length, rules.minLength, rules.maxLength) ||
                             !multipleOf(length, rules.lengthPitch);
    const bool anchorsInRange = inRange(a1, rules.anchorMin, rules.anchorMax) &&
                                inRange(a2, rules.anchorMin, rules.anchorMax);
    const bool anchorsFail =
        rules.anchorMode != 0 && anchorsInRange &&
        ((rules.anchorMode == 1 && (both0 || bothSet)) || (rules.anchorMode == 3 && both0));
    const bool bandFails =
        rules.anchorBandMode == 1 && (inRange(a1, rules.anchorBandMin, rules.anchorBandMax) ||
                                      inRange(a2, rules.anchorBandMin, rules.anchorBandMax));
    c.fails = widthFails || lengthFails || anchorsFail || bandFails;

    if (widthFails)
        mark(kWidthMark);
    if (lengthFails)
        mark(kLengthMark);

    // An anchor outside its range marks only its own side and skips every other anchor check.
    // Otherwise, unless the band mode is 2, anchors not on a multiple of 5 and a support span
    // outside its limits are marked.
    if (rules.anchorMode != 0) {
        const bool out1 = !inRange(a1, rules.anchorMin, rules.anchorMax);
        const bool out2 = !inRange(a2, rules.anchorMin, rules.anchorMax);
        if (out1 || out2) {
            // An anchor out of its range is the one thing marked about the anchors.
            if (out1)
                mark(kAnchorVariableMark);
            if (out2)
                mark(kAnchorReferenceMark);
        } else {
            // Mode 2 only marks when the anchors are not both set; it never fails the record.
            const bool both = (rules.anchorMode == 1 && (both0 || bothSet)) ||
                              (rules.anchorMode == 2 && !bothSet) ||
                              (rules.anchorMode == 3 && both0);
            if (rules.anchorBandMode != 2) {
                if (a1 % 5 != 0)
                    mark(kAnchorVariableMark);
                if (a2 % 5 != 0)
                    mark(kAnchorReferenceMark);
                // For example, length 3000 with anchors 300 and 400 gives a span of 2300. With a
                // maxSupportSpan of 2000, both sides are marked. Lengths up to 1000 use the second
                // minimum span.
                const std::int64_t span = length - a1 - a2;
                const std::int64_t minSpan =
                    length <= 1000 ? rules.minSupportSpan2 : rules.minSupportSpan1;
                if (span > rules.maxSupportSpan || span < minSpan) {
                    mark(kAnchorVariableMark);
                    mark(kAnchorReferenceMark);
                }
            }
            if (both) {
                mark(kAnchorVariableMark);
                mark(kAnchorReferenceMark);
            }
        }
    }

    // Border checks run only in border mode 1. Each border must be within its limits and on its
    // pitch, and a pitch of 0 or less skips the pitch test.
    if (rules.borderMode == 1) {
        auto borderBad = [&](std::int64_t b) {
            return !inRange(b, rules.minBorder, rules.maxBorder) ||
                   (rules.borderPitch > 0 && b % rules.borderPitch != 0);
        };
        if (borderBad(r.border1))
            mark(kBorder1Mark);
        if (borderBad(r.border2))
            mark(kBorder2Mark);
        if (length < (std::int64_t{r.border1} + r.border2) * rules.borderVariable) {
            mark(kBorder1Mark);
            mark(kBorder2Mark);
        }
    }

    // For example, length 3000, pitches 600 and 600 and a fixed length of 455 give 1800 % 455 =
    // 435, so both pitches are marked.
    if (rules.pitchMode != 0) {
        const std::int64_t p1 = r.pitch1, p2 = r.pitch2;
        const std::int64_t fixed = rules.horizontalPitchFixedLength;
        // Without a fixed length there is nothing the pitches could be a multiple of.
        if (p1 != 0 && p2 != 0 && fixed != 0 && (length - p1 - p2) % fixed != 0) {
            mark(kPitch1Mark);
            mark(kPitch2Mark);
        }
        // A pitch equal to its border is allowed. Otherwise the pitch must exceed its border by
        // the minimum. For example, pitch 400, border 300 and a minimum of 150 give 100 < 150, so
        // the pitch is marked.
        if (p1 != r.border1 && p1 - r.border1 < rules.minHorizontalPitchLessBorder)
            mark(kPitch1Mark);
        if (p2 != r.border2 && p2 - r.border2 < rules.minHorizontalPitchLessBorder)
            mark(kPitch2Mark);
    }

    if (joint)
        mark(kJointMark);
    return c;
}

// Within a group, a jump in the sequence number inserts copies of the later record for each
// missing number, with sheets1 set to 0 and not marked last. For example, W0101 then W0104 gets
// W0102 and W0103 in between. Copies keep only the first three characters of the code plus the two
// digits. A group end or a code without a number stops filling, and numbers that go down insert
// nothing.
std::vector<OrderRecord> fillSequenceGaps(const std::vector<OrderRecord>& records) {
    std::vector<OrderRecord> out;
    out.reserve(records.size());
    std::optional<int> previous;
    for (const OrderRecord& r : records) {
        const std::optional<int> number = sequenceNumber(r.partCode);
        if (previous && number && *number > *previous + 1) {
            for (int missing = *previous + 1; missing < *number; ++missing) {
                OrderRecord copy = r;
                copy.lastOfGroup = false;
                copy.sheets1 = 0;
                copy.partCode = r.partCode.substr(0, 3) + twoDigits(missing);
                out.push_back(std::move(copy));
            }
        }
        out.push_back(r);
        previous = r.lastOfGroup ? std::nullopt : number;
    }
    return out;
}

// The header is cleared except for the factory name, and the provenance is reset, before anything
// is read. So when no header file exists, the project keeps a blank header and the import still
// goes on. Wall and floor imports first try the numbered header file in the order folder, and
// fittings imports go straight to the project header file.
base::Status readDrawingProjectHeader(Project& project, const ImportSelection& selection,
                                      bool& baseFlag) {
    project::ProjectHeader& h = project.header();
    const std::string factory = h.factoryName;
    h = project::ProjectHeader{};
    h.factoryName = factory;
    h.autoLoadCalculation = "0";
    project.provenance() = project::Provenance{};
    baseFlag = false;

    std::optional<std::string> bytes;
    std::string label;
    if (selection.kind != ImportKind::Fittings) {
        const std::string name = numberedFileName(
            selection.kind == ImportKind::Wall ? kWallHeaderPrefix : kFloorHeaderPrefix,
            selection.orderFileNumber);
        auto read = readOrderFolderFile(selection.drawingProject, name);
        if (!read)
            return fail(read.error());
        bytes = std::move(*read);
        label = orderFileLabel(name);
    }
    // An empty file is treated like a missing one. The label is changed so that a read error names
    // the file actually read.
    if (!bytes || bytes->empty()) {
        auto file = findFileNoCase(selection.drawingProject, kProjectHeaderFileName);
        bytes.reset();
        if (file) {
            auto read = readDrawingFile(*file);
            if (!read)
                return fail(read.error());
            bytes = std::move(*read);
        }
        label = std::string(kProjectHeaderFileName);
    }
    if (bytes && !bytes->empty()) {
        auto drawn = readDrawingHeader(*bytes, label);
        if (!drawn)
            return fail(drawn.error());
        h = drawn->header;
        // The factory name and the automatic load setting are put back because the drawing header
        // leaves them empty.
        h.factoryName = factory;
        h.autoLoadCalculation = "0";
        baseFlag = drawn->baseFlag;
    }

    // The ID file is looked up in the project folder itself, not in the order folder.
    if (auto file = findFileNoCase(selection.drawingProject, kDrawingIdFileName)) {
        auto text = readDrawingFile(*file);
        if (!text)
            return fail(text.error());
        if (*text)
            project.provenance() = readDrawingId(**text);
    }

    // A name of 20 double-byte characters (40 bytes) keeps its last 16 characters.
    h.projectName = lastBytes(base::toFullWidth(h.projectName), kProjectNameBytes);
    h.projectNumber = trimmed(h.projectNumber);
    project.setSortState(1);
    return {};
}

// The header is read first, so a missing order file still replaces the header and then returns
// success with no parts. Gap filling runs before the group and row counts, so inserted records
// count toward the size limit.
base::Status readPanels(Project& project, const ImportSelection& selection,
                        const ImportSources& sources) {
    bool baseFlag = false;
    if (auto s = readDrawingProjectHeader(project, selection, baseFlag); !s)
        return s;

    const bool floor = selection.kind == ImportKind::Floor;
    const std::string name =
        numberedFileName(floor ? kFloorOrderPrefix : kWallOrderPrefix, selection.orderFileNumber);
    const std::string label = orderFileLabel(name);
    auto read = readOrderFolderFile(selection.drawingProject, name, readOrderFile);
    if (!read)
        return fail(read.error());
    if (!*read)
        return {};
    OrderFile* file = &**read;
    if (!floor)
        for (OrderRecord& r : file->records)
            r.fixedLoad.clear();
    const std::vector<OrderRecord> records = fillSequenceGaps(file->records);

    std::vector<Delivery> deliveries;
    const std::string deliveryName = numberedFileName(
        floor ? kFloorDeliveryPrefix : kWallDeliveryPrefix, selection.orderFileNumber);
    auto table = readOrderFolderFile(selection.drawingProject, deliveryName, readDeliveryTable);
    if (!table)
        return fail(table.error());
    if (*table) {
        deliveries = std::move(**table);
        // Dates are shortened once here. makePart later turns each into the yymmdd delivery date.
        for (Delivery& d : deliveries)
            d.date = shortDeliveryDate(d.date);
    }

    // A part starts at the first record and after each record marked last of its group.
    std::size_t groups = 0;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (i == 0 || records[i - 1].lastOfGroup)
            ++groups;
    if (auto s = checkRoom(project, kPanelCategory, groups, records.size(), label); !s)
        return s;

    const ImportKind kind = floor ? ImportKind::Floor : ImportKind::Wall;
    // Starts one below the current count so that the first increment lands on the next free slot.
    // The count is raised right after each part is written, so part() can be looked up below.
    int partIndex = project.partCount(kPanelCategory) - 1;
    bool accepted = false;
    std::vector<std::string> partJointCodes;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const OrderRecord& r = records[i];
        if (i == 0 || records[i - 1].lastOfGroup) {
            NewPart part = makePart(r, deliveryOf(deliveries, r.deliveryNumber), project, kind,
                                    baseFlag, sources);
            ++partIndex;
            project.part(kPanelCategory, partIndex) = std::move(part.record);
            accepted = part.accepted;
            (void)project.setPartCount(kPanelCategory, partIndex + 1);
        }
        PartRecord& part = project.part(kPanelCategory, partIndex);
        auto size = sizeRecordOf(r, partIndex, label);
        if (!size)
            return fail(size.error());
        RecordCheck check;
        // A part without rules gets every record failed and marked except the sheets and drawing
        // slots, so its status goes 0→1→3.
        if (accepted) {
            check = checkRecord(r, part.rules,
                                jointMarked(sources.master, part.rules.jointType,
                                            part.rules.fashionCode, r.jointCode));
        } else {
            check.fails = true;
            check.marks.fill(1);
            check.marks[kSheetsMark] = 0;
            check.marks[kDrawingMark] = 0;
        }
        if (check.fails)
            raiseForFailure(part.status);
        raiseForMarks(part.status, check);
        size->marks = check.marks;
        // Size rows are appended after the existing ones, and each row's owner index points at the
        // current part.
        const int slot = project.sizeCount(kPanelCategory);
        project.panelSizeSlots(0)[slot] = std::move(*size);
        (void)project.setSizeCount(kPanelCategory, slot + 1);
    }
    return {};
}

base::Status readFittings(Project& project, const ImportSelection& selection,
                          const ImportSources& sources) {
    const std::string name = numberedFileName(kFittingsOrderPrefix, selection.fittingsFileNumber);
    const std::string label = orderFileLabel(name);
    auto read = readOrderFolderFile(selection.drawingProject, name, readFittingsFile);
    if (!read)
        return fail(read.error());
    if (!*read || (*read)->records.empty())
        return {};
    const FittingsFile* file = &**read;
    bool baseFlag = false;
    if (auto s = readDrawingProjectHeader(project, selection, baseFlag); !s)
        return s;

    // Only whole groups are taken: lines after the last group end belong to no part.
    std::size_t taken = 0, groups = 0;
    for (std::size_t i = 0; i < file->records.size(); ++i)
        if (file->records[i].lastOfGroup) {
            taken = i + 1;
            ++groups;
        }
    if (auto s = checkRoom(project, kFittingsCategory, groups, taken, label); !s)
        return s;

    // Copied into each new group. When the master has no fittings product, the name, flag and
    // condition stay empty.
    PartRecord groupPart;
    groupPart.productCode = std::string(kFittingsProductCode);
    if (const auto& product = sources.master.fittingsProduct) {
        groupPart.productName = base::cutText(product->name, 50);
        groupPart.rules.fashionFlag = product->fashionFlag;
        groupPart.projectCondition = base::cutText(product->projectCondition, 4);
    }
    bool groupOpen = false;
    for (std::size_t i = 0; i < taken; ++i) {
        const FittingRecord& f = file->records[i];
        // Each group opens a part at its first line. The group closes at a line marked last of
        // group.
        if (!groupOpen) {
            const int index = project.partCount(kFittingsCategory);
            project.part(kFittingsCategory, index) = groupPart;
            (void)project.setPartCount(kFittingsCategory, index + 1);
            groupOpen = true;
        }
        project::CategoryDataRecord item;
        item.productCode = std::string(kFittingsProductCode);
        item.markingCode = f.code;
        item.productName = f.name;
        item.ownerPartIndex = project.partCount(kFittingsCategory) - 1;
        // Thousandths rounded up to whole pieces.
        const std::int64_t total = f.quantity1 + f.quantity2;
        // Rounds toward positive infinity, so 2500 gives 3, 3000 gives 3 and -2500 gives -2.
        item.quantity = clampInt32(total >= 0 ? (total + 999) / 1000 : -((-total) / 1000));
        const int slot = project.sizeCount(kFittingsCategory);
        project.categoryDataSlots(3)[slot] = std::move(item);
        (void)project.setSizeCount(kFittingsCategory, slot + 1);
        if (f.lastOfGroup)
            groupOpen = false;
    }
    return {};
}

// The factory name is kept through every header reset. When both panels and fittings are read, a
// non-empty fittings file reads the header again after the panels. The first failure discards the
// whole project.
base::Result<Project> readDrawingData(const std::string& factoryName,
                                      const ImportSelection& selection,
                                      const ImportSources& sources) {
    Project project;
    project.header().factoryName = factoryName;
    if (selection.readsPanels())
        if (auto s = readPanels(project, selection, sources); !s)
            return fail(s.error());
    if (selection.readsFittings())
        if (auto s = readFittings(project, selection, sources); !s)
            return fail(s.error());
    return project;
}

} // namespace tavel::import
