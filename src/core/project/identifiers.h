// Identifiers the program makes: the compact time code (six characters for a date-time),
// order IDs of parts, order keys and the project identifier.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/clock.h"

namespace tavel::project {

class Project;

// Positions 0..99 are used: each two-digit field of the date-time picks one character.
inline constexpr std::string_view kTimeCodeTable =
    "0123456789abcdefghijk?mn=p+rstuvwxyzABCDEFGHIJKLMN-P/RSTUVWXYZ#$%&!\\@"
    "0123456789abcdefghijk?mn=p+rstuvwxyz";
static_assert(kTimeCodeTable.size() == 105);

// Codes from the clock are unique only to the second: the pause between two of them.
constexpr int kCodeSpacingMs = 1100;

// "yymmddhhnnss" with each pair replaced by its character in the table.
std::string compactTimeCode(const base::DateTime& t);
// The code of the clock's now.
std::string nowCode(base::Clock& clock);
// The code of now, then the pause that keeps the next one different (pastes, compilation).
std::string nextClockCode(base::Clock& clock);

// The order ID given to a part without one when the order database is rebuilt: the code of
// now - category days + index hours, so that one pass needs no pauses.
std::string orderIdFor(const base::DateTime& now, int category, int index);
// Gives every part of categories 0..6 whose order ID is empty its order ID; IDs already set
// are kept. Two parts with one order ID would share an order key, and the rule above repeats
// itself every 24 parts across categories: a code already held by another part steps on by an
// hour until it is free. Returns how many were given (and raises the part-records-changed flag
// if any).
int fillEmptyOrderIds(Project& project, const base::DateTime& now);

// The order IDs held by the parts of categories 0..6, leaving out the part at (category,
// index) when one is named (a part about to be given a new one).
std::set<std::string> heldOrderIds(const Project& project, int exceptCategory = -1,
                                   int exceptIndex = -1);
// The now-based code for a part, stepped on by a second while another part holds it; the code
// joins held, then the pause that keeps the next code of the clock different.
std::string nextFreeClockCode(base::Clock& clock, std::set<std::string>& held);

// The first 14 characters of the project identifier followed by the part's order ID.
std::string orderKey(std::string_view projectIdentifier, std::string_view orderId);

// Six bytes that stand for this machine (a network adapter address).
using MachineAddress = std::array<base::Byte, 6>;
using MachineAddressSource = std::function<std::optional<MachineAddress>()>;

// "AABBCC-DDEEFF-" (upper-case hex) followed by the code of now: 20 characters. Empty when
// there is no address, so that the next save tries again.
std::string projectIdentifier(const std::optional<MachineAddress>& address,
                              const base::DateTime& now);
std::string makeProjectIdentifier(base::Clock& clock, const MachineAddressSource& source);
std::string makeProjectIdentifier(base::Clock& clock);

// The address of the first network interface by name under netFolder that is not the
// loopback and not all zero; else a stable hash of the machine-id file; else none.
std::optional<MachineAddress>
readMachineAddress(const std::filesystem::path& netFolder = "/sys/class/net",
                   const std::filesystem::path& machineIdFile = "/etc/machine-id");

} // namespace tavel::project
