/*
 * Previews, prints and exports as PDF the page files recorded in a run's work folder. The
 * constructor sets up an A4 QPrinter in the run's orientation, counts the page files and shows
 * page 1. The PaintBox repaints through paintPage, which maps paper coordinates onto the box with
 * print::DeviceMapping and then replays the current page file. layoutPaintArea sizes the box for
 * the chosen zoom on show, on resize and on each zoom change. prnBBClick and pdfBClick both turn
 * the run's margins and pen widths into options for printPages or writePdf, and show their
 * progress in the row under the toolbar.
 */
#include "print/PrintUnit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/prompter.h"
#include "platform/widgets.h"
#include "print/page_files.h"
#include "print/render/PageRenderer.h"

namespace tavel::ui {

namespace {

// Screen pixels per millimetre of the actual-size zoom divide by this, not by 25.4.
constexpr double kMillimetresPerInch = 25.39298669891173;

// Shown when no native printer exists, when PDF output has no file name, and when printPages
// reports failure.
constexpr char kNoPrinter[] = "使用できるプリンタがありません。\r"
                              "「PDF」でページをPDFファイルに保存できます。";
// pdfBClick appends the file's path to these texts, after their line break.
constexpr char kPdfFailed[] = "PDFファイルを書き込めませんでした。\r";
constexpr char kPdfWritten[] = "PDFファイルに保存しました。\r";

// Sets the wait cursor for one scope and restores it when the scope ends, including on an early
// return.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// A flat, text-only tool button whose tooltip repeats its caption.
QToolButton* speedButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = named(new QToolButton(parent), name);
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// The paint area: the paper of the current page, replayed on every paint.
class TPrintForm::PaintBox : public QWidget {
public:
    // Created without a parent; setWidget in buildWindow hands ownership of it to the scroll area.
    explicit PaintBox(TPrintForm& form) : QWidget(nullptr), m_form(form) {
        setObjectName(QStringLiteral("PaintBox1"));
    }

protected:
    // Each paint is passed to the form, so the page number and the zoom stay in TPrintForm.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_form.paintPage(painter, rect());
    }

private:
    TPrintForm& m_form;
};

// The body's order matters. The page count must be known before buildWindow and goToPage, because
// goToPage enables the paging buttons from it, and goToPage needs the buttons that buildWindow
// creates.
TPrintForm::TPrintForm(PreviewRun run, base::Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_run(std::move(run)), m_prompter(prompter),
      m_paper(print::PaperSize::a4(m_run.orientation)), m_printer(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(m_run.title);
    if (!m_run.printerName.isEmpty())
        m_printer.setPrinterName(m_run.printerName);
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setPageOrientation(m_run.orientation == print::Orientation::Landscape
                                     ? QPageLayout::Landscape
                                     : QPageLayout::Portrait);
    m_printer.setDocName(m_run.title);
    m_pageCount = print::countPages(m_run.workFolder);
    m_printer.setFromTo(0, 0); // all pages, the range offered 1 .. page count
    buildWindow();
    goToPage(1);
}

TPrintForm::~TPrintForm() = default;

// Opens the form maximised and modal; it is destroyed when exec returns.
void TPrintForm::preview(PreviewRun run, base::Prompter& prompter, QWidget* parent) {
    TPrintForm form(std::move(run), prompter, parent);
    form.setWindowState(Qt::WindowMaximized);
    form.exec();
}

void TPrintForm::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar = named(new QWidget(this), "ToolBar1");
    auto* bar = new QHBoxLayout(m_toolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    m_first = speedButton(m_toolBar, "b2SB", "最初のページ");
    m_previous = speedButton(m_toolBar, "b1SB", "前のページ");
    m_next = speedButton(m_toolBar, "n1SB", "次のページ");
    m_last = speedButton(m_toolBar, "n2SB", "最後のページ");
    for (QToolButton* b : {m_first, m_previous, m_next, m_last}) {
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, &TPrintForm::pagingClick);
    }
    m_pageLabel = named(new QLabel(m_toolBar), "pageL");
    m_pageLabel->setMinimumWidth(110);
    bar->addSpacing(8);
    bar->addWidget(m_pageLabel);
    bar->addSpacing(8);

    // Button tags 0, 1 and 2 are cast straight to Zoom in zoomClick, so their order must match
    // those Zoom values. Because tag is incremented first, the tag == 1 test checks the first
    // button.
    auto* zoomGroup = new QButtonGroup(this);
    zoomGroup->setExclusive(true);
    const std::pair<const char*, const char*> zooms[] = {
        {"z1SB", "全体を収める"}, {"z2SB", "100%に"}, {"z3SB", "幅に合わせる"}};
    int tag = 0;
    for (auto [name, caption] : zooms) {
        QToolButton* b = tagged(speedButton(m_toolBar, name, caption), tag++);
        b->setCheckable(true);
        b->setChecked(tag == 1);
        zoomGroup->addButton(b);
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, &TPrintForm::zoomClick);
    }
    bar->addSpacing(8);
    QToolButton* setup = speedButton(m_toolBar, "prnSetSB", "プリンタの設定");
    bar->addWidget(setup);
    connect(setup, &QToolButton::clicked, this, &TPrintForm::prnSetSBClick);
    auto* print = named(new QPushButton(QStringLiteral("印刷"), m_toolBar), "prnBB");
    bar->addWidget(print);
    connect(print, &QPushButton::clicked, this, &TPrintForm::prnBBClick);
    auto* pdf = named(new QPushButton(QStringLiteral("PDF"), m_toolBar), "pdfBB");
    pdf->setToolTip(QStringLiteral("ページをPDFファイルに保存"));
    bar->addWidget(pdf);
    connect(pdf, &QPushButton::clicked, this, &TPrintForm::pdfBClick);
    bar->addStretch(1);
    auto* close = named(new QPushButton(QStringLiteral("閉じる"), m_toolBar), "closeBB");
    bar->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_toolBar);

    // Printing shows its progress in a row under the toolbar, which keeps the toolbar's width.
    auto* printing = new QHBoxLayout;
    printing->setContentsMargins(8, 0, 8, 2);
    m_printingLabel = named(new QLabel(QStringLiteral("印刷中"), this), "prsL");
    m_progress = named(new QProgressBar(this), "prsB");
    m_progress->setFixedWidth(300);
    printing->addWidget(m_printingLabel);
    printing->addWidget(m_progress);
    printing->addStretch(1);
    layout->addLayout(printing);
    // The progress row stays hidden until a print or PDF run starts.
    showProgress(false);

    m_scroll = named(new QScrollArea(this), "ScrollBox1");
    // The box is not resized by the scroll area, because layoutPaintArea sets its size for each
    // zoom.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_paintBox = new PaintBox(*this);
    m_scroll->setWidget(m_paintBox);
    layout->addWidget(m_scroll, 1);
    resize(1000, 700);
}

// Clamps the page to the range 1 to page count, or to 1 when there are no pages. Example: with 0
// pages the label reads 1 / 0 and all four buttons are disabled.
void TPrintForm::goToPage(int page) {
    m_page = std::clamp(page, 1, std::max(1, m_pageCount));
    m_first->setEnabled(m_page > 1);
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < m_pageCount);
    m_last->setEnabled(m_page < m_pageCount);
    m_pageLabel->setText(QStringLiteral("ﾍﾟｰｼﾞ: %1 / %2").arg(m_page).arg(m_pageCount));
    m_paintBox->update();
}

// Tells the four buttons apart by the sender. Going back from page 1 or forward from the last page
// is clamped by goToPage.
void TPrintForm::pagingClick() {
    const QObject* button = sender();
    if (button == m_first)
        goToPage(1);
    else if (button == m_previous)
        goToPage(m_page - 1);
    else if (button == m_next)
        goToPage(m_page + 1);
    else if (button == m_last)
        goToPage(m_pageCount);
}

void TPrintForm::zoomClick() {
    m_zoom = static_cast<Zoom>(tagOf(sender()));
    layoutPaintArea();
}

// Fit and width zoom depend on the sizes of the scroll area and the toolbar, so the box is resized
// whenever the window is.
void TPrintForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutPaintArea();
}

// Sizes the box again once the window is shown and its layout has given the scroll area its size.
void TPrintForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    layoutPaintArea();
}

// m_paper is held in thousandths of a millimetre, which is why it is divided by 1000 here.
void TPrintForm::layoutPaintArea() {
    const double paperWidthMm = m_paper.width / 1000.0;
    const double paperHeightMm = m_paper.height / 1000.0;
    QSize size;
    switch (m_zoom) {
    // The box fills the viewport with no scroll bars. Keeping the paper's proportion is left to
    // DeviceMapping's fit flag in paintPage.
    case Zoom::Fit:
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        size = m_scroll->size() - QSize(2 * m_scroll->frameWidth(), 2 * m_scroll->frameWidth());
        break;
    case Zoom::Actual:
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Example: a 210 mm width at 96 dpi gives 210 × 96 / 25.393 ≈ 794 pixels.
        size = QSize(qRound(paperWidthMm * logicalDpiX() / kMillimetresPerInch),
                     qRound(paperHeightMm * logicalDpiY() / kMillimetresPerInch));
        break;
    case Zoom::Width: {
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The width follows the toolbar, less 6 pixels, and the height keeps the paper's
        // proportion. When that height overflows the visible area, 22 pixels are given up for the
        // scroll bar. Example: a 1000-pixel toolbar on 210 × 297 paper gives 994 × 1406, which
        // overflows a 600-pixel view, so the box becomes 972 × 1375.
        int width = m_toolBar->width() - 6;
        int height = qRound(double(width) * m_paper.height / m_paper.width);
        const int visible = m_scroll->height() - 2 * m_scroll->frameWidth();
        if (height > visible) {
            width -= 22; // room for the scroll bar
            height = qRound(double(width) * m_paper.height / m_paper.width);
        }
        size = QSize(width, height);
        break;
    }
    }
    // expandedTo keeps the box at least 1 × 1 while the viewport has no room yet.
    m_paintBox->resize(size.expandedTo(QSize(1, 1)));
    m_paintBox->update();
}

// The background and the white paper are drawn before any page content, so an empty run still
// shows a blank sheet.
void TPrintForm::paintPage(QPainter& painter, const QRect& area) {
    painter.fillRect(area, palette().color(QPalette::Button));
    // point(0, 0) is the paper's bottom-left corner, which lies lower on screen than point(width,
    // height). That is why the rectangle takes its top from topRight and its bottom from
    // bottomLeft.
    const print::DeviceMapping mapping(m_paper, area.width(), area.height(), m_zoom == Zoom::Fit);
    const print::DevicePoint bottomLeft = mapping.point(0, 0);
    const print::DevicePoint topRight = mapping.point(m_paper.width, m_paper.height);
    const QRect paper(QPoint(bottomLeft.x, topRight.y), QPoint(topRight.x, bottomLeft.y));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(paper.adjusted(0, 0, -1, -1));
    if (m_pageCount < 1)
        return;
    // Margins enter as in printing but without the printer offsets: left as it is, top negated.
    // The last two values are fixed pen widths for the screen instead of the run's widths.
    const ReplayOptions options{m_run.settings.leftMargin, -m_run.settings.topMargin, 1, 2};
    replayPage(painter, print::pageFilePath(m_run.workFolder, m_page), mapping, options);
}

// The range is offered as 1 to page count, never below 1. The settings the dialog applies to
// m_printer are what prnBBClick reads next.
void TPrintForm::prnSetSBClick() {
    QPrintDialog dialog(&m_printer, this);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    dialog.setMinMax(1, std::max(1, m_pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.exec();
}

// Resets the bar to 0 of at least 1, so a zero-page run still has a valid range.
void TPrintForm::showProgress(bool shown, int maximum) {
    m_printingLabel->setVisible(shown);
    m_progress->setVisible(shown);
    m_progress->setRange(0, std::max(1, maximum));
    m_progress->setValue(0);
}

// Refuses native output when no printer is installed, and PDF output without a file name, before
// any page work is done.
void TPrintForm::prnBBClick() {
    if (m_printer.outputFormat() == QPrinter::NativeFormat &&
        QPrinterInfo::availablePrinterNames().isEmpty()) {
        m_prompter.error(kNoPrinter);
        return;
    }
    if (m_printer.outputFormat() == QPrinter::PdfFormat && m_printer.outputFileName().isEmpty()) {
        m_prompter.error(kNoPrinter);
        return;
    }
    // Prints all pages unless the printer holds a page range, whose end is capped at the page
    // count. Example: a range of 3 to 99 on a 5-page run prints pages 3 to 5.
    int from = 1;
    int to = m_pageCount;
    if (m_printer.printRange() == QPrinter::PageRange && m_printer.fromPage() > 0) {
        from = m_printer.fromPage();
        to = std::min(m_printer.toPage(), m_pageCount);
    }
    WaitCursor wait;
    PrintJob job;
    job.paper = m_paper;
    for (int page = from; page <= to; ++page)
        job.pages.push_back(print::pageFilePath(m_run.workFolder, page));
    // The unprintable offsets of the printer, from its pixels to world units.
    const int dpi = m_printer.resolution();
    const QRect full = m_printer.pageLayout().fullRectPixels(dpi);
    const QRect paint = m_printer.pageLayout().paintRectPixels(dpi);
    // Converts the printable area's offset from device pixels to paper units, using the ratio of
    // paper width to full page width. Example: at 600 dpi, a full width of 4960 pixels with the
    // paint area starting at 100 gives 100 × 210000 / 4960 ≈ 4234.
    const std::int32_t leftOffset =
        full.width() > 0 ? qRound(double(paint.left() - full.left()) * m_paper.width / full.width())
                         : 0;
    const std::int32_t topOffset =
        full.height() > 0
            ? qRound(double(paint.top() - full.top()) * m_paper.height / full.height())
            : 0;
    // The offsets are subtracted so that the margins count from the paper's edge, not from the
    // printable edge. The top margin is negated, as it is in paintPage.
    job.options = {m_run.settings.leftMargin - leftOffset, topOffset - m_run.settings.topMargin,
                   m_run.settings.thinPen, m_run.settings.thickPen};
    showProgress(true, static_cast<int>(job.pages.size()));
    // Processing events without user input lets the progress bar repaint during the job while
    // clicks wait.
    const bool printed = printPages(m_printer, job, [this](int done) {
        m_progress->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    showProgress(false);
    m_paintBox->update();
    if (!printed)
        m_prompter.error(kNoPrinter);
}

// A non-native save dialog with Japanese labels, preset to the suggested path. Gives an empty
// string when cancelled or when nothing is selected.
QString TPrintForm::askPdfFile(const QString& suggested) {
    QFileDialog dialog(this, QStringLiteral("PDFファイルに保存"), suggested,
                       QStringLiteral("PDFファイル (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("保存する場所"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("保存"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

// Suggests the run title, or 印刷 when there is none, in the documents folder. An injected chooser
// takes the place of the file dialog, and an empty answer cancels.
void TPrintForm::pdfBClick() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = folder + QLatin1Char('/') +
                              (m_run.title.isEmpty() ? QStringLiteral("印刷") : m_run.title) +
                              QStringLiteral(".pdf");
    const QString file =
        m_choosePdfFile
            ? m_choosePdfFile(suggested)
            : QFileDialog::getSaveFileName(this, QStringLiteral("PDFファイルに保存"), suggested,
                                           QStringLiteral("PDFファイル (*.pdf)"));
    if (file.isEmpty())
        return;
    // Exports every page file, not the printer's page range. Here the top margin goes in positive,
    // unlike in the print options.
    const std::vector<std::filesystem::path> pages = pageFiles(m_run.workFolder);
    bool written = false;
    {
        WaitCursor wait;
        showProgress(true, static_cast<int>(pages.size()));
        const PdfSettings settings{m_run.settings.leftMargin, m_run.settings.topMargin,
                                   m_run.settings.thinPen, m_run.settings.thickPen};
        written = writePdf(file, m_run.title, m_run.orientation, pages, settings,
                           [this](int done) { m_progress->setValue(done); });
        showProgress(false);
    }
    if (written)
        m_prompter.inform(std::string(kPdfWritten) + file.toStdString());
    else
        m_prompter.error(std::string(kPdfFailed) + file.toStdString());
}

} // namespace tavel::ui
