// TMForm003 "工事名称一覧": the project list window over the project list of the core.
#include "project/MUnit003.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "base/sjis.h"
#include "config/settings.h"
#include "config/sibling_exports.h"
#include "config/sibling_library.h"
#include "platform/sibling_library.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/MUnit103.h"

namespace tavel::ui {

namespace fs = std::filesystem;

namespace {

// QString::fromUtf8 takes an int length here, so the view's size is cast.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

// The object name set by named is what wire later looks the button up by.
QToolButton* toolButton(const char* name, const char* caption) {
    auto* b = named(new QToolButton, name);
    b->setText(QString::fromUtf8(caption));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Returns an empty list when the dialog is cancelled, which unpackFiles treats as nothing to do.
QStringList fileDialogArchives(const QString& startFolder, QWidget* parent) {
    return QFileDialog::getOpenFileNames(parent, QString(), startFolder,
                                         QStringLiteral("LZH Files (*.LZH *.lzh);;All files (*)"));
}

} // namespace

// m_list is built from m_folders and m_services. Members initialise in declaration order, so both
// must be declared before m_list in the class.
TMForm003::TMForm003(int mode, project::ProjectListFolders folders, Services services,
                     QWidget* parent)
    : QDialog(parent), m_folders(std::move(folders)), m_services(std::move(services)),
      m_list(mode, m_folders,
             project::ProjectList::Ports{
                 m_services.prompter, m_services.store, m_services.desktop,
                 [this](const std::string& displayName) -> std::optional<std::string> {
                     // An injected save-as callback takes precedence over the TMForm103 dialog.
                     if (m_services.askSaveAsName)
                         return m_services.askSaveAsName(displayName, this);
                     return TMForm103::ask(displayName, m_services.prompter, this);
                 },
                 [this](const fs::path& folder) -> base::Result<std::vector<project::ProjectRow>> {
                     // Without an import service the folder yields no rows, rather than an error.
                     if (!m_services.importRows)
                         return std::vector<project::ProjectRow>{};
                     return m_services.importRows(folder, importOptions());
                 },
                 [this](const project::ProjectChoice& choice) {
                     // Without a choice service the import counts as successful.
                     return !m_services.importChoice ||
                            m_services.importChoice(choice, importOptions());
                 }}) {
    // buildUi must run before wire, which finds widgets by object name; applyMode then shows or
    // hides them by the list's layout.
    setObjectName(QStringLiteral("MForm003"));
    setWindowTitle(text(project::kProjectListCaption));
    setAcceptDrops(true);
    buildUi();
    wire();
    applyMode();
    showStatus();
    showHistory();
}

TMForm003::~TMForm003() = default;

// Any result other than Accepted, including a rejected close, yields nullopt; otherwise it returns
// the choice stored by openClick.
std::optional<project::ProjectChoice> TMForm003::choose(int mode,
                                                        const project::ProjectListFolders& folders,
                                                        const Services& services, QWidget* parent) {
    TMForm003 window(mode, folders, services, parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.choice();
}

project::ProjectListFolders TMForm003::foldersOf(const config::Settings& settings,
                                                 const fs::path& programFolder) {
    // The fifth folder is left default-constructed.
    return {programFolder,
            settings.dataFolder,
            settings.drawingOrderFolder,
            settings.dataManagementFolder,
            {}};
}

void TMForm003::buildUi() {
    auto* root = new QVBoxLayout(this);

    auto* modeBar = new QHBoxLayout;
    modeBar->addWidget(toolButton("SB_SEL", "デ－タ読み込みモ－ド"));
    modeBar->addWidget(toolButton("SB_DEL", "デ－タ削除"));
    modeBar->addWidget(toolButton("SB_UPDATE", "最新の情報に更新"));
    modeBar->addWidget(toolButton("SF_DEL", "フォルダ履歴デ－タの削除"));
    modeBar->addStretch();
    root->addLayout(modeBar);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(named(new QLabel(QStringLiteral("物件データフォルダ")), "Label1"));
    m_pathCmb = named(new QComboBox, "PathCmb");
    m_pathCmb->setEditable(true);
    // Typed folders are not inserted into the combo; its items come only from m_list.history() in
    // showHistory.
    m_pathCmb->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is the folder listed on Enter: the history never completes it to a longer
    // folder behind the user's back.
    m_pathCmb->setCompleter(nullptr);
    m_pathCmb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pathRow->addWidget(m_pathCmb, 1);
    pathRow->addWidget(named(new QPushButton(QStringLiteral("参照")), "PathB"));
    root->addLayout(pathRow);

    m_importPanel = named(new QWidget, "Panel2");
    auto* importRow = new QHBoxLayout(m_importPanel);
    importRow->setContentsMargins(0, 0, 0, 0);
    m_panelDataRB = named(new QRadioButton(QStringLiteral("パネルデータ")), "PanelRB");
    m_fittingsDataRB = named(new QRadioButton(QStringLiteral("金物データ")), "KanamonoRB");
    m_alsoFittingsChk = named(new QCheckBox(QStringLiteral("金物データも取込む")), "KanamonoChk");
    m_panelDataRB->setChecked(true);
    m_alsoFittingsChk->setChecked(true);
    importRow->addWidget(m_panelDataRB);
    importRow->addWidget(m_fittingsDataRB);
    importRow->addWidget(m_alsoFittingsChk);
    importRow->addStretch();
    root->addWidget(m_importPanel);

    // Single selection with no editing: the row index of the current item is what m_list.select
    // receives.
    m_kojiLV = named(new QTreeWidget, "KojiLV");
    m_kojiLV->setRootIsDecorated(false);
    m_kojiLV->setUniformRowHeights(true);
    m_kojiLV->setAllColumnsShowFocus(true);
    m_kojiLV->setSelectionMode(QAbstractItemView::SingleSelection);
    m_kojiLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_kojiLV->setContextMenuPolicy(Qt::CustomContextMenu);
    QStringList titles;
    for (std::string_view title : project::listColumnTitles())
        titles << text(title);
    titles << QStringLiteral("フォルダ");
    m_kojiLV->setHeaderLabels(titles);
    // The folder column title is appended after the core's titles and then hidden.
    m_kojiLV->setColumnHidden(project::kFolderColumn, true);
    m_kojiLV->header()->setSectionsClickable(true);
    // The indicator stays hidden until showRows finds a sort column.
    m_kojiLV->header()->setSortIndicatorShown(false);
    m_kojiLV->setColumnWidth(project::kNumberColumn, 50);
    m_kojiLV->setColumnWidth(project::kNameColumn, 240);
    m_kojiLV->setColumnWidth(project::kUpdatedColumn, 130);
    m_kojiLV->setColumnWidth(project::kCreatedColumn, 80);
    root->addWidget(m_kojiLV, 1);

    // Holds the copy, move, pack and unpack buttons and the destination field; applyMode hides it
    // as one unit.
    m_toolButtons = named(new QWidget, "PageScroller2");
    auto* tools = new QHBoxLayout(m_toolButtons);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addWidget(named(new QPushButton(QStringLiteral("複製")), "FukuseiB"));
    tools->addWidget(named(new QPushButton(QStringLiteral("移動")), "IdoB"));
    tools->addWidget(named(new QPushButton(QStringLiteral("圧縮")), "AssyukuB"));
    tools->addWidget(named(new QPushButton(QStringLiteral("解凍")), "KaitoB"));
    auto* destination =
        named(new QGroupBox(QStringLiteral("圧縮データ保存先　.or.  データ移動先")), "GroupBox1");
    auto* destinationRow = new QHBoxLayout(destination);
    m_destinationE = named(new QLineEdit, "HozonE");
    destinationRow->addWidget(m_destinationE, 1);
    destinationRow->addWidget(named(new QPushButton(QStringLiteral("参照")), "HozonB"));
    tools->addWidget(destination, 1);
    root->addWidget(m_toolButtons);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_openB = named(new QPushButton(QStringLiteral("開く")), "Bok");
    m_stopB = named(new QPushButton(QStringLiteral("やめる")), "Bcan");
    m_sendB = named(new QPushButton(QStringLiteral("送信")), "SoshinB");
    // Kept from becoming default buttons, so Enter does not press them; wire repeats this for
    // every push button.
    m_openB->setAutoDefault(false);
    m_stopB->setAutoDefault(false);
    m_sendB->setAutoDefault(false);
    buttons->addWidget(m_openB);
    buttons->addWidget(m_stopB);
    buttons->addWidget(m_sendB);
    root->addLayout(buttons);

    auto* statusBar = named(new QStatusBar, "StatusBar1");
    statusBar->setSizeGripEnabled(false);
    m_status1 = named(new QLabel, "StatusPanel1");
    m_status2 = named(new QLabel(text(project::kChooseDataStatus)), "StatusPanel2");
    statusBar->addWidget(m_status1, 1);
    statusBar->addWidget(m_status2, 2);
    root->addWidget(statusBar);

    // Each action is named so wire can find and connect it.
    m_popup = named(new QMenu(this), "PopupMenu1");
    named(m_popup->addAction(QStringLiteral("削除　")), "SakujoMI");
    named(m_popup->addAction(QStringLiteral("圧縮")), "AssyukuMI");
    named(m_popup->addAction(QStringLiteral("解凍")), "KaitoMI");
    named(m_popup->addAction(QStringLiteral("メール")), "MailMI");

    resize(720, 480);
}

void TMForm003::wire() {
    // A name with no matching child is skipped without a connection.
    auto clicked = [this](const char* name, void (TMForm003::*handler)()) {
        if (auto* b = findChild<QAbstractButton*>(QString::fromLatin1(name)))
            connect(b, &QAbstractButton::clicked, this, handler);
    };
    // Actions are looked up the same way as buttons.
    auto triggered = [this](const char* name, void (TMForm003::*handler)()) {
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, handler);
    };
    clicked("Bok", &TMForm003::openClick);
    clicked("Bcan", &TMForm003::stopClick);
    clicked("SoshinB", &TMForm003::sendClick);
    clicked("FukuseiB", &TMForm003::copyClick);
    clicked("IdoB", &TMForm003::moveClick);
    clicked("AssyukuB", &TMForm003::packClick);
    clicked("KaitoB", &TMForm003::unpackClick);
    clicked("PathB", &TMForm003::browseDataFolder);
    clicked("HozonB", &TMForm003::browseDestination);
    // The context menu shares handlers with the buttons: packing, unpacking and sending run the
    // same code from either.
    triggered("SakujoMI", &TMForm003::deleteClick);
    triggered("AssyukuMI", &TMForm003::packClick);
    triggered("KaitoMI", &TMForm003::unpackClick);
    triggered("MailMI", &TMForm003::sendClick);

    connect(findChild<QToolButton*>("SB_SEL"), &QToolButton::clicked, this, [this] {
        m_list.readingMode();
        showStatus();
    });
    // "データ削除" deletes the chosen project, asking first, under the delete status.
    connect(findChild<QToolButton*>("SB_DEL"), &QToolButton::clicked, this, [this] {
        // Without a selection the user is told to choose a project, and the mode is left
        // unchanged.
        if (!m_list.selected()) {
            m_services.prompter.inform(std::string(project::kChooseProjectMessage));
            return;
        }
        // The status shows delete mode while deleteClick runs, and modeStatusBack then restores
        // the previous status.
        m_list.deleteMode();
        showStatus();
        deleteClick();
        m_list.modeStatusBack();
        showStatus();
    });
    // A folder typed but not yet listed is the one refreshed.
    connect(findChild<QToolButton*>("SB_UPDATE"), &QToolButton::clicked, this,
            [this] { listFolder(m_pathCmb->currentText()); });
    // The combo is refilled only when the core reports that the history was deleted.
    connect(findChild<QToolButton*>("SF_DEL"), &QToolButton::clicked, this, [this] {
        if (m_list.deleteHistory())
            showHistory();
    });

    // Choosing a history entry lists it at once.
    connect(m_pathCmb, &QComboBox::activated, this,
            [this](int) { listFolder(m_pathCmb->currentText()); });
    // Edits in the destination field reach m_list when focus leaves or Enter is pressed.
    connect(m_destinationE, &QLineEdit::editingFinished, this, &TMForm003::takeDestination);
    // Switching radio buttons emits toggled on both; the false call is ignored so the work runs
    // once per switch.
    for (QRadioButton* rb : {m_panelDataRB, m_fittingsDataRB})
        connect(rb, &QRadioButton::toggled, this, [this, rb](bool on) {
            if (!on)
                return;
            // The extra-fittings check applies only to panel data, so it is disabled for fittings
            // data.
            m_alsoFittingsChk->setEnabled(m_panelDataRB->isChecked());
            // Before the first listing in showEvent there are no rows to refresh.
            if (m_listed) {
                m_list.refresh();
                showRows();
            }
        });

    connect(m_kojiLV, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // A null current item, as during clear, selects nothing in m_list.
        const int index = item ? m_kojiLV->indexOfTopLevelItem(item) : -1;
        m_list.select(index >= 0 ? std::optional<int>(index) : std::nullopt);
    });
    connect(m_kojiLV, &QTreeWidget::itemDoubleClicked, this, [this] { openClick(); });
    // Clicking a header asks the core to sort, and showRows redraws the rows and the indicator.
    connect(m_kojiLV->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_list.sortBy(column);
        showRows();
    });
    connect(m_kojiLV, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Modes without popup items show no menu at all.
        if (m_list.layout().popupItems)
            m_popup->popup(m_kojiLV->viewport()->mapToGlobal(at));
    });
    // A typed folder is listed on Enter; a folder of the history when it is chosen. The key
    // reaches the list or its edit, whichever holds the focus; no button of the dialog is a
    // default button that Enter would press.
    m_pathCmb->installEventFilter(this);
    // Both the combo and its line edit are watched, since either may hold the focus when Enter is
    // pressed.
    m_pathCmb->lineEdit()->installEventFilter(this);
    // Covers every push button, including ones that buildUi already configured.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Keys are watched on the list and double-clicks on its viewport, where the mouse events
    // arrive.
    m_kojiLV->installEventFilter(this);
    m_kojiLV->viewport()->installEventFilter(this);
}

void TMForm003::applyMode() {
    // Only the growth of the window depends on the layout beyond plain visibility: the height
    // grows by the import panel's size hint.
    const project::ListLayout layout = m_list.layout();
    m_openB->setVisible(layout.openButtons);
    m_stopB->setVisible(layout.openButtons);
    m_sendB->setVisible(layout.sendButton);
    m_toolButtons->setVisible(layout.toolButtons);
    m_importPanel->setVisible(layout.importPanel);
    for (QAction* item : m_popup->actions())
        item->setVisible(layout.popupItems);
    if (layout.growByImportGroup)
        resize(width(), height() + m_importPanel->sizeHint().height());
    m_destinationE->setText(fromCp932(m_list.destination()));
}

// Fields in order: panel data chosen, and fittings data also imported.
ImportOptions TMForm003::importOptions() const {
    return {m_panelDataRB->isChecked(), m_alsoFittingsChk->isChecked()};
}

void TMForm003::showStatus() {
    m_status1->setText(text(m_list.statusText()));
}

void TMForm003::showHistory() {
    // Blocking signals keeps clear and addItem from firing activated, which would list a folder
    // again.
    QSignalBlocker block(m_pathCmb);
    const QString current = m_pathCmb->currentText();
    m_pathCmb->clear();
    for (const std::string& folder : m_list.history())
        m_pathCmb->addItem(fromCp932(folder));
    // While no folder is listed, the text the user had typed is kept.
    m_pathCmb->setEditText(m_list.folder().empty() ? current : fromCp932(m_list.folder()));
}

void TMForm003::showRows() {
    // The selection is read before clear, because clear would otherwise report a null current item
    // and reset it.
    const std::optional<int> selected = m_list.selected();
    {
        QSignalBlocker block(m_kojiLV);
        m_kojiLV->clear();
        QList<QTreeWidgetItem*> items;
        for (const project::ProjectRow& row : m_list.rows()) {
            QStringList texts;
            for (const std::string& column : row.columns)
                texts << fromCp932(column);
            items << new QTreeWidgetItem(texts);
        }
        m_kojiLV->addTopLevelItems(items);
        // The previous row index is restored only if it still exists in the new list.
        if (selected && *selected < m_kojiLV->topLevelItemCount()) {
            QTreeWidgetItem* item = m_kojiLV->topLevelItem(*selected);
            m_kojiLV->setCurrentItem(item);
            m_kojiLV->scrollToItem(item);
        }
    }
    if (const std::optional<int> column = m_list.sortColumn()) {
        m_kojiLV->header()->setSortIndicatorShown(true);
        m_kojiLV->header()->setSortIndicator(*column, m_list.sortAscending() ? Qt::AscendingOrder
                                                                             : Qt::DescendingOrder);
    } else {
        m_kojiLV->header()->setSortIndicatorShown(false);
    }
    // Listing or sorting can change the current folder and the history, so the combo is refilled
    // last.
    showHistory();
}

void TMForm003::listFolder(const QString& folder) {
    // Focus goes to the rows after a successful listing, and back to the folder field for
    // correction otherwise.
    const bool listed = m_list.list(toCp932(folder));
    showRows();
    if (listed)
        m_kojiLV->setFocus();
    else
        m_pathCmb->setFocus();
}

// The start folder is listed only on the first show; m_listed also gates the radio-button refresh.
void TMForm003::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_listed)
        return;
    m_listed = true;
    const bool listed = m_list.listStartFolder();
    showRows();
    if (listed)
        m_kojiLV->setFocus();
    else
        m_pathCmb->setFocus();
}

// Enter in the folder field lists the typed text and is consumed, so it never reaches the dialog.
bool TMForm003::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_pathCmb || watched == m_pathCmb->lineEdit()) &&
        event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            listFolder(m_pathCmb->currentText());
            return true;
        }
    }
    // Enter opens and Delete deletes the selected row; both are consumed.
    if (watched == m_kojiLV && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openClick();
            return true;
        }
        if (key == Qt::Key_Delete) {
            deleteClick();
            return true;
        }
    }
    // A double-click on empty space beeps. The event is not consumed, so the list still handles
    // it.
    if (watched == m_kojiLV->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_kojiLV->itemAt(mouse->position().toPoint()))
            QApplication::beep();
    }
    return QDialog::eventFilter(watched, event);
}

// The drag is accepted as soon as one local file is among the URLs.
void TMForm003::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasUrls())
        return;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
}

// Non-local URLs are dropped silently; with no local file the drop is not accepted.
void TMForm003::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    unpackFiles(files);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TMForm003::openClick() {
    // Management lists have no "開く": a project is worked on there, not opened.
    if (project::isManagementMode(m_list.mode()))
        return;
    // No row is selected, so there is nothing to open.
    if (!m_list.selected()) {
        QApplication::beep();
        return;
    }
    // If open yields no choice, the window stays open.
    if (std::optional<project::ProjectChoice> chosen = m_list.open()) {
        m_choice = std::move(chosen);
        accept();
    }
}

// The flag must be set before reject, because the reject override lets the dialog close only when
// it is set.
void TMForm003::stopClick() {
    m_stopPressed = true;
    m_choice.reset();
    reject();
}

// Escape and the close button both call reject, so open and import lists ignore them.
void TMForm003::reject() {
    // Only "やめる" closes an open or import list without a choice; a management list has no
    // such button and closes as any window does.
    if (!m_stopPressed && !project::isManagementMode(m_list.mode()))
        return;
    QDialog::reject();
}

// Every close, accepted or rejected, saves the history. A save error is shown, but the dialog
// still closes.
void TMForm003::done(int result) {
    if (base::Status saved = m_list.saveHistory(); !saved)
        m_services.prompter.error(saved.error());
    QDialog::done(result);
}

// The field is rewritten with what m_list kept, which may differ from what was typed.
void TMForm003::takeDestination() {
    m_list.setDestination(toCp932(m_destinationE->text()));
    m_destinationE->setText(fromCp932(m_list.destination()));
}

// The rows are redrawn only when the core reports a change.
void TMForm003::deleteClick() {
    if (m_list.deleteSelected())
        showRows();
}

void TMForm003::copyClick() {
    if (m_list.copySelected())
        showRows();
}

void TMForm003::moveClick() {
    // The destination is taken first, so text typed but not yet confirmed is the target.
    takeDestination();
    if (m_list.moveSelected())
        showRows();
}

// Same order as moving. Packing does not redraw the rows.
void TMForm003::packClick() {
    takeDestination();
    m_list.packSelected();
}

void TMForm003::sendClick() {
    m_list.sendSelected();
}

// The archive dialog starts in the destination folder.
void TMForm003::unpackClick() {
    takeDestination();
    const QString start = fromCp932(m_list.destination());
    const QStringList files = m_services.chooseArchives ? m_services.chooseArchives(start, this)
                                                        : fileDialogArchives(start, this);
    unpackFiles(files);
}

// An empty list, as from a cancelled dialog or a drop without files, does nothing.
void TMForm003::unpackFiles(const QStringList& files) {
    if (files.isEmpty())
        return;
    std::vector<fs::path> archives;
    for (const QString& file : files)
        archives.emplace_back(file.toStdString());
    if (m_list.unpack(archives))
        showRows();
}

// Returns nullopt when nothing is chosen, and callers then leave their field untouched.
std::optional<std::string> TMForm003::browse(const QString& current) {
    // A missing library or export leaves the field as it is.
    return chooseFolderWithPostool(m_services.prompter, m_folders.program, toCp932(current));
}

// A chosen folder is listed immediately, as if it had been typed and Enter pressed.
void TMForm003::browseDataFolder() {
    if (std::optional<std::string> chosen = browse(m_pathCmb->currentText()))
        listFolder(fromCp932(*chosen));
}

// The chosen folder goes into the field and then through takeDestination, so m_list holds it too.
void TMForm003::browseDestination() {
    if (std::optional<std::string> chosen = browse(m_destinationE->text())) {
        m_destinationE->setText(fromCp932(*chosen));
        takeDestination();
    }
}

} // namespace tavel::ui
