/*
 * Manages the numbered page files of a print run in a work folder under the program folder.
 * pageFilePath names page n, and clearPages and countPages walk the numbers from 1 until the first
 * gap. writePage turns records into CR LF lines through formatRecordLine and writes them in one
 * go, and readPage hands a file's bytes to parsePage. Because both walks stop at the first missing
 * number, pages must be numbered without gaps from 1: a file after a gap is neither counted nor
 * deleted.
 */
#include "print/page_files.h"

#include <fstream>
#include <iterator>
#include <string>

namespace tavel::print {

namespace fs = std::filesystem;

base::Result<fs::path> printWorkFolder(const fs::path& programFolder) {
    const fs::path folder = programFolder / std::string(kPrintWorkFolderName);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The is_directory check also covers a path that exists but is not a folder.
    if (ec || !fs::is_directory(folder))
        return base::fail("印刷作業フォルダを作成できません: " + folder.string());
    return folder;
}

fs::path pageFilePath(const fs::path& workFolder, int page) {
    return workFolder / ("Print_" + std::to_string(page) + ".pza");
}

void clearPages(const fs::path& workFolder) {
    // Stops at the first page that cannot be removed, whether it is missing or the removal fails,
    // so any file after it stays on disk.
    for (int page = 1;; ++page) {
        std::error_code ec;
        if (!fs::remove(pageFilePath(workFolder, page), ec))
            break;
    }
}

int countPages(const fs::path& workFolder) {
    int pages = 0;
    std::error_code ec;
    // Example: with Print_1 and Print_2 present and Print_3 absent the result is 2; an error while
    // checking also ends the count.
    while (fs::is_regular_file(pageFilePath(workFolder, pages + 1), ec))
        ++pages;
    return pages;
}

// Work files are rebuilt on every run and deleted by the next one, so they are written
// straight, without the temporary file and flush of the project files.
base::Status writePage(const fs::path& pageFile, std::span<const TPZA_Print> records, bool append) {
    std::error_code ec;
    // An append to a missing file is refused, so no file can be created that lacks the earlier
    // records.
    if (append && !fs::is_regular_file(pageFile, ec))
        return base::fail("印刷ページのファイルがありません: " + pageFile.string());
    std::string text;
    for (const TPZA_Print& record : records) {
        text += formatRecordLine(record);
        text += "\r\n";
    }
    std::ofstream out(pageFile, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    // close flushes the stream, so checking its state after close also catches a write that fails
    // at flush time.
    if (!out)
        return base::fail("印刷ページを書き込めません: " + pageFile.string());
    return {};
}

std::vector<TPZA_Print> readPage(const fs::path& pageFile) {
    std::ifstream in(pageFile, std::ios::binary);
    if (!in)
        return {};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parsePage(bytes);
}

} // namespace tavel::print
