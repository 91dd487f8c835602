// The font faces the windows are designed with, mapped to the IPA fonts of this platform so
// that Japanese text renders with the intended widths.
#pragma once

#include <QFont>

namespace tavel::ui {

// "ＭＳ ゴシック" → IPAGothic, "ＭＳ Ｐゴシック" → IPAPGothic, "ＭＳ Ｐ明朝" → IPAPMincho.
void installFontSubstitutions();

// The face of the forms: "ＭＳ Ｐゴシック", 9 points.
QFont formFont();

} // namespace tavel::ui
