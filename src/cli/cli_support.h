// Pieces the commands share: a clock that steps instead of waiting, and a temporary folder of
// a command's own work files.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/clock.h"

namespace tavel::cli {

// The pause between two order IDs only keeps their codes apart: the command line moves its
// own time on instead of waiting.
class SteppingClock : public base::Clock {
public:
    base::DateTime now() override { return m_system.now().addSeconds(m_ms / 1000); }
    void sleepMs(int ms) override { m_ms += ms; }

private:
    base::SystemClock m_system;
    std::int64_t m_ms = 0;
};

// A fresh folder under the system's temporary folder, removed with everything in it when the
// command ends; never a program folder where a running window keeps its work files.
class WorkFolder {
public:
    WorkFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavel-cli-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~WorkFolder() {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace tavel::cli
