// What the part entry window tests share: a program folder that links the sample catalogue and
// master database (and a fake Netlink), a project of factory アサギ, the master tables, and
// keyboard helpers that act on the widget in focus.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "base/clock.h"
#include "base/sjis.h"
#include "fakes.h"
#include "partentry/PartEntryWindows.h"
#include "project/master_db.h"
#include "project/project.h"

namespace tavel::ui::test {

namespace fs = std::filesystem;

// The sample installation seen through links, so that MKaze.Ini lands in a folder of the test.
class ProgramFolder {
public:
    ProgramFolder() {
        for (const auto& entry : fs::directory_iterator(TAVEL_TEST_PROGRAM_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".so") || name == "MKaze.Ini")
                continue;
            fs::create_symlink(entry.path(), m_folder.path() / name);
        }
        fs::create_symlink(fs::path(TAVEL_PARTENTRY_FAKE_DIR) / "Netlink.so",
                           m_folder.path() / "Netlink.so");
    }
    const fs::path& path() const { return m_folder.path(); }

private:
    TempFolder m_folder;
};

struct EntryFixture {
    EntryFixture() {
        project::ProjectHeader& h = project.header();
        h.projectName = base::sj("テスト邸");
        h.deliveryPlace = base::sj("東京都");
        h.baseWindSpeed = "34";
        h.surfaceRoughness = "3";
        h.buildingHeight = "12";
        h.factoryName = base::sj("アサギ");
        h.autoLoadCalculation = "1";
        project.setFolderName(h.projectName);
        if (!master.open(program.path(), 1, 1))
            qFatal("no master database in %s", program.path().c_str());
    }

    PartEntryContext context() {
        return PartEntryContext{project, master,         prompter,
                                clock,   program.path(), projectFolder.path()};
    }

    ProgramFolder program;
    TempFolder projectFolder;
    project::Project project;
    project::MasterDb master;
    ScriptedPrompter prompter;
    base::FakeClock clock{{2026, 3, 7, 10, 0, 0}};
};

template <typename T = QWidget> T* child(QWidget* window, const char* name) {
    T* widget = window->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

inline void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The component in focus; the edit part of a list stands for its list.
inline QString focused() {
    QWidget* w = QApplication::focusWidget();
    if (w && w->objectName().isEmpty() && w->parentWidget() &&
        qobject_cast<QComboBox*>(w->parentWidget()))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

inline void key(Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k);
    settle();
}

inline void enter() {
    key(Qt::Key_Return);
}

// Types ASCII as key clicks into the widget in focus.
inline void typeKeys(const char* text) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
    settle();
}

// Japanese text through the input method, as the platform delivers it.
inline void typeText(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
    settle();
}

// Runs fn on the next modal window other than `below` once it is shown.
inline void whenModal(QWidget* below, std::function<void(QWidget*)> fn) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, below, fn] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == below || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        fn(modal);
    });
    timer->start(10);
}

} // namespace tavel::ui::test
