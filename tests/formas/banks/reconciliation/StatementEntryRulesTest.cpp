// The statement-lines screen's rules without widgets: the checks while typing in their
// order and with their texts, the proposals of new lines, the controls of each mode and
// the two searches.
#include "formas/banks/reconciliation/StatementEntryRules.h"

#include <gtest/gtest.h>

namespace {

using namespace reconciliation;

// A registration number of 0 makes an unsaved line. The date defaults to a null QDate, which the
// proposals treat as not yet typed.
StatementLine line(qint64 reg, const char* type, qint64 number, QDate date = {}, const char* amount = "0") {
    StatementLine l;
    l.nconseregi = reg;
    l.type = QString::fromLatin1(type);
    l.number = number;
    l.date = date;
    l.amount = Decimal::fromString(QString::fromLatin1(amount));
    return l;
}

// The year is checked before the month, so a date wrong in both reports the year. An empty date
// fails that first check too.
TEST(StatementEntryRules, DateChecksInTheirOrder) {
    const QString year = "La fecha que digitó no corresponde con el año";
    const QString month = "La fecha que digitó no corresponde con el mes de conciliación";
    // In December the year check also lets the next one through, but the month must still be 12: 1
    // December 2026 passes for 2025, 5 January 2026 fails on the month, and 1 December 2027 fails
    // on the year.
    const struct { QDate date; int accountYear; int shown; QString refusal; } cases[] = {
        {{2025, 3, 15}, 2025, 3, {}},
        {{2025, 3, 31}, 2025, 3, {}},
        {{2025, 4, 1}, 2025, 3, month},
        {{2024, 3, 15}, 2025, 3, year},
        {{2026, 3, 15}, 2025, 3, year},
        {{2025, 12, 31}, 2025, 12, {}},
        {{2026, 12, 1}, 2025, 12, {}},       // December accepts the following year
        {{2026, 1, 5}, 2025, 12, month},     // ... but only its own month
        {{2027, 12, 1}, 2025, 12, year},
        {{}, 2025, 3, year},                 // empty: the year's message comes first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const Refusal r = checkDate(c.date, c.accountYear, c.shown);
        EXPECT_EQ(r.text, c.refusal);
        if (!r.isEmpty()) EXPECT_EQ(r.title, "Validando...");
    }
}

TEST(StatementEntryRules, NumberAndTypeChecks) {
    // Lines are addressed by index. Index 0 is saved under number 7 and index 1 is unsaved, both
    // CKS 100; they do not clash, because lines count as duplicates only when registration number,
    // type and document number all agree.
    std::vector<StatementLine> lines{line(7, "CKS", 100), line(0, "CKS", 100), line(0, "DEP", 100), line(0, "CKS", 0)};
    EXPECT_TRUE(checkNumber(lines, 0).isEmpty()) << "a saved line has its own registration number";
    EXPECT_TRUE(checkNumber(lines, 1).isEmpty());
    EXPECT_TRUE(checkNumber(lines, 2).isEmpty()) << "another type";
    const Refusal zero = checkNumber(lines, 3);
    EXPECT_EQ(zero.text, "El número de documento debe ser mayor a 0");
    EXPECT_EQ(zero.title, "Validando...");

    // This second unsaved DEP 100 clashes with index 2, which passed a moment ago. The clash is
    // seen from either line.
    lines.push_back(line(0, "DEP", 100));
    const Refusal twice = checkNumber(lines, 4);
    EXPECT_EQ(twice.text, "El número de documento ya existe, favor verificar");
    EXPECT_EQ(twice.title, "Validando");
    EXPECT_EQ(checkDuplicate(lines, 2).text, twice.text) << "the type's own check";
    // checkDuplicate() looks for a twin only; the number 0 at index 3, which checkNumber()
    // refuses, passes here.
    EXPECT_TRUE(checkDuplicate(lines, 3).isEmpty());

    // The type list of an unsaved line refuses the focus while its number fails.
    EXPECT_EQ(typeFocusRefusal(lines, 4).text, twice.text);
    EXPECT_TRUE(typeFocusRefusal(lines, 3).isEmpty()) << "number 0 does not hold the list";
    EXPECT_TRUE(typeFocusRefusal(lines, 0).isEmpty()) << "a saved line";
    // With a single line the type list is never held, whether its number is 0 or -1, so the user
    // can still choose a type.
    EXPECT_TRUE(typeFocusRefusal({line(0, "CKS", 0)}, 0).isEmpty()) << "a lone line";
    EXPECT_TRUE(typeFocusRefusal({line(0, "CKS", -1)}, 0).isEmpty());
}

// One Proposals object carries the last type, date and number from line to line. The focus calls
// fill in a line from it, and the left calls record what the user ended up with, so the order of
// the calls below matters.
TEST(StatementEntryRules, ProposalsOfNewLines) {
    Proposals p;
    StatementLine first = line(0, "", 0);
    p.dateFocused(first, true);
    EXPECT_EQ(first.type, "CKS") << "the last type at opening";
    EXPECT_TRUE(first.date.isNull()) << "no date typed yet";
    p.numberFocused(first, true);
    // The counter starts at 0, so the first proposal is 1, and proposing it already advances
    // lastNumber without numberLeft() being called.
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(p.lastNumber, 1);

    p.dateLeft({2025, 3, 4});
    // Leaving a number replaces the running one, so the next proposal continues from what was
    // typed: 41 + 1 = 42.
    p.numberLeft(41);
    p.typeLeft("DEP");
    StatementLine second = line(0, "", 0);
    p.dateFocused(second, true);
    EXPECT_EQ(second.type, "DEP");
    EXPECT_EQ(second.date, QDate(2025, 3, 4));
    p.numberFocused(second, true);
    EXPECT_EQ(second.number, 42);

    // This line has its own type, date and number, so the remembered DEP, 4 March and 42 must not
    // overwrite them.
    StatementLine older = line(0, "NCR", 9, {2025, 3, 1});
    p.dateFocused(older, false);
    p.numberFocused(older, false);
    EXPECT_EQ(older.type, "NCR") << "a line with a date keeps its type";
    EXPECT_EQ(older.date, QDate(2025, 3, 1));
    EXPECT_EQ(older.number, 9);
    StatementLine typed = line(0, "CKS", 5);
    p.numberFocused(typed, true);
    EXPECT_EQ(typed.number, 5) << "a number other than 0 stays";
}

TEST(StatementEntryRules, ControlsOfEachMode) {
    // The flags fill ModeControls by position. All are bool, so reordering the fields of the
    // struct would still compile but compare the wrong controls. In Browse, lacking lines turns
    // off the search, the totals and modify; Include and Modify differ only in whether lines may
    // be added.
    const struct { ScreenMode mode; bool lines; ModeControls c; } cases[] = {
        {ScreenMode::Browse, true, {true, true, true, true, true, true, false, false, false, false, false}},
        {ScreenMode::Browse, false, {true, false, true, false, true, false, false, false, false, false, false}},
        {ScreenMode::Include, true, {false, false, false, false, false, true, true, true, true, true, true}},
        {ScreenMode::Modify, true, {false, false, false, false, false, true, true, true, true, true, false}},
    };
    for (const auto& c : cases) {
        // Mode times ten plus the lines flag gives each row its own number in a failure message.
        SCOPED_TRACE(int(c.mode) * 10 + c.lines);
        const ModeControls got = controlsIn(c.mode, c.lines);
        // Compared one field at a time so that a failure names the control that differs.
        EXPECT_EQ(got.pickerEnabled, c.c.pickerEnabled);
        EXPECT_EQ(got.searchEnabled, c.c.searchEnabled);
        EXPECT_EQ(got.exitEnabled, c.c.exitEnabled);
        EXPECT_EQ(got.totalsShown, c.c.totalsShown);
        EXPECT_EQ(got.includeShown, c.c.includeShown);
        EXPECT_EQ(got.modifyEnabled, c.c.modifyEnabled);
        EXPECT_EQ(got.modifyIsCancel, c.c.modifyIsCancel);
        EXPECT_EQ(got.deleteEnabled, c.c.deleteEnabled);
        EXPECT_EQ(got.saveShown, c.c.saveShown);
        EXPECT_EQ(got.gridEditable, c.c.gridEditable);
        EXPECT_EQ(got.linesMayBeAdded, c.c.linesMayBeAdded);
    }
}

TEST(StatementEntryRules, SearchesTakeTheFirstMatchInGridOrder) {
    // Three DEP lines share the amount 75.00 and two of those also share the date, so the result
    // shows which match is taken.
    const std::vector<StatementLine> lines{line(1, "CKS", 10, {2025, 3, 2}, "50.00"), line(2, "DEP", 10, {2025, 3, 2}, "75.00"),
                                           line(3, "DEP", 10, {2025, 3, 9}, "75.00"), line(4, "DEP", 11, {2025, 3, 2}, "75.00")};
    SearchInput in;
    in.type = "DEP";
    in.number = 10;
    // The result is an index into the vector, not a registration number: index 1 is the line
    // registered as 2. Index 0 also has number 10 but is a CKS.
    EXPECT_EQ(findLine(lines, in), 1);
    in.number = 12;
    EXPECT_EQ(findLine(lines, in), -1);
    EXPECT_EQ(notFoundText(in), "No fue encontrado el DEP con el número 12");

    // number is still 12, which no line has, yet the search below succeeds: by date and amount the
    // number plays no part.
    in.way = SearchWay::DateAndAmount;
    in.date = {2025, 3, 2};
    in.amount = Decimal::fromString(u"75");
    // Indexes 1 and 3 both match 2 March and 75.00, and the first is returned. The amounts compare
    // by value, so 75 equals 75.00.
    EXPECT_EQ(findLine(lines, in), 1);
    in.amount = Decimal::fromString(u"75.01");
    EXPECT_EQ(findLine(lines, in), -1) << "exactly that amount";
    EXPECT_EQ(notFoundText(in), "No fue encontrado el documento registrado el 02/03/2025 con el monto 75.01");
    in.date = {2025, 3, 9};
    in.amount = Decimal::fromString(u"75");
    EXPECT_EQ(findLine(lines, in), 2);
}

}  // namespace
