// Review of every size row of a project against the registration checks.
#include "orders/size_project_check.h"

#include "orders/size_joints.h"

namespace tavel::orders {

// Builds the per-part context that the registration checks read, and runs those checks either for
// one typed row or for every size row of a project. Registering a row runs the checks first and
// stores the row in the list only if none fails. The review groups each category's rows by owner
// part, builds one context per part from that part's first row, and converts each row back into an
// entry so that the same checks can be run on it. It uses a prompter that answers every question
// with No, and records the first failure for each row as a finding with the part's name and the
// 1-based position of the row.
SizePartContext sizePartContext(const project::Project& project, int category, int partIndex,
                                const JointTable* joints, BayWindowLookup bayWindow,
                                const project::PanelSizeRecord* firstRow) {
    SizePartContext ctx;
    ctx.category = category;
    ctx.partIndex = partIndex;
    ctx.part = &project.part(category, partIndex);
    ctx.factoryName = project.header().factoryName;
    ctx.joints = joints;
    ctx.bayWindow = std::move(bayWindow);
    // Without a given row, the part's first record in table order supplies the anchors. A part
    // with no records leaves the anchor fields at their defaults.
    if (!firstRow) {
        for (const auto& r : project.panelSizesOf(category)) {
            if (r.ownerPartIndex == partIndex) {
                firstRow = &r;
                break;
            }
        }
    }
    if (firstRow) {
        ctx.firstRowAnchorReference = firstRow->anchorReference;
        ctx.firstRowAnchorVariable = firstRow->anchorVariable;
    }
    return ctx;
}

SizeCheckResult registerSizeRow(SizeList& list, int index, SizeEntry& entry,
                                const SizePartContext& ctx, base::Prompter& prompter) {
    // The checks may change fields of the entry, such as clearing the span, before the record is
    // built from it.
    if (auto failure = runRegistrationChecks(entry, ctx, prompter))
        return failure;
    // The row number is stored as index + 1. An index outside 0..count() or at the limit makes
    // store throw.
    list.store(index, recordOfEntry(entry, ctx.partIndex, index + 1));
    return std::nullopt;
}

int nextNewRowIndex(int index) {
    // Example with a limit of 300: after index 298 the entry moves on to 299; after 299 it stays
    // on 299.
    return index < project::kMaxSizeRowsPerPart - 1 ? index + 1 : index;
}

base::Answer FixedAnswerPrompter::ask(base::MessageKind, base::Buttons buttons,
                                      const std::string& text, const std::string&) {
    // Every question text is recorded, whatever the buttons are.
    m_asked.push_back(text);
    switch (buttons) {
    case base::Buttons::Ok:
        return base::Answer::Ok;
    case base::Buttons::OkCancel:
        return m_yes ? base::Answer::Ok : base::Answer::Cancel;
    case base::Buttons::Yes:
        return base::Answer::Yes;
    case base::Buttons::YesNo:
    case base::Buttons::YesNoCancel:
        break;
    }
    // Yes/No questions and any button value not listed above are answered by the fixed choice.
    return m_yes ? base::Answer::Yes : base::Answer::No;
}

ProjectSizeReview reviewProjectSizes(const project::Project& project, const JointTable& joints,
                                     const BayWindowLookup& bayWindow) {
    ProjectSizeReview review;
    // Questions are answered No or Cancel, so a check that asks picks its negative branch and
    // nothing is shown.
    FixedAnswerPrompter no(false);
    for (int category : project::kPanelSizeBlockCategories) {
        const int parts = project.partCount(category);
        review.parts += parts;
        // The rows of each part in table order, gathered in one pass over the block.
        std::vector<std::vector<const project::PanelSizeRecord*>> owned(
            static_cast<std::size_t>(parts));
        for (const auto& r : project.panelSizesOf(category)) {
            // Rows whose owner index falls outside the category's parts are counted but never
            // checked.
            if (r.ownerPartIndex >= 0 && r.ownerPartIndex < parts)
                owned[static_cast<std::size_t>(r.ownerPartIndex)].push_back(&r);
            else
                ++review.orphanRows;
        }
        for (int p = 0; p < parts; ++p) {
            const auto& rows = owned[static_cast<std::size_t>(p)];
            if (rows.empty())
                continue;
            // A part with no rows is skipped before its context is built. The context takes its
            // anchors from the first gathered row, the same one that a list loaded from the
            // project would put first.
            SizePartContext ctx =
                sizePartContext(project, category, p, &joints, bayWindow, rows.front());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                ++review.rows;
                // Each entry is a local copy, so fields that the checks clear never reach the
                // project.
                SizeEntry entry = entryOfRecord(*rows[i]);
                if (auto failure = runRegistrationChecks(entry, ctx, no))
                    review.findings.push_back({category, p, ctx.part->partName,
                                               static_cast<int>(i + 1), std::move(*failure)});
            }
        }
    }
    return review;
}

} // namespace tavel::orders
