// The adjustments of a member's lines: the rate-change notices, the comment and its
// exchange-rate note, the loans' interest (once per loan, -1 ending the
// run), the loan amounts in the local currency (a missing rate ending the run), the product
// lines' order in movement mode and the blanking of repeated figures.
#include "../StatementsTestSupport.h"

#include "formas/statements/gathering/LineAdjustments.h"
#include "formas/statements/sections/StatementSections.h"
#include "formas/statements/selection/StatementRates.h"
#include "services/loans/LoanInterest.h"

using namespace statements;

namespace {

// Test literals are UTF-8, so accented names such as Dólares must go through s to match what the
// code stores and prints. d parses a figure from its text, so 12.50 never passes through a binary
// double and can be compared exactly.
QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Gives both type fields the same letter and all six figures the same value. The default of 10 is
// nonzero on purpose of the checks: a figure that reads 0 afterwards was blanked. Fields not set
// here, such as moneda and monto_inter, keep their defaults until a test fills them.
StatementLine line(const char* type, const char* deducc, const char* operacion, const char* figure = "10") {
    StatementLine l;
    l.tipo_a = l.tipo_b = s(type);
    l.deducc = s(deducc);
    l.operacion = s(operacion);
    for (Decimal* f : {&l.principal, &l.saldo, &l.cuota, &l.amorti, &l.intere, &l.tasa}) *f = d(figure);
    return l;
}

// Each line as its type, operation and principal.
QString shape(const std::vector<StatementLine>& lines) {
    // deducc is not part of the text, so a line whose operacion is empty shows as "D=0". Principal
    // stands in for all six figures here; the others are checked separately at the end of the
    // blanking test.
    QStringList out;
    for (const StatementLine& l : lines) out << l.tipo_b + l.operacion + QLatin1Char('=') + l.principal.toString(0);
    return out.join(QLatin1Char(' '));
}

// A line is blanked when its deducc and operacion, joined, equal those of the line before it, with
// T, Q and Z lines passed over. The type is not compared: "011" + "" on a D line and "" + "011" on
// a K line make the same text, so the K line is blanked. Only the running neighbour counts, which
// is why OP1 shows its 10 again after OP2. In the last case "012" and "013" have one length but
// differ, while "0" + "13" and "013" + "" are equal.
TEST(LineAdjustmentRules, RepeatedFiguresBlankedOutsideTQAndZ) {
    struct Case {
        const char* what;
        std::vector<StatementLine> lines;
        const char* after;
    };
    const Case cases[] = {
        {"a loan's transactions: its figures on the first only",
         {line("P", "  ", "OP1"), line("P", "  ", "OP1"), line("P", "  ", "OP1")}, "POP1=10 POP1=0 POP1=0"},
        {"another loan starts a new run", {line("P", "  ", "OP1"), line("P", "  ", "OP2"), line("P", "  ", "OP1")},
         "POP1=10 POP2=10 POP1=10"},
        {"T, Q and Z neither blanked nor breaking a run",
         {line("D", "01", "1"), line("T", "01", "1"), line("D", "01", "1"), line("Z", "01", "1"), line("Q", "01", "1")},
         "D1=10 T1=10 D1=0 Z1=10 Q1=10"},
        {"deducc and operacion joined", {line("D", "01", "1"), line("D", "011", ""), line("K", "", "011")},
         "D1=10 D=0 K011=0"},
        {"joined texts of one length that differ past the split", {line("D", "01", "2"), line("D", "0", "13"), line("D", "013", "")},
         "D2=10 D13=10 D=0"},
    };
    for (const Case& c : cases) {
        // The blanking edits the lines in place and the cases are const, so each one works on a
        // copy.
        std::vector<StatementLine> lines = c.lines;
        blankRepeatedFigures(lines);
        EXPECT_EQ(shape(lines), s(c.after)) << c.what;
    }
    // Every figure of a repeated line, and nothing else.
    std::vector<StatementLine> two{line("P", "  ", "OP1"), line("P", "  ", "OP1")};
    // A figure outside the blanked six, given a value of its own so that a blanking that reached
    // too far would show.
    two[1].monto_inter = d("7");
    blankRepeatedFigures(two);
    for (const Decimal& f : {two[1].principal, two[1].saldo, two[1].cuota, two[1].amorti, two[1].intere, two[1].tasa})
        EXPECT_EQ(f, Decimal());
    EXPECT_EQ(two[1].monto_inter, d("7"));
}

TEST(LineAdjustmentRules, ProductLinesLastNewestMovementFirst) {
    // Day 0 leaves dfecha unset, which gives a product line without a movement date.
    const auto at = [](const char* deducci, const char* numerador, int dayOfMonth) {
        StatementLine l = line("D", "01", numerador);
        l.deducci = s(deducci);
        l.numerador = s(numerador);
        if (dayOfMonth) l.dfecha = QDateTime(QDate(2026, 3, dayOfMonth), QTime(0, 0));
        return l;
    };
    // Labels read as type, deducci, numerador and day, with "-" for no date: D0119 is product 01,
    // instance 1, 9 March, and D0123 is product 01, instance 2, 3 March.
    const auto orderOf = [](const std::vector<StatementLine>& lines) {
        QStringList order;
        for (const StatementLine& l : lines)
            order << l.tipo_b + l.deducci + l.numerador + (l.dfecha ? QString::number(l.dfecha->date().day()) : s("-"));
        return order;
    };
    // The other lines come first in the order they had. The products follow by deducci, then
    // numerador, both ascending, and within one instance by date descending with the undated line
    // last: 9, 4, none.
    const QStringList expected{s("P-"), s("T-"), s("D0119"), s("D0114"), s("D011-"), s("D0123"), s("D0215")};
    // Mixed; already in place (nothing moves); the products in order but another line
    // after them; every other line first but the products out of order.
    const std::vector<std::vector<StatementLine>> inputs{
        {at("02", "1", 5), line("P", "  ", "OP1"), at("01", "2", 3), at("01", "1", 4), at("01", "1", 9), line("T", "", "C1"),
         at("01", "1", 0)},
        {line("P", "  ", "OP1"), line("T", "", "C1"), at("01", "1", 9), at("01", "1", 4), at("01", "1", 0), at("01", "2", 3),
         at("02", "1", 5)},
        {line("P", "  ", "OP1"), at("01", "1", 9), at("01", "1", 4), at("01", "1", 0), at("01", "2", 3), at("02", "1", 5),
         line("T", "", "C1")},
        {line("P", "  ", "OP1"), line("T", "", "C1"), at("01", "1", 4), at("01", "1", 9), at("01", "1", 0), at("02", "1", 5),
         at("01", "2", 3)},
    };
    for (size_t k = 0; k < inputs.size(); ++k) {
        SCOPED_TRACE(k);
        std::vector<StatementLine> lines = inputs[k];
        moveProductLinesLast(lines);
        EXPECT_EQ(orderOf(lines), expected);
    }
}

// Runs LineAdjustments on one member against the test database and records what it reports.
// messages and interestAsked grow over every adjust call of a test and are not cleared, so a
// closing check that messages is empty covers the earlier calls too.
class LineAdjustmentsTest : public StatementsTest {
protected:
    const QDate today{2026, 3, 10};
    RunOptions options;
    QStringList messages, interestAsked;
    // -1 is the value that ends the run. An operation missing from this map, such as SOL9, makes
    // at() throw when its interest is asked for.
    std::map<QString, Decimal> interest{{s("OP1"), d("12.50")}, {s("OP2"), d("-1")}, {s("OP3"), d("4")}};

    void SetUp() override {
        StatementsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // must check for itself before it inserts anything.
        if (IsSkipped() || HasFatalFailure()) return;
        // Loan lines name their currency by this description, not by the code, so the text here
        // must match the moneda the tests give them.
        insert(s("comoneda"), {{s("ccodmoneda"), s("002")}, {s("cdescmoned"), s("Dólares")}, {s("csigmoneda"), s("U")}});
        // The dollar's only rate, dated on the working day. With the buying column a loan amount
        // of 1.5 becomes 1.5 x 500 = 750.00.
        insert(s("cotipocambio"), {{s("ccodmoneda"), s("002")}, {s("dfechatipo"), QDateTime(today, QTime(0, 0))},
                                   {s("ntipocamco"), d("500")}, {s("ntipocamve"), d("510")}});
        options.workingDate = today;
        options.sections.localCurrencyName = s("Colones");
    }
    // Not owned: the object a test puts here must live until its adjust call returns.
    StatementSupplements* supplements = nullptr;
    // Builds a new LineAdjustments on each call, so only the options, the rates and the recorded
    // lists carry over. startBlock must come before adjust, and if it fails adjust is not run; a
    // false result therefore does not tell which of the two failed.
    bool adjust(MemberStatement& m, StatementRates& rates) {
        LineAdjustments a(conn(), options, rates, [&](const QString& text, const QString& title) { messages << title + s(": ") + text; });
        a.setSupplements(supplements);
        a.setInterest([&](const QString& operation, const QDate& date) {
            EXPECT_EQ(date, options.workingDate);
            // Recorded before the lookup, so an operation that the map lacks still appears in the
            // list.
            interestAsked << operation;
            return interest.at(operation);
        });
        return a.startBlock({m.vpbc_codigo}) && a.adjust(m);
    }
    // All six figures are 1.5, the rate included, so a conversion that wrongly touched tasa would
    // be seen.
    static StatementLine loan(const char* type, const char* operation, const char* currency) {
        StatementLine l = line(type, "  ", operation, "1.5");
        l.moneda = s(currency);
        return l;
    }
};

TEST_P(LineAdjustmentsTest, InterestOncePerLoanAndConvertedLoanAmounts) {
    options.sections.localCurrency = true;
    StatementRates rates(conn(), RateColumn::Buying);
    MemberStatement m;
    // A P line like a loan's, but solcre S marks it as a request: its interest is not asked for
    // and its own 1.5 stays, to be converted with the other amounts.
    StatementLine request = loan("P", "SOL9", "Dólares ");
    request.solcre = s("S");
    // Some currency names end in a blank to show that it does not hinder the match. OP3 is asked
    // for because of its Z line; the D line with the same number is no loan.
    m.lines = {loan("P", "OP1", "Dólares "), loan("P", "OP1", "Dólares"), loan("Z", "OP3", "Colones "), request,
               loan("D", "OP3", "Dólares")};
    ASSERT_TRUE(adjust(m, rates));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(s("|")).toStdString();
    EXPECT_EQ(interestAsked, (QStringList{s("OP1"), s("OP3")})) << "once per loan; a request of status 6 is no loan";
    const StatementLine& first = m.lines[0];
    // The order matters: the interest of 12.50 replaces the line's 1.5 first and is then
    // converted, 12.50 x 500. Converting first would leave 12.50 unconverted.
    EXPECT_EQ(first.intere, d("6250.00")) << "the interest, then converted";
    for (const Decimal& f : {first.principal, first.saldo, first.cuota, first.amorti}) EXPECT_EQ(f, d("750.00"));
    EXPECT_EQ(first.tasa, d("1.5")) << "the rate is no amount";
    EXPECT_EQ(m.lines[1].principal, Decimal()) << "the same loan's second line is blanked";
    EXPECT_EQ(m.lines[2].principal, d("1.5")) << "a local-currency loan keeps its amounts";
    // Interest is set on a local-currency loan as well, replacing 1.5 by 4, with no conversion
    // after it.
    EXPECT_EQ(m.lines[2].intere, d("4"));
    EXPECT_EQ(m.lines[3].intere, d("750.00")) << "the request's own figures are converted";
    EXPECT_EQ(m.lines[4].principal, d("1.5")) << "products are converted by their sections";
}

TEST_P(LineAdjustmentsTest, FailuresEndTheRun) {
    StatementRates rates(conn(), RateColumn::Buying);
    // Interest -1.
    MemberStatement unpaid;
    // In the local currency and with conversion off, so the interest of -1 is the only reason left
    // for the run to end.
    unpaid.lines = {loan("P", "OP2", "Colones")};
    EXPECT_FALSE(adjust(unpaid, rates));
    EXPECT_EQ(messages, (QStringList{s("Mensaje: No se realizó el calculo de intereses de los créditos.")}));
    // No rate on the working date: the amount would print unconverted.
    options.sections.localCurrency = true;
    // One day after the only rate. Converting needs a rate of the working date itself; yesterday's
    // is not used instead.
    options.workingDate = today.addDays(1);
    interest[s("OP1")] = d("1");
    MemberStatement noRate;
    noRate.lines = {loan("P", "OP1", "Dólares")};
    EXPECT_FALSE(adjust(noRate, rates));
    // The rate's message arrives as a dialog and not through the callback that fills messages.
    ASSERT_FALSE(dialogs.empty()) << "the rate's own message";
}

// In format 38 a member gets one extra E line, the sum of each product instance's principal times
// its product's nporcliqde percentage.
TEST_P(LineAdjustmentsTest, Format38sLiquidationTotal) {
    for (const auto& [code, percent] : {std::pair{"01", "60"}, std::pair{"02", "100"}, std::pair{"03", "0"}})
        insert(s("decdeducci"), {{s("ccoddeducc"), s(code)}, {s("cdesdeducc"), s("Producto")}, {s("nporcliqde"), d(percent)}});
    options.format = 38;
    StatementRates rates(conn(), RateColumn::Buying);
    const auto product = [](const char* code, const char* instance, const char* principal) {
        return line("D", code, instance, principal);
    };
    // 1,000.00 at 60 % and 500.00 at 100 %; the second line of instance 01/1 (another
    // movement) is not counted again; an unknown product adds nothing.
    MemberStatement m;
    m.vpbc_codigo = s("A1");
    // Traced: 1000 x 60 % = 600 for instance 01/1, counted once, plus 500 x 100 % = 500, gives
    // 1100.00. Product 99 has no row in decdeducci and the P line is no product.
    m.lines = {product("01", "1", "1000"), product("01", "1", "1000"), product("02", "1", "500"), product("99", "1", "700"),
               loan("P", "OP1", "Colones")};
    ASSERT_TRUE(adjust(m, rates));
    ASSERT_EQ(m.lines.size(), 6u);
    const StatementLine& e = m.lines.back();
    // The member's code is padded with blanks before the letter, as in the R lines of the rate
    // notices.
    EXPECT_EQ(e.aso, s("A1                  E"));
    EXPECT_EQ(e.principal, d("1100.00"));
    EXPECT_EQ(e.operacion, "Total");
    EXPECT_EQ(e.tipo_a + e.tipo_b, "EE");
    // Members without a D line whose product is known get no E line.
    for (std::vector<StatementLine> lines : {std::vector<StatementLine>{loan("P", "OP1", "Colones")},
                                             std::vector<StatementLine>{product("99", "1", "5")}}) {
        MemberStatement other;
        other.lines = lines;
        ASSERT_TRUE(adjust(other, rates));
        // The size is unchanged: no E line with a total of zero is added.
        EXPECT_EQ(other.lines.size(), lines.size());
    }
    // A failed read ends the run, with no message of its own.
    ASSERT_TRUE(conn().exec(s("DROP TABLE decdeducci")));
    MemberStatement failed;
    failed.lines = {product("01", "1", "1000")};
    // The table is dropped only now because the calls above need it. The new LineAdjustments reads
    // the percentages again, so the missing table is noticed, and the reason goes to the log
    // alone.
    EXPECT_FALSE(adjust(failed, rates));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(logText().contains(s("decdeducci")));
}

TEST_P(LineAdjustmentsTest, TheCommentAndItsExchangeRateNote) {
    insert(s("comoneda"), {{s("ccodmoneda"), s("003")}, {s("cdescmoned"), s("Euros")}, {s("csigmoneda"), s("E")}});
    // The euro's latest rate wins over an older one; currency 004 has none.
    for (const auto& [on, buying] : {std::pair{QDate(2026, 2, 1), "600"}, std::pair{QDate(2026, 3, 2), "1234.5"}})
        insert(s("cotipocambio"), {{s("ccodmoneda"), s("003")}, {s("dfechatipo"), QDateTime(on, QTime(0, 0))},
                                   {s("ntipocamco"), d(buying)}, {s("ntipocamve"), d("1250.126")}});
    options.sections.localCurrencyCode = s("001");
    const auto inCurrency = [](const char* code) {
        StatementLine l = line("D", "01", "1");
        l.codmoneda = s(code);
        return l;
    };
    // Of these six only two currencies reach the note: 001 is the local one, the empty code names
    // none, "003 " repeats 003 once trimmed, and 004 has no rate.
    const std::vector<StatementLine> lines{inCurrency("003"), inCurrency("001"), inCurrency(""), inCurrency("002"),
                                           inCurrency("003 "), inCurrency("004")};
    // Currencies stand in the order the lines first name them, 003 before 002. Rates are rounded
    // to two decimals, 1250.126 to 1250.13, and the date is that of the rate used, not the working
    // date. Each entry ends in two blanks, the last one too.
    const QString note = s("Mon.: 003, t.c compra: 1234.50, t.c. venta: 1250.13, Fecha: 02/03/2026.  "
                           "Mon.: 002, t.c compra: 500.00, t.c. venta: 510.00, Fecha: 10/03/2026.  ");
    struct Case {
        const char* what;
        const char* comment;
        bool local, withLines;
        QString after;
    };
    const Case cases[] = {
        {"the comment trimmed", "  Feliz año  ", false, true, s("Feliz año")},
        {"the note after a carriage return", "Feliz año", true, true, s("Feliz año\r") + note},
        {"the note alone", "  ", true, true, note},
        {"a member without lines has no comment", "Feliz año", true, false, QString()},
    };
    for (const Case& c : cases) {
        options.comment = s(c.comment);
        options.sections.localCurrency = c.local;
        // New for each case, so no case depends on rates an earlier one has read.
        StatementRates rates(conn(), RateColumn::Buying);
        MemberStatement m;
        if (c.withLines) m.lines = lines;
        ASSERT_TRUE(adjust(m, rates)) << c.what;
        EXPECT_EQ(m.vpbc_comenta, c.after) << c.what;
    }
    // A failed rate read ends the run without a message.
    ASSERT_TRUE(conn().exec(s("DROP TABLE cotipocambio")));
    // A new object again, so that nothing read before the drop can answer. The last case left
    // localCurrency true, which this check needs: with it off no note is made.
    StatementRates rates(conn(), RateColumn::Buying);
    MemberStatement failed;
    failed.lines = lines;
    EXPECT_FALSE(adjust(failed, rates));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_P(LineAdjustmentsTest, ANoticePerLoanLineOfItsLatestRateRevision) {
    // The time of day is deliberate data: the notice must show the date alone.
    const auto revision = [&](const char* member, const char* operation, QDate on, const char* rate) {
        insert(s("crhrevpres"), {{s("cidasociad"), s(member)}, {s("cnumoperac"), s(operation)},
                                 {s("dfecharevi"), QDateTime(on, QTime(9, 30))}, {s("nnuevatasa"), d(rate)}});
    };
    revision("A1", "OP1", QDate(2025, 1, 15), "18");
    revision("A1", "OP1", QDate(2026, 2, 1), "16.5");
    revision("B2", "OP3", QDate(2026, 2, 1), "9");   // another member's loan of that number
    options.sections.rateChangeNotices = true;
    // Sets asociado, since a revision belongs to a member and an operation together; B2's revision
    // of OP3 must not give A1 a notice.
    const auto ofA1 = [](const char* type, const char* operation) {
        StatementLine l = loan(type, operation, "Colones");
        l.asociado = s("A1");
        return l;
    };
    MemberStatement m;
    m.vpbc_codigo = s("A1");
    // OP1 with two transaction lines, OP3 without a revision of its own, a Z line of OP1.
    m.lines = {ofA1("P", "OP1 "), ofA1("P", "OP3"), ofA1("P", "OP1"), ofA1("Z", "OP1")};
    StatementRates rates(conn(), RateColumn::Buying);
    ASSERT_TRUE(adjust(m, rates));
    // Four lines plus two notices: one for each P line of OP1, not one for the loan. OP3 has no
    // revision under A1, and the Z line gets no notice even though its operation has one.
    ASSERT_EQ(m.lines.size(), 6u);
    for (int i : {4, 5}) {
        const StatementLine& r = m.lines[size_t(i)];
        EXPECT_EQ(r.aso, s("A1                  R"));
        EXPECT_EQ(r.operacion, "OP1");
        // The newer revision, 16.5 of 1 February, is taken over 18, written with two decimals. The
        // operation loses the trailing blank that the first line carries.
        EXPECT_EQ(r.ccomentari, s("A partir del día 01/02/2026 la tasa de interés del crédito OP1 es de 16.50%"));
        EXPECT_EQ(r.tipo_a + r.tipo_b, "RR");
        EXPECT_EQ(r.principal, Decimal());
    }
    // Unticked: no notice and no read.
    options.sections.rateChangeNotices = false;
    MemberStatement plain;
    plain.vpbc_codigo = s("A1");
    plain.lines = {ofA1("P", "OP1")};
    // Dropped before the unticked run on purpose: that run can succeed only if it does not read
    // the table.
    ASSERT_TRUE(conn().exec(s("DROP TABLE crhrevpres")));
    ASSERT_TRUE(adjust(plain, rates));
    EXPECT_EQ(plain.lines.size(), 1u);
    // A failed read ends the run, with no message of its own.
    options.sections.rateChangeNotices = true;
    EXPECT_FALSE(adjust(plain, rates));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(logText().contains(s("crhrevpres")));
}

TEST_P(LineAdjustmentsTest, ProductChargesThroughTheSupplements) {
    // Returns the charge and not the new principal; the adjustment adds it, so 200 gives 20 and
    // the line ends at 220.00.
    struct TenPercent : StatementSupplements {
        QStringList asked;
        Decimal productCharge(const QString& product, const Decimal& principal) override {
            asked << product;
            return principal / Decimal(10);
        }
    } charges;
    StatementRates rates(conn(), RateColumn::Buying);
    // Built anew for each case, because adjust changes the principal in place and a second run
    // would start from 220.
    const auto lines = [] { return std::vector<StatementLine>{line("D", "01", "1", "200"), loan("P", "OP1", "Colones")}; };
    struct Case {
        const char* what;
        bool ticked, installed;
        const char* product, *loanPrincipal;
    };
    const Case cases[] = {
        {"ticked: the D lines only", true, true, "220.00", "1.5"},
        {"unticked", false, true, "200", "1.5"},
        {"the default supplements: nothing", true, false, "200", "1.5"},
    };
    for (const Case& c : cases) {
        options.sections.productCharges = c.ticked;
        StatementSupplements none;
        supplements = c.installed ? static_cast<StatementSupplements*>(&charges) : &none;
        MemberStatement m;
        m.lines = lines();
        ASSERT_TRUE(adjust(m, rates)) << c.what;
        EXPECT_EQ(m.lines[0].principal, d(c.product)) << c.what;
        EXPECT_EQ(m.lines[1].principal, d(c.loanPrincipal)) << c.what;
    }
    // Asked once over all three cases: not for the loan line, not when unticked, and not when the
    // default supplements are installed.
    EXPECT_EQ(charges.asked, QStringList{s("01")});
}

TEST_P(LineAdjustmentsTest, TheBlocksLoanInterestAsTheLoanArithmeticGivesIt) {
    insert(s("astipoplan"), {{s("ctipoplani"), s("Q1")}, {s("cnombtipop"), s("Quincenal")}, {s("ndiasxano"), 365}});
    insert(s("asmaestras"), {{s("cidasociad"), s("A1")}, {s("cnombreaso"), s("SOLIS ANA")}, {s("ctipoplani"), s("Q1")}});
    insert(s("crcodlinea"), {{s("ccodigolin"), s("L1")}, {s("cdetalleli"), s("Línea")}, {s("cmodcalcin"), s("CN")}});
    // The last payment lies 40 days before the working date, so that there is interest to find.
    insert(s("crprestamo"), {{s("cnumoperac"), s("OP9")}, {s("cidasociad"), s("A1")}, {s("ccodigolin"), s("L1")},
                             {s("nsaldocred"), d("100000")}, {s("nmontoapro"), d("150000")}, {s("ntasainter"), d("18")},
                             {s("dfepagreal"), QDateTime(today.addDays(-40), QTime(0, 0))}});
    StatementRates rates(conn(), RateColumn::Buying);
    // Built here and not through the fixture's adjust, which would install the interest map.
    // Without setInterest the interest comes from the database rows above.
    LineAdjustments a(conn(), options, rates, [&](const QString& text, const QString& title) { messages << title + s(": ") + text; });
    MemberStatement m;
    m.vpbc_codigo = s("A1");
    StatementLine p = loan("P", "OP9", "Colones");
    p.asociado = s("A1");
    m.lines = {p};
    ASSERT_TRUE(a.startBlock({s("A1")}) && a.adjust(m)) << messages.join(s("|")).toStdString();
    // The reference value comes from the loan service for the same loan and date, so this test
    // holds no figure of its own and follows that arithmetic if it changes.
    const Decimal expected = loans::fun_interesprestamo(conn(), s("OP9"), today);
    // Without this, two zeros would pass the comparison below and prove nothing.
    EXPECT_GT(expected, Decimal());
    EXPECT_EQ(m.lines[0].intere, expected);
}

VELNOR_DB_TEST_SUITE(LineAdjustmentsTest);

}  // namespace
