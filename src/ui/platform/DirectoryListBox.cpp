/*
 * Provides a folder list and a root chooser. setDirectory normalises the folder, climbing to the
 * nearest existing ancestor. fill then lists every ancestor from the root down, indented two
 * spaces per level, followed by the subfolders one level deeper. Each item carries its full path
 * in a data role, so double-click or activation calls setDirectory with it. DriveComboBox offers
 * the root and the home folder and emits rootChosen with the chosen one.
 */
#include "platform/DirectoryListBox.h"

#include <QDir>
#include <QFileInfo>

namespace tavel::ui {

namespace {
// Role holding the item's full path, since the shown text is indented and holds only the last
// name.
constexpr int kPathRole = Qt::UserRole + 1;
}

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryListBox::enter);
    connect(this, &QListWidget::itemActivated, this, &DirectoryListBox::enter);
    setDirectory(QDir::homePath());
}

void DirectoryListBox::setDirectory(const QString& folder) {
    QString path = QDir::cleanPath(folder.isEmpty() ? QDir::homePath() : folder);
    // Climbs to parents until a folder exists; reaching the root also ends the loop.
    while (!QFileInfo(path).isDir() && path != QDir::rootPath())
        path = QFileInfo(path).absolutePath();
    // Choosing the current folder again does nothing, unless the list is still empty, as on the
    // first call from the constructor.
    if (path == m_directory && count() > 0)
        return;
    m_directory = path;
    fill();
    emit directoryChanged(m_directory);
}

void DirectoryListBox::fill() {
    clear();
    QStringList ancestors;
    // Walks up with cdUp until it fails, prepending each path so the root comes first; e.g.
    // /home/a gives /, /home, /home/a at depths 0, 1, 2, and its subfolders then sit at depth 3
    // with six spaces.
    for (QDir dir(m_directory);;) {
        ancestors.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& path : ancestors) {
        QString name = path == QDir::rootPath() ? path : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(kPathRole, path);
        if (path == m_directory)
            setCurrentItem(item);
        ++depth;
    }
    const QStringList children =
        QDir(m_directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& child : children) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + child, this);
        item->setData(kPathRole, QDir(m_directory).filePath(child));
    }
}

void DirectoryListBox::enter(QListWidgetItem* item) {
    if (item)
        setDirectory(item->data(kPathRole).toString());
}

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
    addItem(QDir::rootPath(), QDir::rootPath());
    addItem(QDir::homePath(), QDir::homePath());
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit rootChosen(itemData(index).toString()); });
}

void DriveComboBox::selectRootOf(const QString& folder) {
    const QString home = QDir::homePath();
    // Home or anything below it selects index 1; requiring the slash keeps a sibling such as
    // /home/abc from counting as inside /home/a.
    setCurrentIndex(folder == home || folder.startsWith(home + QLatin1Char('/')) ? 1 : 0);
}

} // namespace tavel::ui
