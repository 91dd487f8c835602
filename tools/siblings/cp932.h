// CP932 ⇄ UTF-8 for the stand-ins, which link nothing of the program.
#pragma once

#include <cstddef>
#include <string>

namespace siblings {

std::string toUtf8(const std::string& cp932);
std::string toCp932(const std::string& utf8);
// Copies the text into a zero-terminated buffer without splitting a double-byte character.
void copyToBuffer(const std::string& cp932, char* buffer, std::size_t size);

} // namespace siblings
