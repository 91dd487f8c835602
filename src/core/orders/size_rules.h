// The checks every row of the panel size list passes when it is registered, in their fixed
// order. A check either passes or names its message, the kind of box and the field that gets
// the cursor; the few questions go through the Prompter. Checks may rewrite fields as the
// entry window does (span emptied, anchors capped, second width cleared).
#pragma once

#include <optional>
#include <string>

#include "base/prompter.h"
#include "orders/size_entry.h"

namespace tavel::orders {

// The checks, in registration order.
enum class SizeCheck {
    Width,
    Length,
    Joint,
    Count,
    Border,
    HorizontalPitch,
    Drawing,
    Anchor,
    SecondWidth,
};
// Japanese name of a check for reports ("巾", "長さ①" …).
std::string checkName(SizeCheck check);

struct SizeCheckFailure {
    SizeCheck check = SizeCheck::Width;
    std::string message; // UTF-8; "\r" breaks a line
    base::MessageKind kind = base::MessageKind::Error;
    SizeField focus = SizeField::Width;
    // The message was a Yes/No question already asked (and answered No): show nothing more.
    bool asked = false;
};
using SizeCheckResult = std::optional<SizeCheckFailure>;

inline SizeCheckFailure sizeFailure(SizeCheck check, std::string message, base::MessageKind kind,
                                    SizeField focus) {
    return SizeCheckFailure{check, std::move(message), kind, focus, false};
}

SizeCheckResult checkWidth(const SizeEntry& e, const SizePartContext& ctx);
SizeCheckResult checkLength(SizeEntry& e, const SizePartContext& ctx);
SizeCheckResult checkJoint(const SizeEntry& e, const SizePartContext& ctx);
SizeCheckResult checkCount(const SizeEntry& e);
SizeCheckResult checkDrawing(const SizeEntry& e);
SizeCheckResult checkSecondWidth(SizeEntry& e, const SizePartContext& ctx);

// Every check in registration order, stopping at the first failure.
SizeCheckResult runRegistrationChecks(SizeEntry& e, const SizePartContext& ctx,
                                      base::Prompter& prompter);

// Texts of the size rules (UTF-8).
inline constexpr const char* kSpanWarningHead =
    "支点間距離注意！\rパネルの取り付けを確認し、支点間を入力して下さい\r【持ち出し： ";

} // namespace tavel::orders
