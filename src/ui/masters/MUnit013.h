// TMForm013 "パネル単価の設定": the panel unit prices of the master database in a grid whose
// price cells are edited in place, with the backup into Tanka.dat and the restore from it.
#pragma once

#include <QDialog>
#include <filesystem>

#include "base/prompter.h"
#include "masters/unit_prices.h"

class QTableWidget;
class QTableWidgetItem;

namespace tavel::ui {

class TMForm013 : public QDialog {
    Q_OBJECT
public:
    TMForm013(base::Prompter& prompter, project::MasterDb& db, std::filesystem::path programFolder,
              QWidget* parent = nullptr);

    static void run(base::Prompter& prompter, project::MasterDb& db,
                    const std::filesystem::path& programFolder, QWidget* parent);

private:
    void fillGrid();
    void priceEdited(QTableWidgetItem* item);
    void okClick();

    masters::UnitPrices m_prices;
    QTableWidget* m_grid = nullptr;
    bool m_filling = false;
};

} // namespace tavel::ui
