// A master database of the shipped schema with rows the item tests write themselves, in a
// temporary program folder.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/base/temp_folder.h"
#include "project/master_db.h"

namespace tavel::test {

inline std::string masterSchemaSql() {
    const auto file = std::filesystem::path(TAVEL_FIXTURES_DIR).parent_path().parent_path() /
                      "data" / "master" / "00_schema.sql";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The schema plus `rows` (INSERT statements, UTF-8) as the master database of a temp folder.
class ItemMaster {
public:
    explicit ItemMaster(const std::string& rows) {
        const auto path = m_folder.path() / std::string(project::kMasterFileName);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        const std::string script = "BEGIN;\n" + masterSchemaSql() + "\n" + rows + "\nCOMMIT;";
        const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message);
        EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
        auto opened = m_db.open(m_folder.path(), 1, 1);
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error());
    }
    const project::MasterDb& db() const { return m_db; }

private:
    TempFolder m_folder;
    project::MasterDb m_db;
};

} // namespace tavel::test
