/*
 * Builds the settings window as a stack of three pages (folders, ordering, desktop settings)
 * beneath an apply button, and keeps a config::Settings in step with the user's edits.
 * loadFromSettings fills the widgets with m_loading set, so the toggle handlers do not write back.
 * After that, focus-out on page-zero widgets, radio toggles, the sort box and the connection
 * controls each write their values into the settings. apply() saves the settings to the per-user
 * and program files when the folder or ordering page is current. Browsing, dial and mail settings,
 * certificate install, ODBC registration and the desktop settings windows are reached through the
 * prompter, the desktop and the sibling-library helpers.
 */
#include "config/MUnit011.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/prompter.h"
#include "base/sjis.h"
#include "config/MUnit017.h"
#include "config/folders.h"
#include "config/odbc_registration.h"
#include "config/settings.h"
#include "config/settings_rules.h"
#include "config/shell_commands.h"
#include "config/sibling_exports.h"
#include "platform/Desktop.h"
#include "platform/sibling_library.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/factories.h"

namespace tavel::ui {

namespace {

// Widget helpers: texts are UTF-8 string literals; button and edit also set the object name
// through named().
QLabel* label(const char* text, QWidget* parent) {
    return new QLabel(QString::fromUtf8(text), parent);
}

QPushButton* button(const char* name, const char* text, QWidget* parent) {
    return named(new QPushButton(QString::fromUtf8(text), parent), name);
}

QLineEdit* edit(const char* name, QWidget* parent) {
    return named(new QLineEdit(parent), name);
}

} // namespace

TMForm011::TMForm011(config::Settings& settings, Folders folders, base::Prompter& prompter,
                     Desktop& desktop, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_folders(std::move(folders)), m_prompter(prompter),
      m_desktop(desktop) {
    setObjectName(QStringLiteral("MForm011"));
    setWindowTitle(QString::fromUtf8(config::kSettingsCaption));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_saveIni = button("SaveIni", "適用", this);
    m_saveIniLabel = named(label("適用を押すと、設定が反映されます！", this), "SaveIniLabel");
    top->addWidget(m_saveIni);
    top->addWidget(m_saveIniLabel);
    top->addStretch();
    layout->addLayout(top);

    m_pages = named(new QStackedWidget(this), "PageControl1");
    m_pages->addWidget(buildFolderPage());
    m_pages->addWidget(buildOrderingPage());
    m_pages->addWidget(buildComputerPage());
    layout->addWidget(m_pages, 1);

    wire();
    // Until the main window chooses another page.
    setPage(1);
    // This runs after wire(), so handlers fire while it fills the widgets. m_loading keeps most of
    // them from writing back, but the log-count filter still normalises its text.
    loadFromSettings();
}

TMForm011::~TMForm011() = default;

// The button is enabled only for a non-empty function, because its click handler calls
// m_fireResistanceList without checking it.
void TMForm011::setFireResistanceList(std::function<void(QWidget*)> open) {
    m_fireResistanceList = std::move(open);
    m_taikaB->setEnabled(static_cast<bool>(m_fireResistanceList));
}

QWidget* TMForm011::buildFolderPage() {
    auto* page = named(new QWidget(this), "TabSheet1");
    page->setWindowTitle(QStringLiteral("フォルダ設定"));
    auto* grid = new QGridLayout(page);
    int row = 0;
    // Adds one caption, edit and browse button per grid row, and gives the button the browse tag
    // that editOfBrowseTag maps back to the edit.
    auto folderRow = [&](const char* caption, QLineEdit*& e, const char* editName, QPushButton*& b,
                         const char* buttonName, int browseTag) {
        e = edit(editName, page);
        b = tagged(button(buttonName, "参照・・・", page), browseTag);
        grid->addWidget(label(caption, page), row, 0);
        grid->addWidget(e, row, 1);
        grid->addWidget(b, row, 2);
        ++row;
    };
    // Browse tags are 1 for the data folder, 2 for the drawing folder, 3 for data management and 4
    // for the hidden fourth folder. They are separate from the edit tags set just below, which
    // checkFolderEdit receives.
    folderRow("パネルﾃﾞｰﾀ ：", m_foldaE, "FoldaE", m_button1, "Button1", 2);
    folderRow("注文書ﾃﾞｰﾀ ：", m_dataPathE, "DataPathE", m_folderSetB, "FolderSetB", 1);
    folderRow("データ管理 ：", m_dKanriE, "DKanriE", m_button4, "Button4", 3);
    tagged(m_dataPathE, config::kDataFolderEdit);
    tagged(m_foldaE, config::kDrawingFolderEdit);
    tagged(m_dKanriE, config::kDataManagementEdit);

    // A fourth folder of the installation, not shown here.
    m_folda1E = edit("Folda1E", page);
    m_button3 = tagged(button("Button3", "参照・・・", page), 4);
    m_folda1E->hide();
    m_button3->hide();

    m_sortCheck = named(new QCheckBox(QStringLiteral("ソート有り"), page), "CBSortCheck");
    grid->addWidget(label("ソート設定　：", page), row, 0);
    grid->addWidget(m_sortCheck, row++, 1);

    m_kojoCmb = named(new QComboBox(page), "kojoCMB");
    grid->addWidget(label("工場初期値 ：", page), row, 0);
    grid->addWidget(m_kojoCmb, row++, 1);

    m_toiE = edit("ToiE", page);
    grid->addWidget(label("問合わせ先 ：", page), row, 0);
    grid->addWidget(m_toiE, row++, 1);

    m_homeE = edit("HomeE", page);
    grid->addWidget(label("ホームページ：", page), row, 0);
    grid->addWidget(m_homeE, row++, 1);

    m_tensologE = edit("TensologE", page);
    // At most two characters; the textChanged handler in wire() also passes the text through
    // logCountText.
    m_tensologE->setMaxLength(2);
    m_tensologE->setMaximumWidth(60);
    grid->addWidget(label("発注ログ数：", page), row, 0);
    grid->addWidget(m_tensologE, row++, 1, Qt::AlignLeft);

    m_taikaB = button("TaikaB", "編集・・・", page);
    // Stays disabled until setFireResistanceList supplies a non-empty function.
    m_taikaB->setEnabled(false);
    connect(m_taikaB, &QPushButton::clicked, this, [this] { m_fireResistanceList(this); });
    grid->addWidget(label("耐火リスト ：", page), row, 0);
    grid->addWidget(m_taikaB, row++, 1, Qt::AlignLeft);

    m_termiE = edit("TermiE", page);
    m_korviE = edit("KorviE", page);
    // Kept hidden, but loadFromSettings still fills both from the settings.
    m_termiE->hide();
    m_korviE->hide();

    m_refeditBtn = button("RefeditBtn", "ODBC初期化", page);
    auto* odbcLabel = label("ＫＯＲＶＩのＯＤＢＣ初期化", page);
    grid->addWidget(odbcLabel, row, 0);
    grid->addWidget(m_refeditBtn, row++, 1, Qt::AlignLeft);
    // The ODBC row is added to the grid and then hidden, so it takes no room. Its button stays
    // connected to registerOdbc.
    m_refeditBtn->hide();
    odbcLabel->hide();

    // The stretch row after the last item keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget* TMForm011::buildOrderingPage() {
    auto* page = named(new QWidget(this), "TabSheet2");
    page->setWindowTitle(QStringLiteral("発注設定"));
    auto* layout = new QVBoxLayout(page);

    auto* internet =
        named(new QGroupBox(QStringLiteral("インターネットの設定"), page), "GroupBox1");
    auto* internetGrid = new QGridLayout(internet);
    m_ieButton = button("IEButton", "プロパティ", internet);
    m_certificateButton = button("SpeedButton7", "認証キー", internet);
    internetGrid->addWidget(m_ieButton, 0, 0);
    internetGrid->addWidget(label("インターネットの詳細設定", internet), 0, 1);
    internetGrid->addWidget(m_certificateButton, 1, 0);
    internetGrid->addWidget(label("電子証明書のインストール", internet), 1, 1);
    internetGrid->setColumnStretch(1, 1);
    layout->addWidget(internet);

    auto* ordering = named(new QGroupBox(QStringLiteral("発注設定"), page), "GroupBox2");
    auto* orderingGrid = new QGridLayout(ordering);
    m_tensoRB = named(new QRadioButton(QStringLiteral("転送"), ordering), "TensoRB");
    m_testRB = named(new QRadioButton(QStringLiteral("確認モード"), ordering), "TestRB");
    m_hostRB = named(new QRadioButton(QStringLiteral("ソレアへ直接発注"), ordering), "HostRB");
    // Each radio's tag is its send mode. The toggle handler stores tagOf(rb) in sendMode, and the
    // Enter filter shows that mode's help.
    tagged(m_tensoRB, config::kSendTransfer);
    tagged(m_testRB, config::kSendTest);
    tagged(m_hostRB, config::kSendDirect);
    m_button2 = button("Button2", "変更", ordering);
    m_korviId = edit("KorviID", ordering);
    // Read-only here, yet apply() still copies its text back into orderId.
    m_korviId->setReadOnly(true);
    m_memo1 = named(new QPlainTextEdit(ordering), "Memo1");
    m_memo1->setReadOnly(true);
    orderingGrid->addWidget(m_tensoRB, 0, 0);
    orderingGrid->addWidget(m_testRB, 1, 0);
    orderingGrid->addWidget(m_hostRB, 2, 0);
    orderingGrid->addWidget(m_button2, 3, 0);
    // The help memo spans the four rows of radios and the change button.
    orderingGrid->addWidget(m_memo1, 0, 1, 4, 1);
    orderingGrid->addWidget(label("ユーザーID：", ordering), 4, 0);
    orderingGrid->addWidget(m_korviId, 4, 1);
    layout->addWidget(ordering);

    // Connection kind and mail server: part of the page, not shown in this configuration.
    auto* certificate = named(new QGroupBox(QStringLiteral("電子認証"), page), "GroupBox3");
    auto* certificateGrid = new QGridLayout(certificate);
    m_internetRB1 =
        named(new QRadioButton(QStringLiteral("ﾀﾞｲﾔﾙ接続"), certificate), "InternetRB1");
    m_internetRB2 = named(new QRadioButton(QStringLiteral("常時接続"), certificate), "InternetRB2");
    m_soreaServer = named(
        new QCheckBox(QStringLiteral("ソレア発注用Mailサーバを利用"), certificate), "SoreaServer");
    m_dialButton = button("DialButton", "Dial設定", certificate);
    m_mailButton = button("MailButton", "メール設定", certificate);
    certificateGrid->addWidget(m_internetRB1, 0, 0);
    certificateGrid->addWidget(m_dialButton, 0, 1);
    certificateGrid->addWidget(m_internetRB2, 1, 0);
    certificateGrid->addWidget(m_soreaServer, 2, 0);
    certificateGrid->addWidget(m_mailButton, 2, 1);
    layout->addWidget(certificate);
    certificate->hide();

    auto* server = named(new QGroupBox(QStringLiteral("メールサーバ"), page), "GroupBox4");
    auto* serverForm = new QFormLayout(server);
    m_popUserE = edit("PopUserE", server);
    m_popPassE = edit("PopPassE", server);
    m_popPassE->setEchoMode(QLineEdit::Password);
    serverForm->addRow(QStringLiteral("ＰＯＰユーザ："), m_popUserE);
    serverForm->addRow(QStringLiteral("ＰＯＰパス："), m_popPassE);
    layout->addWidget(server);
    // Hidden as well, yet loadFromSettings fills it and apply() saves the POP password from it.
    server->hide();

    layout->addStretch();
    return page;
}

QWidget* TMForm011::buildComputerPage() {
    auto* page = named(new QWidget(this), "TabSheet3");
    page->setWindowTitle(QStringLiteral("初期設定"));
    auto* layout = new QVBoxLayout(page);
    struct Item {
        const char* name;
        const char* text;
        SystemSettings what;
    };
    const Item items[] = {
        {"DisplayB", "画面の設定", SystemSettings::Display},
        {"ModemB", "モデムの設定", SystemSettings::Modem},
        {"OdbcB", "ＯＤＢＣの設定", SystemSettings::Odbc},
        {"ControlB", "コントロールパネル", SystemSettings::ControlPanel},
    };
    // The tags run from 0 to 3 in the order of items.
    int tag = 0;
    for (const Item& item : items) {
        auto* b = tagged(button(item.name, item.text, page), tag++);
        layout->addWidget(b, 0, Qt::AlignLeft);
        connectSystemSettings(b, item.what, item.text);
    }
    layout->addStretch();
    return page;
}

void TMForm011::wire() {
    // On focus-out, the folder edits run the folder check. Every other filtered widget copies all
    // page-zero values on focus-out instead.
    for (QLineEdit* e : {m_foldaE, m_dataPathE, m_dKanriE})
        e->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{m_button1, m_folderSetB, m_button4, m_button3,
                                                      m_kojoCmb, m_toiE, m_homeE, m_tensologE})
        w->installEventFilter(this);
    for (QPushButton* b : {m_button1, m_folderSetB, m_button4, m_button3})
        connect(b, &QPushButton::clicked, this, [this, b] { browse(tagOf(b)); });

    // The text is rewritten only when the normalised form differs. The textChanged that the
    // rewrite triggers then finds nothing to change, so the handler does not recurse without end.
    connect(m_tensologE, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString number = QString::fromStdString(config::logCountText(text.toStdString()));
        if (number != text)
            m_tensologE->setText(number);
    });
    // Writes and reports the sort state at once, without waiting for apply().
    connect(m_sortCheck, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_loading)
            return;
        m_settings.sortCheck = config::sortCheckOf(checked);
        if (m_sortState)
            m_sortState(m_settings.sortCheck);
    });

    for (QRadioButton* rb : {m_tensoRB, m_testRB, m_hostRB}) {
        rb->installEventFilter(this);
        // Only the radio being turned on writes. The radio being turned off fires with on false
        // and is ignored.
        connect(rb, &QRadioButton::toggled, this, [this, rb](bool on) {
            if (on && !m_loading)
                m_settings.sendMode = tagOf(rb);
        });
    }
    // Change enables the send-mode radios; apply() disables them.
    connect(m_button2, &QPushButton::clicked, this, [this] { setSendModeRadiosEnabled(true); });
    connect(m_saveIni, &QPushButton::clicked, this, &TMForm011::apply);

    // All three connection controls call connectionChanged, which derives the internet setting
    // from the dial-up radio and the server box.
    connect(m_internetRB1, &QRadioButton::toggled, this, &TMForm011::connectionChanged);
    connect(m_internetRB2, &QRadioButton::toggled, this, &TMForm011::connectionChanged);
    connect(m_soreaServer, &QCheckBox::toggled, this, &TMForm011::connectionChanged);
    connect(m_dialButton, &QPushButton::clicked, this, &TMForm011::openDialSettings);
    connect(m_mailButton, &QPushButton::clicked, this, &TMForm011::openMailSettings);
    connectSystemSettings(m_ieButton, SystemSettings::InternetOptions, "インターネットの詳細設定");
    connect(m_certificateButton, &QPushButton::clicked, this, &TMForm011::installCertificate);
    // The certificate comes with the installation's "inst" folder, or not at all.
    std::error_code ec;
    // With an error_code, is_regular_file does not throw; any error counts as no file, and the
    // button is disabled.
    m_certificateButton->setEnabled(std::filesystem::is_regular_file(certificateFile(), ec));
    if (!m_certificateButton->isEnabled())
        m_certificateButton->setToolTip(QString::fromUtf8(config::kNotAvailable));
    connect(m_refeditBtn, &QPushButton::clicked, this, &TMForm011::registerOdbc);
}

// Index 0 is folders, 1 ordering and 2 desktop settings, the order in which the constructor added
// the pages.
void TMForm011::setPage(int page) {
    m_pages->setCurrentIndex(page);
}
int TMForm011::page() const {
    return m_pages->currentIndex();
}

void TMForm011::setSaveIniVisible(bool visible) {
    m_saveIni->setVisible(visible);
    m_saveIniLabel->setVisible(visible);
}

// m_loading is set for the whole fill so the toggle and connection handlers ignore these changes.
// The factory combo is rebuilt on every call.
void TMForm011::loadFromSettings() {
    m_loading = true;
    const config::Settings& s = m_settings;
    m_foldaE->setText(fromCp932(s.drawingOrderFolder));
    m_dataPathE->setText(fromCp932(s.dataFolder));
    m_dKanriE->setText(fromCp932(s.dataManagementFolder));
    // The box is checked when sortCheck is 0.
    m_sortCheck->setChecked(s.sortCheck == 0);
    m_kojoCmb->clear();
    for (const project::Factory& factory : project::factories())
        m_kojoCmb->addItem(fromCp932(factory.name));
    // Factory numbers 1 to 5 select combo rows 0 to 4: factory 3 selects row 2. Any other value, 0
    // for example, leaves no row selected.
    m_kojoCmb->setCurrentIndex(s.factory >= 1 && s.factory <= 5 ? s.factory - 1 : -1);
    m_toiE->setText(fromCp932(s.contact));
    m_homeE->setText(fromCp932(s.homePage));
    m_tensologE->setText(fromCp932(s.logCount));
    m_termiE->setText(fromCp932(s.terminal));
    m_korviE->setText(fromCp932(s.korvinet));
    m_korviId->setText(fromCp932(s.orderId));
    m_popUserE->setText(fromCp932(s.popUser));
    m_popPassE->setText(fromCp932(s.popPassword));

    // A send mode that matches none of the three constants leaves all three radios unchecked.
    m_tensoRB->setChecked(s.sendMode == config::kSendTransfer);
    m_testRB->setChecked(s.sendMode == config::kSendTest);
    m_hostRB->setChecked(s.sendMode == config::kSendDirect);

    const config::ConnectionView view = config::connectionViewOf(s.internet);
    m_soreaServer->setChecked(view.soreaServerChecked);
    m_internetRB1->setChecked(view.dialUp);
    m_internetRB2->setChecked(view.permanent);
    m_dialButton->setEnabled(view.dialButtonEnabled);
    m_mailButton->setEnabled(view.mailButtonEnabled);
    m_soreaServer->setEnabled(view.soreaServerEnabled);
    m_loading = false;
}

// Focus-out from any filtered widget other than the three folder edits, the send-mode radios
// included, copies all page-zero values. Entering a radio shows its help. The event is always
// passed on to the base filter.
bool TMForm011::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_foldaE || watched == m_dataPathE || watched == m_dKanriE)
            folderEditExit(static_cast<QLineEdit*>(watched));
        else
            takePageZeroValues();
    } else if (event->type() == QEvent::Enter) {
        if (watched == m_tensoRB || watched == m_testRB || watched == m_hostRB)
            showSendModeHelp(tagOf(watched));
    }
    return QWidget::eventFilter(watched, event);
}

void TMForm011::folderEditExit(QLineEdit* e) {
    const int tag = tagOf(e);
    // checkFolderEdit receives the CP932 text and the edit's tag, and returns the text to show
    // plus whether the folder is missing.
    const config::FolderEditCheck check = config::checkFolderEdit(toCp932(e->text()), tag);
    e->setText(fromCp932(check.text));
    // The folder is created only when it is missing and the user answers OK; a failed creation
    // shows its error.
    if (check.missing && m_prompter.ask(base::MessageKind::Confirmation, base::Buttons::OkCancel,
                                        check.question) == base::Answer::Ok) {
        if (auto made = config::createFolder(check.text); !made)
            m_prompter.error(made.error());
    }
    // All three folder settings are copied, not just the one from the edit that lost focus.
    m_settings.drawingOrderFolder = toCp932(m_foldaE->text());
    m_settings.dataFolder = toCp932(m_dataPathE->text());
    m_settings.dataManagementFolder = toCp932(m_dKanriE->text());
}

void TMForm011::takePageZeroValues() {
    m_settings.drawingOrderFolder = toCp932(m_foldaE->text());
    m_settings.dataFolder = toCp932(m_dataPathE->text());
    m_settings.dataManagementFolder = toCp932(m_dKanriE->text());
    // With no selection (index -1) the stored factory is kept and nothing is reported.
    if (m_kojoCmb->currentIndex() >= 0) {
        m_settings.factory = m_kojoCmb->currentIndex() + 1;
        if (m_factory)
            m_factory(m_settings.factory);
    }
    m_settings.contact = toCp932(m_toiE->text());
    m_settings.homePage = toCp932(m_homeE->text());
    // The log count is normalised with logCountText before it is stored.
    m_settings.logCount = config::logCountText(toCp932(m_tensologE->text()));
}

// Maps a browse tag back to its edit; an unknown tag gives nullptr, and browse then does nothing.
QLineEdit* TMForm011::editOfBrowseTag(int tag) const {
    switch (tag) {
    case 1:
        return m_dataPathE;
    case 2:
        return m_foldaE;
    case 3:
        return m_dKanriE;
    case 4:
        return m_folda1E;
    }
    return nullptr;
}

void TMForm011::browse(int tag) {
    QLineEdit* e = editOfBrowseTag(tag);
    if (!e)
        return;
    // A missing library or export leaves the edit as it is.
    const std::optional<std::string> chosen =
        chooseFolderWithPostool(m_prompter, m_folders.program, toCp932(e->text()));
    if (!chosen)
        return;
    e->setText(fromCp932(*chosen));
    // For the filtered edits, this focus means the folder check runs and the value is stored when
    // the user moves on.
    e->setFocus();
}

void TMForm011::connectionChanged() {
    if (m_loading)
        return;
    // Dial-up enables only the dial button; a permanent connection enables the mail button and the
    // server box instead.
    const bool dialUp = m_internetRB1->isChecked();
    m_dialButton->setEnabled(dialUp);
    m_mailButton->setEnabled(!dialUp);
    m_soreaServer->setEnabled(!dialUp);
    m_settings.internet = config::internetOf(dialUp, m_soreaServer->isChecked());
}

void TMForm011::setSendModeRadiosEnabled(bool enabled) {
    for (QRadioButton* rb : {m_tensoRB, m_testRB, m_hostRB})
        rb->setEnabled(enabled);
}

void TMForm011::showSendModeHelp(int mode) {
    QStringList lines;
    for (const std::string& line : config::sendModeHelp(mode))
        lines << QString::fromStdString(line);
    m_memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TMForm011::apply() {
    // The sort state, user ID and POP password are copied for every page. Only pages 0 and 1 go on
    // to save, so page 2 writes nothing and shows no message.
    setSendModeRadiosEnabled(false);
    m_settings.sortCheck = config::sortCheckOf(m_sortCheck->isChecked());
    if (m_sortState)
        m_sortState(m_settings.sortCheck);
    m_settings.orderId = toCp932(m_korviId->text());
    m_settings.popPassword = toCp932(m_popPassE->text());
    const config::ApplyPage page = this->page() == 0   ? config::ApplyPage::Folders
                                   : this->page() == 1 ? config::ApplyPage::Ordering
                                                       : config::ApplyPage::None;
    if (page == config::ApplyPage::None)
        return;
    // Writes the per-user main settings file and the program settings file. On failure the error
    // is shown and the success message is skipped.
    if (auto saved =
            config::applyToFiles(config::mainSettingsFile(m_folders.perUser),
                                 config::programSettingsFile(m_folders.program), m_settings, page);
        !saved) {
        m_prompter.error(saved.error());
        return;
    }
    m_prompter.inform(config::kAppliedMessage);
}

void TMForm011::openDialSettings() {
    // Calls DialsetV from Dialset.Dll in the program folder with the argument 1.
    callSibling<config::DialsetVFn>(m_prompter, m_folders.program, "Dialset.Dll", "DialsetV",
                                    [](auto* fn) { fn(1); });
}

void TMForm011::openMailSettings() {
    // Modal: exec() returns when the mail window closes. setServerLocked receives the state of the
    // mail-server box.
    TMForm017 mail(m_settings, config::mailSettingsFile(m_folders.program), m_prompter, this);
    mail.setServerLocked(m_soreaServer->isChecked());
    mail.exec();
}

std::filesystem::path TMForm011::certificateFile() const {
    // This is the same path that wire() checks to enable the certificate button.
    return m_folders.program / "inst" / "client.p12";
}

void TMForm011::installCertificate() {
    // Opening the file is left to the desktop; a failed open shows the path in the error.
    if (!m_desktop.openFile(certificateFile()))
        m_prompter.error(config::openFailedMessage(certificateFile().string()));
}

// A button of a desktop settings window: offered only where the desktop has that window.
void TMForm011::connectSystemSettings(QPushButton* b, SystemSettings what, const char* name) {
    b->setEnabled(m_desktop.hasSystemSettings(what));
    if (!b->isEnabled())
        b->setToolTip(QString::fromUtf8(config::kNotAvailable));
    // name is a string literal at every call, so the captured pointer stays valid for the lambda's
    // life.
    connect(b, &QPushButton::clicked, this, [this, what, name] {
        if (!m_desktop.openSystemSettings(what))
            m_prompter.error(config::openFailedMessage(name));
    });
}

void TMForm011::registerOdbc() {
    // Registers the data sources in the user's odbc.ini under the home folder. A failure shows its
    // error and skips the done message.
    if (auto done = config::registerDataSources(config::userOdbcIni(m_folders.home),
                                                m_folders.program, m_folders.home);
        !done) {
        m_prompter.error(done.error());
        return;
    }
    m_prompter.inform(config::kOdbcDoneMessage);
}

void TMForm011::closeEvent(QCloseEvent* event) {
    // Inside the main window the window is put back, never destroyed: it lives for the run.
    if (qobject_cast<QMdiSubWindow*>(parentWidget())) {
        event->ignore();
        emit closeRequested();
        return;
    }
    // Outside the main window a close goes ahead as usual.
    QWidget::closeEvent(event);
}

} // namespace tavel::ui
