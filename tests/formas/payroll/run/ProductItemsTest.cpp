// The product items of one member: the charge amounts by base, then the visit on the
// database as tables of cases: the skips, the quota or the percentage itself, the
// admission fee, the flags (frozen instances, excluded members, client 0108), the charge
// rows with members' exceptions and the single rounding, and the kept items of 0011.
#include "ItemsFixture.h"

#include "formas/payroll/run/ProductItems.h"

namespace {

using namespace payroll::run;
using itemstest::kCut;
using itemstest::dec;

// Pure arithmetic, so a plain test without a database. The expected amounts are kept as text and
// turned into decimals, which lets 0.007 be compared exactly.
TEST(ProductChargeAmount, ByBase) {
    struct Case {
        const char* base;
        bool percentage, fixed;
        const char *expected;
    } cases[] = {
        {"P", true, false, "10"},    // 1% of the principal 1000
        {"I", true, false, "0.007"}, // 1% of the interest balance 0.70, unrounded
        {"C", true, true, "0.25"},   // 1% of the quota 25; the percentage wins
        {"C", false, true, "3"},     // the fixed amount
        {"C", false, false, "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.base);
        // Every charge carries both a percentage of 1 and a fixed amount of 3, so the result tells
        // which one was used. On the quota of 25, both flags give 0.25, the fixed flag alone gives
        // 3, and no flag gives 0 even though both values are present.
        ProductCharge ch{QString::fromLatin1(k.base), k.percentage, k.fixed, Decimal(1), Decimal(3)};
        EXPECT_EQ(productChargeAmount(ch, Decimal(1000), dec("0.70"), Decimal(25)), dec(k.expected));
    }
}

// The set-up leaves one member with one instance that does get an item. Each test then changes as
// little as it can from there, so a missing or different item can be put down to that change.
class ProductItemsTest : public itemstest::ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // A skip raised in the base set-up leaves only that function. Without this return the code
        // below would go on to use a connection that may not be there.
        if (IsSkipped()) return;
        payrollbuild::Builder b(conn());
        ASSERT_TRUE(b.member("A1", "E1", "01")) << b.error().toStdString();
        ASSERT_TRUE(b.instance("A1", "0001", "001", Decimal(25))) << b.error().toStdString();
        // Opens the conditions that the cases later close one by one: active, generating, by
        // quota, deducted, with no limits, charges or admission fee. The update has no filter, but
        // it reaches only the products present now; a test that adds one must set its flags again.
        sql(QStringLiteral("UPDATE decdeducci SET cactivoaso = 'S', cgenerplan = 'S', cutilcuota = 'S', cutilporce = 'N',"
                           " cdeducplan = 'S', cvalidsald = 'N', cutilplazo = 'N', cmanestatu = 'N', cutilrecar = 'N',"
                           " cgeneconge = 'N', cmancutadm = 'N', ncuotamini = 0"));
        // The principal of 1000 and the interest of 0.70 are the bases for the charges: 1% of them
        // is 10 and 0.007.
        sql(QStringLiteral("UPDATE dededucaso SET dfechainic = '2010-01-01', nmtoprinci = 1000, nmtointere = 0.70,"
                           " cccodigoges = '0003'").replace(QStringLiteral("cccodigoges"), QStringLiteral("ccodigoges")));
    }
    // The member row is asked for at each visit and not kept from the set-up, since a case may
    // change the member first.
    bool visit() { return calculeproductos(conn(), s, memberRow(QStringLiteral("A1"))); }
    // Reads only rows in status T, so the pending P items that a test adds stay out. In the text
    // the admission fee appears in the fourth place and the charges in the fifth, and the sixth is
    // the total: 25.00, 1000.00 and 0.00 give 1025.00. The last two are the flags that freezing
    // and sending change. The ordering keeps the text stable.
    QString items() {
        return rows(QStringLiteral("SELECT ccoddeducc, cnumdeducc, nmtoamorti, nmtopoliza, nmtocargos, ncuotareal, nsaldoactu,"
                                   " caplicareg, cenviaplan FROM plenvitran WHERE cstatuspla = 'T' ORDER BY ccoddeducc,"
                                   " cnumdeducc"));
    }
    // Runs `arrange` in a transaction rolled back afterwards, with the state restored.
    void inCase(const char* name, const std::function<void()>& arrange, const std::function<void()>& check) {
        SCOPED_TRACE(name);
        sql(QStringLiteral("BEGIN TRANSACTION"));
        arrange();
        // The list lives in memory, so the rollback does not empty it. Without the reset the rows
        // of one case would be counted in the next.
        s.curupdprod.reset(productItemColumns());
        ASSERT_TRUE(visit()) << s.vlocerrordescrip.toStdString();
        check();
        sql(QStringLiteral("ROLLBACK TRANSACTION"));
        // The rollback brings back the tables but not the fields of the run state, which are put
        // back by hand. The parameters are read again last, once the table holds its old values.
        s.clientCode = QStringLiteral("0001");
        s.prp_vlolskip = false;
        s.advance = true;
        reloadParameters();
    }
};

TEST_P(ProductItemsTest, ItemColumnsAndTheInstancesList) {
    // With a quota of 25 and no fee or charges, the amortisation, the total and the balance are
    // all 25.00.
    ASSERT_TRUE(visit()) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(items(), "0001|001|25.00|0.00|0.00|25.00|25.00|S|S");
    // The cut-off date and the movement date differ: 31/01/2010 is the period processed,
    // 03/02/2010 the working date. The goods code 0003 is the one set on the instance.
    EXPECT_EQ(rows("SELECT cidasociad, ciddeudorf, cinstuasoc, ctipoplani, ccodigener, ccodigolin, cnumoperac, dfechacort,"
                   " dfechamovi, ctipomovim, corigaplic, corigdeduc, cidusuario, ccodigoges, carregload, nmtointeto FROM"
                   " plenvitran"),
              "A1|A1|E1|01|0001|||31/01/2010|03/02/2010|M001|T|PR|ANA|0003|N|0.00");
    ASSERT_EQ(s.curupdprod.rowCount(), 1);
    // The visit also leaves the amount in the list kept in memory, one row for each item it
    // writes.
    EXPECT_EQ(s.curupdprod.value(0, QStringLiteral("nmtotransi")).toDecimal(), Decimal(25));
}

// A skipped instance is not an error: the visit must still return true, which inCase asserts, and
// leave neither a row in the table nor one in the list.
TEST_P(ProductItemsTest, InstancesThatGetNoItem) {
    struct Case {
        const char* name;
        // May hold two statements parted by a semicolon. They are split on that character and run
        // one at a time, so no value inside them may contain one.
        const char* statement;
    } cases[] = {
        {"inactive product", "UPDATE decdeducci SET cactivoaso = 'N'"},
        {"generates no payroll amount", "UPDATE decdeducci SET cgenerplan = 'N'"},
        {"principal at the maximum", "UPDATE decdeducci SET cvalidsald = 'S', nmntmaxsal = 1000"},
        {"the surplus product", "UPDATE plparametr SET cctasobran = '0001'"},
        {"paid beyond the reference cut-off", "UPDATE decdeducci SET ncuotamini = 10; UPDATE dededucaso SET dfepagreal = '2010-02-01'"},
        {"frozen, no items for frozen instances", "UPDATE dededucaso SET cprodconge = 'S'"},
        {"starts after the working date", "UPDATE dededucaso SET dfechainic = '2010-02-04'"},
        {"no start date", "UPDATE dededucaso SET dfechainic = NULL"},
        {"another member condition", "UPDATE decdeducci SET cmanestatu = 'S', cstatusaso = '02'"},
        {"term ended", "UPDATE decdeducci SET cutilplazo = 'S'; UPDATE dededucaso SET nplazodedu = 12, cnumepagos = '12',"
                       " dfechafina = '2010-01-31'"},
        {"neither amount nor percentage", "UPDATE decdeducci SET cutilcuota = 'N'"},
        {"zero quota", "UPDATE dededucaso SET nmtocuotas = 0"},
    };
    for (const Case& k : cases)
        inCase(
            k.name,
            [&] {
                for (const QString& st : QString::fromLatin1(k.statement).split(u';')) sql(st.trimmed());
                // Needed after the statements because one case changes plparametr, and the run
                // works from parameters already loaded.
                reloadParameters();
            },
            [&] {
                EXPECT_EQ(items(), "");
                EXPECT_EQ(s.curupdprod.rowCount(), 0);
            });
}

TEST_P(ProductItemsTest, AmountsAndFlags) {
    // Several cases sit just across the limit from the skips above. A start on 03/02 passes and on
    // 04/02 does not; a principal of 1000 passes a maximum of 1000.01 but not one of 1000; 11
    // payments of 12 are still in term and 12 are not; a payment dated 31/01 passes and one of
    // 01/02 does not.
    struct Case {
        const char* name;
        const char* statement;
        // A zero quota gives no item at client 0001, but at 0051 the fee of 10 is enough for one.
        // The last case runs product 0001 as client 0108 and expects it unsent, so that client's
        // exception does not reach this product.
        const char* client;
        const char* item;
    } cases[] = {
        {"starts on the working date", "UPDATE dededucaso SET dfechainic = '2010-02-03'", "0001",
         "0001|001|25.00|0.00|0.00|25.00|25.00|S|S"},
        {"principal below the maximum", "UPDATE decdeducci SET cvalidsald = 'S', nmntmaxsal = 1000.01", "0001",
         "0001|001|25.00|0.00|0.00|25.00|25.00|S|S"},
        {"paid up to the reference cut-off", "UPDATE decdeducci SET ncuotamini = 10; UPDATE dededucaso SET dfepagreal ="
                                             " '2010-01-31'",
         "0001", "0001|001|25.00|0.00|0.00|25.00|25.00|S|S"},
        {"in term by its payments", "UPDATE decdeducci SET cutilplazo = 'S'; UPDATE dededucaso SET nplazodedu = 12,"
                                    " cnumepagos = '11', dfechafina = '2010-01-31'",
         "0001", "0001|001|25.00|0.00|0.00|25.00|25.00|S|S"},
        {"percentage: the percentage itself", "UPDATE decdeducci SET cutilcuota = 'N', cutilporce = 'S'; UPDATE dededucaso"
                                              " SET nmtoporcen = 5",
         "0001", "0001|001|5.00|0.00|0.00|5.00|5.00|S|S"},
        {"admission fee unpaid", "UPDATE decdeducci SET cmancutadm = 'S', nmtocuoadm = 1000", "0001",
         "0001|001|25.00|1000.00|0.00|1025.00|1025.00|S|S"},
        {"admission fee paid", "UPDATE decdeducci SET cmancutadm = 'S', nmtocuoadm = 1000; UPDATE dededucaso SET cpagocuota"
                               " = 'S'",
         "0001", "0001|001|25.00|0.00|0.00|25.00|25.00|S|S"},
        {"zero quota at 0051 with its fee", "UPDATE dededucaso SET nmtocuotas = 0; UPDATE decdeducci SET cmancutadm = 'S',"
                                            " nmtocuoadm = 10",
         "0051", "0001|001|0.00|10.00|0.00|10.00|10.00|S|S"},
        {"not deducted through the payroll", "UPDATE decdeducci SET cdeducplan = 'N'", "0001",
         "0001|001|25.00|0.00|0.00|25.00|25.00|S|N"},
        {"frozen, items for frozen instances", "UPDATE dededucaso SET cprodconge = 'S'; UPDATE decdeducci SET cgeneconge ="
                                               " 'S'",
         "0001", "0001|001|25.00|0.00|0.00|25.00|25.00|N|N"},
        {"excluded labour condition", "UPDATE asmaestras SET ccondlabor = '07'; UPDATE plparametr SET cutilconla = 'S',"
                                      " ccondlabor = '07'",
         "0001", "0001|001|25.00|0.00|0.00|25.00|25.00|S|N"},
        {"0108's product 0009 is always sent", "UPDATE decdeducci SET cdeducplan = 'N'", "0108",
         "0001|001|25.00|0.00|0.00|25.00|25.00|S|N"},
    };
    for (const Case& k : cases)
        inCase(
            k.name,
            [&] {
                for (const QString& st : QString::fromLatin1(k.statement).split(u';')) sql(st.trimmed());
                // Set for each case, as inCase returns it to 0001 afterwards.
                s.clientCode = QString::fromLatin1(k.client);
                s.advance = true;
                reloadParameters();
            },
            [&] { EXPECT_EQ(items(), k.item); });
}

// Both products are marked as not deducted through the payroll and both instances are frozen, yet
// 0009 ends with S in its last flag. Freezing still shows in the flag before it, which is N for
// the two.
TEST_P(ProductItemsTest, Client0108SendsProduct0009) {
    payrollbuild::Builder b(conn());
    ASSERT_TRUE(b.product("0009", "Ahorro navideño"));
    ASSERT_TRUE(b.instance("A1", "0009", "001", Decimal(40)));
    // Repeated here because product 0009 was added after the set-up. Items for frozen instances
    // are switched on, or neither product would get one.
    sql(QStringLiteral("UPDATE decdeducci SET cactivoaso = 'S', cgenerplan = 'S', cutilcuota = 'S', cutilporce = 'N',"
                       " cdeducplan = 'N', cvalidsald = 'N', cutilplazo = 'N', cmanestatu = 'N', cgeneconge = 'S'"));
    // The new instance needs a start date no later than the working date, since one without a date
    // is skipped.
    sql(QStringLiteral("UPDATE dededucaso SET dfechainic = '2010-01-01', cprodconge = 'S'"));
    s.clientCode = QStringLiteral("0108");
    ASSERT_TRUE(visit()) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(items(),
              "0001|001|25.00|0.00|0.00|25.00|25.00|N|N\n"
              "0009|001|40.00|0.00|0.00|40.00|40.00|N|S");
}

// Only instance 001 is frozen, but the effect is on the pending items of both instances, and it
// comes only when the product generates items for frozen instances.
TEST_P(ProductItemsTest, FrozenInstanceStopsTheSendingOfThePendingItems) {
    payrollbuild::Builder b(conn());
    ASSERT_TRUE(b.instance("A1", "0001", "002", Decimal(10)));
    sql(QStringLiteral("UPDATE dededucaso SET dfechainic = '2010-01-01'"));
    // Items of an earlier cut-off in status P, which the visit did not create and can only change.
    for (const char* number : {"001", "002"})
        ASSERT_TRUE(b.item({.member = "A1", .employer = "E1", .cutOff = QDate(2009, 12, 31), .kind = "PR", .product = "0001",
                            .instance = number, .amortisation = Decimal(5), .status = "P"}));
    // The value serves as the name of the case and as the flag written to the product.
    for (const char* generates : {"N", "S"}) {
        inCase(
            generates,
            [&] {
                sql(QStringLiteral("UPDATE dededucaso SET cprodconge = 'S' WHERE cnumdeducc = '001'"));
                sql(QStringLiteral("UPDATE decdeducci SET cgeneconge = '%1'").arg(QLatin1String(generates)));
            },
            [&] {
                const bool on = QLatin1String(generates) == QLatin1String("S");
                // With S both pending items go to N, including that of 002, which is not frozen.
                // With N both keep the S they had.
                EXPECT_EQ(rows("SELECT cnumdeducc, cenviaplan FROM plenvitran WHERE cstatuspla = 'P' ORDER BY 1"),
                          on ? "001|N\n002|N" : "001|S\n002|S");
            });
    }
}

TEST_P(ProductItemsTest, ChargesWithExceptionsRoundedOnce) {
    // The set-up leaves charges off; without this flag the rows below would have no part in the
    // item.
    sql(QStringLiteral("UPDATE decdeducci SET cutilrecar = 'S'"));
    // The quota flag decides whether a charge enters the item, and the principal or interest flag
    // which balance it is taken from. Charge 0001 has both interest and quota, and gives 0.007
    // from the interest, not 0.25 from the quota of 25.
    struct Charge {
        const char *code, *percentage, *percent, *fixed, *amount, *onPrincipal, *onInterest, *onQuota;
    } charges[] = {
        {"0001", "S", "1", "N", "0", "N", "S", "S"},  // 1% of 0.70
        {"0002", "S", "1", "N", "0", "N", "S", "S"},  // again
        {"0003", "N", "0", "S", "3", "N", "N", "S"},  // fixed, with an exception of 0
        {"0004", "S", "1", "N", "0", "S", "N", "S"},  // 1% of the principal 1000
        {"0005", "N", "0", "S", "9", "N", "N", "N"},  // not on the quota: not in the item
    };
    for (const Charge& ch : charges) {
        sql(QStringLiteral("INSERT INTO decargosdec (ccodcargos, cutilporce, nmtoporcen, cutilmonto, nmontomtos, caplisaldo,"
                           " capliinter, caplicuota) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {ch.code, ch.percentage, dec(ch.percent), ch.fixed, dec(ch.amount), ch.onPrincipal, ch.onInterest, ch.onQuota});
        // Ties the charge to product 0001. Charge 0005 is tied as well, so it is its quota flag
        // and not a missing link that keeps it out.
        sql(QStringLiteral("INSERT INTO dederecarg (ccodcargos, ccoddeducc) VALUES (?, '0001')"), {ch.code});
    }
    // An exception of 0 is a real amount and not an absent one: it replaces the fixed 3, and the
    // charge still gets its row, with 0.00.
    sql(QStringLiteral("INSERT INTO deexceppro (cidasociad, ccoddeducc, ccodcargos, nmontocarg) VALUES ('A1', '0001', '0003', 0)"));
    ASSERT_TRUE(visit()) << s.vlocerrordescrip.toStdString();
    // Each row is rounded by itself, 0.007 to 0.01, so the rows add up to 10.02 while the item
    // carries 10.01. The two figures are not meant to agree to the cent.
    EXPECT_EQ(rows("SELECT ccodigocar, ccodigener, corigdeduc, nmtocargos, nsaldocarg FROM plcargospc ORDER BY 1"),
              "0001|0001-001|PR|0.01|0.01\n0002|0001-001|PR|0.01|0.01\n0003|0001-001|PR|0.00|0.00\n"
              "0004|0001-001|PR|10.00|10.00");
    // 0.007 + 0.007 + 0 + 10 = 10.014: 10.01 once, and 35.01 in all.
    EXPECT_EQ(items(), "0001|001|25.00|0.00|10.01|35.01|35.01|S|S");
}

TEST_P(ProductItemsTest, KeptItemsOf0011) {
    payrollbuild::Builder b(conn());
    ASSERT_TRUE(b.instance("A1", "0001", "002", Decimal(10)));
    sql(QStringLiteral("UPDATE dededucaso SET dfechainic = '2010-01-01'"));
    // Instance 001 already has its item for this cut-off, as if left by an earlier run; 002 has
    // none.
    ASSERT_TRUE(b.item({.member = "A1", .employer = "E1", .cutOff = kCut, .kind = "PR", .product = "0001", .instance = "001",
                        .amortisation = Decimal(25)}));
    s.clientCode = QStringLiteral("0011");
    s.prp_vlolskip = true;
    ASSERT_TRUE(visit()) << s.vlocerrordescrip.toStdString();
    EXPECT_EQ(items(), "0001|001|25.00|0.00|0.00|25.00|25.00|S|S\n0001|002|10.00|0.00|0.00|10.00|10.00|S|S");
    // Only the new item of 002 enters the list. The kept one is neither written twice nor added to
    // it.
    EXPECT_EQ(s.curupdprod.rowCount(), 1);
}

TEST_P(ProductItemsTest, FailedChargeReadFailsTheEmployer) {
    sql(QStringLiteral("UPDATE decdeducci SET cutilrecar = 'S'"));
    // Dropping the table makes the read of the exceptions fail. Charges are switched on first,
    // since otherwise there would be no reason to read them.
    sql(QStringLiteral("DROP TABLE deexceppro"));
    EXPECT_FALSE(visit());
    // The failure has to be seen in the state as well as in the return value, and no item may be
    // left behind, whatever its status.
    EXPECT_FALSE(s.vlolaplicaok);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM plenvitran"), "0");
}

VELNOR_DB_TEST_SUITE(ProductItemsTest);

}  // namespace
