/*
 * Moves the records that point at a request ("ORD") to the cheque ("CKS") issued for it, and those
 * of a cheque to its new number. The kind of the operation number decides which tables are
 * touched. For an issue, afterChequeHeader has to come before the steps that look for payables at
 * the cheque; for a renumbering, met_actuauxi walks the table of renumberRows. A step returns
 * false at its first failed statement and leaves the earlier updates in place, so the caller must
 * hold the transaction that undoes them.
 */
#include "OperationRepointing.h"

#include "OperationKinds.h"
#include "db/Connection.h"
#include "services/LoanEntryLink.h"
#include "services/SqlErrors.h"

namespace cheques {

namespace {

// The two document types told apart here. An update that matches on kRequest and writes kCheque
// finds nothing when it is run again.
const QString kRequest = QStringLiteral("ORD");
const QString kCheque = QStringLiteral("CKS");
// A record of the account pointing at a bank document of a type and number.
const QString kPointing = QStringLiteral(" WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?");

// The order of account, type and number follows the placeholders of kPointing; the two must change
// together.
Params atRequest(const RepointRequest& r) { return {r.account, kRequest, r.request}; }
Params atCheque(const RepointRequest& r) { return {r.account, kCheque, r.cheque}; }

// Placeholders are filled by position, so the values of the SET go on the left and those of the
// WHERE on the right.
Params operator+(Params a, const Params& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The entry's values: empty texts or nulls when none was written, as each record keeps them.
Value entryText(const EntryRef& e, const QString& v) { return e.written() ? Value(v) : Value(QString()); }
// Differs from entryText only without an entry: that one writes a null QString as a text value,
// this one an empty Value.
Value entryOrNull(const EntryRef& e, const QString& v) { return e.written() ? Value(v) : Value(); }

}  // namespace

// Runs one statement and builds the user's text on failure. With an empty message the error is set
// to an empty text, so callers must go by the result and not by whether a text came back. A
// statement that matches no row counts as done.
bool OperationRepointing::run(const QString& sql, const Params& params, const QString& message, QString* error) {
    if (m_c.exec(sql, params)) return true;
    if (error) *error = message.isEmpty() ? QString() : message + u'\n' + sqlErrorMessage(m_c);
    return false;
}

// Points the rows of one table at the cheque and sets their entry in the same statement. The where
// text must begin with a blank, and key must hold its values in order. No message is passed on, so
// a failure leaves an empty error text.
bool OperationRepointing::fourColumns(const QString& table, const QString& where, const Params& key, const RepointRequest& r,
                                      const Value& type, const Value& number, QString* error) {
    return run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ctipasient = ?, cnumasient = ?, nnumdocume = ?, ctipodocum = ?") + where,
               Params{type, number, r.cheque, kCheque} + key, QString(), error);
}

// Turns the mark from 'A' to 'B' and leaves a loan with another mark alone. The issue calls it
// after the cheque's header and again after the entry's; the second call then finds no 'A' and
// changes nothing.
bool OperationRepointing::loanApprovalMark(const RepointRequest& r, const QString& message, QString* error) {
    // Databases whose loans keep no approval mark have nothing to change.
    if (r.operation.isEmpty() || !m_in.hasColumn(QStringLiteral("crprestamo"), QStringLiteral("caprcrecxp"))) return true;
    return run(QStringLiteral("UPDATE crprestamo SET caprcrecxp = 'B' WHERE cnumoperac = ? AND caprcrecxp = 'A'"), {r.operation},
               message, error);
}

// Runs once the cheque exists and before the entry is known. The payables moved in the last step
// are what met_actdatauxiliares later looks up under the cheque's type and number to give them
// their entry.
bool OperationRepointing::afterChequeHeader(const RepointRequest& r, QString* error) {
    const OperationKind kind = operationKind(r.operation);
    // 1. The certificate movement of the request, only when it is the one movement.
    int movements = r.certificateMovements;
    // A negative count means that the caller has not counted the movements, so they are counted
    // here; zero or more is taken as given.
    if (movements < 0) {
        Cursor found;
        // The join to baencadocu is what ties the count to a request: the movement's own document
        // type is not tested, only that the account has a document of type "ORD" with that number.
        if (!m_c.exec(QStringLiteral("SELECT COUNT(*) FROM ivliqmovba i WHERE i.cctabancar = ? AND i.nnumdocume = ? AND EXISTS"
                                     " (SELECT 1 FROM baencadocu d WHERE d.cctabancar = i.cctabancar AND d.nnumdocume = i.nnumdocume"
                                     " AND d.ctipodocum = ?)"),
                      {r.account, r.request, kRequest}, &found) ||
            found.isEmpty()) {
            // A count query gives one row even when nothing matches, so an empty result is treated
            // as a failed read.
            if (error) *error = QStringLiteral("Se produjo una inconsistencia al consultar la base de datos\n") + sqlErrorMessage(m_c);
            return false;
        }
        movements = int(found.value(0, 0).toInt());
    }
    // The cheque's whole amount is written to the movement, which fits one row only: with 2
    // movements each would receive the full amount, so 0 or 2 leave the table as it is. The
    // request's number is kept in nnumeorden, as nnumdocume now holds the cheque's.
    if (movements == 1 &&
        !run(QStringLiteral("UPDATE ivliqmovba SET cctabancar = ?, ctipodocum = ?, nnumdocume = ?, nmontomovi = ?, nnumeorden = ?") + kPointing,
             Params{r.account, kCheque, r.cheque, r.amount, r.request} + atRequest(r),
             QStringLiteral("Se produjo una inconsistencia al ingresar el encabezado del movimiento en certificados"), error))
        return false;
    // 2. The loan's approval mark.
    if (!loanApprovalMark(r, QStringLiteral("Se produjo una inconsistencia al actualizar préstamo"), error)) return false;
    // 3. The loan or the employee's liquidation.
    if (kind != OperationKind::None && kind != OperationKind::ProductMovements) {
        // An employee's liquidation is no loan and lives in rhliquidac. The other kinds that get
        // here go to crprestamo with the whole operation number, and one that no loan carries
        // matches no row.
        if (kind == OperationKind::EmployeeLiquidation) {
            Cursor liq;
            // The record's own key is read while it still points at the request, and the update
            // then goes by that key.
            if (!m_c.exec(QStringLiteral("SELECT ccodliquid, nconsecuti, ccodperson FROM rhliquidac") + kPointing, atRequest(r), &liq)) {
                if (error)
                    *error = QStringLiteral("Se produjo una inconsistencia cargando datos de la liquidación del empleado.\n") +
                             sqlErrorMessage(m_c);
                return false;
            }
            // Finding no liquidation is not an error; the step goes on to the payables.
            if (!liq.isEmpty() &&
                !run(QStringLiteral("UPDATE rhliquidac SET ctipodocum = ?, nnumdocume = ? WHERE ccodliquid = ? AND nconsecuti = ?"
                                    " AND ccodperson = ?"),
                     {kCheque, r.cheque, liq.value(0, 0), liq.value(0, 1), liq.value(0, 2)},
                     QStringLiteral("Se produjo una inconsistencia actualizandlo los datos de la liquidación del empleado."), error))
                return false;
        } else if (!run(QStringLiteral("UPDATE crprestamo SET ctipotrans = ?, cnumdocume = ?, ctipasient = ? WHERE cnumoperac = ?"),
                        {kCheque, QString::number(r.cheque), r.accountEntryType, r.operation},
                        QStringLiteral("Se produjo una inconsistencia al actualizar el número de cheque en el préstamo"), error)) {
            return false;
        }
    }
    // 4. Payables.
    if (r.supplier &&
        !run(QStringLiteral("UPDATE cppagosapl SET ctipodocum = ?, nnumdocume = ?") + kPointing, Params{kCheque, r.cheque} + atRequest(r),
             QStringLiteral("Se produjo una inconsistencia al actualizar el número de cheque en pagos aplicados en cuentas por pagar"), error))
        return false;
    return true;
}

bool OperationRepointing::beforeEntryHeader(const RepointRequest& r, const EntryRef& e, QString* error) {
    // Client 0020: the investment's payment plan takes the cheque and the entry.
    if (!m_in.isClient({"0020"}) || !e.written()) return true;
    // The plan is found by the request's number as text and takes the cheque's in the same column,
    // so a second run no longer finds it. For cheque 4501 with entry 77 of type "X" the texts are
    // "Asiento: 77 Tipo: X" and "Documento: 4501 Tipo: CKS".
    return run(QStringLiteral("UPDATE ifplanpago SET cnumdocume = ?, cdescasien = ?, cdescdocum = ? WHERE cnumdocume = ?"),
               {QString::number(r.cheque), QStringLiteral("Asiento: ") + e.number + QStringLiteral(" Tipo: ") + e.type,
                QStringLiteral("Documento: ") + QString::number(r.cheque) + QStringLiteral(" Tipo: CKS"), QString::number(r.request)},
               QStringLiteral("Se produjo una inconsistencia al actualizar el tipo y número de transferencia, además del tipo y número de"
                              " asiento"),
               error);
}

// Gives the written entry to the loan, the auxiliary records and the investments; without an entry
// there is nothing to do. The investments must be moved here, because met_actdatauxiliares skips
// them when there is an entry.
bool OperationRepointing::afterEntryHeader(const RepointRequest& r, const EntryRef& e, QString* error) {
    if (!e.written()) return true;
    const OperationKind kind = operationKind(r.operation);
    const QString entryMessage = QStringLiteral("Se produjo una inconsistencia al actualizar el tipo y número de asiento");
    if (!loanApprovalMark(r, QStringLiteral("Error al actualizar préstamo"), error)) return false;
    // Repeats the loan's document type and number from afterChequeHeader but leaves ctipasient
    // alone; that column was set there from accountEntryType.
    if (kind != OperationKind::None && kind != OperationKind::ProductMovements &&
        !run(QStringLiteral("UPDATE crprestamo SET ctipotrans = ?, cnumdocume = ? WHERE cnumoperac = ?"),
             {kCheque, QString::number(r.cheque), r.operation},
             QStringLiteral("Se produjo una inconsistencia al actualizar el número de cheque en el préstamo"), error))
        return false;
    // For these two clients the entry also goes to the member's product movements at the cheque.
    // The size test asks for more than a bare two-character prefix: "P-" alone takes the plain
    // link.
    const bool linked = m_in.isClient({"0103", "0409"}) && r.operation.size() > 2
                            ? fun_actasicredhaci(m_c, e.type, e.number, r.operation, r.member, r.account, r.cheque)
                            : fun_actasicred(m_c, e.type, e.number, r.operation);
    if (!linked) {
        if (error) *error = entryMessage + u'\n' + sqlErrorMessage(m_c);
        return false;
    }
    // The payables, benefit, credit and concept movements as at the request's end, with the
    // entry; then the investment and its disbursements pointing at the request.
    return met_actdatauxiliares(r, e, error) &&
           (kind != OperationKind::TemporaryInvestment || fourColumns(QStringLiteral("ifinvetemp"), kPointing, atRequest(r), r, e.type, e.number, error)) &&
           ((kind != OperationKind::TemporaryInvestment && kind != OperationKind::InvestmentDisbursement) ||
            fourColumns(QStringLiteral("ifdesembol"), kPointing, atRequest(r), r, e.type, e.number, error));
}

// Moves the product movements from the request to the cheque, then the member's liquidation
// record. The second part runs for "P-" and "T-" numbers too, and changes something only when
// member and consecutive match a record.
bool OperationRepointing::productMovements(const RepointRequest& r, const EntryRef& e, QString* error) {
    const QString message = QStringLiteral("Se produjo una inconsistencia al actualizar el tipo y número de cheque, además del tipo y"
                                           " número de asiento en movimientos de productos");
    const OperationKind kind = operationKind(r.operation);
    // The match here is on the operation number, not on the request. The update overwrites that
    // number even without an entry, with empty texts, so it can find these rows only once.
    if (m_in.isClient({"0146"}) && kind == OperationKind::MemberLiquidation) {
        // These movements carry the operation number in cnumasient until the entry replaces it.
        if (!run(QStringLiteral("UPDATE dehistosoc SET cctabancar = ?, ctipodocum = ?, nnumdocume = ?, ctipasient = ?, cnumasient = ?"
                                " WHERE cnumasient = ?"),
                 {r.account, kCheque, r.cheque, entryText(e, e.type), entryText(e, e.number), r.operation}, message, error))
            return false;
    } else {
        // Without an entry the entry columns are left out of the statement, so whatever they hold
        // stays.
        QString sql = QStringLiteral("UPDATE dehistosoc SET cctabancar = ?, ctipodocum = ?, nnumdocume = ?");
        Params values{r.account, kCheque, r.cheque};
        if (e.written()) {
            sql += QStringLiteral(", ctipasient = ?, cnumasient = ?");
            // Placeholders and values grow together; the values for the WHERE must still come
            // after these.
            values = values + Params{e.type, e.number};
        }
        if (!run(sql + kPointing, values + atRequest(r), message, error)) return false;
    }
    // The liquidation record of the request's member: characters 3 to 17 of the number.
    const QString consecutive = r.operation.mid(2, 15).trimmed();
    // Nothing after the two-character prefix means no liquidation to look for, which is no
    // failure.
    if (consecutive.isEmpty()) return true;
    bool numeric = false;
    // The conversion drops leading zeros: "L-000123" looks for consecutive 123, while "L-12A"
    // stops at the next test.
    const qint64 n = consecutive.toLongLong(&numeric);
    if (!numeric) return true;   // no liquidation carries a consecutive that is not a number
    return run(QStringLiteral("UPDATE ascopaliqu SET cctabancar = ?, ctipodocum = ?, nnumdocume = ? WHERE cidasociad = ? AND cconsectut = ?"),
               {r.account, kCheque, r.cheque, r.member, n},
               QStringLiteral(" Se produjo una inconsistencia actualizando la tabla de liquidaciones."), error);
}

// Moves the notes to the cheque first and only then passes the entry on, because noteTransactions
// finds its rows through notes that already carry the cheque's number. In the other order it would
// match none.
bool OperationRepointing::loanNotes(const RepointRequest& r, const EntryRef& e, QString* error) {
    // crencanota is matched with the document number as text, hence the conversion of both
    // numbers.
    if (!run(QStringLiteral("UPDATE crencanota SET cnumdocume = ?, ctipotrans = ? WHERE ctipotrans = ? AND cnumdocume = ? AND cctabancar = ?"),
             {QString::number(r.cheque), kCheque, kRequest, QString::number(r.request), r.account}, QString(), error))
        return false;
    if (!e.written()) return true;
    return noteTransactions(r.account, r.cheque, e, error);
}

bool OperationRepointing::noteTransactions(const QString& account, qint64 cheque, const EntryRef& e, QString* error) {
    // A transaction record without a concept or a consecutive matches no note.
    if (!m_in.hasColumns(QStringLiteral("crregitran"), {QStringLiteral("ccodconcep"), QStringLiteral("nnumconsec")})) return true;
    // A transaction takes the entry only if a note of this cheque agrees with it in all six
    // columns. SQL equality is never true for a null, so a null in one of them on either side
    // leaves the transaction unchanged.
    return run(QStringLiteral("UPDATE crregitran SET ctipasient = ?, cnumasient = ? WHERE EXISTS (SELECT 1 FROM crencanota n"
                              " WHERE n.ctipotrans = ? AND n.cnumdocume = ? AND n.cctabancar = ?"
                              " AND n.cnumoperac = crregitran.cnumoperac AND n.cnumrecibo = crregitran.cnumrecibo"
                              " AND n.ccodconcep = crregitran.ccodconcep AND n.corigmovim = crregitran.corigmovim"
                              " AND n.nnumconsec = crregitran.nnumconsec AND n.cidasociad = crregitran.cidasociad)"),
               {e.type, e.number, kCheque, QString::number(cheque), account}, QString(), error);
}

// Finds the rows by the liquidation's or discount's own number and not by the document they point
// at. It can therefore be repeated, and it serves a renumbering without knowing the old cheque
// number.
bool OperationRepointing::met_actdatliqcert(const RepointRequest& r, QString* error) {
    const OperationKind kind = operationKind(r.operation);
    if (kind != OperationKind::CertificateLiquidation && kind != OperationKind::CertificateDiscount) return true;
    // Only the rows of the liquidation or discount the number names; a number naming none
    // changes nothing.
    const QString key = certificateKey(r.operation);
    // An empty key would otherwise match the rows whose own number is blank.
    if (key.isEmpty()) return true;
    if (kind == OperationKind::CertificateLiquidation)
        return run(QStringLiteral("UPDATE ivliqmovba SET ctipodocum = ?, nnumdocume = ? WHERE cnumliquid = ?"), {kCheque, r.cheque, key},
                   QStringLiteral("Se produjo una inconsistencia al actualizar el tipo y número de documento bancario del detalle de la"
                                  " liquidación de certificados."),
                   error);
    return run(QStringLiteral("UPDATE ivdesmovba SET ctipodocum = ?, nnumdocume = ? WHERE cnumdescue = ?"), {kCheque, r.cheque, key},
               QStringLiteral("Se produjo una inconsistencia al actualizar el tipo y número de documento bancario del detalle del"
                              " descuento de certificados."),
               error);
}

// The kind letter picks the table and its key column, and the key picks the record. As the old
// document is not part of the match, the issue and the renumbering can both use this.
bool OperationRepointing::met_actdatdescuen(const RepointRequest& r, QString* error) {
    if (operationKind(r.operation) != OperationKind::Discount) return true;
    const DiscountKey d = discountKey(r.operation);
    if (d.key.isEmpty()) return true;
    // A kind letter other than these names no record: nothing to change.
    const QString where = d.kind == u'P'   ? QStringLiteral("sesesiones WHERE ccodsesion")
                          : d.kind == u'F' ? QStringLiteral("sepagosefe WHERE ccodsesion")
                          : d.kind == u'L' ? QStringLiteral("seliquiret WHERE cnumliqret")
                                           : QString();
    if (where.isEmpty()) return true;
    // The text is cut at its first blank so that the SET fits between table and condition. For 'P'
    // the cut is at 10: "sesesiones" and " WHERE ccodsesion" give "UPDATE sesesiones SET ... WHERE
    // ccodsesion = ?".
    const int split = where.indexOf(u' ');
    return run(QStringLiteral("UPDATE ") + where.left(split) + QStringLiteral(" SET ctipodocum = ?, nnumdocume = ?") + where.mid(split) +
                   QStringLiteral(" = ?"),
               {kCheque, r.cheque, d.key}, QString(), error);
}

// With an entry the issue reaches this twice, from afterEntryHeader and from atRequestEnd, so each
// part must bear repeating. Payables are matched at the cheque, benefits and credits by their own
// key, and both get the same values again; the concepts are matched at the request and are no
// longer found the second time.
bool OperationRepointing::met_actdatauxiliares(const RepointRequest& r, const EntryRef& e, QString* error) {
    const OperationKind kind = operationKind(r.operation);
    if (r.supplier &&
        !run(QStringLiteral("UPDATE cppagosapl SET ctipasient = ?, cnumasient = ?") + kPointing,
             Params{entryText(e, e.type), entryText(e, e.number)} + atCheque(r),
             QStringLiteral("Se produjo una inconsistencia al actualizar el tipo y número de asiento en pagos aplicados en cuentas por"
                            " pagar"),
             error))
        return false;
    switch (kind) {
    case OperationKind::Benefit: {
        // "B-1045-3" leaves "1045-3": the dash is at 4, the beneficiary is "1045" and the payment
        // 3.
        const QString rest = r.operation.mid(2);
        const int dash = rest.indexOf(u'-');
        bool numeric = false;
        // The cut is at the first dash, so "B-10-45-3" leaves "45-3", which is no number and
        // changes nothing. Without a dash numeric stays false, and the 0 is never used as a
        // payment.
        const qint64 payment = dash < 0 ? 0 : rest.mid(dash + 1).trimmed().toLongLong(&numeric);
        if (!numeric) return true;   // names no payment
        return fourColumns(QStringLiteral("asbenehist"), QStringLiteral(" WHERE ccodibenef = ? AND nconsecpag = ?"),
                           {rest.left(dash).trimmed(), payment}, r, entryText(e, e.type), entryText(e, e.number), error);
    }
    case OperationKind::Credit:
        // The credit is found by the text after "C-", whatever document it points at.
        return fourColumns(QStringLiteral("cccreditos"), QStringLiteral(" WHERE nidcredito = ?"), {r.operation.mid(2).trimmed()}, r,
                           entryOrNull(e, e.type), entryOrNull(e, e.number), error);
    case OperationKind::EmployeeLiquidation:
        return fourColumns(QStringLiteral("rhmovconce"), kPointing, atRequest(r), r, entryOrNull(e, e.type), entryOrNull(e, e.number), error);
    case OperationKind::TemporaryInvestment:
    case OperationKind::InvestmentDisbursement:
        // With an entry these were moved to the cheque after the entry's header.
        if (e.written()) return true;
        // Only reached without an entry: the record moves to the cheque and its entry columns are
        // set to null.
        return fourColumns(kind == OperationKind::TemporaryInvestment ? QStringLiteral("ifinvetemp") : QStringLiteral("ifdesembol"),
                           kPointing, atRequest(r), r, Value(), Value(), error);
    default:
        return true;
    }
}

// Closes the request's move. An operation number has one kind, so the steps for other kinds return
// true untouched; only the payables in met_actdatauxiliares depend on the supplier flag and not on
// the kind.
bool OperationRepointing::atRequestEnd(const RepointRequest& r, const EntryRef& e, QString* error) {
    const OperationKind kind = operationKind(r.operation);
    if ((kind == OperationKind::ProductMovements || kind == OperationKind::MemberLiquidation) && !productMovements(r, e, error))
        return false;
    if (kind == OperationKind::LoanNotes && !loanNotes(r, e, error)) return false;
    return met_actdatliqcert(r, error) && met_actdatdescuen(r, error) && met_actdatauxiliares(r, e, error);
}

// The renumbering's table. The conditions read the operation number's first characters
// as the table gives them.
namespace {
// Compares the number as it stands, with no trimming, whereas operationKind trims it first.
bool startsWith(const RenumberedCheque& r, const char* prefix) { return r.operation.startsWith(QLatin1String(prefix)); }
}  // namespace

// The rows run in this order and several can apply to one cheque. "N-7" passes through
// fun_actasicred, crencanota and crregitran, and crencanota must stay before crregitran, which
// searches by the new number. The last value of a row tells whether its failure ends the run.
const std::vector<RenumberRow>& renumberRows() {
    using R = RenumberedCheque;
    using O = OperationRepointing;
    // Built on the first call and shared afterwards, so the reference returned stays valid.
    static const std::vector<RenumberRow> rows = {
        {"crprestamo", [](const R& r) { return !r.operation.isEmpty() && !startsWith(r, "P-") && !startsWith(r, "N-"); }, &O::renumberLoan, true},
        {"fun_actasicred", [](const R&) { return true; }, &O::renumberLoanEntry, false},
        {"dehistosoc", [](const R& r) { return startsWith(r, "P-"); }, &O::renumberProductMovements, true},
        {"cppagosapl", [](const R& r) { return r.supplier; }, &O::renumberPayables, true},
        {"cccreditos", [](const R& r) { return startsWith(r, "C-"); }, &O::renumberCredit, true},
        {"rhmovconce", [](const R& r) { return startsWith(r, "R-"); }, &O::renumberConcepts, true},
        {"ifinvetemp, ifdesembol", [](const R& r) { return startsWith(r, "IT"); }, &O::renumberInvestment, true},
        {"ifdesembol", [](const R& r) { return startsWith(r, "IF"); }, &O::renumberDisbursement, true},
        {"sesesiones, sepagosefe, seliquiret", [](const R& r) { return startsWith(r, "DESC"); }, &O::renumberDiscount, true},
        {"crencanota", [](const R& r) { return startsWith(r, "N-"); }, &O::renumberLoanNotes, true},
        {"crregitran", [](const R& r) { return startsWith(r, "N-"); }, &O::renumberNoteTransactions, true},
    };
    return rows;
}

// This move is not among the rows of renumberRows, so met_actuauxi does not do it and the caller
// has to ask for it. The rest of the request can stay unset, as the certificate step reads only
// the cheque and the operation.
bool OperationRepointing::met_actdatliqcert(const RenumberedCheque& r, QString* error) {
    RepointRequest moved;
    moved.account = r.account;
    moved.cheque = r.newNumber;
    moved.operation = r.operation;
    return met_actdatliqcert(moved, error);
}

// Runs the rows that apply to the cheque, in table order. A failure in a row that stops ends the
// run with false; a failure of the loan's entry only adds a notice, so a true result does not mean
// that the loan received it.
bool OperationRepointing::met_actuauxi(const RenumberedCheque& r, const EntryRef& e, QStringList* notices, QString* error) {
    const QString failed = QStringLiteral("Se produjo una inconsistencia al actualizar auxiliares.");
    auto fail = [&] {
        // Without a text from the connection the general message stands alone, with no empty line
        // after it.
        if (error) *error = m_c.lastError().isEmpty() ? failed : failed + u'\n' + sqlErrorMessage(m_c);
        return false;
    };
    // Unless the cheque is marked continuous, an entry type is required, and this is checked
    // before anything is written.
    if (!r.continuous && e.type.trimmed().isEmpty()) {
        if (error) *error = failed;
        return false;
    }
    for (const RenumberRow& row : renumberRows()) {
        if (!row.applies(r)) continue;
        if (row.stops) {
            if (!(this->*row.step)(r, e)) return fail();
            continue;
        }
        // The loan's entry: an empty operation names no loan; a failure is undone under its
        // savepoint (PostgreSQL would abort the run otherwise) and told.
        if (r.operation.isEmpty()) continue;
        Transaction loan(m_c);
        // A transaction that did not open, a failed link and a failed commit all fall through to
        // the notice.
        if (loan.ok() && (this->*row.step)(r, e) && loan.commit()) continue;
        // Read before the rollback, which works on the same connection and could replace the text.
        const QString why = m_c.lastError();
        loan.rollback();
        if (notices)
            *notices << QStringLiteral("El préstamo de la operación %1 no recibió el asiento %2 del cheque %3: %4")
                            .arg(r.operation, e.number)
                            .arg(r.newNumber)
                            .arg(why);
    }
    return true;
}

// Moves the rows of one table from the old cheque number to the new one. The type is not set,
// because the rows are found as "CKS" already. Without withEntry their entry columns stay as they
// are.
bool OperationRepointing::moveOld(const QString& table, const RenumberedCheque& r, const EntryRef& e, bool withEntry) {
    QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET nnumdocume = ?");
    Params values{r.newNumber};
    if (withEntry) {
        sql += QStringLiteral(", ctipasient = ?, cnumasient = ?");
        values = values + Params{e.type, e.number};
    }
    // The values follow the text: new number, entry if there is one, then account, type and old
    // number.
    return m_c.exec(sql + kPointing, values + Params{r.account, kCheque, r.oldNumber});
}

bool OperationRepointing::renumberLoan(const RenumberedCheque& r, const EntryRef& e) {
    // Goes by the operation number, so the loan is updated whatever document it pointed at.
    return m_c.exec(QStringLiteral("UPDATE crprestamo SET ctipotrans = ?, cnumdocume = ?, ctipasient = ? WHERE cnumoperac = ?"),
                    {kCheque, QString::number(r.newNumber), e.type, r.operation});
}
bool OperationRepointing::renumberLoanEntry(const RenumberedCheque& r, const EntryRef& e) {
    return fun_actasicred(m_c, e.type, e.number, r.operation);
}
bool OperationRepointing::renumberProductMovements(const RenumberedCheque& r, const EntryRef& e) {
    return moveOld(QStringLiteral("dehistosoc"), r, e, true);
}
bool OperationRepointing::renumberPayables(const RenumberedCheque& r, const EntryRef& e) {
    return moveOld(QStringLiteral("cppagosapl"), r, e, true);
}
bool OperationRepointing::renumberCredit(const RenumberedCheque& r, const EntryRef& e) {
    // The credit's own id finds it, so the old number is not needed and the document type is
    // written along with the new number.
    return m_c.exec(QStringLiteral("UPDATE cccreditos SET ctipasient = ?, cnumasient = ?, nnumdocume = ?, ctipodocum = ? WHERE nidcredito = ?"),
                    {e.type, e.number, r.newNumber, kCheque, r.operation.mid(2).trimmed()});
}
bool OperationRepointing::renumberConcepts(const RenumberedCheque& r, const EntryRef& e) {
    // A continuous cheque changes only the number here; the concepts keep the entry they have.
    return moveOld(QStringLiteral("rhmovconce"), r, e, !r.continuous);
}
bool OperationRepointing::renumberInvestment(const RenumberedCheque& r, const EntryRef& e) {
    // Both tables are matched by the old number on their own; if the first fails, the second is
    // not tried.
    return moveOld(QStringLiteral("ifinvetemp"), r, e, true) && moveOld(QStringLiteral("ifdesembol"), r, e, true);
}
bool OperationRepointing::renumberDisbursement(const RenumberedCheque& r, const EntryRef& e) {
    return moveOld(QStringLiteral("ifdesembol"), r, e, true);
}
// Passes only the new number and the operation, which is all that met_actdatdescuen reads. It
// needs no error text, since met_actuauxi builds its own from the connection.
bool OperationRepointing::renumberDiscount(const RenumberedCheque& r, const EntryRef&) {
    RepointRequest moved;
    moved.cheque = r.newNumber;
    moved.operation = r.operation;
    return met_actdatdescuen(moved, nullptr);
}
bool OperationRepointing::renumberLoanNotes(const RenumberedCheque& r, const EntryRef&) {
    // The old number is compared as text, and the type stays "CKS".
    return m_c.exec(QStringLiteral("UPDATE crencanota SET cnumdocume = ? WHERE ctipotrans = ? AND cctabancar = ? AND cnumdocume = ?"),
                    {QString::number(r.newNumber), kCheque, r.account, QString::number(r.oldNumber)});
}
bool OperationRepointing::renumberNoteTransactions(const RenumberedCheque& r, const EntryRef& e) {
    // Searches by the new number, which the notes carry only after renumberLoanNotes has run.
    return noteTransactions(r.account, r.newNumber, e, nullptr);
}

// Links the entry to the loan first, then writes it to the member's movements that already point
// at the cheque. A blank member ends it with success after the loan.
bool fun_actasicredhaci(Connection& c, const QString& entryType, const QString& entryNumber, const QString& operation,
                        const QString& member, const QString& account, qint64 cheque) {
    if (!fun_actasicred(c, entryType, entryNumber, operation)) return false;
    if (member.trimmed().isEmpty()) return true;
    return c.exec(QStringLiteral("UPDATE dehistosoc SET ctipasient = ?, cnumasient = ? WHERE cidasociad = ? AND cctabancar = ?"
                                 " AND ctipodocum = ? AND nnumdocume = ?"),
                  {entryType.trimmed(), entryNumber.trimmed(), member.trimmed(), account.trimmed(), kCheque, cheque});
}

}  // namespace cheques
