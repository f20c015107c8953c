// The line check before a save: each check in its order with its message and focus, the
// alternatives 5 to 9, and the extraordinary lines' document number per client.
#include "PanelFixture.h"

TEST_F(PanelFixture, LineChecksInOrder) {
    // One row is one line to check. The number in a label is the check's place in the order, and
    // each row has to satisfy the checks before its own, or an earlier message would appear
    // instead.
    struct Case {
        const char* label;
        MovementKind movement;
        bool credits;   // kind option 1
        const char* client;
        // Runs on a panel that is already open, so it alters the choices made on opening and may
        // also change the fixture's capture or replies.
        std::function<void(LinePanel&)> arrange;
        const char* message;   // "" accepted, "-" refused with the message of another process
        const char* focus;     // "" unchanged
        // Left null, the amount isn't compared. It is meant for checks that correct the amount
        // besides refusing the line.
        const char* amountAfter = nullptr;
    };
    auto creditLine = [](LinePanel& p) { p.typeAmount(Decimal(50)); };
    const Case cases[] = {
        {"1 duplicate of a captured line", MovementKind::Deposit, true, "",
         [this](LinePanel& p) {
             // Kind, product and document match what the panel selects when it opens, and those
             // three are enough for a duplicate. No amount is set on the captured line.
             cashdesk::window::TransactionLine l;
             l.ctipotrans = kCreditos;
             l.cproductos = QStringLiteral("L1");
             l.cdocumento = QStringLiteral("OP1");
             l.origen = QStringLiteral("OT");   // also a line passed from a draft
             capture.cur_catransacc.push_back(l);
             p.typeAmount(Decimal(50));
         },
         "Transacción duplicada", "cmbProducto"},
        {"2 no kind", MovementKind::Deposit, true, "", [](LinePanel& p) { p.cmbTipoTransac.current = -1; },
         "Debe incluir el tipo de transacción", "cmbTipoTransac"},
        {"3 the withdrawal rule refuses", MovementKind::Withdrawal, true, "",
         [this](LinePanel& p) {
             // The reply carries its verdict in the first letter: S refuses, and the rest,
             // stripped of its blanks, becomes the message. The blanks on both sides are there to
             // test that.
             p.services.fun_evalconpro = [](const QString&, const QString&, const QString&, const Decimal&) {
                 return QStringLiteral("S  Retiro no permitido  ");
             };
             p.typeAmount(Decimal(10));
         },
         "Retiro no permitido", "cmbTipoTransac"},
        {"3 the withdrawal rule lets it go", MovementKind::Withdrawal, true, "",
         [](LinePanel& p) {
             // N lets the line pass, with no text to show.
             p.services.fun_evalconpro = [](const QString&, const QString&, const QString&, const Decimal&) {
                 return QStringLiteral("N");
             };
             p.typeAmount(Decimal(10));
         },
         "", ""},
        {"4 the arrangement refuses", MovementKind::Deposit, true, "",
         [](LinePanel& p) {
             // The arrangement is consulted when its box is ticked. Its refusal stops the save
             // without a message or a change of focus from the panel.
             p.chkArreglo = true;
             p.services.validar_arreglo = [](const QString&, const Decimal&) { return false; };
         },
         "-", ""},
        {"5 no product", MovementKind::Deposit, true, "", [](LinePanel& p) { p.cmbProducto.clear(); },
         "Debe incluir el producto", "cmbProducto"},
        {"6 no document", MovementKind::Deposit, true, "", [](LinePanel& p) { p.cmbDocumento.clear(); },
         "Debe incluir el documento", "cmbDocumento"},
        {"7 no payment type", MovementKind::Deposit, true, "", [](LinePanel& p) { p.cmbabono.clear(); },
         "Debe incluir el tipo de abono", "cmbabono"},
        {"8 the distribution refuses", MovementKind::Deposit, true, "",
         [this, creditLine](LinePanel& p) {
             // The amount is typed while the distribution still accepts, so the refusal set next
             // falls in the check and not in the typing.
             creditLine(p);
             distributionRefuses = true;
         },
         "-", ""},
        {"9 a surplus", MovementKind::Deposit, true, "",
         [this](LinePanel& p) {
             // Of 1000, a surplus of 200 can't be placed, so the limit is 1000 - 200 = 800. The
             // check names it in the message and also puts it in the amount box, though the line
             // is still refused. The amount is assigned directly, without going through
             // typeAmount.
             p.txtmonto = Decimal(1000);
             surplus = Decimal(200);
         },
         "El monto máximo del abono para este crédito es de 800.00", "txtmonto", "800"},
        {"9 not for payment type 0003", MovementKind::Deposit, true, "",
         [this](LinePanel& p) {
             // The payment type goes first because choosing it sets the amount itself, which would
             // overwrite the 1000. The same surplus as in the row before is then accepted.
             p.choosePaymentType(typeRow(p, "0003"), By::Cashier);
             surplus = Decimal(200);
             p.txtmonto = Decimal(1000);
         },
         "", ""},
        {"10 extraordinary without document", MovementKind::Deposit, false, "",
         [](LinePanel& p) { p.txtmonto = Decimal(5); }, "Debe incluir el número de documento", "txtDocumento"},
        {"10 client 0004 may leave it empty", MovementKind::Deposit, false, "000401",
         [](LinePanel& p) { p.txtmonto = Decimal(5); }, "", ""},
        {"11 client 0094 without the deposit procedures", MovementKind::Deposit, false, "009400",
         [](LinePanel& p) { p.txtmonto = Decimal(5); }, "Debe incluir el número de documento", "txtDocumento"},
        {"11 client 0094 with one of them", MovementKind::Deposit, false, "009400",
         [](LinePanel& p) {
             // The same client as in the row before, now with one of the deposit procedures
             // present, which is enough to make the document number optional.
             p.facts.installation = Installation::fixed(QStringLiteral("009400"), {},
                                                        {QStringLiteral("USP_UPD_CAJAS_AplicarDepositoDocumentos")});
             p.txtmonto = Decimal(5);
         },
         "", ""},
        {"12 no expense type", MovementKind::Deposit, false, "",
         [](LinePanel& p) {
             // The check goes by the visible list together with an empty expense type, so raising
             // the flag by hand is enough. The focus stays where it was.
             p.txtDocumento = QStringLiteral("D1");
             p.expenseListVisible = true;
             p.txtmonto = Decimal(5);
         },
         "Debe seleccionar el tipo de gasto", ""},
        {"13 no concept", MovementKind::Deposit, false, "",
         [](LinePanel& p) {
             // The document number is filled in so that the check for it passes and the missing
             // concept is reached.
             p.txtDocumento = QStringLiteral("D1");
             p.cmbconcepto.clear();
             p.txtmonto = Decimal(5);
         },
         "Debe incluir el concepto de la transacción", "cmbconcepto"},
        {"14 no amount", MovementKind::Deposit, false, "", [](LinePanel& p) { p.txtDocumento = QStringLiteral("D1"); },
         "El monto de la transacción debe ser mayor que cero", "txtmonto"},
        {"15 a withdrawal above the desk's cash", MovementKind::Withdrawal, false, "",
         [this](LinePanel& p) {
             // Captured lines count towards the limit: 900 + 101 = 1001 is above the desk's 1000.
             cashdesk::window::TransactionLine l;
             l.ctipotrans = kExtraordinarios;
             l.nmontotran = Decimal(900);
             capture.cur_catransacc.push_back(l);
             p.txtDocumento = QStringLiteral("D1");
             p.txtmonto = Decimal(101);
         },
         "El monto de las transacciones excede el saldo de la caja", ""},
        {"15 exactly the desk's cash", MovementKind::Withdrawal, false, "",
         [this](LinePanel& p) {
             // 900 + 100 = 1000 equals the cash, and the limit itself is still allowed.
             cashdesk::window::TransactionLine l;
             l.ctipotrans = kExtraordinarios;
             l.nmontotran = Decimal(900);
             capture.cur_catransacc.push_back(l);
             p.txtDocumento = QStringLiteral("D1");
             p.txtmonto = Decimal(100);
         },
         "", ""},
        {"two extraordinary lines of one concept", MovementKind::Deposit, false, "",
         [this](LinePanel& p) {
             // Concept and document both repeat a captured line, yet it is accepted: the duplicate
             // rule does not reach extraordinary lines.
             cashdesk::window::TransactionLine l;
             l.ctipotrans = kExtraordinarios;
             l.ccodconcep = QStringLiteral("E1");
             l.cdocumento = QStringLiteral("D1");
             capture.cur_catransacc.push_back(l);
             p.txtDocumento = QStringLiteral("D1");
             p.txtmonto = Decimal(5);
         },
         "", ""},
    };
    for (const Case& k : cases) {
        // The rows share one fixture, so whatever a row may have changed is put back first. The
        // facts must be set before the panel opens, since they decide which kinds and lists it
        // loads.
        capture.cur_catransacc.clear();
        surplus = Decimal();
        distributionRefuses = false;
        facts.movement = k.movement;
        facts.productsAndCredits = k.credits;
        facts.installation = Installation::fixed(QString::fromLatin1(k.client));
        LinePanel p = panel();
        p.open();
        k.arrange(p);
        // Messages from opening or arranging are dropped, so the count below belongs to the check
        // alone.
        dialogs.clear();
        // No control has this name. If it is still there afterwards, the check left the focus
        // alone.
        p.focus = QStringLiteral("-");
        const bool ok = p.validar_linea_transaccion();
        // The messages hold accented letters, as in "crédito", and are read as UTF-8, unlike the
        // plain client and control names.
        const QString message = QString::fromUtf8(k.message);
        if (message.isEmpty()) {
            EXPECT_TRUE(ok) << k.label << ": " << dialogs.texts().join(QLatin1Char('|')).toStdString();
            continue;
        }
        EXPECT_FALSE(ok) << k.label;
        if (message != QLatin1String("-")) {
            // One message means that the check stopped at the first failure. The assertion ends
            // the test here, because last() below needs a message to read.
            ASSERT_EQ(dialogs.count(), 1) << k.label;
            EXPECT_EQ(dialogs.last().text, message) << k.label;
            EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del sistema")) << k.label;
        } else {
            EXPECT_TRUE(dialogs.empty()) << k.label << " (the other process shows its own)";
        }
        EXPECT_EQ(p.focus, *k.focus ? QString::fromLatin1(k.focus) : QStringLiteral("-")) << k.label;
        if (k.amountAfter) EXPECT_EQ(p.txtmonto, dec(k.amountAfter)) << k.label;
    }
}

// In modify mode the line itself is not a duplicate.
TEST_F(PanelFixture, ModifyIsNoDuplicate) {
    LinePanel p = panel();
    p.open();
    p.typeAmount(Decimal(50));
    // The save puts the line in the capture at position 0, where modify(0) picks it up again.
    ASSERT_TRUE(p.Grabar1());
    ASSERT_TRUE(p.modify(0));
    // The product is locked while a line is modified, so the focus starts on the payment type.
    EXPECT_FALSE(p.cmbProducto.enabled);
    EXPECT_EQ(p.txtmonto, Decimal(50));
    EXPECT_EQ(p.focus, QStringLiteral("cmbabono"));
    dialogs.clear();
    // The panel now holds the same kind, product and document as the captured line, which would be
    // refused as a duplicate if it were a new one.
    EXPECT_TRUE(p.validar_linea_transaccion()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}
