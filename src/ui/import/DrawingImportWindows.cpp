// The drawing-data import command on the windows.
#include "import/DrawingImportWindows.h"

#include <QApplication>
#include <QCursor>

#include "import/MUnit003A.h"
#include "project/MUnit003.h"
#include "project/MUnit00K.h"

namespace tavel::ui {

namespace {

// Lifts the hourglass of the running command while a window waits for the user.
class NormalCursor {
public:
    // The arrow cursor is pushed only when an override cursor is already active, and it sits on
    // top of that cursor. With no override there is nothing to lift and nothing to restore.
    NormalCursor() : m_lifted(QApplication::overrideCursor() != nullptr) {
        if (m_lifted)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalCursor() {
        // This pops only the arrow pushed by the constructor, so the command's own override cursor
        // comes back.
        if (m_lifted)
            QApplication::restoreOverrideCursor();
    }
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

private:
    bool m_lifted;
};

// Wraps the context's prompter so that every question or message is asked under the arrow cursor
// and then returns to the hourglass.
class NormalCursorPrompter : public base::Prompter {
public:
    explicit NormalCursorPrompter(base::Prompter& inner) : m_inner(inner) {}
    base::Answer ask(base::MessageKind kind, base::Buttons buttons, const std::string& text,
                     const std::string& caption) override {
        NormalCursor cursor;
        return m_inner.ask(kind, buttons, text, caption);
    }

private:
    base::Prompter& m_inner;
};

// The factory choice offers all five factories: the drawing projects are listed by factory.
constexpr int kFactoryChoiceMode = 0;

} // namespace

DrawingImportWindows::DrawingImportWindows(DrawingImportContext context)
    : m_context(std::move(context)),
      m_prompter(std::make_unique<NormalCursorPrompter>(m_context.prompter)) {}

bool DrawingImportWindows::projectOpen() {
    return m_context.lifecycle.projectOpen();
}

bool DrawingImportWindows::closeProject() {
    NormalCursor cursor;
    // Any result except Refused counts as closed for the import command.
    return m_context.lifecycle.closeProject() != project::CloseResult::Refused;
}

std::string DrawingImportWindows::drawingFolderSetting() {
    return m_context.folders.drawingFolder;
}

std::string DrawingImportWindows::dataFolderSetting() {
    return m_context.folders.dataFolder;
}

bool DrawingImportWindows::chooseFactory() {
    NormalCursor cursor;
    TMForm00K dialog(m_context.project, kFactoryChoiceMode, *m_prompter, m_context.openMasterTables,
                     m_context.parent);
    return dialog.exec() == QDialog::Accepted;
}

// The chosen order file is not returned by TMForm003::choose. The second callback fills selection
// while the project list is open, and it is read back once the list returns.
std::optional<import::ImportSelection> DrawingImportWindows::chooseDrawingData() {
    NormalCursor cursor;
    std::optional<import::ImportSelection> selection;
    const std::string factory = m_context.project.header().factoryName;
    TMForm003::Services services{
        *m_prompter,
        m_context.store,
        m_context.listDesktop,
        {},
        {},
        [factory](const std::filesystem::path& folder, const ImportOptions& options) {
            // Lists only the drawing projects of the open project's factory, for panel or fittings
            // data as the list's options ask.
            return import::drawingProjectRows(folder, factory, options.panelData);
        },
        [this, factory, &selection](const project::ProjectChoice& choice,
                                    const ImportOptions& options) {
            // The drawing project's path is the data folder text with the folder name appended
            // directly, so that text is expected to end in a separator.
            const std::filesystem::path drawing =
                project::pathOfText(choice.dataFolder + choice.folderName);
            // The file choice is parented to the modal project list when one is active, so that it
            // stacks above it.
            QWidget* over = QApplication::activeModalWidget();
            const auto file = TMForm003A::choose(drawing, factory, options.panelData, *m_prompter,
                                                 over ? over : m_context.parent);
            // A cancelled file choice reports false to the project list and leaves selection
            // empty.
            if (!file)
                return false;
            // Fittings are included only together with panel data; with fittings data alone the
            // flag is false.
            selection = import::chooseOrderFile(drawing, choice.folderName, *file,
                                                options.panelData && options.alsoFittings);
            return selection.has_value();
        }};
    project::ProjectListFolders folders = m_context.folders;
    // With a project open, its folder is passed to the list as well.
    if (m_context.lifecycle.projectOpen())
        folders.openProject = project::projectFolderPath(m_context.project);
    // A cancelled list gives nullopt. An accepted list returns whatever the callback stored, which
    // can still be empty.
    if (!TMForm003::choose(project::kListImportMode, folders, services, m_context.parent))
        return std::nullopt;
    return selection;
}

base::Result<import::ImportMaster> DrawingImportWindows::importMaster() {
    return m_context.importMaster();
}

import::SnapshotFlags DrawingImportWindows::commandFlags(){
    return import::snapshotFlagsOf(m_context.lifecycle.commands());
} // namespace tavel::ui

void DrawingImportWindows::showImportedProject(bool replaced) {
    // A replacing import shows the project through the lifecycle; a merge refreshes the panel
    // list, if one is set.
    if (replaced)
        m_context.lifecycle.showImportedProject();
    else if (m_context.showPanelList)
        m_context.showPanelList();
}

void DrawingImportWindows::saveProject() {
    NormalCursor cursor;
    m_context.lifecycle.saveProject();
}

void runDrawingImport(DrawingImportContext context) {
    // programFolder and the project reference are taken before context is moved into windows,
    // which then owns the moved context.
    const std::filesystem::path programFolder = context.programFolder;
    project::Project& project = context.project;
    DrawingImportWindows windows(std::move(context));
    import::DrawingImport(project, windows, windows.prompter(), programFolder).run();
}

} // namespace tavel::ui
