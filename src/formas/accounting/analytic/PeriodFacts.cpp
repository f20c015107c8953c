/*
 * Turns the start date and the accounting parameters into the facts a ledger run needs: closing
 * month, cut-off, snapshot filter and branch. work() fills one Facts in a fixed order, and the
 * client rules in the middle may change the closing month, the current month and history's reach,
 * which the later steps then read. The current month is therefore placed twice, before and after
 * those rules. specialFormat adjusts a finished Facts, and openingFor and accumulationFor answer
 * from it for each kind of row.
 */
#include "PeriodFacts.h"

#include <QDateTime>

namespace periodfacts {

namespace {

const QString kFiscal = QStringLiteral("13");

QString two(int month) { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }

// The current month a rule sets from the parameters': their month, or the closing month
// when theirs is the fiscal closing.
QString currentFromParameters(const Input& in, const QString& closing) {
    // The closing month is passed in because callers change it: with the parameters at "13", a
    // call after setting "09" gives "09".
    return monthOf(in.cmescontac) == 13 ? closing : in.cmescontac;
}

// Step 1's year and first day, with the months as they stand.
void placeCurrentMonth(const Input& in, Facts& f) {
    int current = monthOf(f.cmesconact);
    const int closing = monthOf(f.cmescierre);
    if (current == 13) current = closing;
    // Months after the closing month belong to the period's first year. With closing 9 in a period
    // 2023 to 2024, November is in 2023 and March in 2024; with closing 12 no month is later, so
    // the final year is used.
    f.currentYear = current > closing ? in.ciniperiod.trimmed() : in.cfinperiod.trimmed();
    f.currentMonthStart = QDate(f.currentYear.toInt(), current >= 1 && current <= 12 ? current : 1, 1);
}

void requireFiscalWhenTwoSnapshots(const Input& in, Facts& f) {
    if (in.snapshotsOnCutoff >= 2) f.filter.closingMonths << kFiscal;
}

// Rule 2, client 0444.
void client0444(const Input& in, Facts& f) {
    f.cmesconact = currentFromParameters(in, f.cmescierre);
    // The cut-off 30/09/2014 itself still counts as an old closing, unlike the limit in
    // fiscalPeriodChange, which is exclusive.
    if (f.cutoff <= kClient0444LastOldClosing) {
        f.cmescierre = QStringLiteral("09");
        f.cmesconact = currentFromParameters(in, f.cmescierre);
        return;
    }
    // When the test passes, work() adds "13" itself after the rules, so this covers just the case
    // where it fails.
    if (!f.closingMonthTest()) requireFiscalWhenTwoSnapshots(in, f);
}

// Rule 3, the change of fiscal period.
void fiscalPeriodChange(const Input& in, Facts& f) {
    // From here on the closing month is known to be December.
    if (!f.fiscalPeriodSwitch || monthOf(f.cmescierre) != 12) return;
    f.cmesconact = currentFromParameters(in, f.cmescierre);
    if (!isClient(in.client, "0103") && f.cutoff < kFiscalChangeLastOldClosing) {
        f.cmescierre = QStringLiteral("09");
        f.cmesconact = currentFromParameters(in, f.cmescierre);
        return;
    }
    // If the test passes but the cut-off has no fiscal snapshot, history is marked as not reaching
    // it. The test in work() then fails and "13" is not demanded of the snapshots.
    if (!f.closingMonthTest())
        requireFiscalWhenTwoSnapshots(in, f);
    else if (in.fiscalSnapshotsOnCutoff == 0)
        f.historyReachesCutoff = false;
}

}  // namespace

int monthOf(const QString& month) {
    bool ok = false;
    const int n = month.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool isClient(const QString& installation, const char* code) {
    return installation.trimmed().startsWith(QLatin1String(code));
}

SqlFilter SnapshotFilter::condition(const QString& alias) const {
    SqlFilter out;
    const QString p = alias.isEmpty() ? QString() : alias + u'.';
    // The upper bound is exclusive, so a one-day filter takes in the whole day whatever the time.
    // The parameters must be pushed in the order of the question marks.
    out.sql = QStringLiteral("%1dfechacata >= ? AND %1dfechacata < ?").arg(p);
    out.params = {QDateTime(from, QTime(0, 0)), QDateTime(until, QTime(0, 0))};
    for (const QString& month : closingMonths) {
        out.sql += QStringLiteral(" AND %1cmescierre = ?").arg(p);
        out.params.push_back(month);
    }
    if (excludeFiscal) {
        out.sql += QStringLiteral(" AND %1cmescierre <> ?").arg(p);
        out.params.push_back(kFiscal);
    }
    return out;
}

bool Facts::closingMonthTest() const {
    const int closing = monthOf(cmescierre);
    return (closing == cutoff.month() || (startInHistoryStartMonth && historyStart.month() == closing)) && historyReachesCutoff;
}

Opening Facts::openingFor(RowKind kind, bool hasSnapshot) const {
    // An account without movement follows the branch of the run, whereas a history row is
    // historical in either branch.
    const bool historyRow = kind == RowKind::History || (kind == RowKind::WithoutMovement && historyBranch);
    if (historyRow) {
        if (!hasSnapshot || startInHistoryStartMonth) return {};
        return {Source::Snapshot, Source::SnapshotAccumulated};
    }
    if (kind == RowKind::WithoutMovement || !historyBranch) return {Source::CurrentChart, Source::CurrentChart};
    return {Source::CurrentChart, Source::CutoffSnapshot};
}

Accumulation Facts::accumulationFor(RowKind kind, Movement movement, const QDate& start, bool referenceCatalogue) const {
    Accumulation a;
    if (!historyBranch) {
        if (start == currentMonthStart) return a;
        // Applied reads the first table alone and Transit the second alone; the other movements
        // read both.
        if (movement != Movement::Transit) a.firstTable = QStringLiteral("codesgaplic");
        if (movement != Movement::Applied) a.secondTable = QStringLiteral("codesgnoapli");
        a.from = currentMonthStart;
        return a;
    }
    // A start on the 1st has no earlier days of its month to add.
    if (start.day() == 1) return a;
    if (historyInFirstPair) a.firstTable = QStringLiteral("codesghist");
    else if (referenceCatalogue && kind == RowKind::History) a.firstTable = QStringLiteral("codesgante");
    if (!historyInFirstPair) a.secondTable = QStringLiteral("codesghist");
    a.from = QDate(start.year(), start.month(), 1);
    return a;
}

Facts work(const Input& in) {
    Facts f;
    // 1. The period as the parameters give it.
    f.cmescierre = two(monthOf(in.cmesciecon));
    f.cmesconact = in.cmesconact.trimmed();
    // Subtracting the day number lands on the last day of the previous month: 15/03/2024 less 15
    // days is 29/02/2024.
    f.cutoff = in.start.addDays(-in.start.day());
    placeCurrentMonth(in, f);
    // This uses the current month as it stands before the client rules; step 4 does not work it
    // out again.
    f.lowerBound = in.start < f.currentMonthStart ? f.cutoff : f.currentMonthStart.addDays(-1);

    // 2. History.
    f.historyStart = in.firstClosing ? QDate(in.firstClosing->year(), in.firstClosing->month(), 1) : in.start;
    f.historyReachesCutoff = in.firstClosing && *in.firstClosing <= f.cutoff;
    f.startInHistoryStartMonth = in.start.year() == f.historyStart.year() && in.start.month() == f.historyStart.month();
    if (f.startInHistoryStartMonth) {
        f.filter.from = f.historyStart;
        f.filter.until = f.historyStart.addMonths(1);
    } else {
        f.filter.from = f.cutoff;
        f.filter.until = f.cutoff.addDays(1);
    }

    // 3. The installations' rules, in their order.
    if (isClient(in.client, "0073") && in.cvalcierre && in.closings && in.closings->ncanticier >= 2)
        f.filter.closingMonths << in.closings->cmescierre.trimmed();
    if (isClient(in.client, "0444")) client0444(in, f);
    f.fiscalPeriodSwitch = in.fiscalPeriodAnswer.value_or(isClient(in.client, "0419"));
    fiscalPeriodChange(in, f);
    // This has to follow the rules, since they may change both the closing month and history's
    // reach, which the test reads.
    if (f.closingMonthTest()) f.filter.closingMonths << kFiscal;
    if (isClient(in.client, "9999")) f.filter.excludeFiscal = true;

    // 4. The period after the rules.
    placeCurrentMonth(in, f);
    f.historyBranch = in.start < f.currentMonthStart;
    // With closing month "12", a cut-off of 31 December gives "13" and one of 29 February gives
    // "02".
    f.cmescieapl = monthOf(f.cmescierre) == f.cutoff.month() ? kFiscal : two(f.cutoff.month());
    if (f.fiscalPeriodSwitch && f.historyBranch && !f.historyReachesCutoff && monthOf(f.cmescierre) == 12
        && f.cutoff == kFiscalChangeFirstCutoff)
        f.cmescieapl = two(f.cutoff.month());
    return f;
}

Facts specialFormat(Facts f) {
    f.historyInFirstPair = true;
    // This is the case in which work() keeps the cut-off's own month as cmescieapl; here it also
    // leaves the history branch.
    if (f.fiscalPeriodSwitch && f.historyBranch && !f.historyReachesCutoff && monthOf(f.cmescierre) == 12
        && f.cutoff == kFiscalChangeFirstCutoff)
        f.historyBranch = false;
    return f;
}

}  // namespace periodfacts
