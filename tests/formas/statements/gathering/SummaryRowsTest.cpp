// The summarised formats end to end on both engines: the sections' lines of a current
// statement, their adjustments and period figures, down to the one summary row a credit
// or a product instance keeps.
//
// Credits: a loan with payroll and other transactions, a loan without any, a loan paid
// last within the period whose transactions fall on the period's edges (its transaction
// of the period read twice, by its loan and by met_infoadicional, walked once), one with
// a transaction twice and two of one day, and one with a single transaction. Format 16
// reads the period's transactions of the loans paid within it again (a line per
// transaction, merged with the member's lines); format 43 does not (each loan one line
// carrying its transactions' steps): both give the same rows.
//
// Products: an instance with several movements (one read twice, two of one day), with a
// single one, with only movements before the period, with none at all, and instances
// whose description another line shares, whose lines the order interleaves.
#include "../StatementsTestSupport.h"

#include "formas/statements/gathering/LineAdjustments.h"
#include "formas/statements/gathering/PeriodFigures.h"
#include "formas/statements/sections/StatementSections.h"
#include "formas/statements/selection/StatementRates.h"
#include "services/loans/LoanInterest.h"

#include "db/ReadsAhead.h"

#include "LineColumnsText.h"
#include "StatementRecorder.h"

#include <tuple>

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
QDateTime at(int m, int day, const QTime& time = QTime(0, 0)) { return QDateTime(QDate(2026, m, day), time); }

// A member A1's summarised statement as the run leaves it.
class SummaryRun : public StatementsTest {
protected:
    QStringList messages;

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
    void addMember() {
        insert(s("astipoplan"), {{s("ctipoplani"), s("Q1")}, {s("cnombtipop"), s("Quincenal")}, {s("ndiasxano"), 365}});
        insert(s("asmaestras"), {{s("cidasociad"), s("A1")}, {s("cnombreaso"), s("SOLIS ANA")}, {s("cinstuasoc"), s("E1")},
                                 {s("ctipoplani"), s("Q1")}});
    }
};

class SummaryRowsTest : public SummaryRun {
protected:
    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addMember();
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

// The loader of a block sends the next block's reads before it fills its own lines,
// leaving some for the run to send after the block's figures. In the summarised formats
// on PostgreSQL it leaves none, the loans' (with their transactions beside) included: the
// next block's load, made before the rest is sent, costs the caller's connection only the
// reads that need that block's own loans, as when the rest was sent; its lines are those
// of a load without reads ahead, on both engines.
TEST_P(SummaryRowsTest, TheNextBlocksReadsAreAllSentBeforeTheFill) {
    const QStringList first{s("Z9")}, next{s("A1")};
    for (const int format : {16, 24, 43}) {
        SCOPED_TRACE(format);
        const RunOptions o = options(format);
        std::map<QString, std::vector<StatementLine>> alone;
        QString error;
        ASSERT_TRUE(sectionLoader(conn(), o)(next, {}, alone, &error)) << error.toStdString();
        ASSERT_GE(alone[s("A1")].size(), 5u);
        // The next block's load after the first block's, with or without what was left
        // for the run sent before it: its round trips, its lines and how many reads were left.
        const auto nextLoad = [&](bool sendLater) {
            const LineLoader loader = sectionLoader(conn(), o);
            std::vector<std::pair<QString, Params>> later;
            BlockAhead sent;
            sent.next = next;
            sent.later = &later;
            std::map<QString, std::vector<StatementLine>> lines;
            EXPECT_TRUE(loader(first, sent, lines, &error)) << error.toStdString();
            if (sendLater) readAheadAfter(conn(), later);
            const qint64 trips = conn().roundTrips();
            EXPECT_TRUE(loader(next, {}, lines, &error)) << error.toStdString();
            return std::tuple{conn().roundTrips() - trips, columnsOf(lines[s("A1")]), later.size()};
        };
        const auto [leftTrips, leftLines, left] = nextLoad(false);
        const auto [sentTrips, sentLines, sentLeft] = nextLoad(true);
        EXPECT_EQ(leftLines, columnsOf(alone[s("A1")]));
        EXPECT_EQ(sentLines, leftLines);
        if (isPg()) {
            EXPECT_EQ(left, 0u) << "reads left for after the figures";
            EXPECT_EQ(leftTrips, sentTrips) << "the next block's reads all made by the reading connections";
        }
    }
}

// A current statement's summarised loans carry their life interest from the transactions
// read beside them, so the credits' read asks only for the loan lines without it: a loan
// without transactions, and in format 16 the loans paid within the period, whose
// met_infoadicional lines (a line per transaction) share their credit. With every loan line carrying it, nothing is
// read for it. The figures themselves are checked above.
TEST_P(SummaryRowsTest, TheLifeInterestIsReadOnlyForTheLoanLinesWithoutIt) {
    struct Case {
        const char* what;
        int format;
        bool withoutTransactions;   // OP2 kept
        std::vector<const char*> read;   // the operations the credits' read asks for; none: no read
    };
    const Case cases[] = {
        {"format 43", 43, true, {"OP2"}},
        {"format 16", 16, true, {"OP1", "OP2", "OP3", "OP4"}},
        {"format 43, every loan with transactions", 43, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.withoutTransactions) ASSERT_TRUE(conn().exec(s("DELETE FROM crprestamo WHERE cnumoperac = 'OP2'")));
        const RunOptions o = options(c.format);
        const QStringList ids{s("A1")};
        std::map<QString, std::vector<StatementLine>> lines;
        QString error;
        ASSERT_TRUE(sectionLoader(conn(), o)(ids, {}, lines, &error)) << error.toStdString();
        for (const StatementLine& l : lines[s("A1")]) {
            const bool lone = l.tipo_b == QLatin1String("P") && !l.steps.empty();
            EXPECT_EQ(l.lifeInterest.has_value(), lone) << l.operacion.toStdString();
        }
        StatementRates rates(conn(), RateColumn::Buying);
        PeriodFigures figures(conn(), o, rates, [](const QString&, const QString&) {});
        QStringList asked;
        bool lifeRead = false;
        for (const auto& [sql, params] : figures.blockReads(ids, lines)) {
            if (!sql.contains(s("AS nvida"))) continue;
            lifeRead = true;
            for (const Value& v : params)
                for (const char* op : {"OP1", "OP2", "OP3", "OP4", "OP5"})
                    if (v.toString().contains(s(op)) && !asked.contains(s(op))) asked << s(op);
        }
        QStringList want;
        for (const char* op : c.read) want << s(op);
        asked.sort();
        EXPECT_EQ(lifeRead, !want.isEmpty());
        EXPECT_EQ(asked, want);
    }
}

class ProductSummaryRowsTest : public SummaryRun {
protected:
    void product(const char* code, const char* name) {
        insert(s("decdeducci"), {{s("ccoddeducc"), s(code)}, {s("cdesdeducc"), s(name)}, {s("cgrupdeduc"), s("G1")},
                                 {s("cprioridad"), s("02")}, {s("cmanestatu"), s("A")}, {s("ccodmoneda"), s("001")},
                                 {s("cmuesdeduc"), s("S")}, {s("cacumcuota"), s("S")}, {s("cactivoaso"), s("S")},
                                 {s("cobligaded"), s("S")}});
    }
    void instance(const char* code, const char* number, const char* principal) {
        insert(s("dededucaso"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s(code)}, {s("cnumdeducc"), s(number)},
                                 {s("nmtoprinci"), d(principal)}, {s("nmtocuotas"), d("25")}, {s("nmtointere"), d("3.5")},
                                 {s("nmtoporcen"), d("4")}, {s("cnumepagos"), s("12")}, {s("nplazodedu"), 36},
                                 {s("dfechainic"), QDateTime(QDate(2024, 6, 1), QTime(0, 0))}, {s("cprodconge"), s("N")}});
    }
    void movement(const char* code, const char* number, const char* receipt, const char* type, const char* origin,
                  const QDateTime& when, const char* amount) {
        insert(s("dehistosoc"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s(code)}, {s("cnumdeducc"), s(number)},
                                 {s("ctipomovim"), s(type)}, {s("dfechamovi"), when}, {s("nmontomovi"), d(amount)},
                                 {s("nintermovi"), d("0")}, {s("nsaldprinc"), d("900")}, {s("nsaldinter"), d("2")},
                                 {s("corigmovim"), s(origin)}, {s("cnumrecibo"), s(receipt)}, {s("nnumconsec"), ++m_sequence}});
    }
    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addMember();
        insert(s("degrupdedu"), {{s("ccodigrupo"), s("G1")}, {s("cdescripci"), s("Ahorros")}, {s("cprioridad"), s("1")}});
        insert(s("detipmovim"), {{s("ccodmovimi"), s("DEP")}, {s("coperadora"), s("+")}, {s("cdescripci"), s("Depósito")}});
        insert(s("detipmovim"), {{s("ccodmovimi"), s("RET")}, {s("coperadora"), s("-")}, {s("cdescripci"), s("Retiro")}});
        // The period runs from 1 March to the working date, 10 March.
        product("0001", "Ahorro a la vista");
        instance("0001", "001", "1000");
        movement("0001", "001", "R1", "DEP", "12", at(3, 2), "50");
        movement("0001", "001", "R2", "DEP", "01", at(3, 5), "30");
        movement("0001", "001", "R2", "DEP", "01", at(3, 5), "30");   // read twice: one movement
        movement("0001", "001", "R0", "RET", "01", at(3, 5), "20");   // before R2 on its day, by receipt
        movement("0001", "001", "R3", "DEP", "01", at(3, 8), "5");
        product("0002", "Aporte patronal");
        instance("0002", "001", "400");
        movement("0002", "001", "R4", "DEP", "01", at(3, 3), "40");
        product("0003", "Ahorro navideño");   // movements before the period only: the instance's interest on each
        instance("0003", "001", "300");
        movement("0003", "001", "R6", "DEP", "12", at(1, 10), "25");
        movement("0003", "001", "R5", "DEP", "12", at(2, 10), "25");
        product("0004", "Fondo de retiro");   // no movement at all
        instance("0004", "001", "250");
        // Two instances of one description, whose movements the order interleaves: no line
        // follows another of its instance, so none has its figures blanked.
        product("0005", "Cuota mortuoria");
        instance("0005", "001", "100");
        instance("0005", "002", "200");
        movement("0005", "001", "R7", "DEP", "01", at(3, 6), "10");
        movement("0005", "002", "R8", "DEP", "01", at(3, 5), "20");
        movement("0005", "001", "R9", "DEP", "01", at(3, 4), "10");
    }

private:
    int m_sequence = 0;
};

TEST_P(ProductSummaryRowsTest, AnInstancesRowWalksEachOfItsMovementsOnce) {
    struct Row {
        const char* product, *instance;
        const char* receipt;          // the instance's newest line's
        std::optional<QDateTime> day; // its first payroll movement's after the newest, else the newest's
        const char* previous, *deposits, *withdrawals;
    };
    // 0001, newest first: R3, R0 (a withdrawal), R2 once, then R1 (payroll): 1000 - 85 + 20,
    //   the deposits those of the payroll movements.
    // 0002: its one movement, outside the payroll: 400 - 40.
    // 0003: R5 and R6 (payroll), each the instance's interest: 300 - 7.
    // 0004: its line without a movement: the principal.
    // 0005: each instance's principal once a line (001's two lines apart): 200 - 10, 200 - 20.
    const Row expected[] = {
        {"0001", "001", "R3", at(3, 2), "935", "50", "0"},
        {"0002", "001", "R4", at(3, 3), "360", "40", "0"},
        {"0003", "001", "R5", at(2, 10), "293", "7", "0"},
        {"0004", "001", "", std::nullopt, "250", "0", "0"},
        {"0005", "001", "R7", at(3, 6), "190", "10", "0"},
        {"0005", "002", "R8", at(3, 5), "180", "20", "0"},
    };
    for (const int format : {16, 43}) {
        SCOPED_TRACE(format);
        messages.clear();
        const std::vector<StatementLine> rows = statement(options(format));
        ASSERT_EQ(rows.size(), std::size(expected));
        for (size_t i = 0; i < rows.size(); ++i) {
            const StatementLine& got = rows[i];
            const Row& want = expected[i];
            SCOPED_TRACE(std::string(want.product) + "/" + want.instance);
            EXPECT_EQ(got.tipo_b, "D");
            EXPECT_EQ(got.deducc.trimmed(), s(want.product));
            EXPECT_EQ(got.operacion.trimmed(), s(want.instance));
            EXPECT_EQ(got.recibo.trimmed(), s(want.receipt));
            EXPECT_EQ(got.fechaord, want.day);
            EXPECT_EQ(got.nsaldoant, d(want.previous));
            EXPECT_EQ(got.ndepositos, d(want.deposits));
            EXPECT_EQ(got.nretiros, d(want.withdrawals));
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(s("|")).toStdString();
    }
}


// The certificates' and bank accounts' lines, which the summarised formats' summary rows
// replace, read narrow or whole: the members' statements come out the same. A1 has a
// product instance, a loan and both kinds of line: a bank account whose type sorts it
// just before the instance's line and whose number joins as the instance's product and
// number do (the blanking of repeated figures compares them), a certificate numbered as
// the loan (its transactions keep their lines) and one in a foreign currency (the
// comment's rate note). B2 has only a certificate and a bank account, each in a foreign
// currency: its comment and rate notes come from them alone. C3 has no line at all.
class SummaryDroppedLinesTest : public SummaryRun {
protected:
    void SetUp() override {
        StatementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The members with what their headers join.
        headerCatalogues(365);
        for (const auto& [id, name] : {std::pair{"A1", "SOLIS ANA"}, std::pair{"B2", "MORA LUIS"}, std::pair{"C3", "ROJAS EVA"}})
            insert(s("asmaestras"), {{s("cidasociad"), s(id)}, {s("cnombreaso"), s(name)}, {s("cinstuasoc"), s("E1")},
                                     {s("ccondasoci"), s("C1")}, {s("cinstdepto"), s("01")}, {s("cidivision"), s("V1")},
                                     {s("ctipoplani"), s("Q1")}});
        // The local currency, 001, is the installation's own ("Moneda local").
        for (const auto& [code, name] : {std::pair{"002", "Dólares"}, std::pair{"003", "Euros"}})
            insert(s("comoneda"), {{s("ccodmoneda"), s(code)}, {s("cdescmoned"), s(name)}});
        for (const auto& [code, buying] : {std::pair{"002", "520.5"}, std::pair{"003", "610.25"}})
            insert(s("cotipocambio"), {{s("ccodmoneda"), s(code)}, {s("dfechatipo"), at(3, 1)}, {s("ntipocamco"), d(buying)},
                                       {s("ntipocamve"), d(buying) + d("10")}});
        // The product and its instance, moved in the period (1 March to 10 March).
        insert(s("degrupdedu"), {{s("ccodigrupo"), s("G1")}, {s("cdescripci"), s("Ahorros")}, {s("cprioridad"), s("1")}});
        insert(s("detipmovim"), {{s("ccodmovimi"), s("DEP")}, {s("coperadora"), s("+")}, {s("cdescripci"), s("Depósito")}});
        insert(s("decdeducci"), {{s("ccoddeducc"), s("0001")}, {s("cdesdeducc"), s("Ahorro a la vista")}, {s("cgrupdeduc"), s("G1")},
                                 {s("cprioridad"), s("02")}, {s("cmanestatu"), s("A")}, {s("ccodmoneda"), s("001")},
                                 {s("cmuesdeduc"), s("S")}, {s("cacumcuota"), s("S")}, {s("cactivoaso"), s("S")},
                                 {s("cobligaded"), s("S")}});
        insert(s("dededucaso"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")},
                                 {s("nmtoprinci"), d("1000")}, {s("nmtocuotas"), d("25")}, {s("nmtointere"), d("3.5")},
                                 {s("dfechainic"), QDateTime(QDate(2024, 6, 1), QTime(0, 0))}, {s("cprodconge"), s("N")}});
        for (const auto& [receipt, day] : {std::pair{"R1", 2}, std::pair{"R2", 6}})
            insert(s("dehistosoc"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("0001")}, {s("cnumdeducc"), s("001")},
                                     {s("ctipomovim"), s("DEP")}, {s("dfechamovi"), at(3, day)}, {s("nmontomovi"), d("50")},
                                     {s("nintermovi"), d("0")}, {s("nsaldprinc"), d("900")}, {s("corigmovim"), s("12")},
                                     {s("cnumrecibo"), s(receipt)}, {s("nnumconsec"), day}});
        // The loan with two transactions.
        insert(s("crcodlinea"), {{s("ccodigolin"), s("L1")}, {s("cdetalleli"), s("Línea L1")}, {s("ccodmoneda"), s("001")},
                                 {s("ccrerevolu"), s("N")}, {s("cmodcalcin"), s("CN")}});
        insert(s("catipoabon"), {{s("ccodtipabo"), s("AB")}, {s("ccodoperad"), s("+")}});
        insert(s("crprestamo"), {{s("cnumoperac"), s("OP1")},    {s("cidasociad"), s("A1")},     {s("ccodigolin"), s("L1")},
                                 {s("nmontoapro"), d("1000")}, {s("nsaldocred"), d("400")},  {s("ncuotapres"), d("50")},
                                 {s("ntasainter"), d("12")},   {s("dfepagreal"), at(2, 28)}, {s("dfeculabon"), at(3, 5)},
                                 {s("nporcdescu"), d("-1")}});
        for (const auto& [receipt, day] : {std::pair{"T1", 5}, std::pair{"T2", 8}})
            insert(s("crregitran"), {{s("cidasociad"), s("A1")},     {s("cnumoperac"), s("OP1")},   {s("ccodtipabo"), s("AB")},
                                     {s("corigmovim"), s("12")},     {s("dfetransac"), at(3, day)}, {s("cnumrecibo"), s(receipt)},
                                     {s("namorprinc"), d("30")},     {s("ninterescor"), d("4")},    {s("nnumconsec"), day}});
        // The bank accounts: A1's type sorts before the product's description.
        insert(s("astipoctas"), {{s("ctipoctaba"), s("01")}, {s("cdesctipob"), s("Ahorro")}});
        insert(s("asinstbanc"), {{s("ccodbanca"), s("01")}, {s("cnombinstb"), s("Banco Nacional")}});
        for (const auto& [id, account, currency] : {std::tuple{"A1", "0001001", "001"}, std::tuple{"B2", "200-2", "003"}})
            insert(s("asctasbanc"), {{s("cidasociad"), s(id)}, {s("cctabancas"), s(account)}, {s("ctipoctaba"), s("01")},
                                     {s("ccodbanca"), s("01")}, {s("ccodmoneda"), s(currency)}});
        // The certificates, each with two coupons.
        insert(s("ivpuestbol"), {{s("ccodpuesto"), s("P1")}, {s("cdespuesto"), s("Puesto central")}});
        insert(s("ivcuenpues"), {{s("ccuepuesto"), s("CTA1")}, {s("ccodpuesto"), s("P1")}});
        for (const auto& [id, number, currency] :
             {std::tuple{"A1", "OP1", "001"}, std::tuple{"A1", "C-2", "002"}, std::tuple{"B2", "C-3", "002"}}) {
            insert(s("ivcerdeppl"), {{s("cidasociad"), s(id)}, {s("ccuepuesto"), s("CTA1")}, {s("ccodmoneda"), s(currency)},
                                     {s("cnuminvers"), s(number)}, {s("cestinvers"), s("I")}, {s("nmontoinve"), d("5000")},
                                     {s("ntasainter"), d("7.5")}, {s("dfechinver"), at(1, 10)}, {s("dfechvenci"), at(7, 10)}});
            for (const char* seq : {"01", "02"})
                insert(s("ivcupcerdp"), {{s("ccuepuesto"), s("CTA1")}, {s("ccodmoneda"), s(currency)}, {s("cnuminvers"), s(number)},
                                         {s("nnumcupon"), s(seq).toInt()}, {s("cconseccup"), s(seq)},
                                         {s("cnumecupon"), s("K") + s(seq)}, {s("nmontinter"), d("31.25")},
                                         {s("cestacupon"), s("I")}, {s("dfechavenc"), at(4, 10)}});
        }
    }
    // Each member's statement as the run emits it: its code, comment and lines.
    QStringList emitted(const RunOptions& o, DroppedLines dropped) {
        Cursor members(QStringList{s("idwasociado"), s("nombre_del_asociado")});
        for (const char* id : {"A1", "B2", "C3"}) members.append({Value(s(id)), Value(s(id))});
        ScriptedRunQuestions questions;
        StatementRecorder output;
        StatementRun run(conn(), o, questions, output);
        run.setLineLoader(sectionLoader(conn(), o, nullptr, CreditRows::Steps, dropped));
        EXPECT_EQ(run.run(members).end, RunOutcome::End::Finished) << questions.asked.join(u'\n').toStdString();
        QStringList out;
        for (const MemberStatement& m : output.emitted) {
            out << m.vpbc_codigo + s(": ") + m.vpbc_comenta;
            for (const StatementLine& line : m.lines) {
                QStringList row;
                for (const LineColumn& column : lineColumns()) row << column.get(line).toString();
                out << row.join(u'|');
            }
        }
        return out;
    }
};

TEST_P(SummaryDroppedLinesTest, TheStatementsAreTheSameWithTheLinesReadNarrow) {
    struct Case {
        const char* name;
        int format;
        bool coupons, localCurrency;
    };
    const Case cases[] = {
        {"format 16, the rate notes", 16, false, true},
        {"format 43, a line a coupon, the rate notes", 43, true, true},
        {"format 16 without the rate notes", 16, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions o = options(c.format);
        o.comment = s("Gracias por su preferencia");
        o.sections.bankAccounts = true;
        o.sections.coupons = c.coupons;
        o.sections.localCurrency = c.localCurrency;
        o.sections.localCurrencyCode = s("001");
        o.sections.localCurrencyName = s("Moneda local");
        ASSERT_TRUE(droppedLinesNarrow(o, DroppedLines::Narrow));
        const QStringList whole = emitted(o, DroppedLines::Full);
        EXPECT_EQ(emitted(o, DroppedLines::Narrow), whole);
        // What the dropped lines give is there: B2's comment, with its two currencies'
        // notes where asked for; C3, without lines, has none.
        ASSERT_EQ(whole.filter(s("B2: ")).size(), 1) << whole.join(u'\n').toStdString();
        const QString b2 = whole.filter(s("B2: ")).front();
        EXPECT_TRUE(b2.startsWith(s("B2: Gracias por su preferencia"))) << b2.toStdString();
        EXPECT_EQ(b2.contains(s("Mon.: 002")) && b2.contains(s("Mon.: 003")), c.localCurrency) << b2.toStdString();
        EXPECT_TRUE(whole.contains(s("C3: ")));
    }
}

TEST_P(SummaryDroppedLinesTest, ReadWholeWhereTheAvailabilityLinesCopyTheFirstLine) {
    RunOptions o = options(16);
    EXPECT_TRUE(droppedLinesNarrow(o, DroppedLines::Narrow));
    EXPECT_FALSE(droppedLinesNarrow(o, DroppedLines::Full));
    o.sections.availability = true;
    EXPECT_FALSE(droppedLinesNarrow(o, DroppedLines::Narrow));
    RunOptions c0171 = options(16);
    c0171.installation = Installation::fixed(s("0171"));
    EXPECT_FALSE(droppedLinesNarrow(c0171, DroppedLines::Narrow));
    EXPECT_FALSE(droppedLinesNarrow(options(20), DroppedLines::Narrow)) << "a format that keeps the lines";
}

VELNOR_DB_TEST_SUITE(SummaryRowsTest);
VELNOR_DB_TEST_SUITE(ProductSummaryRowsTest);
VELNOR_DB_TEST_SUITE(SummaryDroppedLinesTest);

}  // namespace
