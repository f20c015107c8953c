// The moves of a desk's cash and documents on both engines: to the in-transit account
// (balances, documents' status and list, the entry), to a dry desk and its confirmation
// there (both desks moved by the same amounts, the entry between their accounts, the
// documents then the dry desk's to move on), the sender's annulment, every refusal
// leaving everything as it was, a failure mid-way leaving nothing behind, and two
// workstations confirming one move.
#include "MovesFixture.h"

#include "formas/cashdesk/apply/ReceiptNumbers.h"
#include "formas/cashdesk/desk/DeskBalances.h"

#include <QSemaphore>

#include <thread>

namespace {

using namespace cashdesk::moves;

// Adds two readers to the moves fixture: the documents as the desk's own list shows them, and the
// entry lines of one entry type. Desk "001" starts with 1300.00 in cash and 750.00 in documents,
// CK-1 of 500 and CK-2 of 250.
class DeskMovesTest : public MovesTest {
protected:
    // The documents list of desk "001" as "status document".
    QStringList documentsList() {
        Cursor docs;
        // EXPECT is needed here because ASSERT returns without a value and does not compile in a
        // function that returns one; on failure the list comes back empty or short.
        EXPECT_TRUE(window::DeskBalances(conn(), QStringLiteral("001"), QStringLiteral("ANA"), today)
                        .cargar_documentos(QStringLiteral("001"), &docs));
        QStringList out;
        for (int r = 0; r < docs.rowCount(); ++r)
            out << docs.value(r, "cstatusdoc").toString() + u' ' + docs.value(r, "cdocumento").toString();
        return out;
    }
    // Descending order of ctipomovim puts the debit line "DB" before the credit line "CR".
    QStringList entryOf(const QString& type) {
        return rows("SELECT ctipomovim, ccuentacon, nmontomovi, cdocurefer FROM codesgnoapli WHERE ctipasient = ?"
                    " ORDER BY ctipomovim DESC",
                    {type});
    }
};

TEST_P(DeskMovesTest, ToTransitTakesTheCashAndTheChosenDocuments) {
    const MoveOutcome out = TransitMove(conn(), moveDesk()).run(request("200", {"CK-1"}));
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(out.message, QStringLiteral("Proceso realizado satisfactoriamente."));
    EXPECT_EQ(out.entry, QStringLiteral("CAJ-0000000124"));
    // 1300 - 200 in cash and 750 - 500 in documents.
    EXPECT_EQ(balance("001"), QStringLiteral("1100.00/250.00"));
    EXPECT_EQ(documentStatuses(), QStringList({"CK-1/T", "CK-2/P"}));
    EXPECT_EQ(documentsList(), QStringList{QStringLiteral("POR DEPOSITAR CK-2")});
    // The debit goes to the in-transit account 1-90 and the credit to the desk's own account 1-01,
    // both in one entry for cash and cheque together: 200 + 500 = 700.
    EXPECT_EQ(rows("SELECT ctipomovim, ccuentacon FROM codesgnoapli WHERE cnumasient = '0000000124' ORDER BY ctipomovim DESC"),
              QStringList({"DB/1-90", "CR/1-01"}));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmontomovi FROM codesgnoapli WHERE cnumasient = '0000000124'"
                                           " AND ctipomovim = 'DB'")).toDecimal(),
              Decimal(700));
    // A move to transit is stored with status C at once, as no other desk has to confirm it; a
    // move to a dry desk stays at P until it is settled.
    EXPECT_EQ(rows("SELECT ctipotras, ccodigocaj, cstatustra, ccodusuari FROM catraslado"), QStringList{"T/001/C/ANA"});
    // Documents only, and cash only.
    EXPECT_TRUE(TransitMove(conn(), moveDesk()).run(request("0", {"CK-2"})).ok);
    // These two moves take exactly what the first one left, 250 in CK-2 and 1100 in cash, so the
    // desk ends at zero.
    EXPECT_TRUE(TransitMove(conn(), moveDesk()).run(request("1100", {})).ok);
    EXPECT_EQ(balance("001"), QStringLiteral("0.00/0.00"));
    EXPECT_TRUE(documentsList().isEmpty());
}

// A move in another currency posts its local amount at the day's rate, the rate on each
// line; without a rate for the day it is refused.
TEST_P(DeskMovesTest, ForeignCurrencyAtTheDaysRate) {
    // The in-transit account is defined per currency, and a move in a currency without one is
    // refused.
    exec("INSERT INTO caefectran (ccodmoneda, ccuentacon) VALUES ('002', '1-90')");
    moves::MoveDesk dollars = moveDesk();
    dollars.currency = QStringLiteral("002");
    moves::MoveRequest r;
    r.cash = Decimal::fromString(u"100.50");
    const MoveOutcome out = TransitMove(conn(), dollars).run(r);
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    Cursor lines;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ctipomovim, ccuentacon, nmontomovi, ntipocambi FROM codesgnoapli"
                                           " WHERE cnumasient = '0000000124' ORDER BY ctipomovim DESC"),
                            {}, &lines));
    ASSERT_EQ(lines.rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // 100.50 at 3.33 is 334.665, which rounds to 334.67. Both lines carry the same rounded
        // amount, so the entry balances.
        EXPECT_EQ(lines.value(i, "nmontomovi").toDecimal(), Decimal::fromString(u"334.67"));
        EXPECT_EQ(lines.value(i, "ntipocambi").toDecimal(), Decimal::fromString(u"3.33"));
    }
    EXPECT_EQ(lines.value(1, "ccuentacon").toString(), QStringLiteral("1-11"));
    // The desk's balance is kept in the move's own currency: it falls by 100.50, not by the local
    // amount.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nsaldoefec FROM casaldocaj WHERE ccodigocaj = '001' AND ccodmoneda = '002'"))
                  .toDecimal(),
              Decimal::fromString(u"899.50"));
    // With the rates gone the same request is refused, so no older or default rate steps in.
    exec("DELETE FROM cotipocambio");
    const MoveOutcome refused = TransitMove(conn(), dollars).run(r);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, apply::RateBook::noRateTodayMessage());
}

// Each refusal is told and leaves balances, documents, moves, entries and counters as
// they were.
TEST_P(DeskMovesTest, RefusedMovesToTransitChangeNothing) {
    // The arrange function breaks one piece of the set-up just before the move; cash, documents
    // and the expected message belong to that situation.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* cash;
        std::initializer_list<const char*> documents;
        QString message;
    };
    // The amounts sit at the edges: 0 without documents is nothing to move, 10.005 has one decimal
    // too many and gets the same message as a negative amount, and 1300.01 is one cent above the
    // desk's cash.
    const std::vector<Case> cases = {
        {"nothing marked", [] {}, "0", {}, TransitMove::nothingToMove()},
        {"negative cash", [] {}, "-5", {"CK-1"}, TransitMove::negativeCash()},
        {"a third decimal", [] {}, "10.005", {}, TransitMove::negativeCash()},
        {"beyond the cash", [] {}, "1300.01", {}, QStringLiteral("El efectivo o los documentos a trasladar exceden el saldo de la caja 001.")},
        {"no in-transit account", [this] { exec("DELETE FROM caefectran"); }, "10", {},
         QStringLiteral("No está definida la cuenta de efectivo en tránsito de la moneda 001.")},
        {"no desk account", [this] { exec("UPDATE camonecaja SET ccuentacon = '' WHERE ccodigocaj = '001' AND ccodmoneda = '001'"); }, "10", {},
         QStringLiteral("No está definida la cuenta contable de la caja para la moneda 001.")},
        {"transit account not in the chart", [this] { exec("UPDATE caefectran SET ccuentacon = '9-99'"); }, "10", {},
         QStringLiteral("La cuenta contable 9-99 no existe en el catálogo de cuentas.")},
        {"no entry type", [this] { exec("UPDATE cadefcajas SET ctipasient = '' WHERE ccodigocaj = '001'"); }, "10", {},
         QStringLiteral("La caja no tiene definido el tipo de asiento contable.")},
        {"closed today",
         [this] {
             exec("INSERT INTO cahsaldoca (ccodigocaj, ccodmoneda, dfeccierre, nsaldoefec, nsaldodocu)"
                  " VALUES ('001', '001', ?, 1300, 750)",
                  {at(today, 15)});
         },
         "10", {}, QStringLiteral("La caja está cerrada por lo que no se pueden realizar transacciones")},
    };
    // Taken once, before any arrangement, and compared after each one. An arrangement may
    // therefore change only tables that untouched() does not read, here the configuration and the
    // closing record.
    const QStringList before = untouched();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built before the arrangement, while the desk's set-up is still whole.
        const MoveRequest r = request(c.cash, c.documents);
        c.arrange();
        const MoveOutcome out = TransitMove(conn(), moveDesk()).run(r);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(untouched(), before);
        // Restores everything any arrangement may have changed, whichever case has just run, so
        // that the next one fails for its own reason.
        exec("DELETE FROM cahsaldoca");
        exec("DELETE FROM caefectran");
        exec("INSERT INTO caefectran (ccodmoneda, ccuentacon) VALUES ('001', '1-90')");
        exec("UPDATE camonecaja SET ccuentacon = '1-01' WHERE ccodigocaj = '001' AND ccodmoneda = '001'");
        exec("UPDATE cadefcajas SET ctipasient = 'CAJ' WHERE ccodigocaj = '001'");
    }
}

// A document another workstation moved since the list was read refuses the whole move.
TEST_P(DeskMovesTest, ADocumentMovedMeanwhileRefusesTheMove) {
    // Holds CK-2 as it was before the next statement moves it away, as a screen left open would.
    const MoveRequest stale = request("50", {"CK-1", "CK-2"});
    ASSERT_TRUE(TransitMove(conn(), moveDesk()).run(request("0", {"CK-2"})).ok);
    // Taken after the other workstation's move, since that one is meant to stay. The refusal must
    // also hold back the 50 in cash and CK-1, which are still at the desk.
    const QStringList before = untouched();
    const MoveOutcome out = TransitMove(conn(), moveDesk()).run(stale);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, QStringLiteral("El documento CK-2 del recibo 0000000041 ya no está en la caja: otro proceso lo trasladó."));
    EXPECT_EQ(untouched(), before);
}

// A statement failing at any step after the balance moved leaves nothing behind.
TEST_P(DeskMovesTest, AFailureMidWayLeavesNothing) {
    const QStringList before = untouched();
    for (const char* step : {"^INSERT INTO catraslado", "^UPDATE capagotran", "codesgnoapli", "^UPDATE catraslado SET ctipasient"}) {
        SCOPED_TRACE(step);
        FailingConnection failing(conn());
        failing.failing = QRegularExpression(QString::fromLatin1(step));
        failing.failingBatch = QRegularExpression(QStringLiteral("^codesgnoapli$"));
        const MoveOutcome out = TransitMove(failing, moveDesk()).run(request("100", {"CK-1"}));
        EXPECT_FALSE(out.ok);
        EXPECT_FALSE(out.message.isEmpty());
        // The failing connection works over conn(), so a transaction left open would show here;
        // the comparison below reads through the same connection and would also see changes that
        // were not rolled back.
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(untouched(), before);
    }
}

// The commit lands but its answer is lost: the screen's retry with the same key is
// refused, and the cash left the desk once.
TEST_P(DeskMovesTest, ARetryAfterALostCommitAnswerMovesNothingTwice) {
    for (bool toDryDesk : {false, true}) {
        SCOPED_TRACE(toDryDesk ? "to the dry desk" : "to transit");
        MoveRequest r = request("100", {});
        // Each kind of move has its own key, otherwise the second pass would be refused because of
        // the first.
        r.key = toDryDesk ? QStringLiteral("clave-seca") : QStringLiteral("clave-transito");
        // Runs the same request, with the same key, over the connection given: first the one that
        // loses the answer, then the real one.
        const auto move = [&](Connection& on) {
            return toDryDesk ? DeskTransfer(on, moveDesk()).send(QStringLiteral("002"), r) : TransitMove(on, moveDesk()).run(r);
        };
        const QString before = balance("001");
        FailingConnection dropped(conn());
        dropped.loseCommitAnswer = true;
        EXPECT_FALSE(move(dropped).ok);
        // Taken after the lost answer, because that first attempt did register the move; the retry
        // has to leave this state as it is.
        const QStringList afterCommit = untouched();
        const MoveOutcome retry = move(conn());
        EXPECT_FALSE(retry.ok);
        EXPECT_TRUE(retry.message.startsWith(QStringLiteral("Este traslado ya fue registrado con el número ")))
            << retry.message.toStdString();
        EXPECT_EQ(untouched(), afterCommit);
        // The balance did change although the caller was told of a failure, which shows that the
        // commit landed and that the retry met a registered move.
        EXPECT_NE(balance("001"), before);
    }
    // Two passes of 100 each, one per kind of move: 1300 - 200. A retry that moved cash again
    // would leave less.
    EXPECT_EQ(balance("001"), QStringLiteral("1100.00/750.00"));
}

TEST_P(DeskMovesTest, ToADryDeskThenConfirmedThere) {
    const qint64 move = sendToDryDesk();
    // The move takes 100 in cash and CK-2 of 250 from the sender at once, while the dry desk keeps
    // its 200 until it confirms. In between, the 350 is in neither balance, only in the pending
    // move.
    EXPECT_EQ(balance("001"), QStringLiteral("1200.00/500.00"));
    EXPECT_EQ(balance("002"), QStringLiteral("200.00/0.00"));
    EXPECT_EQ(documentsList(), QStringList({"POR DEPOSITAR CK-1", "ENVIADO A OTRA CAJA CK-2"}));
    // The ledger is written on confirmation, not on sending.
    EXPECT_TRUE(entryOf(QStringLiteral("CSE")).isEmpty());
    Cursor pending;
    // Asked for desk "002" with true, this lists the moves on their way to it; the total joins
    // cash and documents, and the detail names the sending desk.
    ASSERT_TRUE(DeskHoldings(conn(), QStringLiteral("002")).pendingMoves(true, &pending));
    ASSERT_EQ(pending.rowCount(), 1);
    EXPECT_EQ(pending.value(0, "ntotal").toDecimal(), Decimal(350));
    EXPECT_EQ(pending.value(0, "cdetalleca").toString(), QStringLiteral("Caja Central"));

    const MoveOutcome confirmed = DeskTransfer(conn(), moveDesk(QStringLiteral("002"))).confirm(move);
    ASSERT_TRUE(confirmed.ok) << confirmed.message.toStdString();
    EXPECT_EQ(confirmed.entry, QStringLiteral("CSE-0000000050"));
    // Confirming changes only the receiver, as the sender's balance already fell when the move was
    // sent.
    EXPECT_EQ(balance("001"), QStringLiteral("1200.00/500.00"));
    EXPECT_EQ(balance("002"), QStringLiteral("300.00/250.00"));
    // Debit to the dry desk's account 1-05, credit to the sender's 1-01.
    EXPECT_EQ(rows("SELECT ctipomovim, ccuentacon FROM codesgnoapli WHERE ctipasient = 'CSE' ORDER BY ctipomovim DESC"),
              QStringList({"DB/1-05", "CR/1-01"}));
    // The sender still sees the cheque as sent; the dry desk holds it and moves it on.
    EXPECT_EQ(documentsList(), QStringList({"POR DEPOSITAR CK-1", "ENVIADO A OTRA CAJA CK-2"}));
    EXPECT_TRUE(held(QStringLiteral("002"), false).empty());
    const MoveRequest onward = request("300", {"CK-2"}, QStringLiteral("002"));
    ASSERT_EQ(onward.documents.size(), 1u);
    // The document carries the number of the move that brought it. That is how a received document
    // is told apart: it cannot be sent to another desk, but it can go to transit.
    EXPECT_EQ(onward.documents[0].receivedWith, move);
    EXPECT_EQ(DeskTransfer(conn(), moveDesk(QStringLiteral("002"))).send(QStringLiteral("001"), onward).message,
              DeskTransfer::receivedDocument());
    const MoveOutcome transit = TransitMove(conn(), moveDesk(QStringLiteral("002"))).run(onward);
    ASSERT_TRUE(transit.ok) << transit.message.toStdString();
    EXPECT_EQ(balance("002"), QStringLiteral("0.00/0.00"));
    // Once the dry desk has moved the cheque to transit it also leaves the original sender's list.
    EXPECT_EQ(documentsList(), QStringList{QStringLiteral("POR DEPOSITAR CK-1")});
    EXPECT_EQ(documentStatuses(), QStringList({"CK-1/P", "CK-2/T"}));
}

// Desks that share their account move no money in the ledger: no entry.
TEST_P(DeskMovesTest, DesksSharingAnAccountWriteNoEntry) {
    // Gives the dry desk the sender's account, so a debit and a credit would fall on the same one.
    // The balances of the desks still move; only the entry is left out, and the outcome's entry is
    // empty.
    exec("UPDATE camonecaja SET ccuentacon = '1-01' WHERE ccodigocaj = '002'");
    const MoveOutcome out = DeskTransfer(conn(), moveDesk(QStringLiteral("002"))).confirm(sendToDryDesk());
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_TRUE(out.entry.isEmpty());
    EXPECT_TRUE(entryOf(QStringLiteral("CSE")).isEmpty());
    EXPECT_EQ(balance("002"), QStringLiteral("300.00/250.00"));
}

TEST_P(DeskMovesTest, RefusedSendsChangeNothing) {
    // Four ways of not being a valid destination: "003" is not a dry desk, "004" is dry but works
    // only in currency "002", "001" is the sender itself and "999" does not exist. All give the
    // same message.
    exec("INSERT INTO cadefcajas (ccodigocaj, cdetalleca, ccajaseca) VALUES ('003', 'Caja Tres', 'N')");
    addDeskCurrency("003", "001");
    exec("INSERT INTO cadefcajas (ccodigocaj, cdetalleca, ccajaseca) VALUES ('004', 'Seca en dólares', 'S')");
    addDeskCurrency("004", "002");
    const QStringList before = untouched();
    for (const char* to : {"003", "004", "001", "999"}) {
        SCOPED_TRACE(to);
        const MoveOutcome out = DeskTransfer(conn(), moveDesk()).send(QString::fromLatin1(to), request("10", {"CK-1"}));
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.message, DeskTransfer::notADryDesk());
        EXPECT_EQ(untouched(), before);
    }
    // The list of destinations offered follows the same conditions as the refusals: of all these
    // desks only "002" is in it.
    Cursor dry;
    ASSERT_TRUE(DeskHoldings(conn(), QStringLiteral("001")).dryDesks(QStringLiteral("001"), &dry));
    ASSERT_EQ(dry.rowCount(), 1);
    EXPECT_EQ(dry.value(0, "ccodigocaj").toString(), QStringLiteral("002"));
}

// A move is settled once: annulled or confirmed, never both, never twice; annulling
// gives the sender back its cash and documents.
TEST_P(DeskMovesTest, AMoveIsSettledOnce) {
    DeskTransfer sender(conn(), moveDesk());
    DeskTransfer dry(conn(), moveDesk(QStringLiteral("002")));
    const qint64 annulled = sendToDryDesk();
    // Only the sender may annul. To the receiving desk the answer is the same as for a move that
    // does not exist.
    EXPECT_EQ(dry.annul(annulled).message,
              QStringLiteral("El traslado %1 no existe o no corresponde a esta caja.").arg(annulled));
    ASSERT_TRUE(sender.annul(annulled).ok);
    EXPECT_EQ(balance("001"), QStringLiteral("1300.00/750.00"));
    EXPECT_EQ(documentStatuses(), QStringList({"CK-1/P", "CK-2/P"}));
    // From here both a confirmation by the dry desk and a second annulment must fail without
    // touching anything.
    const QStringList afterAnnul = untouched();
    EXPECT_EQ(dry.confirm(annulled).message,
              QStringLiteral("El traslado %1 fue anulado por la caja que lo envió.").arg(annulled));
    EXPECT_EQ(sender.annul(annulled).message,
              QStringLiteral("El traslado %1 fue anulado por la caja que lo envió.").arg(annulled));
    EXPECT_EQ(untouched(), afterAnnul);

    // An annulled move does not block the next one: the same cash and cheque can be sent again
    // under a new number.
    const qint64 confirmed = sendToDryDesk();
    ASSERT_TRUE(dry.confirm(confirmed).ok);
    const QStringList afterConfirm = untouched();
    for (DeskTransfer* who : {&dry, &sender}) {
        // After the confirmation each desk tries the step open to it, the dry desk to confirm
        // again and the sender to annul, and both get the same answer.
        const MoveOutcome again = who == &dry ? who->confirm(confirmed) : who->annul(confirmed);
        EXPECT_EQ(again.message, QStringLiteral("El traslado %1 ya fue confirmado en la caja destino.").arg(confirmed));
    }
    EXPECT_EQ(untouched(), afterConfirm);
    EXPECT_EQ(balance("002"), QStringLiteral("300.00/250.00"));
}

TEST_P(DeskMovesTest, ConfirmingAtAClosedDryDeskIsRefused) {
    const qint64 move = sendToDryDesk();
    exec("INSERT INTO cahsaldoca (ccodigocaj, ccodmoneda, dfeccierre, nsaldoefec, nsaldodocu) VALUES ('002', '001', ?, 200, 0)",
         {at(today, 17)});
    // Taken after the closing is recorded, so the comparison covers only what the refused
    // confirmation does.
    const QStringList before = untouched();
    const MoveOutcome out = DeskTransfer(conn(), moveDesk(QStringLiteral("002"))).confirm(move);
    EXPECT_EQ(out.message, QStringLiteral("La caja está cerrada por lo que no se pueden ejecutar este proceso."));
    EXPECT_EQ(untouched(), before);
    // The move is still pending, neither confirmed nor lost, and its cash and cheque stay with it.
    EXPECT_EQ(rows("SELECT cstatustra FROM catraslado"), QStringList{"P"});
}

// Two workstations of the dry desk confirm one move at once: the first holds its claim
// until the second has started, the second waits for it and is refused; the dry desk
// receives the move once.
TEST_P(DeskMovesTest, TwoWorkstationsConfirmingOneMoveExactlyOneWins) {
    const qint64 move = sendToDryDesk();
    // Each workstation needs a connection of its own, because on a shared one both confirmations
    // would run in the same transaction and could not wait for each other.
    std::unique_ptr<Connection> firstReal = scratch().openAnother();
    std::unique_ptr<Connection> second = scratch().openAnother();
    ASSERT_TRUE(firstReal && second);
    FailingConnection first(*firstReal);
    QSemaphore claimed;
    // Runs after the statement that claims the move. It lets the second thread go and then keeps
    // the first for 300 ms with its claim not yet committed, so the second one meets it. The text
    // must match the start of the claim statement: without a match the semaphore is never released
    // and the second thread waits for ever.
    first.afterStatement = [&](const QString& sql) {
        if (!sql.startsWith(QStringLiteral("UPDATE catraslado SET cstatustra = 'C'"))) return;
        claimed.release();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    // Each outcome is written by one thread and read only after both joins, so no lock is needed.
    MoveOutcome a, b;
    std::thread one([&] { a = DeskTransfer(first, moveDesk(QStringLiteral("002"))).confirm(move); });
    std::thread two([&] {
        claimed.acquire();
        b = DeskTransfer(*second, moveDesk(QStringLiteral("002"))).confirm(move);
    });
    one.join();
    two.join();
    EXPECT_TRUE(a.ok) << a.message.toStdString();
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.message, QStringLiteral("El traslado %1 ya fue confirmado en la caja destino.").arg(move));
    EXPECT_EQ(balance("002"), QStringLiteral("300.00/250.00"));
    // Two lines are one entry, a debit and a credit; four would mean that both confirmations had
    // posted.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM codesgnoapli WHERE ctipasient = 'CSE'"), QStringList{"2"});
}

VELNOR_DB_TEST_SUITE(DeskMovesTest);

}  // namespace
