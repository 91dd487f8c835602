// TMForm033: fittings of a fittings part.
#include "orders/MUnit033.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "orders/ItemQuantityEditor.h"
#include "orders/ItemWindowParts.h"
#include "orders/MUnit034.h"
#include "orders/StrSortGrid.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::ui {

namespace {

constexpr int kMinRows = 4;

} // namespace

void setUpFittingGrid(TStrSortGrid* grid, int noteWidth) {
    QFont font = grid->font();
    font.setPixelSize(16);
    grid->setFont(font);
    grid->horizontalHeader()->setFont(font);
    grid->setSortOps(orders::SortOps::Both);
    grid->setColumns({QStringLiteral("  金物名称"), QStringLiteral(" 記号"),
                      QStringLiteral(" 割符"), QStringLiteral(" 数量 "),
                      QStringLiteral("   備  考")},
                     {195, 94, 78, 71, noteWidth});
}

TMForm033::TMForm033(project::Project& project, const project::MasterDb& master,
                     base::Prompter& prompter, orders::ItemOwner owner, QWidget* parent)
    : QDialog(parent), m_project(project), m_master(master), m_prompter(prompter),
      m_owner(std::move(owner)) {
    setObjectName(QStringLiteral("MForm033"));
    setWindowTitle(fromCp932(orders::fittingCaption(project.displayName())));
    // The size of the screen as well, for a desktop whose window manager does not maximise.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);
    buildUi();
}

TMForm033::~TMForm033() = default;

void TMForm033::buildUi() {
    auto* root = new QVBoxLayout(this);
    auto* names = new QHBoxLayout;
    addNameLabels(names, fromCp932(m_project.displayName()), fromCp932(m_owner.productName));
    root->addLayout(names);

    m_grid = named(new TStrSortGrid, "KanaSG");
    setUpFittingGrid(m_grid, 456);
    m_grid->setRowCount(kMinRows);
    root->addWidget(m_grid, 1);

    auto* sample = new QHBoxLayout;
    addSortSample(sample);
    sample->addStretch();
    root->addLayout(sample);

    auto* bottom = new QHBoxLayout;
    QuantityRow quantity = addQuantityRow(bottom, QStringLiteral("数変更："));
    m_kazuE = quantity.box;
    m_gokeiL = quantity.total;
    bottom->addSpacing(24);
    m_vButton = named(new QPushButton(QStringLiteral("おやじ")), "VButton");
    m_vButton->setAutoDefault(false);
    m_vButton->setEnabled(m_owner.productCode == orders::kNarrowedFittingProduct);
    bottom->addWidget(m_vButton);
    bottom->addStretch();
    auto* ok = named(new QPushButton(QStringLiteral("OK")), "Bok");
    auto* cancel = named(new QPushButton(QStringLiteral("キャンセル")), "Bcan");
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    root->addLayout(bottom);

    m_editor = new ItemQuantityEditor(m_grid, m_kazuE, quantity.edit, m_gokeiL,
                                      orders::kFittingColumns, m_prompter, this);
    connect(ok, &QPushButton::clicked, this, &TMForm033::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_vButton, &QPushButton::clicked, this, &TMForm033::narrowClick);
}

base::Status TMForm033::load() {
    auto list = orders::loadFittings(m_master, m_project, m_owner);
    if (!list)
        return base::fail(list.error());
    m_grid->setItemRows(list->rows, kMinRows);
    m_gokeiL->setText(list->total > 0 ? fromCp932(orders::totalText(list->total)) : QString());
    m_grid->setCurrentCell(0, orders::kFittingColumns.quantity);
    return {};
}

void TMForm033::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_editor->showTotal();
    m_editor->refreshBox();
}

void TMForm033::okClick() {
    if (auto stored =
            orders::storeItems(m_project, m_owner, m_grid->itemRows(), orders::kFittingColumns);
        !stored) {
        m_prompter.warn(stored.error());
        return;
    }
    accept();
}

void TMForm033::narrowClick() {
    TMForm034 narrowing(m_grid, m_master, m_prompter, this);
    m_narrowing = &narrowing;
    narrowing.exec();
    m_narrowing = nullptr;
    // The narrowing window wrote its quantities into this grid.
    m_editor->showTotal();
    m_editor->refreshBox();
}

} // namespace tavel::ui
