/*
 * Browses drives, folders and files to fill one path box, then returns that path after the core's
 * browserPath rule for the mode. A drive choice sets the folder list. A folder change selects its
 * drive, relists the files matching the mask and, in mode 1, puts the folder in the path box. In
 * other modes a selected file puts its full path there. OK or a double-clicked file stores the
 * converted path and accepts, and browse() returns it only on acceptance.
 */
#include "masters/MUnit201.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "masters/ReportList.h"
#include "masters/dealer_backup.h"
#include "platform/DirectoryListBox.h"
#include "platform/widgets.h"

namespace tavel::ui {

TMForm201::TMForm201(int mode, const QString& startFolder, const QString& fileMask, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_mask(fileMask) {
    setObjectName(QStringLiteral("TMForm201"));
    setWindowTitle(QStringLiteral("ﾌｫﾙﾀﾞ参照"));
    resize(520, 360);

    m_drives = named(new DriveComboBox(this), "DriveCB");
    m_folders = named(new DirectoryListBox(this), "DirLB");
    m_files = named(new QListWidget(this), "FileLB");
    m_pathE = named(new QLineEdit(this), "PathE");
    auto* pathL = named(
        new QLabel(mode == 1 ? QStringLiteral("パス名") : QStringLiteral("ﾌｧｲﾙ名"), this), "PathL");
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "OkBB");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "CancelBB");
    ok->setDefault(true);

    connect(m_drives, &DriveComboBox::rootChosen, m_folders, &DirectoryListBox::setDirectory);
    connect(m_folders, &DirectoryListBox::directoryChanged, this, &TMForm201::folderChanged);
    connect(m_files, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // Mode 1 ignores file selections. An empty name, as when the list is cleared, leaves the
        // path box as it was.
        if (m_mode != 1 && !name.isEmpty())
            m_pathE->setText(QDir(m_folders->directory()).filePath(name));
    });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { okClick(); });
    connect(ok, &QPushButton::clicked, this, &TMForm201::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("ドライブ"), this), 0, 0);
    grid->addWidget(m_drives, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("フォルダ"), this), 2, 0);
    grid->addWidget(m_folders, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("ファイル"), this), 0, 1);
    grid->addWidget(m_files, 1, 1, 3, 1);
    grid->addWidget(pathL, 4, 0, 1, 2);
    grid->addWidget(m_pathE, 5, 0, 1, 2);
    QHBoxLayout* buttons = buttonRow({ok, cancel});
    grid->addLayout(buttons, 6, 0, 1, 2);

    // folderChanged is called directly with the folder the list actually shows, so the first
    // listing does not depend on setDirectory emitting directoryChanged.
    m_folders->setDirectory(startFolder);
    folderChanged(m_folders->directory());
}

void TMForm201::folderChanged(const QString& folder) {
    m_drives->selectRootOf(folder);
    m_files->clear();
    // Only plain files matching the single mask are listed, sorted by name.
    m_files->addItems(QDir(folder).entryList({m_mask}, QDir::Files, QDir::Name));
    if (m_mode == 1)
        m_pathE->setText(folder);
}

void TMForm201::okClick() {
    // The path box goes to the core as UTF-8 through toStdString and comes back through
    // fromStdString.
    m_result = QString::fromStdString(masters::browserPath(m_mode, m_pathE->text().toStdString()));
    accept();
}

std::optional<QString> TMForm201::browse(int mode, const QString& startFolder,
                                         const QString& fileMask, QWidget* parent) {
    TMForm201 dialog(mode, startFolder, fileMask, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.path();
}

} // namespace tavel::ui
