// TMForm001: the menu MainMenu1. It is offered, so that the project commands without a button
// ("すべて閉じる", "開き直す") can be reached; the window itself holds every action with a
// shortcut, so the shortcuts work wherever the focus is.
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "app/MUnit001.h"
#include "config/shell_commands.h"
#include "platform/widgets.h"

namespace tavel::ui {

// Gives the action its object name. Only actions with a shortcut are also added to the window; the
// rest live in their menu alone.
QAction* TMForm001::menuAction(QMenu* menu, const char* name, const char* text,
                               const QKeySequence& shortcut) {
    QAction* action = named(menu->addAction(QString::fromUtf8(text)), name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        addAction(action);
    }
    return action;
}

// The menus appear in the bar in the order they are built. buildViewMenu connects to m_mdi, so the
// MDI area must exist before this runs.
void TMForm001::buildMenus() {
    QMenuBar* bar = named(new QMenuBar(this), "MainMenu1");
    setMenuBar(bar);
    for (QMenu* menu :
         {buildFileMenu(), buildViewMenu(), buildFormsMenu(), buildStandardMenu(), buildHelpMenu()})
        bar->addMenu(menu);
}

QMenu* TMForm001::buildFileMenu() {
    auto* menu = named(new QMenu(QStringLiteral("ﾌｧｲﾙ(&F)"), this), "File1");
    m_newAction = menuAction(menu, "NewMI", "新規作成(&N)", QKeySequence(Qt::CTRL | Qt::Key_N));
    m_openAction = menuAction(menu, "OpenMI", "開く(&O)", QKeySequence(Qt::CTRL | Qt::Key_O));
    // New and Open go through runTag, so availability is checked again when they are triggered,
    // not only when they were enabled.
    connect(m_newAction, &QAction::triggered, this, [this] { runTag(100); });
    connect(m_openAction, &QAction::triggered, this, [this] { runTag(101); });

    m_reopenMenu = named(menu->addMenu(QStringLiteral("開き直す")), "ReopenMI");
    struct Item {
        const char* name;
        const char* text;
        int category;
    };
    // The menu shows the items in list order, not category order. m_reopenItems is keyed by
    // category, so a repeated category would replace the earlier action in the map.
    for (const Item& item :
         {Item{"Openfile1", "パネル", 0}, Item{"Openfile2", "ライト", 1},
          Item{"Openfile4", "ルナボード", 3}, Item{"Openfile5", "ソレアコーナー", 4},
          Item{"Openfile7", "金具", 6}, Item{"OpenfileAll", "すべて", -1},
          Item{"Openfile3", "ペルタ５０注文", 2}}) {
        QAction* action = menuAction(m_reopenMenu, item.name, item.text);
        const int category = item.category;
        // Reopen bypasses the command table. Its guards are this null check and the enabling done
        // in updateCommandStates.
        connect(action, &QAction::triggered, this, [this, category] {
            if (m_ops.reopenCategory)
                m_ops.reopenCategory(category);
        });
        m_reopenItems[category] = action;
    }
    // Key 2 exists because the list contains category 2, so this hides that item rather than
    // inserting a new one. The item stays in the map and is still enabled or disabled there.
    m_reopenItems[2]->setVisible(false);

    m_closeAllAction = menuAction(menu, "CloseAllMI", "すべて閉じる(&L)");
    connect(m_closeAllAction, &QAction::triggered, this, [this] {
        if (m_ops.closeProject)
            m_ops.closeProject();
    });
    m_importAction = menuAction(menu, "ImportMI", "作図ﾃﾞｰﾀ取込(&D)");
    connect(m_importAction, &QAction::triggered, this, [this] { runTag(103); });
    m_saveAsAction =
        menuAction(menu, "SaveAsMI", "名前を付けて保存(&A)", QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(m_saveAsAction, &QAction::triggered, this, [this] {
        if (m_ops.saveProjectAs)
            m_ops.saveProjectAs();
    });
    m_exportAction =
        menuAction(menu, "ExportMI", "エクスポート(&E)", QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(m_exportAction, &QAction::triggered, this, [this] {
        if (m_ops.exportCsv)
            m_ops.exportCsv();
    });
    connect(menuAction(menu, "FileOpMI", "ファイル操作"), &QAction::triggered, this,
            &TMForm001::fileOperations);
    connect(menuAction(menu, "ExitMI", "終了(&X)", QKeySequence(Qt::CTRL | Qt::Key_X)),
            &QAction::triggered, this, &QWidget::close);
    return menu;
}

QMenu* TMForm001::buildViewMenu() {
    m_viewMenu = named(new QMenu(QStringLiteral("表示(&V)"), this), "ViewMI");
    struct Item {
        const char* name;
        const char* text;
        int tag;
    };
    for (const Item& item :
         {Item{"ViewPanelMI", "パネル", 108}, Item{"ViewLightMI", "ライト", 109},
          Item{"ViewBoardMI", "ルナボード", 110}, Item{"ViewCornerMI", "ソレアコーナー", 111},
          Item{"ViewFittingMI", "金具", 112}}) {
        const int tag = item.tag;
        QAction* action = menuAction(m_viewMenu, item.name, item.text);
        // Tags 108 to 112 are the same ones updateCommandStates gates on categoryButtons.
        connect(action, &QAction::triggered, this, [this, tag] { runTag(tag); });
        m_viewCategoryActions[tag] = action;
    }
    m_viewMenu->addSeparator();
    m_arrangeActions = {menuAction(m_viewMenu, "CascadeMI", "重ねて表示"),
                        menuAction(m_viewMenu, "TileMI", "並べて表示"),
                        menuAction(m_viewMenu, "ArrangeMI", "アイコンの整列")};
    // updateCommandStates treats all three entries of m_arrangeActions alike. Their order here
    // decides which slot each label reaches.
    connect(m_arrangeActions[0], &QAction::triggered, m_mdi, &QMdiArea::cascadeSubWindows);
    connect(m_arrangeActions[1], &QAction::triggered, this, &TMForm001::tileHorizontally);
    connect(m_arrangeActions[2], &QAction::triggered, m_mdi, &QMdiArea::tileSubWindows);
    return m_viewMenu;
}

QMenu* TMForm001::buildFormsMenu() {
    auto* forms = named(new QMenu(QStringLiteral("注文用紙"), this), "FormsMI");
    const std::filesystem::path program = m_context.programFolder;
    // Every document action is recorded with its file so that updateDocumentItems can enable it by
    // the file's presence.
    auto document = [this](QMenu* menu, const char* name, const char* text,
                           const std::filesystem::path& file) {
        QAction* action = menuAction(menu, name, text);
        connect(action, &QAction::triggered, this, [this, file] { openDocument(file); });
        m_documentActions.emplace_back(action, file);
        return action;
    };
    document(forms, "FormMenuMI", "注文書メニュー", config::orderFormMenuFile(program));
    forms->addSeparator();
    const auto& files = config::orderFormFiles();
    for (int tag = 0; tag < static_cast<int>(files.size()); ++tag) {
        QString text = QString::fromStdString(files[tag]);
        // The file extension is cut off at the last dot, for example "order.pdf" becomes "order".
        text.truncate(text.lastIndexOf(QLatin1Char('.')));
        const std::string name = "PdfMI" + std::to_string(tag);
        // The action's tag is the index into orderFormFiles, which is the same index orderFormFile
        // uses to build the path.
        tagged(document(forms, name.c_str(), text.toUtf8().constData(),
                        config::orderFormFile(program, tag)),
               tag);
    }
    forms->setToolTipsVisible(true);
    // Registering the menu lets updateDocumentItems grey its title when no form file exists. The
    // help menu is not registered, since it also holds items that need no file.
    m_documentMenus << forms;
    return forms;
}

QMenu* TMForm001::buildStandardMenu() {
    auto* standard = named(new QMenu(QStringLiteral("ﾊﾟﾈﾙ標準"), this), "PanelStdMI");
    QAction* index = menuAction(standard, "PanelStdIndexMI", "ﾊﾟﾈﾙ標準");
    const std::filesystem::path file = config::panelStandardFile(m_context.programFolder);
    connect(index, &QAction::triggered, this, [this, file] { openDocument(file); });
    m_documentActions.emplace_back(index, file);
    standard->setToolTipsVisible(true);
    m_documentMenus << standard;
    return standard;
}

QMenu* TMForm001::buildHelpMenu() {
    auto* help = named(new QMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this), "HelpMI");
    QAction* contents = menuAction(help, "ContentsMI", "目次(&C)");
    const std::filesystem::path file = config::helpContentsFile(m_context.programFolder);
    connect(contents, &QAction::triggered, this, [this, file] { openDocument(file); });
    m_documentActions.emplace_back(contents, file);
    connect(menuAction(help, "AboutMI", "バージョン情報(&A)"), &QAction::triggered, this,
            &TMForm001::showVersion);
    connect(menuAction(help, "VersionUpMI", "バージョンアップ"), &QAction::triggered, this,
            &TMForm001::versionUp);
    help->setToolTipsVisible(true);
    // The menu is opened before the documents are looked for again.
    connect(help, &QMenu::aboutToShow, this, &TMForm001::updateDocumentItems);
    return help;
}

} // namespace tavel::ui
