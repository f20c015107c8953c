// The pieces of the apply on their own: the exchange rate of an account, the invoice
// cancellation of a concept that pays invoices, a concept without a consecutive, and the
// capture's helpers (cost centres, expense concepts, change sent to a product).
#include "ApplyFixture.h"

#include "formas/cashdesk/apply/CaptureHelpers.h"
#include "formas/cashdesk/apply/ReceiptNumbers.h"

namespace {

// Calls the apply's building blocks directly and, where a block shows only through a receipt, runs
// one and reads the rows it left. ApplyTest supplies the seeded desk, capture and header. The
// rate, cost-centre and change tests work on the helpers with a connection, while the invoice,
// consecutive and mail tests go through CashTransactionApply. The refused consecutive and the
// failed holding are checked with a snapshot of the database taken before the call and compared
// after it.
class ApplyParts : public ApplyTest {};

// tipo_cambio answers a failure as a negative rate: -1 for an account the book does not hold, -2
// for a currency without a rate today. The local currency answers 1 although its account is
// unknown.
TEST_P(ApplyParts, ExchangeRateByCurrencyAccountAndClient) {
    // Dated yesterday, so currency 003 has a rate but none for today, and the old one must not be
    // carried over.
    exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES ('003', ?, 7.10, 7.20)",
         {at(today.addDays(-1))});
    // The range in lower case must be read as P and G: client 0044 takes the selling rate, 3.50,
    // on 2-99 and the buying rate, 3.33, on 5-99.
    exec("INSERT INTO cocatalogo (ccuentacon, crangocont) VALUES ('2-99', 'p'), ('5-99', 'g')");
    struct Case {
        const char* name;
        const char* client;
        const char* currency;
        const char* account;
        const char* rate;
    };
    const Case cases[] = {
        {"local currency, no rate nor account needed", "", "001", "no-such", "1"},
        {"foreign, any account: buying", "", "002", "2-99", "3.33"},
        {"0044 liabilities: selling", "004401", "002", "2-99", "3.5"},
        {"0044 expenses (lower case): buying", "004401", "002", "5-99", "3.33"},
        {"0082 assets: buying", "008201", "002", "1-11", "3.33"},
        {"no rate today", "", "003", "1-11", "-2"},
        {"account not in the chart", "", "002", "no-such", "-1"},
    };
    apply::AccountBook accounts;
    QString error;
    // The book is loaded once with the accounts the cases need; no-such stays out of it and gets
    // -1.
    ASSERT_TRUE(accounts.load(conn(), {QStringLiteral("2-99"), QStringLiteral("5-99"), QStringLiteral("1-11")}, &error));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new RateBook for each case, since the rule that picks buying or selling depends on the
        // client it is built with.
        apply::RateBook rates(conn(), Installation::fixed(QString::fromLatin1(c.client)), today);
        QString why;
        EXPECT_EQ(rates.tipo_cambio(QString::fromLatin1(c.currency), QString::fromLatin1(c.account), accounts, &why)
                      .toPlainString(),
                  c.rate);
    }
}

TEST_P(ApplyParts, ConceptPayingInvoicesCancelsThem) {
    exec("INSERT INTO fcparamete (ccancelaci) VALUES ('00000000000000000009')");
    exec("INSERT INTO fcfactura (cfactura, cestado) VALUES ('F1', 'P'), ('F2', 'P'), ('F3', 'P')");
    auto line = conceptLine("C001", "30.00");
    // With F the concept's line pays the invoices listed in cur_fcfactura, here 10 and 20 for a
    // line of 30.00.
    line.cfactoreos = QStringLiteral("F");
    deposit({line}, {form("01", "30.00", "30.00")});
    capture.cur_fcfactura = {{QStringLiteral("F1"), {}, QStringLiteral("FU1"), {}, Decimal(10)},
                             {QStringLiteral("F2"), {}, QStringLiteral("FU1"), {}, Decimal(20)}};
    const auto r = run(desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The cancellation takes the stored number, 9, and leaves 10 for the next, with the leading
    // zeros kept.
    EXPECT_EQ(text("SELECT ccancelaci FROM fcparamete"), "00000000000000000010");
    // Both invoices carry FU1 and share one cancellation row; F3 is not in the capture, so it
    // stays P without a number.
    EXPECT_EQ(rows("SELECT cfuentefac, ccancelaci, cprocesado, canulado, ccodigocaj, cnumrecibo FROM fccancefac"),
              QStringList{"FU1/00000000000000000009/S/N/001/0000000041"});
    EXPECT_EQ(rows("SELECT cfactura, cestado, ccancelaci FROM fcfactura ORDER BY cfactura"),
              (QStringList{"F1/C/00000000000000000009", "F2/C/00000000000000000009", "F3/P/"}));
}

TEST_P(ApplyParts, ConceptWithoutAConsecutiveIsRefused) {
    // The concept leaves the counter it was seeded with for one named nConsecu99, which gives no
    // number.
    exec("UPDATE caconcextr SET cnormaglob = 'N', cnumeconse = 'nConsecu99' WHERE ccodconcep = 'C001'");
    deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
    const QString before = testdb::snapshot(conn());
    const auto r = run(desk());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, apply::CashTransactionApply::noConsecutiveMessage(QStringLiteral("C001")));
    // The counters are part of the comparison, so a number used up by the refused receipt would
    // show here.
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

TEST_P(ApplyParts, CostCentresAndTheirExpenseConcepts) {
    // The rows go in as C2, C1, C3, so the expected order can come only from sorting by
    // description.
    exec("INSERT INTO cocentcost (ccodcentro, cdescentro) VALUES ('C2', 'Administración'), ('C1', 'Ventas'), ('C3', 'Bodega')");
    exec("INSERT INTO cocongasto (cconcgasto, cdescgasto) VALUES ('G1', 'Papelería'), ('G2', 'Limpieza')");
    exec("INSERT INTO cocentxgas (ccodcentro, cconcgasto, ccuentacon) VALUES ('C2', 'G1', '5-01'), ('C2', 'G2', '5-02')");
    QStringList centres;
    for (const auto& i : apply::cargar_centros(conn())) centres << i.description + u'/' + i.code;
    EXPECT_EQ(centres, (QStringList{"Administración/C2", "Bodega/C3", "Ventas/C1"}));
    bool enabled = false;
    QStringList expenses;
    for (const auto& i : apply::cargar_gastos(conn(), QStringLiteral("C2"), &enabled))
        expenses << i.description + u'/' + i.code + u'/' + i.account;
    EXPECT_TRUE(enabled);
    EXPECT_EQ(expenses, (QStringList{"Limpieza/G2/5-02", "Papelería/G1/5-01"}));
    EXPECT_TRUE(apply::cargar_gastos(conn(), QStringLiteral("C3"), &enabled).empty()) << "a centre without concepts";
    EXPECT_TRUE(apply::cargar_gastos(conn(), QString(), &enabled).empty());
    // C2 left the flag true, so false here means a later call wrote it and not that it kept its
    // first value.
    EXPECT_FALSE(enabled);
}

TEST_P(ApplyParts, ChangeSentToTheMembersChangeProduct) {
    addProduct("V01", "Ahorro vuelto");
    addMovementType("DV", "Depósito de vuelto");
    // 120 received and 100 applied leave 20 of change; applied is then raised to 120 for the case
    // without change.
    apply::ChangeToProduct ch{kMemberId, QStringLiteral("001"), QStringLiteral("ANA"), today, QStringLiteral("V01"),
                              QStringLiteral("DV"), Decimal(120), Decimal(100)};
    // No change: nothing at all.
    ch.applied = Decimal(120);
    EXPECT_EQ(apply::vuelto_producto(conn(), ch, &capture), apply::ChangeOutcome::NoChange);
    ch.applied = Decimal(100);
    // No holding yet: "001" created at once, the line's balance is the change.
    EXPECT_EQ(apply::vuelto_producto(conn(), ch, &capture), apply::ChangeOutcome::Added);
    EXPECT_EQ(rows("SELECT cnumdeducc, nmtocuotas, cdescripci, cpagocuota FROM dededucaso WHERE cidasociad = ?", {kMemberId}),
              QStringList{"001/0.01/Caja 001. Por vuelto/N"});
    ASSERT_EQ(capture.cur_catransacc.size(), 1u);
    const auto& line = capture.cur_catransacc.front();
    EXPECT_EQ(line.ctipotrans, "Productos");
    EXPECT_EQ(line.cdocumento, "001");
    EXPECT_EQ(line.nmontotran, Decimal(20));
    EXPECT_EQ(line.nsaldoactu, Decimal(20));
    EXPECT_EQ(line.cdesproduc + u'/' + line.cdesconcep, "Ahorro vuelto/Depósito de vuelto");
    // A holding with a balance: no second holding, the balance grows by the change.
    exec("UPDATE dededucaso SET nmtoprinci = 50 WHERE cidasociad = ?", {kMemberId});
    // The stored 50 and the change of 20 make the 70 expected below; a second holding would have
    // started again from 20.
    EXPECT_EQ(apply::vuelto_producto(conn(), ch, &capture), apply::ChangeOutcome::Added);
    EXPECT_EQ(number("SELECT COUNT(*) FROM dededucaso WHERE cidasociad = ?", {kMemberId}), 1);
    EXPECT_EQ(capture.cur_catransacc.back().nsaldoactu, Decimal(70));
    // No change product among the parameters: said so, no line.
    ch.ccodmovimi.clear();
    // Without a movement code there is nothing to post the change as, so the lines stay at the two
    // added before.
    EXPECT_EQ(apply::vuelto_producto(conn(), ch, &capture), apply::ChangeOutcome::NotDefined);
    EXPECT_EQ(dialogs.last().text, apply::noChangeProductMessage());
    EXPECT_EQ(capture.cur_catransacc.size(), 2u);
}

TEST_P(ApplyParts, ChangeToProductWhoseReadFailsSaysSoAndAddsNothing) {
    ForwardingConnection failing(conn());
    // A failed read must not pass for a member without a holding, or a second holding could be
    // opened.
    failing.failing = QRegularExpression(QStringLiteral("FROM dededucaso"));
    apply::ChangeToProduct ch{kMemberId, QStringLiteral("001"), QStringLiteral("ANA"), today, QStringLiteral("V01"),
                              QStringLiteral("DV"), Decimal(120), Decimal(100)};
    EXPECT_EQ(apply::vuelto_producto(failing, ch, &capture), apply::ChangeOutcome::Failed);
    EXPECT_FALSE(dialogs.empty());
    EXPECT_TRUE(capture.cur_catransacc.empty());
}

// The change product's holding is the only row the capture writes: in a transaction of
// its own with the audit line "1" naming it; a failed insert leaves neither behind, and
// the form of payment stays unsaved.
TEST_P(ApplyParts, ChangeProductHoldingIsWrittenAloneWithItsAuditLine) {
    addProduct("V01", "Ahorro vuelto");
    addMovementType("DV", "Depósito de vuelto");
    apply::ChangeToProduct ch{kMemberId, QStringLiteral("001"), QStringLiteral("ANA"), today, QStringLiteral("V01"),
                              QStringLiteral("DV"), Decimal(120), Decimal(100)};
    // Taken after the product and the movement type exist, so what differs later is the work of
    // vuelto_producto alone.
    const QString before = testdb::snapshot(conn());
    {
        ForwardingConnection failing(conn());
        failing.failing = QRegularExpression(QStringLiteral("INSERT INTO dededucaso"));
        EXPECT_EQ(apply::vuelto_producto(failing, ch, &capture), apply::ChangeOutcome::Failed);
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Error"));
        EXPECT_TRUE(capture.cur_catransacc.empty());
        EXPECT_EQ(testdb::snapshot(conn()), before) << "nothing is left of the failed holding";
    }
    EXPECT_EQ(apply::vuelto_producto(conn(), ch, &capture), apply::ChangeOutcome::Added);
    // The holding's own transaction must be closed by now, so that it does not run on into the
    // receipt's.
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(rows("SELECT caccioneje, cdetallesi, cformasist FROM gebitacora WHERE caccioneje = '1'"),
              QStringList{"1/V01-001 Caja 001. Por vuelto/cafpcajero"});
    // Without the holding and its audit line the database is as it was.
    exec("DELETE FROM dededucaso WHERE cidasociad = ?", {kMemberId});
    exec("DELETE FROM gebitacora WHERE caccioneje = '1'");
    // Equal again once those two rows are gone, which shows that no third row was written.
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // The change line is a plain capture line of the desk.
    ASSERT_EQ(capture.cur_catransacc.size(), 1u);
    EXPECT_EQ(capture.cur_catransacc.front().origen, QStringLiteral("CA"));
    EXPECT_EQ(capture.cur_catransacc.front().nconstrans, 0);
}

// Client 0031: the receipt is e-mailed only to a valid address, stored or typed.
TEST_P(ApplyParts, ReceiptMailKeepsOnlyAValidAddress) {
    exec("INSERT INTO asmaestras (cidasociad, cemailasoc) VALUES (?, '')", {kMemberId});
    struct Case {
        const char* name;
        const char* stored;
        // The last answer confirms the apply; those before it are about the mail. The malformed
        // stored address has one answer because no mail question is asked for it.
        std::vector<bool> answers;            // the Yes/No questions in order
        std::vector<const char*> typed;       // the prompt's answers, nullptr cancels
        bool mailed;
        const char* address;
    };
    const Case cases[] = {
        {"stored, confirmed", "ana@correo.cr", {true, true}, {}, true, "ana@correo.cr"},
        {"stored, declined", "ana@correo.cr", {false, true}, {}, false, ""},
        {"stored but malformed: not offered", "ana@@correo", {true}, {}, false, ""},
        {"typed: a header split refused, then a valid one", "", {true, true, true},
         {"x@y.cr\r\nBcc: otro@z.cr", "luis@correo.cr"}, true, "luis@correo.cr"},
        {"typed, prompt cancelled", "", {true, true}, {nullptr}, false, ""},
        {"no address wanted", "", {false, true}, {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE asmaestras SET cemailasoc = ?", {QString::fromLatin1(c.stored)});
        capture = {};
        deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
        auto d = desk();
        d.installation = Installation::fixed(QStringLiteral("003101"), {QStringLiteral("asmaestras.cemailasoc")});
        apply::ApplyQuestions q;
        size_t asked = 0, prompted = 0;
        // Answers are taken in order, and a question past the list gets yes; the count at the end
        // shows that none of the listed ones was left unasked.
        q.confirm = [&](const QString&) { return asked < c.answers.size() ? bool(c.answers[asked++]) : true; };
        q.askText = [&](const QString& prompt, const QString& title) -> std::optional<QString> {
            EXPECT_EQ(prompt + u'/' + title, "Digite el correo electrónico/Cajas");
            // A nullptr or an exhausted list cancels the prompt.
            if (prompted >= c.typed.size() || !c.typed[prompted]) return std::nullopt;
            return QString::fromLatin1(c.typed[prompted++]);
        };
        apply::CashTransactionApply a(conn(), d, q);
        ASSERT_TRUE(a.prepare(capture, header));
        applied = true;
        const auto r = a.run(capture, header);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.mailReceipt, c.mailed);
        EXPECT_EQ(r.mailAddress, c.address);
        EXPECT_EQ(asked, c.answers.size());
    }
}

VELNOR_DB_TEST_SUITE(ApplyParts);

}  // namespace
