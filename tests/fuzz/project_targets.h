// Shared by the targets of the project folder files: one ProjectFiles with a fixed clock and
// machine address, and the property every block file keeps: what a load leaves in the tables
// is written back and read again unchanged.
#pragma once

#include <string>

#include "base/clock.h"
#include "fuzz_support.h"
#include "project/project_files.h"

namespace tavel::fuzz {

inline const project::ProjectFiles& projectFiles() {
    static base::FakeClock clock(base::DateTime{2024, 4, 5, 10, 15, 0});
    static const project::ProjectFiles files(clock, "1.0.0.0", [] {
        return std::optional<project::MachineAddress>(project::MachineAddress{1, 2, 3, 4, 5, 6});
    });
    return files;
}

// The tables of a project are large: the targets keep two for the whole run and let every load
// set the counts it reads (what lies beyond a count is never looked at).
inline project::Project& scratchProject(int which) {
    static project::Project projects[2];
    return projects[which];
}

// Writes what the tables hold as the file `name` would be saved, loads it into a fresh project
// with `load` and checks that the tables come back the same.
template <typename Bytes, typename Load>
void checkReloadsUnchanged(const project::Project& loaded, std::string_view name, Bytes bytesOf,
                           Load load) {
    const std::string saved = bytesOf(loaded);
    const auto& folder = freshFolder();
    writeFile(folder, name, saved);
    project::Project& again = scratchProject(1);
    FUZZ_CHECK(load(again, folder).ok());
    FUZZ_CHECK(bytesOf(again) == saved);
}

} // namespace tavel::fuzz
