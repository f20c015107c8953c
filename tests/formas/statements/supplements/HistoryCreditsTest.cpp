// Client 0240's loans of the previous closing: the ones the chosen closing lacks, with
// their balance rule, worked out as the loan sections' own lines, through the run's
// section loader on both engines; the closing before a period as a table.
#include "../StatementsTestSupport.h"

#include "formas/statements/sections/StatementSections.h"
#include "formas/statements/supplements/HistoryCredits.h"
#include "formas/statements/supplements/MemberSupplements.h"

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
QDateTime at(int y, int m, int dd, int h = 0) { return QDateTime(QDate(y, m, dd), QTime(h, 0)); }

class HistoryCreditsTest : public StatementsTest {
protected:
    void SetUp() override {
        StatementsTest::SetUp();
        // The base class can skip or fail, and that leaves its own SetUp only; this one has to
        // stop by itself before it touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        insert(s("asinttrab"), {{s("cinstasoc"), s("E1")}, {s("cnombinsti"), s("Ministerio")}});
        insert(s("astipoplan"), {{s("ctipoplani"), s("Q1")}, {s("cnombtipop"), s("Quincenal")}});
        insert(s("asmaestras"), {{s("cidasociad"), s("A1")}, {s("cnombreaso"), s("SOLIS ANA")}, {s("cinstuasoc"), s("E1")},
                                 {s("ctipoplani"), s("Q1")}});
        insert(s("crclasilin"), {{s("ccodiclasi"), s("001")}, {s("cdetaclasi"), s("Consumo")}});
        // An UPDATE that matches no row still succeeds, so this assertion does not prove that
        // currency 001 exists. The check of moneda against "Colones" in the first test does.
        ASSERT_TRUE(conn().exec(s("UPDATE comoneda SET cdescmoned = 'Colones' WHERE ccodmoneda = '001'")));
        insert(s("crcodlinea"), {{s("ccodigolin"), s("L1")}, {s("cdetalleli"), s("Línea L1")}, {s("ccodiclasi"), s("001")},
                                 {s("ccodmoneda"), s("001")}, {s("ccrerevolu"), s("N")}});
        // L9's currency is unknown: its snapshots give no line.
        insert(s("crcodlinea"), {{s("ccodigolin"), s("L9")}, {s("cdetalleli"), s("Línea L9")}, {s("ccodiclasi"), s("001")},
                                 {s("ccodmoneda"), s("999")}, {s("ccrerevolu"), s("N")}});
        // Both lines get the same budget code, which leaves the unknown currency as the difference
        // that keeps L9's snapshots out.
        for (const char* line : {"L1", "L9"})
            insert(s("plcodpresu"), {{s("cinstuasoc"), s("E1")}, {s("ccodigolin"), s(line)}, {s("ccodpresup"), s("PRE1")}});
        // April's closing: OP1 (stays in May), OP2 (balance 0), OP3 (positive, paid on the
        // chosen closing's day), OP4 (positive, paid earlier), OP5 (its line's currency unknown).
        const std::tuple<const char*, const char*, const char*> april[] = {
            {"OP1", "L1", "400"}, {"OP2", "L1", "0"}, {"OP3", "L1", "250"}, {"OP4", "L1", "90"}, {"OP5", "L9", "10"}};
        // These snapshots are stamped 23:00, not midnight. A lookup for the closing of 30 April
        // has to match the day; one that compared with the exact start of the day would miss them.
        for (const auto& [op, line, balance] : april) snapshot(op, line, balance, at(2024, 4, 30, 23));
        // The balance differs from April's 400, so the result tells which closing OP1's line came
        // from.
        snapshot("OP1", "L1", "380", at(2024, 5, 31));
        // Three balances tell the sources apart: 250 in April's snapshot, 120 in the live loan,
        // and 0 when neither is used. The hour of 10:00 checks that the payment date is compared
        // by day.
        live("OP3", "120", at(2024, 5, 31, 10));
        live("OP4", "60", at(2024, 5, 20));
        // The one payroll item in the data. It belongs to OP2 and falls between the two closings,
        // and it is what nnumcuopen and nnumplapen count as 1.
        insert(s("plenvitran"), {{s("cnumoperac"), s("OP2")}, {s("cidasociad"), s("A1")}, {s("cstatuspla"), s("P")},
                                 {s("dfechacort"), at(2024, 5, 15)}});
    }
    // The columns that snapshots and live loans share, so that a loan differs between the two
    // tables only in what a test sets. Interest 5 and late interest 1 are kept apart here and
    // appear added, as 6, in the statement line.
    Columns loan(const char* op, const char* line, const char* balance) {
        return {{s("cnumoperac"), s(op)},     {s("cidasociad"), s("A1")},   {s("ccodigolin"), s(line)},
                {s("nmontoapro"), d("1000")}, {s("nsaldocred"), d(balance)}, {s("ncuotapres"), d("50")},
                {s("nintereact"), d("5")},    {s("ninteremor"), d("1")},    {s("ntasainter"), d("12")},
                {s("npagosefec"), 3},         {s("nnumcuotas"), 24},        {s("dfechaform"), at(2023, 1, 15)},
                {s("dfepagreal"), at(2024, 4, 28)}, {s("nporcdescu"), d("-1")}, {s("ccodigoges"), s("G1")}};
    }
    void snapshot(const char* op, const char* line, const char* balance, const QDateTime& closing) {
        Columns row = loan(op, line, balance);
        row.push_back({s("dpercierre"), closing});
        insert(s("crhprestam"), row);
    }
    void live(const char* op, const char* balance, const QDateTime& paid) {
        Columns row = loan(op, "L1", balance);
        // The shared columns already hold a payment date of 28 April, so it is replaced in place;
        // adding the column again would name it twice in the insert.
        for (auto& [c, v] : row)
            if (c == s("dfepagreal")) v = paid;
        insert(s("crprestamo"), row);
    }
    // A closed period: the work is done on 3 June for the closing of 31 May. The section options
    // and the issue options each carry the history flag and the date, and the two have to agree,
    // so a test that changes one changes both.
    RunOptions options(const char* client = "024001", int format = 1) const {
        RunOptions o;
        o.installation = Installation::fixed(s(client));
        o.format = format;
        o.workingDate = QDate(2024, 6, 3);
        o.sections.history = true;
        o.sections.closing = o.issue.periodDate = QDate(2024, 5, 31);
        o.issue.history = true;
        return o;
    }
    std::vector<StatementLine> linesOf(const RunOptions& o) {
        // The loader is given a pointer to this object, so it has to live until the call below has
        // ended.
        ScreenSupplements supplements(conn(), o.installation, o.format);
        std::map<QString, std::vector<StatementLine>> out;
        QString message;
        // A failed load is reported with the loader's own message and the test goes on. Indexing
        // the map then yields an empty list if the member has no entry.
        EXPECT_TRUE(sectionLoader(conn(), o, &supplements)({s("A1")}, {}, out, &message)) << message.toStdString();
        return out[s("A1")];
    }
    static std::map<QString, QString> balances(const std::vector<StatementLine>& lines) {
        std::map<QString, QString> out;
        // Keyed by operation, so a loan that came twice would show once here. That is why the
        // first test counts OP1's lines separately.
        for (const StatementLine& l : lines)
            if (l.tipo_a == QLatin1String("P")) out[l.operacion] = l.saldo.toString(2);
        return out;
    }
};

TEST_P(HistoryCreditsTest, TheLoansThePreviousClosingHadAndTheChosenOneLacks) {
    const std::vector<StatementLine> lines = linesOf(options());
    // OP1 once, from the chosen closing; OP2 at 0; OP3 at the live balance (paid that
    // day, at any hour); OP4 paid another day: no value, the record's 0; OP5 none.
    const std::map<QString, QString> expected = {
        {s("OP1"), s("380.00")}, {s("OP2"), s("0.00")}, {s("OP3"), s("120.00")}, {s("OP4"), s("0.00")}};
    // The maps must match in full, so this also proves that OP5 gives no loan line.
    EXPECT_EQ(balances(lines), expected);
    int op1 = 0;
    for (const StatementLine& l : lines) {
        if (l.operacion == QLatin1String("OP1")) ++op1;
        // OP2 is the loan examined in detail because April's closing is its only source: it is
        // neither in May's snapshots nor among the live loans.
        if (l.operacion != QLatin1String("OP2")) continue;
        // The columns of a loan line, worked out as the loan sections' own.
        EXPECT_EQ(l.aso, "A1P");
        EXPECT_EQ(l.operac, "L1");
        EXPECT_EQ(l.principal, d("1000"));
        EXPECT_EQ(l.amorti, d("1000"));
        EXPECT_EQ(l.intere, d("6"));
        EXPECT_EQ(l.cuota, d("50"));
        EXPECT_EQ(l.descripci, "Línea L1");
        EXPECT_EQ(l.des_grupo, "Consumo");
        EXPECT_EQ(l.moneda, "Colones");
        EXPECT_EQ(l.tip_pla, "Quincenal");
        EXPECT_EQ(l.ccodpresup, "PRE1");
        EXPECT_EQ(l.fecha_form, "15/01/2023");
        EXPECT_EQ(l.nnumcuopen, 1) << "its payroll items counted";
        EXPECT_EQ(l.nnumplapen, 1);
    }
    EXPECT_EQ(op1, 1) << "a loan in both closings once";
}

TEST_P(HistoryCreditsTest, OnlyClient0240sClosedPeriodInBalanceModeOutsideTheSummarisedFormats) {
    struct Case {
        const char* what;
        const char* client;
        int format;
        bool history, movements;
        size_t loans;
    };
    // The counts follow from the data. Four are OP1 to OP4, with the two at balance 0 included;
    // one is OP1 alone, from the chosen closing; two are the live loans OP3 and OP4. The rule adds
    // OP2, OP3 and OP4, so a case where it must stay off falls back to one.
    const Case cases[] = {
        {"0240, format 1", "024001", 1, true, false, 4},
        {"another client", "0241", 1, true, false, 1},
        {"format 16", "024001", 16, true, false, 1},
        {"format 43", "024001", 43, true, false, 1},
        {"the current month: the live loans", "024001", 1, false, false, 2},
        {"movement mode", "024001", 1, true, true, 0},
    };
    for (const Case& c : cases) {
        RunOptions o = options(c.client, c.format);
        o.sections.history = o.issue.history = c.history;
        if (c.movements) {
            o.sections.vpbc_opcion = 1;
            o.sections.movementsFrom = QDate(2024, 5, 1);
            o.sections.movementsTo = QDate(2024, 5, 31);
        }
        o.sections.positiveBalance = false;
        size_t loans = 0;
        for (const StatementLine& l : linesOf(o)) loans += l.tipo_a == QLatin1String("P") ? 1 : 0;
        EXPECT_EQ(loans, c.loans) << c.what;
    }
}

// Plain dates, no database. The result depends on the month of the period and not on its day: 15
// March 2023 gives 28 February just as 31 March would. The other cases cross a leap February and a
// change of year.
TEST(StatementPreviousClosing, TheLastDayOfTheMonthBefore) {
    const std::pair<QDate, QDate> cases[] = {
        {QDate(2024, 5, 31), QDate(2024, 4, 30)},
        {QDate(2024, 3, 31), QDate(2024, 2, 29)},
        {QDate(2023, 3, 15), QDate(2023, 2, 28)},
        {QDate(2024, 1, 31), QDate(2023, 12, 31)},
    };
    for (const auto& [period, previous] : cases) EXPECT_EQ(previousClosingOf(period), previous) << period.toString().toStdString();
}

VELNOR_DB_TEST_SUITE(HistoryCreditsTest);

}  // namespace
