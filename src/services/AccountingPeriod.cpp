/*
 * Copies one row of coparametr into memory and computes the period rules from it, with no further
 * reads. calendarMonth() and calendarYear() are the base: fiscalMonths() asks for the years,
 * monthStart() joins month and year into a date, and the bounds of the fiscal year come from the
 * first and last of those months. Months are compared as numbers, so "3" and "03" are the same
 * month. A month or year of 0, an invalid date or an empty list means that the parameters give no
 * answer.
 */
#include "AccountingPeriod.h"

#include "db/Connection.h"

namespace {

// A two-digit month or year text as a number; 0 when it is not a positive number.
int number(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// `missing` stands in only for an absent column; what an existing column holds is passed on as its
// text, even when blank.
QString text(const Cursor& row, const char* column, const QString& missing = {}) {
    const QString name = QString::fromLatin1(column);
    return row.hasColumn(name) ? row.value(name).toString() : missing;
}

QString flag(const Cursor& row, const char* column) { return text(row, column, QStringLiteral("N")); }

QDateTime stamp(const Cursor& row, const char* column) {
    const QString name = QString::fromLatin1(column);
    return row.hasColumn(name) ? row.value(name).toDateTime() : QDateTime();
}

}  // namespace

AccountingPeriod::Load AccountingPeriod::load(Connection& c) {
    Cursor row;
    if (!c.exec(QStringLiteral("SELECT * FROM coparametr LIMIT 1"), {}, &row)) {
        m_error = c.lastError();
        return Load::Failed;
    }
    // Cleared before the test for a row, so Missing leaves error() empty and no text of an earlier
    // failure lingers.
    m_error.clear();
    if (row.isEmpty()) return Load::Missing;
    row.first();

    // Filled apart and moved into m_p at the end, so the early returns above leave the previous
    // parameters in place.
    AccountingParameters p;
    p.cmascaraco = text(row, "cmascaraco");
    p.cmascaramo = text(row, "cmascaramo");
    p.cmascarapo = text(row, "cmascarapo");
    p.cmonelocal = text(row, "cmonelocal");
    p.cmonerefer = text(row, "cmonerefer");
    p.ntipoperio = int(row.value(QStringLiteral("ntipoperio")).toInt());
    p.ciniperiod = text(row, "ciniperiod");
    p.cfinperiod = text(row, "cfinperiod");
    p.cmescierre = text(row, "cmescierre");
    p.cmesconact = text(row, "cmesconact");
    p.cmespresup = text(row, "cmespresup");
    p.ciniperpre = text(row, "ciniperpre");
    p.cfinperpre = text(row, "cfinperpre");
    p.crangopyga = text(row, "crangopyga");
    p.ccuentapyg = text(row, "ccuentapyg");
    p.ccuentauti = text(row, "ccuentauti");
    p.ctipasient = text(row, "ctipasient");
    p.cctadisexc = text(row, "cctadisexc");
    p.cciemonext = flag(row, "cciemonext");
    p.cbanmescie = flag(row, "cbanmescie");
    p.cAplCiePre = flag(row, "caplciepre");
    p.dultcierre = stamp(row, "dultcierre");
    p.dfechpreli = stamp(row, "dfechpreli");
    p.cciepremes = flag(row, "cciepremes");
    p.ctraprepro = flag(row, "ctraprepro");
    p.cblockpres = text(row, "cblockpres");
    p.cactrlpres = flag(row, "cactrlpres");
    p.cactivafec = flag(row, "cactivafec");
    p.cutiasifor = flag(row, "cutiasifor");
    p.cordpartac = flag(row, "cordpartac");
    p.cnofechsup = flag(row, "cnofechsup");
    p.cimportasi = flag(row, "cimportasi");
    p.cactivartc = text(row, "cactivartc");
    p.cmodctacon = flag(row, "cmodctacon");
    p.cmoddescta = flag(row, "cmoddescta");
    p.cvalinclct = flag(row, "cvalinclct");
    p.cusaconpar = flag(row, "cusaconpar");
    p.cnomdbparl = text(row, "cnomdbparl");
    p.caltercuen = flag(row, "caltercuen");
    p.ctipasigas = text(row, "ctipasigas");
    p.ctipresumen = text(row, "ctipresumen");
    p.dfecciegas = stamp(row, "dfecciegas");
    m_p = std::move(p);
    return Load::Ok;
}

int AccountingPeriod::calendarMonth(const QString& month) const {
    const int m = number(month);
    if (m >= 1 && m <= 12) return m;
    // With cmescierre "06", month "13" answers 6, the same calendar month as "06" itself.
    if (m == 13 && m_p.ntipoperio == 1) {
        const int closing = number(m_p.cmescierre);
        return closing >= 1 && closing <= 12 ? closing : 0;
    }
    return 0;
}

int AccountingPeriod::calendarYear(const QString& month) const {
    const int m = number(month);
    // calendarMonth() serves as the test here: it is 0 for "13" unless the period kind is 1 and
    // cmescierre is a real month.
    if (m == 13) return calendarMonth(month) ? number(m_p.cfinperiod) : 0;
    if (m < 1 || m > 12) return 0;
    // With cmescierre "06", ciniperiod "2023" and cfinperiod "2024", month "07" lies in 2023 and
    // "06" in 2024. With cmescierre "12" no month comes after it, so all twelve take cfinperiod.
    return m > number(m_p.cmescierre) ? number(m_p.ciniperiod) : number(m_p.cfinperiod);
}

QString AccountingPeriod::fiscalClosingMonth() const {
    return m_p.ntipoperio == 1 ? QStringLiteral("13") : m_p.cmescierre;
}

bool AccountingPeriod::isFiscalClosingMonth(const QString& month) const {
    const int m = number(month);
    // number() gives 0 for unreadable text on both sides; without m > 0 a blank month would match
    // a blank closing month.
    return m > 0 && m == number(fiscalClosingMonth());
}

bool AccountingPeriod::isLastFiscalMonth(const QString& month) const {
    const int m = number(month);
    return m > 0 && m == number(m_p.cmescierre);
}

std::vector<FiscalMonth> AccountingPeriod::fiscalMonths() const {
    std::vector<FiscalMonth> months;
    const int closing = number(m_p.cmescierre);
    if (m_p.ntipoperio != 1 || closing < 1 || closing > 12) return months;
    for (int i = 1; i <= 12; ++i) {
        // Starts after the closing month and wraps past December: with closing 6, i = 1 gives
        // "07", i = 6 gives "12", i = 7 gives "01" and i = 12 gives "06".
        const QString m = QStringLiteral("%1").arg((closing + i - 1) % 12 + 1, 2, 10, QLatin1Char('0'));
        const int year = calendarYear(m);
        // One month without a year empties the whole list, so callers get twelve months or none
        // and may use front() and back() once it is not empty.
        if (year == 0) return {};
        months.push_back({m, year});
    }
    return months;
}

QDate AccountingPeriod::fiscalYearStart() const {
    const auto months = fiscalMonths();
    return months.empty() ? QDate() : monthStart(months.front().month);
}

QDate AccountingPeriod::fiscalYearEnd() const {
    const auto months = fiscalMonths();
    return months.empty() ? QDate() : monthEnd(months.back().month);
}

QDate AccountingPeriod::monthStart(const QString& month) const {
    if (m_p.ntipoperio != 1) return {};
    const int m = calendarMonth(month), y = calendarYear(month);
    return m && y ? QDate(y, m, 1) : QDate();
}

QDate AccountingPeriod::monthEnd(const QString& month) const {
    const QDate start = monthStart(month);
    // Stepping to the next month's first day and back one finds the length of the month: February
    // 2024 goes to 1 March, then 29 February.
    return start.isValid() ? start.addMonths(1).addDays(-1) : QDate();
}
