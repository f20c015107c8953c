// The liquidation screen's context without a widget: the work lists' shapes, each grid
// beginning its list, the product list's two views over custody rows, the loans' row
// buffer, and the values at opening after a reset.
#include "formas/members/liquidation/LiquidationContext.h"
#include "formas/members/liquidation/LiquidationGrids.h"

#include <gtest/gtest.h>

using namespace members::liquidation;

namespace {

// Sets just what the filter and the totals look at; the other columns keep their defaults.
LiquidationProduct product(const char* code, const char* custody, int principal, int interest) {
    LiquidationProduct p;
    p.ccoddeducc = QString::fromLatin1(code);
    p.ccustodia = QString::fromLatin1(custody);
    p.nmtoprinci = Decimal(principal);
    p.nmtointere = Decimal(interest);
    return p;
}

// Adds principal and interest of the rows it is given. The same list therefore gives different
// totals through visibleRows and allRows, and that is how the filter test tells the two views
// apart.
Decimal balances(const std::vector<LiquidationProduct>& rows) {
    Decimal sum;
    for (const auto& r : rows) sum = sum + r.nmtoprinci + r.nmtointere;
    return sum;
}

// Takes the names in the list's own order, so the comparison with a grid checks positions as well
// as presence. If n were larger than the list, mid would stop at its end and the comparison would
// fail on the length.
template <class Row>
QStringList firstColumns(const WorkList<Row>& list, size_t n) {
    return records::columnNames(list.columns()).mid(0, qsizetype(n));
}

QStringList fields(const GridSpec& g) {
    QStringList out;
    for (const auto& f : g.fields) out << QString::fromLatin1(f.field);
    return out;
}

}  // namespace

TEST(LiquidationContextTest, ListsHaveTheirColumnsAndEachGridBeginsItsList) {
    LiquidationContext ctx;
    // The sizes are exact, so a column added to or taken from a list has to be reflected here.
    EXPECT_EQ(ctx.curdededucaso01.columns().size(), 39u);
    EXPECT_EQ(ctx.curcrprestamo01.columns().size(), 101u);
    EXPECT_EQ(ctx.curdecodcargo01.columns().size(), 11u);
    EXPECT_EQ(ctx.curcrfiador01.columns().size(), 6u);
    EXPECT_EQ(ctx.curplenvitran01.columns().size(), 39u);
    EXPECT_EQ(ctx.cur_aplicdeven.columns().size(), 39u);
    EXPECT_EQ(ctx.cur_planideveng.columns().size(), 8u);
    EXPECT_EQ(ctx.curplcargospc01.columns().size(), 12u);
    EXPECT_EQ(ctx.curliquidacion.columns().size(), 42u);
    EXPECT_EQ(ctx.curdehistosoc.columns().size(), 23u);
    // Buffering decides when an edit reaches the list: the loans wait until the row is left, the
    // products do not wait.
    EXPECT_TRUE(ctx.curcrprestamo01.rowBuffered());
    EXPECT_FALSE(ctx.curdededucaso01.rowBuffered());

    // A grid must show the leading columns of its list in the same order, so a new column that no
    // grid shows belongs after them. The guarantor grid covers all 6 columns of its list, the
    // projection grid the first 15 of 42.
    EXPECT_EQ(fields(productsGrid()), firstColumns(ctx.curdededucaso01, 10));
    EXPECT_EQ(fields(chargesGrid()), firstColumns(ctx.curdecodcargo01, 6));
    EXPECT_EQ(fields(creditsGrid(QStringLiteral("Intereses"))), firstColumns(ctx.curcrprestamo01, 13));
    EXPECT_EQ(fields(guarantorGrid()), firstColumns(ctx.curcrfiador01, 6));
    EXPECT_EQ(fields(projectionGrid()), firstColumns(ctx.curliquidacion, 15));
}

TEST(LiquidationContextTest, OnlyTheAppliedInstalmentsMayLackAnApplicationDate) {
    // The source has two columns while both lists have 39, so load must also accept a cursor that
    // lacks most of them.
    Cursor source({QStringLiteral("cidasociad"), QStringLiteral("dfechaapli")});
    source.append({Value("100"), Value()});
    LiquidationContext ctx;
    ctx.cur_aplicdeven.load(source);
    ctx.curplenvitran01.load(source);
    // A null date stays absent in the row, and the next line checks that it goes back out as null
    // instead of as some invented date.
    EXPECT_FALSE(ctx.cur_aplicdeven.at(0).dfechaapli.has_value());
    EXPECT_TRUE(ctx.cur_aplicdeven.allCursor().value(0, QStringLiteral("dfechaapli")).isNull());
    const QDateTime when(QDate(2026, 5, 1), QTime(8, 0));
    source.replace(0, QStringLiteral("dfechaapli"), Value(when));
    // The second load has to replace the rows of the first one. If it added to them, row 0 would
    // still be the one loaded without a date.
    ctx.curplenvitran01.load(source);
    EXPECT_EQ(ctx.curplenvitran01.at(0).dfechaapli, when);
}

// The grids and totals see the visible rows; the steps that query the list as a table
// see the custody rows too.
TEST(LiquidationContextTest, TheProductFilterGivesTwoViews) {
    LiquidationContext ctx;
    // The rows are worth 1050, 410 and 200, which makes 1660 together; each total below shows
    // which of them were counted.
    ctx.curdededucaso01.append(product("0001", "", 1000, 50));
    ctx.curdededucaso01.append(product("0002", "ORI", 400, 10));
    ctx.curdededucaso01.append(product("0003", "DES", 200, 0));
    // With false both "ORI" and "DES" are hidden, leaving 1050 visible, while allRows still adds
    // up to 1660.
    ctx.hideCustodyRows(false);
    EXPECT_EQ(balances(ctx.curdededucaso01.visibleRows()), Decimal(1050));
    EXPECT_EQ(balances(ctx.curdededucaso01.allRows()), Decimal(1660));
    EXPECT_EQ(ctx.curdededucaso01.visibleCursor().rowCount(), 1);
    EXPECT_EQ(ctx.curdededucaso01.allCursor().rowCount(), 3);

    ctx.hideCustodyRows(true);   // a liquidated member: the destinations show again
    EXPECT_EQ(balances(ctx.curdededucaso01.visibleRows()), Decimal(1250));
    // The indexes are positions in the whole list, so the third product is 2 although it is the
    // second one visible. The "ORI" row at 1 remains hidden, and 1050 plus 200 gives the 1250
    // above.
    EXPECT_EQ(ctx.curdededucaso01.visibleIndexes(), (std::vector<int>{0, 2}));
    ctx.curdededucaso01.clearFilter();
    EXPECT_EQ(balances(ctx.curdededucaso01.visibleRows()), Decimal(1660));
}

TEST(LiquidationContextTest, TheLoansListWritesAnEditOnlyWhenTheRowIsLeft) {
    LiquidationContext ctx;
    ctx.curcrprestamo01.append({});
    ctx.curcrprestamo01.append({});
    // After this edit the two readers disagree: at gives what the list holds, still zero, and
    // shown gives what the user sees, 300.
    ASSERT_TRUE(ctx.curcrprestamo01.setValue(0, QStringLiteral("nmtocancel"), Value(Decimal(300))));
    EXPECT_EQ(ctx.curcrprestamo01.at(0).nmtocancel, Decimal()) << "held in the row's buffer";
    EXPECT_EQ(ctx.curcrprestamo01.shown(0).nmtocancel, Decimal(300));
    // Starting on row 1 is what writes the 300 into row 0. The 75 is now the value waiting, so
    // at(1) is still zero.
    ASSERT_TRUE(ctx.curcrprestamo01.setValue(1, QStringLiteral("nmtocancel"), Value(Decimal(75))));
    EXPECT_EQ(ctx.curcrprestamo01.at(0).nmtocancel, Decimal(300)) << "an edit of another row leaves the first";
    EXPECT_EQ(ctx.curcrprestamo01.at(1).nmtocancel, Decimal());
    // No further row is edited after the last one, so code that reads the list itself has to call
    // this first or it misses the 75.
    ctx.curcrprestamo01.leaveRow();
    EXPECT_EQ(ctx.curcrprestamo01.at(1).nmtocancel, Decimal(75));
    // An unknown column is reported with false.
    EXPECT_FALSE(ctx.curcrprestamo01.setValue(1, QStringLiteral("cnosuch"), Value(1)));

    // The value returned by append is the position of the new row, 0 for the first.
    ASSERT_TRUE(ctx.curdecodcargo01.append({}) == 0);
    ctx.curdecodcargo01.setValue(0, QStringLiteral("nmontocargo"), Value(Decimal(12)));
    EXPECT_EQ(ctx.curdecodcargo01.at(0).nmontocargo, Decimal(12)) << "an unbuffered list takes the edit at once";
}

TEST(LiquidationContextTest, ResetGoesBackToTheValuesAtOpening) {
    LiquidationContext ctx;
    ctx.curdededucaso01.append(product("0001", "", 1, 0));
    // This list is optional, and reset must take it away altogether: an empty list that exists
    // would fail the check below.
    ctx.cur_cargosnoplani.emplace(unplannedChargeColumns());
    // The values changed here differ from their defaults, so each check after the reset can tell
    // whether it really went back.
    ctx.values.vpbc_numdocume = QStringLiteral("55");
    ctx.values.vpbn_proyeccion = 1;
    ctx.properties.prp_ctiposolic = QStringLiteral("C");
    ctx.switches.prp_cusamaspcu = QStringLiteral("S");
    ctx.reset();
    EXPECT_TRUE(ctx.curdededucaso01.isEmpty());
    EXPECT_FALSE(ctx.cur_cargosnoplani.has_value());
    // The defaults are not all empty: the document number goes back to "0" and some codes to a
    // single space. Code that tests them with isEmpty would take them for filled.
    EXPECT_EQ(ctx.values.vpbc_numdocume, QStringLiteral("0"));
    EXPECT_EQ(ctx.values.vpbn_proyeccion, 0);
    EXPECT_EQ(ctx.values.vpbc_capliplani, QStringLiteral(" "));
    // This and prp_ajustaplazo_grelvimunta were not touched before the reset; the checks fix their
    // opening values.
    EXPECT_EQ(ctx.values.vpbc_codtmpded, QStringLiteral("0012"));
    EXPECT_EQ(ctx.properties.prp_ctiposolic, QStringLiteral(" "));
    EXPECT_TRUE(ctx.properties.prp_ajustaplazo_grelvimunta);
    EXPECT_FALSE(ctx.switches.multiCustody());
}

TEST(LiquidationContextTest, TheMemberDaysComeFromHisOwnPayrollTypeRowOnly) {
    // The row the load reads: nnumerdias, ndiasxano, ndias_mora, cidasociad. A year of no
    // days counts 360 and no grace days count 0, as the reads of their own answer.
    struct Case {
        const char* name;
        QStringList columns;
        Cursor::Row row;   // none: no row
        std::optional<std::pair<int, int>> days;   // year, grace
    };
    const QStringList all{"nnumerdias", "ndiasxano", "ndias_mora", "cidasociad"};
    // The member's code is compared without its trailing blanks, so "100 " answers for "100". Zero
    // or negative year days become 360, and null or negative grace days become 0: the row with -1
    // and -3 gives 360 and 0. A row without the day columns gives no answer at all, not these
    // defaults.
    const std::vector<Case> cases = {
        {"his row", all, {Value(30), Value(365), Value(5), Value(QStringLiteral("100 "))}, std::pair(365, 5)},
        {"no year days, no grace days", all, {Value(30), Value(0), Value(nullptr), Value(QStringLiteral("100"))}, std::pair(360, 0)},
        {"negative days", all, {Value(30), Value(-1), Value(-3), Value(QStringLiteral("100"))}, std::pair(360, 0)},
        {"upper-case columns", {"NNUMERDIAS", "NDIASXANO", "NDIAS_MORA", "CIDASOCIAD"},
         {Value(30), Value(300), Value(2), Value(QStringLiteral("100"))}, std::pair(300, 2)},
        {"another member's row", all, {Value(30), Value(365), Value(5), Value(QStringLiteral("200"))}, std::nullopt},
        {"a row without the days", {"nnumerdias", "cidasociad"}, {Value(30), Value(QStringLiteral("100"))}, std::nullopt},
        {"no row", all, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiquidationContext ctx;
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
        ctx.curDatosAso = Cursor(c.columns);
        // An empty row in the table above means a cursor that has its columns and no rows.
        if (!c.row.empty()) ctx.curDatosAso.append(c.row);
        const auto days = ctx.memberDays();
        ASSERT_EQ(days.has_value(), c.days.has_value());
        if (days) EXPECT_EQ(std::pair(days->yearDays, days->graceDays), *c.days);
    }
}

TEST(LiquidationContextTest, TheLoadsSettingsAndLineFlagsAnswerOnlyForTheMemberTheyWereReadFor) {
    // What the loads keep for the posting: cutfeliqin and each listed line's revolving
    // flag, tagged with the member read; any other member, or none, gets no answer.
    struct Case {
        const char* name;
        const char* current;
        const char* readFor;
        // Two kinds of nothing are kept apart: an empty string means the setting was read and was
        // blank, nullopt means it could not be read.
        std::optional<QString> cutfeliqin;   // as the load kept it
        std::optional<QString> expectedCut;
        const char* line;
        std::optional<bool> expectedFlag;
    };
    // Trailing blanks are ignored in the member and in the line, so "100 " and "L1 " match. Two
    // blank members are equal and still get no answer. A line outside the list gives nullopt and
    // not false, so the caller can tell an unknown line from one that does not revolve.
    const std::vector<Case> cases = {
        {"his reads", "100", "100 ", QStringLiteral("S"), QStringLiteral("S"), "L2", true},
        {"his reads, an empty parameters table", "100", "100", QString(), QString(), "L1 ", false},
        {"his reads, a line outside his list", "100", "100", QStringLiteral("S"), QStringLiteral("S"), "L9", std::nullopt},
        {"his load without the column", "100", "100", std::nullopt, std::nullopt, "L1", false},
        {"another member's reads", "200", "100", QStringLiteral("S"), std::nullopt, "L2", std::nullopt},
        {"nothing read yet", "100", "", QStringLiteral("S"), std::nullopt, "L2", std::nullopt},
        {"no member in the box", " ", " ", QStringLiteral("S"), std::nullopt, "L2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiquidationContext ctx;
        ctx.values.vpbc_cidasociad = QString::fromLatin1(c.current);
        // The setting and the lines are kept in separate records, each with its own member tag.
        // The setting in loadedLines is nullopt in every case, so the "S" expected below has to
        // come from this record.
        ctx.loadedCutfeliqin = {QString::fromLatin1(c.readFor), c.cutfeliqin, {}};
        ctx.loadedLines = {QString::fromLatin1(c.readFor), std::nullopt, {{QStringLiteral("L1"), false}, {QStringLiteral("L2"), true}}};
        EXPECT_EQ(ctx.cutfeliqin(), c.expectedCut);
        EXPECT_EQ(ctx.lineRevolving(QString::fromLatin1(c.line)), c.expectedFlag);
    }
}
