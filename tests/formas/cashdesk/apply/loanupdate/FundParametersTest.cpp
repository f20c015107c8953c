// Client 0233's solidarity fund: the fund settings of a line (kept as the window keeps
// its properties), and the loan transaction's fund step through the desk's posting, with
// the server's procedures faked.
#include "formas/cashdesk/apply/loans/LoanPostingFixture.h"

#include "formas/cashdesk/apply/loans/DeskLoanSteps.h"
#include "formas/cashdesk/apply/loanupdate/FundParameters.h"

using namespace loanpostingtest;
using namespace cashdesk::apply::loanupdate;

namespace {

QString q(const char* text) { return QString::fromUtf8(text); }

class FundParametersTest : public LoanPostingTest {
protected:
    void SetUp() override {
        LoanPostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fake(kFundParametersProcedure, [this](const ServerCall& call) {
            return call.conn.exec(q("SELECT ? AS cusafonlin, ? AS dfecinifon"),
                                  {q(fundInUse), QDateTime(QDate(2025, 1, 1), QTime(8, 0))}, call.out);
        });
        fake(kFundLineProcedure, [this](const ServerCall& call) {
            asked << q("line ") + joined(call.args);
            if (!fundLines.contains(call.args[1].toString())) return true;   // the line takes no part
            return call.conn.exec(q("SELECT 2.5 AS ntasafonli, ? AS ccuentacon"), {fundLines.value(call.args[1].toString())},
                                  call.out);
        });
        fake(kFundSplitProcedure, [this](const ServerCall& call) {
            asked << q("split ") + joined(call.args);
            if (!splitAnswers) return true;
            return call.conn.exec(q("SELECT 14 AS nmtointere, 6 AS nmtointfon"), {}, call.out);
        });
        fake(kFundRecordProcedure, [this](const ServerCall& call) {
            asked << q("record ") + joined(call.args);
            return true;
        });
        fundLines = {{q("L01"), q("2-60")}};
        const LoanPostingSteps desk = deskLoanSteps();
        d->steps.solidarityFund = desk.solidarityFund;
        d->desk.installation = Installation::fixed(q("023300"), {}, {kFundParametersProcedure, kFundLineProcedure});
    }
    void fake(const QString& name, ServerRoutine routine) {
        registered << name;
        ServerCatalog::instance().addProcedure(name, std::move(routine));
    }
    static QString joined(const Params& args) {
        QStringList out;
        for (const Value& v : args)
            out << (v.isNumeric() ? v.toDecimal().toString(2) : v.toString());
        return out.join(u'|');
    }
    const char* fundInUse = "S";
    QHash<QString, QString> fundLines;
    bool splitAnswers = true;
    QStringList asked;
};

// met_paramfondo: the fund's settings for a line that takes part, reset for one that
// does not; the parameters saying "N" refuse; without the procedures nothing changes.
TEST_P(FundParametersTest, TheFundSettingsOfEachLine) {
    const Installation in = d->desk.installation;
    FundParameters fund;
    QString mensaje;
    ASSERT_TRUE(met_paramfondo(conn(), in, kOp, q("L01"), kMemberId, &fund, &mensaje)) << mensaje.toStdString();
    EXPECT_EQ(fund.prp_usatasafon, q("S"));
    EXPECT_EQ(fund.prp_cctacfondo, q("2-60"));
    EXPECT_EQ(fund.prp_ntasafondo, Decimal::fromString(u"2.5"));
    EXPECT_EQ(fund.prp_dfecinifon, QDate(2025, 1, 1));
    EXPECT_EQ(asked, QStringList{q("line OP1|L01|") + kMemberId});
    // A second loan of the receipt on a line without the fund: its interest is its own.
    ASSERT_TRUE(met_paramfondo(conn(), in, q("OP2"), q("L02"), kMemberId, &fund, &mensaje));
    EXPECT_EQ(fund.prp_usatasafon, q("N"));
    EXPECT_TRUE(fund.prp_cctacfondo.isEmpty());
    EXPECT_FALSE(fund.settings().usatasafon);
    // Without the parameters procedure the settings stay as they are.
    ASSERT_TRUE(met_paramfondo(conn(), in, kOp, q("L01"), kMemberId, &fund, &mensaje));
    ASSERT_TRUE(met_paramfondo(conn(), Installation::fixed(q("023300")), q("OP2"), q("L02"), kMemberId, &fund, &mensaje));
    EXPECT_EQ(fund.prp_usatasafon, q("S"));
    // The parameters saying the fund is not in use refuse the line.
    fundInUse = "N";
    EXPECT_FALSE(met_paramfondo(conn(), in, kOp, q("L01"), kMemberId, &fund, &mensaje));
    EXPECT_EQ(mensaje, q("Se produjo una inconsistencia al cargar los datos del crédito."));
    // A failing line procedure refuses with its own text.
    fundInUse = "S";
    ServerCatalog::instance().addProcedure(kFundLineProcedure, [](const ServerCall&) { return false; });
    EXPECT_FALSE(met_paramfondo(conn(), in, kOp, q("L01"), kMemberId, &fund, &mensaje));
    EXPECT_EQ(mensaje, q("Se produjo una inconsistencia al consultar la bitácora de créditos con fondo solidario"));
}

// At the desk the split is asked for the member and recorded for the payer; from a draft
// both name the guarantor who pays it.
TEST_P(FundParametersTest, TheLoanTransactionRecordsTheFundSplit) {
    TransactionLine desk = deskLoanLine();
    desk.intcorrmor = Decimal(5);
    ASSERT_TRUE(d->post(desk)) << d->mensaje.toStdString();
    ASSERT_EQ(asked.size(), 3) << asked.join(u'\n').toStdString();
    EXPECT_EQ(asked[1], q("split ") + kMemberId + q("|OP1|L01|25.00"));
    EXPECT_TRUE(asked[2].startsWith(q("record OP1|L01|") + kMemberId + u'|')) << asked[2].toStdString();
    EXPECT_TRUE(asked[2].endsWith(u'|' + kReceipt + q("|0001|25.00|14.00|6.00|01|0001|N"))) << asked[2].toStdString();

    asked.clear();
    exec("DELETE FROM crregitran");
    TransactionLine draft = draftLoanLine();
    draft.intereses = Decimal(20);
    draft.cidfiadore = kGuarantor;
    ASSERT_TRUE(d->post(draft)) << d->mensaje.toStdString();
    ASSERT_EQ(asked.size(), 3) << asked.join(u'\n').toStdString();
    EXPECT_EQ(asked[1], q("split ") + kGuarantor + q("|OP1|L01|20.00"));
    EXPECT_TRUE(asked[2].startsWith(q("record OP1|L01|") + kGuarantor + u'|')) << asked[2].toStdString();
}

// No interest, or a line outside the fund: no split; a split without an answer row and
// parameters saying "N" fail the line, leaving the database as it was.
TEST_P(FundParametersTest, FundStepFailuresRollTheLineBack) {
    TransactionLine noInterest = deskLoanLine();
    noInterest.intereses = Decimal();
    ASSERT_TRUE(d->post(noInterest)) << d->mensaje.toStdString();
    EXPECT_EQ(asked.size(), 1);
    exec("DELETE FROM crregitran");
    struct Case {
        const char* inUse;
        bool answers;
        const char* message;
    } cases[] = {
        {"S", false, "Se produjo una inconsistencia al calcular el monto de interés del fondo solidario."},
        {"N", true, "Se produjo una inconsistencia al cargar los datos del crédito."},
    };
    for (const Case& c : cases) {
        fundInUse = c.inUse;
        splitAnswers = c.answers;
        const QString before = testdb::snapshot(conn());
        EXPECT_FALSE(d->post(deskLoanLine()));
        EXPECT_EQ(d->mensaje, q(c.message));
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    // A window on a database without the fund procedures posts the line with no fund step.
    fundInUse = "S";
    asked.clear();
    d->desk.installation = Installation::fixed(q("023300"));
    d->steps.solidarityFund = deskLoanSteps().solidarityFund;
    ASSERT_TRUE(d->post(deskLoanLine())) << d->mensaje.toStdString();
    EXPECT_TRUE(asked.isEmpty());
}

VELNOR_DB_TEST_SUITE(FundParametersTest);

}  // namespace
