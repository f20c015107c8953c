// The benefit availability, the loan comment and the salary data on both engines: the
// uses counted up to the last second of a period, the comment stored as typed only with
// the right and on a loan with a balance, with its audit line, and the forms as the user
// reaches them from the inquiry.
#include "AvailabilityFixture.h"

#include "clases/controls/txtdetalle.h"
#include "clases/grid/CursorGrid.h"
#include "formas/members/MembersScreens.h"
#include "formas/members/inquiry/availability/BenefitAvailability.h"
#include "formas/members/inquiry/availability/FrmformDatos.h"
#include "formas/members/inquiry/availability/Frmcomentario.h"
#include "formas/members/inquiry/availability/InquiryMemberForms.h"
#include "formas/members/inquiry/availability/LoanComment.h"
#include "formas/members/inquiry/availability/frmDispoBenef.h"
#include "support/Screenshots.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace benefits;

namespace {

// Keys as typed, accented letters included (sent with their text, as a keyboard layout does).
void typeKeys(QWidget* box, const QString& text) {
    // In "llamó" the plain letters go through keyClick, and ó, above 127, is sent as an unknown
    // key carrying its text. The loop walks UTF-16 units, so a character outside the basic plane
    // would arrive as two separate halves.
    for (QChar ch : text) {
        if (ch.unicode() < 128) QTest::keyClick(box, ch.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// The rows place uses of one benefit exactly on the edges of two adjoining half-year periods, so
// an error of one second in either bound changes the expected totals. Loans are added by each
// test, because the comment cases need different balances.
class BenefitCommentSalaryTest : public AvailabilityTest {
protected:
    void SetUp() override {
        AvailabilityTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert(QStringLiteral("asbenefaso"), {{QStringLiteral("ccodibenef"), QStringLiteral("B1")}, {QStringLiteral("cdescbenef"), QStringLiteral("Óptica")},
                                              {QStringLiteral("caplicacre"), QStringLiteral("S")}});
        // With caplicacre at N, B2 must stay out of readBenefits(), which is why the first test
        // expects a single benefit.
        insert(QStringLiteral("asbenefaso"), {{QStringLiteral("ccodibenef"), QStringLiteral("B2")}, {QStringLiteral("cdescbenef"), QStringLiteral("Becas")},
                                              {QStringLiteral("caplicacre"), QStringLiteral("N")}});
        period("B1", QDate(2026, 1, 1), QDate(2026, 6, 30), "50000");
        period("B1", QDate(2026, 7, 1), QDate(2026, 12, 31), "60000");
        // The uses only store the code P1; the provider name expected in cnomprovee comes from
        // this row.
        insert(QStringLiteral("cpprovedor"), {{QStringLiteral("ccodprovee"), QStringLiteral("P1")}, {QStringLiteral("ccompania"), QStringLiteral("Lentes del Valle")}});
        // The first instant of the period must count as well. With the next use the first period
        // adds up to 10000 + 2500.50 = 12500.50, and 50000 - 12500.50 leaves 37499.50.
        use("OP1", QDateTime(QDate(2026, 1, 1), QTime(0, 0)), "10000");
        use("OP1", QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59)), "2500.50");   // the last second: counted
        use("OP2", QDateTime(QDate(2026, 7, 1), QTime(0, 0)), "7000");            // the next period's
    }
    void period(const char* benefit, QDate from, QDate to, const char* amount) {
        // Both bounds are stored at midnight, so the end of the first period is 30 June 00:00:00.
        // A use at 23:59:59 that day is later than the stored value, and a plain comparison with
        // dfinperiod would miss it.
        insert(QStringLiteral("asbeneperi"), {{QStringLiteral("ccodibenef"), QString::fromLatin1(benefit)},
                                              {QStringLiteral("diniperiod"), QDateTime(from, QTime(0, 0))},
                                              {QStringLiteral("dfinperiod"), QDateTime(to, QTime(0, 0))},
                                              {QStringLiteral("nmontobene"), dec(amount)}});
    }
    // Member, benefit and provider are fixed to A1, B1 and P1, and the reference derives from the
    // operation, so both uses of OP1 carry R-OP1.
    void use(const char* operation, const QDateTime& at, const char* amount) {
        insert(QStringLiteral("crmovibene"), {{QStringLiteral("cnumoperac"), QString::fromLatin1(operation)},
                                              {QStringLiteral("dfechamovi"), at},
                                              {QStringLiteral("cnumrefere"), QStringLiteral("R-") + QString::fromLatin1(operation)},
                                              {QStringLiteral("nmontoutil"), dec(amount)},
                                              {QStringLiteral("ccodprovee"), QStringLiteral("P1")},
                                              {QStringLiteral("ccodibenef"), QStringLiteral("B1")},
                                              {QStringLiteral("cidasociad"), QStringLiteral("A1")}});
    }
    // The balance decides whether a comment can be saved on the loan: above zero it can, at zero
    // it is refused. The comment is read as UTF-8 so that accented text survives.
    void commentLoan(const char* operation, const char* balance, const char* comment) {
        insert(QStringLiteral("crprestamo"), {{QStringLiteral("cnumoperac"), QString::fromLatin1(operation)},
                                              {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("nsaldocred"), dec(balance)},
                                              {QStringLiteral("ccomentari"), QString::fromUtf8(comment)}});
    }
    // Reads the table directly and does not trim, so blanks left around a saved comment would show
    // up in the comparison.
    QString commentOf(const char* operation) {
        return conn().scalar(QStringLiteral("SELECT ccomentari FROM crprestamo WHERE cnumoperac = ?"), {QString::fromLatin1(operation)}).toString();
    }
};

TEST_P(BenefitCommentSalaryTest, UsesOfAPeriodUpToItsLastSecond) {
    BenefitAvailability b(conn());
    Cursor list, periods, uses;
    b.readBenefits(list);
    ASSERT_EQ(list.rowCount(), 1);
    // The code is in the second column of the list; it is trimmed because a fixed-width column may
    // come back padded.
    EXPECT_EQ(list.value(0, 1).toString().trimmed(), "B1");
    b.readPeriods(QStringLiteral("B1"), periods);
    ASSERT_EQ(periods.rowCount(), 2);
    EXPECT_EQ(periods.value(0, QStringLiteral("Periodo")).toString(), "01/01/2026-30/06/2026");
    // The fourth argument is a row of `periods`, not a period code, so the cursor passed must be
    // the one readPeriods() filled for the same benefit. The call fills `uses` and returns the
    // totals.
    PeriodFigures f = b.readUses(QStringLiteral("A1"), QStringLiteral("B1"), periods, 0, uses);
    EXPECT_EQ(uses.rowCount(), 2);
    EXPECT_EQ(uses.value(1, QStringLiteral("cnomprovee")).toString(), "Lentes del Valle");
    EXPECT_EQ(f.benefit, dec("50000"));
    EXPECT_EQ(f.used, dec("12500.50"));
    EXPECT_EQ(f.net, dec("37499.50"));
    f = b.readUses(QStringLiteral("A1"), QStringLiteral("B1"), periods, 1, uses);
    // The use at 1 July 00:00:00 belongs to this period alone: it was absent from the 12500.50
    // above and is the whole 7000 here.
    EXPECT_EQ(f.used, dec("7000"));
    // Another member's period without uses: nothing used, all left.
    f = b.readUses(QStringLiteral("B9"), QStringLiteral("B1"), periods, 1, uses);
    // The same cursor held a row from the previous call, so this also proves that readUses()
    // clears old rows when it finds none.
    EXPECT_TRUE(uses.isEmpty());
    EXPECT_EQ(f.net, dec("60000"));
}

TEST_P(BenefitCommentSalaryTest, CommentSavedAsTypedOnlyWithTheRightAndABalance) {
    // Outer blanks, double quotes, an apostrophe, a semicolon and accented letters in one text:
    // any of them would be lost or break the statement if the comment were pasted into the SQL or
    // passed through a narrower encoding.
    const QString typed = QString::fromUtf8("  Cliente dijo \"pagará\" el 5 d'abril; ñandú  ");
    commentLoan("OP1", "500", "antes");
    commentLoan("OP0", "0", "cancelado");
    // Without the right to modify on the inquiry's option: refused and audited.
    EXPECT_EQ(loancomment::save(conn(), QStringLiteral("OP1"), typed, QStringLiteral("asfpconaso")), loancomment::Outcome::NoRight);
    EXPECT_EQ(commentOf("OP1"), "antes");
    // A refusal leaves an audit line of its own naming the screen, while the comment stays as it
    // was.
    EXPECT_EQ(auditLines("20"), "/asfpconaso");
    // Right 3 alone has to be enough for save(); no other right is granted for this option.
    grantRights(QStringLiteral("ANA"), QString::fromLatin1(members::kOptionMemberInquiry), {3});
    EXPECT_EQ(loancomment::save(conn(), QStringLiteral("OP1"), typed, QStringLiteral("asfpconaso")), loancomment::Outcome::Saved);
    // Only the outer blanks are dropped; quotes, semicolon and inner spacing are kept as typed.
    EXPECT_EQ(commentOf("OP1"), typed.trimmed());
    // The audit line keeps the previous comment beside the new one. The member A1 is not an
    // argument of save(), so it has to come from the loan itself.
    EXPECT_EQ(rows(QStringLiteral("gebitacora WHERE caccioneje = '2'"), QStringLiteral("cidasociad, cvaloranter, cdetallesi")),
              QStringLiteral("A1/antes/") + typed.trimmed());
    // Balance 0, or an unknown loan: nothing changes and it is said.
    for (const char* operation : {"OP0", "NOPE"})
        EXPECT_EQ(loancomment::save(conn(), QString::fromLatin1(operation), QStringLiteral("x"), QStringLiteral("asfpconaso")),
                  loancomment::Outcome::NotSaved);
    EXPECT_EQ(commentOf("OP0"), "cancelado");
    // Still the single line of the successful save: attempts that end in NotSaved must not write a
    // change to the audit.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '2'")).toInt(), 1);
    // Longer text is cut, not rejected: 300 characters become 240.
    EXPECT_EQ(loancomment::stored(QString(300, u'a')).size(), 240);
}

TEST_P(BenefitCommentSalaryTest, TheFormsFromTheInquiry) {
    client("0302");
    // These values are written before the inquiry opens and are the ones the salary form must show
    // further down, with cvaliembar S selecting the optSi button.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET nsalarione = 350000, nmontoemba = 1200, cvaliembar = 'S' WHERE cidasociad = 'A1'")));
    auto inquiry = inquiryOnAna();
    ASSERT_TRUE(inquiry->isVisible()) << dialogs.texts().join(u'|').toStdString();
    dialogs.clear();

    // The benefits: chosen with the keys in both pickers.
    QTest::mouseClick(inquiry->findChild<QPushButton*>(QStringLiteral("cmdDispoBenef")), Qt::LeftButton);
    auto* benefits = inquiry::groupMember<frmDispoBenef>(inquiry->group(), QStringLiteral("frmDispoBenef"));
    ASSERT_TRUE(benefits && benefits->isVisible()) << dialogs.texts().join(u'|').toStdString();
    // Periods depend on the benefit, so their picker stays disabled until one is chosen. Both
    // pickers start with nothing selected, and a first Down key takes the first entry.
    EXPECT_FALSE(benefits->periodsBox()->isEnabled());
    QTest::keyClick(benefits->benefitsBox(), Qt::Key_Down);
    ASSERT_TRUE(benefits->periodsBox()->isEnabled());
    QTest::keyClick(benefits->periodsBox(), Qt::Key_Down);
    // The figures match those of the direct readUses() test for the first period, which ties the
    // form to the same calculation.
    EXPECT_EQ(benefits->box("txtMontoUtil")->value(), dec("12500.50"));
    EXPECT_EQ(benefits->box("txtDispoNeto")->value(), dec("37499.50"));
    EXPECT_EQ(benefits->grid()->rows()->rowCount(), 2);
    saveScreenshot(benefits, QStringLiteral("frmDispoBenef"));
    QTest::mouseClick(benefits->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);
    EXPECT_TRUE(inquiry->isEnabled());
    // A second showing starts empty.
    QTest::mouseClick(inquiry->findChild<QPushButton*>(QStringLiteral("cmdDispoBenef")), Qt::LeftButton);
    // The group keeps the same form object between showings, as the unchanged pointer shows, so
    // the form itself has to reset its pickers, grid and amounts or the last member's figures
    // would reappear.
    EXPECT_EQ(benefits->benefitsBox()->currentIndex(), -1);
    EXPECT_EQ(benefits->grid()->rows()->rowCount(), 0);
    EXPECT_TRUE(benefits->box("txtnMontoBene")->value().isZero());
    QTest::mouseClick(benefits->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);

    // Client 0302's salary data in place of the main form.
    QWidget* options = inquiry->findChild<QWidget*>(QStringLiteral("cmgOpciones"));
    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("Command21")), Qt::LeftButton);
    auto* salary = inquiry::groupMember<FrmformDatos>(inquiry->group(), QStringLiteral("FrmformDatos"));
    ASSERT_TRUE(salary && salary->isVisible());
    // The salary form replaces the inquiry on screen, and its exit button has to bring the inquiry
    // back, as checked after the click.
    EXPECT_FALSE(inquiry->isVisible());
    EXPECT_EQ(salary->findChild<txtdetalle*>(QStringLiteral("nsalarione"))->value(), dec("350000"));
    EXPECT_EQ(salary->findChild<txtdetalle*>(QStringLiteral("nmontoemba"))->value(), dec("1200"));
    EXPECT_TRUE(salary->findChild<QRadioButton*>(QStringLiteral("optSi"))->isChecked());
    saveScreenshot(salary, QStringLiteral("FrmformDatos"));
    QTest::mouseClick(salary->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);
    EXPECT_TRUE(inquiry->isVisible());

    // The comment, as the credit detail opens it: typed, confirmed, saved, detail reloaded.
    commentLoan("OP7", "900", "viejo");
    grantRights(QStringLiteral("ANA"), QString::fromLatin1(members::kOptionMemberInquiry), {3});
    // A plain widget is enough to play the credit detail, because the comment form only hides it,
    // shows it again and reports through the callback.
    QWidget detail;
    detail.show();
    int reloads = 0;
    // The text passed in has blanks around it and must appear trimmed in the box. The callback
    // counts reloads, which should happen only after a successful save.
    inquiry::editLoanComment(*inquiry, &detail, QStringLiteral("OP7"), QStringLiteral(" viejo "), [&] { ++reloads; });
    auto* comment = inquiry::groupMember<Frmcomentario>(inquiry->group(), QStringLiteral("Frmcomentario"));
    ASSERT_TRUE(comment && comment->isVisible());
    EXPECT_FALSE(detail.isVisible());
    EXPECT_EQ(comment->comment()->text(), "viejo");
    comment->comment()->setFocus();
    // Selecting the old text makes the first key replace it; otherwise the new comment would be
    // added to "viejo".
    comment->comment()->selectAll();
    typeKeys(comment->comment(), QString::fromUtf8("llamó el 'martes'"));
    saveScreenshot(comment, QStringLiteral("Frmcomentario"));
    // The answer is queued before the click because the confirmation is asked while the click is
    // being handled.
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(comment->findChild<QPushButton*>(QStringLiteral("cmdejecutar")), Qt::LeftButton);
    // The whole list is compared, so any other dialog since the clear() at the start of the test
    // would fail here too.
    EXPECT_EQ(dialogs.texts(), (QStringList{"Realmente desea realizar el proceso", "Los Datos se Guardaron Correctamente"}));
    EXPECT_EQ(commentOf("OP7"), QString::fromUtf8("llamó el 'martes'"));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(detail.isVisible());
    EXPECT_FALSE(comment->isVisible());
    // On a settled loan it says it did not save and stays.
    commentLoan("OP8", "0", "");
    // The same form is used again for another loan, so the box must start from this call's empty
    // comment and not from the text saved on OP7.
    inquiry::editLoanComment(*inquiry, &detail, QStringLiteral("OP8"), {}, [&] { ++reloads; });
    QTest::keyClicks(comment->comment(), QStringLiteral("nada"));
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(comment->findChild<QPushButton*>(QStringLiteral("cmdejecutar")), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "No se Guardaron Correctamente los Datos");
    // After a failed save the form stays open with the text still in it, so what was typed is not
    // lost; only the exit button returns to the detail.
    EXPECT_TRUE(comment->isVisible());
    QTest::mouseClick(comment->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);
    EXPECT_TRUE(detail.isVisible());
    // Neither the failed save nor leaving by the exit button may reload the detail, so the count
    // is still the one from OP7.
    EXPECT_EQ(reloads, 1);
}

VELNOR_DB_TEST_SUITE(BenefitCommentSalaryTest);

}  // namespace
