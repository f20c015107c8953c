#pragma once
// The grouped reads of the item steps: what the steps would otherwise read once per
// member or per loan, read once for the members being visited (an employer's, or the one
// member of a step called alone) and kept in maps. They read only what the visits do not
// change; what a visit may change (a share, an item of the operation) is still read when
// needed, after the run's kept items are written.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <utility>

namespace payroll::run {

struct PayrollRunState;

class MemberReads {
public:
    // The members of the employer and payroll type of the state, or one member.
    static MemberReads ofEmployer(const PayrollRunState& s);
    static MemberReads ofMember(const QString& member);

    // "<column> IN (...)" or "<column> = ?" for the members read; its parameters.
    QString members(const QString& column) const { return column + m_clause; }
    const Params& memberParams() const { return m_params; }

    // The rows [first, end) of a cursor ordered by member that belong to `member`.
    using Rows = std::pair<int, int>;
    static QHash<QString, Rows> rowsByMember(const Cursor& c, const QString& column);
    static Rows rowsOf(const QHash<QString, Rows>& index, const QString& member) { return index.value(member, {0, 0}); }

    // The loan items' reads.
    struct OperationItems {    // a member's items of one of its loans
        qint64 otherOrigin = 0;   // of this cut-off, neither "T" nor "P"
        Decimal transitT, transitP;   // amortisation in transit ("T") and pending ("P")
        qint64 pending = 0;       // pending ones of the member
        QDate earlier;            // the latest cut-off before this one, of the type, not "U"
    };
    struct OperationCounts {   // the items of a loan, whoever the member
        qint64 pendingApplying = 0;  // "P" with caplicareg "S"
        qint64 appliedPaid = 0;      // "A" with nothing left
    };
    bool loansRead = false;
    Cursor loans;
    QHash<QString, Rows> loanRows;
    QHash<QString, OperationItems> operationItems;  // by member + "|" + operation
    QHash<QString, OperationCounts> operationCounts;  // by operation
    QHash<QString, Cursor> periodCharges;  // fun_cargosperiodo's rows by operation
    QSet<QString> guarantors;         // members who pay shares of other members' loans
    QSet<QString> revolvingMembers;   // members with a revolving loan without balance

    // The product items' reads.
    bool productsRead = false;
    Cursor instances;
    QHash<QString, Rows> instanceRows;
    bool chargesRead = false;
    QHash<QString, Cursor> productCharges;   // the charges on the quota of a product
    QHash<QString, Value> exceptions;        // by member + "|" + product + "|" + charge

private:
    QString m_clause;
    Params m_params;
};

}  // namespace payroll::run
