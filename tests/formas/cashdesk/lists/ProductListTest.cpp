// The product loader: which of the member's instances each movement kind lists, their
// descriptions and minimum quotas, the receipt's currency, and its failures.
#include "ListsFixture.h"

using namespace cashdesk::lists;

class ProductListTest : public ListsFixture {
protected:
    // A product usable at the desks unless told; flags as "S"/"N".
    struct Product {
        const char* code;
        const char* desks = "S";
        const char* draftsOnly = "N";
        const char* deposits = "S";
        const char* withdrawals = "S";
        const char* condition = "";
        const char* ownDescription = "N";
        const char* currency = "001";
        const char* minimumQuota = "0";
    };
    void addProduct(const Product& p) {
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccodmoneda, cutilcajas, csologiros, caceingres, caceegreso,"
             " cstatusaso, casidestra, ncuotamini) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {p.code, QStringLiteral("Producto %1").arg(QLatin1String(p.code)), p.currency, p.desks, p.draftsOnly, p.deposits,
              p.withdrawals, p.condition, p.ownDescription, dec(p.minimumQuota)});
    }
    void addInstance(const char* product, const char* number, const char* description = "", const char* blocked = "N") {
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, cdescripci, nmtocuotas, nmtoprinci, nmtointere,"
             " cbloqueore) VALUES ('100', ?, ?, ?, 10, 500, 7, ?)",
             {product, number, description, blocked});
    }
    void addPeriod(const char* product, const char* from, const char* to, const char* number = "01") {
        exec("INSERT INTO caperireti (ccoddeducc, dfechainic, dfechafina, cconsecuti) VALUES (?, ?, ?, ?)",
             {product, at(d(from)), at(d(to)), number});
    }
    static QStringList listed(const ProductLists& l) {
        QStringList out;
        for (const ProductInstance& p : l.cur_productos) out << p.ccoddeducc + u'-' + p.cnumdeducc;
        return out;
    }
};

// Every condition on the product against the three movement kinds; the working date
// 20/03/2024 is the last day of P5's period and the first of P9's.
TEST_P(ProductListTest, ConditionsByMovementKind) {
    const Product products[] = {
        {"P1"},                                        // plain
        {"P2", "N"},                                   // not usable at the desks
        {"P3", "S", "S"},                              // moved only through drafts
        {"P4", "S", "N", "S", "N"},                    // deposits only
        {"P5", "S", "N", "N", "S"},                    // withdrawals, period ends today
        {"P6", "S", "N", "N", "S"},                    // withdrawals, period starts tomorrow
        {"P7", "S", "N", "S", "S", "B"},               // another member condition
        {"P8", "S", "N", "S", "S", "A"},               // the member's condition
        {"P9", "S", "N", "S", "S"},                    // period starts today
        {"PA", "S", "N", "S", "S", "B"},               // another condition, with a period in force
        {"PB", "S", "N", "S", "S"},                    // two periods, neither in force
    };
    for (const Product& p : products) {
        addProduct(p);
        addInstance(p.code, "001");
    }
    addPeriod("P5", "01/03/2024", "20/03/2024");
    addPeriod("P6", "21/03/2024", "31/03/2024");
    addPeriod("P9", "20/03/2024", "30/03/2024");
    addPeriod("PA", "01/03/2024", "31/03/2024");
    addPeriod("PB", "01/01/2024", "19/03/2024");
    addPeriod("PB", "21/03/2024", "01/04/2024", "02");

    struct Case { MovementKind kind; QStringList expected; };
    const Case cases[] = {
        {MovementKind::Deposit, {"P1-001", "P4-001", "P8-001", "P9-001", "PB-001"}},
        {MovementKind::Withdrawal, {"P1-001", "P5-001", "P8-001", "P9-001"}},
        {MovementKind::Exchange, {"P1-001", "P5-001", "P6-001", "P8-001", "P9-001", "PB-001"}},
    };
    for (const Case& k : cases) {
        MemberLists lists(conn(), context(k.kind));
        const ProductLists l = lists.cargar_productos();
        EXPECT_TRUE(l.ok);
        EXPECT_EQ(listed(l), k.expected) << int(k.kind);
    }
    EXPECT_TRUE(dialogs.empty());
}

// Client 0010 honours the instance's block flag; the user-products switch limits the list
// to the signed-in user's products through a bound condition.
TEST_P(ProductListTest, BlockFlagAndUserProducts) {
    addProduct({"P1"});
    addProduct({"P2"});
    addInstance("P1", "001");
    addInstance("P1", "002", "", "S");
    addInstance("P2", "001");
    EXPECT_EQ(listed(MemberLists(conn(), context()).cargar_productos()), (QStringList{"P1-001", "P1-002", "P2-001"}));
    EXPECT_EQ(listed(MemberLists(conn(), context(MovementKind::Deposit, "001012")).cargar_productos()),
              (QStringList{"P1-001", "P2-001"}));

    exec("UPDATE deparamgen SET cvalidausu = 'S'");
    exec("INSERT INTO deprodusua (ccodigousu, ccoddeducc) VALUES ('ANA', 'P2'), ('LUIS', 'P1')");
    EXPECT_EQ(listed(MemberLists(conn(), context()).cargar_productos()), QStringList{"P2-001"});
    // A user code that reads like a condition is only a value.
    ListsContext odd = context();
    odd.user = QStringLiteral("x' OR '1' = '1");
    EXPECT_TRUE(MemberLists(conn(), odd).cargar_productos().cur_productos.empty());
    EXPECT_EQ(dialogs.last().text, MemberLists::noProductsMessage());

    // Parameters that cannot be read say so and list nothing.
    dialogs.clear();
    exec("DELETE FROM deparamgen");
    EXPECT_TRUE(MemberLists(conn(), context()).cargar_productos().cur_productos.empty());
    ASSERT_EQ(dialogs.count(), 2);
    EXPECT_EQ(dialogs.shown()[0].message.text, "Errores al acceder a los parametros generales del sistema");
    EXPECT_EQ(dialogs.shown()[0].message.icon, Dialogs::Icon::Stop);
}

// A liquidated member's instances that his liquidation moved (a movement of origin "03")
// are closed: not listed. His other instances are, and so are the moved ones of a member
// who is not liquidated (a liquidation reversed).
TEST_P(ProductListTest, InstancesTheLiquidationClosedAreNotListed) {
    addProduct({"P1"});
    addProduct({"P2"});
    addInstance("P1", "001");
    addInstance("P1", "002");
    addInstance("P2", "001");
    exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, dfechamovi, ctipomovim, corigmovim,"
         " nmontomovi, nsaldprinc) VALUES ('100', 'P1', '001', 1, ?, 'R1', '03', 500, 0), ('100', 'P2', '001', 2, ?, 'D1', '01', 5, 505)",
         {at(d("19/03/2024")), at(d("19/03/2024"))});
    const struct { const char* status; QStringList listed; } cases[] = {
        {"", {"P1-001", "P1-002", "P2-001"}},
        {"R", {"P1-001", "P1-002", "P2-001"}},
        {"L", {"P1-002", "P2-001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        exec("UPDATE asmaestras SET cestasocio = ? WHERE cidasociad = '100'", {QString::fromLatin1(c.status)});
        for (MovementKind kind : {MovementKind::Deposit, MovementKind::Withdrawal})
            EXPECT_EQ(listed(MemberLists(conn(), context(kind)).cargar_productos()), c.listed) << int(kind);
    }
}

// The instance's own description where the product asks for it (its name when the own
// one is empty, and always the name of a product a withdrawal period lets through); two
// instances of one product are two entries; the minimum quota of an instance with payroll
// items in transit or pending is 0, the product's otherwise.
TEST_P(ProductListTest, DescriptionsEntriesAndMinimumQuota) {
    Product own{"P1"};
    own.ownDescription = "S";
    own.minimumQuota = "25";
    addProduct(own);
    Product periods{"P2"};
    periods.ownDescription = "S";
    addProduct(periods);
    addPeriod("P2", "01/03/2024", "31/03/2024");
    addInstance("P1", "001", "Ahorro navideño");
    addInstance("P1", "002");
    addInstance("P1", "003", "Escolar");
    addInstance("P2", "001", "Propia");
    const auto item = [&](const char* number, const char* status) {
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccoddeducc, cnumdeducc, corigdeduc, cstatuspla,"
             " dfechacort) VALUES ('100', 'E1', '01', 'P1', ?, 'PR', ?, ?)",
             {number, status, at(d("15/03/2024"))});
    };
    item("001", "T");
    item("002", "P");
    item("003", "A");

    const ProductLists deposit = MemberLists(conn(), context()).cargar_productos();
    ASSERT_EQ(deposit.cur_deducc.size(), 4u);
    struct Expect { const char* number; const char* product; const char* description; const char* quota; };
    const Expect expected[] = {{"001", "P1", "Ahorro navideño", "0"},
                               {"002", "P1", "Producto P1", "0"},
                               {"003", "P1", "Escolar", "25"},
                               {"001", "P2", "Propia", "0"}};
    for (size_t k = 0; k < 4; ++k) {
        const ProductEntry& e = deposit.cur_deducc[k];
        EXPECT_EQ(e.cnumdeducc, expected[k].number);
        EXPECT_EQ(e.ccoddeducc, expected[k].product);
        EXPECT_EQ(e.cdesdeducc, QString::fromUtf8(expected[k].description));
        EXPECT_EQ(e.ncuotamini, dec(expected[k].quota)) << k;
    }
    const ProductLists withdrawal = MemberLists(conn(), context(MovementKind::Withdrawal)).cargar_productos();
    ASSERT_EQ(withdrawal.cur_deducc.size(), 4u);
    EXPECT_EQ(withdrawal.cur_deducc[3].cdesdeducc, "Producto P2");
    EXPECT_EQ(withdrawal.cur_deducc[0].cdesdeducc, QString::fromUtf8("Ahorro navideño"));
}

// A receipt in a currency the member holds no product in gives an empty list without a
// message; no instance at all gives the four-line message; only the cashier's movement
// types are loaded, whatever the member.
TEST_P(ProductListTest, CurrencyEmptyListAndMovementTypes) {
    addProduct({"P1"});
    addInstance("P1", "001");
    exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora, cutilconse, nnumconsec, ccancelapr)"
         " VALUES ('M1', 'Depósito', '+', 'S', 41, 'N'), ('M2', 'Retiro', '-', 'N', 0, 'S')");
    exec("INSERT INTO dederemovi (ccoddeducc, ccodmovimi) VALUES ('P1', 'M1'), ('P1', 'M2'), ('P9', 'M1')");
    exec("INSERT INTO cadertipmo (ccodusuaca, ccodmovimi) VALUES ('ANA', 'M1'), ('LUIS', 'M2')");

    ListsContext dollars = context();
    dollars.currency = QStringLiteral("002");
    const ProductLists other = MemberLists(conn(), dollars).cargar_productos();
    EXPECT_EQ(other.cur_productos.size(), 1u);
    EXPECT_TRUE(other.cur_deducc.empty());
    EXPECT_TRUE(dialogs.empty());
    ASSERT_EQ(other.cur_movimientos.size(), 2u);
    EXPECT_EQ(other.cur_movimientos[0].ccoddeducc, "P1");
    EXPECT_EQ(other.cur_movimientos[1].ccoddeducc, "P9");
    EXPECT_EQ(other.cur_movimientos[0].ccodmovimi, "M1");
    EXPECT_EQ(other.cur_movimientos[0].nnumconsec, 41);

    ListsContext nobody = context();
    nobody.memberId = QStringLiteral("200");
    const ProductLists none = MemberLists(conn(), nobody).cargar_productos();
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.cur_deducc.empty());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Usted no tiene suficientes permisos para acceder \n"
                                                  "a los productos registrados en el sistema o no \n"
                                                  "existen productos registrados. \n"
                                                  "Consulte con su Administrador de sistema"));
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
}

// A failed read of the instances shows the engine's text and leaves the list empty; a
// failed payroll-item lookup stops the load with false; the statements go to the error
// log; a failed read of the movement types shows nothing.
TEST_P(ProductListTest, Failures) {
    addProduct({"P1"});
    addInstance("P1", "001");
    ProductLists l = failingLists("FROM dededucaso i", context()).cargar_productos();
    EXPECT_TRUE(l.ok);
    EXPECT_TRUE(l.cur_productos.empty());
    EXPECT_TRUE(l.cur_deducc.empty());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_TRUE(dialogs.last().text.contains("simulated"));
    EXPECT_TRUE(errorLog().contains("FROM dededucaso i"));

    dialogs.clear();
    l = failingLists("FROM plenvitran", context()).cargar_productos();
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.cur_deducc.empty());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "Existe un problema en la consulta de las proyecciones del producto.");
    EXPECT_EQ(dialogs.last().title, "Control");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);

    dialogs.clear();
    l = failingLists("FROM dederemovi", context()).cargar_productos();
    EXPECT_TRUE(l.cur_movimientos.empty());
    EXPECT_EQ(l.cur_deducc.size(), 1u);
    EXPECT_TRUE(dialogs.empty());
}

VELNOR_DB_TEST_SUITE(ProductListTest);
