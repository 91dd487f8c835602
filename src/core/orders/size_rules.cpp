// Width, length, joint, count, drawing and second-width checks, and the registration order.
#include "orders/size_rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/numbers.h"
#include "base/sjis.h"
#include "orders/border_pitch_anchor.h"
#include "orders/size_joints.h"

namespace tavel::orders {

namespace {

using base::MessageKind;

// The widths a QQ joint allows.
constexpr std::array<std::string_view, 16> kQqWidths = {"570", "565", "530", "525", "490", "485",
                                                        "440", "445", "410", "405", "370", "365",
                                                        "330", "325", "290", "280"};

// Runs one set of checks on a typed size row against its part's rules; each check either gives a
// failure, with a message, a kind and the field to focus, or gives nothing. runRegistrationChecks
// calls them in a fixed order and returns the first failure, so later checks never see a row that
// failed an earlier one. Some checks edit the entry as they go: checkLength can clear the span,
// and checkSecondWidth clears a second width that corners other than one product code may not
// carry. Only the horizontal pitch check gets the prompter.
bool projectConditionBelow3(const project::PartRecord& part) {
    const double c = base::lenientNumber(part.projectCondition);
    return c == 0 || c == 1 || c == 2;
}

} // namespace

std::string checkName(SizeCheck check) {
    switch (check) {
    case SizeCheck::Width:
        return "巾";
    case SizeCheck::Length:
        return "長さ①";
    case SizeCheck::Joint:
        return "目地";
    case SizeCheck::Count:
        return "枚数";
    case SizeCheck::Border:
        return "ボーダー";
    case SizeCheck::HorizontalPitch:
        return "ヨコピッチ";
    case SizeCheck::Drawing:
        return "図面";
    case SizeCheck::Anchor:
        return "アンカー";
    case SizeCheck::SecondWidth:
        return "巾②";
    }
    return {};
}

SizeCheckResult checkWidth(const SizeEntry& e, const SizePartContext& ctx) {
    const auto& r = ctx.p().rules;
    // The message is built before any test, so every width failure quotes the same range and
    // pitch.
    const std::int64_t w = e.value(SizeField::Width);
    const std::string message = "巾の寸法が不正です\r" + std::to_string(r.minWidth) + "～" +
                                std::to_string(r.maxWidth) + "  ﾋﾟｯﾁ[" +
                                std::to_string(r.widthPitch) + "]";
    auto fail = [&](std::string text) {
        return sizeFailure(SizeCheck::Width, std::move(text), MessageKind::Error, SizeField::Width);
    };
    if (w < r.minWidth || w > r.maxWidth)
        return fail(message);
    // Panels must be a multiple of the pitch, except that product 0091 also accepts 303, 455 and
    // 606. A pitch of 0 turns off the pitch test.
    if (!ctx.isCorner()) {
        const bool specialWidth =
            ctx.p().productCode == "0091" && (w == 303 || w == 455 || w == 606);
        if (r.widthPitch != 0 && w % r.widthPitch != 0 && !specialWidth)
            return fail(message);
    } else if (r.widthPitch != 0 && std::llabs(r.maxWidth - w) % r.widthPitch != 0) {
        return fail(message + "\r" + std::to_string(r.maxWidth) +
                    "－巾 の値がピッチで割り切れる数値を入力してください");
    }
    return std::nullopt;
}

SizeCheckResult checkLength(SizeEntry& e, const SizePartContext& ctx) {
    const auto& part = ctx.p();
    const auto& r = part.rules;
    const std::int64_t length = e.value(SizeField::Length);
    if (length < r.minLength || length > r.maxLength ||
        (r.lengthPitch != 0 && length % r.lengthPitch != 0))
        return sizeFailure(SizeCheck::Length,
                           "長さ①の寸法が不正です\r" + std::to_string(r.minLength) + "～" +
                               std::to_string(r.maxLength) + "  ﾋﾟｯﾁ[" +
                               std::to_string(r.lengthPitch) + "]",
                           MessageKind::Error, SizeField::Length);

    // A top board is limited by the maximum length that the bay window lookup returns for the
    // part's loads and the row's width. The comparison uses the number parsed from that text.
    if (e.topBoard) {
        std::string m =
            ctx.bayWindow
                ? trimmedText(ctx.bayWindow(part.allowablePositiveLoad, part.allowableNegativeLoad,
                                            e.value(SizeField::Width)))
                : std::string();
        if (length > base::lenientNumber(m))
            return sizeFailure(SizeCheck::Length, "最大長さを超えています。\r\r[ " + m + " ] 以下",
                               MessageKind::Error, SizeField::Length);
    }

    // The span rule applies only to parts whose name starts with R, when the project condition is
    // 0 to 2 and the skip flag is off.
    if (projectConditionBelow3(part) && length > 1 && !ctx.skipFlag &&
        part.partName.starts_with("R")) {
        const std::int64_t s = r.maxSupportSpan;
        const std::int64_t overhang = r.maxLength - s;
        const std::int64_t span = e.value(SizeField::Span);
        // A span that is not shorter than the length is cleared. The span value read above is kept
        // for the tests below.
        if (span > 0 && length <= span)
            e[SizeField::Span].clear();
        const bool spanStillGiven = e.value(SizeField::Span) > 0;
        // Example: with a maximum length of 4000 and a maximum span of 3000, the overhang limit is
        // 1000. A length of 3500 fails with no span or with a span of 2400 (1100 over), and passes
        // with a span of 2600. A maximum span of 0 turns the rule off.
        if (s != 0 &&
            ((length > s && span == 0) || span > s || (length - span > overhang && spanStillGiven)))
            return sizeFailure(SizeCheck::Length,
                               kSpanWarningHead + std::to_string(overhang) + " mm以下】",
                               MessageKind::Error, SizeField::Span);
    }
    return std::nullopt;
}

SizeCheckResult checkJoint(const SizeEntry& e, const SizePartContext& ctx) {
    const auto& part = ctx.p();
    const std::string& j = e[SizeField::Joint];
    auto warn = [](std::string text, SizeField focus = SizeField::Joint) {
        return sizeFailure(SizeCheck::Joint, std::move(text), MessageKind::Warning, focus);
    };

    // The QQ width list applies only when the part condition is not "0". The width text is tidied
    // before it is looked up.
    if (part.condition != "0" && j == "QQ") {
        const std::string width = tidyNumberText(e[SizeField::Width]);
        if (std::find(kQqWidths.begin(), kQqWidths.end(), width) == kQqWidths.end())
            return warn("QQ目地の場合、巾" + base::toUtf8(width) + "は指定できません！",
                        SizeField::Width);
    }
    if (!ctx.isCorner() && j.empty())
        return warn("目地を入力してください");
    // Corners must have an empty joint unless they are BS corners, which accept only BB or EE.
    if (ctx.isCorner()) {
        if (!ctx.isBsCorner() && !j.empty())
            return warn("目地は指定できません！");
        if (ctx.isBsCorner() && j != "BB" && j != "EE")
            return warn("ＢＳコーナーは、ＢＢ／ＥＥ以外指定できません！");
    } else {
        if (!part.type2.empty() && charsOf(part.type2, 5, 1) == "C" && !jointSideIs(j, 'E'))
            return warn("フラットコーナー目地エラー\r（片側は　”Ｅ”　目地を指定して下さい！）");
        if (part.thickness == 100 && !part.type1.empty() && jointSideIs(j, 'L'))
            return warn("目地入力エラー\r１００厚ファッションで ”Ｌ” は指定できません！");
    }

    const std::string jointType = trimmedText(part.rules.jointType);
    // The joint must appear in the column of the part's joint type. Fashion code N1 must also
    // appear in the N1 column. This is the only joint check that returns an error instead of a
    // warning, and its message lists the codes of the column that lacks the joint.
    if (!jointType.empty()) {
        static const JointTable empty;
        // A null joint table is replaced by an empty one, so the lookup always has a table to
        // search.
        const JointTable& table = ctx.joints ? *ctx.joints : empty;
        std::string missingFrom;
        if (!table.contains(jointType, j))
            missingFrom = jointType;
        else if (trimmedText(part.rules.fashionCode) == "N1" && !table.contains("N1", j))
            missingFrom = "N1";
        if (!missingFrom.empty()) {
            std::string message = "目地形状エラー\r";
            for (const auto& code : table.column(missingFrom))
                message += base::toUtf8(code) + ", ";
            return sizeFailure(SizeCheck::Joint, std::move(message), MessageKind::Error,
                               SizeField::Joint);
        }
    }
    return std::nullopt;
}

SizeCheckResult checkCount(const SizeEntry& e) {
    if (e.value(SizeField::Count) < 0)
        return sizeFailure(SizeCheck::Count, "枚数を入力してください", MessageKind::Error,
                           SizeField::Count);
    return std::nullopt;
}

SizeCheckResult checkDrawing(const SizeEntry& e) {
    const std::int32_t d = e.value(SizeField::Drawing);
    // Drawing numbers are accepted only from 0 to 6.
    if (d < 0 || d > 6)
        return sizeFailure(SizeCheck::Drawing, "図面は 0～6 の範囲で入力してください",
                           MessageKind::Error, SizeField::Drawing);
    return std::nullopt;
}

SizeCheckResult checkSecondWidth(SizeEntry& e, const SizePartContext& ctx) {
    if (!ctx.isCorner())
        return std::nullopt;
    const std::int32_t w2 = e.value(SizeField::Span);
    // Only product 0371 needs a second width, from 150 to 200. For other corners a nonzero value
    // is cleared instead of refused.
    if (ctx.p().productCode == "0371") {
        if (w2 < 150 || w2 > 200)
            return sizeFailure(SizeCheck::SecondWidth, "巾②の寸法が不正です", MessageKind::Error,
                               SizeField::Span);
    } else if (w2 != 0) {
        e[SizeField::Span].clear();
    }
    return std::nullopt;
}

SizeCheckResult runRegistrationChecks(SizeEntry& e, const SizePartContext& ctx,
                                      base::Prompter& prompter) {
    // Width and length come first, because the length and joint checks read the width.
    if (auto f = checkWidth(e, ctx))
        return f;
    if (auto f = checkLength(e, ctx))
        return f;
    if (auto f = checkJoint(e, ctx))
        return f;
    if (auto f = checkCount(e))
        return f;
    if (auto f = checkBorder(e, ctx))
        return f;
    if (auto f = checkHorizontalPitch(e, ctx, prompter))
        return f;
    if (auto f = checkDrawing(e))
        return f;
    if (auto f = checkAnchor(e, ctx))
        return f;
    return checkSecondWidth(e, ctx);
}

} // namespace tavel::orders
