// The shared frame of the stock-item and fitting windows.
#include "orders/ItemEntryWindow.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "orders/ItemQuantityEditor.h"
#include "orders/StrSortGrid.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/project.h"

namespace tavel::ui {

namespace {

// The grid starts with the header and four rows.
constexpr int kMinRows = 4;

} // namespace

// Builds the quantity row: a box of at most 4 characters with the input method off, the "修正"
// button and the total label. The widgets are returned so the caller can wire them; they get a
// parent only once the layout is installed on a widget.
QuantityRow addQuantityRow(QBoxLayout* layout, const QString& caption) {
    QuantityRow row;
    layout->addWidget(new QLabel(caption));
    row.box = named(new QLineEdit, "KazuE");
    row.box->setMaxLength(4);
    row.box->setFixedWidth(64);
    row.box->setAttribute(Qt::WA_InputMethodEnabled, false);
    layout->addWidget(row.box);
    row.edit = named(new QToolButton, "bEditSB");
    row.edit->setText(QStringLiteral("修正"));
    row.edit->setToolTip(QStringLiteral("部位データ修正"));
    row.edit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(row.edit);
    layout->addSpacing(16);
    layout->addWidget(new QLabel(QStringLiteral("[ 合計：")));
    row.total = named(new QLabel, "GokeiL");
    row.total->setMinimumWidth(56);
    layout->addWidget(row.total);
    return row;
}

// Shows a "この色" swatch in moneyGreen next to text saying that clicking that colour sorts.
void addSortSample(QBoxLayout* layout) {
    auto* sample = named(new QLabel(QStringLiteral("この色")), "SortSampleL");
    sample->setAutoFillBackground(true);
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, moneyGreen());
    sample->setPalette(palette);
    sample->setMargin(3);
    layout->addWidget(sample);
    layout->addWidget(new QLabel(QStringLiteral("をマウスでクリックするとソートします")));
}

// Sets a 16-pixel font on the cells and the header, sorting by SortOps::Both, and the five fitting
// columns; only the note width comes from the caller.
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

// The constructor only stores its arguments. m_grid, m_gokeiL and m_editor stay null until
// buildFrame, so buildFrame must run before showList or storeRows.
ItemEntryWindow::ItemEntryWindow(project::Project& project, const project::MasterDb& master,
                                 base::Prompter& prompter, orders::ItemOwner owner,
                                 const orders::ItemColumns& columns, QWidget* parent)
    : QDialog(parent), m_project(project), m_master(master), m_prompter(prompter),
      m_owner(std::move(owner)), m_columns(columns) {}

ItemEntryWindow::~ItemEntryWindow() = default;

// The caller's buttons sit between the quantity row and OK/Cancel, each after a 24-pixel gap.
void ItemEntryWindow::buildFrame(TStrSortGrid* grid, const QString& boxCaption,
                                 const std::vector<QWidget*>& buttons) {
    auto* root = new QVBoxLayout(this);
    auto* names = new QHBoxLayout;
    names->addWidget(new QLabel(QStringLiteral("物件名：")));
    names->addWidget(named(new QLabel(fromCp932(m_project.displayName())), "BukenMeiL"));
    names->addSpacing(24);
    names->addWidget(new QLabel(QStringLiteral("製品名：")));
    names->addWidget(named(new QLabel(fromCp932(m_owner.productName)), "SeihinMeiL"));
    names->addStretch();
    root->addLayout(names);

    m_grid = grid;
    // The grid starts with kMinRows empty rows before any list is shown.
    m_grid->setRowCount(kMinRows);
    root->addWidget(m_grid, 1);

    auto* sample = new QHBoxLayout;
    addSortSample(sample);
    sample->addStretch();
    root->addLayout(sample);

    auto* bottom = new QHBoxLayout;
    QuantityRow quantity = addQuantityRow(bottom, boxCaption);
    m_gokeiL = quantity.total;
    for (QWidget* button : buttons) {
        bottom->addSpacing(24);
        bottom->addWidget(button);
    }
    bottom->addStretch();
    auto* ok = named(new QPushButton(QStringLiteral("OK")), "Bok");
    auto* cancel = named(new QPushButton(QStringLiteral("キャンセル")), "Bcan");
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    root->addLayout(bottom);

    // The editor is made last because it needs the grid and all three quantity-row widgets.
    m_editor = new ItemQuantityEditor(m_grid, quantity.box, quantity.edit, m_gokeiL, m_columns,
                                      m_prompter, this);
    connect(ok, &QPushButton::clicked, this, &ItemEntryWindow::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ItemEntryWindow::showList(const orders::ItemList& list) {
    // kMinRows is passed as the least row count the grid keeps.
    m_grid->setItemRows(list.rows, kMinRows);
    // A total of zero or less leaves the label blank.
    m_gokeiL->setText(list.total > 0 ? fromCp932(orders::totalText(list.total)) : QString());
    // The cursor goes to the first row's quantity column before refreshBox, so the box is
    // refreshed against that cell.
    m_grid->setCurrentCell(0, m_columns.quantity);
    m_editor->refreshBox();
}

// On failure the error is shown as a warning and false is returned, leaving the caller to keep the
// window open.
bool ItemEntryWindow::storeRows() {
    auto stored = orders::storeItems(m_project, m_owner, m_grid->itemRows(), m_columns);
    if (!stored)
        m_prompter.warn(stored.error());
    return stored.ok();
}

} // namespace tavel::ui
