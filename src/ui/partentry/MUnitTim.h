// TMFormTim "おやじ時刻入力": the delivery time chosen from an hour and a five-minute list.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;

namespace tavel::ui {

class TMFormTim : public QDialog {
    Q_OBJECT

public:
    // time: "hh:mm" (CP932/ASCII), blanks where nothing is typed.
    explicit TMFormTim(const std::string& time, QWidget* parent = nullptr);
    // The time as the lists give it; the caller takes it when the dialog closes with 終了.
    std::string time() const { return m_time; }

private:
    void rebuild();

    QComboBox* m_hour = nullptr;
    QComboBox* m_minute = nullptr;
    QLabel* m_shown = nullptr;
    std::string m_time;
};

} // namespace tavel::ui
