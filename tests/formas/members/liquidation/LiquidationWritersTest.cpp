// The product writers of the liquidation inside a transaction: set versus add, a custody
// origin emptied of its interest too, the destination's new start date, the quota reset,
// a missing instance refused, the interest residue, the movement's interest balance,
// charges, pay-out defaults, custody re-entry and client 0233's rule, the freeze, and a
// projection's guard refusing every writer.
#include "PostingFixture.h"

#include "schema/ServerCatalog.h"
#include "services/ProductInstanceKey.h"

#include <tuple>

using namespace members::liquidation;

// Exercises LiquidationWriters on the tables of a member's products and movements. A test prepares
// instances, opens a Transaction, calls the writers and reads the tables back before the scope
// ends, and since no test commits, the rollback removes what the writers did while the prepared
// rows remain. The writers answer 1 when done and -1 when refused, or true and false, with the
// reason in problem() or in a shown message. The context carries the custody products, the
// switches and the member held resigned, so these are set before the call.
class WritersTest : public PostingTest {
protected:
    // The guard of a firm run, which lets the writers write. A projection's guard is built with
    // false and refuses them.
    PostingGuard firmGuard{true};

    // Both arms of the conditional are lvalues of the same type, so the caller's guard itself is
    // handed on and not a copy of it. The projection test relies on this when it reads the
    // refusals from its own guard.
    LiquidationWriters writers(const char* client = "", PostingGuard* guard = nullptr) {
        return LiquidationWriters(conn(), ctx, questions(), Installation::fixed(QString::fromLatin1(client)), today,
                                  guard ? *guard : firmGuard, inputs);
    }
    // Product instances belong to member 100 here; a test that needs another member's instance
    // writes the key out.
    static InstanceKey key(const char* product, const char* number = "001") {
        return {QStringLiteral("100"), QString::fromLatin1(product), QString::fromLatin1(number)};
    }
    // The consecutive 77 is what movementAt() searches for, so a test that writes a second
    // movement has to give it another one. Interest and balances are left at their defaults.
    MovementValues movement(const char* product, int principal = 10) {
        MovementValues m;
        m.instance = key(product);
        m.principal = Decimal(principal);
        m.consecutive = 77;
        m.date = QDateTime(today, QTime(10, 0));
        m.type = QStringLiteral("R001");
        m.user = QStringLiteral("ANA");
        m.reference = QStringLiteral("0000000005");
        m.entryType = QStringLiteral("LIQ");
        return m;
    }
    // product/moved/interest moved/principal balance/interest balance/charges/document type/number/account/
    // reference/entry type/origin/status/annulled/movement type/user of the movement with that consecutive.
    QString movementAt(int consecutive) {
        Cursor r;
        if (!conn().exec(QStringLiteral("SELECT ccoddeducc, nmontomovi, nintermovi, nsaldprinc, nsaldinter, nmtocargos, ctipodocum,"
                                        " nnumdocume, cctabancar, cnumasient, ctipasient, corigmovim, cstatusmov, cmovianula,"
                                        " ctipomovim, cusuarmovi FROM dehistosoc WHERE nnumconsec = ?"),
                         {consecutive}, &r) || r.isEmpty())
            return QStringLiteral("<none>");
        QStringList out;
        for (int c = 0; c < r.columnCount(); ++c) out << (r.value(0, c).isNull() ? QStringLiteral("null") : r.value(0, c).toString());
        return out.join(u'/');
    }
};

TEST_P(WritersTest, BalancesAreSetForCustodyOriginsAndAddedForTheRest) {
    instance("100", "0001", "001", 100, 5);
    instance("100", "0002", "001", 400, 30);
    instance("100", "0020", "001", 0, 0);
    // An old start date, so that a new one given to the custody destination can be told from it.
    execAll("UPDATE dededucaso SET dfechainic = '2001-01-01' WHERE ccoddeducc = '0020'");
    ctx.values.vpbc_cprocusori = QStringLiteral("0002");
    // Written as "20" while the table holds 0020: the destination has to be recognised by the
    // value of the code and not by its text.
    ctx.values.vpbc_cprocusdes = QStringLiteral("20");
    Transaction tx(conn());
    LiquidationWriters w = writers();
    struct Case {
        const char* name;
        InstanceKey key;
        int principal, interest;
        int answer;
        const char* after;   // the instance's principal/interest, or the refusal
    };
    // For an ordinary product the amounts are added, 100 + 50 and 5 + 2 giving 150/7. For the
    // origin 0002 they are set, so its 400/30 becomes 0/0, interest included. The destination is
    // added to, 0 + 430. An instance that does not exist is refused in both modes.
    const std::vector<Case> cases = {
        {"added", key("0001"), 50, 2, 1, "150/7"},
        {"origin set, its interest with it", key("0002"), 0, 0, 1, "0/0"},
        {"destination added", key("0020"), 430, 0, 1, "430/0"},
        {"missing instance", key("0001", "009"), 50, 0, -1, "No existe el producto 0001-009 del asociado 100"},
        {"missing origin", key("0002", "009"), 0, 0, -1, "No existe el producto 0002-009 del asociado 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(w.met_actualizadededucaso(c.key, Decimal(c.principal), Decimal(c.interest), today, QStringLiteral("0010")), c.answer);
        // A refused write leaves no balance to read, so the turn ends with the check of the
        // message.
        if (c.answer < 1) {
            EXPECT_EQ(w.problem(), QString::fromLatin1(c.after));
            continue;
        }
        // The decimals shown depend on how the engine writes the number. The longer ending is
        // removed first: taking ".00" out of "150.00000" would leave "150000".
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmtoprinci || '/' || nmtointere FROM dededucaso WHERE ccoddeducc = ?"
                                               " AND cnumdeducc = '001'"), {c.key.ccoddeducc})
                      .toString()
                      .replace(QStringLiteral(".00000"), QString())
                      .replace(QStringLiteral(".00"), QString()),
                  QString::fromLatin1(c.after));
    }
    EXPECT_EQ(rows(QStringLiteral("dededucaso"), QStringLiteral("cnumepagos"), QStringLiteral("ccoddeducc")),
              QStringLiteral("0010 0010 0010"));
    // Only the single custody destination gets a new start date.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM dededucaso WHERE dfechainic > ?"), {QDate(2002, 1, 1)}).toInt(), 1);
    // With the count of one above, this names the instance concerned: 0020 got the new date, while
    // 0001 and the origin kept theirs.
    EXPECT_GT(conn().scalar(QStringLiteral("SELECT dfechainic FROM dededucaso WHERE ccoddeducc = '0020'")).toDateTime().date().year(), 2001);
}

// The reset needs both conditions, a resigned member and a product flagged "S"; either one missing
// leaves the quota at 3/25.
TEST_P(WritersTest, TheQuotaOfAResignedMembersProductIsResetWhenTheProductSaysSo) {
    // The one-row writers (001, 002) and the set-based one (003, 004) reset alike: the
    // set-based write asks the member's status in the statement, or, for the member the
    // firm run holds resigned, the product's flag alone.
    struct Case {
        const char* status;
        const char* cponcerren;
        bool claimed;        // the run holds the member resigned (his status is "R")
        const char* quota;   // nmtoporcen/nmtocuotas after the writers
    };
    // Status "R" with flag "S" gives 0/0 four times, flag "N" or status "L" leaves 3/25 four
    // times. The claimed rows repeat the two flags with the member named in the context, where the
    // result has to be the same.
    for (const Case& c : {Case{"R", "S", false, "0/0 0/0 0/0 0/0"}, Case{"R", "N", false, "3/25 3/25 3/25 3/25"},
                          Case{"L", "S", false, "3/25 3/25 3/25 3/25"}, Case{"R", "S", true, "0/0 0/0 0/0 0/0"},
                          Case{"R", "N", true, "3/25 3/25 3/25 3/25"}}) {
        SCOPED_TRACE(std::string(c.status) + c.cponcerren + (c.claimed ? " claimed" : ""));
        // These preparations run outside the transaction and so outlive its rollback; each case
        // clears them and builds its four instances again.
        execAll("DELETE FROM dededucaso");
        for (const char* n : {"001", "002", "003", "004"}) instance("100", "0001", n, 100, 0);
        execAll("UPDATE dededucaso SET nmtoporcen = 3, nmtocuotas = 25");
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET cestasocio = ?"), {QString::fromLatin1(c.status)}));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE decdeducci SET cponcerren = ? WHERE ccoddeducc = '0001'"),
                                {QString::fromLatin1(c.cponcerren)}));
        // Holds the id of the member and not a flag, and an empty text when the run holds nobody.
        // It has to be set before the writers run.
        ctx.claimedResigned = c.claimed ? QStringLiteral("100") : QString();
        Transaction tx(conn());
        LiquidationWriters w = writers();
        ASSERT_EQ(w.met_actualizadededucaso(key("0001"), Decimal(1), Decimal(), today, QStringLiteral("0010")), 1);
        ASSERT_EQ(w.met_dededucaso(key("0001", "002"), Decimal(1), Decimal(), today, QStringLiteral("0010")), 1);
        // Two instances in one call take the set-based road, while 001 and 002 above go through
        // the one-row writers. The four quotas are then compared side by side.
        ASSERT_EQ(w.met_dededucasoAll({InstanceDebit{key("0001", "003"), Decimal(1), Decimal(), today, QStringLiteral("0010")},
                                       InstanceDebit{key("0001", "004"), Decimal(1), Decimal(), today, QStringLiteral("0010")}}),
                  1);
        EXPECT_EQ(rows(QStringLiteral("dededucaso"), QStringLiteral("nmtoporcen, nmtocuotas"), QStringLiteral("cnumdeducc")),
                  QString::fromLatin1(c.quota));
    }
    ctx.claimedResigned.clear();
}

// Taking 5 from the interest leaves 0.004, 0.01 and -0.003. The first is positive and below one
// cent and becomes zero; a full cent stays, and so does a negative residue.
TEST_P(WritersTest, SubtractionLeavesAResidueThatOnlyASubCentPositiveOneLoses) {
    instance("100", "0001", "001", 100, 0);
    instance("100", "0001", "002", 100, 0);
    instance("100", "0001", "003", 100, 0);
    execAll("UPDATE dededucaso SET nmtointere = 5.004 WHERE cnumdeducc = '001';"
            "UPDATE dededucaso SET nmtointere = 5.01 WHERE cnumdeducc = '002';"
            "UPDATE dededucaso SET nmtointere = 4.997 WHERE cnumdeducc = '003'");
    Transaction tx(conn());
    LiquidationWriters w = writers();
    // The order matters: met_dededucaso leaves the residue and met_actintprod then removes it, so
    // the clearing has to look at the balance after the subtraction.
    for (const char* n : {"001", "002", "003"}) {
        ASSERT_EQ(w.met_dededucaso(key("0001", n), Decimal(100), Decimal(5), today, QStringLiteral("0010")), 1);
        EXPECT_TRUE(w.met_actintprod(key("0001", n)));
    }
    // Compared as decimals and not as text, so the number of places an engine returns makes no
    // difference.
    const auto interest = [&](const char* n) {
        return conn().scalar(QStringLiteral("SELECT nmtointere FROM dededucaso WHERE cnumdeducc = ?"), {QString::fromLatin1(n)}).toDecimal();
    };
    EXPECT_TRUE(interest("001").isZero());
    EXPECT_EQ(interest("002"), Decimal::fromString(QStringLiteral("0.01")));
    EXPECT_EQ(interest("003"), Decimal::fromString(QStringLiteral("-0.003")));
    EXPECT_EQ(w.met_dededucaso(key("0001", "009"), Decimal(1), Decimal(), today, QStringLiteral("0010")), -1);
    EXPECT_EQ(w.problem(), QStringLiteral("No existe el producto 0001-009 del asociado 100"));
}

TEST_P(WritersTest, SeveralSubtractionsAtOnceTellTheFirstMissingInstance) {
    // A pass's instances written by one statement: each subtracted as met_dededucaso
    // subtracts it (an instance named twice twice); a missing one among them refused with
    // its own message, the first missing in the order given, and nothing kept after the
    // rollback.
    instance("100", "0001", "001", 100, 5);
    instance("100", "0001", "002", 200, 0);
    instance("100", "0003", "001", 300, 7);
    // Leaves the listed balances unset, so these debits are subtracted without a check against
    // what the instance held when it was listed.
    const auto debit = [](const InstanceKey& k, int principal, int interest) {
        return InstanceDebit{k, Decimal(principal), Decimal(interest), QDate(2026, 12, 1), QStringLiteral("0010")};
    };
    struct Case {
        const char* name;
        std::vector<InstanceDebit> rows;
        int answer;
        const char* after;   // principal/interest of each instance, or the refusal
    };
    // In the second case 0001-002 goes 200 - 50 - 30 = 120, which a statement that joined the rows
    // without summing them would miss. In the third, 008 and 009 are both absent and the message
    // names 008, the first in the order given. The last names member 101, taken from the row's own
    // key.
    const std::vector<Case> cases = {
        {"each subtracted", {debit(key("0001"), 100, 5), debit(key("0001", "002"), 50, 0), debit(key("0003"), 300, 7)}, 1,
         "0/0 150/0 0/0"},
        {"an instance named twice, twice", {debit(key("0001", "002"), 50, 0), debit(key("0003"), 1, 0), debit(key("0001", "002"), 30, 0)},
         1, "100/5 120/0 299/7"},
        {"the first missing among many",
         {debit(key("0001"), 100, 5), debit(key("0001", "008"), 1, 0), debit(key("0003"), 300, 7), debit(key("0001", "009"), 1, 0)}, -1,
         "No existe el producto 0001-008 del asociado 100"},
        {"another member's instance is missing", {debit(key("0001"), 1, 0), debit({"101", "0003", "001"}, 1, 0)}, -1,
         "No existe el producto 0003-001 del asociado 101"},
    };
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block ends the transaction before the snapshot below is taken. Without it
            // the comparison would still see the subtracted balances.
            Transaction tx(conn());
            LiquidationWriters w = writers();
            ASSERT_EQ(w.met_dededucasoAll(c.rows), c.answer);
            if (c.answer < 1) {
                EXPECT_EQ(w.problem(), QString::fromLatin1(c.after));
            } else {
                EXPECT_EQ(rows(QStringLiteral("dededucaso"), QStringLiteral("nmtoprinci, nmtointere"), QStringLiteral("ccoddeducc, cnumdeducc"))
                              .replace(QStringLiteral(".00000"), QString())
                              .replace(QStringLiteral(".00"), QString()),
                          QString::fromLatin1(c.after));
            }
        }
        // Holds for the successful cases too, as nothing was committed, and gives the next case
        // the same starting balances.
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// The firm run's debits of its claimed member, each taking the whole principal listed:
// whatever road the engine's write takes, every instance ends as the one-row writer leaves
// it (balances, capitalisation day, payments, the quota reset of a product that says so),
// and an instance whose balance moved since it was listed, or that is gone, refuses the
// whole with its own message.
TEST_P(WritersTest, InstancesPaidOutWholeEndAsTheOneRowWriterLeavesThem) {
    // Just product 0002 is flagged for the reset, so one set of debits mixes instances whose quota
    // goes to zero with others whose quota stays at 3/25.
    execAll("UPDATE asmaestras SET cestasocio = 'R'; UPDATE decdeducci SET cponcerren = 'S' WHERE ccoddeducc = '0002'");
    instance("100", "0001", "001", 100, 5);
    instance("100", "0001", "002", 200, 0);
    instance("100", "0002", "001", 300, 7);
    instance("100", "0002", "002", 40, 2);
    // Unlike starting payments, 0004 and 0011, and a quota other than zero make a column that was
    // left unwritten, or written on the wrong instance, show in the comparison.
    execAll("UPDATE dededucaso SET nmtoporcen = 3, nmtocuotas = 25, cnumepagos = '0004';"
            "UPDATE dededucaso SET cnumepagos = '0011' WHERE cnumdeducc = '002'");
    ctx.claimedResigned = QStringLiteral("100");
    // Paid out whole: the principal listed taken; the interest taken, checked where listed.
    const auto whole = [](const InstanceKey& k, int principal, int interest, std::optional<int> seenInterest, const QDate& day,
                          const char* payments) {
        // The listed principal serves twice, as the amount to take and as the balance expected.
        // Without seenInterest the interest is taken unchecked: in the second case 3 of the 5 on
        // 0001-001 are taken and 2 remain.
        InstanceDebit d{k, Decimal(principal), Decimal(interest), day, QString::fromLatin1(payments)};
        d.seenPrincipal = Decimal(principal);
        if (seenInterest) d.seenInterest = Decimal(*seenInterest);
        return d;
    };
    // A second capitalisation day, so that debits of one call differ in their day as well as in
    // their payments.
    const QDate other = today.addDays(-3);
    struct Case {
        const char* name;
        // Plays the movement from another station: it runs inside the transaction of the tested
        // write, after the debits were listed and before they are applied.
        const char* meanwhile;   // written before the debits, or nullptr
        std::vector<InstanceDebit> rows;
        const char* refusal;     // empty: every instance as the one-row writer leaves it
    };
    // The deposit raises 0001-001 to 150 against a listed 100, and the message gives both pairs of
    // balances. Moved interest alone is enough to refuse, 9 against 7, also when the instance
    // concerned comes second and the first one is in order.
    const std::vector<Case> cases = {
        {"each alike",
         nullptr,
         {whole(key("0001"), 100, 5, 5, today, "0005"), whole(key("0001", "002"), 200, 0, 0, today, "0005"),
          whole(key("0002"), 300, 7, 7, today, "0005"), whole(key("0002", "002"), 40, 2, 2, today, "0005")},
         ""},
        {"their interest, its check, days and payments apart",
         nullptr,
         {whole(key("0001"), 100, 3, std::nullopt, today, "0005"), whole(key("0001", "002"), 200, 0, 0, other, "0012"),
          whole(key("0002"), 300, 7, 7, today, "0005"), whole(key("0002", "002"), 40, 2, std::nullopt, today, "0012")},
         ""},
        {"a deposit meanwhile",
         "UPDATE dededucaso SET nmtoprinci = 150 WHERE ccoddeducc = '0001' AND cnumdeducc = '001'",
         {whole(key("0001"), 100, 5, 5, today, "0005"), whole(key("0002"), 300, 7, 7, today, "0005")},
         "El saldo del producto 0001-001 del asociado 100 cambió desde que se calculó la liquidación (ahora 150.00 de principal y"
         " 5.00 de interés, la liquidación partió de 100.00 y 5.00): se aplicó un movimiento en otra estación. Vuelva a cargar el"
         " asociado; el proceso no será realizado."},
        {"interest moved meanwhile",
         "UPDATE dededucaso SET nmtointere = 9 WHERE ccoddeducc = '0002' AND cnumdeducc = '001'",
         {whole(key("0002"), 300, 7, 7, today, "0005"), whole(key("0002", "002"), 40, 2, 2, today, "0005")},
         "El saldo del producto 0002-001 del asociado 100 cambió desde que se calculó la liquidación (ahora 300.00 de principal y"
         " 9.00 de interés, la liquidación partió de 300.00 y 7.00): se aplicó un movimiento en otra estación. Vuelva a cargar el"
         " asociado; el proceso no será realizado."},
        {"interest moved meanwhile on an instance named after one written",
         "UPDATE dededucaso SET nmtointere = 9 WHERE ccoddeducc = '0002' AND cnumdeducc = '001'",
         {whole(key("0001"), 100, 5, 5, today, "0005"), whole(key("0002"), 300, 7, 7, today, "0005")},
         "El saldo del producto 0002-001 del asociado 100 cambió desde que se calculó la liquidación (ahora 300.00 de principal y"
         " 9.00 de interés, la liquidación partió de 300.00 y 7.00): se aplicó un movimiento en otra estación. Vuelva a cargar el"
         " asociado; el proceso no será realizado."},
        {"an instance gone", nullptr, {whole(key("0001", "007"), 100, 5, 5, today, "0005"), whole(key("0002"), 300, 7, 7, today, "0005")},
         "No existe el producto 0001-007 del asociado 100"},
    };
    // The columns compared go beyond the balances: the capitalisation day, the payments and the
    // quota have to agree with the one-row writer as well.
    const QString columns = QStringLiteral("ccoddeducc, cnumdeducc, nmtoprinci, nmtointere, dfecultcap, cnumepagos, nmtoporcen, nmtocuotas");
    const QString order = QStringLiteral("ccoddeducc, cnumdeducc");
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString expected;
        // The expected state is not written out but produced: the one-row writer applies the same
        // debits in a transaction of its own, which is rolled back before the set-based call
        // starts.
        if (!*c.refusal) {
            Transaction tx(conn());
            LiquidationWriters w = writers();
            for (const InstanceDebit& d : c.rows)
                ASSERT_EQ(w.met_dededucaso(d.key, d.principal, d.interest, d.lastCapitalisation, d.payments), 1) << w.problem().toStdString();
            expected = rows(QStringLiteral("dededucaso"), columns, order);
        }
        // Fatal, because a trace of the first run would give the second another starting point and
        // make the comparison worthless.
        ASSERT_EQ(testdb::snapshot(conn()), before);
        {
            Transaction tx(conn());
            if (c.meanwhile) execAll(c.meanwhile);
            LiquidationWriters w = writers();
            // One call for the whole case. A refusal answers -1 for all its debits, even if some
            // of them match their listed balances.
            const int answer = w.met_dededucasoAll(c.rows);
            if (*c.refusal) {
                EXPECT_EQ(answer, -1);
                EXPECT_EQ(w.problem(), QString::fromUtf8(c.refusal));
            } else {
                EXPECT_EQ(answer, 1) << w.problem().toStdString();
                EXPECT_EQ(rows(QStringLiteral("dededucaso"), columns, order), expected);
            }
        }
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    ctx.claimedResigned.clear();
}

TEST_P(WritersTest, TheDestinationKeepsTheInterestBalanceOfItsLatestMovement) {
    // The destination is set in the stored parameters here, so they are loaded again for the
    // context to know it.
    execAll("UPDATE asparamete SET cprocusdes = '0020'");
    reloadParameters();
    // The movement of day 5 is the newest but carries an interest balance of 0 and does not count,
    // and that of day 1 with 3 is older. The expected balance is thus the 7.5 of day 3, which is
    // neither the last consecutive nor the last date.
    for (const auto& [consec, day, interest] : {std::tuple{1, 3, "7.5"}, std::tuple{2, 1, "3"}, std::tuple{3, 5, "0"}})
        insert(QStringLiteral("dehistosoc"), {{"cidasociad", "100"}, {"ccoddeducc", "0020"}, {"cnumdeducc", "001"},
                                              {"nnumconsec", consec}, {"dfechamovi", QDateTime(QDate(2026, 1, day), QTime(8, 0))},
                                              {"ctipomovim", "D001"}, {"nsaldinter", Decimal::fromString(QString::fromLatin1(interest))}});
    Transaction tx(conn());
    ctx.values.vpbn_genera = 3;   // the document columns carry the screen's opening values
    LiquidationWriters w = writers();
    for (const auto& [product, consec] : {std::pair{"0020", 50}, std::pair{"0001", 51}}) {
        MovementValues m = movement(product);
        m.consecutive = consec;
        // Given to both products. 0001 writes this 1 as it came, while for the destination 0020 it
        // gives way to the 7.5 found in the earlier movements.
        m.interestBalance = Decimal(1);
        ASSERT_EQ(w.met_actualizadehistosoc(m), 1) << w.problem().toStdString();
    }
    EXPECT_EQ(movementAt(50), QStringLiteral("0020/10/0/0/7.5/null//0//0000000005/LIQ/03/A/N/R001/ANA"));
    EXPECT_EQ(movementAt(51), QStringLiteral("0001/10/0/0/1/null//0//0000000005/LIQ/03/A/N/R001/ANA"));
}

TEST_P(WritersTest, ChargesAndThePaymentRequestsDefaults) {
    ProductCharge charge;
    charge.ccoddeducc = QStringLiteral("1");   // codes compare by value
    charge.cnumdeducc = QStringLiteral("001");
    // Two charges on one product, which the movement carries as their sum: 2 + 3 gives the 5
    // expected at consecutive 77. Product 0002 has none and its movement shows 0.
    for (int amount : {2, 3}) {
        charge.nmontocargo = Decimal(amount);
        ctx.curdecodcargo01.append(charge);
    }
    Transaction tx(conn());
    ctx.values.vpbn_genera = 1;
    LiquidationWriters w = writers("0379");
    MovementValues m = movement("0001");
    ASSERT_EQ(w.met_actualizadehistosoc(m), 1);
    m = movement("0002");
    // Needs a consecutive of its own, or the read by consecutive could not tell the two movements
    // apart.
    m.consecutive = 78;
    ASSERT_EQ(w.met_actualizadehistosoc(m), 1);
    EXPECT_EQ(movementAt(77), QStringLiteral("0001/10/0/0/0/5/ORD/0/100-2/0000000005/LIQ/03/A/N/R001/ANA"));
    EXPECT_EQ(movementAt(78), QStringLiteral("0002/10/0/0/0/0/ORD/0/100-2/0000000005/LIQ/03/A/N/R001/ANA"));
    // The defaults are written into the context as well as into the movement, so later steps that
    // read the context find the same account and document type.
    EXPECT_EQ(ctx.values.vpbc_ctabancar, QStringLiteral("100-2"));
    EXPECT_EQ(ctx.values.vpbc_tipodocum, QStringLiteral("ORD"));
}

TEST_P(WritersTest, CustodyReEntryAndTheRuleOf0233) {
    ctx.switches.prp_creingcust = QStringLiteral("S");
    ctx.values.vpbc_cprocusdes = QStringLiteral("0020");
    // The amount that replaces the movement's own when the custody re-enters its earlier
    // destination.
    ctx.values.vpbn_nmtocusdesp = Decimal(430);
    // The listed instance is 0001-002 while the movement is for 0001-001. That client 0233 still
    // gets its 40 as the balance shows that the list is searched by product and not by instance.
    LiquidationProduct listed;
    listed.ccoddeducc = QStringLiteral("0001");
    listed.cnumdeducc = QStringLiteral("002");
    listed.nmtoprinci = Decimal(40);
    ctx.curdededucaso01.append(listed);
    struct Case {
        const char* name;
        std::function<bool(const ServerCall&)> answer;
        const char* client;
        const char* product;
        int result;
        const char* moved;   // product/principal moved/principal balance
    };
    auto answering = [](const char* product) {
        return [product](const ServerCall& call) {
            *call.out = Cursor({QStringLiteral("cprocusdes"), QStringLiteral("nmtocusori")});
            call.out->append({QString::fromLatin1(product), Decimal(100)});
            return true;
        };
    };
    // With the same destination the movement carries 430 in place of its 10, and the balance is
    // 430 + 100 = 530. With another destination, or for a product that is not the destination, the
    // 10 stays and the balance is 0. Client 0233 takes the balance from the list, 40 for 0001 and
    // 0 for 0002, which the list lacks.
    const std::vector<Case> cases = {
        {"an earlier custody of this destination", answering("0020"), "", "0020", 1, "0020/430/530"},
        {"an earlier custody of another destination", answering("0021"), "", "0020", 1, "0020/10/0"},
        {"not the destination", answering("0020"), "", "0001", 1, "0001/10/0"},
        {"the procedure fails", [](const ServerCall&) { return false; }, "", "0020", -1, ""},
        {"0233: the list's principal of the product", answering("0021"), "0233", "0001", 1, "0001/10/40"},
        {"0233: a product the list lacks", answering("0021"), "0233", "0002", 1, "0002/10/0"},
    };
    int consecutive = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        // Registered under the same name in each turn, so the answer of this case takes the place
        // of the one before. The catalog is a single instance shared beyond this test, and the
        // name is therefore noted in registered.
        ServerCatalog::instance().addProcedure(QStringLiteral("Usp_Sel_Asociados_ValidarRenuAsoc_Filter"), c.answer);
        registered << QStringLiteral("Usp_Sel_Asociados_ValidarRenuAsoc_Filter");
        Transaction tx(conn());
        LiquidationWriters w = writers(c.client);
        MovementValues m = movement(c.product);
        m.consecutive = ++consecutive;
        ASSERT_EQ(w.met_actualizadehistosoc(m), c.result);
        if (c.result < 1) {
            EXPECT_EQ(shown, QStringList{"Mensaje del sistema|Se produjo una inconsistencia al consultar la cantidad de renuncias"
                                         " aplicadas al asociado."});
            // The failed query stops the writer before the insert: no movement is left behind even
            // inside the open transaction.
            EXPECT_TRUE(rows(QStringLiteral("dehistosoc"), QStringLiteral("nnumconsec")).isEmpty());
            continue;
        }
        // Picks the fields 0, 1 and 3 of the joined row: the product, the amount moved and the
        // principal balance. The other columns are the subject of other tests.
        EXPECT_EQ(movementAt(consecutive).section(u'/', 0, 0) + u'/' + movementAt(consecutive).section(u'/', 1, 1) + u'/' +
                      movementAt(consecutive).section(u'/', 3, 3),
                  QString::fromLatin1(c.moved));
    }
}

// Both limits are checked at once: product 0002 is blocked with "R" and not "L", and member 200
// holds the blocked product 0001 but is not the one being settled. Neither may change.
TEST_P(WritersTest, TheFreezeTakesTheEmployersLiquidationBlocksOnly) {
    instance("100", "0001", "001", 100);
    instance("100", "0001", "002", 100);
    instance("100", "0002", "001", 100);
    member("200", "R", "Otro");
    instance("200", "0001", "001", 100);
    insert(QStringLiteral("deproblock"), {{"cinstuasoc", "I1"}, {"ccoddeducc", "0001"}, {"cblocreoli", "L"}});
    insert(QStringLiteral("deproblock"), {{"cinstuasoc", "I1"}, {"ccoddeducc", "0002"}, {"cblocreoli", "R"}});
    // Loaded once the blocks are in place and before the writer is built, which takes the member
    // to freeze from the context.
    ASSERT_TRUE(load("100").loaded);
    Transaction tx(conn());
    ASSERT_EQ(writers().met_bloqueaproductos(), 1);
    // A frozen instance reads S/N in the last two columns, an untouched one N and an empty text.
    // Both instances of 0001 are frozen, as the block names the product and not an instance.
    EXPECT_EQ(rows(QStringLiteral("dededucaso"), QStringLiteral("cidasociad, ccoddeducc, cnumdeducc, cprodconge, ctipoconge"),
                   QStringLiteral("cidasociad, ccoddeducc, cnumdeducc")),
              QStringLiteral("100/0001/001/S/N 100/0001/002/S/N 100/0002/001/N/ 200/0001/001/N/"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM dededucaso WHERE dfechconge >= ?"), {today}).toInt(), 2);
}

// The instance exists and the amounts are valid, so the guard is the one reason left for the
// refusals.
TEST_P(WritersTest, AProjectionsGuardRefusesEveryWriter) {
    instance("100", "0001", "001", 100, 5);
    // No transaction is opened here, so a write that slipped past the guard would stay in the
    // tables and show in the closing snapshot.
    const QString before = testdb::snapshot(conn());
    PostingGuard projection(false);
    LiquidationWriters w = writers("", &projection);
    EXPECT_EQ(w.met_actualizadededucaso(key("0001"), Decimal(1), Decimal(), today, QStringLiteral("0010")), -1);
    EXPECT_EQ(w.met_dededucaso(key("0001"), Decimal(1), Decimal(), today, QStringLiteral("0010")), -1);
    EXPECT_FALSE(w.met_actintprod(key("0001")));
    EXPECT_EQ(w.met_actualizadehistosoc(movement("0001")), -1);
    EXPECT_EQ(w.met_bloqueaproductos(), -1);
    // The guard lists the refused calls by name in the order they were made, so a writer that
    // returned -1 for some other reason, without asking the guard, would be missing here.
    EXPECT_EQ(projection.refused(), (QStringList{"met_actualizadededucaso", "met_dededucaso", "met_actintprod",
                                                 "met_actualizadehistosoc", "met_bloqueaproductos"}));
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Gives the TEST_P bodies above their parameters; a new test in this class needs no registration
// of its own.
VELNOR_DB_TEST_SUITE(WritersTest);
