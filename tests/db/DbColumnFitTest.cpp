// Values held to their columns before they are written (columnfit): an amount with more
// decimals than its NUMERIC(p,s) column is stored rounded to s, half away from zero, on
// both engines (PostgreSQL rounds it itself; SQLite would keep it), and a refusal names
// the box a screen's value came from, or the column for a process.
#include "DbPrinters.h"

#include "TestDb.h"

#include "db/ColumnFit.h"

#include <gtest/gtest.h>

namespace {

Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

class DbColumnFit : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("CREATE TABLE zzescalas (nfila INTEGER PRIMARY KEY, nmonto NUMERIC(18,2), ntasa NUMERIC(12,5),"
                                " nfactor NUMERIC(9,6), nentero NUMERIC(12,0), cnombre VARCHAR(10))"))
            << conn().lastError().toStdString();
    }
    // The row written as a writer that knows its columns writes it.
    bool write(int row, const char* column, const Value& v, QString* problem) {
        columnfit::Values values = {{QStringLiteral("nfila"), qint64(row)}, {QString::fromLatin1(column), v}};
        *problem = columnfit::fit(conn(), QStringLiteral("zzescalas"), values);
        if (!problem->isEmpty()) return false;
        return conn().exec(QStringLiteral("INSERT INTO zzescalas (nfila, %1) VALUES (?, ?)").arg(QLatin1String(column)),
                           {values[0].second, values[1].second});
    }
};

// Each value written through the layer is the value the engine compares and sums: the
// stored value equals the rounded one and not the one given, on both engines.
TEST_P(DbColumnFit, AmountsAreStoredAtTheirColumnsScale) {
    const struct {
        const char* column; Value given; const char* stored;
    } cases[] = {
        {"nmonto", dec("0.005"), "0.01"},         // the half cent rounds up
        {"nmonto", dec("-0.005"), "-0.01"},       // and away from zero below it
        {"nmonto", dec("0.004999"), "0.00"},
        {"nmonto", dec("1234567.125"), "1234567.13"},
        {"nmonto", QStringLiteral("2.675"), "2.68"},   // a text that reads as an amount
        {"nmonto", dec("12.34"), "12.34"},        // already at the scale: as given
        {"ntasa", dec("12.3456789"), "12.34568"},
        {"ntasa", dec("0.000005"), "0.00001"},
        {"nfactor", dec("0.123456"), "0.123456"},
        {"nentero", dec("2.5"), "3"},
        {"nentero", dec("-2.5"), "-3"},
        {"nentero", qint64(7), "7"},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.given.toString().toStdString());
        QString problem;
        ASSERT_TRUE(write(++row, c.column, c.given, &problem)) << problem.toStdString() << conn().lastError().toStdString();
        const QString column = QString::fromLatin1(c.column);
        const Decimal stored = dec(c.stored);
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT %1 FROM zzescalas WHERE nfila = ?").arg(column), {qint64(row)}).toDecimal(),
                  stored);
        // The engine's own comparison sees the rounded value.
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM zzescalas WHERE nfila = ? AND %1 = ?").arg(column),
                                {qint64(row), stored}).toInt(), 1);
        const Decimal given = c.given.isText() ? Decimal::fromString(c.given.textView()) : c.given.toDecimal();
        if (given != stored)
            EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM zzescalas WHERE nfila = ? AND %1 = ?").arg(column),
                                    {qint64(row), given}).toInt(), 0);
    }
    // Three half cents sum to three cents on both engines, as the desk's one-cent
    // condition reads them.
    ASSERT_TRUE(conn().exec("DELETE FROM zzescalas"));
    for (int k = 1; k <= 3; ++k) {
        QString problem;
        ASSERT_TRUE(write(k, "nmonto", dec("0.005"), &problem)) << problem.toStdString();
    }
    EXPECT_EQ(conn().scalar("SELECT SUM(nmonto) FROM zzescalas").toDecimal(), dec("0.03"));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM zzescalas WHERE nmonto >= 0.01").toInt(), 3);
}

// The check alone (widthProblem) leaves the values as they are; so does fit() on
// PostgreSQL, which rounds on write itself.
TEST_P(DbColumnFit, OnlyTheFitRoundsAndOnlyOnSqlite) {
    const columnfit::Values given = {{QStringLiteral("nmonto"), dec("0.005")}, {QStringLiteral("cnombre"), QStringLiteral("Ana")}};
    EXPECT_TRUE(conn().widthProblem(QStringLiteral("zzescalas"), given).isEmpty());
    columnfit::Values values = given;
    EXPECT_TRUE(columnfit::fit(conn(), QStringLiteral("zzescalas"), values).isEmpty());
    EXPECT_EQ(values[0].second.toDecimal(), isPg() ? dec("0.005") : dec("0.01"));
    EXPECT_EQ(values[1].second.toString(), "Ana");
}

// A refusal names the box's caption, without its colon, when the write comes from a screen
// that gave the captions, and the column otherwise.
TEST_P(DbColumnFit, RefusalNamesTheBoxOrTheColumn) {
    const columnfit::Captions captions = {{QStringLiteral("nmonto"), QStringLiteral("Saldo Sobregira:")},
                                          {QStringLiteral("cnombre"), QStringLiteral(" Nombre del Titular: ")}};
    const struct {
        const char* column; Value v; const char* byColumn; const char* byCaption;
    } cases[] = {
        {"nmonto", dec("10000000000000000"),
         "El campo nmonto admite a lo sumo 9,999,999,999,999,999.99 y el valor es 10,000,000,000,000,000.00.",
         "El campo \"Saldo Sobregira\" admite a lo sumo 9,999,999,999,999,999.99 y el valor es 10,000,000,000,000,000.00."},
        {"cnombre", QStringLiteral("Ana María Solís"),
         "El campo cnombre admite a lo sumo 10 caracteres y el texto tiene 15.",
         "El campo \"Nombre del Titular\" admite a lo sumo 10 caracteres y el texto tiene 15."},
        // A column the screen gave no caption for is named as it is.
        {"ntasa", dec("10000000"), "El campo ntasa admite a lo sumo 9,999,999.99999 y el valor es 10,000,000.00000.",
         "El campo ntasa admite a lo sumo 9,999,999.99999 y el valor es 10,000,000.00000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        columnfit::Values values = {{QString::fromLatin1(c.column), c.v}};
        EXPECT_EQ(columnfit::problem(conn(), QStringLiteral("zzescalas"), values), QString::fromUtf8(c.byColumn));
        EXPECT_EQ(columnfit::fit(conn(), QStringLiteral("zzescalas"), values, &captions), QString::fromUtf8(c.byCaption));
    }
}

// The batch fitter refuses and rounds as fit() does, value by value, at the edges of its
// quick tests: an amount at its bound, one unit above it, one that only rounding carries
// over it; a text as long as its width in characters but not in UTF-16 units; a text
// read as an amount; values a column bounds none of.
TEST_P(DbColumnFit, TheBatchFitterRefusesAndRoundsAsFitDoes) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    const struct {
        const char* column; Value v; bool refusedOnSqlite; bool refusedOnPg;
    } cases[] = {
        {"nmonto", dec("9999999999999.99"), false, false},   // SQLite's exact range at two decimals
        {"nmonto", dec("-9999999999999.99"), false, false},
        {"nmonto", dec("10000000000000.00"), true, false},
        {"nmonto", dec("9999999999999.995"), true, false},   // rounds onto 10^13
        {"nmonto", dec("9999999999999.994"), false, false},  // rounds back onto the bound
        {"nmonto", dec("9999999999999999.99"), true, false}, // the column's own bound
        {"nmonto", dec("10000000000000000"), true, true},
        {"nmonto", dec("0.005"), false, false},
        {"nmonto", QStringLiteral("10000000000000000"), true, true},  // a text read as an amount
        {"nmonto", QStringLiteral("2.675"), false, false},
        {"ntasa", dec("9999999.99999"), false, false},
        {"ntasa", dec("9999999.999995"), true, true},
        {"ntasa", dec("-10000000"), true, true},
        {"nentero", qint64(999999999999), false, false},
        {"nentero", qint64(1000000000000), true, true},
        {"nentero", dec("999999999999.5"), true, true},
        {"nfactor", dec("999.999999"), false, false},
        {"cnombre", QStringLiteral("Ana María"), false, false},
        {"cnombre", QString::fromUtf8("ÁÉÍÓÚáéíóú"), false, false},
        {"cnombre", QString(10, u'x'), false, false},
        {"cnombre", QString(11, u'x'), true, true},
        {"cnombre", emoji.repeated(10), false, false},       // twenty units, ten characters
        {"cnombre", emoji.repeated(11), true, true},
        {"cnombre", dec("123456789012345"), false, false},   // not a text: no width to hold to
        {"nfila", QString(40, u'x'), false, false},          // a column no width bounds
        {"nmonto", Value(), false, false},
        {"cnombre", Value(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.v.toString().toStdString());
        const QString column = QString::fromLatin1(c.column);
        columnfit::Values values = {{QStringLiteral("cnombre"), QStringLiteral("Ana")}, {column, c.v}};
        const QString byFit = columnfit::fit(conn(), QStringLiteral("zzescalas"), values);
        Params row = {QStringLiteral("Ana"), c.v};
        const QString byRows = columnfit::RowFitter(conn(), QStringLiteral("zzescalas"), {QStringLiteral("cnombre"), column}).fit(row);
        EXPECT_EQ(byRows, byFit);
        EXPECT_EQ(!byRows.isEmpty(), isPg() ? c.refusedOnPg : c.refusedOnSqlite) << byRows.toStdString();
        if (byFit.isEmpty()) {
            EXPECT_EQ(row[1].type(), values[1].second.type());
            EXPECT_EQ(row[1].toString(), values[1].second.toString());
        }
    }
    // The first value that does not fit is the one named, whichever way the others went.
    Params row = {dec("1.005"), QString(12, u'y'), dec("100000000")};
    EXPECT_EQ(columnfit::RowFitter(conn(), QStringLiteral("zzescalas"), {"nmonto", "cnombre", "ntasa"}).fit(row),
              "El campo cnombre admite a lo sumo 10 caracteres y el texto tiene 12.");
}

}  // namespace

VELNOR_DB_TEST_SUITE(DbColumnFit);
