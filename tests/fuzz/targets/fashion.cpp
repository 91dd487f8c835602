// Fashion tables FASHION.DAT and CFASHION.DAT.
#include "catalogue_targets.h"
#include "partentry/catalogue.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytesOf(data, size);
    const auto file = fuzz::writeFile(fuzz::freshFolder(), partentry::kFashionFile, input);
    // The first group's name; the thickness of its first detail line.
    const std::string_view rest =
        input.substr(std::min(input.size(), fuzz::firstLine(input).size() + 1));
    (void)partentry::findFashionRules(file, fuzz::keyField(input, 0, ""),
                                      fuzz::keyField(rest, 0, "150"));
    return 0;
}
