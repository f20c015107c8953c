// The change of product's posting run on both engines: the entry's lines with and
// without capitalising and with charges off the principal or the interest line, the
// balances, movements, change log and counters afterwards, every step's failure
// leaving the database as it was, and a withdrawal from another workstation between the
// screen's check and the run.
#include "ProductChangeFixture.h"

#include "formas/accounting/entries/JournalEntryWriter.h"

#include <QThread>
#include <thread>

namespace {

class ProductChangeRunTest : public ProductChangeTest {};
VELNOR_DB_TEST_SUITE(ProductChangeRunTest);

// The posting cases as a table: lines, balances after, the two movements and the log.
TEST_P(ProductChangeRunTest, PostsEntryBalancesMovementsAndLog) {
    const struct {
        const char* what;
        ChangeRequest request;
        QStringList lines;
        std::pair<Decimal, Decimal> origin, destination;   // balances after
        const char* depositPrincipal;
        const char* depositInterest;
        const char* withdrawalCharges;   // nullptr: not written
    } cases[] = {
        {"principal only; the 0.40 left stays in the origin", change("1000.40", "0"),
         {"DB 1-101 1000.40", "CR 2-201 1000.40"}, {dec("0.40"), dec("25.5")}, {dec("1100.40"), dec("1")}, "1000.40", "0",
         nullptr},
        {"interest only, capitalised", change("0", "25.50", true),
         {"DB 1-102 25.50", "CR 2-201 25.50"}, {dec("1000.80"), dec("0")}, {dec("125.50"), dec("1")}, "25.50", "0", nullptr},
        {"principal and interest, not capitalised", change("100", "5.25"),
         {"DB 1-101 100.00", "DB 1-102 5.25", "CR 2-201 100.00", "CR 2-202 5.25"}, {dec("900.80"), dec("20.25")},
         {dec("200"), dec("6.25")}, "100.00", "5.25", nullptr},
        [&] {
            // The surplus product with charges of 50 on 1,000: the principal credit is 950.
            auto r = change("1000", "0", false, "0008");
            r.chargesOn = true;
            r.charges = dec("50");
            r.chargeRows = chargeRows({{"30", "4-401"}, {"20", "4-402"}, {"0.001", "4-402"}});
            return decltype(cases[0]){"surplus origin, charges off the principal", r,
                                      {"DB 1-101 1000.00", "CR 2-201 950.00", "CR 4-401 30.00", "CR 4-402 20.00"},
                                      {dec("0"), dec("0")}, {dec("1050"), dec("1")}, "950.00", "0", "50.00"};
        }(),
        [&] {
            // Capitalised interest with charges: they come off the interest credit.
            auto r = change("0", "25.50", true);
            r.chargesOn = true;
            r.charges = dec("2.55");
            r.chargeRows = chargeRows({{"2.55", "4-401"}});
            return decltype(cases[0]){"capitalised interest, charges off the interest line", r,
                                      {"DB 1-102 25.50", "CR 2-201 22.95", "CR 4-401 2.55"},
                                      {dec("1000.80"), dec("0")}, {dec("122.95"), dec("1")}, "22.95", "0", "2.55"};
        }(),
    };
    const QString clean = testdb::snapshot(conn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString from = c.request.origin.product;
        const auto r = ProductChangeRun(conn()).run(c.request);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.message, "El cambio de productos se realizó satisfactoriamente.");
        EXPECT_EQ(r.entry.ctipasient, "010");
        EXPECT_EQ(lines(r.entry), c.lines);
        EXPECT_EQ(balances(from), c.origin);
        EXPECT_EQ(balances("0006"), c.destination);

        // The entry: numbered from its type's counter as it stood, unposted, balanced.
        const qint64 counter = number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = '010'");
        EXPECT_EQ(r.entry.cnumasient, JournalEntryWriter::padNumber(counter - 1));
        EXPECT_EQ(text("SELECT cstatusasi FROM coasientos WHERE cnumasient = ?", {r.entry.cnumasient}), "N");
        EXPECT_EQ(text("SELECT cdescrip01 FROM coasientos WHERE cnumasient = ?", {r.entry.cnumasient}).left(22),
                  "Traspaso del Producto ");
        Cursor sums;
        conn().exec("SELECT ctipomovim, SUM(nmontomovi) FROM codesgnoapli WHERE cnumasient = ? GROUP BY ctipomovim"
                    " ORDER BY ctipomovim", {r.entry.cnumasient}, &sums);
        EXPECT_EQ(sums.value(0, 1).toDecimal(), sums.value(1, 1).toDecimal()) << "the entry balances";

        // The movements: the withdrawal numbered before the deposit, status "A", origin
        // "14", the balances they leave.
        Cursor mv;
        conn().exec("SELECT ctipomovim, nnumconsec, nmontomovi, nintermovi, nsaldprinc, nsaldinter, cstatusmov, corigmovim,"
                    " nmtocargos, cnumasient FROM dehistosoc ORDER BY nnumconsec",
                    {}, &mv);
        ASSERT_EQ(mv.rowCount(), 2);
        EXPECT_EQ(mv.value(0, "ctipomovim").toString(), "RETI");
        EXPECT_EQ(mv.value(0, "nnumconsec").toInt(), 40);
        EXPECT_EQ(mv.value(0, "nmontomovi").toDecimal(), c.request.principal);
        EXPECT_EQ(mv.value(0, "nsaldprinc").toDecimal(), c.origin.first);
        EXPECT_EQ(mv.value(1, "ctipomovim").toString(), "DEPO");
        EXPECT_EQ(mv.value(1, "nnumconsec").toInt(), 70);
        EXPECT_EQ(mv.value(1, "nmontomovi").toDecimal(), dec(c.depositPrincipal));
        EXPECT_EQ(mv.value(1, "nintermovi").toDecimal(), dec(c.depositInterest));
        EXPECT_EQ(mv.value(1, "nsaldprinc").toDecimal(), c.destination.first);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(mv.value(i, "cstatusmov").toString(), "A");
            EXPECT_EQ(mv.value(i, "corigmovim").toString(), "14");
            EXPECT_EQ(mv.value(i, "cnumasient").toString(), r.entry.cnumasient);
        }
        if (c.withdrawalCharges) {
            EXPECT_EQ(mv.value(0, "nmtocargos").toDecimal(), dec(c.withdrawalCharges));
            EXPECT_EQ(mv.value(1, "nmtocargos").toDecimal(), Decimal(0));
        } else {
            EXPECT_TRUE(mv.value(0, "nmtocargos").isNull());
        }
        EXPECT_EQ(number("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'RETI'"), 41);
        EXPECT_EQ(number("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'DEPO'"), 71);

        // The change log.
        Cursor log;
        conn().exec("SELECT capitaliza, nmtoprinc1, nmtointer1, nmtoprinc2, nmtointer2, nsaldopri1, nnumconse1, nnumconse2,"
                    " cobsevaci FROM decambprod", {}, &log);
        ASSERT_EQ(log.rowCount(), 1);
        EXPECT_EQ(log.value(0, "capitaliza").toString(), c.request.capitalise ? "S" : "N");
        EXPECT_EQ(log.value(0, "nmtoprinc2").toDecimal(), dec(c.depositPrincipal));
        EXPECT_EQ(log.value(0, "nmtointer2").toDecimal(), dec(c.depositInterest));
        EXPECT_EQ(log.value(0, "nsaldopri1").toDecimal(), c.origin.first);
        EXPECT_EQ(log.value(0, "nnumconse1").toInt(), 40);
        EXPECT_EQ(log.value(0, "nnumconse2").toInt(), 70);

        // Back to the starting rows for the next case.
        for (const char* t : {"coasientos", "codesgnoapli", "dehistosoc", "decambprod"}) exec(QString("DELETE FROM ") + t);
        exec("UPDATE detipmovim SET nnumconsec = 40 WHERE ccodmovimi = 'RETI'");
        exec("UPDATE detipmovim SET nnumconsec = 70 WHERE ccodmovimi = 'DEPO'");
        exec("UPDATE cotipasien SET nconsecuti = 7");
        exec("UPDATE dededucaso SET nmtoprinci = 1000.80, nmtointere = 25.5 WHERE ccoddeducc = '0005'");
        exec("UPDATE dededucaso SET nmtoprinci = 100, nmtointere = 1 WHERE ccoddeducc = '0006'");
        exec("UPDATE dededucaso SET nmtoprinci = 1000, nmtointere = 0 WHERE ccoddeducc = '0008'");
        ASSERT_EQ(testdb::snapshot(conn()), clean);
    }
}

// Each step's failure gives its own message and leaves every table as it was.
TEST_P(ProductChangeRunTest, EachFailingStepRollsBack) {
    const struct {
        const char* what;
        const char* setUp;
        const char* undo;
        ChangeRequest request;
        QString message;
    } cases[] = {
        {"principal beyond the balance", nullptr, nullptr, change("1000.81", "0"),
         "El saldo del producto es menor al que desea aplicar en esta transacción."},
        {"interest beyond the balance", nullptr, nullptr, change("0", "25.51"),
         "El saldo de intereses del producto es menor al que desea aplicar en esta transacción."},
        {"origin product without a valid entry type", "UPDATE decdeducci SET ctipasient = '999' WHERE ccoddeducc = '0005'",
         "UPDATE decdeducci SET ctipasient = '010' WHERE ccoddeducc = '0005'", change("10", "0"),
         "No fue posible obtener el tipo de asiento para el producto origen."},
        {"destination product gone", "UPDATE dededucaso SET ccoddeducc = '0066' WHERE ccoddeducc = '0006'",
         "UPDATE dededucaso SET ccoddeducc = '0006' WHERE ccoddeducc = '0066'",
         [&] { auto r = change("10", "0"); r.destination.product = "0066"; return r; }(),
         "No fue posible cargar los parámetros del producto destino."},
        {"inactive destination account", "UPDATE cocatalogo SET cctaactiva = 'N' WHERE ccuentacon = '2-201'",
         "UPDATE cocatalogo SET cctaactiva = 'S' WHERE ccuentacon = '2-201'", change("10", "0"),
         "\nLa cuenta contable del producto destino es incorrecta o está inactiva."},
        {"origin interest account not a posting account", "UPDATE cocatalogo SET cauxiliarc = 'N' WHERE ccuentacon = '1-102'",
         "UPDATE cocatalogo SET cauxiliarc = 'S' WHERE ccuentacon = '1-102'", change("0", "1"),
         "\nLa cuenta contable del producto origen es incorrecta o está inactiva."},
        {"withdrawal type without counter", nullptr, nullptr,
         [&] { auto r = change("10", "0"); r.withdrawalType = "XXXX"; return r; }(),
         "No fue posible obtener el consecutivo de la transacción de retiro."},
        {"deposit type without counter", nullptr, nullptr,
         [&] { auto r = change("10", "0"); r.depositType = "XXXX"; return r; }(),
         "No fue posible obtener el consecutivo de la transacción de deposito en el producto de destino."},
        {"change log refused", "ALTER TABLE decambprod RENAME TO zz_decambprod",
         "ALTER TABLE zz_decambprod RENAME TO decambprod", change("10", "0"),
         "Se produjo una inconsistencia al crear el registro de cambio de producto."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setUp) exec(c.setUp);
        const QString before = testdb::snapshot(conn());
        const auto r = ProductChangeRun(conn()).run(c.request);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        if (c.undo) exec(c.undo);
    }
}

// The term-savings status after the movements: "D" on a term destination, "L" on an
// emptied term origin, and the server's failure as the run's message with nothing kept.
TEST_P(ProductChangeRunTest, TermSavingsStatus) {
    std::vector<QString> calls;
    QString failWith;
    Server server = Server::plain();
    server.isTermSavings = [](const QString& p) { return p == "0005" || p == "0006"; };
    server.termSavingsConsult = [&](const QString&, const QString&, const QString&) {
        Answer a;
        a.ok = true;
        a.rows = Cursor({"nmtoprinci", "nmtointere"});
        a.rows.append({Decimal(0), dec("0.4")});
        return a;
    };
    server.updateTermStatus = [&](const QString& p, const QString& n, const QString&, const QString& status) {
        calls.push_back(p + "-" + n + ":" + status);
        return failWith;
    };
    auto request = change("1000.80", "25.50");
    request.termStatusProcedure = true;
    const auto ok = ProductChangeRun(conn(), server).run(request);
    ASSERT_TRUE(ok.ok) << ok.message.toStdString();
    EXPECT_EQ(calls, (std::vector<QString>{"0006-001:D", "0005-001:L"}));

    calls.clear();
    failWith = "El ahorro a plazo no existe";
    const QString before = testdb::snapshot(conn());
    auto again = change("0", "0.01");
    exec("UPDATE dededucaso SET nmtointere = 1 WHERE ccoddeducc = '0005'");
    const QString withInterest = testdb::snapshot(conn());
    again.termStatusProcedure = true;
    const auto failed = ProductChangeRun(conn(), server).run(again);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message, "El ahorro a plazo no existe");
    EXPECT_EQ(testdb::snapshot(conn()), withInterest);
    (void)before;
}

// Foreign-currency products: their lines in local currency at the screen's rate, which
// each line carries; the balances and movements stay in the products' currency.
TEST_P(ProductChangeRunTest, ForeignProductsPostAtTheRate) {
    exec("UPDATE decdeducci SET ccodmoneda = '002' WHERE ccoddeducc IN ('0005', '0006')");
    exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES ('002', ?, 500, 510)",
         {QDateTime(QDate(2024, 6, 3), QTime(0, 0))});
    auto request = change("10", "0");
    request.origin.currency = request.destination.currency = "002";
    request.rate = dec("500");
    const auto r = ProductChangeRun(conn()).run(request);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(lines(r.entry), (QStringList{"DB 1-101 5000.00", "CR 2-201 5000.00"}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM codesgnoapli WHERE ntipocambi = 500"), 2);
    EXPECT_EQ(balances("0005").first, dec("990.80"));
    EXPECT_EQ(conn().scalar("SELECT nmontomovi FROM dehistosoc WHERE ctipomovim = 'RETI'").toDecimal(), dec("10"));
}

// Client 0362: the interest counts rounded to two decimals, so moving the whole rounded
// interest empties the instance's interest instead of being refused.
TEST_P(ProductChangeRunTest, RoundedInterestOfClient0362) {
    const struct {
        const char* stored;
        const char* moved;
        const char* left;
    } cases[] = {{"25.50678", "25.51", "0"}, {"25.50321", "25.50", "0"}, {"25.50321", "5", "20.50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec("UPDATE dededucaso SET nmtointere = ? WHERE ccoddeducc = '0005'", {dec(c.stored)});
        auto request = change("0", c.moved);
        request.roundsInterest = true;
        const auto r = ProductChangeRun(conn()).run(request);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(balances("0005").second, dec(c.left));
        EXPECT_EQ(conn().scalar("SELECT nsaldinter FROM dehistosoc WHERE ctipomovim = 'RETI'").toDecimal(), dec(c.left));
        exec("DELETE FROM dehistosoc");
    }
}

// The voucher's rows: the entry's lines with the change log and both products, debits
// first and each kind by ascending amount.
TEST_P(ProductChangeRunTest, VoucherRowsDebitsFirst) {
    const auto r = ProductChangeRun(conn()).run(change("100", "5.25"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    Cursor rows;
    QString error;
    ASSERT_TRUE(ProductChangeRun(conn()).voucherRows("1-100", r.entry, &rows, &error)) << error.toStdString();
    QStringList seen;
    for (int i = 0; i < rows.rowCount(); ++i)
        seen << rows.value(i, "ctipomovim").toString() + " " + rows.value(i, "nmontomovi").toDecimal().toString(2);
    EXPECT_EQ(seen, (QStringList{"DB 5.25", "DB 100.00", "CR 5.25", "CR 100.00"}));
    EXPECT_EQ(rows.value(0, "cnombrecom").toString(), "ANA MORA SOLIS");
    EXPECT_EQ(rows.value(0, "cdesdeduc2").toString(), "AHORRO NAVIDEÑO");
    EXPECT_EQ(rows.value(0, "cdescripci").toString(), "INTERES ORIGEN");
}

// PostgreSQL: another workstation withdraws from the origin after the run's own balance
// check has read the old balance (its update holds the row until it commits), so the
// run's guarded withdrawal finds too little and refuses; nothing of the run is written and
// the principal never goes negative.
TEST_P(ProductChangeRunTest, WithdrawalFromAnotherWorkstationRefusesTheRun) {
    if (!isPg()) GTEST_SKIP() << "two workstations at once: PostgreSQL";
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->begin());
    ASSERT_TRUE(other->exec("UPDATE dededucaso SET nmtoprinci = nmtoprinci - 500 WHERE cidasociad = '1-100'"
                            " AND ccoddeducc = '0005'"));
    ProductChangeRun::Result r;
    std::thread run([&] { r = ProductChangeRun(conn()).run(change("1000.80", "0")); });
    QThread::msleep(700);   // the run has checked the balance and waits on the row
    ASSERT_TRUE(other->commit());
    run.join();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, ProductChangeRun::shortBalanceMessage());
    EXPECT_EQ(balances("0005").first, dec("500.80"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM dehistosoc"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM decambprod"), 0);
    EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = '010'"), 7);

    // Once the screen's check is behind it, a run that comes later refuses at its own check.
    const QString before = testdb::snapshot(conn());
    const auto late = ProductChangeRun(conn()).run(change("600", "0"));
    EXPECT_EQ(late.message, ProductChangeRun::shortBalanceMessage());
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

}  // namespace
