// The desktop's services the windows use: opening documents, folders and web addresses with
// their handlers, and the desktop's own settings windows where the desktop has them.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <filesystem>

namespace tavel::ui {

enum class SystemSettings { Display, Modem, Odbc, ControlPanel, InternetOptions };

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool openFile(const std::filesystem::path& file) = 0;
    virtual bool openFolder(const std::filesystem::path& folder) = 0;
    // False when this desktop offers no such settings window; nothing is shown then.
    virtual bool openSystemSettings(SystemSettings which) = 0;
    // Whether this desktop has such a settings window at all; the buttons that open one are
    // disabled where it has none.
    virtual bool hasSystemSettings(SystemSettings which) const = 0;
};

// QDesktopServices for documents and addresses; settings programs found on the PATH.
class QtDesktop : public Desktop {
public:
    bool openUrl(const QUrl& url) override;
    bool openFile(const std::filesystem::path& file) override;
    bool openFolder(const std::filesystem::path& folder) override;
    bool openSystemSettings(SystemSettings which) override;
    bool hasSystemSettings(SystemSettings which) const override;
};

// Settings programs of the common desktops for each kind, in the order they are tried:
// program followed by its arguments.
QList<QStringList> systemSettingsCommands(SystemSettings which);

QUrl fileUrl(const std::filesystem::path& file);

} // namespace tavel::ui
