/*
 * Computes the interest and amortisation of an employer's loans for one payroll period, moves the
 * previous current amounts into arrears and writes the result back to crprestamo. The cursor
 * filled by selectLoans is the shared working set: the questions about loans already calculated
 * read it, and calculeinteres walks it and changes it in place. Before the walk, readGrouped loads
 * look-up tables for the whole employer; for each loan the walk packs what applies into a
 * LoanContext and lets loanFigures do the arithmetic. Rows are staged in memory and reach the loan
 * table only after the last loan has been computed. Failures are recorded in the run's state,
 * whose flag is also the step's result.
 */
#include "LoanInterestStep.h"

#include "PayrollRunQuestions.h"
#include "db/Connection.h"
#include "db/RowClaim.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"
#include "services/PayrollCutOffRules.h"
#include "services/loans/Instalment.h"
#include "services/loans/LoanMath.h"

#include <QHash>

namespace payroll::run {

namespace {

const QString kRevolvingTitle = QStringLiteral("Validar Cálculo de Intereses Revolutivos");
const QString kProvider = QStringLiteral("Por Favor consulte a su Proveedor");
constexpr int kUnrounded = 6;  // the interest stays at Decimal's scale until it is written

QString yes() { return QStringLiteral("S"); }
bool isYes(const Value& v) { return v.toString().trimmed() == QLatin1String("S"); }
// Trimmed, so that a code padded with blanks still equals the literals and the hash keys it is
// compared with.
QString text(const Cursor& c, int r, const char* col) { return c.value(r, QString::fromLatin1(col)).toString().trimmed(); }
Decimal amount(const Cursor& c, int r, const char* col) { return c.value(r, QString::fromLatin1(col)).toDecimal(); }
QDate day(const Cursor& c, int r, const char* col) { return c.value(r, QString::fromLatin1(col)).toDate(); }

// [d, d + 1): a time stamp on the day, whatever its time.
Params dayRange(const QDate& d) { return {QDateTime(d, QTime(0, 0)), QDateTime(d.addDays(1), QTime(0, 0))}; }

// The separator keeps different pairs apart: without it member "1" with operation "23" and member
// "12" with operation "3" would both give "123".
QString memberOperation(const QString& member, const QString& op) { return member + u'\x1f' + op; }

// The employer's operations, for the grouped reads over the payroll items.
const QString kEmployerOperations = QStringLiteral(
    "SELECT p.cnumoperac FROM crprestamo p JOIN asmaestras a ON a.cidasociad = p.cidasociad WHERE a.cinstuasoc = ?");

}  // namespace

// The statement grows by pieces whose order matters: the extra conditions extend the WHERE, then
// comes the ORDER BY and last the locking clause. The three bound values follow the order of the
// question marks: cut-off, payroll type, employer.
bool selectLoans(Connection& c, const PayrollRunState& s, bool lock, Cursor* loans, QString* error) {
    QString sql = QStringLiteral(
        "SELECT p.cidasociad, p.cnumoperac, p.nmontoapro, p.ntasainter, p.nsaldocred, p.ninteacumu, p.dfecalcint,"
        " p.nintereact, p.namortimor, p.ninteremor, p.nintermora, p.dfeculabon, p.nintmoracu, p.ncargotran,"
        " p.namortiact, p.nmonpoliza, p.ncuotapres, p.ninteretra, p.namortitra, p.nfrecupago, p.npolizactu,"
        " p.npolizamor, p.npoliztran, p.dfeprimabo, p.npagosefec, p.dfechaform, p.dfepagreal, p.nnumcuotas,"
        " p.npergracia, p.ccodigolin, l.cmodcalcin, l.nddiasbase, l.nintermora AS tasa_mora, l.cintfecini,"
        " l.cfechaform, l.ccrerevolu, a.cnombrecom"
        " FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin JOIN asmaestras a ON a.cidasociad = p.cidasociad"
        " WHERE p.nsaldocred > 0 AND p.dfeprimabo < ? AND p.cfrecupago = ? AND a.cinstuasoc = ?");
    // The two conditions exclude each other: when only loans paid through the payroll are wanted,
    // client 0020's filter on ccreinfutu is not added, even if its switch is on.
    if (s.payrollPaidOnly())
        sql += QStringLiteral(" AND p.cformapago <> 'V'");
    else if (s.isClient(QStringLiteral("0020")) && s.prp_exreinfutu == QLatin1String("S"))
        sql += QStringLiteral(" AND l.ccreinfutu = 'N'");
    // Keeps the loans of a member next to each other and gives the walk a repeatable order.
    sql += QStringLiteral(" ORDER BY p.cidasociad, p.cnumoperac");
    // Only the alias of crprestamo is named, as the joined credit lines and members are just read.
    if (lock) sql += rowclaim::forUpdateOf(c, QStringLiteral("p"));
    // "Not later than the cut-off at 23:59:59": before the next day.
    if (!c.exec(sql, {QDateTime(s.vlodfecha_corte.addDays(1), QTime(0, 0)), s.vloccodplanilla, s.vlocinsti}, loans)) {
        if (error) *error = c.lastError();
        return false;
    }
    return true;
}

// The sum is tested, not each amount: a loan with amortisation 0 and interest 25 counts as
// calculated, one dated on the cut-off with both at 0 does not. calculeinteres repeats this test
// for each loan, so a change here has to be made there too, or the number shown to the user will
// differ from the loans kept.
Cursor calculatedLoans(const Cursor& loans, const QDate& cutOff) {
    return loans.filtered([&](const Cursor& l, int r) {
        return day(l, r, "dfecalcint") == cutOff && !(amount(l, r, "namortiact") + amount(l, r, "nintereact")).isZero();
    });
}

// When no loan is calculated yet, *vlolskip is not written, so the caller must have given it a
// value beforehand.
bool askAboutCalculated(const Cursor& loans, const PayrollRunState& s, PayrollRunQuestions& q, bool* vlolskip) {
    const Cursor done = calculatedLoans(loans, s.vlodfecha_corte);
    if (done.isEmpty()) return false;
    if (q.ask(QStringLiteral("Existen créditos con intereses ya calculados en este periodo.\n¿Desea observarlos?"),
              QStringLiteral("calculeinteres"), Dialogs::YesNo, Dialogs::No) == Dialogs::Yes)
        q.showCalculated(done);
    // Anything but an explicit Yes keeps the earlier calculation. A Yes makes the walk treat the
    // earlier figures as arrears: with nintereact 40 and ninteremor 10, the loan ends with
    // ninteremor 50 and a newly computed nintereact.
    const bool retain =
        q.ask(QStringLiteral("Existen %1 créditos con intereses ya calculados en este periodo.\n"
                             "¿Desea recalcular el interes de este periodo y acumular el anterior cálculo?,\n"
                             "Presione NO para Conservar los cálculos previos.")
                  .arg(done.rowCount()),
              QStringLiteral("Atención"), Dialogs::YesNo, Dialogs::No, Dialogs::Icon::Information) != Dialogs::Yes;
    if (vlolskip) *vlolskip = retain;
    return retain;
}

// True means the run may go on. A missing date or a failed read refuses with a message; a
// revolving calculation that was never made or is out of date leaves the decision to the user,
// with No as the default.
bool met_validarrevolutivo(Connection& c, const PayrollRunState& s, const QDate& today, const QDate& storedDate,
                           PayrollRunQuestions& q) {
    auto refuse = [&](const QString& first) {
        q.tell(first + u'\n' + kProvider, kRevolvingTitle, Dialogs::Icon::Exclamation);
        return false;
    };
    auto askGoOn = [&](const QString& text) {
        return q.ask(text, kRevolvingTitle, Dialogs::YesNo, Dialogs::No) == Dialogs::Yes;
    };
    if (!today.isValid()) return refuse(QStringLiteral("El parámetro de la Fecha no puede estar Vacío ni ser Nulo"));
    // Counts over the loans of all employers, whatever their balance, so one loan on a revolving
    // line anywhere is enough to require the date check below.
    const Value revolving = c.scalar(QStringLiteral(
        "SELECT count(*) FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin WHERE l.ccrerevolu = 'S'"));
    // count(*) gives 0 when nothing matches, so a null can only mean that the read failed; taking
    // it for 0 would skip the check.
    if (revolving.isNull()) return refuse(QStringLiteral("Hubo problemas para determinar si existen Créditos Revolutivos"));
    if (revolving.toInt() == 0) return true;
    // Client 0020's backup of the revolving interest is undone by the employer's rollback;
    // its procedure is not part of this system (see the architecture notes).
    (void)storedDate;
    Cursor last;
    if (!c.exec(QStringLiteral("SELECT dUltIntRev FROM crparametr"), {}, &last))
        return refuse(QStringLiteral("Hubo problemas para determinar la Fecha del último cálculo de los Intereses Revolutivos"));
    const QString goOn = QStringLiteral("\n¿Desea continuar el Cálculo de los Intereses de la Proyección de Movimientos?");
    // No parameter row and a null date are treated alike: the calculation has never been made.
    if (last.isEmpty() || last.value(0, 0).isNull())
        return askGoOn(QStringLiteral("No se ha realizado el cálculo de los Intereses Revolutivos") + goOn);
    // With today on the 15th, a last calculation on the 14th brings the question, while one on the
    // 15th or later passes silently.
    if (last.value(0, 0).toDate() < today)
        return askGoOn(QStringLiteral("No se les ha calculado los Intereses a los Créditos Revolutivos a la Fecha de Hoy") +
                       goOn);
    return true;
}

// Works only from its arguments and changes none of them. The rules for the days run from general
// to particular and a later one overwrites an earlier one, so their order is part of the result.
// When `write` comes back false, `days` is filled but the amounts are still zero.
LoanFigures loanFigures(const PayrollRunState& s, const Cursor& loans, int r, const LoanContext& ctx, bool bexund) {
    LoanFigures f;
    const int period = s.vlondias_calculo;
    const QDate end = s.vlodfechafinal;
    const QString mode = text(loans, r, "cmodcalcin");
    const Decimal balance = amount(loans, r, "nsaldocred");
    const Decimal approved = amount(loans, r, "nmontoapro");
    const Decimal instalment = amount(loans, r, "ncuotapres");
    const Decimal rate = amount(loans, r, "ntasainter");
    const QString line = text(loans, r, "ccodigolin");

    // Days of interest.
    int days = period;
    // Real calendar days count only on a 365-day base, for periods of 15 or 30 days and with the
    // switch at "N"; in other cases the period's fixed length stands.
    if (ctx.baseDays == 365 && (period == 15 || period == 30) && ctx.calendarSwitch == QLatin1String("N")) {
        QDate start = s.vlcd_fechainicio;
        // The slot holding the last cut-off processed would span two periods: the
        // period always starts at the cut-off before its end.
        if (start.isValid() && (start == end || !s.advance)) start = cutoff::previousCutOff(end, period);
        // A start on the 15th and an end on the 31st give 16 days where the fixed period would
        // give 15. Without a valid start the fixed length is used.
        days = start.isValid() ? int(start.daysTo(end)) : period;
        // For this line of client 0195 the calendar count just made is dropped in favour of the
        // fixed period.
        if (!bexund && s.isClient(QStringLiteral("0195")) && line == QLatin1String("0000000015")) days = period;
    }
    if (!bexund) {
        // Client 0017's exception is tested first and shuts out the change-date rule. Under that
        // rule the days are the day of the month of the change: a change on the 20th charges 20
        // days.
        if (s.isClient(QStringLiteral("0017")) && period == 30 && end == QDate(2010, 2, 15))
            days = 15;
        else if (cutoff::changeApplies(s.cutOffRules()) && s.changeDate.isValid() && end == s.changeDate)
            days = s.changeDate.day();
    } else if (period == 14) {
        // Reached only with bexund: a period of 14 days is charged as 15.
        days = 15;
    }
    // For a member with status "L", and only if the parameter allows it, the days run from the
    // last real payment to the period's end, replacing whatever was found above: paid on the 10th
    // with the end on the 30th gives 20 days. Without a payment date the fixed period is used.
    if (ctx.memberStatus == QLatin1String("L") && ctx.cutfeliqin == QLatin1String("S")) {
        const QDate paid = day(loans, r, "dfepagreal");
        days = paid.isValid() ? int(paid.daysTo(end)) : period;
    }
    bool capLifted = false;
    // Describes a loan that is not revolving and has had no payment: none is counted, and the real
    // payment date still equals dfechaform.
    const bool firstPeriodShape = isYes(loans.value(r, QStringLiteral("cintfecini"))) &&
                                  text(loans, r, "ccrerevolu") == QLatin1String("N") &&
                                  amount(loans, r, "npagosefec").isZero() &&
                                  day(loans, r, "dfechaform") == day(loans, r, "dfepagreal");
    if (firstPeriodShape) {
        bool applies;
        const bool general = balance == approved && amount(loans, r, "ninteretra").isZero();
        // Decides whether the first-period days apply. With bexund the general test stands alone;
        // clients 0010 and 0190 drop its comparison of balance and approved amount; client 0020
        // looks only at whether payroll items exist; the others use the general test, which client
        // 0130 also denies to loans whose CR items are all in T or P.
        if (bexund)
            applies = general;
        else if (s.isClient(QStringLiteral("0010")) || s.isClient(QStringLiteral("0190")))
            applies = amount(loans, r, "ninteretra").isZero();
        else if (s.isClient(QStringLiteral("0020")))
            applies = !ctx.hasViewItems;
        else
            applies = general && !(s.isClient(QStringLiteral("0130")) && ctx.hasLoanItemsTransitOnly);
        if (applies) {
            const QDate from = isYes(loans.value(r, QStringLiteral("cfechaform"))) ? day(loans, r, "dfeprimabo")
                                                                                   : day(loans, r, "dfechaform");
            // Counts up to the cut-off, not to the end date used above: from the 1st to a cut-off
            // on the 15th is 14 days. A starting date after the cut-off would give a negative
            // count and so negative interest; it becomes 0.
            days = std::max(0, int(from.daysTo(s.vlodfecha_corte)));
            // This span can be longer than a normal period, so its interest is allowed to exceed
            // the instalment.
            capLifted = true;
        }
    }
    f.days = days;

    // Interest and amortisation.
    const Decimal net = balance - ctx.transitAmortisation;
    if (!(net > Decimal(0))) return f;
    f.write = true;
    const bool byMode = mode == QLatin1String("CF") || mode == QLatin1String("CN") || mode == QLatin1String("CD");
    // With any other mode no interest is computed and the whole instalment goes to amortisation.
    if (!byMode) {
        f.interest = Decimal(0);
        f.amortisation = instalment;
    } else {
        // CF charges on the approved amount, so equal days give equal interest through the loan's
        // life; CN and CD charge on the net balance, so it falls as the loan is paid.
        f.interest = loans::periodInterest(mode == QLatin1String("CF") ? approved : net, rate, Decimal(days), ctx.baseDays,
                                           kUnrounded);
        // Rounding to 4 decimals before cutting to 2 decides amounts just under a cent: 12.34996
        // becomes 12.3500 and then 12.35, where cutting alone would give 12.34. An amount such as
        // 12.3478 still ends as 12.34.
        if (!bexund && mode == QLatin1String("CN") && s.isClient(QStringLiteral("0011")))
            f.interest = f.interest.rounded(4).truncated(2);
        // Must be taken before the cap on the next line, which would erase it. With interest 130
        // and instalment 100, the excess is 30, the interest becomes 100 and in mode CN or CF
        // nothing is left to amortise.
        f.aboveInstalment = f.interest > instalment ? f.interest - instalment : Decimal(0);
        if (!capLifted && f.interest > instalment) f.interest = instalment;
        if (mode == QLatin1String("CD")) {
            // The capital is spread evenly over the instalments after the grace ones: 1200
            // approved, 14 instalments and 2 of grace give 100 per period, whatever ncuotapres
            // says.
            const int terms = int(amount(loans, r, "nnumcuotas").toLongLong());
            const int grace = int(amount(loans, r, "npergracia").toLongLong());
            f.amortisation = approved / Decimal(terms - grace);  // the caller refused terms <= grace
        } else {
            f.amortisation = instalment - f.interest;
        }
        // With one instalment left and a balance below it, client 0344 collects the whole balance.
        // For balance 80, instalment 100 and interest 30, the usual remainder of 70 would leave 10
        // owing; here the amortisation is 80.
        if (!bexund && mode == QLatin1String("CN") && s.isClient(QStringLiteral("0344")) &&
            amount(loans, r, "nnumcuotas") - amount(loans, r, "npagosefec") == Decimal(1) && balance < instalment)
            f.amortisation = balance;
    }
    // A negative remainder arises when the cap was lifted: interest 130 against an instalment of
    // 100 gives -30, so the period amortises nothing and the interest stays at 130.
    if (f.amortisation.isNegative()) f.amortisation = Decimal(0);
    // Keeps the amortisation within what is owed: 95 computed on a balance of 80 becomes 80.
    if (f.amortisation > balance) f.amortisation = balance;
    return f;
}

namespace {

// Look-up tables for one employer, filled by readGrouped before the walk; only baseDays grows
// during it. An absent key means "none", and the walk then sees zero, an empty text or false.
struct GroupedReads {
    QSet<QString> advanced;                 // member + operation paid ahead for the next cut-off
    QHash<QString, Decimal> transitAmort;   // by operation (step 5)
    QHash<QString, QString> status;         // cestasocio by member
    QString cutfeliqin;
    QString calendarSwitch = QStringLiteral("S");
    struct InTransit { Decimal amort, interest, charges, policy; };
    QHash<QString, InTransit> inTransit;    // by operation (step 10)
    QSet<QString> loanItemsTransitOnly;     // member + operation: CR items only in T or P
    QSet<QString> viewItems;                // member + operation: items in T, P or A
    QHash<QString, int> baseDays;           // by member
};

// On failure *error holds either the engine's text or one of two marks, "member" and "items",
// which calculeinteres compares literally to choose its message. Renaming a mark on one side only
// would show it to the user as if it were an engine error.
bool readGrouped(Connection& c, const PayrollRunState& s, bool bexund, GroupedReads* g, QString* error) {
    auto failed = [&]() {
        *error = c.lastError();
        return false;
    };
    Cursor rows;
    // Step 4: instalments paid ahead for the cut-off after the run's.
    const cutoff::Rules rules = s.cutOffRules();
    const QDate next = bexund ? cutoff::nextStandard(rules, s.vlodfecha_corte) : cutoff::nextCutOff(rules, s.vlodfecha_corte);
    // Without a valid following cut-off the set stays empty, and no loan is skipped as paid ahead.
    if (next.isValid()) {
        Params p = dayRange(next);
        p.push_back(s.vlocinsti);
        if (!c.exec(QStringLiteral("SELECT DISTINCT cidasociad, cnumoperac FROM plenvitran WHERE dfechacort >= ? AND"
                                   " dfechacort < ? AND corigaplic NOT IN ('P', 'T') AND cnumoperac IN (") +
                        kEmployerOperations + u')',
                    p, &rows))
            return failed();
        for (int r = 0; r < rows.rowCount(); ++r)
            g->advanced.insert(memberOperation(text(rows, r, "cidasociad"), text(rows, r, "cnumoperac")));
    }
    // Step 5: amortisation already in transit or pending.
    const bool t = s.parameter(QStringLiteral("caplicintt")) == QLatin1String("S");
    const bool p = s.parameter(QStringLiteral("caplicintp")) == QLatin1String("S");
    // With both switches off the table stays empty, so loanFigures charges interest on the full
    // balance.
    if (t || p) {
        const QString statuses = t && p ? QStringLiteral("('T', 'P')") : (t ? QStringLiteral("('T')") : QStringLiteral("('P')"));
        // Narrower than the read of step 10: only this employer's and payroll type's items marked
        // caplicareg 'S' reduce the balance, while step 10 adds up items of any payroll type to
        // refresh the loan's transit columns.
        if (!c.exec(QStringLiteral("SELECT cnumoperac, SUM(nmtoamorti) AS amort FROM plenvitran WHERE cinstuasoc = ? AND"
                                   " ctipoplani = ? AND caplicareg = 'S' AND cstatuspla IN ") +
                        statuses + QStringLiteral(" GROUP BY cnumoperac"),
                    {s.vlocinsti, s.vloccodplanilla}, &rows))
            return failed();
        for (int r = 0; r < rows.rowCount(); ++r) g->transitAmort.insert(text(rows, r, "cnumoperac"), amount(rows, r, "amort"));
    }
    // Step 6: the members' status and the liquidated members' switch.
    if (!c.exec(QStringLiteral("SELECT a.cidasociad, a.cestasocio, p.cutfeliqin FROM asmaestras a LEFT JOIN asparamete p"
                               " ON 1 = 1 WHERE a.cinstuasoc = ?"),
                {s.vlocinsti}, &rows)) {
        *error = QStringLiteral("member");
        return false;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        g->status.insert(text(rows, r, "cidasociad"), text(rows, r, "cestasocio"));
        // The parameter arrives joined to each member's row, hence the repeated assignment. If
        // asparamete has no row the text is empty, which turns the rule for liquidated members
        // off.
        g->cutfeliqin = text(rows, r, "cutfeliqin");
    }
    // Step 7a: the calendar-day switch, once.
    if (s.prp_cdiashabil == QLatin1String("S")) {
        if (!c.exec(QStringLiteral("SELECT cDiasHabil FROM crparametr"), {}, &rows)) return failed();
        // Only "N" turns calendar days on in loanFigures, so an empty parameter table acts like
        // the default "S".
        g->calendarSwitch = rows.isEmpty() ? QString() : rows.value(0, 0).toString().trimmed();
    }
    // Step 10: every item in transit or pending of the employer's operations.
    if (!c.exec(QStringLiteral("SELECT cnumoperac, SUM(nmtoamorti) AS amort, SUM(nmtointere) AS inte, SUM(nmtocargos) AS carg,"
                               " SUM(nmtopoliza) AS poli FROM plenvitran WHERE cstatuspla IN ('T', 'P') AND cnumoperac IN (") +
                    kEmployerOperations + QStringLiteral(") GROUP BY cnumoperac"),
                {s.vlocinsti}, &rows))
        return failed();
    for (int r = 0; r < rows.rowCount(); ++r)
        g->inTransit.insert(text(rows, r, "cnumoperac"),
                            {amount(rows, r, "amort"), amount(rows, r, "inte"), amount(rows, r, "carg"), amount(rows, r, "poli")});
    // Step 7f: the item counts of clients 0130 and 0020.
    if (!bexund && (s.isClient(QStringLiteral("0130")) || s.isClient(QStringLiteral("0020")))) {
        if (!c.exec(QStringLiteral("SELECT cidasociad, cnumoperac, corigdeduc, cstatuspla, count(*) AS n FROM plenvitran"
                                   " WHERE cnumoperac IN (") +
                        kEmployerOperations + QStringLiteral(") GROUP BY cidasociad, cnumoperac, corigdeduc, cstatuspla"),
                    {s.vlocinsti}, &rows)) {
            *error = QStringLiteral("items");
            return false;
        }
        // Loans having a CR item in some other status. A loan's statuses come as separate rows in
        // no fixed order, so "only in T or P" can be settled only after the last row: one with CR
        // items in T and in A enters both sets and is removed at the end.
        QSet<QString> others;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString key = memberOperation(text(rows, r, "cidasociad"), text(rows, r, "cnumoperac"));
            const QString st = text(rows, r, "cstatuspla");
            const bool tp = st == QLatin1String("T") || st == QLatin1String("P");
            // Placed before the test on corigdeduc because items of every kind count here, not
            // just the CR ones.
            if (tp || st == QLatin1String("A")) g->viewItems.insert(key);
            if (text(rows, r, "corigdeduc") != QLatin1String("CR")) continue;
            if (tp) g->loanItemsTransitOnly.insert(key);
            else others.insert(key);
        }
        for (const QString& k : others) g->loanItemsTransitOnly.remove(k);
    }
    return true;
}

// Applied only to the values sent to the table; the cursor and the arithmetic keep the unrounded
// amounts.
Decimal written(const Decimal& v, bool wholeUnits) {
    return wholeUnits ? loans::roundToWholeUnits(v) : v.rounded(2);
}

// The order is a contract with the row built in calculeinteres, whose values are given by
// position: adding or moving a column means changing that row, the temporary table and the UPDATE
// together.
const QStringList kStagedColumns = {
    QStringLiteral("s_op"),       QStringLiteral("s_fecalc"),   QStringLiteral("s_amortiact"), QStringLiteral("s_intereact"),
    QStringLiteral("s_amortitra"), QStringLiteral("s_interetra"), QStringLiteral("s_amortimor"), QStringLiteral("s_interemor"),
    QStringLiteral("s_intermora"), QStringLiteral("s_intmoracu"), QStringLiteral("s_cargotran"), QStringLiteral("s_poliztran"),
    QStringLiteral("s_polizamor"), QStringLiteral("s_polizactu"), QStringLiteral("s_interevol")};

}  // namespace

// Opens, commits and rolls back nothing itself, so undoing a failed step is left to the caller's
// transaction. After a failure or a cancellation the cursor may already hold new figures that the
// table lacks.
bool calculeinteres(Connection& c, PayrollRunState& s, Cursor& loans, PayrollRunQuestions& q,
                    const WalkProgress& progress, bool bexund) {
    const QString writeTitle = QStringLiteral("Calcular Intereses");
    GroupedReads g;
    QString why;
    if (!readGrouped(c, s, bexund, &g, &why)) {
        if (why == QLatin1String("member")) {
            q.tell(QStringLiteral("Se produjo una inconsistencia al consultar información del asociado"),
                   QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
            // `why` is only a mark here, so the engine's text is taken from the connection, where
            // it remains as long as no other statement runs first.
            s.fail(sqlErrorMessage(c));
        } else if (why == QLatin1String("items")) {
            q.tell(QStringLiteral("Inconsistencia al consultar información de planillas"), QStringLiteral("Mensaje del sistema"),
                   Dialogs::Icon::Stop);
            s.fail(sqlErrorMessage(c));
        } else {
            s.fail(sqlErrorMessage(why));
        }
        return false;
    }
    const bool wholeUnits = s.parameter(QStringLiteral("credoninte")) == QLatin1String("S");
    std::vector<Params> staged;
    const int total = loans.rowCount();
    for (int r = 0; r < total; ++r) {
        // Asked before the loan is computed, with its number counted from 1. An empty function
        // means no progress and no cancelling. `cancelled` lets the caller tell the user's stop
        // from an error, since both lower the flag.
        if (progress && !progress(r + 1, total)) {
            s.cancelled = true;
            s.fail();
            return false;
        }
        const QString member = text(loans, r, "cidasociad");
        const QString op = text(loans, r, "cnumoperac");
        if (s.keptOperations.contains(op)) continue;
        // The same test as in calculatedLoans. If such a loan is not retained, the walk goes on
        // and adds its earlier figures to the arrears.
        const bool calculated = day(loans, r, "dfecalcint") == s.vlodfecha_corte &&
                                !(amount(loans, r, "namortiact") + amount(loans, r, "nintereact")).isZero();
        if (calculated && s.retainCalculated) continue;
        if (g.advanced.contains(memberOperation(member, op))) continue;
        // Protects the division in loanFigures: 12 instalments with 12 of grace would divide by
        // zero. One such loan fails the whole step, but a loan skipped by the tests above never
        // gets this far.
        if (text(loans, r, "cmodcalcin") == QLatin1String("CD") &&
            amount(loans, r, "nnumcuotas") <= amount(loans, r, "npergracia")) {
            const QString m = QStringLiteral("El crédito %1 calcula su amortización sobre las cuotas que exceden las de"
                                             " gracia, y no tiene más cuotas (%2) que cuotas de gracia (%3).")
                                  .arg(op, amount(loans, r, "nnumcuotas").toString(0), amount(loans, r, "npergracia").toString(0));
            q.tell(m, writeTitle, Dialogs::Icon::Stop);
            s.fail(m);
            return false;
        }
        LoanContext ctx;
        // The base is looked up once per member and then reused for that member's other loans.
        auto base = g.baseDays.constFind(member);
        if (base == g.baseDays.constEnd()) base = g.baseDays.insert(member, loans::fun_diasbaseasoc(c, member));
        ctx.baseDays = *base;
        ctx.transitAmortisation = g.transitAmort.value(op);
        ctx.memberStatus = g.status.value(member);
        ctx.cutfeliqin = g.cutfeliqin;
        ctx.calendarSwitch = g.calendarSwitch;
        ctx.hasLoanItemsTransitOnly = g.loanItemsTransitOnly.contains(memberOperation(member, op));
        ctx.hasViewItems = g.viewItems.contains(memberOperation(member, op));
        const LoanFigures f = loanFigures(s, loans, r, ctx, bexund);
        // Skipped before the carry, so a loan with no net balance also keeps its arrears, dates
        // and current values.
        if (!f.write) continue;
        // Carry into arrears and the new current values.
        const Decimal polizamor = amount(loans, r, "npolizactu");
        const Decimal polizactu = amount(loans, r, "nmonpoliza");
        // Arrears grow by the previous current amount: 10 in arrears and 25 current give 35. These
        // values must be read before the replacements below overwrite the current columns.
        const Decimal interemor = amount(loans, r, "ninteremor") + amount(loans, r, "nintereact");
        const Decimal amortimor = amount(loans, r, "namortimor") + amount(loans, r, "namortiact");
        // Without items in transit, the transit columns take this period's own amortisation and
        // interest, with zero charges and policy. If there are items, their sums replace all four.
        Decimal amortitra = f.amortisation, interetra = f.interest, cargotran, poliztran;
        if (auto it = g.inTransit.constFind(op); it != g.inTransit.constEnd()) {
            amortitra = it->amort;
            interetra = it->interest;
            cargotran = it->charges;
            poliztran = it->policy;
        }
        loans.replace(r, QStringLiteral("npolizamor"), polizamor);
        loans.replace(r, QStringLiteral("npolizactu"), polizactu);
        loans.replace(r, QStringLiteral("ninteremor"), interemor);
        loans.replace(r, QStringLiteral("namortimor"), amortimor);
        // The cursor receives the unrounded interest while the staged row is rounded: 33.333333
        // here is 33.33 in the table.
        loans.replace(r, QStringLiteral("nintereact"), f.interest);
        loans.replace(r, QStringLiteral("namortiact"), f.amortisation);
        loans.replace(r, QStringLiteral("dfecalcint"), QDateTime(s.vlodfecha_corte, QTime(0, 0)));
        const bool revolving = text(loans, r, "ccrerevolu") == QLatin1String("S");
        // Values follow kStagedColumns. nintermora and nintmoracu are not computed by this step;
        // they go back as read, apart from the rounding. A revolving loan stages a null excess,
        // which the UPDATE takes as "leave ninterevol alone".
        staged.push_back({op, QDateTime(s.vlodfecha_corte, QTime(0, 0)), written(f.amortisation, wholeUnits),
                          written(f.interest, wholeUnits), written(amortitra, wholeUnits), written(interetra, wholeUnits),
                          written(amortimor, wholeUnits), written(interemor, wholeUnits),
                          written(amount(loans, r, "nintermora"), wholeUnits),
                          written(amount(loans, r, "nintmoracu"), wholeUnits), written(cargotran, wholeUnits),
                          written(poliztran, wholeUnits), written(polizamor, wholeUnits), written(polizactu, wholeUnits),
                          revolving ? Value() : Value(written(f.aboveInstalment, wholeUnits))});
    }
    // Every loan may have been skipped; that is no failure, and the database is not written.
    if (staged.empty()) return s.vlolaplicaok;
    // Logs the failing statement before anything else can replace it as the connection's last one.
    // A text produced by the connection itself is shown as it is; an engine's text is first turned
    // into a message for the user.
    auto writeFailed = [&](const QString& engine) {
        errorlog::record(QStringLiteral("plcalcinte"), c.lastStatement(), engine);
        s.fail(c.lastErrorIsOurs() ? engine : sqlErrorMessage(engine));
        q.tell(QStringLiteral("%1\nPor favor contacte con Tarvix Tecnología.")
                   .arg(bexund ? QStringLiteral("Se presento un error al actualizar los cálculos de intereses en CRPrestamo.")
                               : QStringLiteral("Se presento una inconsistencia al actualizar los cálculos de intereses en"
                                                " CRPrestamo.")),
               writeTitle, Dialogs::Icon::Stop);
        return false;
    };
    // The temporary table can outlive one employer and be found again on the same connection,
    // hence both IF NOT EXISTS and the DELETE. Rows left from an earlier call would update those
    // loans again and upset the count below.
    if (!c.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tmp_loan_interest (s_op VARCHAR(20), s_fecalc TIMESTAMP,"
                               " s_amortiact NUMERIC(18, 2), s_intereact NUMERIC(18, 2), s_amortitra NUMERIC(18, 2),"
                               " s_interetra NUMERIC(18, 2), s_amortimor NUMERIC(18, 2), s_interemor NUMERIC(18, 2),"
                               " s_intermora NUMERIC(18, 2), s_intmoracu NUMERIC(18, 2), s_cargotran NUMERIC(18, 2),"
                               " s_poliztran NUMERIC(18, 2), s_polizamor NUMERIC(18, 2), s_polizactu NUMERIC(18, 2),"
                               " s_interevol NUMERIC(18, 2))")) ||
        !c.exec(QStringLiteral("DELETE FROM tmp_loan_interest")))
        return writeFailed(c.lastError());
    QString error;
    if (!c.insertRows(QStringLiteral("tmp_loan_interest"), kStagedColumns, staged, &error)) return writeFailed(error);
    if (!c.exec(QStringLiteral(
            "UPDATE crprestamo SET dfecalcint = s_fecalc, namortiact = s_amortiact, nintereact = s_intereact,"
            " namortitra = s_amortitra, ninteretra = s_interetra, namortimor = s_amortimor, ninteremor = s_interemor,"
            " nintermora = s_intermora, nintmoracu = s_intmoracu, ncargotran = s_cargotran, npoliztran = s_poliztran,"
            " npolizamor = s_polizamor, npolizactu = s_polizactu, ninterevol = COALESCE(s_interevol, ninterevol)"
            " FROM tmp_loan_interest WHERE cnumoperac = s_op")))
        return writeFailed(c.lastError());
    // Each staged loan must have updated exactly one row. If 120 were staged and 119 changed, an
    // operation found no match, and the step fails instead of leaving that loan silently out of
    // date.
    if (c.rowsAffected() != int(staged.size()))
        return writeFailed(QStringLiteral("No se actualizaron todos los créditos calculados (%1 de %2).")
                               .arg(c.rowsAffected())
                               .arg(staged.size()));
    // Returns the run's flag and not plain true, so a successful write does not hide a flag that
    // was already down.
    return s.vlolaplicaok;
}

}  // namespace payroll::run
