// The entries report's local steps without a database: the bounds of ten digits, the
// layout of the headers and the three stages of the lines' layout as tables of cases,
// and the shapes of a few lines (the summary by entry and by account, and the day
// summary's order).
#include "formas/accounting/entriesreport/EntriesSelection.h"
#include "formas/accounting/entriesreport/EntriesShapes.h"
#include "formas/accounting/entriesreport/EntriesWorkbooks.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace entriesreport;

// Building amounts from text keeps them exact and keeps the two decimals that the comparisons by
// text further down expect, such as "15.00".
Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

TEST(EntriesShapesTest, BoundsAreFilledToTenDigitsOrRefused) {
    // The cases mark the edges of the range. "00009999999999" has fourteen characters but is
    // accepted, because leading zeros don't count towards the ten digits, while "12345678901" has
    // eleven significant ones and is refused. Zero and empty text are no bound at all, and a
    // single letter refuses the whole text.
    const struct {
        const char* typed;
        const char* ten;   // nullptr: refused
        const char* plain;
    } cases[] = {{"1", "0000000001", "1"},        {"0012", "0000000012", "12"}, {"9999999999", "9999999999", "9999999999"},
                 {"00009999999999", "9999999999", "9999999999"}, {"0", nullptr, ""}, {"", nullptr, ""},
                 {"12345678901", nullptr, ""}, {"12a", nullptr, ""}};
    for (const auto& c : cases) {
        const auto ten = tenDigits(QString::fromLatin1(c.typed));
        EXPECT_EQ(ten.has_value(), c.ten != nullptr) << c.typed;
        if (c.ten) EXPECT_EQ(*ten, c.ten);
        // The plain form of a refused text is empty, so "0" gives "" and not "0".
        EXPECT_EQ(plainDigits(QString::fromLatin1(c.typed)), c.plain) << c.typed;
    }
}

TEST(EntriesShapesTest, TheHeaderLayoutFollowsTheFullHeaderAndClient0008) {
    struct Case {
        const char* client;
        std::function<void(Request&)> set;
        const char* layout;
    };
    // Client 0008's own layout needs both flags at once; the last case sets the creator alone and
    // falls back to the common layout.
    const auto creatorAndDescription = [](Request& r) { r.showCreator = r.showDescription = true; };
    // Read together, the cases give an order of precedence. The full header wins for either
    // client. Next, client 0008 with creator and description gets coreasieen2, unless the output
    // is a spreadsheet or holds modified entries alone. What remains gets coreasieenc.
    const std::vector<Case> cases = {
        {"", [](Request&) {}, "coreasieenc"},
        {"", [](Request& r) { r.fullHeader = true; }, "coreasieen1"},
        {"", creatorAndDescription, "coreasieenc"},
        {"0008", creatorAndDescription, "coreasieen2"},
        {"0008", [&](Request& r) { creatorAndDescription(r); r.toSpreadsheet = true; }, "coreasieenc"},
        {"0008", [&](Request& r) { creatorAndDescription(r); r.modifiedOnly = true; }, "coreasieenc"},
        {"0008", [&](Request& r) { creatorAndDescription(r); r.fullHeader = true; }, "coreasieen1"},
        {"0008", [](Request& r) { r.showCreator = true; }, "coreasieenc"},
    };
    for (const Case& c : cases) {
        // A fresh request for each case keeps the flags of one from leaking into the next.
        Request r;
        r.client = QString::fromLatin1(c.client);
        c.set(r);
        EXPECT_EQ(headerLayout(r), c.layout) << c.client;
    }
}

TEST(EntriesShapesTest, TheLinesLayoutIsChosenInThreeStages) {
    struct Case {
        std::function<void(Request&)> set;
        // Passed beside the request because the same flags give different layouts: origin currency
        // leads to coreasiede1 when summarised and to coreasiedet when not.
        bool summarised;
        const char* layout;
    };
    // Later stages override earlier ones. First the summarised variants (coreasiede1, coreaside3)
    // replace coreasiedet. Then a page per entry replaces that result with coreasidep, or
    // coreasidep2 with complete detail, which has no effect by itself. Last come the special
    // summary, the special detail and the audit, each beating the one before: audit with special
    // detail gives coreasidep3.
    const std::vector<Case> cases = {
        {[](Request&) {}, false, "coreasiedet"},
        {[](Request&) {}, true, "coreasiedet"},
        {[](Request& r) { r.originCurrency = true; }, true, "coreasiede1"},
        {[](Request& r) { r.originCurrency = true; }, false, "coreasiedet"},
        {[](Request& r) { r.originCurrency = true; r.pagePerEntry = true; }, false, "coreasidep"},
        {[](Request& r) { r.pagePerEntry = true; }, true, "coreasidep"},
        {[](Request& r) { r.pagePerEntry = true; r.completeDetail = true; }, false, "coreasidep2"},
        {[](Request& r) { r.completeDetail = true; }, false, "coreasiedet"},
        {[](Request& r) { r.byAccountSummary = true; }, true, "coreaside3"},
        {[](Request& r) { r.byAccountSummary = true; }, false, "coreasiedet"},
        {[](Request& r) { r.pagePerEntry = true; r.byAccountSummary = true; }, true, "coreasidep"},
        {[](Request& r) { r.specialDetail = true; r.pagePerEntry = true; }, false, "coreaside5"},
        {[](Request& r) { r.specialSummary = true; }, true, "coreaside6"},
        {[](Request& r) { r.specialSummary = true; r.specialDetail = true; }, true, "coreaside5"},
        {[](Request& r) { r.audit = true; r.specialDetail = true; }, false, "coreasidep3"},
        {[](Request& r) { r.audit = true; r.originCurrency = true; }, true, "coreasidep3"},
    };
    int n = 0;
    for (const Case& c : cases) {
        Request r;
        c.set(r);
        EXPECT_EQ(linesLayout(r, c.summarised), c.layout) << "case " << n++;
    }
}

// Two balanced entries whose number order and date order disagree: 0000000002 is of the 11th and
// 0000000001 of the 12th. A shape sorted by the wrong key therefore shows. The two debits to 1-101
// in the first entry, 10.00 and 5.00, are there to be summed.
Cursor lines() {
    Cursor rows(QStringList{"ctipasient", "cnumasient", "dfechaasie", "ccuentacon", "cdescripci", "ctipomovim", "nmontomovi",
                            "cdescrip01", "cconsecuti"});
    const struct {
        const char *type, *number;
        int day;
        const char *account, *kind, *amount;
    } data[] = {
        {"001", "0000000002", 11, "1-101", "DB", "10.00"}, {"001", "0000000002", 11, "1-101", "DB", "5.00"},
        {"001", "0000000002", 11, "4-401", "CR", "15.00"}, {"001", "0000000001", 12, "4-401", "DB", "3.00"},
        {"001", "0000000001", 12, "1-101", "CR", "3.00"},
    };
    // The consecutive is made from the day, C11 and C12, so that the day summary can be seen to
    // use it in place of the entry number.
    for (const auto& d : data)
        rows.appendNamed({{"ctipasient", QString::fromLatin1(d.type)}, {"cnumasient", QString::fromLatin1(d.number)},
                          {"dfechaasie", QDateTime(QDate(2024, 2, d.day), QTime(9, 0))}, {"ccuentacon", QString::fromLatin1(d.account)},
                          {"cdescripci", QStringLiteral("Cuenta")}, {"ctipomovim", QString::fromLatin1(d.kind)},
                          {"nmontomovi", dec(d.amount)}, {"cdescrip01", QStringLiteral("Descripción")},
                          {"cconsecuti", QStringLiteral("C%1").arg(d.day)}});
    return rows;
}

// Flattens the chosen columns of each row into one text, so that a single comparison checks values
// and row order. An empty last column leaves a trailing space, which the expected texts must keep.
QStringList texts(const Cursor& c, const QStringList& columns) {
    QStringList out;
    for (int i = 0; i < c.rowCount(); ++i) {
        QStringList row;
        for (const QString& col : columns)
            row << (col == QLatin1String("nmontomovi") ? c.value(i, col).toDecimal().toString() : c.value(i, col).toString());
        out << row.join(u' ');
    }
    return out;
}

TEST(EntriesShapesTest, ShapesGroupSumAndOrder) {
    // Sorted by entry number, with debits before credits inside an entry: 0000000001 lists 4-401
    // DB ahead of 1-101 CR, against account order. The summed rows carry no line description,
    // hence the trailing spaces.
    const Cursor byEntry = shaped(lines(), Shape::ByEntry, false);
    EXPECT_EQ(byEntry.columns(), shapeColumns(Shape::ByEntry));
    EXPECT_EQ(texts(byEntry, {"cnumasient", "ccuentacon", "ctipomovim", "nmontomovi", "cdescrip01"}),
              (QStringList{"0000000001 4-401 DB 3.00 ", "0000000001 1-101 CR 3.00 ", "0000000002 1-101 DB 15.00 ",
                           "0000000002 4-401 CR 15.00 "}));
    // The entry number no longer separates rows; account and kind do. Debits and credits of one
    // account are not netted: 1-101 keeps 15.00 DB and 3.00 CR as two rows.
    const Cursor byAccount = shaped(lines(), Shape::ByAccount, false);
    EXPECT_EQ(texts(byAccount, {"ccuentacon", "ctipomovim", "nmontomovi"}),
              (QStringList{"1-101 DB 15.00", "1-101 CR 3.00", "4-401 CR 15.00", "4-401 DB 3.00"}));
    // Here the day comes first as dd/mm/yyyy text, cnumasient holds the consecutive, and credits
    // precede debits, the reverse of the summary by entry.
    const Cursor byDay = shaped(lines(), Shape::ByDay, false);
    EXPECT_EQ(texts(byDay, {"dfechaasi1", "cnumasient", "ctipomovim", "ccuentacon", "nmontomovi"}),
              (QStringList{"11/02/2024 C11 CR 4-401 15.00", "11/02/2024 C11 DB 1-101 15.00", "12/02/2024 C12 CR 1-101 3.00",
                           "12/02/2024 C12 DB 4-401 3.00"}));
    const Cursor plain = shaped(lines(), Shape::Lines, true);
    EXPECT_EQ(plain.columns(), shapeColumns(Shape::Lines));
    EXPECT_EQ(plain.value(0, "cnumasient").toString(), "0000000002");   // the 11th first
    EXPECT_EQ(plain.value(0, "cdescrip01").toString(), "Descripción");
    // Padded for the layouts: its own fields first, the others' after them.
    const Cursor padded = entriesreport::padded(byAccount);
    // Holds only if the summary by account has exactly four columns and padding leaves them in
    // front, in their order.
    EXPECT_EQ(padded.columns().mid(0, 4), shapeColumns(Shape::ByAccount));
    EXPECT_TRUE(padded.hasColumn("dfechaasi1"));
    EXPECT_TRUE(padded.hasColumn("cnumasient"));
}

TEST(EntriesShapesTest, TheHeaderListProgressDropsTheDecimalsOfEvenWholeNumbers) {
    QStringList shown;
    // The quarters cover both forms: 25 and 75 are whole but odd and keep ".00", while 50 and 100
    // are even and lose it.
    for (int i = 1; i <= 4; ++i) shown << headerListProgress(i, 4);
    EXPECT_EQ(shown, (QStringList{"Exportando a Excel\n25.00 %", "Exportando a Excel\n50 %", "Exportando a Excel\n75.00 %",
                                  "Exportando a Excel\n100 %"}));
    EXPECT_EQ(headerListProgress(1, 3), "Exportando a Excel\n33.33 %");
}

}  // namespace
