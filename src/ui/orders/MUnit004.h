// TMForm004: the order list window of a category. One design serves the panel list TMForm004
// and its siblings TMForm005 (light panels), TMForm006 (spare orders), TMForm007 (boards),
// TMForm008 (corners) and TMForm010 (fittings); what differs is the variant's data.
#pragma once

#include <QWidget>
#include <filesystem>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/prompter.h"
#include "orders/ListHost.h"
#include "orders/order_list.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace tavel::ui {

class TMForm004 : public QWidget {
    Q_OBJECT
public:
    // What the lists share: the marked-row lists the print, send and tidy-up read, and the
    // common current row that follows the active list.
    struct Shared {
        orders::MarkedRows markedRows;
        int commonRow = 1;
    };
    struct Services {
        base::Prompter& prompter;
        base::Clock& clock;
        std::filesystem::path programFolder; // the paste work files lie there
        const ListHost& host;                // read at each use: operations may come later
        Shared& shared;
        // The paste question; TMForm302 when empty.
        orders::AskPasteMode askPasteMode;
    };

    TMForm004(const orders::ListVariant& variant, project::Project& project, Services services,
              QWidget* parent = nullptr);
    // Deletes the paste work files.
    ~TMForm004() override;

    orders::OrderList& list() { return m_list; }
    int category() const { return m_list.category(); }
    QTableWidget* grid() const { return m_grid; }
    QMenu* popup() const { return m_popup; }

    // Refills the grid from the project and refreshes the counters and the enabling.
    void refill();
    // Collects the marks into the marked-row lists, as the main window asks before printing.
    void collectMarks();
    // Runs a command if it is enabled (a print kind with its tag).
    void run(orders::ListCommand command, int printKind = -1);
    bool enabled(orders::ListCommand command) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTopPanel();
    QWidget* buildSelectionPanel();
    void buildGrid();
    void buildPopup();
    void addMenuItems(QMenu* menu, const std::vector<orders::MenuItem>& items);

    void fillRow(int row);
    void showCounters();
    void updateEnabling();
    void setCurrentRow(int row);
    void activated();

    void gridKeyPress(QKeyEvent* event);
    bool ownsShortcut(const QKeyEvent* event, orders::ListCommand* command = nullptr) const;
    void gridMouseRelease(QMouseEvent* event);

    void newPart();
    void editPart();
    void afterEntry(int index, bool ok);
    void openPartData(int row);
    void paste();
    void print(orders::ListCommand command, int printKind);
    void select();

    orders::OrderList m_list;
    Services m_services;
    Qt::MouseButton m_pressed = Qt::NoButton;
    bool m_subWindowConnected = false;

    QTableWidget* m_grid = nullptr;
    QLabel* m_recordCounter = nullptr;
    QLabel* m_markCounter = nullptr;
    QMenu* m_popup = nullptr;
    std::vector<std::pair<orders::ListCommand, QAction*>> m_actions;
    std::vector<std::pair<orders::ListCommand, QToolButton*>> m_speedButtons;
    QMenu* m_printMenu = nullptr;
    QRadioButton* m_unsentOnly = nullptr;
    QComboBox* m_first = nullptr;
    QComboBox* m_second = nullptr;
    QComboBox* m_third = nullptr;
};

// The documented names of the variants.
using TMForm005 = TMForm004;
using TMForm006 = TMForm004;
using TMForm007 = TMForm004;
using TMForm008 = TMForm004;
using TMForm010 = TMForm004;

} // namespace tavel::ui
