// TMForm201 "ﾌｫﾙﾀﾞ参照": the folder and file browser of the dealer backup window. Mode 1 chooses
// a folder, modes 2 and 3 a file (2 without its extension).
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace tavel::ui {

class DirectoryListBox;
class DriveComboBox;

class TMForm201 : public QDialog {
    Q_OBJECT
public:
    TMForm201(int mode, const QString& startFolder, const QString& fileMask,
              QWidget* parent = nullptr);

    // The path box after OK's rule.
    QString path() const { return m_result; }

    // Shows the browser modally; the path when closed with OK.
    static std::optional<QString> browse(int mode, const QString& startFolder,
                                         const QString& fileMask, QWidget* parent);

private:
    void folderChanged(const QString& folder);
    void okClick();

    int m_mode;
    QString m_mask;
    QString m_result;
    DriveComboBox* m_drives = nullptr;
    DirectoryListBox* m_folders = nullptr;
    QListWidget* m_files = nullptr;
    QLineEdit* m_pathE = nullptr;
};

} // namespace tavel::ui
