// Shared by the catalogue targets: the fields of the input's first line as lookup keys, so
// that the mutations of a seed keep reaching the matching paths of the readers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "partentry/catalogue_text.h"

namespace tavel::fuzz {

// Field i of the first line (trimmed), or fallback when the line has fewer fields.
inline std::string keyField(std::string_view input, std::size_t i, std::string_view fallback) {
    std::string_view line = firstLine(input);
    std::vector<std::string_view> fields;
    for (std::size_t comma; (comma = line.find(',')) != std::string_view::npos;
         line.remove_prefix(comma + 1))
        fields.push_back(partentry::trimBlanks(line.substr(0, comma)));
    fields.push_back(partentry::trimBlanks(line));
    return std::string(i < fields.size() ? fields[i] : fallback);
}

inline char keyLetter(std::string_view input, std::size_t i, char fallback) {
    std::string field = keyField(input, i, "");
    return field.empty() ? fallback : field[0];
}

} // namespace tavel::fuzz
