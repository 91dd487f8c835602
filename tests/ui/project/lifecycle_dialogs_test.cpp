// The save-as dialog and the factory choice dialog under the offscreen platform.
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "base/sjis.h"
#include "project/MUnit00K.h"
#include "project/MUnit103.h"
#include "project_fakes.h"

using tavel::base::sj;
using tavel::project::Project;
using tavel::ui::TMForm00K;
using tavel::ui::TMForm103;

namespace {

// keyClicks cannot type Japanese: commit the text as an input method would.
void typeText(QWidget* widget, const QString& text) {
    // The event carries only a commit string and no preedit text, so the edit inserts it at its
    // cursor as typed input would be. sendEvent delivers it synchronously, so the text is in the
    // edit as soon as this returns.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class LifecycleDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // The name goes in through sj and the accepted name is compared with sj of the typed text, so
    // this checks the conversion both ways between the edit's QString and that form. It also
    // checks the 30-character limit and that OK with an empty edit prompts instead of accepting.
    void saveAsIsPresetAndHandsBackTheEnteredText() {
        tavel::ui::test::ScriptedPrompter prompter;
        TMForm103 dialog(sj("田中邸"), prompter);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("名前を付けて保存"));
        auto* edit = dialog.findChild<QLineEdit*>("BukenNameE");
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("田中邸"));
        QCOMPARE(edit->maxLength(), 30);

        // Without a name OK asks for one and the dialog stays.
        edit->clear();
        dialog.findChild<QPushButton*>("OkBB")->click();
        QVERIFY(dialog.isVisible());
        // The prompter has no scripted answers, so it answers by default. Only the recorded text
        // matters, and the dialog staying visible shows the click was refused.
        QCOMPARE(prompter.texts(), std::vector<std::string>{"物件名を入力して下さい。"});

        edit->setFocus();
        typeText(edit, QStringLiteral("鈴木ﾋﾞﾙ"));
        dialog.findChild<QPushButton*>("OkBB")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.enteredName(), sj("鈴木ﾋﾞﾙ"));
    }

    // The header's factory name is not one of mode 1's items, so the combo starts with nothing
    // selected (index -1). masterOpens counts calls of the callback passed to the dialog, which
    // must run only after a factory is accepted.
    void factoryChoiceKeepsTheDialogOpenUntilAFactoryIsChosen() {
        Project project;
        project.header().factoryName = sj("ナギ"); // not offered in mode 1
        tavel::ui::test::ScriptedPrompter prompter;
        int masterOpens = 0;
        TMForm00K dialog(project, 1, prompter, [&](const Project&) { ++masterOpens; });
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("工場選択"));
        auto* combo = dialog.findChild<QComboBox*>("KojoCmb");
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("ミヤビ"));
        QCOMPARE(combo->currentIndex(), -1);

        auto* ok = dialog.findChild<QPushButton*>("OkBB");
        ok->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(prompter.shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(prompter.shown[0].text),
                 QStringLiteral("工場を選択して下さい"));
        QCOMPARE(prompter.shown[0].kind, tavel::base::MessageKind::Information);
        // A refused OK must not reach the callback.
        QCOMPARE(masterOpens, 0);

        combo->setCurrentIndex(1);
        ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting writes the chosen item's text back into the project header in sj form, then
        // calls the callback exactly once.
        QCOMPARE(project.header().factoryName, sj("ミヤビ"));
        QCOMPARE(masterOpens, 1);
    }

    // With an empty factory name in the header, the dialog selects the item for the project's
    // current factory. In mode 0, number 4 shows as this item. No callback is given, and the
    // dialog is never shown, because only its initial selection is checked.
    void factoryChoicePreselectsTheCurrentFactoryWhenTheHeaderHasNone() {
        Project project;
        project.setCurrentFactory(4);
        tavel::ui::test::ScriptedPrompter prompter;
        TMForm00K dialog(project, 0, prompter, {});
        QCOMPARE(dialog.findChild<QComboBox*>("KojoCmb")->currentText(), QStringLiteral("コハク"));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test.
QTEST_MAIN(LifecycleDialogsTest)
#include "lifecycle_dialogs_test.moc"
