// TMForm106: the print-kind dialog "印刷の種類" of the main window's print command.
#pragma once

#include <QDialog>
#include <optional>

class QRadioButton;

namespace tavel::ui {

class TMForm106 : public QDialog {
    Q_OBJECT

public:
    explicit TMForm106(QWidget* parent = nullptr);

    // 1 注文書, 2 割符対応表, 3 使用数量, 4 金額, 5 物件管理表, 6 搬入地図; 0 when none is chosen.
    int chosen() const;

    // The dialog shown modally: the number chosen on OK, nothing on cancel.
    static std::optional<int> choose(QWidget* parent);

private:
    QRadioButton* m_kinds[6] = {};
};

} // namespace tavel::ui
