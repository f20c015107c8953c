// The lines page's processes: the refusals of its buttons in order, the receipt's debit
// notes deleted for this desk only, client 0044's provisional discount payment reversed
// whole or not at all, and the annulment of a provisional journal entry.
#include "formas/cashdesk/window/WindowFixture.h"

#include "ScriptedDialogs.h"
#include "db/DataSession.h"
#include "formas/accounting/entries/EntryAnnulment.h"
#include "formas/cashdesk/capture/linespage/LinesPageRules.h"
#include "formas/cashdesk/capture/linespage/ProvisionalDiscountReversal.h"
#include "formas/cashdesk/capture/linespage/ReceiptDebitNotes.h"
#include "formas/cashdesk/capture/CaptureRecords.h"

#include <QRegularExpression>

using namespace cashdesk::capture::linespage;

namespace {

// Runs the button rules on plain facts and in-memory cursors, and runs the deletions, the reversal
// and the annulment on tables the LinesPageDb fixture fills. A rule answers with its result, a
// dialog text and sometimes the field to focus, so the tests read these together. A provisional
// payment links the two halves: provisionalPayment builds it from cursors, while
// reverseProvisionalPayment here receives one filled by hand. Failures are provoked by
// FailingConnection, which matches SQL against a regular expression, and are judged by comparing
// snapshots of the database.
TEST(LinesPageRules, NewLineRefusalsInOrder) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    NewLineFacts ok;
    ok.memberId = QStringLiteral("M1");
    ok.clientName = QStringLiteral("Ana");
    ok.receiptNumber = QStringLiteral("0000000001");
    // Each case spoils a complete set of facts through change. A null message means that no dialog
    // may appear, and an empty focus means that the answer names no field.
    struct Case {
        const char* name;
        std::function<void(NewLineFacts&)> change;
        NewLine what;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"a closed desk first, whatever else is missing",
         [](NewLineFacts& f) {
             // Three refusals apply at once, so the message that appears shows which check runs
             // first.
             f.closed = true;
             f.arrearsRefused = true;
             f.memberId.clear();
         },
         NewLine::Refused, "La caja está cerrada por lo que no se pueden realizar transacciones", ""},
        {"arrears without the right, before the member id",
         [](NewLineFacts& f) {
             f.arrearsRefused = true;
             f.memberId.clear();
         },
         NewLine::Refused, "El cliente posee creditos atrasados y \nusted no está autorizado para realizar\n", ""},
        {"products and credits need the member", [](NewLineFacts& f) { f.memberId = QStringLiteral("  "); }, NewLine::Refused,
         "Debe incluir el código del asociado", "Txtcidasociad"},
        {"the other kinds need the client's name",
         [](NewLineFacts& f) {
             // The member id is blank as well, yet the refusal is about the name: outside products
             // and credits the member is not required.
             f.productsAndCredits = false;
             f.memberId.clear();
             f.clientName.clear();
         },
         NewLine::Refused, "Debe incluir el nombre de quién realiza la transacción", "txtcnombre"},
        {"pending charges before the receipt number",
         [](NewLineFacts& f) {
             // The receipt number is blank too, but the answer is PendingCharges without a dialog,
             // so this check must stay ahead of the receipt's refusal.
             f.pendingChargesToAdd = true;
             f.receiptNumber.clear();
         },
         NewLine::PendingCharges, nullptr, ""},
        {"no receipt number", [](NewLineFacts& f) { f.receiptNumber.clear(); }, NewLine::Refused,
         "Debe agregar el número del recibo", "txtnsigrec"},
        {"everything there", [](NewLineFacts&) {}, NewLine::OpenPanel, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialogs are shared by the cases; without clearing them, the count of one text below
        // would include earlier refusals.
        dialogs.clear();
        NewLineFacts f = ok;
        c.change(f);
        const NewLineAnswer a = newLineStep(f);
        EXPECT_EQ(a.what, c.what);
        EXPECT_EQ(a.focus, QString::fromLatin1(c.focus));
        if (c.message) {
            ASSERT_EQ(dialogs.texts().size(), 1);
            // The start of the text is compared, so whatever follows it, as after the line break
            // that ends the arrears message, is not checked.
            EXPECT_TRUE(dialogs.texts().front().startsWith(QString::fromUtf8(c.message))) << dialogs.texts().front().toStdString();
        } else {
            EXPECT_TRUE(dialogs.texts().isEmpty());
        }
    }
}

TEST(LinesPageRules, ModifyAndTheDetailScreens) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    cashdesk::window::TransactionLine desk, draft;
    // The two lines differ in nconstrans alone: 17 makes this one a transfer in transit, which is
    // refused, while the default value leaves the desk's line open to change.
    draft.nconstrans = 17;
    // The line passed here is one that may be modified, as the last check shows, so the refusal
    // comes from the closed desk.
    EXPECT_FALSE(modifyAllowed(true, &desk));
    EXPECT_EQ(dialogs.texts().back(), QStringLiteral("La caja está cerrada por lo que no puede realizar este proceso"));
    EXPECT_FALSE(modifyAllowed(false, nullptr));
    EXPECT_EQ(dialogs.texts().back(), QStringLiteral("No existen transacciones para modificar"));
    EXPECT_FALSE(modifyAllowed(false, &draft));
    EXPECT_EQ(dialogs.texts().back(), QStringLiteral("La transacción corresponde a un giro en tránsito y no puede ser modificada"));
    EXPECT_TRUE(modifyAllowed(false, &desk));

    DetailFacts f;
    f.memberWord = QStringLiteral("asociado");
    QString focus;
    // Both screens need the member, and the message ends with the memberWord given above.
    for (bool credits : {true, false}) {
        EXPECT_FALSE(detailScreenAllowed(f, credits, &focus));
        EXPECT_EQ(dialogs.texts().back(), QStringLiteral("Debe seleccionar el asociado"));
        EXPECT_EQ(focus, QStringLiteral("Txtcidasociad"));
    }
    f.memberId = QStringLiteral("M1");
    EXPECT_TRUE(detailScreenAllowed(f, true, &focus));
    f.paymentFormsChecked = true;
    EXPECT_FALSE(detailScreenAllowed(f, true, &focus)) << "0449: no forms of payment for the user";
    EXPECT_TRUE(dialogs.texts().back().startsWith(QStringLiteral("Estimado usuario: no están definidas")));
    EXPECT_TRUE(detailScreenAllowed(f, false, &focus)) << "the products screen does not ask them";
    // The last text would still be an earlier refusal, so a silent stop can be recognised only by
    // an unchanged count.
    const int shown = dialogs.texts().size();
    f.paymentFormsFailed = true;
    EXPECT_FALSE(detailScreenAllowed(f, true, &focus));
    EXPECT_EQ(dialogs.texts().size(), shown) << "a failed call stops without a word";
    f.closed = true;
    EXPECT_FALSE(detailScreenAllowed(f, false, &focus));
    EXPECT_EQ(dialogs.texts().back(), QStringLiteral("La caja está cerrada por lo que no puede realizar este proceso"));
}

// The work sets the discount screens leave: the settlement's list when open, else the
// discounts', each distinct row once; none to reverse once they are closed.
TEST(LinesPageRules, TheProvisionalPaymentsWorkSets) {
    DataSession cursors;
    EXPECT_FALSE(provisionalPayment(cursors)) << "no cur_numeasiento: nothing to reverse";
    Cursor& entry = cursors.cursor(QStringLiteral("cur_numeasiento"));
    entry.reset({QStringLiteral("cnumerasiento2"), QStringLiteral("nnumedocument2")});
    // The entry number is null and the document number is 12: the payment is still built, with an
    // empty cnumerasiento2 and nnumedocument2 equal to 12.
    entry.append({Value(), qint64(12)});
    const QStringList work{QStringLiteral("ccodsesion"), QStringLiteral("cnumfactur"), QStringLiteral("nmontoapli"),
                           QStringLiteral("nmontofact"), QStringLiteral("nmontorete")};
    Cursor& discounts = cursors.cursor(QStringLiteral("cur_facdescuento"));
    discounts.reset(work);
    discounts.append({"S9", "F9", Decimal(1), Decimal(1), Decimal(0)});
    auto p = provisionalPayment(cursors);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->cnumerasiento2.isEmpty()) << "a null entry number is none";
    EXPECT_EQ(p->nnumedocument2, 12);
    ASSERT_EQ(p->work.size(), 1u);
    Cursor& settled = cursors.cursor(QStringLiteral("cursesliqret"));
    settled.reset(work);
    // The F1 row goes in twice and F2 once, so three rows become two in the payment. The S9 row is
    // still in cur_facdescuento but is not added, because the lists are alternatives and are not
    // merged.
    for (int i = 0; i < 2; ++i) settled.append({"S1", "F1", Decimal(60), Decimal(60), Decimal(5)});
    settled.append({"S1", "F2", Decimal(30), Decimal(40), Decimal(0)});
    p = provisionalPayment(cursors);
    ASSERT_EQ(p->work.size(), 2u) << "the settlement's list, its repeated row once";
    EXPECT_EQ(p->work[0].cnumfactur, QStringLiteral("F1"));
    // Closing removes cur_numeasiento along with the two lists, which returns the session to the
    // state of the first check.
    closeWorkSets(cursors);
    EXPECT_FALSE(provisionalPayment(cursors)) << "a second deletion reverses nothing";
    EXPECT_TRUE(cursors.names().isEmpty());
}

// Holds the rows the database tests start from. The payment's figures are chosen so that each
// table's result after the reversal can be told from its starting value where a change is due.
class LinesPageDb : public WindowTest {
protected:
    void addNote(const char* desk, const char* receipt, const char* note) {
        exec("INSERT INTO senotasdeb (ccodigocaj, cnumrecibo, cnumenota, nmontonota) VALUES (?, ?, ?, 10)",
             {QString::fromLatin1(desk), QString::fromLatin1(receipt), QString::fromLatin1(note)});
    }
    // A provisional payment of two invoices of batch S1 (one retained 5) and one of S2.
    void addProvisionalPayment() {
        // The number is stored with zeros to ten digits, whereas the payment carries "31"; the
        // reversal has to pad it to find this entry.
        exec("INSERT INTO coasientos (ctipasient, cnumasient, cstatusasi, dfechaasie) VALUES ('FAT', '0000000031', 'N', ?)",
             {at(today)});
        exec("INSERT INTO codesgnoapli (ctipasient, cnumasient, ccuentacon, ctipomovim, nmontomovi) VALUES"
             " ('FAT', '0000000031', '1-01', 'DB', 100), ('FAT', '0000000031', '2-01', 'CR', 100)");
        // Both accounts hold an ORD document number 12, so a reversal that ignored the account
        // would change the second row too.
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cstatusmov) VALUES ('CTA-1', 'ORD', 12, 'P'),"
             " ('CTA-2', 'ORD', 12, 'P')");
        exec("INSERT INTO sesesiones (ccodsesion, ccodprovee, nsaldreten) VALUES ('S1', 'P1', 20), ('S2', 'P1', 0)");
        exec("INSERT INTO sefacturas (cnumfactur, ccodsesion, nsaldofact) VALUES ('F1', 'S1', 0), ('F2', 'S1', 10),"
             " ('F3', 'S2', 0)");
        // Each invoice has a log row, but F1's alone has an amount retained, which is what decides
        // whether the row goes.
        exec("INSERT INTO fsbitarete (ccodsesion, cnumfactur, nmontorete) VALUES ('S1', 'F1', 5), ('S1', 'F2', 0),"
             " ('S2', 'F3', 0)");
        payment.cnumerasiento2 = QStringLiteral("31");
        payment.nnumedocument2 = 12;
        // The spaces are deliberate: the account must be trimmed before it can match CTA-1.
        payment.ccuentabacon = QStringLiteral(" CTA-1 ");
        payment.work = {{QStringLiteral("S1"), QStringLiteral("F1"), Decimal(60), Decimal(60), Decimal(5)},
                        {QStringLiteral("S1"), QStringLiteral("F2"), Decimal(30), Decimal(40), Decimal(0)},
                        {QStringLiteral("S2"), QStringLiteral("F3"), Decimal(10), Decimal(10), Decimal(0)}};
        // The invoice comes before the batch here, the reverse of the work rows above. Both are
        // strings, so swapping them would still compile.
        payment.balances = {{QStringLiteral("F1"), QStringLiteral("S1"), Decimal(60)},
                            {QStringLiteral("F2"), QStringLiteral("S1"), Decimal(40)},
                            {QStringLiteral("F3"), QStringLiteral("S2"), Decimal(10)}};
    }
    ProvisionalPayment payment;
};
VELNOR_DB_TEST_SUITE(LinesPageDb);

TEST_P(LinesPageDb, DebitNotesOfThisDeskOnly) {
    addNote("001", "0000000007", "N1");
    addNote("001", "0000000007", "N2");
    addNote("002", "0000000007", "N3");   // another desk, the same receipt number
    addNote("001", "0000000008", "N4");
    // The padded receipt number must be trimmed to match. The two rows counted are N1 and N2.
    const NotesDeleted d = deleteReceiptDebitNotes(conn(), QStringLiteral("001"), QStringLiteral(" 0000000007 "));
    ASSERT_TRUE(d.ok) << d.message.toStdString();
    EXPECT_EQ(d.rows, 2);
    EXPECT_EQ(rows("SELECT cnumenota FROM senotasdeb ORDER BY cnumenota"), (QStringList{"N3", "N4"}));
    // A receipt without notes deletes nothing and is no failure.
    EXPECT_TRUE(deleteReceiptDebitNotes(conn(), QStringLiteral("001"), QStringLiteral("0000000099")).ok);

    FailingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("^DELETE FROM senotasdeb"));
    // Taken after the successful deletion and through the real connection, so it measures the
    // failed call alone.
    const QString before = testdb::snapshot(conn());
    const NotesDeleted f = deleteReceiptDebitNotes(failing, QStringLiteral("001"), QStringLiteral("0000000008"));
    EXPECT_FALSE(f.ok);
    EXPECT_FALSE(f.message.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_FALSE(conn().inTransaction());
}

TEST_P(LinesPageDb, ProvisionalDiscountPaymentReversedWhole) {
    addProvisionalPayment();
    // The annulment shares the reversal's connection because it refuses to work outside a
    // transaction; the test opens none, so the reversal must do it.
    JournalEntryAnnulment annulment(conn(), QStringLiteral("cafpcajero"));
    const Reversal r = reverseProvisionalPayment(conn(), annulment, payment);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The entry and its lines are deleted, not marked as annulled.
    EXPECT_EQ(text("SELECT COUNT(*) FROM coasientos WHERE ctipasient = 'FAT'"), "0");
    EXPECT_EQ(text("SELECT COUNT(*) FROM codesgnoapli WHERE ctipasient = 'FAT'"), "0");
    EXPECT_EQ(rows("SELECT cctabancar, cstatusmov FROM baencadocu ORDER BY cctabancar"), (QStringList{"CTA-1/U", "CTA-2/P"}))
        << "only the request's own bank account";
    auto amount = [&](const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toDecimal(); };
    EXPECT_EQ(amount("SELECT nsaldofact FROM sefacturas WHERE cnumfactur = 'F1'"), Decimal(60));
    // F2 started at 10 and had 30 applied: 10 + 30 = 40, which is also its figure in the payment's
    // balances.
    EXPECT_EQ(amount("SELECT nsaldofact FROM sefacturas WHERE cnumfactur = 'F2'"), Decimal(40));
    EXPECT_EQ(amount("SELECT nsaldofact FROM sefacturas WHERE cnumfactur = 'F3'"), Decimal(10));
    // S1 held 20 and gets back the 5 retained on F1, giving 25; S2 retained nothing and stays at
    // 0.
    EXPECT_EQ(amount("SELECT nsaldreten FROM sesesiones WHERE ccodsesion = 'S1'"), Decimal(25));
    EXPECT_EQ(amount("SELECT nsaldreten FROM sesesiones WHERE ccodsesion = 'S2'"), Decimal(0));
    EXPECT_EQ(rows("SELECT ccodsesion, cnumfactur FROM fsbitarete ORDER BY cnumfactur"), (QStringList{"S1/F2", "S2/F3"}))
        << "the log of a retained invoice only";
    // The log row is found by the entry's type and its padded number, not by the "31" the payment
    // carries.
    EXPECT_EQ(text("SELECT cdetallesi FROM gebitacora WHERE cvaloranter = 'FAT 0000000031'"),
              "Anulacion transaccion de pagos de facturas");
}

TEST_P(LinesPageDb, AFailedStepLeavesEverythingAsItWas) {
    addProvisionalPayment();
    const QString before = testdb::snapshot(conn());
    // A case with post set changes the entry's status for good, so it must stay last; the cases
    // before it compare with the snapshot taken before the loop.
    struct Case {
        const char* name;
        const char* failing;
        bool post;
    };
    const Case cases[] = {
        {"the request's update", "^UPDATE baencadocu", false},
        {"an invoice's balance", "^UPDATE sefacturas", false},
        {"the retention log", "^DELETE FROM fsbitarete", false},
        {"a posted entry is not annulled", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.post) exec("UPDATE coasientos SET cstatusasi = 'A' WHERE ctipasient = 'FAT'");
        // Retaken because the status update above is the test's own change and must not count as a
        // trace of the reversal.
        const QString start = testdb::snapshot(conn());
        FailingConnection failing(conn());
        // The posted entry's case sets no pattern, so its refusal comes from the status and not
        // from a failing statement.
        if (c.failing[0]) failing.failing = QRegularExpression(QString::fromLatin1(c.failing));
        // Both the annulment and the reversal get the failing connection, so the statements of
        // either can be made to fail.
        JournalEntryAnnulment annulment(failing, QStringLiteral("cafpcajero"));
        const Reversal r = reverseProvisionalPayment(failing, annulment, payment);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(testdb::snapshot(conn()), c.post ? start : before);
        EXPECT_FALSE(conn().inTransaction());
    }
}

TEST_P(LinesPageDb, AnnulmentOutsideATransactionIsRefused) {
    addProvisionalPayment();
    JournalEntryAnnulment annulment(conn(), QStringLiteral("cafpcajero"));
    // The same entry is annulled in the whole reversal above; what differs here is that no
    // transaction is open. The reason is left in prp_mensaje and the entry stays.
    EXPECT_FALSE(annulment.anular_asiento(QStringLiteral("FAT"), QStringLiteral("31"), QStringLiteral("x")));
    EXPECT_FALSE(annulment.prp_mensaje.isEmpty());
    EXPECT_EQ(text("SELECT COUNT(*) FROM coasientos WHERE ctipasient = 'FAT'"), "1");
}

}  // namespace
