// The panel's cascade as scripts of the cashier's and the program's choices: the kinds a
// receipt offers, the quota and the amount each payment type implies, the advance cap,
// the payer's amounts, the minimum quotas, the cancelling movement type and the dates.
#include "PanelFixture.h"

TEST_F(PanelFixture, KindsByMovementAndTransactionKind) {
    struct Case {
        MovementKind movement;
        bool productsAndCredits;
        QStringList kinds;
    };
    const Case cases[] = {
        {MovementKind::Deposit, true, {kCreditos, kProductos}},
        {MovementKind::Withdrawal, true, {kProductos}},
        {MovementKind::Exchange, true, {kProductos}},
        {MovementKind::Deposit, false, {kExtraordinarios}},
        {MovementKind::Withdrawal, false, {kExtraordinarios}},
    };
    for (const Case& k : cases) {
        facts.movement = k.movement;
        facts.productsAndCredits = k.productsAndCredits;
        LinePanel p = panel();
        p.open();
        QStringList got;
        for (const Choice& c : p.cmbTipoTransac.rows) got << c.description;
        EXPECT_EQ(got, k.kinds);
        EXPECT_EQ(capture.tipo_transaccion, k.kinds.first()) << "the first kind is chosen and its lists loaded";
        EXPECT_TRUE(capture.editando_transaccion);
        EXPECT_EQ(p.focus, QStringLiteral("cmbTipoTransac"));
        EXPECT_EQ(p.cmbProducto.enabled, k.productsAndCredits);
        p.close();
    }
}

// A loan with instalment 100, charges 5 and balance 60: the quota box shows 105; each
// payment type sets the amount, its lock, the advance spinner and the date box.
TEST_F(PanelFixture, AmountByPaymentType) {
    LinePanel p = panel();
    p.open();
    EXPECT_EQ(p.productLabel, QStringLiteral("Línea de Crédito"));
    EXPECT_EQ(p.documentLabel, QStringLiteral("No. Operación"));
    EXPECT_EQ(p.cmbDocumento.code(), QStringLiteral("OP1"));
    EXPECT_EQ(p.txtcuota, Decimal(105));
    EXPECT_EQ(p.txtsaldocr, Decimal(60));
    // Only the deposit payment types that the concept allows, "0010" is a withdrawal's.
    ASSERT_EQ(p.cmbabono.rows.size(), 4u);

    struct Case {
        const char* code;
        const char* amount;
        bool locked, spinner, date;
    };
    const Case cases[] = {
        {"0001", "60", false, false, true},
        {"0002", "60", false, false, false},
        {"0003", "0", true, true, false},
        {"0006", "812.40", true, false, false},
    };
    for (const Case& k : cases) {
        p.txtfectran = today.addDays(-3);
        p.choosePaymentType(typeRow(p, k.code), By::Cashier);
        EXPECT_EQ(p.txtmonto, dec(k.amount)) << k.code;
        EXPECT_EQ(p.amountLocked, k.locked) << k.code;
        EXPECT_EQ(p.spnCuotasEnabled, k.spinner) << k.code;
        EXPECT_EQ(p.dateEnabled, k.date) << k.code;
        EXPECT_EQ(p.txtfectran, QLatin1String(k.code) == QLatin1String("0001") ? today : today.addDays(-3)) << k.code;
        // A locked amount is not typed over.
        if (k.locked) {
            p.typeAmount(Decimal(1));
            EXPECT_EQ(p.txtmonto, dec(k.amount)) << k.code;
        }
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PanelFixture, CancellationStopsWhenThePayrollTypeCannotBeRead) {
    services.readPayrollKind = [] { return false; };
    LinePanel p = panel();
    p.open();
    p.choosePaymentType(typeRow(p, "0006"), By::Cashier);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Problemas al consultar la base de datos"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del Sistema"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_FALSE(p.amountLocked);
}

TEST_F(PanelFixture, DateRulesOfTheCreditSwitches) {
    struct Case {
        bool earlier, dateColumns;
        const char* code;
        bool enabled;
    };
    const Case cases[] = {
        {true, false, "0001", true}, {true, false, "0006", true},  {true, false, "0002", false},
        {false, true, "0001", false}, {false, false, "0001", true}, {false, true, "0006", false},
    };
    for (const Case& k : cases) {
        facts.prp_usar_fecha_inferior = k.earlier;
        facts.prp_existecamposfechas = k.dateColumns;
        LinePanel p = panel();
        p.open();
        p.choosePaymentType(typeRow(p, k.code), By::Cashier);
        EXPECT_EQ(p.dateEnabled, k.enabled) << k.code << k.earlier << k.dateColumns;
    }
}

// Asking for more instalments than the balance allows: the spinner goes to the most
// allowed and the amount is that advance's.
TEST_F(PanelFixture, AdvanceCapped) {
    std::vector<int> asked;
    services.calcular_adelanto_cr = [&](const QString&, int n) {
        asked.push_back(n);
        return n > 2 ? AdvanceAnswer{false, Decimal(), 2} : AdvanceAnswer{true, Decimal(80 * n), 0};
    };
    LinePanel p = panel();
    p.open();
    p.choosePaymentType(typeRow(p, "0003"), By::Cashier);
    asked.clear();
    p.setAdvance(1, By::Cashier);
    EXPECT_EQ(p.txtmonto, Decimal(80));
    p.setAdvance(5, By::Cashier);
    EXPECT_EQ(p.spnCuotas, 2);
    EXPECT_EQ(p.txtmonto, Decimal(160));
    EXPECT_EQ(asked, (std::vector<int>{1, 5, 2}));
    // The program setting the spinner to 0 computes nothing.
    asked.clear();
    p.setAdvance(0, By::Program);
    EXPECT_TRUE(asked.empty());
}

TEST_F(PanelFixture, PayerAmounts) {
    LinePanel p = panel();
    p.open();
    EXPECT_FALSE(p.payersEnabled) << "OP1 has no guarantors";
    p.chooseDocument(1, By::Cashier);
    ASSERT_TRUE(p.payersEnabled);
    EXPECT_EQ(p.payer, 1) << "the member is chosen";
    EXPECT_EQ(p.txtmonto, Decimal(105)) << "the member pays the quota";
    p.choosePayer(0);
    EXPECT_EQ(p.txtmonto, dec("25.50"));
    p.choosePayer(1);
    EXPECT_EQ(p.txtmonto, Decimal(105));
}

TEST_F(PanelFixture, LoanReadFailureZeroesTheBoxes) {
    services.readLoan = [](const QString&) { return std::optional<LoanFacts>(); };
    services.lastError = [] { return QStringLiteral("no existe la tabla crprestamo"); };
    LinePanel p = panel();
    p.open();
    EXPECT_EQ(dialogs.last().text, QStringLiteral("no existe la tabla crprestamo"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(p.txtcuota, Decimal());
    EXPECT_EQ(p.txtsaldocr, Decimal());
}

// A product deposit with minimum quota 50: 3 quotas give 150, 120 is then refused; an
// instance without a minimum quota shows no spinner.
TEST_F(PanelFixture, MinimumQuotas) {
    LinePanel p = panel();
    p.open();
    p.chooseKind(1, By::Cashier);
    EXPECT_EQ(p.productLabel, QStringLiteral("Tipo de Producto"));
    EXPECT_EQ(p.documentLabel, QStringLiteral("No. Producto"));
    EXPECT_TRUE(p.prp_seleccionaproductos);
    EXPECT_EQ(p.prp_coddeducc, QStringLiteral("P1"));
    EXPECT_EQ(p.prp_numdeducc, QStringLiteral("001"));
    ASSERT_TRUE(p.minQuotaShown);
    p.setMinQuotas(3);
    EXPECT_EQ(p.txtmonto, Decimal(150));
    EXPECT_EQ(calls.back(), QStringLiteral("product P1 001 150.00"));
    EXPECT_FALSE(p.typeAmount(Decimal(120)));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("El monto registrado es menor a la cuota mínima aceptada."));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_EQ(p.focus, QStringLiteral("txtmonto"));
    EXPECT_TRUE(p.typeAmount(Decimal(200)));
    p.setMinQuotas(0);
    EXPECT_EQ(p.txtmonto, Decimal());

    minQuota = Decimal();
    LinePanel q = panel();
    q.open();
    q.chooseKind(1, By::Cashier);
    EXPECT_FALSE(q.minQuotaShown);
    // The program choosing the kind leaves the product selection off.
    q.chooseKind(1, By::Program);
    EXPECT_TRUE(q.prp_seleccionaproductos) << "unchanged by the program";
    q.chooseKind(0, By::Cashier);
    EXPECT_FALSE(q.prp_seleccionaproductos);
}

// A withdrawal whose movement type cancels the instance: principal plus interest, locked.
TEST_F(PanelFixture, CancellingMovementTypeLocksTheAmount) {
    facts.movement = MovementKind::Withdrawal;
    LinePanel p = panel();
    p.open();
    ASSERT_EQ(p.cmbconcepto.rows.size(), 2u) << "only the withdrawal types";
    EXPECT_FALSE(p.amountLocked);
    EXPECT_FALSE(p.minQuotaShown);
    p.chooseConcept(1, By::Cashier);
    EXPECT_EQ(p.txtsaldocr, Decimal(312));
    EXPECT_EQ(p.txtmonto, Decimal(312));
    EXPECT_TRUE(p.amountLocked);
    EXPECT_EQ(calls.back(), QStringLiteral("product P1 001 312.00"));
    p.chooseConcept(0, By::Cashier);
    EXPECT_FALSE(p.amountLocked);
    EXPECT_EQ(p.txtmonto, Decimal());
    EXPECT_EQ(p.txtsaldocr, Decimal());
}

TEST_F(PanelFixture, DatesWithoutTheSwitches) {
    services.prp_interes_calculado = [] { return Decimal(); };
    LinePanel p = panel();
    p.open();
    EXPECT_TRUE(p.typeDate(today.addDays(-2)));
    EXPECT_EQ(p.txtfectran, today.addDays(-2));
    EXPECT_TRUE(dialogs.empty());
    p.typeDate(today.addDays(1));
    EXPECT_EQ(p.txtfectran, today);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("La fecha debe ser menor o igual a hoy"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del Sistema"));
    // A negative interest of the last calculation sends the date back too.
    services.prp_interes_calculado = [] { return Decimal(-1); };
    LinePanel q = panel();
    q.open();
    dialogs.clear();
    q.typeDate(today.addDays(-2));
    EXPECT_EQ(q.txtfectran, today);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("El monto total de intereses calculados no debe ser menor a cero."));
}

TEST_F(PanelFixture, DatesWithTheSwitches) {
    facts.prp_usar_fecha_inferior = true;
    std::optional<DateAnswer> answer = DateAnswer{QStringLiteral("N"), QStringLiteral("Fecha cerrada")};
    QString asked;
    services.creditDateCheck = [&](const QDate& d) {
        asked = d.toString(QStringLiteral("dd/MM/yyyy"));
        return answer;
    };
    LinePanel p = panel();
    p.open();
    p.typeDate(today.addDays(-5));
    EXPECT_EQ(asked, QStringLiteral("15/03/2024"));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Fecha cerrada"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje"));
    EXPECT_EQ(p.txtfectran, today);
    // Allowed: "0001" redistributes the amount for the date; a later date is the server's to judge.
    answer = DateAnswer{QStringLiteral("S")};
    p.choosePaymentType(typeRow(p, "0001"), By::Cashier);
    calls.clear();
    EXPECT_TRUE(p.typeDate(today.addDays(2)));
    EXPECT_EQ(p.txtfectran, today.addDays(2));
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("credit OP1 60.00")}));
    // A failed call refuses the date and keeps the focus.
    answer.reset();
    EXPECT_FALSE(p.typeDate(today.addDays(-1)));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Problemas al consultar la base de datos"));
    EXPECT_EQ(p.focus, QStringLiteral("txtfectran"));

    // Products: the product procedure once the cashier chose a product kind.
    facts.prp_usar_fecha_inferior = false;
    facts.prp_usar_fecha_inferior_producto = true;
    services.productDateCheck = [&](const QDate&, const QString& product, const QString& member) {
        asked = product + QLatin1Char(' ') + member;
        DateAnswer a{QStringLiteral("S"), {}, {}, QStringLiteral("S"), QStringLiteral("S"), today.addDays(-10)};
        return std::optional<DateAnswer>(a);
    };
    LinePanel q = panel();
    q.open();
    q.chooseKind(1, By::Cashier);
    EXPECT_TRUE(q.dateEnabled);
    q.typeDate(today.addDays(-4));
    EXPECT_EQ(asked, QStringLiteral("P1 100"));
    EXPECT_TRUE(q.prp_fechamayor);
    EXPECT_TRUE(q.prp_tercero);
    EXPECT_EQ(q.prp_nuevafecha, today.addDays(-10));
}
