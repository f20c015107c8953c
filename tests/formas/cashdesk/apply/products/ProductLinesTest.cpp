// Product lines captured at the desk, applied on both engines: the instance, the movement
// and its charges, the payments count and the actual-payment date, the admission fee, the
// back-dated movement, the journal lines of each kind and the refusals that leave nothing.
#include "ProductApplyFixture.h"

#include "formas/cashdesk/apply/products/ProductPostings.h"

#include "ForwardingConnection.h"
#include "LiquidationInvariants.h"

#include <QRegularExpression>

#include <chrono>
#include <thread>

namespace {

using apply::products::ProductPostings;

class ProductLines : public ProductApplyTest {
protected:
    // A fresh start for the next case of a table: no receipt, movement or charge, the
    // instances and counters as set up.
    void reset() {
        EXPECT_CASH_INVARIANTS(conn());
        clearReceipts();
        for (const char* t : {"dehistosoc", "decargotra", "plenvitran", "casaldopla"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        exec("UPDATE dededucaso SET nmtoprinci = 400, nmtointere = 12, cnumepagos = '0007', cpagocuota = 'S',"
             " dfepagreal = NULL WHERE ccoddeducc = '0005'");
        exec("UPDATE dededucaso SET nmtoprinci = 50, nmtointere = 0 WHERE ccoddeducc = '0006'");
        exec("UPDATE detipmovim SET nnumconsec = 10 WHERE ccodmovimi = '0101'");
        exec("UPDATE detipmovim SET nnumconsec = 20 WHERE ccodmovimi = '0102'");
        capture = {};
        header = {};
    }
    apply::ApplyResult apply(const window::TransactionLine& l, bool isDeposit, const apply::ApplyDesk& d) {
        if (isDeposit) deposit({l}, {form("01", l.nmontotran.toString(2), l.nmontotran.toString(2))});
        else withdrawal({l});
        return run(d);
    }
    // The entry's lines other than the desk's cash.
    QStringList productEntryLines(const QString& number) {
        QStringList out;
        for (const QString& l : entryLines(number))
            if (!l.contains(QStringLiteral("/1-01/")) && !l.contains(QStringLiteral("/1-11/"))) out << l;
        return out;
    }
};

// The member's firm liquidation as it leaves the records, written from a second
// connection (another workstation): the member "L" with his "LF" record and the
// liquidation's number, product 0005's instance paid out by a liquidation movement
// (origin "03") that leaves it at 0. Committed unless `open`: then the transaction is
// left holding the member's row, as a liquidation still running does.
void liquidateFrom(Connection& other, bool open = false) {
    ASSERT_TRUE(other.begin()) << other.lastError().toStdString();
    const auto run = [&](const char* sql, const Params& params = {}) {
        ASSERT_TRUE(other.exec(QString::fromUtf8(sql), params)) << sql << ": " << other.lastError().toStdString();
    };
    run("UPDATE asmaestras SET cestasocio = 'L' WHERE cidasociad = ?", {QStringLiteral("1-0101-0101")});
    run("INSERT INTO ascopaliqu (cidasociad, cconsectut, cstaliquid, creversada, ctipodocum) VALUES (?, '1', 'LF', 'N', '')",
        {QStringLiteral("1-0101-0101")});
    run("UPDATE asparamete SET cconsliqui = '2'");
    run("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, dfechamovi, ctipomovim, cstatusmov,"
        " corigmovim, nmontomovi, nintermovi, nsaldprinc, nsaldinter, cmovianula) VALUES (?, '0005', '001', 1, ?, '0102', 'A',"
        " '03', 400, 12, 0, 0, 'N')",
        {QStringLiteral("1-0101-0101"), QDateTime(QDate::currentDate(), QTime(9, 0))});
    run("UPDATE dededucaso SET nmtoprinci = 0, nmtointere = 0 WHERE cidasociad = ? AND ccoddeducc = '0005'",
        {QStringLiteral("1-0101-0101")});
    if (!open) ASSERT_TRUE(other.commit()) << other.lastError().toStdString();
}

// A member liquidated from another workstation after the window loaded his products: a
// deposit or a withdrawal to the instance the liquidation closed is refused inside the
// receipt's transaction with nothing written, whether the liquidation committed before the
// apply or was still running when it began (the apply waits for the member's row and then
// sees him liquidated). His instance the liquidation did not move still takes a deposit.
TEST_P(ProductLines, ALineToAnInstanceTheLiquidationClosedIsRefused) {
    if (conn().scalar("SELECT COUNT(*) FROM asparamete").toInt() == 0) exec("INSERT INTO asparamete (cconsliqui) VALUES ('1')");
    const QString refusal = QString::fromUtf8("El asociado 1-0101-0101 fue liquidado: su producto 0005-001 (Ahorro navideño)"
                                              " quedó cerrado por la liquidación y no admite movimientos.");
    const struct {
        const char* name;
        bool running;   // the liquidation still open when the apply begins
        bool deposit;
    } cases[] = {
        {"a deposit after the liquidation", false, true},
        {"a withdrawal after the liquidation", false, false},
        {"a deposit while the liquidation runs", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Connection> other = scratch().openAnother();
        ASSERT_TRUE(other);
        // The window loaded the member and captured the line while he was still resigned.
        const window::TransactionLine line = c.deposit ? productLine("0005", "0101", "100", "100")
                                                       : productLine("0005", "0102", "100", "100");
        liquidateFrom(*other, c.running);
        if (HasFatalFailure()) return;
        std::thread committer;
        if (c.running)
            committer = std::thread([&other] {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                other->commit();
            });
        dialogs.clear();
        const auto r = apply(line, c.deposit, desk());
        if (committer.joinable()) committer.join();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(dialogs.texts(), QStringList{refusal});
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(rows("SELECT nmtoprinci, nmtointere FROM dededucaso WHERE ccoddeducc = '0005'"), QStringList{"0/0"});
        EXPECT_EQ(rows("SELECT COUNT(*) FROM caenctrans"), QStringList{"0"});
        EXPECT_EQ(rows("SELECT corigmovim FROM dehistosoc"), QStringList{"03"});
        EXPECT_LIQUIDATION_INVARIANTS(conn());
        EXPECT_CASH_INVARIANTS(conn());
        other.reset();
        // The instance the liquidation did not move takes its deposit.
        const auto kept = apply(productLine("0006", "0101", "30", "30"), true, desk());
        EXPECT_TRUE(kept.ok) << dialogs.texts().join(u'|').toStdString();
        reset();
        exec("UPDATE asmaestras SET cestasocio = '' WHERE cidasociad = ?", {kMemberId});
        exec("DELETE FROM ascopaliqu");
        exec("UPDATE asparamete SET cconsliqui = '1'");
    }
}

// The instance moves by a guarded relative change and the movement records what it
// answered; a product that does not accumulate keeps its balances while its desk
// movement records them moved by the line.
TEST_P(ProductLines, DepositsAndWithdrawalsAtTheDesk) {
    struct Case {
        const char* name;
        bool deposit;
        const char* product;
        const char* type;
        const char* amount;
        const char* principal;
        const char* interest;
        const char* instance;
        const char* movement;
        QStringList lines;
    } cases[] = {
        {"accumulating deposit", true, "0005", "0101", "100", "100", "0", "500/12/0007/S",
         "0005/0101/10/100/0/0/500/12/16/A/N/ANA", {"CR/2-10/100/1/Principal Producto 0005-001"}},
        {"accumulating withdrawal", false, "0005", "0102", "100", "100", "0", "300/12/0007/S",
         "0005/0102/20/100/0/0/300/12/16/A/N/ANA", {"DB/2-10/100/1/Principal Producto 0005-001"}},
        {"withdrawal with interest", false, "0005", "0102", "112", "100", "12", "300/0/0007/S",
         "0005/0102/20/100/12/0/300/0/16/A/N/ANA",
         {"DB/2-10/100/1/Principal Producto 0005-001", "DB/5-10/12/1/Intereses retirados. Producto 0005001)"}},
        {"non-accumulating deposit", true, "0006", "0101", "100", "100", "0", "50/0/0000/S",
         "0006/0101/10/100/0/0/150/0/16/A/N/ANA", {"CR/2-20/100/1/Principal Producto 0006-001"}},
        {"non-accumulating withdrawal", false, "0006", "0102", "30", "30", "0", "50/0/0000/S",
         "0006/0102/20/30/0/0/20/0/16/A/N/ANA", {"DB/2-20/30/1/Principal Producto 0006-001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const auto r = apply(productLine(c.product, c.type, c.amount, c.principal, c.interest), c.deposit, desk());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(instance(c.product), c.instance);
        EXPECT_EQ(movements(), QStringList{QString::fromLatin1(c.movement) + u'/' + r.numerorecibo});
        EXPECT_EQ(productEntryLines(r.asiento), c.lines);
        EXPECT_EQ(rows("SELECT ctipotrans, ccoddeducc, cnumdeducc, ccodconcep, nnumconsec FROM catransacc"),
                  QStringList{QStringLiteral("PR/%1/001/%2/%3").arg(c.product, c.type, c.deposit ? "10" : "20")});
        EXPECT_EQ(number("SELECT COUNT(*) FROM decargotra"), 0) << "a product without charges writes none";
    }
}

// An accumulating instance moves from what its row holds when the line writes it, and the
// movement records that: a row as it was read (its principal carrying the binary residue
// of a sum SQLite made) takes one write, a row another step of the receipt changed after
// the read takes the change on what it holds now, and a withdrawal the changed row no
// longer covers is refused, leaving nothing.
TEST_P(ProductLines, TheInstanceMovesFromWhatItsRowHolds) {
    const char* raised = "UPDATE dededucaso SET nmtoprinci = nmtoprinci + 7, nmtointere = nmtointere + 1"
                         " WHERE ccoddeducc = '0005'";
    struct Case {
        const char* name;
        const char* before;      // run before the receipt
        const char* meanwhile;   // run inside the receipt, right after the instances' read
        bool deposit;
        const char* amount;
        const char* instance;    // after; empty when the line is refused
        const char* movement;    // its nsaldprinc/nsaldinter
        int sqliteWrites;        // UPDATEs of the instance on SQLite (one on PostgreSQL)
    } cases[] = {
        {"as read, with a binary residue", "UPDATE dededucaso SET nmtoprinci = 0.1 + 0.2 WHERE ccoddeducc = '0005'", "",
         true, "100", "100.3/12/0007/S", "100.3/12", 1},
        {"a deposit, changed since the read", "", raised, true, "100", "507/13/0007/S", "507/13", 2},
        {"a withdrawal, changed since the read", "", raised, false, "100", "307/13/0007/S", "307/13", 2},
        {"a withdrawal the changed row no longer covers", "",
         "UPDATE dededucaso SET nmtoprinci = 50 WHERE ccoddeducc = '0005'", false, "100", "", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (*c.before) exec(QString::fromLatin1(c.before));
        const QString snapshot = testdb::snapshot(conn());
        ForwardingConnection watched(conn());
        int writes = 0;
        bool changed = false;
        watched.afterStatement = [&](const QString& sql) {
            if (sql.startsWith(QStringLiteral("UPDATE dededucaso"))) ++writes;
            if (*c.meanwhile && !changed && sql.contains(QStringLiteral("FROM dededucaso i WHERE"))) {
                changed = true;
                exec(QString::fromLatin1(c.meanwhile));
            }
        };
        const window::TransactionLine l = productLine("0005", c.deposit ? "0101" : "0102", c.amount, c.amount);
        if (c.deposit) deposit({l}, {form("01", c.amount, c.amount)});
        else withdrawal({l});
        const auto r = run(desk(), &watched);
        EXPECT_EQ(writes, conn().isSqlite() ? c.sqliteWrites : 1);
        if (!*c.instance) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message, ProductPostings::balanceShortMessage(QStringLiteral("0005"), QStringLiteral("001")));
            EXPECT_EQ(testdb::snapshot(conn()), snapshot);
            continue;
        }
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(instance("0005"), c.instance);
        EXPECT_EQ(rows("SELECT nsaldprinc, nsaldinter FROM dehistosoc"), QStringList{QString::fromLatin1(c.movement)});
    }
}

// The lines of one receipt share its reads and claims: the products, the member and the
// chart are read once and each movement type's counter is claimed once, its numbers
// handed out in line order; each instance is written once per line, and a second line on
// an instance starts from what the first one left (balances, payments and the payroll
// items it settled).
TEST_P(ProductLines, LinesOfOneReceiptShareItsReadsAndClaims) {
    for (const QDate& cut : {QDate(2026, 1, 31), QDate(2026, 2, 28)})
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccoddeducc, cnumdeducc, corigdeduc, cstatuspla,"
             " dfechacort, ncuotareal, ncuotapaga, nsaldoactu, nmtocargos, nmtoamorti, npagosacum, nmtointere)"
             " VALUES (?, 'E1', '01', '0005', '001', 'PR', 'P', ?, 1000, 0, 1000, 0, 1000, 0, 0)",
             {kMemberId, QDateTime(cut, QTime(0, 0))});
    ForwardingConnection watched(conn());
    QStringList sent;
    watched.afterStatement = [&](const QString& sql) { sent << sql; };
    deposit({productLine("0005", "0101", "1000", "1000"), productLine("0006", "0101", "30", "30"),
             productLine("0005", "0101", "1000", "1000")},
            {form("01", "2030", "2030")});
    const auto r = run(desk(), &watched);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const QString receipt = u'/' + r.numerorecibo;
    EXPECT_EQ(movements(), (QStringList{"0005/0101/10/1000/0/0/1400/12/16/A/N/ANA" + receipt,
                                        "0006/0101/11/30/0/0/80/0/16/A/N/ANA" + receipt,
                                        "0005/0101/12/1000/0/0/2400/12/16/A/N/ANA" + receipt}));
    EXPECT_EQ(rows("SELECT ccoddeducc, nnumconsec FROM catransacc ORDER BY nnumconsec"),
              (QStringList{"0005/10", "0006/11", "0005/12"}));
    EXPECT_EQ(number("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = '0101'"), 13);
    EXPECT_EQ(instance("0005"), "2400/12/0009/S") << "each deposit of the whole quota counts one payment";
    EXPECT_EQ(rows("SELECT cstatuspla, nmtoamorti, cnumrecibo FROM plenvitran ORDER BY dfechacort"),
              (QStringList{"A/0" + receipt, "A/0" + receipt}))
        << "the second deposit settles the item the first one left";
    EXPECT_EQ(number("SELECT COUNT(*) FROM casaldopla"), 2);
    EXPECT_EQ(productEntryLines(r.asiento),
              (QStringList{"CR/2-10/1000/1/Principal Producto 0005-001", "CR/2-10/1000/1/Principal Producto 0005-001",
                           "CR/2-20/30/1/Principal Producto 0006-001"}));

    const auto sentMatching = [&](const char* pattern) {
        return sent.filter(QRegularExpression(QString::fromLatin1(pattern))).size();
    };
    const struct { const char* what; const char* pattern; qsizetype count; } once[] = {
        {"the products", "FROM decdeducci\\b", 1},
        {"the member's payroll type", "astipoplan", 1},
        {"the employer's transit flag", "asinttrab", 1},
        {"the chart", "FROM cocatalogo", 1},
        {"the movement type's counter", "^UPDATE detipmovim", 1},
        {"the instances, once a line", "^UPDATE dededucaso", 3},
        {"the instances' state, again for one written before", "FROM dededucaso i WHERE", 2},
        {"the payroll items, again for an instance settled before", "FROM plenvitran i WHERE", 2},
        {"the payroll items without the products, read with the receipt's", "FROM plenvitran i JOIN decdeducci", 0},
        {"no payroll cut-off of the instances when no line pays instalments", "MAX\\(p.dfechacort\\)", 0},
        {"no quota charges of products that levy none", "JOIN decargosdec g ON g.ccodcargos = r.ccodcargos LEFT JOIN", 0},
    };
    for (const auto& c : once) EXPECT_EQ(sentMatching(c.pattern), c.count) << c.what;
}

// A deposit settles the instance's payroll items only for a product of quota or of
// percentage with a minimum quota, as the receipt's one read of its products says; a
// receipt whose products settle none reads no items.
TEST_P(ProductLines, OnlyProductsOfQuotaSettleTheirItems) {
    struct Case {
        const char* name;
        const char* cutilcuota;
        const char* cutilporce;
        const char* ncuotamini;
        const char* status;   // the item's after the deposit
        qsizetype itemReads;
    } cases[] = {
        {"quota", "S", "N", "0", "A", 1},
        {"percentage with a minimum", "N", "S", "10", "A", 1},
        {"percentage without a minimum", "N", "S", "0", "P", 0},
        {"neither", "N", "N", "10", "P", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        exec("UPDATE decdeducci SET cutilcuota = ?, cutilporce = ?, ncuotamini = ?",
             {QString::fromLatin1(c.cutilcuota), QString::fromLatin1(c.cutilporce),
              Decimal::fromString(QString::fromLatin1(c.ncuotamini))});
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccoddeducc, cnumdeducc, corigdeduc, cstatuspla,"
             " dfechacort, ncuotareal, ncuotapaga, nsaldoactu, nmtocargos, nmtoamorti, npagosacum, nmtointere)"
             " VALUES (?, 'E1', '01', '0005', '001', 'PR', 'P', ?, 100, 0, 100, 0, 100, 0, 0)",
             {kMemberId, QDateTime(QDate(2026, 1, 31), QTime(0, 0))});
        ForwardingConnection watched(conn());
        QStringList sent;
        watched.afterStatement = [&](const QString& sql) { sent << sql; };
        deposit({productLine("0005", "0101", "100", "100"), productLine("0006", "0101", "30", "30")},
                {form("01", "130", "130")});
        const auto r = run(desk(), &watched);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(rows("SELECT cstatuspla FROM plenvitran"), QStringList{QString::fromLatin1(c.status)});
        EXPECT_EQ(sent.filter(QRegularExpression(QStringLiteral("FROM plenvitran i WHERE"))).size(), c.itemReads);
    }
}

// A withdrawal of interest that leaves less than a cent on the instance clears it; the
// movement still records what the change answered before the residue went.
TEST_P(ProductLines, InterestResidueBelowACentIsCleared) {
    exec("UPDATE dededucaso SET nmtointere = 12.004 WHERE ccoddeducc = '0005'");
    const auto r = apply(productLine("0005", "0102", "12", "0", "12"), false, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(instance("0005"), "400/0/0007/S");
    EXPECT_EQ(productEntryLines(r.asiento), QStringList{"DB/5-10/12/1/Intereses retirados. Producto 0005001)"});
    reset();
    exec("UPDATE dededucaso SET nmtointere = 12.02 WHERE ccoddeducc = '0005'");
    ASSERT_TRUE(apply(productLine("0005", "0102", "12", "0", "12"), false, desk()).ok);
    EXPECT_EQ(instance("0005"), "400/0.02/0007/S") << "a cent or more stays";
}

// The charges levied on quota payments: one decargotra row each, deposit or withdrawal,
// a charge of 0 included; journal lines of charges only for a deposit, on the charge's
// interest account when it applies to interest.
TEST_P(ProductLines, ChargesOfTheMovement) {
    addCharge("C1", "Timbre", "2", "");
    addCharge("C2", "Papelería", "", "5", "S");
    addCharge("C3", "Exento", "", "0");
    auto r = apply(productLine("0005", "0101", "1000", "975", "0", "25"), true, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(rows("SELECT ctipomovim, nnumconsec, ccodigocar, nmontocar FROM decargotra ORDER BY ccodigocar"),
              (QStringList{"0101/10/C1/20", "0101/10/C2/5", "0101/10/C3/0"}));
    EXPECT_EQ(productEntryLines(r.asiento),
              (QStringList{"CR/2-10/975/1/Principal Producto 0005-001", "CR/4-30/0/1/Cargo->Exento. Producto 0005001",
                           "CR/4-30/20/1/Cargo->Timbre. Producto 0005001",
                           "CR/4-31/5/1/Cargo->Papelería. Producto 0005001"}));
    EXPECT_EQ(rows("SELECT nmtocargos FROM dehistosoc"), QStringList{"25"});
    EXPECT_EQ(instance("0005"), "1375/12/0008/S") << "a deposit of the whole quota counts one payment";

    reset();
    r = apply(productLine("0005", "0102", "100", "100"), false, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(rows("SELECT ctipomovim, nnumconsec, ccodigocar, nmontocar FROM decargotra ORDER BY ccodigocar"),
              (QStringList{"0102/20/C1/2", "0102/20/C2/5", "0102/20/C3/0"}));
    EXPECT_EQ(productEntryLines(r.asiento), QStringList{"DB/2-10/100/1/Principal Producto 0005-001"});
}

// cnumepagos and dfepagreal after a deposit (quota 1,000.00, "0007" payments made).
TEST_P(ProductLines, PaymentsCountAndActualPaymentDate) {
    const QDate serverDay = conn().serverNow().date();
    const auto monthEnd = [](const QDate& d, int months) {
        const QDate first = QDate(d.year(), d.month(), 1).addMonths(months);
        return QDate(first.year(), first.month(), first.daysInMonth());
    };
    struct Case {
        const char* name;
        const char* amount;
        const char* quota;
        int count;
        QDate paidUpTo;      // the instance's dfepagreal before
        QDate lastCut;       // the latest "PR" item's cut-off (applied already); none when invalid
        const char* payments;
        QDate expected;
        bool isDeposit = true;
    } cases[] = {
        {"one quota, no count", "1500", "1000", 0, {}, {}, "0008", today},
        {"three instalments", "1500", "1000", 3, {}, {}, "0010", monthEnd(serverDay, 3)},
        {"below the quota", "900", "1000", 0, {}, {}, "0007", today},
        {"below the quota, one instalment", "900", "1000", 1, {}, {}, "0007", monthEnd(serverDay, 1)},
        {"no quota", "1500", "0", 1, {}, {}, "0007", monthEnd(serverDay, 1)},
        {"paid ahead", "1500", "1000", 2, QDate(2026, 4, 30), QDate(2026, 2, 28), "0009", QDate(2026, 6, 30)},
        {"paid up to the past", "1500", "1000", 2, QDate(2026, 1, 31), QDate(2026, 2, 28), "0009", QDate(2026, 4, 30)},
        {"withdrawal", "100", "1000", 0, QDate(2026, 1, 31), {}, "0007", today, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        exec("UPDATE dededucaso SET nmtocuotas = ?, dfepagreal = ? WHERE ccoddeducc = '0005'",
             {Decimal::fromString(QString::fromLatin1(c.quota)), c.paidUpTo});
        if (c.lastCut.isValid())
            exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccoddeducc, cnumdeducc, corigdeduc, cstatuspla,"
                 " dfechacort) VALUES (?, 'E1', '01', '0005', '001', 'PR', 'A', ?), (?, 'E1', '01', '0005', '001', 'PR', 'A', ?)",
                 {kMemberId, QDateTime(c.lastCut, QTime(0, 0)), kMemberId, QDateTime(c.lastCut.addMonths(-1), QTime(0, 0))});
        auto l = productLine("0005", c.isDeposit ? "0101" : "0102", c.amount, c.amount);
        l.nnumcuotas = c.count;
        const auto r = apply(l, c.isDeposit, desk());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(text("SELECT cnumepagos FROM dededucaso WHERE ccoddeducc = '0005'"), c.payments);
        EXPECT_EQ(conn().scalar("SELECT dfepagreal FROM dededucaso WHERE ccoddeducc = '0005'").toDate(), c.expected);
        EXPECT_EQ(conn().scalar("SELECT dfecultcap FROM dededucaso WHERE ccoddeducc = '0005'").toDateTime(),
                  QDateTime(today, QTime(10, 15, 30)));
    }
}

// A fee paid marks the instance "S"; a deposit without a fee leaves the mark as it was,
// so a paid fee is not charged again (a "N" written on every deposit reset it).
TEST_P(ProductLines, AdmissionFeeAndItsMark) {
    exec("UPDATE dededucaso SET cpagocuota = 'N' WHERE ccoddeducc = '0005'");
    auto l = productLine("0005", "0101", "110", "100");
    l.admision = Decimal(10);
    auto r = apply(l, true, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(instance("0005"), "500/12/0007/S");
    EXPECT_EQ(productEntryLines(r.asiento),
              (QStringList{"CR/2-10/100/1/Principal Producto 0005-001", "CR/4-20/10/1/Cuota Admisión 0005-001"}));
    EXPECT_EQ(rows("SELECT ncuoadmisi FROM dehistosoc"), QStringList{"10"});

    for (const char* before : {"S", "N"}) {
        reset();
        exec("UPDATE dededucaso SET cpagocuota = ? WHERE ccoddeducc = '0005'", {QString::fromLatin1(before)});
        ASSERT_TRUE(apply(productLine("0005", "0101", "100", "100"), true, desk()).ok);
        EXPECT_EQ(text("SELECT cpagocuota FROM dededucaso WHERE ccoddeducc = '0005'"), before);
    }

    // A fee of a product with no admission movement type: the product's message, nothing kept.
    reset();
    exec("UPDATE decdeducci SET ccodmovimi = '' WHERE ccoddeducc = '0005'");
    const QString snapshot = testdb::snapshot(conn());
    r = apply(l, true, desk());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "No está definido el tipo de movimiento de la\ncuota de admisión del producto seleccionado.\n\n"
                         "Verifique la definición del producto.");
    EXPECT_EQ(testdb::snapshot(conn()), snapshot);
}

// Back-dating both ways: the typed transaction date at the apply's time of day, or the
// date check's own date and time; the apply's stamp when the desk does not back-date.
TEST_P(ProductLines, BackDatedDeskMovement) {
    struct Case {
        const char* name;
        bool backDates;
        std::optional<QDateTime> checked;
        QDateTime expected;
    } cases[] = {
        {"desk does not back-date", false, {}, QDateTime(today, QTime(10, 15, 30))},
        {"typed date", true, {}, QDateTime(QDate(2026, 3, 1), QTime(10, 15, 30))},
        {"date check's answer", true, QDateTime(QDate(2026, 2, 27), QTime(8, 30)), QDateTime(QDate(2026, 2, 27), QTime(8, 30))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        auto d = desk();
        d.switches.prp_usar_fecha_inferior_producto = c.backDates;
        deposit({productLine("0005", "0101", "100", "100")}, {form("01", "100", "100")});
        header.transactionDate = QDate(2026, 3, 1);
        header.prp_nuevafecha = c.checked;
        const auto r = run(d);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(conn().scalar("SELECT dfechamovi FROM dehistosoc").toDateTime(), c.expected);
    }
}

// In a foreign currency every own line is its part times the day's rate, rounded.
TEST_P(ProductLines, ForeignCurrencyLinesAtTheDaysRate) {
    auto l = productLine("0005", "0101", "100.55", "100.55");
    deposit({l}, {form("01", "100.55", "100.55")});
    capture.cur_formapago.front().ccodmoneda = QStringLiteral("002");
    const auto r = run(desk(QStringLiteral("002")));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(productEntryLines(r.asiento), QStringList{"CR/2-10/334.83/3.33/Principal Producto 0005-001"});
}

// Refusals inside the transaction leave nothing: a movement type without a counter (no
// -1 consecutive is stored), a withdrawal above what the instance holds, an account
// missing from the chart, a product without accounts.
TEST_P(ProductLines, RefusalsLeaveNothing) {
    struct Case {
        const char* name;
        bool isDeposit;
        const char* type;
        const char* amount;
        const char* setup;
        QString message;
    } cases[] = {
        {"no consecutive", true, "ZZZZ", "100", "", ProductPostings::noConsecutiveMessage(QStringLiteral("ZZZZ"))},
        {"above the balance", false, "0102", "400.01", "",
         ProductPostings::balanceShortMessage(QStringLiteral("0005"), QStringLiteral("001"))},
        {"account not in the chart", true, "0101", "100", "DELETE FROM cocatalogo WHERE ccuentacon = '2-10'",
         QStringLiteral("No está definida la cuenta del principal del producto 0005")},
        {"no accounts", true, "0101", "100", "UPDATE decdeducci SET ccuentacoi = '' WHERE ccoddeducc = '0005'",
         QStringLiteral("No están definidas las cuentas contables del producto: 0005 Ahorro navideño")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (*c.setup) exec(QString::fromUtf8(c.setup));
        const QString snapshot = testdb::snapshot(conn());
        const auto r = apply(productLine("0005", c.type, c.amount, c.amount), c.isDeposit, desk());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(testdb::snapshot(conn()), snapshot);
        exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES ('2-10', 'P', 'x') ON CONFLICT DO NOTHING");
        exec("UPDATE decdeducci SET ccuentacoi = '5-10' WHERE ccoddeducc = '0005'");
    }
}

// Client 0272's savings-movement notice is decided with the line and handed out only
// with the committed result.
TEST_P(ProductLines, MovementNoticeOfClient0272AfterTheCommit) {
    auto d = desk();
    d.installation = Installation::fixed(QStringLiteral("027200"));
    const auto r = apply(productLine("0005", "0101", "100", "100"), true, d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.movementAlerts.size(), 1u);
    EXPECT_EQ(r.movementAlerts[0].product, "0005");
    EXPECT_EQ(r.movementAlerts[0].amount, Decimal(100));
    reset();
    EXPECT_TRUE(apply(productLine("0005", "0101", "100", "100"), true, desk()).movementAlerts.empty());
}

VELNOR_DB_TEST_SUITE(ProductLines);

}  // namespace
