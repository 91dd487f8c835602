/*
 * Shows the unit prices from the master database in a grid whose first two columns are read-only,
 * and writes the three price columns back through UnitPrices as they are edited. fillGrid redraws
 * every row from the current rows. It is guarded by m_filling, so that its own item changes are
 * not taken as edits. priceEdited hands each edit to setPrices and then redraws through a queued
 * call. Backup and restore go straight to UnitPrices, and OK closes the window only when ok()
 * agrees.
 */
#include "masters/MUnit013.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

namespace {

// Grid columns: caption, width, field of the view.
struct PriceColumn {
    const char* caption;
    int width;
    std::size_t field;
};
// field indexes a row's values: 0 for the product name, then the key field and three consecutive
// price fields; the columns from kFirstPriceColumn on are the editable prices.
constexpr PriceColumn kColumns[] = {
    {"製品名", 246, 0},
    {"製品番号", 71, masters::kPriceKeyField},
    {"品種Ａ", 70, masters::kFirstPriceField},
    {"品種Ｂ", 69, masters::kFirstPriceField + 1},
    {"品種Ｃ", 70, masters::kFirstPriceField + 2},
};
constexpr int kFirstPriceColumn = 2;

} // namespace

TMForm013::TMForm013(base::Prompter& prompter, project::MasterDb& db,
                     std::filesystem::path programFolder, QWidget* parent)
    : QDialog(parent), m_prices(prompter, db, std::move(programFolder)) {
    setObjectName(QStringLiteral("TMForm013"));
    setWindowTitle(QStringLiteral("パネル単価の設定"));
    resize(600, 520);

    m_grid = named(new QTableWidget(this), "TankaDB");
    m_grid->setColumnCount(5);
    QStringList captions;
    for (int c = 0; c < 5; ++c) {
        captions << QString::fromUtf8(kColumns[c].caption);
        m_grid->setColumnWidth(c, kColumns[c].width);
    }
    m_grid->setHorizontalHeaderLabels(captions);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts editing a cell, so typing over a price replaces it.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    connect(m_grid, &QTableWidget::itemChanged, this, &TMForm013::priceEdited);

    auto* backup = named(new QToolButton(this), "HozonSB");
    backup->setText(QStringLiteral("バックアップ"));
    backup->setToolTip(QStringLiteral("Masterフォルダにバックアップします。"));
    auto* restore = named(new QToolButton(this), "SA_copy");
    restore->setText(QStringLiteral("復元"));
    restore->setToolTip(QStringLiteral("Masterフォルダから復元します。"));
    for (QToolButton* b : {backup, restore}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumSize(90, 28);
    }
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "Bok");
    connect(backup, &QToolButton::clicked, this, [this] { m_prices.backup(); });
    connect(restore, &QToolButton::clicked, this, [this] {
        m_prices.restore();
        fillGrid();
    });
    connect(ok, &QPushButton::clicked, this, &TMForm013::okClick);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(backup);
    bottom->addWidget(restore);
    bottom->addStretch();
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    m_prices.reload();
    fillGrid();
}

void TMForm013::fillGrid() {
    // setItem emits itemChanged for every cell, and this flag makes priceEdited ignore those
    // signals.
    m_filling = true;
    const project::MasterRows& rows = m_prices.rows();
    m_grid->setRowCount(static_cast<int>(rows.rows.size()));
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const std::vector<std::string>& values = rows.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < 5; ++c) {
            const std::size_t field = kColumns[c].field;
            auto* item =
                new QTableWidgetItem(field < values.size() ? fromCp932(values[field]) : QString());
            if (c < kFirstPriceColumn) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            m_grid->setItem(r, c, item);
        }
    }
    m_filling = false;
}

void TMForm013::priceEdited(QTableWidgetItem* item) {
    if (m_filling || item->column() < kFirstPriceColumn)
        return;
    const int r = item->row();
    // All three prices of the row are read from the grid, so the edited price is sent together
    // with the two others as they are shown.
    auto price = [&](int c) { return toCp932(m_grid->item(r, c)->text()); };
    const int column = item->column();
    // A refused price goes back to what the database holds; an accepted one is shown as stored.
    // The grid is refilled once the edited item has finished reporting its change.
    m_prices.setPrices(static_cast<std::size_t>(r), price(2), price(3), price(4));
    // For example, an edit in row 3 under 品種Ｂ calls setPrices(3, …) with the texts of columns 2 to
    // 4, then puts the cursor back on row 3, column 3 after the refill.
    QMetaObject::invokeMethod(
        this,
        [this, r, column] {
            fillGrid();
            m_grid->setCurrentCell(r, column);
        },
        Qt::QueuedConnection);
}

void TMForm013::okClick() {
    // The dialog stays open when ok() returns false.
    if (m_prices.ok())
        accept();
}

void TMForm013::run(base::Prompter& prompter, project::MasterDb& db,
                    const std::filesystem::path& programFolder, QWidget* parent) {
    TMForm013 window(prompter, db, programFolder, parent);
    window.exec();
}

} // namespace tavel::ui
