// Half-width conversion of CP932 text, the inverse of the full-width one: full-width ASCII forms
// and katakana become single bytes; voiced katakana become the kana followed by its sound mark.
#pragma once

#include <string>
#include <string_view>

namespace tavel::base {

// "０１２" → "012", "ＡＢ" → "AB", "　" → " ", "￥" and "＼" → "\", "カ" → "ｶ", "ガ" → "ｶﾞ",
// "パ" → "ﾊﾟ". Characters without a half-width form (kanji, "ヵ") are copied unchanged.
std::string toHalfWidth(std::string_view cp932);

} // namespace tavel::base
