// The window's cut-off rules and the interest day tables, as tables of cases.
#include "formas/cashdesk/amounts/DeskCutoffs.h"
#include "formas/cashdesk/amounts/InterestDays.h"
#include "services/loans/CutoffDates.h"
#include "services/GlobalState.h"

#include <gtest/gtest.h>

using namespace cashdesk;

namespace {

QDate d(const char* dmy) { return QDate::fromString(QString::fromLatin1(dmy), QStringLiteral("dd/MM/yyyy")); }
std::string s(const QDate& x) { return x.toString(QStringLiteral("dd/MM/yyyy")).toStdString(); }

struct ClientCode {
    explicit ClientCode(const char* code) { globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(code); }
    ~ClientCode() { globalsForUpdate().velnor.pcodigocliente.clear(); }
};

const PayrollCalendar kCalendar{QStringLiteral("N")};
const PayrollCalendar kDays{QStringLiteral("S")};

}  // namespace

TEST(DeskCutoffs, NextCutoffByPeriods) {
    struct Case { const char* client; bool calendar; const char* reference; int increment, frequency; const char* expected; };
    const Case cases[] = {
        {"", true, "10/01/2024", 1, 15, "31/01/2024"},  {"", true, "10/01/2024", 2, 15, "15/02/2024"},
        {"", true, "10/01/2024", 3, 15, "29/02/2024"},  {"", true, "10/01/2023", 3, 15, "28/02/2023"},
        {"", true, "16/01/2024", 1, 15, "15/02/2024"},  {"", true, "10/01/2024", 0, 15, "10/01/2024"},
        {"", true, "31/01/2024", 1, 30, "29/02/2024"},  {"", true, "10/01/2024", 0, 30, "31/01/2024"},
        {"", true, "30/11/2024", 2, 30, "31/01/2025"},  {"", true, "01/03/2024", 2, 7, "15/03/2024"},
        {"", false, "31/01/2024", 1, 30, "01/03/2024"}, {"", false, "31/01/2024", 3, 30, "30/04/2024"},
        {"0017", false, "10/05/2024", 3, 30, "15/06/2024"}, {"001701", false, "31/12/2024", 1, 30, "15/01/2025"},
        {"0017", false, "10/05/2024", 1, 15, "25/05/2024"}, {"0017", true, "10/05/2024", 1, 30, "30/06/2024"},
    };
    for (const Case& k : cases) {
        ClientCode client(k.client);
        EXPECT_EQ(s(getnextcorte(k.calendar ? kCalendar : kDays, d(k.reference), k.increment, k.frequency)), k.expected)
            << k.client << " " << k.reference << " +" << k.increment << " f" << k.frequency;
    }
    EXPECT_EQ(s(getnextcorte(PayrollCalendar{}, d("31/01/2024"), 1, 30)), "01/03/2024") << "no payroll type: days";
}

TEST(DeskCutoffs, WindowRuleAnchoredOnTheFormalisation) {
    struct Case { const char* client; bool calendar; int frequency; const char* formalised; const char* current; const char* expected; };
    const Case cases[] = {
        {"", true, 30, "31/01/2024", nullptr, "29/02/2024"},      {"", false, 15, "10/01/2024", "10/01/2024", "25/01/2024"},
        {"", true, 30, "31/01/2024", "29/02/2024", "29/03/2024"}, {"", true, 30, "31/12/2023", "31/01/2024", "29/02/2024"},
        {"", true, 15, "20/01/2024", "05/03/2024", "20/03/2024"}, {"", true, 15, "10/01/2024", "25/03/2024", "10/04/2024"},
        {"", true, 15, "15/01/2024", "15/11/2024", "30/11/2024"}, {"", true, 7, "01/01/2024", "01/03/2024", "08/03/2024"},
        {"0017", false, 30, "01/01/2024", "10/05/2024", "15/06/2024"}, {"", false, 30, "01/01/2024", "10/05/2024", "09/06/2024"},
        // A second-half day the current month lacks falls on its last day.
        {"", true, 15, "30/01/2024", "14/02/2024", "29/02/2024"},
    };
    for (const Case& k : cases) {
        ClientCode client(k.client);
        const QDate current = k.current ? d(k.current) : QDate();
        EXPECT_EQ(s(get_nextcorte2(k.calendar ? kCalendar : kDays, k.frequency, d(k.formalised), current)), k.expected)
            << k.client << " f" << k.frequency << " " << k.formalised << " " << (k.current ? k.current : "null");
    }
}

// The window's rule and the member inquiry's rule of the same name on the same inputs
// for calendar payroll types: they agree on the first step and on other frequencies, and
// part in the monthly and fortnightly cases (client 0017's days are in the table above).
TEST(DeskCutoffs, WindowRuleAgainstTheInquiryRule) {
    struct Case { int frequency; const char* formalised; const char* current; const char* window; const char* inquiry; };
    const Case cases[] = {
        {30, "31/01/2024", nullptr, "29/02/2024", "29/02/2024"},
        {7, "01/01/2024", "01/03/2024", "08/03/2024", "08/03/2024"},
        // Monthly: the window keeps the formalisation's day, the inquiry the month end.
        {30, "10/01/2024", "10/03/2024", "10/04/2024", "30/04/2024"},
        // Fortnightly, from the other half back to the formalisation's day: alike.
        {15, "10/01/2024", "20/02/2024", "10/03/2024", "10/03/2024"},
        {15, "31/01/2024", "16/04/2024", "30/04/2024", "30/04/2024"},
        // Fortnightly on the formalisation's half: the window adds 15 days, the inquiry
        // stops at the month end.
        {15, "15/01/2024", "15/02/2024", "01/03/2024", "29/02/2024"},
    };
    for (const Case& k : cases) {
        const QDate current = k.current ? d(k.current) : QDate();
        SCOPED_TRACE("f" + std::to_string(k.frequency) + " " + k.formalised + " " + (k.current ? k.current : "null"));
        EXPECT_EQ(s(get_nextcorte2(kCalendar, k.frequency, d(k.formalised), current)), k.window);
        EXPECT_EQ(s(loans::met_nextcorte2proyec(k.frequency, d(k.formalised), current)), k.inquiry);
    }
}

// D0 by the latest cut-offs in transit and pending (paid up to R = 10/03, end E = 20/03).
TEST(DeskInterestDays, ElapsedDaysTable) {
    struct Case { const char* paid; const char* transit; const char* pending; const char* end; qint64 days; const char* row; };
    const Case cases[] = {
        {"10/03/2024", nullptr, nullptr, "20/03/2024", 10, "1"},
        {"10/03/2024", "15/03/2024", nullptr, "20/03/2024", 5, "2"},
        {"10/03/2024", "05/03/2024", nullptr, "20/03/2024", 10, "3"},
        {"10/03/2024", nullptr, "12/03/2024", "20/03/2024", 8, "4"},
        {"10/03/2024", nullptr, "01/03/2024", "20/03/2024", 10, "5"},
        {"10/03/2024", "18/03/2024", "01/03/2024", "20/03/2024", 2, "6"},
        {"10/03/2024", "25/03/2024", "12/03/2024", "20/03/2024", 8, "7"},
        {"10/03/2024", "15/03/2024", "12/03/2024", "20/03/2024", 10, "8"},
        {"10/03/2024", "10/03/2024", nullptr, "20/03/2024", 10, "8: R equal to Tt"},
    };
    for (const Case& k : cases) {
        const interestdays::Dates dates{d(k.paid), d(k.end), k.transit ? d(k.transit) : QDate(), k.pending ? d(k.pending) : QDate()};
        EXPECT_EQ(interestdays::elapsedDays(dates), k.days) << "row " << k.row;
    }
}

// The days of a line on the payroll's cut-offs (frequency 30), by maturity, kind of
// payment and switch. Paid up to 01/02, pending up to 10/02, in transit up to 29/02.
TEST(DeskInterestDays, FrequencyLineTable) {
    struct Case { bool maturity, cancelling, transitToPayroll, earlier; const char* end; qint64 days; };
    const Case cases[] = {
        {false, false, false, false, "20/03/2024", 30}, {false, false, false, true, "20/03/2024", 48},
        {true, false, false, false, "02/03/2024", 0},   {true, false, false, false, "31/03/2024", 30},
        {true, false, false, false, "25/02/2024", 0},
        {true, false, false, false, "03/03/2024", 30},  {false, true, true, false, "20/03/2024", 48},
        {false, true, false, false, "20/03/2024", 39},  {true, true, true, true, "20/03/2024", 48},
    };
    for (const Case& k : cases) {
        const interestdays::Dates dates{d("01/02/2024"), d(k.end), d("29/02/2024"), d("10/02/2024")};
        EXPECT_EQ(interestdays::frequencyLineDays({k.maturity, k.cancelling, k.transitToPayroll, k.earlier, 30}, dates), k.days)
            << k.maturity << k.cancelling << k.transitToPayroll << k.earlier << " " << k.end;
    }
}
