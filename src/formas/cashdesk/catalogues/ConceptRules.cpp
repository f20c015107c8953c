/*
 * Decides what an extraordinary concept may hold and whether it can be saved. One table says which
 * operator may carry which mark; mayCarry reads it, and the functions that adjust a set of marks
 * go through mayCarry, so a change to the table reaches them all. Those functions take the marks
 * by value and return an adjusted copy, leaving the caller's untouched. The save check does not
 * consult the table: it tests the input as given.
 */
#include "ConceptRules.h"

#include "services/MovementCounters.h"

namespace cashdesk {

namespace {
const QString kMissing = QStringLiteral("Falta Información");
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kSystemCapital = QStringLiteral("Mensaje del Sistema");
}  // namespace

QString operatorCode(ConceptOperator op) {
    switch (op) {
    case ConceptOperator::Deposit: return QStringLiteral("D");
    case ConceptOperator::Withdrawal: return QStringLiteral("R");
    case ConceptOperator::Exchange: break;
    }
    return QStringLiteral("C");
}

// Exchange is the fallback in both directions: an empty or unknown code becomes Exchange and would
// be written back as "C".
ConceptOperator operatorOf(const QString& code) {
    const QString c = code.trimmed();
    if (c == QLatin1String("D")) return ConceptOperator::Deposit;
    if (c == QLatin1String("R")) return ConceptOperator::Withdrawal;
    return ConceptOperator::Exchange;
}

// The three flags follow the order deposit, withdrawal, exchange. An exchange may carry none of
// the marks.
const std::vector<OperatorRule>& operatorRules() {
    //                                                           D      R      C
    static const std::vector<OperatorRule> rules = {
        {ConceptMark::Payable, "cgeneracxp", true, false, false},
        {ConceptMark::Refund, "creintegro", true, false, false},
        {ConceptMark::Factoring, "cfactoreos", true, false, false},
        {ConceptMark::MemberRelation, "cligasocio", true, false, false},
        {ConceptMark::Expense, "cesungasto", false, true, false},
    };
    return rules;
}

bool mayCarry(ConceptOperator op, ConceptMark mark) {
    for (const OperatorRule& r : operatorRules()) {
        if (r.mark != mark) continue;
        switch (op) {
        case ConceptOperator::Deposit: return r.deposit;
        case ConceptOperator::Withdrawal: return r.withdrawal;
        case ConceptOperator::Exchange: return r.exchange;
        }
    }
    // A mark without a row in the table is refused for every operator.
    return false;
}

namespace {
// Only takes marks away, never sets one. The supplier goes with the payable mark, and factoring
// falls back to "N" because it is a letter, not a flag.
ConceptMarks clearedFor(ConceptMarks m) {
    if (!mayCarry(m.op, ConceptMark::Payable)) {
        m.payable = false;
        m.supplier.clear();
    }
    if (!mayCarry(m.op, ConceptMark::Refund)) m.refund = false;
    if (!mayCarry(m.op, ConceptMark::Factoring)) m.factoring = QStringLiteral("N");
    if (!mayCarry(m.op, ConceptMark::MemberRelation)) m.memberRelation = false;
    if (!mayCarry(m.op, ConceptMark::Expense)) m.expense = false;
    return m;
}
}  // namespace

// Refund and member relation are dropped even when the new operator allows them. For example, a
// deposit with a payable, a supplier and factoring "F" changed to a withdrawal ends with no
// payable, no supplier and factoring "N".
ConceptMarks afterOperatorChange(ConceptMarks m, ConceptOperator op) {
    m.op = op;
    m.refund = false;
    m.memberRelation = false;
    return clearedFor(m);
}

ConceptMarks afterPayableChange(ConceptMarks m, bool ticked) {
    // A refused tick returns the marks unchanged, so the account is not lost; unticking is
    // accepted under any operator.
    if (ticked && !mayCarry(m.op, ConceptMark::Payable)) return m;
    m.payable = ticked;
    if (ticked)
        m.account.clear();
    else
        m.supplier.clear();
    return m;
}

ConceptMarks conformed(ConceptMarks m) {
    // Clearing must come first, because the payable mark then decides between account and
    // supplier. A withdrawal that arrives marked payable loses the mark here and so keeps its
    // account; in the other order the account would be emptied.
    m = clearedFor(m);
    if (m.factoring != QLatin1String("F") && m.factoring != QLatin1String("D")) m.factoring = QStringLiteral("N");
    if (m.payable)
        m.account.clear();
    else
        m.supplier.clear();
    return m;
}

// For example, 120 gives 100 and -5 gives 0, both with *clamped true, while 13 comes back as it is
// with *clamped false.
double clampedTax(double percent, bool* clamped) {
    double v = percent;
    if (v < 0) v = 0;
    if (v > 100) v = 100;
    if (clamped) *clamped = v != percent;
    return v;
}

// Relies on the shared list having at least one name, since first() needs a non-empty list.
QStringList offeredCounterNames() { return {movementcounters::sharedCounterNames().first()}; }

QString storedCounterName(const QString& name) {
    const QString column = movementcounters::sharedCounterColumn(name);
    if (column.isEmpty()) return QString();
    // The name is resolved to its column, then matched against the list in lower case, so what is
    // returned is the list's own spelling and not the caller's.
    for (const QString& known : movementcounters::sharedCounterNames())
        if (known.toLower() == column) return known;
    return QString();
}

// Stops at the first failure, so the order sets which message appears. The account checks come
// last and call postingAccount only for an open box, but the function must be callable whenever
// either box may be open.
ConceptCheck checkConceptSave(const ConceptSaveInput& in, const std::function<bool(const QString&)>& postingAccount) {
    const QString code = in.code.trimmed();
    // A code made only of zeros, such as "0000", counts as empty.
    if (code.isEmpty() || code == QString(code.size(), QLatin1Char('0')))
        return {1, QStringLiteral("El código del concepto está vacio"), kMissing, QStringLiteral("txtccodconcep")};
    if (in.description.trimmed().isEmpty())
        return {2, QStringLiteral("La descripción del concepto está vacio"), kMissing, QStringLiteral("txtcdetaconce")};
    if (in.ownCounter < 0)
        return {3, QStringLiteral("El consecutivo debe ser mayor o igual que cero"), kMissing,
                QStringLiteral("txtnconsecnom")};
    if (in.global && storedCounterName(in.counterName).isEmpty())
        return {4, QStringLiteral("Debe seleccionar el consecutivo global"), kMissing, QStringLiteral("cmbcnumeconse")};
    if (in.tax < 0 || in.tax > 100)
        return {5, QStringLiteral("El impuesto debe estar entre 0 y 100 %"), kSystem, QStringLiteral("txtnimpuestos")};
    if (in.payable && in.supplier.trimmed().isEmpty())
        return {6, QStringLiteral("Debe incluir el proveedor"), kSystem, QStringLiteral("cmbccodprovee")};
    if (in.factoring && in.factoringKind != QLatin1String("F") && in.factoringKind != QLatin1String("D"))
        return {7, QStringLiteral("Debe seleccionar el tipo de cancelación de cuentas"), kSystem, QString()};
    // This check and the next share step 8, so only the message and focus tell them apart.
    if (in.extraLists && in.formOfPayment.trimmed().isEmpty())
        return {8, QStringLiteral("Debe establecer una forma de pago"), kSystemCapital, QStringLiteral("cmbccodformpa")};
    if (in.extraLists && in.externalSystem.trimmed().isEmpty())
        return {8, QStringLiteral("Debe definir un Sistema Externo"), kSystemCapital, QStringLiteral("cmbccodsisext")};
    // Factoring waives the concept account check even when its box is open; the tax account below
    // has no such waiver.
    if (in.accountOpen && !in.factoring && !postingAccount(in.account))
        return {9, QStringLiteral("El número de cuenta no está definido"), kMissing, QStringLiteral("txtccuentacon")};
    if (in.taxAccountOpen && !postingAccount(in.taxAccount))
        return {10, QStringLiteral("El número de cuenta para impuestos no está definida"), kMissing,
                QStringLiteral("txtccuentaimp")};
    return {};
}

}  // namespace cashdesk
