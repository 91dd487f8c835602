/*
 * Turns compiled order lines back into panel size records, so that the stored pieces of the chosen
 * parts match what the order outputs print. sortAndArrange asks the user, then compiles the parts
 * into a local table and a copy. Only when the compilation succeeds does it hand the copy to
 * rewritePieces. That function first deletes the parts' old records, then appends one record per
 * line. All messages and the question go through the Prompter.
 */
#include "output/compile_arrange.h"

#include "base/numbers.h"

namespace tavel::output {

void rewritePieces(project::Project& project, int category, std::span<const int> parts,
                   const LineTable& copy) {
    // All chosen parts are cleared first, so the appended records become the only pieces of those
    // parts.
    for (int part : parts)
        project.removeSizeRecordsOf(category, part);
    for (const CompiledLine& line : copy) {
        project::PanelSizeRecord r;
        // Pieces of zero quantity produce no line in the copy, so rewriting removes them from the
        // part.
        r.ownerPartIndex = line.partIndex;
        r.width = line.width;
        r.length = line.length;
        r.supportSpanOrWidth2 = line.supportSpanOrWidth2;
        r.quantity = line.quantity;
        r.drawingNumber = base::lenientInt(line.drawingNumber);
        r.jointCode = line.jointCode;
        r.borderReference = line.borderReference;
        r.borderVariable = line.borderVariable;
        r.pitchReference = line.pitchReference;
        r.pitchVariable = line.pitchVariable;
        r.anchorReference = line.anchorReference;
        r.anchorVariable = line.anchorVariable;
        r.pieceKind = line.pieceKind;
        // Merging never makes more pieces than records, so the block has room for them all.
        (void)project.appendPanelSize(category, r);
    }
    project.changed().panelSizes = true;
}

bool sortAndArrange(project::Project& project, int category, std::span<const int> parts,
                    base::Prompter& prompter, const CompileContext& context,
                    const std::function<void(bool busy)>& busy) {
    if (parts.empty()) {
        prompter.inform(std::string(kChooseDataMessage));
        return false;
    }
    if (!prompter.confirm(std::string(kArrangeQuestion)))
        return false;
    if (busy)
        busy(true);
    LineTable table;
    LineTable copy;
    auto compiled = compileLines(project, category, parts, table, context, &copy);
    // A refused compilation skips the rewrite, so no record of any part is removed.
    if (compiled)
        rewritePieces(project, category, parts, copy);
    // busy(false) is called before either final message, whether the compilation succeeded or was
    // refused.
    if (busy)
        busy(false);
    if (!compiled) {
        prompter.error(compiled.error());
        return false;
    }
    prompter.inform(std::string(kArrangedMessage));
    return true;
}

} // namespace tavel::output
