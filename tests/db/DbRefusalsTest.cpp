// What the layer refuses before anything is written, and what it keeps exactly at the
// edges, alike on both engines: amounts from a cent to the largest each engine keeps
// exactly (SQLite keeps doubles: beyond 9,999,999,999,999.99 it refuses with a message
// instead of losing cents), sums of them, texts holding NUL, overflowed amounts and
// texts wider than their column. The tables are the schema's own (cocatalogo), so
// SQLite's range checks on NUMERIC columns are there as in an installation.
#include "DbPrinters.h"

#include "TestDb.h"

#include "db/ValueChecks.h"

#include <gtest/gtest.h>

namespace {

Decimal dec(const char* text) {
    auto d = Decimal::parse(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

}  // namespace

class DbRefusals : public DbTest {
protected:
    // One chart row per amount, its code the row's number.
    bool insertAmount(int id, const Decimal& amount) {
        return conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, nmtodebito, cdescripci) VALUES (?, ?, ?)"),
                           {QString::number(id), amount, QStringLiteral("g")});
    }
    int rows() { return int(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM cocatalogo")).toInt()); }
};

// A cent to the largest amount, negatives and half cents: written, read back and compared
// exactly, or refused with the message and nothing written. 12,345,678,901,234.56 used to
// come back from SQLite as ...234.60. Amounts are written at the column's two decimals,
// as the writers round them (half a cent away from zero).
TEST_P(DbRefusals, AmountsAreExactOrRefused) {
    struct Case { const char* amount; const char* stored; bool sqlite; };
    const Case cases[] = {
        {"0.01", "0.01", true},
        {"-0.01", "-0.01", true},
        {"0.005", "0.01", true},
        {"-0.005", "-0.01", true},
        {"0.004", "0", true},
        {"2.675", "2.68", true},      // 2.675 as a double lies below 2.675
        {"1234567.89", "1234567.89", true},
        {"1000000000000.01", "1000000000000.01", true},
        // Either side of the amounts whose millionths fit 64 bits (9,223,372,036,854.775807).
        {"9223372036854.77", "9223372036854.77", true},
        {"9223372036854.78", "9223372036854.78", true},
        {"-9223372036854.78", "-9223372036854.78", true},
        {"9999999999999.99", "9999999999999.99", true},
        {"-9999999999999.99", "-9999999999999.99", true},
        {"10000000000000", "10000000000000", false},
        {"12345678901234.56", "12345678901234.56", false},
        {"-12345678901234.56", "-12345678901234.56", false},
        {"9999999999999999.99", "9999999999999999.99", false},  // NUMERIC(18,2)'s largest
    };
    int id = 0;
    for (const Case& c : cases) {
        const Decimal amount = dec(c.amount);
        const bool accepted = !isPg() ? c.sqlite : true;
        const int before = rows();
        ++id;
        EXPECT_EQ(insertAmount(id, amount.rounded(2)), accepted) << c.amount << ": " << conn().lastError().toStdString();
        if (!accepted) {
            EXPECT_EQ(conn().lastError(), valuechecks::sqliteAmountMessage(amount.rounded(2))) << c.amount;
            EXPECT_EQ(rows(), before) << c.amount;
            continue;
        }
        const Value back = conn().scalar(QStringLiteral("SELECT nmtodebito FROM cocatalogo WHERE ccuentacon = ?"),
                                         {QString::number(id)});
        EXPECT_EQ(back.toDecimal(), dec(c.stored)) << c.amount;
        // Compared in SQL with the bound amount, as the posting and the reports do.
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM cocatalogo WHERE ccuentacon = ? AND nmtodebito = ?"),
                                {QString::number(id), dec(c.stored)})
                      .toInt(),
                  1)
            << c.amount;
    }
    // Ordering in SQL follows the amounts.
    Cursor ordered;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT nmtodebito FROM cocatalogo ORDER BY nmtodebito"), {}, &ordered));
    for (int r = 1; r < ordered.rowCount(); ++r)
        EXPECT_LE(ordered.value(r - 1, 0).toDecimal(), ordered.value(r, 0).toDecimal());
}

// SUM adds the amounts exactly; a total beyond the exact range is refused on SQLite, never
// answered with wrong cents.
TEST_P(DbRefusals, SumsAreExactOrRefused) {
    struct Case { std::vector<const char*> amounts; const char* total; bool sqlite; };
    const std::vector<Case> cases = {
        {{"0.10", "0.20", "-0.30"}, "0", true},
        {{"0.01", "0.01", "0.01", "-0.03", "2.68", "2.68"}, "5.36", true},
        {{"4999999999999.99", "4999999999999.99", "0.01"}, "9999999999999.99", true},
        {{"9999999999999.99", "-9999999999999.99", "0.05"}, "0.05", true},
        {{"9999999999999.99", "0.01"}, "10000000000000", false},
        {{"6172839450617.28", "6172839450617.28"}, "12345678901234.56", false},
        {{"-9999999999999.99", "-9999999999999.99"}, "-19999999999999.98", false},
        // Whole amounts, which SQLite keeps as integers, are summed within the same range.
        {{"9999999999999", "0.99"}, "9999999999999.99", true},
        {{"5000000000000", "4999999999999"}, "9999999999999", true},
        {{"9999999999999", "1"}, "10000000000000", false},
        {{"-6000000000000", "-6000000000000"}, "-12000000000000", false},
    };
    int id = 0;
    for (size_t k = 0; k < cases.size(); ++k) {
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM cocatalogo")));
        for (const char* a : cases[k].amounts) ASSERT_TRUE(insertAmount(++id, dec(a))) << conn().lastError().toStdString();
        // TOTAL, SQLite's other sum, goes the same way.
        Cursor c;
        const bool ok = conn().exec(isPg() ? QStringLiteral("SELECT SUM(nmtodebito), SUM(nmtodebito) FROM cocatalogo")
                                           : QStringLiteral("SELECT SUM(nmtodebito), TOTAL(nmtodebito) FROM cocatalogo"),
                                    {}, &c);
        EXPECT_EQ(ok, isPg() || cases[k].sqlite) << "case " << k << ": " << conn().lastError().toStdString();
        if (ok) {
            EXPECT_EQ(c.value(0, 0).toDecimal(), dec(cases[k].total)) << "case " << k;
            EXPECT_EQ(c.value(0, 1).toDecimal(), dec(cases[k].total)) << "case " << k;
        } else {
            EXPECT_EQ(conn().lastError(), valuechecks::sqliteSumMessage()) << "case " << k;
        }
    }
}

// An UPDATE that computes an amount in SQL (the posting adds to the chart's figures) is
// held to the same range on SQLite: refused by the column's check, with the message
// naming the column, instead of storing a figure that has lost its cents.
TEST_P(DbRefusals, ComputedAmountsBeyondTheRangeAreRefused) {
    ASSERT_TRUE(insertAmount(1, dec("9000000000000.01")));
    const bool ok = conn().exec(QStringLiteral("UPDATE cocatalogo SET nmtodebito = nmtodebito + ? WHERE ccuentacon = ?"),
                                {dec("3345678901234.55"), QStringLiteral("1")});
    const QString error = conn().lastError();
    const Decimal after = conn().scalar(QStringLiteral("SELECT nmtodebito FROM cocatalogo")).toDecimal();
    if (isPg()) {
        EXPECT_TRUE(ok) << error.toStdString();
        EXPECT_EQ(after, dec("12345678901234.56"));
    } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, valuechecks::sqliteColumnAmountMessage(QStringLiteral("nmtodebito")));
        EXPECT_EQ(after, dec("9000000000000.01"));
    }
    // Within the range the computed figure keeps its cents.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE cocatalogo SET nmtodebito = nmtodebito - ? + ?"),
                            {dec("0.02"), dec("999999999999.97")}))
        << conn().lastError().toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmtodebito FROM cocatalogo")).toDecimal(),
              isPg() ? dec("13345678901234.51") : dec("9999999999999.96"));
}

// PostgreSQL cut a text at its first NUL without a word ("antes\0despues" stored "antes",
// a key holding NUL stored shorter and never found again). Both engines now refuse the
// statement, whatever its kind, and the batch writer refuses the row.
TEST_P(DbRefusals, TextsHoldingNulAreRefused) {
    const QString nul = QStringLiteral("antes") + QChar(0) + QStringLiteral("despues");
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cdescripci) VALUES (?, ?)"),
                            {QStringLiteral("1-101"), QStringLiteral("Caja")}));
    const QString before = testdb::snapshot(conn());
    struct Case { const char* sql; Params params; };
    const Case cases[] = {
        {"INSERT INTO cocatalogo (ccuentacon, cdescripci) VALUES (?, ?)", {QStringLiteral("1-102"), nul}},
        {"INSERT INTO cocatalogo (ccuentacon, cdescripci) VALUES (?, ?)", {QStringLiteral("1-1") + QChar(0), QStringLiteral("x")}},
        {"UPDATE cocatalogo SET cdescripci = ? WHERE ccuentacon = ?", {nul, QStringLiteral("1-101")}},
        {"SELECT ccuentacon FROM cocatalogo WHERE ccuentacon = ?", {QStringLiteral("1-101") + QChar(0)}},
        {"DELETE FROM cocatalogo WHERE ccuentacon = ?", {QStringLiteral("1-101") + QChar(0) + QStringLiteral("x")}},
    };
    for (const Case& c : cases) {
        Cursor out;
        EXPECT_FALSE(conn().exec(QString::fromLatin1(c.sql), c.params, &out)) << c.sql;
        EXPECT_EQ(conn().lastError(), valuechecks::nulMessage()) << c.sql;
    }
    {
        Transaction tx(conn());
        auto batch = conn().batchInsert(QStringLiteral("cocatalogo"), {QStringLiteral("ccuentacon"), QStringLiteral("cdescripci")});
        EXPECT_TRUE(batch->add({QStringLiteral("1-103"), QStringLiteral("bien")}));
        EXPECT_FALSE(batch->add({QStringLiteral("1-104"), nul}));
        EXPECT_FALSE(batch->add({QStringLiteral("1-105"), QStringLiteral("después del rechazo")}));
        EXPECT_FALSE(batch->finish());
        EXPECT_EQ(batch->error(), valuechecks::nulMessage());
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A lone surrogate (half of a character, from a paste or an imported file) is stored as
// U+FFFD on both engines, through a statement and through the batch writer alike;
// PostgreSQL used to keep "?" instead.
TEST_P(DbRefusals, LoneSurrogatesAreStoredAsTheReplacementCharacter) {
    const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00)), replacement(QChar::ReplacementCharacter);
    const QString emoji = QString(high) + low;
    struct Case { QString given; QString stored; };
    const Case cases[] = {
        {QStringLiteral("a") + high + QStringLiteral("b"), QStringLiteral("a") + replacement + QStringLiteral("b")},
        {QStringLiteral("a") + low, QStringLiteral("a") + replacement},
        {QString(high), QString(replacement)},
        {QString(low) + high, QString(replacement) + replacement},
        {emoji + high, emoji + replacement},
        {emoji + QStringLiteral("ñ"), emoji + QStringLiteral("ñ")},
    };
    int id = 0;
    for (const Case& c : cases) {
        const QString code = QString::number(++id);
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cdescripci) VALUES (?, ?)"),
                                {code, c.given}))
            << conn().lastError().toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {code}).toString(),
                  c.stored)
            << id;
        // The stored text is found again by what was typed.
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM cocatalogo WHERE cdescripci = ?"), {c.given}).toInt(), 1)
            << id;
        Transaction tx(conn());
        auto batch = conn().batchInsert(QStringLiteral("cocatalogo"), {QStringLiteral("ccuentacon"), QStringLiteral("cdescripci")});
        ASSERT_TRUE(batch->add({QStringLiteral("b") + code, c.given}));
        ASSERT_TRUE(batch->finish()) << batch->error().toStdString();
        ASSERT_TRUE(tx.commit());
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {QStringLiteral("b") + code})
                      .toString(),
                  c.stored)
            << id;
    }
}

// An amount whose computation overflowed is never stored, on either engine.
TEST_P(DbRefusals, OverflowedAmountsAreRefused) {
    const Decimal wrapped = dec("1000000000000000") * dec("1000000000000000");
    ASSERT_TRUE(wrapped.isOverflow());
    EXPECT_FALSE(insertAmount(1, wrapped));
    EXPECT_EQ(conn().lastError(), valuechecks::overflowMessage());
    Transaction tx(conn());
    auto batch = conn().batchInsert(QStringLiteral("cocatalogo"), {QStringLiteral("ccuentacon"), QStringLiteral("nmtodebito")});
    EXPECT_FALSE(batch->add({QStringLiteral("2"), wrapped}));
    EXPECT_FALSE(batch->finish());
    EXPECT_EQ(batch->error(), valuechecks::overflowMessage());
    tx.rollback();
    EXPECT_EQ(rows(), 0);
}

// A column's width in characters, as PostgreSQL counts them: an emoji is one character
// (two UTF-16 units). The layer's check and the engine agree at the edge, and the widths
// follow a change of the table.
TEST_P(DbRefusals, TextWidthsCountWholeCharacters) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString fits = emoji.repeated(150);        // cdescripci VARCHAR(150): 300 UTF-16 units
    const QString wide = fits + QStringLiteral("x");
    const QString table = QStringLiteral("cocatalogo");
    EXPECT_EQ(conn().textWidths(table).value(QStringLiteral("cdescripci")), 150);
    EXPECT_EQ(conn().textWidths(table).value(QStringLiteral("ccuentacon")), 35);
    EXPECT_FALSE(conn().textWidths(table).contains(QStringLiteral("nmtodebito")));
    EXPECT_TRUE(conn().widthProblem(table, {{QStringLiteral("cdescripci"), fits}}).isEmpty());
    EXPECT_EQ(conn().widthProblem(table, {{QStringLiteral("ccuentacon"), QStringLiteral("1")},
                                          {QStringLiteral("cdescripci"), wide}}),
              Connection::widthMessage(QStringLiteral("cdescripci"), 150, 151));
    // The engine keeps the text that fits whole, emoji and all.
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cdescripci) VALUES (?, ?)"),
                            {QStringLiteral("1"), fits}))
        << conn().lastError().toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cdescripci FROM cocatalogo")).toString(), fits);
    // A column added later is checked too.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE cocatalogo ADD COLUMN cnotaprue VARCHAR(5) NOT NULL DEFAULT ''")));
    EXPECT_EQ(conn().textWidths(table).value(QStringLiteral("cnotaprue")), 5);
}

VELNOR_DB_TEST_SUITE(DbRefusals);
