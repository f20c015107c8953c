// A cash desk's receipt and a member's firm liquidation on the same loan: whichever
// commits first wins and the other is refused with its own message, leaving nothing
// behind; the cash and liquidation invariants hold either way. In turn on both engines
// (the receipt applied between the projection and the firm run, or after the firm run),
// and at the same moment on PostgreSQL, each on its own connection, the first holding its
// transaction open until the second has started, so the second meets its locks.
//
// The desk's data (cashapplydata): member M000001 resigned, his product 0005 large enough
// to pay his loan OP1-1's balance, paid out to the ledger account 2-01.
#include "CashApplyData.h"
#include "CashInvariants.h"
#include "ForwardingConnection.h"
#include "LiquidationInvariants.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "formas/cashdesk/apply/CashTransactionApply.h"
#include "formas/cashdesk/apply/loans/LoanMark.h"
#include "formas/members/liquidation/load/LiquidationMemberLoad.h"
#include "formas/members/liquidation/posting/FirmLiquidationRun.h"
#include "formas/members/liquidation/posting/LiquidationPosting.h"

#include <QSemaphore>

#include <thread>

using namespace members::liquidation;

namespace {

const QString kMember = cashapplydata::memberId(1);
const QString kLoan = cashapplydata::loanNumber(1, 1);

QString deskRefusal() {
    return QString::fromUtf8("El crédito %1 ha sido modificado por el usuario ANA después que se realizó el cálculo").arg(kLoan);
}
QString liquidationRefusal() { return QString::fromUtf8("El saldo del crédito %1 cambió desde que se calculó la liquidación").arg(kLoan); }

class DeskRace : public DbTest {
protected:
    cashapplydata::Options o;
    cashapplydata::Answers answers;
    DialogsInstaller installed{answers};
    LiquidationContext ctx;
    QStringList said;   // what the firm run told the user

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        o.members = 2;
        QString error;
        ASSERT_TRUE(cashapplydata::seed(conn(), o, &error)) << error.toStdString();
        for (const QString& sql : {
                 QStringLiteral("UPDATE asmaestras SET cestasocio = 'A', ccondlabor = '01'"),
                 QStringLiteral("UPDATE asmaestras SET cestasocio = 'R' WHERE cidasociad = '%1'").arg(kMember),
                 QStringLiteral("UPDATE dededucaso SET nmtoprinci = 20000 WHERE cidasociad = '%1' AND ccoddeducc = '0005'").arg(kMember),
                 QStringLiteral("INSERT INTO ascondlabo (ccondlabor, cnombcondl, ccustofirme, cperdesliq, ccuenconta)"
                                " VALUES ('01', 'Renuncia', 'N', 'CNPT', '2-01')"),
                 QStringLiteral("UPDATE asinttrab SET ccuentacon = '2-01'"),
                 QStringLiteral("UPDATE decdeducci SET ccodmoneda = '001', cprioridad = '1', cnoliqinte = 'N'"),
                 QStringLiteral("UPDATE crcodlinea SET comiteliqu = 'N', nprioridad = 1, ctipasient = 'LIQ'"),
                 QStringLiteral("UPDATE crprestamo SET cfrecupago = '01'"),
                 QStringLiteral("UPDATE crparametr SET cfechaflex = 'S', cgenerarpr = 'S'"),
                 QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti) VALUES ('LIQ', 'Liquidaciones', 5)"),
                 QStringLiteral("INSERT INTO crconcepto (ccodconcep, cdetaconce, cnormaglob, nconsecnom) VALUES ('LQ', 'Liquidación', 'S', 41)"),
             })
            ASSERT_TRUE(conn().exec(sql)) << sql.toStdString() << ": " << conn().lastError().toStdString();
        for (const char* table : {"plparametr", "asparamete"})
            if (count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))) == 0)
                ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(table))));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plparametr SET credoninte = 'S'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET ccuentaliq = '2-01', cconcepliq = 'LQ', cmoviliqui = '0102',"
                                               " ctipasient = 'LIQ', cconsliqui = '41', caplantran = 'S', caplfecren = 'S'")));
    }
    void TearDown() override {
        if (!IsSkipped() && m_db && m_db->conn) {
            EXPECT_CASH_INVARIANTS(conn());
            EXPECT_LIQUIDATION_INVARIANTS(conn());
        }
        DbTest::TearDown();
    }

    LiquidationQuestions questions() {
        LiquidationQuestions q;
        q.confirm = [](const QString&, const QString&) { return true; };
        q.confirmDefaultNo = q.confirm;
        q.refuse = [this](const QString& text, const QString&, Dialogs::Icon) { said << text; };
        q.notice = [](const QString&) {};
        q.askText = [](const QString&, const QString&, const QString& proposed) { return std::optional<QString>(proposed); };
        return q;
    }
    FirmRunInputs firmInputs() const {
        FirmRunInputs firm;
        firm.posting.user = cashapplydata::kUser;
        firm.posting.txtccuenconta = QStringLiteral("2-01");
        firm.chkctaconta = true;
        firm.txtaccion = QStringLiteral("AP-1");
        firm.time = QStringLiteral("11:00:00");
        return firm;
    }
    // The member loaded, every product ticked, OP1-1's balance cancelled, projected.
    void project() {
        ctx = LiquidationContext();
        ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM asparamete"), {}, &ctx.cur_paramsocios));
        ctx.values.vpbc_cmonelocal = QStringLiteral("001");
        ctx.values.vpbc_cidasociad = kMember;
        const Installation in = Installation::fixed(QString());
        LiquidationMemberLoad loader(conn(), ctx, questions(), in, o.today, QStringLiteral(" Asociado "), cashapplydata::kUser);
        ASSERT_TRUE(loader.validate(kMember).loaded) << said.join(u'\n').toStdString();
        for (int i = 0; i < ctx.curdededucaso01.size(); ++i) ctx.curdededucaso01.edit(i, [](LiquidationProduct& p) { p.naplica = 1; });
        bool found = false;
        for (int i = 0; i < ctx.curcrprestamo01.size(); ++i)
            if (ctx.curcrprestamo01.at(i).cnumoperac.trimmed() == kLoan) {
                found = true;
                ctx.curcrprestamo01.edit(i, [](LiquidationLoan& l) { l.nmtocancel = l.nsaldocred; });
                ctx.curcrprestamo01.leaveRow();
            }
        ASSERT_TRUE(found);
        ctx.values.vpbn_genera = 4;
        ctx.values.vpbn_proyeccion = 1;
        ASSERT_TRUE(LiquidationPosting(conn(), ctx, questions(), in, o.today, firmInputs().posting).post()) << said.join(u'\n').toStdString();
        said.clear();
    }
    bool firmRun(Connection& c) {
        FirmLiquidationRun run(c, ctx, questions(), Installation::fixed(QString()), o.today, firmInputs());
        run.voucher = [](const VoucherInputs&) {};
        return run.run().committed;
    }
    // One instalment of OP1-1 paid at desk 001 in cash, computed now as the cashier's
    // window computes it (the loan's mark read with it).
    cashdesk::window::ReceiptCapture capture() {
        cashdesk::window::ReceiptCapture c;
        c.movement = cashdesk::window::MovementKind::Deposit;
        c.cur_catransacc = {cashapplydata::loanPayment(o, 1, 1, 1)};
        c.cur_catransacc[0].dfetransac = QDateTime(o.today, QTime::currentTime());
        c.cur_catransacc[0].loanMark = cashdesk::apply::loans::readLoanMark(conn(), kLoan);
        EXPECT_TRUE(c.cur_catransacc[0].loanMark.has_value());
        c.cur_formapago = {cashapplydata::cashFor(c.lineTotal())};
        c.applyKey = QStringLiteral("race-1");
        c.header.cinstuasoc = QStringLiteral("E1");
        c.header.ctipoplani = QStringLiteral("01");
        return c;
    }
    cashdesk::apply::ApplyResult receipt(Connection& c, cashdesk::window::ReceiptCapture captured) {
        // Stamped with the clock, as the liquidation's records are.
        cashdesk::apply::ApplyDesk desk = cashapplydata::desk(o);
        desk.timeOfDay = [] { return QTime::currentTime(); };
        cashdesk::apply::CashTransactionApply a(c, desk);
        const cashdesk::apply::ReceiptHeader header = cashapplydata::header(1);
        if (!a.prepare(captured, header)) {
            cashdesk::apply::ApplyResult refused;
            refused.message = answers.texts.join(u'|');
            return refused;
        }
        return a.run(captured, header);
    }
    qint64 count(const QString& sql) { return conn().scalar(sql).toInt(); }
    QString status() {
        return conn().scalar(QStringLiteral("SELECT cestasocio FROM asmaestras WHERE cidasociad = ?"), {kMember}).toString().trimmed();
    }
    // The desk won: its receipt stands, the member is still resigned with nothing of the run.
    void expectDeskWon(const cashdesk::apply::ApplyResult& desk, bool liquidated) {
        EXPECT_TRUE(desk.ok) << desk.message.toStdString();
        EXPECT_FALSE(liquidated);
        EXPECT_EQ(status(), QStringLiteral("R"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ascopaliqu")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM crregitran WHERE corigmovim = '04'")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM caenctrans WHERE capplykey = 'race-1'")), 1);
        EXPECT_TRUE(said.join(u'\n').contains(liquidationRefusal())) << said.join(u'\n').toStdString();
    }
    // The liquidation won: the member "L" with his loan's liquidation record, no receipt.
    void expectLiquidationWon(const cashdesk::apply::ApplyResult& desk, bool liquidated) {
        EXPECT_TRUE(liquidated) << said.join(u'\n').toStdString();
        EXPECT_FALSE(desk.ok);
        EXPECT_TRUE(desk.message.startsWith(deskRefusal())) << desk.message.toStdString();
        EXPECT_EQ(status(), QStringLiteral("L"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM crregitran WHERE corigmovim = '04'")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM caenctrans WHERE capplykey = 'race-1'")), 0);
    }
};

TEST_P(DeskRace, TheReceiptBetweenTheProjectionAndTheFirmRunWins) {
    project();
    const cashdesk::apply::ApplyResult desk = receipt(conn(), capture());
    ASSERT_TRUE(desk.ok) << desk.message.toStdString();
    const QString before = testdb::snapshot(conn());
    const bool liquidated = firmRun(conn());
    expectDeskWon(desk, liquidated);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The receipt computed before the firm run and applied after it.
TEST_P(DeskRace, TheReceiptAfterTheFirmRunIsRefused) {
    project();
    const cashdesk::window::ReceiptCapture computed = capture();
    ASSERT_TRUE(firmRun(conn())) << said.join(u'\n').toStdString();
    const QString before = testdb::snapshot(conn());
    const cashdesk::apply::ApplyResult desk = receipt(conn(), computed);
    expectLiquidationWon(desk, true);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The cash invariants follow what the liquidation moved: its loan record ("04") and its
// product movements ("03").
TEST_P(DeskRace, TheCashInvariantsSeeABrokenLiquidation) {
    project();
    ASSERT_TRUE(firmRun(conn())) << said.join(u'\n').toStdString();
    ASSERT_EQ(cashinvariants::problems(conn()).join(u'\n'), QString());
    for (const auto& [sql, rule] : std::vector<std::pair<QString, const char*>>{
             {QStringLiteral("UPDATE crprestamo SET nsaldocred = nsaldocred + 1 WHERE cnumoperac = '%1'").arg(kLoan),
              "saldo del préstamo distinto de su última transacción"},
             {QStringLiteral("UPDATE crconcepto SET nconsecnom = 1 WHERE ccodconcep = 'LQ'"), "contador de concepto de crédito usado"},
             {QStringLiteral("UPDATE dededucaso SET nmtoprinci = 7 WHERE cidasociad = '%1' AND ccoddeducc = '0005'").arg(kMember),
              "producto con saldo distinto de su último movimiento"},
         }) {
        SCOPED_TRACE(sql.toStdString());
        Transaction tx(conn());
        ASSERT_TRUE(conn().exec(sql)) << conn().lastError().toStdString();
        const QString found = cashinvariants::problems(conn()).join(u'\n');
        EXPECT_TRUE(found.contains(QString::fromUtf8(rule))) << found.toStdString();
        tx.rollback();
    }
}

// At the same moment: the first holds its transaction open after it took the loan until
// the second has started; the second waits for the loan's lock and is then refused.
TEST_P(DeskRace, AtTheSameMomentTheFirstToTakeTheLoanWins) {
    if (!isPg()) GTEST_SKIP() << "two writers at once need PostgreSQL";
    for (const bool deskFirst : {true, false}) {
        SCOPED_TRACE(deskFirst ? "the desk first" : "the liquidation first");
        project();
        const cashdesk::window::ReceiptCapture computed = capture();
        auto deskConn = scratch().openAnother(), runConn = scratch().openAnother();
        ASSERT_TRUE(deskConn && runConn);
        ForwardingConnection holdingDesk(*deskConn), holdingRun(*runConn);
        QSemaphore inside;
        const auto hold = [&inside](const char* start) {
            return [&inside, start](const QString& sql) {
                if (!sql.startsWith(QLatin1String(start))) return;
                inside.release();
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            };
        };
        if (deskFirst) holdingDesk.afterStatement = hold("UPDATE casaldocaj");
        else holdingRun.afterStatement = hold("UPDATE asmaestras SET dfechasali");
        cashdesk::apply::ApplyResult desk;
        bool liquidated = false;
        std::thread first([&] {
            if (deskFirst) desk = receipt(holdingDesk, computed);
            else liquidated = firmRun(holdingRun);
        });
        std::thread second([&] {
            inside.acquire();
            if (deskFirst) liquidated = firmRun(holdingRun);
            else desk = receipt(holdingDesk, computed);
        });
        first.join();
        if (inside.available() == 0 && (deskFirst ? !desk.ok : !liquidated)) inside.release();
        second.join();
        if (deskFirst) expectDeskWon(desk, liquidated);
        else expectLiquidationWon(desk, liquidated);
        EXPECT_CASH_INVARIANTS(conn());
        EXPECT_LIQUIDATION_INVARIANTS(conn());
        if (deskFirst) {
            // The next round starts from a member the desk has just paid.
            said.clear();
            answers.texts.clear();
            ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE caenctrans SET capplykey = 'race-0' WHERE capplykey = 'race-1'")));
        }
    }
}

VELNOR_DB_TEST_SUITE(DeskRace);

}  // namespace
