// TPrintForm: the print preview of the pages of a print run, with paging, three zoom modes,
// printer set-up, printing and a PDF copy of the pages.
#pragma once

#include <QDialog>
#include <QPrinter>
#include <filesystem>
#include <functional>
#include <memory>

#include "print/device_mapping.h"
#include "print/print_settings.h"

class QLabel;
class QProgressBar;
class QScrollArea;
class QToolButton;
class QPushButton;

namespace tavel::base {
class Prompter;
}

namespace tavel::ui {

// What a print run hands to the preview.
struct PreviewRun {
    QString title; // the sheet title
    print::Orientation orientation = print::Orientation::Landscape;
    std::filesystem::path workFolder; // holds Print_1.pza ...
    print::PrintSettings settings;    // margins and printer pen widths of the family
    QString printerName;              // chosen in the print window; empty: the default one
};

class TPrintForm : public QDialog {
    Q_OBJECT

public:
    enum class Zoom { Fit, Actual, Width };

    TPrintForm(PreviewRun run, base::Prompter& prompter, QWidget* parent = nullptr);
    ~TPrintForm() override;

    // Shows the preview maximised and modal over the pages present.
    static void preview(PreviewRun run, base::Prompter& prompter, QWidget* parent);

    int currentPage() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    Zoom zoom() const { return m_zoom; }
    QPrinter& printer() { return m_printer; }
    // Where the "PDF" button writes; by default a file dialog asks.
    void setPdfFileChooser(std::function<QString(const QString& suggested)> chooser) {
        m_choosePdfFile = std::move(chooser);
    }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class PaintBox;
    void buildWindow();
    void goToPage(int page);
    void pagingClick();
    void zoomClick();
    void layoutPaintArea();
    void paintPage(QPainter& painter, const QRect& area);
    void prnSetSBClick();
    void prnBBClick();
    void pdfBClick();
    QString askPdfFile(const QString& suggested);
    void showProgress(bool shown, int maximum = 0);

    PreviewRun m_run;
    base::Prompter& m_prompter;
    print::PaperSize m_paper;
    QPrinter m_printer;
    int m_page = 0;
    int m_pageCount = 0;
    Zoom m_zoom = Zoom::Fit;
    std::function<QString(const QString&)> m_choosePdfFile;

    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QLabel* m_pageLabel = nullptr;
    QWidget* m_toolBar = nullptr;
    QScrollArea* m_scroll = nullptr;
    PaintBox* m_paintBox = nullptr;
    QLabel* m_printingLabel = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace tavel::ui
