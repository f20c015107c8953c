#pragma once
// The accounting parameters row (coparametr) read once, and the period rules answered
// from it: the calendar year of an accounting month, the fiscal-closing month, the
// months and bounds of the fiscal year.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <utility>
#include <vector>

class Connection;

// The columns of coparametr that the ledger's screens, posting and the closings read.
// Texts without trailing blanks; a column missing from an older database reads as its
// "off" value ("N" for a switch, empty otherwise).
struct AccountingParameters {
    // Masks
    QString cmascaraco, cmascaramo, cmascarapo;
    // Currencies
    QString cmonelocal, cmonerefer;
    // Period and months
    int ntipoperio = 1;
    QString ciniperiod, cfinperiod, cmescierre, cmesconact, cmespresup, ciniperpre, cfinperpre;
    // Closings
    QString crangopyga, ccuentapyg, ccuentauti, ctipasient, cctadisexc;
    QString cciemonext, cbanmescie, cAplCiePre;
    QDateTime dultcierre, dfechpreli;
    // Budget
    QString cciepremes, ctraprepro, cblockpres, cactrlpres;
    // Entry editor
    QString cactivafec, cutiasifor, cordpartac, cnofechsup, cimportasi, cactivartc;
    // Chart of accounts
    QString cmodctacon, cmoddescta, cvalinclct, cusaconpar, cnomdbparl, caltercuen;
    // Deferred expenses and summaries
    QString ctipasigas, ctipresumen;
    QDateTime dfecciegas;
};

// One month of the fiscal year: its two-digit accounting month and calendar year.
struct FiscalMonth {
    QString month;
    int year = 0;
    friend bool operator==(const FiscalMonth&, const FiscalMonth&) = default;
};

class AccountingPeriod {
public:
    enum class Load { Ok, Failed, Missing };

    AccountingPeriod() = default;
    explicit AccountingPeriod(AccountingParameters p) : m_p(std::move(p)) {}

    // Reads the first coparametr row. Failed: the read failed (the engine's text in
    // error()); Missing: the table has no row. Either leaves the parameters as they were.
    Load load(Connection& c);
    QString error() const { return m_error; }
    const AccountingParameters& parameters() const { return m_p; }

    // The calendar year of accounting month "01".."12" of the current fiscal year:
    // ciniperiod when the month is after cmescierre, else cfinperiod (as numbers).
    // With period kind 1, month "13" is the fiscal-closing month and lies in month
    // cmescierre of cfinperiod. 0 for anything else or when the years are not set.
    int calendarYear(const QString& month) const;
    // The calendar month (1..12) of an accounting month: the month itself, cmescierre
    // for "13" with period kind 1; 0 when it has none.
    int calendarMonth(const QString& month) const;

    // The fiscal-closing month: "13" with period kind 1 (the month after the last month
    // of the fiscal year), cmescierre with kind 2 (the period of that number).
    QString fiscalClosingMonth() const;
    bool isFiscalClosingMonth(const QString& month) const;
    // The books are in the fiscal-closing month (cmesconact is that month).
    bool inFiscalClosingMonth() const { return isFiscalClosingMonth(m_p.cmesconact); }
    // The month is the last month of the fiscal year (cmescierre), the one closed by
    // the last monthly closing before the fiscal closing.
    bool isLastFiscalMonth(const QString& month) const;

    // The twelve months of the fiscal year in order, from the month after cmescierre of
    // ciniperiod to cmescierre of cfinperiod; empty when the parameters do not define
    // a fiscal year (period kind 1 and cmescierre "01".."12").
    std::vector<FiscalMonth> fiscalMonths() const;
    // First and last day of the fiscal year; the last day is also the date of the
    // fiscal-year closing entry. Invalid when the fiscal year is not defined.
    QDate fiscalYearStart() const;
    QDate fiscalYearEnd() const;

    // First and last day of an accounting month (kind 1; "13" is month cmescierre of
    // cfinperiod), and of the current one. Invalid when the month has no calendar month;
    // with kind 2 the dates come from the user's period table instead.
    QDate monthStart(const QString& month) const;
    QDate monthEnd(const QString& month) const;
    QDate currentMonthStart() const { return monthStart(m_p.cmesconact); }
    QDate currentMonthEnd() const { return monthEnd(m_p.cmesconact); }

private:
    AccountingParameters m_p;
    QString m_error;
};
