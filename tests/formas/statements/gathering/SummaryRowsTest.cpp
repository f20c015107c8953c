// The summarised formats end to end on both engines: the sections' lines of a current
// statement, their adjustments and period figures, down to the one summary row a credit
// keeps. A loan with payroll and other transactions, a loan without any, a loan paid
// last within the period whose transactions fall on the period's edges (its transaction
// of the period read twice, by its loan and by met_infoadicional, walked once), one with
// a transaction twice and two of one day, and one with a single transaction. Format 16
// reads the period's transactions of the loans paid within it again (a line per
// transaction, merged with the member's lines); format 43 does not (each loan one line
// carrying its transactions' steps): both give the same rows.
#include "../StatementsTestSupport.h"

#include "formas/statements/gathering/LineAdjustments.h"
#include "formas/statements/gathering/PeriodFigures.h"
#include "formas/statements/sections/StatementSections.h"
#include "formas/statements/selection/StatementRates.h"
#include "services/loans/LoanInterest.h"

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
QDateTime at(int m, int day, const QTime& time = QTime(0, 0)) { return QDateTime(QDate(2026, m, day), time); }

class SummaryRowsTest : public StatementsTest {
protected:
    QStringList messages;

    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert(s("astipoplan"), {{s("ctipoplani"), s("Q1")}, {s("cnombtipop"), s("Quincenal")}, {s("ndiasxano"), 365}});
        insert(s("asmaestras"), {{s("cidasociad"), s("A1")}, {s("cnombreaso"), s("SOLIS ANA")}, {s("cinstuasoc"), s("E1")},
                                 {s("ctipoplani"), s("Q1")}});
        for (const char* line : {"L1", "L2"})
            insert(s("crcodlinea"), {{s("ccodigolin"), s(line)}, {s("cdetalleli"), s("Línea ") + s(line)},
                                     {s("ccodmoneda"), s("001")}, {s("ccrerevolu"), s("N")}, {s("cmodcalcin"), s("CN")}});
        insert(s("plcodpresu"), {{s("cinstuasoc"), s("E1")}, {s("ccodigolin"), s("L1")}, {s("ccodpresup"), s("PRE1")}});
        insert(s("catipoabon"), {{s("ccodtipabo"), s("AB")}, {s("ccodoperad"), s("+")}});
        insert(s("catipoabon"), {{s("ccodtipabo"), s("RV")}, {s("ccodoperad"), s("-")}});
        const auto loan = [&](const char* op, const char* line, const char* balance, const QDateTime& paid) {
            insert(s("crprestamo"), {{s("cnumoperac"), s(op)},     {s("cidasociad"), s("A1")},    {s("ccodigolin"), s(line)},
                                     {s("nmontoapro"), d("1000")}, {s("nsaldocred"), d(balance)}, {s("ncuotapres"), d("50")},
                                     {s("ntasainter"), d("12")},   {s("dfepagreal"), at(2, 28)},  {s("dfeculabon"), paid},
                                     {s("nporcdescu"), d("-1")}});
        };
        loan("OP1", "L1", "400", at(3, 5));
        loan("OP2", "L2", "300", at(3, 5));   // no transaction at all
        loan("OP3", "L1", "200", at(3, 5));   // paid last within the period
        loan("OP4", "L1", "500", at(3, 5));
        loan("OP5", "L2", "250", at(3, 5));   // one transaction, before the period
        const auto transaction = [&](const char* op, const char* receipt, const char* type, const char* origin,
                                     const QDateTime& when, const char* principal, const char* interest, int sequence = 0) {
            insert(s("crregitran"), {{s("cidasociad"), s("A1")},     {s("cnumoperac"), s(op)},      {s("ccodtipabo"), s(type)},
                                     {s("corigmovim"), s(origin)},   {s("dfetransac"), when},       {s("cnumrecibo"), s(receipt)},
                                     {s("namorprinc"), d(principal)}, {s("ninterescor"), d(interest)}, {s("nintcormor"), d("1")},
                                     {s("ninteresmo"), d("0.5")},    {s("nmonpoliza"), d("0.25")},  {s("nmontotros"), d("0.25")},
                                     {s("nnumconsec"), sequence ? sequence : QString::fromLatin1(receipt).mid(1).toInt()}});
        };
        transaction("OP1", "R1", "AB", "12", at(1, 5), "30", "4");
        transaction("OP1", "R2", "AB", "12", at(3, 5), "50", "8");
        transaction("OP1", "R3", "RV", "01", at(3, 8), "10", "0");
        // The period runs from 1 March to the working date, 10 March.
        transaction("OP3", "R4", "AB", "01", at(3, 1), "100", "0");                   // its first instant
        transaction("OP3", "R5", "AB", "12", at(3, 11), "20", "2");                   // the day after it
        // OP4's day of 7 March by receipt, not by sequence; R7 read twice.
        transaction("OP4", "R8", "RV", "01", at(2, 2), "40", "0", 10);
        transaction("OP4", "R7", "AB", "01", at(3, 7), "10", "0", 11);
        transaction("OP4", "R7", "AB", "01", at(3, 7), "10", "0", 12);
        transaction("OP4", "R6", "AB", "12", at(3, 7), "20", "3", 13);
        transaction("OP5", "R9", "RV", "01", at(2, 20), "25", "0");
    }
    static RunOptions options(int format) {
        RunOptions o;
        o.installation = Installation::fixed({});
        o.format = format;
        o.workingDate = o.serverDate = QDate(2026, 3, 10);
        o.memberWord = s("Asociado");
        return o;
    }
    // The member's lines as the run leaves them: read, adjusted and given their figures.
    std::vector<StatementLine> statement(const RunOptions& o) {
        const QStringList ids{s("A1")};
        std::map<QString, std::vector<StatementLine>> lines;
        QString error;
        EXPECT_TRUE(sectionLoader(conn(), o)(ids, {}, lines, &error)) << error.toStdString();
        const auto tell = [&](const QString& text, const QString& title) { messages << title + s(": ") + text; };
        StatementRates rates(conn(), RateColumn::Buying);
        LineAdjustments adjustments(conn(), o, rates, tell);
        PeriodFigures figures(conn(), o, rates, tell);
        MemberStatement m;
        m.vpbc_codigo = s("A1");
        m.lines = std::move(lines[s("A1")]);
        EXPECT_TRUE(adjustments.startBlock(ids) && figures.startBlock(ids, {{s("A1"), m.lines}}));
        EXPECT_TRUE(adjustments.adjust(m) && figures.figures(m)) << messages.join(s("|")).toStdString();
        return m.lines;
    }
};

TEST_P(SummaryRowsTest, ACreditsRowWalksEachOfItsTransactionsOnce) {
    struct Row {
        const char* operation;
        const char* receipt;          // the loan's newest line's
        std::optional<QDateTime> day; // its first payroll transaction's after the newest, else the newest's
        const char* previous, *principal, *interest, *charges, *paid;
    };
    // OP1, newest first: R3 (a reversal outside the payroll), R2 and R1 (payroll); the
    // figures are those of the last payroll transaction walked, R1.
    // OP2: its line without a transaction; the balance its previous balance.
    // OP3: R5 (payroll), then R4 (1 March, read twice): 200 + 100, R4 once.
    // OP4: R6 (payroll), R7 once, then R8 (a reversal): 500 + 10 - 40.
    // OP5: its one transaction, a reversal outside the payroll: 250 - 25.
    const Row expected[] = {
        {"OP1", "R3", at(3, 5), "430", "30", "5.5", "0.5", "12"},
        {"OP2", "", std::nullopt, "300", "0", "0", "0", "0"},
        {"OP3", "R5", at(3, 11), "300", "0", "0", "0", "2"},
        {"OP4", "R6", at(3, 7), "470", "0", "0", "0", "3"},
        {"OP5", "R9", at(2, 20), "225", "0", "0", "0", "0"},
    };
    for (const int format : {16, 43}) {
        SCOPED_TRACE(format);
        messages.clear();
        const std::vector<StatementLine> rows = statement(options(format));
        ASSERT_EQ(rows.size(), std::size(expected));
        for (size_t i = 0; i < rows.size(); ++i) {
            const StatementLine& got = rows[i];
            const Row& want = expected[i];
            SCOPED_TRACE(want.operation);
            EXPECT_EQ(got.tipo_b, "P");
            EXPECT_EQ(got.operacion, s(want.operation));
            EXPECT_EQ(got.recibo, s(want.receipt));
            EXPECT_EQ(got.fechaord, want.day);
            EXPECT_EQ(got.nsaldoant, d(want.previous));
            EXPECT_EQ(got.namortact, d(want.principal));
            EXPECT_EQ(got.ninteract, d(want.interest));
            EXPECT_EQ(got.ncargact, d(want.charges));
            EXPECT_EQ(got.interpag, d(want.paid)) << "the loan's life interest";
            EXPECT_EQ(got.principal, d("1000")) << "the newest line keeps its loan's figures";
            // The adjustment's interest to the working date, as the loan arithmetic gives it.
            const Decimal interest = loans::fun_interesprestamo(conn(), got.operacion, QDate(2026, 3, 10));
            EXPECT_GT(interest, Decimal());
            EXPECT_EQ(got.intere, interest);
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(s("|")).toStdString();
    }
}

VELNOR_DB_TEST_SUITE(SummaryRowsTest);

}  // namespace
