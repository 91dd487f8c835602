// TMForm00K: the factory choice dialog.
#include "project/MUnit00K.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/text.h"
#include "project/lifecycle.h"

namespace tavel::ui {

// The names come from factoryChoices(mode) and stay in m_choices, so a combo index points at the
// same entry of the list that acceptFactoryChoice is later given.
TMForm00K::TMForm00K(project::Project& project, int mode, base::Prompter& prompter,
                     OpenMasterTables openMasterTables, QWidget* parent)
    : QDialog(parent), m_project(project), m_prompter(prompter),
      m_openMasterTables(std::move(openMasterTables)), m_choices(project::factoryChoices(mode)) {
    setObjectName(QStringLiteral("TMForm00K"));
    setWindowTitle(QStringLiteral("工場選択"));

    auto* label = new QLabel(QStringLiteral("工場を選択して下さい"), this);
    m_factory = new QComboBox(this);
    m_factory->setObjectName(QStringLiteral("KojoCmb"));
    for (const std::string& name : m_choices)
        m_factory->addItem(fromCp932(name));
    // preselectedFactory may give nothing; value_or(-1) then leaves the combo without a current
    // item, and currentIndex stays -1 until the user picks one.
    std::optional<int> preselected = project::preselectedFactory(m_choices, m_project);
    m_factory->setCurrentIndex(preselected.value_or(-1));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkBB"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("Bcan"));
    // OK goes through okClick rather than straight to accept, so a choice is checked before the
    // dialog can close.
    connect(ok, &QPushButton::clicked, this, &TMForm00K::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_factory);
    layout->addLayout(buttons);
}

void TMForm00K::okClick() {
    // An index of -1 becomes nullopt. acceptFactoryChoice, which also gets the prompter and
    // m_openMasterTables, decides; the dialog closes only when it returns true and otherwise stays
    // open.
    const int index = m_factory->currentIndex();
    std::optional<int> selection = index >= 0 ? std::optional<int>(index) : std::nullopt;
    if (project::acceptFactoryChoice(m_project, m_choices, selection, m_prompter,
                                     m_openMasterTables))
        accept();
}

} // namespace tavel::ui
