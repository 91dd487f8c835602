/*
 * Maps double-byte CP932 characters to their half-width text through a table built once from two
 * parallel strings, then rewrites text character by character. Both strings are converted to CP932
 * and split into characters, and entries are paired by position. Anything the table lacks passes
 * through untouched.
 */
#include "base/halfwidth.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/sjis.h"

namespace tavel::base {

namespace {

// Position for position: a double-byte character and the single-byte text it becomes.
constexpr std::string_view kFullForms =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠"
    "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～"
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜"
    // The forms the full-width conversion never makes but people type.
    "＂＇＼｀"
    "ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポヴ";

// Same order as kFullForms; each of the last 26 entries is two characters, the kana and then its
// sound mark.
constexpr std::string_view kHalfForms =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "abcdefghijklmnopqrstuvwxyz{|}~"
    "｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ"
    "\"'\\`"
    "ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟｳﾞ";

using Map = std::map<std::string, std::string>;

// Splits CP932 text into its characters.
std::vector<std::string> characters(std::string_view cp932) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        std::size_t n = isLeadByte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
        out.emplace_back(cp932.substr(i, n));
        // A lead byte as the final byte yields a one-byte piece, since substr stops at the end.
        i += n - 1;
    }
    return out;
}

Map buildMap() {
    std::vector<std::string> full = characters(toCp932(kFullForms));
    std::vector<std::string> half = characters(toCp932(kHalfForms));
    // Voiced kana take two half-width characters each.
    std::size_t singles = full.size() - 26;
    // A mismatch throws logic_error on the first call to halfWidthMap.
    if (half.size() != singles + 2 * 26)
        throw std::logic_error("half-width tables do not match");
    Map map;
    for (std::size_t i = 0; i < singles; ++i)
        map.emplace(full[i], half[i]);
    for (std::size_t i = 0; i < 26; ++i)
        map.emplace(full[singles + i], half[singles + 2 * i] + half[singles + 2 * i + 1]);
    return map;
}

const Map& halfWidthMap() {
    static const Map map = buildMap();
    return map;
}

} // namespace

std::string toHalfWidth(std::string_view cp932) {
    const Map& map = halfWidthMap();
    std::string out;
    out.reserve(cp932.size());
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        // Single bytes, and a lead byte with nothing after it, are copied as they are.
        if (!isLeadByte(static_cast<unsigned char>(cp932[i])) || i + 1 >= cp932.size()) {
            out += cp932[i];
            continue;
        }
        std::string ch(cp932.substr(i, 2));
        ++i;
        auto it = map.find(ch);
        out += it != map.end() ? it->second : ch;
    }
    return out;
}

} // namespace tavel::base
