// Port to other programs: start one and leave it running, or run one and wait for its end.
// "X.exe" names are looked up as X (then X.exe) in the program folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace tavel::base {

class Processes {
public:
    virtual ~Processes() = default;
    // Starts the program and returns without waiting. Fails when the program is missing, not
    // executable or cannot be loaded.
    virtual Status start(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments = {}) = 0;
    // Returns the exit code; a program ended by a signal is an error.
    virtual Result<int> runAndWait(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments = {}) = 0;
};

// POSIX spawn and wait. A started program is handed to init (double fork), so it never
// lingers as a zombie of ours and no SIGCHLD handling is needed.
class PosixProcesses : public Processes {
public:
    Status start(const std::filesystem::path& program,
                 const std::vector<std::string>& arguments = {}) override;
    Result<int> runAndWait(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments = {}) override;
};

// Resolves a documented program name ("Jobfile.exe") in a folder: X, then X.exe, then the same
// ignoring ASCII case. When none exists, returns folder/X so that errors name it.
std::filesystem::path resolveProgram(const std::filesystem::path& folder, const std::string& name);

} // namespace tavel::base
