// TMForm026 "タイプ選択": the type of a panel part, a design of the kinds the product group,
// factory and thickness allow (fashion mode) or a coating of the product (coating mode).
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "base/prompter.h"
#include "partentry/part_dialogs.h"
#include "project/master_db.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace tavel::ui {

class TMForm026 : public QDialog {
    Q_OBJECT

public:
    struct Request {
        partentry::TypeMode mode = partentry::TypeMode::Fashion;
        std::string productName, productCode, factoryName, thickness; // CP932
    };
    TMForm026(const Request& request, const project::MasterDb& master, base::Prompter& prompter,
              QWidget* parent = nullptr);
    // The chosen type (CP932).
    std::string type() const;

private:
    void showKind(int kind);
    void fillList(const std::vector<std::string>& names);

    std::vector<project::Design> m_designs;
    std::vector<QRadioButton*> m_kinds;
    QComboBox* m_TypeBox = nullptr;
    QPushButton* m_ok = nullptr;
};

// Opens the dialog; the chosen type, or nothing when cancelled.
std::optional<std::string> chooseType(const TMForm026::Request& request,
                                      const project::MasterDb& master, base::Prompter& prompter,
                                      QWidget* parent);

} // namespace tavel::ui
