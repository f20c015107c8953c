/*
 * Reads the pending documents in narrowing steps: banks, the accounts of a bank, the numbers of an
 * account, then the rows up to a number, with kPending as the one test of what is pending. banks
 * and accounts go through scoped, which adds the account filter to an SQL text left open for it.
 * The two printer functions work on baimpreusu alone.
 */
#include "IssueLists.h"

#include "db/Connection.h"

namespace cheques {

namespace {

// A query using this must alias baencadocu as d. It holds no placeholder, so it never shifts the
// parameters.
const QString kPending = QStringLiteral("d.ctipodocum = 'CKS' AND d.cstatusmov = 'N'");

// Client 0311's member name: characters 25 to 42, 1 to 12 and 13 to 24, trimmed, by blanks.
QString slotName(const QString& name) {
    // mid counts from 0, so position 24 is character 25. A name of 12 characters or fewer leaves
    // both outer parts empty, and the result then has a blank on each side.
    return name.mid(24, 18).trimmed() + u' ' + name.mid(0, 12).trimmed() + u' ' + name.mid(12, 12).trimmed();
}

}  // namespace

// The sql must stop where an AND can follow and where the alias a is known. The tail must hold no
// placeholder, since the scope's values are added last.
bool IssueLists::scoped(QString sql, Params params, const QString& tail, Cursor* out) {
    const SqlFilter scope = m_scope.filter(QStringLiteral("a.cctabancar"));
    if (!scope.isEmpty()) {
        // The parentheses keep an OR inside the scope from loosening the conditions before it.
        sql += QStringLiteral(" AND (") + scope.sql + u')';
        params.insert(params.end(), scope.params.begin(), scope.params.end());
    }
    return m_c.exec(sql + tail, params, out);
}

bool IssueLists::banks(Cursor* out) {
    // The EXISTS stays open so that the scope lands inside it, where a is known; the tail closes
    // it.
    return scoped(QStringLiteral("SELECT b.cnombbanca, b.ccodibanca, b.cescogeban FROM bainstbanc b WHERE EXISTS (SELECT 1 FROM bactasbanc a"
                                 " JOIN baencadocu d ON d.cctabancar = a.cctabancar WHERE a.ccodibanca = b.ccodibanca AND ") +
                      kPending,
                  {}, QStringLiteral(") ORDER BY CASE WHEN b.cescogeban = 'S' THEN 0 ELSE 1 END, b.cnombbanca, b.ccodibanca"), out);
}

bool IssueLists::accounts(const QString& bank, Cursor* out) {
    // Here a is the outer table, so the EXISTS is closed before the scope is added.
    return scoped(QStringLiteral("SELECT a.cbenefbanc, a.cctabancar, a.cformconti FROM bactasbanc a WHERE a.ccodibanca = ? AND EXISTS"
                                 " (SELECT 1 FROM baencadocu d WHERE d.cctabancar = a.cctabancar AND ") +
                      kPending + u')',
                  {bank.trimmed()}, QStringLiteral(" ORDER BY a.cbenefbanc, a.cctabancar"), out);
}

bool IssueLists::numbers(const QString& account, Cursor* out) {
    return m_c.exec(QStringLiteral("SELECT d.nnumdocume, d.cbenefbanc FROM baencadocu d WHERE d.cctabancar = ? AND ") + kPending +
                        QStringLiteral(" ORDER BY d.nnumdocume DESC"),
                    {account.trimmed()}, out);
}

bool IssueLists::cheques(const QString& account, qint64 upTo, Cursor* out) {
    const bool c0311 = m_in.isClient({"0311"});
    Cursor rows;
    // Both forms give six columns, so index 5 exists in either.
    if (!m_c.exec(QStringLiteral("SELECT d.nnumdocume, d.dfechacrea, d.cbenefbanc, d.nmontomovi, d.cmovextern") +
                      (c0311 ? QStringLiteral(", m.cnombreaso FROM baencadocu d LEFT JOIN asmaestras m ON m.cidasociad = d.cidasociad")
                             : QStringLiteral(", '' AS cnombreaso FROM baencadocu d")) +
                      QStringLiteral(" WHERE d.cctabancar = ? AND ") + kPending + QStringLiteral(" AND d.nnumdocume <= ? ORDER BY d.nnumdocume"),
                  {account.trimmed(), upTo}, &rows))
        return false;
    out->reset({QStringLiteral("nnumdocume"), QStringLiteral("dfechacrea"), QStringLiteral("cbenefbanc"), QStringLiteral("nmontomovi"),
                QStringLiteral("lmarcadoas")});
    for (int r = 0; r < rows.rowCount(); ++r) {
        QString beneficiary = rows.value(r, 2).toString();
        if (c0311 && rows.value(r, 4).toString().trimmed() == u"S") beneficiary = slotName(rows.value(r, 5).toString());
        out->append(Cursor::Row{rows.value(r, 0), Value(rows.value(r, 1).toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))),
                                Value(beneficiary), rows.value(r, 3), Value(qint64(1))});
    }
    return true;
}

bool func_direcimpre(Connection& c, const QString& user, const QString& screen, QString* printer) {
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT cimpresora FROM baimpreusu WHERE ccodigousu = ? AND cformasist = ?"), {user.trimmed(), screen.trimmed()},
                &rows))
        return false;
    *printer = rows.isEmpty() ? QString() : rows.value(0, 0).toString().trimmed();
    return true;
}

bool keepPrinter(Connection& c, const QString& user, const QString& screen, const QString& printer) {
    // The DELETE matching no row is no failure; a failed statement ends the chain before the
    // commit.
    Transaction t(c);
    return t.ok() &&
           c.exec(QStringLiteral("DELETE FROM baimpreusu WHERE ccodigousu = ? AND cformasist = ?"), {user.trimmed(), screen.trimmed()}) &&
           c.exec(QStringLiteral("INSERT INTO baimpreusu (ccodigousu, cformasist, cimpresora) VALUES (?, ?, ?)"),
                  {user.trimmed(), screen.trimmed(), printer.trimmed()}) &&
           t.commit();
}

}  // namespace cheques
