// Conversion at the widget boundary: QString ⇄ CP932 bytes of the core.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "base/sjis.h"

namespace tavel::ui {

inline QString fromCp932(std::string_view cp932) {
    return QString::fromStdString(base::toUtf8(cp932));
}

inline std::string toCp932(const QString& text) { return base::toCp932(text.toStdString()); }

} // namespace tavel::ui
