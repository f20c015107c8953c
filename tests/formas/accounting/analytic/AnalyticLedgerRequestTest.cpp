// The analytic ledger's steps that read nothing: the movement kind, the date checks, the
// report description, the gathered span and the removal of the excluded accounts.
#include "formas/accounting/analytic/AnalyticLedgerRequest.h"

#include "db/Cursor.h"

#include <gtest/gtest.h>

using namespace analyticledger;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

// The match is exact and case-sensitive, and a text that is not recognised is not refused:
// "historicos" in lower case and an empty box both give All. A caption changed in the box without
// changing movementOf would therefore widen the report silently.
TEST(AnalyticLedgerRequest, MovementKindOfTheBoxsText) {
    using periodfacts::Movement;
    const struct { const char* text; Movement kind; } cases[] = {
        {"Aplicados del Mes", Movement::Applied}, {"Historicos", Movement::History},
        {"Transitos", Movement::Transit},         {"Todos", Movement::All},
        {"", Movement::All},                      {"historicos", Movement::All},
    };
    for (const auto& c : cases) EXPECT_EQ(movementOf(QString::fromUtf8(c.text)), c.kind) << c.text;
}

// orderRefusal speaks only when both dates are given, while rangeRefusal also covers a missing
// bound. A null QDate sorts before every valid one, so a bare start > end would report an order
// error for 01/03/2019 with no end; that row expects none.
TEST(AnalyticLedgerRequest, DateChecks) {
    const struct { QDate start, end; const char* movement; const char* order; const char* range; } cases[] = {
        {d(2019, 3, 1), d(2019, 3, 31), "Todos", nullptr, nullptr},
        {d(2019, 3, 31), d(2019, 3, 31), "Historicos", nullptr, nullptr},
        {d(2019, 4, 1), d(2019, 3, 31), "Todos", "La fecha final deber ser mayor ó igual a la fecha final",
         "El rango de fechas es incorrecto"},
        {QDate(), d(2019, 3, 31), "Historicos", nullptr, "El rango de fechas es incorrecto"},
        {d(2019, 3, 1), QDate(), "Todos", nullptr, "El rango de fechas es incorrecto"},
        // The applied and transit kinds are refused too: an empty bound never reaches the server.
        {QDate(), d(2019, 3, 31), "Aplicados del Mes", nullptr, "El rango de fechas es incorrecto"},
        {QDate(), QDate(), "Transitos", nullptr, "El rango de fechas es incorrecto"},
    };
    for (const auto& c : cases) {
        Request r;
        r.start = c.start;
        r.end = c.end;
        r.movement = QString::fromUtf8(c.movement);
        const auto order = orderRefusal(r), range = rangeRefusal(r);
        // No refusal and no expected text both become an empty string, so one comparison covers
        // the refused and the accepted rows.
        EXPECT_EQ(order ? order->message : QString(), QString::fromUtf8(c.order ? c.order : ""));
        EXPECT_EQ(range ? range->message : QString(), QString::fromUtf8(c.range ? c.range : ""));
        if (range) {
            EXPECT_EQ(range->title, "Mensaje del sistema");
        }
    }
}

// The text is compared character by character, spaces and commas included. Each piece appears only
// when its field is filled: with no start date the text opens at "hasta el", and an empty movement
// drops ", Movimientos". Accounts and entry types are trimmed, so " 1-01 " reads "1-01". The comma
// ahead of the accounts appears in the row with both dates, not in those with one.
TEST(AnalyticLedgerRequest, DescriptionInItsPieces) {
    struct Case {
        QDate start, end;
        const char *first, *last, *movement;
        const char *type, *excluded;
        const char* expected;
    };
    const Case cases[] = {
        {d(2019, 3, 1), d(2019, 3, 31), "", "", "Todos", nullptr, nullptr,
         "Del 01/03/2019 hasta el 31/03/2019 , Movimientos: Todos"},
        {d(2019, 3, 1), d(2019, 3, 31), "1-01", "1-09", "Todos", nullptr, nullptr,
         "Del 01/03/2019 hasta el 31/03/2019 , Desde la cuenta 1-01hasta la cuenta 1-09, Movimientos: Todos"},
        {QDate(), d(2019, 3, 31), " 1-01 ", "", "Historicos", " Diario ", nullptr,
         "hasta el 31/03/2019 Desde la cuenta 1-01, Movimientos: Historicos, Tipo de asiento: Diario"},
        {d(2019, 3, 1), QDate(), "", "2-05", "", nullptr, "Cierre ",
         "Del 01/03/2019 hasta la cuenta 2-05, Excepto el tipo de asiento: Cierre"},
        {QDate(), QDate(), "", "", "", nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        Request r;
        r.start = c.start;
        r.end = c.end;
        r.firstAccount = QString::fromUtf8(c.first);
        r.lastAccount = QString::fromUtf8(c.last);
        r.movement = QString::fromUtf8(c.movement);
        // A null pointer in the case leaves the flag off, which is how a row says that the entry
        // type was not asked for.
        r.byEntryType = c.type != nullptr;
        r.entryTypeText = QString::fromUtf8(c.type ? c.type : "");
        r.excludeEntryType = c.excluded != nullptr;
        r.excludedTypeText = QString::fromUtf8(c.excluded ? c.excluded : "");
        EXPECT_EQ(description(r), QString::fromUtf8(c.expected));
    }
}

// With cvalsalini on, gathering starts on the first of the start's month, so 15/03 becomes 01/03,
// and startText follows the moved date. With it off the start stays on 15/03; a start already on
// the first is unchanged.
TEST(AnalyticLedgerRequest, GatheredSpanMovesToTheFirstWithTheOpeningProcedure) {
    const struct { QDate start; bool cvalsalini; const char* from; const char* text; } cases[] = {
        {d(2019, 3, 15), true, "2019-03-01T00:00:00", "01/03/2019 00:00:00"},
        {d(2019, 3, 15), false, "2019-03-15T00:00:00", "15/03/2019 00:00:00"},
        {d(2019, 3, 1), true, "2019-03-01T00:00:00", "01/03/2019 00:00:00"},
    };
    for (const auto& c : cases) {
        Request r;
        r.start = c.start;
        r.end = d(2019, 3, 31);
        r.cvalsalini = c.cvalsalini;
        EXPECT_EQ(gatheredFrom(r).toString(Qt::ISODate), c.from);
        EXPECT_EQ(startText(r), c.text);
        // The upper bound is the last second of the end date, so movements timed during that day
        // are still gathered; a bound at midnight would lose them.
        EXPECT_EQ(gatheredUntil(r).toString(Qt::ISODate), "2019-03-31T23:59:59");
        EXPECT_EQ(endText(r), "31/03/2019");
    }
}

// Trailing blanks do not count on either side: the row "1-01  " leaves for the code "1-01", and
// the code "1-02 " removes the row "1-02". Codes are ignored while exclucuentas is off, and an
// empty list removes nothing. The rows kept stay in their order.
TEST(AnalyticLedgerRequest, ExcludedAccountsLeaveLocally) {
    // Built anew for each case, because dropExcludedAccounts changes the cursor it is given.
    auto rows = [] {
        Cursor c({"ccuentacon", "nmontomovi"});
        // A code with a quote stays a value: nothing is spliced into a statement.
        for (const char* code : {"1-01  ", "1-02", "1-0'3", "1-04"}) c.append({QString::fromUtf8(code), 1});
        return c;
    };
    const struct { bool exclude; QStringList codes; QStringList kept; } cases[] = {
        {true, {"1-01", "1-0'3"}, {"1-02", "1-04"}},
        {true, {"1-02 "}, {"1-01", "1-0'3", "1-04"}},
        {false, {"1-01"}, {"1-01", "1-02", "1-0'3", "1-04"}},
        {true, {}, {"1-01", "1-02", "1-0'3", "1-04"}},
    };
    for (const auto& c : cases) {
        Request r;
        r.exclucuentas = c.exclude;
        r.cuentasel = c.codes;
        Cursor got = rows();
        dropExcludedAccounts(r, got);
        QStringList kept;
        // The first code was appended as "1-01  " but is expected as "1-01", so the value read
        // back comes without its trailing blanks, even when nothing is dropped.
        for (int i = 0; i < got.rowCount(); ++i) kept << got.value(i, "ccuentacon").toString();
        EXPECT_EQ(kept, c.kept);
    }
}

}  // namespace
