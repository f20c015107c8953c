// The split of a product line's amount: the deposit's admission fee, charges and
// principal; the withdrawal's and exchange's interest, principal and overdraft in force;
// the product's quota charges and the catalogue read before a withdrawal.
#include "ListsFixture.h"

#include "formas/cashdesk/lists/ProductSplit.h"

using namespace cashdesk::lists;
using cashdesk::window::MovementKind;

// Each test starts from one product P1 without admission fee or charges and one instance 001 with
// zero balances; the tests then update those two rows instead of adding others.
class ProductSplitTest : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be tested here before any row is written.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cmancutadm, nmtocuoadm) VALUES ('P1', 'Ahorro', 'N', 0)");
        // The quota of 50 is what QuotaCharges later expects back in the list of charges.
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere, cpagocuota, nmtocuotas)"
             " VALUES ('100', 'P1', '001', 0, 0, 'N', 50)");
    }
    // Creates a charge and ties it to P1. The value goes to the percentage column when percentage
    // is "S" and to the fixed amount otherwise, with 0 in the other one: ("C1", "S", "2") is 2 %,
    // ("C2", "N", "5") is 5.00.
    void addCharge(const char* code, const char* percentage, const char* value, const char* onQuota = "S") {
        const bool percent = QLatin1String(percentage) == QLatin1String("S");
        exec("INSERT INTO decargosdec (ccodcargos, cdescripci, cutilporce, nmtoporcen, nmontomtos, caplicuota)"
             " VALUES (?, 'Cargo', ?, ?, ?, ?)",
             {code, percentage, percent ? dec(value) : Decimal(0), percent ? Decimal(0) : dec(value), onQuota});
        exec("INSERT INTO dederecarg (ccoddeducc, ccodcargos) VALUES ('P1', ?)", {code});
    }
    // The cretirinte argument is the interest mode of a withdrawal or exchange: "I", "P" or "N".
    // The fixture's date goes along because the overdraft's limit is judged against it.
    ProductLine productLine(MovementKind kind, const char* cretirinte = "I") const {
        return {QStringLiteral("100"), QStringLiteral("P1"), QStringLiteral("001"), kind, QString::fromLatin1(cretirinte),
                today};
    }
};

// Deposits: the unpaid fee first, then the charges computed on the whole amount, the rest
// to principal; an amount below the unpaid fee becomes the fee.
TEST_P(ProductSplitTest, Deposits) {
    struct Case {
        const char* label;
        const char* feeSwitch; const char* fee; const char* feePaid;
        const char* percent; const char* fixed;   // the product's quota charges ("" none)
        const char* amount;
        const char* admision; const char* cargos; const char* amortizacion; const char* field;   // "" untouched
    };
    // In the first row the 2 % is taken on the full 1000, giving 20 and not the 18 that 900 would
    // give, and 1000 - 100 - 20 leaves 880. When the fee uses up the whole amount the charge is 0,
    // and a fixed charge of 5 on an amount of 3 is cut to 3, so principal never drops below 0 in
    // these cases.
    const Case cases[] = {
        {"fee and 2 %", "S", "100", "N", "2", "", "1000", "100", "20", "880", ""},
        {"exactly the fee", "S", "100", "N", "2", "", "100", "100", "0", "0", ""},
        {"below the fee", "S", "100", "N", "2", "", "40", "100", "0", "0", "100"},
        {"fee already paid", "S", "100", "S", "2", "", "1000", "0", "20", "980", ""},
        {"no fee switch", "N", "100", "N", "2", "", "1000", "0", "20", "980", ""},
        {"charges above the amount", "N", "0", "N", "", "5", "3", "0", "3", "0", ""},
        {"charges below the amount", "N", "0", "N", "", "5", "30", "0", "5", "25", ""},
        {"no charges", "N", "0", "N", "", "", "30", "0", "0", "30", ""},
    };
    // Balances other than 0 show what a deposit changes: principal grows from 300 by the
    // amortizacion part alone, to 1180 in the first case, and the interest stays at 12.
    exec("UPDATE dededucaso SET nmtoprinci = 300, nmtointere = 12");
    for (const Case& k : cases) {
        // The charges of the previous case must go, or they would add to this one's; the links are
        // deleted before the charges they name.
        exec("DELETE FROM dederecarg");
        exec("DELETE FROM decargosdec");
        if (*k.percent) addCharge("C1", "S", k.percent);
        if (*k.fixed) addCharge("C2", "N", k.fixed);
        exec("UPDATE decdeducci SET cmancutadm = ?, nmtocuoadm = ?", {k.feeSwitch, dec(k.fee)});
        exec("UPDATE dededucaso SET cpagocuota = ?", {k.feePaid});
        dialogs.clear();
        ProductSplit split(conn(), productLine(MovementKind::Deposit));
        split.amounts.moratorios = dec("9");   // left over from an earlier computation
        ASSERT_TRUE(split.distribuir_monto_aboprod(dec(k.amount))) << k.label;
        const auto& a = split.amounts;
        EXPECT_EQ(a.admision, dec(k.admision)) << k.label;
        EXPECT_EQ(a.cargos, dec(k.cargos)) << k.label;
        EXPECT_EQ(a.amortizacion, dec(k.amortizacion)) << k.label;
        EXPECT_EQ(a.sobregiro, Decimal(0)) << k.label;
        EXPECT_EQ(a.intcorrientes, Decimal(0)) << k.label;
        EXPECT_EQ(a.moratorios, Decimal(0)) << k.label;
        // The fee and the charges do not reach the balance, only the principal part does.
        EXPECT_EQ(a.saldo_actual, dec("300") + dec(k.amortizacion)) << k.label;
        EXPECT_EQ(a.saldo_interes, dec("12")) << k.label;
        // The amount field is set only when the split had to raise the amount, here from 40 to the
        // fee of 100; otherwise it stays without a value and no box appears.
        if (*k.field) {
            ASSERT_TRUE(split.amountField.has_value()) << k.label;
            EXPECT_EQ(*split.amountField, dec(k.field));
            ASSERT_EQ(dialogs.count(), 1);
            EXPECT_EQ(dialogs.last().text, QString::fromUtf8("El producto seleccionado posee cuota de admisión\n"
                                                             "y no ha sido pagada. Para realizar cualquier tipo\n"
                                                             "de transacción primero debe cancelar la cuota de\n"
                                                             "admisión "));
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
        } else {
            EXPECT_FALSE(split.amountField.has_value()) << k.label;
            EXPECT_TRUE(dialogs.empty()) << k.label;
        }
    }
}

// Withdrawals and exchanges against B + O' + R: the interest first ("I") or after the
// principal and the overdraft ("P"); with "N" the interest is never withdrawn, so an
// amount above B + O' is refused; the overdraft counts up to and including its limit date.
TEST_P(ProductSplitTest, WithdrawalsAndExchanges) {
    struct Case {
        const char* label;
        MovementKind kind; const char* mode;
        const char* b; const char* r; const char* o; int limitDays;   // limit relative to today; 99: no overdraft row
        const char* amount;
        bool accepted;
        const char* interest; const char* principal; const char* overdraft; const char* balance; const char* interestLeft;
    };
    const MovementKind W = MovementKind::Withdrawal, X = MovementKind::Exchange;
    // With B 100, R 20 and O' 50 the limit is 170, so 170 passes and 170.01 does not. For 130 with
    // no interest, 100 comes from principal and 30 from the overdraft, and the balance ends at 0,
    // not at -30. In mode "N" the 20 of interest is outside the limit: 110 is refused without an
    // overdraft, and 150 is accepted with one and leaves the 20 in place.
    const Case cases[] = {
        {"interest first", W, "I", "100", "20", "0", 99, "50", true, "20", "30", "0", "70", "0"},
        {"principal first", W, "P", "100", "20", "0", 99, "50", true, "0", "50", "0", "50", "20"},
        {"I: all that is available", W, "I", "100", "20", "50", 0, "170", true, "20", "100", "50", "0", "0"},
        {"I: one cent more", W, "I", "100", "20", "50", 0, "170.01", false, "", "", "", "", ""},
        {"P: all that is available", W, "P", "100", "20", "50", 0, "170", true, "20", "100", "50", "0", "0"},
        {"P: one cent more", W, "P", "100", "20", "50", 0, "170.01", false, "", "", "", "", ""},
        {"into the overdraft", W, "I", "100", "0", "50", 0, "130", true, "0", "100", "30", "0", "0"},
        {"overdraft ended yesterday", W, "I", "100", "0", "50", -1, "130", false, "", "", "", "", ""},
        {"overdraft ended yesterday, within B", W, "I", "100", "0", "50", -1, "100", true, "0", "100", "0", "0", "0"},
        {"N: within principal", W, "N", "100", "20", "0", 99, "100", true, "0", "100", "0", "0", "20"},
        {"N: into the interest", W, "N", "100", "20", "0", 99, "110", false, "", "", "", "", ""},
        {"N: with overdraft", W, "N", "100", "20", "50", 3, "150", true, "0", "100", "50", "0", "20"},
        {"exchange as a withdrawal", X, "I", "100", "20", "0", 99, "50", true, "20", "30", "0", "70", "0"},
        {"exchange above the balance", X, "P", "100", "20", "0", 99, "120.01", false, "", "", "", "", ""},
    };
    for (const Case& k : cases) {
        exec("DELETE FROM desobregir");
        exec("UPDATE dededucaso SET nmtoprinci = ?, nmtointere = ?", {dec(k.b), dec(k.r)});
        // The value 99 means no overdraft row at all, while -1 writes a row that has already
        // ended; both have to give no overdraft. The limit is stored as the last second of its
        // day, so 0 makes today still count.
        if (k.limitDays != 99)
            exec("INSERT INTO desobregir (cidasociad, ccoddeducc, cnumdeducc, nmontosobr, dfechalimi, ccalcinter)"
                 " VALUES ('100', 'P1', '001', ?, ?, 'N')",
                 {dec(k.o), QDateTime(today.addDays(k.limitDays), QTime(23, 59, 59))});
        dialogs.clear();
        ProductSplit split(conn(), productLine(k.kind, k.mode));
        EXPECT_EQ(split.distribuir_monto_aboprod(dec(k.amount)), k.accepted) << k.label;
        // A refused case has no expected parts, so the loop goes on to the next one before its
        // empty strings would be compared.
        if (!k.accepted) {
            ASSERT_EQ(dialogs.count(), 1) << k.label;
            EXPECT_EQ(dialogs.last().text, "El monto a retirar excede el saldo");
            EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
            continue;
        }
        EXPECT_TRUE(dialogs.empty()) << k.label;
        const auto& a = split.amounts;
        EXPECT_EQ(a.intcorrientes, dec(k.interest)) << k.label;
        EXPECT_EQ(a.amortizacion, dec(k.principal)) << k.label;
        EXPECT_EQ(a.sobregiro, dec(k.overdraft)) << k.label;
        EXPECT_EQ(a.saldo_actual, dec(k.balance)) << k.label;
        EXPECT_EQ(a.saldo_interes, dec(k.interestLeft)) << k.label;
        // Holds in every accepted case, whichever order the mode takes the parts in.
        EXPECT_EQ(a.amortizacion + a.sobregiro + a.intcorrientes, dec(k.amount)) << k.label << ": the parts make the amount";
        EXPECT_EQ(a.admision + a.cargos, Decimal(0)) << k.label;
        // Only a withdrawal reads the product's catalogue row first.
        EXPECT_EQ(split.charges.cur_dedretiro.rowCount(), k.kind == W ? 1 : 0) << k.label;
    }
}

// An amount of 0 does nothing; a failed read of the instance refuses with the engine's
// text; a failed read of the charges shows its own box and the split goes on without
// charges; a failed catalogue read stops a withdrawal.
TEST_P(ProductSplitTest, ZeroAndFailures) {
    // With this charge in place a deposit of 10 would normally split into 0.20 and 9.80, which
    // makes the later result of 0 and 10 proof that the charges were not read.
    addCharge("C1", "S", "2");
    exec("UPDATE dededucaso SET nmtoprinci = 100");
    ProductSplit zero(conn(), productLine(MovementKind::Deposit));
    // A marker that must survive: a split that did any work would reset the parts, as the leftover
    // moratorios in Deposits shows.
    zero.amounts.cargos = dec("1");
    EXPECT_TRUE(zero.distribuir_monto_aboprod(Decimal(0)));
    EXPECT_EQ(zero.amounts.cargos, dec("1")) << "nothing is done";

    // Includes the JOIN so that only the split's own read of the instance is meant; the plain
    // UPDATE statements run over conn() and are not affected.
    failing->failing = QRegularExpression(QStringLiteral("FROM dededucaso i JOIN"));
    ProductSplit noInstance(*failing, productLine(MovementKind::Deposit));
    EXPECT_FALSE(noInstance.distribuir_monto_aboprod(dec("10")));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_TRUE(errorLog().contains("FROM dededucaso i JOIN"));

    dialogs.clear();
    failing->failing = QRegularExpression(QStringLiteral("FROM dederecarg"));
    ProductSplit noCharges(*failing, productLine(MovementKind::Deposit));
    EXPECT_TRUE(noCharges.distribuir_monto_aboprod(dec("10")));
    EXPECT_EQ(noCharges.amounts.cargos, Decimal(0));
    EXPECT_EQ(noCharges.amounts.amortizacion, dec("10"));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, QString::fromUtf8("Inconsistencia ejecutando instrucción SQL"));

    dialogs.clear();
    // The pattern is a regular expression, hence the escaped asterisk.
    failing->failing = QRegularExpression(QStringLiteral("SELECT \\* FROM decdeducci"));
    ProductSplit noCatalogue(*failing, productLine(MovementKind::Withdrawal));
    EXPECT_FALSE(noCatalogue.distribuir_monto_aboprod(dec("10")));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    // The same failure is still in force, yet the exchange succeeds, since it does not make that
    // read; the principal of 100 set above covers the 10.
    ProductSplit exchange(*failing, productLine(MovementKind::Exchange));
    EXPECT_TRUE(exchange.distribuir_monto_aboprod(dec("10")));
}

// A 2 % and a fixed 5.00 charge levied on quotas; a charge not levied on quotas is left out.
TEST_P(ProductSplitTest, QuotaCharges) {
    exec("UPDATE asmaestras SET nsalarioas = 900 WHERE cidasociad = '100'");
    // One object serves all the calls, so the checks also show that each call replaces the list
    // and does not add to it.
    ProductQuotaCharges q(conn());
    EXPECT_EQ(q.calcular_cargos_pr("100", "P1", "001", dec("1000"), false), Decimal(0));
    // A product without charges gives an available but empty list, which is different from the
    // closed list at the end of this test.
    EXPECT_TRUE(q.listAvailable);
    EXPECT_TRUE(q.cur_cargoscuota.empty());
    addCharge("C1", "S", "2");
    addCharge("C2", "N", "5");
    addCharge("C3", "N", "7", "N");
    struct Case { const char* amount; const char* first; const char* second; const char* total; };
    // On 0.25 the 2 % is 0.005 and rounds up to 0.01, for a total of 5.01. On 0 the percentage
    // gives 0 but the fixed 5 is still charged. The 7 of C3 appears in neither the totals nor the
    // list.
    for (const Case& k : {Case{"1000", "20", "5", "25"}, Case{"0", "0", "5", "5"}, Case{"0.25", "0.01", "5", "5.01"}}) {
        EXPECT_EQ(q.calcular_cargos_pr("100", "P1", "001", dec(k.amount), false), dec(k.total)) << k.amount;
        ASSERT_EQ(q.cur_cargoscuota.size(), 2u);
        EXPECT_EQ(q.cur_cargoscuota[0].nmtocargos, dec(k.first)) << k.amount;
        EXPECT_EQ(q.cur_cargoscuota[1].nmtocargos, dec(k.second)) << k.amount;
    }
    // The entries also carry the instance's quota and the member's salary, as stored by the set-up
    // and by the first statement here.
    EXPECT_EQ(q.cur_cargoscuota[0].cuota, dec("50"));
    EXPECT_EQ(q.cur_cargoscuota[0].nsalarioas, dec("900"));
    // Passing true as the last argument still returns the total of 25 but closes the list, so its
    // entries have to be read after a call with false.
    EXPECT_EQ(q.calcular_cargos_pr("100", "P1", "001", dec("1000"), true), dec("25"));
    EXPECT_TRUE(q.cur_cargoscuota.empty()) << "the list is closed";
    EXPECT_FALSE(q.listAvailable);
    EXPECT_TRUE(dialogs.empty());
}

VELNOR_DB_TEST_SUITE(ProductSplitTest);
