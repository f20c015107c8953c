// The financial analysis's arithmetic against figures worked out by hand: the balances
// by side and by kind, every ratio (the acid test with its three terms), each kind of
// indicator line in its three columns, a zero divisor in each formula kind, the texts
// shown, and the tables of terms and boxes with their accepted and refused kinds.
#include "formas/accounting/ratios/AnalysisSettings.h"
#include "formas/accounting/ratios/IndicatorLineFigures.h"
#include "formas/accounting/ratios/IndicatorReport.h"
#include "formas/accounting/ratios/RatioCalculator.h"
#include "formas/accounting/ratios/RatioReport.h"

#include <gtest/gtest.h>

using namespace finanalysis;

namespace {

Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

AccountRow account(const char* range, const char* debBefore, const char* credBefore, const char* debMonth,
                   const char* credMonth) {
    AccountRow a;
    a.code = QStringLiteral("1-101-01-01");
    a.range = QString::fromLatin1(range);
    a.description = QStringLiteral("Cuenta");
    a.debitBefore = d(debBefore);
    a.creditBefore = d(credBefore);
    a.debitMonth = d(debMonth);
    a.creditMonth = d(credMonth);
    return a;
}

}  // namespace

TEST(FinancialFigures, BalanceBySideAndFiguresByKind) {
    // 1,000 debits and 200 credits before the month, 300 and 100 in it: 1,000 on the debit
    // side; 500 credits and 100 debits before, 50 and 20 in the month: 430 on the credit side.
    EXPECT_EQ(balance(account("A1", "1000", "200", "300", "100"), Side::Debit), d("1000"));
    EXPECT_EQ(balance(account("P1", "100", "500", "20", "50"), Side::Credit), d("430"));

    const AccountRow a = account("A1", "1000", "200", "300", "100");
    const struct { char kind; const char *acc, *cur, *prev; } cases[] = {
        {'A', "1000", "200", "800"}, {'G', "1000", "200", "800"},
        {'I', "-1000", "-200", "-800"}, {'C', "-1000", "-200", "-800"},
        {'U', "-1000", "-200", "-800"}, {'P', "-1000", "-200", "-800"},
    };
    for (const auto& c : cases) {
        const Figures f = figures(a, QLatin1Char(c.kind));
        EXPECT_EQ(f.accumulated, d(c.acc)) << c.kind;
        EXPECT_EQ(f.current, d(c.cur)) << c.kind;
        EXPECT_EQ(f.previous, d(c.prev)) << c.kind;
    }
}

TEST(FinancialFigures, QuotientsRoundFromTheExactValue) {
    const struct { const char *num, *den; int factor, scale; const char* expected; } cases[] = {
        {"1", "3", 100, 2, "33.33"},        {"2", "3", 100, 2, "66.67"},   {"-2", "3", 100, 2, "-66.67"},
        {"1", "8", 1, 2, "0.13"},           {"-1", "8", 1, 2, "-0.13"},    {"1500", "600", 1, 4, "2.5"},
        {"1", "7", 1, 4, "0.1429"},         {"0.00005", "1", 1, 4, "0.0001"},
        // 0.0049999 rounds down at two decimals: no rounding to six decimals on the way,
        // which would give 0.005000 and then 0.01.
        {"0.049999", "10", 1, 2, "0"},      {"0", "5", 100, 2, "0"},
    };
    for (const auto& c : cases) {
        const auto q = roundedQuotient(d(c.num), d(c.den), c.factor, c.scale);
        ASSERT_TRUE(q) << c.num << "/" << c.den;
        EXPECT_EQ(*q, d(c.expected)) << c.num << "/" << c.den;
    }
    EXPECT_FALSE(roundedQuotient(d("5"), Decimal(), 100, 2));
}

// Each ratio by its formula over balances chosen by hand, in the order of its terms.
TEST(FinancialFigures, EveryRatioByHand) {
    const struct { int ratio; std::vector<const char*> balances; const char* expected; } cases[] = {
        {1, {"1500", "600"}, "2.5"},           // current assets ÷ current liabilities, times
        {2, {"1500", "300", "600"}, "2"},      // (1,500 − 300 inventories) ÷ 600, times
        {3, {"50", "1000"}, "5"},              // return on equity, per cent
        {4, {"120", "4800"}, "2.5"},           {5, {"1", "3"}, "33.3333"},
        {6, {"300", "1200"}, "25"},            {7, {"-90", "1200"}, "-7.5"},
        {8, {"60", "1200"}, "5"},              {9, {"2400", "4800"}, "50"},
        {10, {"600", "2400"}, "25"},           {11, {"600", "1000"}, "60"},
        {12, {"750", "1000"}, "75"},           {13, {"2400", "1000"}, "240"},
    };
    for (const auto& c : cases) {
        const Ratio& r = ratios()[size_t(c.ratio - 1)];
        ASSERT_EQ(r.number, c.ratio);
        std::vector<Decimal> b;
        for (const char* x : c.balances) b.push_back(d(x));
        ASSERT_EQ(int(b.size()), r.termCount()) << c.ratio;
        const auto value = ratiocalc::total(r, b);
        ASSERT_TRUE(value) << c.ratio;
        EXPECT_EQ(*value, d(c.expected)) << c.ratio;
        EXPECT_EQ(r.unit(), c.ratio <= 2 ? QStringLiteral(" Veces") : QStringLiteral(" %")) << c.ratio;
    }
}

// A zero divisor is a result with no value in every formula kind, shown "Div. / 0".
TEST(FinancialFigures, ZeroDivisorInEachFormulaKind) {
    using K = Formula::Kind;
    const struct { Formula f; std::vector<const char*> x; } cases[] = {
        {{K::Quotient, false}, {"5", "0"}}, {{K::Quotient, true}, {"5", "0"}},
        {{K::MarginQuotient, false}, {"5", "1", "0"}}, {{K::MarginQuotient, true}, {"5", "1", "0"}},
    };
    for (const auto& c : cases) {
        std::vector<Decimal> x;
        for (const char* v : c.x) x.push_back(d(v));
        EXPECT_FALSE(evaluate(c.f, x, 4));
    }
    EXPECT_EQ(ratiocalc::shown(std::nullopt), "Div. / 0");
    EXPECT_EQ(ratiocalc::shown(d("2.5")), "2.50");
    // The amount kinds have no divisor: zero is a value.
    EXPECT_EQ(evaluate({K::Difference, false}, {Decimal(), Decimal()}, 2), Decimal());
}

// The four kinds of indicator line in their three columns, each term in the sign of its
// kind; a zero denominator in one column only.
TEST(FinancialFigures, IndicatorLinesInThreeColumns) {
    const auto line = [](int n) -> const IndicatorLine& { return indicatorLines()[size_t(n - 1)]; };
    using indicatorline::columnText;
    using indicatorline::compute;
    // Line 1, a single income account: 500 credits and 100 debits before, 50 and 20 in the
    // month: 430 accumulated, 30 this month, 400 at the end of the month before.
    const Figures income = figures(account("I1", "100", "500", "20", "50"), u'I');
    auto c = compute(line(1), {income});
    EXPECT_EQ(*c[0], d("430"));
    EXPECT_EQ(*c[1], d("30"));
    EXPECT_EQ(*c[2], d("400"));
    // Line 5, financial income less financial expense (a debit account: 90 before, 10 now).
    const Figures expense = figures(account("G1", "100", "10", "10", "0"), u'G');
    c = compute(line(5), {income, expense});
    EXPECT_EQ(*c[0], d("330"));
    EXPECT_EQ(*c[1], d("20"));
    EXPECT_EQ(*c[2], d("310"));
    // Line 6, the margin over income, per cent: (430 − 100) ÷ 430, (30 − 10) ÷ 30, (400 − 90) ÷ 400.
    c = compute(line(6), {income, expense, income});
    EXPECT_EQ(columnText(line(6), c[0]), "76.74 % ");
    EXPECT_EQ(columnText(line(6), c[1]), "66.67 % ");
    EXPECT_EQ(columnText(line(6), c[2]), "77.50 % ");
    // Line 16, liabilities over assets: 500 over 1,000 is "50.00 % "; line 17, times:
    // liabilities of 500 over equity of 200 is "2.50".
    const Figures liability = figures(account("P1", "0", "500", "0", "0"), u'P');
    const Figures asset = figures(account("A1", "1000", "0", "0", "0"), u'A');
    const Figures equity = figures(account("C1", "0", "200", "0", "0"), u'C');
    c = compute(line(16), {liability, asset});
    EXPECT_EQ(columnText(line(16), c[0]), "50.00 % ");
    // The month moved nothing: zero over zero in the current column only.
    EXPECT_EQ(columnText(line(16), c[1]), "Div. / 0");
    EXPECT_EQ(columnText(line(16), c[2]), "50.00 % ");
    c = compute(line(17), {liability, equity});
    EXPECT_EQ(columnText(line(17), c[0]), "2.50");
    EXPECT_EQ(columnText(line(17), c[1]), "Div. / 0");
    // A debit balance on an income account runs against its kind: a negative quotient.
    const Figures against = figures(account("I1", "50", "0", "0", "0"), u'I');
    c = compute(line(19), {against, asset});
    EXPECT_EQ(columnText(line(19), c[0]), "-5.00 % ");
    // A zero numerator over a non-zero denominator.
    c = compute(line(19), {figures(account("I1", "0", "0", "0", "0"), u'I'), asset});
    EXPECT_EQ(columnText(line(19), c[0]), "0.00 % ");
}

TEST(FinancialFigures, IndicatorLineTexts) {
    std::array<QString, 43> codes;
    codes[5] = QStringLiteral("4-101");
    codes[6] = QStringLiteral("5-101");
    codes[9] = QStringLiteral("4-102");
    codes[41] = QStringLiteral("4-200");
    const auto code = [&codes](int b) { return codes[size_t(b)]; };
    const auto line = [](int n) -> const IndicatorLine& { return indicatorLines()[size_t(n - 1)]; };
    EXPECT_EQ(indicatorline::lineText(line(1), code), "Ingresos Totales ()");
    EXPECT_EQ(indicatorline::lineText(line(5), code), "Ingresos Financieros (4-101) ( - ) Gastos Financieros (5-101)");
    EXPECT_EQ(indicatorline::lineText(line(6), code), "Margen Financiero ( / ) Ingresos Financieros (4-102)");
    EXPECT_EQ(indicatorline::lineText(line(22), code), "Ingresos Fin. por Créditos (4-200) ( / ) Cartera de Créditos ()");
    EXPECT_EQ(line(6).labelVariable(), "vpbc_cuenta9");
    EXPECT_EQ(line(21).labelVariable(), "vpbc_cuenta40");
    EXPECT_EQ(line(7).refusedTerms(), "La Cuenta no existen, Favor Verificar");
    EXPECT_EQ(line(8).refusedTerms(), "La Cuentas no existen, Favor Verificar");
    // The report reads 22 line texts, 8 titles, 88 amounts and the two months.
    EXPECT_EQ(indicatorVariableNames().size(), 8 + 22 + 88 + 2);
}

// The 27 terms: the kinds each accepts and refuses (the first letter only, an empty
// range refused), its side, and the messages, named by the term's label.
TEST(FinancialFigures, TermsAcceptTheirKindsOnly) {
    const QString all = QStringLiteral("APCIGKU");
    int debit = 0;
    for (const RatioTerm& t : ratioTerms()) {
        SCOPED_TRACE(t.box);
        const QString kinds = QString::fromLatin1(t.kinds);
        for (QChar k : all) {
            AccountRow a = account("", "0", "0", "0", "0");
            a.range = QString(k) + QStringLiteral("9");
            const QString entry = ratiocalc::entryRefusal(AccountRead::Found, a, t);
            const QString check = ratiocalc::termRefusal(AccountRead::Found, a, t);
            if (kinds.contains(k)) {
                EXPECT_TRUE(entry.isEmpty() && check.isEmpty()) << k.toLatin1();
            } else {
                EXPECT_EQ(entry, QString::fromUtf8(t.refusal)) << k.toLatin1();
                EXPECT_EQ(check, QStringLiteral("La cuenta ") + QString::fromUtf8(t.label).chopped(1) +
                                     QStringLiteral(" no es valida, favor verificar"));
            }
        }
        AccountRow empty = account("", "0", "0", "0", "0");
        EXPECT_EQ(ratiocalc::entryRefusal(AccountRead::Found, empty, t), QString::fromUtf8(t.refusal));
        EXPECT_EQ(ratiocalc::entryRefusal(AccountRead::Missing, empty, t), "La cuenta no existe, favor verificar");
        EXPECT_EQ(ratiocalc::entryRefusal(AccountRead::Failed, empty, t), "La cuenta no existe, favor verificar");
        // Debit side exactly for the terms whose kinds lie among assets, expenses and costs.
        const bool assets = !kinds.contains(u'C') && !kinds.contains(u'P') && !kinds.contains(u'I') && !kinds.contains(u'U');
        EXPECT_EQ(t.side == Side::Debit, assets);
        debit += t.side == Side::Debit;
    }
    EXPECT_EQ(debit, 6);
    EXPECT_EQ(term(24).missingMessage(), "La cuenta Cualidades Financieras no existe, favor verificar");
    EXPECT_EQ(term(11).invalidMessage(), "La cuenta Activo Total  no es valida, favor verificar");
    EXPECT_EQ(term(6).columnName(), "crazones17");
    EXPECT_EQ(ratioColumns(ratios()[1]), (QStringList{"crazones25", "crazones26", "crazones27"}));
}

// The indicator boxes: each accepts its one kind; "C" is refused with four messages.
TEST(FinancialFigures, IndicatorBoxKinds) {
    QStringList capitalMessages;
    for (const IndicatorBox& b : indicatorBoxes()) {
        if (b.kind == 'C' && !capitalMessages.contains(QString::fromUtf8(b.refusal))) capitalMessages << QString::fromUtf8(b.refusal);
        EXPECT_EQ(lineOfBox(b.number).page, b.page) << b.number;
    }
    EXPECT_EQ(capitalMessages.size(), 4);
    EXPECT_EQ(indicatorBox(39).searchName(), "Command1");
    EXPECT_EQ(indicatorBox(38).searchName(), "cmdbuscar38");
    EXPECT_EQ(indicatorColumn(7), "cindicad07");
}

// The report's rows: ratio order whatever was ticked, the unit on each row, the third
// term on the acid test alone, a zero divisor with no total, a ratio never computed left out.
TEST(FinancialFigures, RatioReportRows) {
    HeldValues held;
    const auto hold = [&held](int t, const char* b, const char* desc) {
        held.balance[size_t(t)] = d(b);
        held.description[size_t(t)] = QString::fromLatin1(desc);
    };
    hold(1, "1500", "Activo corriente");
    hold(2, "600", "Pasivo corriente");
    hold(3, "1500", "Activo corriente");
    hold(4, "300", "Inventarios");
    hold(5, "600", "Pasivo corriente");
    hold(6, "50", "Utilidad");
    hold(7, "0", "Patrimonio");
    std::array<bool, 14> ticked{};
    ticked[3] = ticked[2] = ticked[1] = ticked[9] = true;
    const RatioReport r = ratioReport(ticked, held);
    EXPECT_EQ(r.resultados.columns(), resultadosColumns());
    ASSERT_EQ(r.resultados.rowCount(), 3);
    EXPECT_EQ(r.resultados.value(0, "total").toDecimal(), d("2.5"));
    EXPECT_EQ(r.resultados.value(0, "unidad").toString(), " Veces");
    EXPECT_TRUE(r.resultados.value(0, "montoo").isNull());
    EXPECT_EQ(r.resultados.value(1, "montoo").toDecimal(), d("600"));
    EXPECT_EQ(r.resultados.value(1, "descripo").toString(), "Pasivo corriente");
    EXPECT_EQ(r.resultados.value(1, "operador").toString(), "Menos          Dividido entre");
    EXPECT_TRUE(r.resultados.value(2, "total").isNull());
    EXPECT_EQ(r.resultados.value(2, "unidad").toString(), "Div. / 0");
    EXPECT_EQ(r.resultados.value(2, "titulo1").toString(), "Cálculo Rendimiento del Patrimonio:");
    EXPECT_EQ(r.variables.value("vpcopci").toInt(), 1);
    EXPECT_EQ(r.variables.value("vpbcindicad").toString(), " %");
    EXPECT_EQ(r.variables.value("vpcempresa").toString(), "BRIMATOLE");
    EXPECT_EQ(r.variables.value("vpbcresultado4").toDecimal(), d("300"));
    EXPECT_EQ(QString::fromUtf8(ratios()[9].titulo1).size(), 60);
}
