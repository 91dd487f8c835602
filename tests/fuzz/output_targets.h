// Fuzz bodies of the order output's readers, shared by the fuzz entry points of this folder and
// by the replay test of the normal suite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "output/send_workflow.h"

namespace tavel::fuzz {

// The status file Terminal.dat as the sender leaves it, changed or not.
inline int terminalStatus(const std::uint8_t* data, std::size_t size) {
    const std::string_view b{reinterpret_cast<const char*>(data), size};
    (void)output::readSenderResult(b, true);
    (void)output::readSenderResult(b, false);
    return 0;
}

} // namespace tavel::fuzz
