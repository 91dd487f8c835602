/*
 * Edits a project's header fields in a modal dialog. buildUi lays out the widgets and records each
 * field in two maps, field to widget and widget to field; wire connects the buttons, and the event
 * filter uses the maps for Enter, focus-out and the placement of code edits. Every lookup button
 * takes the same path: show any deferred exit message first, read fields() as before, let a
 * project function fill a copy, write back only the differences with changeFields, then show the
 * outcome's message and focus. OK validates with checkInfoFields, and store writes the fields into
 * the project and calls the optional header saver.
 */
#include "project/MUnit105.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <span>

#include "base/processes.h"
#include "platform/sibling_library.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "project/factories.h"
#include "project/info_lookups.h"

namespace tavel::ui {

namespace fs = std::filesystem;
using project::InfoField;
using project::InfoMessage;
using project::ProjectInfoFields;

namespace {

// Library names given to callSibling: the calendar, address and roughness lookups use kPostool,
// the party lookup kDbtool.
constexpr const char* kPostool = "Postool";
constexpr const char* kDbtool = "Dbtool";

QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Copies CP932 text into a zero-terminated buffer of the sibling libraries.
void fillBuffer(char* buffer, std::size_t size, const std::string& text) {
    // The text is cut to size - 1 so the terminator still fits; memcpy copies cut.size() + 1
    // bytes, the terminator from c_str included. size must be at least 1.
    std::string cut = base::cutText(text, size - 1);
    std::memcpy(buffer, cut.c_str(), cut.size() + 1);
}

// A buffer's text, even when the library left it without a terminator.
std::string bufferText(char* buffer, std::size_t size) {
    // Writing the terminator into the last byte bounds the string at worst to the buffer; a text
    // that fills the whole buffer loses its last byte.
    buffer[size - 1] = '\0';
    return buffer;
}

// A masked edit's text without its blank positions; nothing when only the literals are left.
std::string maskedText(const QLineEdit* edit) {
    // The '-' and '/' literals are removed only to test for emptiness: an edit showing nothing but
    // its dashes gives an empty string, while one holding any digit gives its whole text, literals
    // included.
    QString text = edit->text();
    QString rest = text;
    rest.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    return rest.trimmed().isEmpty() ? std::string() : toCp932(text);
}

// The date edit shows yymmdd as "yy/mm/dd".
std::string dateDigits(const QLineEdit* edit) {
    // displayText keeps the mask's '_' blanks, which become spaces so that inner gaps keep their
    // positions: "24/__/01" gives "24  01", while trailing blanks are trimmed away.
    QString shown = edit->displayText();
    QString digits;
    for (QChar c : shown)
        if (c != QLatin1Char('/'))
            digits += c == QLatin1Char('_') ? QLatin1Char(' ') : c;
    return toCp932(digits.trimmed());
}

QString dateWithSlashes(const std::string& digits) {
    // leftJustified with truncation makes exactly six characters before the split into pairs, so
    // "2401" becomes "24/01/  " and an empty text "  /  /  ".
    QString d = fromCp932(digits).leftJustified(6, QLatin1Char(' '), true);
    return d.mid(0, 2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 2);
}

// The length limits hold for typing only: a longer text from the stored header or a lookup is
// shown and kept whole.
void setFieldText(QLineEdit* edit, const QString& text) {
    // Without the widening, setText would cut the text to maxLength; masked edits are left alone
    // because their mask sets their length.
    if (edit->inputMask().isEmpty() && text.size() > edit->maxLength())
        edit->setMaxLength(static_cast<int>(text.size()));
    edit->setText(text);
}

void upperCaseWhileTyping(QLineEdit* edit) {
    // textEdited fires only for user edits, not for setText, so the rewrite here does not call
    // itself again; the cursor is put back because setText moves it to the end.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        QString upper = text.toUpper();
        if (upper != text) {
            int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

// Typing takes only what the field can hold; texts set by the window are not checked.
void acceptOnly(QLineEdit* edit, const QString& pattern) {
    // The validator is parented to the edit and is deleted with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

QPushButton* button(const char* name, const QString& caption) {
    // The button is created without a parent; adding it to the grid, which sits on the dialog,
    // gives it one.
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    // No button is default or auto-default, so Enter in a field presses no button; Enter is
    // handled by the event filter instead.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* label(const char* text) {
    return new QLabel(QString::fromUtf8(text));
}

} // namespace

TMForm105::TMForm105(project::Project& project, project::InfoMode mode, base::Prompter& prompter,
                     base::Clock& clock, base::Processes& processes, ProjectInfoPaths paths,
                     QWidget* parent)
    : QDialog(parent), m_project(project), m_mode(mode), m_prompter(prompter), m_clock(clock),
      m_processes(processes), m_paths(std::move(paths)) {
    setObjectName(QStringLiteral("TMForm105"));
    setWindowTitle(QStringLiteral("物件ﾃﾞｰﾀ"));
    setModal(true);
    // wire finds the buttons by the object names set in buildUi, so it must run after it.
    buildUi();
    wire();

    // The fields are taken from the project together with the clock's current time and shown
    // through showFields.
    ProjectInfoFields f = project::infoFieldsOf(m_project, m_clock.now());
    showFields(f);
    m_dNameL->setText(fromCp932(project::readDealerName(m_paths.projectFolder)));
    if (m_mode == project::InfoMode::New) {
        m_BHenko2->hide();
        m_dairiL->hide();
    }
    // Button1 works only when Jobfile.ini exists in the program folder, looked up ignoring case as
    // Button1Click does.
    m_Button1->setEnabled(
        project::findFileIgnoringCase(m_paths.programDir, "Jobfile.ini").has_value());
    // The dealer and address book buttons start disabled; setDealerChooser and setAddressBook
    // enable them only when given a non-empty function. In New mode the dealer button is also
    // hidden.
    m_BHenko2->setEnabled(false);
    for (QPushButton* b : m_addressBookButtons)
        b->setEnabled(false);
}

TMForm105::~TMForm105() = default;

void TMForm105::setHeaderSaver(std::function<base::Status()> save) {
    // store calls this after writing the fields into the project; without it store returns a
    // default Status.
    m_saveHeader = std::move(save);
}

void TMForm105::setDealerChooser(std::function<void(QWidget*)> choose) {
    m_chooseDealer = std::move(choose);
    m_BHenko2->setEnabled(static_cast<bool>(m_chooseDealer));
}

void TMForm105::setAddressBook(
    std::function<std::optional<AddressBookChoice>(int, QWidget*)> open) {
    m_addressBook = std::move(open);
    for (QPushButton* b : m_addressBookButtons)
        b->setEnabled(static_cast<bool>(m_addressBook));
}

// --- Layout ----------------------------------------------------------------------------------

QLineEdit* TMForm105::addEdit(InfoField field, int maxLength) {
    // A maxLength of 0 sets no limit, used for the masked edits. Both maps are keyed by the
    // field's int value, so widgetOf and fieldOf resolve in both directions.
    auto* edit = new QLineEdit;
    edit->setObjectName(qs(project::infoFieldName(field)));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    m_fieldWidgets.insert(static_cast<int>(field), edit);
    m_fieldOfObject.insert(edit, static_cast<int>(field));
    return edit;
}

void TMForm105::buildUi() {
    m_grid = new QGridLayout(this);
    QGridLayout* g = m_grid;
    // One caption shared by all the lookup buttons.
    const QString lookup = QStringLiteral("おやじ");

    // Left: label 0, field 1, buttons 2 and 3. Right: label 4, field 5, button 6.
    m_TDayE = addEdit(InfoField::TDayE, 0);
    m_TDayE->setInputMask(inputMaskOf(QStringLiteral("!99/99/99;0;_")));
    m_TDayE->setToolTip(qs(project::kSubmissionDateHint));
    g->addWidget(label("提  出  日"), 0, 0);
    g->addWidget(m_TDayE, 0, 1);
    g->addWidget(button("Calendar", lookup), 0, 2);
    g->addWidget(label("物　件　ＩＤ"), 0, 4);
    // Label6 shows m_identifier, which changeFields sets; it is disabled so that it only displays.
    m_Label6 = new QLabel;
    m_Label6->setObjectName(QStringLiteral("Label6"));
    m_Label6->setEnabled(false);
    g->addWidget(m_Label6, 0, 5, 1, 2);

    g->addWidget(label("注文書作成者"), 1, 0);
    g->addWidget(addEdit(InfoField::SakuseiE, 20), 1, 1);
    auto* sakuseiB = button("SakuseiB", lookup);
    g->addWidget(sakuseiB, 1, 2);
    m_Button1 = button("Button1", QStringLiteral("案件"));
    g->addWidget(m_Button1, 1, 5);

    // The project number takes half- and full-width digits, at most four of them.
    QLineEdit* noE = addEdit(InfoField::NoE, 4);
    acceptOnly(noE, QStringLiteral("[0-9０-９]*"));
    g->addWidget(label("物件Ｎｏ"), 2, 0);
    g->addWidget(noE, 2, 1);

    g->addWidget(label("物  件  名"), 3, 0);
    g->addWidget(addEdit(InfoField::BukenMeiE, 32), 3, 1, 1, 5);
    g->addWidget(label("フリガナ"), 4, 0);
    g->addWidget(addEdit(InfoField::BukenMei1E, 16), 4, 1, 1, 5);

    m_CodeE = addEdit(InfoField::CodeE, 0);
    m_CodeE->setInputMask(inputMaskOf(QStringLiteral("!000-9999;1;_")));
    g->addWidget(label("郵便番号"), 5, 0);
    g->addWidget(m_CodeE, 5, 1);
    g->addWidget(button("Yubin", lookup), 5, 2);
    auto* zip = new QToolButton;
    zip->setObjectName(QStringLiteral("ZipSB"));
    zip->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    g->addWidget(zip, 5, 3);

    g->addWidget(label("納入場所"), 6, 0);
    g->addWidget(addEdit(InfoField::NoBasyoE, 60), 6, 1, 1, 5);

    m_CmbVo = new QComboBox;
    m_CmbVo->setObjectName(QStringLiteral("CmbVo"));
    m_CmbVo->setEditable(true);
    m_CmbVo->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view item : project::windSpeedItems())
        m_CmbVo->addItem(qs(item));
    // The wind speed is typed as at most two half- or full-width digits; the list items themselves
    // are not checked.
    m_CmbVo->lineEdit()->setMaxLength(2);
    acceptOnly(m_CmbVo->lineEdit(), QStringLiteral("[0-9０-９]*"));
    // CmbVo and its inner line edit both map to the CmbVo field, so Enter and focus-out from the
    // inner edit reach leaveField as that field.
    m_fieldWidgets.insert(static_cast<int>(InfoField::CmbVo), m_CmbVo);
    m_fieldOfObject.insert(m_CmbVo, static_cast<int>(InfoField::CmbVo));
    m_fieldOfObject.insert(m_CmbVo->lineEdit(), static_cast<int>(InfoField::CmbVo));
    g->addWidget(label("基準風速"), 7, 0);
    g->addWidget(m_CmbVo, 7, 1);

    m_TelbanE = addEdit(InfoField::TelbanE, 0);
    m_TelbanE->setInputMask(inputMaskOf(QStringLiteral("!099999-0999-0000;1;_")));
    g->addWidget(label("連絡先TEL"), 7, 4);
    g->addWidget(m_TelbanE, 7, 5);

    QLineEdit* fax = addEdit(InfoField::FaxCodeE, 4);
    upperCaseWhileTyping(fax);
    g->addWidget(label("FAXｺｰﾄﾞ"), 8, 0);
    g->addWidget(fax, 8, 1);

    // The three parties share one layout: rows 9 to 11 each hold a masked five-place code, a name
    // of up to 50 characters and a lookup button.
    struct Party {
        const char* codeCaption;
        const char* nameCaption;
        InfoField code, name;
        const char* button;
    };
    const Party parties[] = {
        {"設   計ｺｰﾄﾞ", "設   計", InfoField::SekeiCodeE, InfoField::SekeiE, "SekeiB"},
        {"元   請ｺｰﾄﾞ", "元   請", InfoField::MotoCodeE, InfoField::MotoE, "MotoB"},
        {"工事店ｺｰﾄﾞ", "工事店", InfoField::KojiCodeE, InfoField::KojiE, "KojiB"},
    };
    // The loop ends with row at 12, where the person-in-charge row is placed.
    int row = 9;
    for (const Party& p : parties) {
        QLineEdit* code = addEdit(p.code, 0);
        code->setInputMask(inputMaskOf(QStringLiteral("!99999;1;_")));
        g->addWidget(label(p.codeCaption), row, 0);
        g->addWidget(code, row, 1);
        g->addWidget(label(p.nameCaption), row, 4);
        g->addWidget(addEdit(p.name, 50), row, 5);
        g->addWidget(button(p.button, lookup), row, 6);
        ++row;
    }

    g->addWidget(label("担  当  者"), 12, 0);
    g->addWidget(addEdit(InfoField::TantoE, 30), 12, 1);
    auto* tantouB = button("TantouB", lookup);
    g->addWidget(tantouB, 12, 2);
    g->addWidget(label("担当者ﾌﾘｶﾞﾅ"), 12, 4);
    g->addWidget(addEdit(InfoField::Tanto1E, 30), 12, 5);

    // The code edits lie over the edit part of their lists: the user sees the code and the
    // list's drop-down button.
    auto codeOverList = [this](QComboBox*& list, const char* listName, QLineEdit*& code,
                               InfoField field, int maxLength,
                               std::span<const std::string_view> items) {
        list = new QComboBox;
        list->setObjectName(QString::fromLatin1(listName));
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        for (std::string_view item : items)
            list->addItem(qs(item));
        // No item is chosen at first, so the list's own edit text starts empty.
        list->setCurrentIndex(-1);
        list->setMinimumContentsLength(8);
        // The list is narrow, its items are long: the drop-down shows them in full.
        list->view()->setTextElideMode(Qt::ElideNone);
        // The view is made as wide as its widest item plus the scroll bar and a margin of 8
        // pixels.
        list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) +
                                      list->view()->verticalScrollBar()->sizeHint().width() + 8);
        // The code edit becomes a child of the list and is raised above it; its geometry is set in
        // eventFilter on the list's Resize and Show.
        code = addEdit(field, maxLength);
        code->setParent(list);
        code->raise();
        // The filter on the list places the code edit; the filter on the view catches Enter inside
        // the open drop-down.
        list->installEventFilter(this);
        list->view()->installEventFilter(this);
    };
    codeOverList(m_CmbKozo, "CmbKozo", m_eKozo, InfoField::eKozo, 1, project::structureItems());
    codeOverList(m_CmbYoto, "CmbYoto", m_eYoto, InfoField::eYoto, 2, project::useItems());
    g->addWidget(label("構造"), 13, 0);
    g->addWidget(m_CmbKozo, 13, 1);
    g->addWidget(label("用途"), 13, 4);
    g->addWidget(m_CmbYoto, 13, 5);

    QLineEdit* taika = addEdit(InfoField::TaikaE, 0);
    taika->setInputMask(inputMaskOf(QStringLiteral("99;1;_")));
    g->addWidget(label("耐火"), 14, 0);
    g->addWidget(taika, 14, 1);
    auto* taikaB = button("TaikaB", lookup);
    g->addWidget(taikaB, 14, 2);
    QLineEdit* kai = addEdit(InfoField::KaiE, 2);
    acceptOnly(kai, QStringLiteral("[0-9０-９.．]*"));
    g->addWidget(label("建物高さ"), 14, 4);
    g->addWidget(kai, 14, 5);

    QLineEdit* menseki = addEdit(InfoField::MensekiE, 0);
    menseki->setInputMask(inputMaskOf(QStringLiteral("9;1;_")));
    g->addWidget(label("地表面粗度区分"), 15, 0);
    g->addWidget(menseki, 15, 1);
    g->addWidget(button("MeB", lookup), 15, 2);
    g->addWidget(button("MenBB", QStringLiteral("ひげおやじ")), 15, 3);

    m_KojoCmb = new QComboBox;
    m_KojoCmb->setObjectName(QStringLiteral("KojoCmb"));
    // The combo index is the factory number minus one: fields() adds 1, showFields and
    // changeFields subtract it.
    for (const project::Factory& factory : project::factories())
        m_KojoCmb->addItem(fromCp932(factory.name));
    m_fieldWidgets.insert(static_cast<int>(InfoField::KojoCmb), m_KojoCmb);
    g->addWidget(label("工　場"), 16, 0);
    g->addWidget(m_KojoCmb, 16, 1);
    m_KajyuKeisanCB = new QCheckBox(QStringLiteral("荷重の自動計算を行う"));
    m_KajyuKeisanCB->setObjectName(QStringLiteral("KajyuKeisanCB"));
    g->addWidget(m_KajyuKeisanCB, 16, 4, 1, 2);

    m_dairiL = new QLabel(QStringLiteral("代理店"));
    m_dairiL->setObjectName(QStringLiteral("dairiL"));
    m_dNameL = new QLabel;
    m_dNameL->setObjectName(QStringLiteral("dNameL"));
    m_BHenko2 = button("BHenko2", QStringLiteral("選択"));
    g->addWidget(m_dairiL, 17, 0);
    g->addWidget(m_dNameL, 17, 1, 1, 4);
    g->addWidget(m_BHenko2, 17, 5);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button("Bok", QStringLiteral("OK")));
    buttons->addWidget(button("Bcan", QStringLiteral("ｷｬﾝｾﾙ")));
    g->addLayout(buttons, 18, 0, 1, 7);

    // findChild finds KojiB because the grid already gave it the dialog as parent. Index 1 of this
    // vector must stay KojiB, because the tag below is set through that index.
    m_addressBookButtons = {sakuseiB, findChild<QPushButton*>(QStringLiteral("KojiB")), tantouB,
                            taikaB};
    // KojiB is a lookup button by position but opens the address book (kind 4).
    sakuseiB->setProperty("tag", 1);
    m_addressBookButtons[1]->setProperty("tag", 4);
    tantouB->setProperty("tag", 5);
    taikaB->setProperty("tag", 6);

    // Enter cycles through the fields; Tab follows the same order.
    InfoField f = InfoField::TDayE;
    do {
        InfoField next = project::nextInEnterCycle(f);
        setTabOrder(widgetOf(f), widgetOf(next));
        f = next;
    } while (f != InfoField::TDayE);
    // Each registered field widget gets the filter, and CmbVo's line edit too, since key and focus
    // events reach it rather than the combo.
    for (QWidget* w : m_fieldWidgets)
        w->installEventFilter(this);
    m_CmbVo->lineEdit()->installEventFilter(this);
}

void TMForm105::wire() {
    auto clicked = [this](const char* name, auto handler) {
        // The names must match the object names set in buildUi.
        QAbstractButton* b = findChild<QAbstractButton*>(QString::fromLatin1(name));
        connect(b, &QAbstractButton::clicked, this, handler);
    };
    clicked("Bok", [this] { BokClick(); });
    clicked("Bcan", [this] { reject(); });
    clicked("Calendar", [this] { CalendarClick(); });
    clicked("Yubin", [this] { addressClick(false); });
    clicked("ZipSB", [this] { addressClick(true); });
    clicked("SekeiB", [this] { partyClick(1); });
    clicked("MotoB", [this] { partyClick(2); });
    clicked("MeB", [this] { MeBClick(); });
    clicked("MenBB", [this] { MenBBClick(); });
    clicked("BHenko2", [this] { BHenko2Click(); });
    clicked("Button1", [this] { Button1Click(); });
    for (QPushButton* b : m_addressBookButtons) {
        // The kind comes from the tag property set in buildUi.
        int kind = b->property("tag").toInt();
        connect(b, &QPushButton::clicked, this, [this, kind] { addressBookClick(kind); });
    }

    auto codeFromList = [](QComboBox* list, QLineEdit* code, auto codeOfItem) {
        // Picking an item writes that item's code into the code edit; typing in the code edit
        // copies the text into the list's edit part, which lies hidden under it.
        connect(list, &QComboBox::activated, code, [list, code, codeOfItem](int index) {
            code->setText(fromCp932(codeOfItem(toCp932(list->itemText(index)))));
        });
        connect(code, &QLineEdit::textEdited, list,
                [list](const QString& text) { list->setEditText(text); });
    };
    codeFromList(m_CmbKozo, m_eKozo, &project::structureCodeOfItem);
    codeFromList(m_CmbYoto, m_eYoto, &project::useCodeOfItem);
}

// --- Fields ----------------------------------------------------------------------------------

QWidget* TMForm105::widgetOf(InfoField field) const {
    // QHash::value gives null for a field without a widget.
    return m_fieldWidgets.value(static_cast<int>(field));
}

InfoField TMForm105::fieldOf(QObject* object, bool* found) const {
    auto it = m_fieldOfObject.constFind(object);
    *found = it != m_fieldOfObject.constEnd();
    // TDayE is only a placeholder for an object that is not a field; callers check found before
    // using it.
    return *found ? static_cast<InfoField>(*it) : InfoField::TDayE;
}

ProjectInfoFields TMForm105::fields() const {
    auto text = [this](InfoField field) {
        // The cast holds only for fields whose widget is a QLineEdit; CmbVo and KojoCmb are read
        // directly below.
        return toCp932(static_cast<QLineEdit*>(widgetOf(field))->text());
    };
    auto masked = [this](InfoField field) {
        return maskedText(static_cast<QLineEdit*>(widgetOf(field)));
    };
    ProjectInfoFields f;
    f.submissionDate = dateDigits(m_TDayE);
    f.author = text(InfoField::SakuseiE);
    f.projectNumber = text(InfoField::NoE);
    f.projectName = text(InfoField::BukenMeiE);
    f.projectNameReading = text(InfoField::BukenMei1E);
    // Masked fields go through maskedText, so a code edit holding only its literals reads as
    // empty.
    f.postalCode = masked(InfoField::CodeE);
    f.deliveryPlace = text(InfoField::NoBasyoE);
    f.windSpeed = toCp932(m_CmbVo->currentText());
    f.telephone = masked(InfoField::TelbanE);
    f.faxCode = text(InfoField::FaxCodeE);
    f.designerCode = masked(InfoField::SekeiCodeE);
    f.designerName = text(InfoField::SekeiE);
    f.contractorCode = masked(InfoField::MotoCodeE);
    f.contractorName = text(InfoField::MotoE);
    f.builderCode = masked(InfoField::KojiCodeE);
    f.builderName = text(InfoField::KojiE);
    f.personInCharge = text(InfoField::TantoE);
    f.personInChargeReading = text(InfoField::Tanto1E);
    f.structureCode = text(InfoField::eKozo);
    f.useCode = text(InfoField::eYoto);
    f.fireResistance = masked(InfoField::TaikaE);
    f.buildingHeight = text(InfoField::KaiE);
    f.roughness = masked(InfoField::MensekiE);
    // Without a current item the index is -1 and the factory becomes 0.
    f.factory = m_KojoCmb->currentIndex() + 1;
    f.autoLoadCalculation = m_KajyuKeisanCB->isChecked();
    f.identifier = m_identifier;
    return f;
}

void TMForm105::showFields(const ProjectInfoFields& f) {
    // Comparing against a default-built struct writes only the values that differ from it.
    changeFields({}, f);
    // changeFields skips what equals the empty start; the widgets start empty as well, except
    // the lists, whose edit text is set explicitly.
    m_CmbVo->setEditText(fromCp932(f.windSpeed));
    m_CmbKozo->setEditText(fromCp932(f.structureCode));
    m_CmbYoto->setEditText(fromCp932(f.useCode));
    // The factory is set directly as well, since changeFields skips it when it equals the start
    // value.
    m_KojoCmb->setCurrentIndex(f.factory - 1);
}

// Sets only the widgets whose value changed, so that masked texts not touched stay as typed.
void TMForm105::changeFields(const ProjectInfoFields& before, const ProjectInfoFields& after) {
    auto set = [this](InfoField field, const std::string& from, const std::string& to) {
        if (from != to)
            setFieldText(static_cast<QLineEdit*>(widgetOf(field)), fromCp932(to));
    };
    if (before.submissionDate != after.submissionDate)
        m_TDayE->setText(dateWithSlashes(after.submissionDate));
    set(InfoField::SakuseiE, before.author, after.author);
    set(InfoField::NoE, before.projectNumber, after.projectNumber);
    set(InfoField::BukenMeiE, before.projectName, after.projectName);
    set(InfoField::BukenMei1E, before.projectNameReading, after.projectNameReading);
    set(InfoField::CodeE, before.postalCode, after.postalCode);
    set(InfoField::NoBasyoE, before.deliveryPlace, after.deliveryPlace);
    if (before.windSpeed != after.windSpeed)
        m_CmbVo->setEditText(fromCp932(after.windSpeed));
    set(InfoField::TelbanE, before.telephone, after.telephone);
    set(InfoField::FaxCodeE, before.faxCode, after.faxCode);
    set(InfoField::SekeiCodeE, before.designerCode, after.designerCode);
    set(InfoField::SekeiE, before.designerName, after.designerName);
    set(InfoField::MotoCodeE, before.contractorCode, after.contractorCode);
    set(InfoField::MotoE, before.contractorName, after.contractorName);
    set(InfoField::KojiCodeE, before.builderCode, after.builderCode);
    set(InfoField::KojiE, before.builderName, after.builderName);
    set(InfoField::TantoE, before.personInCharge, after.personInCharge);
    set(InfoField::Tanto1E, before.personInChargeReading, after.personInChargeReading);
    if (before.structureCode != after.structureCode) {
        // The code edit and the list's edit text are kept in step, as typing does through wire.
        setFieldText(m_eKozo, fromCp932(after.structureCode));
        m_CmbKozo->setEditText(m_eKozo->text());
    }
    if (before.useCode != after.useCode) {
        setFieldText(m_eYoto, fromCp932(after.useCode));
        m_CmbYoto->setEditText(m_eYoto->text());
    }
    set(InfoField::TaikaE, before.fireResistance, after.fireResistance);
    set(InfoField::KaiE, before.buildingHeight, after.buildingHeight);
    set(InfoField::MensekiE, before.roughness, after.roughness);
    if (before.factory != after.factory)
        m_KojoCmb->setCurrentIndex(after.factory - 1);
    // The check box, the identifier and Label6 are set on every call, changed or not.
    m_KajyuKeisanCB->setChecked(after.autoLoadCalculation);
    m_identifier = after.identifier;
    m_Label6->setText(fromCp932(m_identifier));
}

void TMForm105::focusField(InfoField field) {
    QWidget* w = widgetOf(field);
    if (!w)
        return;
    // Selecting the whole text lets the next keystroke replace it.
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
    else if (auto* list = qobject_cast<QComboBox*>(w); list && list->lineEdit())
        list->lineEdit()->selectAll();
}

base::Answer TMForm105::ask(const InfoMessage& message) {
    // The prompter's answer is returned; apply ignores it.
    return m_prompter.ask(message.kind, message.buttons, message.text);
}

void TMForm105::apply(const project::LookupOutcome& outcome) {
    if (outcome.message)
        ask(*outcome.message);
    if (outcome.focus)
        focusField(*outcome.focus);
}

std::string TMForm105::currentName() const {
    return project::projectNameText(fields().projectName);
}

base::Status TMForm105::store() {
    // The fields are written into the project before the saver runs; the saver's status is the
    // result.
    project::storeInfoFields(fields(), m_project);
    if (m_saveHeader)
        return m_saveHeader();
    return {};
}

// --- Leaving fields and Enter ----------------------------------------------------------------

bool TMForm105::eventFilter(QObject* watched, QEvent* event) {
    // The code edit is laid over the rectangle the style gives for the edit field of an editable
    // combo, recomputed whenever the list is resized or shown.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        // Keep the code edits over the edit part of their lists.
        for (auto [list, code] : {std::pair{m_CmbKozo, m_eKozo}, std::pair{m_CmbYoto, m_eYoto}}) {
            if (watched != list)
                continue;
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = true;
            code->setGeometry(list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, list));
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter in Kozo's list or its drop-down moves on to eYoto, in Yoto's to TaikaE, after the
        // current event has been handled. Only a key on the list itself is consumed; in the
        // drop-down view it passes on so the view still handles it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter in a list moves on from its code field.
            if (watched == m_CmbKozo || watched == m_CmbYoto || watched == m_CmbKozo->view() ||
                watched == m_CmbYoto->view()) {
                InfoField next = (watched == m_CmbKozo || watched == m_CmbKozo->view())
                                     ? InfoField::eYoto
                                     : InfoField::TaikaE;
                QTimer::singleShot(0, this, [this, next] { focusField(next); });
                return watched == m_CmbKozo || watched == m_CmbYoto;
            }
            // Any other registered field moves on to the next field of the Enter cycle and
            // consumes the key; an unregistered object falls through to default handling.
            bool found = false;
            InfoField field = fieldOf(watched, &found);
            if (found && field != InfoField::KojoCmb) {
                focusField(project::nextInEnterCycle(field));
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // Focus lost because of a window switch or a popup keeps the field unchecked; every other
        // loss runs the field's exit rule.
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        bool found = false;
        InfoField field = fieldOf(watched, &found);
        // Switching windows and opening menus do not leave the field.
        if (found && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leaveField(field);
    }
    // The event is always passed on after these checks.
    return QDialog::eventFilter(watched, event);
}

void TMForm105::leaveField(InfoField field) {
    if (field == InfoField::CmbVo) {
        // The wind speed rule rewrites the list's edit text and may give a message, which is
        // deferred like the others.
        project::FieldExit exit = project::windSpeedOnExit(toCp932(m_CmbVo->currentText()));
        m_CmbVo->setEditText(fromCp932(exit.text));
        if (exit.message)
            deferExitMessage(*exit.message, field);
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(widgetOf(field));
    if (!edit)
        return;
    // Roughness is compared without the mask's literals, so a blank roughness reads as empty; the
    // other edits give their plain text.
    std::string text = field == InfoField::MensekiE ? maskedText(edit) : toCp932(edit->text());
    std::optional<InfoMessage> message;
    auto show = [&](project::FieldExit exit) {
        setFieldText(edit, fromCp932(exit.text));
        message = exit.message;
    };
    switch (field) {
    case InfoField::NoE:
        show(project::projectNumberOnExit(text));
        break;
    case InfoField::KaiE:
        show(project::buildingHeightOnExit(text));
        break;
    case InfoField::SekeiE:
    case InfoField::MotoE:
    case InfoField::KojiE:
    case InfoField::TantoE:
    case InfoField::Tanto1E:
        show(project::nameFieldOnExit(field, text));
        break;
    case InfoField::MensekiE:
        show(project::roughnessOnExit(text));
        break;
    // The project name rule also gets the mode, the stored name and the data folder; a non-empty
    // folder name it returns is kept in m_folderName.
    case InfoField::BukenMeiE: {
        project::NameExit exit = project::projectNameOnExit(
            text, m_mode, m_project.header().projectName, m_paths.dataFolder);
        setFieldText(edit, fromCp932(exit.text));
        if (!exit.folderName.empty())
            m_folderName = exit.folderName;
        message = exit.message;
        break;
    }
    // Fields without an exit rule keep their text and give no message.
    default:
        return;
    }
    if (message)
        deferExitMessage(*message, field);
}

// The focus is still moving when a field is left: the message and the way back into the
// field wait until that change is over.
void TMForm105::deferExitMessage(const InfoMessage& message, InfoField field) {
    // Only one exit is kept; a later one replaces an earlier one not yet shown.
    m_pendingExit = PendingExit{message, field};
    QTimer::singleShot(0, this, [this] { showPendingExitMessage(); });
}

bool TMForm105::showPendingExitMessage() {
    if (!m_pendingExit)
        return false;
    // The pending exit is cleared before asking, so one set while the message is open is kept for
    // later. Returning true tells each button handler to stop, so a click right after leaving a
    // bad field only shows the message.
    PendingExit pending = *m_pendingExit;
    m_pendingExit.reset();
    ask(pending.message);
    focusField(pending.field);
    return true;
}

// --- Buttons ---------------------------------------------------------------------------------

void TMForm105::BokClick() {
    if (showPendingExitMessage())
        return;
    // checkInfoFields gives the first failing field with its message; accept happens only when
    // nothing fails.
    if (auto check = project::checkInfoFields(fields())) {
        ask(check->message);
        focusField(check->focus);
        return;
    }
    accept();
}

void TMForm105::reject() {
    // The pending exit is dropped, so its timer finds nothing to show after a cancel or Escape.
    m_pendingExit.reset();
    // In New mode any answer other than Ok keeps the dialog open.
    if (m_mode == project::InfoMode::New &&
        m_prompter.ask(base::MessageKind::Confirmation, base::Buttons::OkCancel,
                       std::string(project::kAbandonNewMessage)) != base::Answer::Ok)
        return;
    QDialog::reject();
}

void TMForm105::CalendarClick() {
    if (showPendingExitMessage())
        return;
    char date[project::lookup::kDateSize] = {};
    // The calendar starts from the current digits and writes its choice into the same buffer.
    fillBuffer(date, sizeof date, dateDigits(m_TDayE));
    // A missing calendar says nothing and leaves the date alone.
    bool called = callSibling<project::lookup::SelectDayFn>(
        m_prompter, m_paths.programDir, kPostool, "SelectDay", [&](auto* fn) { fn(date); },
        SiblingErrors::Quiet);
    // The date changes only when the library was called; bufferText guards against a missing
    // terminator.
    if (called)
        m_TDayE->setText(dateWithSlashes(bufferText(date, sizeof date)));
}

void TMForm105::addressClick(bool fromPostalCode) {
    if (showPendingExitMessage())
        return;
    namespace lk = project::lookup;
    char code[lk::kPostalCodeSize] = {};
    char prefecture[lk::kPrefectureSize] = {};
    char city[lk::kCitySize] = {};
    char street[lk::kStreetSize] = {};
    char wind[lk::kWindSpeedSize] = {};
    if (fromPostalCode)
        fillBuffer(code, sizeof code, project::postalCodeForLookup(maskedText(m_CodeE)));
    callSibling<lk::AddressFn>(m_prompter, m_paths.programDir, kPostool,
                               fromPostalCode ? "FindZip" : "SelectAddressKijyun",
                               [&](auto* fn) { fn(code, prefecture, city, street, wind); });
    project::AddressLookup found{bufferText(code, sizeof code),
                                 bufferText(prefecture, sizeof prefecture),
                                 bufferText(city, sizeof city), bufferText(street, sizeof street),
                                 bufferText(wind, sizeof wind)};
    ProjectInfoFields before = fields(), after = before;
    project::LookupOutcome outcome = project::applyAddressLookup(found, after);
    changeFields(before, after);
    apply(outcome);
}

void TMForm105::partyClick(int kind) {
    if (showPendingExitMessage())
        return;
    namespace lk = project::lookup;
    char code[lk::kPartyCodeSize] = {};
    char name[lk::kPartyNameSize] = {};
    // Kind 1 is passed as "1" and any other kind as "2".
    const char* kindText = kind == 1 ? "1" : "2";
    callSibling<lk::SelectDataFn>(m_prompter, m_paths.programDir, kDbtool, "SelectData",
                                  [&](auto* fn) { fn(code, name, kindText); });
    ProjectInfoFields before = fields(), after = before;
    project::LookupOutcome outcome = project::applyPartyLookup(
        kind, bufferText(code, sizeof code), bufferText(name, sizeof name), after);
    changeFields(before, after);
    apply(outcome);
}

void TMForm105::MeBClick() {
    if (showPendingExitMessage())
        return;
    // The building height must be read first; on failure the error is shown, focus goes to KaiE
    // and no lookup runs.
    auto height = project::buildingHeightForRoughness(
        toCp932(static_cast<QLineEdit*>(widgetOf(InfoField::KaiE))->text()));
    if (!height) {
        m_prompter.error(height.error());
        focusField(InfoField::KaiE);
        return;
    }
    char category[project::lookup::kRoughnessSize] = {};
    int chosen = 0;
    // A non-zero return counts as a choice for applyRoughnessLookup.
    callSibling<project::lookup::FlowSodoKubunFn>(
        m_prompter, m_paths.programDir, kPostool, "FlowSodoKubun",
        [&](auto* fn) { chosen = fn(category, *height); });
    ProjectInfoFields before = fields(), after = before;
    project::LookupOutcome outcome =
        project::applyRoughnessLookup(chosen != 0, bufferText(category, sizeof category), after);
    changeFields(before, after);
    apply(outcome);
}

void TMForm105::MenBBClick() {
    if (showPendingExitMessage())
        return;
    char category[project::lookup::kRoughnessSize] = {};
    int chosen = 0;
    callSibling<project::lookup::SelectSodoKubunFn>(m_prompter, m_paths.programDir, kPostool,
                                                    "SelectSodoKubun",
                                                    [&](auto* fn) { chosen = fn(category); });
    ProjectInfoFields before = fields(), after = before;
    project::LookupOutcome outcome =
        project::applyRoughnessLookup(chosen != 0, bufferText(category, sizeof category), after);
    changeFields(before, after);
    apply(outcome);
}

void TMForm105::addressBookClick(int kind) {
    // Without an address book function the button does nothing.
    if (showPendingExitMessage() || !m_addressBook)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<AddressBookChoice> choice = m_addressBook(kind, this);
    QApplication::restoreOverrideCursor();
    if (!choice)
        return;
    ProjectInfoFields before = fields(), after = before;
    project::LookupOutcome outcome =
        project::applyAddressBookChoice(kind, choice->code, choice->name, after);
    changeFields(before, after);
    apply(outcome);
}

void TMForm105::BHenko2Click() {
    if (showPendingExitMessage() || !m_chooseDealer)
        return;
    m_chooseDealer(this);
    // The dealer name is re-read from the project folder, so whatever the chooser changed there is
    // shown.
    m_dNameL->setText(fromCp932(project::readDealerName(m_paths.projectFolder)));
}

void TMForm105::Button1Click() {
    if (showPendingExitMessage())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fs::path program = base::resolveProgram(m_paths.programDir, "Jobfile.exe");
    std::error_code ec;
    // Without the program the case file of an earlier run is read as it is.
    if (fs::exists(program, ec))
        (void)m_processes.runAndWait(program, {"1"});
    QApplication::restoreOverrideCursor();
    // A missing case file gives a default JobfileCase, which is applied like any other result.
    std::optional<fs::path> ini = project::findFileIgnoringCase(m_paths.programDir, "Jobfile.Ini");
    project::JobfileCase found = ini ? project::readJobfileCase(*ini) : project::JobfileCase{};
    ProjectInfoFields before = fields(), after = before;
    project::LookupOutcome outcome = project::applyJobfileCase(found, after);
    changeFields(before, after);
    apply(outcome);
}

} // namespace tavel::ui
