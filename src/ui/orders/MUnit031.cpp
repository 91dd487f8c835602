// TMForm031: stock items of a light panel, spare order or board part.
#include "orders/MUnit031.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "orders/ItemQuantityEditor.h"
#include "orders/ItemWindowParts.h"
#include "orders/StrSortGrid.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::ui {

namespace {

// The grid starts with the header and four rows.
constexpr int kMinRows = 4;

} // namespace

TMForm031::TMForm031(project::Project& project, const project::MasterDb& master,
                     base::Prompter& prompter, orders::ItemOwner owner, QWidget* parent)
    : QDialog(parent), m_project(project), m_master(master), m_prompter(prompter),
      m_owner(std::move(owner)) {
    setObjectName(QStringLiteral("MForm031"));
    setWindowTitle(fromCp932(orders::stockItemCaption(m_owner.category, project.displayName())));
    resize(722, 409);
    buildUi();
}

TMForm031::~TMForm031() = default;

void TMForm031::buildUi() {
    auto* root = new QVBoxLayout(this);
    auto* names = new QHBoxLayout;
    addNameLabels(names, fromCp932(m_project.displayName()), fromCp932(m_owner.productName));
    root->addLayout(names);

    m_grid = named(new TStrSortGrid, "Pelta1SG");
    m_grid->setSortOps(orders::SortOps::Both);
    m_grid->setColumns({QStringLiteral("  種類"), QStringLiteral("  寸法"),
                        QStringLiteral("  ｍ3/枚"), QStringLiteral(" タイプ"),
                        QStringLiteral("  割符"), QStringLiteral("  枚数")},
                       {141, 177, 85, 106, 79, 68});
    m_grid->setRowCount(kMinRows);
    root->addWidget(m_grid, 1);

    auto* sample = new QHBoxLayout;
    addSortSample(sample);
    sample->addStretch();
    root->addLayout(sample);

    auto* bottom = new QHBoxLayout;
    QuantityRow quantity = addQuantityRow(bottom, QStringLiteral("枚数変更："));
    m_kazuE = quantity.box;
    m_gokeiL = quantity.total;
    bottom->addStretch();
    auto* ok = named(new QPushButton(QStringLiteral("OK")), "Bok");
    auto* cancel = named(new QPushButton(QStringLiteral("キャンセル")), "Bcan");
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    root->addLayout(bottom);

    m_editor = new ItemQuantityEditor(m_grid, m_kazuE, quantity.edit, m_gokeiL,
                                      orders::kStockItemColumns, m_prompter, this);
    connect(ok, &QPushButton::clicked, this, &TMForm031::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

base::Status TMForm031::load() {
    auto list = orders::loadStockItems(m_master, m_project, m_owner);
    if (!list)
        return base::fail(list.error());
    m_grid->setItemRows(list->rows, kMinRows);
    m_gokeiL->setText(list->total > 0 ? fromCp932(orders::totalText(list->total)) : QString());
    m_grid->setCurrentCell(0, orders::kStockItemColumns.quantity);
    m_editor->refreshBox();
    return {};
}

void TMForm031::okClick() {
    if (auto stored =
            orders::storeItems(m_project, m_owner, m_grid->itemRows(), orders::kStockItemColumns);
        !stored) {
        m_prompter.warn(stored.error());
        return;
    }
    orders::sortItemBlock(m_project, m_owner.category);
    accept();
}

} // namespace tavel::ui
