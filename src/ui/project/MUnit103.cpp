// TMForm103: the save-as dialog.
#include "project/MUnit103.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "platform/text.h"
#include "project/lifecycle.h"

namespace tavel::ui {

TMForm103::TMForm103(const std::string& displayName, base::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_prompter(prompter) {
    setObjectName(QStringLiteral("TMForm103"));
    setWindowTitle(QStringLiteral("名前を付けて保存"));

    auto* label = new QLabel(QStringLiteral("物件名 ："), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("BukenNameE"));
    // QLineEdit cuts any text to this many characters, the preset display name included.
    m_name->setMaxLength(project::kSaveAsNameMaxChars);
    m_name->setMinimumWidth(320);
    // The name arrives in CP932 and is shown as Unicode; enteredName converts it back.
    m_name->setText(fromCp932(displayName));
    label->setBuddy(m_name);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkBB"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("Bcan"));
    // The connection calls the virtual accept, so the empty-name check below also runs when Enter
    // presses this default button.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

std::string TMForm103::enteredName() const {
    return toCp932(m_name->text());
}

void TMForm103::accept() {
    // A name of only whitespace counts as empty: the prompter warns, focus returns to the edit and
    // the dialog stays open.
    if (m_name->text().trimmed().isEmpty()) {
        m_prompter.warn(std::string(project::kEnterProjectNameMessage));
        m_name->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<std::string> TMForm103::ask(const std::string& displayName, base::Prompter& prompter,
                                          QWidget* parent) {
    // The dialog exists only for this one modal run; cancelling gives nothing, OK gives the text
    // as entered, untrimmed, in CP932.
    TMForm103 dialog(displayName, prompter, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.enteredName();
}

} // namespace tavel::ui
