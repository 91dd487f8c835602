// Full-width conversion of CP932 text: half-width ASCII (space to tilde, without the grave
// accent) and half-width katakana become their double-byte forms; sound marks stay separate.
#pragma once

#include <string>
#include <string_view>

namespace tavel::base {

std::string toFullWidth(std::string_view cp932);

} // namespace tavel::base
