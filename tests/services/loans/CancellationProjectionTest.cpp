// The cancellation projection: its six figures by payroll flag, accrual switch and
// installation, the penalty, the stops, and the loan's own balance.
#include "LoanFixture.h"
#include "ScriptedDialogs.h"

#include "schema/ServerCatalog.h"
#include "services/loans/CancellationProjection.h"
#include "services/loans/PeriodInterest.h"

using namespace loans;

// Runs the loan cancellation projection against a test database and checks the figures, the single
// result row and the dialogs. The fixture stores one loan with a flat period charge; each test
// adds payroll items, sets the installation code or the accrual switch, and calls met_proyeccancel
// or its 0306 counterpart met_proyeccancec. Most expected amounts are literals, while the interest
// of the period is usually taken from the rule in PeriodInterest, so that these tests check how it
// enters the projection and not its arithmetic. Database rows, the client code and the procedure
// catalogue are shared state, so they must be set before the projection is called.
class CancellationProjectionTest : public LoanFixture {
protected:
    void SetUp() override {
        LoanFixture::SetUp();
        addLoan("OP1", d("01/04/2024"), "800.00");
        setLine("nintermora", 0);   // the default interest is the items' own
        // A fixed charge of the period of 3.00.
        ASSERT_TRUE(conn().exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, caplicable, nvalorporc, nmontocarg,"
                                " ctipoperad, ccuotsobre) VALUES ('0009', 'Seguro', 'P', 'M', 0, 3, '+', 'F')"));
        // Ties the charge to line L1. It shows up as an extra 3.00 in cargos whenever the interest
        // of the period is above zero.
        ASSERT_TRUE(conn().exec("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('L1', '0009')"));
    }
    // Runs even when a failed ASSERT leaves a test early. The catalogue is a single shared
    // instance, and the handler registered by the penalty test captures that test's locals by
    // reference, so it must not outlive the test.
    void TearDown() override {
        ServerCatalog::instance().remove(kPenaltyProcedure);
        LoanFixture::TearDown();
    }
    // A payroll item with charges 2.00, default interest 1.50, current interest 10.00
    // and its charge detail.
    void item(const char* status, const char* cutoff, const char* amortisation = "100") {
        addItem("OP1", status, d(cutoff), amortisation);
        // The row is found by cut-off date alone, so two items of one test must not share a
        // cut-off or the later call would rewrite both. The interest period starts 14 days before
        // the cut-off: 16/04 for 30/04.
        ASSERT_TRUE(conn().exec("UPDATE plenvitran SET nmtomorato = 1.5, dfecinicor = ? WHERE dfechacort = ?",
                                {QDateTime(d(cutoff).addDays(-14), QTime()), QDateTime(d(cutoff), QTime())}));
        ASSERT_TRUE(conn().exec("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc,"
                                " nmtocargos, nsaldocarg, nultimpago, cnumoperac, ccodigener)"
                                " VALUES ('100', 'E1', '01', ?, '0009', 'CR', 2, 2, 0, 'OP1', 'OP1')",
                                {d(cutoff)}));
    }
    // The working date is fixed at 15/05/2024 instead of read from the clock, so which pending
    // items count as earlier than today does not change with the day of the run.
    ProjectionInputs inputs(const char* date, bool payroll) {
        ProjectionInputs in;
        in.memberId = "100";
        in.operation = "OP1";
        in.date = d(date);
        in.payrollFlag = payroll;
        in.today = d("15/05/2024");
        return in;
    }
    // The interest of the period as its own rule gives it for the projection.
    Decimal periodOf(const ProjectionInputs& in, const char* transitAmortisation, bool client0306 = false) {
        // The rule takes the amortisation in transit as an input, so each case has to state the
        // amount the projection should have worked out for itself. A wrong amount there can show
        // up as a difference in periodo.
        PeriodInterestInputs pi;
        pi.memberId = in.memberId;
        pi.operation = in.operation;
        pi.payrollFlag = in.payrollFlag;
        pi.projectionDate = in.date;
        pi.transitAmortisation = dec(transitAmortisation);
        return client0306 ? met_calcular_intereses(conn(), pi) : met_calcinter_proy(conn(), pi);
    }
    ScriptedDialogs dialogs;
};

// Items: pending on 30/04 (before the working date 15/05), in transit on 15/05 (before
// the projection date 20/05) and on 31/05 (after it).
TEST_P(CancellationProjectionTest, FiguresByPayrollFlagAndInstallation) {
    DialogsInstaller installed(dialogs);
    struct Case {
        const char* name; const char* client; bool payroll; const char* date; std::vector<std::pair<const char*, const char*>> items;
        const char* charges; const char* mora; const char* current; const char* amortisation; const char* transitAmort;
        bool periodCharges; bool client0306 = false; const char* fixedPeriod = nullptr;
    };
    // With the flag clear, the items of 30/04 and 15/05 count: charges 2 + 2, default interest 1.5
    // + 1.5, current interest 10 + 10, and the balance stays 800. With it set, only the pending
    // item is charged, and both items in transit come off the balance: 800 − 200 = 600.
    const std::vector<std::pair<const char*, const char*>> all{{"P", "30/04/2024"}, {"T", "15/05/2024"}, {"T", "31/05/2024"}};
    const Case cases[] = {
        {"flag clear", "", false, "20/05/2024", all, "4", "3", "20", "800", "100", true},
        {"flag set", "", true, "20/05/2024", all, "2", "1.5", "10", "600", "200", false},
        {"no items", "", false, "20/05/2024", {}, "0", "0", "0", "800", "0", true},
        {"no interest, no period charges", "", false, "01/04/2024", {}, "0", "0", "0", "800", "0", false},
        {"in transit after the date", "", false, "20/05/2024", {{"T", "31/05/2024"}}, "0", "0", "0", "800", "0", true},
        {"0020: the interest in transit", "0020", true, "20/05/2024", all, "2", "1.5", "10", "600", "200", true, false, "20"},
        {"0094: past the first cut-off", "0094", false, "20/05/2024", all, "4", "3", "10", "800", "100", true},
        {"0306 flag clear", "0306", false, "20/05/2024", all, "4", "3", "20", "800", "100", true, true},
        {"0306 flag set: pending before today only", "0306", true, "20/05/2024",
         {{"P", "30/04/2024"}, {"P", "31/05/2024"}, {"T", "15/05/2024"}}, "2", "1.5", "10", "700", "100", true, true},
        {"0306 inside the first instalment in transit", "0306", true, "20/05/2024", {{"T", "31/05/2024"}}, "0", "0", "0", "700",
         "100", false, true, "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // All cases share one database, so the items of the case before must go. Their charge
        // details are in a table of their own and are deleted separately.
        ASSERT_TRUE(conn().exec("DELETE FROM plenvitran"));
        ASSERT_TRUE(conn().exec("DELETE FROM plcargospc"));
        for (const auto& [status, cutoff] : k.items) item(status, cutoff);
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(k.client);
        const ProjectionInputs in = inputs(k.date, k.payroll);
        // A fixed amount replaces the rule where the installation does not use it: for 0020 it is
        // the current interest of the two items in transit, 10 + 10 = 20.
        const Decimal period = k.fixedPeriod ? dec(k.fixedPeriod) : periodOf(in, k.transitAmort, k.client0306);
        // Guards the case itself: with a period of zero the 3.00 charge would drop out of both
        // sides of the comparison and the case would pass without testing it.
        if (k.periodCharges) EXPECT_GT(period, Decimal(0));
        const ProjectionResult r = k.client0306 ? met_proyeccancec(conn(), in) : met_proyeccancel(conn(), in);
        ASSERT_TRUE(r.figures.has_value());
        const ProjectionFigures& f = *r.figures;
        // The period charge follows the interest of the period. With the flag clear and a positive
        // period, cargos is 4 + 3 = 7; dated 01/04, the day of the loan, both are zero.
        const Decimal cper = period > Decimal(0) ? dec("3") : Decimal(0);
        EXPECT_EQ(f.cargos, dec(k.charges) + cper);
        EXPECT_EQ(f.moratorios, dec(k.mora));
        EXPECT_EQ(f.corrientes, dec(k.current));
        EXPECT_EQ(f.periodo, period);
        EXPECT_EQ(f.amortizacion, dec(k.amortisation));
        EXPECT_EQ(f.total, f.cargos + f.moratorios + f.corrientes + f.periodo + f.amortizacion);
        // The figures are also delivered as one row, which must agree with them and carry the date
        // and flag that were asked for.
        ASSERT_EQ(r.curproyeccion.size(), 1u);
        const ProjectionRow& row = r.curproyeccion.front();
        EXPECT_EQ(row.nmtocargos, f.cargos);
        EXPECT_EQ(row.nmtoamort, f.amortizacion);
        EXPECT_EQ(row.dfechacanc, d(k.date));
        EXPECT_EQ(row.cplanilla, k.payroll);
        EXPECT_TRUE(row.cnombreaso.isEmpty());
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" | ").toStdString();
    }
}

// The accrual switch: the accrued interest not yet collected, and no current interest of
// the instalments.
TEST_P(CancellationProjectionTest, AccrualOn) {
    item("P", "30/04/2024");
    item("T", "15/05/2024");
    ASSERT_TRUE(conn().exec("UPDATE crparametr SET cfechaflex = 'S'"));
    // Both accrued amounts are dated before the projection date, and together they replace the
    // interest of the period: 7.25 + 4 = 11.25.
    ASSERT_TRUE(conn().exec("INSERT INTO crinterdia (cnumoperac, dfechacort, nmtointere) VALUES ('OP1', ?, 7.25), ('OP1', ?, 4)",
                            {QDateTime(d("30/04/2024"), QTime()), QDateTime(d("15/05/2024"), QTime())}));
    ProjectionResult r = met_proyeccancel(conn(), inputs("20/05/2024", false));
    ASSERT_TRUE(r.figures);
    EXPECT_EQ(r.figures->periodo, dec("11.25"));
    EXPECT_EQ(r.figures->corrientes, Decimal(0));
    // Two items at 2.00 plus the 3.00 period charge, which still applies when the period holds
    // accrued interest.
    EXPECT_EQ(r.figures->cargos, dec("7"));
    // Installation E002 keeps the interest of the period.
    globalsForUpdate().velnor.pcodigocliente = "E002";
    r = met_proyeccancel(conn(), inputs("20/05/2024", false));
    EXPECT_EQ(r.figures->corrientes, dec("20"));
}

// Client 0220's penalty on the total, sent with four decimals; "N" or a failure adds nothing.
TEST_P(CancellationProjectionTest, PenaltyThroughTheProcedure) {
    struct Case { bool registered; bool succeeds; const char* valid; const char* amount; const char* added; };
    const Case cases[] = {
        {true, true, "S ", "250", "250"}, {true, true, "N", "250", "0"}, {true, true, "S", "0", "0"},
        {true, false, "S", "250", "0"},   {false, true, "S", "250", "0"},
    };
    // The same projection without the penalty is the baseline, so each case only has to state what
    // the penalty adds.
    const ProjectionResult plain = met_proyeccancel(conn(), inputs("20/05/2024", false));
    ASSERT_TRUE(plain.figures);
    for (const Case& k : cases) {
        QStringList sent;
        // Drops the handler of the previous case, whose captures are no longer valid. The last
        // case relies on this too, since it needs the procedure to be absent.
        ServerCatalog::instance().remove(kPenaltyProcedure);
        if (k.registered)
            ServerCatalog::instance().addProcedure(kPenaltyProcedure, [&](const ServerCall& call) {
                // Arguments are recorded before the failure return, so the failing case also
                // checks what was sent.
                for (const Value& v : call.args) sent << v.toString();
                if (!k.succeeds) return false;
                call.out->reset({"cvalidapla", "nmontoporc"});
                // The first case answers "S " with a trailing blank, which must still be read as a
                // yes.
                call.out->append({QString::fromLatin1(k.valid), dec(k.amount)});
                return true;
            });
        ProjectionInputs in = inputs("20/05/2024", false);
        in.penalty = true;
        const ProjectionResult r = met_proyeccancel(conn(), in);
        ASSERT_TRUE(r.figures);
        EXPECT_EQ(r.figures->cargos, plain.figures->cargos + dec(k.added)) << k.valid << k.amount;
        EXPECT_EQ(r.figures->total, plain.figures->total + dec(k.added));
        EXPECT_EQ(r.curproyeccion.front().nmtocargos, r.figures->cargos);
        // The procedure receives the total as it stood before the penalty, hence the comparison
        // with the baseline's total.
        if (k.registered)
            EXPECT_EQ(sent, (QStringList{"OP1", plain.figures->total.toString(4), "T"}));
    }
    // The switch: client 0220 and the seven columns of the second line row.
    globalsForUpdate().velnor.pcodigocliente = "0220";
    // The client code alone is not enough while the table is absent; after it is created, the
    // columns alone are not enough for client 0221.
    EXPECT_FALSE(penaltyApplies());
    ASSERT_TRUE(conn().exec("CREATE TABLE crcodline2 (ccodigolin VARCHAR(10), nmontotope NUMERIC(18,2), caplicast2 VARCHAR(1),"
                            " nporcasti2 NUMERIC(9,4), nplazocas2 INTEGER, ccuentapor VARCHAR(35), ccabonextr VARCHAR(1),"
                            " cccobrotot VARCHAR(1))"));
    EXPECT_TRUE(penaltyApplies());
    globalsForUpdate().velnor.pcodigocliente = "0221";
    EXPECT_FALSE(penaltyApplies());
}

// A stop leaves no row and says so once.
TEST_P(CancellationProjectionTest, StopsLeaveNoRow) {
    DialogsInstaller installed(dialogs);
    ProjectionInputs unknown = inputs("20/05/2024", false);
    unknown.operation = "NOLOAN";
    ProjectionResult r = met_proyeccancel(conn(), unknown);
    EXPECT_FALSE(r.figures);
    EXPECT_TRUE(r.curproyeccion.empty());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    // The two projections stop on the same unknown loan but title their message differently.
    r = met_proyeccancec(conn(), unknown);
    EXPECT_EQ(dialogs.last().title, "Inconsistencia...");

    // A pending instalment's charges without their detail stop the projection.
    dialogs.clear();
    // Uses addItem directly because item() would also insert the plcargospc detail, and its
    // absence is what stops the projection.
    addItem("OP1", "P", d("30/04/2024"), "100");
    r = met_proyeccancel(conn(), inputs("20/05/2024", true));
    EXPECT_FALSE(r.figures);
    EXPECT_TRUE(r.curproyeccion.empty());
    EXPECT_EQ(dialogs.texts(), QStringList{"No existen los cargos de las proyecciones de movimientos"});

    dialogs.clear();
    ProjectionInputs none = inputs("20/05/2024", false);
    // An empty operation yields no figures but, unlike an unknown one, shows no message.
    none.operation.clear();
    EXPECT_FALSE(met_proyeccancel(conn(), none).figures);
    EXPECT_TRUE(dialogs.empty());
}

// The amortisation is the loan's own balance in its own currency, like the interest and
// the charges: a loan in another currency projects the same figures.
TEST_P(CancellationProjectionTest, LoanCurrencyBalance) {
    item("T", "15/05/2024");
    const ProjectionResult local = met_proyeccancel(conn(), inputs("20/05/2024", false));
    // Only the loan's currency code changes between the two runs, so any conversion of the balance
    // would make the figures differ.
    setLoan("OP1", "ccodmoneda", "002");
    const ProjectionResult foreign = met_proyeccancel(conn(), inputs("20/05/2024", false));
    ASSERT_TRUE(local.figures && foreign.figures);
    EXPECT_EQ(foreign.figures->amortizacion, dec("800"));
    EXPECT_EQ(foreign.figures->total, local.figures->total);
    EXPECT_EQ(foreign.figures->periodo, local.figures->periodo);
}

VELNOR_DB_TEST_SUITE(CancellationProjectionTest);
