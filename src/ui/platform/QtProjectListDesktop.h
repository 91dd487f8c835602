// The project list's desktop services with Qt: folders go to the freedesktop trash, archives to
// the desktop's mail program through xdg-email.
#pragma once

#include "project/project_list.h"

namespace tavel::ui {

class QtProjectListDesktop : public project::ProjectListDesktop {
public:
    base::Status moveToTrash(const std::filesystem::path& folder) override;
    base::Status mailAttachment(const std::filesystem::path& file) override;
};

} // namespace tavel::ui
