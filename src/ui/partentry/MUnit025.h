// TMForm025 "おやじ部位入力": the use code built from a use letter, a second character and three
// digits, for the panel part entry (mode 1) and the corner part entry (mode 5).
#pragma once

#include <QDialog>
#include <string>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tavel::ui {

class TMForm025 : public QDialog {
    Q_OBJECT

public:
    TMForm025(const std::string& code, int mode, QWidget* parent = nullptr);
    // The code as built; the caller takes it when the dialog closes with 終了.
    std::string code() const { return m_code; }

private:
    void rebuild();

    QButtonGroup* m_letters = nullptr;
    QComboBox* m_second = nullptr;
    QLineEdit* m_digits = nullptr;
    QLabel* m_shown = nullptr;
    std::string m_code;
};

} // namespace tavel::ui
