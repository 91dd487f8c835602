// Comma text of the platform string list: fields separated by commas; a field is quoted with
// double quotes when it holds a blank, a comma or a quote or is empty, quotes doubled inside.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavel::base {

std::string joinCommaText(const std::vector<std::string>& fields);

// Splits like the platform string list: unquoted fields end at a comma or a blank (control
// characters and spaces), quoted fields may hold anything, "" inside means one quote; a comma
// at the very end adds an empty field; a NUL byte ends the text.
std::vector<std::string> splitCommaText(std::string_view text);

} // namespace tavel::base
