// Product lines from drafts in transit, on both engines: the draft's movement and its
// links, the prepared journal lines, the move to history, client 0362's in-transit mark,
// the server's re-validation, and two workstations at once on PostgreSQL.
#include "ProductApplyFixture.h"

#include "formas/cashdesk/apply/loans/DraftHistory.h"
#include "formas/cashdesk/apply/products/ProductPostings.h"

#include <thread>

namespace {

using apply::products::ProductPostings;

class ProductDrafts : public ProductApplyTest {
protected:
    QString live(qint64 n) {
        return QStringLiteral("%1/%2/%3")
            .arg(number(QStringLiteral("SELECT COUNT(*) FROM cagirotran WHERE nconstrans = %1").arg(n)))
            .arg(number(QStringLiteral("SELECT COUNT(*) FROM cagirocarg WHERE nconstrans = %1").arg(n)))
            .arg(number(QStringLiteral("SELECT COUNT(*) FROM caasientos WHERE nconstrans = %1").arg(n)));
    }
    QString history(qint64 n) {
        return QStringLiteral("%1/%2/%3")
            .arg(number(QStringLiteral("SELECT COUNT(*) FROM cahgirotra WHERE nconstrans = %1 AND cstatustra = 'A'").arg(n)))
            .arg(number(QStringLiteral("SELECT COUNT(*) FROM cahgirocar WHERE nconstrans = %1").arg(n)))
            .arg(number(QStringLiteral("SELECT COUNT(*) FROM cahasiento WHERE nconstrans = %1").arg(n)));
    }
};

// An accumulating product's draft moves the instance and records the balances after; a
// draft of a product that does not accumulate records 0 and 0 and leaves the instance.
// Either way the draft's prepared lines are the line's journal lines, the draft's links
// name the movement, its charges reach no movement charge, and it ends in history only.
TEST_P(ProductDrafts, DraftOfEachKindOfProduct) {
    struct Case {
        const char* product;
        const char* amount;
        const char* instance;
        const char* movement;
    } cases[] = {
        {"0005", "200", "600/12/0007/S", "0005/0101/10/200/0/0/600/12/16/A/N/PEPE"},
        {"0006", "80", "50/0/0000/S", "0006/0101/11/80/0/0/0/0/16/A/N/PEPE"},
    };
    qint64 n = 70;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        ++n;
        clearReceipts();
        exec("DELETE FROM dehistosoc");
        addDraft(n, c.product, c.amount);
        deposit({draftLine(n, c.product, c.amount)}, {form("01", c.amount, c.amount)});
        const auto r = run(desk());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(instance(c.product), c.instance);
        EXPECT_EQ(movements(), QStringList{QString::fromLatin1(c.movement) + u'/' + r.numerorecibo});
        EXPECT_EQ(rows("SELECT cnumpagos, casientafe, cctabancar, nnumdocume, dfechamovi FROM dehistosoc"),
                  QStringList{QStringLiteral("2///0/10/03/2026 10:15:30")});
        EXPECT_EQ(rows("SELECT ctipomovim, nnumconsec FROM deultintap WHERE nconstrans = ?", {n}),
                  QStringList{QStringLiteral("0101/%1").arg(c.product == QLatin1String("0005") ? 10 : 11)});
        EXPECT_EQ(entryLines(r.asiento).filter(QStringLiteral("Giro de ahorro")),
                  QStringList{QStringLiteral("CR/2-10/%1/1/Giro de ahorro").arg(c.amount)});
        EXPECT_EQ(number("SELECT COUNT(*) FROM decargotra"), 0);
        EXPECT_EQ(live(n), "0/0/0");
        EXPECT_EQ(history(n), "1/1/1");
        EXPECT_EQ(rows("SELECT nconstrans, ctipotrans FROM catransacc"), QStringList{QStringLiteral("%1/PR").arg(n)});
        EXPECT_CASH_INVARIANTS(conn());
    }
}

// A draft line that cannot be posted rolls the receipt back and leaves the draft live.
TEST_P(ProductDrafts, RefusedDraftsLeaveNothing) {
    struct Case {
        const char* name;
        bool prepared;
        const char* setup;
        QString message;
    } cases[] = {
        {"no prepared lines", false, "", ProductPostings::noPreparedLinesMessage()},
        {"instance gone", true, "DELETE FROM dededucaso WHERE ccoddeducc = '0005'",
         ProductPostings::missingInstanceMessage(QStringLiteral("0005"), QStringLiteral("001"))},
        {"draft applied meanwhile", true, "UPDATE cagirotran SET cstatustra = 'A'", apply::loans::draftAlreadyAppliedMessage()},
    };
    qint64 n = 80;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        addDraft(n, "0005", "200", c.prepared);
        if (*c.setup) exec(QString::fromLatin1(c.setup));
        deposit({draftLine(n, "0005", "200")}, {form("01", "200", "200")});
        const QString snapshot = testdb::snapshot(conn());
        const auto r = run(desk());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(testdb::snapshot(conn()), snapshot);
        exec("DELETE FROM cagirotran");
    }
}

// The server's re-validation refuses a draft: its message, the forms of payment emptied,
// and with climpiadat "S" the whole capture cleared.
TEST_P(ProductDrafts, ServerRevalidationRefusesTheDraft) {
    const QString procedure = QStringLiteral("Usp_Sel_Cobros_ValGiroTransito_Filter");
    QString clear = QStringLiteral("N");
    qint64 asked = 0;
    TemporaryRoutine routine(procedure, [&](const ServerCall& call) {
        asked = call.args.at(0).toInt();
        Cursor answer({QStringLiteral("cprodujoin"), QStringLiteral("cmensajeus"), QStringLiteral("climpiadat")});
        answer.append({QStringLiteral("S"), QStringLiteral("El giro fue modificado en cobros."), clear});
        if (call.out) *call.out = answer;
        return true;
    });
    auto d = desk();
    d.installation = Installation::fixed(QString(), {}, {procedure});
    for (const char* mode : {"N", "S"}) {
        SCOPED_TRACE(mode);
        clear = QString::fromLatin1(mode);
        addDraft(90, "0005", "200");
        deposit({draftLine(90, "0005", "200")}, {form("01", "200", "200")});
        const auto r = run(d);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "El giro fue modificado en cobros.");
        EXPECT_EQ(asked, 90);
        EXPECT_TRUE(capture.cur_formapago.empty());
        EXPECT_EQ(capture.cur_catransacc.empty(), clear == u"S");
        EXPECT_EQ(live(90), "1/1/1");
        exec("DELETE FROM cagirotran");
        exec("DELETE FROM cagirocarg");
        exec("DELETE FROM caasientos");
        exec("DELETE FROM cadetasien");
        exec("DELETE FROM deultintap");
    }
}

// Client 0362: the draft's in-transit mark is recorded with the movement and makes the
// payroll settlement of the line take pending items only; without the mark the in-transit
// item is settled too.
TEST_P(ProductDrafts, InTransitMarkOfClient0362) {
    exec("ALTER TABLE cagirotran ADD COLUMN cconsprotr VARCHAR(1)");
    auto d = desk();
    d.installation = Installation::fixed(QStringLiteral("036200"), {QStringLiteral("cagirotran.cconsprotr")});
    qint64 n = 94;
    for (const char* mark : {"S", "N"}) {
        SCOPED_TRACE(mark);
        ++n;
        clearReceipts();
        for (const char* t : {"dehistosoc", "plenvitran", "casaldopla"}) exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccoddeducc, cnumdeducc, corigdeduc, cstatuspla,"
             " dfechacort, ncuotareal, nsaldoactu, nmtoamorti) VALUES"
             " (?, 'E1', '01', '0005', '001', 'PR', 'T', ?, 100, 100, 100),"
             " (?, 'E1', '01', '0005', '001', 'PR', 'P', ?, 100, 100, 100)",
             {kMemberId, QDateTime(QDate(2026, 1, 31), QTime(0, 0)), kMemberId, QDateTime(QDate(2026, 2, 28), QTime(0, 0))});
        addDraft(n, "0005", "200");
        exec("UPDATE cagirotran SET cconsprotr = ?", {QString::fromLatin1(mark)});
        deposit({draftLine(n, "0005", "200")}, {form("01", "200", "200")});
        const auto r = run(d);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(rows("SELECT cconsprotr FROM dehistosoc"), QStringList{QString::fromLatin1(mark)});
        EXPECT_EQ(rows("SELECT cstatuspla FROM plenvitran ORDER BY dfechacort"),
                  *mark == 'S' ? (QStringList{"T", "A"}) : (QStringList{"A", "A"}));
        EXPECT_CASH_INVARIANTS(conn());
    }
}

// Two workstations at once on PostgreSQL: withdrawals of more than the instance holds
// together, and one product draft applied twice. One applies, the other is refused and
// leaves nothing of its own.
class ProductConcurrency : public ProductApplyTest {
protected:
    struct Outcome {
        apply::ApplyResult first, second;
    };
    Outcome race(const std::function<void(window::ReceiptCapture&, apply::ReceiptHeader&)>& fill) {
        auto other = scratch().openAnother();
        EXPECT_TRUE(other);
        window::ReceiptCapture c1, c2;
        apply::ReceiptHeader h1, h2;
        fill(c1, h1);
        fill(c2, h2);
        Outcome o;
        applied = true;
        std::thread t([&] { o.second = apply::CashTransactionApply(*other, desk()).run(c2, h2); });
        o.first = apply::CashTransactionApply(conn(), desk()).run(c1, h1);
        t.join();
        return o;
    }
};

TEST_P(ProductConcurrency, WithdrawalsAboveTheBalanceAndOneDraftTwice) {
    if (!isPg()) GTEST_SKIP() << "row locks between workstations: PostgreSQL";
    auto o = race([&](window::ReceiptCapture& c, apply::ReceiptHeader& h) {
        c.movement = window::MovementKind::Withdrawal;
        c.cur_catransacc = {productLine("0005", "0102", "300", "300")};
        h.cidasociad = kMemberId;
        h.cashShown = Decimal(1000);
    });
    EXPECT_NE(o.first.ok, o.second.ok);
    const auto& refused = o.first.ok ? o.second : o.first;
    EXPECT_EQ(refused.message, ProductPostings::balanceShortMessage(QStringLiteral("0005"), QStringLiteral("001")));
    EXPECT_EQ(instance("0005"), "100/12/0007/S");
    EXPECT_EQ(number("SELECT COUNT(*) FROM dehistosoc"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM caenctrans"), 1);
    EXPECT_CASH_INVARIANTS(conn());

    addDraft(99, "0005", "200");
    o = race([&](window::ReceiptCapture& c, apply::ReceiptHeader& h) {
        c.movement = window::MovementKind::Deposit;
        c.cur_catransacc = {draftLine(99, "0005", "200")};
        c.cur_formapago = {form("01", "200", "200")};
        h.cidasociad = kMemberId;
        h.cashShown = Decimal(1000);
    });
    EXPECT_NE(o.first.ok, o.second.ok);
    EXPECT_EQ((o.first.ok ? o.second : o.first).message, apply::loans::draftAlreadyAppliedMessage());
    EXPECT_EQ(instance("0005"), "300/12/0007/S");
    EXPECT_EQ(number("SELECT COUNT(*) FROM cahgirotra WHERE nconstrans = 99"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM caenctrans"), 2);
}

VELNOR_DB_TEST_SUITE(ProductDrafts);
VELNOR_DB_TEST_SUITE(ProductConcurrency);

}  // namespace
