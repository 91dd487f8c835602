// The lifecycle's project store on the project files of a folder.
#include "project/file_project_store.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace tavel::project {

namespace fs = std::filesystem;

FileProjectStore::FileProjectStore(const ProjectFiles& files, std::function<int()> sortCheckSetting,
                                   OrderDatabaseRebuild rebuild)
    : m_files(files), m_sortCheckSetting(std::move(sortCheckSetting)),
      m_rebuild(std::move(rebuild)) {}

base::Result<bool> FileProjectStore::loadHeader(Project& project, const fs::path& folder) {
    std::error_code ec;
    // A folder without the header file yields false (no project there) rather than an error;
    // because the error code is passed in, a folder that cannot be checked also yields false.
    if (!fs::exists(folder / kHeaderFileName, ec))
        return false;
    // Without a setting callback, the sort check defaults to 1.
    const int sortCheck = m_sortCheckSetting ? m_sortCheckSetting() : 1;
    // Warnings from every load step accumulate in m_warnings until takeLoadWarnings collects them;
    // a failing header load turns into a failed result carrying its message.
    if (base::Status s = m_files.loadHeader(project, folder, sortCheck, &m_warnings); !s)
        return base::fail(s.error());
    return true;
}

base::Status FileProjectStore::loadParts(Project& project, const fs::path& folder) {
    return m_files.loadParts(project, folder, &m_warnings);
}

base::Status FileProjectStore::loadSizeTables(Project& project, const fs::path& folder,
                                              int selector) {
    return m_files.loadSizeTables(project, folder, selector, &m_warnings);
}

base::Status FileProjectStore::loadProvenance(Project& project, const fs::path& folder) {
    return m_files.loadProvenance(project, folder, &m_warnings);
}

std::vector<std::string> FileProjectStore::takeLoadWarnings() {
    // A file read twice (PeltaID.Dat by the open and by the order database) is named once.
    std::vector<std::string> unique;
    // std::exchange empties m_warnings, so each warning is returned by only one call. Duplicates
    // keep their first position; for example, {"a", "b", "a"} gives {"a", "b"}.
    for (std::string& w : std::exchange(m_warnings, {}))
        if (std::find(unique.begin(), unique.end(), w) == unique.end())
            unique.push_back(std::move(w));
    return unique;
}

base::Status FileProjectStore::save(Project& project, const fs::path& folder, SaveSet files) {
    return m_files.save(project, folder, files);
}

base::Status FileProjectStore::rebuildOrderDatabase(Project& project, const fs::path& folder) {
    // With no rebuild callback, the rebuild is skipped and reported as success.
    if (!m_rebuild)
        return {};
    return m_rebuild(project, folder);
}

} // namespace tavel::project
