// TMForm600: the progress window "処理中" with its two bars Bar and Bar2, the Progress port of
// long compilations and exports.
#pragma once

#include <QDialog>

#include "base/progress.h"

class QLabel;
class QProgressBar;

namespace tavel::ui {

class TMForm600 : public QDialog, public base::Progress {
    Q_OBJECT
public:
    // With onlyOneBar the second bar is hidden.
    explicit TMForm600(bool onlyOneBar, QWidget* parent = nullptr);

    // Set-range operations: position 0, maximum the count.
    void setRange1(int count);
    void setRange2(int count);
    void step1();
    void step2();

    void setOverall(int position, int maximum) override;
    void setStep(int position, int maximum) override;
    void setText(const std::string& utf8) override;

    QProgressBar* bar() const { return m_bar; }
    QProgressBar* bar2() const { return m_bar2; }

private:
    QLabel* m_text;
    QProgressBar* m_bar;
    QProgressBar* m_bar2;
};

} // namespace tavel::ui
