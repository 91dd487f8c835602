// Stand-in of the delivery map program Sitemap: reads section KORVI_MAP of Sitemap.Ini in its
// own folder (TAVEL_PROGRAM_DIR when set) and shows what it was given: the dealer, the
// handling store and the project's contact and delivery place.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <map>
#include <string>

#include "cp932.h"

namespace {

// Keys of one section of a CP932 INI file, upper-cased; values trimmed.
std::map<std::string, std::string> readSection(const QString& file, const std::string& section) {
    std::map<std::string, std::string> values;
    QFile in(file);
    // If the file cannot be opened, an empty map comes back, which main shows as the
    // missing-section notice under the form.
    if (!in.open(QIODevice::ReadOnly))
        return values;
    // Upper-cases ASCII a-z only, so key and section matching is case-insensitive for plain
    // letters and leaves other bytes untouched.
    auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        return s;
    };
    // A line of only spaces, tabs or line breaks trims to an empty string.
    auto trim = [](std::string s) {
        const auto b = s.find_first_not_of(" \t\r\n");
        if (b == std::string::npos)
            return std::string();
        return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
    };
    bool inside = false;
    while (!in.atEnd()) {
        std::string line = trim(in.readLine().toStdString());
        // Every bracketed line switches sections: "[ korvi_map ]" trims and upper-cases to
        // "KORVI_MAP" and turns reading on, while any other header turns it off again.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inside = upper(trim(line.substr(1, line.size() - 2))) == upper(section);
            continue;
        }
        const auto eq = line.find('=');
        // Lines before the first header or without '=' are skipped; "tel = 03-1234" is stored as
        // key "TEL", value "03-1234"; emplace keeps the first value when a key repeats.
        if (inside && eq != std::string::npos)
            values.emplace(upper(trim(line.substr(0, eq))), trim(line.substr(eq + 1)));
    }
    return values;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // An unset or empty variable falls back to the executable's own folder.
    QString folder = qEnvironmentVariable("TAVEL_PROGRAM_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    const QString ini = folder + QStringLiteral("/Sitemap.Ini");
    const auto values = readSection(ini, "KORVI_MAP");

    QWidget window;
    window.setObjectName(QStringLiteral("Sitemap"));
    window.setWindowTitle(QStringLiteral("搬入地図"));
    auto* layout = new QVBoxLayout(&window);
    auto* title = new QLabel(QStringLiteral("搬入地図の作成に渡された内容"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    auto* form = new QFormLayout;
    const std::pair<const char*, const char*> fields[] = {
        {"CODE", "代理店コード"}, {"DIR", "代理店・取扱店"}, {"ANS", "担当者"},
        {"TEL", "連絡先電話"},    {"ZIPCODE", "郵便番号"},   {"BUKKEN", "物件名"},
        {"BASYO", "納入場所"},
    };
    // Each field is looked up by its upper-case key; a missing key shows the placeholder, a found
    // value is passed through siblings::toUtf8 before display.
    for (const auto& [key, label] : fields) {
        auto it = values.find(key);
        auto* value =
            new QLabel(it == values.end() ? QStringLiteral("（なし）")
                                          : QString::fromStdString(siblings::toUtf8(it->second)));
        // The key becomes the label's object name, so each value can be found by key.
        value->setObjectName(QString::fromLatin1(key));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QString::fromUtf8(label) + QStringLiteral("："), value);
    }
    layout->addLayout(form);
    // Shown only when the section yielded no keys at all, including an unreadable file.
    if (values.empty())
        layout->addWidget(new QLabel(ini + QStringLiteral(" に KORVI_MAP の項目がありません。")));
    auto* buttons = new QDialogButtonBox;
    // Closing the only window lets app.exec() return and the program exit.
    QObject::connect(buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::AcceptRole),
                     &QAbstractButton::clicked, &window, &QWidget::close);
    layout->addWidget(buttons);
    window.resize(480, 300);
    window.show();
    return app.exec();
}
