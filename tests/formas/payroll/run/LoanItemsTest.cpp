// The loan items: the amounts of an item as a table of cases, fun_interevol's limit, then
// one member's visit on the database: the item's columns and charge rows, the skips, the
// marks of blocked and cash-desk loans, grace, guarantors' shares and agreed deductions,
// revolving items, the shares of the guarantor's side and a failed read.
#include "ItemsFixture.h"

#include "formas/payroll/run/LoanItems.h"
#include "services/loans/RevolvingInterest.h"

namespace {

using namespace payroll::run;
using itemstest::kCut;
using itemstest::dec;

// Checks how one member's visit turns loans into payroll items, from the bare amounts up to the
// rows written. The first two tests call calculation functions without a database. The others
// share a fixture in which member A1 owes loan OP1 and G1 to G3 can guarantee it; they adjust rows
// or state, call visit for a member and compare items with the expected lines. Where cases loop
// over the database, each one runs between BEGIN and ROLLBACK, so it starts from the fixture's
// rows.
TEST(LoanItemAmounts, TableOfCases) {
    struct Case {
        const char* name;
        LoanItemInputs in;
        bool due;
        const char *amortisation, *interest, *charges, *total;
    };
    // The amounts belong together: 400 + 100 make the 500 instalment, and policy and charges come
    // on top, 500 + 10 + 5.004 = 515.004. The charges carry a third decimal on purpose, for the
    // rounding cases.
    auto base = [] {
        LoanItemInputs in;
        in.balance = dec("10000");
        in.instalment = dec("500");
        in.amortisation = dec("400");
        in.interest = dec("100");
        in.policy = dec("10");
        in.charges = dec("5.004");
        return in;
    };
    std::vector<Case> cases;
    cases.push_back({"ordinary", base(), true, "400", "100", "5.004", "515.004"});
    {
        auto in = base();
        in.balance = dec("350");  // 350 + 100 < 500: the last instalment takes the balance
        cases.push_back({"last instalment", in, true, "350", "100", "5.004", "465.004"});
    }
    {
        auto in = base();
        in.transit = dec("9800");  // 200 net of transit
        cases.push_back({"last instalment net of transit", in, true, "200", "100", "5.004", "315.004"});
    }
    {
        auto in = base();
        in.transit = dec("10000");
        cases.push_back({"covered by transit", in, false, "0", "0", "0", "0"});
    }
    {
        auto in = base();
        in.interestOnly = true;
        // The total is the interest alone: neither the policy of 10 nor the charges of 5.004 are
        // added. In grace, by contrast, only the amortisation drops out, which leaves 100 + 10 +
        // 5.004 = 115.004.
        cases.push_back({"interest only", in, true, "0", "100", "0", "100"});
    }
    {
        auto in = base();
        in.inGrace = true;
        cases.push_back({"in grace", in, true, "0", "100", "5.004", "115.004"});
    }
    {
        auto in = base();
        in.revolving = dec("30");  // 70 of the interest moves into the amortisation
        // The stored revolving interest replaces the item's interest while the total stays put: 30
        // remains as interest and 400 + 70 = 470 becomes amortisation.
        cases.push_back({"revolving interest", in, true, "470", "30", "5.004", "515.004"});
    }
    {
        auto in = base();
        // push_back copies `in`, so the changes in this block build up: the second case keeps the
        // rounding flag, and the third keeps both the flag and the charges of 5.006. The rounding
        // shows in the charges only; the total keeps its third decimal, 515.006.
        in.roundUpCharges = true;  // 515.004 rounds down: nothing moves
        cases.push_back({"0044 rounding down", in, true, "400", "100", "5.004", "515.004"});
        in.charges = dec("5.006");  // 515.006 rounds to 515.01: the 0.004 goes into the charges
        cases.push_back({"0044 rounding up", in, true, "400", "100", "5.01", "515.006"});
        in.interestOnly = true;
        in.interest = dec("100.005");
        cases.push_back({"0044 interest only: the difference alone", in, true, "0", "100.005", "0.01", "100.005"});
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const LoanItemAmounts a = loanItemAmounts(k.in);
        EXPECT_EQ(a.due, k.due);
        // When nothing is due the amounts are not compared, so the zeros in such a case are not a
        // promise about what the function leaves there.
        if (!k.due) continue;
        EXPECT_EQ(a.amortisation, dec(k.amortisation));
        EXPECT_EQ(a.interest, dec(k.interest));
        EXPECT_EQ(a.charges, dec(k.charges));
        EXPECT_EQ(a.total, dec(k.total));
    }
}

// The result -1 means that the line is not revolving, which callers can tell from 0, a revolving
// line without interest to collect. With the limit on, a stored 250 is cut to 100 + 10 = 110; with
// it off, the same 250 passes even though the item carries nothing. A negative stored amount gives
// 0.
TEST(RevolvingItemInterest, LimitedToWhatTheItemCarries) {
    struct Case {
        const char* line;
        const char* stored;
        bool limited;
        const char *amortisation, *interest, *expected;
    } cases[] = {
        {"N", "25", true, "100", "10", "-1"},   // not a revolving line: none
        {"S", "25", true, "100", "10", "25"},
        {"S", "250", true, "100", "10", "110"},  // never more than amortisation + interest
        {"S", "250", false, "0", "0", "250"},    // a revolving item without balance
        {"S", "-5", false, "0", "0", "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.line) + " " + k.stored + " " + k.amortisation);
        EXPECT_EQ(loans::revolvingItemInterest(QString::fromLatin1(k.line), dec(k.stored), k.limited, dec(k.amortisation),
                                               dec(k.interest)),
                  dec(k.expected));
    }
}

class LoanItemsTest : public itemstest::ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        if (IsSkipped()) return;
        payrollbuild::Builder b(conn());
        for (const char* id : {"A1", "G1", "G2"}) ASSERT_TRUE(b.member(id, "E1", "01")) << b.error().toStdString();
        // G3 belongs to employer E2, unlike the others, so that a guarantor outside the visited
        // employer is available.
        ASSERT_TRUE(b.member("G3", "E2", "01")) << b.error().toStdString();
        // The loan after the interest step: 400 amortisation, 100 interest, 10 policy.
        addLoan("OP1", "A1");
        // A charge of the period of 5.00 on the line.
        sql(QStringLiteral("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, caplicable, nvalorporc, nmontocarg,"
                           " ctipoperad, ccalsobpri, ccuotsobre) VALUES ('0007', 'Timbre', 'P', 'M', 0, 5, '+', 'N', 'F')"));
        // Ties the charge to line L1, so loans on that line pick up 5.00 of charges; a loan added
        // on another line does not get it from this row.
        sql(QStringLiteral("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('L1', '0007')"));
    }
    // The instalment of 510 is the sum of the three amounts set below, 400 + 100 + 10. They are
    // written straight into the loan because no interest step runs here, and without them the
    // visit would find nothing calculated to collect.
    void addLoan(const QString& op, const QString& member, const QString& line = QStringLiteral("L1")) {
        payrollbuild::Builder b(conn());
        ASSERT_TRUE(b.loan({.operation = op, .member = member, .line = line, .approved = Decimal(12000),
                            .balance = Decimal(10000), .instalment = Decimal(510), .rate = Decimal(12)}))
            << b.error().toStdString();
        sql(QStringLiteral("UPDATE crprestamo SET namortiact = 400, nintereact = 100, npolizactu = 10 WHERE cnumoperac = ?"),
            {op});
    }
    // Works on the fixture's state `s`, which persists between visits of a test. False means a
    // failed read or write, with the reason in s.vlocerrordescrip; a loan that is merely left out
    // still gives true.
    bool visit(const QString& member) { return calculecreditos(conn(), s, memberRow(member)); }
    // One line per item, its columns in the order of the SELECT. The last three are whether it
    // applies, whether it is sent and its status. The ORDER BY keeps expected texts of several
    // lines independent of the order in which the rows were written.
    QString items(const QString& where = QStringLiteral("1 = 1")) {
        return rows(QStringLiteral("SELECT cidasociad, ciddeudorf, cnumoperac, nmtoamorti, nmtointere, nmtopoliza, nmtocargos,"
                                   " ncuotareal, nsaldoactu, caplicareg, cenviaplan, cstatuspla FROM plenvitran WHERE ") +
                    where + QStringLiteral(" ORDER BY cidasociad, ciddeudorf, cnumoperac, cstatuspla, ncuotareal"));
    }
};

TEST_P(LoanItemsTest, LoanItemWithItsChargeRowsAndColumns) {
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(items(), "A1|A1|OP1|400.00|100.00|10.00|5.00|515.00|515.00|S|S|T");
    // With no earlier item both interest dates are 01/01/2010. The item's ccodigener holds the
    // line, L1, whereas the charge row below holds the loan's number, OP1, in the column of the
    // same name.
    EXPECT_EQ(rows("SELECT cinstuasoc, ctipoplani, dfechacort, ccodigolin, ccodigener, ccoddeducc, cnumdeducc, corigdeduc,"
                   " corigaplic, ctipomovim, cidusuario, dfechamovi, ncuotapaga, nmtointeto, dfecinicor, dfecultcal FROM"
                   " plenvitran"),
              "E1|01|31/01/2010|L1|L1|||CR|T|C001|ANA|03/02/2010|0.00|100.00|01/01/2010|01/01/2010");
    EXPECT_EQ(rows("SELECT cidasociad, cinstuasoc, ctipoplani, ccodigener, cnumoperac, corigdeduc, ccodigocar, nmtocargos,"
                   " nsaldocarg FROM plcargospc"),
              "A1|E1|01|OP1|OP1|CR|0007|5.00|5.00");
}

TEST_P(LoanItemsTest, InterestPeriodFollowsTheLatestEarlierItem) {
    payrollbuild::Builder b(conn());
    // December's item would lead to 01/01/2010, the same date as having no earlier item at all.
    // November's leads to the day after its cut-off, 01/12/2009, so the result shows which of the
    // two was used. Both belong to E2 although the visit is for E1.
    for (const auto& [cut, status] : std::vector<std::pair<QDate, QString>>{{QDate(2009, 11, 30), "P"},
                                                                             {QDate(2009, 12, 31), "U"}})
        ASSERT_TRUE(b.item({.member = "A1", .employer = "E2", .cutOff = cut, .operation = "OP1", .line = "L1",
                            .amortisation = Decimal(1), .status = status}));
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    // The superseded item of December does not count; November's does, from any employer.
    EXPECT_EQ(rows("SELECT dfecinicor, dfecultcal FROM plenvitran WHERE dfechacort >= '2010-01-31'"),
              "01/12/2009|01/12/2009");
}

// Each case sets up one reason to leave the loan out, and a visit must then succeed without adding
// or changing an item. The dates lie close to their limits: the first payment falls on 1 February,
// one day after the cut-off of 31 January, and the formalisation has a time of 09:30, so it has to
// match today by its day.
TEST_P(LoanItemsTest, LoansLeftOutWriteNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    payrollbuild::Builder b(conn());
    const std::vector<Case> cases{
        {"an instalment paid ahead at the cash desk",
         [&] {
             ASSERT_TRUE(b.item({.member = "A1", .employer = "E1", .cutOff = kCut, .operation = "OP1", .line = "L1",
                                 .amortisation = Decimal(510), .origin = "O"}));
         }},
        {"kept from an earlier run of the cut-off", [&] { s.keptOperations.insert(QStringLiteral("OP1")); }},
        {"client 0040, formalised today",
         [&] {
             s.clientCode = QStringLiteral("0040");
             sql(QStringLiteral("UPDATE crprestamo SET namortiact = 0, nintereact = 0, dfechaform = ?"),
                 {QDateTime(itemstest::kToday, QTime(9, 30))});
         }},
        {"client 0011 keeping its earlier item",
         [&] {
             s.clientCode = QStringLiteral("0011");
             s.prp_vlolskip = true;
             ASSERT_TRUE(b.item({.member = "A1", .employer = "E1", .cutOff = kCut, .operation = "OP1", .line = "L1",
                                 .amortisation = Decimal(510)}));
         }},
        {"first payment after the cut-off", [&] { sql(QStringLiteral("UPDATE crprestamo SET dfeprimabo = '2010-02-01'")); }},
        {"another payroll type", [&] { sql(QStringLiteral("UPDATE crprestamo SET cfrecupago = '02'")); }},
        {"deactivated line", [&] { sql(QStringLiteral("UPDATE crcodlinea SET cdesactlin = 'S'")); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sql(QStringLiteral("BEGIN TRANSACTION"));
        k.arrange();
        // Read after arrange, because some cases put in an item of their own that has to survive
        // the visit unchanged.
        const QString before = items();
        ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
        EXPECT_EQ(items(), before);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM plcargospc"), "0");
        sql(QStringLiteral("ROLLBACK TRANSACTION"));
        // The rollback restores the tables but not the state in memory, so the fields that cases
        // change are put back by hand. Otherwise client 0011 or a kept OP1 would leak into the
        // next case and could hide a wrong result there.
        s.clientCode = QStringLiteral("0001");
        s.prp_vlolskip = false;
        s.keptOperations.clear();
    }
}

TEST_P(LoanItemsTest, BalanceCoveredInTransitStillRemarksThePendingItems) {
    parameters(QStringLiteral("caplicintp = 'S'"));
    payrollbuild::Builder b(conn());
    // The pending 10,000 equals the whole balance, so no new item is due. The item starts with
    // both marks at "N"; finding them at "S" afterwards proves that the visit reaches the marking
    // step even when it writes no item.
    ASSERT_TRUE(b.item({.member = "A1", .employer = "E1", .cutOff = QDate(2009, 12, 31), .operation = "OP1", .line = "L1",
                        .amortisation = Decimal(10000), .status = "P", .applies = "N", .sent = "N"}));
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(items(), "A1|A1|OP1|10000.00|0.00|0.00|0.00|10000.00|10000.00|S|S|P");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM plcargospc"), "0");
}

// Blocking clears the "applies" mark and normally the "sent" mark too; with callcredit at "S" the
// blocked item is sent all the same. A loan paid at the cash desk applies but is not sent. The
// amounts stay those of an ordinary item.
TEST_P(LoanItemsTest, BlockedAndCashDeskLoans) {
    struct Case {
        const char *name, *loan, *allCredit, *item;
    } cases[] = {
        {"blocked", "cbloqplani = 'S'", "N", "A1|A1|OP1|400.00|100.00|10.00|5.00|515.00|515.00|N|N|T"},
        {"blocked, every credit", "cbloqplani = 'S'", "S", "A1|A1|OP1|400.00|100.00|10.00|5.00|515.00|515.00|N|S|T"},
        {"paid at the cash desk", "cformapago = 'V'", "N", "A1|A1|OP1|400.00|100.00|10.00|5.00|515.00|515.00|S|N|T"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sql(QStringLiteral("BEGIN TRANSACTION"));
        sql(QStringLiteral("UPDATE crprestamo SET ") + QString::fromLatin1(k.loan));
        parameters(QStringLiteral("callcredit = '%1'").arg(QString::fromLatin1(k.allCredit)));
        payrollbuild::Builder b(conn());
        ASSERT_TRUE(b.item({.member = "A1", .employer = "E1", .cutOff = QDate(2009, 12, 31), .operation = "OP1",
                            .line = "L1", .amortisation = Decimal(300), .status = "P"}));
        ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
        EXPECT_EQ(items("cstatuspla = 'T'"), k.item);
        // The earlier pending item ends with both marks at "N" in all three cases, even where the
        // new item keeps one of them at "S", so the two cannot be marked by one common rule.
        EXPECT_EQ(rows("SELECT caplicareg, cenviaplan FROM plenvitran WHERE cstatuspla = 'P'"), "N|N");
        sql(QStringLiteral("ROLLBACK TRANSACTION"));
    }
}

TEST_P(LoanItemsTest, InterestOnlyAndGraceLinesKeepTheirChargeRows) {
    struct Case {
        const char *name, *line, *loan, *item;
    } cases[] = {
        {"interest only", "csolointer = 'S'", "npagosefec = 0",
         "A1|A1|OP1|0.00|100.00|10.00|0.00|100.00|100.00|S|S|T"},
        // Third of six grace instalments, no commitments during grace: applied at once.
        {"grace without commitments", "cvarfecini = 'S', ccanceinte = 'N'", "npergracia = 6, npagosefec = 2",
         "A1|A1|OP1|0.00|0.00|0.00|0.00|0.00|0.00|S|S|A"},
        // Grace on a line that collects interest ahead: the amortisation only is 0.
        {"grace, interest ahead", "cvarfecini = 'S', ccanceinte = 'S'", "npergracia = 6, npagosefec = 2",
         "A1|A1|OP1|0.00|100.00|10.00|5.00|115.00|115.00|S|S|T"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sql(QStringLiteral("BEGIN TRANSACTION"));
        sql(QStringLiteral("UPDATE crcodlinea SET ") + QString::fromLatin1(k.line));
        sql(QStringLiteral("UPDATE crprestamo SET ") + QString::fromLatin1(k.loan));
        ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
        EXPECT_EQ(items(), k.item);
        EXPECT_EQ(rows("SELECT nmtocargos, nsaldocarg FROM plcargospc"), "5.00|5.00");
        sql(QStringLiteral("ROLLBACK TRANSACTION"));
    }
}

// The shares are fixed amounts and not percentages of the item: G1 pays 50.00, where half of
// 515.00 would be 257.50. G3 gets no item in this employer's visit, and the 20 is not spread over
// the other two. The loan's own items, the pending one included, still apply but are no longer
// sent.
TEST_P(LoanItemsTest, GuarantorsShares) {
    sql(QStringLiteral("UPDATE crprestamo SET caplicafia = 'S'"));
    payrollbuild::Builder b(conn());
    ASSERT_TRUE(b.guarantor("OP1", "G1", Decimal(50)));
    ASSERT_TRUE(b.guarantor("OP1", "G2", Decimal(30)));
    ASSERT_TRUE(b.guarantor("OP1", "G3", Decimal(20)));  // works for another employer
    ASSERT_TRUE(b.item({.member = "A1", .employer = "E1", .cutOff = QDate(2009, 12, 31), .operation = "OP1", .line = "L1",
                        .amortisation = Decimal(300), .status = "P"}));
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(items(),
              "A1|A1|OP1|300.00|0.00|0.00|0.00|300.00|300.00|S|N|P\n"
              "A1|A1|OP1|400.00|100.00|10.00|5.00|515.00|515.00|S|N|T\n"
              "G1|A1|OP1|50.00|0.00|0.00|0.00|50.00|50.00|S|S|T\n"
              "G2|A1|OP1|30.00|0.00|0.00|0.00|30.00|30.00|S|S|T");
}

TEST_P(LoanItemsTest, ZeroCommitmentChargesTheGuarantorsTheTotalUnderFixedCharging) {
    // In grace without commitments the loan item is applied at once; a pending item of 0
    // leaves the loan's commitment at zero.
    sql(QStringLiteral("UPDATE crcodlinea SET cvarfecini = 'S', ccanceinte = 'N'"));
    sql(QStringLiteral("UPDATE crprestamo SET caplicafia = 'S', npergracia = 6, npagosefec = 2"));
    payrollbuild::Builder b(conn());
    ASSERT_TRUE(b.guarantor("OP1", "G1", Decimal(50)));
    ASSERT_TRUE(b.item({.member = "A1", .employer = "E1", .cutOff = QDate(2009, 12, 31), .operation = "OP1", .line = "L1",
                        .status = "P"}));
    // Without fixed charging, the zero commitment gives G1 no item and the deduction stays at
    // 50.00. With it, G1 is charged the loan's total for the period, 100 interest + 10 policy + 5
    // charges = 115.00, and that figure also replaces the deduction stored in crgarafidu.
    for (const char* fixed : {"N", "S"}) {
        SCOPED_TRACE(fixed);
        sql(QStringLiteral("BEGIN TRANSACTION"));
        parameters(QStringLiteral("ccobrofijo = '%1'").arg(QLatin1String(fixed)));
        ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
        const bool on = QLatin1String(fixed) == QLatin1String("S");
        EXPECT_EQ(items("cidasociad = 'G1'"), on ? "G1|A1|OP1|115.00|0.00|0.00|0.00|115.00|115.00|S|S|T" : "");
        EXPECT_EQ(rows("SELECT ndeduccion FROM crgarafidu WHERE cidasociad = 'G1'"), on ? "115.00" : "50.00");
        sql(QStringLiteral("ROLLBACK TRANSACTION"));
    }
}

TEST_P(LoanItemsTest, ShareWrittenOnceWhicheverMemberComesFirst) {
    sql(QStringLiteral("UPDATE crprestamo SET caplicafia = 'S'"));
    payrollbuild::Builder b(conn());
    ASSERT_TRUE(b.guarantor("OP1", "G1", Decimal(50)));
    // With this mark G1's own visit can write the share as well, while caplicafia lets A1's visit
    // write it. Both paths are therefore open, and whichever comes second has to notice the
    // existing item.
    sql(QStringLiteral("UPDATE crgarafidu SET cdeduccred = 'S'"));
    for (const QStringList& order : {QStringList{"A1", "G1"}, QStringList{"G1", "A1"}}) {
        SCOPED_TRACE(order.join(u' ').toStdString());
        sql(QStringLiteral("BEGIN TRANSACTION"));
        for (const QString& m : order) ASSERT_TRUE(visit(m)) << s.vlocerrordescrip.toStdString();
        EXPECT_EQ(items("cidasociad = 'G1'"), "G1|A1|OP1|50.00|0.00|0.00|0.00|50.00|50.00|S|S|T");
        sql(QStringLiteral("ROLLBACK TRANSACTION"));
    }
}

// Here only the guarantor is visited and the loan is not marked to charge its guarantors, so the
// share comes from the guarantor's side alone. Under fixed charging with a zero commitment this
// side keeps the agreed 50.00, unlike the visit of the debtor, which charges the total.
TEST_P(LoanItemsTest, GuarantorSideShareNeedsACommitmentOrFixedCharging) {
    payrollbuild::Builder b(conn());
    ASSERT_TRUE(b.guarantor("OP1", "G1", Decimal(50)));
    sql(QStringLiteral("UPDATE crgarafidu SET cdeduccred = 'S'"));
    struct Case {
        const char *name, *pending, *fixed, *share;
    } cases[] = {
        {"no pending item: no commitment to compare", nullptr, "N", "G1|A1|OP1|50.00|0.00|0.00|0.00|50.00|50.00|S|S|T"},
        {"pending commitment", "300", "N", "G1|A1|OP1|50.00|0.00|0.00|0.00|50.00|50.00|S|S|T"},
        {"zero commitment", "0", "N", ""},
        {"zero commitment, fixed charging", "0", "S", "G1|A1|OP1|50.00|0.00|0.00|0.00|50.00|50.00|S|S|T"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sql(QStringLiteral("BEGIN TRANSACTION"));
        parameters(QStringLiteral("ccobrofijo = '%1'").arg(QLatin1String(k.fixed)));
        // A null `pending` means no item at all, which is not the same as an item of 0: the first
        // still yields the share, the second blocks it unless charging is fixed.
        if (k.pending)
            ASSERT_TRUE(b.item({.member = "A1", .employer = "E1", .cutOff = QDate(2009, 12, 31), .operation = "OP1",
                                .line = "L1", .amortisation = dec(k.pending), .status = "P"}));
        ASSERT_TRUE(visit("G1")) << s.vlocerrordescrip.toStdString();
        EXPECT_EQ(items("cidasociad = 'G1'"), k.share);
        sql(QStringLiteral("ROLLBACK TRANSACTION"));
    }
}

TEST_P(LoanItemsTest, AgreedDeductionOnceAndUntilItsDate) {
    sql(QStringLiteral("UPDATE crprestamo SET caplicafia = 'S'"));
    // The deduction expires at noon on the very day of the cut-off and still counts. Its item of
    // 120.00 is sent but does not apply, and the loan's own item is the reverse, so one is
    // collected and the other is settled.
    sql(QStringLiteral("INSERT INTO crcuotadeu (cnumoperac, ncuotadedu, dfechavenc, cestadoact) VALUES ('OP1', 120,"
                       " '2010-01-31 12:00:00', '1')"));
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(items(),
              "A1|A1|OP1|120.00|0.00|0.00|0.00|120.00|120.00|N|S|T\n"
              "A1|A1|OP1|400.00|100.00|10.00|5.00|515.00|515.00|S|N|T");
    // A visit that finds the deduction already there (kept from an earlier run) writes
    // no second one.
    sql(QStringLiteral("DELETE FROM plenvitran WHERE nmtointere > 0"));
    sql(QStringLiteral("DELETE FROM plcargospc"));
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM plenvitran WHERE caplicareg = 'N'"), "1");
    // Past its date the deduction is not written; the loan is still collected through it.
    sql(QStringLiteral("DELETE FROM plenvitran"));
    // One day before the cut-off, which is enough for the deduction to lapse. The loan's item
    // stays unsent even so.
    sql(QStringLiteral("UPDATE crcuotadeu SET dfechavenc = '2010-01-30'"));
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(items(), "A1|A1|OP1|400.00|100.00|10.00|5.00|515.00|515.00|S|N|T");
}

TEST_P(LoanItemsTest, RevolvingItemsOfLoansWithoutBalance) {
    payrollbuild::Builder b(conn());
    ASSERT_TRUE(b.line("LR", "Revolutivo", "CN", "S"));
    addLoan("OPR", "A1", "LR");
    // The loan has no balance and another payroll type, "02", which would keep an ordinary loan
    // out. Its item must appear nevertheless, since it rests on the stored revolving interest of
    // 12.5.
    sql(QStringLiteral("UPDATE crprestamo SET nsaldocred = 0, ninterevol = 12.5, cfrecupago = '02' WHERE cnumoperac = 'OPR'"));
    // OP1 would add an item of its own to the visit and blur the counts below.
    sql(QStringLiteral("DELETE FROM crprestamo WHERE cnumoperac = 'OP1'"));
    s.prp_tienerevo = true;
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    // Only the interest is carried over: the 400 amortisation and 10 policy that addLoan stored do
    // not reach the item.
    EXPECT_EQ(items(), "A1|A1|OPR|0.00|12.50|0.00|0.00|12.50|12.50|S|S|T");
    EXPECT_EQ(rows("SELECT nmtointeto, ccodigoges FROM plenvitran"), "12.50|");
    // Once written it is not written again; without interest none is written.
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM plenvitran"), "1");
    // The item has to go first, or the visit would write nothing merely because one exists, and
    // the zero interest would not be tested.
    sql(QStringLiteral("DELETE FROM plenvitran"));
    sql(QStringLiteral("UPDATE crprestamo SET ninterevol = 0"));
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(items(), "");
}

TEST_P(LoanItemsTest, AdvancedInstalmentPeriodForE012) {
    s.clientCode = QStringLiteral("E012");
    sql(QStringLiteral("UPDATE crcodlinea SET ccuotxadel = 'S'"));
    // The two dates the item must show: the interest period starts at dfepagreal and its other
    // date is dfeproxabo, in place of the 01/01/2010 that an ordinary item gets.
    sql(QStringLiteral("UPDATE crprestamo SET dfepagreal = '2010-01-15', dfeproxabo = '2010-02-28'"));
    sql(QStringLiteral("INSERT INTO crregitran (cnumoperac, ccodigolin, corigmovim) VALUES ('OP1', 'L1', '16')"));
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(rows("SELECT dfecinicor, dfecultcal, nmtointeto FROM plenvitran"), "15/01/2010|28/02/2010|100.00");
    // The visit also leaves the advanced loan in this cursor of the state, with its next payment
    // date. This is checked before the second visit, which works on the same state.
    ASSERT_EQ(s.cur_cuotxadel.rowCount(), 1);
    EXPECT_EQ(s.cur_cuotxadel.value(0, QStringLiteral("dfeproxabo")).toString(), "28/02/2010");
    // A second transaction: no dates of its own for E012.
    sql(QStringLiteral("DELETE FROM plenvitran"));
    sql(QStringLiteral("INSERT INTO crregitran (cnumoperac, ccodigolin, corigmovim) VALUES ('OP1', 'L1', '01')"));
    ASSERT_TRUE(visit("A1")) << s.vlocerrordescrip.toStdString();
    // With two transactions both dates are empty, and not the 01/01/2010 of an ordinary item.
    EXPECT_EQ(rows("SELECT dfecinicor, dfecultcal FROM plenvitran"), "|");
}

TEST_P(LoanItemsTest, FailedReadFailsTheEmployer) {
    sql(QStringLiteral("UPDATE crprestamo SET caplicafia = 'S'"));
    // Charging guarantors is switched on first, so the visit has a reason to read the table that
    // is dropped here. The read error must surface as a false result, a cleared flag and a
    // message, and not pass for a loan without guarantors.
    sql(QStringLiteral("DROP TABLE crgarafidu"));
    EXPECT_FALSE(visit("A1"));
    EXPECT_FALSE(s.vlolaplicaok);
    EXPECT_FALSE(s.vlocerrordescrip.trimmed().isEmpty());
}

VELNOR_DB_TEST_SUITE(LoanItemsTest);

}  // namespace
