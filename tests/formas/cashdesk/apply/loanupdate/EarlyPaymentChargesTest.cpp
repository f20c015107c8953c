// The early-payment charges of a receipt's credit line, per client rule with the
// procedures faked: which drafts are charged, on what account and for how much; their
// journal lines; and the charge the receipt prints, which is what the receipt posted.
#include "support/TestDb.h"

#include "formas/cashdesk/apply/ReceiptNumbers.h"
#include "formas/cashdesk/apply/loanupdate/EarlyPaymentCharges.h"
#include "schema/ServerCatalog.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

using namespace cashdesk::apply;
using namespace cashdesk::apply::loanupdate;
using cashdesk::drafts::DraftRow;

QString q(const char* text) { return QString::fromUtf8(text); }

struct FakeAnswer {
    const char* valid;
    const char* account;
    int percentCharge;
};

class EarlyPaymentChargesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setLocalCurrency();
        for (const char* account : {"4-90", "4-91", "4-92"})
            exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES (?, 'I', 'x')", {q(account)});
        exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamco, ntipocamve) VALUES ('002', ?, 3.333, 3.50)",
             {today});
        // L1 charges extraordinary and total payments, L2 neither, L3 only total ones.
        exec("INSERT INTO crcodlinea (ccodigolin, ccabonextr, cccobrotot, ccocoporad, nporccobro, cctaconcob) VALUES"
             " ('L1', 'S', 'S', 'S', 2.5, '4-92'), ('L2', 'N', 'N', 'N', 0, ''), ('L3', 'N', 'S', 'N', 0, '')");
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, dfechaform) VALUES ('OP1', '100', 'L1', ?),"
             " ('OP2', '100', 'L2', ?)",
             {QDateTime(QDate(2013, 8, 1), QTime(0, 0, 1)), QDateTime(QDate(2013, 8, 1), QTime(0, 0))});
        exec("INSERT INTO plenvitran (cidasociad, cnumoperac, ccodigolin, cstatuspla) VALUES ('100', 'OP1', 'L1', 'P'),"
             " ('100', 'OP2', 'L2', 'P')");
        for (const QString& name : {kEarlyPaymentProcedure, kCollectionPenaltyProcedure})
            ServerCatalog::instance().addProcedure(name, [this, name](const ServerCall& call) {
                QStringList asked;
                for (const Value& v : call.args) asked << v.toString();
                calls << (name == kEarlyPaymentProcedure ? q("P ") : q("C ")) + asked.join(u' ');
                if (!answers.contains(call.args[0].toString())) return true;   // no row
                const FakeAnswer a = answers.value(call.args[0].toString());
                return call.conn.exec(q("SELECT ? AS cvalidapla, ? AS ccuentacont, ? AS nmontoporc"),
                                      {q(a.valid), q(a.account), Decimal(a.percentCharge)}, call.out);
            });
        line.member = q("100");
        line.operation = q("OP1");
        line.lineCode = q("L1");
        line.paymentType = q("0002");
        line.amortizaci = Decimal(400);
    }
    void TearDown() override {
        ServerCatalog::instance().remove(kEarlyPaymentProcedure);
        ServerCatalog::instance().remove(kCollectionPenaltyProcedure);
        DbTest::TearDown();
    }
    void exec(const QString& sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(sql, p)) << conn().lastError().toStdString(); }
    static DraftRow draft(qint64 number, const char* operation, const char* lineCode, const char* type, int amount,
                          int charge, bool marked = true) {
        DraftRow d;
        d.nconstrans = number;
        d.cnumoperac = q(operation);
        d.ccodigolin = q(lineCode);
        d.ccodtipabo = q(type);
        d.nmontotran = Decimal(amount);
        d.nmtocargan = Decimal(charge);
        d.marcado = marked ? 1 : 0;
        return d;
    }
    // "account charge operation draft" per row of cur_pagoadelan.
    QStringList build(const char* client, bool penalty = false) {
        EarlyPaymentContext ctx{Installation::fixed(q(client)), penalty, &memberDrafts, &deskDrafts};
        rows.clear();
        mensaje.clear();
        ok = buildEarlyPaymentCharges(conn(), ctx, line, &rows, &mensaje);
        QStringList got;
        for (const EarlyPaymentRow& r : rows) {
            EXPECT_EQ(r.ctipoasient, q("CR"));
            got << QStringList{r.cctaconta, r.nmontomovi.toString(2), r.cnumoperac, QString::number(r.nconstrans)}.join(u' ');
        }
        return got;
    }
    // "account amount rate detail" per journal line.
    QStringList post(const char* client, const char* currency = "001") {
        RateBook rates(conn(), Installation::fixed(q(client)), today);
        EarlyPaymentLinesContext ctx{Installation::fixed(q(client)), rates, q(currency), q("R-7"), q("100"), line.operation};
        std::vector<EntryLine> out;
        mensaje.clear();
        ok = earlyPaymentLines(conn(), ctx, rows, receipt, out, &mensaje);
        QStringList got;
        for (const EntryLine& e : out) {
            EXPECT_EQ(e.cdocurefer, q("R-7"));
            EXPECT_EQ(e.cidasociad, q("100"));
            got << QStringList{e.ctipomovim, e.ccuentacon, e.nmontomovi.toString(2), e.ntipocambi.toString(2), e.cdetalleli}
                       .join(u'|');
        }
        return got;
    }
    const QDate today = QDate(2026, 3, 10);
    EarlyPaymentLine line;
    cashdesk::drafts::DraftRows memberDrafts, deskDrafts;
    QHash<QString, FakeAnswer> answers;
    QStringList calls;
    std::vector<EarlyPaymentRow> rows;
    ReceiptEarlyPayments receipt;
    QString mensaje;
    bool ok = false;
};

// 0010: every marked draft of the member that its line's switches flag; an extraordinary
// payment is charged the answer's amount when the answer applies, a total payment the
// draft's own charge when the answer applies with an amount.
TEST_P(EarlyPaymentChargesTest, Client0010ChargesTheMembersFlaggedDrafts) {
    answers = {{q("OP1"), {"S", "4-90", 12}}, {q("OP2"), {"S", "4-91", 3}}, {q("OP3"), {"N", "4-91", 5}},
               {q("OP4"), {"S", "4-91", 0}}};
    memberDrafts = {draft(11, "OP1", "L2", "0002", 500, 7), draft(12, "OP2", "L2", "0006", 900, 9),
                    draft(13, "OP1", "L2", "0001", 100, 4), draft(14, "OP3", "L2", "0002", 100, 4),
                    draft(15, "OP4", "L2", "0006", 100, 4), draft(16, "OP1", "L2", "0002", 100, 4, false)};
    EXPECT_EQ(build("001000"), (QStringList{"4-90 12.00 OP1 11", "4-91 9.00 OP2 12"}));
    ASSERT_TRUE(ok) << mensaje.toStdString();
    // The procedure is asked with the draft's operation and amount, for flagged drafts only.
    EXPECT_EQ(calls, (QStringList{"P OP1 500", "P OP2 900", "P OP3 100", "P OP4 100"}));
    // The line being posted decides the switches: a line that charges nothing asks nothing.
    calls.clear();
    line.lineCode = q("L2");
    EXPECT_TRUE(build("001000").isEmpty());
    EXPECT_TRUE(calls.isEmpty());
    // With none of the member's drafts marked, the desk's marked drafts of this operation.
    line.lineCode = q("L1");
    for (DraftRow& d : memberDrafts) d.marcado = 0;
    deskDrafts = {draft(21, "OP1", "L2", "0002", 300, 0), draft(22, "OP2", "L2", "0006", 300, 8)};
    EXPECT_EQ(build("001000"), QStringList{q("4-90 12.00 OP1 21")});
}

// 0035 and 0220's penalty rule: each marked draft flagged by its own line and carrying a
// charge; the penalty rule reads its switches from crcodline2 and says the kind.
TEST_P(EarlyPaymentChargesTest, Clients0035And0220ChargeEachDraftsOwnCharge) {
    answers = {{q("OP1"), {"N", "4-90", 0}}, {q("OP2"), {"S", "4-91", 50}}};
    memberDrafts = {draft(11, "OP1", "L1", "0002", 500, 7), draft(12, "OP2", "L3", "0006", 900, 9),
                    draft(13, "OP2", "L3", "0002", 900, 9), draft(14, "OP1", "L1", "0006", 900, 0),
                    draft(15, "OP9", "L1", "0006", 900, 6)};
    // The draft of OP9 gets no answer row: no charge.
    EXPECT_EQ(build("003500"), (QStringList{"4-90 7.00  11", "4-91 9.00  12"}));
    ASSERT_TRUE(ok) << mensaje.toStdString();
    // 0220 without the penalty columns charges nothing.
    calls.clear();
    EXPECT_TRUE(build("022000").isEmpty());
    EXPECT_TRUE(calls.isEmpty());
    exec("CREATE TABLE crcodline2 (ccodigolin VARCHAR(10), ccabonextr VARCHAR(1), cccobrotot VARCHAR(1))");
    exec("INSERT INTO crcodline2 VALUES ('L1', 'N', 'S'), ('L3', 'S', 'N')");
    // Only L3 charges extraordinary payments there, only L1 total ones; OP9 gets no answer.
    calls.clear();
    EXPECT_EQ(build("022000", true), QStringList{q("4-91 9.00  13")});
    EXPECT_EQ(calls, (QStringList{"C OP2 900 E", "C OP9 900 T"}));
    // A total payment is asked as "T".
    calls.clear();
    memberDrafts = {draft(14, "OP1", "L1", "0006", 900, 3)};
    EXPECT_EQ(build("022000", true), QStringList{q("4-90 3.00  14")});
    EXPECT_EQ(calls, QStringList{q("C OP1 900 T")});
}

// 0027: the switches of the posted operation's line, found through its payroll items; a
// loan without items is not charged.
TEST_P(EarlyPaymentChargesTest, Client0027TakesTheSwitchesOfTheOperationsPayrollLine) {
    answers = {{q("OP1"), {"S", "4-90", 12}}, {q("OP2"), {"N", "4-91", 3}}};
    memberDrafts = {draft(11, "OP1", "L2", "0002", 500, 7), draft(12, "OP1", "L2", "0006", 900, 9),
                    draft(13, "OP2", "L2", "0006", 900, 9)};
    EXPECT_EQ(build("002700"), (QStringList{"4-90 12.00  11", "4-90 9.00  12"}));
    ASSERT_TRUE(ok) << mensaje.toStdString();
    line.operation = q("OP2");   // its items' line L2 charges nothing
    EXPECT_TRUE(build("002700").isEmpty());
    exec("DELETE FROM plenvitran WHERE cnumoperac = 'OP1'");
    line.operation = q("OP1");
    EXPECT_TRUE(build("002700").isEmpty());
    ASSERT_TRUE(ok);
}

// 0233: a cancellation of a loan formalised after 1 August 2013 on a charging line pays
// the line's percentage of its principal, without any draft or procedure.
TEST_P(EarlyPaymentChargesTest, Client0233ChargesACancellationByItsFormalisationDate) {
    line.paymentType = q("0006");
    EXPECT_EQ(build("023300"), QStringList{q("4-92 10.00  0")});
    ASSERT_TRUE(ok) << mensaje.toStdString();
    EXPECT_TRUE(calls.isEmpty());
    struct Case {
        const char* type;
        const char* operation;
        QDateTime formalised;
        bool charged;
    } cases[] = {
        {"0002", "OP1", QDateTime(QDate(2020, 1, 1), QTime(0, 0)), false},
        {"0006", "OP1", QDateTime(QDate(2013, 8, 1), QTime(0, 0)), false},   // at midnight: not later
        {"0006", "OP1", QDateTime(QDate(2013, 7, 31), QTime(23, 0)), false},
        {"0006", "OP1", QDateTime(QDate(2013, 8, 2), QTime(0, 0)), true},
    };
    for (const Case& c : cases) {
        exec("UPDATE crprestamo SET dfechaform = ? WHERE cnumoperac = 'OP1'", {c.formalised});
        line.paymentType = q(c.type);
        EXPECT_EQ(build("023300").size(), c.charged ? 1 : 0) << c.type << " " << c.formalised.toString().toStdString();
    }
    exec("UPDATE crcodlinea SET ccocoporad = 'N' WHERE ccodigolin = 'L1'");
    EXPECT_TRUE(build("023300").isEmpty());
    exec("UPDATE crcodlinea SET ccocoporad = 'S' WHERE ccodigolin = 'L1'");
    exec("DELETE FROM plenvitran WHERE cnumoperac = 'OP1'");
    EXPECT_TRUE(build("023300").isEmpty());
    // Any other installation charges nothing.
    memberDrafts = {draft(11, "OP1", "L1", "0002", 500, 7)};
    EXPECT_TRUE(build("009900").isEmpty());
    EXPECT_TRUE(calls.isEmpty());
}

// A procedure that fails inside the receipt's transaction gives no row, and the
// transaction goes on on both engines.
TEST_P(EarlyPaymentChargesTest, AFailingProcedureGivesNoRowAndTheTransactionGoesOn) {
    ServerCatalog::instance().addProcedure(kEarlyPaymentProcedure, [](const ServerCall& call) {
        call.conn.exec(q("INSERT INTO crcodlinea (ccodigolin) VALUES ('LX')"));
        return call.conn.exec(q("SELECT * FROM tabla_que_no_existe"), {}, call.out);
    });
    memberDrafts = {draft(11, "OP1", "L1", "0002", 500, 7)};
    Transaction tx(conn());
    EXPECT_TRUE(build("003500").isEmpty());
    ASSERT_TRUE(ok) << mensaje.toStdString();
    EXPECT_EQ(conn().scalar(q("SELECT COUNT(*) FROM crcodlinea WHERE ccodigolin = 'LX'")).toInt(), 0);
    EXPECT_TRUE(conn().exec(q("UPDATE crprestamo SET nsaldocred = 1 WHERE cnumoperac = 'OP1'")))
        << conn().lastError().toStdString();
    EXPECT_TRUE(tx.commit());
}

// The journal: 0010 posts only the rows of the line's operation above 0; the charge with
// two decimals times the rate with two decimals.
TEST_P(EarlyPaymentChargesTest, ChargeLinesOfTheEntry) {
    answers = {{q("OP1"), {"S", "4-90", 12}}, {q("OP2"), {"S", "4-91", 3}}};
    memberDrafts = {draft(11, "OP1", "L2", "0002", 500, 7), draft(12, "OP2", "L2", "0006", 900, 9)};
    build("001000");
    EXPECT_EQ(post("001000", "002"),
              QStringList{q("CR|4-90|39.96|3.33|COBRO POR PAGO ANTICIPAGO OPERACION(OP1)")});
    ASSERT_TRUE(ok) << mensaje.toStdString();
    EXPECT_EQ(receipt.prp_cargoadelanto(), q("12.00"));
    // The other rules post every row.
    receipt = {};
    build("003500");
    EXPECT_EQ(post("003500").size(), 0);   // L2 flags nothing
    memberDrafts = {draft(11, "OP1", "L1", "0002", 500, 7), draft(12, "OP2", "L3", "0006", 900, 9)};
    build("003500");
    EXPECT_EQ(post("003500"), (QStringList{"CR|4-90|7.00|1.00|COBRO POR PAGO ANTICIPAGO OPERACION(OP1)",
                                           "CR|4-91|9.00|1.00|COBRO POR PAGO ANTICIPAGO OPERACION(OP2)"}));
    // A currency without today's rate stops the posting, appending nothing.
    receipt = {};
    exec("DELETE FROM cotipocambio");
    EXPECT_TRUE(post("003500", "002").isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(mensaje, RateBook::noRateTodayMessage());
    EXPECT_EQ(receipt.prp_cargoadelanto(), q("0.00"));
}

// The charge the receipt prints is the sum of what its lines posted: an answer that does
// not apply prints nothing, and a draft's charge that two lines of the receipt both find
// is posted and printed once.
TEST_P(EarlyPaymentChargesTest, ThePrintedChargeIsWhatTheReceiptPosted) {
    answers = {{q("OP1"), {"N", "4-90", 12}}};
    memberDrafts = {draft(11, "OP1", "L2", "0002", 500, 7)};
    build("001000");
    EXPECT_TRUE(post("001000").isEmpty());
    EXPECT_EQ(receipt.prp_cargoadelanto(), q("0.00"));
    // 0035, two lines of one receipt, each from one of the two marked drafts.
    answers = {{q("OP1"), {"S", "4-90", 0}}, {q("OP2"), {"S", "4-91", 0}}};
    memberDrafts = {draft(11, "OP1", "L1", "0002", 500, 7), draft(12, "OP2", "L3", "0006", 900, 9)};
    receipt = {};
    int posted = 0;
    for (const char* operation : {"OP1", "OP2"}) {
        line.operation = q(operation);
        build("003500");
        ASSERT_EQ(rows.size(), 2u);
        posted += int(post("003500").size());
        ASSERT_TRUE(ok) << mensaje.toStdString();
    }
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(receipt.prp_cargoadelanto(), q("16.00"));
    // 0233's charge belongs to its line: each line posts its own.
    receipt = {};
    line.operation = q("OP1");
    line.paymentType = q("0006");
    build("023300");
    EXPECT_EQ(post("023300").size(), 1);
    build("023300");
    EXPECT_EQ(post("023300").size(), 1);
    EXPECT_EQ(receipt.prp_cargoadelanto(), q("20.00"));
}

VELNOR_DB_TEST_SUITE(EarlyPaymentChargesTest);

}  // namespace
