// TMForm105 "物件ﾃﾞｰﾀ": the project information window, in which the project header is entered
// for a new project (mode 1) or changed for the open one (mode 2).
#pragma once

#include <QDialog>
#include <QHash>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/clock.h"
#include "base/processes.h"
#include "base/prompter.h"
#include "base/result.h"
#include "project/project.h"
#include "project/project_info.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tavel::ui {

// Folders the window works with.
struct ProjectInfoPaths {
    std::filesystem::path programDir;    // sibling libraries, Jobfile.exe and Jobfile.Ini
    std::filesystem::path dataFolder;    // the project folders, for the duplicate-name check
    std::filesystem::path projectFolder; // BDairi.dat of the open project; empty for a new one
};

// An entry chosen in the address book (CP932).
struct AddressBookChoice {
    std::string code;
    std::string name;
};

// The window shows and checks; OK closes it with Accepted only when every check passed. The
// caller then calls store(), which copies the fields into the header and saves it. Messages go
// through the Prompter.
class TMForm105 : public QDialog {
    Q_OBJECT

public:
    TMForm105(project::Project& project, project::InfoMode mode, base::Prompter& prompter,
              base::Clock& clock, base::Processes& processes, ProjectInfoPaths paths,
              QWidget* parent = nullptr);
    ~TMForm105() override;

    // Saves the header after store() (the project files' header save); none: store only copies.
    void setHeaderSaver(std::function<base::Status()> save);
    // The dealer master window, opened by BHenko2; without it the button is disabled.
    void setDealerChooser(std::function<void(QWidget* parent)> choose);
    // The address book of a kind (1 author, 4 builder, 5 person in charge, 6 fire resistance);
    // without it the address-book buttons are disabled.
    void
    setAddressBook(std::function<std::optional<AddressBookChoice>(int kind, QWidget* parent)> open);

    // Copies every field into the project header (and the identifier into the provenance),
    // then saves the header through the saver.
    base::Status store();

    // The fields as they stand (CP932 texts).
    project::ProjectInfoFields fields() const;
    // The project name as entered after the name rule: the program's current name.
    std::string currentName() const;
    // The project folder name of the last duplicate check, empty when none ran.
    const std::string& currentFolderName() const { return m_folderName; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    QLineEdit* addEdit(project::InfoField field, int maxLength);
    void wire();
    void showFields(const project::ProjectInfoFields& f);
    void changeFields(const project::ProjectInfoFields& before,
                      const project::ProjectInfoFields& after);
    QWidget* widgetOf(project::InfoField field) const;
    void focusField(project::InfoField field);
    project::InfoField fieldOf(QObject* object, bool* found) const;
    base::Answer ask(const project::InfoMessage& message);
    void apply(const project::LookupOutcome& outcome);

    // Rules run when a field is left; a refused text's message is shown after the focus change
    // is complete, or by the next button pressed, whichever comes first.
    void leaveField(project::InfoField field);
    void deferExitMessage(const project::InfoMessage& message, project::InfoField field);
    bool showPendingExitMessage();

    void BokClick();
    void CalendarClick();
    void addressClick(bool fromPostalCode);
    void partyClick(int kind);
    void MeBClick();
    void MenBBClick();
    void addressBookClick(int kind);
    void BHenko2Click();
    void Button1Click();

    project::Project& m_project;
    project::InfoMode m_mode;
    base::Prompter& m_prompter;
    base::Clock& m_clock;
    base::Processes& m_processes;
    ProjectInfoPaths m_paths;
    std::function<base::Status()> m_saveHeader;
    std::function<void(QWidget*)> m_chooseDealer;
    std::function<std::optional<AddressBookChoice>(int, QWidget*)> m_addressBook;

    std::string m_identifier;
    std::string m_folderName;
    struct PendingExit {
        project::InfoMessage message;
        project::InfoField field;
    };
    std::optional<PendingExit> m_pendingExit;

    QGridLayout* m_grid = nullptr;
    QHash<int, QWidget*> m_fieldWidgets;
    QHash<QObject*, int> m_fieldOfObject;
    QLineEdit* m_TDayE = nullptr;
    QLineEdit* m_CodeE = nullptr;
    QLineEdit* m_TelbanE = nullptr;
    QLineEdit* m_eKozo = nullptr;
    QLineEdit* m_eYoto = nullptr;
    QComboBox* m_CmbVo = nullptr;
    QComboBox* m_CmbKozo = nullptr;
    QComboBox* m_CmbYoto = nullptr;
    QComboBox* m_KojoCmb = nullptr;
    QCheckBox* m_KajyuKeisanCB = nullptr;
    QLabel* m_Label6 = nullptr;
    QLabel* m_dairiL = nullptr;
    QLabel* m_dNameL = nullptr;
    QPushButton* m_BHenko2 = nullptr;
    QPushButton* m_Button1 = nullptr;
    QList<QPushButton*> m_addressBookButtons;
};

} // namespace tavel::ui
