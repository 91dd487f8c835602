/*
 * Shows the detail data of a part on four tabs of line edits plus a set of option check boxes.
 * Each editor is kept as a pointer-to-member together with its edit, so the constructor fills
 * every edit from the details and details() copies them back onto a copy of the original, which
 * keeps members that have no editor. All editors and options start disabled; 変更 runs unlockDetails
 * and enables them when it succeeds. Clicking an option applies followOption, shows the resulting
 * joint type in MejiE and writes the project options to the project folder at once, whether the
 * dialog later ends with OK or cancel.
 */
#include "partentry/MUnit028.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "partentry/MUnit029.h"
#include "partentry/part_dialogs.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace tavel::ui {

using partentry::OptionBox;
using partentry::PartDetails;

namespace {

// Returns the new grid through the reference parameter; column 3 stretches so the caption, edit
// and note columns stay compact.
QWidget* tab(QTabWidget* tabs, const char* title, QGridLayout*& grid) {
    auto* page = new QWidget;
    grid = new QGridLayout(page);
    grid->setColumnStretch(3, 1);
    tabs->addTab(page, QString::fromUtf8(title));
    return page;
}

} // namespace

TMForm028::TMForm028(const PartDetails& details, base::Prompter& prompter, base::Clock& clock,
                     std::string programVersion, std::filesystem::path projectFolder,
                     QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_clock(clock), m_version(std::move(programVersion)),
      m_projectFolder(std::move(projectFolder)), m_hidden(details) {
    setObjectName(QStringLiteral("TMForm028"));
    setWindowTitle(QStringLiteral("部位詳細データ"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* tabs = named(new QTabWidget, "PageControl1");
    layout->addWidget(tabs);

    // Each tab call replaces g, so editors always go to the most recently added tab.
    QGridLayout* g = nullptr;
    tab(tabs, "パネル限界", g);
    addEditor(g, 0, "NagaMaxE", "パネル限界長さ（最大）", &PartDetails::maxLength);
    addEditor(g, 1, "NagaMinE", "（最小）", &PartDetails::minLength);
    addEditor(g, 2, "NagaPitiE", "ピッチ", &PartDetails::lengthPitch);
    addEditor(g, 3, "HabaMaxE", "パネル限界巾（最大）", &PartDetails::maxWidth);
    addEditor(g, 4, "HabaMinE", "（最小）", &PartDetails::minWidth);
    addEditor(g, 5, "HabaPitiE", "ピッチ", &PartDetails::widthPitch);

    tab(tabs, "アンカー", g);
    addEditor(g, 0, "SitenMaxE", "ｱﾝｶｰ間距離 （最大）", &PartDetails::supportSpanMax);
    addEditor(g, 1, "SitenMin1E", "（最小）", &PartDetails::supportSpanMin1, "パネル長≧１ｍ");
    addEditor(g, 2, "SitenMin2E", "（最小２）", &PartDetails::supportSpanMin2, "パネル長＜１ｍ");
    addEditor(g, 3, "AnMaxE", "アンカー位置  （最大）", &PartDetails::anchorMax);
    addEditor(g, 4, "AnMinE", "（最小）", &PartDetails::anchorMin);

    tab(tabs, "ファッション", g);
    addEditor(g, 0, "BoMaxE", "ボーダー大", &PartDetails::maxBorder);
    addEditor(g, 1, "BoMinE", "小", &PartDetails::minBorder);
    addEditor(g, 2, "BoHenE", "ボーダー変数", &PartDetails::borderVariable);
    addEditor(g, 3, "BodarPitiE", "ピッチ", &PartDetails::borderPitch);
    addEditor(g, 4, "SasyouE", "[（横ﾋﾟｯﾁ）-（ﾎﾞｰﾀﾞｰ）]小", &PartDetails::minPitchLessBorder);
    addEditor(g, 5, "YokoMinE", "横ピッチ小", &PartDetails::minHorizontalPitch);
    addEditor(g, 6, "YokoKoteiE", "横ピッチ固定長", &PartDetails::horizontalPitchFixedLength);

    tab(tabs, "その他", g);
    addEditor(g, 0, "HaiE", "配    筋", &PartDetails::reinforcement);
    addEditor(g, 1, "HantenE", "反    転", &PartDetails::reversal);
    addEditor(g, 2, "FasyonE", "ファッション", &PartDetails::fashionFlag);
    addEditor(g, 3, "MejiE", "", &PartDetails::jointType);
    // MejiE is the last editor added; it is hidden but stays in m_editors, so jointType is still
    // loaded, read back by details() and updated by optionClicked.
    m_editors.back().edit->hide();
    m_slide = addOption(g, 4, "SlideBtnChk", "スライド構法（Ｂ目地）", "湿式目地", OptionBox::Slide,
                        details.slideBtnChk);
    m_rinkodai = addOption(g, 5, "RinkodaiBtnChk", "凛光台", "多点支持床", OptionBox::Rinkodai,
                           details.rinkodaiBtnChk);
    m_spa = addOption(g, 6, "SPABtnChk", "SG", "倉庫業法", OptionBox::Spa, details.spaBtnChk);
    m_sl =
        addOption(g, 7, "SLCheckBox", "SL(特注品)", "SLパネル", OptionBox::Sl, details.slCheckBox);
    m_dmado = addOption(g, 8, "dmadoChk", "出窓(特注品)", "出窓システム", OptionBox::BayWindow,
                        details.dmadoChk);

    // Filled after every editor exists, including the hidden MejiE, converting each value from
    // CP932.
    for (const Editor& e : m_editors)
        e.edit->setText(fromCp932(details.*e.value));

    layout->addWidget(named(
        new QLabel(QStringLiteral("「変更する場合は、最寄りの事業所までお問い合わせ下さい」")),
        "NoticeL"));
    auto* buttons = new QHBoxLayout;
    auto* change = named(new QPushButton(QStringLiteral("変更")), "BHen");
    auto* ok = named(new QPushButton(QStringLiteral("OK")), "BitBtn1");
    auto* cancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ")), "BitBtn2");
    // With autoDefault off, these buttons do not take over Enter when focused, so Enter keeps
    // triggering OK.
    change->setAutoDefault(false);
    cancel->setAutoDefault(false);
    ok->setDefault(true);
    buttons->addWidget(change);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(change, &QPushButton::clicked, this, [this] { BHenClick(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Nothing can be edited until 変更 unlocks the dialog.
    setEditable(false);
    ok->setFocus();
}

void TMForm028::addEditor(QGridLayout* grid, int row, const char* name, const char* caption,
                          std::string PartDetails::*value, const char* note) {
    auto* edit = named(new QLineEdit, name);
    edit->setMaxLength(10);
    edit->setMaximumWidth(100);
    grid->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
    grid->addWidget(edit, row, 1);
    // A null note means no third-column label for that row.
    if (note)
        grid->addWidget(new QLabel(QString::fromUtf8(note)), row, 2);
    m_editors.push_back({value, edit});
}

QCheckBox* TMForm028::addOption(QGridLayout* grid, int row, const char* name, const char* caption,
                                const char* rowLabel, OptionBox box, bool checked) {
    auto* check = named(new QCheckBox(QString::fromUtf8(caption)), name);
    check->setChecked(checked);
    grid->addWidget(new QLabel(QString::fromUtf8(rowLabel)), row, 0);
    grid->addWidget(check, row, 1, 1, 2);
    // clicked fires on user clicks only, so the setChecked above does not trigger an option write.
    connect(check, &QCheckBox::clicked, this, [this, box] { optionClicked(box); });
    m_options.push_back(check);
    return check;
}

PartDetails TMForm028::details() const {
    // Starts from the original details so members without an editor keep their values; edit text
    // is trimmed and converted to CP932.
    PartDetails d = m_hidden;
    for (const Editor& e : m_editors)
        d.*e.value = toCp932(e.edit->text().trimmed());
    d.slideBtnChk = m_slide->isChecked();
    d.rinkodaiBtnChk = m_rinkodai->isChecked();
    d.spaBtnChk = m_spa->isChecked();
    d.slCheckBox = m_sl->isChecked();
    d.dmadoChk = m_dmado->isChecked();
    return d;
}

void TMForm028::optionClicked(OptionBox box) {
    PartDetails d = details();
    // followOption works on a copy built from the current widgets; of its result only the joint
    // type is shown back in a widget.
    partentry::followOption(d, box);
    findChild<QLineEdit*>(QStringLiteral("MejiE"))->setText(fromCp932(d.jointType));
    // A write failure is reported while the check box keeps its new state.
    if (auto s = partentry::writeProjectOptions(m_projectFolder, partentry::optionsOf(d)); !s)
        m_prompter.error(s.error());
}

void TMForm028::BHenClick() {
    // The editors and options are enabled only when unlockDetails succeeds; otherwise the dialog
    // stays read-only.
    if (unlockDetails(m_prompter, m_clock, m_version, this)) {
        m_unlocked = true;
        setEditable(true);
    }
}

void TMForm028::setEditable(bool editable) {
    for (const Editor& e : m_editors)
        e.edit->setEnabled(editable);
    for (QCheckBox* c : m_options)
        c->setEnabled(editable);
}

} // namespace tavel::ui
