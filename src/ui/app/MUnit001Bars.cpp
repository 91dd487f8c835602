// TMForm001: the three tool bars and the left bar, every button wired to KorviSBClick.
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MUnit001.h"
#include "platform/widgets.h"

namespace tavel::ui {

// Each button made here sends its click to KorviSBClick, which dispatches on the tag, and joins
// m_commandButtons so that updateCommandStates can enable it by that tag.
QToolButton* TMForm001::commandButton(QWidget* parent, const char* name, const char* text,
                                      int tag) {
    auto* button = tagged(named(new QToolButton(parent), name), tag);
    button->setText(QString::fromUtf8(text));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(56);
    connect(button, &QToolButton::clicked, this, &TMForm001::KorviSBClick);
    m_commandButtons << button;
    return button;
}

namespace {

// A row of buttons inside a tool bar, like the pages of a page scroller.
QWidget* pageScroller(QToolBar* bar, const char* name) {
    // The page gets its own QHBoxLayout, and callers reach that row through page->layout() to add
    // their buttons.
    auto* page = named(new QWidget(bar), name);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(2);
    bar->addWidget(page);
    return page;
}

QToolBar* makeBar(QWidget* parent, const char* name) {
    auto* bar = named(new QToolBar(parent), name);
    bar->setMovable(false);
    bar->setFloatable(false);
    return bar;
}

} // namespace

// The array order matters: m_toolBars[0] is tool bar 1, the one showProjectStatus shows when a
// project has just been opened.
void TMForm001::buildToolBars() {
    m_toolBars = {buildToolBar1(), buildToolBar2(), buildToolBar3()};
    for (QToolBar* bar : m_toolBars) {
        addToolBar(Qt::TopToolBarArea, bar);
        // A break after each bar puts the next one on a row of its own, so the three bars stack
        // rather than share a row.
        addToolBarBreak(Qt::TopToolBarArea);
        // Every bar starts hidden; firstShow hides them again and showOnly later shows a single
        // one.
        bar->hide();
    }
}

QToolBar* TMForm001::buildToolBar1() {
    QToolBar* bar = makeBar(this, "ToolBar1");
    QWidget* work = pageScroller(bar, "PageScroller1");
    struct B {
        const char* name;
        const char* text;
        int tag;
    };
    for (const B& b :
         {B{"SinkiSB", "新規", 100}, B{"SpeedButton1", "開く", 101}, B{"HozonSB", "保存", 102},
          B{"SpeedButton2", "取込", 103}, B{"POutSB", "印刷", 104}, B{"BukenSB", "物件", 106},
          B{"DairiSB", "代理店", 107}}) {
        // m_buttons is keyed by tag: bar 1 holds 100–104 and 106–113, while 105 lives on bar 2.
        m_buttons[b.tag] = commandButton(work, b.name, b.text, b.tag);
        work->layout()->addWidget(m_buttons[b.tag]);
    }
    QWidget* categories = pageScroller(bar, "PageScroller2");
    // Without auto-fill the palette's Window colour is not painted, and the category row would not
    // get its green background.
    categories->setAutoFillBackground(true);
    QPalette palette = categories->palette();
    palette.setColor(QPalette::Window, QColor(0xC8, 0xE6, 0xC8));
    categories->setPalette(palette);
    for (const B& b :
         {B{"PanelSB", "ﾊﾟﾈﾙ", 108}, B{"JobiSB", "50mm", 109}, B{"AceSB", "35mm", 110},
          B{"CorSB", "ｺｰﾅｰ", 111}, B{"KanaSB", "金/他", 112}, B{"SpeedButton4", "整列", 113}}) {
        m_buttons[b.tag] = commandButton(categories, b.name, b.text, b.tag);
        categories->layout()->addWidget(m_buttons[b.tag]);
    }
    return bar;
}

QToolBar* TMForm001::buildToolBar2() {
    QToolBar* bar = makeBar(this, "ToolBar2");
    auto add = [&](const char* name, const char* text, int tag) {
        QToolButton* b = commandButton(bar, name, text, tag);
        bar->addWidget(b);
        return b;
    };
    m_buttons[200] = add("TusinSB", "発注", 200);
    m_buttons[201] = add("UkeSB", "ﾈｯﾄ", 201);
    m_buttons[204] = add("SinJyohouSB", "Web変更", 204);
    m_buttons[203] = add("LogsViewSB", "履歴", 203);
    // "ﾒｰﾙ" has no command of its own.
    m_chuSB = named(new QToolButton(bar), "ChuSB");
    m_chuSB->setText(QStringLiteral("ﾒｰﾙ"));
    bar->addWidget(m_chuSB);
    m_buttons[202] = add("SpeedButton5", "受付", 202);
    m_buttons[105] = add("SpeedButton8", "金額", 105);
    // A tool bar hides a widget through its action.
    for (QToolButton* hidden : {m_buttons[204], m_chuSB, m_buttons[105]})
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == hidden)
                a->setVisible(false);
    return bar;
}

QToolBar* TMForm001::buildToolBar3() {
    QToolBar* bar = makeBar(this, "ToolBar3");
    m_buttons[301] = commandButton(bar, "SpeedButton11", "ＰＣ設定", 301);
    m_buttons[300] = commandButton(bar, "SpeedButton13", "動作環境", 300);
    m_buttons[302] = commandButton(bar, "SpeedButton10", "単価", 302);
    bar->addWidget(m_buttons[301]);
    // The same hiding through the returned action: the bar shows ＰＣ設定 and 単価, with 動作環境 (300)
    // present but invisible.
    bar->addWidget(m_buttons[300])->setVisible(false);
    bar->addWidget(m_buttons[302]);
    return bar;
}

void TMForm001::buildLeftBar() {
    auto* scroll = named(new QScrollArea(this), "ScrollBox1");
    auto* inside = new QWidget(scroll);
    auto* column = new QVBoxLayout(inside);
    struct B {
        const char* name;
        const char* text;
        int tag;
    };
    for (const B& b : {B{"KorviSB", "注文編集", 1}, B{"KorviNetSB", "KORVIネット", 2},
                       B{"PcEditSB", "環境設定", 3}, B{"CloseSB", "おわる", 4},
                       B{"SpeedButton6", "案件管理", 0}, B{"SpeedButton7", "Web変更", 204}}) {
        QToolButton* button = commandButton(inside, b.name, b.text, b.tag);
        column->addWidget(button);
        // The three modes: the button of the mode in use stays down.
        if (b.tag >= 1 && b.tag <= 3) {
            button->setCheckable(true);
            m_modeButtons[b.tag - 1] = button;
        }
    }
    m_dateL = named(new QLabel(inside), "DateL");
    m_verL = named(new QLabel(inside), "VerL");
    // With the filter installed, eventFilter catches the mouse release on the version label, opens
    // the version window and consumes the event.
    m_verL->installEventFilter(this);
    column->addWidget(m_dateL);
    column->addWidget(m_verL);
    column->addStretch();
    scroll->setWidget(inside);
    scroll->setWidgetResizable(true);
    // The width is fixed at the column's preferred width plus 24, so the left bar keeps its size
    // when the main window is resized.
    scroll->setFixedWidth(inside->sizeHint().width() + 24);
    // The left bar is offered: without it the project work (tool bar 1) could not be reached.
    auto* dock = named(new QDockWidget(this), "LeftBar");
    // With no dock features and an empty title-bar widget, the user cannot close, move or float
    // the left bar, and it shows no title.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setWidget(scroll);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
}

} // namespace tavel::ui
