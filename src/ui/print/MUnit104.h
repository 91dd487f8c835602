// TMForm104: the print window "印  刷": which parts, which printer, the margins and pen widths
// of the sheet family; "印刷プレビュー" records the sheet's pages and opens the preview.
#pragma once

#include <QDialog>
#include <QStringList>
#include <filesystem>
#include <functional>

#include "print/PrintUnit.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace tavel::base {
class Clock;
class Prompter;
} // namespace tavel::base

namespace tavel::orders {
class MarkedRows;
}

namespace tavel::project {
class MasterDb;
class Project;
} // namespace tavel::project

namespace tavel::ui {

struct PrintWindowServices {
    project::Project& project;
    const project::MasterDb& master;
    base::Prompter& prompter;
    base::Clock& clock;
    std::filesystem::path programFolder;
    std::filesystem::path settingsFile; // the main settings file with the print sections
    const orders::MarkedRows& markedRows;
    // The preview of a recorded run; TPrintForm::preview when not given.
    std::function<void(PreviewRun)> preview = {};
    // The system's printers and the default one; Qt's printer list when not given.
    std::function<QStringList()> printers = {};
    std::function<QString()> defaultPrinter = {};
};

class TMForm104 : public QDialog {
    Q_OBJECT

public:
    TMForm104(int tag, PrintWindowServices services, QWidget* parent = nullptr);

    // The window shown modally for a print window tag (0..6 order sheets, 10..13 tables).
    static void open(int tag, PrintWindowServices services, QWidget* parent);

private:
    void ViewBClick();
    std::vector<int> markedParts() const;

    int m_tag;
    PrintWindowServices m_services;
    QRadioButton* m_eachPart = nullptr;
    QRadioButton* m_allParts = nullptr;
    QComboBox* m_printers = nullptr;
    QGroupBox* m_margins = nullptr;
    QGroupBox* m_pens = nullptr;
    QLineEdit* m_left = nullptr;
    QLineEdit* m_top = nullptr;
    QLineEdit* m_thin = nullptr;
    QLineEdit* m_thick = nullptr;
};

} // namespace tavel::ui
