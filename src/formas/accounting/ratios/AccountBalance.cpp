/*
 * Turns one row of the ledger into the figures an indicator shows. readAccount fills an
 * AccountRow, and figures derives three amounts from it, using balance for the total and
 * sideOfKind for the sign. Nothing is cached, so each call to readAccount queries again.
 */
#include "AccountBalance.h"

#include "core/Text.h"
#include "db/Connection.h"
#include "db/Cursor.h"

namespace finanalysis {

Decimal balance(const AccountRow& a, Side side) {
    const Decimal debit = a.debitBefore + a.debitMonth;
    const Decimal credit = a.creditBefore + a.creditMonth;
    return side == Side::Debit ? debit - credit : credit - debit;
}

// Every letter other than A and G falls on the credit side, including the blank kind of an account
// without a range code.
Side sideOfKind(QChar kind) { return kind == u'A' || kind == u'G' ? Side::Debit : Side::Credit; }

// With kind I, 100 debit and 400 credit before, 20 debit and 70 credit in the month, the debit
// balance is 120 - 470 = -350, so the sign -1 gives 350 accumulated, 50 current and 300 previous.
Figures figures(const AccountRow& a, QChar kind) {
    const Decimal sign = sideOfKind(kind) == Side::Debit ? Decimal(1) : Decimal(-1);
    return {balance(a, Side::Debit) * sign, (a.debitMonth - a.creditMonth) * sign,
            (a.debitBefore - a.creditBefore) * sign};
}

AccountRead readAccount(Connection& c, const QString& code, AccountRow* out) {
    Cursor row;
    if (!c.exec(QStringLiteral("SELECT ccuentacon, crangocont, cdescripci, ndebmesant, ncremesant, nmtodebito, nmtocredit"
                               " FROM cocatalogo WHERE ccuentacon = ?"),
                {text::rtrim(code)}, &row))
        return AccountRead::Failed;
    if (row.isEmpty()) return AccountRead::Missing;
    // A null out serves to ask only whether the account exists; out is left untouched unless the
    // result is Found.
    if (out) {
        out->code = row.value(0, QStringLiteral("ccuentacon")).toString();
        out->range = row.value(0, QStringLiteral("crangocont")).toString();
        out->description = row.value(0, QStringLiteral("cdescripci")).toString();
        out->debitBefore = row.value(0, QStringLiteral("ndebmesant")).toDecimal();
        out->creditBefore = row.value(0, QStringLiteral("ncremesant")).toDecimal();
        out->debitMonth = row.value(0, QStringLiteral("nmtodebito")).toDecimal();
        out->creditMonth = row.value(0, QStringLiteral("nmtocredit")).toDecimal();
    }
    return AccountRead::Found;
}

}  // namespace finanalysis
