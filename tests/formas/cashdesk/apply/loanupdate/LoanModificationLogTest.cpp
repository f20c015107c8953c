// Client 0462's loan-modification log at the end of a loan's posting: what the server
// procedure is handed for a new instalment and for a recalculated term, who logs nothing,
// and a failing log failing the posting, on both engines.
#include "support/TestDb.h"

#include "formas/cashdesk/apply/loanupdate/LoanModificationLog.h"
#include "formas/cashdesk/apply/loanupdate/LoanUpdate.h"
#include "schema/ServerCatalog.h"

#include <gtest/gtest.h>

namespace {

using namespace cashdesk::apply::loanupdate;

QString q(const char* text) { return QString::fromUtf8(text); }

// A loan of balance 1000, 12 instalments of 100 at 12 %, 3 paid; the line pays 80 of
// principal. The log procedure is a fake that keeps what it was handed.
class LoanModificationLogTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO crcodlinea (ccodigolin, cmodcalcin, nddiasbase, ccuotaprog, ccrerevolu) VALUES ('L1', 'CN', 1, 'N', 'N')");
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, npagosefec, nnumcuotas, ncuotapres,"
             " ninteacumu, nintacudev, ninterevol, ntasainter, nfrecupago, npergracia, nmontoapro, ccodigoges)"
             " VALUES ('OP1', '100', 'L1', 1000, 3, 12, 100, 0, 0, 0, 12, 30, 0, 5000, 'G1')");
        if (conn().scalar(q("SELECT COUNT(*) FROM crparametr")).toInt() == 0) exec("INSERT INTO crparametr (ccodtipacc) VALUES ('')");
        exec("UPDATE crparametr SET ccodtipacc = 'A1'");
        ServerCatalog::instance().addProcedure(kModificationLogProcedure, [this](const ServerCall& call) {
            if (failing) {
                if (call.message) *call.message = q("La bitácora de modificaciones rechazó el registro.");
                return false;
            }
            QStringList values;
            for (const Value& v : call.args) values << (v.type() == Value::Type::Decimal ? v.toDecimal().toString(2) : v.toString());
            logged << values.join(u'|');
            return true;
        });
        ctx.installation = Installation::current();   // the real probe, over the server catalogue
        ctx.installation.clientCode = q("046200");
        ctx.user = q("CAJ01");
        ctx.fecha_hora = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
        line.member = q("100");
        line.operation = q("OP1");
        line.lineCode = q("L1");
        line.choice.paymentType = q("0002");
        line.choice.ccuotaprog = q("N");
        line.choice.ccuotacrec = q("N");
        line.choice.amortizaci = Decimal(80);
        line.choice.nnumcuotas = 1;
        line.nmontotran = Decimal(80);
    }
    void TearDown() override {
        ServerCatalog::instance().remove(kModificationLogProcedure);
        DbTest::TearDown();
    }
    void exec(const char* sql, const Params& p = {}) {
        ASSERT_TRUE(conn().exec(q(sql), p)) << conn().lastError().toStdString();
    }
    bool run() {
        mensaje.clear();
        Transaction t(conn());
        const bool ok = actualizar_prestamo(conn(), ctx, line, &mensaje);
        if (ok) {
            EXPECT_TRUE(t.commit());
        }
        return ok;
    }
    QString loan() {
        Cursor r;
        EXPECT_TRUE(conn().exec(q("SELECT nsaldocred, npagosefec, nnumcuotas, ncuotapres FROM crprestamo"), {}, &r));
        QStringList out;
        for (int i = 0; i < 4; ++i) out << r.value(0, i).toDecimal().toString(0);
        return out.join(u' ');
    }

    LoanUpdateContext ctx;
    LoanUpdateLine line;
    QString mensaje;
    QStringList logged;
    bool failing = false;
};

// The values before come from the loan as it stood before this posting's update.
TEST_P(LoanModificationLogTest, LogsTheInstalmentOrTermChangeOfA0462Desk) {
    struct Case {
        const char* name;
        const char* client;
        const char* type;
        int newInstalment;
        TermAnswer answer;
        const char* logged;   // "" nothing
    } cases[] = {
        {"new instalment", "046200", "0002", 90, TermAnswer::NotAsked,
         "100|OP1|100.00|90.00|12.00|12.00|12|12|Registro de Transacciones|CAJ01"},
        // The term that pays 920 off with 100 at 1 % a month; 0.00 as the instalment after.
        {"term recalculated", "046200", "0002", 0, TermAnswer::Yes,
         "100|OP1|100.00|0.00|12.00|12.00|10|12|Registro de Transacciones|CAJ01"},
        {"new instalment on a cancellation", "046200", "0006", 90, TermAnswer::NotAsked,
         "100|OP1|100.00|90.00|12.00|12.00|12|12|Registro de Transacciones|CAJ01"},
        // A "0004" line writes only dates, but the change it carried is recorded as its
        // other records are.
        {"new instalment on a 0004 line", "046200", "0004", 90, TermAnswer::NotAsked,
         "100|OP1|100.00|90.00|12.00|12.00|12|12|Registro de Transacciones|CAJ01"},
        {"no change", "046200", "0002", 0, TermAnswer::No, ""},
        {"another installation", "000100", "0002", 90, TermAnswer::NotAsked, ""},
        {"another installation's term", "000100", "0002", 0, TermAnswer::Yes, ""},
    };
    for (const Case& c : cases) {
        exec("UPDATE crprestamo SET nsaldocred = 1000, npagosefec = 3, nnumcuotas = 12, ncuotapres = 100");
        logged.clear();
        ctx.installation.clientCode = q(c.client);
        line.choice.paymentType = q(c.type);
        line.choice.ncuotapres = Decimal(c.newInstalment);
        line.choice.termAnswer = c.answer;
        ASSERT_TRUE(run()) << c.name << ": " << mensaje.toStdString();
        EXPECT_EQ(logged.join(u'\n'), q(c.logged)) << c.name;
    }
}

TEST_P(LoanModificationLogTest, ADatabaseWithoutTheProcedureLogsNothingAndAFailingLogFailsThePosting) {
    line.choice.ncuotapres = Decimal(90);
    // The probe finds the procedure by its UTF-8 name, whatever its case.
    EXPECT_TRUE(ctx.installation.hasProcedure(q("USP_INS_CRÉDITOS_BITMODOPERACIO_FILTER")));
    EXPECT_FALSE(ctx.installation.hasProcedure(q("Usp_Ins_Creditos_BitModOperacio_Filter")));

    failing = true;
    EXPECT_FALSE(run());
    EXPECT_EQ(mensaje, q("La bitácora de modificaciones rechazó el registro."));
    EXPECT_EQ(loan(), q("1000 3 12 100")) << "the posting rolled back";

    ServerCatalog::instance().remove(kModificationLogProcedure);
    ASSERT_TRUE(run()) << mensaje.toStdString();
    EXPECT_EQ(loan(), q("920 4 12 90"));
    EXPECT_TRUE(logged.isEmpty());
}

VELNOR_DB_TEST_SUITE(LoanModificationLogTest);

}  // namespace
