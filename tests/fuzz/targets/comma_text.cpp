// Comma text as the platform string list splits it (list paste buffers, history fields).
#include "base/comma_text.h"
#include "fuzz_support.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto fields = base::splitCommaText(fuzz::bytesOf(data, size));
    // Whatever was split is joined so that it splits into the same fields again.
    FUZZ_CHECK(base::splitCommaText(base::joinCommaText(fields)) == fields);
    return 0;
}
