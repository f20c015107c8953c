// The checks of the cash parameters, the withdrawal periods and the desk banks.
#include "formas/cashdesk/catalogues/CashParameterRules.h"
#include "formas/cashdesk/catalogues/DeskBankRules.h"
#include "formas/cashdesk/catalogues/WithdrawalPeriodRules.h"

#include <gtest/gtest.h>

using namespace cashdesk;

namespace {

// Feeds plain values to the rules of three cash-desk catalogues and compares the answers with
// literal expectations. Most tests walk a table of cases and label a failing row with its column
// or description. The single-cell checks run as one field changes, the save checks take a whole
// record or list, and the two can differ in wording or strictness for the same fault. Messages are
// compared word for word, so a reworded text in the rules has to be changed here too.
TEST(CashParameterRules, FieldChecks) {
    struct Case {
        const char* column;
        qint64 value;
        bool refused;
        FieldRefusal then;
    };
    // Each limit is the lowest value accepted. The pairs 0 and -1 fix it at 0 for the first two
    // columns, and 0 and 1 fix it at 1 for ntranxreci. The last two columns are tried from below
    // only, so their exact limit stays open here.
    const Case cases[] = {
        {"ndiareimpr", 0, false, FieldRefusal::KeepFocus},   {"ndiareimpr", -1, true, FieldRefusal::KeepFocus},
        {"ndiasinret", 0, false, FieldRefusal::KeepFocus},   {"ndiasinret", -1, true, FieldRefusal::KeepFocus},
        {"ntranxreci", 0, true, FieldRefusal::OneKeepFocus}, {"ntranxreci", 1, false, FieldRefusal::OneKeepFocus},
        {"nnumrecibo", 0, true, FieldRefusal::OneMoveOn},    {"nconstraef", -5, true, FieldRefusal::OneMoveOn},
    };
    for (const Case& k : cases) {
        const CashFieldCheck* c = cashFieldCheck(k.column);
        // Stops the test on a missing check, because the next lines dereference the pointer.
        ASSERT_NE(c, nullptr) << k.column;
        EXPECT_EQ(k.value < c->lowest, k.refused) << k.column << " " << k.value;
        EXPECT_EQ(c->then, k.then) << k.column;
    }
    // A column without a lower limit gives null, so a caller has to test the result before using
    // it.
    EXPECT_EQ(cashFieldCheck("nconsdepos"), nullptr);
}

TEST(CashParameterRules, SaveAsksTheListsInOrder) {
    QHash<QString, QString> values;
    QStringList seen;
    // Filling the fields one by one in their order walks the messages in that order.
    while (const CashRequired* r = firstMissingCashField(values)) {
        seen << QString::fromUtf8(r->message);
        // Any non-empty text counts as filled, which moves the next call on to the following
        // field. Without this insert the loop would receive the same field again and again.
        values.insert(QLatin1String(r->column), "X");
        // Ends the loop if the rule keeps reporting a field that has already been filled.
        ASSERT_LT(seen.size(), 20);
    }
    ASSERT_EQ(seen.size(), 9);
    EXPECT_EQ(seen.first(), "Debe ingresar el tipo de movimiento para el cierre general");
    EXPECT_EQ(seen.last(), "Debe seleccionar el tipo de asiento de las anulaciones de recibos");

    // Two empty fields: only the first is told.
    values.remove("cconeegres");
    // The fields are emptied in the reverse of their list order, so the expected ctipasicie shows
    // that the list decides which one is told, not the order of removal.
    values.remove("ctipasicie");
    EXPECT_STREQ(firstMissingCashField(values)->column, "ctipasicie");

    // An unknown code falls back to the option whose code is N, so a round trip turns X into N
    // instead of keeping it.
    EXPECT_EQ(withdrawalOrderCode(withdrawalOrderOption("X")), "N");
    EXPECT_EQ(withdrawalOrderOption("P"), 2);
}

TEST(WithdrawalPeriodRules, CellChecks) {
    const QDate d0(2026, 3, 1);
    // Builds a period from day offsets to 1 March 2026, where a negative offset stands for an
    // empty date: p(-1, 3) has no first day and ends on 4 March.
    auto p = [&](int a, int b) {
        return WithdrawalPeriod{a < 0 ? QDate() : d0.addDays(a), b < 0 ? QDate() : d0.addDays(b)};
    };
    struct Case {
        const char* what;
        std::vector<WithdrawalPeriod> rows;
        PeriodCell cell;
        const char* message;   // empty: accepted
    };
    // The last row of each case is the one checked and the rows before it are its neighbours. Both
    // ends of a period belong to it: p(0, 10) ends on 11 March, so p(10, 12) is refused and p(11,
    // 12) passes. Only the edited date is looked for inside other periods, which is why p(1, 9)
    // around p(3, 5) passes from either cell. An empty first date does not hold back the overlap
    // check of the last one.
    const std::vector<Case> cases = {
        {"empty first", {p(-1, 3)}, PeriodCell::First, "La fecha de inicio es incorrecta"},
        {"first after last", {p(5, 3)}, PeriodCell::First, "La fecha inicial debe ser menor a la final"},
        {"starts on another's last day", {p(0, 10), p(10, 12)}, PeriodCell::First,
         "La fecha inicial ya se encuentra incluida entre otros rangos definidos, corrijala para continuar"},
        {"starts the day after", {p(0, 10), p(11, 12)}, PeriodCell::First, ""},
        {"one day", {p(4, 4)}, PeriodCell::First, ""},
        {"one day, last", {p(4, 4)}, PeriodCell::Last, ""},
        {"empty last", {p(2, -1)}, PeriodCell::Last, "La fecha es incorrecta"},
        {"last before first", {p(5, 3)}, PeriodCell::Last, "La fecha inicial debe ser menor a la final"},
        {"ends inside another", {p(0, 10), p(-1, 0)}, PeriodCell::Last,
         "La fecha final ya se encuentra incluida entre otros rangos definidos, corrijala para continuar"},
        {"encloses another", {p(3, 5), p(1, 9)}, PeriodCell::First, ""},
        {"encloses another, last", {p(3, 5), p(1, 9)}, PeriodCell::Last, ""},
    };
    for (const Case& k : cases) {
        const int row = int(k.rows.size()) - 1;
        EXPECT_EQ(checkPeriodCell(k.rows, row, k.cell).message, QString::fromUtf8(k.message)) << k.what;
    }
}

TEST(WithdrawalPeriodRules, SaveChecks) {
    const QDate d(2026, 3, 1);
    // Starts at a value that is neither a row nor the -1 expected on success, so the next check
    // shows that the function really writes it.
    int row = -2;
    EXPECT_TRUE(checkPeriodsSave({{d, d.addDays(3)}, {d.addDays(5), d.addDays(6)}}, &row).ok());
    EXPECT_EQ(row, -1);
    // The row reported is the later of the two equal ones, counted from zero.
    EXPECT_EQ(checkPeriodsSave({{d, d}, {d.addDays(2), d.addDays(2)}, {d, d}}, &row).message, "Hay registros repetidos");
    EXPECT_EQ(row, 2);
    // The row argument can be left out when the caller needs the message alone.
    EXPECT_EQ(checkPeriodsSave({{d.addDays(4), d}}).message, "La fecha final debe ser mayor a la inicial");
    EXPECT_EQ(checkPeriodsSave({{d, d}, {QDate(), d.addDays(9)}}, &row).message,
              "Todos los periodos deben tener fecha inicial y fecha final");
    EXPECT_EQ(row, 1);

    std::vector<WithdrawalPeriod> many;
    // One-day periods on every second day neither repeat nor touch, so the number of rows is the
    // one thing that could refuse them.
    for (int i = 0; i < kMaxPeriods; ++i) many.push_back({d.addDays(2 * i), d.addDays(2 * i)});
    EXPECT_TRUE(checkPeriodsSave(many).ok());
    // A year later lies beyond the last generated day, 196 days after the start, so the refusal
    // comes from the count and not from an overlap. Row 99 is the hundredth, the first past the
    // limit.
    many.push_back({d.addYears(1), d.addYears(1)});
    EXPECT_EQ(checkPeriodsSave(many, &row).message, "Un producto puede tener a lo sumo 99 periodos de retiro");
    EXPECT_EQ(row, 99);

    // The stored number is the zero-based row plus one, padded to two digits. Row 98 gives 99, the
    // highest number that the limit of 99 periods needs.
    EXPECT_EQ(periodConsecutive(0), "01");
    EXPECT_EQ(periodConsecutive(98), "99");
}

TEST(WithdrawalPeriodRules, TheDeskAllowsWithdrawalsInsidePeriodsOnly) {
    const QDate d(2026, 3, 10);
    // A product without periods is unrestricted: an empty list allows the date instead of refusing
    // it.
    EXPECT_TRUE(withdrawalAllowedOn({}, d));
    const std::vector<WithdrawalPeriod> p = {{d, d.addDays(2)}};
    // First and last day both count as inside, so 10 and 12 March are allowed while 9 and 13 March
    // are not.
    EXPECT_TRUE(withdrawalAllowedOn(p, d));
    EXPECT_TRUE(withdrawalAllowedOn(p, d.addDays(2)));
    EXPECT_FALSE(withdrawalAllowedOn(p, d.addDays(3)));
    EXPECT_FALSE(withdrawalAllowedOn(p, d.addDays(-1)));
}

TEST(DeskBankRules, FieldChecks) {
    struct Case {
        const char* what;
        DeskBankLimits l;
        BankField f;
        const char* message;
        bool refused;
    };
    // The limits are given as maximum, minimum, change and days. A value outside its own range is
    // refused, but a conflict between two fields gives a message with refused left false: a
    // maximum of 5 under a minimum of 10 is told and not refused. Equal limits pass, although the
    // messages say the maximum must be greater.
    const std::vector<Case> cases = {
        {"maximum 0", {0, 0, 0, 0}, BankField::Maximum, "El monto máximo debe ser mayor a 0", true},
        {"maximum below minimum", {5, 10, 0, 0}, BankField::Maximum, "El monto máximo de permisible debe ser mayor al mínimo", false},
        {"minimum negative", {5, -1, 0, 0}, BankField::Minimum, "El monto mínimo debe ser mayor o igual a 0", true},
        {"minimum above maximum", {5, 6, 0, 0}, BankField::Minimum, "El monto máximo de permisible debe ser mayor al mínimo", false},
        {"change negative", {5, 0, -1, 0}, BankField::Change, "El vuelto máximo debe ser mayor o igual a 0", true},
        {"change above maximum", {5, 0, 6, 0}, BankField::Change, "El monto máximo de permisible debe ser mayor al vuelto máximo", false},
        {"days negative", {5, 0, 0, -1}, BankField::Days, "El número de días debe ser mayor o igual a 0", true},
        {"equal limits", {5, 5, 5, 0}, BankField::Maximum, "", false},
    };
    for (const Case& k : cases) {
        // Limits that break several rules are judged for the one field named, so the same figures
        // can give another message from another field.
        BankCheck c = checkBankField(k.l, k.f);
        EXPECT_EQ(c.message, QString::fromUtf8(k.message)) << k.what;
        EXPECT_EQ(c.refused, k.refused) << k.what;
    }
}

TEST(DeskBankRules, SaveChecks) {
    struct Case {
        const char* what;
        QString code, name;
        DeskBankLimits l;
        const char* message;
    };
    // A name of blanks counts as missing. Here every message stands for a failed save, including
    // the conflicts between fields that the field check reports without refusing. The conflict
    // with the change limit has its own wording at saving.
    const std::vector<Case> cases = {
        {"no code", "", "BANCO", {10, 0, 0, 0}, "Debe ingresar el codigo del banco"},
        {"no name", "0001", " ", {10, 0, 0, 0}, "Debe ingresar la descripción del banco"},
        {"below minimum", "0001", "B", {10, 20, 0, 0}, "El monto máximo de permisible debe ser mayor al mínimo"},
        {"below change", "0001", "B", {10, 0, 20, 0}, "El monto máximo debe ser mayor al vuelto máximo"},
        // A maximum of 0 would have every document refused at the desks.
        {"maximum 0", "0001", "B", {0, 0, 0, 0}, "El monto máximo debe ser mayor a 0"},
        {"negative days", "0001", "B", {10, 0, 0, -1}, "El número de días debe ser mayor o igual a 0"},
        {"equal", "0001", "B", {10, 10, 10, 0}, ""},
    };
    for (const Case& k : cases) EXPECT_EQ(checkBankSave(k.code, k.name, k.l).message, QString::fromUtf8(k.message)) << k.what;
}

}  // namespace
