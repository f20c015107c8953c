#pragma once
// The split of a product line's amount at the cashier window (distribuir_monto_aboprod):
// for a deposit the admission fee, the charges levied on the quota and the principal; for
// a withdrawal or an exchange the interest, the principal and the overdraft in force. The
// split goes into LineAmounts, with the instance's resulting balances, which the line
// capture copies into the line. It shows its own messages and writes nothing.
#include "ProductQuotaCharges.h"

#include "core/Decimal.h"
#include "formas/cashdesk/amounts/LineAmounts.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace cashdesk::lists {

// The product line being captured and what the window holds for it.
struct ProductLine {
    QString memberId;
    QString product;    // the product list's second column
    QString instance;   // the chosen instance number
    window::MovementKind movement = window::MovementKind::Deposit;
    QString cretirinte;   // the cash parameter: "I" interest first, "P" principal first, "N" no interest
    QDate workingDate;    // vpbdfechahoy
};

// What the split reads of the instance, its product and its overdraft.
struct InstanceValues {
    Decimal fee;          // F: the product's admission fee, 0 when the instance paid it
    bool feeCharged = false;   // the product charges an admission fee (cmancutadm "S")
    bool feePaid = false;      // cpagocuota "S"
    Decimal principal;    // B
    Decimal interest;     // R
    Decimal overdraft;    // O: 0 without an overdraft row
    QDate overdraftLimit; // L: none without an overdraft row
    // O': the allowance counts up to and including its limit date.
    Decimal overdraftInForce(const QDate& workingDate) const;
};

class ProductSplit {
public:
    ProductSplit(Connection& c, ProductLine line);

    ProductLine line;
    LineAmounts amounts;
    // The amount the split put into the line's amount field (the unpaid fee), if any.
    std::optional<Decimal> amountField;
    ProductQuotaCharges charges;

    // True when the split is done, false when the amount is refused (or a read failed);
    // after false the amounts are not to be used.
    bool distribuir_monto_aboprod(Decimal amount);

    static QString admissionFeeMessage();
    static QString exceedsBalanceMessage();

private:
    bool readInstance(InstanceValues& v);
    bool splitWithdrawal(Decimal x, const InstanceValues& v);
    Connection& m_c;
};

}  // namespace cashdesk::lists
