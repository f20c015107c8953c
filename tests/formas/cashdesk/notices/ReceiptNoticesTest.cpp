// The notices of a receipt around its commit, on both engines: the notice switch of each
// apply; client 0272's savings alert decided inside the transaction (at its threshold
// and just above, an opted-out member, a member without address, a withdrawal's words)
// and sent only from the outbox, a failed read rolling the whole receipt back and
// sending nothing; the e-mailed voucher registered inside the transaction, its refusals
// and its remark; client 0090's loan-cancellation notices after the success message.
#include "NoticeFakes.h"
#include "formas/cashdesk/apply/products/ProductApplyFixture.h"

#include "formas/cashdesk/notices/NoticeSwitch.h"
#include "formas/cashdesk/notices/ReceiptNotices.h"
#include "services/GlobalState.h"

namespace {

using namespace cashdesk::notices;

// Adds to the product fixture a reader for the recorded notices, a capture of loan lines and fixed
// receipt keys. Capture, header, dialogs and the database helpers come from the base class, so a
// test that loops over cases has to reset what the case before it left there.
class ReceiptNoticesTest : public ProductApplyTest {
protected:
    // Gives one text per recorded notice, its fields joined by "/": type, member, recipient, state
    // and receipt number. State E is expected for a notice that went through and F for one that
    // failed. Type and recipient break ties between rows of the same time, which keeps the order
    // steady when several are written at once.
    QStringList outcomes() {
        return rows("SELECT ctiponotif, cidasociad, cdestinat, cestado, cnumrecibo FROM canotienvi ORDER BY dfechaenvi,"
                    " ctiponotif, cdestinat");
    }
    // A capture of loan lines (only read by the notices: nothing posts them here).
    void loanLines(const QStringList& operations) {
        // Starting from an empty capture lets a loop call this once per case. Each operation
        // becomes a line of 100 while the payment stays at 150, so one line leaves 150 - 100 = 50
        // and two leave 150 - 200 = -50, the differences the voucher test expects.
        capture = {};
        for (const QString& op : operations) {
            window::TransactionLine l = window::ReceiptCapture::deskLine(QDateTime(today, QTime(10, 0)));
            l.ctipotrans = QStringLiteral("Créditos");
            l.cdocumento = op;
            l.nmontotran = Decimal(100);
            capture.cur_catransacc.push_back(l);
        }
        capture.cur_formapago = {form("01", "150", "100")};
        header.cidasociad = kMemberId;
    }
    // Fixed keys for the tests that call beforeCommit and queue themselves instead of running a
    // whole apply. The first number is the one expected in the recorded rows.
    const apply::ReceiptKeys keys{QStringLiteral("0000000041"), QStringLiteral("0000000123"), QStringLiteral("CAJ"),
                                  QDateTime(QDate(2026, 3, 10), QTime(10, 15, 30)), {}};
};

// met_cusanotica at each apply: only client 0186, only with caparametr.cusanotica, the
// server's first row; a failed call is said and answers "N".
TEST_P(ReceiptNoticesTest, NoticeSwitchOfEachApply) {
    FakeProcedure parameters{kNoticeParameters, {QStringLiteral("cusanotica")}};
    struct Case {
        const char* name;
        const char* client;
        // Whether the installation declares caparametr.cusanotica. Without it the answer must be N
        // and the server must stay uncalled, even though the fake would say S.
        bool column;
        std::vector<Cursor::Row> answer;
        bool fails;
        const char* expected;
        // Read as yes or no below: 1 expects a single call whose one argument is CAFPCAJERO, 0
        // expects none.
        int calls;
    } cases[] = {
        {"0186 with the parameter S", "018600", true, {{QStringLiteral("S")}}, false, "S", 1},
        {"0186 with N", "018600", true, {{QStringLiteral("N")}}, false, "N", 1},
        {"0186 without a row", "018600", true, {}, false, "N", 1},
        {"0186 without the column", "018600", false, {{QStringLiteral("S")}}, false, "N", 0},
        {"0186 with a failing call", "018600", true, {}, true, "N", 1},
        {"another client", "009000", true, {{QStringLiteral("S")}}, false, "N", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // One fake serves all the cases, so its log, rows and failure flag are set anew each time.
        parameters.calls.clear();
        parameters.rows = c.answer;
        parameters.fails = c.fails;
        const Installation in = Installation::fixed(QString::fromLatin1(c.client),
                                                    c.column ? QStringList{QStringLiteral("caparametr.cusanotica")} : QStringList{});
        EXPECT_EQ(noticeSwitchOfApply(conn(), in), QString::fromLatin1(c.expected));
        EXPECT_EQ(parameters.calls, c.calls ? QStringList{QStringLiteral("CAFPCAJERO")} : QStringList());
        // The failure's own text must reach the user although the result is a plain N; a missing
        // row or column gives the same N in silence.
        EXPECT_EQ(dialogs.texts(), c.fails ? QStringList{QStringLiteral("El procedimiento falló.")} : QStringList());
    }
}

// Client 0272: the alert is decided inside the transaction and sent only when the outbox
// runs, after "Transacción aplicada correctamente"; only above the threshold, never to
// an opted-out member or one without address; a refused sending warns and is recorded.
TEST_P(ReceiptNoticesTest, SavingsAlertAtItsThresholdAndOnlyAfterTheCommit) {
    // The symbol is printed right before the amount in the alert's text, so it has to match the
    // expected calls.
    exec("UPDATE comoneda SET csigmoneda = '¢' WHERE ccodmoneda = '001'");
    // The comparison is strict: an amount of 100 sends nothing and 100.01 sends the alert.
    exec("UPDATE crparametr SET nmontalert = 100");
    FakeProcedure alert{kAlertProcedure, {QStringLiteral("resultado")}, {{QStringLiteral("S")}}};
    auto d = desk();
    d.installation = Installation::fixed(QStringLiteral("027200"), {QStringLiteral("asmaestras.cemailasoc")});
    const QString company = globals().vpbc_nomempresa;
    globalsForUpdate().vpbc_nomempresa = QStringLiteral("Asociación Solidaria");
    // The call expected for a deposit, as the fake joins it: company, subject, member, text and
    // remark. The amount has two decimals and grouped thousands, so 1234.5 must arrive as
    // 1,234.50.
    const QString deposit = QStringLiteral("Asociación Solidaria/Movimiento de Ahorro/1-0101-0101/le informa que se ha efectuado"
                                           " un depósito de su Ahorro navideño por un monto de ¢%1/Cuota de marzo");
    struct Case {
        const char* name;
        const char* amount;
        bool isDeposit;
        const char* email;
        bool optedOut;
        // The call itself succeeds but its row says N instead of S. That must count as a failed
        // sending, just as an error would.
        bool refused;
        QString call;   // empty: no alert
    } cases[] = {
        {"at the threshold", "100", true, "luis@socios.test", false, false, {}},
        {"one cent above", "100.01", true, "luis@socios.test", false, false, deposit.arg(QStringLiteral("100.01"))},
        {"thousands grouped", "1234.5", true, "luis@socios.test", false, false, deposit.arg(QStringLiteral("1,234.50"))},
        {"a withdrawal", "150", false, "luis@socios.test", false, false,
         QStringLiteral("Asociación Solidaria/Movimiento de Ahorro/1-0101-0101/le informa que se ha efectuado un retiro de su"
                        " Ahorro navideño por un monto de ¢150.00/Cuota de marzo")},
        {"opted out", "500", true, "luis@socios.test", true, false, {}},
        {"no address", "500", true, "", false, false, {}},
        {"the server does not confirm", "500", true, "luis@socios.test", false, true, deposit.arg(QStringLiteral("500.00"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case applies a receipt, so its recorded notices, the opt-out and the product's
        // balance are put back first. The withdrawal of 150 then starts from 1000 whatever the
        // deposits before it added.
        exec("DELETE FROM canotienvi");
        exec("DELETE FROM asnocorreo");
        exec("UPDATE dededucaso SET nmtoprinci = 1000 WHERE ccoddeducc = '0005'");
        exec("UPDATE asmaestras SET cemailasoc = ? WHERE cidasociad = ?", {QString::fromLatin1(c.email), kMemberId});
        if (c.optedOut) exec("INSERT INTO asnocorreo (cidasociad) VALUES (?)", {kMemberId});
        alert.calls.clear();
        alert.rows = {{c.refused ? QStringLiteral("N") : QStringLiteral("S")}};
        clearReceipts();
        capture = {};
        const auto line = productLine("0005", c.isDeposit ? "0101" : "0102", c.amount, c.amount);
        // The local text called deposit hides the fixture's method of that name, hence this->. The
        // payment is made equal to the line, so the deposit leaves no difference.
        if (c.isDeposit) this->deposit({line}, {form("01", line.nmontotran.toString(2), line.nmontotran.toString(2))});
        else withdrawal({line});
        // The blanks around the remark must be gone in the call, which is expected to end in
        // "Cuota de marzo".
        header.observaciones = QStringLiteral(" Cuota de marzo ");
        applied = true;
        dialogs.clear();
        apply::CashTransactionApply a(conn(), d);
        apply::ApplyResult r = a.run(capture, header);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // run has already decided on the alert and finished the receipt, but the sending still
        // waits in the result until afterCommit carries it out. Checking the log between the two
        // calls is what proves this order.
        EXPECT_TRUE(alert.calls.isEmpty()) << "nothing is sent before the outbox runs";
        a.afterCommit(r);
        EXPECT_EQ(alert.calls, c.call.isEmpty() ? QStringList() : QStringList{c.call});
        // The success message comes first even when the server refuses, because a failed alert
        // does not undo the receipt; the warning follows as a second message.
        QStringList shown{QStringLiteral("Transacción aplicada correctamente")};
        if (c.refused)
            shown << QStringLiteral("Se presentó una inconsistencia al enviar el correo electrónico al asociado\n"
                                    "El servidor no confirmó el envío.");
        EXPECT_EQ(dialogs.texts(), shown);
        const QString state = c.refused ? QStringLiteral("F") : QStringLiteral("E");
        // A case without an alert must leave no row at all, rather than one marked as failed.
        EXPECT_EQ(outcomes(), c.call.isEmpty() ? QStringList()
                                               : QStringList{QStringLiteral("ALERTA/1-0101-0101/luis@socios.test/%1/%2")
                                                                 .arg(state, r.numerorecibo)});
    }
    globalsForUpdate().vpbc_nomempresa = company;
}

// A failed read of the alert's decision rolls the whole receipt back with its message,
// and nothing is queued or sent.
TEST_P(ReceiptNoticesTest, AlertThatCannotBeDecidedRollsTheReceiptBack) {
    exec("UPDATE asmaestras SET cemailasoc = 'luis@socios.test'");
    // With the opt-out table gone, the query that needs it fails, which gives the database error
    // this test is about.
    exec("DROP TABLE asnocorreo");
    FakeProcedure alert{kAlertProcedure, {QStringLiteral("resultado")}, {{QStringLiteral("S")}}};
    auto d = desk();
    d.installation = Installation::fixed(QStringLiteral("027200"), {QStringLiteral("asmaestras.cemailasoc")});
    const auto line = productLine("0005", "0101", "500", "500");
    deposit({line}, {form("01", "500", "500")});
    // Taken after the DROP and before the run, so a difference can come only from what the receipt
    // left behind.
    const QString before = testdb::snapshot(conn());
    const apply::ApplyResult r = run(d);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Se presentó una inconsistencia al momento de obtener el email del asociado");
    // A refused receipt must not hand over any queued notice, or running its outbox would tell the
    // member of a movement that was rolled back.
    EXPECT_TRUE(r.outbox.empty());
    EXPECT_TRUE(alert.calls.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(capture.cur_catransacc.size(), 1u) << "the capture stays for another try";
}

// The voucher: called only for a loan of a listed line when the settings send vouchers,
// with its thirteen values in order; "S" with a message and a failed call refuse with the
// message, a line break and "No se aplicó la transacción."; a remark waits for the
// outbox.
TEST_P(ReceiptNoticesTest, VoucherRegisteredInsideTheTransaction) {
    exec("UPDATE asmaestras SET cemailasoc = 'luis@socios.test' WHERE cidasociad = ?", {kMemberId});
    addLine("L01", "Vivienda");
    addLine("L02", "Personal");
    // Listing L01 and leaving L02 out makes OP1 a loan that calls for a voucher and OP2 one that
    // does not.
    exec("INSERT INTO caparlinot (ccodigolin) VALUES ('L01')");
    exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin) VALUES ('OP1', ?, 'L01'), ('OP2', ?, 'L02')",
         {kMemberId, kMemberId});
    // The first answer column carries S for a refusal and the second its message. An S refuses
    // only together with a message, while a message beside N is just a remark to show later.
    FakeProcedure voucher{kVoucherProcedure, {QStringLiteral("cprodujoin"), QStringLiteral("cmensajeus")}};
    auto d = desk();
    d.installation = Installation::fixed(QString(), {QStringLiteral("asmaestras.cemailasoc")});
    d.switches.prp_cenvcorreo = QStringLiteral("S");
    const QString notApplied = QStringLiteral("\nNo se aplicó la transacción.");
    // Two cases make the call fail and still expect success: the loan of an unlisted line and the
    // vouchers switched off. A call made there by mistake would refuse the receipt and so be
    // noticed. The first case puts OP2 before OP1 to show that one listed loan anywhere in the
    // receipt is enough, and that it gets a single voucher.
    struct Case {
        const char* name;
        QStringList operations;
        const char* sends;
        std::vector<Cursor::Row> answer;
        bool fails;
        bool ok;
        QString message;
        QStringList shownAfter;
    } cases[] = {
        {"registered", {"OP2", "OP1"}, "S", {{QStringLiteral("N"), QString()}}, false, true, {}, {}},
        {"with a remark", {"OP1"}, "S", {{QStringLiteral("N"), QStringLiteral("Comprobante en cola de envío")}}, false, true,
         {}, {QStringLiteral("Comprobante en cola de envío")}},
        {"no answer row", {"OP1"}, "S", {}, false, true, {}, {}},
        {"refused", {"OP1"}, "S", {{QStringLiteral("S"), QStringLiteral("Correo del asociado no válido")}}, false, false,
         QStringLiteral("Correo del asociado no válido") + notApplied, {}},
        {"S without a message goes on", {"OP1"}, "S", {{QStringLiteral("S"), QString()}}, false, true, {}, {}},
        {"the call fails", {"OP1"}, "S", {}, true, false,
         QStringLiteral("Se produjo una inconsistencia al enviar el comprobante de pago al asociado.") + notApplied, {}},
        {"a loan of a line not listed", {"OP2"}, "S", {}, true, true, {}, {}},
        {"vouchers not sent", {"OP1"}, "N", {}, true, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM canotienvi");
        voucher.calls.clear();
        voucher.rows = c.answer;
        voucher.fails = c.fails;
        d.switches.prp_cenvcorreo = QString::fromLatin1(c.sends);
        loanLines(c.operations);
        dialogs.clear();
        // A new object for each case, since it carries what beforeCommit found out over to queue
        // and must not bring along the voucher of the case before.
        ReceiptNotices n;
        NoticeRefusal refused;
        Transaction tx(conn());
        const bool ok = n.beforeCommit(conn(), d, capture, header, keys, {}, &refused);
        // Undone even when beforeCommit succeeded. The notice row read at the end must therefore
        // have been written by queue or by the outbox, as one written inside this transaction
        // would be gone.
        tx.rollback();
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(refused.message, c.message);
        if (!ok) {
            EXPECT_EQ(refused.icon, 16);
        }
        const bool called = QString::fromLatin1(c.sends) == u"S" && c.operations.contains(QStringLiteral("OP1"));
        // The text is written for two lines and adjusted for one. The total goes from 200.00 to
        // 100.00, and the last value, payment less total, from 150 - 200 = -50.00 to 150 - 100 =
        // 50.00. The total covers the unlisted OP2 as well, not just the loan that calls for the
        // voucher.
        EXPECT_EQ(voucher.calls,
                  called ? QStringList{QStringLiteral("0000000041//1-0101-0101/ANA/luis@socios.test/200.00/0000000123/CAJ/9001//"
                                                      "001/150.00/-50.00")
                                           .replace(QStringLiteral("200.00"),
                                                    c.operations.size() == 2 ? QStringLiteral("200.00") : QStringLiteral("100.00"))
                                           .replace(QStringLiteral("-50.00"),
                                                    c.operations.size() == 2 ? QStringLiteral("-50.00") : QStringLiteral("50.00"))}
                         : QStringList());
        EXPECT_TRUE(dialogs.empty()) << "nothing is shown inside the transaction";
        // A refused receipt would not be committed, so nothing is queued for it.
        if (!ok) continue;
        apply::ApplyResult r;
        n.queue(conn(), d, keys, r);
        // The items are run by hand here, in place of afterCommit. Each must return an empty text,
        // also in the case where a remark is shown.
        for (auto& item : r.outbox) EXPECT_EQ(item(), QString());
        EXPECT_EQ(dialogs.texts(), c.shownAfter);
        // The state is E for each voucher that was not refused, including the cases where the
        // server gave no row or an S without a message.
        EXPECT_EQ(outcomes(), called ? QStringList{"COMPROBANTE/1-0101-0101/luis@socios.test/E/0000000041"} : QStringList());
    }
}

// Client 0031's voucher address before the transaction: the one chosen for the receipt,
// else the member's; with none, Yes to entering one ends the click; with one, No to
// sending there ends it; a receipt without a listed loan asks nothing.
TEST_P(ReceiptNoticesTest, VoucherAddressAskedOfClient0031) {
    addLine("L01", "Vivienda");
    exec("INSERT INTO caparlinot (ccodigolin) VALUES ('L01')");
    exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin) VALUES ('OP1', ?, 'L01'), ('OP2', ?, 'L02')",
         {kMemberId, kMemberId});
    const Installation in = Installation::fixed(QStringLiteral("003100"), {QStringLiteral("asmaestras.cemailasoc")});
    // Yes has opposite effects here. With an address it confirms the sending and the click goes
    // on; with none it means the user wants to enter one, so the click ends to let them do it. The
    // same answer is given to whichever question is asked.
    struct Case {
        const char* name;
        const char* operation;
        const char* chosen;
        const char* members;
        bool answer;
        bool goesOn;
        const char* address;
        QStringList asked;
    } cases[] = {
        {"chosen for the receipt, confirmed", "OP1", "ana@socios.test", "luis@socios.test", true, true, "ana@socios.test",
         {sendToQuestion(QStringLiteral("ana@socios.test"))}},
        {"the member's, declined", "OP1", "", "luis@socios.test", false, false, "", {sendToQuestion(QStringLiteral("luis@socios.test"))}},
        {"none: Yes to enter one ends the click", "OP1", "", "", true, false, "", {noAddressQuestion()}},
        {"none: No goes on without", "OP1", "", "", false, true, "", {noAddressQuestion()}},
        {"an unusable address counts as none", "OP1", "", "luis@", false, true, "", {noAddressQuestion()}},
        {"no listed loan", "OP2", "", "luis@socios.test", true, true, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE asmaestras SET cemailasoc = ? WHERE cidasociad = ?", {QString::fromLatin1(c.members), kMemberId});
        loanLines({QString::fromLatin1(c.operation)});
        QStringList asked;
        // Goes in as the address chosen for the receipt and comes out as the one to use. With
        // nothing chosen and only "luis@" on the member, which lacks a domain, the question for a
        // missing address is asked and a No leaves this empty.
        QString address = QString::fromLatin1(c.chosen);
        EXPECT_EQ(askVoucherAddress(conn(), in, capture.cur_catransacc, kMemberId,
                                    [&](const QString& q) {
                                        asked << q;
                                        return c.answer;
                                    },
                                    &address),
                  c.goesOn);
        // Comparing the whole list also shows that no second question follows the first.
        EXPECT_EQ(asked, c.asked);
        // When the click ends there is no receipt to send a voucher for, so the address left
        // behind is not checked.
        if (c.goesOn) {
            EXPECT_EQ(address, QString::fromLatin1(c.address));
        }
    }
}

// Client 0090: one cancellation notice per credit line (two lines of one loan give two),
// after the success message; the first failure is said, recorded and ends the notices.
TEST_P(ReceiptNoticesTest, CancellationNoticesAfterTheSuccessMessage) {
    // Keeps the name registered and holds the call log; each case below puts its own handler under
    // that name.
    FakeProcedure notify{kCancellationProcedure, {}};
    const QString sent = cancellationSentMessage(), failed = cancellationFailedMessage();
    const QString success = QStringLiteral("Transacción aplicada correctamente");
    struct Case {
        const char* name;
        const char* client;
        bool enabled;
        // Whether the installation declares the procedure. When it does not, no notice may be
        // tried, even though the catalog holds a handler for it.
        bool procedure;
        const char* member;
        int failAt;   // the call that fails, 0 none
        QStringList calls, shown, outcomes;
    } cases[] = {
        {"two lines of one loan and another", "009000", true, true, "1-0101-0101", 0,
         {"1-0101-0101/OP1", "1-0101-0101/OP1", "1-0101-0101/OP2"},
         {success, sent, sent, sent},
         {"CANCELACION/1-0101-0101/OP1/E/0000000041", "CANCELACION/1-0101-0101/OP1/E/0000000041",
          "CANCELACION/1-0101-0101/OP2/E/0000000041"}},
        {"the second fails", "009000", true, true, "1-0101-0101", 2, {"1-0101-0101/OP1", "1-0101-0101/OP1"},
         {success, sent, failed},
         {"CANCELACION/1-0101-0101/OP1/E/0000000041", "CANCELACION/1-0101-0101/OP1/F/0000000041"}},
        {"notices not enabled", "009000", false, true, "1-0101-0101", 0, {}, {success}, {}},
        {"no member chosen", "009000", true, true, "", 0, {}, {success}, {}},
        {"another client", "018600", true, true, "1-0101-0101", 0, {}, {success}, {}},
        {"no procedure", "009000", true, false, "1-0101-0101", 0, {}, {success}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM canotienvi");
        notify.calls.clear();
        auto d = desk();
        d.installation = Installation::fixed(QString::fromLatin1(c.client), {},
                                             c.procedure ? QStringList{QString::fromLatin1(kCancellationProcedure)} : QStringList{});
        d.switches.prp_notificacionhabilitada = c.enabled;
        loanLines({QStringLiteral("OP1"), QStringLiteral("OP1"), QStringLiteral("OP2")});
        // Has to come after loanLines, which writes the usual member into the header and would
        // undo the empty one of "no member chosen".
        header.cidasociad = QString::fromLatin1(c.member);
        apply::CashTransactionApply a(conn(), d);
        NoticeRefusal refused;
        // This has to be the apply's own notices object and not a separate one, because queue
        // builds the outbox from what beforeCommit noted in it.
        ASSERT_TRUE(a.notices().beforeCommit(conn(), d, capture, header, keys, {}, &refused));
        apply::ApplyResult r;
        // run is not called, as the loan lines are not meant to be posted; the result is filled by
        // hand so that afterCommit sees a receipt that succeeded.
        r.ok = true;
        r.numerorecibo = keys.numerorecibo;
        a.notices().queue(conn(), d, keys, r);
        int calls = 0;
        // Takes the place of the fake's own handler, whose fails flag would fail every call and
        // not just the second. It writes no rows, so a sending is judged by the returned value
        // alone.
        ServerCatalog::instance().addProcedure(notify.name, [&](const ServerCall& call) {
            notify.calls << call.args.at(0).toString() + u'/' + call.args.at(1).toString();
            // The count starts at 1, so a failAt of 0 matches no call. With 2, the first call
            // gives 1 != 2 and succeeds, the second gives 2 != 2 and fails, and the third line is
            // not tried.
            return ++calls != c.failAt;
        });
        dialogs.clear();
        // The keys hold receipt 41, while the text expected back is 42, padded with blanks on the
        // left.
        EXPECT_EQ(a.afterCommit(r), "         42");
        EXPECT_EQ(notify.calls, c.calls);
        EXPECT_EQ(dialogs.texts(), c.shown);
        // A line passed over after a failure leaves no row. When the second call fails there is an
        // E and an F for OP1 and nothing for OP2.
        EXPECT_EQ(outcomes(), c.outcomes);
    }
}

// Parameterized tests run only once their suite is instantiated with values, so without this line
// the tests above would be compiled but not run.
VELNOR_DB_TEST_SUITE(ReceiptNoticesTest);

}  // namespace
