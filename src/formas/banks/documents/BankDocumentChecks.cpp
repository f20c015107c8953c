/*
 * Decides whether a bank document may be saved by running a fixed sequence of checks and stopping
 * at the first that fails. Each check returns a CheckOutcome whose refusal text is empty on
 * success, so the caller needs only passed(). The checks combine the values in the input with
 * counts and balances read through the connection, and a failed read refuses the document just as
 * a broken rule does. Some rules apply only to certain clients or document types. Amounts are
 * compared after rounding to two decimals.
 */
#include "BankDocumentChecks.h"

#include "BankDocumentRules.h"
#include "db/Connection.h"
#include "services/AccountCode.h"
#include "services/Installation.h"
#include "services/SqlErrors.h"

#include <QSet>

namespace bankdocs {

namespace {

const QString kInconsistency = QStringLiteral("Mensaje de Inconsistencia");
const QString kSystem = QStringLiteral("Mensaje del sistema");

// The text must not be empty: passed() looks only at the text, so a refusal without one would
// count as a pass.
CheckOutcome refuse(const QString& text, const QString& title, Dialogs::Icon icon = Dialogs::Icon::Stop) {
    CheckOutcome o;
    o.refusal = {text, title, icon};
    return o;
}

// Joins the screen's own sentence and the connection's SQL error on a second line, so a read that
// failed is not mistaken for a rule that was broken.
CheckOutcome readFailure(Connection& c, const QString& ours) {
    return refuse(ours + u'\n' + sqlErrorMessage(c), QStringLiteral("Mensaje"));
}

// Client 0475: accounts of income and expense (beginning "4" or "5") need one of the
// offered cost centres, and a line's cost centre must allow its account.
CheckOutcome checkCostCentres(Connection& c, const DocumentInput& d, const QString& mask) {
    Cursor offered;
    if (!c.exec(QStringLiteral("SELECT ccodcentro FROM VR_modulos_ccostoxdepto WHERE cmodifbanc = 'S'"), {}, &offered))
        return readFailure(c, QStringLiteral("No fue posible consultar los centros de costo."));
    // When no centre is offered the whole rule is off, including the second loop's test of account
    // against centre.
    if (offered.isEmpty()) return {};
    QSet<QString> centres;
    for (int r = 0; r < offered.rowCount(); ++r) centres.insert(offered.value(r, 0).toString().trimmed());
    // All lines pass through this loop before the next one starts, so a missing centre on the last
    // line is reported ahead of a wrong pairing on the first.
    for (const DocumentLine& l : d.lines) {
        const QString account = accountcode::unmasked(l.ccuentacon);
        // An account beginning with 5 and a blank centre is refused here, since blank is not among
        // the offered centres; an account beginning with 1 goes through whatever its centre.
        if ((account.startsWith(u'4') || account.startsWith(u'5')) && !centres.contains(l.ccodcentro.trimmed()))
            return refuse(QStringLiteral("Debe definir el centro de costo para continuar con el proceso.\n\n"
                                         "Por favor, verifique los datos e intente nuevamente."),
                          kSystem);
    }
    for (const DocumentLine& l : d.lines) {
        // A line without a centre has no pairing to verify. Income and expense lines with a blank
        // one were already refused above, unless a blank centre is itself offered.
        if (l.ccodcentro.trimmed().isEmpty()) continue;
        // Unmasking first gives the same result whether or not the account arrives with
        // separators; the catalogue is searched by the masked form.
        const QString masked = accountcode::masked(accountcode::unmasked(l.ccuentacon), mask);
        const Value found = c.scalar(QStringLiteral("SELECT COUNT(*) FROM cocatalogo a JOIN codisdptcd d ON d.ccuentadis = a.ccuentacon"
                                                    " WHERE a.ccuentacon = ? AND a.cauxiliarc = 'S' AND a.ccentrocos = 'S'"
                                                    " AND d.ccodcentro = ?"),
                                     {masked, l.ccodcentro.trimmed()});
        // COUNT(*) always yields a row, so null means the query failed, while 0 means the account
        // is not allowed for that centre.
        if (found.isNull()) return readFailure(c, QStringLiteral("No fue posible consultar las cuentas del centro de costo."));
        if (found.toInt() == 0)
            return refuse(QStringLiteral("La cuenta contable: ") + masked
                              + QStringLiteral(" no corresponde a cuentas para centro de costo,\n"
                                               "por lo que no debe asignar centro costo para dicha cuenta."),
                          kSystem);
    }
    return {};
}

}  // namespace

// Rounds each line before adding, so the totals match the amounts as seen line by line. Two debits
// of 10.004 give 10.00 + 10.00 = 20.00, whereas rounding their sum of 20.008 would give 20.01.
std::pair<Decimal, Decimal> lineTotals(const std::vector<DocumentLine>& lines) {
    Decimal debit, credit;
    for (const DocumentLine& l : lines) {
        debit += l.nmontodebe.rounded(2);
        credit += l.nmontohabe.rounded(2);
    }
    return {debit, credit};
}

CheckOutcome checkDocument(Connection& c, const DocumentInput& d, const Installation& in, const QString& mask,
                           bool referencesInUse) {
    const auto [debit, credit] = lineTotals(d.lines);
    const Decimal amount = d.nmontomovi.rounded(2);
    // A.2: client E039's deposits carry lines equal to the amount on both sides.
    if (in.isClient({"E039"}) && d.ctipodocum == u"DEP") {
        // For a deposit of 500.00, both the debit and the credit total must be 500.00. Lines that
        // balance at 400.00 would pass the later balance check but are refused here.
        if (debit != amount)
            return refuse(QStringLiteral("El monto del Debe no puede ser diferente al del movimiento\nFavor validar"), kInconsistency);
        if (credit != amount)
            return refuse(QStringLiteral("El monto del Haber no puede ser diferente al del movimiento\nFavor validar"), kInconsistency);
    }
    // A.3
    if (d.nnumdocume == 0)
        return refuse(QStringLiteral("El numero de documento no puede ser 0.\nFavor ingresar un numero de documento válido."),
                      kInconsistency);
    // A.4
    const Value held = c.scalar(QStringLiteral("SELECT COUNT(*) FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ?"
                                               " AND nnumdocume = ?"),
                                {d.cctabancar.trimmed(), d.ctipodocum, d.nnumdocume});
    // A failed read stops the save for every client, although the count itself matters only to the
    // client tested next.
    if (held.isNull()) return readFailure(c, QStringLiteral("Inconsistencia al buscar el número de documento seleccionado"));
    // A modification is exempt because the count would find the document's own stored row.
    if (in.isClient({"0094"}) && !d.modification && held.toInt() > 0)
        return refuse(QStringLiteral("El número de documento %1 ya fue ingresado.").arg(d.nnumdocume), QStringLiteral("Mensaje"));
    // A.5 to A.8
    if (d.description.trimmed().isEmpty())
        return refuse(QStringLiteral("Debe ingresar la Descripción del Movimiento"), kInconsistency);
    // Tests the rounded amount, so 0.004 becomes 0.00 and is refused.
    if (amount.signum() <= 0)
        return refuse(QStringLiteral("El monto del movimiento bancario debe ser mayor a cero"), QStringLiteral("Control del sistema."));
    if (d.cbenefbanc.trimmed().isEmpty())
        return refuse(QStringLiteral("Debe ingresar el nombre del beneficiario"), kInconsistency);
    // Both totals already have two decimals, so the comparison is exact: 100.00 against 99.99 is
    // refused.
    if (debit != credit)
        return refuse(QStringLiteral("Diferencia en saldos de los movimientos"), QStringLiteral("Mensaje de Validación"));
    // A.9: every line on a posting account, with an amount.
    for (const DocumentLine& l : d.lines) {
        const QString masked = accountcode::masked(accountcode::unmasked(l.ccuentacon), mask);
        const Value posting = c.scalar(QStringLiteral("SELECT COUNT(*) FROM cocatalogo WHERE ccuentacon = ? AND cauxiliarc = 'S'"),
                                       {masked});
        if (posting.isNull()) return readFailure(c, QStringLiteral("No fue posible consultar el catálogo de cuentas."));
        // Two faults share one message: an account that is absent from the catalogue or not marked
        // as posting, and a line with neither debit nor credit.
        if (posting.toInt() == 0 || (l.nmontodebe.isZero() && l.nmontohabe.isZero()))
            return refuse(QStringLiteral("Inconsistencia al ingresar Detalles en el Movimiento"), QStringLiteral("Mensaje de Validación"));
    }
    // A.10: the whole amount against the balance and the overdraft limit as they stand;
    // the save decides again inside its transaction, a modification's old amount given back.
    Cursor acct;
    if (!c.exec(QStringLiteral("SELECT nsaldactu, nmontosobr FROM bactasbanc WHERE cctabancar = ?"), {d.cctabancar.trimmed()}, &acct))
        return readFailure(c, QStringLiteral("No fue posible consultar los saldos de la cuenta bancaria."));
    // Only cheques and debit notes are held against the funds. An account with no row in
    // bactasbanc skips the test, while a query that failed was refused above for every document
    // type.
    if ((d.ctipodocum == u"CKS" || d.ctipodocum == u"NDB") && !acct.isEmpty()) {
        Decimal balance = acct.value(0, 0).toDecimal().rounded(2);
        // The old amount is added back because the stored balance already reflects it. With a
        // balance of 100.00, an overdraft limit of 50.00 and an old amount of 30.00, a
        // modification passes up to 180.00 and a new document up to 150.00.
        if (d.modification) balance += d.amountAtModifyStart.rounded(2);
        if (amount > balance + acct.value(0, 1).toDecimal().rounded(2))
            return refuse(QStringLiteral("Saldo de la Cuenta no posee contenido para el monto ingresado"), kInconsistency);
    }
    // A.11
    if (in.isClient({"0475"})) {
        CheckOutcome o = checkCostCentres(c, d, mask);
        if (!o.passed()) return o;
    }
    // A.12: a bank reference is unique per bank, account and type.
    if (referencesInUse && !d.reference.trimmed().isEmpty()) {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM bareferban WHERE crefebanca = ? AND ccodibanca = ? AND cctabancar = ?"
                                     " AND ctipodocum = ?");
        Params p{d.reference.trimmed(), d.ccodibanca.trimmed(), d.cctabancar.trimmed(), d.ctipodocum};
        // The document being modified may keep its own reference, so its number is left out of the
        // count. The extra parameter must go last to match the placeholder appended to the SQL.
        if (d.modification) {
            sql += QStringLiteral(" AND nnumdocume <> ?");
            p.push_back(d.nnumdocume);
        }
        const Value taken = c.scalar(sql, p);
        if (taken.isNull()) return readFailure(c, QStringLiteral("No fue posible consultar las referencias bancarias."));
        if (taken.toInt() > 0) {
            CheckOutcome o = refuse(QStringLiteral("El número de referencia bancario digitado ya existe"), kSystem,
                                    Dialogs::Icon::Exclamation);
            // Sets this refusal apart from the others, so the caller can react to it without
            // comparing message texts.
            o.referenceTaken = true;
            return o;
        }
    }
    // A default outcome has an empty refusal, which is what passed() reads as success.
    return {};
}

}  // namespace bankdocs
