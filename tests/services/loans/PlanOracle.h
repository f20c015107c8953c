/*
 * Reads a tab-separated table of loan cases into a map keyed by case number, for tests to compare
 * with their own results. The first field of a line tells its kind: C carries the arguments and
 * the expected totals, anything else is a schedule row for the case numbered in the second field.
 * Rows keep the order of the table, and tests match them to plan rows by position.
 */
#pragma once
// The table of plan cases a spreadsheet engine computed from its own formulas
// (oracle/make_plan_oracle.py writes plan_oracle.tsv): each case's arguments, the
// sheet's instalment, term, first interest and day count, and its schedule row by row.
#include "services/loans/PaymentPlan.h"

#include <QFile>
#include <QTextStream>
#include <map>

namespace planoracle {

using loans::PlanArguments;

struct OracleRow { int k; QDate date; int days; Decimal interest, principal, balance; };
struct OracleCase {
    int id = 0;
    PlanArguments args;
    Decimal instalment;
    // Kept as text because a dash marks a value the case does not have; callers test for it before
    // converting.
    QString nper, ipmt;
    int months = 0, extra = 0, days = 0;
    Decimal dayInterest;
    std::vector<OracleRow> rows;
};

inline std::map<int, OracleCase> readOracle() {
    std::map<int, OracleCase> cases;
    QFile f(QStringLiteral(PLAN_ORACLE_TABLE));
    // A table that cannot be opened gives an empty map and no error, so callers must check how
    // many cases they got.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.isEmpty()) continue;
        const QStringList v = line.split('\t');
        const int id = v[1].toInt();
        // The entry is created by whichever line names the case first.
        OracleCase& c = cases[id];
        if (v[0] == "C") {
            c.id = id;
            PlanArguments& a = c.args;
            a.mode = v[2];
            a.financed = Decimal::fromString(v[3]);
            a.principal = a.financed;
            a.annualRate = Decimal::fromString(v[4]);
            a.term = v[5].toInt();
            a.grace = v[6].toInt();
            a.frequency = v[7].toInt();
            a.yearDays = v[8].toInt();
            a.start = QDate::fromString(v[9], Qt::ISODate);
            a.interestFromStart = v[10] == "1";
            c.instalment = Decimal::fromString(v[11]);
            c.nper = v[12];
            c.ipmt = v[13];
            c.months = v[14].toInt();
            c.extra = v[15].toInt();
            c.days = v[16].toInt();
            c.dayInterest = Decimal::fromString(v[17]);
        } else {
            c.rows.push_back({v[2].toInt(), QDate::fromString(v[3], Qt::ISODate), v[4].toInt(), Decimal::fromString(v[5]),
                              Decimal::fromString(v[6]), Decimal::fromString(v[7])});
        }
    }
    return cases;
}


}  // namespace planoracle
