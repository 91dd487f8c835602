// Shared pieces of the item windows.
#include "orders/ItemWindowParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "orders/StrSortGrid.h"
#include "platform/widgets.h"

namespace tavel::ui {

// The stretch at the end keeps the two name pairs packed at the left.
void addNameLabels(QBoxLayout* layout, const QString& projectName, const QString& productName) {
    layout->addWidget(new QLabel(QStringLiteral("物件名：")));
    layout->addWidget(named(new QLabel(projectName), "BukenMeiL"));
    layout->addSpacing(24);
    layout->addWidget(new QLabel(QStringLiteral("製品名：")));
    layout->addWidget(named(new QLabel(productName), "SeihinMeiL"));
    layout->addStretch();
}

// The widgets are only created and laid out. The caller connects them, for example by handing box,
// edit and total to an ItemQuantityEditor.
QuantityRow addQuantityRow(QBoxLayout* layout, const QString& caption) {
    QuantityRow row;
    layout->addWidget(new QLabel(caption));
    row.box = named(new QLineEdit, "KazuE");
    // At most four characters fit. With the input method off, keys reach the box directly, without
    // composition.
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
    // The total label starts empty; its minimum width of 56 keeps the row from shifting when a
    // total appears.
    row.total = named(new QLabel, "GokeiL");
    row.total->setMinimumWidth(56);
    layout->addWidget(row.total);
    return row;
}

void addSortSample(QBoxLayout* layout) {
    auto* sample = named(new QLabel(QStringLiteral("この色")), "SortSampleL");
    // The palette's Window colour paints only when the label fills its own background, so this
    // line is needed for the green to show.
    sample->setAutoFillBackground(true);
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, moneyGreen());
    sample->setPalette(palette);
    sample->setMargin(3);
    layout->addWidget(sample);
    layout->addWidget(new QLabel(QStringLiteral("をマウスでクリックするとソートします")));
}

} // namespace tavel::ui
