/*
 * Builds the print compilation lines of panel parts. printCompilationParts picks the part indexes,
 * and printCompilation collects each chosen part's panel size records in record order. For each
 * record it finds the index of its merged piece, which gives the marking code, and turns the
 * record into a PrintLine. PrintLine::toBytes lays the row number over the compiled line's bytes.
 * Every part's first line except the first written part's carries the part-start mark, and one
 * closing line ends a non-empty list.
 */
#include "output/print_compilation.h"

#include "base/bytes.h"
#include "base/sjis.h"
#include "output/compile.h"
#include "output/compile_text.h"

namespace tavel::output {

namespace {

using project::PanelSizeRecord;
using project::PartRecord;

// toBytes writes here after CompiledLine::toBytes, so the row number overwrites whatever the
// compiled layout held at this offset.
constexpr std::size_t kRowNumberOffset = 380;

// Only the first character changes, and an empty code comes back empty. For example, "A012" with
// 'F' gives "F012".
std::string withFirst(std::string code, char first) {
    if (!code.empty())
        code[0] = first;
    return code;
}

PrintLine lineOf(const PartRecord& part, const PanelSizeRecord& piece, std::string markingCode) {
    PrintLine p;
    CompiledLine& l = p.line;
    // The 'W' step below runs after this one, so a piece of kind "1" in a part of condition 2 or 3
    // ends up with 'W'.
    if (trimmed(piece.pieceKind) == "1")
        markingCode = withFirst(markingCode, 'F');
    if (part.condition == "2" || part.condition == "3")
        markingCode = withFirst(markingCode, 'W');
    l.markingCode = markingCode;
    l.projectCondition = part.projectCondition;
    l.orderId = part.orderId;
    l.bareSurface = std::to_string(part.bareSurface);
    l.type1 = part.type1;
    l.type2 = part.type2;
    l.width = piece.width;
    l.length = piece.length;
    l.supportSpanOrWidth2 = piece.supportSpanOrWidth2;
    l.thickness = part.thickness;
    l.quantity = piece.quantity;
    l.drawingNumber = std::to_string(piece.drawingNumber);
    l.jointCode = base::cutText(piece.jointCode, 10);
    l.positiveLoad = std::to_string(part.allowablePositiveLoad);
    l.negativeLoad = std::to_string(part.allowableNegativeLoad);
    l.fixedLoad = std::to_string(part.fixedLoad);
    l.borderReference = piece.borderReference;
    l.borderVariable = piece.borderVariable;
    l.pitchReference = piece.pitchReference;
    l.pitchVariable = piece.pitchVariable;
    l.anchorReference = piece.anchorReference;
    l.anchorVariable = piece.anchorVariable;
    l.sendCount = base::cutText(part.partName, 10);
    l.condition = part.condition;
    l.pieceKind = piece.pieceKind;
    p.rowNumber = piece.rowNumber;
    return p;
}

} // namespace

CompiledLine::Bytes PrintLine::toBytes() const {
    CompiledLine::Bytes bytes = line.toBytes();
    base::putInt32(bytes.data() + kRowNumberOffset, rowNumber);
    return bytes;
}

std::vector<int> printCompilationParts(const project::Project& project, bool allParts,
                                       std::span<const int> markedList) {
    const int count = project.partCount(project::kPanelCategory);
    return partsToCompile(count, markedList, allParts ? count : -1);
}

std::vector<PrintLine> printCompilation(const project::Project& project, std::span<const int> parts,
                                        base::Progress& progress) {
    const auto records = project.panelSizesOf(project::kPanelCategory);
    // The total is records × parts because each chosen part scans every record; step grows by
    // records.size() per part.
    progress.setOverall(0, static_cast<int>(records.size() * parts.size()));
    int step = 0;
    std::vector<PrintLine> lines;
    bool firstPart = true;
    for (int partIndex : parts) {
        const PartRecord& part = project.part(project::kPanelCategory, partIndex);
        std::vector<PanelSizeRecord> own;
        for (const PanelSizeRecord& record : records)
            if (record.ownerPartIndex == partIndex)
                own.push_back(record);
        const std::vector<PanelSizeRecord> pieces = mergedPieces(own, part.sortFlag);
        // A part with no records of its own leaves firstPart set, so the next part that has
        // records still gets no start mark.
        bool partStart = !firstPart;
        std::size_t position = 0;
        for (const PanelSizeRecord& record : own) {
            // With sort flag 1 every record is a piece of its own, in record order.
            std::size_t k = position++;
            // The search stops at the last piece when none matches. With three pieces and no
            // match, k is 2; with no pieces at all, k stays 0.
            if (part.sortFlag != 1) {
                k = 0;
                while (k + 1 < pieces.size() && !samePiece(pieces[k], record))
                    ++k;
            }
            PrintLine line =
                lineOf(part, record, pieceMarkingCode(part.partName, static_cast<int>(k), "0"));
            if (partStart)
                line.line.endMark = EndMark::PartEnd;
            partStart = false;
            lines.push_back(std::move(line));
        }
        if (!own.empty())
            firstPart = false;
        step += static_cast<int>(records.size());
        progress.setOverall(step, static_cast<int>(records.size() * parts.size()));
    }
    // With no lines written there is no closing line, so an empty compilation stays empty.
    if (!lines.empty()) {
        PrintLine closing;
        closing.line.endMark = EndMark::PartEnd;
        lines.push_back(closing);
    }
    return lines;
}

} // namespace tavel::output
