/*
 * Screens and posts lines on term-savings instances by way of two installed procedures, one that
 * reads an instance's status row and one that records the deposit. The check goes through the
 * lines and answers the first refusal as text, writing nothing. The posting goes through them
 * again, reads each status afresh and deposits only where it is "I". Both share the status read
 * and pass over products that are not term savings. The check is meant to run before the receipt's
 * transaction and the posting inside it.
 */
#include "TermSavings.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Installation.h"
#include "services/ProductSwitches.h"
#include "services/SqlErrors.h"

namespace cashdesk::apply::products {

namespace {

// The status row of the instance; false with the text in *error when the call failed.
bool statusRow(Connection& c, const TermLine& l, Cursor* out, QString* error) {
    // The call's own text is preferred; the connection's last SQL error stands in when the call
    // left none.
    QString why;
    if (ServerCatalog::instance().call(c, QString::fromLatin1(kTermSavingsRow), {l.product, l.instance, l.member}, out, &why))
        return true;
    *error = why.isEmpty() ? sqlErrorMessage(c) : why;
    return false;
}

}  // namespace

QString termAmount(const Decimal& amount) {
    const QString digits = amount.rounded(2).toString(2);
    // The sign is taken off before grouping so that it is not counted as a digit: -123456.00
    // becomes -123,456.00, not -,123,456.00.
    const bool negative = digits.startsWith(u'-');
    QString whole = digits.section(u'.', 0, 0);
    if (negative) whole.remove(0, 1);
    const QString cents = digits.section(u'.', 1, 1);
    QString grouped;
    for (int i = 0; i < whole.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three. For
        // 1234567.50 the whole part has 7 digits, so commas fall before indexes 1 and 4:
        // 1,234,567.50.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += u',';
        grouped += whole[i];
    }
    // Padding only widens: 1,234,567.50 has 12 characters and gains one space, while an amount
    // longer than 13 is kept whole.
    return ((negative ? QStringLiteral("-") : QString()) + grouped + u'.' + cents).rightJustified(13, u' ');
}

QString termDepositRefusal(Connection& c, const Installation& in, const std::vector<TermLine>& lines,
                           const QString& currencyName, bool deposit, bool* failed) {
    *failed = false;
    if (!in.hasProcedure(QString::fromLatin1(kTermSavingsRow))) return {};
    for (const TermLine& l : lines) {
        if (!fnc_esahorroaplazo(c, l.product)) continue;
        Cursor row;
        QString error;
        // The status is read for withdrawals too, so a failed read stops either movement.
        if (!statusRow(c, l, &row, &error)) {
            *failed = true;
            return error;
        }
        // An instance without a status row passes, and a withdrawal meets no further check.
        if (row.isEmpty() || !deposit) continue;
        const Value held = c.scalar(QStringLiteral("SELECT nmtoprinci FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ?"
                                                   " AND cnumdeducc = ?"),
                                    {l.member, l.product, l.instance});
        // A missing instance or a null balance counts as zero, which lets a first deposit through
        // the "I" check below.
        const Decimal principal = held.isNull() ? Decimal(0) : held.toDecimal();
        const QString status = row.value(0, "cstatusaho").toString().trimmed();
        const QString tail = u' ' + currencyName.trimmed() + QStringLiteral(". Por favor, corrija los datos e intente nuevamente.");
        if (status == u"I") {
            if (principal > Decimal(0))
                return QStringLiteral("No puede realizarse el depósito. El ahorro a plazo tiene un saldo de")
                       + termAmount(principal) + tail;
            const Decimal agreed = row.value(0, "nmontoahop").toDecimal();
            // Both sides are rounded to cents before comparing: with 5000.00 agreed, 5000.00
            // passes and 4999.99 or 5000.01 is refused.
            if (l.amount.rounded(2) != agreed.rounded(2))
                return QStringLiteral("El monto de la transacción debe ser igual al monto definido\nal asignar el ahorro a plazo ")
                       + termAmount(agreed) + tail;
        } else if (status == u"D") {
            return QStringLiteral("El depósito al ahorro a plazo ya fue aplicado, no se permiten\nmás depósitos para este producto.");
        } else {
            return QStringLiteral("El estatus del ahorro a plazo debe ser impreso, por favor \nemita el contrato del ahorro a plazo"
                                  " para poder registrar movimientos al producto. ");
        }
    }
    return {};
}

bool met_actualizar_ahorroaplazo(Connection& c, const Installation& in, const std::vector<TermLine>& lines, QString* error) {
    const bool canRead = in.hasProcedure(QString::fromLatin1(kTermSavingsRow));
    const bool canDeposit = in.hasProcedure(QString::fromLatin1(kTermSavingsDeposit));
    // Without either procedure no line does anything.
    if (!canRead && !canDeposit) return true;
    // The loop stops at the first failure. Deposits already made for earlier lines are not undone
    // here; that is left to the caller's transaction.
    for (const TermLine& l : lines) {
        // The product is looked up only when the line does not already carry the answer.
        if (!(l.termSavings ? *l.termSavings : fnc_esahorroaplazo(c, l.product))) continue;
        QString status;
        if (canRead) {
            Cursor row;
            if (!statusRow(c, l, &row, error)) return false;
            if (!row.isEmpty()) status = row.value(0, "cstatusaho").toString().trimmed();
        }
        // The status stays empty when the reading procedure is not installed or gave no row, so a
        // deposit needs both procedures and an "I".
        if (status != u"I" || !canDeposit) continue;
        QString why;
        if (!ServerCatalog::instance().call(c, QString::fromLatin1(kTermSavingsDeposit),
                                            {l.product, l.instance, l.amount.rounded(2), l.member, QStringLiteral("D")},
                                            nullptr, &why)) {
            *error = why.isEmpty() ? sqlErrorMessage(c) : why;
            return false;
        }
    }
    return true;
}

}  // namespace cashdesk::apply::products
