// The Processes port with QProcess: starting leaves the program running on its own; running
// and waiting blocks the user-interface thread until the program ends, as the shell expects.
#pragma once

#include "base/processes.h"

namespace tavel::ui {

class QtProcesses : public base::Processes {
public:
    base::Status start(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments = {}) override;
    base::Result<int> runAndWait(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments = {}) override;
};

} // namespace tavel::ui
