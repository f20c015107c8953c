/*
 * Builds the credit row from a loan and its line's settings, by two routes that end in the same
 * creditOf. readCredit queries the loan and then its line, while creditOfHeld takes one joined row
 * that the caller has already read with the columns of heldCreditColumns. In the joined row the
 * line's settings carry a prefix, and that is the only difference creditOf has to know. The two
 * name lists feed the queries, so they must stay in step with what creditOf reads.
 */
#include "CreditRow.h"

#include "db/Connection.h"

#include <QStringList>

namespace cashdesk {

// Negative while the period is still running. Paid on 1 March with a frequency of 30, 11 April
// gives 41 - 30 = 11 days and 10 March gives 9 - 30 = -21.
qint64 daysInArrears(const QDate& paid, const QDateTime& now, int frequency) {
    // A day counts once the same time of day is reached: 10:00 the next day is one day.
    QDateTime from = now;
    // Starting from a copy of `now` keeps its time zone; only the date and the time of day are
    // replaced, so the count starts at midnight of the payment date.
    from.setDate(paid);
    from.setTime(QTime(0, 0));
    const qint64 seconds = from.secsTo(now);
    return seconds / 86400 - frequency;
}

namespace {

// Both routes select these names. A setting that creditOf reads must be listed here, or its column
// is absent from both results.
const char* const kLineSettings[] = {"cdetalleli", "cautoricaj", "cmodcalcin", "cnombalias", "nintermora", "nddiasbase",
                                     "cintevenci", "ccuentinte", "ccuentmora", "ccuentacxc", "ccuentadxc", "ccuentapol",
                                     "ccrerevolu", "ccodmoneda", "cusacortei", "ccuotaprog", "caplicasti", "nporcastig",
                                     "nplazocast", "cajustarev", "ccuotacrec"};
// Used by the joined route only, since readCredit selects p.*. The loan columns that creditOf
// reads but are not listed here, such as nsaldocred and dfepagreal, must come from the caller's
// own select list.
const char* const kLoanFigures[] = {"cnumoperac", "ccodigolin", "nmontoapro", "ncuotapres", "nmonpoliza", "ninterevol",
                                    "nintereact", "nfrecupago", "dfechaform", "nprincapro"};

// The row from the loan's columns (row 0 of `loan`) and its line's settings (row 0 of
// `line`, each setting under `prefix` and its name).
CreditRow creditOf(const Cursor& loan, const Cursor& line, const QString& prefix, const QDateTime& now) {
    CreditRow r;
    // Texts are trimmed because flags are later compared exactly: revolving() would miss an "S"
    // padded with blanks.
    const auto ltext = [&](const char* col) { return loan.value(0, QString::fromLatin1(col)).toString().trimmed(); };
    const auto lnum = [&](const char* col) { return loan.value(0, QString::fromLatin1(col)).toDecimal(); };
    const auto ldate = [&](const char* col) { return loan.value(0, QString::fromLatin1(col)).toDate(); };
    r.cnumoperac = ltext("cnumoperac");
    r.cidasociad = ltext("cidasociad");
    r.ccodigolin = ltext("ccodigolin");
    r.nsaldocred = lnum("nsaldocred");
    r.nmontoapro = lnum("nmontoapro");
    r.ncuotapres = lnum("ncuotapres");
    r.ntasainter = lnum("ntasainter");
    r.nmonpoliza = lnum("nmonpoliza");
    r.ninterevol = lnum("ninterevol");
    r.nintereact = lnum("nintereact");
    r.nfrecupago = int(loan.value(0, "nfrecupago").toInt());
    r.dfechaform = ldate("dfechaform");
    r.dfeproxabo = ldate("dfeproxabo");
    r.dfepagreal = ldate("dfepagreal");
    // With an empty prefix ccodmoneda is looked up under its own name; with "l_" it is
    // l_ccodmoneda, which keeps it apart from a loan column of the same name.
    const auto setting = [&](const char* col) { return line.value(0, prefix + QString::fromLatin1(col)); };
    const auto text = [&](const char* col) { return setting(col).toString().trimmed(); };
    r.cdetalleli = text("cdetalleli");
    r.cautoricaj = text("cautoricaj");
    r.cmodcalcin = text("cmodcalcin");
    r.cnombalias = text("cnombalias");
    r.cintevenci = text("cintevenci");
    r.ccrerevolu = text("ccrerevolu");
    r.ccodmoneda = text("ccodmoneda");
    r.cusacortei = text("cusacortei");
    r.ccuotaprog = text("ccuotaprog");
    r.caplicasti = text("caplicasti");
    r.cajustarev = text("cajustarev");
    r.ccuotacrec = text("ccuotacrec");
    r.ccuentinte = text("ccuentinte");
    r.ccuentmora = text("ccuentmora");
    r.ccuentacxc = text("ccuentacxc");
    r.ccuentadxc = text("ccuentadxc");
    r.ccuentapol = text("ccuentapol");
    r.nintermora = setting("nintermora").toDecimal();
    r.nporcastig = setting("nporcastig").toDecimal();
    r.nplazocast = setting("nplazocast").toDecimal();
    r.nddiasbase = int(setting("nddiasbase").toInt());
    // Left without a value when there is no real payment date, so that "unknown" is not confused
    // with zero days.
    if (r.dfepagreal.isValid()) r.dias_atraso = daysInArrears(r.dfepagreal, now, r.nfrecupago);
    // On the joined route this is the whole held row, with the line's prefixed columns in it too.
    r.loan = loan;
    return r;
}

}  // namespace

bool readCredit(Connection& c, const QString& memberId, const QString& operation, const QDateTime& now,
                std::optional<CreditRow>& out) {
    // Emptied before the first read, so a failure cannot leave the previous credit in the caller's
    // hands.
    out.reset();
    Cursor loan;
    if (!c.execTolerant(QStringLiteral("SELECT p.* FROM crprestamo p WHERE p.cidasociad = ? AND p.cnumoperac = ?"),
                        {memberId.trimmed(), operation.trimmed()}, &loan) ||
        loan.isEmpty())
        return false;
    QStringList settings;
    for (const char* col : kLineSettings) settings << QString::fromLatin1(col);
    Cursor line;
    // Only the fixed column names go into the SQL text; the line's code is bound. A line that is
    // not found fails the whole read, as a missing loan does.
    if (!c.execTolerant(QStringLiteral("SELECT %1 FROM crcodlinea WHERE ccodigolin = ?").arg(settings.join(QStringLiteral(", "))),
                        {loan.value(0, "ccodigolin").toString().trimmed()}, &line) ||
        line.isEmpty())
        return false;
    out = creditOf(loan, line, QString(), now);
    return true;
}

// The text starts with a comma, so it must follow at least one column, and the query must use the
// aliases p and l. One entry reads ", l.cusacortei AS l_cusacortei": arg fills both places.
QString heldCreditColumns() {
    QString columns;
    for (const char* col : kLoanFigures) columns += QStringLiteral(", p.") + QString::fromLatin1(col);
    for (const char* col : kLineSettings) columns += QStringLiteral(", l.%1 AS l_%1").arg(QString::fromLatin1(col));
    return columns;
}

bool creditOfHeld(const Cursor& held, const QDateTime& now, std::optional<CreditRow>& out) {
    out.reset();
    // With a left join a missing line still gives a row, with nulls in its settings; l_line is
    // what reveals it. That column is not added by heldCreditColumns, so the caller has to select
    // it.
    if (held.isEmpty() || held.value(0, "l_line").isNull()) return false;
    out = creditOf(held, held, QStringLiteral("l_"), now);
    return true;
}

}  // namespace cashdesk
