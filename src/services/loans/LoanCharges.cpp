/*
 * Works out what a line's per-period charges cost a loan, as one sum for an instalment or as rows
 * per loan. The line's charges are read, each is priced by periodChargeAmount against a set of
 * bases, and the row functions lay the result out through appendPeriodRows. The entries for one
 * loan, a loan already read and many loans differ in where the loan comes from and whether a
 * line's charges are kept for reuse. fnc_cargosfuturos shares none of this and sums unpaid payroll
 * items instead.
 */
#include "LoanCharges.h"

#include "LoanMath.h"
#include "core/Dates.h"
#include "db/Connection.h"

#include <algorithm>

namespace loans {

namespace {

// The order matters: appendPeriodRows copies these columns by position, so they must stay in step
// with the names resetPeriodRows gives after ccodigolin.
const QString kChargeColumns = QStringLiteral(
    "c.ccodigocar, c.cdetacargo, c.caplisobre, c.ctipoperad, c.caplicable, c.nvalorporc, c.ccuentacon,"
    " c.ccapitaliz, c.nmontocarg, c.ccuotsobre");

// False means the read failed; a line without charges of the period gives true and no rows.
bool readPeriodCharges(Connection& c, const QString& line, Cursor* out) {
    return c.execTolerant(QStringLiteral("SELECT ") + kChargeColumns +
                              QStringLiteral(" FROM crcarapxli x INNER JOIN crcodcargo c ON c.ccodigocar = x.ccodigocar"
                                             " WHERE x.ccodigolin = ? AND c.caplisobre = 'P' ORDER BY c.ccodigocar"),
                          {line.trimmed()}, out);
}

Decimal amountOf(const Cursor& charges, int r, const ChargeBases& bases) {
    return periodChargeAmount(charges.value(r, "caplicable").toString().trimmed(),
                              charges.value(r, "ccuotsobre").toString().trimmed(), charges.value(r, "nvalorporc").toDecimal(),
                              charges.value(r, "nmontocarg").toDecimal(), bases);
}

}  // namespace

Decimal periodChargeAmount(const QString& caplicable, const QString& ccuotsobre, const Decimal& nvalorporc,
                           const Decimal& nmontocarg, const ChargeBases& bases) {
    // Any caplicable other than "P" counts as a fixed amount, whatever ccuotsobre holds.
    if (caplicable != QLatin1String("P") || ccuotsobre == QLatin1String("F")) return nmontocarg.rounded(2);
    Decimal base;
    if (ccuotsobre == QLatin1String("P")) base = bases.principal;
    else if (ccuotsobre == QLatin1String("S")) base = bases.balance;
    else if (ccuotsobre == QLatin1String("D")) base = bases.disbursed;
    else if (ccuotsobre == QLatin1String("C")) base = bases.instalment;
    else return Decimal(0);
    // For example, 1.5 percent of a base of 1234.50 is 18.5175, which gives 18.52.
    return ratio({Exact::of(base), Exact::of(nvalorporc)}, {Exact::of(Decimal(100))}, 2).value_or(Decimal(0));
}

Decimal fun_calccargcuota(Connection& c, const QString& line, const Decimal& approved, const Decimal& balance,
                          const Decimal& instalment, const QString&, const QString&) {
    Cursor charges;
    if (!readPeriodCharges(c, line, &charges)) return Decimal(0);
    // The approved amount serves as both principal and disbursed amount, so "P" and "D" charges
    // come out alike here.
    const ChargeBases bases{approved, balance, approved, instalment};
    Decimal total;
    // Each charge is rounded before it is added: two charges of 0.25 percent on 50 are 0.125 each,
    // so they add up to 0.26 and not 0.25.
    for (int r = 0; r < charges.rowCount(); ++r) total += amountOf(charges, r, bases);
    return total;
}

namespace {

// appendPeriodRows reads these columns by name, so a cursor handed in by a caller needs the same
// names.
const QString kLoanColumns = QStringLiteral("cnumoperac, ccodigolin, nprincapro, nsaldocred, nmontoapro, ncuotapres, dfechaform");

void resetPeriodRows(Cursor& out) {
    out.reset({"ccodigolin", "ccodigocar", "cdetacargo", "caplisobre", "ctipoperad", "caplicable", "nvalorporc", "ccuentacon",
               "ccapitaliz", "nmontocarg", "ccuotsobre", "nmtocargos", "cexcepcion", "dfechainic"});
}

// The rows of cur_cargosperi for row `r` of a loan read (kLoanColumns) and its line's charges.
void appendPeriodRows(const Cursor& loan, int r, const Cursor& charges, Cursor& out) {
    const QString line = loan.value(r, "ccodigolin").toString().trimmed();
    const Decimal approved = loan.value(r, "nmontoapro").toDecimal();
    const Decimal principal = loan.value(r, "nprincapro").toDecimal();
    // A loan with no principal recorded falls back to the approved amount: with nprincapro 0 and
    // nmontoapro 5000, a "P" charge of 1 percent is 50.00.
    const ChargeBases bases{principal.isZero() ? approved : principal, loan.value(r, "nsaldocred").toDecimal(), approved,
                            loan.value(r, "ncuotapres").toDecimal()};
    for (int k = 0; k < charges.rowCount(); ++k) {
        // The row is built by position: the line, the catalogue columns as read, then the amount,
        // "N" and the formalisation date, in the order resetPeriodRows set.
        Cursor::Row row{Value(line)};
        for (int col = 0; col < charges.columnCount(); ++col) row.push_back(charges.value(k, col));
        row.push_back(amountOf(charges, k, bases));
        row.push_back(Value("N"));
        row.push_back(loan.value(r, "dfechaform"));
        out.append(std::move(row));
    }
    out.first();
}

// The loans' table (now, or the snapshot of a closing's day, whatever its time) with the
// condition on it; false when the closing date does not read.
bool loanSource(const QString& closingDate, QString* from, Params* p) {
    // The text left in *from ends in WHERE or AND, so the caller must append its own condition at
    // once. *p is written only for a closing, and its two dates must come before the caller's
    // parameters because their placeholders come first.
    if (closingDate.trimmed().isEmpty()) {
        *from = QStringLiteral(" FROM crprestamo WHERE ");
        return true;
    }
    const QDate closing = dates::fromDmy(closingDate.trimmed());
    if (!closing.isValid()) return false;
    *from = QStringLiteral(" FROM crhprestam WHERE dpercierre >= ? AND dpercierre < ? AND ");
    *p = {closing, closing.addDays(1)};
    return true;
}

QString periodChargesFailure(const QString& operation) {
    return QString::fromUtf8("No fue posible calcular los cargos del período de la operación ") + operation.trimmed() +
           QStringLiteral(".");
}

}  // namespace

QString fun_cargosperiodo(Connection& c, const QString& operation, Cursor& out, bool, bool, const QString& closingDate) {
    // Resetting before anything can fail means a caller that gets a message holds an empty cursor
    // with the right columns, not rows of an earlier loan.
    resetPeriodRows(out);
    const QString failed = periodChargesFailure(operation);
    QString from;
    Params p;
    if (!loanSource(closingDate, &from, &p)) return failed;
    p.push_back(operation.trimmed());
    Cursor loan;
    if (!c.execTolerant(QStringLiteral("SELECT ") + kLoanColumns + from + QStringLiteral("cnumoperac = ?"), p, &loan) ||
        loan.isEmpty())
        return failed;
    Cursor charges;
    // Only the loan can come from a closing's snapshot; its line's charges are read from the
    // catalogue as it stands now.
    if (!readPeriodCharges(c, loan.value(0, "ccodigolin").toString().trimmed(), &charges)) return failed;
    appendPeriodRows(loan, 0, charges, out);
    return {};
}

QString fun_cargosperiodoOf(Connection& c, const Cursor& loan, QHash<QString, Cursor>* lineCharges, Cursor& out) {
    resetPeriodRows(out);
    if (loan.isEmpty()) return periodChargesFailure(QString());
    const QString line = loan.value(0, "ccodigolin").toString().trimmed();
    Cursor read;
    const Cursor* charges = nullptr;
    if (lineCharges) {
        // A lookup that does not insert, so a line not read yet leaves no empty entry that would
        // later pass for a line without charges.
        if (const auto kept = lineCharges->constFind(line); kept != lineCharges->constEnd()) charges = &*kept;
    }
    if (!charges) {
        if (!readPeriodCharges(c, line, &read)) return periodChargesFailure(loan.value(0, "cnumoperac").toString());
        // With a cache the pointer refers to the entry inside it, so the cache must not change
        // before the rows are built; without one it refers to the local cursor. A failed read has
        // returned by now and is not kept.
        charges = lineCharges ? &*lineCharges->insert(line, read) : &read;
    }
    appendPeriodRows(loan, 0, *charges, out);
    return {};
}

namespace {

// Adds the rows of every loan of `loans` (kLoanColumns among its columns) to *out under
// its trimmed number, the first row of a number kept; a line's charges read once into
// `byLine`. False when a line's read failed.
bool addPeriodRows(Connection& c, const Cursor& loans, QHash<QString, Cursor>& byLine, QHash<QString, Cursor>* out) {
    Cursor empty;  // copied for each loan: its column index is shared, not built again
    resetPeriodRows(empty);
    // The column positions are looked up once, not for each loan.
    const int lineColumn = loans.columnIndex(QStringLiteral("ccodigolin"));
    const int operationColumn = loans.columnIndex(QStringLiteral("cnumoperac"));
    for (int r = 0; r < loans.rowCount(); ++r) {
        const QString operation = loans.value(r, operationColumn).toString().trimmed();
        // This also skips operations that were in *out before the call, so a map used again keeps
        // its old rows for them.
        if (out->contains(operation)) continue;
        const QString line = loans.value(r, lineColumn).toString().trimmed();
        auto charges = byLine.find(line);
        if (charges == byLine.end()) {
            Cursor read;
            // The loans handled before a failed read stay in *out, so on false the map may be
            // partly filled.
            if (!readPeriodCharges(c, line, &read)) return false;
            // A line without charges is kept too, as an empty cursor, and is not read again for
            // its next loan.
            charges = byLine.insert(line, read);
        }
        Cursor rows = empty;
        appendPeriodRows(loans, r, *charges, rows);
        // A loan whose line has no charges still gets an entry, with no rows, which tells it apart
        // from an operation that was not found.
        out->insert(operation, rows);
    }
    return true;
}

}  // namespace

bool fun_cargosperiodoMany(Connection& c, const QStringList& operations, QHash<QString, Cursor>* out,
                           const QString& closingDate) {
    QString from;
    Params when;
    if (!loanSource(closingDate, &from, &when)) return false;
    // Kept outside the loop so that a line met in one chunk is not read again in the next.
    QHash<QString, Cursor> byLine;
    constexpr qsizetype kChunk = 500;
    // 1200 operations take three loan reads, of 500, 500 and 200; an empty list takes none and
    // gives true.
    for (qsizetype first = 0; first < operations.size(); first += kChunk) {
        // Each chunk starts from a fresh copy of the closing's dates, which stand before the
        // operation numbers in the statement.
        Params p = when;
        QStringList marks;
        for (qsizetype k = first; k < std::min(first + kChunk, operations.size()); ++k) {
            p.push_back(operations[k].trimmed());
            marks << QStringLiteral("?");
        }
        Cursor loans;
        if (!c.execTolerant(QStringLiteral("SELECT ") + kLoanColumns + from + QStringLiteral("cnumoperac IN (") +
                                marks.join(QStringLiteral(", ")) + u')',
                            p, &loans))
            return false;
        if (!addPeriodRows(c, loans, byLine, out)) return false;
    }
    return true;
}

bool fun_cargosperiodoOfLoans(Connection& c, const Cursor& loans, QHash<QString, Cursor>* out) {
    QHash<QString, Cursor> byLine;
    return addPeriodRows(c, loans, byLine, out);
}

Decimal fnc_cargosfuturos(Connection& c, const QString& operation, const QString& memberId, const QString&,
                          const QString& date) {
    const QDate day = dates::fromDmy(date.trimmed());
    if (!day.isValid()) return Decimal(0);
    // The bound is the start of the next day, so a cut-off at any time on the date itself counts:
    // for 15/03/2024, everything before 16/03/2024. Items with a negative balance are left out and
    // do not offset the others.
    const Value v = c.scalar(QStringLiteral("SELECT SUM(nsaldocarg) FROM plcargospc WHERE cnumoperac = ? AND cidasociad = ?"
                                            " AND nsaldocarg > 0 AND dfechacort < ?"),
                             {operation.trimmed(), memberId.trimmed(), day.addDays(1)});
    return v.toDecimal();
}

}  // namespace loans
