// The loan sections on both engines: the per-loan lines of balance mode with their
// instalment, counts and budget item, the transactions of movement mode, format 20's
// summary, the loans the member guarantees, the loan filters, the history's closing and
// client 0056's paid date; the instalment rule as a table.
#include "../StatementsTestSupport.h"

#include "RoomMadeOnce.h"

#include "formas/statements/gathering/FigureRules.h"
#include "formas/statements/sections/LoanSections.h"

#include <utility>

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
QDateTime day(int y, int m, int dd) { return QDateTime(QDate(y, m, dd), QTime(0, 0)); }

class LoanSectionsTest : public StatementsTest {
protected:
    using Row = Columns;
    Row loan(const char* op, const char* member, const char* line, const char* balance) {
        return {{s("cnumoperac"), s(op)},       {s("cidasociad"), s(member)},   {s("ccodigolin"), s(line)},
                {s("nmontoapro"), d("1000")},   {s("nsaldocred"), d(balance)},  {s("ncuotapres"), d("50")},
                {s("nintereact"), d("5")},      {s("ninteremor"), d("1")},      {s("ntasainter"), d("12")},
                {s("npagosefec"), 12},          {s("nnumcuotas"), 24},          {s("dfechaform"), day(2025, 1, 15)},
                {s("dfepagreal"), day(2026, 2, 28)}, {s("nporcdescu"), d("-1")}, {s("ccodigoges"), s("G1")},
                {s("cbloqplani"), s("N")},      {s("ccomentari"), s("Al día")}};
    }
    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert(s("asinttrab"), {{s("cinstasoc"), s("E1")}, {s("cnombinsti"), s("Ministerio")}});
        insert(s("astipoplan"), {{s("ctipoplani"), s("Q1")}, {s("cnombtipop"), s("Quincenal")}});
        for (const auto& [id, name] : {std::pair{"A1", "SOLIS ANA"}, std::pair{"B2", "BONILLA BETO"}})
            insert(s("asmaestras"), {{s("cidasociad"), s(id)}, {s("cnombreaso"), s(name)}, {s("cinstuasoc"), s("E1")},
                                     {s("ctipoplani"), s("Q1")}});
        insert(s("crclasilin"), {{s("ccodiclasi"), s("001")}, {s("cdetaclasi"), s("Consumo")}});
        for (const char* line : {"L1", "L2"})
            insert(s("crcodlinea"), {{s("ccodigolin"), s(line)}, {s("cdetalleli"), s("Línea ") + s(line)},
                                     {s("ccodiclasi"), s("001")}, {s("ccodmoneda"), s("001")}, {s("ccrerevolu"), s("N")}});
        // A charge of 2 % of the instalment on L1.
        insert(s("crcodcargo"), {{s("ccodigocar"), s("C1")}, {s("caplisobre"), s("P")}, {s("caplicable"), s("P")},
                                 {s("ccuotsobre"), s("C")}, {s("nvalorporc"), d("2")}});
        insert(s("crcarapxli"), {{s("ccodigolin"), s("L1")}, {s("ccodigocar"), s("C1")}});
        // L2 has no budget item for the employer.
        insert(s("plcodpresu"), {{s("cinstuasoc"), s("E1")}, {s("ccodigolin"), s("L1")}, {s("ccodpresup"), s("PRE1")}});
        insert(s("crprestamo"), loan("OP1", "A1", "L1", "400"));
        insert(s("crprestamo"), loan("OP2", "A1", "L2", "300"));
        insert(s("crprestamo"), loan("OP3", "A1", "L1", "0"));
        const std::tuple<const char*, QDateTime> items[] = {{"P", day(2026, 3, 15)}, {"A", day(2026, 2, 28)}, {"A", day(2026, 1, 31)}};
        for (const auto& [status, cut] : items)
            insert(s("plenvitran"), {{s("cnumoperac"), s("OP1")}, {s("cidasociad"), s("A1")}, {s("cstatuspla"), s(status)},
                                     {s("dfechacort"), cut}});
        insert(s("catipoabon"), {{s("ccodtipabo"), s("01")}, {s("ccodoperad"), s("-")}});
        for (const auto& [receipt, when] : {std::pair{"R1", day(2026, 3, 5)}, std::pair{"R0", day(2026, 1, 5)}})
            insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), s("OP1")}, {s("ccodtipabo"), s("01")},
                                     {s("corigmovim"), s("12")}, {s("dfetransac"), when}, {s("nmontotran"), d("60")},
                                     {s("cnumrecibo"), s(receipt)}, {s("namorprinc"), d("50")}, {s("ninterescor"), d("8")},
                                     {s("nintcormor"), d("1")}, {s("ninteresmo"), d("0.5")}, {s("nmonpoliza"), d("0.25")},
                                     {s("nmontotros"), d("0.25")}, {s("nsaldoactu"), d("400")}});
        insert(s("crgarafidu"), {{s("cnumoperac"), s("OP1")}, {s("cidasociad"), s("B2")}});
    }
    std::map<QString, std::vector<StatementLine>> load(const RunOptions& o) {
        std::map<QString, std::vector<StatementLine>> out;
        QString error;
        EXPECT_TRUE(loadLoanSections(conn(), o, {s("A1"), s("B2")}, out, &error)) << error.toStdString();
        return out;
    }
    static QStringList asos(const std::vector<StatementLine>& lines) {
        QStringList out;
        for (const StatementLine& l : lines) out << l.aso + QLatin1Char(':') + l.operacion;
        return out;
    }
    static void expectOnlyItsColumns(const StatementLine& line) {
        const QStringList filled = filledColumns(line.tipo_a[0]);
        for (const LineColumn& c : lineColumns())
            if (!filled.contains(QString::fromLatin1(c.name)))
                EXPECT_EQ(c.get(line), emptyValue(c)) << line.tipo_a.toStdString() << " " << c.name;
    }
};

// A loan whose line has no budget item for the member's employer (every loan of a new
// installation, whose employers' budget items are not kept yet) has its line with an
// empty budget item.
TEST_P(LoanSectionsTest, BalanceModeOneLinePerLoanWithItsBudgetItemIfAny) {
    RunOptions o;
    auto out = load(o);
    // OP2's line has no budget item for the employer; OP3 is paid off.
    ASSERT_EQ(asos(out[s("A1")]), (QStringList{s("A1P:OP1"), s("A1P:OP2")}));
    EXPECT_EQ(out[s("A1")][1].ccodpresup, "");
    EXPECT_EQ(out[s("A1")][1].saldo, d("300"));
    EXPECT_EQ(out[s("A1")][1].descripci, s("Línea L2"));
    const StatementLine& p = out[s("A1")][0];
    expectOnlyItsColumns(p);
    EXPECT_EQ(p.cuota, d("51.00")) << "the instalment and its 2 % charge";
    EXPECT_EQ(p.saldo, d("400"));
    EXPECT_EQ(p.amorti, d("600"));
    EXPECT_EQ(p.intere, d("6"));
    EXPECT_EQ(p.tip_pla, "Quincenal");
    EXPECT_EQ(p.ccodpresup, "PRE1");
    EXPECT_EQ(p.nnumcuopen, 3);
    EXPECT_EQ(p.nnumplapen, 1);
    EXPECT_EQ(p.fecha_form, "15/01/2025");
    EXPECT_EQ(p.fecha_mov, "28/02/2026");
    EXPECT_EQ(p.descripci, "Línea L1");
    EXPECT_EQ(p.des_grupo, "Consumo");
    EXPECT_EQ(p.gestion, "G1");
    EXPECT_TRUE(out[s("B2")].empty()) << "no guarantees asked";

    o.sections.positiveBalance = false;
    EXPECT_EQ(asos(load(o)[s("A1")]), (QStringList{s("A1P:OP1"), s("A1P:OP2"), s("A1P:OP3")}));
    o.sections.line = s("L2");
    EXPECT_EQ(asos(load(o)[s("A1")]), QStringList{s("A1P:OP2")});
    o.sections.line = s("L9");
    EXPECT_TRUE(load(o)[s("A1")].empty());
    o.sections.line.clear();
    o.sections.lineGroup = s("999");
    EXPECT_TRUE(load(o)[s("A1")].empty());
    // Projections take the amortisation in transit off the balance.
    RunOptions projected;
    projected.sections.projections = true;
    ASSERT_TRUE(conn().exec(s("UPDATE crprestamo SET namortitra = 25 WHERE cnumoperac = 'OP1'")));
    EXPECT_EQ(load(projected)[s("A1")][0].saldo, d("375"));
}

TEST_P(LoanSectionsTest, MovementModeTransactionsOfTheRange) {
    RunOptions o;
    o.sections.vpbc_opcion = 1;
    o.sections.movementsFrom = QDate(2026, 3, 1);
    o.sections.movementsTo = QDate(2026, 3, 5);
    auto out = load(o);
    ASSERT_EQ(out[s("A1")].size(), 1u) << "the January payment lies outside the range";
    const StatementLine& p = out[s("A1")][0];
    expectOnlyItsColumns(p);
    EXPECT_EQ(p.recibo, "R1");
    EXPECT_EQ(p.fecha, "05/03/2026");
    EXPECT_EQ(p.intercor, d("9"));
    EXPECT_EQ(p.poliza, d("0.5"));
    EXPECT_EQ(p.ccodoperad, "-");
    EXPECT_EQ(p.numerador, "OP1");
    EXPECT_EQ(p.nsaldomovi, d("400"));
    EXPECT_EQ(p.nnumcuopen, 3) << "the loan's payroll items, on each transaction line";
    EXPECT_EQ(p.nnumplapen, 1);

    o.sections.movementsTo = QDate(2026, 3, 4);
    EXPECT_TRUE(load(o)[s("A1")].empty()) << "a loan without a transaction in the range has no line";
}

// Each transaction of the range is a line of its own loan, with the loan's columns, by
// day and then sequence; a transaction of another member under the same operation gives
// no line, one of a loan without a budget item its line with an empty one.
TEST_P(LoanSectionsTest, MovementModeEachTransactionALineOfItsLoanInOrder) {
    const std::tuple<const char*, const char*, const char*, QDateTime, int> more[] = {
        {"A1", "OP1", "R9", day(2026, 3, 2), 9}, {"A1", "OP1", "R7", day(2026, 3, 2), 7},
        {"B2", "OP1", "RB", day(2026, 3, 3), 8}, {"A1", "OP2", "R2", day(2026, 3, 3), 5}};
    for (const auto& [member, op, receipt, when, sequence] : more)
        insert(s("crregitran"), {{s("cidasociad"), s(member)}, {s("cnumoperac"), s(op)}, {s("ccodtipabo"), s("01")},
                                 {s("corigmovim"), s("12")}, {s("dfetransac"), when}, {s("nmontotran"), d("10")},
                                 {s("cnumrecibo"), s(receipt)}, {s("namorprinc"), d("7")}, {s("nnumconsec"), sequence}});
    RunOptions o;
    o.sections.vpbc_opcion = 1;
    o.sections.movementsFrom = QDate(2026, 3, 1);
    o.sections.movementsTo = QDate(2026, 3, 31);
    auto out = load(o);
    const std::vector<StatementLine>& lines = out[s("A1")];
    QStringList receipts;
    for (const StatementLine& l : lines) receipts << l.recibo;
    EXPECT_EQ(receipts, (QStringList{s("R7"), s("R9"), s("R1"), s("R2")}));
    for (const StatementLine& l : lines) {
        const bool second = l.recibo == u"R2";
        EXPECT_EQ(l.operacion, second ? "OP2" : "OP1") << l.recibo.toStdString();
        EXPECT_EQ(l.descripci, second ? s("Línea L2") : s("Línea L1"));
        EXPECT_EQ(l.saldo, second ? d("300") : d("400"));
        EXPECT_EQ(l.ccodpresup, second ? "" : "PRE1");
        EXPECT_EQ(l.fecha_mov, "28/02/2026") << "the loan's paid date";
        expectOnlyItsColumns(l);
    }
    EXPECT_EQ(lines[0].amortiza, d("7"));
    EXPECT_EQ(lines[0].fecha, "02/03/2026");
    EXPECT_EQ(lines[2].amortiza, d("50"));
    EXPECT_TRUE(out[s("B2")].empty()) << "B2 has no loan OP1 of its own";
}

TEST_P(LoanSectionsTest, SummaryGuaranteesHistoryAndThePaidDateOf0056) {
    RunOptions o;
    o.format = 20;
    o.sections.guarantees = true;
    auto out = load(o);
    EXPECT_EQ(asos(out[s("A1")]), (QStringList{s("A1Z:OP1"), s("A1Z:OP2"), s("A1P:OP1"), s("A1P:OP2")}));
    EXPECT_EQ(out[s("A1")][0].fecha_mov, "");
    expectOnlyItsColumns(out[s("A1")][0]);
    ASSERT_EQ(asos(out[s("B2")]), QStringList{s("A1X:OP1")}) << "the guarantor's line carries the debtor";
    const StatementLine& x = out[s("B2")][0];
    expectOnlyItsColumns(x);
    EXPECT_EQ(x.asociado, "A1");
    EXPECT_EQ(x.deudor, "SOLIS ANA");
    EXPECT_EQ(x.cuota, d("50"));
    EXPECT_EQ(x.nnumplapen, 1);

    RunOptions c0056;
    c0056.installation = Installation::fixed(s("005601"));
    EXPECT_EQ(load(c0056)[s("A1")][0].fecha_mov, "28/02/26") << "the latest applied payroll cut-off";

    // A history statement reads the snapshot of the chosen closing day.
    Row snap = loan("OP1", "A1", "L1", "700");
    snap.push_back({s("dpercierre"), QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59))});
    insert(s("crhprestam"), snap);
    Row other = loan("OP1", "A1", "L1", "800");
    other.push_back({s("dpercierre"), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))});
    insert(s("crhprestam"), other);
    RunOptions history;
    history.sections.history = true;
    history.sections.closing = QDate(2026, 1, 31);
    auto h = load(history);
    ASSERT_EQ(h[s("A1")].size(), 1u);
    EXPECT_EQ(h[s("A1")][0].saldo, d("700"));
}

// A loan whose credit no other line shares becomes one line, its newest transaction's,
// carrying every transaction as a step for the summary row; a loan met_infoadicional
// reads again keeps a line per transaction (the member's merge takes the repeated one
// once).
TEST_P(LoanSectionsTest, SummarisedFormatsTheTransactionsAndTheAdditionalLines) {
    ASSERT_TRUE(conn().exec(s("UPDATE crprestamo SET dfeculabon = ? WHERE cnumoperac = 'OP1'"), {day(2026, 3, 5)}));
    const StatementPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    const auto linesOf = [&](const RunOptions& o, const StatementPeriod& period) {
        std::map<QString, std::vector<StatementLine>> out;
        QString error;
        EXPECT_TRUE(loadLoanSections(conn(), o, {s("A1")}, out, &error, &period)) << error.toStdString();
        QStringList got;
        for (const StatementLine& l : out[s("A1")]) {
            expectOnlyItsColumns(l);
            got << l.operacion + QLatin1Char('/') + l.recibo + QLatin1Char('/') + QString::number(l.steps.size());
        }
        got.sort();
        return got;
    };
    RunOptions o;
    o.format = 16;
    // Every transaction of a current statement and met_infoadicional's line of the
    // period, each a line; OP2, whose line has no budget item, with empty transaction
    // columns.
    EXPECT_EQ(linesOf(o, march), (QStringList{s("OP1/R0/0"), s("OP1/R1/0"), s("OP1/R1/0"), s("OP2//0")}));
    o.format = 43;
    EXPECT_EQ(linesOf(o, march), (QStringList{s("OP1/R1/2"), s("OP2//0")})) << "format 43 has no additional lines";

    // A history statement: the transactions of the period only, or all of a loan without one.
    Row snap = loan("OP1", "A1", "L1", "700");
    snap.push_back({s("dpercierre"), QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59))});
    insert(s("crhprestam"), snap);
    RunOptions history;
    history.format = 43;
    history.sections.history = true;
    history.sections.closing = QDate(2026, 1, 31);
    EXPECT_EQ(linesOf(history, {QDate(2026, 1, 1), QDate(2026, 1, 31)}), QStringList{s("OP1/R0/1")});
    EXPECT_EQ(linesOf(history, {QDate(2026, 4, 1), QDate(2026, 4, 30)}), QStringList{s("OP1/R1/2")})
        << "no transaction in the period: all of them";
}

// The summarised formats find the budget item through the transaction's member: a loan
// of a line with a budget item but without a transaction has its line without one.
TEST_P(LoanSectionsTest, SummarisedFormatsTheBudgetItemOnTheLinesOfATransactionOnly) {
    insert(s("crprestamo"), loan("OP4", "A1", "L1", "100"));
    const StatementPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    RunOptions o;
    o.format = 43;
    std::map<QString, std::vector<StatementLine>> out;
    QString error;
    ASSERT_TRUE(loadLoanSections(conn(), o, {s("A1")}, out, &error, &march)) << error.toStdString();
    QStringList got;
    for (const StatementLine& l : out[s("A1")]) got << l.operacion + QLatin1Char('/') + l.recibo + QLatin1Char('/') + l.ccodpresup;
    EXPECT_EQ(got, (QStringList{s("OP1/R1/PRE1"), s("OP2//"), s("OP4//")})) << got.join(u' ').toStdString();
    // OP1's line, its newest transaction's, carries its loan's columns, the transaction's
    // day in its three columns and its operation as the numerator; each transaction a
    // step, newest first, as its line would have held it.
    const StatementLine& l = out[s("A1")][0];
    EXPECT_EQ(l.saldo, d("400"));
    EXPECT_EQ(l.gestion, "G1");
    EXPECT_EQ(l.descripci, s("Línea L1"));
    EXPECT_EQ(l.fecha, "05/03/2026");
    EXPECT_EQ(l.dfecha, day(2026, 3, 5));
    EXPECT_EQ(l.fechaord, day(2026, 3, 5));
    EXPECT_EQ(l.numerador, "OP1");
    EXPECT_EQ(l.amortiza, d("50"));
    ASSERT_EQ(l.steps.size(), 2u);
    for (const auto& [at, when] : {std::pair{0, day(2026, 3, 5)}, std::pair{1, day(2026, 1, 5)}}) {
        const CreditStep& step = l.steps[size_t(at)];
        EXPECT_EQ(step.fechaord, when) << at;
        EXPECT_TRUE(step.minus && !step.plus && step.payroll) << at;
        EXPECT_EQ(step.amortiza, d("50")) << at;
        EXPECT_EQ(step.intercor, d("9")) << at;
        EXPECT_EQ(step.intermo, d("0.5")) << at;
        EXPECT_EQ(step.poliza, d("0.5")) << at;
    }
    const StatementLine& lone = out[s("A1")].back();
    EXPECT_TRUE(lone.numerador.isEmpty());
    EXPECT_TRUE(lone.steps.empty());
    EXPECT_EQ(lone.saldo, d("100"));
    EXPECT_EQ(lone.gestion, "G1");
    EXPECT_FALSE(lone.fechaord.has_value());
}

// A loan's transactions are merged and ordered as the member's lines would be before
// they become steps: the same transaction twice once, a day's transactions by receipt
// whatever their sequence, the newest day first; the loan's line is the first one's.
TEST_P(LoanSectionsTest, SummarisedLoansStepsInTheOrderOfTheirLines) {
    insert(s("crprestamo"), loan("OP5", "A1", "L1", "100"));
    insert(s("catipoabon"), {{s("ccodtipabo"), s("02")}, {s("ccodoperad"), s("+")}});
    struct Transaction {
        const char* receipt;
        const char* type;
        QDateTime when;
        const char* principal;
        int sequence;
    };
    const Transaction transactions[] = {
        {"R8", "01", day(2026, 2, 2), "40", 1},
        {"R7", "02", day(2026, 3, 7), "10", 2},
        {"R7", "02", day(2026, 3, 7), "10", 3},   // the same transaction again
        {"R6", "02", day(2026, 3, 7), "20", 4},
    };
    for (const Transaction& t : transactions)
        insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), s("OP5")}, {s("ccodtipabo"), s(t.type)},
                                 {s("corigmovim"), s("01")}, {s("dfetransac"), t.when}, {s("cnumrecibo"), s(t.receipt)},
                                 {s("namorprinc"), d(t.principal)}, {s("nnumconsec"), t.sequence}});
    RunOptions o;
    o.format = 43;
    const StatementPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    std::map<QString, std::vector<StatementLine>> out;
    QString error;
    ASSERT_TRUE(loadLoanSections(conn(), o, {s("A1")}, out, &error, &march)) << error.toStdString();
    const auto it = std::find_if(out[s("A1")].begin(), out[s("A1")].end(),
                                 [](const StatementLine& l) { return l.operacion == QLatin1String("OP5"); });
    ASSERT_NE(it, out[s("A1")].end());
    EXPECT_EQ(it->recibo, "R6");
    EXPECT_EQ(it->amortiza, d("20"));
    EXPECT_EQ(it->ccodoperad, "+");
    QStringList walked;
    for (const CreditStep& step : it->steps)
        walked << (step.plus ? s("+") : step.minus ? s("-") : s("?")) + step.amortiza.toString(0);
    EXPECT_EQ(walked, (QStringList{s("+20"), s("+10"), s("-40")}));
}

// Each summarised loan's line and steps are its own transactions' alone, whatever the
// loan before it had: more of them (OP1's two before OP4's one), columns set (OP1's
// receipts and interest against OP4's none), fewer (OP4's one before OP5's three).
TEST_P(LoanSectionsTest, SummarisedLoansEachTheirOwnTransactionsSteps) {
    insert(s("catipoabon"), {{s("ccodtipabo"), s("02")}, {s("ccodoperad"), s("+")}});
    insert(s("crprestamo"), loan("OP4", "A1", "L1", "100"));
    insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), s("OP4")}, {s("ccodtipabo"), s("02")},
                             {s("corigmovim"), s("01")}, {s("dfetransac"), day(2026, 3, 9)}, {s("namorprinc"), d("7")}});
    insert(s("crprestamo"), loan("OP5", "A1", "L1", "100"));
    for (const auto& [receipt, when, principal] : {std::tuple{"R51", day(2026, 3, 1), "10"}, std::tuple{"R52", day(2026, 3, 2), "20"},
                                                   std::tuple{"R53", day(2026, 3, 3), "30"}})
        insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), s("OP5")}, {s("ccodtipabo"), s("01")},
                                 {s("corigmovim"), s("12")}, {s("dfetransac"), when}, {s("cnumrecibo"), s(receipt)},
                                 {s("namorprinc"), d(principal)}});
    RunOptions o;
    o.format = 43;
    const StatementPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    std::map<QString, std::vector<StatementLine>> out;
    QString error;
    ASSERT_TRUE(loadLoanSections(conn(), o, {s("A1")}, out, &error, &march)) << error.toStdString();
    QStringList got;
    for (const StatementLine& l : out[s("A1")]) {
        QStringList steps;
        for (const CreditStep& step : l.steps)
            steps << (step.plus ? s("+") : step.minus ? s("-") : s("?")) + step.amortiza.toString(0) + u'/' +
                         step.intercor.toString(0) + u'/' + step.fechaord.value_or(QDateTime()).toString(s("dd"));
        got << l.operacion + u':' + l.recibo + u':' + l.intercor.toString(0) + u':' + l.fecha + u':' + steps.join(u' ');
    }
    EXPECT_EQ(got, (QStringList{s("OP1:R1:9:05/03/2026:-50/9/05 -50/9/05"), s("OP2::0::"),
                                s("OP4::0:09/03/2026:+7/0/09"), s("OP5:R53:0:03/03/2026:-30/0/03 -20/0/02 -10/0/01")}))
        << got.join(u' ').toStdString();
}

// The blanking of repeated figures compares each line with the one before it by deducc
// and operacion joined: a member with another line joined as a loan's keeps its loans'
// transaction lines, so that no line comes to follow another than it did.
TEST_P(LoanSectionsTest, SummarisedLoansKeepTheirLinesBesideALineJoinedAsTheirs) {
    insert(s("crprestamo"), loan("OP6", "A1", "L1", "100"));
    for (const auto& [receipt, when] : {std::pair{"R2", day(2026, 3, 2)}, std::pair{"R3", day(2026, 3, 3)}})
        insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), s("OP6")}, {s("ccodtipabo"), s("01")},
                                 {s("corigmovim"), s("12")}, {s("dfetransac"), when}, {s("cnumrecibo"), s(receipt)}});
    struct Case {
        const char* what;
        const char *deducc, *operacion;   // of a product line the member has
        int lines;                        // OP6's
    };
    const Case cases[] = {
        {"no such line", nullptr, nullptr, 1},
        {"product OP, instance 6", "OP", "6", 2},
        {"product OP6 without an instance", "OP6", "", 2},
        {"joined otherwise", "0001", "OP6", 1},
    };
    RunOptions o;
    o.format = 43;
    const StatementPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<QString, std::vector<StatementLine>> out;
        if (c.deducc) {
            StatementLine& product = out[s("A1")].emplace_back();
            product.tipo_a = product.tipo_b = s("D");
            product.asociado = s("A1");
            product.deducc = s(c.deducc);
            product.operacion = s(c.operacion);
        }
        QString error;
        ASSERT_TRUE(loadLoanSections(conn(), o, {s("A1")}, out, &error, &march)) << error.toStdString();
        const auto lines = std::count_if(out[s("A1")].begin(), out[s("A1")].end(),
                                         [](const StatementLine& l) { return l.tipo_b == "P" && l.operacion == "OP6"; });
        EXPECT_EQ(lines, c.lines);
    }
}

// Each transaction takes the operator of its payment type, the code compared as stored;
// a type without an operator gives none. A code the catalogue lacks gives none in the
// summarised formats (the member's product line joined as the loan's keeps a line per
// transaction there) and no line in movement mode.
TEST_P(LoanSectionsTest, TransactionsTakeTheirPaymentTypesOperator) {
    for (const auto& [code, op] : {std::pair{"02", "+"}, std::pair{"03", ""}})
        insert(s("catipoabon"), {{s("ccodtipabo"), s(code)}, {s("ccodoperad"), s(op)}});
    // A code stored with a trailing blank (the layer binds texts without them).
    ASSERT_TRUE(conn().exec(s("INSERT INTO catipoabon (ccodtipabo, ccodoperad) VALUES (? || ' ', ?)"), {s("04"), s("+")}));
    insert(s("crprestamo"), loan("OP7", "A1", "L1", "100"));
    struct Case {
        const char* receipt;
        const char* type;
        const char* op;   // the line's ccodoperad
        bool typed;       // the catalogue has the code
    };
    const Case cases[] = {
        {"R1", "01", "-", true},
        {"R2", "02", "+", true},
        {"R3", "01", "-", true},   // a type met before another
        {"R4", "03", "", true},    // the type has no operator
        {"R5", "04", "", false},   // only "04 " is a type
        {"R6", "99", "", false},   // no such type
        {"R7", "02", "+", true},
    };
    int dayOf = 0;
    for (const Case& c : cases)
        insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), s("OP7")}, {s("ccodtipabo"), s(c.type)},
                                 {s("corigmovim"), s("01")}, {s("dfetransac"), day(2026, 3, ++dayOf)},
                                 {s("cnumrecibo"), s(c.receipt)}});
    const StatementPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    for (const bool movements : {false, true}) {
        SCOPED_TRACE(movements ? "movement mode" : "summarised");
        RunOptions o;
        o.format = 43;
        if (movements) {
            o.sections.vpbc_opcion = 1;
            o.sections.movementsFrom = march.start.value();
            o.sections.movementsTo = march.end;
        }
        std::map<QString, std::vector<StatementLine>> out;
        StatementLine& product = out[s("A1")].emplace_back();
        product.tipo_a = product.tipo_b = s("D");
        product.asociado = s("A1");
        product.deducc = s("OP");
        product.operacion = s("7");
        QString error;
        ASSERT_TRUE(loadLoanSections(conn(), o, {s("A1")}, out, &error, &march)) << error.toStdString();
        QStringList got, expected;
        for (const StatementLine& l : out[s("A1")])
            if (l.operacion == QLatin1String("OP7")) got << l.recibo + u'=' + l.ccodoperad;
        for (const Case& c : cases)
            if (c.typed || !movements) expected << s(c.receipt) + u'=' + s(c.op);
        EXPECT_EQ(got, expected);
    }
}

TEST_P(LoanSectionsTest, Format44KeepsTheLoansPaidOffSinceEachMembersOwnLatestAppliedCutOff) {
    // OP3 was paid off on 5 March, after A1's latest applied cut-off of 28 February. B2's
    // OP4, paid off on 10 February, falls after B2's own cut-off of 5 February.
    ASSERT_TRUE(conn().exec(s("UPDATE crprestamo SET dfeculabon = ? WHERE cnumoperac = 'OP3'"), {day(2026, 3, 5)}));
    insert(s("crprestamo"), loan("OP4", "B2", "L1", "0"));
    ASSERT_TRUE(conn().exec(s("UPDATE crprestamo SET dfeculabon = ? WHERE cnumoperac = 'OP4'"), {day(2026, 2, 10)}));
    insert(s("plenvitran"), {{s("cnumoperac"), s("OP4")}, {s("cidasociad"), s("B2")}, {s("cstatuspla"), s("A")},
                             {s("dfechacort"), day(2026, 2, 5)}});
    RunOptions o;
    o.format = 44;
    o.workingDate = QDate(2026, 3, 10);
    o.issue.creditRule = PaidOffCreditRule{o.workingDate};
    o.sections.positiveBalance = false;
    const auto operations = [&](const char* member) {
        QStringList got;
        const auto out = load(o);
        if (const auto it = out.find(s(member)); it != out.end())
            for (const StatementLine& l : it->second) got << l.operacion;
        return got;
    };
    EXPECT_EQ(operations("A1"), (QStringList{s("OP1"), s("OP2"), s("OP3")}));
    EXPECT_EQ(operations("B2"), QStringList{s("OP4")}) << "B2's own cut-off, not A1's";
    ASSERT_TRUE(conn().exec(s("UPDATE crprestamo SET dfeculabon = ? WHERE cnumoperac = 'OP3'"), {day(2026, 2, 20)}));
    EXPECT_EQ(operations("A1"), (QStringList{s("OP1"), s("OP2")})) << "paid off before the cut-off";
    ASSERT_TRUE(conn().exec(s("UPDATE crprestamo SET dfeculabon = ? WHERE cnumoperac = 'OP3'"), {day(2026, 3, 11)}));
    EXPECT_EQ(operations("A1"), (QStringList{s("OP1"), s("OP2")})) << "paid off after the working date";
    ASSERT_TRUE(conn().exec(s("DELETE FROM plenvitran WHERE cidasociad = 'B2'")));
    EXPECT_TRUE(operations("B2").isEmpty()) << "without an applied payroll no paid-off loan";
    o.format = 1;
    o.issue.creditRule.reset();
    EXPECT_EQ(load(o)[s("A1")].size(), 3u) << "other formats keep every loan the filters keep";
}

// Block after block, the loans read are the block's own members' and the loans they
// guarantee: whether its list is one asked for before, one changed in place since, an
// equal list of its own or the same members in another order, and whichever list the
// block before it had (the run keeps two at once, this block's and the next one's).
TEST_P(LoanSectionsTest, EachBlockReadsItsOwnMembersLoans) {
    insert(s("asmaestras"), {{s("cidasociad"), s("C3")}, {s("cnombreaso"), s("CAMPOS CARLA")}, {s("cinstuasoc"), s("E1")},
                             {s("ctipoplani"), s("Q1")}});
    insert(s("crprestamo"), loan("OP7", "C3", "L1", "200"));
    insert(s("crgarafidu"), {{s("cnumoperac"), s("OP7")}, {s("cidasociad"), s("A1")}});
    RunOptions o;
    o.sections.guarantees = true;
    const auto loansOf = [&](const QStringList& ids) {
        std::map<QString, std::vector<StatementLine>> out;
        QString error;
        EXPECT_TRUE(loadLoanSections(conn(), o, ids, out, &error)) << error.toStdString();
        QStringList got;
        for (const auto& [member, lines] : out)
            for (const StatementLine& l : lines) got << member + u'/' + l.aso + u':' + l.operacion;
        return got.join(u' ');
    };
    const QString ofA1B2 = s("A1/A1P:OP1 A1/A1P:OP2 A1/C3X:OP7 B2/A1X:OP1");
    const QString ofA1C3 = s("A1/A1P:OP1 A1/A1P:OP2 A1/C3X:OP7 C3/C3P:OP7");
    const QString ofC3 = s("C3/C3P:OP7");
    QStringList block{s("A1"), s("B2")};
    QStringList next{s("C3")};
    const QStringList kept = block;
    EXPECT_EQ(loansOf(block), ofA1B2) << "first";
    EXPECT_EQ(loansOf(next), ofC3) << "the next block";
    EXPECT_EQ(loansOf(block), ofA1B2) << "the first list again";
    block[1] = s("C3");
    EXPECT_EQ(loansOf(block), ofA1C3) << "changed in place";
    EXPECT_EQ(loansOf(kept), ofA1B2) << "a copy taken before the change";
    EXPECT_EQ(loansOf(QStringList{s("C3"), s("A1")}), ofA1C3) << "the same members in another order";
    next = std::exchange(block, QStringList{s("B2")});
    EXPECT_EQ(loansOf(block), s("B2/A1X:OP1")) << "a list moved out, another in its place";
    EXPECT_EQ(loansOf(next), ofA1C3) << "the list moved out";
    next.removeLast();
    next << s("B2");
    EXPECT_EQ(loansOf(next), ofA1B2) << "shortened and grown back to its size";
    EXPECT_EQ(loansOf(QStringList{s("A1"), s("B2")}), ofA1B2) << "an equal list of its own";
}

// Every loan line is built in the room made for the block beforehand, after the lines a
// member had: a loan kept without transactions counts as well as each transaction. B2
// has only the loan it guarantees; C3 no loan at all.
TEST_P(LoanSectionsTest, TheLinesAreFilledInTheRoomMadeForThemOnce) {
    const StatementPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    struct Case {
        const char* name;
        int format;
        bool movements, guarantees;
        const StatementPeriod* period;
        std::map<QString, size_t> given;
    };
    const Case cases[] = {
        // OP2 has no budget item (its line is shown all the same), OP3 is paid off.
        {"balance mode", 1, false, true, nullptr, {{s("A1"), 2}, {s("B2"), 1}}},
        {"movement mode", 1, true, false, nullptr, {{s("A1"), 1}}},
        // OP1's two transactions the steps of its one line, OP2 kept on its own line.
        {"summarised", 16, false, false, &march, {{s("A1"), 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions o;
        o.format = c.format;
        o.sections.guarantees = c.guarantees;
        if (c.movements) {
            o.sections.vpbc_opcion = 1;
            o.sections.movementsFrom = QDate(2026, 3, 1);
            o.sections.movementsTo = QDate(2026, 3, 5);
        }
        LoanReads reads;
        QString error;
        ASSERT_TRUE(readLoanSections(conn(), o, {s("A1"), s("B2"), s("C3")}, reads, &error, c.period)) << error.toStdString();
        MemberLines out;
        out[s("A1")].emplace_back().aso = s("A1T");   // a line of an earlier section
        out[s("A1")].shrink_to_fit();
        std::map<QString, size_t> given = expectFilledInTheRoomMade(reads.sections, out, [&](MemberLines& lines) {
            fillLoanSections(o, reads, lines);
        });
        std::erase_if(given, [](const auto& g) { return g.second == 0; });
        EXPECT_EQ(given, c.given);
        EXPECT_EQ(out[s("A1")].front().aso, "A1T") << "the earlier lines first";
        EXPECT_FALSE(out.count(s("C3")));
    }
}

// The summarised loans read folded (one row a loan, their transactions' walk folded by
// the engine) give the lines and the credits' summary rows that a row a transaction
// walked step by step gives: every column of each line and of its summary row, in each
// summarised format, a current and a history statement, for the installations whose walk
// differs (0068 ends on the first payroll step, 0395 takes the payroll principal). OP8
// has payroll and other steps of both operators, a day's transactions by receipt, one
// twice, a receipt with a trailing blank and a code of no type; OP9 ends below 0. With a
// product line joined as OP8's, OP8 takes a line per transaction on both roads.
TEST_P(LoanSectionsTest, SummarisedLoansFoldedAsTheirTransactionsWalked) {
    insert(s("catipoabon"), {{s("ccodtipabo"), s("02")}, {s("ccodoperad"), s("+")}});
    struct Transaction {
        const char* operation;
        const char* receipt;
        const char* type;
        const char* origin;
        QDateTime when;
        const char* principal;
        int sequence;
    };
    const Transaction transactions[] = {
        {"OP8", "R1", "02", "01", day(2026, 3, 1), "10", 1},  {"OP8", "R2", "01", "12", day(2026, 3, 2), "20", 2},
        {"OP8", "R3", "02", "01", day(2026, 3, 3), "30", 4},  {"OP8", "R3", "02", "01", day(2026, 3, 3), "30", 3},
        {"OP8", "R9", "02", "01", day(2026, 3, 4), "7", 5},   {"OP8", "R0", "01", "12", day(2026, 3, 4), "5", 6},
        {"OP8", "R5 ", "99", "01", day(2026, 3, 5), "3", 7},  {"OP8", "R4", "01", "12", day(2026, 2, 20), "11", 8},
        {"OP9", "R6", "01", "01", day(2026, 3, 1), "900", 9}, {"OP9", "R7", "01", "12", day(2026, 3, 6), "4", 10},
    };
    for (const char* op : {"OP8", "OP9"}) {
        insert(s("crprestamo"), loan(op, "A1", "L1", "100"));
        Row snap = loan(op, "A1", "L1", "150");
        snap.push_back({s("dpercierre"), QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59))});
        insert(s("crhprestam"), snap);
    }
    Row snap = loan("OP1", "A1", "L1", "700");
    snap.push_back({s("dpercierre"), QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59))});
    insert(s("crhprestam"), snap);
    for (const Transaction& t : transactions)
        insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), s(t.operation)}, {s("ccodtipabo"), s(t.type)},
                                 {s("corigmovim"), s(t.origin)}, {s("dfetransac"), t.when}, {s("cnumrecibo"), s(t.receipt)},
                                 {s("namorprinc"), d(t.principal)}, {s("ninterescor"), d("1.25")}, {s("ninteresmo"), d("0.5")},
                                 {s("nmonpoliza"), d("0.75")}, {s("nnumconsec"), t.sequence}});
    const StatementPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    // Each line's columns, and its credit's summary row's (a loan line's, made as the
    // figures make it: from the fold or from the steps).
    const auto shown = [&](const RunOptions& o, CreditRows rows, bool joined) {
        std::map<QString, std::vector<StatementLine>> out;
        if (joined) {
            StatementLine& product = out[s("A1")].emplace_back();
            product.tipo_a = product.tipo_b = s("D");
            product.asociado = s("A1");
            product.deducc = s("OP");
            product.operacion = s("8");
        }
        QString error;
        EXPECT_TRUE(loadLoanSections(conn(), o, {s("A1")}, out, &error, &march, {}, rows)) << error.toStdString();
        QStringList got;
        const auto columns = [](const StatementLine& l) {
            QStringList text;
            for (const LineColumn& c : lineColumns()) text << c.get(l).toString();
            return text.join(u'|');
        };
        for (const StatementLine& l : out[s("A1")]) {
            got << columns(l);
            if (l.tipo_b != QLatin1String("P")) continue;
            StatementLine row = l;
            if (l.fold) summariseFold(o, *l.fold, l.saldo, d("77"), row);
            else summariseCredit(o, l.steps.empty() ? std::vector<CreditStep>{creditStepOf(l)} : l.steps, l.saldo, d("77"), row);
            got << s("summary ") + columns(row);
        }
        return got;
    };
    for (const char* client : {"0001", "0068", "0395"})
        for (const int format : {16, 24, 43})
            for (const bool history : {false, true})
                for (const bool joined : {false, true}) {
                SCOPED_TRACE(std::string(client) + " format " + std::to_string(format) + (history ? " history" : "") +
                             (joined ? " joined" : ""));
                RunOptions o;
                o.installation = Installation::fixed(s(client));
                o.format = format;
                o.sections.history = history;
                o.sections.closing = QDate(2026, 3, 31);
                const QStringList walked = shown(o, CreditRows::Steps, joined), folded = shown(o, CreditRows::Folded, joined);
                EXPECT_EQ(folded, walked);
                // Each loan's line and summary row; joined, the product line and a line per
                // transaction of each of the member's loans (OP1, OP8, OP9), each with a row.
                const int transactionLines = history ? 1 + 7 + 2 : 2 + 8 + 2, loans = history ? 3 : 4;
                EXPECT_EQ(walked.size(), joined ? 1 + 2 * (transactionLines + loans - 3) : 2 * loans);
            }
}

// A summarised loan's transactions, none twice, take the lines' order as steps of its one
// line: the newest day first, then the receipt by code unit without its trailing blanks,
// then the origin; the line takes the first one's columns. The rows come by day and
// sequence, another order; the engine's fold gives the same lines and summary rows.
TEST_P(LoanSectionsTest, SummarisedLoanStepsInTheLinesOrder) {
    insert(s("catipoabon"), {{s("ccodtipabo"), s("02")}, {s("ccodoperad"), s("+")}});
    struct Transaction {
        const char* receipt;
        const char* origin;
        QDateTime when;
        const char* principal;
    };
    const Transaction transactions[] = {
        {"R5", "01", day(2026, 3, 1), "1"},  {"R2", "01", day(2026, 3, 3), "2"}, {"R1", "12", day(2026, 3, 3), "3"},
        {"R1", "01", day(2026, 3, 3), "4"},  {"r0", "01", day(2026, 3, 3), "5"}, {"R1 ", "00", day(2026, 3, 3), "6"},
        {"R9", "01", day(2026, 3, 4), "7"},
    };
    insert(s("crprestamo"), loan("OP7", "A1", "L1", "100"));
    int sequence = 0;
    for (const Transaction& t : transactions)
        insert(s("crregitran"), {{s("cidasociad"), s("A1")}, {s("cnumoperac"), s("OP7")}, {s("ccodtipabo"), s("02")},
                                 {s("corigmovim"), s(t.origin)}, {s("dfetransac"), t.when}, {s("cnumrecibo"), s(t.receipt)},
                                 {s("namorprinc"), d(t.principal)}, {s("nnumconsec"), ++sequence}});
    const StatementPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    RunOptions o;
    o.format = 43;
    std::map<CreditRows, QStringList> shown;
    for (const CreditRows rows : {CreditRows::Steps, CreditRows::Folded}) {
        std::map<QString, std::vector<StatementLine>> out;
        QString error;
        ASSERT_TRUE(loadLoanSections(conn(), o, {s("A1")}, out, &error, &march, {}, rows)) << error.toStdString();
        std::vector<StatementLine> lines;
        for (StatementLine& l : out[s("A1")])
            if (l.operacion == QLatin1String("OP7")) lines.push_back(std::move(l));
        for (const StatementLine& l : lines) {
            StatementLine row = l;
            if (l.fold) summariseFold(o, *l.fold, l.saldo, d("0"), row);
            else summariseCredit(o, l.steps, l.saldo, d("0"), row);
            QStringList text;
            for (const LineColumn& c : lineColumns()) text << c.get(l).toString() + s("/") + c.get(row).toString();
            shown[rows] << text.join(u'|');
        }
        if (rows != CreditRows::Steps) continue;
        ASSERT_EQ(lines.size(), 1u);
        const StatementLine& line = lines.front();
        QStringList principals;
        for (const CreditStep& step : line.steps) principals << step.amortiza.toString(0) + (step.payroll ? s("n") : s(""));
        EXPECT_EQ(principals.join(u' '), s("7 6 4 3n 2 5 1"));
        EXPECT_EQ(line.recibo, s("R9"));
        EXPECT_EQ(line.amortiza, d("7"));
    }
    EXPECT_EQ(shown[CreditRows::Steps], shown[CreditRows::Folded]);
}

TEST(StatementInstalmentRule, ByInstallationAndLine) {
    const auto twoPercent = [](const Decimal& base) { return (base * Decimal(2) / Decimal(100)).rounded(2); };
    struct Case {
        const char* what;
        const char* client;
        InstalmentInputs in;
        const char* cuota;
    };
    const Case cases[] = {
        {"plain: instalment and charges", "", {"N", "N", "N", d("0"), d("-1"), "N", d("50"), d("3")}, "51.00"},
        {"a share of the instalment", "", {"S", "N", "N", d("40"), d("10"), "N", d("50"), d("3")}, "20.40"},
        {"the share needs the loan's percentage set", "", {"S", "N", "N", d("40"), d("-1"), "N", d("50"), d("3")}, "51.00"},
        {"interest only", "", {"N", "N", "S", d("0"), d("-1"), "N", d("50"), d("3")}, "3"},
        {"0035: the loan's share, the line's base for the charges", "003501",
         {"S", "N", "N", d("40"), d("10"), "S", d("50"), d("3")}, "5.40"},
        {"0035 without the control mark", "003501", {"S", "N", "N", d("40"), d("10"), "N", d("50"), d("3")}, "51.00"},
        {"0035 interest only", "003501", {"N", "N", "S", d("40"), d("10"), "N", d("50"), d("3")}, "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(instalmentOf(c.in, Installation::fixed(s(c.client)), twoPercent), d(c.cuota)) << c.what;
}

VELNOR_DB_TEST_SUITE(LoanSectionsTest);

}  // namespace
