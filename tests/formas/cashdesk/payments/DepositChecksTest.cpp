// The document and reference checks of a form of payment on both engines: client 0004's
// deposit number, the deposit number repeated at a bank (compared without leading
// zeros, in the headers and their history), the desk's deposit account and a bank
// reference already held.
#include "formas/cashdesk/window/WindowFixture.h"

#include "formas/cashdesk/payments/DepositChecks.h"
#include "schema/ServerCatalog.h"

using namespace cashdesk::payments;

namespace {

const QString kAccountProcedure = QStringLiteral("USP_SEL_CAJAS_ConsultaCuentaBancariasDeposito");

class DepositChecksTest : public WindowTest {
protected:
    void TearDown() override {
        ServerCatalog::instance().remove(kAccountProcedure);
        WindowTest::TearDown();
    }
    void addDeposit(const char* table, const char* number, const char* bank) {
        exec(QStringLiteral("INSERT INTO %1 (cnumdeposi, ccodibanca, ccodigocaj) VALUES (?, ?, '001')").arg(QLatin1String(table)),
             {QString::fromLatin1(number), QString::fromLatin1(bank)});
    }
};
VELNOR_DB_TEST_SUITE(DepositChecksTest);

TEST_P(DepositChecksTest, DepositNumbersAlreadyUsed) {
    addDeposit("caencadepo", "000123", "B1");
    // Client 0004: the document as typed, trimmed, against the desks' deposits.
    EXPECT_TRUE(depositNumberTaken(conn(), QStringLiteral(" 000123 ")));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Ya existe un número de depósito con este número de documento, debe digitar otro"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje de Advertencia"));
    dialogs.clear();
    EXPECT_FALSE(depositNumberTaken(conn(), QStringLiteral("123")));
    EXPECT_TRUE(dialogs.empty());

    // Client 0094: the number without its leading zeros, at the bank of the form only.
    const Installation in = Installation::fixed(QStringLiteral("0094"));
    EXPECT_FALSE(met_deposiduplicado(conn(), in, QStringLiteral("123"), QStringLiteral("B1")));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Número de depósito duplicado, por favor digite otro.")});
    dialogs.clear();
    EXPECT_TRUE(met_deposiduplicado(conn(), in, QStringLiteral("123"), QStringLiteral("B2")));
    EXPECT_TRUE(met_deposiduplicado(conn(), in, QStringLiteral("124"), QStringLiteral("B1")));
    EXPECT_TRUE(dialogs.empty());

    // Where the deposits' history is kept, both are searched and each hit is said.
    exec("CREATE TABLE cahencadep (cnumdeposi VARCHAR(20), ccodibanca VARCHAR(4), ccodigocaj VARCHAR(3))");
    addDeposit("cahencadep", "0123", "B1");
    const Installation withHistory = Installation::fixed(QStringLiteral("0094"), {QStringLiteral("cahencadep.cnumdeposi")});
    EXPECT_FALSE(met_deposiduplicado(conn(), withHistory, QStringLiteral("123"), QStringLiteral("B1")));
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Número de depósito duplicado, por favor digite otro."),
                                            QStringLiteral("Número de depósito duplicado,por favor digite otro.")}));
}

TEST_P(DepositChecksTest, DepositAccountAndReference) {
    DepositAccount account;
    // Without the procedure the look-up cannot run, and the feature is off.
    EXPECT_FALSE(met_datoscuenta(conn(), QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("CAJ01"),
                                 QStringLiteral("B1"), QStringLiteral("R-1"), &account));
    EXPECT_EQ(account.message, QStringLiteral("Inconsistencia al consultar datos de cuenta bancaria."));
    EXPECT_FALSE(referenceFeature(Installation::fixed({}, {QStringLiteral("bareferban.crefebanca")})));

    QStringList sent;
    bool found = true;
    ServerCatalog::instance().addProcedure(kAccountProcedure, [&](const ServerCall& call) {
        for (const Value& v : call.args) sent << v.toString();
        call.out->reset({"ccodibanca", "cctabancar"});
        if (found) call.out->append({QStringLiteral("B1"), QStringLiteral("CTA-9")});
        return true;
    });
    EXPECT_TRUE(referenceFeature(Installation::fixed({}, {QStringLiteral("bareferban.crefebanca")}, {kAccountProcedure})));
    ASSERT_TRUE(met_datoscuenta(conn(), QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("CAJ01"),
                                QStringLiteral("B1"), QStringLiteral(" R-1 "), &account));
    EXPECT_EQ(sent, (QStringList{"001", "002", "CAJ01", "B1"}));
    EXPECT_EQ(QStringList({account.bank, account.account, account.type, account.reference}).join(u'/'),
              QStringLiteral("B1/CTA-9/DEP/R-1"));
    EXPECT_FALSE(referenceTaken(conn(), account));
    exec("INSERT INTO bareferban (crefebanca, cctabancar, nnumdocume, ctipodocum, ccodibanca) VALUES ('R-1', 'CTA-9', 7, 'DEP', 'B1')");
    EXPECT_TRUE(referenceTaken(conn(), account));
    account.account = QStringLiteral("CTA-8");
    EXPECT_FALSE(referenceTaken(conn(), account)) << "another account of the bank";
    // No account of the desk at the bank: the same message.
    found = false;
    EXPECT_FALSE(met_datoscuenta(conn(), QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("CAJ01"),
                                 QStringLiteral("B1"), QStringLiteral("R-1"), &account));
    EXPECT_EQ(account.message, QStringLiteral("Inconsistencia al consultar datos de cuenta bancaria."));
}

}  // namespace
