/*
 * Shows the print-kind dialog, which has six radio buttons tagged 1 to 6, and reports the tag of
 * the checked one. choose runs the dialog modally and reads chosen only after OK.
 */
#include "print/MUnit106.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/widgets.h"

namespace tavel::ui {

TMForm106::TMForm106(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MForm106"));
    setWindowTitle(QStringLiteral("印刷の種類"));
    auto* layout = new QVBoxLayout(this);
    auto* group = named(new QGroupBox(QStringLiteral("印刷項目"), this), "GroupBox1");
    auto* kinds = new QVBoxLayout(group);
    const char* captions[] = {"注文書", "割符対応表", "使用数量", "金額", "物件管理表", "搬入地図"};
    // Tags start at 1 so that 0 can mean no choice. No button starts checked, so OK with nothing
    // chosen gives 0.
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("RadioButton%1").arg(i + 1);
        m_kinds[i] = new QRadioButton(QString::fromUtf8(captions[i]), group);
        m_kinds[i]->setObjectName(name);
        tagged(m_kinds[i], i + 1);
        kinds->addWidget(m_kinds[i]);
    }
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "Bok");
    auto* cancel = named(new QPushButton(QStringLiteral("キャンセル"), this), "Bcan");
    ok->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the tag of the first checked button, read back through tagOf.
int TMForm106::chosen() const {
    for (QRadioButton* kind : m_kinds)
        if (kind->isChecked())
            return tagOf(kind);
    return 0;
}

// Cancel or closing the window gives nothing. OK always gives a number, 0 included.
std::optional<int> TMForm106::choose(QWidget* parent) {
    TMForm106 dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace tavel::ui
