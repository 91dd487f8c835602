// BJPANEL.DAT, the fixed-rule line of special projects, through the selection that uses it.
#include "fuzz_support.h"
#include "partentry/catalogue.h"
#include "partentry/panel_selection.h"

using namespace tavel;

// The rule file is written into the program folder and read once on its own; the selection below
// then runs on that same folder.
int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto& program = fuzz::freshFolder();
    const auto file =
        fuzz::writeFile(program, partentry::kFixedRuleFile, fuzz::bytesOf(data, size));
    (void)partentry::readFixedRules(file);
    // The selection input is fixed, so between runs only the rule file's bytes change.
    partentry::SelectionInput in;
    in.partName = "V0001";
    in.productCode = "0099";
    in.thickness = "100";
    in.projectCondition = "10";
    partentry::Selection s = partentry::selectPanel(program, in);
    // A refused selection ends the run, because the part details below are built only from a
    // selection that succeeded.
    if (!s.ok())
        return 0;
    // Nothing is checked on the stored record: the run passes when building and storing the
    // details finish without a fault.
    project::PartRecord part;
    partentry::storePartDetails(partentry::newPartDetails(program, s, in, "0", {}), s, part);
    return 0;
}
