// The bulk change of products on both engines: the filters, freezes, "Pagar Cuota", the
// created destination, the clients' variants, the individual and the summarised entry,
// a failure at a late member and another writer of the entry type during a run.
#include "BulkProductChangeFixture.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "services/ProductWithdrawalCheck.h"

#include <functional>
#include <thread>

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class BulkProductChangeTest : public BulkChangeTest {};
VELNOR_DB_TEST_SUITE(BulkProductChangeTest);

// The selection and the moves as a table: each case starts from the fixture's instances.
TEST_P(BulkProductChangeTest, MovesTheSelectedMembersBalances) {
    // The working date of input(). The freezes in the table are dated from it, so "in force" and
    // "expired" are relative to the run's day, not to the clock.
    const QDate today(2024, 6, 3);
    // setup changes the database after seed, options changes a fresh Input, and the three lists
    // give what should be left in member order.
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::function<void(Input&)> options;
        QStringList origin;        // 1-100, 1-200, 1-300 afterwards
        QStringList destination;   // the same
        QStringList skipped;
    };
    // Balances read principal/interest/quota. In the first case 1-100's 1000.00 and 10.00000 join
    // the destination's 100.00 and 1.00000 to make 1100.00/11.00000, and both quotas stay. With
    // accumulateQuota the origin's 50 is added to the destination's 20, giving 70, while the
    // origin still shows 50.
    const std::vector<Case> cases = {
        {"filter 3 moves the whole balances; a member without the destination is listed", [] {}, [](Input&) {},
         {"0.00/0.00000/50.00", "0.00/0.00000/30.00", "200.00/0.00000/10.00"},
         {"1100.00/11.00000/20.00", "500.00/5.00000/0.00", "-"},
         {"1-300: No existe el producto destino"}},
        {"the destination created, quotas accumulated, the origin's quota kept", [] {},
         [](Input& in) { in.createInstance = in.accumulateQuota = true; },
         {"0.00/0.00000/50.00", "0.00/0.00000/30.00", "0.00/0.00000/10.00"},
         {"1100.00/11.00000/70.00", "500.00/5.00000/30.00", "200.00/0.00000/10.00"},
         {}},
        {"filter 1: principal between 400 and 600, principal only", [] {},
         [](Input& in) {
             // The range is held against the origin's principal: of 1000, 500 and 200 only 1-200's
             // 500 lies between 400 and 600. Its interest of 5 stays because that box is not
             // ticked. Members outside the range are not listed as skipped, so 1-300 is not
             // reported for its missing destination either.
             in.filter = Filter::Amount;
             in.principal = true;
             in.principalFrom = dec("400");
             in.principalTo = dec("600");
         },
         {"1000.00/10.00000/50.00", "0.00/5.00000/30.00", "200.00/0.00000/10.00"},
         {"100.00/1.00000/20.00", "500.00/0.00000/0.00", "-"},
         {}},
        {"filter 2: 50 % of principal and 10 % of interest", [] {},
         [](Input& in) {
             // Under this filter the two "From" fields hold percentages. For 1-100, 50 % of 1000
             // is 500 and 10 % of 10 is 1, so the destination goes from 100.00/1.00000 to
             // 600.00/2.00000.
             in.filter = Filter::Percentage;
             in.principal = in.interest = true;
             in.principalFrom = dec("50");
             in.interestFrom = dec("10");
         },
         {"500.00/9.00000/50.00", "250.00/4.50000/30.00", "200.00/0.00000/10.00"},
         {"600.00/2.00000/20.00", "250.00/0.50000/0.00", "-"},
         {"1-300: No existe el producto destino"}},
        {"filter 1 or 2 with neither box: nothing moves, the destination still created",
         [] {},
         [](Input& in) {
             // The percentage has no effect while the principal box is unticked. 1-300 still gets
             // its destination, with zero balances and a zero quota, and so does not appear among
             // the skipped.
             in.filter = Filter::Percentage;
             in.principalFrom = dec("50");
             in.createInstance = true;
         },
         {"1000.00/10.00000/50.00", "500.00/5.00000/30.00", "200.00/0.00000/10.00"},
         {"100.00/1.00000/20.00", "0.00/0.00000/0.00", "0.00/0.00000/0.00"},
         {}},
        {"a freeze in force is held back, an expired one is not, one without limit leaves the member out",
         [&] {
             // The limit day itself no longer counts: of 1-100's two freezes only the 300 with a
             // limit of tomorrow is held back, so 700 of 1000 moves and the destination reaches
             // 800. 1-200, frozen without limit, keeps principal and interest and is not listed as
             // skipped.
             freeze("1-100", "T", "300", today.addDays(1));
             freeze("1-100", "T", "100", today);
             freeze("1-200", "N", "500", {});
         },
         [](Input&) {},
         {"300.00/0.00000/50.00", "500.00/5.00000/30.00", "200.00/0.00000/10.00"},
         {"800.00/11.00000/20.00", "0.00/0.00000/0.00", "-"},
         {"1-300: No existe el producto destino"}},
        {"filter 2 with a freeze above the percentage moves no principal",
         [&] { freeze("1-100", "T", "600", today.addDays(5)); },
         [](Input& in) {
             // For 1-100 the percentage asks for 500, which is below the 600 frozen, so no
             // principal moves at all, not even the 400 that is free. The interest is not held
             // back: 5 of 10 moves and the destination's interest goes from 1 to 6.
             in.filter = Filter::Percentage;
             in.principal = in.interest = true;
             in.principalFrom = dec("50");
             in.interestFrom = dec("50");
         },
         {"1000.00/5.00000/50.00", "250.00/2.50000/30.00", "200.00/0.00000/10.00"},
         {"100.00/6.00000/20.00", "250.00/2.50000/0.00", "-"},
         {"1-300: No existe el producto destino"}},
        {"the same instance as origin and destination capitalises", [] {},
         [](Input& in) {
             // The principal leaves the instance and comes back with the interest added: 1000 + 10
             // gives 1010.00 and 500 + 5 gives 505.00, with no interest left. The other product's
             // instances stay as seeded.
             in.destinationProduct = "0005";
             in.capitalise = true;
         },
         {"1010.00/0.00000/50.00", "505.00/0.00000/30.00", "200.00/0.00000/10.00"},
         {"100.00/1.00000/20.00", "0.00/0.00000/0.00", "-"},
         {}},
        {"employer filter", [&] { exec("UPDATE asmaestras SET cinstuasoc = '02' WHERE cidasociad <> '1-200'"); },
         [](Input& in) { in.employer = "01"; },
         {"1000.00/10.00000/50.00", "0.00/0.00000/30.00", "200.00/0.00000/10.00"},
         {"100.00/1.00000/20.00", "500.00/5.00000/0.00", "-"},
         {}},
        {"a refused withdrawal skips the member with the rule's message",
         [] {
             // The rule answers "N" to let the withdrawal pass, or "S" followed directly by the
             // message. The leading letter is cut off, so the skipped list shows "Producto en
             // garantía".
             setWithdrawalRule([](const InstanceKey& k, const Decimal&) {
                 return k.cidasociad == QLatin1String("1-200") ? QStringLiteral("SProducto en garantía") : QStringLiteral("N");
             });
         },
         [](Input&) {},
         {"0.00/0.00000/50.00", "500.00/5.00000/30.00", "200.00/0.00000/10.00"},
         {"1100.00/11.00000/20.00", "0.00/0.00000/0.00", "-"},
         {"1-200: Producto en garantía", "1-300: No existe el producto destino"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seed();
        // seed leaves the members' employers alone, so the change made by the employer case has to
        // be undone here, before the case's own setup.
        exec("UPDATE asmaestras SET cinstuasoc = '01'");
        c.setup();
        Input in = input();
        c.options(in);
        const Result r = BulkProductChange(conn()).run(in);
        // The rule is set through a free function and outlives the run. It is removed before the
        // ASSERT, which would leave the test at once on a failure and pass the rule on to later
        // tests.
        setWithdrawalRule({});
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const QStringList members{"1-100", "1-200", "1-300"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(instance(members[i], in.originProduct), c.origin[i]) << members[i].toStdString();
            // When origin and destination are the same product, the comparison above has already
            // covered the instance.
            if (in.destinationProduct != in.originProduct)
                EXPECT_EQ(instance(members[i], "0006"), c.destination[i]) << members[i].toStdString();
        }
        // The comparison includes the order: members are listed as the run meets them, 1-200
        // before 1-300.
        EXPECT_EQ(skippedOf(r), c.skipped);
        expectBalancedEntries();
    }
}

// Interest with fractions of a cent: every member's interest moves to the cent, what lies
// below it stays in the origin, so each balance moves by exactly its movements and the
// movements equal the entry lines, individual or summarised, whole or by a percentage.
TEST_P(BulkProductChangeTest, InterestMovedToTheCent) {
    struct Case {
        const char* what;
        std::function<void(Input&)> options;
        QStringList origin;        // 1-100, 1-200 afterwards
        QStringList destination;   // the same
    };
    // Of 10.00567 exactly 10.00 moves and 0.00567 stays; of 5.00499 it is 5.00 and 0.00499.
    // Capitalised, the 10.00 goes to the principal, 100 + 1000 + 10 = 1110.00, and the
    // destination's own interest of 1.00000 stays where it is.
    const std::vector<Case> cases = {
        {"whole balances", [](Input&) {},
         {"0.00/0.00567/50.00", "0.00/0.00499/30.00"}, {"1100.00/11.00000/20.00", "500.00/5.00000/0.00"}},
        {"whole balances capitalised and summarised",
         [](Input& in) { in.capitalise = in.summarise = true; },
         {"0.00/0.00567/50.00", "0.00/0.00499/30.00"}, {"1110.00/1.00000/20.00", "505.00/0.00000/0.00"}},
        {"50 % of the interest",
         [](Input& in) {
             // Half of 10.00567 is 5.002835, of which 5.00 moves and 5.00567 stays. Half of
             // 5.00499 is 2.502495, of which 2.50 moves and 2.50499 stays. The principal box is
             // not ticked, so no principal moves.
             in.filter = Filter::Percentage;
             in.interest = true;
             in.interestFrom = dec("50");
         },
         {"1000.00/5.00567/50.00", "500.00/2.50499/30.00"}, {"100.00/6.00000/20.00", "0.00/2.50000/0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seed();
        // 1-300 has no destination and would only be skipped. The two members left are the ones
        // given fractions of a cent below.
        exec("DELETE FROM dededucaso WHERE cidasociad = '1-300'");
        exec("UPDATE dededucaso SET nmtointere = 10.00567 WHERE cidasociad = '1-100' AND ccoddeducc = '0005'");
        exec("UPDATE dededucaso SET nmtointere = 5.00499 WHERE cidasociad = '1-200' AND ccoddeducc = '0005'");
        // Taken after the interest has been set and before the run, because the check at the end
        // compares the change in each balance with the movements written in between.
        const InstanceFigures before = instanceFigures();
        Input in = input();
        c.options(in);
        const Result r = BulkProductChange(conn()).run(in);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const QStringList members{"1-100", "1-200"};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(instance(members[i], "0005"), c.origin[i]) << members[i].toStdString();
            EXPECT_EQ(instance(members[i], "0006"), c.destination[i]) << members[i].toStdString();
        }
        expectBalancesFollowMovements(before);
        expectBalancedEntries();
    }
}

// "Pagar Cuota": the moved principal pays the oldest pending item; a member without one
// is skipped.
TEST_P(BulkProductChangeTest, PayQuotaPaysTheOldestPendingItem) {
    exec("UPDATE decdeducci SET cutilcuota = 'S' WHERE ccoddeducc = '0006'");
    // Writes an item of the destination product with nothing paid yet, so its amount and its open
    // balance start equal.
    auto item = [&](const char* member, const QDate& cut, const char* balance, const char* status) {
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccoddeducc, cnumdeducc, corigdeduc, cstatuspla,"
             " dfechacort, ncuotareal, ncuotapaga, nsaldoactu) VALUES (?, '01', 'QU', '0006', '001', 'PR', ?, ?, ?, 0, ?)",
             {QString::fromLatin1(member), QString::fromLatin1(status), QDateTime(cut, QTime(0, 0)), dec(balance), dec(balance)});
    };
    // By cut-off date the April item would come first, but it is already applied. The oldest
    // pending item of 1-100 is therefore the one of 15 May over 200, although the later one is
    // larger.
    item("1-100", QDate(2024, 5, 15), "200", "P");
    item("1-100", QDate(2024, 5, 30), "900", "T");
    item("1-100", QDate(2024, 4, 30), "50", "A");   // applied already: not pending
    item("1-200", QDate(2024, 5, 15), "800", "T");
    Input in = input();
    // The option goes together with this client, for whom alone the screen offers it.
    in.client = "0252";
    in.payQuota = true;
    const Result r = BulkProductChange(conn()).run(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Only what the item needs leaves the principal: 200 of 1000, so 800 stays and the destination
    // rises from 100 to 300. The interest is not limited by the item, and the whole 10 moves.
    EXPECT_EQ(instance("1-100", "0005"), "800.00/0.00000/50.00");
    EXPECT_EQ(instance("1-100", "0006"), "300.00/11.00000/20.00");
    // The item asks for 800 but the member has 500, so the whole principal goes and the item stays
    // open with 300.
    EXPECT_EQ(instance("1-200", "0005"), "0.00/0.00000/30.00");
    Cursor items;
    // The item of 1-100 applied beforehand has no application date and drops out, while the one
    // the run applies has a date and stays in. That leaves three rows, sorted by member and date.
    conn().exec("SELECT cidasociad, cstatuspla, ncuotapaga, nsaldoactu, dfechaapli FROM plenvitran"
                " WHERE cstatuspla <> 'A' OR dfechaapli IS NOT NULL ORDER BY cidasociad, dfechacort",
                {}, &items);
    ASSERT_EQ(items.rowCount(), 3);
    EXPECT_EQ(items.value(0, "cstatuspla").toString(), "A");
    EXPECT_EQ(items.value(0, "ncuotapaga").toDecimal(), dec("200"));
    EXPECT_EQ(items.value(0, "nsaldoactu").toDecimal(), Decimal(0));
    EXPECT_EQ(items.value(0, "dfechaapli").toDateTime().date(), QDate(2024, 6, 3));
    EXPECT_EQ(items.value(1, "cstatuspla").toString(), "T");   // the later item is untouched
    EXPECT_EQ(items.value(1, "nsaldoactu").toDecimal(), dec("900"));
    EXPECT_EQ(items.value(2, "cstatuspla").toString(), "T");   // 500 of 800 paid
    EXPECT_EQ(items.value(2, "ncuotapaga").toDecimal(), dec("500"));
    EXPECT_EQ(items.value(2, "nsaldoactu").toDecimal(), dec("300"));
    // 1-300 lacks both a pending item and the destination. With this option the reason given is
    // the missing item.
    EXPECT_EQ(skippedOf(r), QStringList{"1-300: Sin planilla pendiente del producto destino"});
}

// Movements: the two types numbered from their counters in the individual variant's
// order, origin "09", status "A" with the member's entry; the entry's lines and number.
TEST_P(BulkProductChangeTest, IndividualEntryPerMemberWithItsMovements) {
    // With one member left the run writes a single entry, and every number below can be stated
    // exactly.
    exec("DELETE FROM dededucaso WHERE cidasociad <> '1-100'");
    const Result r = BulkProductChange(conn()).run(input());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].cnumasient, "0000000100");
    EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = '010'"), 101);
    EXPECT_EQ(text("SELECT cdescrip01 FROM coasientos"),
              "Traspaso del Producto 0005-001 INSTANCIA 0005 Al Producto 0006-001INSTANCIA 0006.Del Asociado "
              "ANA MORA SOLIS DE LA TRINIDAD VARGAS");
    EXPECT_EQ(text("SELECT cdescrip02 FROM coasientos"), "CAMBIO GLOBAL DE JUNIO");
    // The interest has lines of its own on both sides, because nothing is capitalised here.
    EXPECT_EQ(ledger(), (QStringList{"DB 1-101 1000.00", "DB 1-102 10.00", "CR 2-201 1000.00", "CR 2-202 10.00"}));
    Cursor mv;
    conn().exec("SELECT ccoddeducc, ctipomovim, nnumconsec, nmontomovi, nintermovi, nsaldprinc, nsaldinter, corigmovim,"
                " cstatusmov, cnumasient, dfechaasie FROM dehistosoc ORDER BY ctipomovim DESC, nnumconsec",
                {}, &mv);
    // Interest goes before principal on both sides, and each row shows the balance after its own
    // step. Withdrawal 40 takes the interest and leaves 1000.00/0.00000, and 41 takes the
    // principal. Deposit 70 brings the destination to 100.00/11.00000, and 71 to 1100.00/11.00000.
    const QStringList expected = {"0005 RETI 40 0.00 10.00000 1000.00 0.00000", "0005 RETI 41 1000.00 0.00000 0.00 0.00000",
                                  "0006 DEPO 70 0.00 10.00000 100.00 11.00000", "0006 DEPO 71 1000.00 0.00000 1100.00 11.00000"};
    QStringList got;
    for (int i = 0; i < mv.rowCount(); ++i) {
        got << mv.value(i, 0).toString() + " " + mv.value(i, 1).toString() + " " + mv.value(i, 2).toString() + " " +
                   mv.value(i, 3).toDecimal().toString(2) + " " + mv.value(i, 4).toDecimal().toString(5) + " " +
                   mv.value(i, 5).toDecimal().toString(2) + " " + mv.value(i, 6).toDecimal().toString(5);
        EXPECT_EQ(mv.value(i, "corigmovim").toString(), "09");
        EXPECT_EQ(mv.value(i, "cstatusmov").toString(), "A");
        EXPECT_EQ(mv.value(i, "cnumasient").toString(), "0000000100");
        // An individual run leaves the entry's date empty in the movements. A summarised run fills
        // it in, as the test of the summarised entry checks.
        EXPECT_TRUE(mv.value(i, "dfechaasie").isNull());
    }
    EXPECT_EQ(got, expected);
    ASSERT_EQ(r.voucher.size(), 2u);
    EXPECT_EQ(r.voucher[0].ctipprod, "O");
    // The voucher puts a space after every twelve characters of the name, wherever a word happens
    // to be. The 36 characters become "ANA MORA SOL", "IS DE LA TRI" and "NIDAD VARGAS".
    EXPECT_EQ(r.voucher[0].cnombreaso, "ANA MORA SOL IS DE LA TRI NIDAD VARGAS");
    EXPECT_EQ(r.voucher[0].movimiento, "RETI RETIRO POR CAMBIO, CAMBIO GLOBAL (-)");
    // The second row is the destination's side, with the balance after the deposit: 100 + 1000.
    EXPECT_EQ(r.voucher[1].saldop, dec("1100"));
    EXPECT_EQ(r.voucher[1].numeasie, "0000000100");
}

// Each movement carries the balances its own step left, and the voucher those after the
// change: one instance lowered and raised again (the interest capitalised into its own
// principal), and a destination the run creates.
TEST_P(BulkProductChangeTest, MovementsCarryTheBalancesOfTheirStep) {
    // Movements are compared for one member per case, but the run covers all three, so the numbers
    // also show what the members before it have drawn.
    const struct {
        const char* what;
        std::function<void(Input&)> options;
        QString member;
        QStringList movements;          // product type number amount interest principal-left interest-left
        QString origin, destination;    // the voucher's balances: "principal/interest"
    } cases[] = {
        {"the same instance, interest capitalised",
         [](Input& in) {
             // Three movements hit one instance: interest out, principal out, then 1010.00 in. The
             // deposit has number 71 because 70 is drawn for an interest deposit that comes to
             // nothing and leaves no row. The voucher's origin line shows 0.00/0.00000, the state
             // between withdrawal and deposit, not the final one.
             in.destinationProduct = "0005";
             in.capitalise = true;
         },
         "1-100",
         {"0005 RETI 40 0.00 10.00000 1000.00 0.00000", "0005 RETI 41 1000.00 0.00000 0.00 0.00000",
          "0005 DEPO 71 1010.00 0.00000 1010.00 0.00000"},
         "0.00/0.00000", "1010.00/0.00000"},
        {"the destination created", [](Input& in) { in.createInstance = true; }, "1-300",
         {"0005 RETI 45 200.00 0.00000 0.00 0.00000", "0006 DEPO 75 200.00 0.00000 200.00 0.00000"}, "0.00/0.00000",
         "200.00/0.00000"},
    };
    // In the second case 1-300 is the third member. The two before it draw withdrawals 40 to 43
    // and deposits 70 to 73. Its own interest is zero, so 44 and 74 are drawn without a row, and
    // the principal gets 45 and 75.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seed();
        Input in = input();
        c.options(in);
        const Result r = BulkProductChange(conn()).run(in);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        Cursor mv;
        conn().exec("SELECT ccoddeducc, ctipomovim, nnumconsec, nmontomovi, nintermovi, nsaldprinc, nsaldinter FROM dehistosoc"
                    " WHERE cidasociad = ? ORDER BY ctipomovim DESC, nnumconsec",
                    {c.member}, &mv);
        QStringList got;
        for (int i = 0; i < mv.rowCount(); ++i)
            got << mv.value(i, 0).toString() + " " + mv.value(i, 1).toString() + " " + mv.value(i, 2).toString() + " " +
                       mv.value(i, 3).toDecimal().toString(2) + " " + mv.value(i, 4).toDecimal().toString(5) + " " +
                       mv.value(i, 5).toDecimal().toString(2) + " " + mv.value(i, 6).toDecimal().toString(5);
        EXPECT_EQ(got, c.movements);
        QStringList voucher;
        // The rows of a member come in pairs, origin before destination, which is the order
        // compared below.
        for (const VoucherRow& v : r.voucher)
            if (v.cidasociad == c.member) voucher << v.saldop.toString(2) + u'/' + v.saldoi.toString(5);
        EXPECT_EQ(voucher, (QStringList{c.origin, c.destination}));
        expectBalancedEntries();
    }
}

// A counter above the stored entries is never moved back, and a number an entry already
// holds is skipped.
TEST_P(BulkProductChangeTest, IndividualNumbersComeFromTheCounter) {
    // The counter stands above the entry 450 and just below 501, so the run meets both situations:
    // a lower number it must not go back to and a held one it must pass over.
    exec("UPDATE cotipasien SET nconsecuti = 500");
    const QDateTime stamp(QDate(2024, 5, 2), QTime(8, 0));
    exec("INSERT INTO coasientos (ctipasient, cnumasient, cdescrip01, cstatusasi, dfechaasie, dfechacrea) VALUES"
         " ('010', '0000000450', 'A MANO', 'N', ?, ?),"
         " ('010', '0000000501', 'A MANO', 'N', ?, ?)", {stamp, stamp, stamp, stamp});
    const Result r = BulkProductChange(conn()).run(input());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Three members hold the origin, but 1-300 has no destination and gets no entry. The two
    // others take 500 and, as 501 is held, 502, which leaves the counter at 503.
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].cnumasient, "0000000500");
    EXPECT_EQ(r.entries[1].cnumasient, "0000000502");
    EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = '010'"), 503);
}

// Individual and summarised runs post the same totals; the summarised one is one entry
// whose lines are grouped by account, side and detail, with no member.
TEST_P(BulkProductChangeTest, SummarisedEntryEqualsTheIndividualTotals) {
    for (const bool capitalise : {false, true}) {
        SCOPED_TRACE(capitalise ? "capitalising" : "not capitalising");
        seed();
        Input in = input();
        in.capitalise = capitalise;
        ASSERT_TRUE(BulkProductChange(conn()).run(in).ok);
        const QStringList individual = ledger();
        EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 2);

        // The individual run has emptied the origins, so the same balances must be put back before
        // the summarised run can be compared with it.
        seed();
        in.summarise = true;
        const Result r = BulkProductChange(conn()).run(in);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(ledger(), individual);
        EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 1);
        // Without capitalising there are two debit and two credit accounts. Capitalised interest
        // is credited to the principal account 2-201 along with the principal, so 2-202 drops out
        // and three lines remain: debits of 1500 and 15, and a credit of 1515.
        EXPECT_EQ(number("SELECT COUNT(*) FROM codesgnoapli"), capitalise ? 3 : 4);
        EXPECT_EQ(number("SELECT COUNT(*) FROM codesgnoapli WHERE TRIM(COALESCE(cidasociad, '')) <> ''"), 0);
        EXPECT_EQ(text("SELECT cdescrip01 FROM coasientos"), "Traspaso del Producto 0005-001 Al Producto 0006-001");
        EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = '010'"), 101);
        // Comparing the count under these conditions with the count of all movements shows that no
        // movement was left without the entry's number, status or date.
        EXPECT_EQ(number("SELECT COUNT(*) FROM dehistosoc WHERE cnumasient = '0000000100' AND cstatusmov = 'A'"
                         " AND dfechaasie IS NOT NULL"),
                  number("SELECT COUNT(*) FROM dehistosoc"));
        expectBalancedEntries();
    }
}

// A product without automatic entry numbers: movements "P", no entry, the counter kept;
// a summarised run with no lines writes no entry either.
TEST_P(BulkProductChangeTest, NoEntryWhenTheTypeIsNotNumberedAutomatically) {
    // Set once, outside the loop: seed puts back the counter but not this setting, so it holds for
    // both rounds.
    exec("UPDATE cotipasien SET cmanconsec = 'N'");
    for (const bool summarise : {false, true}) {
        seed();
        Input in = input();
        in.summarise = summarise;
        const Result r = BulkProductChange(conn()).run(in);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM dehistosoc WHERE cstatusmov = 'P' AND cnumasient IS NULL"),
                  number("SELECT COUNT(*) FROM dehistosoc"));
        // The comparison above would also hold with no movements at all, 0 against 0, so this
        // makes sure that balances were really moved.
        EXPECT_GT(number("SELECT COUNT(*) FROM dehistosoc"), 0);
        EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien"), 100);
        EXPECT_TRUE(r.voucher[0].numeasie.isEmpty());
    }
}

// The clients' variants: origin codes, charges, 0358's rate.
TEST_P(BulkProductChangeTest, ClientVariants) {
    // 0114 capitalising: origin "15"; 0186 only into 0008, 0015 or 0016.
    for (const auto& [client, destination, code] :
         std::vector<std::tuple<const char*, const char*, const char*>>{
             {"0114", "0006", "15"}, {"0186", "0006", "09"}, {"0186", "0008", "15"}, {"", "0006", "09"}}) {
        // The trace carries client and destination because 0186 appears twice with different
        // results: "09" into 0006 and "15" into 0008.
        SCOPED_TRACE(std::string(client) + " into " + destination);
        seed();
        Input in = input();
        in.client = client;
        in.capitalise = true;
        in.destinationProduct = destination;
        // No member holds 0008 after seed. Without this the run into 0008 would skip everyone and
        // leave no movement to read a code from.
        in.createInstance = true;
        ASSERT_TRUE(BulkProductChange(conn()).run(in).ok);
        // The lowest and the highest code both equal the expected one, so the movements of the run
        // share a single code.
        EXPECT_EQ(text("SELECT MIN(corigmovim) FROM dehistosoc"), code);
        EXPECT_EQ(text("SELECT MAX(corigmovim) FROM dehistosoc"), code);
    }
}

// Charges on the surplus product: every client but 0082 deducts them from what enters
// the destination; 0082's origin loses the percentage of (principal - charges) plus the
// charges, and the destination receives that percentage whole.
TEST_P(BulkProductChangeTest, ChargesOnTheSurplusProduct) {
    struct Case {
        const char* what;
        const char* client;
        bool summarise;
        const char* origin;        // 1-100's surplus instance afterwards
        const char* destination;   // 1-100's destination afterwards
        QStringList ledger;
        QStringList rows;          // "type nnumconsec nmontomovi nmtocargos corigmovim"
    };
    // For the other clients 1000 leaves, 50 goes to 4-401 and 950 arrives, giving 100 + 950 =
    // 1050. For 0082 the percentage is taken after the charges: 50 % of (1000 - 100) is 450. The
    // origin loses 450 + 100 = 550 and keeps 450, and the destination gets the full 450 and
    // reaches 550.
    const std::vector<Case> cases = {
        {"other clients: 1,000 out, 950 in", "", false, "0.00", "1050.00",
         {"DB 1-101 1000.00", "CR 2-201 950.00", "CR 4-401 50.00"},
         {"RETI 41 1000.00 50.00 09", "DEPO 71 950.00 0.00 09"}},
        {"the same, summarised (no interest-deposit number drawn)", "", true, "0.00", "1050.00",
         {"DB 1-101 1000.00", "CR 2-201 950.00", "CR 4-401 50.00"},
         {"RETI 41 1000.00 50.00 09", "DEPO 70 950.00 0.00 09"}},
        {"client 0082 at 50 %: charges row 100, withdrawal 450, deposit 450", "0082", false, "450.00", "550.00",
         {"DB 1-101 550.00", "CR 2-201 450.00", "CR 4-401 100.00"},
         {"RETI 41 100.00 100.00 06", "RETI 42 450.00 0.00 09", "DEPO 71 450.00 0.00 09"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seed();
        // Leaves 1-100's destination as the only instance; the surplus holding is then added as
        // the origin. It has no interest, so withdrawal 40 is drawn without a row and the rows
        // start at 41.
        exec("DELETE FROM dededucaso WHERE cidasociad <> '1-100' OR ccoddeducc = '0005'");
        holding("1-100", "0008", "1000", "0", "0");
        Input in = input();
        in.originProduct = "0008";
        in.client = c.client;
        in.summarise = c.summarise;
        in.chargesOn = true;
        // The origin must be named here as the surplus product, and the charges switched on, for
        // the charges to be deducted.
        in.surplusProduct = "0008";
        // The filter stays None, so for the other clients the 50 has no effect and the whole 1000
        // leaves. Only in the case of client 0082 does it act as the percentage.
        in.principalFrom = dec("50");
        // The client goes through QString because comparing two char pointers with == would
        // compare addresses, not text.
        const Result r = BulkProductChange(conn(), chargesServer(QString::fromLatin1(c.client) == "0082" ? "100" : "50"))
                             .run(in);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // The first part of the balance string is the principal, the only figure the charges
        // affect here.
        EXPECT_EQ(instance("1-100", "0008").section(u'/', 0, 0), c.origin);
        EXPECT_EQ(instance("1-100", "0006").section(u'/', 0, 0), c.destination);
        EXPECT_EQ(ledger(), c.ledger);
        Cursor mv;
        conn().exec("SELECT ctipomovim, nnumconsec, nmontomovi, nmtocargos, corigmovim FROM dehistosoc"
                    " WHERE nmontomovi > 0 ORDER BY ctipomovim DESC, nnumconsec",
                    {}, &mv);
        QStringList rows;
        for (int i = 0; i < mv.rowCount(); ++i)
            rows << mv.value(i, 0).toString() + " " + mv.value(i, 1).toString() + " " + mv.value(i, 2).toDecimal().toString(2) +
                        " " + mv.value(i, 3).toDecimal().toString(2) + " " + mv.value(i, 4).toString();
        EXPECT_EQ(rows, c.rows);
        expectBalancedEntries();
    }
}

// Client 0358: the individual entry's product lines at the day's rate of the
// destination's currency.
TEST_P(BulkProductChangeTest, Client0358ConvertsAtTheDaysRate) {
    // The fixture makes 001 the local currency and gives it to the products, so the destination
    // must be moved to another one before a rate is needed.
    exec("UPDATE decdeducci SET ccodmoneda = '002' WHERE ccoddeducc = '0006'");
    exec("DELETE FROM dededucaso WHERE cidasociad <> '1-100'");
    Input in = input();
    in.client = "0358";
    // This run finds no rate for the working day and must be refused. The second run uses the same
    // instances without a new seed, so it also relies on the first having left them unchanged.
    const Result none = BulkProductChange(conn()).run(in);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, "No está defino el tipo de cambio para el día de hoy, debe definirlo en el nucleo de parámetros");
    exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES ('002', ?, 500, 510)",
         {QDateTime(QDate(2024, 6, 3), QTime(0, 0))});
    const Result r = BulkProductChange(conn()).run(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The buying and selling rates are both far above 1, so this shows that a rate was applied
    // without fixing which of the two.
    EXPECT_GT(number("SELECT COUNT(*) FROM codesgnoapli WHERE ntipocambi > 1"), 0);
    // The lines must still balance with a converted rate on them.
    expectBalancedEntries();
}

// A failure at the last member (its charges cannot be had) leaves every table and
// counter as before: no member moves without its charges.
TEST_P(BulkProductChangeTest, FailureAtALateMemberLeavesNothing) {
    // Makes the origin itself the surplus product, here in the parameters and below in the Input,
    // so that charges are asked for its members.
    exec("UPDATE deparamgen SET ccodexcede = '0005'");
    for (const bool summarise : {false, true}) {
        seed();
        // Taken after seed, so it holds the state directly before the run, counters included.
        const QString before = testdb::snapshot(conn());
        Input in = input();
        in.summarise = summarise;
        // Without this 1-300 would be skipped for its missing destination before its charges are
        // asked, and the failure would not occur.
        in.createInstance = true;
        in.chargesOn = true;
        in.surplusProduct = "0005";
        int reached = 0;
        const Result r = BulkProductChange(conn(), chargesServer("5", "1-300")).run(in, [&](int p, int) { reached = p; });
        EXPECT_FALSE(r.ok);
        // The progress reached the third member, so two had already been worked on, and the
        // unchanged snapshot below shows that their changes were undone.
        EXPECT_EQ(reached, 3);
        EXPECT_TRUE(r.message.startsWith("Se produjo la siguiente inconsistencia no controlada: \nprocedimiento caído"))
            << r.message.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// A withdrawal made elsewhere after the selection refuses the run instead of driving
// the origin negative.
TEST_P(BulkProductChangeTest, OriginGuardedAgainstAWithdrawalMeanwhile) {
    const QString before = testdb::snapshot(conn());
    const Result r = BulkProductChange(conn()).run(input(), [&](int p, int) {
        // Lowers 1-200 from the 500 read at the selection to 100 just as the run gets to it. The
        // statement uses the run's own connection and so belongs to its transaction: the rollback
        // takes it back too, which is why the snapshot can equal the one from before.
        if (p == 2) conn().exec("UPDATE dededucaso SET nmtoprinci = 100 WHERE cidasociad = '1-200' AND ccoddeducc = '0005'");
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Se produjo una inconsistencia al actualizar los datos del producto origen.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Another workstation writing an entry of the same type during a summarised run waits
// for the run's claim and takes the next number; neither fails.
TEST_P(BulkProductChangeTest, AnotherWriterDuringASummarisedRunDoesNotFailIt) {
    // The test needs a second connection that waits on a lock while the first goes on working.
    if (!isPg()) GTEST_SKIP() << "two connections at once: PostgreSQL";
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    // Written by the thread and read after the join, so it needs no lock. It is declared outside
    // the callback because the callback returns while the thread is still running.
    JournalEntryWriter::Result theirs;
    std::thread writer;
    Input in = input();
    in.summarise = true;
    const Result r = BulkProductChange(conn()).run(in, [&](int p, int) {
        // One thread only, started when the run is at its second member. Assigning to a
        // std::thread that is still joinable would terminate the program.
        if (p != 2) return;
        // The thread must not be joined inside the callback: it waits for the run's transaction,
        // and the run could not go on until the callback returned, so both would hang.
        writer = std::thread([&] {
            Transaction tx(*other);
            NewEntry e;
            e.ctipasient = "010";
            e.description = "OTRA ESTACION";
            e.dfechaasie = e.dfechacrea = QDateTime(QDate(2024, 6, 3), QTime(9, 0));
            e.cusuariosi = "LUIS";
            e.lines = {EntryLine{"1-101", "DB", dec("5"), "", "X"}, EntryLine{"2-201", "CR", dec("5"), "", "X"}};
            theirs = JournalEntryWriter(*other).write(e);
            if (theirs.ok) tx.commit();
        });
    });
    // Joined before the first ASSERT, because a failing one leaves the test and destroying a
    // joinable thread terminates the program. The check covers a run that ended before its second
    // member and never started the thread.
    if (writer.joinable()) writer.join();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_TRUE(theirs.ok) << theirs.message.toStdString();
    EXPECT_EQ(r.entries.at(0).cnumasient, "0000000100");
    EXPECT_EQ(theirs.number, "0000000101");
    // The run took 100 and the other writer 101, so the counter has moved on by two and neither
    // number was given out twice.
    EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien"), 102);
}

// The "NE" voucher lines of a member without the destination.
TEST_P(BulkProductChangeTest, MissingDestinationReportedWhenAsked) {
    Input in = input();
    in.reportMissing = true;
    const Result r = BulkProductChange(conn()).run(in);
    ASSERT_TRUE(r.ok);
    // Two rows per member, including 1-300 although nothing of it moves. Its pair comes last, at 4
    // and 5.
    ASSERT_EQ(r.voucher.size(), 6u);
    const VoucherRow& o = r.voucher[4];
    const VoucherRow& d = r.voucher[5];
    EXPECT_EQ(o.kind, "NE");
    EXPECT_EQ(o.cidasociad, "1-300");
    EXPECT_EQ(o.princi, Decimal(0));
    // Nothing was moved, so the origin line shows the untouched balance of 200 next to an amount
    // of zero. The destination line has zeros because there is no instance to read.
    EXPECT_EQ(o.saldop, dec("200"));
    EXPECT_EQ(d.descrip, "No Existe Producto Destino");
    EXPECT_EQ(d.saldop, Decimal(0));
    EXPECT_EQ(d.princi, Decimal(0));
    // Asking for the report adds voucher lines only; the member's origin keeps its balances and
    // quota.
    EXPECT_EQ(instance("1-300", "0005"), "200.00/0.00000/10.00");
}

}  // namespace
