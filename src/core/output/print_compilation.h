// The print compilation: one line per panel size record of the chosen panel parts, in record
// order, each with the marking code of its piece, for the marking correspondence table and the
// order database. The lines use the compiled order line's layout with other contents: byte 372
// marks the start of a part, bytes 380 and 396 hold the record's row number and the part name.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/progress.h"
#include "output/compiled_line.h"
#include "project/project.h"

namespace tavel::output {

struct PrintLine {
    // Fields as the compiled order line names them; endMark is the part-start mark (1 on the
    // first line of every part but the first, and on the closing line) and sendCount carries
    // the part name (first 10 characters).
    CompiledLine line;
    std::int32_t rowNumber = 0; // 380, the record's row within its part

    bool partStart() const { return line.endMark == EndMark::PartEnd; }
    const std::string& partName() const { return line.sendCount; }
    // The 440 bytes of the line table.
    CompiledLine::Bytes toBytes() const;
};

// The panel parts (category 0) to compile: all of them in index order when allParts, else the
// marked ones in list order (indexes outside the category passed over).
std::vector<int> printCompilationParts(const project::Project& project, bool allParts,
                                       std::span<const int> markedList);

// The lines of the given parts and, when any was written, the closing line (mark 1 and nothing
// else). The progress window's first bar runs over size records × parts.
std::vector<PrintLine> printCompilation(const project::Project& project, std::span<const int> parts,
                                        base::Progress& progress);

} // namespace tavel::output
