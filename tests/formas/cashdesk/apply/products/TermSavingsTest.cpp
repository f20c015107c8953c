// Term-savings instances at the desk with the two server procedures faked, on both
// engines: the deposit checks before the receipt (each refusal), the issued contract that
// a deposit turns into a deposited one, a deposited one left as it is, withdrawals and
// other products untouched, and a failed call rolling the receipt back.
#include "ProductApplyFixture.h"

#include "formas/cashdesk/apply/products/TermSavings.h"
#include "services/ProductSwitches.h"

#include <QHash>

namespace {

using namespace apply::products;

// The two fakes share status: the deposit fake writes the new status there and the read fake
// returns it, so a second receipt in one test sees what the first one left. A test seeds status,
// fills the receipt with deposit() or withdrawal(), then goes through prepared() for the checks or
// run() for the whole receipt.
class TermSavings : public ProductApplyTest {
protected:
    // Keyed by the first two procedure arguments joined with a dash, as in "0005-001"; an absent
    // key means the instance has no term row.
    QHash<QString, QString> status;        // by instance: the term-savings status
    // Holds successful calls only, each as its arguments joined with slashes.
    QStringList deposits;                  // the calls of the deposit procedure
    bool failDeposit = false;
    std::unique_ptr<TemporaryRoutine> read, update;

    void SetUp() override {
        ProductApplyTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this test the statements below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // Makes 0005 the term product that the tests rely on.
        exec("UPDATE decdeducci SET cahorplazo = 'S' WHERE ccoddeducc = '0005'");
        exec("UPDATE dededucaso SET nmtoprinci = 0, nmtointere = 0 WHERE ccoddeducc = '0005'");
        read = std::make_unique<TemporaryRoutine>(QString::fromLatin1(kTermSavingsRow), [this](const ServerCall& call) {
            Cursor answer({QStringLiteral("cstatusaho"), QStringLiteral("nmontoahop")});
            const QString key = call.args.at(0).toString() + u'-' + call.args.at(1).toString();
            // With no entry the cursor keeps its columns but has no row. The agreed amount is 500
            // for every instance, which is why the 450 deposit on an issued contract is refused.
            if (status.contains(key)) answer.append({status.value(key), Decimal(500)});
            if (call.out) *call.out = answer;
            return true;
        });
        update = std::make_unique<TemporaryRoutine>(QString::fromLatin1(kTermSavingsDeposit), [this](const ServerCall& call) {
            // Refuses before anything is recorded, so deposits and status stay as they were.
            if (failDeposit) {
                if (call.message) *call.message = QStringLiteral("El ahorro a plazo está bloqueado");
                return false;
            }
            QStringList values;
            for (const Value& v : call.args) values << v.toString();
            deposits << values.join(u'/');
            // The fifth argument is the new status: the call 0005/001/500/member/D sets "0005-001"
            // to "D".
            status[call.args.at(0).toString() + u'-' + call.args.at(1).toString()] = call.args.at(4).toString();
            return true;
        });
    }
    apply::ApplyDesk termDesk() {
        auto d = desk();
        d.installation =
            Installation::fixed(QString(), {}, {QString::fromLatin1(kTermSavingsRow), QString::fromLatin1(kTermSavingsDeposit)});
        return d;
    }
    // prepare() with Yes to every question: true when the receipt may be applied.
    bool prepared(QString* shown) {
        // Cleared first so that the text returned in shown can only come from this prepare().
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        apply::CashTransactionApply a(conn(), termDesk());
        const bool ok = a.prepare(capture, header);
        *shown = dialogs.empty() ? QString() : dialogs.last().text;
        return ok;
    }
};

TEST_P(TermSavings, TermProductIsReadFromTheCatalogue) {
    EXPECT_TRUE(fnc_esahorroaplazo(conn(), QStringLiteral("0005")));
    EXPECT_FALSE(fnc_esahorroaplazo(conn(), QStringLiteral("0006")));
    EXPECT_FALSE(fnc_esahorroaplazo(conn(), QStringLiteral("9999")));
}

// The checks before the receipt, by the instance's status.
TEST_P(TermSavings, DepositChecksBeforeTheReceipt) {
    struct Case {
        const char* name;
        const char* status;      // "" no row
        const char* principal;
        const char* amount;
        QString message;         // empty: passes
    } cases[] = {
        {"issued, agreed amount", "I", "0", "500", {}},
        {"issued, a balance held", "I", "25", "500",
         QStringLiteral("No puede realizarse el depósito. El ahorro a plazo tiene un saldo de        25.00 Moneda local. Por favor,"
                        " corrija los datos e intente nuevamente.")},
        {"issued, another amount", "I", "0", "450",
         QStringLiteral("El monto de la transacción debe ser igual al monto definido\nal asignar el ahorro a plazo        500.00"
                        " Moneda local. Por favor, corrija los datos e intente nuevamente.")},
        {"deposited", "D", "0", "500",
         QStringLiteral("El depósito al ahorro a plazo ya fue aplicado, no se permiten\nmás depósitos para este producto.")},
        {"not printed", "N", "0", "500",
         QStringLiteral("El estatus del ahorro a plazo debe ser impreso, por favor \nemita el contrato del ahorro a plazo para"
                        " poder registrar movimientos al producto. ")},
        {"no term row", "", "0", "450", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share the fixture; a status left by the previous one would give "no term row" a
        // row.
        status.clear();
        if (*c.status) status.insert(QStringLiteral("0005-001"), QString::fromLatin1(c.status));
        exec("UPDATE dededucaso SET nmtoprinci = ? WHERE ccoddeducc = '0005'", {Decimal::fromString(QString::fromLatin1(c.principal))});
        deposit({productLine("0005", "0101", c.amount, c.amount)}, {form("01", c.amount, c.amount)});
        QString shown;
        // Passing is expected exactly when the case has no message; the text is compared only for
        // refusals.
        EXPECT_EQ(prepared(&shown), c.message.isEmpty());
        if (!c.message.isEmpty()) EXPECT_EQ(shown.toStdString(), c.message.toStdString());
    }
    // A withdrawal is not checked.
    status.insert(QStringLiteral("0005-001"), QStringLiteral("D"));
    // Status "D" and a balance are both grounds for refusing a deposit, so passing here shows that
    // the checks skip withdrawals. The loop left the principal at 0.
    exec("UPDATE dededucaso SET nmtoprinci = 600 WHERE ccoddeducc = '0005'");
    withdrawal({productLine("0005", "0102", "100", "100")});
    QString shown;
    EXPECT_TRUE(prepared(&shown)) << shown.toStdString();
}

// Inside the receipt: "I" becomes "D" with the deposit as balance; "D" stays; a
// withdrawal calls nothing; a failed call rolls the receipt back with our line.
TEST_P(TermSavings, DepositMarksTheIssuedContract) {
    status.insert(QStringLiteral("0005-001"), QStringLiteral("I"));
    // The form covers both lines, 500 + 20 = 520. The 0006 line is not term savings, so just one
    // procedure call is expected.
    deposit({productLine("0005", "0101", "500", "500"), productLine("0006", "0101", "20", "20")},
            {form("01", "520", "520")});
    auto r = run(termDesk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(status.value(QStringLiteral("0005-001")), "D");
    EXPECT_EQ(deposits, QStringList{"0005/001/500/" + kMemberId + "/D"});

    deposits.clear();
    // The status is "D" from the first run. prepare() is expected to refuse a deposit in that
    // state, while run() must succeed without calling the procedure.
    deposit({productLine("0005", "0101", "100", "100")}, {form("01", "100", "100")});
    ASSERT_TRUE(run(termDesk()).ok);
    EXPECT_TRUE(deposits.isEmpty()) << "a deposited contract is left as it is";

    withdrawal({productLine("0005", "0102", "100", "100")});
    // Back to "I", since with "D" an empty deposits list would prove nothing about withdrawals.
    status.insert(QStringLiteral("0005-001"), QStringLiteral("I"));
    ASSERT_TRUE(run(termDesk()).ok);
    EXPECT_TRUE(deposits.isEmpty()) << "a withdrawal never reaches the step";

    // The status is still "I" because the withdrawal made no call, so this deposit does reach the
    // failing procedure.
    failDeposit = true;
    deposit({productLine("0005", "0101", "500", "500")}, {form("01", "500", "500")});
    // Taken after the receipt is set up and just before run(), so any difference afterwards comes
    // from the failed receipt.
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    r = run(termDesk());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "No se aplicó el saldo del ahorro a plazo.");
    ASSERT_FALSE(dialogs.empty());
    // The procedure's own text comes in the first dialog, while r.message carries the desk's line.
    EXPECT_EQ(dialogs.shown().front().message.text, "El ahorro a plazo está bloqueado");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

VELNOR_DB_TEST_SUITE(TermSavings);

}  // namespace
