// Client 0044's policy-tied loans: the two questions and their gate, the policy charges'
// record, and the receipt line of a tied loan (one unit per instalment).
#include "support/TestDb.h"

#include "formas/cashdesk/apply/ReceiptRecords.h"
#include "formas/cashdesk/apply/loanupdate/LoanUpdate.h"
#include "formas/cashdesk/apply/loanupdate/PolicyCharges.h"
#include "schema/ServerCatalog.h"

#include <gtest/gtest.h>

namespace {

using namespace cashdesk::apply;
using namespace cashdesk::apply::loanupdate;

QString q(const char* text) { return QString::fromUtf8(text); }

const QStringList kPolicyProcedures = {kPolicyChargeProcedure, kPolicyLinkProcedure, kPolicyInstalmentsProcedure};

class PolicyChargesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("CREATE TABLE crregipoli (cnumoperac VARCHAR(20), cidasociad VARCHAR(20), cconsecpol INTEGER)");
        exec("CREATE TABLE crbipagcar (cnumoperac VARCHAR(20), nconsegiro INTEGER, npagosapli INTEGER)");
        exec("INSERT INTO crregipoli VALUES ('OP1', '100', 1), ('OP3', '200', 1)");
        exec("INSERT INTO crbipagcar VALUES ('OP1', 55, 3)");
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, npagosefec) VALUES ('OP1', '100', 'L1', 5)");
        ServerCatalog::instance().addProcedure(kPolicyLinkProcedure, [this](const ServerCall& call) {
            asked << call.args[0].toString() + u'/' + call.args[1].toString();
            if (linkFails) return call.conn.exec(q("SELECT * FROM tabla_que_no_existe"));
            return call.conn.exec(q("SELECT ? AS ligado, 'S' AS planilla"), {q(linked)}, call.out);
        });
        ServerCatalog::instance().addProcedure(kPolicyPaymentProcedure, [this](const ServerCall& call) {
            QStringList args;
            for (const Value& v : call.args) args << v.toString();
            payments << args.join(u'|');
            return !paymentFails;
        });
        line.cdocumento = q("OP1 ");
        line.ccodtipabo = q("0002");
        line.nsaldoactu = Decimal(800);
        line.amortizaci = Decimal(200);
    }
    void TearDown() override {
        ServerCatalog::instance().remove(kPolicyLinkProcedure);
        ServerCatalog::instance().remove(kPolicyPaymentProcedure);
        DbTest::TearDown();
    }
    void exec(const QString& sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(sql, p)) << conn().lastError().toStdString(); }
    static Installation client0044(const QStringList& procedures = kPolicyProcedures) {
        return Installation::fixed(q("004400"), {q("crbipagcar.cnumoperac")}, procedures);
    }
    // "balance principal" written, or the message.
    QString figures(const Installation& in = client0044()) {
        QString mensaje;
        const std::optional<LoanLineFigures> f = receiptLineFigures(conn(), in, line, q("100"), &mensaje);
        return f ? f->nsaldoactu.toString(2) + u' ' + f->namorprinc.toString(2) : mensaje;
    }
    cashdesk::window::TransactionLine line;
    const char* linked = "S";
    bool linkFails = false, paymentFails = false;
    QStringList asked, payments;
};

// Only 0044 with all three procedures asks; the answer is the procedure's ligado for
// met_espoliza and the policy rows for met_espoliza2.
TEST_P(PolicyChargesTest, BothQuestionsAskOnlyOn0044WithTheThreeProcedures) {
    struct Case {
        Installation installation;
        const char* operation;
        const char* linked;
        bool first, second;
    } cases[] = {
        {client0044(), "OP1", "S", true, true},
        {client0044(), "OP2", "N", false, false},
        {client0044(), "OP3", "N", false, false},   // OP3's policy rows are another member's
        {Installation::fixed(q("004500"), {}, kPolicyProcedures), "OP1", "S", false, false},
        {client0044(kPolicyProcedures.mid(1)), "OP1", "S", false, false},
        {client0044(kPolicyProcedures.mid(0, 2)), "OP1", "S", false, false},
    };
    for (const Case& c : cases) {
        linked = c.linked;
        asked.clear();
        QString mensaje;
        EXPECT_EQ(met_espoliza(conn(), c.installation, q(c.operation), q("100"), &mensaje), std::optional<bool>(c.first))
            << c.operation << " " << c.installation.clientCode.toStdString();
        EXPECT_EQ(met_espoliza2(conn(), c.installation, q(c.operation), q("100"), &mensaje), std::optional<bool>(c.second))
            << c.operation;
        const bool gated = c.installation.isClient({"0044"}) && c.installation.hasProcedure(kPolicyChargeProcedure) &&
                           c.installation.hasProcedure(kPolicyInstalmentsProcedure);
        EXPECT_EQ(asked, gated ? QStringList{q(c.operation) + q("/100")} : QStringList());
    }
}

// A failed question answers neither "S" nor "N": no value, with its message.
TEST_P(PolicyChargesTest, AFailedQuestionGivesNoAnswer) {
    linkFails = true;
    QString mensaje;
    EXPECT_EQ(met_espoliza(conn(), client0044(), q("OP1"), q("100"), &mensaje), std::nullopt);
    EXPECT_EQ(mensaje, policyQueryFailedMessage());
    mensaje.clear();
    exec("DROP TABLE crregipoli");
    EXPECT_EQ(met_espoliza2(conn(), client0044(), q("OP1"), q("100"), &mensaje), std::nullopt);
    EXPECT_EQ(mensaje, policyQueryFailedMessage());
    // The receipt line of such a loan fails with it too.
    EXPECT_EQ(figures(), policyQueryFailedMessage());
}

TEST_P(PolicyChargesTest, ThePolicyChargesAreRecordedForTheDraftAndReceipt) {
    QString mensaje;
    EXPECT_TRUE(met_actualizarpagocargopoliza(conn(), q("100"), q("OP1 "), q("55"), q("0000000007"), &mensaje));
    EXPECT_TRUE(met_actualizarpagocargopoliza(conn(), q("100"), q("OP1"), QString(), q("0000000008"), &mensaje));
    EXPECT_EQ(payments, (QStringList{"OP1|100|55|0000000007", "OP1|100||0000000008"}));
    paymentFails = true;
    EXPECT_FALSE(met_actualizarpagocargopoliza(conn(), q("100"), q("OP1"), QString(), q("0000000009"), &mensaje));
    EXPECT_EQ(mensaje, q("Inconsistencia al actualizar el cobro de los cargos de la poliza"));
}

// The receipt line of a tied loan: one unit of balance less and of principal more; a
// cancellation without principal writes the payments made; "0003" the instalments its
// draft paid.
TEST_P(PolicyChargesTest, ATiedLoansReceiptLineCountsOneUnitPerInstalment) {
    struct Case {
        const char* type;
        int balance, principal;
        qint64 draft;
        const char* expected;
    } cases[] = {
        {"0002", 800, 200, 0, "799.00 201.00"},
        {"0001", 800, 200, 0, "799.00 201.00"},
        {"0006", 0, 200, 0, "0.00 200.00"},     // a cancellation with principal: the line's own
        {"0006", 12, 0, 0, "7.00 5.00"},        // without: the 5 payments made
        {"0006", 3, 0, 0, "0.00 5.00"},         // never below 0
        {"0003", 800, 200, 55, "797.00 203.00"},
        {"0003", 800, 200, 56, "Se produjo una inconsistencia cargando los parámetros de crédito."},
    };
    for (const Case& c : cases) {
        line.ccodtipabo = q(c.type);
        line.nsaldoactu = Decimal(c.balance);
        line.amortizaci = Decimal(c.principal);
        line.nconstrans = c.draft;
        EXPECT_EQ(figures(), q(c.expected)) << c.type << " " << c.balance << " " << c.principal;
    }
    // Not tied, another installation, or a database without crbipagcar.cnumoperac: the
    // line's own figures.
    line.ccodtipabo = q("0002");
    line.nsaldoactu = Decimal(800);
    line.amortizaci = Decimal(200);
    linked = "N";
    exec("DELETE FROM crregipoli");
    EXPECT_EQ(figures(), q("800.00 200.00"));
    exec("INSERT INTO crregipoli VALUES ('OP1', '100', 1)");
    EXPECT_EQ(figures(Installation::fixed(q("009900"), {q("crbipagcar.cnumoperac")}, kPolicyProcedures)),
              q("800.00 200.00"));
    EXPECT_EQ(figures(Installation::fixed(q("004400"), {}, kPolicyProcedures)), q("800.00 200.00"));
}

// The loan's update asks met_espoliza itself: a tied loan whose approved amount equals
// its term loses one unit of balance; a failed question fails the line before any write.
TEST_P(PolicyChargesTest, TheLoanUpdateAsksThePolicyQuestion) {
    exec("INSERT INTO crcodlinea (ccodigolin) VALUES ('L1')");
    exec("UPDATE crprestamo SET nsaldocred = 1000, nmontoapro = 12, nnumcuotas = 12");
    LoanUpdateContext ctx;
    ctx.installation = client0044();
    ctx.fecha_hora = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
    LoanUpdateLine loanLine;
    loanLine.member = q("100");
    loanLine.operation = q("OP1");
    loanLine.lineCode = q("L1");
    loanLine.choice.paymentType = q("0002");
    loanLine.choice.ccuotaprog = q("S");
    loanLine.choice.amortizaci = Decimal(80);
    const auto update = [&](QString* mensaje) {
        Transaction tx(conn());
        return actualizar_prestamo(conn(), ctx, loanLine, mensaje) && tx.commit();
    };
    QString mensaje;
    ASSERT_TRUE(update(&mensaje)) << mensaje.toStdString();
    EXPECT_EQ(conn().scalar(q("SELECT nsaldocred FROM crprestamo")).toDecimal(), Decimal(999));
    EXPECT_EQ(conn().scalar(q("SELECT npagosefec FROM crprestamo")).toInt(), 6);
    linkFails = true;
    EXPECT_FALSE(update(&mensaje));
    EXPECT_EQ(mensaje, policyQueryFailedMessage());
    EXPECT_EQ(conn().scalar(q("SELECT nsaldocred FROM crprestamo")).toDecimal(), Decimal(999));
}

// The receipt row writes the figures given for a loan line, and the line's own otherwise.
TEST(ReceiptLineFigures, ALoanLineWritesTheGivenBalanceAndPrincipal) {
    ApplyDesk desk;
    ReceiptKeys keys;
    cashdesk::window::TransactionLine l;
    l.nsaldoactu = Decimal(800);
    l.amortizaci = Decimal(200);
    const int balance = int(lineColumns().indexOf(q("nsaldoactu"))), principal = int(lineColumns().indexOf(q("namorprinc")));
    const LoanLineFigures adjusted{Decimal(799), Decimal(201)};
    const Params loan = lineRow(desk, l, 1, keys, 1, adjusted);
    EXPECT_EQ(loan[balance].toDecimal(), Decimal(799));
    EXPECT_EQ(loan[principal].toDecimal(), Decimal(201));
    const Params plain = lineRow(desk, l, 1, keys, 1);
    EXPECT_EQ(plain[balance].toDecimal(), Decimal(800));
    EXPECT_EQ(plain[principal].toDecimal(), Decimal(200));
    // Only a loan line takes them.
    EXPECT_EQ(lineRow(desk, l, 2, keys, 1, adjusted)[balance].toDecimal(), Decimal(800));
}

VELNOR_DB_TEST_SUITE(PolicyChargesTest);

}  // namespace
