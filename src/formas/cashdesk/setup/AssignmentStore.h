#pragma once
// The assignments the cash-desk set-up keeps as pairs (holder, item): the cashiers,
// products and credit lines of a desk, and a cashier's payment types, concepts, movement
// types and employers. Loading gives the items available to the holder and those assigned
// to it; saving replaces the holder's rows by a new list in one transaction (a re-check
// of the caller's first, every statement checked, the audit line with them), so a failure
// leaves the stored rows as they were.
#include "db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace cashdesk {

struct AssignmentItem {
    QString code;
    QString description;
};

struct AssignmentSpec {
    QString table;          // the pairs
    QString holderColumn;   // ccodigocaj or ccodusuaca
    QString itemColumn;
    // (code, description, existe "S"/"N") of the available and the assigned items; every
    // '?' is the holder's code.
    QString loadSql;
};

// The desk's pages and the cashier's pages, by table.
AssignmentSpec deskCashiers();
AssignmentSpec deskProducts();
AssignmentSpec deskLines();
AssignmentSpec cashierPaymentTypes();
AssignmentSpec cashierCreditConcepts();
AssignmentSpec cashierExtraordinaryConcepts();
AssignmentSpec cashierMovementTypes();
AssignmentSpec cashierEmployers();

class AssignmentStore {
public:
    explicit AssignmentStore(Connection& c) : m_c(c) {}

    // False with the server's text in error() when the read failed.
    bool load(const AssignmentSpec& spec, const QString& holder, QList<AssignmentItem>* available,
              QList<AssignmentItem>* assigned);
    // Replaces the holder's rows by `codes`, in their order, and writes the audit line
    // "Actualiza datos" (action "2") of `screen`. `recheck` runs first inside the
    // transaction: a non-empty answer refuses the save with that text.
    bool save(const AssignmentSpec& spec, const QString& holder, const QStringList& codes, const QString& screen,
              const std::function<QString(Connection&)>& recheck = {});

    // Why the last call failed: the server's text (through sqlErrorMessage) or the
    // re-check's refusal.
    const QString& error() const { return m_error; }

private:
    bool fail();
    Connection& m_c;
    QString m_error;
};

}  // namespace cashdesk
