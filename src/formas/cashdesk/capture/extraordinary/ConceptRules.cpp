/*
 * Decides how a line for an extraordinary concept is captured, from the concept's flags, the
 * installation's client and procedures, and the distribution's first row. Choosing a concept gives
 * the controls and the screen to open; an expense concept then fills its centre, expense type and
 * account. Validating the account or amount asks whether the distribution screen opens, and its
 * shares may then replace the amount. Saving runs lineRefusal first and storeColumns after it,
 * since storeColumns checks nothing itself.
 */
#include "formas/cashdesk/capture/extraordinary/ConceptRules.h"

#include "formas/cashdesk/capture/CaptureRecords.h"

namespace cashdesk::capture::extraordinary {

namespace {
// Padding around the flag is ignored, but only a capital S counts as yes.
bool yes(const QString& flag) { return flag.trimmed() == u"S"; }
}  // namespace

bool hasBothDepositProcedures(const Installation& in) {
    return in.hasProcedure(QStringLiteral("USP_UPD_CAJAS_AplicarProcesoDepositoBancos")) &&
           in.hasProcedure(QStringLiteral("USP_UPD_CAJAS_AplicarDepositoDocumentos"));
}

// The order of the tests matters. Client 0362 passes the first one whatever the flag and ends at
// fsfpcanfa4; client 0044 gets fsfpcanfac without the flag and fsfpcanfa2 with it.
QString discountScreen(const Installation& in, bool prp_usadescuento) {
    if (!in.isClient({"0362"}) && !prp_usadescuento) return QStringLiteral("fsfpcanfac");
    if (in.isClient({"0044"}) && prp_usadescuento) return QStringLiteral("fsfpcanfa2");
    if (in.isClient({"0035"}) && prp_usadescuento) return QStringLiteral("fsfpcanfa5");
    return QStringLiteral("fsfpcanfa4");
}

ConceptControls conceptControls(const lists::ExtraordinaryConcept& chosen, const Installation& in,
                                bool prp_usadescuento) {
    ConceptControls out;
    const bool expense = yes(chosen.cesungasto);
    const bool payable = yes(chosen.cgeneracxp);
    const QString kind = chosen.cfactoreos.trimmed();
    // Depends on the expense flag alone, so a payable concept goes through the distribution even
    // though its account box is hidden.
    out.prp_centrocost = !expense;
    out.accountShown = !expense && !payable;
    out.accountEnabled = out.accountShown && yes(chosen.cmodicuent);
    out.expenseListsShown = expense;
    out.account = chosen.ccuentacon;
    const bool ordinary = kind == u"N";
    out.documentEnabled = ordinary && !in.isClient({"0004"}) && !(in.isClient({"0094"}) && hasBothDepositProcedures(in));
    out.amountEnabled = ordinary;
    if (kind == u"F") out.screen = QStringLiteral("cafpcanfac");
    if (kind == u"D") out.screen = discountScreen(in, prp_usadescuento);
    return out;
}

ExpenseChoice firstExpenseChoice(Connection& c) {
    ExpenseChoice out;
    out.centres = apply::cargar_centros(c);
    if (!out.centres.empty()) chooseCentre(c, out, out.centres.front().code);
    return out;
}

// The old expense type and account are cleared before the early return, so a centre without
// expense types does not keep the account of the centre chosen before.
void chooseCentre(Connection& c, ExpenseChoice& choice, const QString& centre) {
    choice.centre = centre;
    choice.expenses = apply::cargar_gastos(c, centre);
    choice.expense.clear();
    choice.account.clear();
    if (choice.expenses.empty()) return;
    choice.expense = choice.expenses.front().code;
    choice.account = choice.expenses.front().account;
}

// Only the first row is looked at, so the rows of one distribution must share one type. A missing
// or empty distribution answers false.
bool holdsAmounts(const Distribution& d) {
    return d && !d->empty() && d->front().ntipodistr == distribution::kByAmount;
}

bool opensOnAccount(bool prp_centrocost, const Distribution& d) { return prp_centrocost && (!d || holdsAmounts(d)); }

bool opensOnAmount(bool prp_centrocost, const QString& account, const Decimal& amount, const Distribution& d) {
    return prp_centrocost && !account.trimmed().isEmpty() && amount > Decimal(0) && holdsAmounts(d);
}

// With shares of 300 and 150 by amount, a typed 500 becomes 450; with shares in percent it stays
// 500.
Decimal amountAfter(const Decimal& typed, const Distribution& d) {
    return holdsAmounts(d) ? distribution::sumOfShares(*d) : typed;
}

QString lineRefusal(const LineInput& line, const Installation& in) {
    // 0004 never asks for the document; 0094 only while neither bank-deposit procedure
    // exists (with one, the document comes from the form of payment).
    const bool eitherDepositProcedure =
        in.hasProcedure(QStringLiteral("USP_UPD_CAJAS_AplicarProcesoDepositoBancos")) ||
        in.hasProcedure(QStringLiteral("USP_UPD_CAJAS_AplicarDepositoDocumentos"));
    const bool documentNeeded = !in.isClient({"0004"}) && !(in.isClient({"0094"}) && eitherDepositProcedure);
    if (documentNeeded && line.document.trimmed().isEmpty())
        return QStringLiteral("Debe incluir el número de documento");
    if (line.expenseListsShown && line.cconcgasto.trimmed().isEmpty())
        return QStringLiteral("Debe seleccionar el tipo de gasto");
    if (line.ccodconcep.trimmed().isEmpty()) return QStringLiteral("Debe incluir el concepto de la transacción");
    if (line.amount <= Decimal(0)) return QStringLiteral("El monto de la transacción debe ser mayor que cero");
    // The lines already captured count against the cash too. With 1000 in the desk and 700
    // captured, a withdrawal of 300 passes and one of 300.01 is refused.
    if (line.withdrawal && line.amount + line.capturedTotal > line.deskCash)
        return QStringLiteral("El monto de las transacciones excede el saldo de la caja");
    return {};
}

// The desk centre is applied last, so it wins over the expense lists' centre and clears the
// expense type. When neither is shown, the line keeps the centre and expense type it already had.
void storeColumns(window::TransactionLine& line, const LineInput& input) {
    line.ccuentacon = input.account;
    line.cdocumento = input.document.trimmed();
    if (input.expenseListsShown) {
        line.ccodcentro = input.ccodcentro;
        line.cconcgasto = input.cconcgasto;
    }
    if (input.deskCentreShown) {
        line.ccodcentro = input.deskCentre;
        line.cconcgasto.clear();
    }
    line.cnombrcurs = input.prp_nombrecurs;
}

}  // namespace cashdesk::capture::extraordinary
