// The border, horizontal pitch and anchor checks of a panel size row, with the structural
// limit of wall panel anchors: the anchor reactions under wind suction against the allowable
// reaction of the product, and the search for the longest anchor distance that holds.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/prompter.h"
#include "orders/size_rules.h"

namespace tavel::orders {

SizeCheckResult checkBorder(const SizeEntry& e, const SizePartContext& ctx);
// Asks its two Yes/No questions through the prompter; Yes accepts the row.
SizeCheckResult checkHorizontalPitch(const SizeEntry& e, const SizePartContext& ctx,
                                     base::Prompter& prompter);
// May cap both anchor fields at six times the thickness.
SizeCheckResult checkAnchor(SizeEntry& e, const SizePartContext& ctx);

// Allowable anchor reaction Pa (N) of a product for the part letter, thickness and allowable
// negative load q; 0 where the table has no value.
int allowableAnchorReaction(std::string_view productCode, char letter, int thickness, int q);

// Result of the anchor moment check. Lengths in mm, reactions in N.
struct AnchorMoment {
    // False when the span between the anchors is not positive or q is 0: there is nothing
    // to compute and the check passes without a distance.
    bool computed = false;
    bool ok = false;
    double ra = 0, rb = 0; // reactions at the reference and variable anchor
    int pa = 0;            // allowable reaction
    int d1 = 0, d2 = 0;    // permitted overhang by RA and by RB, mm, capped at 6t
    int r = 0;             // the permitted overhang of the letter: d1 for V, d2 otherwise
};
AnchorMoment anchorMomentCheck(char letter, std::string_view productCode, int length, int reference,
                               int variable, int q, int thickness);

} // namespace tavel::orders
