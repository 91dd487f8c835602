// tavel-cli commands over the base helpers: text conversions that the windows apply to names.
#include <iostream>

#include "base/fullwidth.h"
#include "base/sjis.h"
#include "command.h"

namespace tavel::cli {

namespace {

int fullWidth(const Args& args) {
    std::string error;
    auto options = Options::parse(args, {}, {}, error);
    if (!options)
        return usageError(error);
    if (options->positional().size() != 1)
        return usageError("fullwidth takes one TEXT (quote it when it holds blanks)");
    using namespace tavel::base;
    std::cout << toUtf8(toFullWidth(toCp932(options->positional().front()))) << "\n";
    return kOk;
}

Registration fullWidthCommand{
    {"fullwidth", "TEXT",
     "prints TEXT with half-width ASCII and katakana turned full-width (as project folder names)",
     fullWidth}};

} // namespace

} // namespace tavel::cli
