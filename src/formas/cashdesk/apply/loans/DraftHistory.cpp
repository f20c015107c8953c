/*
 * Claims a draft in transit for one apply and moves it, with its charges, prepared entry headers
 * and their lines, from the live tables to the history. The move copies everything first and then
 * deletes, comparing the rows removed with the rows copied. No transaction is opened or rolled
 * back here: after a false return the statements already run stand until the caller undoes them,
 * so the caller needs a transaction around the move.
 */
#include "DraftHistory.h"

#include "db/Connection.h"
#include "schema/payroll/PayrollRecords.h"
#include "services/SqlErrors.h"

#include <QStringList>

namespace cashdesk::apply::loans {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

QString notMovedMessage(qint64 nconstrans) {
    return s("El giro en tránsito %1 cambió mientras se aplicaba; no se pudo pasar al histórico.").arg(nconstrans);
}

// The prepared entry headers of the draft, as a condition on cnumasient.
const char* const kHeadersOfDraft = "cnumasient IN (SELECT cnumasient FROM caasientos WHERE nconstrans = ?)";

}  // namespace

QString draftAlreadyAppliedMessage() {
    return s("Uno de los giros en tránsito que se aplicarán ya fue aplicado por otro cajero");
}

// The UPDATE sets the status to itself: it changes no value, but it makes the database lock what
// it writes and tells, in the same statement, whether the draft is still pending and not annulled.
// A separate SELECT would leave a gap between the check and the lock.
bool claimDraft(Connection& c, qint64 nconstrans, QString* mensaje) {
    if (!c.exec(s("UPDATE cagirotran SET cstatustra = cstatustra"
                  " WHERE nconstrans = ? AND cstatustra = 'P' AND cmovianula = 'N'"),
                {nconstrans})) {
        *mensaje = sqlErrorMessage(c);
        return false;
    }
    // A draft that is gone, no longer "P" or annulled matches no row, and the three cases give the
    // same message.
    if (c.rowsAffected() != 1) {
        *mensaje = draftAlreadyAppliedMessage();
        return false;
    }
    return true;
}

bool actualizar_giroshistorico(Connection& c, qint64 nconstrans, const QDateTime& fecha_hora, QString* mensaje) {
    const auto failed = [&] {
        *mensaje = sqlErrorMessage(c);
        return false;
    };

    // 1. The draft, applied now: the history's own column order, the stamp and "A".
    const QStringList draft = schema::columnNames(schema::payroll::draftHistoryColumns());
    // Built in step with the column names, so position n of the SELECT feeds position n of the
    // INSERT. Columns x, dfechaapli, cstatustra become x, ?, 'A'.
    QStringList selected;
    for (const QString& name : draft) {
        if (name == u"dfechaapli")
            selected << s("?");
        else if (name == u"cstatustra")
            selected << s("'A'");
        else
            selected << name;
    }
    // The stamp's placeholder stands in the select list, ahead of the WHERE, so fecha_hora is
    // bound before nconstrans.
    if (!c.exec(s("INSERT INTO cahgirotra (%1) SELECT %2 FROM cagirotran WHERE nconstrans = ?")
                    .arg(draft.join(u", "), selected.join(u", ")),
                {fecha_hora, nconstrans}))
        return failed();
    // The count is that of the last statement, so it is kept before the next one runs.
    const int drafts = c.rowsAffected();
    if (drafts != 1) {
        *mensaje = drafts == 0 ? draftAlreadyAppliedMessage() : notMovedMessage(nconstrans);
        return false;
    }

    // 2-4. Its charges, prepared headers and their lines, in the live shapes.
    const QString charges = schema::columnNames(schema::payroll::draftChargeColumns()).join(u", ");
    const QString headers = schema::columnNames(schema::payroll::draftEntryColumns()).join(u", ");
    const QString lines = schema::columnNames(schema::payroll::draftEntryLineColumns()).join(u", ");
    if (!c.exec(s("INSERT INTO cahgirocar (%1) SELECT %1 FROM cagirocarg WHERE nconstrans = ?").arg(charges), {nconstrans}))
        return failed();
    // Zero is a valid count here and for the headers and lines: a draft without charges copies
    // none, and its delete must then remove none.
    const int chargeRows = c.rowsAffected();
    if (!c.exec(s("INSERT INTO cahasiento (%1) SELECT %1 FROM caasientos WHERE nconstrans = ?").arg(headers), {nconstrans}))
        return failed();
    const int headerRows = c.rowsAffected();
    if (!c.exec(s("INSERT INTO cahdetasie (%1) SELECT %1 FROM cadetasien WHERE %2").arg(lines, s(kHeadersOfDraft)),
                {nconstrans}))
        return failed();
    const int lineRows = c.rowsAffected();

    // 5. The live rows go, each delete removing exactly what was copied.
    const struct {
        QString sql;
        int expected;
    } deletes[] = {
        {s("DELETE FROM cagirotran WHERE nconstrans = ?"), 1},
        {s("DELETE FROM cagirocarg WHERE nconstrans = ?"), chargeRows},
        {s("DELETE FROM cadetasien WHERE %1").arg(s(kHeadersOfDraft)), lineRows},
        {s("DELETE FROM caasientos WHERE nconstrans = ?"), headerRows},
    };
    // The order of the list matters: the entry lines are found through their headers in
    // caasientos, so deleting the headers first would leave the lines unmatched.
    for (const auto& d : deletes) {
        if (!c.exec(d.sql, {nconstrans})) return failed();
        // If 3 charges were copied and 4 are deleted, one appeared in between and would be lost
        // without reaching the history, so the move is refused.
        if (c.rowsAffected() != d.expected) {
            *mensaje = notMovedMessage(nconstrans);
            return false;
        }
    }
    return true;
}

}  // namespace cashdesk::apply::loans
