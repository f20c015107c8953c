// The guarantee lists on both engines: the loans the member guarantees with the
// applications in study, the cancelled-loans box, the covered amounts by line and for
// client 0287, the deductions mark per person, the counts, the debtors' arrears and the
// charges per instalment; then both lists as the user opens and prints them.
#include "AvailabilityFixture.h"

#include "clases/controls/TransientNotice.h"
#include "clases/forms/FormGroup.h"
#include "clases/grid/CursorGrid.h"
#include "formas/members/inquiry/asfpconaso.h"
#include "formas/members/inquiry/availability/GuaranteeListForm.h"
#include "formas/members/inquiry/availability/GuarantorLists.h"
#include "formas/members/inquiry/availability/InquiryMemberForms.h"
#include "formas/members/inquiry/frmbuscaasociad.h"
#include "clases/print/param_impresion.h"
#include "support/PdfRecorder.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace guarantees;

namespace {

// Each test starts from the same small set of loans, guarantees and applications, calls one of the
// two list methods or opens its form, and compares the resulting cursor row by row. A1 is the
// guarantor under study, B1 the debtor with a member record, while ZZ and C1 appear in loans and
// guarantees without one. The expected strings depend on these amounts, so changing one in SetUp
// means recalculating the rows in several tests.
class GuarantorListsTest : public AvailabilityTest {
protected:
    void SetUp() override {
        AvailabilityTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so
        // without this check the inserts below would still run against a database that may not be
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        member(QStringLiteral("B1"), QStringLiteral("MORA ROJAS LUIS"));
        line("L1", "N", {{QStringLiteral("cdispfiado"), QStringLiteral("S")}});
        line("L2", "N");
        insert(QStringLiteral("crcodgesti"), {{QStringLiteral("ccodigoges"), QStringLiteral("0007")},
                                              {QStringLiteral("cdetagesti"), QStringLiteral("Cobro judicial")}});
        // B1's loans that A1 guarantees: one on a partial-guarantee line, one settled, and
        // one of a debtor without a member record.
        loanOf("OP1", "B1", "L1", "9000", "300", {{QStringLiteral("ccodigoges"), QStringLiteral("0007")}});
        // Balance 0 makes this the settled loan: it is absent from A1's list unless the cancelled
        // loans are asked for, and absent from the list of B1's guarantors.
        loanOf("OP2", "B1", "L2", "0", "100");
        // ZZ has no member row, so the list must keep the loan with an empty name instead of
        // dropping it.
        loanOf("OP3", "ZZ", "L2", "4000", "200");
        guarantee("OP1", "A1", "I", "3000", "100", "0");
        guarantee("OP1", "C1", "I", "6000", "200", "0");
        guarantee("OP2", "A1", "I", "0", "0", "0");
        // The only guarantee with a deduction above zero. The mark belongs to the person and not
        // to the loan: these 25 also put S on A1's row for OP1, where his own deduction is 0.
        guarantee("OP3", "A1", "E", "1000", "50", "25");
        // An application in study of B1 that A1 and C1 guarantee, and one not in study.
        application("S1", "B1", 1, "5000", "4500", "150");
        // Status 2 keeps S2 out of the list with or without the cancelled loans, although A1
        // guarantees it just as he does S1.
        application("S2", "B1", 2, "7000", "7000", "250");
        insert(QStringLiteral("crgarfisol"), {{QStringLiteral("cnumsolici"), QStringLiteral("S1")}, {QStringLiteral("cidasociad"), QStringLiteral("A1")}});
        // The second guarantor of S1, which makes its guarantor count 2.
        insert(QStringLiteral("crgarfisol"), {{QStringLiteral("cnumsolici"), QStringLiteral("S1")}, {QStringLiteral("cidasociad"), QStringLiteral("C1")}});
        insert(QStringLiteral("crgarfisol"), {{QStringLiteral("cnumsolici"), QStringLiteral("S2")}, {QStringLiteral("cidasociad"), QStringLiteral("A1")}});
    }
    // The approved amount, number of instalments and formalisation date are the same for each loan
    // because no test here compares them. Balance and instalment are the loan's own figures, to be
    // told apart from the guarantor's part that guarantee() stores.
    void loanOf(const char* operation, const char* debtor, const char* lineCode, const char* balance, const char* instalment,
                std::vector<std::pair<QString, Value>> more = {}) {
        std::vector<std::pair<QString, Value>> v = {{QStringLiteral("cnumoperac"), QString::fromLatin1(operation)},
                                                    {QStringLiteral("cidasociad"), QString::fromLatin1(debtor)},
                                                    {QStringLiteral("ccodigolin"), QString::fromLatin1(lineCode)},
                                                    {QStringLiteral("nsaldocred"), dec(balance)},
                                                    {QStringLiteral("ncuotapres"), dec(instalment)},
                                                    {QStringLiteral("nmontoapro"), dec("10000")},
                                                    {QStringLiteral("nnumcuotas"), 36},
                                                    {QStringLiteral("dfechaform"), QDate(2025, 3, 1)}};
        // The extra columns are added to the fixed ones, not merged with them, so a caller must
        // not pass a column already listed above. The vector is a by-value copy, which is why its
        // elements can be moved out.
        for (auto& m : more) v.push_back(std::move(m));
        insert(QStringLiteral("crprestamo"), v);
    }
    // Here cidasociad holds the guarantor, whereas in loanOf() the same column name holds the
    // debtor. The covered amount and share are his part of the loan: OP1 has a balance of 9000,
    // split into 3000 for A1 and 6000 for C1, with 100 and 200 of the 300 instalment.
    void guarantee(const char* operation, const char* who, const char* kind, const char* covered, const char* share,
                   const char* deduction) {
        insert(QStringLiteral("crgarafidu"), {{QStringLiteral("cnumoperac"), QString::fromLatin1(operation)},
                                              {QStringLiteral("cidasociad"), QString::fromLatin1(who)},
                                              {QStringLiteral("ctipofiado"), QString::fromLatin1(kind)},
                                              {QStringLiteral("nmontcubre"), dec(covered)},
                                              {QStringLiteral("nmontcuota"), dec(share)},
                                              {QStringLiteral("ndeduccion"), dec(deduction)},
                                              {QStringLiteral("cprioridad"), QStringLiteral("1")}});
    }
    // Principal and approved amount are separate arguments so that a test can tell which one the
    // list shows: S1 has 5000 and 4500, and the balance column is expected to hold 5000. The line
    // is fixed to L2, the one that later receives a charge.
    void application(const char* number, const char* who, int status, const char* principal, const char* approved,
                     const char* instalment) {
        insert(QStringLiteral("crsolicred"), {{QStringLiteral("cnumsolici"), QString::fromLatin1(number)},
                                              {QStringLiteral("cidasociad"), QString::fromLatin1(who)},
                                              {QStringLiteral("ccodigolin"), QStringLiteral("L2")},
                                              {QStringLiteral("nstatusoli"), status},
                                              {QStringLiteral("nprincsoli"), dec(principal)},
                                              {QStringLiteral("nmontoapro"), dec(approved)},
                                              {QStringLiteral("ncuotapres"), dec(instalment)},
                                              {QStringLiteral("nnumcuotas"), 24},
                                              {QStringLiteral("dfesolicre"), QDateTime(QDate(2026, 6, 1), QTime(9, 30))}});
    }
    // Built anew for each call, so a client number set between two calls in the same test applies
    // to the second.
    GuarantorLists lists() { return GuarantorLists(conn(), Installation::current(), kToday); }
    // The list's rows: id, name, operation, action, guarantors, instalment, balance, deduce, paid, late, kind.
    std::string listed() {
        // Reads the rows by number and in cursor order, so a comparison with the result also
        // checks the sorting. Text is trimmed to remove any column padding, and amounts get two
        // decimals so that both engines give the same string.
        const Cursor& c = session.cursor(kCursor);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            auto t = [&](const char* col) { return c.value(r, QString::fromLatin1(col)).toString().trimmed(); };
            auto a = [&](const char* col) { return c.value(r, QString::fromLatin1(col)).toDecimal().toString(2); };
            // Fields are joined with a slash and rows with a space. An empty field leaves two
            // slashes together: "ZZ//OP3//1" has neither a name nor an action. The payment date is
            // reduced to "-" for null or "paid" for anything else.
            out << QStringList{t("cidasociad"), t("cnombreaso"), t("cnumoperac"), t("ccodigoges"), t("nnumfiador"), a("ncuotacred"),
                               a("nsaldocred"), t("deduce"), c.value(r, QStringLiteral("dfepagreal")).isNull() ? "-" : "paid",
                               t("atrasado"), t("tipo")}
                       .join(u'/');
        }
        return out.join(u' ').toStdString();
    }
};

// OP1 has a balance of 9000 and an instalment of 300, but A1's row must show 3000 and 100, his
// covered part. OP3 keeps its full 4000 and 200, although A1 covers only 1000 and 50 of it. Loans
// come first, then the applications, whose kind is S instead of O.
TEST_P(GuarantorListsTest, WhatTheMemberGuaranteesWithApplicationsAndTheCancelledBox) {
    ASSERT_TRUE(lists().met_traecredifiados(QStringLiteral("A1"), false, session.cursor(kCursor)));
    // OP1 on a partial-guarantee line with an internal guarantor: the covered amount; OP3
    // with an external one: the loan's own; the application without charges or date.
    EXPECT_EQ(listed(), "B1/MORA ROJAS LUIS/OP1/0007 Cobro judicial/2/100.00/3000.00/S/-/N/O"
                        " ZZ//OP3//1/200.00/4000.00/S/-/N/O"
                        " B1/MORA ROJAS LUIS/S1/SOLICITUD EN ESTUDIO/2/150.00/5000.00/N/-/N/S");
    // The same cursor is passed again and the count is 4, not 7, so each call replaces the earlier
    // rows.
    ASSERT_TRUE(lists().met_traecredifiados(QStringLiteral("A1"), true, session.cursor(kCursor)));
    EXPECT_EQ(session.cursor(kCursor).rowCount(), 4);   // OP2 (balance 0) joins; S2 is not in study
    EXPECT_TRUE(session.cursor(kCursor).locate(QStringLiteral("cnumoperac"), QStringLiteral("OP2")));

    // Nobody guaranteed: an empty list.
    ASSERT_TRUE(lists().met_traecredifiados(QStringLiteral("B1"), true, session.cursor(kCursor)));
    // B1 owes loans but guarantees none, and the call still succeeds: an empty result is not a
    // failure.
    EXPECT_TRUE(session.cursor(kCursor).isEmpty());
}

// Three adjustments on the same rows. The charge adds a tenth of the instalment, so OP3 goes from
// 200 to 220. The pending item marks only OP1 as late, and client 0287 changes which amounts are
// taken.
TEST_P(GuarantorListsTest, ChargesArrearsAndClient0287) {
    // A charge of 1 % of the instalment on L2, and an overdue pending item of the debtor B1.
    insert(QStringLiteral("crcodcargo"), {{QStringLiteral("ccodigocar"), QStringLiteral("C1")}, {QStringLiteral("caplisobre"), QStringLiteral("P")},
                                          {QStringLiteral("caplicable"), QStringLiteral("P")}, {QStringLiteral("ccuotsobre"), QStringLiteral("C")},
                                          {QStringLiteral("nvalorporc"), dec("10")}});
    // Ties the charge to L2 alone: OP1, on L1, stays at 100. S1 is also on L2 but stays at 150,
    // because applications take no charges.
    insert(QStringLiteral("crcarapxli"), {{QStringLiteral("ccodigolin"), QStringLiteral("L2")}, {QStringLiteral("ccodigocar"), QStringLiteral("C1")}});
    insert(QStringLiteral("plenvitran"), {{QStringLiteral("cidasociad"), QStringLiteral("B1")}, {QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                          {QStringLiteral("corigdeduc"), QStringLiteral("CR")}, {QStringLiteral("cstatuspla"), QStringLiteral("P")},
                                          {QStringLiteral("dfechacort"), kToday.addMonths(-2)}});
    // The cut-off date is two months before the day handed to the lists, which makes the pending
    // item overdue and turns OP1's late mark to S.
    ASSERT_TRUE(lists().met_traecredifiados(QStringLiteral("A1"), false, session.cursor(kCursor)));
    EXPECT_EQ(listed(), "B1/MORA ROJAS LUIS/OP1/0007 Cobro judicial/2/100.00/3000.00/S/-/S/O"
                        " ZZ//OP3//1/220.00/4000.00/S/-/N/O"
                        " B1/MORA ROJAS LUIS/S1/SOLICITUD EN ESTUDIO/2/150.00/5000.00/N/-/N/S");
    // Set only after the first comparison, so that the same data gives both results. Row 1 below
    // is OP3, as in the order just checked.
    client("0287");
    ASSERT_TRUE(lists().met_traecredifiados(QStringLiteral("A1"), false, session.cursor(kCursor)));
    // Always the covered amount and the guarantor's instalment (plus the charges).
    EXPECT_EQ(session.cursor(kCursor).value(1, QStringLiteral("nsaldocred")).toDecimal(), dec("1000"));
    // The guarantor's share of 50 plus a tenth of it, 55, instead of the loan's 200 plus 20.
    EXPECT_EQ(session.cursor(kCursor).value(1, QStringLiteral("ncuotacred")).toDecimal(), dec("55"));
}

// The opposite direction: the argument is the debtor, and each row is one guarantor of one of his
// open loans. The first two fields therefore name the guarantor, and OP1 appears twice.
TEST_P(GuarantorListsTest, TheGuarantorsOfTheMembersLoans) {
    // B1's loans: OP1 has A1, who deducts as guarantor of another loan, and C1, who does
    // not and has no member record; OP2 is settled.
    ASSERT_TRUE(lists().met_credifiandores(QStringLiteral("B1"), session.cursor(kCursor)));
    // The guarantor count is 1 on each row here, though the same loan shows 2 in A1's own list.
    // Amounts are each guarantor's covered part and share.
    EXPECT_EQ(listed(), "A1/SOLIS VEGA ANA/OP1/0007 Cobro judicial/1/100.00/3000.00/S/-/N/O"
                        " C1//OP1/0007 Cobro judicial/1/200.00/6000.00/N/-/N/O");
    // A1 guarantees loans but has none of his own in this data.
    ASSERT_TRUE(lists().met_credifiandores(QStringLiteral("A1"), session.cursor(kCursor)));
    EXPECT_TRUE(session.cursor(kCursor).isEmpty());
}

// Follows the user's path through both option buttons. The first form has to be closed before the
// second is opened, because the inquiry is disabled while a list is shown and a disabled Qt widget
// does not react to clicks.
TEST_P(GuarantorListsTest, BothListsOpenedFromTheirOptionsAndPrinted) {
    // Set before the inquiry opens, so that the forms created from it work under this client from
    // the start.
    client("0233");
    auto inquiry = inquiryOnAna();
    ASSERT_TRUE(inquiry->isVisible()) << dialogs.texts().join(u'|').toStdString();
    // Drops whatever opening the inquiry reported, so that later checks see only the messages of
    // the lists.
    dialogs.clear();
    QWidget* options = inquiry->findChild<QWidget*>(QStringLiteral("cmgOpciones"));
    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    auto* form = inquiry::groupMember<GuaranteeListForm>(inquiry->group(), QStringLiteral("frmlistfiador"));
    ASSERT_TRUE(form && form->isVisible()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(inquiry->group()->members().contains(form));
    EXPECT_FALSE(inquiry->isEnabled());
    EXPECT_EQ(form->windowTitle(), "Consulta de Fianzas");
    // The box starts unticked: OP1, OP3 and S1, without the settled OP2.
    EXPECT_EQ(form->grid()->rows()->rowCount(), 3);
    EXPECT_EQ(form->grid()->model()->headerData(4, Qt::Horizontal).toString(), QString::fromUtf8(" Gestión"));
    saveScreenshot(form, QStringLiteral("frmlistfiador"));
    // The box, ticked with the keyboard, shows the cancelled loan too.
    form->cancelled()->setFocus();
    QTest::keyClick(form->cancelled(), Qt::Key_Space);
    EXPECT_EQ(form->grid()->rows()->rowCount(), 4);

    // Has to exist before the print button is clicked in order to capture the report. It stays
    // alive for the second form, where its count shows that nothing more was printed.
    PdfRecorder reports;
    // Given a known text here because the report carries another title, "Reporte de Fianzas";
    // after printing, the global must still hold this text.
    globalsForUpdate().vpbc_detaaplica = QStringLiteral("Consulta de Asociados");
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdimprimir")), Qt::LeftButton);
    ASSERT_EQ(reports.layouts, QStringList{"asrelstcre"}) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains("Reporte de Fianzas")) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains("SOLICITUD EN ESTUDIO")) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains("3,000.00")) << reports.lastText().toStdString();
    EXPECT_EQ(globals().vpbc_detaaplica, "Consulta de Asociados");
    EXPECT_TRUE(inquiry->isVisible());
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(inquiry->isEnabled());

    // Client 0233's list of who guarantees A1: nobody, and its print is refused.
    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("Command20")), Qt::LeftButton);
    auto* guarantors = inquiry::groupMember<GuaranteeListForm>(inquiry->group(), QStringLiteral("frmListFiado1"));
    ASSERT_TRUE(guarantors && guarantors->isVisible());
    // This list has no box for cancelled loans, so the accessor returns null and must be checked
    // before use on a form of this kind.
    EXPECT_FALSE(guarantors->cancelled());
    EXPECT_EQ(guarantors->grid()->model()->headerData(5, Qt::Horizontal).toString(), " Prioridad");
    EXPECT_EQ(guarantors->grid()->rows()->rowCount(), 0);
    QTest::mouseClick(guarantors->findChild<QPushButton*>(QStringLiteral("cmdimprimir")), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "No hay datos que imprimir.");
    EXPECT_EQ(dialogs.last().title, QString::fromUtf8("Atención"));
    // Still the single report of the first form: the refusal comes before any layout is opened.
    EXPECT_EQ(reports.layouts.size(), 1);
    QTest::mouseClick(guarantors->findChild<QPushButton*>(QStringLiteral("cmdsalirforma")), Qt::LeftButton);
}

// The form test reaches this list only when it is empty, so the layout is printed here directly,
// from B1's guarantors. The cursor must be filled before the report is opened, as the rows are
// taken from it.
TEST_P(GuarantorListsTest, TheGuarantorsPrint) {
    ASSERT_TRUE(lists().met_credifiandores(QStringLiteral("B1"), session.cursor(kCursor)));
    PdfRecorder reports;
    ASSERT_TRUE(param_impresion::open(QStringLiteral("asrelstcr1"), QStringLiteral("ASFPCONASO"), QStringLiteral("S"),
                                      session.cursor(kCursor)));
    EXPECT_TRUE(reports.lastText().contains("Fiador")) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains("SOLIS VEGA ANA")) << reports.lastText().toStdString();
}

VELNOR_DB_TEST_SUITE(GuarantorListsTest);

}  // namespace
