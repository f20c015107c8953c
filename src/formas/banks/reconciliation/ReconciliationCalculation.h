#pragma once
// The reconciliation calculation of one bank account at its reconciliation month: the
// statement lines matched against the applied documents (MatchRule), the items that stay
// outstanding on either side (the work set cuent_0191, with origin codes and order keys),
// the amount differences without adjustment, the month-end book and bank balances, and
// the reconciled balances with their difference.
//
// The preliminary match marks are emptied, the items read and the marks set again inside
// one short transaction that locks the account's row first, so two calculations of one
// account run one after the other and each sees only its own marks. Inside a caller's
// transaction (the close's printout) the calculation runs in it and locks nothing more.
// A month-end figure that cannot be read leaves the result incomplete: its balances are
// 0.00 and nothing downstream may use it.
#include "ReconciliationRules.h"

#include "core/Decimal.h"
#include "db/Cursor.h"
#include "db/SqlFilter.h"
#include "formas/banks/documents/BankDocument.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class Connection;

namespace reconciliation {

// The public values the printout, its layout and the close read.
struct ReportVariables {
    int proceso = 0;
    bool vpbl_historico = false;
    QString vpbc_titulo, vpbn_nommes, vpbc_nomano, vpbc_cuenta, vpbc_fecha;
    Decimal dep_no_empres, ncr_banco, ndb_banco, cks_bancos;       // BMADEP, BMANCR, BMENDB, BMECKS
    Decimal dep_no_bancos, ncr_empres, ndb_empres, cks_no_bancos;  // EMADEP, EMANCR, EMENDB, EMECKS
    Decimal diferencias;
    QString vpbn_meses;
    Decimal vpbc_libros, vpbc_saldo;
    QString vpbc_moneda, vpbc_signo;
};

struct CalculationInput {
    QString bank;                // ccodibanca
    QString account;             // cctabancar; empty: none chosen
    Month month;                 // the account's month and the year in the year box
    QString title;               // vpbc_detaaplica
    QDate workingDate;
    int proceso = 0;             // 1 close, 0 review
    // The printout's bank items carry the line's description (its first 40 characters)
    // as beneficiary.
    bool describeBankItems = false;
    // The description's leading blanks removed before it is cut (one installation's rule).
    bool trimDescriptionBlanks = false;
    // The book items' beneficiary cut to this many characters (0: as stored).
    int beneficiaryWidth = 0;
    // The report takes the reconciled balances as summed, without rounding.
    bool roundBalances = true;
};

struct ReconciliationResult {
    enum class Outcome {
        Done,
        NoAccount,     // "Debe seleccionar una Cuenta Bancaria"
        NotSetUp,      // month 0: nothing computed or written
        MarksFailed,   // emptying the marks failed: nothing else ran
        ReadFailed,    // an item read failed
        Incomplete,    // the account's row or a month-end sum could not be read
    };
    Outcome outcome = Outcome::NoAccount;
    bankdocs::Message message;   // empty when there is nothing to show
    Cursor cuent_0191;
    ReportVariables vars;
    Decimal reconciledBooks, reconciledBank, difference;
    bool complete() const { return outcome == Outcome::Done; }
};

class ReconciliationCalculation {
public:
    explicit ReconciliationCalculation(Connection& c) : m_c(c) {}
    ReconciliationResult calculate(const CalculationInput& in);
    // The columns of cuent_0191.
    static QStringList itemColumns();
    // The bank items (open, unequalised lines of the account under alias l that match no
    // document), `after` the next month's first instant: a condition with its values.
    static SqlFilter bankItems(const QString& account, const QDateTime& after);
    // The book items (documents of the account under alias d), likewise.
    static SqlFilter bookItems(const QString& account, const QDateTime& after);
    // The month-end book and bank balances with the currency, read afresh into `v`;
    // false when the account's row or a sum cannot be read (`v` is then unchanged).
    bool monthEndBalances(const CalculationInput& in, ReportVariables& v);

private:
    bool readItems(const CalculationInput& in, ReconciliationResult& r);
    void readDifferences(const CalculationInput& in, ReconciliationResult& r);
    bool readBalances(const CalculationInput& in, ReconciliationResult& r);
    Connection& m_c;
};

}  // namespace reconciliation
