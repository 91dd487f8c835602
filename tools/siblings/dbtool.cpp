// Stand-in of the designer and contractor lookup library Dbtool: SelectData shows a chooser of
// designers (kind "1") or main contractors (kind "2") from a sample of our own.
#include <QString>
#include <cstring>
#include <type_traits>

#include "chooser.h"
#include "cp932.h"
#include "project/info_lookups.h"

#define SIBLING_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Party {
    const char* code;
    const char* name;
};
constexpr Party kDesigners[] = {
    {"10001", "青葉設計事務所"}, {"10002", "山手建築設計"}, {"10003", "みなと設計室"},
    {"10004", "白樺構造設計"},   {"10005", "若葉アトリエ"},
};
constexpr Party kContractors[] = {
    {"20001", "大空建設"},   {"20002", "東和工務店"}, {"20003", "北斗建設工業"},
    {"20004", "さくら建設"}, {"20005", "丸山工務店"},
};

} // namespace

// Code and name of the chosen entry; both stay empty on Cancel, which the window reports as
// "検索はキャンセルされました！".
SIBLING_EXPORT void SelectData(char* code, char* name, const char* kind) {
    if (!code || !name)
        return;
    code[0] = '\0';
    name[0] = '\0';
    const bool designer = !kind || std::strcmp(kind, "2") != 0;
    siblings::ChooserContent content;
    content.objectName = QStringLiteral("SelectData");
    content.title = designer ? QStringLiteral("設計の検索") : QStringLiteral("元請の検索");
    content.headers = {QStringLiteral("コード"), QStringLiteral("名称")};
    const auto& parties = designer ? kDesigners : kContractors;
    for (const Party& p : parties)
        content.rows.push_back({QString::fromUtf8(p.code), QString::fromUtf8(p.name)});
    const std::optional<int> row = siblings::choose(content);
    if (!row)
        return;
    namespace lookup = tavel::project::lookup;
    siblings::copyToBuffer(parties[*row].code, code, lookup::kPartyCodeSize);
    siblings::copyToBuffer(siblings::toCp932(parties[*row].name), name, lookup::kPartyNameSize);
}

static_assert(std::is_same_v<decltype(SelectData), tavel::project::lookup::SelectDataFn>);
