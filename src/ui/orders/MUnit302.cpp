// TMForm302: the paste confirmation of the order lists.
#include "orders/MUnit302.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/widgets.h"

namespace tavel::ui {

TMForm302::TMForm302(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MForm302"));
    setWindowTitle(QStringLiteral("確認"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(named(
        new QLabel(QStringLiteral("選択された行には既にデータが登録されています。")), "Label1"));
    m_overwrite = named(new QRadioButton(QStringLiteral("上書きする")), "owRB");
    m_insert = named(new QRadioButton(QStringLiteral("挿入する")), "inRB");
    // Overwrite starts checked, so pressing OK without touching the radios yields
    // PasteMode::Overwrite.
    m_overwrite->setChecked(true);
    auto* choices = new QVBoxLayout;
    choices->setContentsMargins(24, 8, 8, 8);
    choices->addWidget(m_overwrite);
    choices->addWidget(m_insert);
    layout->addLayout(choices);
    auto* buttons = new QDialogButtonBox(this);
    named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "OkBB");
    named(buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole), "CanBB");
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The chosen mode is recorded as an int through tagged before accept closes the dialog.
        tagged(this, int(mode()));
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

orders::PasteMode TMForm302::mode() const {
    // Both radios share one parent and are auto-exclusive, so anything other than insert reads as
    // overwrite.
    return m_insert->isChecked() ? orders::PasteMode::Insert : orders::PasteMode::Overwrite;
}

std::optional<orders::PasteMode> TMForm302::ask(QWidget* parent) {
    TMForm302 dialog(parent);
    // Centred on the screen rather than on the list.
    dialog.adjustSize();
    // If screen() is null, the dialog keeps Qt's default position.
    if (QScreen* screen = dialog.screen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    // Cancel or closing the window both give nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.mode();
}

} // namespace tavel::ui
