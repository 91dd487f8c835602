// Sort and arrange of the panel and corner lists: the marked parts' panel size records are
// replaced by their compiled pieces, merged and sorted as the order outputs give them.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "base/prompter.h"
#include "base/result.h"
#include "output/compile.h"
#include "project/project.h"

namespace tavel::output {

inline constexpr std::string_view kChooseDataMessage = "データを選択して下さい";
inline constexpr std::string_view kArrangeQuestion =
    "ソート後のデータを編集データとしますか？\rこの処理を行った場合、データは復元できません";
inline constexpr std::string_view kArrangedMessage = "データの整理が完了しました";

// Removes the panel size records of the parts and appends one record per line of the copy:
// owner = the line's part, its sizes, quantity, drawing number (the line's text read as a
// number), joint code, borders, pitches, anchors and piece kind; row number and marks 0.
// Raises the panel-size-changed flag.
void rewritePieces(project::Project& project, int category, std::span<const int> parts,
                   const LineTable& copy);

// The command (category 0 or 4) on the parts of the marked-row list: nothing marked shows
// "データを選択して下さい"; the question is asked; the parts are compiled with a copy of
// the lines and their pieces rewritten; the end is reported. A refused compilation shows its
// message and changes no piece. busy(true) and busy(false) bracket the work between the
// question and the last message (the windows show the wait cursor and the progress window).
// Returns whether the pieces were rewritten.
bool sortAndArrange(project::Project& project, int category, std::span<const int> parts,
                    base::Prompter& prompter, const CompileContext& context,
                    const std::function<void(bool busy)>& busy = {});

} // namespace tavel::output
