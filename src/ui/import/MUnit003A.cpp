// TMForm003A: the order-file choice of the drawing-data import.
#include "import/MUnit003A.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

namespace {

// Wraps the UTF-8 bytes without a terminator; the length is narrowed to int as the Qt call
// requires.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

} // namespace

// The rows are read once here; sorting and display only reorder this vector and never reread the
// files.
TMForm003A::TMForm003A(const std::filesystem::path& drawingProject, const std::string& factoryName,
                       bool panelData, base::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_prompter(prompter),
      m_rows(import::orderFileRows(drawingProject, factoryName, panelData)) {
    setObjectName(QStringLiteral("MForm003A"));
    // The caption follows panelData, so one class serves both the panel-data and the fittings-data
    // choice.
    setWindowTitle(text(panelData ? import::kPanelDataCaption : import::kFittingsDataCaption));

    m_dataLV = named(new QTreeWidget, "DataLV");
    m_dataLV->setRootIsDecorated(false);
    m_dataLV->setUniformRowHeights(true);
    m_dataLV->setAllColumnsShowFocus(true);
    m_dataLV->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dataLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList titles;
    for (std::string_view title : import::orderFileColumnTitles())
        titles << text(title);
    m_dataLV->setHeaderLabels(titles);
    m_dataLV->header()->setSectionsClickable(true);
    m_dataLV->setColumnWidth(import::kFileNumberColumn, 50);
    m_dataLV->setColumnWidth(import::kTitleColumn, 260);
    m_dataLV->setColumnWidth(import::kFileUpdatedColumn, 130);
    m_dataLV->setColumnWidth(import::kFileCreatedColumn, 130);

    auto* ok = named(new QPushButton(QStringLiteral("OK")), "OkBB");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ")), "CancelBB");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TMForm003A::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click first makes the clicked item current and selected, so okClick picks that row.
    connect(m_dataLV, &QTreeWidget::itemDoubleClicked, this, [this] { okClick(); });
    connect(m_dataLV->header(), &QHeaderView::sectionClicked, this, &TMForm003A::sortBy);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_dataLV, 1);
    layout->addLayout(buttons);
    resize(620, 320);
    // The rows first appear in the order returned by orderFileRows, because no column has been
    // sorted yet.
    showRows();
}

// Returns nullopt when the dialog is cancelled; otherwise it returns the file name that okClick
// stored.
std::optional<std::string> TMForm003A::choose(const std::filesystem::path& drawingProject,
                                              const std::string& factoryName, bool panelData,
                                              base::Prompter& prompter, QWidget* parent) {
    TMForm003A window(drawingProject, factoryName, panelData, prompter, parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.chosenFile();
}

void TMForm003A::showRows() {
    // The list is rebuilt from m_rows in vector order, so the position of a top-level item always
    // equals its index in m_rows.
    m_dataLV->clear();
    for (const import::OrderFileRow& row : m_rows) {
        auto* item =
            new QTreeWidgetItem(QStringList{fromCp932(row.number), fromCp932(row.title),
                                            fromCp932(row.updated), fromCp932(row.created)});
        item->setTextAlignment(import::kFileNumberColumn, Qt::AlignRight | Qt::AlignVCenter);
        m_dataLV->addTopLevelItem(item);
    }
}

void TMForm003A::sortBy(int column) {
    // Clicking the same column again reverses the order, and any other column starts ascending.
    // Since m_sortColumn starts at -1, the first click is always ascending: clicking column 1
    // twice gives ascending then descending, and then column 2 gives ascending.
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    import::sortOrderFileRows(m_rows, column, m_ascending);
    showRows();
}

void TMForm003A::okClick() {
    QTreeWidgetItem* item = m_dataLV->currentItem();
    // A current item that is not selected counts as no choice and gives -1. Otherwise the item's
    // position maps straight into m_rows.
    const int index = item && item->isSelected() ? m_dataLV->indexOfTopLevelItem(item) : -1;
    if (index < 0 || index >= static_cast<int>(m_rows.size())) {
        // With no valid row the user is told to choose one, and the dialog stays open.
        m_prompter.inform(std::string(import::kChooseDataMessage));
        return;
    }
    m_chosen = m_rows[index].fileName;
    accept();
}

} // namespace tavel::ui
