// The lifecycle's project store on the project files of a folder.
#include "project/file_project_store.h"

#include <system_error>

namespace tavel::project {

namespace fs = std::filesystem;

FileProjectStore::FileProjectStore(const ProjectFiles& files, std::function<int()> sortCheckSetting,
                                   OrderDatabaseRebuild rebuild)
    : m_files(files), m_sortCheckSetting(std::move(sortCheckSetting)),
      m_rebuild(std::move(rebuild)) {}

base::Result<bool> FileProjectStore::loadHeader(Project& project, const fs::path& folder) {
    std::error_code ec;
    if (!fs::exists(folder / kHeaderFileName, ec))
        return false;
    const int sortCheck = m_sortCheckSetting ? m_sortCheckSetting() : 1;
    if (base::Status s = m_files.loadHeader(project, folder, sortCheck); !s)
        return base::fail(s.error());
    return true;
}

base::Status FileProjectStore::saveHeader(Project& project, const fs::path& folder) {
    return m_files.saveHeader(project, folder);
}

base::Status FileProjectStore::loadParts(Project& project, const fs::path& folder) {
    return m_files.loadParts(project, folder);
}

base::Status FileProjectStore::saveParts(Project& project, const fs::path& folder) {
    return m_files.saveParts(project, folder);
}

base::Status FileProjectStore::loadSizeTables(Project& project, const fs::path& folder,
                                              int selector) {
    return m_files.loadSizeTables(project, folder, selector);
}

base::Status FileProjectStore::saveCategoryData(Project& project, const fs::path& folder) {
    return m_files.saveCategoryData(project, folder);
}

base::Status FileProjectStore::savePanelSizes(Project& project, const fs::path& folder) {
    return m_files.savePanelSizes(project, folder);
}

base::Status FileProjectStore::saveProject(Project& project, const fs::path& folder) {
    return m_files.saveProject(project, folder);
}

base::Status FileProjectStore::loadProvenance(Project& project, const fs::path& folder) {
    return m_files.loadProvenance(project, folder);
}

base::Status FileProjectStore::rebuildOrderDatabase(Project& project, const fs::path& folder) {
    if (!m_rebuild)
        return {};
    return m_rebuild(project, folder);
}

} // namespace tavel::project
