// The twelfth migration of the cash area: the payment types of credits (catipoabon), which
// no screen keeps, so that a new installation can take a loan payment at the desk. Every
// behaviour tied to a code reads its number; the name, the sign and who may use it are
// the installation's to change. A code already there keeps its row.
#include "CashRecords.h"

namespace schema::cash {

namespace {

struct PaymentType {
    const char* code;
    const char* name;
    const char* user;      // cquienutil: "C" offered to the cashier
    const char* sign;      // ccodoperad: "+" deposit, "-" withdrawal
    const char* arrears;   // cconatraso: "S" also for members with loans in arrears
};

// The codes the system handles by number and the concept lists that name one.
const PaymentType kTypes[] = {
    {"0001", "Abono normal", "C", "+", "S"},
    {"0006", "Cancelación del crédito", "C", "+", "S"},
    {"0009", "Anulación de planillas", "N", "+", "N"},
    {"0010", "Desembolso", "N", "-", "N"},
    {"0012", "Nota de débito", "N", "+", "N"},
    {"0015", "Anulación de abono", "N", "-", "N"},
    {"0016", "Anulación de retiro", "N", "+", "N"},
    {"0017", "Devolución de intereses", "N", "-", "N"},
};

}  // namespace

std::vector<Step> paymentTypeSteps() {
    return {Step([](Connection& c, QString* error) {
        for (const PaymentType& t : kTypes)
            if (!c.exec(QStringLiteral("INSERT INTO catipoabon (ccodtipabo, cdetatipab, cquienutil, ccodoperad, cconatraso)"
                                       " VALUES (?, ?, ?, ?, ?) ON CONFLICT (ccodtipabo) DO NOTHING"),
                        {QString::fromLatin1(t.code), QString::fromUtf8(t.name), QString::fromLatin1(t.user),
                         QString::fromLatin1(t.sign), QString::fromLatin1(t.arrears)})) {
                if (error) *error = c.lastError();
                return false;
            }
        return true;
    })};
}

}  // namespace schema::cash
