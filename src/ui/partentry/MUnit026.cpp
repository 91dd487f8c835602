/*
 * Chooses a part type in one of two modes. In fashion mode the kind radios start disabled;
 * fashionTypeKinds enables those the product, factory and thickness allow and may check one, and
 * turning a kind on fills the non-editable list with the names of master designs of that kind. In
 * coating mode the kind group is disabled, the list is editable and is filled once from
 * coatingTypeNames, and a panel shows type name patterns. OK is enabled only while the list text
 * is not blank; chooseType runs the dialog and returns the trimmed text.
 */
#include "partentry/MUnit026.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

TMForm026::TMForm026(const Request& request, const project::MasterDb& master,
                     base::Prompter& prompter, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TMForm026"));
    setWindowTitle(QStringLiteral("タイプ選択"));
    setModal(true);
    const bool fashion = request.mode == partentry::TypeMode::Fashion;

    auto* group = named(new QGroupBox(QStringLiteral("＜タイプ種類＞")), "KindGroup");
    auto* kinds = new QGridLayout(group);
    int row = 0;
    for (const partentry::TypeKindButton& b : partentry::typeKindButtons()) {
        auto* radio = named(new QRadioButton(QString::fromUtf8(b.caption), group), b.name);
        radio->setEnabled(false);
        radio->setHidden(b.hidden);
        // Hidden buttons are still stored, so index i in m_kinds matches the button order that
        // choice.enabled and choice.checked refer to.
        m_kinds.push_back(radio);
        if (b.hidden)
            continue;
        kinds->addWidget(radio, row, 0);
        kinds->addWidget(new QLabel(QString::fromUtf8(b.label)), row, 1);
        ++row;
        // Only the button being turned on refills the list, so one change of kind fills it once.
        connect(radio, &QRadioButton::toggled, this, [this, kind = b.kind](bool on) {
            if (on)
                showKind(kind);
        });
    }
    group->setEnabled(fashion);

    m_TypeBox = named(new QComboBox, "TypeBox");
    m_TypeBox->setMinimumContentsLength(14);
    m_TypeBox->setEditable(!fashion);
    m_ok = named(new QPushButton(QStringLiteral("OK")), "Bok");
    m_ok->setDefault(true);
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ")), "Bcan");

    auto* g = new QGridLayout(this);
    g->addWidget(group, 0, 0, 6, 1);
    g->addWidget(new QLabel(QStringLiteral("タイプ")), 0, 1);
    g->addWidget(m_TypeBox, 0, 2);
    if (!fashion) {
        auto* hints = named(new QGroupBox(QStringLiteral("フラットコーナー")), "HintPanel");
        auto* h = new QGridLayout(hints);
        h->addWidget(new QLabel(QStringLiteral("クレセルの場合")), 0, 0, 1, 2);
        h->addWidget(new QLabel(QStringLiteral("＜タイプ名＞：")), 1, 0);
        // The backslash keeps the two question marks from forming a trigraph with the following
        // dash.
        h->addWidget(new QLabel(QStringLiteral("A?\?-C")), 1, 1);
        h->addWidget(new QLabel(QStringLiteral("ハルシールの場合")), 2, 0, 1, 2);
        h->addWidget(new QLabel(QStringLiteral("＜タイプ名＞：")), 3, 0);
        h->addWidget(new QLabel(QStringLiteral("HS-??")), 3, 1);
        g->addWidget(hints, 1, 1, 3, 2);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    g->addLayout(buttons, 6, 0, 1, 3);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_TypeBox, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
    // OK starts disabled; the text signal enables it once the list shows non-blank text.
    m_ok->setEnabled(false);

    if (fashion) {
        if (auto designs = master.designs())
            m_designs = *designs;
        else
            prompter.error(designs.error());
        const partentry::TypeKindChoice choice = partentry::fashionTypeKinds(
            request.productName, request.factoryName, request.thickness);
        for (std::size_t i = 0; i < m_kinds.size(); ++i)
            m_kinds[i]->setEnabled(choice.enabled[i + 1]);
        if (choice.checked > 0)
            m_kinds[choice.checked - 1]->setChecked(true);
    } else if (auto names = partentry::coatingTypeNames(master, request.productCode)) {
        fillList(*names);
    } else {
        prompter.error(names.error());
    }
    m_TypeBox->setFocus();
}

void TMForm026::showKind(int kind) {
    fillList(partentry::designNamesOfKind(m_designs, kind));
}

void TMForm026::fillList(const std::vector<std::string>& names) {
    m_TypeBox->clear();
    for (const std::string& name : names)
        m_TypeBox->addItem(fromCp932(name));
    // An empty list gets index -1, leaving no current text; OK is recomputed here from the text
    // the box now shows.
    m_TypeBox->setCurrentIndex(names.empty() ? -1 : 0);
    m_ok->setEnabled(!m_TypeBox->currentText().trimmed().isEmpty());
}

std::string TMForm026::type() const {
    // The text is trimmed before conversion to CP932, matching the blank check that enables OK.
    return toCp932(m_TypeBox->currentText().trimmed());
}

std::optional<std::string> chooseType(const TMForm026::Request& request,
                                      const project::MasterDb& master, base::Prompter& prompter,
                                      QWidget* parent) {
    TMForm026 dialog(request, master, prompter, parent);
    // Cancel or closing the window yields no type.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.type();
}

} // namespace tavel::ui
