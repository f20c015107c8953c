/*
 * Turns an old cheque's ledger lines into one journal entry per document and refuses the entry
 * unless it balances to the cent. write() gets each line's rate and foreign flag from factor(),
 * converts the amount, picks the side and stores the entry under a number drawn from the type's
 * counter. Entries can stay buffered in the writer and the counter is settled only by flush(), so
 * flush() has to follow the last write() and come before the commit. A failure returns false with
 * its text in *error and undoes nothing, which leaves the rollback to the caller.
 */
#include "RenumberEntry.h"

#include "db/Connection.h"
#include "formas/accounting/entries/ExchangeDifference.h"
#include "services/SqlErrors.h"

namespace renumbering {

// The rate is rounded before any test, so the line stores exactly the rate its amount was
// multiplied by.
bool RenumberEntries::factor(const OldLine& l, Decimal* f, bool* foreign, QString* error) {
    *f = l.ntipocambi.rounded(2);
    *foreign = m_currency != m_local;
    // Each ledger account is read once and then served from m_ledgerCurrency. An account with no
    // row in cocatalogo is kept as blank, which counts as foreign against any non-blank local
    // currency.
    if (m_in.isClient({"0020"})) {
        auto it = m_ledgerCurrency.constFind(l.ccuentacon);
        if (it == m_ledgerCurrency.constEnd()) {
            Cursor read;
            if (!m_c.exec(QStringLiteral("SELECT ccodmoneda FROM cocatalogo WHERE ccuentacon = ?"), {l.ccuentacon}, &read)) {
                *error = QStringLiteral("Problema al seleccionar el tipo de moneda de la cuenta\n") + sqlErrorMessage(m_c);
                return false;
            }
            it = m_ledgerCurrency.insert(l.ccuentacon, read.isEmpty() ? QString() : read.value(0, 0).toString().trimmed());
        }
        *foreign = *it != m_local;
        // A local ledger account takes rate 1 whatever the old line carried, even a negative rate,
        // because this comes before the check below.
        if (!*foreign) *f = Decimal(1);
    }
    // A negative rate is an error code, not a rate. Zero passes, and write() then leaves the
    // amount unconverted.
    if (*f < Decimal()) {
        *error = QStringLiteral("Se produjo una inconsistencia al seleccionar el tipo de cambio.");
        if (*f == Decimal(-2)) *error += QStringLiteral(" No se ha definido el tipo de cambio.");
        return false;
    }
    return true;
}

bool RenumberEntries::write(const QString& account, const QString& documentType, qint64 number, qint64 oldNumber,
                            const std::vector<OldLine>& lines, const QString& user, const QDateTime& when, QString* entry,
                            QString* error) {
    if (m_type.isEmpty()) {
        *error = QStringLiteral("No se pudo determinar el tipo de asiento para el documento");
        return false;
    }
    // The counter starts with the first entry and later calls continue it, so the numbers of one
    // run follow each other.
    if (!m_numbers.started() && !m_numbers.start(m_c, m_type, error)) {
        *error = QStringLiteral("Se produjo una inconsistencia al seleccionar los parámetros de la cuenta bancaria\n") + *error;
        return false;
    }
    const bool cheque = documentType == u"CKS";
    const QString reference = documentType + u'-' + QString::number(number);
    NewEntry e;
    e.ctipasient = m_type;
    e.description = cheque ? QStringLiteral("Asiento Generado por renumeración del cheque: ") + QString::number(number)
                           : QStringLiteral("Asiento de anulación del cheque ") + QString::number(oldNumber) + QStringLiteral(" de la Cuenta ") +
                                 account;
    e.secondDescription = QStringLiteral(" ");
    e.dfechaasie = e.dfechacrea = when;
    e.cusuariosi = user;
    for (const OldLine& l : lines) {
        Decimal f;
        bool foreign = false;
        if (!factor(l, &f, &foreign, error)) return false;
        EntryLine el;
        el.ccuentacon = l.ccuentacon;
        el.cdetalleli = l.cdetalleli;
        el.ntipocambi = f;
        el.ccodcentro = l.ccodcentro;
        el.cdocurefer = reference;
        const bool credit = l.ctipomovim == u"CR";
        // An old "CR" line stays "CR" for "CKS" and becomes "DB" for "CKA"; a side other than "CR"
        // is taken as a debit.
        el.ctipomovim = (cheque ? credit : !credit) ? QStringLiteral("CR") : QStringLiteral("DB");
        // A foreign line is converted at any rate above 0, below 1 too.
        const bool convert = f > Decimal(1) || (foreign && f > Decimal());
        // 100.00 at 0.85 gives 85.00 on a foreign line but stays 100.00 on a local one; at 2.50 it
        // gives 250.00 on both.
        el.nmontomovi = (convert ? l.nmontomovi * f : l.nmontomovi).rounded(2);
        e.lines.push_back(el);
    }
    // Drawn only after every line has passed factor(), so a bad rate uses up no number.
    const QString drawn = m_numbers.next();
    // Kept for one batch before the commit, unless an installed exchange routine reads the
    // entry's lines as soon as they are written.
    const bool routine = exchangedifference::hasRoutine();
    const JournalEntryWriter::Result w = routine ? m_writer.sendUnder(e, drawn) : m_writer.bufferUnder(e, drawn);
    if (!w.ok) {
        *error = QStringLiteral("Se produjo una inconsistencia al ingresar el asiento contable\n") + w.message;
        return false;
    }
    QString why;
    if (!exchangedifference::prgasiecamb(m_c, {m_currency, m_type, drawn, reference}, &why)) {
        *error = why + QStringLiteral("\nNo fue posible incluir el detalle contable del diferencial cambiario.");
        return false;
    }
    // Lines converted one by one can leave the entry off by cents.
    const Value off = routine ? m_c.scalar(QStringLiteral("SELECT SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE -nmontomovi END)"
                                                          " FROM codesgnoapli WHERE ctipasient = ? AND cnumasient = ?"),
                                           {m_type, drawn})
                              : Value(JournalEntryWriter::balance(e.lines));
    if (off.isNull() && !m_c.lastError().isEmpty()) {
        *error = QStringLiteral("Se produjo una inconsistencia al ingresar el detalle del asiento\n") + sqlErrorMessage(m_c);
        return false;
    }
    // Rounding line by line can break the balance: at 1.30, two debits of 0.01 give 0.01 each
    // while their credit of 0.02 gives 0.03, and the entry is refused for 0.01.
    if (!off.toDecimal().rounded(2).isZero()) {
        *error = QStringLiteral("El asiento %1 %2 del documento %3 no queda balanceado (diferencia %4) tras convertir sus líneas al"
                                " tipo de cambio; no se renumeró ningún cheque.")
                     .arg(m_type, drawn, reference, off.toDecimal().rounded(2).toString(2));
        return false;
    }
    *entry = drawn;
    return true;
}

bool RenumberEntries::flush(QString* error) {
    if (const JournalEntryWriter::Result w = m_writer.flushUnder(); !w.ok) {
        *error = QStringLiteral("Se produjo una inconsistencia al ingresar el asiento contable\n") + w.message;
        return false;
    }
    if (m_numbers.finish(m_c, error)) return true;
    *error = QStringLiteral("Se produjo una inconsistencia al actualizar el consecutivo del tipo de asiento\n") + *error;
    return false;
}

}  // namespace renumbering
