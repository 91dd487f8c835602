// Panel type tables NPANEL.DAT to NPANEL4.DAT.
#include "catalogue_targets.h"
#include "partentry/catalogue.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytesOf(data, size);
    // The one file serves two lookups: the first is keyed from the input's first fields, the
    // second always uses 0001, V and 100, the fallbacks passed to the first.
    const auto file = fuzz::writeFile(fuzz::freshFolder(), "NPANEL.DAT", input);
    (void)partentry::findPanelType(file, fuzz::keyField(input, 0, "0001"),
                                   fuzz::keyLetter(input, 1, 'V'), fuzz::keyField(input, 2, "100"));
    (void)partentry::findPanelType(file, "0001", 'V', "100");
    return 0;
}
