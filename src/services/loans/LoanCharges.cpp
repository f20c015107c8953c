#include "LoanCharges.h"

#include "LoanMath.h"
#include "core/Dates.h"
#include "db/Connection.h"

namespace loans {

namespace {

const QString kChargeColumns = QStringLiteral(
    "c.ccodigocar, c.cdetacargo, c.caplisobre, c.ctipoperad, c.caplicable, c.nvalorporc, c.ccuentacon,"
    " c.ccapitaliz, c.nmontocarg, c.ccuotsobre");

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
    if (caplicable != QLatin1String("P") || ccuotsobre == QLatin1String("F")) return nmontocarg.rounded(2);
    Decimal base;
    if (ccuotsobre == QLatin1String("P")) base = bases.principal;
    else if (ccuotsobre == QLatin1String("S")) base = bases.balance;
    else if (ccuotsobre == QLatin1String("D")) base = bases.disbursed;
    else if (ccuotsobre == QLatin1String("C")) base = bases.instalment;
    else return Decimal(0);
    return ratio({Exact::of(base), Exact::of(nvalorporc)}, {Exact::of(Decimal(100))}, 2).value_or(Decimal(0));
}

Decimal fun_calccargcuota(Connection& c, const QString& line, const Decimal& approved, const Decimal& balance,
                          const Decimal& instalment, const QString&, const QString&) {
    Cursor charges;
    if (!readPeriodCharges(c, line, &charges)) return Decimal(0);
    const ChargeBases bases{approved, balance, approved, instalment};
    Decimal total;
    for (int r = 0; r < charges.rowCount(); ++r) total += amountOf(charges, r, bases);
    return total;
}

QString fun_cargosperiodo(Connection& c, const QString& operation, Cursor& out, bool, bool, const QString& closingDate) {
    out.reset({"ccodigolin", "ccodigocar", "cdetacargo", "caplisobre", "ctipoperad", "caplicable", "nvalorporc", "ccuentacon",
               "ccapitaliz", "nmontocarg", "ccuotsobre", "nmtocargos", "cexcepcion", "dfechainic"});
    const QString failed = QString::fromUtf8("No fue posible calcular los cargos del período de la operación ") +
                           operation.trimmed() + QStringLiteral(".");
    Cursor loan;
    bool read;
    if (closingDate.trimmed().isEmpty()) {
        read = c.execTolerant(QStringLiteral("SELECT ccodigolin, nprincapro, nsaldocred, nmontoapro, ncuotapres, dfechaform"
                                             " FROM crprestamo WHERE cnumoperac = ?"),
                              {operation.trimmed()}, &loan);
    } else {
        const QDate closing = dates::fromDmy(closingDate.trimmed());
        if (!closing.isValid()) return failed;
        // The snapshot of the closing's day, whatever its time.
        read = c.execTolerant(QStringLiteral("SELECT ccodigolin, nprincapro, nsaldocred, nmontoapro, ncuotapres, dfechaform"
                                             " FROM crhprestam WHERE cnumoperac = ? AND dpercierre >= ? AND dpercierre < ?"),
                              {operation.trimmed(), closing, closing.addDays(1)}, &loan);
    }
    if (!read || loan.isEmpty()) return failed;
    const QString line = loan.value(0, "ccodigolin").toString().trimmed();
    Cursor charges;
    if (!readPeriodCharges(c, line, &charges)) return failed;
    const Decimal approved = loan.value(0, "nmontoapro").toDecimal();
    const Decimal principal = loan.value(0, "nprincapro").toDecimal();
    const ChargeBases bases{principal.isZero() ? approved : principal, loan.value(0, "nsaldocred").toDecimal(), approved,
                            loan.value(0, "ncuotapres").toDecimal()};
    for (int r = 0; r < charges.rowCount(); ++r) {
        Cursor::Row row{Value(line)};
        for (int k = 0; k < charges.columnCount(); ++k) row.push_back(charges.value(r, k));
        row.push_back(amountOf(charges, r, bases));
        row.push_back(Value("N"));
        row.push_back(loan.value(0, "dfechaform"));
        out.append(std::move(row));
    }
    out.first();
    return {};
}

Decimal fnc_cargosfuturos(Connection& c, const QString& operation, const QString& memberId, const QString&,
                          const QString& date) {
    const QDate day = dates::fromDmy(date.trimmed());
    if (!day.isValid()) return Decimal(0);
    const Value v = c.scalar(QStringLiteral("SELECT SUM(nsaldocarg) FROM plcargospc WHERE cnumoperac = ? AND cidasociad = ?"
                                            " AND nsaldocarg > 0 AND dfechacort < ?"),
                             {operation.trimmed(), memberId.trimmed(), day.addDays(1)});
    return v.toDecimal();
}

}  // namespace loans
