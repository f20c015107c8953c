// The checks of a bank document's header fields: the number against the documents of the
// same account and type; the date over calendar and user periods (a closed current
// period included), the reconciliation month across leap and century years, and dates
// after the working date; the amount against the balance and the overdraft limit, new
// and modified, with and without an overdraft ledger account.
#include "MovementsFixture.h"

#include "formas/banks/movements/HeaderChecks.h"

namespace {

using namespace movements;

// Kept as a separate type for the tests that need a connection; the plain TEST cases below work on
// values alone.
class HeaderChecksTest : public MovementsTest {};

TEST_P(HeaderChecksTest, NumberAlreadyUsedForTheAccountAndType) {
    addDocument("1", "CKS", 7, "10.00", false);
    // After the matching first case, the next three change the type, the account or the number,
    // one at a time, so each part of the key is shown to matter. Zero passes without a message.
    const struct { const char* account; const char* type; qint64 number; bool used; } cases[] = {
        {"1", "CKS", 7, true}, {"1", "DEP", 7, false}, {"10", "CKS", 7, false}, {"1", "CKS", 8, false}, {"1", "CKS", 0, false},
    };
    for (const auto& c : cases) {
        const NumberCheck r = checkNumber(conn(), c.account, c.type, c.number);
        EXPECT_EQ(r.resetToZero, c.used) << c.account << c.type << c.number;
        EXPECT_FALSE(r.keepFocus);
        if (c.used)
            EXPECT_EQ(r.message.text, "El número de documento 7 ya fue ingresado.\nFavor ingresar otro número de documento.");
        else
            EXPECT_TRUE(r.message.isEmpty());
    }
    // Dropping the table makes the lookup fail. That must stay apart from a used number: the focus
    // is kept and the message differs. It comes last because the checks above need the table.
    exec("DROP TABLE baencadocu");
    const NumberCheck failed = checkNumber(conn(), "1", "CKS", 7);
    EXPECT_TRUE(failed.keepFocus);
    EXPECT_EQ(failed.message.text, "Inconsistencia al buscar el número de documento seleccionado");
}

TEST(HeaderChecks, CalendarPeriods) {
    DateRules octToSep;
    // The fiscal year spans two calendar years, so the closing month decides which year the
    // current month falls in. Month 11 lies after 9 and belongs to 2022, so dates pass from 1
    // November 2022. Month 3 belongs to 2023, so 28 February 2023 is refused and 1 March passes.
    octToSep.niniperiod = 2022, octToSep.nfinperiod = 2023, octToSep.nmescierre = 9;
    DateRules calendar;
    calendar.niniperiod = 2023, calendar.nfinperiod = 2023, calendar.nmescierre = 12;
    // The rule sets a lower bound and no upper one: with month 3 current, even 31 December 2024
    // passes. With 13 as the current month of the calendar year, dates pass from 1 January 2023
    // on, while 31 December 2022 is refused.
    const struct { DateRules rules; int current; QDate date; bool passes; } cases[] = {
        {octToSep, 11, {2022, 10, 15}, false}, {octToSep, 11, {2022, 11, 1}, true}, {octToSep, 11, {2023, 3, 15}, true},
        {octToSep, 3, {2023, 2, 28}, false},   {octToSep, 3, {2023, 3, 1}, true},   {octToSep, 3, {2024, 1, 1}, true},
        {octToSep, 3, {2024, 12, 31}, true},   {calendar, 13, {2023, 1, 1}, true},  {calendar, 13, {2023, 12, 31}, true},
        {calendar, 13, {2022, 12, 31}, false}, {calendar, 6, {2023, 5, 31}, false}, {calendar, 6, {2023, 6, 1}, true},
    };
    for (const auto& c : cases) {
        // Works on a copy, so the current month of one case doesn't carry over into the shared
        // rules.
        DateRules r = c.rules;
        r.nmesconact = c.current;
        EXPECT_EQ(calendarPeriodAdmits(r, c.date), c.passes) << c.current << " " << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST(HeaderChecks, LastReconciledDayFollowsTheCalendar) {
    // The result is the last day of the month before the one given. Month 1 of 2024 goes back to
    // 31 December 2023. For month 3 the leap rule decides: 29 February in 2024 and 2000, 28
    // February in 2023 and 2100.
    const struct { int month, year; QDate last; } cases[] = {
        {1, 2024, {2023, 12, 31}}, {3, 2024, {2024, 2, 29}}, {3, 2023, {2023, 2, 28}}, {3, 2100, {2100, 2, 28}},
        {3, 2000, {2000, 2, 29}},  {5, 2024, {2024, 4, 30}}, {12, 2024, {2024, 11, 30}}, {8, 2024, {2024, 7, 31}},
    };
    for (const auto& c : cases) EXPECT_EQ(lastReconciledDay(c.month, c.year), c.last) << c.month << "/" << c.year;
}

TEST_P(HeaderChecksTest, DateOverUserPeriodsReconciliationAndTheWorkingDate) {
    auto period = [&](const char* p, QDate first, QDate last, const char* closed) {
        exec("INSERT INTO codetaperi (nano, cperiodo, cnombre, dfechainic, dfechafina, ccerrado) VALUES (2024, ?, '', ?, ?, ?)",
             {QString::fromLatin1(p), QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(0, 0)), QString::fromLatin1(closed)});
    };
    // Period 2 is closed from the start, while 3 and 4 are open. Period 3 gets closed further
    // down, so the order of the steps matters.
    period("2", {2024, 2, 1}, {2024, 2, 29}, "S");
    period("3", {2024, 3, 1}, {2024, 3, 31}, "N");
    period("4", {2024, 4, 1}, {2024, 4, 30}, "N");
    DateRules r;
    // With ntipoperio at 2 the dates are checked against the codetaperi rows; the later switch to
    // 1 uses the calendar rule instead.
    r.ntipoperio = 2, r.niniperiod = 2024, r.nfinperiod = 2024, r.nmesconact = 3, r.nmescierre = 12;
    const QDate today(2024, 4, 20);
    const QString refused = "La fecha del asiento debe ser mayor ó igual al Periodo del mes Actual Contable";
    // Captures the rules by reference, so each change to r below takes effect at the next call.
    auto check = [&](QDate d) { return checkDate(conn(), r, "1", d, today); };

    EXPECT_EQ(check({2024, 2, 29}).message.text, refused) << "before the current period";
    EXPECT_TRUE(check({2024, 2, 29}).resetToWorkingDate);
    EXPECT_TRUE(check({2024, 3, 1}).passed());
    exec("UPDATE codetaperi SET ccerrado = 'S' WHERE cperiodo = '3'");
    // 15 March lies inside the current period, so the refusal comes from the closed flag alone. 1
    // April still passes, because the following period is open.
    EXPECT_EQ(check({2024, 3, 15}).message.text, refused) << "the current period is closed";
    EXPECT_TRUE(check({2024, 4, 1}).passed());
    // No row exists for period 7, so there is no first day to compare with. Only the closed
    // periods still refuse: 2 April passes and 10 February doesn't.
    r.nmesconact = 7;
    EXPECT_TRUE(check({2024, 4, 2}).passed()) << "no row for the current month";
    EXPECT_EQ(check({2024, 2, 10}).message.text, refused) << "a closed period refuses its dates all the same";
    r.nmesconact = 4;

    // The reconciliation month of the account.
    exec("UPDATE bactasbanc SET nmesconcil = 4, nanoconcil = 2024 WHERE cctabancar = '1'");
    const QString reconciled = "La fecha del movimiento debe ser mayor ó igual al Periodo de Conciliación Actual";
    // 31 March breaks both rules, being before period 4 and before the reconciliation month. One
    // message is shown, the period's.
    EXPECT_EQ(check({2024, 3, 31}).message.text, refused) << "the period comes first";
    // Under the calendar rule with January current, 31 March passes the period check although its
    // row in codetaperi is closed. That leaves the reconciliation rule as the one to answer.
    r.ntipoperio = 1, r.nmesconact = 1;
    EXPECT_EQ(check({2024, 3, 31}).message.text, reconciled);
    EXPECT_TRUE(check({2024, 4, 1}).passed());
    EXPECT_TRUE(checkDate(conn(), r, "10", {2024, 3, 31}, today).passed()) << "another account is not reconciled";

    // After the working date, only where the security parameters forbid it.
    EXPECT_TRUE(check({2024, 4, 21}).passed());
    // 21 April is one day after the working date and passed just above. With the flag set it is
    // refused, while the working date itself still passes.
    r.noLaterThanToday = true;
    const DateCheck later = check({2024, 4, 21});
    EXPECT_EQ(later.message.text, "La fecha del movimiento no puede ser mayor a la fecha del sistema.");
    EXPECT_TRUE(later.resetToWorkingDate);
    EXPECT_EQ(later.message.title, "Mensaje del sistema");
    EXPECT_TRUE(check(today).passed());

    // A failed read of the periods: the message, the date kept.
    r.ntipoperio = 2;
    // The rules went back to type 2 first, because the calendar rule doesn't depend on this table.
    // The failure must not reset the date, unlike a refusal.
    exec("DROP TABLE codetaperi");
    const DateCheck failed = check({2024, 4, 2});
    EXPECT_EQ(failed.message.text, "Se produjo una inconsistencia al seleccionar los parámetros contables");
    EXPECT_FALSE(failed.resetToWorkingDate);
}

TEST_P(HeaderChecksTest, BalancesRead) {
    // The balance is written with three decimals and must be read as 40.00, so that comparisons
    // with amounts work on cents. The two ledger accounts differ, which would expose a swap.
    exec("UPDATE bactasbanc SET nsaldactu = 40.004, nmontosobr = 200, csobregira = 'S', ccuentasob = '2-110-03' WHERE cctabancar = '1'");
    AccountBalances b;
    ASSERT_TRUE(readAccountBalances(conn(), "1", &b));
    EXPECT_EQ(b.nsaldactu, Decimal::fromString(u"40.00"));
    EXPECT_EQ(b.nmontosobr, Decimal(200));
    EXPECT_EQ(b.ccuentacon, "1-101-01");
    EXPECT_EQ(b.ccuentasob, "2-110-03");
    EXPECT_EQ(b.csobregira, "S");
}

TEST(HeaderChecks, AmountAgainstBalanceAndOverdraft) {
    AccountBalances b;
    // Without a limit 40 can be drawn, with it 40 + 200 = 240. Each copy below removes one thing:
    // the first the overdraft ledger account, the second the limit.
    b.nsaldactu = Decimal(40), b.nmontosobr = Decimal(200), b.ccuentacon = "1-101-01", b.ccuentasob = "2-110-09";
    AccountBalances noOverdraftAccount = b;
    noOverdraftAccount.ccuentasob.clear();
    AccountBalances noLimit = b;
    noLimit.nmontosobr = Decimal();
    const QString noBalance = "Saldo de la Cuenta no posee contenido para el monto ingresado";
    const QString noAccount = "Estimado usuario: no está parametrizada la cuenta contable de sobregiro para la cuenta de banco No: 1";
    const QString noOverdraw = "No se permite sobregirar la cuenta de bancos";
    // The column start holds the amount before the change, 0 for a new document; after is the
    // amount left in the field once the check has run.
    const struct {
        const char* name;
        const char* type;
        const char* amount;
        const char* start;
        bool mayOverdraw;
        const AccountBalances* balances;
        QStringList messages;
        const char* after;
        const char* lineAccount;
        bool keepFocus;
    } cases[] = {
        {"within the balance", "CKS", "40.00", "0", true, &b, {}, "40.00", "1-101-01", false},
        {"balance plus the limit", "CKS", "240.00", "0", true, &b, {}, "240.00", "2-110-09", false},
        {"one cent more", "CKS", "240.01", "0", true, &b, {noBalance}, "0", "1-101-01", false},
        {"no overdraft account", "NDB", "41.00", "0", true, &noOverdraftAccount, {noAccount}, "0", "", false},
        {"deposit draws nothing", "DEP", "9999.00", "0", false, &noLimit, {}, "9999.00", "1-101-01", false},
        {"may not overdraw", "CKS", "41.00", "0", false, &b, {noOverdraw}, "0", "1-101-01", true},
        {"modify: the increase within", "CKS", "140.00", "100.00", true, &noLimit, {}, "140.00", "1-101-01", false},
        {"modify: increase above, no limit", "CKS", "150.00", "100.00", true, &noLimit, {noBalance}, "0", "1-101-01", false},
        {"modify: increase, may not overdraw", "CKS", "150.00", "100.00", false, &b, {noOverdraw}, "100.00", "1-101-01", true},
        {"modify: a lower amount", "NDB", "20.00", "100.00", false, &noLimit, {}, "20.00", "1-101-01", false},
    };
    // For outgoing types the increase over the starting amount is what counts: 140 - 100 = 40 fits
    // the balance, 150 - 100 = 50 doesn't. Above the balance but within the limit, the line moves
    // to the overdraft account, as with 240.00. A lack of balance sets the amount to 0, while a
    // missing right to overdraw restores the starting amount, 100 in the modified case, and keeps
    // the focus.
    for (const auto& c : cases) {
        AmountInput in;
        in.type = c.type, in.amount = Decimal::fromString(QString::fromLatin1(c.amount));
        in.amountAtStart = Decimal::fromString(QString::fromLatin1(c.start));
        in.mayOverdraw = c.mayOverdraw, in.account = "1";
        const AmountCheck r = checkAmount(in, *c.balances);
        QStringList texts;
        for (const auto& m : r.messages) texts << m.text;
        EXPECT_EQ(texts, c.messages) << c.name;
        EXPECT_EQ(r.amount, Decimal::fromString(QString::fromLatin1(c.after))) << c.name;
        EXPECT_EQ(r.lineAccount, QString::fromLatin1(c.lineAccount)) << c.name;
        EXPECT_EQ(r.keepFocus, c.keepFocus) << c.name;
        const bool debit = QByteArray(c.type) == "DEP";
        // The line must follow the amount after the check, not the one typed in: the refused
        // 240.01 leaves a credit of 0. DEP is the one type in the table that goes to the debit
        // side.
        EXPECT_EQ(debit ? r.line.debit : r.line.credit, r.amount) << c.name;
    }
    AmountInput negative;
    negative.type = "DEP", negative.amount = Decimal(-1);
    // A deposit draws nothing from the balance, so the sign alone causes this refusal. Unlike the
    // refusals above, the amount isn't replaced.
    const AmountCheck r = checkAmount(negative, b);
    // Stops the test when the count is wrong, since the next line reads the first message.
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "El monto del movimiento debe ser mayor a cero");
    EXPECT_TRUE(r.keepFocus);
    EXPECT_EQ(r.amount, Decimal(-1)) << "stays for the user to correct";
}

VELNOR_DB_TEST_SUITE(HeaderChecksTest);

}  // namespace
