// The payroll items a product deposit settles (actualizar_planillas_pr), on both engines:
// charges then principal, oldest cut-off first; which items are taken (status, employer,
// the product's quota rule, the in-transit switches); the backups; an item changed under
// the settlement.
#include "ProductApplyFixture.h"

#include "FreshStatistics.h"

#include "formas/cashdesk/apply/products/ProductItems.h"

namespace {

using apply::products::ItemSettlement;

class ProductItems : public ProductApplyTest {
protected:
    void item(const QDate& cut, const char* status, const char* charges, const char* principal,
              const char* lastPaid = "0", const char* employer = "E1", const char* product = "0005") {
        const Decimal c = Decimal::fromString(QString::fromLatin1(charges)), a = Decimal::fromString(QString::fromLatin1(principal));
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccoddeducc, cnumdeducc, corigdeduc, cstatuspla,"
             " dfechacort, ncuotareal, ncuotapaga, nsaldoactu, nmtocargos, nmtoamorti, npagosacum, nmtointere)"
             " VALUES (?, ?, '01', ?, '001', 'PR', ?, ?, ?, ?, ?, ?, ?, 10, 1)",
             {kMemberId, QString::fromLatin1(employer), QString::fromLatin1(product), QString::fromLatin1(status),
              QDateTime(cut, QTime(0, 0)), c + a, Decimal::fromString(QString::fromLatin1(lastPaid)), c + a, c, a});
    }
    bool settle(const char* charges, const char* principal, bool transitCounted = false, const char* client = "",
                const char* product = "0005", QString* message = nullptr) {
        ItemSettlement s;
        s.member = kMemberId;
        s.product = QString::fromLatin1(product);
        s.instance = QStringLiteral("001");
        s.charges = Decimal::fromString(QString::fromLatin1(charges));
        s.principal = Decimal::fromString(QString::fromLatin1(principal));
        s.numerorecibo = QStringLiteral("0000000041");
        s.appliedAt = QDateTime(today, QTime(10, 15, 30));
        s.transitCounted = transitCounted;
        Transaction tx(conn());
        QString why;
        const bool ok = apply::products::actualizar_planillas_pr(conn(), Installation::fixed(QString::fromLatin1(client)), s, &why);
        if (message) *message = why;
        EXPECT_TRUE(!ok || tx.commit());
        return ok;
    }
    // Each item as "cut status charges principal last-paid accumulated balance receipt".
    QStringList items() {
        return rows("SELECT dfechacort, cinstuasoc, cstatuspla, nmtocargos, nmtoamorti, ncuotapaga, npagosacum, nsaldoactu,"
                    " cnumrecibo, nmtointere FROM plenvitran ORDER BY dfechacort, cinstuasoc");
    }
    const QDate jan{2026, 1, 31}, feb{2026, 2, 28}, mar{2026, 3, 31};
    QString cut(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00"); }
};

// Two pending items: the first paid whole, the second partly; the loop stops there. The
// accumulated payments grow by the last payment held before; interest stays.
TEST_P(ProductItems, ChargesThenPrincipalOldestFirst) {
    item(jan, "P", "5", "100", "20");
    item(feb, "P", "5", "100");
    item(mar, "P", "5", "100");
    ASSERT_TRUE(settle("5", "150"));
    EXPECT_EQ(items(), (QStringList{cut(jan) + "/E1/A/0/0/105/30/0/0000000041/1",
                                    cut(feb) + "/E1/P/5/50/50/10/55/0000000041/1",
                                    cut(mar) + "/E1/P/5/100/0/10/105//1"}));
    EXPECT_EQ(rows("SELECT cllavereci, dfechacort, cstatuspla, nmtoamorti FROM casaldopla ORDER BY dfechacort"),
              (QStringList{"0000000041/" + cut(jan) + "/P/100", "0000000041/" + cut(feb) + "/P/100"}));
    EXPECT_EQ(conn().scalar("SELECT dfechaapli FROM plenvitran WHERE cstatuspla = 'A'").toDateTime(),
              QDateTime(today, QTime(10, 15, 30)));
}

// An item whose principal is covered is settled with its charges still pending.
TEST_P(ProductItems, PrincipalCoveredChargesNot) {
    item(jan, "P", "10", "100");
    ASSERT_TRUE(settle("4", "100"));
    EXPECT_EQ(items(), QStringList{cut(jan) + "/E1/A/6/0/104/10/6/0000000041/1"});
}

// Which items a deposit takes: in-transit ones only when the employer leaves them to the
// desk, or for clients 0087 and 0295; never another employer's; none of a percentage
// product without a minimum quota.
TEST_P(ProductItems, WhichItemsAreTaken) {
    struct Case {
        const char* name;
        bool transitCounted;
        const char* client;
        const char* productSetup;
        QStringList expected;
    } cases[] = {
        {"transit left to the payroll", true, "", "", {cut(jan) + "/E1/T", cut(jan) + "/E2/P", cut(feb) + "/E1/A"}},
        {"transit taken", false, "", "", {cut(jan) + "/E1/A", cut(jan) + "/E2/P", cut(feb) + "/E1/A"}},
        {"client 0087", true, "008700", "", {cut(jan) + "/E1/A", cut(jan) + "/E2/P", cut(feb) + "/E1/A"}},
        {"client 0295", true, "029500", "", {cut(jan) + "/E1/A", cut(jan) + "/E2/P", cut(feb) + "/E1/A"}},
        {"percentage without minimum", false, "", "UPDATE decdeducci SET cutilcuota = 'N', cutilporce = 'S', ncuotamini = 0",
         {cut(jan) + "/E1/T", cut(jan) + "/E2/P", cut(feb) + "/E1/P"}},
        {"percentage with minimum", false, "", "UPDATE decdeducci SET cutilcuota = 'N', cutilporce = 'S', ncuotamini = 10",
         {cut(jan) + "/E1/A", cut(jan) + "/E2/P", cut(feb) + "/E1/A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM plenvitran");
        exec("DELETE FROM casaldopla");
        exec("UPDATE decdeducci SET cutilcuota = 'S', cutilporce = 'N', ncuotamini = 0 WHERE ccoddeducc = '0005'");
        if (*c.productSetup) exec(QString::fromLatin1(c.productSetup) + QStringLiteral(" WHERE ccoddeducc = '0005'"));
        item(jan, "T", "0", "100");
        item(jan, "P", "0", "100", "0", "E2");   // an earlier employer's
        item(feb, "P", "0", "100");
        ASSERT_TRUE(settle("0", "500", c.transitCounted, c.client));
        EXPECT_EQ(rows("SELECT dfechacort, cinstuasoc, cstatuspla FROM plenvitran ORDER BY dfechacort, cinstuasoc"),
                  c.expected);
    }
}

// An item changed by another process after it was read (its balance is no longer the one
// read) makes the settlement fail instead of overwrite it.
TEST_P(ProductItems, NothingToSettleAndAnItemChangedMeanwhile) {
    ASSERT_TRUE(settle("5", "100")) << "no item: nothing to settle";
    if (isPg()) GTEST_SKIP() << "the interleaving is made with a SQLite trigger";
    item(jan, "P", "0", "100");
    exec("CREATE TRIGGER x_changed AFTER INSERT ON casaldopla BEGIN UPDATE plenvitran SET nsaldoactu = nsaldoactu - 1; END");
    QString message;
    EXPECT_FALSE(settle("0", "100", false, "", "0005", &message));
    EXPECT_EQ(message, apply::products::itemsChangedMessage());
}

// A new installation's first month: the items and members analysed while empty, then
// 3,000 members of the same employer and payroll type loaded, each with items of the same
// product and instance number. The member's items are found by the member and instance
// (his earlier employer's left out), and on PostgreSQL the read reads his rows of
// plenvitran alone, whether it joins the products or not.
TEST_P(ProductItems, AMembersItemsAreFoundByHisKeyOnTheEmptyTablesStatistics) {
    QString error;
    ASSERT_TRUE(freshstats::takeOnEmpty(conn(), {QStringLiteral("plenvitran"), QStringLiteral("asmaestras")}, 1, &error))
        << error.toStdString();
    std::vector<Params> members, others;
    for (int n = 0; n < 3000; ++n) {
        const QString id = QStringLiteral("X%1").arg(n, 5, 10, QChar(u'0'));
        members.push_back({id, QStringLiteral("Socio %1").arg(n), QStringLiteral("E1"), QStringLiteral("01")});
        for (const QDate& d : {jan, feb, mar})
            others.push_back({id, QStringLiteral("E1"), QStringLiteral("01"), QStringLiteral("0005"), QStringLiteral("001"),
                              QStringLiteral("PR"), QStringLiteral("P"), QDateTime(d, QTime(0, 0)), Decimal(100), Decimal(0),
                              Decimal(100), Decimal(0), Decimal(100), Decimal(0)});
    }
    ASSERT_TRUE(conn().insertRows(QStringLiteral("asmaestras"),
                                  {QStringLiteral("cidasociad"), QStringLiteral("cnombrecom"), QStringLiteral("cinstuasoc"),
                                   QStringLiteral("ctipoplani")},
                                  members, &error) &&
                conn().insertRows(QStringLiteral("plenvitran"),
                                  {QStringLiteral("cidasociad"), QStringLiteral("cinstuasoc"), QStringLiteral("ctipoplani"),
                                   QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc"), QStringLiteral("corigdeduc"),
                                   QStringLiteral("cstatuspla"), QStringLiteral("dfechacort"), QStringLiteral("ncuotareal"),
                                   QStringLiteral("ncuotapaga"), QStringLiteral("nsaldoactu"), QStringLiteral("nmtocargos"),
                                   QStringLiteral("nmtoamorti"), QStringLiteral("npagosacum")},
                                  others, &error))
        << error.toStdString();
    item(jan, "P", "5", "100");
    item(jan, "P", "0", "100", "0", "E2");   // an earlier employer's
    item(feb, "T", "5", "100");
    const apply::products::ItemInstance instance{QStringLiteral("0005"), QStringLiteral("001")};
    for (const bool productsChecked : {false, true}) {
        SCOPED_TRACE(productsChecked ? "the products checked by the caller" : "the products joined");
        apply::products::InstanceItems read;
        QString message;
        ASSERT_TRUE(apply::products::readItems(conn(), kMemberId, {instance}, &read, &message, productsChecked))
            << message.toStdString();
        ASSERT_EQ(read.value(instance).size(), 2u);
        EXPECT_EQ(read.value(instance)[0].dfechacort, QDateTime(jan, QTime(0, 0)));
        EXPECT_EQ(read.value(instance)[1].cstatuspla, QStringLiteral("T"));
        if (!isPg()) continue;
        const Connection::Statement st = apply::products::itemsRead(conn(), kMemberId, {instance}, productsChecked);
        const qint64 rowsRead = freshstats::rowsRead(conn(), st.sql, st.params, QStringLiteral("plenvitran"), &error);
        EXPECT_GE(rowsRead, 0) << error.toStdString();
        EXPECT_LE(rowsRead, 3) << "the member's three items";
    }
}

VELNOR_DB_TEST_SUITE(ProductItems);

}  // namespace
