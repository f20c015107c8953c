// The period figures on both engines: a product's movements of the window (origin 15
// left out, the currency factor, the previous balance), a credit's period sums signed by
// the payment type, both previous-balance rules, format 4's latest transaction with its
// receipt tie (0201 the sums), the history's pre-step, client 0220's guarantee text, the
// summarised formats keeping only their summary rows, and a failed read.
#include "../StatementsTestSupport.h"

#include "formas/statements/gathering/PeriodFigures.h"
#include "formas/statements/selection/StatementRates.h"

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
QDateTime at(int m, int day, int h = 0) { return QDateTime(QDate(2026, m, day), QTime(h, 0)); }

class PeriodFiguresTest : public StatementsTest {
protected:
    RunOptions o;
    QStringList messages;

    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        o.installation = Installation::fixed({});
        o.format = 1;
        o.workingDate = QDate(2026, 3, 10);
        o.sections.closing = QDate(2026, 2, 28);
        insert(s("decdeducci"), {{s("ccoddeducc"), s("0001")}, {s("cdesdeducc"), s("Ahorro")}, {s("ccodmoneda"), s("002")},
                                 {s("ccalccapit"), s("S")}});
        insert(s("detipmovim"), {{s("ccodmovimi"), s("DEP")}, {s("coperadora"), s("+")}, {s("cdescripci"), s("Depósito")}});
        insert(s("detipmovim"), {{s("ccodmovimi"), s("RET")}, {s("coperadora"), s("-")}, {s("cdescripci"), s("Retiro")}});
        const auto movement = [&](const char* type, const QDateTime& when, const char* amount, const char* interest,
                                  const char* origin) {
            insert(s("dehistosoc"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")},
                                     {s("ctipomovim"), s(type)}, {s("dfechamovi"), when}, {s("nmontomovi"), d(amount)},
                                     {s("nintermovi"), d(interest)}, {s("ncomisinte"), d("0.5")}, {s("corigmovim"), s(origin)}});
        };
        movement("DEP", at(3, 2, 10), "100", "5", "12");
        movement("RET", at(3, 10, 23), "30", "2", "12");   // the window's last day, late
        movement("DEP", at(3, 4), "50", "3", "15");        // origin 15
        movement("DEP", at(2, 27), "70", "1", "12");       // before the window
        movement("DEP", at(3, 11), "80", "1", "12");       // after it
        insert(s("catipoabon"), {{s("ccodtipabo"), s("AB")}, {s("cdetatipab"), s("Abono")}, {s("ccodoperad"), s("+")}});
        insert(s("catipoabon"), {{s("ccodtipabo"), s("RV")}, {s("cdetatipab"), s("Reversión")}, {s("ccodoperad"), s("-")}});
        insert(s("catipoabon"), {{s("ccodtipabo"), s("NO")}, {s("cdetatipab"), s("Sin operador")}, {s("ccodoperad"), s("")}});
        const auto transaction = [&](const char* type, const QDateTime& when, const char* receipt, const char* principal,
                                     const char* interest, const char* origin = "12") {
            insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), s("OP1")}, {s("ccodtipabo"), s(type)},
                                     {s("dfetransac"), when}, {s("cnumrecibo"), s(receipt)}, {s("namorprinc"), d(principal)},
                                     {s("ninterescor"), d(interest)}, {s("ninteresmo"), d("1")}, {s("nintcormor"), d("0")},
                                     {s("nmontotros"), d("0.25")}, {s("nmonpoliza"), d("0.75")}, {s("corigmovim"), s(origin)},
                                     {s("ccodconcep"), s("C1")}, {s("nnumconsec"), QString::fromLatin1(receipt).toInt()}});
        };
        transaction("AB", at(3, 5, 9), "9", "40", "6");
        transaction("AB", at(3, 5, 9), "10", "20", "3");     // the same time, the higher receipt
        transaction("RV", at(3, 3), "8", "5", "0", "01");
        transaction("NO", at(3, 4), "7", "11", "0", "01");   // a payment type without operator
        transaction("AB", at(2, 10), "6", "99", "7");         // February: the life interest, and a history's
    }

    static StatementLine product(const char* principal) {
        StatementLine l;
        l.tipo_a = l.tipo_b = s("D");
        l.asociado = s("A1");
        l.deducc = s("0001");
        l.operacion = s("001");
        l.codmoneda = s("002");
        l.principal = d(principal);
        return l;
    }
    static StatementLine loan(const char* balance) {
        StatementLine l;
        l.tipo_a = l.tipo_b = s("P");
        l.asociado = s("A1");
        l.operacion = s("OP1");
        l.saldo = d(balance);
        return l;
    }
    bool figure(MemberStatement& m) {
        StatementRates rates(conn(), RateColumn::Buying);
        PeriodFigures f(conn(), o, rates, [&](const QString& text, const QString& title) { messages << title + s(": ") + text; });
        m.vpbc_codigo = s("A1");
        return f.startBlock({s("A1")}, {{s("A1"), m.lines}}) && f.figures(m);
    }
};

TEST_P(PeriodFiguresTest, AProductsWindowFactorAndPreviousBalance) {
    o.sections.productFactors[s("002")] = d("2");
    MemberStatement m;
    m.lines = {product("1000"), product("0")};
    ASSERT_TRUE(figure(m)) << messages.join(s("|")).toStdString();
    for (const StatementLine& l : m.lines) {
        // Origin 15 and the days outside the window left out; every sum × 2.
        EXPECT_EQ(l.ndepositos, d("200"));
        EXPECT_EQ(l.nretiros, d("60"));
        EXPECT_EQ(l.ninteract, d("10"));
        EXPECT_EQ(l.ncomisinte, d("-2"));
        EXPECT_EQ(l.amortiza, d("200"));
        EXPECT_EQ(l.nsaldoant, d("790")) << "P - Dep - I";
    }
    // The movements option: the totals of every origin; with no movement at all, P.
    o.sections.vpbc_opcion = 1;
    MemberStatement moved;
    moved.lines = {product("1000")};
    ASSERT_TRUE(figure(moved));
    EXPECT_EQ(moved.lines[0].nsaldoant, d("700"));
    o.workingDate = QDate(2026, 5, 10);
    MemberStatement quiet;
    quiet.lines = {product("1000")};
    ASSERT_TRUE(figure(quiet));
    EXPECT_EQ(quiet.lines[0].ndepositos, Decimal());
    EXPECT_EQ(quiet.lines[0].nsaldoant, d("1000"));
}

// Many movements of one instance, origin and type in the window add up exactly, each
// kind apart: another instance's, and another member's under the same product and
// number, stay their own.
TEST_P(PeriodFiguresTest, AnInstancesMovementsOfOneKindAddUpExactly) {
    const auto movement = [&](const char* member, const char* number, const char* type, int day, const char* amount,
                              const char* interest, const char* commission) {
        insert(s("dehistosoc"), {{s("cidasociad"), s(member)}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s(number)},
                                 {s("ctipomovim"), s(type)}, {s("dfechamovi"), at(3, day)}, {s("nmontomovi"), d(amount)},
                                 {s("nintermovi"), d(interest)}, {s("ncomisinte"), d(commission)}, {s("corigmovim"), s("12")}});
    };
    movement("A1", "002", "DEP", 1, "100.10", "0.01", "0.10");
    movement("A1", "002", "DEP", 2, "200.20", "0.02", "0.20");
    movement("A1", "002", "DEP", 3, "0.05", "0.03", "0.30");
    movement("A1", "002", "RET", 4, "10.01", "0.04", "0.40");
    movement("A1", "002", "RET", 5, "20.02", "0.05", "0.50");
    movement("Z9", "002", "DEP", 6, "999", "9", "9");   // another member's
    StatementLine second = product("1000");
    second.operacion = s("002");
    MemberStatement m;
    m.lines = {product("1000"), second};
    ASSERT_TRUE(figure(m)) << messages.join(s("|")).toStdString();
    EXPECT_EQ(m.lines[0].ndepositos, d("100")) << "the first instance's own";
    EXPECT_EQ(m.lines[1].ndepositos, d("300.35"));
    EXPECT_EQ(m.lines[1].nretiros, d("30.03"));
    EXPECT_EQ(m.lines[1].ninteract, d("0.06")) << "the + movements' interest";
    EXPECT_EQ(m.lines[1].ncomisinte, d("-1.50")) << "every kind's commission, turned";
    EXPECT_EQ(m.lines[1].nsaldoant, d("699.59")) << "P - Dep - I";
}

TEST_P(PeriodFiguresTest, ACreditsPeriodSumsAndPreviousBalance) {
    struct Case {
        const char* what;
        int format;
        const char* client;
        int opcion;
        const char* previous;
        const char* principal;
        const char* interest;
        const char* charges;
    };
    // In the window: +40 and +20 (AB), -5 (RV), +11 without operator.
    const Case cases[] = {
        {"the period sums, signed", 1, "", 2, "566", "66", "11", "2"},
        {"the movements option: + and - only", 1, "", 1, "555", "66", "11", "2"},
        {"format 4: the latest, the higher receipt", 4, "", 2, "566", "20", "4", "1"},
        {"format 4 in 0201: the sums", 4, "0201", 2, "566", "66", "11", "2"},
        {"format 45 in 0240: as format 4", 45, "0240", 2, "566", "20", "4", "1"},
    };
    for (const Case& c : cases) {
        o.format = c.format;
        o.installation = Installation::fixed(s(c.client));
        o.sections.vpbc_opcion = c.opcion;
        MemberStatement m;
        m.lines = {loan("500"), loan("0")};
        ASSERT_TRUE(figure(m)) << c.what;
        for (const StatementLine& l : m.lines) {
            EXPECT_EQ(l.interpag, d("16")) << c.what << ": every transaction's interest";
            EXPECT_EQ(l.nsaldoant, d(c.previous)) << c.what << ": B of the first line";
            EXPECT_EQ(l.namortact, d(c.principal)) << c.what;
            EXPECT_EQ(l.ninteract, d(c.interest)) << c.what;
            EXPECT_EQ(l.ncargact, d(c.charges)) << c.what;
        }
    }
    // A balance of 0: no previous balance whatever the transactions.
    o.format = 1;
    MemberStatement paid;
    paid.lines = {loan("0")};
    ASSERT_TRUE(figure(paid));
    EXPECT_EQ(paid.lines[0].nsaldoant, Decimal());
}

// Each loan's life interest and window sums are its own, by member and operation: a loan
// with transactions only before the window keeps its life interest and sums nothing; a
// transaction of another member under the same operation number is not the member's.
TEST_P(PeriodFiguresTest, ACreditsLifeInterestWithoutTransactionsInTheWindow) {
    const auto transaction = [&](const char* member, const char* operation, const QDateTime& when, const char* principal,
                                 const char* interest) {
        insert(s("crregitran"), {{s("cidasociad"), s(member)}, {s("cnumoperac"), s(operation)}, {s("ccodtipabo"), s("AB")},
                                 {s("dfetransac"), when}, {s("cnumrecibo"), s("50")}, {s("namorprinc"), d(principal)},
                                 {s("ninterescor"), d(interest)}, {s("ninteresmo"), d("0")}, {s("nintcormor"), d("0")},
                                 {s("nmontotros"), d("0")}, {s("nmonpoliza"), d("0")}, {s("corigmovim"), s("12")},
                                 {s("ccodconcep"), s("C1")}, {s("nnumconsec"), 50}});
    };
    transaction("A1", "OP2", at(1, 15), "30", "4");
    transaction("A1", "OP2", at(2, 15), "30", "5");
    transaction("Z9", "OP1", at(3, 6), "500", "100");   // another member's, in the window
    StatementLine quiet = loan("200");
    quiet.operacion = s("OP2");
    MemberStatement m;
    m.lines = {loan("500"), quiet};
    ASSERT_TRUE(figure(m)) << messages.join(s("|")).toStdString();
    EXPECT_EQ(m.lines[0].interpag, d("16"));
    EXPECT_EQ(m.lines[0].namortact, d("66")) << "the other member's transaction left out";
    EXPECT_EQ(m.lines[1].interpag, d("9")) << "no transaction in the window";
    EXPECT_EQ(m.lines[1].namortact, Decimal());
    EXPECT_EQ(m.lines[1].nsaldoant, d("200"));
}

TEST_P(PeriodFiguresTest, AHistorysPreStepAndTheSummaryRows) {
    o.sections.history = true;
    MemberStatement m;
    m.lines = {loan("500")};
    ASSERT_TRUE(figure(m));
    EXPECT_EQ(m.lines[0].amortiza, d("99")) << "February's principal";
    EXPECT_EQ(m.lines[0].intercor, d("7")) << "its payroll interest";

    // Format 16: one row per product and credit; other lines are dropped.
    o.sections.history = false;
    o.format = 16;
    StatementLine beneficiary;
    beneficiary.tipo_a = beneficiary.tipo_b = s("S");
    StatementLine p = product("1000");
    p.origen = s("12");
    p.ccodoperad = s("+");
    p.monto_inter = d("25");
    StatementLine l = loan("500");
    l.origen = s("12");
    l.ccodoperad = s("+");
    l.amortiza = d("40");
    MemberStatement summary;
    summary.lines = {p, beneficiary, l};
    ASSERT_TRUE(figure(summary));
    ASSERT_EQ(summary.lines.size(), 2u);
    EXPECT_EQ(summary.lines[0].tipo_b + summary.lines[1].tipo_b, "DP");
    EXPECT_EQ(summary.lines[0].ndepositos, d("25"));
    EXPECT_EQ(summary.lines[0].nsaldoant, d("975"));
    EXPECT_EQ(summary.lines[1].nsaldoant, d("540"));
    EXPECT_EQ(summary.lines[1].interpag, d("16"));
    // A history's summary row takes the collection window's payroll principal and the
    // payroll interest its pre-step put on the line (February's transaction).
    o.sections.history = true;
    MemberStatement closed;
    closed.lines = {l};
    ASSERT_TRUE(figure(closed));
    ASSERT_EQ(closed.lines.size(), 1u);
    EXPECT_EQ(closed.lines[0].namortact, d("99"));
    EXPECT_EQ(closed.lines[0].ninteract, d("7"));
    EXPECT_EQ(closed.lines[0].nsaldoant, d("599"));
    EXPECT_EQ(closed.lines[0].interpag, d("16"));
    o.sections.history = false;
    // Nothing but other lines: none at all.
    MemberStatement others;
    others.lines = {beneficiary};
    ASSERT_TRUE(figure(others));
    EXPECT_TRUE(others.lines.empty());
}

// A credit's transactions carried as the steps of its one line give the summary row its
// lines give, in a current statement and in a history, whose pre-step puts the collection
// window's principal and payroll interest on each step as on each line.
TEST_P(PeriodFiguresTest, ACreditsStepsGiveTheRowItsLinesGive) {
    o.format = 16;
    StatementLine payroll = loan("500");
    payroll.origen = s("12");
    payroll.ccodoperad = s("+");
    payroll.amortiza = d("40");
    payroll.intercor = d("2");
    payroll.fechaord = at(3, 5);
    StatementLine reversal = loan("500");
    reversal.origen = s("01");
    reversal.ccodoperad = s("-");
    reversal.amortiza = d("30");
    reversal.fechaord = at(3, 3);
    StatementLine carrying = payroll;
    carrying.steps = {creditStepOf(payroll), creditStepOf(reversal)};
    struct Case {
        bool history;
        const char *previous, *principal, *interest;
    };
    // After the payroll transaction's row, the reversal's: 500 - 30; in a history every
    // transaction takes February's 99, so 500 - 99.
    for (const Case& c : {Case{false, "470", "0", "0"}, Case{true, "401", "0", "0"}}) {
        SCOPED_TRACE(c.history);
        o.sections.history = c.history;
        MemberStatement lines, steps;
        lines.lines = {payroll, reversal};
        steps.lines = {carrying};
        ASSERT_TRUE(figure(lines) && figure(steps)) << messages.join(s("|")).toStdString();
        ASSERT_EQ(lines.lines.size(), 1u);
        ASSERT_EQ(steps.lines.size(), 1u);
        const StatementLine& want = lines.lines[0];
        const StatementLine& got = steps.lines[0];
        EXPECT_EQ(want.nsaldoant, d(c.previous));
        EXPECT_EQ(want.namortact, d(c.principal));
        EXPECT_EQ(want.ninteract, d(c.interest));
        for (const LineColumn& col : lineColumns())
            EXPECT_EQ(col.get(got).toString(), col.get(want).toString()) << col.name;
        EXPECT_TRUE(got.steps.empty()) << "the row stands for itself";
    }
}

// The summary rows whatever the lines' order: the products' first, then the credits by
// operation; a loan line whose operation has a trailing blank is its credit's, whose row
// takes the balance of its first line and walks both.
TEST_P(PeriodFiguresTest, TheSummaryRowsOneACreditInTheCreditsOrder) {
    o.format = 16;
    const auto loanLine = [](const char* operation, const char* balance, const char* amortiza) {
        StatementLine l = loan(balance);
        l.operacion = s(operation);
        l.origen = s("12");
        l.ccodoperad = s("+");
        l.amortiza = d(amortiza);
        return l;
    };
    StatementLine p = product("1000");
    p.origen = s("12");
    p.ccodoperad = s("+");
    p.monto_inter = d("25");
    MemberStatement m;
    m.lines = {loanLine("OP2", "300", "10"), p, loanLine("OP1", "500", "40"), loanLine("OP2 ", "999", "5")};
    ASSERT_TRUE(figure(m)) << messages.join(s("|")).toStdString();
    ASSERT_EQ(m.lines.size(), 3u);
    EXPECT_EQ(m.lines[0].tipo_b, "D");
    EXPECT_EQ(m.lines[1].operacion, "OP1");
    EXPECT_EQ(m.lines[1].interpag, d("16"));
    EXPECT_EQ(m.lines[1].nsaldoant, d("540"));
    EXPECT_EQ(m.lines[2].operacion, "OP2");
    EXPECT_EQ(m.lines[2].saldo, d("300")) << "the balance of the credit's first line";
    EXPECT_EQ(m.lines[2].interpag, Decimal()) << "no transaction of its own";
    EXPECT_EQ(m.lines[2].namortact, d("5")) << "the last payroll step is its second line's";
    EXPECT_EQ(m.lines[2].nsaldoant, d("305"));
}

TEST_P(PeriodFiguresTest, Client0220sGuaranteeText) {
    o.installation = Installation::fixed(s("0220"));
    insert(s("crprestamo"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), s("OP1")}, {s("cnumsolici"), s("S1")}});
    insert(s("crcodgaran"), {{s("ccodigogar"), s("HI")}, {s("cdetagaran"), s("Hipoteca")}, {s("cclasegara"), s("H")}});
    insert(s("crcodgaran"), {{s("ccodigogar"), s("FI")}, {s("cdetagaran"), s("Fiador")}, {s("cclasegara"), s("F")}});
    insert(s("crgarantia"), {{s("cnumoperac"), s("OP1")}, {s("cpertenece"), s("A1")}, {s("ccodigogar"), s("HI")},
                             {s("cclasegara"), s("H")}});
    insert(s("crgarafidu"), {{s("cnumoperac"), s("OP1")}, {s("cidasociad"), s("B2")}, {s("ccodigogar"), s("FI")}});
    insert(s("crgarafidu"), {{s("cnumoperac"), s("OP1")}, {s("cidasociad"), s("C3")}, {s("ccodigogar"), s("FI")}});
    MemberStatement m;
    m.lines = {loan("500"), loan("0")};
    ASSERT_TRUE(figure(m));
    for (const StatementLine& l : m.lines) EXPECT_EQ(l.garantia, s("Fiduciaria / Hipotecaria "));
    o.format = 16;
    MemberStatement summary;
    summary.lines = {loan("500")};
    ASSERT_TRUE(figure(summary));
    EXPECT_TRUE(summary.lines[0].garantia.trimmed().isEmpty()) << "the summary row was copied before";
}

TEST_P(PeriodFiguresTest, Client0186ConvertsByItsOwnRateOrEndsTheRun) {
    o.installation = Installation::fixed(s("0186"));
    o.format = 23;
    if (conn().scalar(s("SELECT COUNT(*) FROM coparametr")).toInt() == 0) insert(s("coparametr"), {{s("cmonelocal"), s("001")}});
    ASSERT_TRUE(conn().exec(s("UPDATE coparametr SET cmonelocal = '001'")));
    ASSERT_TRUE(conn().exec(s("DELETE FROM comoneda WHERE ccodmoneda = '002'")));
    insert(s("comoneda"), {{s("ccodmoneda"), s("002")}, {s("cdescmoned"), s("Dólares")}, {s("csigmoneda"), s("$")}});
    // No rate on the working date: the amounts cannot be converted and the run ends with
    // the rate's own message.
    MemberStatement none;
    none.lines = {product("1000")};
    EXPECT_FALSE(figure(none));
    ASSERT_FALSE(dialogs.empty());
    EXPECT_TRUE(dialogs.last().text.startsWith(s("No está definido el tipo de cambio para la moneda Dólares"))) << dialogs.last().text.toStdString();
    // With the day's rate: R = 500, whatever the section factors say; the origin 15
    // deposit left out; the previous balance the latest snapshot's principal.
    insert(s("cotipocambio"), {{s("ccodmoneda"), s("002")}, {s("dfechatipo"), QDateTime(o.workingDate, QTime(0, 0))},
                               {s("ntipocamco"), d("500")}, {s("ntipocamve"), d("510")}});
    insert(s("dehdeducas"), {{s("dpercierre"), QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59))}, {s("cidasociad"), s("A1")},
                             {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")}, {s("nmtoprinci"), d("880")},
                             {s("nmtointere"), d("0")}});
    o.sections.productFactors[s("002")] = d("7");
    MemberStatement m;
    m.lines = {product("1000")};
    ASSERT_TRUE(figure(m)) << dialogs.texts().join(s("|")).toStdString();
    EXPECT_EQ(m.lines[0].ndepositos, d("50000"));
    EXPECT_EQ(m.lines[0].nretiros, d("15000"));
    EXPECT_EQ(m.lines[0].ninteract, d("1500")) << "(5 - 2) x 500";
    EXPECT_EQ(m.lines[0].nsaldoant, d("880"));
}

TEST_P(PeriodFiguresTest, FailuresEndTheRunWithTheMessage) {
    o.sections.fromPreviousClosing = true;
    o.sections.history = true;
    StatementRates rates(conn(), RateColumn::Buying);
    PeriodFigures f(conn(), o, rates, [&](const QString& text, const QString& title) { messages << title + s(": ") + text; });
    f.setClosings({QDate(2026, 2, 28)});
    EXPECT_FALSE(f.startBlock({s("A1")}, {{s("A1"), {product("1")}}})) << "no closing before the chosen one";
    EXPECT_EQ(messages, (QStringList{s("Mensaje de Inconsistencia: Inconsistencia al seleccionar datos")}));

    // A failed read; computations C and D say it with a trailing blank.
    ASSERT_TRUE(conn().exec(s("DROP TABLE detipmovim")));
    o.sections = SectionChoices{};
    for (const auto& [format, text] : {std::pair{1, "Inconsistencia al seleccionar datos\n"},
                                       std::pair{26, "Inconsistencia al seleccionar datos \n"}}) {
        messages.clear();
        o.format = format;
        MemberStatement m;
        m.lines = {product("1")};
        EXPECT_FALSE(figure(m));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(s("Mensaje de Inconsistencia: ") + s(text))) << messages[0].toStdString();
    }
}

// Computation D (client 0114, format 17): product 0010 shows as its other interest the
// "+" interest of its member's products 0011 to 0013 in the window, of any instance and
// origin, each by its own product's factor; a "-" movement, product 0014 and another
// member's movements do not count.
TEST_P(PeriodFiguresTest, ComputationDsOtherInterestIsTheMembersOwnProducts0011To0013) {
    o.installation = Installation::fixed(s("0114"));
    o.format = 17;
    o.sections.productFactors[s("002")] = d("2");
    for (const char* code : {"0010", "0011", "0012", "0013", "0014"})
        insert(s("decdeducci"), {{s("ccoddeducc"), s(code)}, {s("cdesdeducc"), s(code)},
                                 {s("ccodmoneda"), QLatin1String(code) == QLatin1String("0012") ? s("002") : s("001")}});
    struct Moved {
        const char *member, *product, *instance, *type, *interest, *origin;
    };
    const Moved moved[] = {
        {"A1", "0011", "001", "DEP", "1", "12"}, {"A1", "0011", "002", "DEP", "2", "15"},   // another instance and origin
        {"A1", "0012", "001", "DEP", "4", "12"},                                            // × 2
        {"A1", "0013", "001", "RET", "16", "12"}, {"A1", "0014", "001", "DEP", "32", "12"},
        {"A2", "0011", "001", "DEP", "64", "12"},
    };
    for (const Moved& m : moved)
        insert(s("dehistosoc"), {{s("cidasociad"), s(m.member)}, {s("ccoddeducc"), s(m.product)}, {s("cnumdeducc"), s(m.instance)},
                                 {s("ctipomovim"), s(m.type)}, {s("dfechamovi"), at(3, 5)}, {s("nmontomovi"), d("10")},
                                 {s("nintermovi"), d(m.interest)}, {s("ncomisinte"), d("0")}, {s("corigmovim"), s(m.origin)}});
    const auto savings = [](const char* member) {
        StatementLine l = product("500");
        l.asociado = s(member);
        l.deducc = s("0010");
        return l;
    };
    StatementRates rates(conn(), RateColumn::Buying);
    PeriodFigures f(conn(), o, rates, [&](const QString& text, const QString& title) { messages << title + s(": ") + text; });
    MemberStatement a1, a2;
    a1.vpbc_codigo = s("A1");
    a2.vpbc_codigo = s("A2");
    a1.lines = {savings("A1")};
    a2.lines = {savings("A2")};
    ASSERT_TRUE(f.startBlock({s("A1"), s("A2")}, {{s("A1"), a1.lines}, {s("A2"), a2.lines}})) << messages.join(s("|")).toStdString();
    ASSERT_TRUE(f.figures(a1) && f.figures(a2)) << messages.join(s("|")).toStdString();
    EXPECT_EQ(a1.lines[0].notrosint, d("11"));
    EXPECT_EQ(a2.lines[0].notrosint, d("64"));
}

// Movement mode's credits' read made for the block's loans before the lines exist (their
// operations as the loan sections read them): the lines' figures are those of the read
// made for the lines' loans alone, whatever else it was made for (a loan without a line,
// a transaction stored under the operation with a trailing blank, which the lines' read
// does not match); made for other members, or without a line's loan, it is not taken and
// the lines' own read is made.
TEST_P(PeriodFiguresTest, MovementModesCreditsReadForTheBlocksLoans) {
    o.sections.vpbc_opcion = 1;
    const auto transaction = [&](const char* member, const char* operation, const char* principal, const char* interest) {
        insert(s("crregitran"), {{s("cidasociad"), s(member)}, {s("cnumoperac"), s(operation)}, {s("ccodtipabo"), s("AB")},
                                 {s("dfetransac"), at(3, 6)}, {s("cnumrecibo"), s("60")}, {s("namorprinc"), d(principal)},
                                 {s("ninterescor"), d(interest)}, {s("ninteresmo"), d("0")}, {s("nintcormor"), d("0")},
                                 {s("nmontotros"), d("0")}, {s("nmonpoliza"), d("0")}, {s("corigmovim"), s("12")},
                                 {s("ccodconcep"), s("C1")}, {s("nnumconsec"), 60}});
    };
    // Not OP1's as stored: the layer binds a text without its trailing blanks.
    transaction("A1", "OPX", "1000", "1000");
    ASSERT_TRUE(conn().exec(s("UPDATE crregitran SET cnumoperac = 'OP1 ' WHERE cnumoperac = 'OPX'"))) << conn().lastError().toStdString();
    transaction("A1", "OP9", "300", "30");       // a loan without a line
    transaction("A2", "OP5", "40", "4");
    const QStringList ids{s("A1"), s("A2")};
    StatementLine other = loan("100");
    other.asociado = s("A2");
    other.operacion = s("OP5");
    const std::map<QString, std::vector<StatementLine>> block{{s("A1"), {loan("500")}}, {s("A2"), {other}}};
    // A loan line's interest paid, previous balance, principal, interest and charges.
    using Figures = std::string;
    const auto text = [](std::initializer_list<Decimal> figures) {
        QString t;
        for (const Decimal& f : figures) t += f.toString(2) + QLatin1Char(' ');
        return t.toStdString();
    };
    // The figures of each member's loan line, and how many reads blockReads() sends.
    const auto figuresOf = [&](const QStringList* sentFor, const QStringList& operations, size_t& blockReads) {
        StatementRates rates(conn(), RateColumn::Buying);
        PeriodFigures f(conn(), o, rates, [&](const QString& text, const QString& title) { messages << title + s(": ") + text; });
        if (sentFor) f.readsForLoans(*sentFor, operations);
        blockReads = f.blockReads(ids, block).size();
        std::vector<Figures> out;
        if (!f.startBlock(ids, block)) return out;
        for (const QString& id : ids) {
            MemberStatement m;
            m.vpbc_codigo = id;
            m.lines = block.at(id);
            if (!f.figures(m)) return std::vector<Figures>{};
            const StatementLine& l = m.lines[0];
            out.push_back(text({l.interpag, l.nsaldoant, l.namortact, l.ninteract, l.ncargact}));
        }
        return out;
    };
    size_t ownReads = 0;
    const std::vector<Figures> own = figuresOf(nullptr, {}, ownReads);
    ASSERT_EQ(own.size(), 2u) << messages.join(s("|")).toStdString();
    EXPECT_EQ(own[0], text({d("16"), d("555"), d("66"), d("11"), d("2")}));
    EXPECT_EQ(own[1], text({d("4"), d("140"), d("40"), d("4"), d("0")}));
    struct Case {
        const char* what;
        QStringList sentFor, operations;
        bool taken;
    };
    const Case cases[] = {
        {"the block's loans, one without a line", ids, {s("OP9"), s("OP5"), s("OP1"), s("OP5")}, true},
        {"and the operation with a trailing blank", ids, {s("OP1"), s("OP1 "), s("OP9"), s("OP5")}, true},
        {"without a line's loan", ids, {s("OP1"), s("OP9")}, false},
        {"for other members", {s("A1")}, {s("OP1"), s("OP5")}, false},
    };
    for (const Case& c : cases) {
        size_t reads = 0;
        EXPECT_EQ(figuresOf(&c.sentFor, c.operations, reads), own) << c.what << ": " << messages.join(s("|")).toStdString();
        EXPECT_EQ(reads, c.taken ? ownReads - 1 : ownReads) << c.what << ": the credits' read left to the one made before";
    }
}

VELNOR_DB_TEST_SUITE(PeriodFiguresTest);

}  // namespace
