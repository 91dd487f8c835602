// Corner type tables CPANEL.DAT to CPANEL3.DAT: type lines and their load lines.
#include "catalogue_targets.h"
#include "partentry/catalogue.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytesOf(data, size);
    const auto file = fuzz::writeFile(fuzz::freshFolder(), "CPANEL.DAT", input);
    // The loads of the block's first load line: the second line of the input.
    const std::string_view rest =
        input.substr(std::min(input.size(), fuzz::firstLine(input).size() + 1));
    const std::int64_t positive = partentry::numberOf(fuzz::keyField(rest, 0, "0"));
    const std::int64_t negative = partentry::numberOf(fuzz::keyField(rest, 1, "0"));
    (void)partentry::findCornerType(file, fuzz::keyField(input, 0, "0243"),
                                    fuzz::keyLetter(input, 1, 'L'), fuzz::keyField(input, 2, "100"),
                                    positive, negative);
    return 0;
}
