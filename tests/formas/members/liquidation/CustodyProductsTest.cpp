// The custody and surplus instances of a liquidation on both engines: the custody
// destinations (and origins) made once and never twice, the refusals, one pass written
// whole or not at all, two loadings of one member meeting, the custody history of the
// firm run, and the surplus instance made or reused without a placeholder balance.
#include "LiquidationFixture.h"

#include "ForwardingConnection.h"

#include "formas/members/liquidation/custody/CustodyProducts.h"

using namespace members::liquidation;

// Runs the custody code for member 100 against a scratch database and judges it by the return
// code, the rows left behind and the texts caught in notices and refusals. ctx, both lists and the
// database live for a whole test, so a later call sees what an earlier one left; a test clears a
// list when it wants only the next call's texts.
class CustodyProductsTest : public LiquidationTest {
protected:
    LiquidationContext ctx;
    QStringList notices;
    QStringList refusals;   // "title|text"
    QDate today{2026, 12, 30};

    // An ASSERT or skip inside the base SetUp returns only from that function, so the outcome has
    // to be checked again here before the connection is used.
    void SetUp() override {
        LiquidationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
        ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM asparamete"), {}, &ctx.cur_paramsocios));
    }
    // Builds a new object per call, so a change a test makes to today, ctx or the client counts
    // from the next call on. A null connection means the fixture's own; passing another one lets a
    // test inject a failure or play a second workstation.
    CustodyProducts custody(Connection* c = nullptr, const char* client = "") {
        LiquidationQuestions q;
        q.notice = [this](const QString& t) { notices << t; };
        q.refuse = [this](const QString& t, const QString& title, Dialogs::Icon) { refusals << title + u'|' + t; };
        return CustodyProducts(c ? *c : conn(), ctx, q, Installation::fixed(QString::fromLatin1(client)), today,
                               QStringLiteral(" Asociado "));
    }
    // The fixed quota, percentage, term, payments and user are the values the first test expects
    // to find copied into the destination. The end date is written only on request, so that one
    // origin can be told from another by it.
    void instance(const char* product, const char* number, int principal = 0, bool withEnd = false) {
        std::vector<std::pair<QString, Value>> v = {
            {"cidasociad", "100"},      {"ccoddeducc", product},         {"cnumdeducc", number},
            {"nmtoprinci", principal},  {"nmtocuotas", Decimal::fromString(u"1500.50")},
            {"nmtoporcen", Decimal(3)}, {"nplazodedu", 12},              {"cnumepagos", "0007"},
            {"cnombusuar", "ANA"}};
        if (withEnd) v.push_back({"dfechafina", QDateTime(QDate(2030, 1, 31), QTime(0, 0))});
        insert(QStringLiteral("dededucaso"), v);
    }
    // Gives the instance numbers member 100 holds of one product, or an empty text when there are
    // none.
    QString instances(const char* product) {
        return rows(QStringLiteral("dededucaso WHERE cidasociad = '100' AND ccoddeducc = '%1'").arg(QString::fromLatin1(product)),
                    QStringLiteral("cnumdeducc"));
    }
    // A failed ASSERT in a helper leaves only the helper: the failure is recorded, but the calling
    // test goes on with the old parameters.
    void pairs(const char* sql) { ASSERT_TRUE(conn().exec(QString::fromLatin1(sql))); }
    // ctx holds the parameters as SetUp read them, so an UPDATE of asparamete needs this before
    // custody code that works from ctx can follow it.
    void reloadParams() { ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM asparamete"), {}, &ctx.cur_paramsocios)); }
};

TEST_P(CustodyProductsTest, TheDestinationIsMadeOnceWithTheOriginsValues) {
    // Instance 002 goes in before 001, and only 001 has a balance and an end date. Finding that
    // end date in the destination therefore shows that the origin was chosen by number and not by
    // order of insertion.
    instance("0010", "002");
    instance("0010", "001", 500, true);
    EXPECT_EQ(custody().met_creaproductocustodia(QStringLiteral("0010"), QStringLiteral("0020")), 1);
    EXPECT_EQ(notices, QStringList{"Este Asociado no cuenta con el producto custodia destino.Se procedera a crear el producto: "
                                   "0020-001 Producto custodia con saldos en cero"});
    // 3, 1500.5, 12, 0007 and ANA come from the origin, while the description, the N and both
    // zeros are the new instance's own. The origin's principal of 500 must not be carried over, or
    // the same money would stand in two products.
    EXPECT_EQ(rows(QStringLiteral("dededucaso WHERE ccoddeducc = '0020'"),
                   QStringLiteral("cnumdeducc, nmtoporcen, nmtocuotas, nplazodedu, cnumepagos, cnombusuar, cdescripci, cpagocuota,"
                                  " nmtoprinci, nmtointere")),
              QStringLiteral("001/3/1500.5/12/0007/ANA/Producto custodia/N/0/0"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfechainic FROM dededucaso WHERE ccoddeducc = '0020'")).toDate(), today);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfechafina FROM dededucaso WHERE ccoddeducc = '0020'")).toDate(), QDate(2030, 1, 31))
        << "copied from the first origin by product and instance";

    notices.clear();
    EXPECT_EQ(custody().met_creaproductocustodia(QStringLiteral("0010"), QStringLiteral("0020")), 1);
    EXPECT_TRUE(notices.isEmpty()) << "held once: nothing made, nothing said";
    EXPECT_EQ(instances("0020"), QStringLiteral("001"));

    // With two destination instances there is no telling which one should receive the balance, so
    // the call refuses instead of picking one.
    instance("0020", "002");
    EXPECT_EQ(custody().met_creaproductocustodia(QStringLiteral("0010"), QStringLiteral("0020")), -1);
    EXPECT_EQ(refusals, QStringList{"Mensaje del sistema|Se produjo una inconsistencia existen multiples custodias destino"});
}

TEST_P(CustodyProductsTest, RefusalsOfTheCreation) {
    EXPECT_EQ(custody().met_creaproductocustodia(QStringLiteral("0010"), QStringLiteral("0020")), -1);
    EXPECT_EQ(refusals, QStringList{"Mesaje del sistema|No existe producto: 0010 Que esta definido como custodia origen"});
    instance("0010", "001");
    refusals.clear();
    // The origin now exists, so the null date is the one thing left to refuse. custody() hands
    // over today at the time of the call, which is why changing the field here is enough.
    today = QDate();
    EXPECT_EQ(custody().met_creaproductocustodia(QStringLiteral("0010"), QStringLiteral("0020")), -1);
    EXPECT_EQ(refusals, QStringList{"Mensaje del sistema|No se ha definido el inicio del producto"});
    EXPECT_TRUE(instances("0020").isEmpty());
}

TEST_P(CustodyProductsTest, Client0100KeepsProduct0003UnderCondition03) {
    // Only 0003 is held, never the 0010 that both calls name as origin. Under condition 03 the
    // instance is made from 0003; under 01 the call fails.
    instance("0003", "001");
    ctx.values.vpbc_ccodcon1 = QStringLiteral("03");
    EXPECT_EQ(custody(nullptr, "0100").met_creaproductocustodia(QStringLiteral("0010"), QStringLiteral("0020")), 1);
    EXPECT_EQ(instances("0020"), QStringLiteral("001"));
    ctx.values.vpbc_ccodcon1 = QStringLiteral("01");
    // Asks for 0030 because 0020 is already held by now, and a destination held once is answered
    // with 1.
    EXPECT_EQ(custody(nullptr, "0100").met_creaproductocustodia(QStringLiteral("0010"), QStringLiteral("0030")), -1);
}

TEST_P(CustodyProductsTest, SeveralPairsMakeEachMissingInstanceOrNone) {
    pairs("UPDATE asparamete SET cusamaspcu = 'S', cprocusor1 = '0011', cprocusde1 = '0021', cprocusor2 = '0012',"
          " cprocusde2 = '0022', cprocusor3 = '', cprocusde3 = '', cprocusor4 = '', cprocusde4 = ''");
    reloadParams();
    // Pair 1 lacks only its destination and pair 2 lacks both sides, so a full pass makes three
    // instances: 0021, 0012 and 0022. The two empty pairs make none.
    instance("0011", "001");
    const std::array<QString, 4> origins{QStringLiteral("0011"), QStringLiteral("0012"), QString(), QString()};
    const std::array<QString, 4> destinations{QStringLiteral("0021"), QStringLiteral("0022"), QString(), QString()};

    // A failure in the middle of the pass leaves none of its instances.
    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("INSERT INTO dededucaso"));
    // Lets one insert through and fails the next, so a row has already been written when the pass
    // breaks and must be undone with it.
    failing.passFirst = 1;
    EXPECT_EQ(custody(&failing).met_creaproductocustodi2({}, origins, {}, destinations), -1);
    EXPECT_TRUE(instances("0021").isEmpty());

    notices.clear();
    EXPECT_EQ(custody().met_creaproductocustodi2({}, origins, {}, destinations), 1);
    // The description of 0011 is empty because instance() sets none; the three rows made by the
    // pass carry the number of their pair.
    EXPECT_EQ(rows(QStringLiteral("dededucaso WHERE cidasociad = '100'"), QStringLiteral("ccoddeducc, cnumdeducc, cdescripci")),
              QStringLiteral("0011/001/ 0012/001/Producto origen 2 0021/001/Producto custodia 1 0022/001/Producto custodia 2"));
    EXPECT_EQ(notices.size(), 3);
    EXPECT_TRUE(notices.last().contains(QStringLiteral("custodia origen.Se procedera a crear el producto: 0012-001 Producto origen 2")));

    instance("0012", "002");
    EXPECT_EQ(custody().met_creaproductocustodi2({}, origins, {}, destinations), -1);
    // The list is not cleared anywhere in this test, so the equality also shows that the failed
    // pass above added no refusal of its own.
    EXPECT_EQ(refusals, QStringList{"Mensaje del sistema|Existen múltiples custodias origen"});

    // With the parameter off only the single destination counts, and the loader passes none.
    pairs("UPDATE asparamete SET cusamaspcu = 'N'");
    reloadParams();
    notices.clear();
    // Origin 0012 still has two instances, yet the call succeeds: with the parameter off the pairs
    // are not examined at all.
    EXPECT_EQ(custody().met_creaproductocustodi2({}, origins, {}, destinations), 1);
    EXPECT_TRUE(notices.isEmpty());
}

// Two workstations loading one member, both counting no destination before either
// wrote: the other one's instance lands first, and this one's insert skips it.
TEST_P(CustodyProductsTest, TwoLoadingsOfOneMemberMakeOneInstance) {
    instance("0010", "001");
    std::unique_ptr<Connection> workstation = scratch().openAnother();
    ASSERT_TRUE(workstation);
    ForwardingConnection first(conn());
    // Limits the hook to the first count. It is checked again at the end, because without the
    // second loading having run the test would pass without any overlap.
    bool other = false;
    first.afterStatement = [&](const QString& sql) {
        if (!other && sql.contains(QStringLiteral("SELECT COUNT(*) FROM dededucaso"))) {
            other = true;
            EXPECT_EQ(custody(workstation.get()).met_creaproductocustodia(QStringLiteral("0010"), QStringLiteral("0020")), 1);
        }
    };
    // Succeeds although its own insert added no row: finding the instance already there counts as
    // done, not as a refusal.
    EXPECT_EQ(custody(&first).met_creaproductocustodia(QStringLiteral("0010"), QStringLiteral("0020")), 1);
    EXPECT_TRUE(other);
    EXPECT_EQ(instances("0020"), QStringLiteral("001"));
    EXPECT_TRUE(refusals.isEmpty());
}

TEST_P(CustodyProductsTest, TheCustodyHistoryOfTheFirmRun) {
    pairs("UPDATE asparamete SET cprocusor1 = '0011', cprocusde1 = '0021', cprocusor2 = '0012', cprocusde2 = '',"
          " cprocusor3 = '', cprocusde3 = '', cprocusor4 = '', cprocusde4 = ''");
    // Covers a pair with a destination, one without, a product in no pair (0030) and a history row
    // from before (0099). The history must take both instances of 0011, even the one at zero,
    // leave the destination of 0012 empty, skip 0030 and drop 0099.
    instance("0011", "001", 700);
    instance("0011", "002", 0);
    instance("0012", "001", 90);
    instance("0030", "001", 10);
    insert(QStringLiteral("asprocusto"), {{"cidasociad", "100"}, {"ccoddeducc", "0099"}, {"cnumdeducc", "001"}});
    // The history is written inside the caller's transaction. The rollback below would not bring
    // 0099 back if the call committed by itself.
    ASSERT_TRUE(conn().begin());
    EXPECT_TRUE(custody().met_pasarahcust());
    const QString history = rows(QStringLiteral("asprocusto"), QStringLiteral("ccoddeducc, cnumdeducc, nmtoprinci, cdestino"));
    EXPECT_EQ(history, QStringLiteral("0011/001/700/0021 0011/002/0/0021 0012/001/90/"));
    EXPECT_TRUE(custody().met_pasarahcust());
    EXPECT_EQ(rows(QStringLiteral("asprocusto"), QStringLiteral("ccoddeducc, cnumdeducc, nmtoprinci, cdestino")), history)
        << "a second run replaces the rows";
    ASSERT_TRUE(conn().rollback());
    EXPECT_EQ(rows(QStringLiteral("asprocusto"), QStringLiteral("ccoddeducc")), QStringLiteral("0099")) << "the rollback restores them";
}

TEST_P(CustodyProductsTest, TheSurplusInstance) {
    // The product's quota of 25 and account 2050 are expected in every case, also for reused
    // instances, which instance() stores with a quota of 1500.50. Reuse thus refreshes both from
    // the product and leaves the principal alone.
    insert(QStringLiteral("decdeducci"), {{"ccoddeducc", "0050"}, {"cdesdeducc", "Sobrantes"}, {"nmtocuotas", Decimal(25)},
                                          {"ccuentacon", "2050"}});
    ctx.values.vpbc_cprosalsob = QStringLiteral("0050");
    struct Case {
        const char* name;
        const char* client;
        std::function<void()> hold;
        QString number, principal;
    };
    const std::vector<Case> cases = {
        {"new", "", [] {}, QStringLiteral("001"), QStringLiteral("0")},
        {"reused at zero: the highest as a number", "", [this] {
             // As text "4" sorts after "10", so only a numeric comparison picks 10. The number
             // reported is padded to three digits, 010.
             instance("0050", "4");
             instance("0050", "10");
         }, QStringLiteral("010"), QStringLiteral("0")},
        {"reused with a balance, kept", "", [this] { instance("0050", "004", 250); }, QStringLiteral("004"), QStringLiteral("250")},
        {"client 0233 alike", "0233", [this] { instance("0050", "004", 250); }, QStringLiteral("004"), QStringLiteral("250")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two transactions are nested: the outer one removes the instances the case sets up, the
        // inner one only what the run did. Each has its own snapshot to compare with after its
        // rollback.
        ASSERT_TRUE(conn().begin());
        const QString before = testdb::snapshot(conn());
        c.hold();
        const QString held = testdb::snapshot(conn());
        ASSERT_TRUE(conn().begin());
        EXPECT_EQ(custody(nullptr, c.client).met_agregaproducto(true), 1);
        EXPECT_EQ(ctx.values.vpbc_cnumsalsob, c.number);
        EXPECT_EQ(ctx.properties.prp_numsobrante, c.number);
        EXPECT_EQ(ctx.properties.prp_deducsobrante, QStringLiteral("0050"));
        ASSERT_TRUE(ctx.preparedSurplus());
        // The row is looked up by the instance the run prepared, since the padded number in ctx
        // can differ from the stored one, as 010 does from 10.
        const QString stored = ctx.preparedSurplus()->instance;
        EXPECT_EQ(rows(QStringLiteral("dededucaso WHERE ccoddeducc = '0050' AND cnumdeducc = '%1'").arg(stored),
                       QStringLiteral("nmtocuotas, nmtoprinci, ccuentacon")),
                  QStringLiteral("25/") + c.principal + QStringLiteral("/2050"));
        ASSERT_TRUE(conn().rollback());
        EXPECT_EQ(testdb::snapshot(conn()), held) << "the run's rollback leaves the instances as they were";
        ASSERT_TRUE(conn().rollback());
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    // ctx still carries the surplus prepared by the last case, so this also shows that a call with
    // false clears it.
    EXPECT_EQ(custody().met_agregaproducto(false), 1);
    EXPECT_TRUE(ctx.properties.prp_aso.isEmpty());
    EXPECT_FALSE(ctx.preparedSurplus());

    // No product 0051 was inserted, so the call must refuse with the product's code in the message
    // and leave the database unchanged.
    ctx.values.vpbc_cprosalsob = QStringLiteral("0051");
    const QString before = testdb::snapshot(conn());
    EXPECT_EQ(custody().met_agregaproducto(true), -1);
    EXPECT_EQ(refusals.last(), QStringLiteral("Mensaje del sistema|") + missingSurplusProductMessage(QStringLiteral("0051")));
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

VELNOR_DB_TEST_SUITE(CustodyProductsTest);
