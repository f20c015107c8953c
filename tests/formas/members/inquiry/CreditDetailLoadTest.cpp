// The credit detail's header and views without widgets, on both engines: the next-credit
// estimate, the header's boxes per loan and client, every view's rows and columns over one
// fixture loan, the receipts' rules, the guarantors by condition, the payroll items with
// their totals and the projected plan's arguments.
#include "CreditDetailFixture.h"

#include "formas/members/inquiry/creditdetail/DetailViews.h"
#include "formas/members/inquiry/creditdetail/LoanDetailLoad.h"
#include "formas/members/inquiry/creditdetail/LoanHeader.h"
#include "formas/members/inquiry/creditdetail/ProjectedPlan.h"

#include <QDateTime>

using namespace inquiry::detail;

namespace {

// The plain TEST cases have no fixture, so they need this free function; inside the TEST_P bodies
// the static member of CreditDetailTest with the same name hides it.
Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
QString s(const char* t) { return QString::fromUtf8(t); }

// The given columns of every row, "a/b" per row, rows joined by blanks.
QString render(const Cursor& rows, const QStringList& columns) {
    // Dates come out as dd/MM/yyyy, numbers with two decimals and everything else trimmed, so an
    // expected text does not depend on how an engine pads or scales a column. The slash also
    // occurs inside dates: D1/Hipoteca/09/01/2025 is three cells, not five.
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (const QString& c : columns) {
            const Value v = rows.value(r, c);
            cells << (v.type() == Value::Type::Date ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                      : v.isNumeric()                ? v.toDecimal().toString(2)
                                                     : v.toString().trimmed());
        }
        out << cells.join(u'/');
    }
    return out.join(u' ');
}

QStringList fields(const QList<CursorTableModel::Column>& columns) {
    QStringList f;
    for (const auto& c : columns) f << c.field;
    return f;
}

// By balance, the days are (approved x figure / 100 - balance) / instalment x frequency, added to
// today. First case: (500,000 - 800,000) / 50,000 x 30 = -180, a date already past; second:
// (500,000 - 400,000) / 50,000 x 30 = 60. By term, the figure is a number of days from the
// formalisation: 01/03/2026 plus 90 is 30/05/2026. A figure of 0 by balance, or of -5 by term,
// gives today instead of a computed date.
TEST(CreditDetailEstimate, BothBasesRoundingAndFiguresOfZero) {
    const QDate today(2026, 6, 15);
    struct Case {
        const char* basis;
        const char* approved;
        const char* balance;
        const char* instalment;
        int frequency;
        const char* figure;
        QDate formalised;
        QDate expected;
        const char* caption;
    } cases[] = {
        {"S", "1000000", "800000", "50000", 30, "50", {}, today.addDays(-180), "Fecha de próximo crédito por saldo:"},
        {"S", "1000000", "400000", "50000", 30, "50", {}, today.addDays(60), "Fecha de próximo crédito por saldo:"},
        // Halves away from zero: +0.5 and -0.5 days.
        {"S", "1000", "499", "2", 1, "50", {}, today.addDays(1), "Fecha de próximo crédito por saldo:"},
        {"S", "1000", "501", "2", 1, "50", {}, today.addDays(-1), "Fecha de próximo crédito por saldo:"},
        // An instalment of 0 divides nothing: the working date.
        {"S", "1000000", "400000", "0", 30, "50", {}, today, "Fecha de próximo crédito por saldo:"},
        {"S", "1000000", "400000", "50000", 30, "0", {}, today, "Fecha de próximo crédito por saldo:"},
        {"P", "1000", "1000", "10", 30, "90", QDate(2026, 3, 1), QDate(2026, 5, 30), "Fecha de próximo crédito por plazo:"},
        {"", "1000", "1000", "10", 30, "-5", QDate(2026, 3, 1), today, "Fecha de próximo crédito por plazo:"},
    };
    for (const Case& c : cases) {
        const NextCredit n = nextCreditEstimate(QString::fromLatin1(c.basis), dec(c.approved), dec(c.balance), dec(c.instalment),
                                                c.frequency, dec(c.figure), c.formalised, today);
        EXPECT_EQ(n.date, c.expected) << c.basis << " " << c.balance << " " << c.figure;
        EXPECT_EQ(n.caption, s(c.caption));
        // The blank basis is treated like P, by term. The figure lands in one of the two fields
        // while the other stays zero, and it is kept as given: -5 remains -5 in byTerm although
        // the date falls back to today.
        const bool balance = QString::fromLatin1(c.basis) == QLatin1String("S");
        EXPECT_EQ(n.byBalance, balance ? dec(c.figure) : Decimal());
        EXPECT_EQ(n.byTerm, balance ? Decimal() : dec(c.figure));
    }
}

// Compared as text, 9 would beat 10 and the plan of the wrong arrangement would be chosen;
// EveryViewsRowsInOrder expects the same rule from the arrangements' view. Values that are not
// numbers still give one of the list, here B, and an empty list gives an empty text.
TEST(CreditDetailArrangements, ConsecutivesCompareAsNumbers) {
    EXPECT_EQ(greatestConsecutive({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("2")}), QStringLiteral("10"));
    EXPECT_EQ(greatestConsecutive({QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral("B"));
    EXPECT_EQ(greatestConsecutive({}), QString());
}

TEST(CreditDetailViews, OptionalColumnsFollowTheSwitches) {
    ViewSwitches none, special, both, invoices;
    special.specialCharges = true;
    // Three switches are on here, yet the receipts grow by two columns, from 16 to 18, and so do
    // the payroll items, from 11 to 13.
    both.specialCharges = both.accrual = both.movementDates = true;
    invoices.client0419 = true;
    EXPECT_EQ(columnsOf(Receipts, none).size(), 16);
    EXPECT_EQ(columnsOf(Receipts, special).size(), 17);
    EXPECT_EQ(columnsOf(Receipts, both).size(), 18);
    EXPECT_EQ(columnsOf(Receipts, none)[1].field, QStringLiteral("cnumrecibo"));
    EXPECT_EQ(columnsOf(GuarantorPayments, none)[1].header, QStringLiteral("Fiador"));
    EXPECT_TRUE(fields(columnsOf(Receipts, invoices)).contains(QStringLiteral("cobserva01")));
    EXPECT_FALSE(fields(columnsOf(Receipts, invoices)).contains(QStringLiteral("cnumdocume")));
    // The payroll items: eleven, twelve with one switch, thirteen with both; the result
    // set drops the accrued interest only with special charges and no accrual.
    ViewSwitches accrual;
    accrual.accrual = true;
    for (int view : {InTransit, Pending, Applied, GuarantorPayroll}) {
        EXPECT_EQ(columnsOf(view, none).size(), 11);
        EXPECT_EQ(columnsOf(view, accrual).size(), 12);
        EXPECT_EQ(columnsOf(view, special).size(), 12);
        EXPECT_EQ(columnsOf(view, both).size(), 13);
    }
    EXPECT_TRUE(resultSetColumns(InTransit, none).contains(QStringLiteral("nintdeveng")));
    EXPECT_FALSE(resultSetColumns(InTransit, special).contains(QStringLiteral("nintdeveng")));
    EXPECT_EQ(columnsOf(ProjectedPlan, none).size(), 7);
    // The view numbers start at 1, so the loop includes kViewCount; a view added without a caption
    // or columns fails here.
    for (int v = 1; v <= kViewCount; ++v) {
        EXPECT_FALSE(viewCaption(v).isEmpty());
        EXPECT_FALSE(columnsOf(v, none).isEmpty()) << v;
    }
}

// Adds to the loan OP1 what the views look up around it: three members, the names of their
// conditions and a second line. A1 is the borrower; A2 and A3 serve as other payers and as
// guarantors.
class CreditDetailLoadTest : public CreditDetailTest {
protected:
    void SetUp() override {
        CreditDetailTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so without this check
        // the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        condition();
        insert(QStringLiteral("ascondasoc"), {{QStringLiteral("ccondasoci"), QStringLiteral("02")},
                                              {QStringLiteral("cnombconda"), QStringLiteral("Pensionado")}});
        insert(QStringLiteral("ascondlabo"), {{QStringLiteral("ccondlabor"), QStringLiteral("01")},
                                              {QStringLiteral("cnombcondl"), QStringLiteral("Propiedad")}});
        member(QStringLiteral("A1"), QStringLiteral("SOLIS VEGA ANA"));
        // A2 is given the labour condition 01, and A3, on the next line, the condition 02 without
        // a labour condition. The guarantors' test filters on the one and shows the name of the
        // other.
        member(QStringLiteral("A2"), QStringLiteral("MORA RUIZ LUIS"), {{QStringLiteral("ccondlabor"), QStringLiteral("01")}});
        member(QStringLiteral("A3"), QStringLiteral("ROJAS PAZ EVA"), {{QStringLiteral("ccondasoci"), QStringLiteral("02")}});
        fixtureLoan();
        // No loan uses L2 at first; it is the target of the line change, the line of the
        // refinanced loans and the name that met_traedetalle() looks up.
        line("L2", "Vivienda");
    }
    // Writes a payment on OP1 by A1 unless more says otherwise: a column named there replaces the
    // default of the same name, and other columns are added. That is how a test gives a receipt
    // another payer, loan or type without sending the same column twice to insert().
    void transaction(const char* receipt, QDateTime when, std::vector<std::pair<QString, Value>> more = {}) {
        std::vector<std::pair<QString, Value>> v = {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                                    {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                                    {QStringLiteral("cnumrecibo"), QString::fromLatin1(receipt)},
                                                    {QStringLiteral("dfetransac"), when},
                                                    {QStringLiteral("ccodtipabo"), QStringLiteral("0002")},
                                                    {QStringLiteral("nmontotran"), dec("150")},
                                                    {QStringLiteral("ninterescor"), dec("10")},
                                                    {QStringLiteral("nintcormor"), dec("2")},
                                                    {QStringLiteral("nmontotros"), dec("100")}};
        for (auto& m : more) {
            auto same = std::find_if(v.begin(), v.end(), [&](const auto& e) { return e.first == m.first; });
            if (same != v.end()) same->second = m.second;
            else v.push_back(std::move(m));
        }
        insert(QStringLiteral("crregitran"), v);
    }
    // Builds a new loader at each call from Installation::current(), so client() has to come
    // before load() for a test to see that client's rules. Without an argument the switches keep
    // their defaults.
    LoanDetailLoad load(ViewSwitches sw = {}) {
        return LoanDetailLoad(conn(), {Installation::current(), sw, QStringLiteral("A1")});
    }
    HeaderContext headerContext() const { return {Installation::current(), kToday, QStringLiteral("N")}; }
};

// Takes one Cursor and one view through three calls, for OP1, for OP2 and for a loan that is not
// the member's, so that anything left behind by one call would show up in the next.
// met_traepreslinea() returns 1 when the loan belongs to the member and 0 otherwise.
TEST_P(CreditDetailLoadTest, HeaderOfAFixtureLoanAndTheNextLoan) {
    // Turns on the next-credit estimate by balance at 50 % and the rising instalment for L1. The
    // line L3 further down leaves these columns out, and its loan shows no rising instalment.
    conn().exec(QStringLiteral("UPDATE crcodlinea SET cbascancre = 'S', naplcancre = 50, ccuotacrec = 'S' WHERE ccodigolin = 'L1'"));
    // The day tip is taken from dfeprimabo, which falls on the 7th: the next payment is on the 1st
    // and the formalisation on the 10th. ccodigousu2 is filled in, yet the second analyst stays
    // hidden, because showing it depends on the client.
    conn().exec(QStringLiteral("UPDATE crprestamo SET cformapago = 'V', nporcdescu = 3, dfecultinc = ?, dfeprimabo = ?,"
                               " cibloquear = 'S', ccodigousu2 = 'ANA2'"),
                {at(2026, 1, 5), at(2025, 2, 7)});
    // Three items in transit and twelve pending exceed the fourteen instalments left.
    for (int i = 0; i < 15; ++i)
        insert(QStringLiteral("plenvitran"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                              {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("corigdeduc"), QStringLiteral("CR")},
                                              {QStringLiteral("cstatuspla"), QString(i < 3 ? "T" : "P")},
                                              {QStringLiteral("dfechacort"), at(2026, 1, 1).addDays(i)}});
    insert(QStringLiteral("crcuotadeu"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                          {QStringLiteral("ncuotadedu"), dec("40")},
                                          {QStringLiteral("cestadoact"), QStringLiteral("1")}});
    Cursor row;
    LoanHeaderView v;
    ASSERT_EQ(met_traepreslinea(conn(), headerContext(), QStringLiteral("OP1"), QStringLiteral("A1"), row, v), 1);
    EXPECT_EQ(v.text.value(QStringLiteral("txtcdetastatu")), QStringLiteral("OP1"));
    EXPECT_EQ(v.text.value(QStringLiteral("txtcformapago")), QStringLiteral("Ventanilla"));
    EXPECT_EQ(v.text.value(QStringLiteral("txtccodactivi")), s("Sin Actividad Económica"));
    // 24 instalments - 10 paid - 15 payroll items is -1, and the box stops at 0.
    EXPECT_EQ(v.text.value(QStringLiteral("txtpagores")), QStringLiteral("0"));
    EXPECT_EQ(v.text.value(QStringLiteral("txtporcecan")), QStringLiteral("50.00"));
    EXPECT_EQ(v.text.value(QStringLiteral("txtporcepla")), QStringLiteral("41.67"));
    EXPECT_EQ(v.text.value(QStringLiteral("txtcibloquear")), QStringLiteral("Si"));
    EXPECT_EQ(v.text.value(QStringLiteral("txttipnumasie")), QStringLiteral("FOR-100"));
    EXPECT_EQ(v.text.value(QStringLiteral("TxtcNombreCred")), QStringLiteral("Personal"));
    EXPECT_EQ(v.text.value(QStringLiteral("txtIBAN")), kEmptyIban);
    // The day is padded to two places, hence the two blanks before the 7.
    EXPECT_EQ(v.dayTip, s("Número de Día en el cual hace los pagos(Abonos): Día  7"));
    // (2000 x 50 / 100 - 1000) / 100 x 30 = 0 days.
    EXPECT_EQ(v.nextCredit, kToday);
    EXPECT_EQ(v.estimateCaption, s("Fecha de próximo crédito por saldo:"));
    EXPECT_TRUE(v.risingShown);
    EXPECT_EQ(v.text.value(QStringLiteral("Txtdfecultinc")), QStringLiteral("05/01/2026"));
    EXPECT_TRUE(v.arrangementShown);
    EXPECT_FALSE(v.secondAnalystShown);

    // The next loan: paid by payroll, no rising instalment, no arrangement in force, an
    // approved amount and a term of 0.
    line("L3", "Sin cuota creciente");
    // Neither nmontoapro nor nnumcuotas is given, so both percentages would divide by 0 and must
    // come out as 0.00. The box Txtdfecultinc has to be emptied by the call, since v still holds
    // the date of OP1.
    insert(QStringLiteral("crprestamo"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP2")},
                                          {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                          {QStringLiteral("ccodigolin"), QStringLiteral("L3")},
                                          {QStringLiteral("nsaldocred"), dec("500")},
                                          {QStringLiteral("cformapago"), QStringLiteral("")}});
    insert(QStringLiteral("crcuotadeu"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP2")},
                                          {QStringLiteral("cestadoact"), QStringLiteral("0")}});
    ASSERT_EQ(met_traepreslinea(conn(), headerContext(), QStringLiteral("OP2"), QStringLiteral("A1"), row, v), 1);
    EXPECT_EQ(v.text.value(QStringLiteral("txtcformapago")), QStringLiteral("Planilla"));
    EXPECT_FALSE(v.risingShown);
    EXPECT_TRUE(v.text.value(QStringLiteral("Txtdfecultinc")).isEmpty());
    EXPECT_FALSE(v.arrangementShown);
    EXPECT_EQ(v.text.value(QStringLiteral("txtporcecan")), QStringLiteral("0.00"));
    EXPECT_EQ(v.text.value(QStringLiteral("txtporcepla")), QStringLiteral("0.00"));
    EXPECT_EQ(v.text.value(QStringLiteral("txtIBAN")), kEmptyIban);

    // Another member's loan, or none, changes nothing.
    const LoanHeaderView before = v;
    // OP1 exists but belongs to A1, so asking for it as A2 finds nothing. v must keep the boxes of
    // OP2: a caller that gets 0 still holds the loan it was showing.
    EXPECT_EQ(met_traepreslinea(conn(), headerContext(), QStringLiteral("OP1"), QStringLiteral("A2"), row, v), 0);
    EXPECT_EQ(v.text, before.text);
}

// In these steps the instalment box takes the latest namorprinc when three things meet: client
// 0354, a line whose cmodcalcin is CD, and a latest transaction with an amount other than 0. With
// R2 as the latest, the box shows the loan's 100.00 and not the 75 of R1, so an amortisation of 0
// is not passed over in search of an earlier one.
TEST_P(CreditDetailLoadTest, InstalmentOfClient0354AndTheSecondAnalystOf0035) {
    conn().exec(QStringLiteral("UPDATE crcodlinea SET cmodcalcin = 'CD'"));
    // Reads into a new row and view each time, so no step can pass on the boxes of the one before.
    // EXPECT_EQ is used because the ASSERT macros return without a value, which does not compile
    // in a lambda that returns one.
    auto shown = [&] {
        Cursor row;
        LoanHeaderView v;
        EXPECT_EQ(met_traepreslinea(conn(), headerContext(), QStringLiteral("OP1"), QStringLiteral("A1"), row, v), 1);
        return v;
    };
    client("035400");
    EXPECT_EQ(shown().text.value(QStringLiteral("txtncuotapres")), QStringLiteral("100.00"));   // no transaction yet
    transaction("R1", at(2026, 5, 1), {{QStringLiteral("namorprinc"), dec("75")}});
    transaction("R2", at(2026, 6, 1), {{QStringLiteral("namorprinc"), dec("0")}});
    EXPECT_EQ(shown().text.value(QStringLiteral("txtncuotapres")), QStringLiteral("100.00"));   // latest amortised 0
    transaction("R3", at(2026, 6, 10), {{QStringLiteral("namorprinc"), dec("80")}});
    EXPECT_EQ(shown().text.value(QStringLiteral("txtncuotapres")), QStringLiteral("80.00"));
    conn().exec(QStringLiteral("UPDATE crcodlinea SET cmodcalcin = 'CN'"));
    EXPECT_EQ(shown().text.value(QStringLiteral("txtncuotapres")), QStringLiteral("100.00"));
    EXPECT_FALSE(shown().secondAnalystShown);
    client("003500");
    EXPECT_TRUE(shown().secondAnalystShown);
    EXPECT_EQ(shown().text.value(QStringLiteral("txtncuotapres")), QStringLiteral("100.00"));
}

TEST_P(CreditDetailLoadTest, EveryViewsRowsInOrder) {
    // Receipts and payments by others.
    transaction("R1", at(2026, 5, 1), {{QStringLiteral("cnumasient"), QStringLiteral("7")}, {QStringLiteral("ctipasient"), QStringLiteral("CAJ")}});
    // A2 pays here on A1's loan, so R2 appears among the receipts and is also the one row of the
    // guarantor payments.
    transaction("R2", at(2026, 6, 1), {{QStringLiteral("cidasociad"), QStringLiteral("A2")}});
    // Guarantees: one with its type, one of a type without a catalogue row.
    insert(QStringLiteral("crcodgaran"), {{QStringLiteral("ccodigogar"), QStringLiteral("0001")},
                                          {QStringLiteral("cdetagaran"), QStringLiteral("Hipoteca")}});
    // D2's type 0009 has no row in crcodgaran, and the guarantee drops out of the list, as with an
    // inner join. The receipts treat a missing payment type otherwise: they stay, with a blank
    // name.
    for (const auto& [doc, type] : {std::pair{"D1", "0001"}, std::pair{"D2", "0009"}})
        insert(QStringLiteral("crgarantia"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                              {QStringLiteral("cpertenece"), QString::fromLatin1(doc)},
                                              {QStringLiteral("cnumedocum"), QString::fromLatin1(doc)},
                                              {QStringLiteral("ccodigogar"), QString::fromLatin1(type)},
                                              {QStringLiteral("dfecdocume"), at(2025, 1, 9, 10)}});
    // Disbursements.
    insert(QStringLiteral("crdesempro"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("cnumdocume"), QStringLiteral("CK1")},
                                          {QStringLiteral("dfecdesemb"), at(2025, 1, 10, 9)}, {QStringLiteral("nmontodese"), dec("1500")},
                                          {QStringLiteral("ccheckdese"), QStringLiteral("S")}});
    // ccheckdese is not given, which must read as NO; being the later disbursement, CK2 comes
    // first.
    insert(QStringLiteral("crdesempro"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("cnumdocume"), QStringLiteral("CK2")},
                                          {QStringLiteral("dfecdesemb"), at(2025, 2, 10)}, {QStringLiteral("nmontodese"), dec("500")}});
    // Collection actions: one without a catalogue row stays out.
    insert(QStringLiteral("crcodgesti"), {{QStringLiteral("ccodigoges"), QStringLiteral("0001")}, {QStringLiteral("cdetagesti"), QStringLiteral("Llamada")}});
    insert(QStringLiteral("crgescopre"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("dfegestcob"), at(2026, 3, 3, 15)},
                                          {QStringLiteral("ccodigoges"), QStringLiteral("0001")}});
    insert(QStringLiteral("crgescopre"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("dfegestcob"), at(2026, 4, 3)},
                                          {QStringLiteral("ccodigoges"), QStringLiteral("0777")}});
    // Arrangements "9" and "10": the plan of "10".
    for (const char* c : {"9", "10"}) {
        insert(QStringLiteral("crarregadm"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("cconsearre"), QString::fromLatin1(c)}});
        // The amount equals the consecutive, so the 10.00 expected below tells which plan was
        // read; a greatest taken as text would give 9.00. dfechacanc is null and renders as an
        // empty cell.
        insert(QStringLiteral("crplanarre"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("cconsearre"), QString::fromLatin1(c)},
                                              {QStringLiteral("dfechapago"), at(2026, 7, 1, 8)}, {QStringLiteral("nmontopago"), dec(c)},
                                              {QStringLiteral("dfechacanc"), Value()}});
    }
    // Revisions: two rate revisions; instalment changes "CC" and blank, not "RT".
    for (const auto& [day, kind, rate] : {std::tuple{1, "RT", "13"}, std::tuple{2, "CC", "12"}, std::tuple{3, "", "11"}})
        insert(QStringLiteral("crhrevpres"), {{QStringLiteral("cidasociad"), QStringLiteral("A1")}, {QStringLiteral("cnumoperac"), QStringLiteral("OP1")},
                                              {QStringLiteral("dfecharevi"), at(2026, 2, day, 11)}, {QStringLiteral("ctipoproce"), QString::fromLatin1(kind)},
                                              {QStringLiteral("nnuevatasa"), dec(rate)}, {QStringLiteral("ccodigousu"), QStringLiteral("ANA")}});
    // A line change from a line that no longer exists.
    insert(QStringLiteral("crcambline"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("dfechamovi"), at(2025, 6, 1)},
                                          {QStringLiteral("clineaorig"), QStringLiteral("LX")}, {QStringLiteral("clineadest"), QStringLiteral("L2")}});
    // Loans refinanced into OP1: OP5 once, OP6 by type "0017" (out), OP1 itself (out).
    for (const char* op : {"OP5", "OP6"})
        insert(QStringLiteral("crprestamo"), {{QStringLiteral("cnumoperac"), QString::fromLatin1(op)}, {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("ccodigolin"), QStringLiteral("L2")}, {QStringLiteral("nprincapro"), dec("800")},
                                              {QStringLiteral("nprincrefu"), dec("300")}, {QStringLiteral("ninterefun"), dec("20")},
                                              {QStringLiteral("dfeculabon"), at(2026, 1, 31)}});
    // OP5 is listed with the line L2 and with 320.00, its nprincrefu of 300 plus its ninterefun of
    // 20.
    transaction("F1", at(2026, 1, 31), {{QStringLiteral("cnumoperac"), QStringLiteral("OP5")}, {QStringLiteral("cnumoprefu"), QStringLiteral("OP1")}});
    transaction("F2", at(2026, 1, 31), {{QStringLiteral("cnumoperac"), QStringLiteral("OP6")}, {QStringLiteral("cnumoprefu"), QStringLiteral("OP1")},
                                        {QStringLiteral("ccodtipabo"), QStringLiteral("0017")}});
    // Makes OP1 point to itself. R2 remains a receipt of OP1, but the loan must not appear among
    // those refinanced into it.
    conn().exec(QStringLiteral("UPDATE crregitran SET cnumoprefu = 'OP1' WHERE cnumrecibo = 'R2'"));
    // Benefit uses: one listed, one of a supplier not in the catalogue, one of another member.
    insert(QStringLiteral("cpprovedor"), {{QStringLiteral("ccodprovee"), QStringLiteral("P1")}, {QStringLiteral("ccompania"), QStringLiteral("Optica Sol")}});
    for (const auto& [member, supplier, ref] : {std::tuple{"A1", "P1", "FA1"}, std::tuple{"A1", "P9", "FA2"}, std::tuple{"A2", "P1", "FA3"}})
        insert(QStringLiteral("crmovibene"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("cidasociad"), QString::fromLatin1(member)},
                                              {QStringLiteral("ccodprovee"), QString::fromLatin1(supplier)}, {QStringLiteral("cnumrefere"), QString::fromLatin1(ref)},
                                              {QStringLiteral("dfechamovi"), at(2026, 3, 1)}, {QStringLiteral("nmontoutil"), dec("45")}});

    // One loader serves all the cases. The lambdas capture it, op and rows by reference and run
    // later, in the loop, so these have to outlive the table.
    LoanDetailLoad l = load();
    Cursor rows;
    struct Case {
        int view;
        std::function<void()> run;
        QStringList columns;
        QString expected;
    };
    const QString op = QStringLiteral("OP1");
    // The receipts come newest first, and their interest of 12.00 is ninterescor 10 plus
    // nintcormor 2. The rate revisions list all three rows written above, whatever their kind,
    // while the instalment changes take the blank one and CC and leave out RT. For the refinanced
    // loan, princiapro is the stored nprincapro of 800, while the result's own nprincapro holds
    // the refinanced sum.
    const std::vector<Case> cases = {
        {Receipts, [&] { l.met_traepresrecibo(op, QStringLiteral("D"), rows); },
         {"dfetransac2", "cnumrecibo", "ninterescor", "cnombreaso"},
         s("01/06/2026/R2/12.00/A2-MORA RUIZ LUIS 01/05/2026/R1/12.00/A1-SOLIS VEGA ANA")},
        {GuarantorPayments, [&] { l.met_traepresrecibo(op, QStringLiteral("F"), rows); }, {"cnumrecibo"}, s("R2")},
        {Guarantees, [&] { l.met_traepresgaran(op, rows); }, {"cnumedocum", "cdetagaran", "dfecdocume2"}, s("D1/Hipoteca/09/01/2025")},
        {Disbursements, [&] { l.met_traepresdesembo(op, rows); }, {"cnumdocume", "dfecdesemb2", "centregado"},
         s("CK2/10/02/2025/NO CK1/10/01/2025/SI")},
        {CollectionActions, [&] { l.met_traepresgestion(op, rows); }, {"dfegestcob2", "cdetagesti"}, s("03/03/2026/Llamada")},
        {Arrangements, [&] { l.met_traepresarreglo(op, rows); }, {"dfechapago", "nmontopago", "dfechacanc"}, s("01/07/2026/10.00/")},
        {RateRevisions, [&] { l.met_traerevisiontasa(op, rows); }, {"dfecharevi02", "nnuevatasa"},
         s("03/02/2026/11.00 02/02/2026/12.00 01/02/2026/13.00")},
        {LineChanges, [&] { l.met_traecambiolinea(op, rows); }, {"clineaorig", "cdetalleli01", "clineadest", "cdetalleli02"},
         s("LX//L2/Vivienda")},
        {Refinanced, [&] { l.met_traerefinanc(op, rows); }, {"cnumoperac", "cdetalleli", "princiapro", "nprincapro", "dfeculabon"},
         s("OP5/Vivienda/800.00/320.00/31/01/2026")},
        {Benefits, [&] { l.met_traebeneficio(op, rows); }, {"cnumrefere", "ccompania"}, s("FA1/Optica Sol")},
        {InstalmentChanges, [&] { l.met_cuadragridcambcuota(op, QStringLiteral("A1"), rows); }, {"nnuevatasa", "usuario"},
         s("11.00/ANA 12.00/ANA")},
    };
    for (const Case& c : cases) {
        // A stale column and row are put in first: a method that only appended, or that left the
        // cursor's columns alone, would fail the comparisons below.
        rows.reset({QStringLiteral("stale")});
        rows.append({Value("left over")});
        c.run();
        // The whole column list is compared, in order, not just the columns rendered. The expected
        // names are put in lower case because that is how the cursor holds them.
        EXPECT_EQ(rows.columns(), [&] {
            QStringList lower;
            for (const QString& n : resultSetColumns(c.view, {})) lower << n.toLower();
            return lower;
        }()) << c.view;
        EXPECT_EQ(render(rows, c.columns), c.expected) << viewCaption(c.view).toStdString();
    }
    // A loan without arrangements reads no plan lines.
    Cursor none;
    l.met_traepresarreglo(QStringLiteral("OP9"), none);
    EXPECT_TRUE(none.isEmpty());
    l.met_traebeneficio(QStringLiteral("OP9"), none);
    EXPECT_TRUE(none.isEmpty());
}

// Two receipts cover opposite paths: R1 finds its type, origin, entry text and special charges in
// other tables, while R2 finds no name for its type and takes its entry from the loan it was
// refinanced into.
TEST_P(CreditDetailLoadTest, ReceiptsRefinancingObservationsChargesAndUnknownTypes) {
    insert(QStringLiteral("catipoabon"), {{QStringLiteral("ccodtipabo"), QStringLiteral("0002")}, {QStringLiteral("cdetatipab"), QStringLiteral("Abono")}});
    insert(QStringLiteral("georigmovi"), {{QStringLiteral("corigmovim"), QStringLiteral("01")}, {QStringLiteral("ctipomovim"), QStringLiteral("CR")},
                                          {QStringLiteral("cdescmovim"), QStringLiteral("Caja")}});
    // The same origin code under another movement type. Matching on the code alone could list R1
    // twice or name it Producto; the receipts must use the row of type CR.
    insert(QStringLiteral("georigmovi"), {{QStringLiteral("corigmovim"), QStringLiteral("01")}, {QStringLiteral("ctipomovim"), QStringLiteral("PR")},
                                          {QStringLiteral("cdescmovim"), QStringLiteral("Producto")}});
    insert(QStringLiteral("coasientos"), {{QStringLiteral("ctipasient"), QStringLiteral("CAJ")}, {QStringLiteral("cnumasient"), QStringLiteral("5")},
                                          {QStringLiteral("cdescrip01"), QStringLiteral("Pago en caja")}, {QStringLiteral("dfechaasie"), at(2026, 5, 1)}});
    // R2 itself carries the type NDB, but the receipts show FOR and 777, the entry of this
    // refinancing loan, in its place.
    insert(QStringLiteral("crprestamo"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP7")}, {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                          {QStringLiteral("ctipasient"), QStringLiteral("FOR")}, {QStringLiteral("cnumasient"), QStringLiteral("777")}});
    // R1: known type and origin, no observation (the entry's), special charges of its cut-off.
    transaction("R1", at(2026, 5, 1), {{QStringLiteral("ctipasient"), QStringLiteral("CAJ")}, {QStringLiteral("cnumasient"), QStringLiteral("5")},
                                       {QStringLiteral("corigmovim"), QStringLiteral("01")}, {QStringLiteral("dfechacort"), at(2026, 4, 30)}});
    // R2: a payment type without a row, refinanced into OP7, its own observation.
    transaction("R2", at(2026, 6, 1), {{QStringLiteral("ccodtipabo"), QStringLiteral("0099")}, {QStringLiteral("cnumoprefu"), QStringLiteral("OP7")},
                                       {QStringLiteral("ctipasient"), QStringLiteral("NDB")}, {QStringLiteral("cobserva01"), QStringLiteral("Refundido")}});
    // Of the two charges below, only 0050 has a row here, so it alone counts as special: 30 of the
    // 45.
    insert(QStringLiteral("crcocargos"), {{QStringLiteral("ccodigocar"), QStringLiteral("0050")}});
    for (const auto& [code, amount] : {std::pair{"0050", "30"}, std::pair{"0001", "15"}})
        insert(QStringLiteral("plcargospc"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("dfechacort"), QDate(2026, 4, 30)}, {QStringLiteral("ccodigocar"), QString::fromLatin1(code)},
                                              {QStringLiteral("nmtocargos"), dec(amount)}});
    const QStringList columns = {"cnumrecibo", "cdetatipab", "cdetaorimov", "ctipasient", "cnumasient", "cnumoprefu",
                                 "cobserva01", "nmontotros", "nmtocarges"};
    Cursor rows;
    ViewSwitches special;
    special.specialCharges = true;
    // For R1 the special amount moves out of nmontotros: 100 - 30 = 70.00, with 30.00 in
    // nmtocarges. R2, which has no such charge, keeps 100.00.
    ASSERT_TRUE(load(special).met_traepresrecibo(QStringLiteral("OP1"), QStringLiteral("D"), rows).ok);
    EXPECT_EQ(render(rows, columns), s("R2///FOR/777/OP7/Refundido/100.00/0.00 R1/Abono/Caja/CAJ/5//Pago en caja/70.00/30.00"));
    // Without special charges "Cargos" keeps the whole amount.
    load().met_traepresrecibo(QStringLiteral("OP1"), QStringLiteral("D"), rows);
    EXPECT_EQ(render(rows, {"cnumrecibo", "nmontotros", "nmtocarges"}), s("R2/100.00/0.00 R1/100.00/0.00"));
    // Client 0419 keeps an observation only on receipts and invoices.
    client("041900");
    // R1 keeps the text borrowed from its entry, of type CAJ; R2, of type NDB, loses its own.
    load().met_traepresrecibo(QStringLiteral("OP1"), QStringLiteral("D"), rows);
    EXPECT_EQ(render(rows, {"cnumrecibo", "cobserva01"}), s("R2/ R1/Pago en caja"));
    // The transaction's own type is what counts, not the FOR shown for it from OP7: changing NDB
    // to FAC is enough for R2 to keep its observation.
    conn().exec(QStringLiteral("UPDATE crregitran SET ctipasient = 'FAC' WHERE cnumrecibo = 'R2'"));
    load().met_traepresrecibo(QStringLiteral("OP1"), QStringLiteral("D"), rows);
    EXPECT_EQ(render(rows, {"cnumrecibo", "cobserva01"}), s("R2/Refundido R1/Pago en caja"));
    // Kind "F" on a loan only the borrower paid.
    load().met_traepresrecibo(QStringLiteral("OP1"), QStringLiteral("F"), rows);
    EXPECT_TRUE(rows.isEmpty());
}

TEST_P(CreditDetailLoadTest, GuarantorsByConditionAndTheirNames) {
    // The name Externo must not appear: the names expected are those stored on the guarantee rows
    // in crgarafidu, for external and internal guarantors alike.
    insert(QStringLiteral("crfiadexte"), {{QStringLiteral("cidasociad"), QStringLiteral("E1")}, {QStringLiteral("cnombreaso"), QStringLiteral("Externo")}});
    for (const auto& [id, kind] : {std::pair{"A2", "I"}, std::pair{"A3", "I"}, std::pair{"E1", "E"}})
        insert(QStringLiteral("crgarafidu"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("cidasociad"), QString::fromLatin1(id)},
                                              {QStringLiteral("ctipofiado"), QString::fromLatin1(kind)},
                                              {QStringLiteral("cnombreaso"), pieces(QStringLiteral("AAA"), QStringLiteral("BBB"), QString::fromLatin1(id))}});
    Cursor rows;
    // In this list cnombconda holds the name of the labour condition, so A2 shows Propiedad, and
    // A3, whose condition is Pensionado but who has no labour condition, a blank.
    const QStringList columns = {"cidasociad", "cinterno", "cnombreaso", "cnombconda"};
    struct Case {
        const char* condition;
        const char* expected;
    } cases[] = {
        {"00", "A2/SI/AAA BBB A2/Propiedad A3/SI/AAA BBB A3/ E1/NO/AAA BBB E1/"},
        {"01", "A2/SI/AAA BBB A2/Propiedad"},
        {"02", "A3/SI/AAA BBB A3/"},
        {"00", "A2/SI/AAA BBB A2/Propiedad A3/SI/AAA BBB A3/ E1/NO/AAA BBB E1/"},
    };
    // The last case asks for 00 again with the same cursor, after the narrower lists: the three
    // rows must be back.
    for (const Case& c : cases) {
        load().met_traepresfiador(QStringLiteral("OP1"), QString::fromLatin1(c.condition), rows);
        EXPECT_EQ(render(rows, columns), QString::fromLatin1(c.expected)) << c.condition;
    }
}

// An item's instalment is its amortisation, interest, whole charges and arrears: 50 + 10 + 20 + 1
// = 81.00 for the first item and 50 + 10 + 10 + 1 = 71.00 for the second.
TEST_P(CreditDetailLoadTest, PayrollItemsByStatusWithTheirTotals) {
    insert(QStringLiteral("crcocargos"), {{QStringLiteral("ccodigocar"), QStringLiteral("0050")}});
    struct Item {
        const char* status;
        const char* debtor;
        int day;
        const char* charges;
        const char* special;
    } items[] = {{"T", "A1", 15, "20", "5"}, {"T", "A1", 30, "10", "0"}, {"P", "A1", 15, "7", "0"}, {"A", "A2", 15, "3", "0"}};
    for (const Item& i : items) {
        insert(QStringLiteral("plenvitran"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("cidasociad"), QString::fromLatin1(i.debtor)},
                                              {QStringLiteral("ciddeudorf"), QString::fromLatin1(i.debtor)}, {QStringLiteral("corigdeduc"), QStringLiteral("CR")},
                                              {QStringLiteral("cstatuspla"), QString::fromLatin1(i.status)},
                                              {QStringLiteral("dfechacort"), at(2026, 5, i.day)}, {QStringLiteral("nmtoamorti"), dec("50")},
                                              {QStringLiteral("nmtointere"), dec("10")}, {QStringLiteral("nmtocargos"), dec(i.charges)},
                                              {QStringLiteral("nmtomorato"), dec("1")}});
        // An item without special charges gets no plcargospc row at all, rather than one of 0, so
        // the second item also tests the missing match.
        if (QString::fromLatin1(i.special) != QLatin1String("0"))
            insert(QStringLiteral("plcargospc"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("cidasociad"), QString::fromLatin1(i.debtor)},
                                                  {QStringLiteral("corigdeduc"), QStringLiteral("CR")}, {QStringLiteral("dfechacort"), QDate(2026, 5, i.day)},
                                                  {QStringLiteral("ccodigocar"), QStringLiteral("0050")}, {QStringLiteral("nmtocargos"), dec(i.special)}});
    }
    ViewSwitches special;
    special.specialCharges = true;
    Cursor rows;
    std::optional<PayrollTotals> totals;
    load(special).met_traeplantrans(QStringLiteral("OP1"), QStringLiteral("T"), rows, &totals);
    EXPECT_EQ(render(rows, {"dfechacort", "cestatus", "ncuota", "nmtocargos", "nmtocarges"}),
              s("15/05/2026/En tránsito/81.00/15.00/5.00 30/05/2026/En tránsito/71.00/10.00/0.00"));
    ASSERT_TRUE(totals.has_value());
    // 25 is 15 + 10, the charges once the special 5 is taken out of the first item, but the
    // instalment of 152 still includes it: 81 + 71.
    EXPECT_EQ(totals->charges, dec("25"));
    EXPECT_EQ(totals->instalment, dec("152"));
    EXPECT_EQ(totals->amortisation, dec("100"));
    EXPECT_EQ(totals->interest, dec("20"));
    EXPECT_EQ(totals->arrears, dec("2"));
    load().met_traeplantrans(QStringLiteral("OP1"), QStringLiteral("P"), rows, &totals);
    EXPECT_EQ(rows.rowCount(), 1);
    EXPECT_TRUE(rows.hasColumn(QStringLiteral("nintdeveng")));
    // No item is stored with the status F: it selects the item of the other debtor, A2, and the
    // row shows the label of its real status, A.
    load().met_traeplantrans(QStringLiteral("OP1"), QStringLiteral("F"), rows, &totals);
    EXPECT_EQ(render(rows, {"cestatus"}), s("Aplicada"));
    // No items of the status: an empty list and no totals.
    load().met_traeplantrans(QStringLiteral("OP2"), QStringLiteral("T"), rows, &totals);
    EXPECT_TRUE(rows.isEmpty());
    // totals is the same variable that the first call filled, so a call without items has to reset
    // it, not just leave it alone.
    EXPECT_FALSE(totals.has_value());
}

// Items already in payroll are taken off as if paid. The amount is 1,000 - 3 x 50 = 850, the term
// 24 - 10 - 3 = 11, and the first number 10 + 3 + 1 = 14, so the plan continues where payroll
// stops.
TEST_P(CreditDetailLoadTest, ProjectedPlanArgumentsAndItsEndings) {
    // Three items pending or in transit amortise 150.00 of the 1,000.00; 10 of 24 paid.
    for (int i = 0; i < 3; ++i)
        insert(QStringLiteral("plenvitran"), {{QStringLiteral("cnumoperac"), QStringLiteral("OP1")}, {QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("corigdeduc"), QStringLiteral("CR")}, {QStringLiteral("cstatuspla"), QString(i ? "P" : "T")},
                                              {QStringLiteral("dfechacort"), at(2026, 5, 1 + i)}, {QStringLiteral("nmtoamorti"), dec("50")}});
    const ProjectedPlanInputs inputs{QStringLiteral("OP1"), QStringLiteral("A1"), dec("2000")};
    PlanProjection p = met_cuadragridpagos(conn(), Installation::current(), inputs);
    ASSERT_TRUE(p.generated) << p.message.toStdString();
    EXPECT_EQ(p.arguments.plan.amount, dec("850"));
    EXPECT_EQ(p.arguments.remaining, 11);
    EXPECT_EQ(p.arguments.firstNumber, 14);
    EXPECT_EQ(p.arguments.plan.date, QDate(2026, 7, 1));
    EXPECT_EQ(p.arguments.plan.kind, 3);
    EXPECT_EQ(p.arguments.principal, dec("2000"));
    ASSERT_TRUE(p.plan.built) << dialogs.texts().join(u'|').toStdString();
    ASSERT_FALSE(p.plan.plan.empty());
    // The plan's identities: principal sums to the amount, each balance falls by its
    // principal, the instalment is principal, interest and charges, numbers run on.
    Decimal principal, balance = dec("850");
    int number = p.plan.plan.front().nnumcuota;
    // The rows are checked against running values rather than fixed interest figures: nmontosald
    // is the balance after the row's own principal is taken off, so the last one ends at zero. The
    // starting number is taken from the plan itself, and the loop proves only that the numbers
    // have no gaps.
    for (const auto& r : p.plan.plan) {
        principal += r.nmontoprin;
        balance -= r.nmontoprin;
        EXPECT_EQ(r.nmontosald, balance);
        EXPECT_EQ(r.nmontocuot, r.nmontoprin + r.nmontointe + r.nmontocacu);
        EXPECT_EQ(r.nnumcuota, number++);
    }
    EXPECT_EQ(principal, dec("850"));
    EXPECT_EQ(p.plan.plan.back().nmontosald, Decimal());

    // A flexible line starts at the paid-up-to date; client 0095 asks for kind 1.
    conn().exec(QStringLiteral("UPDATE crcodlinea SET cfechaflex = 'S' WHERE ccodigolin = 'L1'"));
    client("009500");
    p = met_cuadragridpagos(conn(), Installation::current(), inputs);
    EXPECT_EQ(p.flexible, QStringLiteral("S"));
    EXPECT_EQ(p.arguments.plan.date, QDate(2026, 6, 1));
    EXPECT_EQ(p.arguments.plan.kind, 1);
    client("");

    // A remaining term of 0 is planned over one instalment.
    conn().exec(QStringLiteral("UPDATE crprestamo SET npagosefec = 24 WHERE cnumoperac = 'OP1'"));
    // The three payroll items are still there, so 24 - 24 - 3 is -3, and the term is raised to 1.
    p = met_cuadragridpagos(conn(), Installation::current(), inputs);
    EXPECT_EQ(p.arguments.remaining, 1);

    // A cancelled loan.
    conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 0 WHERE cnumoperac = 'OP1'"));
    // A balance of 0 gives no plan: the outcome comes back in generated, message and title, which
    // a caller has to look at before it reads the plan.
    p = met_cuadragridpagos(conn(), Installation::current(), inputs);
    EXPECT_FALSE(p.generated);
    EXPECT_EQ(p.message, s("El crédito se encuentra cancelado, no se generará proyección de pagos."));
    EXPECT_EQ(p.title, QStringLiteral("Control"));
}

// Each row shows the latest namorprinc, 75, in place of its own principal, while the total keeps
// the amount planned. There are no payroll items here, so that is the full 1,000.00; the 14
// instalments left, at 75 each, would add up to 1,050.00.
TEST_P(CreditDetailLoadTest, Client0354PlanShowsTheLatestAmortisation) {
    client("035400");
    conn().exec(QStringLiteral("UPDATE crcodlinea SET cmodcalcin = 'CD' WHERE ccodigolin = 'L1'"));
    transaction("R1", at(2026, 6, 1), {{QStringLiteral("namorprinc"), dec("75")}});
    PlanProjection p = met_cuadragridpagos(conn(), Installation::current(), {QStringLiteral("OP1"), QStringLiteral("A1"), dec("2000")});
    ASSERT_TRUE(p.plan.built) << dialogs.texts().join(u'|').toStdString();
    const Decimal total = p.plan.totals.principal;
    for (const auto& r : p.plan.plan) EXPECT_EQ(r.nmontoprin, dec("75"));
    EXPECT_EQ(total, dec("1000"));
}

// A1's days come through its ctipoplani, 02, from the row of astipoplan with 15. A2 has no type
// that matches a row and gets 0, so a caller that divides by the result has to check it first.
TEST_P(CreditDetailLoadTest, DaysPerPayrollPeriodOfAMember) {
    insert(QStringLiteral("astipoplan"), {{QStringLiteral("ctipoplani"), QStringLiteral("02")}, {QStringLiteral("nnumerdias"), dec("15")}});
    conn().exec(QStringLiteral("UPDATE asmaestras SET ctipoplani = '02' WHERE cidasociad = 'A1'"));
    EXPECT_EQ(load().met_frecupago(QStringLiteral("A1")), 15);
    EXPECT_EQ(load().met_frecupago(QStringLiteral("A2")), 0);
    EXPECT_EQ(met_traedetalle(conn(), DetailLookup::LineName, QStringLiteral("L2")), QStringLiteral("Vivienda"));
    EXPECT_EQ(met_traedetalle(conn(), DetailLookup::LineName, QStringLiteral("LX")), QString());
}

VELNOR_DB_TEST_SUITE(CreditDetailLoadTest);

}  // namespace
