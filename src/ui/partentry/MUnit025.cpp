/*
 * Builds a use code from a letter radio, a second character and up to three digits. The
 * constructor decodes the incoming code with openUseCodeDialog into its starting letter, second
 * character and digits, and enables only the letters the mode allows. Any change to one of the
 * three parts calls rebuild(), which composes m_code with useCodeText and shows it in BuiL. The
 * caller reads code() after 終了 accepts the dialog.
 */
#include "partentry/MUnit025.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "partentry/part_dialogs.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

TMForm025::TMForm025(const std::string& code, int mode, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TMForm025"));
    setWindowTitle(QStringLiteral("おやじ部位入力"));
    setModal(true);
    const partentry::UseCodeDialog start = partentry::openUseCodeDialog(code, mode);

    auto* group = named(new QGroupBox(QStringLiteral("用途")), "UseGroup");
    auto* groupLayout = new QVBoxLayout(group);
    m_letters = new QButtonGroup(this);
    for (const partentry::UseLetterButton& b : partentry::useLetterButtons()) {
        auto* radio = named(new QRadioButton(QString::fromUtf8(b.caption)), b.name);
        radio->setEnabled(partentry::isUseLetterEnabled(b.letter, mode));
        // The radio's id is the letter's character value, so rebuild() recovers the letter from
        // checkedId().
        radio->setChecked(b.letter == start.letter);
        m_letters->addButton(radio, b.letter);
        groupLayout->addWidget(radio);
    }

    m_second = named(new QComboBox, "SecondCmb");
    for (const std::string& c : partentry::secondCharacters())
        m_second->addItem(QString::fromStdString(c));
    // findText returns -1 when the starting second character is not in the list, leaving the box
    // with no selection.
    m_second->setCurrentIndex(m_second->findText(QString::fromStdString(start.second)));
    m_digits = named(new QLineEdit(QString::fromStdString(start.digits)), "DigitE");
    m_digits->setMaxLength(3);
    // The validator accepts zero to three digits, so the field may also be left empty.
    m_digits->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), this));
    m_shown = named(new QLabel, "BuiL");
    auto* close = named(new QPushButton(QStringLiteral("終了")), "Bend");
    close->setDefault(true);

    auto* g = new QGridLayout(this);
    g->addWidget(group, 0, 0, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("２桁目")), 0, 1);
    g->addWidget(m_second, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("英数字")), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("３～５桁目")), 1, 1);
    g->addWidget(m_digits, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("数字")), 1, 3);
    g->addWidget(new QLabel(QStringLiteral("使用部位")), 2, 1);
    g->addWidget(m_shown, 2, 2, 1, 2);
    g->addWidget(close, 3, 3);

    // Starts as the decoded code, so closing without a change returns start.code.
    m_code = start.code;
    m_shown->setText(fromCp932(m_code));
    connect(m_letters, &QButtonGroup::idClicked, this, [this] { rebuild(); });
    connect(m_second, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
    // textEdited, unlike textChanged, fires only on user edits, so setting the text in the
    // constructor does not rebuild.
    connect(m_digits, &QLineEdit::textEdited, this, [this] { rebuild(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TMForm025::rebuild() {
    const char letter = static_cast<char>(m_letters->checkedId());
    m_code =
        partentry::useCodeText(letter, toCp932(m_second->currentText()), toCp932(m_digits->text()));
    m_shown->setText(fromCp932(m_code));
}

} // namespace tavel::ui
