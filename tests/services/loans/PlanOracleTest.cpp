// Instalments, terms, plan rows and day-count interest against the table a spreadsheet
// engine computed from its own formulas (oracle/make_plan_oracle.py).
#include "Printers.h"
#include "services/loans/Instalment.h"
#include "services/loans/LoanMath.h"
#include "services/loans/PaymentPlan.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <map>

using namespace loans;

namespace {

struct OracleRow { int k; QDate date; int days; Decimal interest, principal, balance; };
struct OracleCase {
    int id = 0;
    PlanArguments args;
    Decimal instalment;
    QString nper, ipmt;
    int months = 0, extra = 0, days = 0;
    Decimal dayInterest;
    std::vector<OracleRow> rows;
};

std::map<int, OracleCase> readOracle() {
    std::map<int, OracleCase> cases;
    QFile f(QStringLiteral(PLAN_ORACLE_TABLE));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.isEmpty()) continue;
        const QStringList v = line.split('\t');
        const int id = v[1].toInt();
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

}  // namespace

TEST(PlanOracle, EveryCaseToTheCent) {
    const auto cases = readOracle();
    ASSERT_GE(cases.size(), 50u) << "the table " << PLAN_ORACLE_TABLE;
    for (const auto& [id, c] : cases) {
        SCOPED_TRACE("case " + std::to_string(id));
        const PlanArguments& a = c.args;
        const auto instalment = fun_calccuota(a.mode, a.yearDays, a.financed, a.term, a.grace, a.annualRate, a.frequency);
        ASSERT_TRUE(instalment.has_value());
        EXPECT_EQ(*instalment, c.instalment);
        if (c.nper != "-")
            EXPECT_EQ(instalmentsToPayOff(a.financed, a.annualRate, a.frequency, a.yearDays, c.instalment), c.nper.toLongLong());
        // The day count of the sheet's date arithmetic and the interest over it.
        const QDate to = a.start.addMonths(c.months).addDays(c.extra);
        EXPECT_EQ(a.start.daysTo(to), c.days);
        EXPECT_EQ(periodInterest(a.financed, a.annualRate, Decimal(c.days), a.yearDays), c.dayInterest);

        PlanArguments withInstalment = a;
        withInstalment.instalment = *instalment;
        PaymentPlan plan;
        ASSERT_GT(buildPaymentPlan(withInstalment, {}, plan), 0);
        if (c.ipmt != "-" && a.grace == 0 && a.yearDays != 365 && !a.interestFromStart)
            EXPECT_EQ(plan[0].nmontointe, Decimal::fromString(c.ipmt));
        ASSERT_LE(plan.size(), c.rows.size());
        for (size_t k = 0; k < c.rows.size(); ++k) {
            const OracleRow& o = c.rows[k];
            SCOPED_TRACE("row " + std::to_string(o.k));
            if (k >= plan.size()) {
                // The sheet goes on with empty rows once the balance is paid.
                EXPECT_EQ(o.principal, Decimal(0));
                EXPECT_EQ(o.balance, Decimal(0));
                continue;
            }
            EXPECT_EQ(plan[k].dfechapago, o.date);
            EXPECT_EQ(plan[k].nmontointe, o.interest);
            EXPECT_EQ(plan[k].nmontoprin, o.principal);
            EXPECT_EQ(plan[k].nmontosald, o.balance);
        }
    }
}
