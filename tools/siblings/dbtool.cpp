// Stand-in of the designer and contractor lookup library Dbtool: there is no database of
// designers and contractors here, so SelectData answers as a cancelled search.
#include <type_traits>

#include "project/info_lookups.h"

#define SIBLING_EXPORT extern "C" __attribute__((visibility("default")))

// Code and name stay empty (the window reports "検索はキャンセルされました！").
SIBLING_EXPORT void SelectData(char* code, char* name, const char*) {
    if (code)
        code[0] = '\0';
    if (name)
        name[0] = '\0';
}

static_assert(std::is_same_v<decltype(SelectData), tavel::project::lookup::SelectDataFn>);
