// Folder choosers of the start panel: a list of the current folder's ancestors and subfolders
// (double-click enters one) and a list of the roots it can start from.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace tavel::ui {

class DirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryListBox(QWidget* parent = nullptr);

    QString directory() const { return m_directory; }
    // A folder that does not exist falls back to its nearest existing ancestor.
    void setDirectory(const QString& folder);

signals:
    void directoryChanged(const QString& folder);

private:
    void fill();
    void enter(QListWidgetItem* item);
    QString m_directory;
};

// The roots offered: the file-system root and the home folder.
class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget* parent = nullptr);
    // Selects the root that holds the folder.
    void selectRootOf(const QString& folder);

signals:
    void rootChosen(const QString& root);
};

} // namespace tavel::ui
