// The registration checks run over every size row of a project's panel and corner parts, for
// a review before sending; and the context of one part that both the entry and the review
// build the same way.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/prompter.h"
#include "orders/size_list.h"
#include "orders/size_rules.h"
#include "project/project.h"

namespace tavel::orders {

// The context of a part of category 0 or 4. The first-row anchors come from firstRow when
// given (the list's working copy), else from the part's first record in the project.
SizePartContext sizePartContext(const project::Project& project, int category, int partIndex,
                                const JointTable* joints, BayWindowLookup bayWindow,
                                const project::PanelSizeRecord* firstRow = nullptr);

// Registering the typed row at index (0..count; count appends): the checks in order, then
// the record stored with row number index + 1. On failure the list is unchanged.
SizeCheckResult registerSizeRow(SizeList& list, int index, SizeEntry& entry,
                                const SizePartContext& ctx, base::Prompter& prompter);
// The row a new-mode entry moves to after registering index: the next one, except at the
// 300th row, which a further registration replaces.
int nextNewRowIndex(int index);

// A Prompter that answers every question the same way without showing anything (OK for
// plain messages) and keeps the texts asked.
class FixedAnswerPrompter : public base::Prompter {
public:
    explicit FixedAnswerPrompter(bool yes) : m_yes(yes) {}
    base::Answer ask(base::MessageKind kind, base::Buttons buttons, const std::string& text,
                     const std::string& caption = {}) override;
    const std::vector<std::string>& asked() const { return m_asked; }

private:
    bool m_yes;
    std::vector<std::string> m_asked;
};

struct SizeRowFinding {
    int category = 0;
    int partIndex = 0;
    std::string partName; // CP932
    int rowNumber = 0;    // 1-based position in the part's list
    SizeCheckFailure failure;
};

struct ProjectSizeReview {
    int parts = 0;      // parts of categories 0 and 4
    int rows = 0;       // size rows checked
    int orphanRows = 0; // rows whose owner part does not exist (never shown or output)
    std::vector<SizeRowFinding> findings;
};

// Each row as its list would load it into the entry and register it: skip flag off,
// questions answered No, nothing stored.
ProjectSizeReview reviewProjectSizes(const project::Project& project, const JointTable& joints,
                                     const BayWindowLookup& bayWindow);

} // namespace tavel::orders
