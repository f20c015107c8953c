/*
 * Validates a bank transfer and stores it as one pending row together with its audit entry.
 * check() needs no database, so a screen can call it first to find the box at fault; save() runs
 * it again for callers that did not. Refusals come back as a message alone, while a failed
 * statement also sets engineFailed. The lookups, the insert and the audit line share one
 * transaction, and every early return leaves it uncommitted.
 */
#include "TransferCapture.h"

#include "services/Audit.h"
#include "services/SqlErrors.h"

namespace payroll {

namespace {
QString s(const char* text) { return QString::fromUtf8(text); }
}  // namespace

TransferCapture::Check TransferCapture::check(const BankTransfer& t) {
    if (t.amount <= Decimal(0)) return {Field::Amount, s("El monto de la transferencia debe ser mayor a cero")};
    if (t.number.trimmed().isEmpty()) return {Field::Number, s("Debe incluir el número de transferencia")};
    if (t.bank.trimmed().isEmpty()) return {Field::Bank, s("Debe incluir la institución bancaria")};
    if (t.account.trimmed().isEmpty()) return {Field::Account, s("Debe incluir la cuenta bancaria")};
    return {};
}

// A failed read leaves *name untouched; an id without a row sets it to an empty string and still
// returns true.
bool TransferCapture::memberName(const QString& member, QString* name) {
    Cursor row;
    if (!m_c.exec(s("SELECT cnombreaso FROM asmaestras WHERE cidasociad = ?"), {member.trimmed()}, &row)) return false;
    *name = row.rowCount() ? row.value(0, 0).toString() : QString();
    return true;
}

TransferCapture::Result TransferCapture::save(const BankTransfer& t, const QString& user, const QString& screen) {
    if (const Check c = check(t); c.field != Field::None) return {false, c.message};
    const QString member = t.member.trimmed(), number = t.number.trimmed(), bank = t.bank.trimmed();
    // The message comes from the connection's current error, so call this right after the failing
    // statement, before another one runs on m_c.
    auto failed = [this] { return Result{false, s("La transferencia no se registró.\n") + sqlErrorMessage(m_c), true}; };
    const QString wide = m_c.widthProblem(s("catransfer"), {{s("cnumtransf"), number}, {s("cidasociad"), member},
                                                            {s("cctabancar"), t.account.trimmed()},
                                                            {s("nmontotran"), t.amount.rounded(2)}});
    if (!wide.isEmpty()) return {false, wide};
    Transaction tx(m_c);
    if (!tx.ok()) return failed();
    // COUNT(*) yields 0 rather than null when nothing matches, so a null here means the query
    // itself failed.
    const Value known = m_c.scalar(s("SELECT COUNT(*) FROM asmaestras WHERE cidasociad = ?"), {member});
    if (known.isNull()) return failed();
    if (known.toInt() == 0)
        return {false, s("La identificación %1 no corresponde a ningún asociado: la transferencia no se registró.").arg(member)};
    const Value taken = m_c.scalar(
        s("SELECT COUNT(*) FROM catransfer WHERE cidasociad = ? AND cnumtransf = ? AND ccodibanca = ?"), {member, number, bank});
    if (taken.isNull()) return failed();
    const QString duplicate = s("La transferencia %1 del banco %2 ya está registrada para este asociado.").arg(number, bank);
    if (taken.toInt() > 0) return {false, duplicate};
    // The applied amount 0 and the status 'P' are literals, so the eight bound values skip the
    // sixth and ninth columns.
    if (!m_c.exec(s("INSERT INTO catransfer (cnumtransf, cidasociad, ccodibanca, cctabancar, nmontotran, nmontoapli,"
                    " dfechatran, ccodigousu, cstatustra, ccodmoneda) VALUES (?, ?, ?, ?, ?, 0, ?, ?, 'P', ?)"),
                  {number, member, bank, t.account.trimmed(), t.amount.rounded(2), t.date.startOfDay(), user, t.currency.trimmed()}))
        return failed();
    if (!pro_bitacora(QString(), s("Transferencia %1 del banco %2 por %3").arg(number, bank, t.amount.toString(2)),
                      audit::kInsert, screen, member))
        return failed();
    if (!tx.commit()) return failed();
    return {true, {}};
}

}  // namespace payroll
