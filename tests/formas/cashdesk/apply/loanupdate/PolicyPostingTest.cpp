// Client 0044's policy charges through the desk's loan posting: recorded for the loan,
// the line's draft and the receipt; a failure rolls the line back with its message.
#include "formas/cashdesk/apply/loans/LoanPostingFixture.h"

#include "formas/cashdesk/apply/loans/DeskLoanSteps.h"
#include "formas/cashdesk/apply/loanupdate/PolicyCharges.h"

using namespace loanpostingtest;
using namespace cashdesk::apply::loanupdate;

namespace {

class PolicyPostingTest : public LoanPostingTest {
protected:
    void SetUp() override {
        LoanPostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registered << kPolicyPaymentProcedure;
        ServerCatalog::instance().addProcedure(kPolicyPaymentProcedure, [this](const ServerCall& call) {
            QStringList args;
            for (const Value& v : call.args) args << v.toString();
            recorded << args.join(u'|');
            return !fails;
        });
        d->steps.met_actualizarpagocargopoliza = deskLoanSteps().met_actualizarpagocargopoliza;
        d->desk.installation = Installation::fixed(QStringLiteral("004400"), {QStringLiteral("crbipagcar.cnumoperac")});
    }
    QStringList recorded;
    bool fails = false;
};

TEST_P(PolicyPostingTest, ThePolicyChargesOfEachLineAreRecorded) {
    ASSERT_TRUE(d->post(deskLoanLine())) << d->mensaje.toStdString();
    exec("DELETE FROM crregitran");
    ASSERT_TRUE(d->post(draftLoanLine())) << d->mensaje.toStdString();
    EXPECT_EQ(recorded, (QStringList{"OP1|" + kMemberId + "||" + kReceipt, "OP1|" + kMemberId + "|7|" + kReceipt}));
    // A failed record fails the line, leaving the database as it was.
    exec("DELETE FROM crregitran");
    fails = true;
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(d->post(deskLoanLine()));
    EXPECT_EQ(d->mensaje, policyPaymentFailedMessage());
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

VELNOR_DB_TEST_SUITE(PolicyPostingTest);

}  // namespace
