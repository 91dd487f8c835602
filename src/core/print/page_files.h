// The print work files of a print run: Print_1.pza, Print_2.pza, ... in the print work folder
// "印刷作業" of the program folder, one page per file, one page record per line.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "print/page_record.h"

namespace tavel::print {

inline constexpr std::string_view kPrintWorkFolderName = "印刷作業";

// The print work folder of a program folder, created when missing.
base::Result<std::filesystem::path> printWorkFolder(const std::filesystem::path& programFolder);

// "Print_" + page number (from 1) + ".pza" in the work folder.
std::filesystem::path pageFilePath(const std::filesystem::path& workFolder, int page);

// Deletes Print_1.pza, Print_2.pza, ... up to the first number whose file does not exist.
void clearPages(const std::filesystem::path& workFolder);

// The pages of a run: the number of consecutive files from Print_1.pza on.
int countPages(const std::filesystem::path& workFolder);

// Creates or empties a page file and writes the records, one line each (CR LF). With append
// the records go after those already in the file, which must exist.
base::Status writePage(const std::filesystem::path& pageFile, std::span<const TPZA_Print> records,
                       bool append = false);

// The records of a page file; a missing or unreadable file is an empty page.
std::vector<TPZA_Print> readPage(const std::filesystem::path& pageFile);

} // namespace tavel::print
