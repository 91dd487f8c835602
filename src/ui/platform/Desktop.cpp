#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace tavel::ui {

// Implements the Desktop port with Qt. Documents, folders and addresses go through
// QDesktopServices. Settings windows are found by trying the candidate commands of common desktops
// in order and taking the first whose program is on the PATH. hasSystemSettings and
// openSystemSettings share that lookup, so a button enabled by the one opens the same program the
// other starts.
QUrl fileUrl(const std::filesystem::path& file) {
    // Files and folders alike become file URLs, so the desktop chooses the handler for each.
    return QUrl::fromLocalFile(QString::fromStdString(file.string()));
}

bool QtDesktop::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool QtDesktop::openFile(const std::filesystem::path& file) {
    return openUrl(fileUrl(file));
}

bool QtDesktop::openFolder(const std::filesystem::path& folder) {
    return openUrl(fileUrl(folder));
}

QList<QStringList> systemSettingsCommands(SystemSettings which) {
    switch (which) {
    case SystemSettings::Display:
        return {{"gnome-control-center", "display"},
                {"xfce4-display-settings"},
                {"systemsettings", "kcm_kscreen"},
                {"lxqt-config-monitor"}};
    case SystemSettings::Modem:
        return {{"nm-connection-editor"}};
    case SystemSettings::Odbc:
        return {{"ODBCManageDataSourcesQ5"}, {"ODBCManageDataSourcesQ4"}};
    case SystemSettings::ControlPanel:
        return {{"gnome-control-center"},
                {"xfce4-settings-manager"},
                {"systemsettings"},
                {"lxqt-config"}};
    case SystemSettings::InternetOptions:
        return {{"gnome-control-center", "network"},
                {"nm-connection-editor"},
                {"systemsettings", "kcm_networkmanagement"}};
    }
    // Reached only for a value outside the enum; an empty list means no settings window is
    // offered.
    return {};
}

namespace {

QStringList installedSettingsCommand(SystemSettings which) {
    for (const QStringList& command : systemSettingsCommands(which)) {
        // Only the program name is looked up; its arguments are appended unchanged to the resolved
        // path, e.g. {"gnome-control-center", "display"} becomes the found full path followed by
        // "display".
        const QString program = QStandardPaths::findExecutable(command.front());
        if (!program.isEmpty())
            return QStringList{program} + command.mid(1);
    }
    return {};
}

} // namespace

bool QtDesktop::hasSystemSettings(SystemSettings which) const {
    return !installedSettingsCommand(which).isEmpty();
}

bool QtDesktop::openSystemSettings(SystemSettings which) {
    const QStringList command = installedSettingsCommand(which);
    // The program is started detached, so true only means it launched, not that a settings window
    // appeared.
    return !command.isEmpty() && QProcess::startDetached(command.front(), command.mid(1));
}

} // namespace tavel::ui
