// Sort and arrange as the list windows run it: the pieces rewritten, the messages through the
// prompter, the wait cursor gone afterwards.
#include <QApplication>
#include <QtTest>

#include "base/clock.h"
#include "fakes.h"
#include "output/SortArrange.h"
#include "output/compile_arrange.h"
#include "project/project.h"

using namespace tavel;
using ui::test::ScriptedPrompter;

// Each test builds its own project from withTwoEqualPieces, so whatever one test changes never
// reaches the other.
class TestSortArrange : public QObject {
    Q_OBJECT

    static project::Project withTwoEqualPieces() {
        // One part in category 0 holds two identical pieces of 600 by 3000, each with quantity 2,
        // so the arrange step has a pair it can merge.
        project::Project p;
        project::PartRecord part;
        part.partName = "V0101";
        part.orderId = "ID1";
        (void)p.addPart(0, part);
        project::PanelSizeRecord piece;
        piece.width = 600;
        piece.length = 3000;
        piece.quantity = 2;
        (void)p.appendPanelSize(0, piece);
        (void)p.appendPanelSize(0, piece);
        return p;
    }

private slots:
    void rewritesThePiecesAndRestoresTheCursor() {
        project::Project p = withTwoEqualPieces();
        ScriptedPrompter prompter;
        base::FakeClock clock({2026, 12, 9, 12, 0, 0});
        const int parts[] = {0};
        // The call arranges only the parts listed in parts, here part 0 alone, and returns true
        // when the project was rewritten.
        QVERIFY(ui::sortAndArrangeMarked(p, 0, parts, prompter, clock));
        // The two equal pieces become one, and its quantity is the sum, 2 + 2 = 4.
        QCOMPARE(p.sizeCount(0), 1);
        QCOMPARE(p.panelSizesOf(0)[0].quantity, 4);
        // Both messages go through the prompter with no scripted answers.
        QCOMPARE(prompter.shown.size(), std::size_t{2});
        // No override cursor may remain once the call has returned.
        QVERIFY(!QApplication::overrideCursor());
    }

    void declinedChangesNothing() {
        project::Project p = withTwoEqualPieces();
        ScriptedPrompter prompter;
        // The first question is answered No, so the call returns false and both pieces stay as
        // they were.
        prompter.answers.push_back(base::Answer::No);
        base::FakeClock clock({2026, 12, 9, 12, 0, 0});
        const int parts[] = {0};
        QVERIFY(!ui::sortAndArrangeMarked(p, 0, parts, prompter, clock));
        QCOMPARE(p.sizeCount(0), 2);
    }
};

QTEST_MAIN(TestSortArrange)
#include "SortArrange_test.moc"
