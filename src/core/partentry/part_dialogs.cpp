/*
 * Turns the part entry's dialog rules into plain functions over texts and records. The type-choice
 * functions enable kinds from a product group, factory and thickness, and list the design or
 * coating names on offer. The use-code and time functions give each dialog's opening state and the
 * text it returns, and followOption swaps the joint type when a project-option box changes.
 * Factory and product names come in as CP932 and are turned into UTF-8 before they are compared
 * with the UTF-8 literals here. The functions keep no state between calls, but followOption
 * expects the clicked box's new check state to be in the details already.
 */
#include "partentry/part_dialogs.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "base/numbers.h"
#include "base/sjis.h"
#include "partentry/entry_fields.h"

namespace tavel::partentry {

namespace {

// The last n characters of an ASCII text (all of it when shorter).
std::string lastChars(std::string_view text, std::size_t n) {
    // Works on bytes, so it is only meaningful for ASCII. With n = 3, "VA101" gives "101" and "7"
    // gives "7".
    return std::string(text.size() > n ? text.substr(text.size() - n) : text);
}

bool atAsagiOrMiyabi(std::string_view factoryName) {
    // The factory name arrives as CP932, so it is converted before it is compared with the UTF-8
    // literals.
    const std::string f = base::toUtf8(factoryName);
    return f == "アサギ" || f == "ミヤビ";
}

} // namespace

// --- Type choice -------------------------------------------------------------------------------

std::span<const TypeKindButton> typeKindButtons() {
    // Each kind number is also an index into TypeKindChoice::enabled, whose 12 entries cover kinds
    // 1..11 with index 0 unused.
    static constexpr TypeKindButton kButtons[] = {
        {1, "TR1", "山タイプ", "(YA)", false},     {2, "TR2", "溝タイプ", "(MA)", false},
        {3, "TR3", "山溝ﾀｲﾌﾟ", "(YMA)", false},    {4, "TR4", "山曲線ﾀｲﾌﾟ", "(YC)", false},
        {5, "TR5", "山斜線ﾀｲﾌﾟ", "(YB)", false},   {6, "TR6", "山谷曲線ﾀｲﾌﾟ", "(YTC)", false},
        {7, "TR7", "ﾐｽﾄﾗ（溝）", "(ZM)", false},   {8, "TR8", "ﾐｽﾄﾗ（山）", "(ZY)", false},
        {9, "TR9", "ソナタリア", "(DW)", false},   {10, "TR10", "ベルクシー", "", true},
        {11, "TR11", "ソナタリア", "(DL)", false},
    };
    return kButtons;
}

int productGroup(std::string_view productName, std::string_view factoryName) {
    const std::string name = base::toUtf8(productName);
    const std::string factory = base::toUtf8(factoryName);
    // Positions are byte offsets in the UTF-8 name. npos is larger than any position that find
    // returns, so a mark that is absent never wins. For "ＰＢ…", Ｐ is found at 0 and Ｂ at 3, so the
    // mark is Ｐ.
    std::size_t first = std::string::npos;
    std::string mark;
    for (const char* m : {"Ｂ", "Ｄ", "Ｐ", "ト"}) {
        std::size_t at = name.find(m);
        if (at < first) {
            first = at;
            mark = m;
        }
    }
    // When no mark is found, mark stays empty, none of these tests match and the group is 0.
    if (mark == "Ｂ" || mark == "Ｄ")
        return atAsagiOrMiyabi(factoryName) ? 1 : 5;
    if (mark == "Ｐ")
        return factory == "ナギ" || factory == "ツバキ" ? 2 : 1;
    if (mark == "ト")
        return 3;
    return 0;
}

TypeKindChoice fashionTypeKinds(std::string_view productName, std::string_view factoryName,
                                std::string_view thickness) {
    const int group = productGroup(productName, factoryName);
    TypeKindChoice c;
    auto enable = [&c](std::initializer_list<int> kinds) {
        for (int k : kinds)
            c.enabled[k] = true;
    };
    // A thickness of 100 takes the narrower branch: only kind 2 is preselected, and group 1 does
    // not get kind 8. Group 3 gets no kind in either branch. At アサギ, a Ｂ product (group 1) of
    // thickness 50 gets kinds 1-9 and 11 with kind 1 checked.
    if (base::lenientInt(thickness) != 100) {
        if (group != 3) {
            enable({1, 2});
            c.checked = 1;
            if (atAsagiOrMiyabi(factoryName))
                enable({3, 4, 5, 6});
        }
        if (group == 1)
            enable({7, 8, 9, 11});
    } else {
        if (group != 3) {
            enable({2});
            c.checked = 2;
        }
        if (group == 1)
            enable({7, 9, 11});
    }
    // Kind 10 is the hidden button. It is enabled for group 2 whatever the thickness.
    if (group == 2)
        enable({10});
    return c;
}

std::vector<std::string> designNamesOfKind(const std::vector<project::Design>& designs, int kind) {
    std::vector<std::string> names;
    for (const project::Design& d : designs)
        if (d.typeKind == kind)
            names.push_back(d.name);
    return names;
}

base::Result<std::vector<std::string>> coatingTypeNames(const project::MasterDb& master,
                                                        std::string_view productCode) {
    // A failure to read the products, or later the coatings, is passed on to the caller as it is.
    auto products = master.products(1);
    if (!products)
        return base::fail(products.error());
    std::vector<std::string> names;
    // The group comes from the first product with a matching code only; later matches add their
    // name2 but do not change the group. With no match, both the list and the group stay empty, so
    // an empty list is returned.
    int group = 0;
    bool first = true;
    for (const project::Product& p : *products) {
        if (p.code != productCode)
            continue;
        names.push_back(p.name2);
        if (first)
            group = p.coatingType;
        first = false;
    }
    if (group == 0)
        return names;
    auto coatings = master.coatingTypes(group);
    if (!coatings)
        return base::fail(coatings.error());
    // When the product names a group, the name2 texts collected above are dropped in favour of
    // that group's coating names.
    names.clear();
    for (const project::CoatingType& t : *coatings)
        names.push_back(t.name);
    return names;
}

TypeRule typeRuleOf(int fashionFlag, std::string_view productName) {
    // The fashion flag is checked before the name, so a flag of 1 gives Fashion even for a トソウ
    // product.
    if (fashionFlag == 1)
        return TypeRule::Fashion;
    if (beginsWithText(productName, "トソウ") || beginsWithText(productName, "ハルシー"))
        return TypeRule::Coating;
    return TypeRule::None;
}

// --- Use-code dialog -----------------------------------------------------------------------------

std::span<const UseLetterButton> useLetterButtons() {
    static constexpr UseLetterButton kButtons[] = {
        {'V', "RadioButton1", "縦壁（Ｖ）"},
        {'H', "RadioButton2", "横壁（Ｈ）"},
        {'P', "RadioButton3", "間仕切（Ｐ）"},
        {'B', "RadioButton4", "ＢＳトワリス（Ｂ）"},
        {'R', "RadioButton5", "屋根（Ｒ）"},
        {'F', "RadioButton6", "１床（Ｆ）１時間耐火・凛光台"},
        {'G', "RadioButton7", "２床（Ｇ）２時間耐火"},
        {'L', "RadioButton8", "ソレアコーナー（Ｌ）"},
    };
    return kButtons;
}

bool isUseLetterEnabled(char letter, int mode) {
    if (mode == 1)
        return letter != 'L';
    if (mode == 5)
        return letter == 'L';
    return true;
}

std::vector<std::string> secondCharacters() {
    std::vector<std::string> items;
    for (char c = '0'; c <= '9'; ++c)
        items.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c)
        if (c != 'I' && c != 'O')
            items.emplace_back(1, c);
    return items;
}

UseCodeDialog openUseCodeDialog(std::string_view code, int mode) {
    UseCodeDialog d;
    const std::string c = trimmed(code);
    // The default letter is replaced only by one of the eight button letters that the mode allows.
    // With mode 5 and the code "RB205", R is refused and L stays, while the second character
    // becomes "B" and the digits "205".
    d.letter = mode == 5 ? 'L' : 'V';
    const char first = useLetterOf(c);
    for (const UseLetterButton& b : useLetterButtons())
        if (b.letter == first && isUseLetterEnabled(first, mode))
            d.letter = first;
    // The second character is taken, upper-cased, only from a five-character code; otherwise the
    // default "A" stays.
    if (c.size() == 5)
        d.second =
            std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c[1]))));
    if (!c.empty())
        d.digits = lastChars(c, 3);
    // A non-empty code is returned unchanged, not rebuilt from its parts. An empty code gives
    // "VA101" in mode 1.
    d.code = c.empty() ? useCodeText(d.letter, d.second, d.digits) : c;
    return d;
}

std::string useCodeText(char letter, std::string_view second, std::string_view digits) {
    // The digits are zero-padded and cut to three: "7" gives "007" and "1234" gives "234".
    return std::string(1, letter) + std::string(second) + lastChars("000" + trimmed(digits), 3);
}

// --- Time entry dialog -----------------------------------------------------------------------

std::vector<std::string> hourItems() {
    std::vector<std::string> items;
    for (int i = 0; i < 24; ++i) {
        char text[4];
        // The list starts at 08 and wraps: at i = 16, (16 + 8) % 24 gives "00". Four bytes hold
        // the two digits and the terminator.
        std::snprintf(text, sizeof text, "%02d", (i + 8) % 24);
        items.emplace_back(text);
    }
    return items;
}

std::vector<std::string> minuteItems() {
    std::vector<std::string> items;
    for (int m = 0; m < 60; m += 5) {
        char text[4];
        std::snprintf(text, sizeof text, "%02d", m);
        items.emplace_back(text);
    }
    return items;
}

TimeDialog openTimeDialog(std::string_view time) {
    if (isBlankTime(time))
        return {"09", "00"};
    std::string t(time);
    // Padding to five characters keeps substr(3, 2) in range for short texts. "8" becomes "8    ",
    // which gives the hour "8" and an empty minute after trimming.
    t.resize(5, ' ');
    return {trimmed(t.substr(0, 2)), trimmed(t.substr(3, 2))};
}

std::string timeText(std::string_view hour, std::string_view minute) {
    // The hour "9" and minute "5" give "09:05".
    return lastChars("00" + trimmed(hour), 2) + ":" + lastChars("00" + trimmed(minute), 2);
}

// --- Project options -----------------------------------------------------------------------------

void followOption(PartDetails& d, OptionBox box) {
    std::string& joint = d.jointType;
    // Slide and Rinkodai are reversible: unchecking turns the replacement back into the original.
    // The SPA, SL and bay-window rules act only on checking, and unchecking leaves the joint as it
    // is. A joint type with no exact match is never changed.
    switch (box) {
    case OptionBox::Slide:
        if (d.slideBtnChk && joint == "NN")
            joint = "T10";
        else if (!d.slideBtnChk && joint == "T10")
            joint = "NN";
        break;
    case OptionBox::Rinkodai:
        if (d.rinkodaiBtnChk && joint == "NF")
            joint = "T6";
        else if (!d.rinkodaiBtnChk && joint == "T6")
            joint = "NF";
        break;
    case OptionBox::Spa:
        if (d.spaBtnChk && joint == "NF")
            joint = "T1";
        else if (d.spaBtnChk && joint == "NN")
            joint = "T5";
        break;
    case OptionBox::Sl:
        if (d.slCheckBox && joint == "NS")
            joint = "T1";
        break;
    case OptionBox::BayWindow:
        if (d.dmadoChk && joint == "NF")
            joint = "T3";
        break;
    }
}

ProjectOptions optionsOf(const PartDetails& d) {
    ProjectOptions o;
    // Slide counts 1 and Rinkodai 2, so both checked gives 3.
    o.joint = (d.slideBtnChk ? 1 : 0) + (d.rinkodaiBtnChk ? 2 : 0);
    o.spa = d.spaBtnChk ? 1 : 0;
    o.sl = d.slCheckBox ? 1 : 0;
    o.bayWindow = d.dmadoChk ? 1 : 0;
    return o;
}

// --- Detail password -------------------------------------------------------------------------

std::string detailPassword(const base::DateTime& day, std::string_view programVersion) {
    char date[16];
    // The date is zero-padded to the form YYYY-MM-DD, ten characters, which fits the 16-byte
    // buffer.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.year, day.month, day.day);
    const std::string text = std::string(date) + "/" + std::string(programVersion);
    // This is the 32-bit FNV-1a offset basis and prime. Unsigned multiplication wraps modulo 2^32,
    // as the hash requires.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    char code[8];
    // The letter comes from h % 26 and the six zero-padded digits from the rest. One letter, six
    // digits and the terminator fill the 8-byte buffer.
    std::snprintf(code, sizeof code, "%c%06u", static_cast<char>('A' + h % 26),
                  static_cast<unsigned>((h / 26) % 1000000));
    return code;
}

bool isDetailPassword(std::string_view typed, const base::DateTime& now,
                      std::string_view programVersion) {
    std::string t = trimmed(typed);
    // Only the first character is upper-cased, since the letter is the code's only letter. The
    // result is compared with the code derived for the day of now.
    if (!t.empty())
        t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    return t == detailPassword(now, programVersion);
}

} // namespace tavel::partentry
