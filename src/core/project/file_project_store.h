// The lifecycle's project store on the project files of a folder, with the order database
// rebuild as the one hook that the order output fills in.
#pragma once

#include <functional>

#include "project/lifecycle_ports.h"
#include "project/project_files.h"

namespace tavel::project {

// ProjectStore over ProjectFiles. The rebuild given here is the one call point of the order
// database; the lifecycle runs it before the files it belongs to are written.
class FileProjectStore : public ProjectStore {
public:
    // sortCheckSetting: the setting "SortCheck", the sort state of a folder without
    // SortChk.Dat. rebuild may be empty until the order database exists.
    FileProjectStore(const ProjectFiles& files, std::function<int()> sortCheckSetting,
                     OrderDatabaseRebuild rebuild = {});

    void setOrderDatabaseRebuild(OrderDatabaseRebuild rebuild) { m_rebuild = std::move(rebuild); }

    base::Result<bool> loadHeader(Project& project, const std::filesystem::path& folder) override;
    base::Status loadParts(Project& project, const std::filesystem::path& folder) override;
    base::Status loadSizeTables(Project& project, const std::filesystem::path& folder,
                                int selector) override;
    base::Status loadProvenance(Project& project, const std::filesystem::path& folder) override;
    std::vector<std::string> takeLoadWarnings() override;
    base::Status save(Project& project, const std::filesystem::path& folder,
                      SaveSet files) override;
    base::Status rebuildOrderDatabase(Project& project,
                                      const std::filesystem::path& folder) override;

private:
    const ProjectFiles& m_files;
    std::function<int()> m_sortCheckSetting;
    OrderDatabaseRebuild m_rebuild;
    LoadWarnings m_warnings;
};

} // namespace tavel::project
