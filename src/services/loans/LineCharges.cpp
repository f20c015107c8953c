/*
 * Works out the charges of a loan line, the interest collected in advance and the financed amount
 * that results. met_calculecargos turns the line's catalogue charges into rows through chargeRow
 * and adds those marked "+" to the financed amount; client 0386 gets tier rows and charge 0003
 * instead, without that addition. The advance interest comes last, on the amount as raised by
 * then, and closes the list as its own row. A failed read of the general charges stops the
 * calculation with a message, while client 0386 goes on without the rows it could not read.
 */
#include "LineCharges.h"

#include "LoanCharges.h"
#include "LoanMath.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "schema/credit/AdvanceInterestRoutine.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

namespace loans {

namespace {

const QString kChargeColumns = QStringLiteral(
    "c.ccodigocar, c.cdetacargo, c.caplisobre, c.caplicable, c.nvalorporc, c.nmontocarg, c.ctipoperad, c.ccalsobpri,"
    " c.ccapitaliz, c.cmodicargo, c.ccuentacon, c.ccoddeducc, c.cutilnumer, c.cnumdeducc, c.ccodmovimi, c.cctamovimi");
// Ends inside the WHERE clause with the line as its one parameter, so callers append a further AND
// or the ORDER BY. Charges applied on anything but the principal or the balance are left out.
const QString kLineChargesFrom = QStringLiteral(
    " FROM crcarapxli x INNER JOIN crcodcargo c ON c.ccodigocar = x.ccodigocar"
    " WHERE x.ccodigolin = ? AND c.caplisobre IN ('A', 'S')");

void cannotReadCharges() {
    Dialogs::current().message(
        QString::fromUtf8("Inconsistencia al intentar obtener información acerca de los cargos por línea, el proceso será "
                          "cancelado."),
        QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Information);
}

// The product and the division go to ratio together, so the amount is rounded once, to cents:
// 1,250.00 at 1.5 gives 18.75.
Decimal percentOf(const Decimal& base, const Decimal& percent) {
    return ratio({Exact::of(base), Exact::of(percent)}, {Exact::of(Decimal(100))}, 2).value_or(Decimal(0));
}

// A catalogue row of `r` as a CurCargosCons row at `percent`, its amount on `base` (or
// its fixed amount).
LineChargeRow chargeRow(const Cursor& r, int k, const Decimal& percent, const Decimal& base) {
    const auto text = [&](const char* col) { return r.value(k, QString::fromLatin1(col)).toString().trimmed(); };
    LineChargeRow row;
    row.ccodigocar = text("ccodigocar");
    row.cdetacargo = text("cdetacargo");
    row.caplisobre = text("caplisobre");
    // Only "P" in the catalogue is a percentage; any other value makes the charge a fixed amount,
    // and base then plays no part.
    const bool percentage = text("caplicable") == QLatin1String("P");
    row.caplicable = percentage ? QStringLiteral("%") : QStringLiteral("M");
    row.caplitexto = row.caplisobre == QLatin1String("A") ? QStringLiteral("Principal") : QStringLiteral("Saldo");
    row.nmontocarg = r.value(k, "nmontocarg").toDecimal();
    row.nvalorporc = percent;
    row.nvalormodi = percentage ? percent : row.nmontocarg;
    row.nmontoapli = percentage ? percentOf(base, percent) : row.nmontocarg.rounded(2);
    row.ctipoperad = text("ctipoperad");
    row.ccalsobpri = text("ccalsobpri");
    row.ccapitaliz = text("ccapitaliz");
    row.cmodicargo = text("cmodicargo");
    row.ccuentacon = text("ccuentacon");
    row.ccoddeducc = text("ccoddeducc");
    row.cutilnumer = text("cutilnumer");
    row.cnumdeducc = text("cnumdeducc");
    row.ccodmovimi = text("ccodmovimi");
    row.cctamovimi = text("cctamovimi");
    return row;
}

// The general rule: the principal on "A", the balance otherwise.
LineChargeRow generalRow(const Cursor& r, int k, const LineChargeInputs& in) {
    const bool onApproved = r.value(k, "caplisobre").toString().trimmed() == QLatin1String("A");
    return chargeRow(r, k, r.value(k, "nvalorporc").toDecimal(), onApproved ? in.principal : in.balance);
}

// Client 0386: the line's tiered charge by bands of the amount, read by ascending bound;
// no rows when the line has none or a read fails.
void addTierRows(Connection& c, const LineChargeInputs& in, std::vector<LineChargeRow>& rows) {
    Cursor tiered;
    // One charge per line is treated as tiered: LIMIT 1 takes the one holding the lowest band
    // percentage, and the lower code on a tie.
    if (!c.execTolerant(QStringLiteral("SELECT ") + kChargeColumns +
                            QStringLiteral(" FROM crcarapxli x INNER JOIN crcodcargo c ON c.ccodigocar = x.ccodigocar"
                                           " INNER JOIN crcargoesc e ON e.ccodigocar = c.ccodigocar"
                                           " WHERE x.ccodigolin = ? AND c.caplisobre IN ('A', 'S')"
                                           " ORDER BY e.nporcentaj, c.ccodigocar LIMIT 1"),
                        {in.line.trimmed()}, &tiered) ||
        tiered.isEmpty())
        return;
    Cursor tiers;
    if (!c.execTolerant(QStringLiteral("SELECT nporcentaj, nmontoinic, nmontofini FROM crcargoesc WHERE ccodigocar = ?"
                                       " ORDER BY nmontoinic, nmontofini"),
                        {tiered.value(0, "ccodigocar").toString().trimmed()}, &tiers))
        return;
    for (int t = 0; t < tiers.rowCount(); ++t) {
        const Decimal lower = tiers.value(t, 1).toDecimal(), upper = tiers.value(t, 2).toDecimal();
        // Bands come in ascending order, so the first one starting at or above the amount ends the
        // loop.
        if (in.amount <= lower) break;
        // A band covers just the slice of the amount inside it. For 2,500.00 with bands 0 to 1,000
        // at 3 and 1,000 to 5,000 at 2, the slices are 1,000 and 1,500, and a percentage charge
        // gives 30.00 on each.
        const Decimal base = std::min(in.amount, upper) - lower;
        rows.push_back(chargeRow(tiered, 0, tiers.value(t, 0).toDecimal(), base));
    }
}

// The caller's date wins over the global working date; the server is asked only when neither is
// set.
QDate todayOf(Connection& c, const QDate& given) {
    if (given.isValid()) return given;
    if (globals().vpbdfechahoy.isValid()) return globals().vpbdfechahoy;
    return c.serverNow().date();
}

// The interest collected in advance, or none after the failure message (client 0262).
std::optional<Decimal> advanceInterest(Connection& c, const LineChargeInputs& in, const Decimal& financed) {
    if (in.settings.ccanceinte.trimmed() != QLatin1String("S")) return Decimal(0);
    if (fnc_eselcliente(QStringLiteral("0262"))) {
        const Params args{in.line.trimmed(), in.memberId.trimmed(), in.amount.rounded(2), in.amount.rounded(2), Decimal(0),
                          in.termOrInstalment.rounded(2), QDateTime(in.date, QTime()), Decimal(0), Decimal(1), Decimal(0),
                          in.annualRate.rounded(2), Decimal(0), QDateTime(in.date, QTime()), QString()};
        Cursor answer;
        // An empty answer counts as a failure, not as zero interest: no value makes
        // met_calculecargos stop, where zero would let it finish.
        if (!ServerCatalog::instance().call(c, schema::credit::kAdvanceInterestProcedure, args, &answer) || answer.isEmpty()) {
            cannotReadCharges();
            return std::nullopt;
        }
        return answer.value(0, 0).toDecimal().rounded(2);
    }
    const QDate cutoff = met_fechacorte(c, in.memberId);
    // A missing or past cut-off gives zero days, so the interest cannot turn negative through the
    // dates.
    const qint64 days = cutoff.isValid() ? std::max<qint64>(todayOf(c, in.today).daysTo(cutoff), 0) : 0;
    const int year = in.settings.nddiasbase == 1 ? 360 : 365;
    // 10,000.00 at 12 a year for 15 days on a base of 360 gives 50.00.
    return periodInterest(financed, in.annualRate, Decimal(days), year, 2);
}

}  // namespace

LineChargesResult met_calculecargos(Connection& c, const LineChargeInputs& in, const Decimal& financed) {
    LineChargesResult result;
    result.financed = financed;
    const QString line = in.line.trimmed();
    if (fnc_eselcliente(QStringLiteral("0386"))) {
        addTierRows(c, in, result.rows);
        Cursor extra;
        if (c.execTolerant(QStringLiteral("SELECT ") + kChargeColumns + kLineChargesFrom +
                               QStringLiteral(" AND c.ccodigocar = '0003'"),
                           {line}, &extra))
            for (int k = 0; k < extra.rowCount(); ++k) result.rows.push_back(generalRow(extra, k, in));
    } else {
        Cursor charges;
        if (!c.execTolerant(QStringLiteral("SELECT ") + kChargeColumns + kLineChargesFrom +
                                QStringLiteral(" ORDER BY c.caplisobre DESC, c.ccodigocar"),
                            {line}, &charges)) {
            cannotReadCharges();
            return {false, {}, financed};
        }
        // Two passes are needed: a charge on charges takes its percentage of the sum of all
        // first-pass amounts, complete only after this loop. The second pass leaves total alone,
        // so row order does not matter: with 100.00 and 50.00, a 5 percent row gains 7.50
        // whichever it is.
        Decimal total;
        for (int k = 0; k < charges.rowCount(); ++k) {
            result.rows.push_back(generalRow(charges, k, in));
            total += result.rows.back().nmontoapli;
        }
        for (LineChargeRow& row : result.rows) {
            if (row.caplicable == QLatin1String("%") && row.ccalsobpri == QLatin1String("S"))
                row.nmontoapli += percentOf(total, row.nvalorporc);
            // Comes after the surcharge, so that the financed amount takes the row's final figure.
            if (row.ctipoperad == QLatin1String("+")) result.financed += row.nmontoapli;
        }
    }
    const auto interest = advanceInterest(c, in, result.financed);
    if (!interest) {
        // The financed amount goes back to what the caller passed, so failed interest leaves no
        // charges in it; the rows built so far stay in the result.
        result.financed = financed;
        return result;
    }
    // This row has no charge code and is present even when the interest is zero. Its "+" does not
    // decide the financing: cintsumres does.
    LineChargeRow row;
    row.cdetacargo = kAdvanceInterestCaption.left(30);
    row.ctipoperad = QStringLiteral("+");
    row.nmontoapli = *interest;
    result.rows.push_back(row);
    if (in.settings.cintsumres.trimmed() == QLatin1String("+")) result.financed += *interest;
    result.ok = true;
    return result;
}

QDate met_fechacorte(Connection& c, const QString& memberId) {
    QDate cutoff;
    // After a failure the null date makes advanceInterest count zero days, so the calculation goes
    // on once the message is shown.
    if (!schema::credit::memberNextCutoff(c, memberId, &cutoff)) {
        Dialogs::current().message(sqlErrorMessage(c), QStringLiteral("Inconsistencia"), Dialogs::Icon::Stop);
        return QDate();
    }
    return cutoff;
}

Decimal met_calccargcuota(Connection& c, const QString& line, const Decimal& approved, const Decimal& balance,
                          const Decimal& instalment) {
    return fun_calccargcuota(c, line, approved, balance, instalment);
}

// Names and values are matched by position: a column added or moved in one list must change in the
// other too.
Cursor lineChargesCursor(const std::vector<LineChargeRow>& rows) {
    Cursor out(QStringList{"ccodigocar", "cdetacargo", "caplitexto", "nvalormodi", "nmontoapli", "ccapitaliz", "cmodicargo",
                           "caplicable", "ctipoperad", "nmontocarg", "ccuentacon", "ccalsobpri", "ccoddeducc", "cutilnumer",
                           "cnumdeducc", "ccodmovimi", "cctamovimi", "caplisobre", "nvalorporc"});
    for (const LineChargeRow& r : rows)
        out.append({r.ccodigocar, r.cdetacargo, r.caplitexto, r.nvalormodi, r.nmontoapli, r.ccapitaliz, r.cmodicargo,
                    r.caplicable, r.ctipoperad, r.nmontocarg, r.ccuentacon, r.ccalsobpri, r.ccoddeducc, r.cutilnumer,
                    r.cnumdeducc, r.ccodmovimi, r.cctamovimi, r.caplisobre, r.nvalorporc});
    out.first();
    return out;
}

}  // namespace loans
