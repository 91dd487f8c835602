// The program's start: the ports, the main window and its operations, in the order the
// start-up sequence wants them.
#pragma once

#include <memory>

namespace tavel::ui {

class TMForm001;

class Application {
public:
    Application();
    ~Application();
    // Runs the start-up sequence and the message loop; returns the exit code.
    int run();

    // What the program holds for its whole run (defined in Application.cpp).
    struct Parts;

private:
    std::unique_ptr<Parts> m_parts;
};

} // namespace tavel::ui
