// TMForm001: the start panel Panel4 with the factory list, the two folder choosers and the
// buttons of the old-data conversion.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "app/MUnit001.h"
#include "base/prompter.h"
#include "config/MUnit011.h"
#include "config/folders.h"
#include "config/settings.h"
#include "platform/DirectoryListBox.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/factories.h"

namespace tavel::ui {

namespace {

// Creates a label with the given UTF-8 text and object name on the parent.
QLabel* label(QWidget* parent, const char* name, const char* text) {
    return named(new QLabel(QString::fromUtf8(text), parent), name);
}

} // namespace

// Lays the panel out on a grid: the title in row 0, the factory in row 1, and each folder chooser
// over two rows (2–3 and 4–5). The buttons are in row 6.
QWidget* TMForm001::buildStartPanel() {
    m_startPanel = named(new QFrame(this), "Panel4");
    m_startPanel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(m_startPanel);

    QLabel* title = label(m_startPanel, "Label2", "旧データ変換ツール");
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    title->setFont(big);
    grid->addWidget(title, 0, 0, 1, 3);

    grid->addWidget(label(m_startPanel, "kojoL", "基本工場 ："), 1, 0);
    m_kojoCmb = named(new QComboBox(m_startPanel), "kojoCMB");
    for (const project::Factory& factory : project::factories())
        m_kojoCmb->addItem(fromCp932(factory.name));
    grid->addWidget(m_kojoCmb, 1, 1, Qt::AlignLeft);
    // The connection is made after the items are added, because adding the first item makes it
    // current and would otherwise call factoryChosen during construction.
    connect(m_kojoCmb, &QComboBox::currentIndexChanged, this, &TMForm001::factoryChosen);

    // The widget pointers are passed by reference so that the lambda fills the member fields. The
    // label column shows the chosen folder, and saveStartPanel reads the path from this label.
    auto chooser = [&](int row, const char* labelName, const char* caption, const char* driveName,
                       DriveComboBox*& drive, const char* listName, DirectoryListBox*& list,
                       const char* dirLabelName, QLabel*& dirLabel) {
        grid->addWidget(label(m_startPanel, labelName, caption), row, 0, Qt::AlignTop);
        drive = named(new DriveComboBox(m_startPanel), driveName);
        list = named(new DirectoryListBox(m_startPanel), listName);
        dirLabel = named(new QLabel(m_startPanel), dirLabelName);
        list->setFixedHeight(150);
        list->setMaximumWidth(640);
        grid->addWidget(drive, row, 1);
        grid->addWidget(dirLabel, row, 2);
        grid->addWidget(list, row + 1, 1, 1, 2);
        // A chosen drive moves the list to its root. A change in the list updates the label and
        // selects the matching drive, so the three widgets stay in step.
        connect(drive, &DriveComboBox::rootChosen, list, &DirectoryListBox::setDirectory);
        connect(list, &DirectoryListBox::directoryChanged, this,
                [drive, dirLabel](const QString& folder) {
                    dirLabel->setText(folder);
                    drive->selectRootOf(folder);
                });
        // The folder the list starts on was chosen before the label listened.
        dirLabel->setText(list->directory());
        drive->selectRootOf(list->directory());
    };
    chooser(2, "Label23", "データ保存フォルダ ：", "DriveComboBox2", m_drive2, "DirectoryListBox2",
            m_dirList2, "DirLbl2", m_dirLbl2);
    chooser(4, "Label1", "作図注文書フォルダ ：", "DriveComboBox1", m_drive1, "DirectoryListBox1",
            m_dirList1, "DirLbl1", m_dirLbl1);

    auto* buttons = new QHBoxLayout;
    // Only the old-drawing button is a command button (tag 103) and passes through the command
    // table. The other buttons are connected directly below.
    m_oldDrawingButton = commandButton(m_startPanel, "SpeedButton9", "旧作図", 103);
    m_oldKorviButton = named(new QToolButton(m_startPanel), "SpeedButton14");
    m_oldKorviButton->setText(QStringLiteral("旧KORVI"));
    auto* save = named(new QToolButton(m_startPanel), "SpeedButton12");
    save->setText(QStringLiteral("設定保存"));
    auto* close = named(new QToolButton(m_startPanel), "Bcan");
    close->setText(QStringLiteral("おわる"));
    for (QToolButton* b : {m_oldDrawingButton, m_oldKorviButton, save, close}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 6, 0, 1, 3);
    // Column 3 and row 7 take the spare space, so the content stays in the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(7, 1);

    connect(m_oldKorviButton, &QToolButton::clicked, this, &TMForm001::oldKorvi);
    connect(save, &QToolButton::clicked, this, &TMForm001::saveStartPanel);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    return m_startPanel;
}

// The combo index starts at 0 and factory numbers start at 1, so index 0 selects factory 1. A
// cleared combo reports -1 and is ignored.
void TMForm001::factoryChosen(int index) {
    if (index < 0)
        return;
    setCurrentFactory(index + 1);
}

// The number is stored in the settings even when no operation receives it, so currentFactory can
// fall back to it.
void TMForm001::setCurrentFactory(int factory) {
    m_settings.factory = factory;
    if (m_ops.setCurrentFactory)
        m_ops.setCurrentFactory(factory);
}

// The operation's value wins over the stored one when the operation is set.
int TMForm001::currentFactory() const {
    return m_ops.currentFactory ? m_ops.currentFactory() : m_settings.factory;
}

void TMForm001::saveStartPanel() {
    // The folders are taken from the labels, converted to CP932 and given a trailing separator.
    m_settings.drawingOrderFolder = config::withTrailingSeparator(toCp932(m_dirLbl1->text()));
    m_settings.dataFolder = config::withTrailingSeparator(toCp932(m_dirLbl2->text()));
    m_settings.factory = currentFactory();
    // On a write error, m_settings has already been changed in memory, but the settings window is
    // not reloaded and no confirmation is shown.
    if (auto saved = config::saveStartPanelSettings(
            config::mainSettingsFile(m_context.perUserFolder), m_settings);
        !saved) {
        m_context.prompter.error(saved.error());
        return;
    }
    m_settingsWindow->loadFromSettings();
    m_context.prompter.inform(config::startPanelSavedMessage(m_settings));
}

} // namespace tavel::ui
