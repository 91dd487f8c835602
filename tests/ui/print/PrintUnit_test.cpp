// The print preview TPrintForm: paging, zoom, painting, printing to a file and the PDF copy.
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>

#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "fakes.h"
#include "print/PrintUnit.h"
#include "print/page_files.h"

using namespace tavel;
using namespace tavel::print;
using tavel::ui::TPrintForm;

namespace {

// Writes pages 1 to count into the folder. Each page holds one line record and one text record
// whose text ends in the page number, so every page differs. QVERIFY returns only from this
// helper: a failed write stops the loop and marks the test failed, but the calling test goes on.
void writePages(const std::filesystem::path& folder, int count) {
    for (int page = 1; page <= count; ++page) {
        const std::vector<TPZA_Print> records = {
            lineRecord(10, 10, 200, 10, 1),
            textRecord(20, 100, 10, kJustifyLeft, base::sj("ＭＳ Ｐゴシック"),
                       base::sj("頁") + std::to_string(page)),
        };
        QVERIFY(writePage(pageFilePath(folder, page), records).ok());
    }
}

// Finds a child widget by object name and type. qFatal aborts the whole test run when it is
// missing, so a renamed widget stops everything instead of crashing later on a null pointer.
template <typename W> W* child(QWidget& w, const char* name) {
    W* found = w.findChild<W*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// Enabled state of the four paging buttons, in the order first, previous, next, last.
struct Paging {
    bool first, previous, next, last;
};

// The button names map to b2SB as first, b1SB as previous, n1SB as next and n2SB as last. The
// tests below click by these same names, so the mapping must stay in step with them.
Paging paging(QWidget& form) {
    return {child<QToolButton>(form, "b2SB")->isEnabled(),
            child<QToolButton>(form, "b1SB")->isEnabled(),
            child<QToolButton>(form, "n1SB")->isEnabled(),
            child<QToolButton>(form, "n2SB")->isEnabled()};
}

// A landscape run titled パネル注文書 over the given page folder, with its last two members
// value-initialised.
ui::PreviewRun runOf(const std::filesystem::path& folder) {
    return {QStringLiteral("パネル注文書"), Orientation::Landscape, folder, {}, {}};
}

} // namespace

class PrintUnitTest : public QObject {
    Q_OBJECT

private slots:
    // With four pages the form opens on page 1, so only the forward buttons are enabled. The
    // clicks then go last to 4, previous to 3, first to 1 and next to 2.
    void pagingWithFourPages() {
        test::TempFolder folder;
        writePages(folder.path(), 4);
        ui::test::ScriptedPrompter prompter;
        TPrintForm form(runOf(folder.path()), prompter);
        // The window title is taken from the run's title.
        QCOMPARE(form.windowTitle(), QStringLiteral("パネル注文書"));
        QCOMPARE(form.pageCount(), 4);
        QCOMPARE(child<QLabel>(form, "pageL")->text(), QStringLiteral("ﾍﾟｰｼﾞ: 1 / 4"));
        Paging p = paging(form);
        QVERIFY(!p.first && !p.previous && p.next && p.last);
        child<QToolButton>(form, "n2SB")->click();
        QCOMPARE(form.currentPage(), 4);
        QCOMPARE(child<QLabel>(form, "pageL")->text(), QStringLiteral("ﾍﾟｰｼﾞ: 4 / 4"));
        p = paging(form);
        QVERIFY(p.first && p.previous && !p.next && !p.last);
        child<QToolButton>(form, "b1SB")->click();
        QCOMPARE(form.currentPage(), 3);
        // Stepping back from the last page enables next again.
        QVERIFY(paging(form).next);
        child<QToolButton>(form, "b2SB")->click();
        QCOMPARE(form.currentPage(), 1);
        child<QToolButton>(form, "n1SB")->click();
        QCOMPARE(form.currentPage(), 2);
    }

    // Pages 1 and 3 exist but 2 is removed. The form counts only one page, so counting stops at
    // the first missing page number and page 3 is never reached.
    void pagingWithOnePageOrAGap() {
        test::TempFolder folder;
        writePages(folder.path(), 3);
        std::filesystem::remove(pageFilePath(folder.path(), 2));
        ui::test::ScriptedPrompter prompter;
        TPrintForm form(runOf(folder.path()), prompter);
        QCOMPARE(form.pageCount(), 1);
        const Paging p = paging(form);
        // A single page leaves all four paging buttons disabled.
        QVERIFY(!p.first && !p.previous && !p.next && !p.last);
        QCOMPARE(child<QLabel>(form, "pageL")->text(), QStringLiteral("ﾍﾟｰｼﾞ: 1 / 1"));
    }

    void zoomModesSizeThePaintArea() {
        test::TempFolder folder;
        writePages(folder.path(), 1);
        ui::test::ScriptedPrompter prompter;
        TPrintForm form(runOf(folder.path()), prompter);
        // The form has to be shown and exposed so that the layouts give the scroll area its real
        // size before any sizes are compared.
        form.resize(900, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget* box = child<QWidget>(form, "PaintBox1");
        auto* scroll = child<QScrollArea>(form, "ScrollBox1");
        QCOMPARE(form.zoom(), TPrintForm::Zoom::Fit);
        // Fit zoom fills the scroll area minus its frame on both sides: with a frame width of 1
        // the box is 2 pixels smaller each way.
        QCOMPARE(box->size(), scroll->size() - QSize(2, 2) * scroll->frameWidth());

        child<QToolButton>(form, "z2SB")->click();
        QCOMPARE(form.zoom(), TPrintForm::Zoom::Actual);
        // Actual size scales the paper's width of 297 and height of 210 by logical DPI over this
        // divisor. For example, at 96 DPI 297 × 96 / 25.39298669891173 ≈ 1122.8, which rounds to
        // 1123.
        QCOMPARE(box->width(), qRound(297.0 * form.logicalDpiX() / 25.39298669891173));
        QCOMPARE(box->height(), qRound(210.0 * form.logicalDpiY() / 25.39298669891173));

        // The z3SB zoom fits the paper to the toolbar's width less 6. For example, with an
        // 894-pixel width the height is round(894 × 210 / 297) = 632. If that height is taller
        // than the visible area, the width shrinks by a further 22.
        child<QToolButton>(form, "z3SB")->click();
        const int toolBarWidth = child<QWidget>(form, "ToolBar1")->width();
        // Landscape at the toolbar's width is taller than the visible area: 22 pixels narrower.
        int width = toolBarWidth - 6;
        if (qRound(width * 210.0 / 297.0) > scroll->height() - 2 * scroll->frameWidth())
            width -= 22;
        QCOMPARE(box->width(), width);
        QCOMPARE(box->height(), qRound(width * 210.0 / 297.0));
    }

    // The paint area shows the paper white with its page; the rest in the button face.
    void paintShowsThePaperAndThePage() {
        test::TempFolder folder;
        writePages(folder.path(), 1);
        ui::test::ScriptedPrompter prompter;
        TPrintForm form(runOf(folder.path()), prompter);
        // The tall 900 × 900 window makes the landscape paper fill the width under Fit, leaving
        // bands above and below it.
        form.resize(900, 900);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget* box = child<QWidget>(form, "PaintBox1");
        const QImage image = box->grab().toImage();
        // Landscape in a taller area: paper centred vertically, full width.
        const int paperHeight = qRound(box->width() * 210.0 / 297.0);
        const int top = (box->height() - paperHeight) / 2;
        // Halfway up the top band must be the palette's button colour and not paper.
        QCOMPARE(image.pixelColor(box->width() / 2, top / 2),
                 form.palette().color(QPalette::Button));
        // A point on the paper away from both records must be plain white.
        QCOMPARE(image.pixelColor(box->width() / 2, top + paperHeight / 2 - 40), QColor(Qt::white));
        // The thick line 10 mm above the bottom edge, from 10 mm on.
        const double s = 297000.0 / box->width();
        const int lineY = top + paperHeight - qRound(10000 / s);
        // Five rows around the expected line are sampled, which allows for rounding and pen width.
        // A pixel counts as ink when its grey level is below 128.
        bool inked = false;
        for (int dy = -2; dy <= 2; ++dy)
            inked |= qGray(image.pixel(box->width() / 2, lineY + dy)) < 128;
        QVERIFY(inked);
    }

    void printingToAFileFollowsThePageRange() {
        test::TempFolder folder;
        writePages(folder.path(), 4);
        ui::test::ScriptedPrompter prompter;
        TPrintForm form(runOf(folder.path()), prompter);
        const QString out = QString::fromStdString((folder / "printed.pdf").string());
        // PDF output to a file sends the print job nowhere near a real device. The range 2 to 3
        // limits the job to two of the four pages.
        form.printer().setOutputFormat(QPrinter::PdfFormat);
        form.printer().setOutputFileName(out);
        form.printer().setPrintRange(QPrinter::PageRange);
        form.printer().setFromTo(2, 3);
        child<QPushButton>(form, "prnBB")->click();
        // Printing to the file shows no message.
        QVERIFY(prompter.shown.empty());
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        // Page objects are counted by "/Type /Page" followed by a newline or a space. Those
        // endings exclude "/Type /Pages", so the total must be 2 for pages 2 and 3.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), qsizetype(2));
        // The progress bar and its label are hidden again once printing ends.
        QVERIFY(!child<QProgressBar>(form, "prsB")->isVisible());
        QVERIFY(!child<QLabel>(form, "prsL")->isVisible());
    }

    void pdfButtonWritesAllPages() {
        test::TempFolder folder;
        writePages(folder.path(), 3);
        ui::test::ScriptedPrompter prompter;
        TPrintForm form(runOf(folder.path()), prompter);
        const QString out = QString::fromStdString((folder / "copy.pdf").string());
        QString offered;
        // The chooser receives the suggested path and returns the file to write to. The later
        // cases show that returning an empty string cancels.
        form.setPdfFileChooser([&](const QString& suggested) {
            offered = suggested;
            return out;
        });
        child<QPushButton>(form, "pdfBB")->click();
        // The suggested file name is the run title plus ".pdf".
        QVERIFY(offered.endsWith(QStringLiteral("パネル注文書.pdf")));
        QVERIFY(QFile::exists(out));
        // A successful write is reported with exactly one information message.
        QCOMPARE(prompter.shown.size(), std::size_t(1));
        QCOMPARE(prompter.shown[0].kind, base::MessageKind::Information);

        // A file that cannot be written is reported.
        form.setPdfFileChooser([](const QString&) { return QStringLiteral("/nonexistent/x.pdf"); });
        child<QPushButton>(form, "pdfBB")->click();
        // A path whose folder does not exist ends in an error message, the second one shown.
        QCOMPARE(prompter.shown.back().kind, base::MessageKind::Error);
        // Cancelling the file choice does nothing.
        form.setPdfFileChooser([](const QString&) { return QString(); });
        child<QPushButton>(form, "pdfBB")->click();
        // The count stays at 2, so a cancelled choice shows nothing.
        QCOMPARE(prompter.shown.size(), std::size_t(2));
    }
};

// The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(PrintUnitTest)
#include "PrintUnit_test.moc"
