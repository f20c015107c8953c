// What the product list may offer the user: the bound restriction to the user's products,
// the warning when none can be offered, and the catalogue's descriptions.
#include "HeaderFixture.h"

#include "formas/cashdesk/header/ProductRights.h"

namespace {

class ProductRightsTest : public HeaderTest {
protected:
    void SetUp() override {
        HeaderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES ('P1', 'Ahorro navideño  '), ('P2', 'Ahorro escolar')");
        exec("DELETE FROM deparamgen");
        exec("INSERT INTO deparamgen (cvalidausu) VALUES ('S')");
    }
    QStringList offered() {
        const SqlFilter f = cashdesk::met_validusu(conn(), QStringLiteral("CAJ01"), QStringLiteral("d"));
        QString sql = QStringLiteral("SELECT d.ccoddeducc FROM decdeducci d");
        if (!f.isEmpty()) sql += QStringLiteral(" WHERE ") + f.sql;
        return rows(sql + QStringLiteral(" ORDER BY d.ccoddeducc"), f.params);
    }
};
VELNOR_DB_TEST_SUITE(ProductRightsTest);

// With the switch on the user sees the products assigned to him (none: the four-line
// message); off, every product; the switch unread, none and the parameters' message.
TEST_P(ProductRightsTest, TheUsersProductsAndTheWarning) {
    EXPECT_TRUE(offered().isEmpty());
    EXPECT_FALSE(cashdesk::met_mensaje(0));
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("Usted no tiene suficientes permisos para acceder \na los productos "
                                                     "registrados en el sistema o no \nexisten productos registrados. \n"
                                                     "Consulte con su Administrador de sistema"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    exec("INSERT INTO deprodusua (ccoddeducc, ccodigousu) VALUES ('P2', 'CAJ01'), ('P1', 'OTRO')");
    EXPECT_EQ(offered(), QStringList{QStringLiteral("P2")});
    dialogs.clear();
    EXPECT_TRUE(cashdesk::met_mensaje(1));
    EXPECT_TRUE(dialogs.empty());
    exec("UPDATE deparamgen SET cvalidausu = 'N'");
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));

    FailingConnection failing(conn());
    failing.failing.setPattern(QStringLiteral("FROM deparamgen"));
    const SqlFilter none = cashdesk::met_validusu(failing, QStringLiteral("CAJ01"), QStringLiteral("d"));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Errores al acceder a los parametros generales del sistema"));
    EXPECT_EQ(rows(QStringLiteral("SELECT d.ccoddeducc FROM decdeducci d WHERE ") + none.sql, none.params).size(), 0);
}

// Rows without a description of their own take the catalogue's, trimmed; a failed read
// leaves the row empty after its message.
TEST_P(ProductRightsTest, DescriptionsFromTheCatalogue) {
    struct Row {
        QString ccoddeducc, cdesdeducc;
    };
    std::vector<Row> products = {{QStringLiteral("P1"), QString()}, {QStringLiteral("P2"), QStringLiteral("Mi ahorro")},
                                 {QStringLiteral("P9"), QStringLiteral(" ")}};
    cashdesk::met_validadescripcion(conn(), products);
    EXPECT_EQ(products[0].cdesdeducc, QString::fromUtf8("Ahorro navideño"));
    EXPECT_EQ(products[1].cdesdeducc, QStringLiteral("Mi ahorro"));
    EXPECT_TRUE(products[2].cdesdeducc.isEmpty());
    FailingConnection failing(conn());
    failing.failing.setPattern(QStringLiteral("FROM decdeducci"));
    std::vector<Row> again = {{QStringLiteral("P1"), QString()}};
    cashdesk::met_validadescripcion(failing, again);
    EXPECT_TRUE(again[0].cdesdeducc.isEmpty());
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Errores al cargar la descripcion del producto"));
}

}  // namespace
