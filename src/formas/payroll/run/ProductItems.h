#pragma once
// The product items of one member (calculeproductos): one item in transit for each of the
// member's savings-product instances due at the run's cut-off, in the order of the
// products' priorities, with its quota (an amount, or the percentage of salary itself),
// the admission fee while unpaid and the product's charges on the quota, each charge a
// row of its own. Every item written goes into state.curupdprod for the instances' amounts
// in transit. A read that fails (the instances, kept items, the charges) fails the
// employer with its text.
#include "PayrollRunState.h"
#include "core/Decimal.h"

class Connection;

namespace payroll::run {

// The member is the current row of `members`. False after state.fail(...).
bool calculeproductos(Connection& c, PayrollRunState& s, const Cursor& members);

// One charge of a product on an instance: base "P" the principal, "I" the interest
// balance, "C" the quota; a percentage (cutilporce "S") of that base, else the fixed
// amount (cutilmonto "S"), else 0; unrounded.
struct ProductCharge {
    QString base;
    bool percentage = false, fixed = false;
    Decimal percent, amount;
};
Decimal productChargeAmount(const ProductCharge& charge, const Decimal& principal, const Decimal& interest,
                            const Decimal& quota);

}  // namespace payroll::run
