// The rules the product processes ask of shared services: the user's product
// restriction (bound, closed when the switch cannot be read), the withdrawal check with
// an installable rule, the two switches that stay off, and the exchange rate of a
// product's currency.
#include "DbPrinters.h"
#include "TestDb.h"

#include "services/GlobalState.h"
#include "services/ProductExchangeRate.h"
#include "services/ProductSwitches.h"
#include "services/ProductWithdrawalCheck.h"
#include "services/UserProducts.h"

namespace {

class ProductRulesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* p : {"0001", "0002", "0003"})
            ASSERT_TRUE(conn().exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES (?, ?)", {p, QString("Ahorro ") + p}));
        ASSERT_TRUE(conn().exec("INSERT INTO deprodusua (ccodigousu, ccoddeducc) VALUES ('ANA', '0001'), ('O''BRIEN', '0002'),"
                                " ('O''BRIEN', '0003'), ('ANA''', '0003')"));
    }
    // The products a list offers the user under the restriction.
    QStringList offered(const QString& user, bool* unread = nullptr) {
        const auto r = userproducts::restriction(conn(), user, "d");
        if (unread) *unread = r.switchUnread;
        QString sql = "SELECT d.ccoddeducc FROM decdeducci d";
        if (!r.filter.isEmpty()) sql += " WHERE " + r.filter.sql;
        Cursor c;
        EXPECT_TRUE(conn().exec(sql + " ORDER BY d.ccoddeducc", r.filter.params, &c)) << conn().lastError().toStdString();
        QStringList out;
        for (int i = 0; i < c.rowCount(); ++i) out << c.value(i, 0).toString();
        return out;
    }
};
VELNOR_DB_TEST_SUITE(ProductRulesTest);

// The switch as a table: "S" limits each user to their rows (a quoted code bound as it
// is), any other value offers all, an unreadable switch limits as "S".
TEST_P(ProductRulesTest, RestrictionByUser) {
    const QStringList all{"0001", "0002", "0003"};
    const struct { const char* setup; const char* user; QStringList expected; bool unread; } cases[] = {
        {"UPDATE deparamgen SET cvalidausu = 'N'", "NADIE", all, false},
        {"UPDATE deparamgen SET cvalidausu = ''", "NADIE", all, false},
        {"UPDATE deparamgen SET cvalidausu = 'S'", "NADIE", {}, false},
        {"UPDATE deparamgen SET cvalidausu = 'S'", "ANA", {"0001"}, false},
        {"UPDATE deparamgen SET cvalidausu = 'S'", "O'BRIEN", {"0002", "0003"}, false},
        {"UPDATE deparamgen SET cvalidausu = 'S'", "ANA'", {"0003"}, false},
        {"UPDATE deparamgen SET cvalidausu = 'S'", "ANA' OR '1'='1", {}, false},
        {"DELETE FROM deparamgen", "ANA", {"0001"}, true},
        {"ALTER TABLE deparamgen DROP COLUMN cvalidausu", "NADIE", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setup) + " / " + c.user);
        ASSERT_TRUE(conn().exec(c.setup)) << conn().lastError().toStdString();
        bool unread = false;
        EXPECT_EQ(offered(QString::fromUtf8(c.user), &unread), c.expected);
        EXPECT_EQ(unread, c.unread);
    }
    // A list alias that is not a plain name restricts to nothing rather than reach SQL.
    const auto odd = userproducts::restriction(conn(), "ANA", "d; DROP TABLE x");
    EXPECT_EQ(odd.filter.sql, "1 = 0");
}

// "N" until an installation's rule answers; the rule sees the instance and the amount.
TEST(ProductWithdrawalCheck, AnswersNUntilARuleIsInstalled) {
    EXPECT_EQ(fun_evalconpro("1", "0005", "001", Decimal(10)), "N");
    setWithdrawalRule([](const InstanceKey& k, const Decimal& amount) {
        return amount > Decimal(100) ? QStringLiteral("SEl retiro de %1 excede lo permitido").arg(k.shown()) : QStringLiteral("N");
    });
    EXPECT_EQ(fun_evalconpro(" 1 ", "0005 ", "001", Decimal(10)), "N");
    EXPECT_EQ(fun_evalconpro("1", "0005", "001", Decimal(101)), "SEl retiro de 0005-001 excede lo permitido");
    setWithdrawalRule({});
    EXPECT_EQ(fun_evalconpro("1", "0005", "001", Decimal(101)), "N");
    EXPECT_FALSE(fnc_esahorroaplazo("0005"));
    EXPECT_FALSE(func_activa_logicplanfiscal());
}

// The local currency is exactly 1; another takes the working day's selling rate, -2
// without one, -1 when the accounting parameters are not one readable row.
TEST_P(ProductRulesTest, ExchangeRateOfTheProductCurrency) {
    globalsForUpdate().vpbdfechahoy = QDate(2024, 6, 3);
    ASSERT_TRUE(conn().exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES"
                            " ('002', ?, 505.10, 512.35), ('002', ?, 500, 501)",
                            {QDateTime(QDate(2024, 6, 3), QTime(0, 0)), QDateTime(QDate(2024, 6, 2), QTime(0, 0))}));
    EXPECT_EQ(prgtipocamb("001"), Decimal(1));
    EXPECT_EQ(prgtipocamb("002", "1-01-001"), Decimal::fromString(u"512.35"));
    EXPECT_EQ(prgtipocamb("003"), Decimal(-2));
    globalsForUpdate().vpbdfechahoy = QDate(2024, 6, 4);
    EXPECT_EQ(prgtipocamb("002"), Decimal(-2));
    ASSERT_TRUE(conn().exec("INSERT INTO coparametr (cmonelocal) SELECT cmonelocal FROM coparametr"));
    EXPECT_EQ(prgtipocamb("001"), Decimal(-1));
    ASSERT_TRUE(conn().exec("DELETE FROM coparametr"));
    EXPECT_EQ(prgtipocamb("001"), Decimal(-1));
    globalsForUpdate().vpbdfechahoy = QDate();
}

}  // namespace
