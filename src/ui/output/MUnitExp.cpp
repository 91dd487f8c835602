// TMFormExp: the export dialog and the export command.
#include "output/MUnitExp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/MUnit600.h"
#include "base/prompter.h"
#include "output/csv_export.h"
#include "platform/sibling_library.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/project.h"

namespace tavel::ui {

namespace {

// Postool's folder choice takes at most 100 bytes of text here.
constexpr std::size_t kFolderTextBytes = 100;

// Builds an unparented-until-laid-out label from UTF-8 text, owned by `parent`; `red` colours the
// text through a style sheet, and only the "物件管理：" caption passes it.
QLabel* caption(const char* text, QWidget* parent, bool red = false) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    if (red)
        label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    return label;
}

} // namespace

// The dialog keeps a reference to `prompter` for the "参照" button, so it must not outlive it; the
// file name labels and the folder field are converted from CP932 for display, and the field's text
// goes back to CP932 when it is read.
TMFormExp::TMFormExp(const std::string& dataFolder, const std::string& folderName,
                     base::Prompter& prompter, std::filesystem::path programFolder, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_programFolder(std::move(programFolder)) {
    setObjectName(QStringLiteral("TMFormExp"));
    setWindowTitle(QString::fromUtf8(output::kExportCaption));

    auto* headline = named(caption("以下のファイルにエクスポートします", this), "Label1");
    // The two file labels show only the project's folder name plus each fixed suffix, not the
    // folder they will be written into, so they do not change when the folder field is edited.
    auto* management = named(
        new QLabel(fromCp932(folderName) + QString::fromUtf8(output::kManagementFileSuffix), this),
        "BukenL");
    auto* usage =
        named(new QLabel(fromCp932(folderName) + QString::fromUtf8(output::kUsageFileSuffix), this),
              "SuuryouL");
    auto* files = new QGridLayout;
    files->addWidget(caption("物件管理：", this, true), 0, 0);
    files->addWidget(management, 0, 1);
    files->addWidget(caption("使用数量：", this), 1, 0);
    files->addWidget(usage, 1, 1);
    files->setColumnStretch(1, 1);

    auto* group = named(new QGroupBox(QStringLiteral("ｴｸｽﾎﾟｰﾄﾃﾞｰﾀ保存場所"), this), "GroupBox1");
    // The folder field starts with the project's data folder, and its text is what both browse and
    // export read.
    m_folder = named(new QLineEdit(fromCp932(dataFolder), group), "mYouP");
    m_folder->setMinimumWidth(380);
    auto* browseButton = named(new QPushButton(QStringLiteral("参照"), group), "Button1");
    auto* groupRow = new QHBoxLayout(group);
    groupRow->addWidget(m_folder, 1);
    groupRow->addWidget(browseButton);

    // As the default button, "ｴｸｽﾎﾟｰﾄ" is pressed by Enter in the folder field, which ends the
    // dialog through startExport rather than reject.
    auto* exportButton = named(new QPushButton(QStringLiteral("ｴｸｽﾎﾟｰﾄ"), this), "BitBtn2");
    exportButton->setDefault(true);
    auto* cancelButton = named(new QPushButton(QStringLiteral("中止"), this), "BitBtn1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exportButton);
    buttons->addWidget(cancelButton);

    // The second status panel gets stretch 1, so it takes the width the first panel does not use.
    auto* status = named(new QStatusBar(this), "StatusBar1");
    status->setSizeGripEnabled(false);
    status->addWidget(named(new QLabel(QStringLiteral("　エクスポート"), status), "StatusPanel0"));
    status->addWidget(
        named(new QLabel(QStringLiteral("　フォルダ＆名称を確認して下さい。"), status),
              "StatusPanel1"),
        1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headline);
    layout->addLayout(files);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addWidget(status);

    connect(browseButton, &QPushButton::clicked, this, &TMFormExp::browse);
    connect(exportButton, &QPushButton::clicked, this, &TMFormExp::startExport);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The chooser starts from the field's current text in CP932 and returns at most kFolderTextBytes
// of text; its answer is converted back before it replaces the field.
void TMFormExp::browse() {
    // A missing Postool or SetFolder leaves the field as it is, without a message.
    if (auto chosen =
            chooseFolderWithPostool(m_prompter, m_programFolder, toCp932(m_folder->text()),
                                    SiblingErrors::Quiet, kFolderTextBytes))
        m_folder->setText(fromCp932(*chosen));
}

// The export folder is fixed from the field at the moment of the press and stored before accept,
// so exportFolder is only filled after an accepted exec; a cancelled dialog leaves it empty.
void TMFormExp::startExport() {
    m_exportFolder = output::exportFolderOf(toCp932(m_folder->text()));
    accept();
}

// The dialog and the progress window each live in their own block, so the dialog is closed before
// the progress window appears, and the progress window is gone before any error or end message is
// shown.
void TMFormExp::exportProject(const project::Project& project, base::Prompter& prompter,
                              const std::filesystem::path& programFolder, QWidget* parent) {
    std::string folder;
    {
        TMFormExp dialog(project.dataFolder(), project.folderName(), prompter, programFolder,
                         parent);
        // A cancelled dialog ends the command with no files written and no message.
        if (dialog.exec() != QDialog::Accepted)
            return;
        folder = dialog.exportFolder();
    }
    base::Status done;
    {
        TMForm600 progress(false, parent);
        progress.show();
        done = output::exportCsv(project, folder, progress);
    }
    // On failure only the error is reported, and the end message is skipped.
    if (!done) {
        prompter.error(done.error());
        return;
    }
    prompter.ask(base::MessageKind::Information, base::Buttons::Yes,
                 std::string(output::kExportDoneMessage));
}

} // namespace tavel::ui
