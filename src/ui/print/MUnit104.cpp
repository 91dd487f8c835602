/*
 * Builds and runs the print window for one print tag. The constructor lays out the part choice,
 * the printer list and the margin and pen edits, and fills those edits from the sheet family's
 * section of the settings file when the tag has a family. ViewBClick writes the edited values back
 * to that file and records the sheet's pages through print::recordSheet while a progress window
 * shows. It then hands the run to the injected preview or to TPrintForm::preview. markedParts
 * reads the tag's marked rows from the services, so the constructor's part choice and ViewBClick's
 * request use the same list.
 */
#include "print/MUnit104.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/MUnit600.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/prompter.h"
#include "orders/marked_rows.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "print/page_files.h"
#include "print/print_runs.h"
#include "print/print_settings.h"
#include "print/sheet_lookups.h"

namespace tavel::ui {

namespace {

// Warned by ViewBClick when a tag that offers parts has neither radio button checked.
constexpr char kChooseParts[] = "印刷する部位を選択して下さい。";

// The list whose marks a tag prints: the category's own list, the panel list for the marking
// table.
int markedListOf(int tag) {
    return tag == print::kMarkingTableTag ? project::kPanelCategory : tag;
}

// A right-aligned edit at most 70 pixels wide for one number of the margin or pen group, carrying
// its component name.
QLineEdit* numberEdit(QWidget* parent, const char* name) {
    auto* edit = named(new QLineEdit(parent), name);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(70);
    return edit;
}

} // namespace

// m_tag and m_services are set in the initializer list before the body runs, because markedParts,
// which is called while the part choice is built, reads both of them.
TMForm104::TMForm104(int tag, PrintWindowServices services, QWidget* parent)
    : QDialog(parent), m_tag(tag), m_services(std::move(services)) {
    setObjectName(QStringLiteral("MForm104"));
    setWindowTitle(QStringLiteral("印  刷"));
    auto* layout = new QVBoxLayout(this);

    auto* parts = named(new QGroupBox(QStringLiteral("＜印刷部位＞"), this), "GroupBox1");
    auto* partsLayout = new QHBoxLayout(parts);
    m_eachPart = named(new QRadioButton(QStringLiteral("各部位"), parts), "Rb1");
    m_allParts = named(new QRadioButton(QStringLiteral("全部位"), parts), "Rb2");
    partsLayout->addWidget(m_eachPart);
    partsLayout->addWidget(m_allParts);
    partsLayout->addStretch(1);
    layout->addWidget(parts);
    // The tables of the whole project know no parts to choose; the others print the marked
    // parts of their list when there are any.
    const bool tableOfAllParts = tag > print::kMarkingTableTag;
    // Example: a tag whose list has no marks disables 各部位 and checks 全部位. For a table tag both
    // radios are disabled and 全部位 is still checked. In both cases ViewBClick sends allParts as
    // true.
    const bool anyMarked = !tableOfAllParts && !markedParts().empty();
    m_eachPart->setEnabled(anyMarked);
    m_allParts->setEnabled(!tableOfAllParts);
    (anyMarked ? m_eachPart : m_allParts)->setChecked(true);

    auto* printerGroup =
        named(new QGroupBox(QStringLiteral("＜使用プリンタ＞"), this), "GroupBox2");
    auto* printerLayout = new QVBoxLayout(printerGroup);
    m_printers = named(new QComboBox(printerGroup), "pCMB");
    m_printers->setMinimumWidth(260);
    // An injected printer list takes the place of Qt's. An empty list leaves the combo showing its
    // placeholder.
    const QStringList printers =
        m_services.printers ? m_services.printers() : QPrinterInfo::availablePrinterNames();
    m_printers->addItems(printers);
    m_printers->setPlaceholderText(QStringLiteral("プリンタがありません（PDFに保存できます）"));
    const QString defaultPrinter = m_services.defaultPrinter ? m_services.defaultPrinter()
                                                             : QPrinterInfo::defaultPrinterName();
    // Selects the default printer's row. When the default is not in the list, indexOf gives -1,
    // which is raised to row 0. An empty list gets -1, which keeps the placeholder and makes
    // currentText empty in ViewBClick.
    m_printers->setCurrentIndex(
        printers.isEmpty() ? -1 : int(std::max<qsizetype>(0, printers.indexOf(defaultPrinter))));
    printerLayout->addWidget(m_printers);
    layout->addWidget(printerGroup);

    auto* settingsRow = new QHBoxLayout;
    m_margins = named(new QGroupBox(QStringLiteral("＜印刷余白＞"), this), "GroupBox3");
    auto* margins = new QFormLayout(m_margins);
    m_left = numberEdit(m_margins, "margleftE");
    m_top = numberEdit(m_margins, "margtopE");
    margins->addRow(QStringLiteral("左（mm）"), m_left);
    margins->addRow(QStringLiteral("上（mm）"), m_top);
    m_pens = named(new QGroupBox(QStringLiteral("＜ペン太さ＞"), this), "GroupBox4");
    auto* pens = new QFormLayout(m_pens);
    m_thin = numberEdit(m_pens, "pen1E");
    m_thick = numberEdit(m_pens, "pen2E");
    pens->addRow(QStringLiteral("細線"), m_thin);
    pens->addRow(QStringLiteral("太線"), m_thick);
    settingsRow->addWidget(m_margins);
    settingsRow->addWidget(m_pens);
    layout->addLayout(settingsRow);

    // A tag without a sheet family hides the margin and pen groups, and ViewBClick returns at once
    // for it, so such a window can only be cancelled.
    if (const print::SheetFamily* family = print::sheetFamilyOf(tag)) {
        const base::IniFile ini(m_services.settingsFile);
        const print::PrintSettings s = print::readPrintSettings(ini, family->section);
        // Margins are shown as CP932 texts from print::marginText and parsed back by
        // print::marginOf in ViewBClick. Pen widths are plain integers there.
        m_left->setText(fromCp932(print::marginText(s.leftMargin)));
        m_top->setText(fromCp932(print::marginText(s.topMargin)));
        m_thin->setText(QString::number(s.thinPen));
        m_thick->setText(QString::number(s.thickPen));
    } else {
        m_margins->hide();
        m_pens->hide();
    }

    auto* buttons = new QHBoxLayout;
    auto* view = named(new QPushButton(QStringLiteral("印刷プレビュー"), this), "ViewB");
    auto* cancel = named(new QPushButton(QStringLiteral("キャンセル"), this), "Bcan");
    view->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(view);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(view, &QPushButton::clicked, this, &TMForm104::ViewBClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A fixed-size constraint keeps the dialog at its layout's size, so hiding the two groups
    // shrinks the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The window lives on the stack and is destroyed when the modal exec returns.
void TMForm104::open(int tag, PrintWindowServices services, QWidget* parent) {
    TMForm104 window(tag, std::move(services), parent);
    window.exec();
}

// Gives the marked entries of the tag's list. It gives none when the mapped index lies outside 0
// to kMarkedRowListCount - 1, so no out-of-range list is ever asked for.
std::vector<int> TMForm104::markedParts() const {
    const int list = markedListOf(m_tag);
    if (list < 0 || list >= orders::kMarkedRowListCount)
        return {};
    return m_services.markedRows.entries(list);
}

// The settings are saved before recording, so they persist even when no pages result. A failed
// save shows its error, but the run still goes on.
void TMForm104::ViewBClick() {
    const print::SheetFamily* family = print::sheetFamilyOf(m_tag);
    if (!family)
        return;
    // Only tags up to the marking table offer parts, so the whole-project tables skip this check.
    if (m_tag <= print::kMarkingTableTag && !m_eachPart->isChecked() && !m_allParts->isChecked()) {
        m_services.prompter.warn(kChooseParts);
        return;
    }
    const QString printer = m_printers->currentText();
    print::PrintSettings settings;
    // Edit texts are converted to CP932 because marginOf and lenientInt take core byte strings.
    settings.leftMargin = print::marginOf(toCp932(m_left->text()));
    settings.topMargin = print::marginOf(toCp932(m_top->text()));
    settings.thinPen = base::lenientInt(toCp932(m_thin->text()));
    settings.thickPen = base::lenientInt(toCp932(m_thick->text()));
    base::IniFile ini(m_services.settingsFile);
    print::writePrintSettings(ini, family->section, settings);
    if (auto saved = ini.save(); !saved)
        m_services.prompter.error(saved.error());

    print::SheetRequest request;
    request.tag = m_tag;
    // allParts is true whenever 各部位 is unchecked, which includes the table tags where both radios
    // are disabled.
    request.allParts = !m_eachPart->isChecked();
    request.markedParts = markedParts();
    print::SheetOutcome outcome;
    {
        // The wait cursor and the progress window last only for recordSheet. The block destroys
        // the progress window before any message box or preview opens.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TMForm600 progress(false, this);
        progress.show();
        const print::MasterSheetLookups lookups(m_services.master);
        print::SheetContext context = print::SheetContext::inProgramFolder(
            m_services.project, &m_services.master, lookups, m_services.programFolder,
            m_services.clock, progress);
        outcome = print::recordSheet(request, context);
        progress.hide();
        QApplication::restoreOverrideCursor();
    }
    // The outcome's message is shown with its own kind even when pages were recorded, so a note
    // can come before the preview.
    if (!outcome.message.empty())
        m_services.prompter.ask(outcome.kind, base::Buttons::Ok, outcome.message);
    if (outcome.pages == 0)
        return;
    // The run points at the print work folder under the program folder, which is where TPrintForm
    // reads its page files. It carries the settings just saved and the chosen printer's name,
    // which is empty when there is none.
    PreviewRun run{QString::fromUtf8(family->title.data(), qsizetype(family->title.size())),
                   family->orientation,
                   m_services.programFolder / std::string(print::kPrintWorkFolderName), settings,
                   printer};
    // An injected preview takes the place of the modal TPrintForm.
    if (m_services.preview)
        m_services.preview(std::move(run));
    else
        TPrintForm::preview(std::move(run), m_services.prompter, this);
}

} // namespace tavel::ui
