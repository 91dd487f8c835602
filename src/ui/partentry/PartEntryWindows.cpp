/*
 * Dispatches the part entry windows by category. openPartEntry sends the panel and corner
 * categories to their own forms and every other category to openSimplePartEntry, which refuses any
 * category simpleCategory rejects. Each opener runs its form modally and returns true only on
 * Accepted. entryProducts supplies the master product list the forms offer.
 */
#include "partentry/PartEntryWindows.h"

#include "partentry/MUnit020.h"
#include "partentry/MUnit021.h"
#include "partentry/MUnit022.h"
#include "partentry/simple_entry.h"

namespace tavel::ui {

namespace {

// Cap on the products offered; a longer list is cut to its first 51 entries.
constexpr std::size_t kMaxProducts = 51;

} // namespace

std::vector<project::Product> entryProducts(const PartEntryContext& context, int kind) {
    auto all = context.master.products(kind);
    // A database failure is reported through the prompter and yields an empty list, so a caller
    // cannot tell it apart from a kind with no products.
    if (!all) {
        context.prompter.error(all.error());
        return {};
    }
    if (all->size() > kMaxProducts)
        all->resize(kMaxProducts);
    return *all;
}

bool openPanelPartEntry(PartEntryContext& context, std::optional<int> row, QWidget* parent) {
    TMForm020 window(context, row, parent);
    return window.exec() == QDialog::Accepted;
}

bool openCornerPartEntry(PartEntryContext& context, std::optional<int> row, QWidget* parent) {
    TMForm022 window(context, row, parent);
    return window.exec() == QDialog::Accepted;
}

bool openSimplePartEntry(PartEntryContext& context, int category, std::optional<int> row,
                         QWidget* parent) {
    // Checked before any window is built, so an unknown category returns false without showing
    // anything.
    if (!partentry::simpleCategory(category))
        return false;
    TMForm021 window(context, category, row, parent);
    return window.exec() == QDialog::Accepted;
}

bool openPartEntry(PartEntryContext& context, int category, std::optional<int> row,
                   QWidget* parent) {
    if (category == project::kPanelCategory)
        return openPanelPartEntry(context, row, parent);
    if (category == project::kCornerCategory)
        return openCornerPartEntry(context, row, parent);
    return openSimplePartEntry(context, category, row, parent);
}

} // namespace tavel::ui
