// TMForm034: narrowing of the 2210 fittings and the calculator of wall positions.
#include "orders/MUnit034.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "orders/ItemEntryWindow.h"
#include "orders/ItemQuantityEditor.h"
#include "orders/StrSortGrid.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/master_db.h"

namespace tavel::ui {

namespace {

// Draws a numbered circle of radius 8 centred on the point. save/restore keeps the red pen, white
// brush and bold font from leaking into the rest of the picture.
void marker(QPainter& p, QPointF at, int number) {
    p.save();
    p.setPen(QPen(QColor(200, 0, 0), 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(at, 8, 8);
    p.setFont(QFont(p.font().family(), 8, QFont::Bold));
    p.drawText(QRectF(at.x() - 8, at.y() - 8, 16, 16), Qt::AlignCenter, QString::number(number));
    p.restore();
}

// The positions of the count boxes on a wall of vertical panels: 1 the base, 2 the panels
// above and below an opening, 3 the top and bottom of a general panel, 4 the joints.
QPixmap verticalWallPicture() {
    // Six panels 33 wide start at x 25. Panels 2 and 3 are split into a top piece (y 30 to 75) and
    // a bottom piece (y 125 to 180), which leaves the opening between them.
    QPixmap pixmap(250, 210);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    const int top = 30, bottom = 180, left = 25, width = 33;
    for (int i = 0; i < 6; ++i) {
        const int x = left + i * width;
        if (i == 2 || i == 3) {
            p.drawRect(x, top, width, 45);
            p.drawRect(x, 125, width, bottom - 125);
        } else {
            p.drawRect(x, top, width, bottom - top);
        }
    }
    // Starts at x 92 (25 + 66 + 1) and is 65 wide, so it shades the opening inside the split
    // panels' outer edges.
    p.fillRect(left + 2 * width + 1, 76, 2 * width - 1, 48, QColor(210, 230, 250));
    p.drawLine(10, bottom, 240, bottom);
    p.drawText(QRect(0, bottom + 4, 250, 20), Qt::AlignCenter, QStringLiteral("縦壁"));
    // The markers sit at the first panel's base (x 41.5), the opening's top and bottom edges, the
    // sixth panel's top, the fifth panel's bottom and the joint at x 58.
    marker(p, QPointF(left + 0.5 * width, bottom), 1);
    marker(p, QPointF(left + 2.5 * width, 75), 2);
    marker(p, QPointF(left + 3.5 * width, 125), 2);
    marker(p, QPointF(left + 5.5 * width, top), 3);
    marker(p, QPointF(left + 4.5 * width, bottom - 2), 3);
    marker(p, QPointF(left + width, 100), 4);
    return pixmap;
}

// On a wall of horizontal panels: 1 the shrink joints, 2 the openings and corners.
QPixmap horizontalWallPicture() {
    QPixmap pixmap(250, 210);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // Five rows 30 high start at y 30. Each row is split at x 125, except row 2, which keeps a
    // 60-wide piece and a piece from x 115 to 235.
    const int top = 30, height = 30, left = 15, mid = 125, right = 235;
    for (int i = 0; i < 5; ++i) {
        const int y = top + i * height;
        if (i == 2) {
            p.drawRect(left, y, 60, height);
            p.drawRect(left + 100, y, right - left - 100, height);
            // This shades x 76 to 114, the gap between the two pieces of row 2.
            p.fillRect(left + 61, y + 1, 39, height - 1, QColor(210, 230, 250));
        } else {
            p.drawRect(left, y, mid - left, height);
            p.drawRect(mid, y, right - mid, height);
        }
    }
    p.drawText(QRect(0, top + 5 * height + 4, 250, 20), Qt::AlignCenter, QStringLiteral("横壁"));
    // Marker 1 sits on the x 125 joint in rows 0 and 3. Marker 2 sits at the opening's left edge
    // and at the bottom row's right end.
    marker(p, QPointF(mid, top + 0.5 * height), 1);
    marker(p, QPointF(mid, top + 3.5 * height), 1);
    marker(p, QPointF(left + 60, top + 2.5 * height), 2);
    marker(p, QPointF(right, top + 4.5 * height), 2);
    return pixmap;
}

// RadioButton1..13: wall type, thickness and load, each group ending in "すべて".
constexpr const char* kRadioCaptions[14] = {
    "",
    "DDD縦壁",
    "PA縦壁",
    "DDD横壁",
    "PA横壁",
    "すべて",
    "100(120Fa、125Fa)",
    "120,125(150Fa)",
    "150",
    "100Fa",
    "すべて",
    "正圧1800、負圧1100N/m2以下",
    "正圧2400、負圧1600N/m2以下",
    "すべて",
};

} // namespace

// The order of steps matters. Radios 10 and 13 are checked before wire(), so their toggles do not
// refilter. Radio 5 is checked after wire(), so exactly one refilter runs with the "すべて" choice in
// every group and fills the grid.
TMForm034::TMForm034(TStrSortGrid* fittingGrid, const project::MasterDb& master,
                     base::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_fittingGrid(fittingGrid), m_master(master), m_prompter(prompter) {
    setObjectName(QStringLiteral("MForm034"));
    // The caption is built from its data and explicit length, so it needs no terminator.
    setWindowTitle(QString::fromUtf8(orders::kNarrowingWindowCaption.data(),
                                     static_cast<int>(orders::kNarrowingWindowCaption.size())));
    resize(1160, 680);
    buildUi();
    m_radio[10]->setChecked(true);
    m_radio[13]->setChecked(true);
    m_grid->setCurrentCell(0, orders::kFittingColumns.quantity);
    wire();
    m_radio[5]->setChecked(true);
}

TMForm034::~TMForm034() = default;

void TMForm034::buildUi() {
    auto* root = new QHBoxLayout(this);
    m_calculator = buildCalculator();
    // The calculator stays hidden until the "超おやじ" button opens it.
    m_calculator->hide();
    root->addWidget(m_calculator);

    auto* right = new QVBoxLayout;
    root->addLayout(right, 1);
    m_grid = named(new TStrSortGrid, "KanaSG");
    setUpFittingGrid(m_grid, 300);
    // The grid gets one row so that the constructor's setCurrentCell has a cell before the first
    // refilter fills it.
    m_grid->setRowCount(1);
    right->addWidget(m_grid, 1);

    auto* groups = new QHBoxLayout;
    // Each group box becomes the parent of its radios, so Qt's auto-exclusivity makes each group a
    // separate single choice. The range from first to last is inclusive.
    auto group = [&](const char* name, const char* title, int first, int last) {
        auto* box = named(new QGroupBox(QString::fromUtf8(title)), name);
        auto* layout = new QVBoxLayout(box);
        for (int i = first; i <= last; ++i)
            layout->addWidget(m_radio[i]);
        layout->addStretch();
        groups->addWidget(box);
    };
    // The radios must exist before group() reads them. Index 0 is never created, which matches the
    // empty caption at that slot.
    for (int i = 1; i <= 13; ++i) {
        const QByteArray name = "RadioButton" + QByteArray::number(i);
        m_radio[i] =
            named(new QRadioButton(QString::fromUtf8(kRadioCaptions[i])), name.constData());
    }
    group("GroupBox1", "＜タイプ種類＞", 1, 5);
    group("GroupBox2", "＜厚さ(Fa:ﾌｧｯｼｮﾝ)＞", 6, 10);
    group("GroupBox3", "＜荷重＞", 11, 13);
    groups->addStretch();
    right->addLayout(groups);

    auto* sample = new QHBoxLayout;
    addSortSample(sample);
    sample->addStretch();
    right->addLayout(sample);

    auto* bottom = new QHBoxLayout;
    QuantityRow quantity = addQuantityRow(bottom, QStringLiteral("数変更："));
    m_kazuE = quantity.box;
    m_gokeiL = quantity.total;
    bottom->addStretch();
    m_superButton = named(new QPushButton(QStringLiteral("超おやじ")), "VButton");
    // Offered from the start: a calculator that only a hidden button opens is out of reach.
    m_superButton->setAutoDefault(false);
    bottom->addWidget(m_superButton);
    auto* end = named(new QToolButton, "SpeedButton10");
    end->setText(QStringLiteral("おわる"));
    end->setToolTip(QStringLiteral("絞込み修正終了！"));
    end->setToolButtonStyle(Qt::ToolButtonTextOnly);
    end->setMinimumWidth(80);
    bottom->addWidget(end);
    right->addLayout(bottom);

    // The editor is built only after the grid, the quantity box, the edit and the total label
    // exist. Its quantityEntered signal is connected later, in wire().
    m_editor = new ItemQuantityEditor(m_grid, m_kazuE, quantity.edit, m_gokeiL,
                                      orders::kFittingColumns, m_prompter, this);
    connect(end, &QToolButton::clicked, this, &TMForm034::endClick);
}

QWidget* TMForm034::buildCalculator() {
    auto* panel = named(new QGroupBox, "CalcPanel");
    panel->setFixedWidth(290);
    auto* layout = new QVBoxLayout(panel);
    m_verticalPicture = named(new QLabel, "Image1");
    m_verticalPicture->setPixmap(verticalWallPicture());
    m_horizontalPicture = named(new QLabel, "Image2");
    m_horizontalPicture->setPixmap(horizontalWallPicture());
    // The horizontal picture starts hidden. refilter swaps the two pictures once a specific wall
    // is chosen.
    m_horizontalPicture->hide();
    layout->addWidget(m_verticalPicture, 0, Qt::AlignHCenter);
    layout->addWidget(m_horizontalPicture, 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("それぞれの数を入れてください")));
    // Row i carries the label i + 1, matching the picture's marker numbers. This dialog filters
    // each count box's events, and each box starts at "0".
    for (int i = 0; i < 4; ++i) {
        auto* row = new QHBoxLayout;
        m_countLabels[i] = new QLabel(QString::number(i + 1));
        m_countLabels[i]->setStyleSheet(QStringLiteral("color: #c80000; font-weight: bold;"));
        row->addWidget(m_countLabels[i]);
        const QByteArray editName = "Edit" + QByteArray::number(i + 1);
        m_counts[i] = named(new QLineEdit(QStringLiteral("0")), editName.constData());
        m_counts[i]->setFixedWidth(80);
        m_counts[i]->installEventFilter(this);
        row->addWidget(m_counts[i]);
        const QByteArray helpName = "SpeedButton" + QByteArray::number(i + 1);
        m_helpButtons[i] = named(new QToolButton, helpName.constData());
        m_helpButtons[i]->setText(QStringLiteral("？"));
        m_helpButtons[i]->setToolTip(QStringLiteral("使う金物"));
        row->addWidget(m_helpButtons[i]);
        row->addStretch();
        layout->addLayout(row);
    }
    auto* buttons = new QHBoxLayout;
    auto* reflect = named(new QToolButton, "SpeedButton5");
    reflect->setText(QStringLiteral("反映"));
    reflect->setToolTip(QStringLiteral("計算結果を右の表に反映します"));
    reflect->setToolButtonStyle(Qt::ToolButtonTextOnly);
    reflect->setMinimumWidth(80);
    auto* back = named(new QPushButton(QStringLiteral("おやじ")), "Button1");
    back->setAutoDefault(false);
    buttons->addWidget(reflect);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(reflect, &QToolButton::clicked, this, &TMForm034::reflectClick);
    connect(back, &QPushButton::clicked, this, &TMForm034::hideCalculator);
    return panel;
}

// toggled fires on both check and uncheck. Acting only on checked means a switch within a group
// refilters once, not twice.
void TMForm034::wire() {
    for (int i = 1; i <= 13; ++i) {
        connect(m_radio[i], &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                refilter();
        });
    }
    connect(m_editor, &ItemQuantityEditor::quantityEntered, this, &TMForm034::carryBack);
    connect(m_superButton, &QPushButton::clicked, this, &TMForm034::showCalculator);
    // The help buttons pass 1-based numbers to match the markers.
    for (int i = 0; i < 4; ++i)
        connect(m_helpButtons[i], &QToolButton::clicked, this, [this, i] { helpClick(i + 1); });
}

// Radios 1–4 map to Wall values 1–4, radios 6–9 to Thickness 1–4 and radios 11–12 to Load 1–2. For
// example, radio 8 gives thickness 3. The "すべて" radios (5, 10, 13) leave their field as
// default-constructed.
project::FittingFilter TMForm034::selection() const {
    project::FittingFilter f;
    for (int i = 1; i <= 4; ++i) {
        if (m_radio[i]->isChecked())
            f.wall = static_cast<orders::Wall>(i);
    }
    for (int i = 6; i <= 9; ++i) {
        if (m_radio[i]->isChecked())
            f.thickness = static_cast<orders::Thickness>(i - 5);
    }
    for (int i = 11; i <= 12; ++i) {
        if (m_radio[i]->isChecked())
            f.load = static_cast<orders::Load>(i - 10);
    }
    return f;
}

// The parent grid's rows are copied, the narrowed rows' quantities are merged in, and only the
// quantity column is written back. This runs before every refilter, so edits made in the narrowed
// view survive the row replacement.
void TMForm034::carryBack() {
    std::vector<orders::ItemRow> fittings = m_fittingGrid->itemRows();
    orders::carryBack(m_grid->itemRows(), fittings);
    m_fittingGrid->setColumnFrom(fittings, orders::kFittingColumns.quantity);
}

void TMForm034::refilter() {
    carryBack();
    const project::FittingFilter filter = selection();
    // The second load caption depends on the chosen thickness.
    m_radio[12]->setText(QString::fromUtf8(orders::secondLoadLabel(filter.thickness).data()));
    // With every wall chosen, the pictures and count boxes keep their last state.
    if (filter.wall != orders::Wall::All) {
        const bool vertical = orders::isVerticalWall(filter.wall);
        m_verticalPicture->setVisible(vertical);
        m_horizontalPicture->setVisible(!vertical);
        // Boxes 3 and 4 (indices 2 and 3) show only for vertical walls, since the horizontal
        // picture marks just 1 and 2.
        for (int i = 2; i < 4; ++i) {
            m_countLabels[i]->setVisible(vertical);
            m_counts[i]->setVisible(vertical);
            m_helpButtons[i]->setVisible(vertical);
        }
    }
    auto rows = orders::fittingRows(m_master, orders::kNarrowedFittingProduct, filter);
    // On error the grid keeps its previous rows. Quantities were already carried back above, so
    // nothing is lost.
    if (!rows) {
        m_prompter.error(rows.error());
        return;
    }
    // The new rows take their quantities from the parent grid, so they show the current values.
    orders::takeQuantities(*rows, m_fittingGrid->itemRows());
    m_grid->setItemRows(*rows, 1);
    // The remembered row may now hold another fitting: the box shows its quantity rather than
    // writing the old value into it.
    m_editor->refreshBox();
    m_editor->showTotal();
}

void TMForm034::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_editor->showTotal();
    m_editor->refreshBox();
}

void TMForm034::endClick() {
    // Carrying back before accept makes the last edits reach the parent grid.
    carryBack();
    accept();
}

void TMForm034::showCalculator() {
    m_calculator->show();
    m_superButton->hide();
    // Each group's "すべて" choice is replaced by its first specific choice (5 to 1, 10 to 6, 13 to
    // 11) and then disabled. Checking it runs refilter, so the calculator always works with a
    // specific wall.
    for (auto [all, first] : {std::pair{5, 1}, std::pair{10, 6}, std::pair{13, 11}}) {
        if (m_radio[all]->isChecked())
            m_radio[first]->setChecked(true);
        m_radio[all]->setEnabled(false);
    }
    m_counts[0]->setFocus(Qt::OtherFocusReason);
}

void TMForm034::hideCalculator() {
    m_calculator->hide();
    m_superButton->show();
    // The "すべて" radios are re-enabled but not re-checked, so the filter stays as the calculator
    // left it.
    for (int all : {5, 10, 13})
        m_radio[all]->setEnabled(true);
    m_kazuE->setFocus(Qt::OtherFocusReason);
}

void TMForm034::helpClick(int button) {
    m_prompter.inform(orders::positionHelpText(button, selection().wall));
}

// Each count box is converted to CP932 and applied to the narrowed rows. The parent grid receives
// the result on the next carry-back.
void TMForm034::reflectClick() {
    orders::CountBoxes boxes;
    for (int i = 0; i < 4; ++i)
        boxes[i] = toCp932(m_counts[i]->text());
    std::vector<orders::ItemRow> rows = m_grid->itemRows();
    auto changes = orders::calculatorChanges(selection().wall, boxes, rows);
    // On an error, or if the user does not answer OK to the question, no row is changed.
    if (!changes) {
        m_prompter.error(changes.error());
        return;
    }
    if (m_prompter.ask(base::MessageKind::Confirmation, base::Buttons::OkCancel,
                       orders::calculatorQuestion(*changes)) != base::Answer::Ok)
        return;
    orders::applyCalculator(*changes, rows);
    m_grid->setColumnFrom(rows, orders::kFittingColumns.quantity);
    m_editor->showTotal();
}

// Only the four count boxes are handled; every other event goes to QDialog.
bool TMForm034::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 4; ++i) {
        if (watched != m_counts[i])
            continue;
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost to window deactivation or a popup leaves the text as typed. Any other
            // focus loss rewrites it in the form quantityFromBox returns.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_counts[i]->setText(
                    fromCp932(orders::quantityFromBox(toCp932(m_counts[i]->text()))));
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // nextCountBox takes and returns 1-based numbers, hence the +1 and −1. Returning
                // true keeps Return from going any further.
                m_counts[orders::nextCountBox(i + 1, selection().wall) - 1]->setFocus(
                    Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tavel::ui
