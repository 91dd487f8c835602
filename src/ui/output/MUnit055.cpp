// TMForm055: the communication dialog of the sending workflow.
#include "output/MUnit055.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

namespace {

// Enter in one digit edit moves to the other.
class EnterMoves : public QObject {
public:
    // The filter is parented to the source edit, so it dies with that edit. m_to is not owned.
    EnterMoves(QLineEdit* from, QLineEdit* to) : QObject(from), m_to(to) {
        from->installEventFilter(this);
    }
    // Return and Enter are consumed, so they never reach the dialog. Focus moves and the text is
    // selected, so the next digit typed replaces it. Every other event passes through.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_to->setFocus();
                m_to->selectAll();
                return true;
            }
        }
        return false;
    }

private:
    QLineEdit* m_to;
};

QLineEdit* digitEdit(const char* name) {
    auto* e = named(new QLineEdit, name);
    // The mask "9" limits the edit to one ASCII digit.
    e->setInputMask(QStringLiteral("9"));
    e->setText(QStringLiteral("0"));
    e->setFixedWidth(32);
    return e;
}

} // namespace

TMForm055::TMForm055(const output::SendDialogInput& input, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MForm055"));
    setWindowTitle(QStringLiteral("通  信"));
    auto* layout = new QVBoxLayout(this);

    auto* group = named(new QGroupBox(QStringLiteral("＜選択項目＞")), "GroupBox1");
    auto* grid = new QGridLayout(group);
    // Each entry holds a category number, an object name and a caption. Category 5 has no entry.
    const struct {
        int category;
        const char* name;
        const char* caption;
    } radios[] = {{0, "TRB1", "パネル"},           {1, "TRB2", "ソレアライト"},
                  {2, "TRB3", "ソレアライト注文"}, {3, "TRB4", "ルナボード"},
                  {4, "TRB5", "ソレアコーナー"},   {6, "TRB7", "金具・他"}};
    int row = 0;
    for (const auto& r : radios) {
        auto* button = named(new QRadioButton(QString::fromUtf8(r.caption)), r.name);
        // Every button goes into m_categories, including the hidden one, so choice() can still
        // report category 2.
        m_categories.push_back({r.category, button});
        // Only the button matching activeList is enabled and checked. If none matches, nothing is
        // checked.
        const bool active = r.category == input.activeList;
        button->setEnabled(active);
        button->setChecked(active);
        // The spare order is never offered on its own: its button stays hidden.
        if (r.category == 2) {
            // The hidden button is parented to the group even though it is not in the grid, so the
            // group deletes it.
            button->setParent(group);
            button->hide();
            continue;
        }
        // Buttons go two to a row: the five shown take (0,0), (0,1), (1,0), (1,1) and (2,0).
        grid->addWidget(button, row / 2, row % 2);
        ++row;
    }
    m_all = named(new QCheckBox(QStringLiteral("全ての項目")), "TCB1");
    // After the loop row is 5, so the check box goes on grid row (5+1)/2 = 3 and spans both
    // columns.
    grid->addWidget(m_all, (row + 1) / 2, 0, 1, 2);
    // Checking the box disables every category button. Unchecking it enables all of them,
    // including those disabled at construction.
    connect(m_all, &QCheckBox::toggled, this, [this](bool all) {
        for (auto& [category, button] : m_categories)
            button->setEnabled(!all);
    });
    layout->addWidget(group);

    auto* digits = new QFormLayout;
    m_flag = digitEdit("SosinfME");
    m_rc = digitEdit("SosinrcME");
    // The two filters pass focus back and forth between the digit edits.
    new EnterMoves(m_flag, m_rc);
    new EnterMoves(m_rc, m_flag);
    digits->addRow(QStringLiteral("送信フラグ ："), m_flag);
    digits->addRow(QStringLiteral("送 信 Ｒ Ｃ ："), m_rc);
    layout->addLayout(digits);

    auto* dealerBox = named(new QGroupBox, "Panel1");
    auto* dealer = new QFormLayout(dealerBox);
    // With no dealer, the labels show a default-constructed DealerRecord.
    const output::DealerRecord d = input.dealer.value_or(output::DealerRecord{});
    dealer->addRow(QStringLiteral("代理店："), named(new QLabel(fromCp932(d.name)), "L1"));
    dealer->addRow(QStringLiteral("取扱店："), named(new QLabel(fromCp932(d.storeName)), "L2"));
    dealer->addRow(QStringLiteral("代理店ｺｰﾄﾞ："),
                   named(new QLabel(fromCp932(d.dealerCode)), "L3"));
    layout->addWidget(dealerBox);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok =
        named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "OkBB");
    named(buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole), "CanBB");
    // OK is neither default nor auto-default, so Enter does not press it.
    ok->setDefault(false);
    ok->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

output::SendChoice TMForm055::choice() const {
    output::SendChoice c;
    c.all = m_all->isChecked();
    // The last checked button in m_categories order sets the category. If none is checked, the
    // category keeps SendChoice's default.
    for (const auto& [category, button] : m_categories)
        if (button->isChecked())
            c.category = category;
    // An emptied digit counts as "0", as the preset.
    c.sendFlag = m_flag->text().trimmed().isEmpty() ? "0" : m_flag->text().toStdString();
    c.sendRc = m_rc->text().trimmed().isEmpty() ? "0" : m_rc->text().toStdString();
    return c;
}

std::optional<output::SendChoice> TMForm055::ask(const output::SendDialogInput& input,
                                                 QWidget* parent) {
    TMForm055 dialog(input, parent);
    // Cancel or closing the window gives nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace tavel::ui
