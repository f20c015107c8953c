// The rules of the forms of payment without a widget: the checks of one form in their
// order, the amounts as the cashier leaves them, the entry's preset and controls, the
// receipt total by each line's payment type, the totals after adds and deletes, the apply
// rule per movement kind and the refusals of the new and delete buttons.
#include "formas/cashdesk/payments/PaymentRules.h"

#include <gtest/gtest.h>

using namespace cashdesk;
using namespace cashdesk::payments;
using window::MovementKind;
using window::PaymentLine;
using window::ReceiptCapture;
using window::TransactionLine;

namespace {

Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
// Decodes UTF-8 because the expected messages carry accented letters; the Latin-1 conversion used
// for codes elsewhere would garble them.
QString s(const char* t) { return QString::fromUtf8(t); }

// With the defaults a line has an empty payment type and a zero amortisation, and it then counts
// at nmontotran. Only the receipt total test passes the other two arguments, to make the two
// amounts of a line differ.
TransactionLine line(const char* amount, const char* type = "", const char* amortisation = "0") {
    TransactionLine l;
    l.nmontotran = dec(amount);
    l.ccodtipabo = QString::fromLatin1(type);
    l.amortizaci = dec(amortisation);
    return l;
}

// Fills only the form and the two amounts. Received may exceed applied, and that difference is
// what the customer gets back as change.
PaymentLine payment(const char* form, const char* received, const char* applied) {
    PaymentLine p;
    p.ccodformpa = QString::fromLatin1(form);
    p.nmontoreci = dec(received);
    p.nmontoapli = dec(applied);
    return p;
}

// The three limits are, in order, the maximum document amount 500, the minimum 100 and the maximum
// change 20. The rows below sit around them: 600 is too much, 50 too little, and 200 received with
// 150 applied leaves a change of 50, which is over 20.
const DeskBank kBank{s("B1"), s("Banco Uno"), dec("500"), dec("100"), dec("20")};

// validar_linea_pago: each row is one form of payment and the first check that decides.
TEST(PaymentRulesTest, ValidarLineaPagoInOrder) {
    // A row aimed at a later check has to satisfy the earlier ones, otherwise an earlier message
    // decides. The card rows, for example, carry a document and a bank so that only the missing
    // card is left to refuse.
    struct Case {
        const char* what;
        const char* client;
        const char* form;
        const char* card;
        const char* document;
        // True gives the entry kBank with its limits; false leaves the entry's bank as
        // constructed, which is how the missing bank is tested.
        bool bank;
        const char* received;
        const char* applied;
        // With true, the change of 50 from 200 received and 150 applied is accepted although the
        // bank's maximum change is 20.
        bool changeToProduct;
        // True puts one cash payment in the list beforehand. It blocks a second entry of form 01
        // but not a cheque.
        bool cashAlready;
        const char* refusal;   // nullptr: accepted
        Focus focus;
    };
    const Case cases[] = {
        {"no form", "0001", "", "", "", false, "100", "100", false, false, "Debe seleccionar la forma de pago", Focus::Form},
        {"debit card without card", "0001", "03", "", "CH1", true, "100", "100", false, false,
         "Debe seleccionar el tipo de tarjeta ", Focus::Card},
        {"credit card without card", "0001", "04", "", "CH1", true, "100", "100", false, false,
         "Debe seleccionar el tipo de tarjeta ", Focus::Card},
        {"received below applied", "0001", "01", "", "", false, "100", "120", false, false,
         "El monto recibido debe ser mayor a cero y mayor o igual al monto que se aplicará", Focus::Received},
        {"received 0", "0001", "01", "", "", false, "0", "0", false, false,
         "El monto recibido debe ser mayor a cero y mayor o igual al monto que se aplicará", Focus::Received},
        {"applied 0", "0001", "01", "", "", false, "100", "0", false, false,
         "El monto a aplicar debe ser mayor a cero y menor o igual al monto que se recibe", Focus::Applied},
        {"form 07 without document or bank", "0001", "07", "", "", false, "100", "100", false, false, nullptr, Focus::None},
        {"cheque without document", "0001", "02", "", "  ", true, "200", "200", false, false,
         "Debe incluir el número de documento", Focus::Document},
        {"0004: document without number, no bank limits", "0004", "08", "", "", false, "9000", "100", false, false, nullptr,
         Focus::None},
        {"cheque without bank", "0001", "02", "", "CH1", false, "200", "200", false, false,
         "Debe incluir la institución bancaria", Focus::Bank},
        {"above the bank's maximum", "0001", "02", "", "CH1", true, "600", "600", false, false,
         "El monto máximo permitido para los documentos del banco seleccionado es 500.00", Focus::Received},
        {"below the bank's minimum", "0001", "02", "", "CH1", true, "50", "50", false, false,
         "El monto mínimo permitido para los documentos del banco seleccionado es 100.00", Focus::Received},
        {"change above the bank's maximum change", "0001", "02", "", "CH1", true, "200", "150", false, false,
         "El vuelto máximo permitido para los documentos del banco seleccionado es 20.00", Focus::Received},
        {"the same change sent to a product", "0001", "02", "", "CH1", true, "200", "150", true, false, nullptr, Focus::None},
        {"change at the maximum", "0001", "02", "", "CH1", true, "200", "180", false, false, nullptr, Focus::None},
        {"card with its card", "0001", "03", "VISA", "V-77", true, "200", "200", false, false, nullptr, Focus::None},
        {"0094: cheque is checked like elsewhere", "0094", "02", "", "", true, "200", "200", false, false,
         "Debe incluir el número de documento", Focus::Document},
        {"cash without document or bank", "0001", "01", "", "", false, "150", "100", false, false, nullptr, Focus::None},
        {"a second cash payment", "0001", "01", "", "", false, "150", "100", false, true,
         "Solo se puede incluir un pago en efectivo.", Focus::None},
        {"a document beside cash", "0001", "02", "", "CH1", true, "200", "200", false, true, nullptr, Focus::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaymentEntry e;
        e.form = QString::fromLatin1(c.form);
        e.card = QString::fromLatin1(c.card);
        e.document = QString::fromLatin1(c.document);
        // Assigned only on request, so that a row without a bank differs from a row whose bank has
        // limits.
        if (c.bank) e.bank = kBank;
        e.received = dec(c.received);
        e.applied = dec(c.applied);
        e.changeToProduct = c.changeToProduct;
        std::vector<PaymentLine> payments;
        if (c.cashAlready) payments.push_back(payment("01", "50", "50"));
        // The entry is checked against the payments already captured and against the installation,
        // because the client code alters the outcome: 0004 accepts form 08 without a number and
        // with 9000 received, far above the bank's 500.
        const auto r = validar_linea_pago(e, payments, Installation::fixed(QString::fromLatin1(c.client)));
        if (!c.refusal) {
            // An unexpected refusal prints its text, which shows at once which check fired for the
            // row.
            EXPECT_FALSE(r.has_value()) << (r ? r->text.toStdString() : std::string());
            continue;
        }
        // The fatal assertion protects the dereferences that follow; it ends the whole test, so
        // later rows are not run after it fails.
        ASSERT_TRUE(r.has_value());
        // The full text is compared, including the trailing space of the card message and the two
        // decimals of the bank's limits, such as 500.00.
        EXPECT_EQ(r->text, s(c.refusal));
        EXPECT_EQ(r->focus, c.focus);
        EXPECT_EQ(r->title, s("Mensaje del sistema"));
        // Among the refused rows, only the second cash payment has cashAlready set, so the flag is
        // enough to pick the exclamation icon; the other refusals show the information icon.
        EXPECT_EQ(r->icon, c.cashAlready ? Dialogs::Icon::Exclamation : Dialogs::Icon::Information);
    }
}

// Leaving the amounts of the entry: the message, whether the focus stays and the amount
// to apply that follows; the pending amount is 100.
TEST(PaymentRulesTest, AmountRulesWhenLeavingTheBoxes) {
    struct Case {
        const char* what;
        // Selects which function runs. For rows that leave the received box, toApply is not passed
        // on.
        bool applied;   // leaving the amount to apply, else the amount received
        const char* received;
        const char* toApply;
        const char* message;   // nullptr: accepted
        // Compared only when there is a refusal. It is false just for an amount to apply above the
        // received one, where the amount is corrected and the cashier may move on.
        bool keepsFocus;
        // Leaving the received box proposes the smaller of received and pending: 150 gives 100,
        // and 60 gives 60. Leaving the applied box changes the amount only when it exceeds the
        // received: 80 against 50 becomes 50.
        const char* applies;   // the amount to apply after, nullptr unchanged
    };
    const Case cases[] = {
        {"received 0", false, "0", "0", "Monto incorrecto", true, nullptr},
        {"received negative", false, "-5", "0", "Monto incorrecto", true, nullptr},
        {"received above the pending", false, "150", "0", nullptr, true, "100"},
        {"received equal to the pending", false, "100", "0", nullptr, true, "100"},
        {"received below the pending", false, "60", "0", nullptr, true, "60"},
        {"applied 0", true, "100", "0", "Monto incorrecto", true, nullptr},
        {"applied above the pending", true, "200", "120", "Monto incorrecto, debe ser menor al monto pendiente", true, nullptr},
        {"applied above the received", true, "50", "80", "Monto incorrecto, debe ser menor al monto recibido", false, "50"},
        {"applied within both", true, "100", "80", nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The applied amount is held against the pending one before the received one has a say:
        // 120 with 200 received and 100 pending is refused for the pending amount and is not
        // corrected.
        const AmountAnswer a = c.applied ? leaveApplied(dec(c.toApply), dec(c.received), dec("100"))
                                         : leaveReceived(dec(c.received), dec("100"));
        EXPECT_EQ(a.refusal ? a.refusal->text : QString(), c.message ? s(c.message) : QString());
        if (a.refusal) EXPECT_EQ(a.keepsFocus, c.keepsFocus);
        EXPECT_EQ(a.applied.has_value(), c.applies != nullptr);
        // Both sides are tested first, so a mismatch in presence is reported by the line above
        // instead of dereferencing an empty value.
        if (a.applied && c.applies) EXPECT_EQ(*a.applied, dec(c.applies));
    }
}

TEST(PaymentRulesTest, EntryPresetAndControlsByFormAndClient) {
    // A fixed day keeps the test independent of the clock; the earlier line dates are derived from
    // it.
    const QDate today(2026, 3, 10);
    // The preset form depends on the client and the line's date. For 0001 a line of today starts
    // with 01 and one from two days before with 08; the permission for earlier dates unlocks the
    // list but leaves 08 preset. Client 0004 starts with 08 and the first bank even today.
    struct Preset {
        const char* client;
        QDate lineDate;
        bool earlierAllowed;
        const char* form;
        bool firstBank, formList;
    };
    const Preset presets[] = {
        {"0001", today, false, "01", false, true},
        {"0001", today.addDays(-2), false, "08", false, false},   // an earlier date locks the list
        {"0001", today.addDays(-2), true, "08", false, true},
        {"0004", today, false, "08", true, true},
    };
    for (const Preset& p : presets) {
        SCOPED_TRACE(std::string(p.client) + " " + p.lineDate.toString().toStdString());
        const EntryPreset e = presetEntry(Installation::fixed(QString::fromLatin1(p.client)), p.lineDate, today, p.earlierAllowed);
        EXPECT_EQ(e.form, QString::fromLatin1(p.form));
        EXPECT_EQ(e.firstBank, p.firstBank);
        EXPECT_EQ(e.formListEnabled, p.formList);
    }
    const Installation plain = Installation::fixed(s("0001"));
    // Client 0094 together with both deposit procedures. The pair matters, as the document length
    // below shows.
    const Installation deposits = Installation::fixed(
        s("0094"), {}, {s("USP_UPD_CAJAS_AplicarProcesoDepositoBancos"), s("USP_UPD_CAJAS_AplicarDepositoDocumentos")});
    struct Controls {
        const char* form;
        // Points at the two installations declared above, which therefore have to outlive the
        // table.
        const Installation* in;
        TransactionKind kind;
        bool bank, card, changeToProduct;
    };
    const Controls controls[] = {
        {"01", &plain, TransactionKind::ProductsAndCredits, false, false, false},
        {"01", &deposits, TransactionKind::ProductsAndCredits, true, false, false},   // 0094 keeps cash's bank
        {"02", &plain, TransactionKind::ProductsAndCredits, true, false, true},
        {"02", &plain, TransactionKind::Extraordinary, true, false, false},
        {"03", &plain, TransactionKind::ProductsAndCredits, true, true, true},
        {"04", &plain, TransactionKind::ProductsAndCredits, true, true, true},
    };
    for (const Controls& c : controls) {
        SCOPED_TRACE(c.form);
        const EntryControls e = entryControls(QString::fromLatin1(c.form), *c.in, c.kind);
        EXPECT_EQ(e.bank, c.bank);
        // The document box follows the bank box in each row, so the expected bank value serves for
        // both.
        EXPECT_EQ(e.document, c.bank);
        EXPECT_EQ(e.card, c.card);
        EXPECT_EQ(e.changeToProductEnabled, c.changeToProduct);
    }
    EXPECT_EQ(documentLength(plain), 30);
    EXPECT_EQ(documentLength(deposits), 15);
    // The client code alone does not shorten the document: 0094 without the procedures keeps 30
    // characters, and only with both present does it drop to 15.
    EXPECT_EQ(documentLength(Installation::fixed(s("0094"))), 30) << "without both deposit procedures";
}

// Each line counts by its own payment type: a mixed receipt is not totalled by the
// current line's type.
TEST(PaymentRulesTest, ReceiptTotalCountsEachLineByItsOwnPaymentType) {
    EXPECT_EQ(calcular_monto_trans({}), Decimal());
    EXPECT_EQ(calcular_monto_trans({line("100"), line("50")}), dec("150"));
    // Type 0012 counts the amortisation, here 80, and not the line's amount of 100.
    EXPECT_EQ(calcular_monto_trans({line("100", "0012", "80")}), dec("80"));
    // The 0012 line gives 80 and the 0001 line its full 50, so 130. Applying one type to both
    // lines would give 120 or 150, so a mix-up shows in the total.
    EXPECT_EQ(calcular_monto_trans({line("100", "0012", "80"), line("50", "0001", "40")}), dec("130"));
    EXPECT_EQ(calcular_monto_trans({line("50", "0001", "40"), line("100", "0012", "80")}), dec("130"))
        << "the order of the lines does not change the total";
}

TEST(PaymentRulesTest, TotalsChangeAndPendingAfterAddsAndDeletes) {
    ReceiptCapture c;
    c.cur_catransacc = {line("600"), line("350")};
    // Captures the receipt by reference and recalculates on each call, so it reflects every add
    // and delete made in between. The parts are receipt total, paid, received, change and pending.
    const auto totals = [&] {
        const PaymentTotals t = calcular_monto_pagos(c);
        return QStringList{t.receiptTotal.toString(2), t.paid.toString(2), t.received.toString(2), t.change.toString(2),
                           t.pending.toString(2)}
            .join(u'/');
    };
    // Without payments the change is 0 and not -950; the shortfall appears only once something has
    // been received.
    EXPECT_EQ(totals(), s("950.00/0.00/0.00/0.00/950.00"));
    PaymentEntry cheque;
    cheque.form = s("02");
    cheque.formName = s("Cheque");
    cheque.document = s("CH-1");
    cheque.bank = kBank;
    cheque.received = dec("400");
    cheque.applied = dec("400");
    cheque.documentDate = QDate(2026, 3, 10);
    salvar_formapago(c, cheque, false);
    // Change is received less receipt total, 400 - 950 = -550, while pending is receipt total less
    // paid, 950 - 400 = 550.
    EXPECT_EQ(totals(), s("950.00/400.00/400.00/-550.00/550.00"));
    PaymentEntry cash;
    cash.form = s("01");
    cash.bank = kBank;   // a bank left chosen is not kept for cash
    cash.received = dec("600");
    // Applies exactly the 550 still pending, so the 600 received leaves 50 of change and nothing
    // pending.
    cash.applied = dec("550");
    salvar_formapago(c, cash, false);
    EXPECT_EQ(totals(), s("950.00/950.00/1000.00/50.00/0.00"));
    // Fatal on purpose: the lines below index both payments.
    ASSERT_EQ(c.cur_formapago.size(), 2u);
    EXPECT_EQ(c.cur_formapago[0].ccodibanca + u'/' + c.cur_formapago[0].cnombbanca + u'/' + c.cur_formapago[0].cdesformpa,
              s("B1/Banco Uno/Cheque"));
    EXPECT_EQ(c.cur_formapago[0].dfechadocu, QDate(2026, 3, 10));
    EXPECT_TRUE(c.cur_formapago[1].ccodibanca.isEmpty());
    // Deleting the cheque leaves the cash and its totals: a shortfall again.
    EXPECT_TRUE(borrar_formapago(c, 0));
    // A position past the end returns false and removes nothing, which the size check after it
    // confirms.
    EXPECT_FALSE(borrar_formapago(c, 5));
    ASSERT_EQ(c.cur_formapago.size(), 1u);
    EXPECT_EQ(c.cur_formapago[0].ccodformpa, s("01"));
    EXPECT_EQ(totals(), s("950.00/550.00/600.00/-350.00/400.00"));
    EXPECT_TRUE(borrar_formapago(c, 0));
    // Removing the last payment brings back the initial totals, with the change at 0 again.
    EXPECT_EQ(totals(), s("950.00/0.00/0.00/0.00/950.00"));
}

// The apply rule per movement kind.
TEST(PaymentRulesTest, ApplyRuleByMovementKind) {
    // Deposits and exchanges need a receipt total above zero that the payments cover; a withdrawal
    // needs only the total. Change does not hinder a deposit: 1000 received with 950 applied pays
    // a receipt of 950.
    struct Case {
        const char* what;
        MovementKind kind;
        std::vector<const char*> lines;
        // A row with an empty list has no payments at all, which only the withdrawal of 100
        // survives.
        std::vector<std::pair<const char*, const char*>> payments;   // received, applied
        bool applies;
    };
    const Case cases[] = {
        {"deposit paid exactly", MovementKind::Deposit, {"100"}, {{"100", "100"}}, true},
        {"deposit with change", MovementKind::Deposit, {"950"}, {{"1000", "950"}}, true},
        {"deposit a cent short", MovementKind::Deposit, {"100"}, {{"99.99", "99.99"}}, false},
        {"deposit without payment", MovementKind::Deposit, {"100"}, {}, false},
        {"deposit without lines", MovementKind::Deposit, {}, {{"100", "100"}}, false},
        {"deposit of 0", MovementKind::Deposit, {"0"}, {{"10", "0.01"}}, false},
        {"exchange paid", MovementKind::Exchange, {"100"}, {{"100", "100"}}, true},
        {"exchange short", MovementKind::Exchange, {"100"}, {{"90", "90"}}, false},
        {"withdrawal without payment", MovementKind::Withdrawal, {"100"}, {}, true},
        {"withdrawal of 0", MovementKind::Withdrawal, {"0"}, {}, false},
        {"withdrawal without lines", MovementKind::Withdrawal, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptCapture capture;
        capture.movement = c.kind;
        for (const char* l : c.lines) capture.cur_catransacc.push_back(line(l));
        for (const auto& [received, applied] : c.payments) capture.cur_formapago.push_back(payment("02", received, applied));
        EXPECT_EQ(canApply(capture), c.applies);
        // The hand-over must yield a value exactly when canApply is true, so a caller that skips
        // the check still gets nothing from a receipt that breaks the rule.
        EXPECT_EQ(capture.handOver({}, {}, {}).has_value(), c.applies) << "the hand-over only while the rule holds";
    }
}

TEST(PaymentRulesTest, NewAndDeleteButtonRefusals) {
    const QString closed = s("La caja está cerrada por lo que no puede realizar este proceso");
    // Starts without lines or payments, so the first two expectations also prove that the closed
    // cash desk is reported ahead of the empty receipt.
    ReceiptCapture c;
    // An accepted request becomes an empty string, so it can never match one of the expected
    // messages.
    const auto text = [](const std::optional<Refusal>& r) { return r ? r->text : QString(); };
    EXPECT_EQ(text(newPaymentRefusal(true, c)), closed);
    EXPECT_EQ(text(deletePaymentRefusal(true, c)), closed);
    EXPECT_EQ(text(newPaymentRefusal(false, c)), s("No hay transacciones que pagar"));
    EXPECT_EQ(text(deletePaymentRefusal(false, c)), s("No hay formas de pago que eliminar"));
    c.cur_catransacc = {line("100")};
    EXPECT_FALSE(newPaymentRefusal(false, c).has_value());
    // Covered by the amounts received only: another form is still accepted.
    c.cur_formapago = {payment("02", "150", "60")};
    EXPECT_FALSE(newPaymentRefusal(false, c).has_value());
    // Brings the applied amounts to 60 + 40 = 100, the whole receipt, and from here a new payment
    // is refused.
    c.cur_formapago.push_back(payment("01", "40", "40"));
    EXPECT_EQ(text(newPaymentRefusal(false, c)), s("El monto del recibo ya fue pagado, debe incluir nuevas transacciones"));
    // A fully paid receipt still lets its payments be deleted; only the closed desk and an empty
    // payment list are refused here.
    EXPECT_FALSE(deletePaymentRefusal(false, c).has_value());
}

}  // namespace
