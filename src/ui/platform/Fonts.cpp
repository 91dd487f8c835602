/*
 * Maps the forms' font faces onto IPA fonts through Qt's font substitution and provides the forms'
 * default face.
 */
#include "platform/Fonts.h"

#include <QString>

namespace tavel::ui {

void installFontSubstitutions() {
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
}

QFont formFont() {
    // This face is one of the substituted names, so it resolves to IPAPGothic once
    // installFontSubstitutions has run.
    return QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9);
}

} // namespace tavel::ui
