// Stand-in of the sender program Ordersend: reads the send mode ("転送形式") and the exchange
// folders of the settings, sends korvinet.dat the simple way and leaves its result as the first
// line of Terminal.dat: "1" sent, "0" not sent.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "base/atomic_file.h"
#include "config/folders.h"
#include "config/settings.h"

namespace fs = std::filesystem;
using namespace tavel;

namespace {

config::Settings settings() {
    const fs::path program = config::programFolder();
    const auto where = config::Locations::of(config::homeFolder(), program);
    std::error_code ec;
    // The settings the running program reads; the program-folder copy when there are none.
    fs::path file = config::mainSettingsFile(config::perUserFolder());
    if (!fs::exists(file, ec))
        file = config::programSettingsFile(program);
    return config::readStartUpSettings(file, where);
}

int answer(const fs::path& terminal, const char* result) {
    if (auto s = base::writeFileAtomic(terminal / "Terminal.dat", std::string(result) + "\r\n");
        !s) {
        std::cerr << "Ordersend: " << s.error() << "\n";
        return 1;
    }
    return 0;
}

// Quotes a path for the shell: single quotes, an inner one closed, escaped and reopened.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "1") {
        std::cerr << "usage: Ordersend 1\n";
        return 2;
    }
    const config::Settings s = settings();
    const fs::path terminal = config::pathOf(s.terminal);
    const fs::path data = config::pathOf(s.korvinet) / "korvinet.dat";
    switch (s.sendMode) {
    case config::kSendTest:
        // 確認モード: nothing leaves the machine, the send counts as done.
        std::cout << "Ordersend: 確認モード: " << data.string() << " を送信済みとしました。\n";
        return answer(terminal, "1");
    case config::kSendTransfer: {
        // 転送: the desktop mail program gets the file; counting it is the user's judgement.
        const std::string command =
            "xdg-email --attach " + quoted(data.string()) + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            std::cerr << "Ordersend: メールソフトを起動できません。\n";
            return answer(terminal, "0");
        }
        return answer(terminal, "1");
    }
    default:
        std::cerr << "Ordersend: 発注先のサーバーが設定されていないため、直接発注できません。\n";
        return answer(terminal, "0");
    }
}
