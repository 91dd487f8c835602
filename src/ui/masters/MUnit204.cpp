/*
 * Backs up or restores the dealer master file, with the mode fixed at construction. The path box
 * starts at the program folder. "参照" opens m_browse, which is TMForm201::browse unless replaced
 * with setBrowser, and a browsed path replaces the box text. Start hands the box text to the
 * core's backupDealerMaster or restoreDealerMaster, which asks its own questions through the
 * prompter. Done closes the dialog, FocusPath keeps it open with the path box focused, and any
 * other outcome leaves it open as it is.
 */
#include "masters/MUnit204.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "masters/MUnit201.h"
#include "masters/ReportList.h"
#include "masters/dealer_files.h"
#include "platform/widgets.h"

namespace tavel::ui {

TMForm204::TMForm204(masters::BackupMode mode, base::Prompter& prompter,
                     std::filesystem::path programFolder, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_prompter(prompter),
      m_programFolder(std::move(programFolder)), m_browse(&TMForm201::browse) {
    const bool backup = mode == masters::BackupMode::Backup;
    setObjectName(QStringLiteral("TMForm204"));
    setWindowTitle(QStringLiteral("代理店データ ") +
                   (backup ? QStringLiteral("バックアップ") : QStringLiteral("復元")));
    resize(460, 180);

    auto* msgL =
        named(new QLabel(backup ? QStringLiteral("指定された場所へ代理店データをコピーします。")
                                : QStringLiteral("指定された場所から代理店データを復元します。"),
                         this),
              "MsgL");
    auto* msg2L = named(
        new QLabel(QStringLiteral("（注意）\n代理店データは上書きされます。"), this), "Msg2L");
    msg2L->setStyleSheet(QStringLiteral("color: red;"));
    // The red overwrite warning is shown only when restoring.
    msg2L->setVisible(!backup);
    m_pathE = named(new QLineEdit(QString::fromStdString(m_programFolder.string()), this), "pathE");
    auto* browse = named(new QPushButton(QStringLiteral("参照"), this), "SansyoB");
    auto* start = named(
        new QPushButton(backup ? QStringLiteral("ｺﾋﾟｰ開始") : QStringLiteral("復元開始"), this),
        "OkBB");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "CancelBB");
    browse->setAutoDefault(false);
    start->setDefault(true);
    connect(browse, &QPushButton::clicked, this, &TMForm204::browseClick);
    connect(start, &QPushButton::clicked, this, &TMForm204::startClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* path = new QHBoxLayout;
    path->addWidget(m_pathE, 1);
    path->addWidget(browse);
    QHBoxLayout* buttons = buttonRow({start, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(msgL);
    layout->addWidget(msg2L);
    layout->addLayout(path);
    layout->addStretch();
    layout->addLayout(buttons);
}

void TMForm204::browseClick() {
    // A backup browses for a folder (mode 1); a restore browses for a file (mode 3) filtered by
    // the dealer master's file name.
    const int mode = m_mode == masters::BackupMode::Backup ? 1 : 3;
    std::optional<QString> path =
        m_browse(mode, QString::fromStdString(masters::browserStartFolder(m_programFolder)),
                 QString::fromLatin1(masters::kDealerMasterFileName), this);
    // A cancelled browse leaves the typed path untouched.
    if (path)
        m_pathE->setText(*path);
}

void TMForm204::startClick() {
    // The path is passed as UTF-8 from toStdString.
    const std::string path = m_pathE->text().toStdString();
    const masters::BackupOutcome outcome =
        m_mode == masters::BackupMode::Backup
            ? masters::backupDealerMaster(m_prompter, m_programFolder, path)
            : masters::restoreDealerMaster(m_prompter, m_programFolder, path);
    if (outcome == masters::BackupOutcome::Done)
        accept();
    else if (outcome == masters::BackupOutcome::FocusPath)
        m_pathE->setFocus();
}

} // namespace tavel::ui
