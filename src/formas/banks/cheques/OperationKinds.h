#pragma once
// What a bank document's operation number (cnumoperac) names: its first characters say
// which operation the document pays, and so which records point at the document. The
// application of requests, the cheque issue and the renumbering read the same table.
#include <QString>

namespace cheques {

enum class OperationKind {
    None,                    // empty: no operation behind the document
    ProductMovements,        // "P-", "T-"
    MemberLiquidation,       // "L-" + the liquidation's consecutive (product movements too)
    EmployeeLiquidation,     // "R-"
    Benefit,                 // "B-" + beneficiary + "-" + payment consecutive
    Credit,                  // "C-" + credit id
    LoanNotes,               // "N-"
    TemporaryInvestment,     // "IT-"
    InvestmentDisbursement,  // "IF-"
    CertificateLiquidation,  // "CERT-L"
    CertificateDiscount,     // "CERT-D"
    Discount,                // "DESC" + separator + kind letter + key
    Loan,                    // anything else: the loan's own operation number
};

struct OperationPrefix {
    const char* prefix;
    OperationKind kind;
};

// The prefixes in the order they are tried.
const OperationPrefix* operationPrefixes(int* count);

// The kind of a trimmed or untrimmed operation number.
OperationKind operationKind(const QString& operation);

// The part of a "CERT-L" or "CERT-D" number that names the liquidation or discount: what
// follows the six-character prefix, a leading "-" dropped, trimmed; empty names none.
QString certificateKey(const QString& operation);

// A discount number: the kind letter (character 6) and the key (characters 7 to 16,
// trimmed).
struct DiscountKey {
    QChar kind;
    QString key;
};
DiscountKey discountKey(const QString& operation);

}  // namespace cheques
