/*
 * Finds applied documents whose statement line carries a different amount, records an adjustment
 * for the marked ones, and later lists and deletes those records. The caller sets the marked flags
 * on what pairs() returns, and apply() turns the marked pairs into rows of baajustban. Because
 * pairs() skips documents that already have a row there, a recorded pair drops out of the next
 * read and can return once remove() has deleted its row. Neither class keeps anything but the
 * connection, so what passes between calls lives in the database and in the caller's hands.
 */
#include "Adjustments.h"

#include "MatchRule.h"
#include "ReconciliationRules.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace reconciliation {

namespace {
using Icon = Dialogs::Icon;
const QString kInforming = QStringLiteral("Informando...");
}  // namespace

QString settlingType(const QString& type, const Decimal& difference) {
    const QString t = type.trimmed();
    if (t == u"NDB") return QStringLiteral("NCR");
    if (t == u"NCR") return QStringLiteral("NDB");
    return difference > Decimal() ? QStringLiteral("NCR") : QStringLiteral("NDB");
}

// An empty vector means nothing differs and nullopt means the read failed, so callers must tell
// the two apart. A document that joins two differing lines yields two pairs, in nconseregi order.
std::optional<std::vector<AdjustmentPair>> AdjustmentEntry::pairs(const QString& account) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT d.ctipodocum, d.nnumdocume, d.nmontomovi, l.nmontomovi FROM baencadocu d JOIN baestabanc l ON ") +
                      match::sameDocument(QStringLiteral("l"), QStringLiteral("d")) +
                      // The calculation's differences: amounts that differ once rounded.
                      QStringLiteral(" WHERE d.cctabancar = ? AND d.cstatusmov = 'A' AND l.cstatusmov = 'N' AND NOT (") +
                      match::sameAmount(QStringLiteral("l"), QStringLiteral("d")) + QStringLiteral(") AND d.ctipodocum <> 'ORD' AND ") +
                      match::notAnnulment(QStringLiteral("d")) +
                      QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM baajustban j WHERE j.cctabancar = d.cctabancar"
                                     " AND j.ctipodocum = d.ctipodocum AND j.nnumdocume = d.nnumdocume)"
                                     " ORDER BY d.ctipodocum, d.nnumdocume, l.nconseregi"),
                  {account.trimmed()}, &rows))
        return std::nullopt;
    std::vector<AdjustmentPair> out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        AdjustmentPair p;
        p.type = rows.value(r, 0).toString().trimmed();
        p.number = rows.value(r, 1).toInt();
        p.books = rows.value(r, 2).toDecimal();
        p.bank = rows.value(r, 3).toDecimal();
        // Kept unrounded here; apply() rounds when it builds the rows and stores the opposite
        // sign, so 150.00 against 100.00 is 50.00 on screen and -50.00 in nmontodoc.
        p.difference = p.books - p.bank;
        p.settlingType = settlingType(p.type, p.difference);
        out.push_back(p);
    }
    return out;
}

RunResult AdjustmentEntry::apply(const QString& account, int monthShown, const QDate& workingDate,
                                 const std::vector<AdjustmentPair>& pairs) {
    // The values follow the order of the column list given to insertRows() below, so the two must
    // change together. The difference is rounded after the subtraction and can be a cent away from
    // the two stored amounts: bank 10.004 and books 5.006 store 10.00, 5.01 and 5.00.
    std::vector<Params> rows;
    for (const AdjustmentPair& p : pairs)
        if (p.marked)
            rows.push_back({account.trimmed(), p.type, p.number, p.books.rounded(2), p.bank.rounded(2), (p.bank - p.books).rounded(2),
                            p.settlingType, QDateTime(workingDate, QTime(0, 0)), monthText(monthShown), qint64(0)});
    // Checked before begin(), so a run with nothing marked opens no transaction.
    if (rows.empty())
        return {false, {QStringLiteral("Debe marcar algún documento que desea ajustar antes de realizar el proceso"), QStringLiteral("Validando..."),
                        Icon::Information}};
    const RunResult aborted{false, {QStringLiteral("El proceso no se termino al 100 %. La operación se aborto "), kInforming, Icon::Information}};
    QString error;
    if (!m_c.begin()) {
        errorlog::recordLast(QStringLiteral("bafpajuste"), m_c);
        return aborted;
    }
    // The commit is attempted only when the insert succeeded, and a failure of either takes the
    // same path out.
    if (!m_c.insertRows(QStringLiteral("baajustban"),
                        {QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume"), QStringLiteral("nmontlibro"),
                         QStringLiteral("nmontbanco"), QStringLiteral("nmontodoc"), QStringLiteral("ctipodestin"), QStringLiteral("dfechacrea"),
                         QStringLiteral("cmesconcil"), QStringLiteral("nigualadoc")},
                        rows, &error) ||
        !m_c.commit()) {
        // The connection's last error stands in when the insert left no text, as when the commit
        // is what failed. It is read before the rollback, which is a further operation on the same
        // connection.
        errorlog::record(QStringLiteral("bafpajuste"), QStringLiteral("INSERT INTO baajustban"), error.isEmpty() ? m_c.lastError() : error);
        if (m_c.inTransaction()) m_c.rollback();
        return aborted;
    }
    return {true, {QStringLiteral("Proceso ha finalizado satisfactoriamente "), kInforming, Icon::Information}};
}

const std::vector<std::pair<QString, QString>>& liquidationTypes() {
    static const std::vector<std::pair<QString, QString>> list = {
        {QStringLiteral("CHEQUE"), QStringLiteral("CKS")},
        {QStringLiteral("DEPOSITO"), QStringLiteral("DEP")},
        {QStringLiteral("NOTA DE CREDITO"), QStringLiteral("NCR")},
        {QStringLiteral("TRASFERENCIA"), QStringLiteral("NDB")},
    };
    return list;
}

// EXISTS rather than a join to the accounts keeps one row per bank, however many accounts or
// statement lines it has.
bool AdjustmentLiquidation::banks(Cursor* out) {
    return m_c.exec(QStringLiteral("SELECT i.cnombbanca, i.ccodibanca, i.cescogeban, i.cctabancar FROM bainstbanc i WHERE EXISTS"
                                   " (SELECT 1 FROM bactasbanc a JOIN baestabanc l ON l.cctabancar = a.cctabancar"
                                   " WHERE a.ccodibanca = i.ccodibanca) ORDER BY i.cnombbanca, i.ccodibanca"),
                    {}, out);
}

// Gives -1 for an empty cursor, which the caller must check before using it as a row. The loop
// runs on after a hit, so flags N, S, S give row 2, and no S at all gives row 0.
int AdjustmentLiquidation::defaultBankRow(const Cursor& banks) {
    int row = banks.isEmpty() ? -1 : 0;
    for (int r = 0; r < banks.rowCount(); ++r)
        if (banks.value(r, QStringLiteral("cescogeban")).toString().trimmed() == u"S") row = r;
    return row;
}

bool AdjustmentLiquidation::accounts(const QString& bank, Cursor* out) {
    return m_c.exec(QStringLiteral("SELECT a.cctabancar, a.ccodibanca, i.cnombbanca, a.nmesconcil, a.cbenefbanc FROM bactasbanc a"
                                   " JOIN bainstbanc i ON i.ccodibanca = a.ccodibanca WHERE a.ccodibanca = ?"
                                   " AND EXISTS (SELECT 1 FROM baestabanc l WHERE l.cctabancar = a.cctabancar) ORDER BY a.cctabancar"),
                    {bank.trimmed()}, out);
}

// The month is compared as text made by monthText(), the same function apply() writes cmesconcil
// with; changing the format on one side alone would hide the recorded rows. On failure the cursor
// is emptied, so no rows of an earlier selection remain.
bool AdjustmentLiquidation::adjustments(const QString& account, const QString& type, int month, Cursor* out) {
    if (!m_c.exec(QStringLiteral("SELECT nnumdocume, nmontlibro, nmontbanco, dfechacrea, nmontodoc FROM baajustban"
                                 " WHERE cctabancar = ? AND ctipodocum = ? AND cmesconcil = ? ORDER BY nnumdocume"),
                  {account.trimmed(), type.trimmed(), monthText(month)}, out)) {
        *out = Cursor();
        return false;
    }
    // The mark exists only in the cursor, not in baajustban, and is added after the query has
    // filled it.
    out->addColumn(QStringLiteral("lmarcadoas"), qint64(0));
    return true;
}

RunResult AdjustmentLiquidation::remove(const QString& account, const QString& type, const std::vector<qint64>& numbers,
                                        const std::function<void(int n, int total)>& progress) {
    if (numbers.empty())
        return {false, {QStringLiteral("No existen datos marcados para realizar la aplicación"), QStringLiteral("Mensaje de Error"), Icon::Stop}};
    // One exit for a failed begin, delete or commit. Log and message are taken from the connection
    // before the rollback, and the inTransaction() test covers a begin() that opened nothing.
    auto failed = [&] {
        errorlog::recordLast(QStringLiteral("bafpliajus"), m_c);
        const QString engine = sqlErrorMessage(m_c);
        if (m_c.inTransaction()) m_c.rollback();
        return RunResult{false, {QStringLiteral("No se eliminaron los ajustes.\n") + engine, QStringLiteral("Mensaje de Error"), Icon::Stop}};
    };
    if (!m_c.begin()) return failed();
    // With three numbers and a failure on the second, progress has been told (1, 3) and (2, 3),
    // and the first delete is undone with the rest.
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (progress) progress(int(i) + 1, int(numbers.size()));
        const qint64 number = numbers[i];
        // No row found: another user removed it already, which counts as done.
        if (!m_c.exec(QStringLiteral("DELETE FROM baajustban WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                      {account.trimmed(), type.trimmed(), number}))
            return failed();
    }
    if (!m_c.commit()) return failed();
    return {true, {QStringLiteral("Proceso realizado satisfactoriamente"), QStringLiteral("Mensaje"), Icon::Information}};
}

}  // namespace reconciliation
