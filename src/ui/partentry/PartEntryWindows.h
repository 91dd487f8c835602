// Opening the part entry windows from the order lists: one call per window for a category and
// a row (or a new line); OK stores the part record in the category and returns true.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/prompter.h"
#include "project/master_db.h"
#include "project/project.h"

class QWidget;

namespace tavel::ui {

// What the entry windows work with. projectFolder holds Buken.ini; programDir the catalogue,
// the load tables, the sibling libraries and MKaze.Ini.
struct PartEntryContext {
    project::Project& project;
    const project::MasterDb& master;
    base::Prompter& prompter;
    base::Clock& clock;
    std::filesystem::path programDir;
    std::filesystem::path projectFolder;
    std::string programVersion = TAVEL_VERSION;
};

// The master products of a kind that an entry window offers (at most 51); a database error is
// shown and leaves the list empty.
std::vector<project::Product> entryProducts(const PartEntryContext& context, int kind);

// row: the 0-based index of the part in its category, or nothing for a new line (appended).
// True when the window stored the part.
bool openPanelPartEntry(PartEntryContext& context, std::optional<int> row, QWidget* parent);
bool openCornerPartEntry(PartEntryContext& context, std::optional<int> row, QWidget* parent);
// Categories 1 (stock light panels), 2 (ordered light panels), 3 (boards), 6 (fittings).
bool openSimplePartEntry(PartEntryContext& context, int category, std::optional<int> row,
                         QWidget* parent);
// By category: 0 panel, 4 corner, 1, 2, 3, 6 simple; false for any other category.
bool openPartEntry(PartEntryContext& context, int category, std::optional<int> row,
                   QWidget* parent);

} // namespace tavel::ui
