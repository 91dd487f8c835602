// Draws the frame of the order sheet as a DXF drawing (landscape A4, millimetres): boxes with
// small captions around the places where the sheet prints its header, body and footer texts.
// Before writing, every documented text position is checked to lie inside a box of the frame,
// so the drawing cannot drift from the sheet. Usage: make_sheet_template OUTPUT.DXF
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/sjis.h"
#include "print/order_sheet_layout.h"

namespace {

using namespace tavel::print;

struct Box {
    double x1, y1, x2, y2;
};

class Drawing {
public:
    // Ruling: thick lines carry colour 1 (the thick pen); thin lines no colour (pen 0, thin).
    void line(double x1, double y1, double x2, double y2, bool thick = false) {
        m_entities += code(0, "LINE") + code(8, "FRAME") + code(6, "CONTINUOUS") + number(10, x1) +
                      number(20, y1) + number(30, 0) + number(11, x2) + number(21, y2) +
                      number(31, 0);
        if (thick)
            m_entities += code(62, "1");
    }
    void rectangle(const Box& b, bool thick = false) {
        line(b.x1, b.y1, b.x2, b.y1, thick);
        line(b.x2, b.y1, b.x2, b.y2, thick);
        line(b.x2, b.y2, b.x1, b.y2, thick);
        line(b.x1, b.y2, b.x1, b.y1, thick);
    }
    // A box that holds texts of the sheet.
    void cell(const Box& b) {
        rectangle(b);
        m_cells.push_back(b);
    }
    // An area whose ruling is drawn by other lines.
    void area(const Box& b) { m_cells.push_back(b); }
    void text(double x, double y, double height, const std::string& utf8) {
        m_entities += code(0, "TEXT") + code(8, "CAPTION") + number(10, x) + number(20, y) +
                      number(30, 0) + number(40, height) + code(1, tavel::base::toCp932(utf8)) +
                      number(50, 0);
    }
    // A caption written downwards, one character under the other, from its top.
    void vertical(double x, double top, double height, const std::string& utf8) {
        const std::string cp932 = tavel::base::toCp932(utf8);
        double y = top - height;
        for (std::size_t i = 0; i < cp932.size();) {
            const std::size_t n =
                tavel::base::isLeadByte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
            m_entities += code(0, "TEXT") + code(8, "CAPTION") + number(10, x) + number(20, y) +
                          number(30, 0) + number(40, height) + code(1, cp932.substr(i, n)) +
                          number(50, 0);
            y -= height * 1.15;
            i += n;
        }
    }

    const std::vector<Box>& cells() const { return m_cells; }

    std::string dxf() const {
        std::string out = code(0, "SECTION") + code(2, "HEADER") + code(9, "$ACADVER") +
                          code(1, "AC1009") + code(9, "$INSUNITS") + code(70, "4") +
                          code(0, "ENDSEC");
        out += code(0, "SECTION") + code(2, "TABLES") + code(0, "TABLE") + code(2, "LTYPE") +
               code(70, "1") + code(0, "LTYPE") + code(2, "CONTINUOUS") + code(70, "0") +
               code(3, "Solid line") + code(72, "65") + code(73, "0") + number(40, 0) +
               code(0, "ENDTAB") + code(0, "ENDSEC");
        out += code(0, "SECTION") + code(2, "ENTITIES") + m_entities + code(0, "ENDSEC");
        out += code(0, "EOF");
        return out;
    }

private:
    // Group codes right-aligned in three characters, lines ending in CR LF.
    static std::string code(int group, const std::string& value) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%3d", group);
        return std::string(buffer) + "\r\n" + value + "\r\n";
    }
    static std::string number(int group, double value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3f", value);
        return code(group, buffer);
    }

    std::string m_entities;
    std::vector<Box> m_cells;
};

constexpr double kLeft = 10, kRight = 287, kBottom = 4, kTop = 196;
constexpr double kMiddle = 198;         // left and right halves of the header
constexpr double kHeaderBottom = 116.5; // top of the body's caption band
constexpr double kBodyTop = 108.5;      // top of the first body row
constexpr double kRowPitch = 8.499;
constexpr double kBodyBottom = 23.518; // bottom of the tenth row
constexpr double kFooterSplit = 14.6;
constexpr double kCaption = 2.2; // caption height

// Vertical rules of the value cells in a row of the header, with their captions above the
// values.
void captionedRow(Drawing& d, double bottom, double top, const std::vector<double>& edges,
                  const std::vector<const char*>& captions) {
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        d.cell({edges[i], bottom, edges[i + 1], top});
        if (i < captions.size() && captions[i][0])
            d.text(edges[i] + 0.6, top - kCaption - 0.6, kCaption, captions[i]);
    }
}

void drawHeader(Drawing& d) {
    // Above the grid: addressee line, title, identifier and submission date.
    d.line(14, 197.2, 100, 197.2);
    d.text(112, 198.2, 6.5, "注　文　書");
    d.text(158, 197.4, kCaption, "物件ID");
    d.text(238, 197.2, kCaption, "提出日");

    // Left half.
    d.cell({kLeft, 185.5, 72, kTop});
    d.text(10.6, 193.2, kCaption, "品　名");
    d.rectangle({72, 185.5, 75.5, kTop});
    d.vertical(72.6, 195.4, 2.4, "物件名");
    d.cell({75.5, 185.5, 180, kTop});
    d.cell({180, 185.5, kMiddle, kTop});
    d.text(180.6, 193.2, kCaption, "No.");

    d.cell({kLeft, 176.5, 35, 185.5});
    d.vertical(10.6, 184.9, 2.4, "条件");
    d.cell({35, 180.5, kMiddle, 185.5});
    d.text(35.6, 182.7, kCaption, "備　考");
    // Captions of the delivery row, over its values.
    const std::vector<double> delivery = {35, 58, 79, 87.5, 95.5, 135, 166, kMiddle};
    const char* deliveryCaptions[] = {"納入日",         "時間",   "ﾋﾗ",   "ﾎｺ",
                                      "連絡先電話番号", "担当者", "ﾌﾘｶﾞﾅ"};
    for (std::size_t i = 0; i + 1 < delivery.size(); ++i) {
        d.rectangle({delivery[i], 176.5, delivery[i + 1], 180.5});
        d.text(delivery[i] + 0.8, 177.4, kCaption, deliveryCaptions[i]);
    }
    d.cell({kLeft, 169, 35, 176.5});
    d.text(14, 171.4, 3.5, "納　入");
    for (std::size_t i = 0; i + 1 < delivery.size(); ++i)
        d.cell({delivery[i], 169, delivery[i + 1], 176.5});

    // Product code; postal code cells and delivery place.
    d.rectangle({kLeft, 155, 13.5, 169});
    d.vertical(10.8, 167.6, 2.4, "製品");
    d.cell({13.5, 155, 30, 169});
    d.rectangle({30, 155, 34, 169});
    d.vertical(30.8, 167.6, 2.4, "納入先");
    d.cell({34, 155, kMiddle, 169});
    d.text(49.5, 163.8, 4, "〒");
    for (double first : {58.081, 75.328}) {
        const int count = first < 70 ? 3 : 4;
        for (int k = 0; k < count; ++k) {
            const double x = first + k * kPostalPitch;
            d.rectangle({x - kPostalPitch / 2, 162.6, x + kPostalPitch / 2, 168.6});
        }
    }
    d.line(69.8, 165.6, 72.4, 165.6);

    // Order ID and remarks.
    d.rectangle({kLeft, 142.5, 14, 155});
    d.vertical(10.8, 153.6, 2.4, "発注ID");
    d.cell({14, 142.5, 70, 155});
    d.cell({70, 142.5, kMiddle, 155});
    d.text(70.6, 151.9, kCaption, "摘　要");

    // Office code and the row of codes and heights.
    d.rectangle({kLeft, 132.5, 13.5, 142.5});
    d.vertical(10.8, 141.6, 2.4, "事業所");
    d.cell({13.5, 132.5, 30, 142.5});
    captionedRow(d, 132.5, 142.5,
                 {30,    35.9, 43.4,  50.6,  56.4,  63.6,  70.4,  75.9,  82,    87.5,   95,
                  103.2, 118,  132.9, 144.9, 154.9, 161.9, 166.9, 172.9, 183.9, kMiddle},
                 {"素地",   "反転",     "荷卸", "構造", "用途", "耐火", "複数", "", "粗度", "風速",
                  "建物高", "取付高さ", "",     "",     "",     "",     "",     "", "",     ""});

    // Fixed load and types.
    d.cell({kLeft, 124.5, 30, 132.5});
    d.cell({kLeft, kHeaderBottom, 30, 124.5});
    captionedRow(d, kHeaderBottom, 132.5, {30, 62, 85, 105, 158, kMiddle},
                 {"記　事", "固定荷重", "", "タイプ１", "タイプ２"});

    // Right half: dealer, handling store, author, designer, main contractor, builder.
    const double codeLeft = 204.094 - kPostalPitch / 2;
    for (double y : {183.389, 169.389})
        for (int k = 0; k < 4; ++k) {
            const double x = codeLeft + k * kPostalPitch;
            d.rectangle({x, y - 0.9, x + kPostalPitch, y + 5.6});
        }
    captionedRow(d, 180.5, kTop, {kMiddle, 221, kRight}, {"代理店ｺｰﾄﾞ", "代理店名"});
    captionedRow(d, 165.5, 180.5, {kMiddle, 221, kRight}, {"取扱店ｺｰﾄﾞ", "取扱店名"});
    captionedRow(d, 151, 165.5, {kMiddle, 221, 238, kRight}, {"受付印", "", ""});
    d.text(222, 159.6, 3.2, "作成者");
    captionedRow(d, 139, 151, {kMiddle, 224, kRight}, {"設計ｺｰﾄﾞ", "設計事務所"});
    captionedRow(d, 127.5, 139, {kMiddle, 224, kRight}, {"元請ｺｰﾄﾞ", "元請"});
    captionedRow(d, kHeaderBottom, 127.5, {kMiddle, 224, kRight}, {"施工ｺｰﾄﾞ", "施工"});
}

void drawBody(Drawing& d) {
    const std::vector<double> edges = {kLeft, 29.4,  43.4,  54.4,  67.4,  79.4,  95.4,
                                       110.2, 119.4, 131.4, 146.4, 162.4, 178.4, 194.4,
                                       210.4, 215.4, 230.4, 246.4, 262.4, 274.4, kRight};
    const char* captions[] = {"割符", "正荷重", "負荷重", "厚さ",  "巾",       "長さ", "支点",
                              "目地", "枚数",   "備考",   "基準",  "可変",     "基準", "可変",
                              "図",   "基準",   "可変",   "m3/枚", "目地形状", ""};
    const double groupLine = kBodyTop + 4;
    // Group headings over the border, pitch and anchor columns.
    struct Group {
        int first, last;
        const char* caption;
    } groups[] = {
        {10, 11, "ボーダー"}, {12, 13, "横ピッチ"}, {15, 16, "アンカー"}, {17, 19, "目地形状"}};
    for (const Group& g : groups) {
        d.line(edges[g.first], groupLine, edges[g.last + 1], groupLine);
        d.text(edges[g.first] + 1, groupLine + 0.9, kCaption, g.caption);
    }
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        bool grouped = false;
        for (const Group& g : groups)
            grouped |= int(i) >= g.first && int(i) <= g.last;
        bool inner = false;
        for (const Group& g : groups)
            inner |= int(i) > g.first && int(i) <= g.last;
        // Column rules from the bottom of the body to the caption band's top; inside a group
        // they stop under the group heading.
        if (i > 0)
            d.line(edges[i], kBodyBottom, edges[i], inner ? groupLine : kHeaderBottom);
        if (i >= 17)
            continue; // the joint shape columns share the group caption
        const double y = grouped ? kBodyTop + 0.9 : kBodyTop + 2.9;
        d.text(edges[i] + 0.8, y, kCaption, captions[i]);
    }
    d.line(kLeft, kBodyTop, kRight, kBodyTop, true);
    // Rows: a rule under each but the last, whose bottom is the footer's thick rule.
    for (int row = 1; row <= kOrderSheetRows; ++row) {
        const double bottom = orderSheetRowY(row) - 1.85;
        if (row < kOrderSheetRows)
            d.line(kLeft, bottom, kRight, bottom);
        for (std::size_t i = 0; i + 1 < edges.size(); ++i)
            d.area({edges[i], bottom, edges[i + 1], bottom + kRowPitch});
    }
}

void drawFooter(Drawing& d) {
    d.line(kLeft, kBodyBottom, kRight, kBodyBottom, true);
    d.line(kLeft, kFooterSplit, kRight, kFooterSplit);
    const double upper = kBodyBottom, lower = kFooterSplit;
    auto captioned = [&d](Box b, const char* caption) {
        d.cell(b);
        d.text(b.x1 + 0.6, b.y2 - kCaption - 0.6, kCaption, caption);
    };
    captioned({kLeft, lower, 30, upper}, "管理ｺｰﾄﾞ");
    captioned({30, lower, 98, upper}, "");
    captioned({kLeft, kBottom, 30, lower}, "FAXｺｰﾄﾞ");
    captioned({30, kBottom, 98, lower}, "");
    captioned({98, lower, 124, upper}, "頁枚数");
    captioned({98, kBottom, 124, lower}, "合計枚数");
    d.cell({124, kBottom, 158, upper});
    d.text(128, 16.6, 3.2, "品種別");
    d.text(128, 8.2, 3.2, "数量(m3)");
    captioned({158, lower, 212, upper}, "");
    captioned({158, kBottom, 212, lower}, "");
    captioned({212, lower, 234, upper}, "頁");
    captioned({212, kBottom, 234, lower}, "総頁");
    d.line(215, kBottom + 1, 231, upper - 1); // "page / pages"
    captioned({234, lower, kRight, upper}, "頁計(m3)");
    captioned({234, kBottom, kRight, lower}, "合計(m3)");
}

bool fits(const std::vector<Box>& cells, const SheetTextPosition& t, int characters,
          std::string& where) {
    for (int k = 0; k < characters; ++k) {
        const double x = t.x + k * t.pitch;
        bool inside = false;
        for (const Box& b : cells)
            inside |= x >= b.x1 && x <= b.x2 && t.y >= b.y1 && t.y + t.height <= b.y2 + 1e-9;
        if (!inside) {
            where = std::to_string(x) + "," + std::to_string(t.y);
            return false;
        }
    }
    return true;
}

int check(const Drawing& d) {
    int failures = 0;
    std::string where;
    for (int i = 0; i < kOrderSheetHeaderCount; ++i) {
        const SheetTextPosition& t = kOrderSheetHeader[static_cast<std::size_t>(i)];
        // Texts above the grid (addressee, identifier, submission date) stand free.
        if (t.y >= kTop)
            continue;
        const int characters = t.pitch > 0 ? (i == 14 ? 3 : 4) : 1;
        if (!fits(d.cells(), t, characters, where)) {
            std::cerr << "header text " << i + 1 << " outside the frame at " << where << "\n";
            ++failures;
        }
    }
    for (int row = 1; row <= kOrderSheetRows; ++row)
        for (int c = 0; c < kOrderSheetColumnCount; ++c) {
            const SheetColumn& column = kOrderSheetColumns[static_cast<std::size_t>(c)];
            const SheetTextPosition t{column.x, orderSheetRowY(row), column.justification, 4.8};
            if (!fits(d.cells(), t, 1, where)) {
                std::cerr << "row " << row << " column " << c + 1 << " outside at " << where
                          << "\n";
                ++failures;
            }
        }
    for (int i = 0; i < kOrderSheetFooterCount; ++i)
        if (!fits(d.cells(), kOrderSheetFooter[static_cast<std::size_t>(i)], 1, where)) {
            std::cerr << "footer text " << i + 1 << " outside at " << where << "\n";
            ++failures;
        }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sheet_template OUTPUT.DXF\n";
        return 2;
    }
    Drawing d;
    d.rectangle({kLeft, kBottom, kRight, kTop}, true);
    d.line(kMiddle, kHeaderBottom, kMiddle, kTop, true);
    d.line(kLeft, kHeaderBottom, kRight, kHeaderBottom, true);
    drawHeader(d);
    drawBody(d);
    drawFooter(d);
    if (const int failures = check(d); failures > 0) {
        std::cerr << failures << " texts of the order sheet lie outside the frame\n";
        return 1;
    }
    const std::filesystem::path out(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    const std::string dxf = d.dxf();
    file.write(dxf.data(), static_cast<std::streamsize>(dxf.size()));
    if (!file) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
