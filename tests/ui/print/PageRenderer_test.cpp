// The page replay drawn into images: lines, pens, texts with their justification and pitch,
// circles and arcs, and PDF output.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "print/page_files.h"
#include "print/render/PageRenderer.h"

using namespace tavel;
using namespace tavel::print;
using tavel::ui::ReplayOptions;

namespace {

// Landscape A4 at ten pixels per millimetre: world units / 100 = pixels.
constexpr int kWidth = 2970;
// 210 mm at ten pixels per millimetre.
constexpr int kHeight = 2100;

// Replays the records onto a white landscape A4 image of 2970 by 2100 pixels. World y grows
// upwards, so world y = 100000 lands on pixel row kHeight - 1000.
QImage render(const std::vector<TPZA_Print>& records, const ReplayOptions& options = {}) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const DeviceMapping mapping(PaperSize::a4(Orientation::Landscape), kWidth, kHeight);
    ui::replayRecords(painter, records, mapping, options);
    return image;
}

// A pixel counts as ink when its grey level is below 128.
bool ink(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// Dark pixels in a rectangle.
int inkIn(const QImage& image, QRect rect) {
    // Both edges of rect are included, so QRect(400, y - 5, 1, 11) tests 11 pixels.
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += ink(image, x, y);
    return n;
}

// Columns of a band that hold ink: the first and the last.
std::pair<int, int> inkColumns(const QImage& image, int top, int bottom) {
    // Both values stay -1 when the band holds no ink.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y <= bottom; ++y)
            if (ink(image, x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                // One inked pixel is enough for a column, so the scan moves on to the next column.
                break;
            }
    return {first, last};
}

// A text record of height 4 in ＭＳ Ｐゴシック, with the pitch in millimetres, or 0 for none.
TPZA_Print text(double x, double y, Justification j, const char* utf8, double pitch = 0) {
    return textRecord(x, y, 4, j, base::sj("ＭＳ Ｐゴシック"), base::sj(utf8), pitch);
}

} // namespace

// Each test renders a few records and checks inked pixels at positions worked out from the 100
// world units per pixel scale.
class PageRendererTest : public QObject {
    Q_OBJECT

private slots:
    // Pen 7 from (0, 0) to (10000, 0) is a 10 mm thin line along the bottom edge, moved by the
    // offsets (here 20 mm right and 5 mm up).
    void penSevenLineIsThinAlongTheBottom() {
        // Only kind, pen and x2 are set, so the line runs from (0, 0) to (10000, 0).
        TPZA_Print line;
        line.kind = kLine;
        line.pen = 7;
        line.x2 = 10000;
        const QImage image = render({line}, {20000, 5000, 1, 5});
        // The offset of 5000 units is 50 pixels up from the bottom row.
        const int y = kHeight - 50;
        // The 20000 offset moves the start to column 200, and the 10000 length ends it at column
        // 300.
        QCOMPARE(inkColumns(image, y, y), std::make_pair(200, 300));
        // The line is one pixel high, with no ink in the three rows above it or below it.
        QCOMPARE(inkIn(image, QRect(0, y - 3, kWidth, 3)), 0);
        QCOMPARE(inkIn(image, QRect(0, y + 1, kWidth, 3)), 0);
    }

    void otherPensAreThick() {
        // The line runs from 20 to 60 mm at height 100 mm. Pen 1 inks 5 of the 11 pixels in column
        // 400, and pen 0 inks only 1.
        TPZA_Print line = lineRecord(20, 100, 60, 100, 1);
        const QImage image = render({line}, {0, 0, 1, 5});
        const int y = kHeight - 1000;
        QCOMPARE(inkIn(image, QRect(400, y - 5, 1, 11)), 5);
        line.pen = 0;
        QCOMPARE(inkIn(render({line}, {0, 0, 1, 5}), QRect(400, y - 5, 1, 11)), 1);
    }

    void dashedLinesLeaveGaps() {
        TPZA_Print line = lineRecord(20, 100, 120, 100, 0);
        line.lineStyle = kDashed;
        const QImage image = render({line});
        // The dashed line spans 1000 pixels in row kHeight - 1000. Between 300 and 900 inked
        // pixels means it is drawn, with gaps in it.
        const int inked = inkIn(image, QRect(200, kHeight - 1000, 1000, 1));
        QVERIFY(inked > 300);
        QVERIFY(inked < 900);
    }

    // Each case anchors the text at 100 mm, which is column 1000, and gives the ranges allowed for
    // the first and last inked columns.
    void justificationPlacesTheAnchor() {
        struct Case {
            Justification justification;
            int minLeft, maxLeft, minRight, maxRight;
        } cases[] = {
            {kJustifyLeft, 1000, 1003, 1010, 1200},
            {kJustifyRight, 800, 990, 995, 1000},
            {kJustifyCentre, 850, 990, 1010, 1150},
        };
        for (const Case& c : cases) {
            const QImage image = render({text(100, 100, c.justification, "注文書ABC")});
            // The text's bottom is at 100 mm: ink above it, none below.
            const auto [left, right] = inkColumns(image, kHeight - 1000 - 40, kHeight - 1000);
            QVERIFY2(left >= c.minLeft && left <= c.maxLeft, qPrintable(QString::number(left)));
            QVERIFY2(right >= c.minRight && right <= c.maxRight,
                     qPrintable(QString::number(right)));
            // Any ink in the 30 rows below would mean the text had been placed by its top or its
            // centre.
            QCOMPARE(inkIn(image, QRect(0, kHeight - 1000 + 1, kWidth, 30)), 0);
            if (c.justification == kJustifyCentre)
                QVERIFY(std::abs((left + right) / 2 - 1000) <= 3);
        }
    }

    // Right-justified with pitch 5000: the last character ends at the anchor, each earlier one
    // 5 mm further left.
    void pitchedRightTextRunsLeftwards() {
        // Pitch 5 mm is 50 pixels per character cell.
        const QImage image = render({text(100, 100, kJustifyRight, "■■■", 5)});
        const int top = kHeight - 1000 - 38, bottom = kHeight - 1000 - 4;
        const auto [left, right] = inkColumns(image, top, bottom);
        QVERIFY(right <= 1000 && right >= 990);
        // The cells end at 1000, 950 and 900, so the first glyph starts 30 to 40 pixels left of
        // 900, between 860 and 870.
        QVERIFY(left >= 1000 - 100 - 40 && left <= 1000 - 100 - 30);
        for (int cell = 0; cell < 3; ++cell) {
            // Each cell has ink 20 pixels left of its right end, and a 2 pixel strip 46 pixels
            // left of that end, which falls between glyphs, is blank.
            QVERIFY(inkIn(image, QRect(1000 - 50 * cell - 20, top + 10, 2, 2)) > 0);
            QCOMPARE(inkIn(image, QRect(1000 - 50 * cell - 46, top, 2, bottom - top)), 0);
        }
    }

    void textHeightIsClamped() {
        // 0.1 mm high would be 1 pixel: drawn 5 pixels high instead.
        TPZA_Print tiny = text(100, 100, kJustifyLeft, "■");
        // An x2 of 100 world units is the one pixel that the comment above works out.
        tiny.x2 = 100;
        const QImage image = render({tiny});
        QVERIFY(inkIn(image, QRect(995, kHeight - 1010, 20, 15)) > 4);
    }

    void circleAndArc() {
        TPZA_Print circle;
        circle.kind = kCircle;
        circle.pen = 0;
        circle.x1 = 100000;
        circle.y1 = 100000;
        // A radius of 10000 units is 100 pixels around (1000, cy), so the outline crosses columns
        // 900 and 1100.
        circle.radius = 10000;
        TPZA_Print arc = circle;
        arc.kind = kArc;
        // The arc is centred 100 pixels further right, at column 2000.
        arc.x1 = 200000;
        arc.angle1 = 0;
        arc.angle2 = 90; // the upper right quarter
        const QImage image = render({circle, arc});
        const int cy = kHeight - 1000;
        QVERIFY(inkIn(image, QRect(898, cy - 2, 5, 5)) > 0);    // left of the circle
        QVERIFY(inkIn(image, QRect(1098, cy - 2, 5, 5)) > 0);   // right
        QCOMPARE(inkIn(image, QRect(990, cy - 10, 20, 20)), 0); // outlines only
        QVERIFY(inkIn(image, QRect(2098, cy - 4, 5, 5)) > 0);   // arc start, east
        QVERIFY(inkIn(image, QRect(1998, cy - 102, 5, 5)) > 0); // arc end, north
        QCOMPARE(inkIn(image, QRect(1898, cy - 2, 5, 5)), 0);   // west is not drawn
        QCOMPARE(inkIn(image, QRect(1998, cy + 98, 5, 5)), 0);  // south is not drawn
    }

    void missingPageFileDrawsNothing() {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // A page file that cannot be read leaves the image untouched.
        ui::replayPage(painter, "/nonexistent/Print_1.pza",
                       DeviceMapping(PaperSize::a4(Orientation::Portrait), 100, 100), {});
        painter.end();
        QCOMPARE(inkIn(image, image.rect()), 0);
    }

    void pdfHoldsEveryPage() {
        test::TempFolder folder;
        for (int page = 1; page <= 3; ++page) {
            const TPZA_Print t = text(20, 20, kJustifyLeft, "ページ");
            // Three page files, each with one text record, named by pageFilePath.
            QVERIFY(writePage(pageFilePath(folder.path(), page), std::span(&t, 1)).ok());
        }
        const QString pdf = QString::fromStdString((folder / "out.pdf").string());
        int last = 0;
        QVERIFY(ui::writePdf(pdf, "test", Orientation::Portrait, ui::pageFiles(folder.path()), {},
                             [&last](int page) { last = page; }));
        QCOMPARE(last, 3);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The newline, carriage return and space after /Type /Page count page objects without also
        // counting /Type /Pages.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page "),
                 qsizetype(3));
    }
};

QTEST_MAIN(PageRendererTest)
#include "PageRenderer_test.moc"
