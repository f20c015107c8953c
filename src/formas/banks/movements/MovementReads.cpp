/*
 * Runs the database reads behind the bank-movements screen: the catalogues and switches it needs
 * on opening, the accounts and lines of a document, and the search. The methods share one
 * connection and, where accounts are listed or searched, the user's account scope. Most return
 * false only when a statement fails and treat a missing row as a valid empty answer;
 * accountingParameters and beneficiaryAccount have stricter cases of their own. Values are bound
 * as parameters, so the order in which SQL pieces and parameters are added must agree.
 */
#include "MovementReads.h"

#include "core/Text.h"
#include "services/AccountCode.h"
#include "services/DefaultBank.h"

namespace movements {

namespace {

// Adds a filter's text and its parameters together, so the placeholders stay matched as long as
// callers append in the order of the SQL. The parentheses keep an OR inside the filter from
// loosening the conditions around it. An empty filter adds nothing.
void append(QString& sql, Params& params, const SqlFilter& f, const char* joiner = " AND ") {
    if (f.isEmpty()) return;
    sql += QLatin1String(joiner) + u'(' + f.sql + u')';
    params.insert(params.end(), f.params.begin(), f.params.end());
}

}  // namespace

// With the scope off the result is an empty filter, which restricts nothing.
SqlFilter navigationFilter(const AccountScope& scope, const Installation& in) {
    // The user's accounts as a correlated EXISTS rather than "IN (...)": with IN, SQLite
    // takes the list as equalities on the key's first column and sorts every document of
    // the user's accounts for each move; with EXISTS every engine walks the composite key
    // from the current document and checks each row it meets.
    // The user's accounts are also the values the key's first column takes, so the group
    // seeks account by account in key order: the last document of the user's last account
    // is one seek, however many documents of other accounts lie beyond it.
    SqlFilter f;
    // The user is bound twice because the condition and the list of key values are separate
    // statements, each with its own placeholder.
    if (scope.isOn())
        f = {QStringLiteral("EXISTS (SELECT 1 FROM bactasusua s WHERE s.ccodigousu = ? AND s.cctabancar = baencadocu.cctabancar)"),
             {scope.user()},
             QStringLiteral("SELECT cctabancar FROM bactasusua WHERE ccodigousu = ?"),
             {scope.user()}};
    // This exclusion depends on the scope too: for the same client, a user without account
    // restrictions still walks through documents of both types.
    if (scope.isOn() && in.isClient({"0381"}))
        f = andFilters(f, SqlFilter{QStringLiteral("ctipodocum NOT IN (?, ?)"), {QStringLiteral("CPG"), QStringLiteral("CPA")}});
    return f;
}

// Joins symbol and description into one display text, so a row "$", "Dolar", "01" becomes "$
// Dolar" with code "01". The output is reset only after the read succeeded, so a failure leaves
// the caller's list as it was.
bool MovementReads::currencies(Cursor* out) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT csigmoneda, cdescmoned, ccodmoneda FROM comoneda ORDER BY ccodmoneda"), {}, &rows))
        return false;
    out->reset({QStringLiteral("descri"), QStringLiteral("ccodmoneda")});
    for (int r = 0; r < rows.rowCount(); ++r)
        out->append({rows.value(r, 0).toString().trimmed() + u' ' + rows.value(r, 1).toString().trimmed(),
                     rows.value(r, 2).toString().trimmed()});
    return true;
}

// Asks whether the table holds any row at all, for whatever user; one row is enough, hence the
// LIMIT. On failure the answer is left untouched, so the return value must be checked first.
bool MovementReads::anyAccountPerUser(bool* any) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT ccodigousu FROM bactasusua LIMIT 1"), {}, &rows)) return false;
    *any = !rows.isEmpty();
    return true;
}

bool MovementReads::costCentres(Cursor* out) {
    return m_c.exec(QStringLiteral("SELECT ccodcentro, cdescentro FROM VR_modulos_ccostoxdepto WHERE cmodifbanc = ?"
                                   " ORDER BY ccodcentro"),
                    {QStringLiteral("S")}, out);
}

// Centres with a null or blank code do not count, so a marked row without a code still answers no.
bool MovementReads::costCentreForBanks(bool* any) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT ccodcentro FROM codistcdep1 WHERE ccodcentro IS NOT NULL AND TRIM(ccodcentro) <> ''"
                                 " AND cmodifbanc = ? LIMIT 1"),
                  {QStringLiteral("S")}, &rows))
        return false;
    *any = !rows.isEmpty();
    return true;
}

// Fills only the accounting fields of the answers and leaves the others as they are. Unlike most
// reads here, an empty table is a failure.
bool MovementReads::accountingParameters(OpeningAnswers* a) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT cmascaraco, cmesconact, cmescierre, ciniperiod, cfinperiod, cmonelocal, ntipoperio,"
                                 " cactivartc FROM coparametr LIMIT 1"),
                  {}, &rows))
        return false;
    if (rows.isEmpty()) {
        // The statement itself succeeded, so the connection has no error to show; this text is set
        // so that a caller reporting the last error has a reason to give.
        m_c.setLastError(QStringLiteral("No hay parámetros contables."));
        return false;
    }
    // These columns are read as text and then converted: "07" gives 7, while blank or non-numeric
    // text gives 0.
    auto number = [&](int i) { return rows.value(0, i).toString().trimmed().toInt(); };
    a->cmascaraco = rows.value(0, 0).toString().trimmed();
    a->cmesconact = number(1);
    a->cmescierre = number(2);
    a->ciniperiod = number(3);
    a->cfinperiod = number(4);
    a->cmonelocal = rows.value(0, 5).toString().trimmed();
    a->ntipoperio = int(rows.value(0, 6).toInt());
    a->cactivartc = rows.value(0, 7).toString().trimmed();
    return true;
}

// Lists each bank once however many accounts it has, because the accounts are tested with EXISTS
// and not joined. A bank without an account that meets the conditions is left out.
bool MovementReads::banks(Cursor* out, bool forNewDocument) {
    QString sql = QStringLiteral("SELECT b.cnombbanca, b.ccodibanca, b.cescogeban, b.cctabancar FROM bainstbanc b"
                                 " WHERE EXISTS (SELECT 1 FROM bactasbanc a WHERE a.ccodibanca = b.ccodibanca");
    Params params;
    if (forNewDocument) {
        // This and the scope condition sit inside the same EXISTS, so a single account must meet
        // both; one account with the mark and another in the user's scope would not be enough.
        sql += QStringLiteral(" AND a.ccontorden = ?");
        params.push_back(QStringLiteral("S"));
    }
    // Must follow the ccontorden condition, whose parameter is already in the list, and come
    // before the bracket of the EXISTS is closed.
    append(sql, params, m_scope.filter(QStringLiteral("a.cctabancar")));
    sql += QStringLiteral(") ORDER BY b.cnombbanca, b.ccodibanca");
    return m_c.exec(sql, params, out);
}

// Expects the rows from banks, which select cescogeban. The loop runs to the end, so the last
// marked row wins: marks at rows 1 and 3 give 3. Without a mark the result is -1, which callers
// must not use as a row.
int MovementReads::defaultBankRow(const Cursor& banks) {
    int found = -1;
    for (int r = 0; r < banks.rowCount(); ++r)
        if (banks.value(r, QStringLiteral("cescogeban")).toString().trimmed() == u"S") found = r;
    return found;
}

// Passes the user's scope on to the shared query and names the extra columns wanted beside those
// it returns itself.
bool MovementReads::accountsOfBank(const QString& bank, Cursor* out) {
    return defaultbank::accountsOfBank(m_c, bank, m_scope, out,
                                       {"ccodibanca", "ccuentacon", "cemicomdep", "cemicomncr", "cemicomndb", "cmodcondep",
                                        "cmodconncr", "cmodconndb", "ccodmoneda", "csobregira", "cformconti", "comitecons"});
}

// Looks the account up by its code alone, without the user's scope. The LEFT JOIN still returns an
// account whose bank is not registered, with a null bank name; an unknown account gives true and
// no rows.
bool MovementReads::accountRow(const QString& account, Cursor* out) {
    return m_c.exec(QStringLiteral("SELECT a.cctabancar, a.ccodibanca, a.nsaldactu, a.nsaldtran, a.nmontotran, a.ccodmoneda,"
                                   " a.csobregira, a.cformconti, a.cmodconndb, a.comitecons, a.ccuentacon, b.cnombbanca"
                                   " FROM bactasbanc a LEFT JOIN bainstbanc b ON b.ccodibanca = a.ccodibanca"
                                   " WHERE a.cctabancar = ?"),
                    {account.trimmed()}, out);
}

// The LEFT JOINs keep a line whose ledger account is not in the catalogue, with an empty
// description. The bank-line mark compares the line's account with the ledger account of the bank
// account, both trimmed; a bank account without one marks no line.
bool MovementReads::lines(const QString& account, const QString& type, qint64 number, std::vector<ShownLine>* out) {
    // One read: the lines with their account's description and the bank-line mark, the
    // lines in the order the database keeps them.
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT l.ccuentacon, c.cdescripci, l.ctipomovim, l.nmontomovi, l.cdocurefer, l.cdetalleli,"
                                 " l.ntipocambi, l.ccodcentro, CASE WHEN a.ccuentacon IS NOT NULL AND TRIM(a.ccuentacon) ="
                                 " TRIM(l.ccuentacon) THEN 'S' ELSE 'N' END"
                                 " FROM badetadocu l LEFT JOIN cocatalogo c ON c.ccuentacon = l.ccuentacon"
                                 " LEFT JOIN bactasbanc a ON a.cctabancar = l.cctabancar"
                                 " WHERE l.ctipodocum = ? AND l.nnumdocume = ? AND l.cctabancar = ?"),
                  {type.trimmed(), number, account.trimmed()}, &rows))
        return false;
    // Cleared only after the read succeeded, so a failure leaves the lines the caller already had.
    out->clear();
    for (int r = 0; r < rows.rowCount(); ++r) {
        ShownLine l;
        l.ccuentacon = rows.value(r, 0).toString().trimmed();
        l.cdescripci = rows.value(r, 1).toString().trimmed();
        l.ctipomovim = rows.value(r, 2).toString().trimmed();
        l.nmontomovi = rows.value(r, 3).toDecimal();
        // The reference and the detail keep their spaces, unlike the codes around them, which are
        // trimmed for comparison.
        l.cdocurefer = rows.value(r, 4).toString();
        l.cdetalleli = rows.value(r, 5).toString();
        l.ntipocambi = rows.value(r, 6).toDecimal();
        l.ccodcentro = rows.value(r, 7).toString().trimmed();
        l.bankLine = rows.value(r, 8).toString() == u"S";
        out->push_back(std::move(l));
    }
    return true;
}

// Without a settings row the switch is an empty string, which callers have to accept as a value.
bool MovementReads::lineOrderSwitch(QString* out) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT cordengene FROM gesegurban LIMIT 1"), {}, &rows)) return false;
    *out = rows.isEmpty() ? QString() : rows.value(0, 0).toString().trimmed();
    return true;
}

// The result is reset before the read, so after a failure it holds defaults and not earlier
// settings. With no row the call still succeeds and found stays at its default, which tells a
// missing row from one with blank switches.
bool MovementReads::security(Security* out) {
    Cursor rows;
    *out = Security{};
    if (!m_c.exec(QStringLiteral("SELECT cocultsald, cligaasoci, cagrectaas FROM gesegurban LIMIT 1"), {}, &rows)) return false;
    if (rows.isEmpty()) return true;
    out->found = true;
    out->cocultsald = rows.value(0, 0).toString().trimmed();
    out->cligaasoci = rows.value(0, 1).toString().trimmed();
    out->cagrectaas = rows.value(0, 2).toString().trimmed();
    return true;
}

// When the document appears in several batches the highest number is taken: 12 and 15 give 15.
// Zero means it is in none.
bool MovementReads::batch(const QString& account, const QString& type, qint64 number, qint64* out) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT nnumlotetr FROM batransfer WHERE ctipodocum = ? AND cctabancar = ? AND nnumdocume = ?"
                                 " ORDER BY nnumlotetr DESC LIMIT 1"),
                  {type.trimmed(), account.trimmed(), number}, &rows))
        return false;
    *out = rows.isEmpty() ? 0 : rows.value(0, 0).toInt();
    return true;
}

// The parameters are bound in the order of the query, with the number before the type, which
// differs from the other document reads. No reference gives an empty string and still returns
// true.
bool MovementReads::bankReference(const QString& bank, const QString& account, qint64 number, const QString& type,
                                  QString* out) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT crefebanca FROM bareferban WHERE ccodibanca = ? AND cctabancar = ? AND nnumdocume = ?"
                                 " AND ctipodocum = ? LIMIT 1"),
                  {bank.trimmed(), account.trimmed(), number, type.trimmed()}, &rows))
        return false;
    *out = rows.isEmpty() ? QString() : rows.value(0, 0).toString().trimmed();
    return true;
}

// Finds the beneficiary's bank account by kind: "2" looks among the suppliers, "1" among the
// members, or the clients when the document names one. The return value and the message are
// separate answers: true can come with a message to show, so callers should look at both.
bool MovementReads::beneficiaryAccount(const QString& id, const QString& kind, const QString& account, const QString& type,
                                       qint64 number, bool haveDocument, Account* out) {
    *out = Account{};
    const QString title = QStringLiteral("Mensaje del sistema");
    Cursor rows;
    if (kind == u"2") {
        if (!m_c.exec(QStringLiteral("SELECT cctabancar, ccodibanca FROM cpprovedor WHERE ccodprovee = ?"), {id.trimmed()}, &rows)) {
            out->message = QStringLiteral("Inconsistencia al consi=ultar cuenta del proveedor.");
            out->title = title;
            return false;
        }
        out->text = rows.isEmpty() ? QString() : rows.value(0, 0).toString().trimmed();
        // A missing supplier and one with a blank account end here alike, as a warning and not as
        // a failure, so the method still returns true.
        if (out->text.isEmpty()) {
            out->message = QStringLiteral("El proveedor no tiene cuenta bancaria asignada, por favor corregir.");
            out->title = title;
            out->warning = true;
        }
        return true;
    }
    // Any other kind returns false with an empty message, so a caller that shows the message has
    // nothing to show.
    if (kind != u"1") return false;
    // The default query takes the member's account marked as default. It is only prepared here,
    // since the document may replace it below.
    QString sql = QStringLiteral("SELECT cctabancas FROM asctasbanc WHERE cidasociad = ? AND ccuentadef = ?");
    Params params{id.trimmed(), QStringLiteral("S")};
    // The column is checked first because an installation may lack it, and the query on it would
    // then fail. A document not yet stored has no client to look for.
    if (haveDocument && m_c.columnExists(QStringLiteral("baencdoccl"), QStringLiteral("cidcliente"))) {
        Cursor client;
        if (!m_c.exec(QStringLiteral("SELECT cidcliente FROM baencdoccl WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                      {account.trimmed(), type.trimmed(), number}, &client)) {
            // Told, and the member's account is loaded all the same.
            out->message = QStringLiteral("Inconsistencia al consultar datos del cliente.");
            out->title = title;
        } else if (!client.isEmpty() && !client.value(0, 0).toString().trimmed().isEmpty()) {
            // Query and parameters are replaced together: the member query has two placeholders
            // and this one has a single one. A blank client code leaves the member query in place.
            sql = QStringLiteral("SELECT cctabancar FROM ccclientes WHERE cidcliente = ?");
            params = {client.value(0, 0).toString().trimmed()};
        }
    }
    // Runs whichever query was chosen. If it fails, its message takes the place of one set by the
    // client lookup.
    if (!m_c.exec(sql, params, &rows)) {
        out->message = QStringLiteral("No se pudo consultar la Base de Datos.");
        out->title = title;
        return false;
    }
    out->text = rows.isEmpty() ? QString() : rows.value(0, 0).toString().trimmed();
    return true;
}

// The user table is joined three times, once for each role, and with LEFT JOIN, so a document not
// yet modified or applied is still found, with those names empty. An unknown document returns true
// with blank information.
bool MovementReads::information(const QString& account, const QString& type, qint64 number, Information* out) {
    Cursor rows;
    *out = Information{};
    if (!m_c.exec(QStringLiteral("SELECT uc.cnomusuari, h.dfechacrea, um.cnomusuari, h.dfechamodi, ua.cnomusuari, h.dfechaapli"
                                 " FROM baencadocu h LEFT JOIN geadminusu uc ON uc.ccodigousu = h.cusuariosi"
                                 " LEFT JOIN geadminusu um ON um.ccodigousu = h.cusumodifi"
                                 " LEFT JOIN geadminusu ua ON ua.ccodigousu = h.cusuaplica"
                                 " WHERE h.cctabancar = ? AND h.ctipodocum = ? AND h.nnumdocume = ?"),
                  {account.trimmed(), type.trimmed(), number}, &rows))
        return false;
    if (rows.isEmpty()) return true;
    out->createdBy = rows.value(0, 0).toString().trimmed();
    out->created = rows.value(0, 1).toDateTime();
    out->modifiedBy = rows.value(0, 2).toString().trimmed();
    out->modified = rows.value(0, 3).toDateTime();
    out->appliedBy = rows.value(0, 4).toString().trimmed();
    out->applied = rows.value(0, 5).toDateTime();
    return true;
}

// Each criterion left empty is skipped, so with none given the search lists the documents in scope
// up to the limit. The statement grows piece by piece, and each placeholder gets its parameter in
// the same step.
bool MovementReads::searchDocuments(const SqlFilter& filter, const Criteria& k, Cursor* out, int limit) {
    // The condition 1 = 1 lets each later piece start with AND, whether or not others came before
    // it.
    QString sql = QStringLiteral("SELECT cctabancar, ctipodocum, nnumdocume, dfechacrea, nmontomovi, cbenefbanc, cstatusmov"
                                 " FROM baencadocu WHERE 1 = 1");
    Params params;
    append(sql, params, filter);
    // The scope always holds, whatever filter the caller hands in.
    append(sql, params, m_scope.filter(QStringLiteral("cctabancar")));
    if (!k.account.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND cctabancar = ?");
        params.push_back(k.account.trimmed());
    }
    if (!k.type.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ctipodocum = ?");
        params.push_back(k.type.trimmed());
    }
    // Zero or a negative number means no number was asked for.
    if (k.number > 0) {
        sql += QStringLiteral(" AND nnumdocume = ?");
        params.push_back(k.number);
    }
    if (k.from.isValid()) {
        sql += QStringLiteral(" AND dfechacrea >= ?");
        params.push_back(QDateTime(k.from, QTime(0, 0)));
    }
    if (k.to.isValid()) {
        sql += QStringLiteral(" AND dfechacrea < ?");
        // The end is midnight of the following day, excluded: a search up to 31 March uses
        // dfechacrea < 1 April 00:00, so a document created on 31 March at 18:30 is found.
        // Comparing with 31 March itself would lose everything after midnight.
        params.push_back(QDateTime(k.to.addDays(1), QTime(0, 0)));
    }
    if (!k.beneficiary.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UPPER(cbenefbanc) LIKE ? ESCAPE '\\'");
        // Both sides are in capitals, so "perez" becomes %PEREZ% and matches anywhere in the name.
        // The typed text is escaped before the outer wildcards are added; escaping afterwards
        // would disable them too.
        params.push_back(u'%' + text::escapeLike(k.beneficiary.trimmed().toUpper()) + u'%');
    }
    sql += QStringLiteral(" ORDER BY cctabancar, ctipodocum, nnumdocume LIMIT ?");
    // The limit is the last placeholder, so its parameter must be added after those of all the
    // criteria. Since the order is by account, type and number, a cut list keeps the lowest keys
    // and not the latest documents.
    params.push_back(qint64(limit));
    Cursor rows;
    if (!m_c.exec(sql, params, &rows)) return false;
    // The creation date goes out as dfecha, without its time. Callers that read the result by name
    // must use this name and not that of the table.
    out->reset({QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume"), QStringLiteral("dfecha"),
                QStringLiteral("nmontomovi"), QStringLiteral("cbenefbanc"), QStringLiteral("cstatusmov")});
    for (int r = 0; r < rows.rowCount(); ++r)
        out->append({rows.value(r, 0).toString().trimmed(), rows.value(r, 1).toString().trimmed(), rows.value(r, 2),
                     rows.value(r, 3).toDateTime().date(), rows.value(r, 4), rows.value(r, 5).toString().trimmed(),
                     rows.value(r, 6).toString().trimmed()});
    return true;
}

// An unknown user gives an empty name and true; false is kept for a failed read, which leaves the
// output unchanged.
bool MovementReads::userName(const QString& user, QString* out) {
    Cursor rows;
    if (!m_c.exec(QStringLiteral("SELECT cnomusuari FROM geadminusu WHERE ccodigousu = ?"), {user.trimmed()}, &rows)) return false;
    *out = rows.isEmpty() ? QString() : rows.value(0, 0).toString().trimmed();
    return true;
}

}  // namespace movements
