// The one replay of page records: the preview, the printer and the PDF file all draw a page
// through replayPage, so what the preview shows is what is printed.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "print/device_mapping.h"
#include "print/page_record.h"

class QPainter;
class QPagedPaintDevice;

namespace tavel::ui {

// Offsets are added to every x and y of a record before it is mapped (world units); pen
// widths are device pixels.
struct ReplayOptions {
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
    int thinPen = 1;
    int thickPen = 2;
};

// The print fonts ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝") mapped to the IPA fonts of
// this platform; done once, before the first replay.
void ensurePrintFonts();

// Draws every record in order. Pen: black, copy mode, outlines only; the line style sets the
// dashes, pen 0 and 7 take the thin width, the others the thick one. Texts are drawn unrotated,
// their height limited to 5..500 pixels.
void replayRecords(QPainter& painter, std::span<const print::TPZA_Print> records,
                   const print::DeviceMapping& mapping, const ReplayOptions& options);
// The same for a page file; a missing file draws nothing.
void replayPage(QPainter& painter, const std::filesystem::path& pageFile,
                const print::DeviceMapping& mapping, const ReplayOptions& options);

// A print job over page files, on a printer or into a PDF file. The viewport is the device's
// printable page; the offsets carry the margins and the unprintable offsets (world units).
struct PrintJob {
    print::PaperSize paper;
    std::vector<std::filesystem::path> pages; // missing files are skipped
    ReplayOptions options;
};
// Ends each page on the device; progress(i) after page i (1-based). False when the device
// could not be painted on.
bool printPages(QPagedPaintDevice& device, const PrintJob& job,
                const std::function<void(int)>& progress = {});

// The print settings of a sheet family as the PDF output uses them: margins in world units,
// pen widths in printer pixels.
struct PdfSettings {
    std::int32_t leftMargin = 0;
    std::int32_t topMargin = 0;
    int thinPen = 1;
    int thickPen = 3;
};
// Writes the pages into one PDF file, A4 in the given orientation, as a printer of 600 dots per
// inch without unprintable margins. False when the file cannot be written.
bool writePdf(const QString& file, const QString& title, print::Orientation orientation,
              const std::vector<std::filesystem::path>& pages, const PdfSettings& settings,
              const std::function<void(int)>& progress = {});

// The page files of the run in a work folder: Print_1.pza .. Print_n.pza.
std::vector<std::filesystem::path> pageFiles(const std::filesystem::path& workFolder);

} // namespace tavel::ui
