/*
 * Asks whether a paste onto an occupied row overwrites it or inserts before it, with overwrite
 * preselected. OK records tag 1 for overwrite or 2 for insert, then accepts. ask() casts that tag
 * straight to PasteMode, so the enum's values must stay 1 and 2. Cancel leaves the tag 0 and ask()
 * returns nothing.
 */
#include "masters/MUnit203.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "masters/ReportList.h"
#include "platform/widgets.h"

namespace tavel::ui {

TMForm203::TMForm203(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TMForm203"));
    setWindowTitle(QStringLiteral("確認"));
    auto* text = new QLabel(QStringLiteral("選択された行には既にデータが登録されています。"), this);
    m_overwrite = named(new QRadioButton(QStringLiteral("上書きする"), this), "UwagakiRB");
    auto* insert = named(new QRadioButton(QStringLiteral("挿入する"), this), "SounyuRB");
    m_overwrite->setChecked(true);
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "OkBB");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "CancelBB");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The tag is set before accept() so it is in place when exec() returns.
        m_tag = m_overwrite->isChecked() ? 1 : 2;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    QHBoxLayout* buttons = buttonRow({ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_overwrite);
    layout->addWidget(insert);
    layout->addLayout(buttons);
}

std::optional<masters::PasteMode> TMForm203::ask(QWidget* parent) {
    TMForm203 dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return static_cast<masters::PasteMode>(dialog.tag());
}

} // namespace tavel::ui
