// What the apply settles of a receipt's loan lines before its transaction: the credit
// line's switches are read only for lines whose term question can turn on them.
#include "formas/cashdesk/apply/loans/LoanLineFacts.h"

#include "formas/cashdesk/apply/loanupdate/LoanUpdateChoice.h"

#include <gtest/gtest.h>

namespace {

namespace apply = cashdesk::apply;
namespace window = cashdesk::window;
namespace loanupdate = cashdesk::apply::loanupdate;

QString q(const char* text) { return QString::fromUtf8(text); }

// Wherever the switches are left unread, the question is the same whatever they hold:
// every payment type, installation and capture of the question's rules, against every
// value of both switches.
TEST(LoanLineFactsTest, SwitchesLeftUnreadOnlyWhereTheQuestionIgnoresThem) {
    const char* const clients[] = {"000100", "002000", "022000", "046200"};
    const char* const types[] = {"0001", "0002", "0003", "0004", "0006"};
    const char* const switches[] = {"S", "N", ""};
    int unread = 0, read = 0;
    for (const char* client : clients)
        for (const char* type : types)
            for (const bool deposit : {true, false})
                for (const int instalment : {0, 90})
                    for (const qint64 term : {qint64(0), qint64(9)})
                        for (const bool accrued : {false, true}) {
                            const Installation in = Installation::fixed(q(client), {q("crparamexe.ccodigolin")});
                            window::TransactionLine line;
                            line.ccodtipabo = q(type);
                            line.ncuotapres = Decimal(instalment);
                            line.nplazopres = term;
                            loanupdate::UpdateLine choice;
                            choice.ncuotapres = line.ncuotapres;
                            choice.nplazopres = line.nplazopres;
                            loanupdate::TermFacts f;
                            f.paymentType = line.ccodtipabo;
                            f.newInstalment = loanupdate::hasNewInstalment(choice);
                            f.termAtCapture = term > 0;
                            f.deposit = deposit;
                            f.vpbc_cautmodicp = q("S");
                            f.accruedInterest = accrued;
                            f.earliestItemInterest = Decimal(101);
                            f.amount = Decimal(100);
                            if (apply::loans::termQuestionReadsLine(in, deposit, line)) {
                                ++read;
                                continue;
                            }
                            ++unread;
                            std::optional<loanupdate::TermQuestion> first;
                            for (const char* prog : switches)
                                for (const char* crec : switches) {
                                    f.ccuotaprog = q(prog);
                                    f.ccuotacrec = q(crec);
                                    const loanupdate::TermQuestion got = loanupdate::termQuestion(in, f);
                                    if (!first) first = got;
                                    const std::string where = std::string(client) + " " + type + " " + prog + "/" + crec;
                                    EXPECT_EQ(got.ask, first->ask) << where;
                                    EXPECT_EQ(got.spared, first->spared) << where;
                                    EXPECT_EQ(got.text, first->text) << where;
                                }
                        }
    // The rule spares the common payment and still reads where the switches count.
    EXPECT_GT(unread, 0);
    EXPECT_GT(read, 0);
    window::TransactionLine plain;
    plain.ccodtipabo = q("0001");
    EXPECT_FALSE(apply::loans::termQuestionReadsLine(Installation::fixed(q("000100")), true, plain));
    plain.ccodtipabo = q("0002");
    EXPECT_TRUE(apply::loans::termQuestionReadsLine(Installation::fixed(q("000100")), true, plain));
}

}  // namespace
