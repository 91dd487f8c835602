// TMFormExp: the dialog "データのエクスポート" that shows the two CSV files of the export and
// takes the folder they are written to.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavel::base {
class Prompter;
}
namespace tavel::project {
class Project;
}

namespace tavel::ui {

// Folder field mYouP (preset with the data folder) with "参照" (Button1, Postool's folder
// choice), the file names in BukenL and SuuryouL, "ｴｸｽﾎﾟｰﾄ" (BitBtn2) and "中止" (BitBtn1).
class TMFormExp : public QDialog {
    Q_OBJECT
public:
    // dataFolder and folderName are CP932; programFolder holds Postool.
    TMFormExp(const std::string& dataFolder, const std::string& folderName,
              base::Prompter& prompter, std::filesystem::path programFolder,
              QWidget* parent = nullptr);

    // After "ｴｸｽﾎﾟｰﾄ": the folder of the field ending with the separator (CP932).
    const std::string& exportFolder() const { return m_exportFolder; }

    // The export command: the dialog, then with OK the progress window, both files and the
    // end message; a file that cannot be written ends the export with its message.
    static void exportProject(const project::Project& project, base::Prompter& prompter,
                              const std::filesystem::path& programFolder,
                              QWidget* parent = nullptr);

private:
    void browse();
    void startExport();

    base::Prompter& m_prompter;
    std::filesystem::path m_programFolder;
    QLineEdit* m_folder;
    std::string m_exportFolder;
};

} // namespace tavel::ui
