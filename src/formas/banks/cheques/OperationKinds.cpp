/*
 * Classifies an operation number by its first characters through one table, and cuts the record
 * keys out of certificate and discount numbers by fixed position.
 */
#include "OperationKinds.h"

namespace cheques {

namespace {

// No prefix here begins another ("CERT-L" does not start with "C-"), so the order does not change
// the result.
const OperationPrefix kPrefixes[] = {
    {"P-", OperationKind::ProductMovements},
    {"T-", OperationKind::ProductMovements},
    {"L-", OperationKind::MemberLiquidation},
    {"R-", OperationKind::EmployeeLiquidation},
    {"B-", OperationKind::Benefit},
    {"C-", OperationKind::Credit},
    {"N-", OperationKind::LoanNotes},
    {"IT-", OperationKind::TemporaryInvestment},
    {"IF-", OperationKind::InvestmentDisbursement},
    {"CERT-L", OperationKind::CertificateLiquidation},
    {"CERT-D", OperationKind::CertificateDiscount},
    {"DESC", OperationKind::Discount},
};

}  // namespace

const OperationPrefix* operationPrefixes(int* count) {
    if (count) *count = int(std::size(kPrefixes));
    return kPrefixes;
}

OperationKind operationKind(const QString& operation) {
    const QString op = operation.trimmed();
    if (op.isEmpty()) return OperationKind::None;
    for (const OperationPrefix& p : kPrefixes)
        if (op.startsWith(QLatin1String(p.prefix))) return p.kind;
    return OperationKind::Loan;
}

QString certificateKey(const QString& operation) {
    QString rest = operation.trimmed().mid(6);
    // "CERT-L-45" and "CERT-L45" both give "45".
    if (rest.startsWith(u'-')) rest.remove(0, 1);
    return rest.trimmed();
}

DiscountKey discountKey(const QString& operation) {
    const QString op = operation.trimmed();
    // "DESC-P123" gives kind 'P' and key "123"; five characters or fewer give a null kind and an
    // empty key.
    return {op.size() > 5 ? op.at(5) : QChar(), op.mid(6, 10).trimmed()};
}

}  // namespace cheques
