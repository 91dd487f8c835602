// The factory table. Names are compared byte for byte: a name with trailing blanks is not a
// factory.
#include "project/factories.h"

#include <array>

#include "base/sjis.h"

namespace tavel::project {

namespace {

// Built once, on the first call, as a function-local static, with the names converted to CP932 at
// that point; each entry sits at index number - 1, which is what byNumber relies on.
const std::array<Factory, kFactoryCount>& table() {
    static const std::array<Factory, kFactoryCount> all = {{
        {1, base::toCp932("アサギ"), "30"},
        {2, base::toCp932("ナギ"), "35"},
        {3, base::toCp932("ミヤビ"), "20"},
        {4, base::toCp932("コハク"), "26"},
        {5, base::toCp932("ツバキ"), "25"},
    }};
    return all;
}

// Scans the five entries in order and returns the first whose name matches byte for byte, or
// nullptr when none does.
const Factory* byName(std::string_view name) {
    for (const Factory& f : table())
        if (f.name == name)
            return &f;
    return nullptr;
}

const Factory* byNumber(int number) {
    // Any number outside 1..5 yields nullptr. For example, 3 maps to index 2, and 0 or 6 return
    // nullptr.
    if (number < 1 || number > kFactoryCount)
        return nullptr;
    return &table()[number - 1];
}

} // namespace

std::span<const Factory> factories() {
    return table();
}

int factoryNumber(std::string_view name) {
    const Factory* f = byName(name);
    // An unknown name gives 0, which is never a factory number.
    return f ? f->number : 0;
}

std::string factoryCode(std::string_view name) {
    const Factory* f = byName(name);
    return f ? f->code : std::string();
}

std::string factoryName(int number) {
    const Factory* f = byNumber(number);
    return f ? f->name : std::string();
}

std::string factoryCodeOfNumber(int number) {
    const Factory* f = byNumber(number);
    return f ? f->code : std::string();
}

} // namespace tavel::project
