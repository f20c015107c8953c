// What the screen adds to one member's statement, by client: the notes, the guarantors
// and the loans guaranteed, 0210's tiers, 0004's payment capacity, 0347's availability
// percentage and 0126's principal plus interest, with their failures.
#include "../StatementsTestSupport.h"

#include "formas/statements/gathering/HeaderReads.h"
#include "formas/statements/gathering/LineAdjustments.h"
#include "formas/statements/gathering/MemberStatement.h"
#include "formas/statements/gathering/StatementAvailability.h"
#include "formas/statements/supplements/MemberSupplements.h"

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// The number is trimmed and followed by a point and the text, and notes are separated by a slash
// and a blank. No notes give an empty string, with no stray separator.
TEST(StatementSupplementFigures, NotesJoined) {
    EXPECT_EQ(joinNotes({{s(" 1 "), s("A")}, {s("2"), s("B")}}), s("1.A/ 2.B"));
    EXPECT_EQ(joinNotes({}), QString());
}

// Complete years are counted first, then complete months, then the days left. From 10 March 2015
// to 20 May 2024 that is 9 years to 10 March 2024, 2 months to 10 May and 10 days.
TEST(StatementSupplementFigures, SeniorityAcrossMonthEndsAndLeapYears) {
    struct Case {
        QDate entry, today;
        int years, months, days;
    };
    const Case cases[] = {
        {QDate(2015, 3, 10), QDate(2024, 5, 20), 9, 2, 10},
        {QDate(2020, 2, 29), QDate(2021, 2, 28), 1, 0, 0},   // a leap day's anniversary falls on the 28th
        {QDate(2020, 2, 29), QDate(2024, 3, 1), 4, 0, 1},
        {QDate(2024, 1, 31), QDate(2024, 2, 29), 0, 1, 0},   // a month from the 31st ends on the month's last day
        {QDate(2023, 12, 31), QDate(2024, 1, 1), 0, 0, 1},   // a change of year is no complete year
        {QDate(2023, 12, 20), QDate(2024, 1, 10), 0, 0, 21},
    };
    for (const Case& c : cases) {
        const Seniority got = seniority(c.entry, c.today);
        const std::string what = (c.entry.toString(Qt::ISODate) + QLatin1Char(' ') + c.today.toString(Qt::ISODate)).toStdString();
        EXPECT_EQ(got.anios, c.years) << what;
        EXPECT_EQ(got.meses, c.months) << what;
        EXPECT_EQ(got.dias, c.days) << what;
    }
}

// The first amount counts whole in the three tiers, the second at 0, 60 and 100 per cent, and the
// credits are subtracted from each. In the last case 1000000 + 300000 - 200000 gives the 1100000
// of the middle tier.
TEST(StatementSupplementFigures, TiersOfClient0210) {
    struct Case {
        const char *a, *b, *credits, *t100, *t160, *t200;
    };
    const Case cases[] = {
        {"1000000", "0", "0", "1000000", "1000000", "1000000"},
        {"1000000", "500000", "0", "1000000", "1300000", "1500000"},
        {"1000000", "500000", "200000", "800000", "1100000", "1300000"},
    };
    for (const Case& c : cases) {
        const AvailabilityTiers t = tiersOf(d(c.a), d(c.b), d(c.credits));
        EXPECT_EQ(t.dips100, d(c.t100)) << c.b << " " << c.credits;
        EXPECT_EQ(t.dips160, d(c.t160)) << c.b << " " << c.credits;
        EXPECT_EQ(t.dips200, d(c.t200)) << c.b << " " << c.credits;
    }
}

TEST(StatementSupplementFigures, PaymentCapacityOfClient0004) {
    // The range is the first taxed bracket, from 800000 to 1200000. The third figure is the social
    // security percentage, not the tax rate: 10.5 per cent of 985000 is 103425.
    const IncomeTaxRow row{d("800000"), d("1200000"), d("10.5")};
    CapacityFigures f = capacityOf(d("1000000"), Decimal(), Decimal(), row);
    // The salary less 1.5 per cent. The tax is worked out on this figure: 985000 - 800000 =
    // 185000, and 10 per cent of that is 18500.
    EXPECT_EQ(f.reduced, d("985000"));
    EXPECT_EQ(f.tax, d("18500"));
    EXPECT_EQ(f.contribution, d("50000"));
    EXPECT_EQ(f.socialSecurity, d("103425"));
    EXPECT_EQ(f.further, d("15000"));
    // The net is the full salary less the four deductions: 1000000 - 18500 - 50000 - 103425 -
    // 15000 = 813075. The capacity is half of it, and with no instalments committed the net
    // capacity is the same.
    EXPECT_EQ(f.net, d("813075"));
    EXPECT_EQ(f.capacity, d("406537.50"));
    EXPECT_EQ(f.netCapacity, d("406537.50"));
    // Above the first bracket, and below the taxed salary (no negative tax).
    EXPECT_EQ(capacityOf(d("1500000"), Decimal(), Decimal(), row).tax, d("40000") + (d("1477500") - d("1200000")) * d("0.15"));
    // The reduced salary of 492500 is under the 800000 where tax begins, so the difference is
    // negative and the tax has to stop at zero.
    EXPECT_EQ(capacityOf(d("500000"), Decimal(), Decimal(), row).tax, Decimal());
    // Committed instalments: the own ones whole, the guaranteed ones half.
    f = capacityOf(d("1000000"), d("100000"), d("50000"), row);
    EXPECT_EQ(f.committed, d("125000"));
    EXPECT_EQ(f.netCapacity, d("281537.50"));

    // Several rows: the one whose range holds the salary.
    const std::vector<IncomeTaxRow> rows = {{d("0"), d("500000"), d("9")}, row, {d("2000000"), d("3000000"), d("12")}};
    EXPECT_EQ(taxRowFor(rows, d("1000000")).percentage, d("10.5"));
    EXPECT_EQ(taxRowFor(rows, d("100")).percentage, d("9"));
    EXPECT_EQ(taxRowFor(rows, d("1500000")).percentage, d("10.5"));   // between ranges: the one below
    EXPECT_EQ(taxRowFor(rows, d("9000000")).percentage, d("12"));
    EXPECT_EQ(taxRowFor({}, d("100")).percentage, Decimal());

    // The first line is the template of the capacity line. Its operation and intercor are filled
    // so that the checks can tell a field that is cleared or overwritten from one that is carried
    // over, as deducc is.
    StatementLine first;
    first.descripci = s("AHORRO");
    first.operacion = s("OP1");
    first.deducc = s("0001");
    first.intercor = d("9");
    // The format chooses the layout: format 1 gives a K line, which carries the net capacity alone
    // in amortiza, and format 30 an L line, which spreads salary, deductions, net, capacity and
    // commitments over its amounts.
    const StatementLine k = capacityLine(first, s("7"), 1, f), l = capacityLine(first, s("7"), 30, f);
    EXPECT_EQ(k.aso, s("7K"));
    EXPECT_EQ(k.tipo_a + k.tipo_b, s("KK"));
    EXPECT_EQ(k.descripci, s("CAPACIDAD DE PAGO"));
    EXPECT_TRUE(k.operacion.isEmpty());
    EXPECT_EQ(k.deducc, s("0001"));   // the rest from the first line
    EXPECT_EQ(k.amortiza, d("281537.50"));
    EXPECT_EQ(k.intercor, Decimal());
    EXPECT_EQ(l.aso, s("7L"));
    EXPECT_EQ(l.principal, d("1000000"));
    EXPECT_EQ(l.amortiza, f.deductions);
    EXPECT_EQ(l.intercor, d("813075"));
    EXPECT_EQ(l.intermo, d("406537.50"));
    EXPECT_EQ(l.poliza, d("125000"));
    EXPECT_EQ(l.amorti, d("281537.50"));
}

// The interest is added to the principal in place, and the kind of line decides: D and T lines
// take it, a P line does not.
TEST(StatementSupplementFigures, PrincipalPlusInterestOfClient0126) {
    std::vector<StatementLine> lines(4);
    const char* kinds[] = {"D", "D", "P", "T"};
    const char* principals[] = {"100", "200", "1000", "50"};
    const char* interest[] = {"5", "10", "30", "1"};
    for (int i = 0; i < 4; ++i) {
        lines[i].tipo_a = s(kinds[i]);
        // With the same code on the four lines, a rule that went by product code in place of the
        // kind would change the P line as well.
        lines[i].deducc = s("0001");   // one product code for all
        lines[i].principal = d(principals[i]);
        lines[i].intere = d(interest[i]);
    }
    met_merdino(lines);
    EXPECT_EQ(lines[0].principal, d("105"));
    EXPECT_EQ(lines[1].principal, d("210"));
    EXPECT_EQ(lines[2].principal, d("1000"));   // a credit line is unchanged
    EXPECT_EQ(lines[3].principal, d("51"));
}

class MemberSupplementsTest : public StatementsTest {
protected:
    void member(const char* id, const char* status = "", const char* salary = "0") {
        insert(s("asmaestras"), {{s("cidasociad"), s(id)}, {s("cestasocio"), s(status)}, {s("nsalarioas"), d(salary)}});
    }
    void loan(const char* op, const char* debtor, const char* balance, const char* quota, const char* line = "L1") {
        insert(s("crprestamo"), {{s("cnumoperac"), s(op)}, {s("cidasociad"), s(debtor)}, {s("ccodigolin"), s(line)},
                                 {s("ccodigoges"), s("G1")}, {s("nsaldocred"), d(balance)}, {s("ncuotapres"), d(quota)}});
    }
    // An empty name makes the count depend on the member's record in crfiadexte. The deduction,
    // when it is not zero, replaces the loan's quota in the guaranteed-loan lines.
    void guarantor(const char* op, const char* id, const char* name, const char* deduction = "0", const char* kind = "I") {
        insert(s("crgarafidu"), {{s("cnumoperac"), s(op)}, {s("cidasociad"), s(id)}, {s("ctipofiado"), s(kind)},
                                 {s("cnombreaso"), s(name)}, {s("ndeduccion"), d(deduction)}});
    }
    // The two flags are opposed on purpose. L2 is left out of the guarantor count by comitecart
    // and out of the tiers by cdiscreglo, so a loan on L2 tests the exclusion in both places.
    void lines() {
        insert(s("crcodlinea"), {{s("ccodigolin"), s("L1")}, {s("comitecart"), s("N")}, {s("cdiscreglo"), s("S")}});
        insert(s("crcodlinea"), {{s("ccodigolin"), s("L2")}, {s("comitecart"), s("S")}, {s("cdiscreglo"), s("N")}});
        insert(s("crcodgesti"), {{s("ccodigoges"), s("G1")}});
    }
};

TEST_P(MemberSupplementsTest, NotesOfAMember) {
    // Note 2 is inserted before note 1, so the expected text depends on ordering by cconsmensa and
    // not on the order of insertion. Member 2's note must not appear.
    insert(s("dedenotaso"), {{s("cidasociad"), s("1")}, {s("cconsmensa"), s("2")}, {s("cdetallege"), s("B")}});
    insert(s("dedenotaso"), {{s("cidasociad"), s("1")}, {s("cconsmensa"), s("1")}, {s("cdetallege"), s("A")}});
    insert(s("dedenotaso"), {{s("cidasociad"), s("2")}, {s("cconsmensa"), s("1")}, {s("cdetallege"), s("X")}});
    EXPECT_EQ(met_mensajes(conn(), s("1")), s("1.A/ 2.B"));
    EXPECT_EQ(met_mensajes(conn(), s("3")), QString());
}

// Expects 2 from five guarantor rows: G1's two rows count once, G2 counts, G3 is dropped by status
// R, and G4 is dropped because OP3 is on line L2.
TEST_P(MemberSupplementsTest, GuarantorsCountedOnceAndLoansGuaranteed) {
    lines();
    member("1");
    member("G1");
    member("G2", "L");
    member("G3", "R");   // retired: not counted
    member("G4");
    loan("OP1", "1", "500", "50");
    loan("OP2", "1", "0", "20");
    loan("OP3", "1", "100", "10", "L2");   // its line goes to the committee: not counted
    guarantor("OP1", "G1", "UNO");
    guarantor("OP2", "G1", "UNO");          // the same guarantor on another loan
    guarantor("OP1", "G2", "");
    guarantor("OP1", "G3", "TRES");
    guarantor("OP3", "G4", "CUATRO");
    insert(s("crfiadexte"), {{s("cidasociad"), s("G1")}, {s("cnombreaso"), s("UNO EXTERNO")}});
    insert(s("crfiadexte"), {{s("cidasociad"), s("G2")}, {s("cnombreaso"), s("DOS")}});
    // Loans member 1 guarantees: two with a balance (one with a deduction), one paid off.
    member("D1");
    // The three loans cover the amount shown. OP7 gives its deduction of 15 and not the quota of
    // 70, OP8 has no deduction and gives its quota of 30, and OP9 has no balance and gives no
    // line.
    loan("OP7", "D1", "900", "70");
    loan("OP8", "D1", "300", "30");
    loan("OP9", "D1", "0", "30");
    guarantor("OP7", "1", "", "15");
    guarantor("OP8", "1", "");
    guarantor("OP9", "1", "");

    // Starts with two lines to show that the count is written on both existing lines, while the
    // guaranteed loans are appended after them.
    std::vector<StatementLine> ls(2);
    ASSERT_TRUE(met_vercanfia(conn(), s("1"), ls));
    // Has to be fatal, because the checks below index up to the fourth line.
    ASSERT_EQ(ls.size(), 4u);
    EXPECT_EQ(ls[0].ncanfiador, Decimal(2));   // G1 once, G2 through its external record
    EXPECT_EQ(ls[1].ncanfiador, Decimal(2));
    EXPECT_EQ(ls[2].descripci, s("Fianza 1"));
    EXPECT_EQ(ls[2].principal, d("15"));
    EXPECT_EQ(ls[3].descripci, s("Fianza 2"));
    EXPECT_EQ(ls[3].principal, d("30"));
    EXPECT_EQ(ls[3].tipo_a, s("W"));
    EXPECT_TRUE(ls[3].aso.isEmpty());

    std::vector<StatementLine> none(1);
    ASSERT_TRUE(met_vercanfia(conn(), s("D1"), none));
    // Member 1 is D1's guarantor, but both the guarantee rows and crfiadexte lack a name, so the
    // count stays at zero. D1 guarantees no loan itself, and no line is appended.
    EXPECT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].ncanfiador, Decimal());   // its guarantor has no name anywhere
}

TEST_P(MemberSupplementsTest, TiersReadAndTheirFailure) {
    lines();
    member("1");
    // Code 0002 is the amount that counts whole and 0001 the one that counts by tier. With OP1's
    // 100000 subtracted, the middle tier is 1000000 + 300000 - 100000 = 1200000.
    insert(s("dededucaso"), {{s("cidasociad"), s("1")}, {s("ccoddeducc"), s("0002")}, {s("cnumdeducc"), s("1")},
                             {s("nmtoprinci"), d("1000000")}});
    insert(s("dededucaso"), {{s("cidasociad"), s("1")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("1")},
                             {s("nmtoprinci"), d("500000")}});
    loan("OP1", "1", "100000", "10");
    loan("OP2", "1", "40000", "10", "L2");   // a line without global availability: not subtracted
    std::optional<AvailabilityTiers> t = met_0210(conn(), s("1"));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->dips100, d("900000"));
    EXPECT_EQ(t->dips160, d("1200000"));
    EXPECT_EQ(t->dips200, d("1400000"));
    // No line marked: every loan subtracted. A member that does not exist: zeros.
    ASSERT_TRUE(conn().exec(s("UPDATE crcodlinea SET cdiscreglo = 'S'")));
    // With L2 now like L1, OP2 is subtracted too: 1000000 - 100000 - 40000 = 860000.
    EXPECT_EQ(met_0210(conn(), s("1"))->dips100, d("860000"));
    EXPECT_EQ(met_0210(conn(), s("9"))->dips200, Decimal());
    EXPECT_TRUE(dialogs.empty());

    // Renaming the table makes the next read fail on the server itself. It comes last because the
    // checks above need the table under its own name.
    ASSERT_TRUE(conn().exec(s("ALTER TABLE crcodlinea RENAME TO crcodlinea_x")));
    // A failed read gives no value, which callers can tell from the zeros of a member that does
    // not exist.
    EXPECT_FALSE(met_0210(conn(), s("1")).has_value());
    ASSERT_EQ(dialogs.count(), 1);
    // Only the end of the text is compared, because other text may come before it.
    EXPECT_TRUE(dialogs.shown()[0].message.text.endsWith(s("\nInconsistencia al buscar datos en CrCodLinea")));
    EXPECT_EQ(dialogs.shown()[0].message.title, s("Mensaje de validación"));
    EXPECT_FALSE(logText().isEmpty());   // the statement went to the error log
}

TEST_P(MemberSupplementsTest, CapacityLineAndItsFailure) {
    member("1", "", "1000000");
    member("2");
    // The same figures as in the capacity test without a database: salary 1000000, an own
    // instalment of 100000 and a guaranteed one of 50000 through OP2. The result must again be
    // 281537.50, now read from the tables.
    loan("OP1", "1", "500", "100000");
    loan("OP2", "2", "500", "50000");
    guarantor("OP2", "1", "");
    insert(s("asimpurent"), {{s("nrangoinic"), d("800000")}, {s("nrangofina"), d("1200000")}, {s("nporcenimp"), d("10.5")}});
    MemberStatement m;
    m.vpbc_codigo = s("1");
    m.lines.resize(1);
    m.lines[0].descripci = s("AHORRO");
    ScreenSupplements supplements(conn(), Installation::fixed(s("000400")), 1);
    ASSERT_TRUE(supplements.calculo_cap(m));
    ASSERT_EQ(m.lines.size(), 2u);
    EXPECT_EQ(m.lines[1].amortiza, d("281537.50"));
    // Another client adds nothing.
    ScreenSupplements other(conn(), Installation::fixed(s("000100")), 1);
    ASSERT_TRUE(other.calculo_cap(m));
    EXPECT_EQ(m.lines.size(), 2u);

    ASSERT_TRUE(conn().exec(s("ALTER TABLE asimpurent RENAME TO asimpurent_x")));
    EXPECT_FALSE(supplements.calculo_cap(m));
    // The statement still has the two lines of the first call: a failure adds no half-worked line.
    EXPECT_EQ(m.lines.size(), 2u);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown()[0].message.text, s("Inconsistencia al Consultar la base de datos"));
    EXPECT_EQ(dialogs.shown()[0].message.icon, Dialogs::Icon::Stop);
}

TEST_P(MemberSupplementsTest, AvailabilityPercentageOfClient0347) {
    // Leaves one known row in the parameter table, which the UPDATE without a condition then
    // changes for each case.
    ASSERT_TRUE(conn().exec(s("DELETE FROM crparametr")));
    insert(s("crparametr"), {{s("nporcedisp"), d("80")}});
    struct Case {
        const char* client;
        const char* percentage;
        const char* result;
    };
    // 80 per cent of 1000 is 800. A percentage of 0 means that no reduction applies, not that
    // nothing is available, and another client keeps the full amount whatever the parameter says.
    const Case cases[] = {{"034700", "80", "800"}, {"034700", "0", "1000"}, {"000100", "80", "1000"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(conn().exec(s("UPDATE crparametr SET nporcedisp = ?"), {d(c.percentage)}));
        AvailabilityRow row;
        row.ndispo = d("1000");
        ScreenSupplements sup(conn(), Installation::fixed(s(c.client)), 1);
        EXPECT_TRUE(sup.met_disptolvek(row));
        EXPECT_EQ(row.ndispo, d(c.result)) << c.client << " " << c.percentage;
    }
    ASSERT_TRUE(conn().exec(s("ALTER TABLE crparametr RENAME TO crparametr_x")));
    AvailabilityRow row;
    row.ndispo = d("1000");
    // Unlike calculo_cap, a failed read returns true here: the message is shown, the availability
    // stays whole and the statement can go on.
    EXPECT_TRUE(ScreenSupplements(conn(), Installation::fixed(s("034700")), 1).met_disptolvek(row));
    EXPECT_EQ(row.ndispo, d("1000"));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown()[0].message.text, s("Existen problemas consultando datos parametros."));
    EXPECT_EQ(dialogs.shown()[0].message.title, s("Mensajes del Sistema."));
}

}  // namespace

VELNOR_DB_TEST_SUITE(MemberSupplementsTest);

// Client variants of the lines: 0010's foreign-currency credits and 0186's groups.
#include "formas/statements/supplements/ClientSupplements.h"

namespace {

TEST(StatementClientVariants, ForeignCreditsOfClient0010) {
    // Off wherever the procedure is not on the server, as here.
    EXPECT_FALSE(foreignCreditGroupsApply(Installation::fixed(s("001000")), 1));
    // Three conditions have to hold together: client 0010, the entry kForeignCreditGroups in the
    // installation, and a format that is not 29. The lines around this one each remove one of
    // them.
    EXPECT_TRUE(foreignCreditGroupsApply(Installation::fixed(s("001000"), {}, {kForeignCreditGroups}), 1));
    EXPECT_FALSE(foreignCreditGroupsApply(Installation::fixed(s("001000"), {}, {kForeignCreditGroups}), 29));
    EXPECT_FALSE(foreignCreditGroupsApply(Installation::fixed(s("000100"), {}, {kForeignCreditGroups}), 1));

    std::vector<StatementLine> lines(4);
    const char* ops[] = {"OP1", "OP1", "OP2", "001"};
    const char* kinds[] = {"P", "X", "P", "D"};
    // The second line has no currency, so it can change only through its operation, OP1, which the
    // first line marks as foreign. "Colones " has a trailing blank that must not make OP2 foreign.
    const char* currencies[] = {"Dólares", "", "Colones ", "Dólares"};
    for (int i = 0; i < 4; ++i) {
        lines[i].operacion = s(ops[i]);
        lines[i].tipo_a = lines[i].tipo_b = s(kinds[i]);
        lines[i].moneda = s(currencies[i]);
        lines[i].aso = s("7") + s(kinds[i]);
    }
    rekindForeignCredits(lines, s("7"), s("Colones"));
    // The kind is changed in three places, both type letters and the end of aso, which is the
    // member id followed by the kind.
    EXPECT_EQ(lines[0].tipo_a + lines[0].tipo_b + lines[0].aso, s("QQ7Q"));
    EXPECT_EQ(lines[1].tipo_a, s("Q"));   // every line of the operation
    EXPECT_EQ(lines[2].tipo_a, s("P"));   // a credit in the local currency stays
    EXPECT_EQ(lines[3].tipo_a, s("D"));   // a product is no credit
}

class ClientVariantsTest : public StatementsTest {};

TEST_P(ClientVariantsTest, ProductGroupsOfClient0186) {
    // Groups and products are inserted out of order. The cursor has to put priority 1 before 2,
    // and 0001 before 0002 within G1. G3 has no product and gives no row, which leaves three.
    insert(s("degrupded1"), {{s("ccodigrupo"), s("G2")}, {s("cdescripci"), s("Créditos")}, {s("cprioridad"), 2},
                             {s("cprefijo"), s("CR")}});
    insert(s("degrupded1"), {{s("ccodigrupo"), s("G1")}, {s("cdescripci"), s("Ahorros")}, {s("cprioridad"), 1},
                             {s("cprefijo"), s("AH")}});
    insert(s("degrupded1"), {{s("ccodigrupo"), s("G3")}, {s("cdescripci"), s("Vacío")}, {s("cprioridad"), 1}});
    insert(s("dederemov1"), {{s("ccodigrupo"), s("G2")}, {s("ccoddeducc"), s("LIN01")}});
    insert(s("dederemov1"), {{s("ccodigrupo"), s("G1")}, {s("ccoddeducc"), s("0002")}});
    insert(s("dederemov1"), {{s("ccodigrupo"), s("G1")}, {s("ccoddeducc"), s("0001")}});
    const std::optional<Cursor> groups = met_cargargruposortamuvela(conn());
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->rowCount(), 3);
    EXPECT_EQ(groups->value(0, 3).toString(), s("0001"));
    EXPECT_EQ(groups->value(1, 3).toString(), s("0002"));
    EXPECT_EQ(groups->value(2, 0).toString(), s("G2"));
    EXPECT_EQ(groups->value(2, 2).toInt(), 2);
    EXPECT_EQ(groups->value(2, 4).toString(), s("CR"));
    ASSERT_TRUE(conn().exec(s("ALTER TABLE dederemov1 RENAME TO dederemov1_x")));
    // The groups alone can still be read, but without their products the whole read fails and
    // gives no cursor.
    EXPECT_FALSE(met_cargargruposortamuvela(conn()).has_value());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.shown()[0].message.text.startsWith(s("No se pudieron leer los grupos de productos")));
}

TEST_P(ClientVariantsTest, FrozenAvailabilityLinesOfClient0040) {
    // The entry crcodlinea.cpercondis has to be present in the installation; without it the lines
    // are off even for client 0040, and format 29 turns them off as well.
    EXPECT_TRUE(frozenAvailabilityApplies(Installation::fixed(s("004000"), {s("crcodlinea.cpercondis")}), 1));
    EXPECT_FALSE(frozenAvailabilityApplies(Installation::fixed(s("004000")), 1));
    EXPECT_FALSE(frozenAvailabilityApplies(Installation::fixed(s("004000"), {s("crcodlinea.cpercondis")}), 29));

    const QDateTime when(QDate(2024, 5, 2), QTime(9, 30));
    // A total freeze, marked S, stored with an amount of 10. The line must show the whole
    // availability of 5000, so this 10 proves that the stored amount is passed over.
    insert(s("crcongedis"), {{s("cidasociad"), s("7")}, {s("ccodigolin"), s("L1")}, {s("cidbloqueo"), s("B1")},
                             {s("ccomentari"), s("Embargo")}, {s("dfeccongel"), when}, {s("ccongetota"), s("S")},
                             {s("nmtocongel"), d("10")}});
    insert(s("crcongedis"), {{s("cidasociad"), s("8")}, {s("ccodigolin"), s("L1")}, {s("cidbloqueo"), s("B9")},
                             {s("ccongetota"), s("N")}, {s("nmtocongel"), d("300")}});
    MemberStatement m;
    m.vpbc_codigo = s("7");
    m.lines.resize(1);
    m.lines[0].deducc = s("0001");
    m.lines[0].descripci = s("AHORRO");
    std::vector<AvailabilityRow> rows(2);
    // Filled by position, so the order of the values matters. 5000, 40, 900 and 12 reappear in the
    // line's amounts, and L1, the seventh value, ties the row to the freeze.
    rows[0] = {s("VIVIENDA"), d("5000"), d("40"), d("900"), d("12"), QString(), s("L1"), s("LIN")};
    rows[1] = {s("CONSUMO"), d("800"), d("10"), d("900"), d("3"), QString(), s("L2"), s("LIN")};
    met_selcongaso(conn(), m, rows);
    ASSERT_EQ(m.lines.size(), 2u);   // L2 has no freeze: no line
    const StatementLine& c = m.lines[1];
    EXPECT_EQ(c.aso, s("7C"));
    EXPECT_EQ(c.tipo_a + c.tipo_b, s("CC"));
    EXPECT_EQ(c.des_grupo, s("DISPONIBLES_CONGELADOS"));
    EXPECT_EQ(c.descripci, s("VIVIENDA"));
    EXPECT_EQ(c.operacion, s("B1"));
    EXPECT_EQ(c.ccomentari, s("Embargo"));
    ASSERT_TRUE(c.dfecha.has_value());
    // The day alone is compared; the freeze was stored at 9:30.
    EXPECT_EQ(c.dfecha->date(), when.date());
    EXPECT_EQ(c.principal, d("5000"));   // the whole availability
    EXPECT_EQ(c.amortiza, d("5000"));
    EXPECT_EQ(c.intercor, d("40"));
    EXPECT_EQ(c.intermo, d("900"));
    EXPECT_EQ(c.poliza, d("12"));
    EXPECT_EQ(c.deducc, s("0001"));      // the rest from the first line
    // A partial freeze gives its own amount.
    MemberStatement other;
    // This statement starts with no lines, so there is no first line to copy from, and the freeze
    // line must still be built. Member 8's freeze is marked N, which makes the stored 300 the
    // amount.
    other.vpbc_codigo = s("8");
    met_selcongaso(conn(), other, rows);
    ASSERT_EQ(other.lines.size(), 1u);
    EXPECT_EQ(other.lines[0].principal, d("300"));
    EXPECT_TRUE(dialogs.empty());
    // The procedure fails: its message, and no further lines.
    ASSERT_TRUE(conn().exec(s("ALTER TABLE crcongedis RENAME TO crcongedis_x")));
    MemberStatement failed;
    failed.vpbc_codigo = s("7");
    met_selcongaso(conn(), failed, rows);
    EXPECT_TRUE(failed.lines.empty());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown()[0].message.text, s("Se produjo una inconsistencia al seleccionar disponible congelado."));
    // An information icon, where the failed capacity read above shows a stop icon: here the
    // statement goes on without the frozen lines.
    EXPECT_EQ(dialogs.shown()[0].message.icon, Dialogs::Icon::Information);
}

}  // namespace

VELNOR_DB_TEST_SUITE(ClientVariantsTest);
