/*
 * Answers the questions of the payment-request screen with one short query each, and turns rows
 * into the values and line cursors it works with. Results go out through pointers, while the
 * return value tells whether the read worked, so an empty result is usually a success with a
 * default. The two bank lists share the account scope, added to their SQL as a further condition.
 * The line checks meet in lineAccepted, which relies on postingDescription to find the account in
 * the chart.
 */
#include "RequestReads.h"

#include "formas/banks/lines/BankDocumentLines.h"
#include "services/AccountCode.h"

namespace requests {

namespace {

// Shared by both checkLines overloads, so a refusal reads the same whichever form the lines come
// in.
const QString kLineRefused = QStringLiteral("Error al ingresar Detalles en el Movimiento");

}  // namespace

// The difference is debit minus credit, so it is positive when debits exceed credits: a debit of
// 100 against credits of 60 and 40 gives 0 over three lines, and balanced() holds. An empty cursor
// also gives 0 and counts as balanced.
Totals totalsOf(const Cursor& lines) {
    Totals t;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const Decimal debit = lines.value(r, QStringLiteral("nmontodebe")).toDecimal();
        const Decimal credit = lines.value(r, QStringLiteral("nmontohabe")).toDecimal();
        t.vpbn_montodebit = t.vpbn_montodebit + debit;
        t.vpbn_montohaber = t.vpbn_montohaber + credit;
        t.vpbn_diferencia = t.vpbn_diferencia + (debit - credit);
    }
    t.vpbn_numelineas = lines.rowCount();
    return t;
}

AccountSearch accountSearch(const QString& mask) {
    AccountSearch a;
    BusquedaSpec& s = a.spec;
    s.prp_nombtabla = QStringLiteral("cocatalogo c LEFT JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda");
    s.prp_tiposbusq = QStringLiteral("c.ccuentacon,c.cdescripci,m.cdescmoned,c.crangocont");
    s.prp_encabezados = QStringLiteral("Cuenta Contable,Descripción de la Cuenta,Moneda,Rango Contable");
    s.prp_anchos = QStringLiteral("120,250,100,100");
    s.prp_columnas = 4;
    s.prp_campollave = QStringLiteral("c.ccuentacon");
    s.prp_titbusqueda = QStringLiteral("Buscar Cuentas Contables");
    // The same cauxiliarc "S" condition that postingDescription applies, so the accounts offered
    // here are ones the line check can find.
    s.prp_filtrardatos = QStringLiteral("c.cauxiliarc = ?");
    s.prp_filtrarparams = {QStringLiteral("S")};
    // One mask per column of the search, joined by "&" in the order of prp_tiposbusq: the account
    // mask, two of fifty X, and XXX. A column added to the search needs its mask here, and
    // prp_columnas raised.
    a.masks = mask.trimmed() + u'&' + QString(50, u'X') + u'&' + QString(50, u'X') + QStringLiteral("&XXX");
    return a;
}

// One matching row settles the answer, hence the LIMIT 1. On a failed read *any keeps its earlier
// value, so look at the return value first.
bool RequestReads::costCentresForBanks(bool* any) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT ccodcentro FROM VR_modulos_ccostoxdepto WHERE cmodifbanc = ? LIMIT 1"),
                  {QStringLiteral("S")}, &rows))
        return false;
    *any = !rows.isEmpty();
    return true;
}

// On PostgreSQL only views of the current schema count; otherwise the SQLite catalogue is asked.
// Both sides are lowered, so the case of the name does not matter.
bool RequestReads::viewExists(const QString& name, bool* exists) {
    Cursor rows;
    const bool ok = m_c.isPostgres()
                        ? m_c.exec(QStringLiteral("SELECT table_name FROM information_schema.views"
                                                  " WHERE table_schema = current_schema() AND lower(table_name) = lower(?)"),
                                   {name}, &rows)
                        : m_c.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' AND lower(name) = lower(?)"),
                                   {name}, &rows);
    if (!ok) return false;
    *exists = !rows.isEmpty();
    return true;
}

bool RequestReads::securityValue(const QString& column, QString* out) {
    // A column name cannot be a bound parameter and goes into the SQL text itself, so anything but
    // a plain identifier is refused first. No query has run at that point, which is why the error
    // is set by hand.
    if (!Connection::isSafeIdentifier(column)) {
        m_c.setLastError(QStringLiteral("Columna no válida: %1").arg(column));
        return false;
    }
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT %1 FROM gesegurban LIMIT 1").arg(column), {}, &rows)) return false;
    *out = rows.isEmpty() ? QString() : rows.value(0, 0).toString().trimmed();
    return true;
}

bool RequestReads::banks(Cursor* out) {
    // EXISTS keeps a bank to one row however many of its accounts match. The subquery's bracket
    // stays open until the ORDER BY is added, so that the scope condition falls inside it, where
    // the alias a is known.
    QString sql = QStringLiteral("SELECT b.cnombbanca, b.ccodibanca, b.cescogeban, b.cctabancar FROM bainstbanc b"
                                 " WHERE EXISTS (SELECT 1 FROM bactasbanc a WHERE a.ccodibanca = b.ccodibanca AND a.ccontorden = ?");
    Params params{QStringLiteral("S")};
    const SqlFilter scope = m_scope.filter(QStringLiteral("a.cctabancar"));
    if (!scope.isEmpty()) {
        // The brackets keep an OR within the scope from loosening the conditions before it. Its
        // parameters follow "S" because the placeholders are bound in the order they appear.
        sql += QStringLiteral(" AND (") + scope.sql + u')';
        params.insert(params.end(), scope.params.begin(), scope.params.end());
    }
    sql += QStringLiteral(") ORDER BY b.cnombbanca, b.ccodibanca");
    return m_c.exec(sql, params, out);
}

// The loop runs on after a match, so with rows 1 and 3 marked the answer is 3.
int RequestReads::defaultBankRow(const Cursor& banks) {
    int found = -1;
    for (int r = 0; r < banks.rowCount(); ++r)
        if (banks.value(r, QStringLiteral("cescogeban")).toString().trimmed() == u"S") found = r;
    return found;
}

// por_defecto compares trimmed numbers, so padding on either side does not matter, and COALESCE
// turns a bank without a default account into a blank that matches no real number.
bool RequestReads::accountsOfBank(const QString& bank, Cursor* out) {
    QString sql = QStringLiteral(
        "SELECT a.cctabancar, a.ccodibanca, a.ccuentacon, a.cemicomdep, a.cemicomncr, a.cemicomndb, a.cmodcondep,"
        " a.cmodconncr, a.cmodconndb, a.nsaldactu, a.nsaldtran, a.nmontotran, a.csobregira, a.ccodmoneda, a.cverifpres,"
        " a.ccontorden, a.cformconti, a.cfechaliqu, a.cbenefbanc,"
        " CASE WHEN TRIM(a.cctabancar) = TRIM(COALESCE(b.cctabancar, '')) THEN 'S' ELSE 'N' END AS por_defecto"
        " FROM bactasbanc a LEFT JOIN bainstbanc b ON b.ccodibanca = a.ccodibanca"
        " WHERE a.ccodibanca = ? AND a.ccontorden = ?");
    Params params{bank.trimmed(), QStringLiteral("S")};
    const SqlFilter scope = m_scope.filter(QStringLiteral("a.cctabancar"));
    if (!scope.isEmpty()) {
        sql += QStringLiteral(" AND (") + scope.sql + u')';
        params.insert(params.end(), scope.params.begin(), scope.params.end());
    }
    // Repeats the por_defecto comparison as a sort key, 0 for the default account and 1 for the
    // rest; the two expressions must change together.
    sql += QStringLiteral(" ORDER BY CASE WHEN TRIM(a.cctabancar) = TRIM(COALESCE(b.cctabancar, '')) THEN 0 ELSE 1 END,"
                          " a.cctabancar");
    return m_c.exec(sql, params, out);
}

// An unknown account answers true with no rows, so test the cursor before reading from it.
bool RequestReads::accountRow(const QString& account, Cursor* out) {
    return m_c.exec(QStringLiteral("SELECT a.cctabancar, a.ccodibanca, a.ccuentacon, a.nsaldactu, a.nsaldtran, a.nmontotran,"
                                   " a.nmontosobr, a.csobregira, a.cincinvtem, a.ccodmoneda, a.cbenefbanc, a.cautorizar,"
                                   " a.ctipmovdef, a.cincfecord, a.cmodfecord, a.cfechaliqu, a.nconseorde, b.cnombbanca"
                                   " FROM bactasbanc a LEFT JOIN bainstbanc b ON b.ccodibanca = a.ccodibanca"
                                   " WHERE a.cctabancar = ?"),
                    {account.trimmed()}, out);
}

// Only reads nconseorde and does not move it on. Unlike balances, an account that is not found is
// a failure here, with its own message, since there is no sensible default for a number.
bool RequestReads::nextNumber(const QString& account, qint64* number, QString* cincfecord) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT nconseorde, cincfecord FROM bactasbanc WHERE cctabancar = ?"), {account.trimmed()}, &rows))
        return false;
    if (rows.isEmpty()) {
        m_c.setLastError(QStringLiteral("La cuenta bancaria %1 no existe.").arg(account.trimmed()));
        return false;
    }
    *number = rows.value(0, 0).toInt();
    if (cincfecord) *cincfecord = rows.value(0, 1).toString().trimmed();
    return true;
}

// An account that is not found gives zero for both balances and still answers true.
bool RequestReads::balances(const QString& account, Decimal* book, Decimal* transit) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT nsaldactu, nsaldtran FROM bactasbanc WHERE cctabancar = ?"), {account.trimmed()}, &rows))
        return false;
    *book = rows.isEmpty() ? Decimal() : rows.value(0, 0).toDecimal();
    *transit = rows.isEmpty() ? Decimal() : rows.value(0, 1).toDecimal();
    return true;
}

// Builds the answer in a local value and copies it out at the end, so a failed read leaves *out as
// it was.
bool RequestReads::currency(const QString& account, const QDate& movementDate, Currency* out) {
    Currency c;
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT p.cmonelocal, a.ccodmoneda, m.csigmoneda, m.cdescmoned FROM bactasbanc a"
                                 " LEFT JOIN comoneda m ON m.ccodmoneda = a.ccodmoneda"
                                 " CROSS JOIN (SELECT cmonelocal FROM coparametr LIMIT 1) p WHERE a.cctabancar = ?"),
                  {account.trimmed()}, &rows))
        return false;
    if (!rows.isEmpty()) {
        c.vpbc_monedlocal = rows.value(0, 0).toString().trimmed();
        c.ccodmoneda = rows.value(0, 1).toString().trimmed();
        c.descri = rows.value(0, 2).toString().trimmed() + u' ' + rows.value(0, 3).toString().trimmed();
    }
    // An account that has no currency, or is not found, counts as local and keeps the default
    // rates of 1.
    c.vpbl_monedlocal = c.ccodmoneda.isEmpty() || c.ccodmoneda == c.vpbc_monedlocal;
    if (!c.vpbl_monedlocal) {
        // The day's row, whatever time of day it was stored with.
        Cursor rate;
        // The range takes in midnight of the day and stops before the next: for 15 March, a row
        // stored at 23:59 counts and one at 00:00 on the 16th does not. With several rows in the
        // day the earliest is used.
        if (!m_c.exec(QStringLiteral("SELECT ntipocamve, ntipocamco FROM cotipocambio WHERE ccodmoneda = ?"
                                     " AND dfechatipo >= ? AND dfechatipo < ? ORDER BY dfechatipo"),
                      {c.ccodmoneda, QDateTime(movementDate, QTime(0, 0)), QDateTime(movementDate.addDays(1), QTime(0, 0))}, &rate))
            return false;
        // A missing row gives zero rather than the default 1, which is what makes ratesMissing()
        // true.
        c.vpbn_tipcambven = rate.isEmpty() ? Decimal() : rate.value(0, 0).toDecimal();
        c.vpbn_tipcambcom = rate.isEmpty() ? Decimal() : rate.value(0, 1).toDecimal();
    }
    *out = c;
    return true;
}

// The chart is searched by the account with its separators, so the code must already be under the
// mask. A failed read and an unknown account both come back as nothing.
std::optional<QString> RequestReads::postingDescription(const QString& maskedAccount) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ? AND cauxiliarc = ?"),
                  {maskedAccount, QStringLiteral("S")}, &rows) ||
        rows.isEmpty())
        return std::nullopt;
    // A blank description still comes back as a value, so the account counts as found.
    return rows.value(0, 0).toString().trimmed();
}

bool RequestReads::lineAccepted(const QString& account, const Decimal& debit, const Decimal& credit, const QString& mask) {
    // Tested first because it needs no query.
    if (debit.isZero() && credit.isZero()) return false;
    return postingDescription(accountcode::masked(account.trimmed(), mask).left(35)).has_value();
}

// Stops at the first refused line, and an empty cursor passes. A failed chart read refuses the
// line with the same message. Accounts are taken as the cursor holds them, which loadLines and
// expandDistributions write without separators.
bool RequestReads::checkLines(const Cursor& lines, const QString& mask, bankdocs::Message* refusal) {
    for (int r = 0; r < lines.rowCount(); ++r) {
        if (!lineAccepted(lines.value(r, QStringLiteral("ccuentacon")).toString(), lines.value(r, QStringLiteral("nmontodebe")).toDecimal(),
                          lines.value(r, QStringLiteral("nmontohabe")).toDecimal(), mask)) {
            *refusal = {kLineRefused, QStringLiteral("Mensaje de Validación"), Dialogs::Icon::Stop};
            return false;
        }
    }
    return true;
}

bool RequestReads::checkLines(const std::vector<bankdocs::DocumentLine>& lines, const QString& mask, bankdocs::Message* refusal) {
    for (const bankdocs::DocumentLine& l : lines) {
        // Separators are taken off first, because lineAccepted puts the account under the mask
        // itself.
        if (!lineAccepted(accountcode::unmasked(l.ccuentacon), l.nmontodebe, l.nmontohabe, mask)) {
            *refusal = {kLineRefused, QStringLiteral("Mensaje de Validación"), Dialogs::Icon::Stop};
            return false;
        }
    }
    return true;
}

bool RequestReads::loadLines(const QString& account, qint64 number, Cursor& lines) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT l.ccuentacon, c.cdescripci, l.ctipomovim, l.nmontomovi, l.cdocurefer, l.cdetalleli,"
                                 " l.ntipocambi, l.ccodcentro FROM badetadocu l LEFT JOIN cocatalogo c ON c.ccuentacon = l.ccuentacon"
                                 " WHERE l.ctipodocum = ? AND l.nnumdocume = ? AND l.cctabancar = ?"),
                  {QStringLiteral("ORD"), number, account.trimmed()}, &rows))
        return false;
    // Reached only after the read has worked, which is how a failure leaves the caller's lines
    // alone. The columns are rebuilt only when they differ from the expected set.
    if (lines.columns() != banklines::BankDocumentLines::columns()) lines.reset(banklines::BankDocumentLines::columns());
    lines.clear();
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The stored line has one amount and a side, which become two columns: 250 on "CR" turns
        // into a debit of 0 and a credit of 250. Any other side than "DB" or "CR" gives zero in
        // both, and lineAccepted refuses such a line.
        const QString side = rows.value(r, 2).toString().trimmed();
        const Decimal amount = rows.value(r, 3).toDecimal();
        const QString reference = rows.value(r, 4).toString().trimmed();
        // The stored reference fills both cdocurefer and crefemostr. cnombrcurs is left blank, so
        // expandDistributions does not split loaded lines.
        lines.appendNamed({{QStringLiteral("ccuentacon"), accountcode::unmasked(rows.value(r, 0).toString())},
                           {QStringLiteral("cdescripci"), rows.value(r, 1).toString().trimmed()},
                           {QStringLiteral("ctipomovim"), side},
                           {QStringLiteral("nmontodebe"), side == u"DB" ? amount : Decimal()},
                           {QStringLiteral("nmontohabe"), side == u"CR" ? amount : Decimal()},
                           {QStringLiteral("cdocurefer"), reference}, {QStringLiteral("crefemostr"), reference},
                           {QStringLiteral("cdetalleli"), rows.value(r, 5).toString().trimmed()},
                           {QStringLiteral("ntipocambi"), rows.value(r, 6).toDecimal()},
                           {QStringLiteral("nnumelinea"), qint64(r + 1)}, {QStringLiteral("cnombrcurs"), QString()},
                           {QStringLiteral("ccodcentro"), rows.value(r, 7).toString().trimmed()}});
    }
    lines.first();
    return true;
}

}  // namespace requests
