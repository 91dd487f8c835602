// mkdrawing: writes sample drawing data (the drawing system's order files) into a drawing data
// folder: one drawing project of factory "アサギ" and one of "ミヤビ", or with --large a
// project of many parts for the benchmark.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "drawing_sample.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2 && !(argc == 5 && std::string(argv[2]) == "--large")) {
        std::cerr << "usage: mkdrawing DRAWING_DATA_FOLDER [--large PARTS LINES_PER_PART]\n";
        return 2;
    }
    const fs::path folder = argv[1];
    try {
        if (argc == 5) {
            tavel::drawingsample::writeLargeProject(folder / "大規模物件", std::atoi(argv[3]),
                                                    std::atoi(argv[4]));
        } else {
            tavel::drawingsample::writeSampleProject(folder / "サンプル邸");
            tavel::drawingsample::writeOtherFactoryProject(folder / "ミヤビ倉庫");
        }
    } catch (const std::exception& e) {
        std::cerr << "mkdrawing: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
