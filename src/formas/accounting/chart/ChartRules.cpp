/*
 * Checks the creation and deletion of chart accounts, builds the column values of an account's row
 * and keeps its parent's posting flag in step. A new code has to pass checkNewCode and
 * checkParentTakesChild; afterSave then makes the parent a header, while checkDelete guards a
 * deletion and afterDelete may turn the parent back into a posting account. Results carry a
 * refusal for the user in message and a failure in error, so a caller can tell a broken rule from
 * a failed query. No transaction is opened here: the steps run on the caller's connection, and a
 * failed one leaves the rollback to the caller.
 */
#include "ChartRules.h"

#include "core/Text.h"
#include "db/Connection.h"
#include "services/AccountCode.h"

namespace chartrules {

namespace {

const char* const kSystemTitle = "Mensaje del Sistema";
const char* const kValidationTitle = "Mensaje de validación";
const char* const kDeleteTitle = "** Error **";
const char* const kNotDeletable = "La Cuenta NO puede ser borrada ";

// The titles are narrow literals with accented letters, which would come out garbled if they were
// read as Latin-1.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Codes are stored and compared without trailing blanks.
QString stored(const QString& code) { return text::rtrim(code); }

// Serves both Outcome and CodeCheck, which share these four fields; error is left alone, which
// marks the result as a refusal.
template <class T>
T refusal(const QString& message, const QString& title, Dialogs::Icon icon = Dialogs::Icon::Exclamation) {
    T r;
    r.ok = false;
    r.message = message;
    r.title = title;
    r.icon = icon;
    return r;
}

// The counterpart of refusal: it sets error and no message. It must run before another statement
// on the connection can replace the text of lastError().
template <class T>
T failure(Connection& c) {
    T r;
    r.ok = false;
    r.error = c.lastError();
    return r;
}

// The percentage shown with two decimals, or 100.00 while the tax option stands at "No".
Decimal percentageOf(const AccountFields& f) {
    return f.cparcalren == QLatin1String("S") ? f.percentage.rounded(2) : Decimal(100);
}

}  // namespace

Outcome Outcome::refused(const QString& message, const QString& title, Dialogs::Icon icon) {
    return refusal<Outcome>(message, title, icon);
}

Outcome Outcome::failed(Connection& c) { return failure<Outcome>(c); }

// Only a message opens a dialog. A failure that carries just an error returns false without
// showing anything, so the caller has to deal with error itself.
bool Outcome::report() const {
    if (!message.isEmpty()) Dialogs::current().message(message, title, icon);
    return ok;
}

// Each amount is tested on its own, not the balance: a debit of 500 against a credit of 500 nets
// to zero but still counts as having amounts.
bool Account::hasAmounts() const {
    return !ndebmesant.isZero() || !ncremesant.isZero() || !nmtodebito.isZero() || !nmtocredit.isZero();
}

// The return value tells only whether the read worked. An account that does not exist gives true
// with *found false and leaves *out untouched, so callers must test both before using the row.
bool readAccount(Connection& c, const QString& code, Account* out, bool* found) {
    Cursor r;
    *found = false;
    if (!c.execTolerant(QStringLiteral("SELECT ccuentacon, crangocont, cdescripci, cauxiliarc, nnivelcont,"
                                       " ndebmesant, ncremesant, nmtodebito, nmtocredit"
                                       " FROM cocatalogo WHERE ccuentacon = ?"),
                        {stored(code)}, &r))
        return false;
    if (r.isEmpty()) return true;
    *found = true;
    Account& a = *out;
    a.code = r.value(0, QStringLiteral("ccuentacon")).toString();
    a.range = r.value(0, QStringLiteral("crangocont")).toString().trimmed();
    a.description = r.value(0, QStringLiteral("cdescripci")).toString();
    a.posting = r.value(0, QStringLiteral("cauxiliarc")).toString().trimmed() == QLatin1String("S");
    a.level = int(r.value(0, QStringLiteral("nnivelcont")).toInt());
    a.ndebmesant = r.value(0, QStringLiteral("ndebmesant")).toDecimal();
    a.ncremesant = r.value(0, QStringLiteral("ncremesant")).toDecimal();
    a.nmtodebito = r.value(0, QStringLiteral("nmtodebito")).toDecimal();
    a.nmtocredit = r.value(0, QStringLiteral("nmtocredit")).toDecimal();
    return true;
}

// Looks for at least one line of the account in any of the three tables and stops at the first
// hit. A query that fails also answers true, so an unreadable table blocks a deletion or a new
// child instead of letting it through.
bool hasLines(Connection& c, const QString& code) {
    static const char* const tables[] = {"codesgnoapli", "codesgaplic", "codesghist"};
    for (const char* table : tables) {
        Cursor r;
        // A table name cannot be a bound parameter, so it is put into the text; it comes only from
        // the fixed list above.
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE ccuentacon = ? LIMIT 1").arg(QLatin1String(table));
        if (!c.execTolerant(sql, {stored(code)}, &r) || !r.isEmpty()) return true;
    }
    return false;
}

// The order of the checks decides which message the user gets when several rules are broken:
// duplicate code, range, incomplete last segment, then missing parent.
CodeCheck checkNewCode(Connection& c, const QString& code, const QString& rangeCode, const QString& mask) {
    CodeCheck r;
    // Text that is not an account code gets the default CodeCheck back, before any query is made.
    if (!accountcode::isCode(code)) return r;
    const QString account = stored(code);
    r.level = accountcode::level(account);
    // refusal and failure build a fresh result, so both lambdas copy the level across; the caller
    // learns the level of the code even when it is turned down.
    auto refuse = [&r](const QString& message, const char* title) {
        CodeCheck out = refusal<CodeCheck>(message, u8(title));
        out.level = r.level;
        return out;
    };
    auto fail = [&r, &c] {
        CodeCheck out = failure<CodeCheck>(c);
        out.level = r.level;
        return out;
    };

    Account existing;
    bool found = false;
    if (!readAccount(c, account, &existing, &found)) return fail();
    if (found) return refuse(QStringLiteral("Código de cuenta contable ya existe"), kSystemTitle);

    Cursor range;
    if (!c.execTolerant(QStringLiteral("SELECT cctainicia, cctafinal FROM corangos WHERE ctiporango = ?"),
                        {rangeCode.trimmed()}, &range))
        return fail();
    // An unknown range code and an account outside its range are refused alike. The empty test
    // must come first, because the second half reads row 0. Without a range row there is no start
    // to suggest, and the hint below is left out.
    if (range.isEmpty()
        || !accountcode::inRange(account, range.value(0, 0).toString(), range.value(0, 1).toString())) {
        QString why = QStringLiteral("La Cuenta contable no está entre los rangos contables establecidos");
        // A header account before a range that starts with zeros ("1-000-00-00"): blanks
        // sort before the digits, so the range must start at the account's filled part.
        const QString start = range.isEmpty() ? QString() : accountcode::rangeStartFor(account, range.value(0, 0).toString());
        if (!start.isEmpty())
            why += QStringLiteral("\nEl rango comienza en %1; para incluir esta cuenta, en \"Rangos de Cuentas\" haga que "
                                  "comience en %2.")
                       .arg(range.value(0, 0).toString().trimmed(), start);
        return refuse(why, kSystemTitle);
    }

    // The parent is read before the segment check, so a failed read is reported ahead of an
    // incomplete code. Without a parent code the query is skipped and parentFound stays false,
    // which matters only above level 1.
    const QString parentCode = accountcode::parent(account);
    bool parentFound = false;
    Account parentRow;
    if (!parentCode.isEmpty() && !readAccount(c, parentCode, &parentRow, &parentFound)) return fail();

    if (!accountcode::lastSegmentComplete(account, mask))
        return refuse(accountcode::incompleteMessage(mask), kValidationTitle);
    // A level 1 account stands alone; one of level 3 needs its level 2 account already in
    // cocatalogo.
    if (r.level > 1 && !parentFound)
        return refuse(QStringLiteral("La cuenta no tiene nivel anterior"), kSystemTitle);
    return r;
}

// Saving a child makes its parent a header through afterSave, so this has to be asked before the
// child is inserted, while the parent can still be a posting account.
Outcome checkParentTakesChild(Connection& c, const QString& code) {
    const QString parentCode = accountcode::parent(stored(code));
    if (parentCode.isEmpty()) return Outcome::accepted();
    Account parent;
    bool found = false;
    if (!readAccount(c, parentCode, &parent, &found)) return Outcome::failed(c);
    // A missing parent is not refused here, since checkNewCode does that above level 1. A parent
    // that is already a header can take more children, so its movements need no look.
    if (!found || !parent.posting) return Outcome::accepted();
    // Lines in any of the three tables bind the parent as much as its amounts do: a
    // header account must not carry lines.
    if (parent.hasAmounts() || hasLines(c, parentCode))
        return Outcome::refused(QStringLiteral("La cuenta ") + parentCode.trimmed()
                                    + QStringLiteral(" posee movimientos, no se puede crear una auxiliar a esta cuenta."),
                                u8(kValidationTitle));
    return Outcome::accepted();
}

Outcome checkDelete(Connection& c, const QString& code) {
    Account a;
    bool found = false;
    if (!readAccount(c, code, &a, &found)) return Outcome::failed(c);
    // A missing account is reported through error and not as a refusal, so report() returns false
    // with no dialog.
    if (!found) {
        Outcome r;
        r.ok = false;
        r.error = QStringLiteral("La cuenta %1 no existe").arg(stored(code));
        return r;
    }
    // Only posting accounts can go, so a branch is removed from the bottom up: once the last
    // posting account below a header is deleted, afterDelete makes that header a posting account,
    // and it can then be deleted in its turn.
    if (!a.posting)
        return Outcome::refused(u8(kNotDeletable) + QStringLiteral("\nNo es un Auxiliar"), u8(kDeleteTitle));
    if (a.hasAmounts() || hasLines(c, a.code))
        return Outcome::refused(u8(kNotDeletable) + QStringLiteral("\nNo es un Auxiliar o tiene montos Asignados"),
                                u8(kDeleteTitle));
    return Outcome::accepted();
}

ColumnValues insertValues(const AccountFields& f) {
    ColumnValues v = {
        {QStringLiteral("ccuentacon"), f.code.trimmed()},
        {QStringLiteral("cdescripci"), f.description.trimmed()},
        {QStringLiteral("cdescringl"), f.englishDescription.trimmed()},
        {QStringLiteral("nmtodebito"), f.nmtodebito},
        {QStringLiteral("nmtocredit"), f.nmtocredit},
        {QStringLiteral("ndebmesant"), f.ndebmesant},
        {QStringLiteral("cctaactiva"), f.cctaactiva},
        {QStringLiteral("ncremesant"), f.ncremesant},
        {QStringLiteral("cpresupue"), f.cpresupue},
        {QStringLiteral("cauxiliarc"), f.cauxiliarc},
        {QStringLiteral("nnivelcont"), f.level},
        {QStringLiteral("crangocont"), f.range.trimmed()},
        {QStringLiteral("crevaluaco"), f.crevaluaco},
        {QStringLiteral("ccodmoneda"), f.currency.trimmed()},
        {QStringLiteral("ccodsucurs"), QString()},
        {QStringLiteral("chistorica"), f.chistorica},
        {QStringLiteral("cutidispor"), f.cutidispor},
        {QStringLiteral("cctaconref"), f.referenceAccount.trimmed()},
        {QStringLiteral("ccentrocos"), f.ccentrocos},
    };
    // The two tax columns enter the statement only when their flags are set; without them the
    // statement does not name the columns at all.
    if (f.withTaxSwitch) v.emplace_back(QStringLiteral("cparcalren"), f.cparcalren);
    if (f.withPercentage) v.emplace_back(QStringLiteral("nporcaplic"), percentageOf(f));
    return v;
}

// Code, range, level, cauxiliarc and the four amounts are absent on purpose of the edit: writing
// them from the form would overwrite movements and the posting flag that afterSave and afterDelete
// maintain.
ColumnValues updateAssignments(const AccountFields& f) {
    ColumnValues v = {
        {QStringLiteral("cdescripci"), f.description.trimmed()},
        {QStringLiteral("cdescringl"), f.englishDescription.trimmed()},
        {QStringLiteral("crevaluaco"), f.crevaluaco},
        {QStringLiteral("ccodmoneda"), f.currency.trimmed()},
        {QStringLiteral("cpresupue"), f.cpresupue},
        {QStringLiteral("cctaactiva"), f.cctaactiva},
        {QStringLiteral("chistorica"), f.chistorica},
        {QStringLiteral("cutidispor"), f.cutidispor},
        {QStringLiteral("cctaconref"), f.referenceAccount.trimmed()},
        {QStringLiteral("ccentrocos"), f.ccentrocos},
    };
    if (f.withTaxSwitch) v.emplace_back(QStringLiteral("cparcalren"), f.cparcalren);
    if (f.withPercentage) v.emplace_back(QStringLiteral("nporcaplic"), percentageOf(f));
    return v;
}

// Turns the parent of a saved account into a header. The three values are fixed, so repeating the
// step for a second child leaves the parent in the same state. A top-level account has no parent
// and is accepted with no statement run.
Outcome afterSave(Connection& c, const QString& code) {
    const QString parentCode = accountcode::parent(stored(code));
    if (parentCode.isEmpty()) return Outcome::accepted();
    if (!c.exec(QStringLiteral("UPDATE cocatalogo SET cauxiliarc = ?, cpresupue = ?, crevaluaco = ? WHERE ccuentacon = ?"),
                {QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("3"), parentCode}))
        return Outcome::failed(c);
    return Outcome::accepted();
}

// After a deletion, gives the parent its posting flag back if no posting account remains below it.
// *shown is cleared first and filled only at the end, so it stays empty for a top-level account
// and after a failure; a null pointer is accepted.
Outcome afterDelete(Connection& c, const QString& code, QString* shown) {
    if (shown) shown->clear();
    const QString parentCode = accountcode::parent(stored(code));
    if (parentCode.isEmpty()) return Outcome::accepted();
    // The deleted account itself never counts, so the step may also run just before
    // the row's own delete in the same transaction.
    const Value below = c.scalar(QStringLiteral("SELECT COUNT(*) FROM cocatalogo WHERE cauxiliarc = ?"
                                                " AND ccuentacon LIKE ? ESCAPE '\\' AND ccuentacon <> ?"),
                                 {QStringLiteral("S"), text::escapeLike(accountcode::prefixBelow(parentCode)) + u'%',
                                  stored(code)});
    // COUNT(*) yields a number even when nothing matches, so a null here means that the query
    // failed and must not be taken for zero.
    if (below.isNull()) return Outcome::failed(c);
    if (below.toInt() == 0
        && !c.exec(QStringLiteral("UPDATE cocatalogo SET cauxiliarc = ? WHERE ccuentacon = ?"), {QStringLiteral("S"), parentCode}))
        return Outcome::failed(c);
    if (shown) *shown = parentCode;
    return Outcome::accepted();
}

// Tests the first and third characters: "5-5101" qualifies and "5-1101" does not. The length test
// comes first because it guards both indexes.
bool replicatesAcrossDirections(const QString& code) {
    return code.size() >= 3 && code[0] == u'5' && code[2] == u'5';
}

// Builds the code the saved account would have in each other direction. On a failure *out may hold
// only the first candidates, so the list is to be used only when the outcome is accepted.
Outcome replicaCandidates(Connection& c, const QString& code, std::vector<ReplicaCandidate>* out) {
    out->clear();
    // Class, direction, centre, group and detail by position; an empty part stands as
    // blanks of its width.
    auto part = [&code](int from, int width) {
        // Positions count from 1, hence the minus one. "5-5101-01-02-0003" splits into class "5",
        // own key "5101-01", group "02" and detail "0003"; a direction keyed "5102-01" then gives
        // "5-5102-01-02-0003".
        const QString p = code.mid(from - 1, width).trimmed();
        return p.isEmpty() ? QString(width, u' ') : p;
    };
    const QString cls = code.left(1).trimmed();
    const QString own = part(3, 4) + u'-' + part(8, 2);
    const QString group = part(11, 2);
    const QString detail = part(14, 4);
    Cursor directions;
    // The account's own direction is excluded by its key, otherwise the saved account would turn
    // up as a replica of itself.
    if (!c.execTolerant(QStringLiteral("SELECT cllavetabl FROM codepadire WHERE ccodirecci LIKE ? AND cllavetabl <> ?"
                                       " ORDER BY cllavetabl"),
                        {QStringLiteral("5%"), own}, &directions))
        return Outcome::failed(c);
    for (int r = 0; r < directions.rowCount(); ++r) {
        ReplicaCandidate k;
        k.code = stored(cls + u'-' + directions.value(r, 0).toString() + u'-' + group + u'-' + detail);
        const Value n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM cocatalogo WHERE ccuentacon = ?"), {k.code});
        if (n.isNull()) return Outcome::failed(c);
        // Codes already in the chart stay in the list, marked; insertReplicas passes over them.
        k.exists = n.toInt() > 0;
        out->push_back(k);
    }
    return Outcome::accepted();
}

// Copies the saved account's row under each candidate code. The values come from the table and not
// from the form, so the account must already be written on this connection.
Outcome insertReplicas(Connection& c, const QString& savedCode, const std::vector<ReplicaCandidate>& candidates,
                       bool withTaxSwitch) {
    const QString taxColumn = withTaxSwitch ? QStringLiteral(", cparcalren") : QString();
    // The marker %1 stands in both column lists and arg fills both at once, which keeps the
    // inserted and the selected columns aligned with or without cparcalren.
    const QString sql = QStringLiteral(
        "INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci, cdescringl, nmtodebito, nmtocredit,"
        " ndebmesant, ncremesant, cpresupue, cauxiliarc, chistorica, cctaactiva, cutidispor, nnivelcont,"
        " crevaluaco, ccodmoneda, ccodsucurs, cctaconref, ccentrocos%1)"
        " SELECT ?, crangocont, cdescripci, cdescringl, nmtodebito, nmtocredit,"
        " ndebmesant, ncremesant, cpresupue, cauxiliarc, chistorica, cctaactiva, cutidispor, nnivelcont,"
        " crevaluaco, ccodmoneda, ?, cctaconref, ccentrocos%1"
        " FROM cocatalogo WHERE ccuentacon = ?").arg(taxColumn);
    for (const ReplicaCandidate& k : candidates) {
        if (k.exists) continue;
        // When the source row is not found, the INSERT ... SELECT succeeds and adds nothing, so
        // the row count has to be tested too. The loop stops at the first failure; replicas
        // inserted before it disappear only if the caller rolls back.
        if (!c.exec(sql, {k.code, QString(), stored(savedCode)}) || c.rowsAffected() != 1) {
            Outcome r = Outcome::refused(QStringLiteral("No pudo establecer comunicación con el Servidor "),
                                         QStringLiteral("Error"), Dialogs::Icon::Stop);
            r.error = c.lastError();
            return r;
        }
    }
    return Outcome::accepted();
}

// Builds the SQL for a balance that is positive on the account's natural side. With debits of 100
// + 50 and credits of 30 + 20, a range of debit nature gives 100 and any other gives -100. The
// alias goes into the text as it is, so it must come from code and not from typed input.
QString balanceExpression(const QString& a) {
    QStringList letters;
    for (QChar l : QLatin1String(accountcode::kDebitNatureLetters)) letters << u'\'' + QString(l) + u'\'';
    // One null operand would make the whole sum null, so each amount falls back to 0.
    const QString debits = QStringLiteral("COALESCE(%1.ndebmesant, 0) + COALESCE(%1.nmtodebito, 0)").arg(a);
    const QString credits = QStringLiteral("COALESCE(%1.ncremesant, 0) + COALESCE(%1.nmtocredit, 0)").arg(a);
    // Only the first letter of the range decides: "A5" is looked up as "A".
    return QStringLiteral("CASE WHEN upper(substr(%1.crangocont, 1, 1)) IN (%2) THEN (%3) - (%4) ELSE (%4) - (%3) END")
        .arg(a, letters.join(u','), debits, credits);
}

// Describes the account search for the lookup dialog. Columns, headers, widths and columnCount go
// together and must be changed together: four columns normally, five with a balance when
// clientE048 is set. When it returns false, *out is already partly filled and is not to be used.
bool chartLookup(Connection& c, bool clientE048, const QString& mask, ChartLookup* out, QString* error) {
    ChartLookup& l = *out;
    l = ChartLookup();
    l.key = QStringLiteral("ccuentacon");
    l.title = QStringLiteral("Buscar Cuentas Contables");
    l.masks = text::rtrim(mask) + u'&' + QString(50, u'X') + u'&' + QString(50, u'X') + QStringLiteral("&XXX");
    const QString withCurrency = QStringLiteral("cocatalogo c JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda");
    if (!clientE048) {
        l.table = withCurrency;
        l.columns = QStringLiteral("c.ccuentacon, c.cdescripci, m.cdescmoned, c.crangocont");
        l.headers = QStringLiteral("Cuenta Contable,Descripción de la Cuenta,Moneda,Rango Contable");
        l.widths = QStringLiteral("120,250,100,100");
        l.columnCount = 4;
        return true;
    }
    l.headers = QStringLiteral("Cuenta Contable,Descripción de la Cuenta,Saldo,Moneda,Rango Contable");
    l.widths = QStringLiteral("120,205,100,100,100");
    l.columnCount = 5;
    const Value preliminary = c.scalar(QStringLiteral("SELECT COUNT(*) FROM copreliminar"));
    if (preliminary.isNull()) {
        if (error) *error = c.lastError();
        return false;
    }
    // With rows in copreliminar the balances come from there, and the inner joins limit the list
    // to the accounts it holds.
    if (preliminary.toInt() > 0) {
        l.table = QStringLiteral("copreliminar p JOIN corangos r ON r.ctiporango = p.crangocont"
                                 " JOIN cocatalogo c ON c.ccuentacon = p.ccuentacon"
                                 " JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda");
        l.columns = QStringLiteral("p.ccuentacon, c.cdescripci, %1 AS nsaldo, m.cdescmoned, p.crangocont")
                        .arg(balanceExpression(QStringLiteral("p")));
    } else {
        l.table = withCurrency;
        // The constant 0 keeps the column in place, so the five headers and widths set above fit
        // this query as well.
        l.columns = QStringLiteral("c.ccuentacon, c.cdescripci, 0 AS nsaldo, m.cdescmoned, c.crangocont");
    }
    return true;
}

}  // namespace chartrules
