// Sub-commands of tavel-cli register themselves here, one file per group of commands
// (cmd_<group>.cpp), so that the dispatcher knows nothing of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavel::cli {

// Exit codes: 0 success, 1 refused operation, 2 bad usage.
constexpr int kOk = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

using Args = std::vector<std::string>;
using Handler = std::function<int(const Args& args)>;

struct Command {
    std::string name;
    std::string usage;   // one line: arguments
    std::string summary; // one line: what it does
    Handler run;
};

// Registers a command at static initialisation: `static Registration r{{"name", ...}};`
struct Registration {
    explicit Registration(Command command);
};

const std::vector<Command>& commands();

// Small argument helpers: "--name value" options and flags; positional arguments in order.
class Options {
public:
    // Fails (returns std::nullopt from parse) on an unknown option or a missing value.
    static std::optional<Options> parse(const Args& args, const std::vector<std::string>& valued,
                                        const std::vector<std::string>& flags,
                                        std::string& error);
    std::optional<std::string> value(const std::string& name) const;
    // Every value of an option given more than once, in order.
    std::vector<std::string> values(const std::string& name) const;
    bool flag(const std::string& name) const;
    const std::vector<std::string>& positional() const { return m_positional; }

private:
    std::vector<std::pair<std::string, std::string>> m_values;
    std::vector<std::string> m_flags;
    std::vector<std::string> m_positional;
};

// Prints "tavel-cli: message" to stderr and returns the exit code.
int usageError(const std::string& message);
int refused(const std::string& message);

} // namespace tavel::cli
