// The thirteenth migration of the cash area: what a desk's closing keeps in the balance
// history beside the closing's date and its cash and documents balances. The period it
// closed (its opening balance and first day), the user who closed it, and the cash
// count: whether one was recorded, the amount counted and the difference from the cash
// balance. Rows written before keep no count and a zero opening.
#include "CashRecords.h"

namespace schema::cash {

std::vector<Step> deskClosingSteps() {
    const auto s = [](const char* name) { return QString::fromLatin1(name); };
    return {
        addColumns(s("cahsaldoca"),
                   {amount(s("nsaldoinic")), timestamp(s("dfechainic")), text(s("ccodigousu"), 20), flag(s("carqueada")),
                    amount(s("nmontoarq")), amount(s("ndiferenc"))}),
    };
}

}  // namespace schema::cash
