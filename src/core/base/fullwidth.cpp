#include "base/fullwidth.h"

#include <array>
#include <stdexcept>

#include "base/sjis.h"

namespace tavel::base {

namespace {

// The two tables, position for position. The half-width one is printable ASCII without the
// grave accent, then the half-width katakana and punctuation 0xA1 to 0xDF (157 characters).
constexpr std::string_view kHalfWidth =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "abcdefghijklmnopqrstuvwxyz{|}~"
    "｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";

// The double quote, apostrophe and backslash become "”", "’" and "￥"; the sound marks stay
// separate characters ("゛", "゜"), never joined to the kana before them.
constexpr std::string_view kFullWidth =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠"
    "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～"
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";

constexpr std::size_t kTableSize = 157;

// For each single byte, its double-byte replacement (empty when it has none).
using Map = std::array<std::string, 256>;

Map buildMap() {
    std::string half = toCp932(kHalfWidth);
    std::string full = toCp932(kFullWidth);
    if (half.size() != kTableSize || full.size() != 2 * kTableSize)
        throw std::logic_error("full-width tables do not match");
    Map map;
    for (std::size_t i = 0; i < kTableSize; ++i)
        map[static_cast<unsigned char>(half[i])] = full.substr(2 * i, 2);
    return map;
}

const Map& fullWidthMap() {
    static const Map map = buildMap();
    return map;
}

} // namespace

std::string toFullWidth(std::string_view cp932) {
    const Map& map = fullWidthMap();
    std::string out;
    out.reserve(cp932.size() * 2);
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(cp932[i]);
        if (isLeadByte(c)) {
            out += cp932.substr(i, 2);
            ++i;
        } else if (!map[c].empty()) {
            out += map[c];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace tavel::base
