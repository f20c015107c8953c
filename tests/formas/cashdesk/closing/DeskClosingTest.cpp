// The desk's closing as a process on both engines: every currency closed into the
// balance history in one transaction with its figures and the cash count, the balance
// rows taken away and the desk's closing date set; each refusal writing nothing; two
// workstations closing one desk at once, exactly one closing; the opening that follows,
// refused the same day and starting the next day's period from the closing's balances;
// the figures of the day's transactions equal to the desk's movement, and both reports
// rendered to PDF and read back.
#include "ClosingFixture.h"

#include "formas/cashdesk/closing/DayReports.h"
#include "formas/cashdesk/desk/DeskOpening.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"
#include "TestDb.h"
#include "db/RowClaim.h"

#include <QTemporaryDir>

#include <latch>
#include <thread>

using namespace cashdesk::closing;

namespace {

class DeskClosingTest : public ClosingTest {
protected:
    // The concept and amount of each figure of one currency, as "concept=amount".
    QStringList figuresOf(const Cursor& rows, const QString& currency) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, "cmoneda").toString() == currency)
                out << rows.value(r, "cconcepto").toString() + u'=' + rows.value(r, "nmonto").toDecimal().toString(2);
        return out;
    }
    QString pdfOf(const QString& layout, const Cursor& rows, const ReportVariables& v) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        QString why;
        EXPECT_TRUE(renderToPdf(layout, rows, v, path, &why)) << why.toStdString();
        return reporttest::pdfText(path).simplified();
    }
};
VELNOR_DB_TEST_SUITE(DeskClosingTest);

// Both currencies closed: their figures, today's history rows, no balance row left, the
// desk's closing date, one audit line each; without a count none is kept.
TEST_P(DeskClosingTest, ClosesEveryCurrencyIntoTheHistory) {
    const ClosingResult r = DeskClosing(conn(), request()).close();
    ASSERT_EQ(r.outcome, ClosingOutcome::Closed) << r.message.toStdString();
    ASSERT_EQ(r.closed.size(), 2u);
    EXPECT_EQ(closings(), (QStringList{QStringLiteral("001/1170/100/1000/N/0/0"),
                                       QStringLiteral("002/50/0/50/N/0/0")}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM casaldocaj WHERE ccodigocaj = '001'"), 0);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfeccierre FROM cadefcajas WHERE ccodigocaj = '001'")).toDate(), today);
    EXPECT_EQ(auditLines(QStringLiteral("cafpcierre"), QStringLiteral("9")), 2);
    EXPECT_EQ(figuresOf(closingRows(r.closed), QStringLiteral("Moneda local")),
              (QStringList{QStringLiteral("Saldo inicial=1000.00"), QStringLiteral("Recibido en Efectivo=260.00"),
                           QStringLiteral("Recibido en Cheque=100.00"), QStringLiteral("Vuelto entregado=10.00"),
                           QStringLiteral("Retiros pagados=80.00"), QStringLiteral("Recibos aplicados: 2=430.00"),
                           QStringLiteral("Recibos anulados: 1=40.00"), QStringLiteral("Saldo en efectivo=1170.00"),
                           QStringLiteral("Saldo en documentos=100.00")}));
    EXPECT_CASH_INVARIANTS(conn());
}

// At a desk that requires a count: the amount counted and its difference from the cash
// balance kept with the closing and shown among the figures; a currency not counted
// keeps none.
TEST_P(DeskClosingTest, ACashCountIsKeptWithItsDifference) {
    ClosingRequest req = request();
    req.countRequired = true;
    req.counted[QStringLiteral("001")] = Decimal(1165);
    const ClosingResult r = DeskClosing(conn(), req).close();
    ASSERT_EQ(r.outcome, ClosingOutcome::Closed) << r.message.toStdString();
    EXPECT_EQ(closings(), (QStringList{QStringLiteral("001/1170/100/1000/S/1165/-5"),
                                       QStringLiteral("002/50/0/50/N/0/0")}));
    const QStringList figures = figuresOf(closingRows(r.closed), QStringLiteral("Moneda local"));
    EXPECT_TRUE(figures.contains(QStringLiteral("Arqueo de efectivo=1165.00"))) << figures.join(u'|').toStdString();
    EXPECT_TRUE(figures.contains(QStringLiteral("Diferencia (arqueo - efectivo)=-5.00")));
    EXPECT_EQ(figuresOf(closingRows(r.closed), QStringLiteral("Dólares")).filter(QStringLiteral("Arqueo")), QStringList{});
    EXPECT_CASH_INVARIANTS(conn());
}

// Every refusal: its message, and nothing written.
TEST_P(DeskClosingTest, RefusalsWriteNothing) {
    exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES ('P1', 'Ahorro')");
    addMovementType("DP", "Depósito");
    struct Case {
        const char* name;
        std::function<void(ClosingRequest&)> prepare;
        QString message;
    };
    const std::vector<Case> cases = {
        {"a receipt total in capture", [](ClosingRequest& r) { r.shown.vpbc_monto_total = Decimal(25); },
         DeskClosing::receiptInCaptureMessage()},
        {"a line in capture", [](ClosingRequest& r) { r.linesInCapture = 1; }, DeskClosing::receiptInCaptureMessage()},
        {"a count required and none recorded", [](ClosingRequest& r) { r.countRequired = true; },
         DeskClosing::notCountedMessage()},
        {"a pending draft at a desk that applies drafts",
         [this](ClosingRequest&) {
             exec("UPDATE cadefcajas SET cmanegiros = 'S'");
             exec("INSERT INTO cagirotran (nconstrans, cidasociad, corigdeduc, ccoddeducc, cnumdeducc, ccodconcep, nmontotran,"
                  " cstatustra, cmovianula, ccodmoneda) VALUES (9, 'M1', 'PR', 'P1', '001', 'DP', 30, 'P', 'N', '001')");
         },
         DeskClosing::pendingDraftsMessage(QStringLiteral("Moneda local"), 1)},
        {"closed today already",
         [this](ClosingRequest&) { exec("UPDATE cadefcajas SET cmanegiros = 'N', dfeccierre = ?", {today}); },
         DeskClosing::closedAlreadyMessage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingRequest req = request();
        c.prepare(req);
        const QString before = testdb::snapshot(conn());
        const ClosingResult r = DeskClosing(conn(), req).close();
        EXPECT_EQ(r.outcome, ClosingOutcome::Refused);
        EXPECT_EQ(r.message.toStdString(), c.message.toStdString());
        EXPECT_TRUE(r.closed.empty());
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_FALSE(conn().inTransaction());
    }
    EXPECT_CASH_INVARIANTS(conn());
}

// A desk whose row another workstation holds is told so at once; two workstations
// closing the desk together: exactly one closes, the history holds one row per currency.
TEST_P(DeskClosingTest, TwoWorkstationsClosingOneDeskExactlyOneCloses) {
    auto holder = scratch().openAnother();
    Cursor row;
    ASSERT_EQ(rowclaim::beginClaimed(*holder, QStringLiteral("cadefcajas"), QStringLiteral("ccodigocaj"),
                                     QStringLiteral("001"), {QStringLiteral("dfeccierre")}, &row)
                  .outcome,
              rowclaim::Outcome::Claimed);
    const ClosingResult held = DeskClosing(conn(), request()).close();
    EXPECT_EQ(held.outcome, ClosingOutcome::Refused);
    EXPECT_EQ(held.message, DeskClosing::heldMessage());
    holder->rollback();

    std::vector<std::unique_ptr<Connection>> stations;
    for (int i = 0; i < 2; ++i) stations.push_back(scratch().openAnother());
    std::vector<ClosingResult> results(2);
    std::latch ready(2);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            ready.arrive_and_wait();
            results[size_t(i)] = DeskClosing(*stations[size_t(i)], request()).close();
        });
    for (auto& t : threads) t.join();
    int closed = 0;
    for (const ClosingResult& r : results) {
        if (r.outcome == ClosingOutcome::Closed) {
            ++closed;
            continue;
        }
        EXPECT_EQ(r.outcome, ClosingOutcome::Refused) << r.message.toStdString();
        EXPECT_TRUE(r.message == DeskClosing::heldMessage() || r.message == DeskClosing::closedAlreadyMessage())
            << r.message.toStdString();
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(closings().size(), 2);
    EXPECT_CASH_INVARIANTS(conn());
}

// After the closing the desk does not open again today; the next day it opens normally
// with balance rows made from the closing: its cash as the new opening balance, its
// documents carried, the period starting that day.
TEST_P(DeskClosingTest, TheNextDayOpensFromTheClosingsBalances) {
    ASSERT_EQ(DeskClosing(conn(), request()).close().outcome, ClosingOutcome::Closed);
    using cashdesk::window::DeskOpening;
    const auto sameDay = DeskOpening(conn(), Installation::fixed({}), today, QStringLiteral("CAJ01"))
                             .open(QStringLiteral("Carla Jiménez"), QStringLiteral("Caja Central"), QStringLiteral("CAJ01"),
                                   QStringLiteral("001"));
    EXPECT_FALSE(sameDay.opened);
    EXPECT_EQ(sameDay.message.text, QStringLiteral("La caja ya fue cerrada"));

    const QDate tomorrow = today.addDays(1);
    for (const char* currency : {"001", "002"})
        exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES (?, ?, 1, 1)",
             {QString::fromLatin1(currency), at(tomorrow)});
    exec("UPDATE cadefcajas SET cocupacion = 'O', ccodigousu = 'CAJ01'");
    const auto next = DeskOpening(conn(), Installation::fixed({}), tomorrow, QStringLiteral("CAJ01"))
                          .open(QStringLiteral("Carla Jiménez"), QStringLiteral("Caja Central"), QStringLiteral("CAJ01"),
                                QStringLiteral("001"));
    ASSERT_TRUE(next.opened) << next.message.text.toStdString();
    EXPECT_EQ(next.desk.state, cashdesk::window::DeskState::Normal);
    EXPECT_EQ(rows("SELECT ccodmoneda, nsaldoinic, nsaldoefec, nsaldodocu FROM casaldocaj ORDER BY ccodmoneda"),
              (QStringList{QStringLiteral("001/1170/1170/100"), QStringLiteral("002/50/50/0")}));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfechainic FROM casaldocaj WHERE ccodmoneda = '001'")).toDateTime(),
              at(tomorrow));
    EXPECT_CASH_INVARIANTS(conn());
}

// The day's transactions of a currency: the movement of the receipts that stand equals
// the desk's, the annulled receipt listed apart and out of the totals; the same after the
// closing, read from today's history row. Both reports read back from their PDF.
TEST_P(DeskClosingTest, TheDaysTransactionsMatchTheDeskAndPrint) {
    const auto readDay = [&] {
        std::vector<DeskDay> days;
        EXPECT_TRUE(DeskDayReader(conn(), QStringLiteral("001"), today).day(&days));
        return days;
    };
    for (const bool closedDesk : {false, true}) {
        SCOPED_TRACE(closedDesk ? "closed" : "open");
        if (closedDesk) ASSERT_EQ(DeskClosing(conn(), request()).close().outcome, ClosingOutcome::Closed);
        const std::vector<DeskDay> days = readDay();
        ASSERT_EQ(days.size(), 2u);
        const DeskDay& d = days[0];
        EXPECT_EQ(d.period.closed, closedDesk);
        EXPECT_EQ(d.movement().cash(), d.period.cash - d.period.opening);
        EXPECT_EQ(d.otherMoves(), Decimal());
        const ReportVariables totals = transactionTotals(d, QStringLiteral("001 - Caja Central"));
        EXPECT_EQ(totals.value(QStringLiteral("nrecibos")).toInt(), 2);
        EXPECT_EQ(totals.value(QStringLiteral("nanulados")).toInt(), 1);
        EXPECT_EQ(totals.value(QStringLiteral("nmovrecib")).toDecimal(), Decimal(170));
        EXPECT_EQ(totals.value(QStringLiteral("nmovcaja")).toDecimal(), Decimal(170));
        const Cursor rows = transactionRows(d);
        ASSERT_EQ(rows.rowCount(), 5) << "two lines, two forms, the annulled receipt's line";
        EXPECT_EQ(rows.value(4, "cgrupo").toString(), QStringLiteral("Recibos anulados"));
        EXPECT_EQ(rows.value(4, "cnumrecibo").toString(), QStringLiteral("0000000003"));

        const QString report = pdfOf(QString::fromLatin1(kTransactionsLayout), rows, totals);
        for (const char* expected : {"Reporte de Transacciones", "Luis Mora", "0000000001", "Cheque #CK-77", "Recibos anulados",
                                     "Movimiento de efectivo de los recibos 170.00", "Movimiento del saldo de la caja 170.00"})
            EXPECT_TRUE(report.contains(QString::fromUtf8(expected))) << expected << "\n" << report.toStdString();
    }
    ReportVariables v;
    v.set(QStringLiteral("ccaja"), QStringLiteral("001 - Caja Central"));
    const QString closing = pdfOf(QString::fromLatin1(kClosingLayout), closingRows(readDay()), v);
    for (const char* expected : {"Cierre de Caja", "Caja 001 - Caja Central", "Moneda: Moneda local", "Saldo en efectivo 1,170.00",
                                 "Moneda: Dólares", "Firma del cajero"})
        EXPECT_TRUE(closing.contains(QString::fromUtf8(expected))) << expected << "\n" << closing.toStdString();
    EXPECT_CASH_INVARIANTS(conn());
}

}  // namespace
