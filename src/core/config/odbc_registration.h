// Registration of the user data sources "KORVI", "KORVI2", "KORVI3" and "YUBIN" in the
// unixODBC user file (~/.odbc.ini), with the keys the installation's other programs expect.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace tavel::config {

inline constexpr const char* kOdbcDoneMessage =
    "ＯＤＢＣの初期化が終了しました\r設定を有効にする為にはＷｉｎｄｏｗｓを再起動してください。";
inline constexpr const char* kOdbcDriverDescription = "Microsoft Access Driver (*.mdb)";
// The master database of this platform and the driver that reads it.
inline constexpr const char* kMasterDatabaseFileName = "KORVI材料注文書作成ﾏｽﾀ.sqlite";
inline constexpr const char* kAddressDatabaseFileName = "住所ﾏｽﾀ.mdb";
inline constexpr const char* kOdbcDriver = "libsqlite3odbc.so";

struct OdbcKey {
    std::string name;
    std::string value;
};
struct OdbcDataSource {
    std::string name;
    std::vector<OdbcKey> keys;
};

// The four data sources (UTF-8 paths). programFolder and drive are folders.
std::vector<OdbcDataSource> korviDataSources(const std::filesystem::path& programFolder,
                                             const std::filesystem::path& drive);

// Replaces the data sources' sections in the text of an odbc.ini and lists them under
// "ODBC Data Sources"; every other section and line is kept.
std::string registerInOdbcIni(const std::string& odbcIniText,
                              const std::vector<OdbcDataSource>& sources);

// Reads, changes and atomically writes the file (created when missing).
base::Status registerDataSources(const std::filesystem::path& odbcIni,
                                 const std::filesystem::path& programFolder,
                                 const std::filesystem::path& drive);

// The user file of unixODBC.
std::filesystem::path userOdbcIni(const std::filesystem::path& home);

} // namespace tavel::config
