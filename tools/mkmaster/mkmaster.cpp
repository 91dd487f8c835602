// mkmaster: runs SQL files, in the order given, into a fresh SQLite database.
// Usage: mkmaster OUTPUT SQL...; the database is built under a temporary name and renamed.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

namespace {

// Reads the whole file in binary; it returns false when the file cannot be opened or the stream
// went bad.
bool readFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// sqlite3_exec runs every statement in sql. On failure it prints SQLite's message, or the
// connection's last error when there is none; sqlite3_free accepts a null pointer.
bool execute(sqlite3* db, const std::string& sql, const std::string& what) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::cerr << "mkmaster: " << what << ": " << (message ? message : sqlite3_errmsg(db)) << '\n';
    sqlite3_free(message);
    return false;
}

bool build(const std::filesystem::path& target, int fileCount, char** files) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::cerr << "mkmaster: cannot create " << target << ": " << sqlite3_errmsg(db) << '\n';
        sqlite3_close(db);
        return false;
    }
    // All files run in one transaction, and the first failure stops the loop.
    bool ok = execute(db, "PRAGMA journal_mode=DELETE; BEGIN;", "start");
    for (int i = 0; ok && i < fileCount; ++i) {
        std::string sql;
        if (!readFile(files[i], sql)) {
            std::cerr << "mkmaster: cannot read " << files[i] << '\n';
            ok = false;
        } else {
            ok = execute(db, sql, files[i]);
        }
    }
    // COMMIT runs only when every file succeeded; closing with the transaction still open rolls it
    // back.
    ok = ok && execute(db, "COMMIT;", "commit");
    if (sqlite3_close(db) != SQLITE_OK) {
        std::cerr << "mkmaster: cannot close " << target << '\n';
        ok = false;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: mkmaster OUTPUT SQL...\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    std::filesystem::path temporary = output;
    temporary += ".tmp";
    std::error_code ec;
    // A leftover temporary file from an earlier run is removed first; errors are ignored through
    // ec.
    std::filesystem::remove(temporary, ec);
    if (!output.parent_path().empty())
        std::filesystem::create_directories(output.parent_path(), ec);

    // argv + 2 holds the argc - 2 SQL files, run in command-line order.
    if (!build(temporary, argc - 2, argv + 2)) {
        std::filesystem::remove(temporary, ec);
        return 1;
    }
    // Only a complete database is renamed onto OUTPUT, so a failed build leaves an existing OUTPUT
    // untouched.
    std::filesystem::rename(temporary, output, ec);
    if (ec) {
        std::cerr << "mkmaster: cannot rename " << temporary << " to " << output << ": "
                  << ec.message() << '\n';
        std::filesystem::remove(temporary, ec);
        return 1;
    }
    return 0;
}
