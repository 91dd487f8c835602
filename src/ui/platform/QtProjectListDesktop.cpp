// The project list's desktop services with Qt.
#include "platform/QtProjectListDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace tavel::ui {

namespace {

QString qtPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

base::Status QtProjectListDesktop::moveToTrash(const std::filesystem::path& folder) {
    // Without the data folder of the desktop, QFile::moveToTrash reports success and moves the
    // folder into the current directory instead.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome))
        return base::fail("ゴミ箱を用意できません。");
    const QString source = qtPath(folder);
    QString inTrash;
    if (!QFile::moveToTrash(source, &inTrash) || QFileInfo::exists(source))
        return base::fail("「" + folder.string() + "」をゴミ箱に移動できません。");
    // A folder that did not end up in a trash folder is put back where it was.
    if (!inTrash.contains(QStringLiteral("Trash"))) {
        QDir().rename(inTrash, source);
        return base::fail("「" + folder.string() + "」をゴミ箱に移動できません。");
    }
    return {};
}

base::Status QtProjectListDesktop::mailAttachment(const std::filesystem::path& file) {
    if (!QProcess::startDetached(QStringLiteral("xdg-email"),
                                 {QStringLiteral("--attach"), qtPath(file)}))
        return base::fail("メールソフトを起動できません。(xdg-email)");
    return {};
}

} // namespace tavel::ui
