// tavel-cli: the headless face of the core, for batch jobs, inspection and scripting.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "command.h"

namespace tavel::cli {

namespace {

// A function-local static is built on first use, so it exists before any Registration constructor
// in another file pushes into it, whatever order the files are initialised in.
std::vector<Command>& registry() {
    static std::vector<Command> all;
    return all;
}

int printHelp(const Args&) {
    std::cout << "tavel-cli COMMAND [ARGUMENTS]\n\nCommands:\n";
    // Sorts a copy by name for display, so the registry keeps its registration order.
    auto all = commands();
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.name < b.name; });
    for (const auto& c : all) {
        std::cout << "  " << c.name;
        if (!c.usage.empty())
            std::cout << " " << c.usage;
        std::cout << "\n      " << c.summary << "\n";
    }
    return kOk;
}

Registration helpCommand{{"help", "", "lists the commands", printHelp}};

} // namespace

// Moves the command into the registry without checking for a duplicate name; main runs the first
// match.
Registration::Registration(Command command) { registry().push_back(std::move(command)); }

const std::vector<Command>& commands() { return registry(); }

std::optional<Options> Options::parse(const Args& args, const std::vector<std::string>& valued,
                                      const std::vector<std::string>& flags, std::string& error) {
    Options o;
    auto has = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    // An argument not starting with "--", or "--" itself, is positional. A valued option takes the
    // next argument verbatim, even one starting with "--". A flag may repeat.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0 || a == "--") {
            o.m_positional.push_back(a);
        } else if (has(valued, a)) {
            if (i + 1 >= args.size()) {
                error = "missing value after " + a;
                return std::nullopt;
            }
            o.m_values.emplace_back(a, args[++i]);
        } else if (has(flags, a)) {
            o.m_flags.push_back(a);
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

// Searches from the back, so the last occurrence wins: "--part 1 --part 2" gives "2".
std::optional<std::string> Options::value(const std::string& name) const {
    for (auto it = m_values.rbegin(); it != m_values.rend(); ++it)
        if (it->first == name)
            return it->second;
    return std::nullopt;
}

std::vector<std::string> Options::values(const std::string& name) const {
    std::vector<std::string> all;
    for (const auto& [option, value] : m_values)
        if (option == name)
            all.push_back(value);
    return all;
}

bool Options::flag(const std::string& name) const {
    return std::find(m_flags.begin(), m_flags.end(), name) != m_flags.end();
}

int usageError(const std::string& message) {
    std::cerr << "tavel-cli: " << message << "\n";
    return kUsage;
}

int refused(const std::string& message) {
    std::cerr << "tavel-cli: " << message << "\n";
    return kRefused;
}

} // namespace tavel::cli

int main(int argc, char** argv) {
    using namespace tavel::cli;
    // With no command name, help runs.
    std::string name = argc > 1 ? argv[1] : "help";
    // The arguments after the command name; with argc 0 or 1 the range is empty.
    Args args(argv + std::min(argc, 2), argv + argc);
    for (const auto& c : commands())
        if (c.name == name)
            return c.run(args);
    return usageError("unknown command \"" + name + "\" (see tavel-cli help)");
}
