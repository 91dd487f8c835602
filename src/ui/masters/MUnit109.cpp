/*
 * Edits one address-book entry as two text boxes, returned by entry() as CP932 strings. Kind 7
 * relabels the boxes as name and mail address and swaps which one takes the input method. Return
 * or Enter moves focus from the code box to the name box, then to OK, instead of closing the
 * dialog. edit() places the dialog over the list window, runs it modally and returns the texts
 * only when accepted.
 */
#include "masters/MUnit109.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "masters/ReportList.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

TMForm109::TMForm109(int kind, const masters::AddressEntry& entry, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TMForm109"));
    setWindowTitle(QStringLiteral("入力して下さい"));
    resize(413, 169);
    // Kind 7 is the only kind with mail captions; every other kind shows code and name.
    const bool mail = kind == 7;
    auto* codeL =
        named(new QLabel(mail ? QStringLiteral("名前") : QStringLiteral("コード"), this), "codeL");
    auto* nameL =
        named(new QLabel(mail ? QStringLiteral("メールアドレス") : QStringLiteral("名称"), this),
              "nameL");
    m_codeE = named(new QLineEdit(fromCp932(entry.code), this), "codeE");
    m_nameE = named(new QLineEdit(fromCp932(entry.name), this), "nameE");
    // The input method is open for texts in Japanese: names, not codes or mail addresses.
    m_codeE->setAttribute(Qt::WA_InputMethodEnabled, mail);
    m_nameE->setAttribute(Qt::WA_InputMethodEnabled, !mail);
    m_ok = named(new QPushButton(QStringLiteral("OK"), this), "OkBB");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "CancelBB");
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Both boxes are filtered so eventFilter sees their key presses before the boxes and the
    // dialog do.
    m_codeE->installEventFilter(this);
    m_nameE->installEventFilter(this);

    auto* grid = new QGridLayout;
    grid->addWidget(codeL, 0, 0);
    grid->addWidget(m_codeE, 0, 1);
    grid->addWidget(nameL, 1, 0);
    grid->addWidget(m_nameE, 1, 1);
    QHBoxLayout* buttons = buttonRow({m_ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    m_codeE->setFocus();
}

masters::AddressEntry TMForm109::entry() const {
    return {toCp932(m_codeE->text()), toCp932(m_nameE->text())};
}

// Returning true consumes the key, so Return in a box never reaches the dialog's default-button
// handling; the code box moves focus to the name box, and the name box to OK.
bool TMForm109::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == m_codeE ? static_cast<QWidget*>(m_nameE) : m_ok)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<masters::AddressEntry> TMForm109::edit(int kind, const masters::AddressEntry& entry,
                                                     QWidget* listWindow) {
    // The dialog is moved before exec() so it opens already in place.
    TMForm109 dialog(kind, entry, listWindow);
    placeAtBottomRightOf(&dialog, listWindow);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.entry();
}

// A null other leaves the window where it is. Because QRect::right() is left plus width minus 1,
// the +1 lines up the edges: for an other frame at x 100 with width 640, right() is 739, and a
// 400-wide window moves to 739 − 400 + 1 = 340, ending at 739.
void placeAtBottomRightOf(QWidget* window, const QWidget* other) {
    if (!other)
        return;
    const QRect frame = other->frameGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(frame.right() - size.width() + 1, frame.bottom() - size.height() + 1);
}

} // namespace tavel::ui
