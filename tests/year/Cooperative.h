#pragma once
// A small cooperative generated from a fixed seed, for a year lived through its own
// processes: a chart of four levels ("9-999-99-99") with the control accounts its
// modules post to, three employers on the monthly payroll type "01", members with a
// savings instance each and loans granted month by month. What the organisation loads by
// its own means (members, instances, loans granted with their disbursement entry) is
// written here; every other figure comes from the system's processes.
#include "core/Decimal.h"
#include "db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <random>
#include <vector>

namespace year {

inline const QString kCash = QStringLiteral("1-101-01-01");
inline const QString kBank = QStringLiteral("1-101-01-02");
inline const QString kLoans = QStringLiteral("1-102-01-01");       // control account of the loans' balances
inline const QString kCapital = QStringLiteral("3-301-01-01");
inline const QString kSavings = QStringLiteral("2-201-01-01");
inline const QString kSurplus = QStringLiteral("3-301-01-02");     // ccuentauti
inline const QString kResult = QStringLiteral("3-302-01-01");      // ccuentapyg
inline const QString kInterest = QStringLiteral("4-401-01-01");
inline const QString kFees = QStringLiteral("4-401-01-02");       // the desk concept's income
inline const QString kSalaries = QStringLiteral("5-501-01-01");
inline const QString kLine = QStringLiteral("0000000015");
// The second currency: dollars, a credit line in them whose loans post to their own
// control account, and the desk's cash in them.
inline const QString kDollars = QStringLiteral("002");
inline const QString kDollarLine = QStringLiteral("0000000016");
inline const QString kDollarLoans = QStringLiteral("1-102-01-02");
inline const QString kDollarCash = QStringLiteral("1-101-01-05");
inline const QString kProduct = QStringLiteral("0001");
inline const QString kUser = QStringLiteral("CONTA");
inline const QString kDiary = QStringLiteral("001");
inline const QString kDisbursement = QStringLiteral("003");
inline constexpr int kYear = 2024;

// The budget rows: an expense account and its amount every month.
struct BudgetRow {
    QString account;
    Decimal monthly;
};
inline const BudgetRow kBudget[] = {{QStringLiteral("5-501-01-01"), Decimal(900)}, {QStringLiteral("5-501-01-02"), Decimal(500)}};

// The first weekday on or after `d`.
QDate weekdayFrom(QDate d);

// The payroll types: the monthly one cut at month ends, the fortnightly one at the 15th
// and month ends; each in its own slot of the employer's cut-offs.
struct PayrollType {
    QString code;
    const char* name;
    int days;
    int slot;
};
inline const PayrollType kMonthly{QStringLiteral("01"), "Mensual", 30, 1};
inline const PayrollType kFortnightly{QStringLiteral("02"), "Quincenal", 15, 2};
inline const PayrollType* const kPayrollTypes[] = {&kMonthly, &kFortnightly};
// The cut-off after `c` and the one before it.
QDate nextCutOff(const PayrollType& t, const QDate& c);
QDate previousCutOff(const PayrollType& t, const QDate& c);

// The dollar's buying rate of a working day, as the accountant types it each morning into
// the installation's rates (the selling rate 6.50 above it).
Decimal dollarRate(const QDate& day);

struct Loan {
    QString operation, member;
    QString line = kLine;
    QString currency = QStringLiteral("001");
    const PayrollType* type = &kMonthly;
    Decimal amount;
    int terms = 12;
    QDate granted;
};

class Cooperative {
public:
    Cooperative(Connection& c, int members, unsigned seed) : m_c(c), m_members(members), m_rng(seed) {}

    // The parameters, entry types, ranges and chart; the payroll type, credit line,
    // product, employers and members. Empty when done, else what failed.
    QString found();
    // The loans granted in `month` (a fixed share of the members in January, a few after):
    // the loan rows, without their disbursement entry yet.
    std::vector<Loan> loansOf(int month);
    // The dollar line's loans granted in `month`: four in January, one every later month,
    // to members out of the months' statement samples.
    std::vector<Loan> dollarLoansOf(int month);
    // Loads a granted loan as the organisation does, with the entry that disbursed it.
    QString load(const Loan& l, const QString& entryType, const QString& entryNumber);

    const QStringList& employers() const { return m_employers; }
    QString employerName(const QString& code) const;
    int members() const { return m_members; }

private:
    QString account(const QString& code, const char* range, const QString& currency = QStringLiteral("001"));
    QString exec(const QString& sql, const Params& p = {});
    QString member(int n) const { return QStringLiteral("S%1").arg(n, 5, 10, QLatin1Char('0')); }
    // Every fourth member is paid fortnightly.
    static const PayrollType& typeOf(int n) { return n % 4 == 0 ? kFortnightly : kMonthly; }

    Connection& m_c;
    int m_members;
    std::mt19937 m_rng;
    QStringList m_employers;
    int m_loans = 0;
};

}  // namespace year
