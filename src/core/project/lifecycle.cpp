// The project lifecycle: which files are read and written when, the project folder, and the
// main window state that follows the open project.
#include "project/lifecycle.h"

#include <system_error>

#include "base/fullwidth.h"
#include "base/sjis.h"
#include "project/factories.h"

namespace tavel::project {

namespace fs = std::filesystem;
using base::Answer;
using base::Buttons;
using base::MessageKind;

namespace {

std::string text(std::string_view utf8) {
    return std::string(utf8);
}

// The UTF-8 name without its last four characters.
std::string withoutLastFourCharacters(const std::string& utf8) {
    std::size_t end = utf8.size();
    for (int n = 0; n < 4 && end > 0; ++n) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
    }
    return utf8.substr(0, end);
}

bool isBlankText(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Holds the main window busy (wait cursor, save button down) for one save.
class BusyScope {
public:
    explicit BusyScope(ProjectHost& host) : m_host(host) { m_host.setBusy(true); }
    ~BusyScope() { m_host.setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ProjectHost& m_host;
};

} // namespace

std::string captionFor(std::string_view displayName) {
    if (displayName.empty())
        return text(kApplicationTitle);
    return text(kCaptionPrefix) + base::toUtf8(displayName);
}

fs::path pathOfText(std::string_view cp932) {
    return fs::path(base::toUtf8(cp932));
}

bool isProjectNameTaken(const fs::path& dataFolder, std::string_view folderName) {
    const std::string wanted = base::toUtf8(folderName);
    std::error_code ec;
    fs::directory_iterator it(dataFolder, ec);
    if (ec)
        return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        // Plain folders only: links and hidden entries are not project folders.
        std::error_code statusError;
        if (!fs::is_directory(it->symlink_status(statusError)) || statusError)
            continue;
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;
        // A copy of a project carries a point and three digits after the name.
        if (name.find('.') != std::string::npos)
            name = withoutLastFourCharacters(name);
        if (name == wanted)
            return true;
    }
    return false;
}

std::string saveAsHeaderName(std::string_view enteredText) {
    return base::cutText(base::toFullWidth(enteredText), kHeaderNameBytes);
}

std::vector<std::string> factoryChoices(int mode) {
    if (mode == 1)
        return {factoryName(1), factoryName(3)};
    std::vector<std::string> names;
    for (const Factory& f : factories())
        names.push_back(f.name);
    return names;
}

std::optional<int> preselectedFactory(const std::vector<std::string>& choices,
                                      const Project& project) {
    std::string name = project.header().factoryName;
    if (name.empty())
        name = factoryName(project.currentFactory());
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (!name.empty() && choices[i] == name)
            return static_cast<int>(i);
    return std::nullopt;
}

bool acceptFactoryChoice(Project& project, const std::vector<std::string>& choices,
                         std::optional<int> selection, base::Prompter& prompter,
                         const std::function<void(const Project&)>& openMasterTables) {
    if (!selection || *selection < 0 || *selection >= static_cast<int>(choices.size())) {
        prompter.inform(text(kChooseFactoryMessage));
        return false;
    }
    project.header().factoryName = choices[*selection];
    if (openMasterTables)
        openMasterTables(project);
    return true;
}

// ---------------------------------------------------------------------------------------------

Lifecycle::Lifecycle(Project& project, ProjectStore& store, ProjectDialogs& dialogs,
                     ProjectHost& host, base::Prompter& prompter)
    : m_project(project), m_store(store), m_dialogs(dialogs), m_host(host), m_prompter(prompter) {}

fs::path Lifecycle::folder() const {
    return projectFolderPath(m_project);
}

namespace {

// The data folder of the settings does not exist on a fresh installation; it is made with its
// parents so that the first project can be created.
bool ensureFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) || fs::create_directories(folder, ec);
}

} // namespace

bool Lifecycle::hasFolder() const {
    return !m_project.folderName().empty();
}

void Lifecycle::updateCaption() {
    m_host.setCaption(captionFor(m_project.displayName()));
}

void Lifecycle::applyCommands() {
    m_host.applyCommands(m_commands);
}

void Lifecycle::enableProjectCommands(bool on) {
    m_commands.headerButton = on;
    m_commands.saveButton = on;
    m_commands.printButton = on;
    m_commands.saveAsItem = on;
    m_commands.exportItem = on;
    m_commands.categoryButtons = on;
    m_commands.mailButton = on;
    m_commands.viewMenu = on;
}

void Lifecycle::setReopenItems(bool on) {
    for (bool& item : m_commands.reopenItems)
        item = on;
}

bool Lifecycle::showFailure(const base::Status& status) {
    if (status.ok())
        return true;
    m_prompter.error(status.error());
    return false;
}

// ---------------------------------------------------------------------------------------------
// Saving

void Lifecycle::showLoadWarnings() {
    for (const std::string& warning : m_store.takeLoadWarnings())
        m_prompter.warn(warning);
}

// The header with the files given, in one save: a project folder never holds a new header
// beside old part files.
bool Lifecycle::saveWithHeader(SaveSet files) {
    rebuildOrderDatabase();
    files.header = true;
    if (!showFailure(m_store.save(m_project, folder(), files)))
        return false;
    m_host.openMasterTables(m_project);
    return true;
}

bool Lifecycle::storeHeader(HeaderEditor& editor, SaveSet files) {
    editor.storeFields();
    const int factory = factoryNumber(m_project.header().factoryName);
    if (factory >= 1 && factory <= kFactoryCount)
        m_project.setCurrentFactory(factory);
    return saveWithHeader(files);
}

bool Lifecycle::rebuildOrderDatabase() {
    // The orders are keyed by the project identifier: a project that has none yet (a copy made
    // by save as, an imported project) gets it now, and the save that follows keeps it.
    if (isBlankText(m_project.provenance().identifier) &&
        !showFailure(m_store.loadProvenance(m_project, folder())))
        return false;
    // The order database is derived from the project: a failed rebuild is reported, but the
    // project files are written all the same.
    return showFailure(m_store.rebuildOrderDatabase(m_project, folder()));
}

bool Lifecycle::saveFiles(SaveSet files) {
    if (!showFailure(m_store.save(m_project, folder(), files)))
        return false;
    m_project.changed() = {};
    return true;
}

// Makes the folder of a project that has none yet and saves the header with the files given.
bool Lifecycle::createPendingFolder(SaveSet files) {
    if (m_project.header().projectName.empty()) {
        m_prompter.warn(text(kEnterProjectNameMessage));
        return false;
    }
    if (!createProjectFolder(false))
        return false;
    m_folderPending = false;
    if (!saveWithHeader(files))
        return false;
    m_project.changed() = {};
    return true;
}

bool Lifecycle::saveOnRequest(SaveReason reason) {
    if (!m_project.changed().any())
        return true;
    if (m_prompter.ask(MessageKind::Confirmation, Buttons::YesNo, text(kSaveChangesQuestion)) ==
        Answer::Yes) {
        const ChangedFlags flags = m_project.changed();
        const bool all = reason == SaveReason::Closing;
        const SaveSet files{.parts = all || flags.parts,
                            .categoryData = all || flags.categoryData,
                            .panelSizes = all || flags.panelSizes};
        if (m_folderPending ? !createPendingFolder(files) : !saveFiles(files))
            return false;
    }
    m_project.changed() = {};
    return true;
}

bool Lifecycle::createProjectFolder(bool rename) {
    const std::string name =
        base::toFullWidth(rename ? m_currentName : m_project.header().projectName);
    const fs::path dataFolder = pathOfText(m_project.dataFolder());
    const fs::path target = dataFolder / pathOfText(name);
    std::error_code ec;
    if (!name.empty() && isProjectNameTaken(dataFolder, name)) {
        if (m_prompter.ask(MessageKind::Warning, Buttons::YesNo, text(kOverwriteQuestion)) !=
            Answer::Yes) {
            m_prompter.ask(MessageKind::Warning, Buttons::Ok, text(kChangeNameMessage));
            return false;
        }
        // The name may be taken only by a copy ("name.001"); then the folder itself is made.
        if (!fs::is_directory(target, ec) && !fs::create_directory(target, ec)) {
            m_prompter.warn(text(kNoDataAreaMessage));
            return false;
        }
    } else if (name.empty() || dataFolder.empty() || !ensureFolder(dataFolder) ||
               !fs::create_directory(target, ec)) {
        m_prompter.warn(text(kNoDataAreaMessage));
        return false;
    }
    m_project.setFolderName(name);
    return true;
}

bool Lifecycle::saveProject() {
    if (!m_folderPending && !hasFolder())
        return false;
    BusyScope busy(m_host);
    if (m_folderPending)
        return createPendingFolder(SaveSet::tables());
    // The rebuild gives parts without one their order ID, which is then saved with them.
    rebuildOrderDatabase();
    return saveFiles(SaveSet::tables());
}

bool Lifecycle::saveAs() {
    const std::optional<std::string> entered = m_dialogs.askSaveAsName(m_project.displayName());
    if (!entered)
        return false;
    if (isBlankText(*entered)) {
        m_prompter.warn(text(kEnterProjectNameMessage));
        return false;
    }
    m_project.header().projectName = saveAsHeaderName(*entered);
    if (!createProjectFolder(false))
        return false;
    // The copy is a project of its own: it must not share the identifier that keys the
    // original's orders at the maker, so it is written as a new project of this program.
    m_project.provenance() = Provenance{std::string(kOwnSoftwareCode), {}, {}};
    if (!saveWithHeader(SaveSet::all()))
        return false;
    m_project.changed() = {};
    m_folderPending = false;
    m_project.setDisplayName(*entered);
    updateCaption();
    m_open = true;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void Lifecycle::forgetProject() {
    m_project.clear();
    m_project.setDataFolder(m_host.dataFolderSetting());
    m_open = false;
    m_folderPending = false;
    enableProjectCommands(false);
    m_commands.reopenMenu = false;
    m_commands.reopenAll = false;
    applyCommands();
}

bool Lifecycle::loadTables(int selector, bool provenance) {
    const fs::path f = folder();
    const bool loaded = showFailure(m_store.loadParts(m_project, f)) &&
                        showFailure(m_store.loadSizeTables(m_project, f, selector)) &&
                        (!provenance || showFailure(m_store.loadProvenance(m_project, f)));
    showLoadWarnings();
    return loaded;
}

bool Lifecycle::loadChosenProject() {
    const fs::path f = folder();
    const std::string chosen = m_project.folderName();
    // A project whose header or provenance file cannot be found opens with an empty header and
    // its own identifier, never with those of the project before it.
    m_project.header() = ProjectHeader{};
    m_project.provenance() = Provenance{};
    if (!loadTables(kAllCategories, true))
        return false;
    base::Result<bool> header = m_store.loadHeader(m_project, f);
    showLoadWarnings();
    if (!header.ok())
        return showFailure(base::fail(header.error()));
    if (!*header)
        m_prompter.warn(text(kHeaderMissingMessage));
    // The folder that was read is the one the project is saved to, whatever name its header
    // carries (a copy keeps the name of its original).
    m_project.setFolderName(chosen);
    m_project.setDisplayName(m_project.header().projectName);
    m_project.changed() = {};
    m_host.openMasterTables(m_project);
    return true;
}

void Lifecycle::showOpenedProject() {
    m_host.openListWindow(kPanelCategory);
    m_commands.reopenMenu = true;
    setReopenItems(true);
    m_commands.reopenItems[kPanelCategory] = false;
    enableProjectCommands(true);
    applyCommands();
}

bool Lifecycle::leaveOpenProject() {
    if (!m_open)
        return true;
    if (!saveOnRequest(SaveReason::Opening))
        return false;
    m_host.closeListWindows();
    setReopenItems(true);
    return true;
}

void Lifecycle::openProject() {
    if (!leaveOpenProject())
        return;
    m_open = false;
    m_closed.reset();
    if (std::optional<ProjectChoice> choice = m_dialogs.chooseProject()) {
        m_project.setDataFolder(choice->dataFolder);
        m_project.setFolderName(choice->folderName);
        if (loadChosenProject()) {
            m_open = true;
            m_folderPending = false;
            showOpenedProject();
        }
    }
    if (!m_open)
        forgetProject();
    updateCaption();
}

void Lifecycle::newProject() {
    if (!leaveOpenProject())
        return;
    m_open = false;
    m_closed.reset();
    forgetProject();
    m_project.header().autoLoadCalculation = "1";

    std::unique_ptr<HeaderEditor> editor = m_dialogs.headerEditor(HeaderMode::New);
    if (!editor->run()) {
        updateCaption();
        return;
    }
    m_currentName = editor->enteredName();
    const std::string name = base::toFullWidth(m_currentName);
    const fs::path dataFolder = pathOfText(m_project.dataFolder());
    if (!name.empty() && isProjectNameTaken(dataFolder, name)) {
        m_prompter.ask(MessageKind::Warning, Buttons::Yes, text(kDuplicateNewMessage));
        updateCaption();
        return;
    }
    std::error_code ec;
    const fs::path target = dataFolder / pathOfText(name);
    if (name.empty() || dataFolder.empty() || !ensureFolder(dataFolder) ||
        !fs::create_directory(target, ec)) {
        m_prompter.warn(text(kNoDataAreaNewMessage));
        updateCaption();
        return;
    }
    m_project.setFolderName(name);
    if (!storeHeader(*editor)) {
        // Nothing of the project was written: leave no empty folder behind.
        fs::remove(target, ec);
        m_project.setFolderName({});
        updateCaption();
        return;
    }
    m_project.setDisplayName(m_currentName);
    editor.reset();

    enableProjectCommands(true);
    m_open = true;
    if (!loadTables(kAllCategories, true)) {
        forgetProject();
        updateCaption();
        return;
    }
    m_project.changed() = {};
    showOpenedProject();
    m_dialogs.chooseDealer();
    updateCaption();
}

void Lifecycle::reopen(int category) {
    const bool wasClosed = !m_open && m_closed;
    if (wasClosed) {
        m_project.setDataFolder(m_closed->dataFolder);
        m_project.setFolderName(m_closed->folderName);
        if (!loadChosenProject()) {
            forgetProject();
            updateCaption();
            return;
        }
        m_closed.reset();
        m_folderPending = false;
        enableProjectCommands(true);
    } else if (!m_folderPending && !hasFolder()) {
        return;
    }
    m_open = true;
    m_commands.headerButton = true;
    m_commands.saveAsItem = true;
    m_commands.exportItem = true;
    // Changes not yet saved are newer than the folder: only a project without them is read
    // again (and a project whose folder is still to be made has nothing to read).
    if (!wasClosed && !m_folderPending && !m_project.changed().any()) {
        const bool all = category == kAllCategories;
        if (!loadTables(all ? kAllCategories : category, all)) {
            forgetProject();
            updateCaption();
            return;
        }
    }
    m_host.openListWindow(category);
    if (category == kAllCategories) {
        m_commands.reopenMenu = false;
        setReopenItems(false);
    } else if (category >= 0 && category < kStoredCategoryCount) {
        m_commands.reopenItems[category] = false;
    }
    applyCommands();
    updateCaption();
}

CloseResult Lifecycle::closeProject() {
    if (!m_open)
        return CloseResult::Closed;
    if (!saveOnRequest(SaveReason::Closing))
        return CloseResult::Refused;
    m_host.closeListWindows();
    // Nothing of the project may be saved, listed as open or shown after this; its folder is
    // what the re-open items read again.
    if (hasFolder() && !m_folderPending)
        m_closed = ProjectChoice{m_project.dataFolder(), m_project.folderName()};
    forgetProject();
    if (m_closed) {
        m_commands.reopenMenu = true;
        m_commands.reopenAll = true;
        setReopenItems(true);
        applyCommands();
    }
    updateCaption();
    return CloseResult::Closed;
}

void Lifecycle::listWindowShown() {
    m_open = true;
    m_commands.headerButton = true;
    m_commands.saveAsItem = true;
    m_commands.exportItem = true;
    applyCommands();
}

void Lifecycle::showImportedProject() {
    m_open = true;
    m_folderPending = true;
    showOpenedProject();
    updateCaption();
}

void Lifecycle::listWindowChanged(int category, bool exists) {
    if (category < 0 || category >= kStoredCategoryCount)
        return;
    m_commands.reopenItems[category] = !exists;
    if (!exists)
        m_commands.reopenMenu = true;
    applyCommands();
}

void Lifecycle::changeHeader() {
    if (!m_folderPending && !hasFolder())
        return;
    std::unique_ptr<HeaderEditor> editor = m_dialogs.headerEditor(HeaderMode::Change);
    if (!editor->run())
        return;
    m_currentName = editor->enteredName();
    if (m_folderPending) {
        if (m_currentName.empty()) {
            m_prompter.warn(text(kEnterProjectNameMessage));
            return;
        }
        if (!createProjectFolder(true))
            return;
        m_folderPending = false;
        if (storeHeader(*editor)) {
            m_project.changed().parts = true;
            m_project.changed().panelSizes = true;
        }
    } else if (m_currentName == m_project.header().projectName) {
        storeHeader(*editor);
    } else {
        // A new name: the project moves to a new folder; the old one stays as it was.
        if (!createProjectFolder(true))
            return;
        if (!storeHeader(*editor, SaveSet::all()))
            return;
        m_project.changed() = {};
        m_project.setDisplayName(m_project.header().projectName);
        updateCaption();
        m_open = true;
        m_commands.headerButton = true;
        m_commands.saveAsItem = true;
        m_commands.exportItem = true;
        applyCommands();
    }
}

} // namespace tavel::project
