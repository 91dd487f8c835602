// What the fuzz targets share: the entry point every target defines, a scratch folder for
// readers that take a file or a folder, and a check that stops the run on a broken property.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// One input. Every reader's target defines it in its own file under targets/; the replay
// driver (normal suite) and libFuzzer (./test.sh --fuzz) both call it. Returns 0.
int fuzzOne(const std::uint8_t* data, std::size_t size);

namespace tavel::fuzz {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// An empty folder of this process for one input: the same path on every call, emptied each
// time (in /dev/shm when there is one, so that libFuzzer's runs stay off the disk). Removed
// when the process ends.
const std::filesystem::path& freshFolder();

// Writes bytes to folder/name (creating its folders) and returns the path.
std::filesystem::path writeFile(const std::filesystem::path& folder, std::string_view name,
                                std::string_view bytes);

// The first line of a text (without its line end) and the rest: catalogue targets take the
// lookup keys from the first line, so that mutations of a seed still reach the matching paths.
std::string_view firstLine(std::string_view text);

[[noreturn]] void broken(const char* what, const char* file, int line);

} // namespace tavel::fuzz

// A property every input must keep; a break aborts, which both drivers report as a finding.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::tavel::fuzz::broken(#condition, __FILE__, __LINE__);                                 \
    } while (0)
