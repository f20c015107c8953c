/*
 * Hands out a run's cheque and entry numbers from memory. For both classes, start reads the
 * counter and the numbers already used from it upwards, next skips those, and finish stores the
 * number after the last one drawn. Call start before the first next, and finish after the last, in
 * the same transaction.
 */
#include "RunNumbers.h"

#include "db/Connection.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "services/BankCounters.h"
#include "services/SqlErrors.h"

namespace runs {

namespace {

bool failWith(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

// Takes no lock itself: the caller must already hold the account's row, as runOnce does through
// bankbalance::claim, or two runs could read the same counter. A null counter starts at 0.
bool ChequeNumbers::start(Connection& c, const QString& account, QString* error, bankcounters::Counter counter) {
    m_account = account.trimmed();
    m_counter = counter;
    const bankcounters::CounterDef& d = bankcounters::definition(counter);
    Cursor read, held;
    if (!c.exec(QStringLiteral("SELECT COALESCE(%1, 0) FROM bactasbanc WHERE cctabancar = ?").arg(QLatin1String(d.column)), {m_account}, &read) ||
        read.isEmpty())
        return failWith(error, QStringLiteral("No se pudo leer el consecutivo de la cuenta bancaria %1.\n%2").arg(m_account, sqlErrorMessage(c)));
    m_next = read.value(0, 0).toInt();
    if (!c.exec(QStringLiteral("SELECT nnumdocume FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume >= ?"),
                {m_account, QString::fromLatin1(d.documentType), m_next}, &held))
        return failWith(error, QStringLiteral("No se pudo consultar la numeración de los documentos bancarios.\n%1").arg(sqlErrorMessage(c)));
    for (int r = 0; r < held.rowCount(); ++r) m_held.insert(held.value(r, 0).toInt());
    return true;
}

// With the counter at 100 and 100, 101 and 103 held, two calls give 102 and 104, and finish then
// passes 105.
qint64 ChequeNumbers::next() {
    while (m_held.contains(m_next)) ++m_next;
    m_drawn = true;
    return m_next++;
}

bool ChequeNumbers::finish(Connection& c, QString* error) {
    return !m_drawn || bankcounters::setAtLeast(c, m_account, m_counter, m_next, error);
}

bool EntryNumbers::start(Connection& c, const QString& type, QString* error) {
    m_type = type.trimmed();
    const QString failed = QStringLiteral("Se produjo una inconsistencia al actualizar consecutivo de tipos de asiento\n");
    Cursor counter, held;
    // Setting the counter to itself changes nothing but locks the type's row until the transaction
    // ends, so the value read next stays current. A missing type fails here too.
    if (!c.exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti WHERE ctipasient = ?"), {m_type}) || c.rowsAffected() != 1 ||
        !c.exec(QStringLiteral("SELECT nconsecuti FROM cotipasien WHERE ctipasient = ?"), {m_type}, &counter) || counter.isEmpty())
        return failWith(error, failed + sqlErrorMessage(c));
    m_next = counter.value(0, 0).toInt();
    // Entry numbers are compared as text, so the bound is padded in the same form that next looks
    // up.
    if (!c.exec(QStringLiteral("SELECT cnumasient FROM coasientos WHERE ctipasient = ? AND cnumasient >= ?"),
                {m_type, JournalEntryWriter::padNumber(m_next)}, &held))
        return failWith(error, failed + sqlErrorMessage(c));
    for (int r = 0; r < held.rowCount(); ++r) m_held.insert(held.value(r, 0).toString().trimmed());
    m_started = true;
    return true;
}

QString EntryNumbers::next() {
    while (m_held.contains(JournalEntryWriter::padNumber(m_next))) ++m_next;
    m_drawn = true;
    return JournalEntryWriter::padNumber(m_next++);
}

bool EntryNumbers::finish(Connection& c, QString* error) {
    if (!m_drawn) return true;
    // A plain SET is enough: the row is locked since start and m_next only rises.
    if (c.exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = ? WHERE ctipasient = ?"), {m_next, m_type})) return true;
    return failWith(error, QStringLiteral("Se produjo una inconsistencia al actualizar consecutivo de tipos de asiento\n") + sqlErrorMessage(c));
}

}  // namespace runs
