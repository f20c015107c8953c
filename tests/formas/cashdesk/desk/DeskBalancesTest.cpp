// The desk's balances: rows made from the latest closing or from zero in one transaction,
// the shown balance and its colour, the withdrawal maximum and the fund as tables, the
// day's receipts with the annulled and the member's withdrawals without them, the lines
// of one receipt, the next receipt number, the documents still to deposit and cerrada.
#include "formas/cashdesk/window/WindowFixture.h"

#include "formas/cashdesk/desk/DeskBalances.h"

namespace {

using namespace cashdesk::window;

// Each test fills tables through the helpers of WindowTest, calls DeskBalances on that data and
// compares returned values, stored rows and dialogs. The balances() helpers bind the object to
// desk 001, user ANA and the fixture's today, so rows of desk 002 or of other days serve as data
// that must stay out. A FailingConnection wrapped round conn() stands in where a statement has to
// fail, and its pattern picks the statement. Tests often change a table between two calls, so the
// order of their steps is part of what they check.
class DeskBalancesTest : public WindowTest {
protected:
    // Takes the connection as an argument so that a test can pass a FailingConnection here while
    // it still checks the tables through the plain conn(). The user ANA is the value expected in
    // ccodigousu of the rows that are created.
    DeskBalances balances(Connection& c) { return DeskBalances(c, QStringLiteral("001"), QStringLiteral("ANA"), today); }
    DeskBalances balances() { return balances(conn()); }
    // Builds the currency list that inicializar_saldos walks through. The column names have to
    // stay as they are, and every row carries the same description, so a test tells the rows apart
    // by code alone.
    Cursor currencies(std::initializer_list<const char*> codes) {
        Cursor c({QStringLiteral("cdescmoned"), QStringLiteral("ccodmoneda")});
        for (const char* code : codes) c.append({Value(QStringLiteral("Moneda")), Value(QString::fromLatin1(code))});
        return c;
    }
    // Amounts are written as text and not as floating-point literals, so that limits one cent
    // apart, such as 10000 and 10000.01, compare exactly.
    Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
};
VELNOR_DB_TEST_SUITE(DeskBalancesTest);

// Three currencies cover the three origins of a row: 001 already has one, 002 has closings behind
// it, and 003 has neither.
TEST_P(DeskBalancesTest, MissingRowsStartFromTheLastClosingOrFromZero) {
    addCurrency("002", "Dólares");
    addCurrency("003", "Euros");
    // The older closing, 900 and 50, must lose to the one of four days ago. The cash of 1500.004
    // also shows the rounding to cents: the new row is expected to hold 1500.
    exec("INSERT INTO cahsaldoca (ccodigocaj, ccodmoneda, dfeccierre, nsaldoefec, nsaldodocu) VALUES"
         " ('001', '002', ?, 900, 50), ('001', '002', ?, 1500.004, 300)",
         {at(today.addDays(-9), 18), at(today.addDays(-4), 18)});
    // This row exists before the call and must come through unchanged, with 10 as both initial and
    // current cash.
    addBalance("001", "10", today);
    bool created = false;
    ASSERT_TRUE(balances().inicializar_saldos(currencies({"001", "002", "003"}), &created));
    // The flag is true although only two of the three rows were missing: one new row is enough to
    // set it.
    EXPECT_TRUE(created);
    EXPECT_EQ(rows("SELECT ccodmoneda, nsaldoinic, nsaldoefec, nsaldodocu, ccodigousu FROM casaldocaj ORDER BY ccodmoneda"),
              (QStringList{QStringLiteral("001/10/10/0/ANA"), QStringLiteral("002/1500/1500/300/ANA"),
                           QStringLiteral("003/0/0/0/ANA")}));
    // The new period starts the day after the closing it comes from: a closing four days ago gives
    // a start three days ago, at midnight and not at the closing's 18 hours.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfechainic FROM casaldocaj WHERE ccodmoneda = '002'")).toDateTime(),
              at(today.addDays(-3)));
    // Without any closing the row gets yesterday as its closing date and today as its start, the
    // same one-day step as for a currency that was closed.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfeccierre FROM casaldocaj WHERE ccodmoneda = '003'")).toDateTime(),
              at(today.addDays(-1)));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfechainic FROM casaldocaj WHERE ccodmoneda = '003'")).toDateTime(), at(today));
    // Nothing to make: no statement writes.
    ASSERT_TRUE(balances().inicializar_saldos(currencies({"001", "002", "003"}), &created));
    // The flag still holds true from the first call, so this also proves that the method resets it
    // when no row is missing.
    EXPECT_FALSE(created);
}

// A failed insert leaves none of the rows made before it.
TEST_P(DeskBalancesTest, AFailedInsertLeavesNoRow) {
    FailingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("^INSERT INTO casaldocaj"));
    // The first insert has to succeed. If it failed at once, the count of zero below would say
    // nothing about undoing the row of 001 when the one of 002 fails.
    failing.passFirst = 1;
    ASSERT_FALSE(balances(failing).inicializar_saldos(currencies({"001", "002"})));
    // Counted through the plain connection, after the failing call has returned, so it sees what
    // really stayed in the table.
    EXPECT_EQ(number("SELECT COUNT(*) FROM casaldocaj"), 0);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Inconsistencia al ejecutar la consulta"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
}

TEST_P(DeskBalancesTest, ShownBalanceAndItsColour) {
    addBalance("001", "10000", today);
    exec("UPDATE camonecaja SET nmontoidea = 8000");
    Cursor saldos;
    // The balances are read once, before the loop. Later changes of the fund are therefore not in
    // this cursor, and calcular_saldo has to fetch the fund on each call for the colours to
    // follow.
    ASSERT_TRUE(balances().cargar_saldos(&saldos));
    struct Case {
        const char* fund;
        bool cyan;
        DeskBalances::CashColour colour;
    } cases[] = {
        {"8000", false, DeskBalances::CashColour::DarkBlue},
        {"8000", true, DeskBalances::CashColour::Cyan},
        {"10000.01", false, DeskBalances::CashColour::Red},
    };
    for (const Case& c : cases) {
        exec("UPDATE camonecaja SET nmontoidea = ?", {d(c.fund)});
        const auto shown = balances().calcular_saldo(saldos, QStringLiteral("001"), c.cyan);
        EXPECT_TRUE(shown.ok && shown.hasRow);
        EXPECT_EQ(shown.cash, d("10000"));
        EXPECT_EQ(shown.colour, c.colour) << c.fund;
    }
    // A currency without a row is no failure: the cash is zero, hasRow is false and the colour
    // stays plain, so a caller must look at hasRow to tell it from a real balance of zero.
    const auto none = balances().calcular_saldo(saldos, QStringLiteral("002"), false);
    EXPECT_FALSE(none.hasRow);
    EXPECT_EQ(none.cash, Decimal());
    EXPECT_EQ(none.colour, DeskBalances::CashColour::Plain);
    // A balance row of a currency the desk no longer has is not listed.
    addBalance("009", "5", today);
    // The same cursor is filled again and must hold one row, so a load replaces the earlier
    // content and does not append to it.
    ASSERT_TRUE(balances().cargar_saldos(&saldos));
    EXPECT_EQ(saldos.rowCount(), 1);
}

// Two separate rules are checked against 10000 in cash and a fund of 8000. The maximum per
// transaction applies only with a member and only when it is not zero. The fund rule applies with
// or without a member while cretifondo is "N": taking 2000 leaves exactly 8000 and passes, taking
// 2000.01 leaves 7999.99 and is refused.
TEST_P(DeskBalancesTest, WithdrawalMaximumAndFund) {
    struct Case {
        const char* maximum;
        const char* retifondo;
        bool withdrawal;
        const char* member;
        const char* total;
        bool passes;
        const char* message;
    } cases[] = {
        {"4000", "S", true, "M1", "5000", false, "El monto máximo permitido a retirar por transacción  es 4,000.00"},
        {"4000", "S", true, "M1", "4000", true, ""},
        {"0", "S", true, "M1", "5000", true, ""},
        {"4000", "S", true, "", "5000", true, ""},   // without a member no maximum
        {"0", "N", true, "M1", "2000.01", false, "El monto a retirar afecta el fondo de cajas, no se puede aplicar la transacción"},
        {"0", "N", true, "M1", "2000", true, ""},
        {"0", "N", true, "", "2000.01", false, "El monto a retirar afecta el fondo de cajas, no se puede aplicar la transacción"},
        {"100", "N", false, "M1", "9000", true, ""},   // deposits always pass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.maximum) + " " + c.retifondo + " " + c.total);
        // The fund is written again with each maximum, so no case depends on what an earlier one
        // left behind.
        exec("UPDATE camonecaja SET nmaxretira = ?, nmontoidea = 8000", {d(c.maximum)});
        exec("UPDATE cadefcajas SET cretifondo = ?", {QString::fromLatin1(c.retifondo)});
        // Cleared for each case, because the check below reads an empty list as "no message was
        // shown".
        dialogs.clear();
        // The limits are read here once and then handed to validmaxretiro, which is static and
        // works from them and its arguments. They must be read after both updates, or the case
        // would run with the previous limits.
        const DeskBalances::ApplyChecks limits = balances().applyChecks(QStringLiteral("001"));
        ASSERT_TRUE(limits.ok);
        EXPECT_EQ(DeskBalances::validmaxretiro(limits, c.withdrawal, QString::fromLatin1(c.member), d(c.total), d("10000")),
                  c.passes);
        // The text is compared whole, so the thousands separator and the two blanks before "es" in
        // the maximum's message count as well.
        EXPECT_EQ(dialogs.empty() ? QString() : dialogs.last().text, QString::fromUtf8(c.message));
    }
}

TEST_P(DeskBalancesTest, TheDaysReceiptsWithTheAnnulledAndWithdrawalsWithout) {
    exec("INSERT INTO asmaestras (cidasociad, cnombrecom) VALUES ('M1', ' Luis Vargas ')");
    // The receipts go in out of order, 2 before 1, so that the expected order of the rows has to
    // come from the query and not from the order of insertion.
    addReceipt("0000000002", at(today, 9), "R", "300", "M1");
    addReceipt("0000000001", at(today, 8), "D", "100", "");
    addReceipt("0000000003", at(today, 10), "R", "50", "M1", "A");
    // Yesterday's 70 and the 20 in currency 002 below would show up in the list and in the sum if
    // the day or the currency were left out of either query.
    addReceipt("0000000004", at(today.addDays(-1), 10), "R", "70", "M1");
    addReceipt("0000000005", at(today, 11), "R", "20", "M1", "I", "002");
    Cursor receipts;
    ASSERT_TRUE(balances().cargar_transacciones(QStringLiteral("001"), &receipts));
    // Three remain of five: numbers 1, 2 and the annulled 3.
    ASSERT_EQ(receipts.rowCount(), 3);
    EXPECT_EQ(receipts.value(0, "cnumrecibo").toString(), QStringLiteral("0000000001"));
    // A receipt without a member shows the word "Cliente" in place of a name, while the stored
    // name of M1 loses its outer blanks.
    EXPECT_EQ(receipts.value(0, "cnombreaso").toString(), QStringLiteral("Cliente"));
    EXPECT_EQ(receipts.value(0, "cegreingre").toString(), QStringLiteral("Depósito"));
    EXPECT_EQ(receipts.value(1, "cnombreaso").toString(), QStringLiteral("Luis Vargas"));
    EXPECT_EQ(receipts.value(1, "cegreingre").toString(), QStringLiteral("Retiro"));
    EXPECT_EQ(receipts.value(1, "asiento").toString(), QStringLiteral("CAJ-0000000007"));
    EXPECT_EQ(receipts.value(2, "cstatustra").toString(), QStringLiteral("A"));

    // Of the withdrawals of M1 only the 300 counts: 50 is annulled, 70 is from yesterday and 20 is
    // in another currency.
    EXPECT_EQ(balances().retirado_dia(QStringLiteral("M1"), QStringLiteral("001")), d("300"));
    // An empty member gives zero, although the withdrawals of M1 are there, and so does a member
    // without receipts.
    EXPECT_EQ(balances().retirado_dia(QString(), QStringLiteral("001")), Decimal());
    EXPECT_EQ(balances().retirado_dia(QStringLiteral("M2"), QStringLiteral("001")), Decimal());
}

TEST_P(DeskBalancesTest, TheLinesOfAReceiptByKind) {
    addProduct("AH01", "Ahorro a la vista");
    addMovementType("DEP", "Depósito");
    addLine("L01", "Consumo");
    addCreditConcept("ABO", "Abono");
    addPaymentType("0001", "Abono ordinario");
    addExtraConcept("EX1", "Timbres");
    // Every line is stored with all the codes filled in: product, credit line, operation and
    // payment type. The blanks in the expected rows can then come only from the kind of the line,
    // which decides what is shown.
    const auto line = [&](const char* receipt, const char* kind, const char* code, const char* amount) {
        exec("INSERT INTO catransacc (cnumrecibo, ccodigocaj, ctipotrans, ccodconcep, nmontotran, ccoddeducc, cnumdeducc,"
             " ccodigolin, cnumoperac, ccodtipabo, ctipasient, cnumasient) VALUES (?, '001', ?, ?, ?, 'AH01', '001', 'L01',"
             " 'OP-9', '0001', 'CAJ', '0000000007')",
             {QString::fromLatin1(receipt), QString::fromLatin1(kind), QString::fromLatin1(code), d(amount)});
    };
    line("0000000001", "PR", "DEP", "10");
    line("0000000001", "CR", "ABO", "20");
    line("0000000001", "EX", "EX1", "30");
    line("0000000001", "EX", "EX1", "30");   // the same line twice shows once
    line("0000000001", "CE", "C01", "40");   // certificates are not listed
    line("0000000002", "CE", "C01", "40");
    Cursor lines;
    ASSERT_TRUE(balances().cargar_detalle_transaccion(QStringLiteral("0000000001"), &lines));
    QStringList got;
    for (int i = 0; i < lines.rowCount(); ++i)
        got << QStringList{lines.value(i, "concepto").toString(), lines.value(i, "cdetatipabo").toString(),
                           lines.value(i, "operacion").toString(), lines.value(i, "producto").toString(),
                           lines.value(i, "asiento").toString()}
                   .join(u'|');
    // A CR line shows its payment type, its operation and the name of the credit line; a PR line
    // shows product and number joined, as AH01-001, and the product's name; an EX line shows only
    // concept and entry. The rows are compared in order, and ABO comes before DEP although it was
    // inserted after it.
    EXPECT_EQ(got, (QStringList{QStringLiteral("ABO-Abono|Abono ordinario|OP-9|Consumo|CAJ-0000000007"),
                                QStringLiteral("DEP-Depósito||AH01-001|Ahorro a la vista|CAJ-0000000007"),
                                QStringLiteral("EX1-Timbres||||CAJ-0000000007")}));
    // A receipt with nothing to list still counts as a successful read, and it empties the cursor
    // of the three rows left by the call before.
    ASSERT_TRUE(balances().cargar_detalle_transaccion(QStringLiteral("0000000002"), &lines));
    EXPECT_EQ(lines.rowCount(), 0);
    EXPECT_EQ(DeskBalances::detailHeadings().size(), 16);
}

TEST_P(DeskBalancesTest, NextReceiptNumberAndClosedToday) {
    // The desk's own counter is used until cutilgloba is "S". From then on the number comes from
    // the general counter, 500, and the desk's 77 is ignored.
    exec("UPDATE cadefcajas SET nnumrecibo = 77");
    EXPECT_EQ(balances().get_refrescarecibo(), 77);
    exec("UPDATE cadefcajas SET cutilgloba = 'S'");
    EXPECT_EQ(balances().get_refrescarecibo(), 500);
    EXPECT_EQ(DeskBalances::nextReceiptLabel(500), QStringLiteral("Siguiente recibo :       500"));

    // The apply's one read of the desk answers as cerrada does.
    const auto closed = [&](const char* currency) {
        const bool alone = balances().cerrada(QString::fromLatin1(currency));
        const DeskBalances::ApplyChecks checks = balances().applyChecks(QString::fromLatin1(currency));
        EXPECT_TRUE(checks.ok);
        EXPECT_EQ(checks.closed, alone) << currency;
        return alone;
    };
    EXPECT_FALSE(closed("001"));
    exec("INSERT INTO cahsaldoca (ccodigocaj, ccodmoneda, dfeccierre, nsaldoefec, nsaldodocu) VALUES ('001', '001', ?, 0, 0)",
         {at(today.addDays(-1), 18)});
    // A closing counts only on its own day: one of yesterday at 18 hours leaves the currency open,
    // and the one added next for today closes it.
    EXPECT_FALSE(closed("001"));
    exec("INSERT INTO cahsaldoca (ccodigocaj, ccodmoneda, dfeccierre, nsaldoefec, nsaldodocu) VALUES ('001', '001', ?, 0, 0)",
         {at(today, 18)});
    EXPECT_TRUE(closed("001"));
    // Closing is per currency, so today's closing of 001 does not touch 002.
    EXPECT_FALSE(closed("002"));
    // Another desk's closing today closes neither.
    exec("INSERT INTO cadefcajas (ccodigocaj, cdetalleca) VALUES ('002', 'Caja Dos')");
    // Both closings move to desk 002, today's included, which leaves desk 001 with none.
    exec("UPDATE cahsaldoca SET ccodigocaj = '002'");
    EXPECT_FALSE(closed("001"));
    FailingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("cahsaldoca"));
    // A failed read also answers false, the same as "not closed", and only the dialog tells the
    // two apart. In applyChecks the failure is visible to the caller, through ok.
    EXPECT_FALSE(balances(failing).cerrada(QStringLiteral("001")));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Error"));
    // Without this the dialog of the cerrada call just above would satisfy the checks that follow.
    dialogs.clear();
    EXPECT_FALSE(balances(failing).applyChecks(QStringLiteral("001")).ok);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Error"));
}

TEST_P(DeskBalancesTest, DocumentsStillToDeposit) {
    exec("INSERT INTO cainstbanc (ccodibanca, cnombbanca) VALUES ('B1', 'Banco Uno')");
    // Two banks use the same card code VI. The card has to be matched by bank and code together,
    // or the second payment would show twice or under the name "Visa B2".
    exec("INSERT INTO catarjetas (ccodibanca, ccodtarjet, ctipotarje, cnombtarje) VALUES ('B1', 'VI', 'DB', 'Visa'), ('B2', 'VI', 'DB', 'Visa B2')");
    // The receipt is three days old and its documents are still expected, so the list is not
    // limited to today.
    addReceipt("0000000001", at(today.addDays(-3), 9));
    addReceipt("0000000002", at(today, 9), "D", "100", "", "A");
    const auto pay = [&](const char* receipt, const char* form, const char* bank, const char* status, const char* currency,
                         const char* card) {
        exec("INSERT INTO capagotran (cnumrecibo, ccodformpa, ccodmoneda, cdocumento, nmontoreci, nmontoapli, ccodibanca,"
             " cstatusdoc, ccodtarjet, ccodigocaj) VALUES (?, ?, ?, 'DOC', 100, 100, ?, ?, ?, '001')",
             {QString::fromLatin1(receipt), QString::fromLatin1(form), QString::fromLatin1(currency), QString::fromLatin1(bank),
              QString::fromLatin1(status), QString::fromLatin1(card)});
    };
    // Seven payments follow, and apart from the second each later one breaks a single condition of
    // the list. If the count of two fails, the culprit can be found line by line.
    pay("0000000001", "02", "B1", "P", "001", "");     // listed, to deposit
    pay("0000000001", "03", "B1", "E", "001", "VI");   // listed, sent to another desk, with its card
    pay("0000000001", "01", "B1", "P", "001", "");     // cash: not listed
    pay("0000000001", "02", "B1", "D", "001", "");     // deposited: not listed
    pay("0000000001", "02", "B1", "P", "002", "");     // another currency
    pay("0000000001", "02", "ZZ", "P", "001", "");     // a bank not in the list
    pay("0000000002", "02", "B1", "P", "001", "");     // an annulled receipt
    // The same receipt number at another desk.
    exec("INSERT INTO caenctrans (cnumrecibo, ccodigocaj, cegreingre, dfechacrea, nmontotota, cstatustra, ccodmoneda)"
         " VALUES ('0000000001', '002', 'D', ?, 100, 'I', '001')",
         {at(today, 9)});
    // Receipts are told apart by number and desk. Joined by number alone, this document would
    // appear in the list of desk 001, and that desk's own documents would appear twice.
    exec("INSERT INTO capagotran (cnumrecibo, ccodformpa, ccodmoneda, cdocumento, nmontoreci, nmontoapli, ccodibanca,"
         " cstatusdoc, ccodigocaj) VALUES ('0000000001', '02', '001', 'OTRA', 100, 100, 'B1', 'P', '002')");
    Cursor documents;
    ASSERT_TRUE(balances().cargar_documentos(QStringLiteral("001"), &documents));
    ASSERT_EQ(documents.rowCount(), 2);
    QStringList got;
    for (int i = 0; i < documents.rowCount(); ++i)
        got << documents.value(i, "cstatusdoc").toString() + u'|' + documents.value(i, "cnombtarje").toString();
    // Sorted here because the test makes no claim about the order in which the documents are
    // listed.
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("ENVIADO A OTRA CAJA|Visa"), QStringLiteral("POR DEPOSITAR|")}));
    // A failed read keeps the list as it was.
    FailingConnection failing(conn());
    // The pattern matches the join that reads the list itself. The cursor still holds its two rows
    // at this point, so the count afterwards shows that it is replaced only after a successful
    // read.
    failing.failing = QRegularExpression(QStringLiteral("FROM caenctrans e JOIN capagotran"));
    EXPECT_FALSE(balances(failing).cargar_documentos(QStringLiteral("001"), &documents));
    EXPECT_EQ(documents.rowCount(), 2);
}

}  // namespace
