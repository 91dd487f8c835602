// tavel-cli commands on the panel sizes of a project: the size list of one part as the list
// window shows it, registering one row through the entry's checks, and a review of every
// size row of the project before it is sent.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/sjis.h"
#include "command.h"
#include "config/folders.h"
#include "orders/size_joints.h"
#include "orders/size_list.h"
#include "orders/size_project_check.h"
#include "partentry/load_tables.h"
#include "project/master_db.h"
#include "project/project_files.h"
#include "record_json.h"

namespace tavel::cli {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using orders::SizeField;

// Messages of the list are printed, never asked: the command line answers every question
// with a fixed answer and shows plain messages on stderr.
class StderrPrompter : public base::Prompter {
public:
    // Every message, whatever its kind or buttons, goes to stderr as one prefixed line and is
    // answered Ok, so a list that asks a question while loading goes on as if the user had
    // accepted.
    base::Answer ask(base::MessageKind, base::Buttons, const std::string& text,
                     const std::string& = {}) override {
        std::cerr << "tavel-cli: " << oneLine(text) << "\n";
        return base::Answer::Ok;
    }
    // Each run of one or more '\r' becomes " / ", so "A\r\rB" prints as "A / B". '\n' and all
    // other characters are copied unchanged. Failure messages in size and check are flattened the
    // same way.
    static std::string oneLine(std::string text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                while (i + 1 < text.size() && text[i + 1] == '\r')
                    ++i;
                out += " / ";
            } else {
                out += text[i];
            }
        }
        return out;
    }
};

// The project of a folder with what its size rules need.
struct OpenProject {
    // The folder given on the command line; size saves the project back here.
    fs::path folder;
    // Program folder from the configuration, used to open the master database and captured by the
    // bay window lookup.
    fs::path programDir;
    project::Project project;
    project::MasterDb master;
    // Built in openProject from the master database's joint check rows; size passes its address
    // into the part context, so this object must stay alive while that context is used.
    orders::JointTable joints;

    // The returned callable captures its own copy of programDir, so it does not refer back to this
    // object. It turns the two load numbers into decimal strings before the table lookup.
    orders::BayWindowLookup bayWindow() const {
        return [dir = programDir](std::int32_t positive, std::int32_t negative, std::int32_t w) {
            return partentry::bayWindowMaxLength(dir, std::to_string(positive),
                                                 std::to_string(negative), w);
        };
    }
};

// Fills open in steps that each need the previous one: folder check, header file check, project
// load, master database for the header's factory, then the joint table. The first failure prints
// through refused and returns kRefused, leaving open partly filled.
int openProject(const std::string& folder, OpenProject& open) {
    // With an error code the filesystem checks do not throw; a path that cannot be read counts as
    // not a folder or not a file.
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return refused("\"" + folder + "\" is not a folder");
    open.folder = folder;
    open.programDir = config::programFolder();
    base::SystemClock clock;
    project::ProjectFiles files(clock);
    // The header file is checked before loading so a folder without it gets the fixed
    // missing-header message rather than a load error.
    if (!fs::is_regular_file(open.folder / project::kHeaderFileName, ec))
        return refused(std::string(project::kHeaderMissingMessage) + " (" + folder + ")");
    if (auto s = files.loadProject(open.project, open.folder, 0); !s)
        return refused(s.error());
    if (auto s = open.master.openForFactory(open.programDir, open.project.header().factoryName,
                                            open.project.currentFactory());
        !s)
        return refused(s.error());
    auto rows = open.master.jointCheck();
    if (!rows)
        return refused(rows.error());
    open.joints = orders::JointTable(*rows);
    return kOk;
}

// --category 0|4 and --part I (0-based part index) of an open project.
int partArguments(const Options& o, const project::Project& p, int& category, int& part) {
    // Both come from Options::value, so an option given twice keeps its last value.
    auto c = o.value("--category");
    auto i = o.value("--part");
    if (!c || !i)
        return usageError("--category 0|4 and --part I are required");
    // Only the exact strings "0" and "4" pass; "00" or " 4" are usage errors.
    if (*c != "0" && *c != "4")
        return usageError("--category must be 0 (panels) or 4 (corners)");
    category = std::stoi(*c);
    try {
        std::size_t used = 0;
        // used counts the characters stoi consumed, so "3x" stops after one character and is
        // rejected; stoi's own invalid_argument and out_of_range land in the same catch.
        part = std::stoi(*i, &used);
        if (used != i->size())
            throw std::invalid_argument(*i);
    } catch (const std::exception&) {
        return usageError("--part takes the 0-based index of a part");
    }
    // The index must lie within the chosen category's parts; with 3 parts only 0, 1 and 2 pass.
    if (part < 0 || part >= p.partCount(category))
        return refused("category " + *c + " has no part " + *i + " (" +
                       std::to_string(p.partCount(category)) + " parts)");
    return kOk;
}

// The project of the positional folder and the part named by --category and --part.
int openPart(const Options& o, OpenProject& open, int& category, int& part) {
    // Callers have already checked that there is exactly one positional argument.
    if (int code = openProject(o.positional()[0], open); code != kOk)
        return code;
    return partArguments(o, open.project, category, part);
}

// Outside category 0 the Span field is keyed "second-width", so the same field gets a different
// JSON name for corners than for panels.
std::string keyOf(SizeField f, int category) {
    return f == SizeField::Span && category != 0 ? "second-width"
                                                 : std::string(orders::fieldKey(f));
}

// One grid row as the list shows it: the texts of its cells by column name.
ordered_json rowJson(const project::PanelSizeRecord& r, int category, int thickness) {
    // cells holds the grid texts: index 1 the row number, 2 to 13 the fields, and 14 the value
    // printed as m3PerSheet for panels.
    const auto cells = orders::sizeRowCells(r, category, thickness, false);
    ordered_json row;
    row["no"] = cells[1];
    for (int f = 0; f < orders::kSizeFieldCount; ++f) {
        // Grid columns 2..13 hold the fields in entry order.
        row[keyOf(orders::fieldAt(f), category)] = utf8(cells[static_cast<std::size_t>(f + 2)]);
    }
    if (category == 0)
        row["m3PerSheet"] = cells[14];
    // A mark equal to 1 at position k is reported under the key of field k in entry order.
    ordered_json broken = ordered_json::array();
    for (int flag = 0; flag < static_cast<int>(project::PanelSizeRecord::kMarkCount); ++flag)
        if (r.marks[static_cast<std::size_t>(flag)] == 1)
            broken.push_back(keyOf(orders::fieldAt(flag), category));
    row["ruleBroken"] = broken;
    return row;
}

// Combines the part's details, the grid headers, each row through rowJson and the totals; the
// negative load and type2 appear only for category 0.
ordered_json listJson(const OpenProject& open, int category, int partIndex,
                      const orders::SizeList& list) {
    const project::PartRecord& part = open.project.part(category, partIndex);
    ordered_json out;
    out["caption"] = orders::sizeListCaption(category);
    out["category"] = category;
    out["projectName"] = utf8(open.project.header().projectName);
    ordered_json p;
    p["index"] = partIndex;
    p["name"] = utf8(part.partName);
    p["productName"] = utf8(part.productName);
    p["thickness"] = part.thickness;
    p["allowablePositiveLoad"] = part.allowablePositiveLoad;
    p["type1"] = utf8(part.type1);
    if (category == 0) {
        p["allowableNegativeLoad"] = part.allowableNegativeLoad;
        p["type2"] = utf8(part.type2);
    }
    p["status"] = part.status;
    out["part"] = p;
    ordered_json headers = ordered_json::array();
    for (const auto& h : orders::sizeGridHeaders(category))
        headers.push_back(h);
    out["headers"] = headers;
    ordered_json rows = ordered_json::array();
    for (const auto& r : list.rows())
        rows.push_back(rowJson(r, category, part.thickness));
    out["rows"] = rows;
    // Totals use the same part thickness as each row.
    const auto totals = orders::sizeTotals(list.rows(), category, part.thickness, 0);
    out["totals"] = {
        {"quantity", totals.quantity}, {"volume", totals.volume}, {"rows", totals.rows}};
    return out;
}

void print(const ordered_json& j) {
    // Two-space indent, non-ASCII characters kept as they are, and invalid UTF-8 replaced instead
    // of making dump throw.
    std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

// Read-only: opens the project and part, builds the size list as the window would, and prints it;
// nothing is saved.
int sizes(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {"--category", "--part"}, {}, error);
    if (!o)
        return usageError(error);
    if (o->positional().size() != 1)
        return usageError("sizes expects one project folder");
    OpenProject open;
    int category = 0, part = 0;
    if (int code = openPart(*o, open, category, part); code != kOk)
        return code;
    StderrPrompter prompter;
    // Messages the list reports while loading go through StderrPrompter to stderr.
    orders::SizeList list(open.project, category, part, prompter);
    print(listJson(open, category, part, list));
    return kOk;
}

// "--set FIELD=VALUE" may be given many times; the other options go to Options.
std::vector<std::string> takeSettings(Args& args) {
    // Pulls each "--set" and the argument after it out of args in one pass. A "--set" at the very
    // end has no value and stays with the rest, where Options::parse rejects it as an unknown
    // option.
    std::vector<std::string> settings;
    Args rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--set" && i + 1 < args.size())
            settings.push_back(args[++i]);
        else
            rest.push_back(args[i]);
    }
    // args is replaced so that Options::parse in size never sees the --set pairs.
    args = std::move(rest);
    return settings;
}

// Three spellings name the top board setting; any other name is looked up as a size field.
bool isTopBoardName(const std::string& name) {
    return name == "topboard" || name == "天板" || name == "CheckBox1";
}

// Parses the settings, opens the part, picks the row, builds the part context, applies the top
// board and typed fields, runs the registration checks, writes the list into the project, saves it
// and prints the row. Any failure before saveProject returns without writing the files.
int size(const Args& given) {
    // A copy, because takeSettings removes the --set pairs from the vector it is given.
    Args args = given;
    const std::vector<std::string> settings = takeSettings(args);
    std::string error;
    auto o = Options::parse(args, {"--category", "--part", "--row"}, {"--new", "--yes"}, error);
    if (!o)
        return usageError(error);
    if (o->positional().size() != 1)
        return usageError("size expects one project folder");
    const bool newRow = o->flag("--new");
    // Equal values mean both or neither were given; exactly one of --new and --row must be
    // present.
    if (newRow == o->value("--row").has_value())
        return usageError("give either --new or --row R");

    // The typed values, applied in entry order whatever their order on the command line.
    std::vector<std::optional<std::string>> typed(orders::kSizeFieldCount);
    std::optional<bool> topBoard;
    for (const auto& s : settings) {
        const auto eq = s.find('=');
        if (eq == std::string::npos)
            return usageError("--set takes FIELD=VALUE, not \"" + s + "\"");
        // The value is everything after the first '=', so "HabaE=a=b" sets HabaE to "a=b".
        const std::string name = s.substr(0, eq), value = s.substr(eq + 1);
        if (isTopBoardName(name)) {
            if (value != "0" && value != "1")
                return usageError("天板 (topboard) takes 0 or 1");
            topBoard = value == "1";
            continue;
        }
        auto field = orders::fieldNamed(name);
        if (!field)
            return usageError("unknown field \"" + name +
                              "\" (HabaE … Nagasa2E, width … span, topboard)");
        // Stored at the field's entry-order index; a later --set for the same field replaces an
        // earlier one.
        typed[static_cast<std::size_t>(orders::indexOf(*field))] = value;
    }

    OpenProject open;
    int category = 0, part = 0;
    if (int code = openPart(*o, open, category, part); code != kOk)
        return code;
    StderrPrompter messages;
    orders::SizeList list(open.project, category, part, messages);

    // A new row goes one past the last: with 4 rows it gets index 4 and is printed as row 5.
    int index = list.count();
    orders::SizeEntry entry;
    if (newRow) {
        // When canAddRow refuses, this function returns kRefused without a message of its own.
        if (!list.canAddRow())
            return kRefused;
    } else {
        try {
            // --row is 1-based, so row 1 becomes index 0.
            index = std::stoi(*o->value("--row")) - 1;
        } catch (const std::exception&) {
            return usageError("--row takes a row number (1-based)");
        }
        if (index < 0 || index >= list.count())
            return refused("the part has no row " + *o->value("--row") + " (" +
                           std::to_string(list.count()) + " rows)");
        // Editing starts from the stored row, so fields not given keep their current values.
        entry = orders::entryOfRecord(list.row(index));
    }

    // The context gets the joint table, the bay window lookup, and the list's first row when there
    // is one, or null for an empty list.
    orders::SizePartContext ctx =
        orders::sizePartContext(open.project, category, part, &open.joints, open.bayWindow(),
                                list.count() > 0 ? &list.row(0) : nullptr);
    if (topBoard) {
        // Checking the top board requires topBoardAvailable for the part; clearing it has no such
        // check.
        if (*topBoard && !orders::topBoardAvailable(ctx.p()))
            return refused("天板 can be checked only for product 0019");
        orders::setTopBoard(entry, *topBoard);
    }
    for (int f = 0; f < orders::kSizeFieldCount; ++f) {
        const auto& value = typed[static_cast<std::size_t>(f)];
        if (!value)
            continue;
        const SizeField field = orders::fieldAt(f);
        // Typed text arrives as UTF-8 and is stored in CP932 like the project data.
        std::string text = base::toCp932(*value);
        // Typed and confirmed with Enter, which turns the joint to upper case.
        if (field == SizeField::Joint)
            std::transform(text.begin(), text.end(), text.begin(), [](char c) {
                // Only the bytes 'a' to 'z' are shifted to 'A' to 'Z'; every other byte is left as
                // it is.
                return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            });
        entry[field] = text;
        // Each field is left right after it is set, in entry order, so the handling for that field
        // runs with the context built above before the next field is set.
        orders::leaveField(entry, field, ctx);
    }

    // Questions raised by the checks get a fixed answer: Yes with --yes, otherwise No.
    orders::FixedAnswerPrompter answers(o->flag("--yes"));
    // A returned failure names the field and its message; asked marks a question that the fixed
    // answer turned down.
    if (auto failure = orders::registerSizeRow(list, index, entry, ctx, answers)) {
        std::string text = "row " + std::to_string(index + 1) + ": " +
                           orders::fieldCaption(failure->focus, category) + ": " +
                           StderrPrompter::oneLine(failure->message);
        if (failure->asked)
            text += " (answered No; --yes answers Yes)";
        return refused(text);
    }
    // The list's rows go into the project in memory first; only after that succeeds is the project
    // saved to the folder.
    if (auto s = list.writeBack(open.project); !s)
        return refused(s.error());
    base::SystemClock clock;
    project::ProjectFiles files(clock);
    if (auto s = files.saveProject(open.project, open.folder); !s)
        return refused(s.error());

    ordered_json out;
    out["row"] = index + 1;
    out["mode"] = newRow ? "new" : "edit";
    // The row is read back from the list, so the output shows it as stored after the checks.
    out["registered"] = rowJson(list.row(index), category, ctx.p().thickness);
    out["rows"] = list.count();
    print(out);
    return kOk;
}

// Any category other than 0 gets the corner name.
std::string categoryName(int category) {
    return category == 0 ? "パネル" : "ソレアコーナー";
}

// Reviews every size row with the same joint table and bay window lookup that size uses, without
// changing anything. Both output forms exit with kOk only when there are no findings.
int check(const Args& args) {
    std::string error;
    auto o = Options::parse(args, {}, {"--json"}, error);
    if (!o)
        return usageError(error);
    if (o->positional().size() != 1)
        return usageError("check expects one project folder");
    OpenProject open;
    if (int code = openProject(o->positional()[0], open); code != kOk)
        return code;
    const auto review = orders::reviewProjectSizes(open.project, open.joints, open.bayWindow());

    if (o->flag("--json")) {
        ordered_json findings = ordered_json::array();
        for (const auto& f : review.findings)
            findings.push_back({{"category", f.category},
                                {"partIndex", f.partIndex},
                                {"partName", utf8(f.partName)},
                                {"row", f.rowNumber},
                                {"check", orders::checkName(f.failure.check)},
                                {"field", keyOf(f.failure.focus, f.category)},
                                {"fieldCaption", orders::fieldCaption(f.failure.focus, f.category)},
                                {"message", f.failure.message},
                                {"question", f.failure.asked}});
        // failingRows is the number of findings.
        print({{"projectName", utf8(open.project.header().projectName)},
               {"parts", review.parts},
               {"rows", review.rows},
               {"orphanRows", review.orphanRows},
               {"failingRows", review.findings.size()},
               {"findings", findings}});
        return review.findings.empty() ? kOk : kRefused;
    }

    std::cout << "物件: " << utf8(open.project.header().projectName) << " (" << open.folder.string()
              << ")\n";
    std::cout << "検査: パネル " << open.project.partCount(0) << " 部位・ソレアコーナー "
              << open.project.partCount(4) << " 部位、" << review.rows << " 行\n";
    for (const auto& f : review.findings) {
        std::cout << categoryName(f.category) << "  部位 " << utf8(f.partName) << " (No."
                  << f.partIndex + 1 << ")  " << f.rowNumber << " 行目  "
                  << orders::fieldCaption(f.failure.focus, f.category) << ": "
                  << (f.failure.asked ? "確認に「いいえ」: " : "")
                  << StderrPrompter::oneLine(f.failure.message) << "\n";
    }
    // Orphan rows are reported only as a count, with a note that they are neither shown nor
    // output.
    if (review.orphanRows > 0)
        std::cout << "部位のないデータ: " << review.orphanRows << " 行 (表示も出力もされません)\n";
    if (review.findings.empty()) {
        std::cout << "すべての行が登録時のチェックを通ります。\n";
        return kOk;
    }
    // Corners are the rest: 5 findings with 3 in category 0 print as 3 panel rows and 2 corner
    // rows.
    int panels = 0;
    for (const auto& f : review.findings)
        panels += f.category == 0 ? 1 : 0;
    std::cout << "不適合: " << review.findings.size() << " 行 (パネル " << panels
              << " 行、ソレアコーナー " << review.findings.size() - static_cast<std::size_t>(panels)
              << " 行)\n";
    return kRefused;
}

// These namespace-scope objects add their commands to the registry during static initialisation,
// before main runs.
Registration sizesCommand{{"sizes", "FOLDER --category 0|4 --part I",
                           "prints the size rows and totals of part I (0-based) as the size "
                           "list shows them (JSON)",
                           sizes}};
Registration sizeCommand{
    {"size", "FOLDER --category 0|4 --part I (--new | --row R) --set FIELD=VALUE... [--yes]",
     "registers one size row through every check of the size entry and saves the project; "
     "fields HabaE Nagasa1E MejiE KazuE BkijyunE BkahenE YkijyunE YkahenE ZumenE AkijyunE "
     "AkahenE Nagasa2E (or width length joint count border-reference ... span) and topboard; "
     "questions are answered No unless --yes",
     size}};
Registration checkCommand{{"check", "FOLDER [--json]",
                           "checks every size row of the panel and corner parts as the size "
                           "entry registers it; exit 1 when a row fails",
                           check}};

} // namespace

} // namespace tavel::cli
