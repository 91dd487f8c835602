/*
 * Runs external programs with QProcess. Both operations set the program's own folder as the
 * working directory and pass the arguments as a QStringList.
 */
#include "platform/QtProcesses.h"

#include <QProcess>
#include <QStringList>

namespace tavel::ui {

namespace {
QStringList argumentList(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const auto& a : arguments)
        list << QString::fromStdString(a);
    return list;
}
QString programName(const std::filesystem::path& program) {
    return QString::fromStdString(program.string());
}
} // namespace

base::Status QtProcesses::start(const std::filesystem::path& program,
                                const std::vector<std::string>& arguments) {
    // A detached start only reports whether the program launched; its exit is never observed.
    if (!QProcess::startDetached(programName(program), argumentList(arguments),
                                 QString::fromStdString(program.parent_path().string())))
        return base::fail("「" + program.string() + "」を起動できません。");
    return {};
}

base::Result<int> QtProcesses::runAndWait(const std::filesystem::path& program,
                                          const std::vector<std::string>& arguments) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(program.parent_path().string()));
    // Forwarded channels send the child's output straight to this program's stdout and stderr
    // instead of buffering it.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(programName(program), argumentList(arguments));
    if (!process.waitForStarted(-1))
        return base::fail("「" + program.string() + "」を起動できません。（" +
                          process.errorString().toStdString() + "）");
    // Waiting with -1 has no timeout, so a program that never ends blocks the caller indefinitely.
    process.waitForFinished(-1);
    // A crash becomes an error; any normal exit returns its code, so 0 and 3 both come back as
    // results.
    if (process.exitStatus() != QProcess::NormalExit)
        return base::fail("「" + program.string() + "」は異常終了しました。");
    return process.exitCode();
}

} // namespace tavel::ui
