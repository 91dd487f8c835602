/*
 * Replays the drawing records of page files onto any QPainter. A Replayer holds the painter, the
 * world-to-device mapping and the options. For each record it sets a black outline pen, then draws
 * a line, circle, arc, text or picture according to the record kind, and it caches the last text
 * font. replayRecords brackets a replay with save and restore, and replayPage reads one file and
 * replays it. printPages and writePdf feed a list of page files to a paged device, one device page
 * per file that exists.
 */
#include "print/render/PageRenderer.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "print/page_files.h"

namespace tavel::ui {

namespace {

using print::DeviceMapping;
using print::DevicePoint;
using print::TPZA_Print;

// Bounds for a text height after it is mapped to device pixels.
constexpr int kMinTextPixels = 5;
constexpr int kMaxTextPixels = 500;

// A line style that is not listed falls back to a solid line.
Qt::PenStyle penStyleOf(std::uint8_t lineStyle) {
    switch (lineStyle) {
    case print::kDashed:
        return Qt::DashLine;
    case print::kDotted:
        return Qt::DotLine;
    case print::kDashDot:
        return Qt::DashDotLine;
    case print::kDashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

QPoint qpoint(DevicePoint p) {
    return {p.x, p.y};
}

// Records are mapped after the offsets are added; sums are held in 64 bits so that a page
// file with absurd numbers cannot wrap around.
class Replayer {
public:
    // Keeps references only, so a Replayer must not outlive the painter, mapping and options
    // passed in; replayRecords keeps it on its own stack.
    Replayer(QPainter& painter, const DeviceMapping& mapping, const ReplayOptions& options)
        : m_painter(painter), m_mapping(mapping), m_options(options) {}

    // The pen is set before the switch, so kinds that draw nothing still change the painter's pen.
    void draw(const TPZA_Print& r) {
        setPen(r);
        switch (r.kind) {
        case print::kLine:
            m_painter.drawLine(point(r.x1, r.y1), point(r.x2, r.y2));
            break;
        case print::kCircle:
            m_painter.drawEllipse(box(r));
            break;
        case print::kArc:
            drawArc(r);
            break;
        case print::kText:
            drawText(r);
            break;
        case print::kPicture:
            drawPicture(r);
            break;
        default:
            break; // points and empty records draw nothing
        }
    }

private:
    // The offsets are added in 64 bits and the sum is clamped before mapping, so an int32
    // coordinate plus an int32 offset cannot overflow.
    QPoint point(std::int64_t x, std::int64_t y) const {
        return qpoint(
            m_mapping.point(clampWorld(x + m_options.xOffset), clampWorld(y + m_options.yOffset)));
    }
    // Example: 1'500'000'000 becomes 1'000'000'000 and -2'000'000'000 becomes -1'000'000'000, so
    // both fit in int32 after the cast.
    static std::int32_t clampWorld(std::int64_t v) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(v, -1'000'000'000, 1'000'000'000));
    }

    // A square of side 2×radius around the centre (x1, y1). Centre (100, 200) with radius 50 gives
    // the world corners (50, 250) and (150, 150), which are mapped separately.
    QRect box(const TPZA_Print& r) const {
        const std::int64_t radius = r.radius;
        return QRect(point(std::int64_t(r.x1) - radius, std::int64_t(r.y1) + radius),
                     point(std::int64_t(r.x1) + radius, std::int64_t(r.y1) - radius));
    }

    // No brush and SourceOver mode, so circles and arcs stay outlines drawn over what is already
    // on the page.
    void setPen(const TPZA_Print& r) {
        QPen pen(Qt::black);
        pen.setStyle(penStyleOf(r.lineStyle));
        pen.setWidth(print::isThinPen(r.pen) ? m_options.thinPen : m_options.thickPen);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        m_painter.setPen(pen);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    // Counter-clockwise from the start point to the end point as seen on the paper; both
    // points lie on the circle at the record's angles. Equal angles draw the whole circle.
    void drawArc(const TPZA_Print& r) {
        // QPainter::drawArc takes sixteenths of a degree. For angle1 = 350 and angle2 = 10, start
        // is 350 and span is fmod(-340, 360) = -340, which becomes 20. The call is then
        // drawArc(rect, 5600, 320). Equal angles give a span of 0, which becomes 360.
        const QRect rect = box(r);
        double start = std::fmod(r.angle1, 360.0);
        double span = std::fmod(r.angle2 - r.angle1, 360.0);
        if (span <= 0)
            span += 360.0;
        m_painter.drawArc(rect, qRound(start * 16), qRound(span * 16));
    }

    // r.x2 carries the text height in world units. It is mapped to pixels and clamped, so a mapped
    // height of 3 becomes 5. The QFont is rebuilt only when the face or the pixel size differs
    // from the last text, and m_fontPixels starting at -1 forces a build for the first text.
    void setFont(const TPZA_Print& r) {
        const int pixels = std::clamp(m_mapping.length(r.x2), kMinTextPixels, kMaxTextPixels);
        if (r.font != m_fontFace || pixels != m_fontPixels) {
            QFont font(fromCp932(r.font));
            font.setPixelSize(pixels);
            font.setWeight(QFont::Normal);
            m_painter.setFont(font);
            m_fontFace = r.font;
            m_fontPixels = pixels;
        }
        // Replaces the dashed or widened record pen with a plain black pen before any text is
        // drawn.
        m_painter.setPen(QPen(Qt::black));
    }

    // The anchor is the bottom of the text line; the justification places the text's
    // bottom-left, bottom-right or bottom-centre there.
    void drawString(const QString& text, QPoint anchor, std::int32_t justification) {
        // The offset moves the anchor to the top-left of the text box. drawText with a QPoint
        // takes a baseline, so the ascent is added to that top.
        const QFontMetrics metrics = m_painter.fontMetrics();
        const DevicePoint offset = print::placementOffset(
            print::placementOf(justification), metrics.horizontalAdvance(text), metrics.height());
        const QPoint topLeft = anchor + qpoint(offset);
        m_painter.drawText(QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    }

    // The justification is carried in r.y2. A pitch of zero or less draws the string in one piece;
    // a positive pitch draws each character at its own position from pitchedCharacters.
    void drawText(const TPZA_Print& r) {
        if (r.text.empty())
            return;
        setFont(r);
        if (r.pitch <= 0) {
            drawString(fromCp932(r.text), point(r.x1, r.y1), r.y2);
            return;
        }
        for (const print::PlacedCharacter& c : print::pitchedCharacters(r))
            drawString(fromCp932(c.text), point(c.x, c.y), r.y2);
    }

    // The picture fills the box between (x1, y1) and (x2, y2).
    void drawPicture(const TPZA_Print& r) {
        // An empty name, a file that does not exist or an image that cannot be loaded each draw
        // nothing.
        const QString file = fromCp932(r.text);
        if (file.isEmpty() || !QFile::exists(file))
            return;
        const QImage image(file);
        if (image.isNull())
            return;
        // normalized() makes the rectangle valid whichever corners the record gives first.
        m_painter.drawImage(QRect(point(r.x1, r.y1), point(r.x2, r.y2)).normalized(), image);
    }

    QPainter& m_painter;
    const DeviceMapping& m_mapping;
    const ReplayOptions& m_options;
    // The face and pixel size of the font set last, compared against by setFont.
    std::string m_fontFace;
    int m_fontPixels = -1;
};

} // namespace

// The function-local static is initialised once, even with concurrent callers, so the
// substitutions are registered at most once per process. A face that already has a substitute
// keeps it.
void ensurePrintFonts() {
    static const bool done = [] {
        const std::pair<const char*, const char*> faces[] = {
            {"ＭＳ ゴシック", "IPAGothic"},
            {"ＭＳ Ｐゴシック", "IPAPGothic"},
            {"ＭＳ Ｐ明朝", "IPAPMincho"},
            {"ＭＳ 明朝", "IPAMincho"},
        };
        for (auto [face, ipa] : faces)
            if (QFont::substitutes(QString::fromUtf8(face)).isEmpty())
                QFont::insertSubstitution(QString::fromUtf8(face), QString::fromUtf8(ipa));
        return true;
    }();
    (void)done;
}

void replayRecords(QPainter& painter, std::span<const TPZA_Print> records,
                   const DeviceMapping& mapping, const ReplayOptions& options) {
    ensurePrintFonts();
    // save and restore keep the pen, brush, font and composition mode set by the records from
    // leaking into the caller's painter.
    painter.save();
    Replayer replayer(painter, mapping, options);
    for (const TPZA_Print& r : records)
        replayer.draw(r);
    painter.restore();
}

void replayPage(QPainter& painter, const std::filesystem::path& pageFile,
                const DeviceMapping& mapping, const ReplayOptions& options) {
    // The records are read into a vector first, then replayed as a span.
    const std::vector<TPZA_Print> records = print::readPage(pageFile);
    replayRecords(painter, records, mapping, options);
}

bool printPages(QPagedPaintDevice& device, const PrintJob& job,
                const std::function<void(int)>& progress) {
    QPainter painter;
    // If the device cannot be opened, no page is started and false is returned.
    if (!painter.begin(&device))
        return false;
    // One mapping from the paper size to the device's pixel size serves every page.
    const DeviceMapping mapping(job.paper, device.width(), device.height());
    bool first = true;
    int done = 0;
    for (const std::filesystem::path& page : job.pages) {
        ++done;
        std::error_code ec;
        // newPage is called only between pages that exist, so a missing file leaves no blank page.
        // progress still counts it: for three files of which the second is missing, progress
        // receives 1, 2 and 3 and the device gets two pages.
        if (std::filesystem::exists(page, ec)) {
            if (!first)
                device.newPage();
            first = false;
            replayPage(painter, page, mapping, job.options);
        }
        if (progress)
            progress(done);
    }
    // end() reports whether painting finished, which becomes the result.
    return painter.end();
}

bool writePdf(const QString& file, const QString& title, print::Orientation orientation,
              const std::vector<std::filesystem::path>& pages, const PdfSettings& settings,
              const std::function<void(int)>& progress) {
    // With zero margins and 600 dots per inch, the writer's page size in pixels is what
    // DeviceMapping maps the A4 paper onto.
    constexpr int kDotsPerInch = 600;
    QPdfWriter writer(file);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tavel"));
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     orientation == print::Orientation::Landscape
                                         ? QPageLayout::Landscape
                                         : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    PrintJob job;
    job.paper = print::PaperSize::a4(orientation);
    job.pages = pages;
    // The fields are in ReplayOptions order: x offset, y offset, thin pen, thick pen. The top
    // margin is passed negated.
    job.options = {settings.leftMargin, -settings.topMargin, settings.thinPen, settings.thickPen};
    // Success also needs the file to exist after painting ends.
    return printPages(writer, job, progress) && QFile::exists(file);
}

std::vector<std::filesystem::path> pageFiles(const std::filesystem::path& workFolder) {
    std::vector<std::filesystem::path> files;
    // A count of zero or less yields an empty list; otherwise pages are numbered from 1.
    const int count = print::countPages(workFolder);
    for (int page = 1; page <= count; ++page)
        files.push_back(print::pageFilePath(workFolder, page));
    return files;
}

} // namespace tavel::ui
