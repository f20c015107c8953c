// The lines panel inside the bank-movements screen: a saved cheque modified with keys, one
// of its lines distributed by cost centre and saved through the screen's save, whose rows
// are the distribution's shares; and a line the check refuses stops the save.
#include "formas/banks/movements/MovementsFixture.h"
#include "Screenshots.h"

#include "clases/maintenance/cmgmantedetalle.h"
#include "formas/banks/lines/BankLinesPanel.h"
#include "formas/banks/movements/bafpmovban.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the whole screen with mouse clicks and key presses, so the grid, the lines panel and the
// save run together. A test puts a cheque into the database, opens the screen, presses Modify,
// edits a line through the cell helpers and presses Save. It then checks both the screen's line
// cursor and the rows of badetadocu. The window has to be active before keys are sent, because
// they go to whichever widget has the focus.
class BankLinesScreenTest : public MovementsTest {
protected:
    // A failed open is only a non-fatal expectation here and still returns null, so each caller
    // asserts the pointer before using it.
    bafpmovban* open() {
        auto* s = openFromMenu<bafpmovban>(QStringLiteral("bafpmovban"));
        EXPECT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
        if (s) QApplication::setActiveWindow(s);
        return s;
    }
    static void click(bafpmovban& s, int button) { QTest::mouseClick(s.grp()->button(button), Qt::LeftButton); }
    // Compares with the account as the line cursor holds it, without dashes ("550101", not
    // "5-501-01"). Gives the first match, or -1 when no line has the account.
    static int rowOf(bafpmovban& s, const QString& account) {
        for (int r = 0; r < s.lines().rowCount(); ++r)
            if (s.lines().value(r, QStringLiteral("ccuentacon")).toString() == account) return r;
        return -1;
    }
    static void clickCell(bafpmovban& s, int row, const char* field) {
        BankLinesGrid* g = s.linesPanel()->grid();
        const QModelIndex i = g->rows()->index(row, g->columnOf(QString::fromLatin1(field)));
        // Scrolled into view first: the rectangle of a hidden cell lies outside the viewport and
        // the click would miss it.
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }
    // The focus is looked up again for each character, since the first key opens the cell's editor
    // and the rest must go there. Some widget must already have the focus, so click a cell first.
    static void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(*c)));
    }
};

TEST_P(BankLinesScreenTest, DistributedLineSavedAsItsShares) {
    exec("UPDATE bactasbanc SET ccuentasob = '1-101-01', csobregira = 'S', nsaldactu = 1000, ctipasient = ''");
    addDocument("1", "CKS", 5, "100.00", true, QStringLiteral("FAC-9"));
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    // The distribution dialog answers 60 % and 40 % as the journal-entry area's dialog leaves them.
    int asked = 0;
    // The answer is the name of a session cursor holding the shares; an empty name means the line
    // is not distributed. The callback refers to locals of this test, so it may run only while the
    // test body does.
    s->linesPanel()->setDialogs({[&](const QString& account, const Decimal&) {
                                     ++asked;
                                     if (account != u"5-501-01") return QString();
                                     Cursor& set = s->session().cursor(QStringLiteral("curdisbanco"));
                                     set.reset({QStringLiteral("ccuentadis"), QStringLiteral("cdescripci"),
                                                QStringLiteral("nporcentaj"), QStringLiteral("ntipodistr")});
                                     // The last value, 1, makes the shares percentages: 60 and 40
                                     // of the 100.00 line are saved as 60.00 and 40.00.
                                     set.append({QStringLiteral("5-501-01"), QStringLiteral("Gastos"), Decimal(60), 1});
                                     set.append({QStringLiteral("2-110-03"), QStringLiteral("Impuestos"), Decimal(40), 1});
                                     return QStringLiteral("curdisbanco");
                                 },
                                 {}});
    click(*s, MaintenanceGroup::Modify);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    // The row number stays good for the whole edit: the same account is typed again and no line is
    // added or removed.
    const int expense = rowOf(*s, QStringLiteral("550101"));
    ASSERT_GE(expense, 0);
    EXPECT_EQ(rowOf(*s, QStringLiteral("110101")), 0) << "the bank line first";
    clickCell(*s, expense, "ccuentacon");
    type("550101");
    // Enter closes the editor and looks the account up, which asks for the distribution; the
    // cursor name answered is kept in the line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(s->lines().value(expense, QStringLiteral("cnombrcurs")).toString(), "curdisbanco");
    // The reference is typed as stored, without the cheque number the grid shows beside it.
    clickCell(*s, expense, "crefemostr");
    // F2 opens the editor on the stored text and End moves behind it, so "A" is appended and FAC-9
    // becomes FAC-9A.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    type("A");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(s->lines().value(expense, QStringLiteral("cdocurefer")).toString(), "FAC-9A");
    saveScreenshot(s, QStringLiteral("bafpmovban_lines"));
    click(*s, MaintenanceGroup::Save);
    // A save that succeeds returns the screen to Browse; otherwise the dialog texts show why it
    // stopped.
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_GE(asked, 1);
    Cursor rows;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi, cdocurefer FROM badetadocu"
                                           " WHERE cctabancar = '1' AND nnumdocume = 5 ORDER BY nmontomovi DESC, ccuentacon"),
                            {}, &rows));
    QStringList got;
    for (int r = 0; r < rows.rowCount(); ++r)
        got << rows.value(r, 0).toString() + u' ' + rows.value(r, 1).toString() + u' ' + rows.value(r, 2).toDecimal().toString(2) + u' '
                   + rows.value(r, 3).toString().trimmed();
    // Both shares carry the edited line's reference, while the bank line keeps its own, with the
    // document's type, number and account.
    EXPECT_EQ(got, (QStringList{"1-101-01 CR 100.00 CKS-5, Cta.: 1", "5-501-01 DB 60.00 FAC-9A", "2-110-03 DB 40.00 FAC-9A"}));
    // Shown again: the shares are the document's lines now.
    EXPECT_EQ(s->lines().rowCount(), 3);
}

TEST_P(BankLinesScreenTest, LineCheckStopsTheSave) {
    exec("UPDATE bactasbanc SET ccuentasob = '1-101-01', csobregira = 'S', nsaldactu = 1000, ctipasient = ''");
    addDocument("1", "CKS", 5, "100.00", true, QStringLiteral("FAC-9"));
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    // With no dialogs set, leaving the account cell cannot distribute the line, so only the line
    // check decides the outcome.
    s->linesPanel()->setDialogs({});
    click(*s, MaintenanceGroup::Modify);
    const int expense = rowOf(*s, QStringLiteral("550101"));
    ASSERT_GE(expense, 0);
    clickCell(*s, expense, "ccuentacon");
    type("999999");   // not in the chart; leaving the cell opens no search
    // Clicking another cell of the line leaves the account cell and triggers the lookup; the empty
    // description shows the account was not found.
    clickCell(*s, expense, "cdetalleli");
    EXPECT_EQ(s->lines().value(expense, QStringLiteral("cdescripci")).toString(), "");
    click(*s, MaintenanceGroup::Save);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("Inconsistencia al ingresar Detalles en el Movimiento")));
    // The stored line still has its former account, exactly once, so the refused edit did not
    // reach the table.
    EXPECT_EQ(number("SELECT COUNT(*) FROM badetadocu WHERE nnumdocume = 5 AND ccuentacon = '5-501-01'"), 1);
}

VELNOR_DB_TEST_SUITE(BankLinesScreenTest);

}  // namespace
