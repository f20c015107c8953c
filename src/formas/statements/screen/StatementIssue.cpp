/*
 * Takes the screen's choices to the hand-off that starts a statement run. issue checks the print
 * right, has prepare complete a copy of the run options, writes the audit entry, and calls
 * met_asociados with the run's gathering installed for just that call. prepare fills the currency,
 * dates, rates and table names in a fixed order, because the later reads use what the earlier ones
 * stored. A failed read of the currency or the rates, a refused question or a wrong date range
 * ends the work with the user already told. Only the logo may fail without stopping it.
 */
#include "StatementIssue.h"

#include "formas/statements/selection/StatementHandOff.h"

#include "db/Connection.h"
#include "db/Cursor.h"
#include "services/Audit.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QFileInfo>

namespace statements {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }
// An invalid date gives an empty string rather than a malformed one.
QString dmy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString firstOfMonth(const QDate& d) { return dmy(QDate(d.year(), d.month(), 1)); }
// Gives the trimmed path only when the file is there; a blank or missing one becomes empty, so
// callers need to test just for emptiness.
QString existing(const QString& path) {
    const QString p = path.trimmed();
    return !p.isEmpty() && QFileInfo::exists(p) ? p : QString();
}

const char* const kRateTitle = "Mensajes del Sistema";
const char* const kRateFailure = "Inconsistencia al seleccionar el tipo de cambio";

}  // namespace

DialogsIssueQuestions::DialogsIssueQuestions(std::function<void()> focusRangeStart)
    : m_focusRangeStart(std::move(focusRangeStart)) {}

// The callback is optional; without one the call does nothing.
void DialogsIssueQuestions::focusRangeStart() {
    if (m_focusRangeStart) m_focusRangeStart();
}

void DialogsIssueQuestions::tell(const QString& text, const QString& title, Dialogs::Icon icon) {
    Dialogs::current().message(text, title, icon);
}

// Anything other than Yes counts as a refusal. Yes is also the default button.
bool DialogsIssueQuestions::askYesNo(const QString& text, const QString& title) {
    return Dialogs::current().show({text, title, Dialogs::Icon::Question, Dialogs::YesNo, Dialogs::Yes}) == Dialogs::Yes;
}

StatementIssue::StatementIssue(Connection& c, IssueQuestions& q) : m_c(c), m_q(q) {}

// Fills v.logo with a picture path or leaves it empty. Client 0100 with format 38 takes a member's
// photo; every other case takes the company's logo. A missing row or a file not on disk is not an
// error: the result is true with an empty path. False means the query failed, after it was logged
// and the user told.
bool StatementIssue::logo(const RunOptions& r, const IssueContext& ctx, IssueValues& v) {
    Cursor row;
    const QString title = s("Mensaje del sistema");
    if (r.installation.isClient({"0100"}) && r.format == 38) {
        // The photo of the member the previous run ended with; none before any.
        if (ctx.lastMember.isEmpty()) return true;
        if (!m_c.exec(s("SELECT crutafotoa FROM asmaestras WHERE cidasociad = ?"), {ctx.lastMember}, &row)) {
            errorlog::recordLast(ctx.screen, m_c);
            m_q.tell(sqlFailure(s("No se pudo obtener la ruta de la foto"), m_c), title, Dialogs::Icon::Exclamation);
            return false;
        }
    } else if (!m_c.exec(s("SELECT crutalogo FROM gecompania"), {}, &row)) {
        errorlog::recordLast(ctx.screen, m_c);
        m_q.tell(sqlFailure(s("No se pudo obtener la ruta de el logo"), m_c), title, Dialogs::Icon::Exclamation);
        return false;
    }
    v.logo = row.isEmpty() ? QString() : existing(row.value(0, 0).toString());
    return true;
}

// Reads the code and name into the run's sections. An empty result counts as a failure too, which
// also happens when the code in coparametr has no row in comoneda, since the join is inner. The
// database's message is added only when the query itself failed.
bool StatementIssue::localCurrency(RunOptions& r) {
    Cursor row;
    const bool ok = m_c.exec(s("SELECT p.cmonelocal, m.cdescmoned FROM coparametr p"
                               " INNER JOIN comoneda m ON m.ccodmoneda = p.cmonelocal"),
                             {}, &row);
    if (!ok || row.isEmpty()) {
        // Without the local currency no amount can be told local or foreign.
        errorlog::recordLast(r.screen, m_c);
        m_q.tell(s("No se pudo leer la moneda local de los parámetros contables.") +
                     (ok ? QString() : QLatin1Char('\n') + sqlErrorMessage(m_c)),
                 s(kRateTitle), Dialogs::Icon::Stop);
        return false;
    }
    r.sections.localCurrencyCode = row.value(0, 0).toString().trimmed();
    r.sections.localCurrencyName = row.value(0, 1).toString().trimmed();
    return true;
}

// Keeps three outcomes apart: ok false when the query failed, found false when the day has no
// rate, and otherwise the rate with its date. The column name is joined into the SQL because it
// cannot be a bound parameter, so pass only fixed names, as rates does.
StatementIssue::RateRead StatementIssue::rateOf(const QString& column, const QString& currency, const QDate& day) {
    Cursor rows;
    RateRead r;
    // The day as a bound range: the time a rate carries does not count.
    r.ok = m_c.exec(s("SELECT ") + column +
                        s(", dfechatipo FROM cotipocambio WHERE ccodmoneda = ? AND dfechatipo >= ? AND dfechatipo < ?"
                          " ORDER BY dfechatipo"),
                    {currency, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))}, &rows);
    // For 5 March the range runs from 05/03 00:00 up to but not including 06/03 00:00, so a rate
    // stamped 23:59 is found. With several rates that day the earliest is used. A null rate counts
    // as found with the value of Decimal(), so no question is asked about it.
    if (r.ok && !rows.isEmpty()) {
        r.found = true;
        r.rate = rows.value(0, 0).isNull() ? Decimal() : rows.value(0, 0).toDecimal();
        r.date = rows.value(0, 1).toDate();
    }
    return r;
}

// Fills two lists: lined, the product currencies with at least one rate on any date, and all,
// those whose rate will be looked up. On a false return the lists may be partly filled and must
// not be used.
bool StatementIssue::currenciesInUse(const RunOptions& r, bool credits, QStringList* lined, QStringList* all) {
    const IssueValues& v = r.issue;
    Cursor rows;
    // The foreign currencies of the products some member holds; those with rates are
    // met_validtipocamb's rows with a product, the ones the line names.
    if (!m_c.exec(s("SELECT DISTINCT c.ccodmoneda, CASE WHEN EXISTS (SELECT 1 FROM cotipocambio t"
                    " WHERE t.ccodmoneda = c.ccodmoneda) THEN 1 ELSE 0 END FROM decdeducci c"
                    " WHERE c.ccodmoneda <> ? AND EXISTS (SELECT 1 FROM dededucaso d WHERE d.ccoddeducc = c.ccoddeducc)"
                    " ORDER BY c.ccodmoneda"),
                  {r.sections.localCurrencyCode}, &rows))
        return false;
    // Say products use currencies A and B and only A has ever had a rate. Then lined is A; all
    // becomes A and B when credits is true, and only A otherwise, so B is never asked about in
    // that case.
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString code = rows.value(i, 0).toString();
        if (rows.value(i, 1).toInt() == 1) lined->append(code);
        if (credits) all->append(code);
    }
    if (!credits) {
        *all = *lined;
        return true;
    }
    // Converted amounts: the currencies of the loans' lines too, in the period's table
    // (a closed pair).
    const QString loanTable = v.history ? s("crhprestam") : s("crprestamo");
    if (!m_c.exec(s("SELECT DISTINCT l.ccodmoneda FROM crcodlinea l WHERE l.ccodmoneda <> ? AND EXISTS (SELECT 1 FROM ") +
                      loanTable + s(" p WHERE p.ccodigolin = l.ccodigolin) ORDER BY l.ccodmoneda"),
                  {r.sections.localCurrencyCode}, &rows))
        return false;
    // A currency used by both products and loans must appear once, or the user would be asked
    // about the same missing rate twice.
    for (int i = 0; i < rows.rowCount(); ++i)
        if (!all->contains(rows.value(i, 0).toString())) all->append(rows.value(i, 0).toString());
    return true;
}

bool StatementIssue::rates(const StatementOptions& o, RunOptions& r) {
    IssueValues& v = r.issue;
    SectionChoices& sc = r.sections;
    const QString column = v.sellingRate ? s("ntipocamve") : s("ntipocamco");
    // The line and the conversion use one date: the exchange-rate date when amounts are
    // converted, the statement's date otherwise; the line prints the rates used.
    v.rateDate = sc.localCurrency && o.rateDate.isValid() ? o.rateDate : v.periodDate;
    // Without "Informe moneda local" only the line's currencies are asked about; with it
    // every currency an amount converts from is checked on the conversion date.
    QStringList products, all;
    if (!currenciesInUse(r, sc.localCurrency, &products, &all)) {
        errorlog::recordLast(r.screen, m_c);
        m_q.tell(s(kRateFailure), s(kRateTitle), Dialogs::Icon::Stop);
        return false;
    }
    std::map<QString, Decimal> factors;
    for (const QString& currency : all) {
        const RateRead rate = rateOf(column, currency, v.rateDate);
        if (!rate.ok) {
            errorlog::recordLast(r.screen, m_c);
            m_q.tell(s(kRateFailure), s(kRateTitle), Dialogs::Icon::Stop);
            return false;
        }
        if (!rate.found) {
            if (!m_q.askYesNo(s("No está ingresado el tipo de cambio del ") + dmy(v.rateDate) + s(".  Moneda: ") +
                                  currency + s("\nDesea continuar ?"),
                              s("Mensaje")))
                return false;
            // Accepted without a rate: the currency's amounts convert to 0 rather than
            // standing unconverted beside local amounts.
            factors[currency] = Decimal();
            continue;
        }
        factors[currency] = rate.rate;
        // A currency reached only through loans, or a product currency without any recorded rate,
        // gets its factor but no place on the line. A currency accepted without a rate never gets
        // here, so the line leaves it out too.
        if (!products.contains(currency)) continue;
        Cursor sign;
        if (!m_c.exec(s("SELECT csigmoneda FROM comoneda WHERE ccodmoneda = ?"), {currency}, &sign)) {
            errorlog::recordLast(r.screen, m_c);
            m_q.tell(s(kRateFailure), s(kRateTitle), Dialogs::Icon::Stop);
            return false;
        }
        const QString mark = sign.isEmpty() ? QString() : sign.value(0, 0).toString().trimmed();
        // Each entry is mark, rate, date and a closing blank that separates it from the next. The
        // date printed is the one stored with the rate.
        v.cambio += mark + QLatin1Char(' ') + rate.rate.toString(2) + QLatin1Char(' ') + dmy(rate.date) + QLatin1Char(' ');
    }
    // The options are a copy of the screen's, so factors already in them are dropped first;
    // without conversion both maps stay empty. Products and loans share the same factors.
    sc.productFactors.clear();
    sc.loanFactors.clear();
    if (sc.localCurrency) {
        sc.productFactors = factors;
        sc.loanFactors = factors;
    }
    return true;
}

// Works on a copy, so the caller's options stay as they were, and returns nothing when the run
// must not start. The sequence matters: the selling or buying choice, the local currency, the
// history flag and the period date all feed rates.
std::optional<RunOptions> StatementIssue::prepare(const StatementOptions& o, const IssueContext& ctx) {
    RunOptions r = o.run;
    r.issue = IssueValues();
    IssueValues& v = r.issue;
    SectionChoices& sc = r.sections;
    v.sellingRate = rateColumnFor(r.installation, sc.localCurrency, r.format) == RateColumn::Selling;
    m_q.note(s("Preparando información para emisión estados de cuenta..."));
    v.picturePath = o.picturePath.trimmed();
    logo(r, ctx, v);   // a logo that cannot be read leaves it empty; the run goes on
    if (!localCurrency(r)) return std::nullopt;
    v.clientCode = r.installation.clientCode;
    v.history = sc.history;
    v.periodDate = v.history ? sc.closing : r.workingDate;
    if (!rates(o, r)) return std::nullopt;
    // The range is checked only when vpbc_opcion is 1; equal dates pass as a one-day range. Focus
    // goes back to the range's start after the message.
    if (sc.vpbc_opcion == 1 && sc.movementsFrom > sc.movementsTo) {
        m_q.tell(s("El rango de fechas de los movimientos es incorrecto."), s("Inconsistencia"), Dialogs::Icon::Stop);
        m_q.focusRangeStart();
        return std::nullopt;
    }
    v.emifia = o.guarantorsPerLoan;
    // A current run takes the month of the working date: for 17/05 the range is 01/05 00:00:00 to
    // 17/05 23:59:59. A historical run fills fechati and fechatf instead, from the closing date,
    // and switches to the history tables. The paid-off credit rule of format 44 applies only to
    // current runs.
    if (!v.history) {
        v.statementDate = r.workingDate;
        v.fechai = firstOfMonth(r.workingDate) + s(" 00:00:00");
        v.fechaf = dmy(r.workingDate) + s(" 23:59:59");
        if (r.format == 44) v.creditRule = PaidOffCreditRule{r.workingDate};
    } else {
        v.creditTable = s("crhprestam");
        v.productTable = s("dehdeducas");
        v.title = s("Estado de Cuenta Histórico");
        // Without this test an invalid closing would give range texts holding only the times,
        // since dmy returns an empty string for it.
        if (sc.closing.isValid()) {
            v.statementDate = sc.closing;
            v.cfechacort = dmy(sc.closing);
            v.fechati = firstOfMonth(sc.closing) + s(" 00:00:00");
            v.fechatf = dmy(sc.closing) + s(" 23:59:59");
        }
    }
    // Depends on whether the database has the procedure, not on the client code.
    v.memberRate = r.installation.hasProcedure(s("Fun_Gen_GetTipoTasa"));
    v.lastPayrollDate = r.format == 3 && !r.installation.isClient({"0032"});
    return r;
}

// Returns true only when met_asociados gives back a value. False covers a right that is missing or
// unreadable, a failed preparation and a hand-off without a result.
bool StatementIssue::issue(const SelectionFilters& f, const StatementOptions& o, const IssueContext& ctx,
                           const GatheringFor& runFor) {
    const RightCheck right = checkRight(ctx.user, ctx.option, rights::kPrint);
    // A right that could not be read is told apart from one not held: both stop the run, but only
    // the second is logged as a denial.
    if (right.readFailed()) {
        m_q.tell(right.failure, s("Mensaje del Sistema"), Dialogs::Icon::Stop);
        return false;
    }
    if (!right.held) {
        logRightDenied(ctx.screen, rights::kPrint);
        m_q.tell(s("No posee derechos para emitir los estados de cuenta."), s("Mensaje de Derechos de Usuario"),
                 Dialogs::Icon::Stop);
        return false;
    }
    const std::optional<RunOptions> run = prepare(o, ctx);
    if (!run) return false;
    // Written once preparation has succeeded and before the hand-off, so the entry records the
    // attempt, whatever met_asociados then returns.
    pro_bitacora(m_c, QString(), s("Emisión de estados de cuenta, formato %1").arg(run->format), audit::kPrint,
                 ctx.screen);
    SelectionContext sel = SelectionContext::current();
    sel.installation = run->installation;
    sel.workingDate = run->workingDate;
    sel.serverDate = run->serverDate;
    Cursor rates;
    // Without a factory, or when it gives null, nothing is installed and the call uses the
    // gathering and printers already current.
    std::unique_ptr<StatementGathering> gathering = runFor ? runFor(*run) : nullptr;
    // Both current objects are noted before anything is installed; read later, they would be the
    // new gathering itself and could not be put back.
    StatementGathering* previous = &StatementGathering::current();
    StatementPrinters* previousPrinters = &StatementPrinters::current();
    // A gathering that also produces the whole-list formats is their printer for the call.
    auto* printers = dynamic_cast<StatementPrinters*>(gathering.get());
    if (gathering) StatementGathering::install(gathering.get());
    if (printers) StatementPrinters::install(printers);
    const bool handed = met_asociados(m_c, sel, f, {run->sections.localCurrency, &rates}).has_value();
    // The gathering is destroyed when this method returns, so the previous pointers must be back
    // in place before then, or the current ones would point at a dead object. Keep any new early
    // return out of the stretch between installing and restoring.
    if (gathering) StatementGathering::install(previous);
    if (printers) StatementPrinters::install(previousPrinters);
    return handed;
}

}  // namespace statements
