// tavel-cli commands of the order lists: the rows of a category as its list window shows them,
// and the list operations (delete, insert empty rows, copy and paste, reset the send count)
// applied to a saved project as the window applies them.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/numbers.h"
#include "base/prompter.h"
#include "cli_support.h"
#include "command.h"
#include "orders/order_list.h"
#include "project/project_files.h"
#include "record_json.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The command line never asks: the command itself is the user's answer, so every question is
// answered OK. What the window would show is kept and decides whether the command succeeded.
class CommandLinePrompter : public base::Prompter {
public:
    // Records the text of every message except confirmations, then answers Yes when the buttons
    // offer a yes-type choice and Ok otherwise. Every question is therefore accepted, and parts()
    // later treats any recorded text as a sign that the operation did not go through.
    base::Answer ask(base::MessageKind kind, base::Buttons buttons, const std::string& text,
                     const std::string& = {}) override {
        if (kind != base::MessageKind::Confirmation)
            shown.push_back(text);
        return buttons == base::Buttons::YesNo || buttons == base::Buttons::Yes ||
                       buttons == base::Buttons::YesNoCancel
                   ? base::Answer::Yes
                   : base::Answer::Ok;
    }
    // Texts in the order they were asked. parts() filters out the reset notice and refuses with
    // the first remaining text.
    std::vector<std::string> shown;
};

// The folder named on the command line and the list variant that listVariantOf found for
// --category.
struct Opened {
    fs::path folder;
    const orders::ListVariant* variant = nullptr;
};

// FOLDER and --category C; a usage error (code set) otherwise.
std::optional<Opened> openArguments(const Options& o, const std::string& command, int& code) {
    if (o.positional().size() != 1) {
        code = usageError(command + " expects one project folder");
        return std::nullopt;
    }
    // --category must be present, parse as an integer and name a list variant; otherwise a single
    // usage message covers all three cases. listVariantOf is called twice: once here to check the
    // value and once below to store it.
    auto category = o.value("--category");
    std::int64_t n = -1;
    if (!category || !base::parseInt(*category, n) || !orders::listVariantOf(int(n))) {
        code = usageError(command + " needs --category 0, 1, 2, 3, 4 or 6");
        return std::nullopt;
    }
    Opened opened{o.positional()[0], orders::listVariantOf(int(n))};
    std::error_code ec;
    // The folder check comes after the argument checks, so it is reported as a refusal rather than
    // a usage error.
    if (!fs::is_directory(opened.folder, ec)) {
        code = refused("\"" + opened.folder.string() + "\" is not a folder");
        return std::nullopt;
    }
    return opened;
}

// Rows are 1-based as the window shows them, limited to 1..10000; "0", "-3" and "abc" give
// nullopt.
std::optional<int> parseRow(const std::string& text) {
    std::int64_t n = 0;
    if (!base::parseInt(text, n) || n < 1 || n > 10000)
        return std::nullopt;
    return int(n);
}

// "2,3,5" as rows.
std::optional<std::vector<int>> parseRows(const std::string& text) {
    std::vector<int> rows;
    std::size_t at = 0;
    // The loop runs while at <= size, so a trailing comma leaves one empty piece that parseRow
    // rejects. "2,3,5" gives [2,3,5], while "", "2," and "2,,3" give nullopt. Duplicate rows are
    // kept as given.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos)
            comma = text.size();
        auto row = parseRow(text.substr(at, comma - at));
        if (!row)
            return std::nullopt;
        rows.push_back(*row);
        at = comma + 1;
    }
    return rows;
}

// One JSON object per row from 1 to count(), with each column text converted by utf8 and both
// colours written as hex strings.
ordered_json rowsJson(const orders::OrderList& list) {
    ordered_json rows = ordered_json::array();
    for (int r = 1; r <= list.count(); ++r) {
        const orders::RowView view = list.row(r);
        ordered_json columns = ordered_json::array();
        for (const std::string& text : view.texts)
            columns.push_back(utf8(text));
        rows.push_back({{"row", r},
                        {"columns", columns},
                        {"sendStatusColour", orders::hexOf(view.sendStatusColour)},
                        {"rowColour", orders::hexOf(view.rowColour)}});
    }
    return rows;
}

// The project of a folder with one list on it.
struct Session {
    // Members are constructed in declaration order, so prompter, clock, work, files and project
    // all exist before list takes them; reordering the fields would hand list or files a member
    // not yet constructed. The list is built before the project is loaded, so it refers to the
    // project, which the callers fill in afterwards.
    explicit Session(const orders::ListVariant& variant)
        : files(clock), list(variant, project, {prompter, clock}, work.path()) {}

    CommandLinePrompter prompter;
    SteppingClock clock;
    WorkFolder work;
    project::ProjectFiles files;
    project::Project project;
    orders::OrderList list;
};

int list(const Args& args) {
    std::string error;
    auto options = Options::parse(args, {"--category"}, {}, error);
    if (!options)
        return usageError(error);
    int code = kOk;
    auto opened = openArguments(*options, "list", code);
    if (!opened)
        return code;
    Session s(*opened->variant);
    if (auto loaded = s.files.loadProject(s.project, opened->folder, 0); !loaded)
        return refused(loaded.error());
    ordered_json out;
    out["category"] = opened->variant->category;
    out["count"] = s.list.count();
    out["rows"] = rowsJson(s.list);
    // The replace handler turns invalid UTF-8 bytes in the texts into replacement characters
    // instead of letting dump throw.
    std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return kOk;
}

// Rows that must each hold a part.
bool partRows(const std::vector<int>& rows, const orders::OrderList& list, int& code) {
    // Stops at the first row with no part, sets code to a usage error naming it and returns false.
    for (int r : rows)
        if (!list.holdsPart(r)) {
            code = usageError("row " + std::to_string(r) + " holds no part");
            return false;
        }
    return true;
}

int parts(const Args& args) {
    std::string error;
    auto options = Options::parse(args,
                                  {"--category", "--delete", "--insert-empty", "--count", "--copy",
                                   "--paste-at", "--reset-send"},
                                  {"--insert"}, error);
    if (!options)
        return usageError(error);
    const Options& o = *options;
    // Only the four operation options count here; --count, --paste-at and --insert are helpers.
    // Giving none or two of the four, for example --delete with --copy, is a usage error.
    int operations = 0;
    for (const char* name : {"--delete", "--insert-empty", "--copy", "--reset-send"})
        operations += o.value(name) ? 1 : 0;
    if (operations != 1)
        return usageError("parts needs one of --delete, --insert-empty, --copy, --reset-send");
    int code = kOk;
    auto opened = openArguments(o, "parts", code);
    if (!opened)
        return code;
    Session s(*opened->variant);
    if (auto loaded = s.files.loadProject(s.project, opened->folder, 0); !loaded)
        return refused(loaded.error());
    orders::OrderList& list = s.list;

    bool done = false;
    std::string notice;
    if (auto rowsText = o.value("--delete")) {
        auto rows = parseRows(*rowsText);
        if (!rows)
            return usageError("--delete needs rows such as 2,3");
        if (!partRows(*rows, list, code))
            return code;
        // Deletion works through the window's marking: the listed rows are marked and then every
        // marked row is deleted.
        list.markRows(*rows);
        done = list.deleteMarked();
    } else if (auto rowText = o.value("--insert-empty")) {
        auto row = parseRow(*rowText);
        auto count = o.value("--count");
        std::int64_t n = 0;
        // The insertion row may be one past the last part, so with 5 parts rows 1..6 are accepted;
        // the count must be 1..10000.
        if (!row || *row > list.count() + 1 || !count || !base::parseInt(*count, n) || n < 1 ||
            n > 10000)
            return usageError("--insert-empty needs a row up to the first empty one and --count N");
        done = list.insertEmptyRows(*row, int(n));
    } else if (auto rowsText = o.value("--copy")) {
        auto rows = parseRows(*rowsText);
        auto at = o.value("--paste-at");
        auto target = at ? parseRow(*at) : std::nullopt;
        if (!rows || !target)
            return usageError("--copy needs rows such as 2,3 and --paste-at ROW");
        if (!partRows(*rows, list, code))
            return code;
        list.markRows(*rows);
        const orders::PasteMode mode =
            o.flag("--insert") ? orders::PasteMode::Insert : orders::PasteMode::Overwrite;
        // The order matches the window: copy the marked rows, move the current row to the target,
        // then paste. The paste callback returns the mode from --insert instead of asking. done is
        // true only if both copy and paste succeed.
        done = list.copy();
        list.setCurrentRow(*target);
        done = done && list.paste([mode] { return std::optional(mode); });
    } else if (auto rowText = o.value("--reset-send")) {
        auto row = parseRow(*rowText);
        if (!row)
            return usageError("--reset-send needs a row");
        if (!partRows({*row}, list, code))
            return code;
        // The shown row is 1-based while part() takes a 0-based index, hence *row - 1. A zero send
        // count exits with kOk and without saving.
        if (s.project.part(list.category(), *row - 1).sendCount == 0) {
            std::cerr << "row " << *row << ": the send count is 0, nothing to reset\n";
            return kOk;
        }
        done = list.resetSendCount(*row);
        // Remembering the notice lets the filter below drop it from the prompter's messages, so
        // the reset's own message is not taken for a refusal.
        notice = orders::kResetSendNotice;
    }

    // Anything the window would have said, apart from the notice that belongs to the reset,
    // means the operation did not go through whole: nothing is saved.
    std::vector<std::string> messages;
    for (const std::string& m : s.prompter.shown)
        if (m != notice)
            messages.push_back(m);
    // If nothing was done, or any other message was shown, nothing is saved. The first such
    // message becomes the refusal text.
    if (!done || !messages.empty())
        return refused(messages.empty() ? "nothing was changed" : messages.front());
    if (!notice.empty())
        std::cerr << notice << "\n";
    if (auto saved = s.files.saveProject(s.project, opened->folder); !saved)
        return refused(saved.error());
    std::cerr << "saved " << opened->folder.string() << ": " << list.count() << " parts\n";
    return kOk;
}

Registration listCommand{{"list", "FOLDER --category C",
                          "prints the rows of category C's order list as JSON: the 11 column "
                          "texts, the send status colour and the row colour of each part",
                          list}};
Registration partsCommand{
    {"parts",
     "FOLDER --category C (--delete ROWS | --insert-empty ROW --count N | --copy ROWS "
     "--paste-at ROW [--insert] | --reset-send ROW)",
     "applies a list operation to category C (rows 1-based as shown, ROWS a comma list) and "
     "saves the project; a refusal saves nothing",
     parts}};

} // namespace

} // namespace tavel::cli
