// TMForm003A "パネルデータ取込" / "金物データ取込": the order files of one drawing project, of
// which the user chooses the one to import.
#pragma once

#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/prompter.h"
#include "import/import_choice.h"

class QTreeWidget;

namespace tavel::ui {

// Lists the wall and floor order files (panel data) or the fittings files of the drawing
// project whose factory is the given one. OK or a double click accepts the selected line; with
// none selected the window says so and stays open.
class TMForm003A : public QDialog {
    Q_OBJECT

public:
    TMForm003A(const std::filesystem::path& drawingProject, const std::string& factoryName,
               bool panelData, base::Prompter& prompter, QWidget* parent = nullptr);

    // The chosen file's name (UTF-8) once the window was accepted.
    const std::optional<std::string>& chosenFile() const { return m_chosen; }

    // Shows the window modally; the chosen file's name when it was accepted.
    static std::optional<std::string> choose(const std::filesystem::path& drawingProject,
                                             const std::string& factoryName, bool panelData,
                                             base::Prompter& prompter, QWidget* parent);

private:
    void showRows();
    void okClick();
    void sortBy(int column);

    base::Prompter& m_prompter;
    std::vector<import::OrderFileRow> m_rows;
    std::optional<std::string> m_chosen;
    int m_sortColumn = -1;
    bool m_ascending = true;
    QTreeWidget* m_dataLV = nullptr;
};

} // namespace tavel::ui
