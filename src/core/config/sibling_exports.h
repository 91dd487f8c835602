// C signatures of the sibling libraries' exports as the windows call them. The stand-ins
// under tools/siblings implement the same signatures.
#pragma once

#include <cstddef>

namespace tavel::config {

// Postool "SetFolder": the buffer holds the current folder (CP932, zero-terminated) on entry
// and the chosen folder on return; an empty text means nothing was chosen.
inline constexpr std::size_t kSetFolderBufferSize = 300;
using SetFolderFn = void(char* folder);

// Netlink "SelectDay": the delivery date yymmdd (CP932, zero-terminated, 11 bytes) in and the
// chosen day out, unchanged when cancelled; the factory number (1..5, 0 none) of the project.
inline constexpr std::size_t kNetlinkDateSize = 11;
using NetlinkSelectDayFn = void(char* date, int factoryNumber);

// Histview "HistviewV" (1: the send history), Dialset "DialsetV" (1: the dial-up settings).
using HistviewVFn = int(int mode);
using DialsetVFn = int(int mode);

} // namespace tavel::config
