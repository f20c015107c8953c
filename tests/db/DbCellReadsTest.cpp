// The cells of a read as the layer turns them into values: amounts straight from the
// engine's double or text, days from their ISO text, and rows of mixed columns (texts
// beyond ASCII, empty texts, NULLs) read alike on both engines.
#include "DbPrinters.h"

#include "TestDb.h"
#include "db/TextForms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

}  // namespace

class DbCellReads : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral(
            "CREATE TABLE tdb_celdas (id INTEGER PRIMARY KEY, nmonto NUMERIC(18,2), ntasa NUMERIC(18,6),"
            " nentero NUMERIC(18,0), ctexto VARCHAR(60), dfecha DATE, dstamp TIMESTAMP, nnumero INTEGER)")))
            << conn().lastError().toStdString();
    }
};

// Amounts of every scale read back as the column keeps them: within the range where the
// SQLite double is read without its text, at its bounds and beyond them (large amounts
// without exponent), negative ones, and amounts with more decimals than the column's,
// rounded half away from zero as PostgreSQL rounds them.
TEST_P(DbCellReads, AmountsComeBackAsTheColumnKeepsThem) {
    struct Case {
        const char* column;
        const char* written;
        const char* read;
    };
    const Case cases[] = {
        {"nmonto", "0.01", "0.01"},
        {"nmonto", "-0.01", "-0.01"},
        {"nmonto", "-73010.28", "-73010.28"},
        {"nmonto", "1234.5", "1234.50"},
        {"nmonto", "70368744177663.99", "70368744177663.99"},    // just below 2^46
        {"nmonto", "70368744177664.50", "70368744177664.50"},    // above it
        {"nmonto", "-70368744177663.99", "-70368744177663.99"},
        {"nmonto", "-70368744177664.25", "-70368744177664.25"},
        {"nmonto", "999999999999.99", "999999999999.99"},
        {"nmonto", "2.675", "2.68"},      // its double lies below 2.675: read from its shortest text
        {"nmonto", "-2.675", "-2.68"},
        {"nmonto", "0.125", "0.13"},
        {"nmonto", "0.005", "0.01"},
        {"nmonto", "1.004999", "1.00"},
        {"ntasa", "0.000001", "0.000001"},
        {"ntasa", "-0.000001", "-0.000001"},
        {"ntasa", "8589934591.999999", "8589934591.999999"},   // just below 2^33
        {"ntasa", "8589934592.25", "8589934592.25"},           // above it
        {"ntasa", "1.95583", "1.95583"},
        {"nentero", "4503599627370495", "4503599627370495"},   // 2^52 - 1
        {"nentero", "-42", "-42"},
        {"nentero", "2.5", "3"},
        {"nentero", "-2.5", "-3"},
    };
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        // As a literal, so SQLite keeps the double of the text and PostgreSQL the exact
        // amount, whatever the layer would bind.
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_celdas (id, %1) VALUES (?, %2)")
                                    .arg(QLatin1String(c.column), QLatin1String(c.written)),
                                {id}))
            << conn().lastError().toStdString();
        const Value back = conn().scalar(QStringLiteral("SELECT %1 FROM tdb_celdas WHERE id = ?").arg(QLatin1String(c.column)), {id});
        EXPECT_EQ(back.type(), Value::Type::Decimal) << c.column << " " << c.written;
        EXPECT_EQ(back.toDecimal(), dec(c.read)) << c.column << " " << c.written;
    }
}

// Amounts bound by the layer (a double on SQLite, a numeric text on PostgreSQL) read back
// rounded to each column's scale, in a read of many rows: amounts of six decimals below
// 10^9 and of cents up to 10^13, of both signs.
TEST_P(DbCellReads, ManyBoundAmountsReadBackRounded) {
    std::vector<Decimal> amounts;
    unsigned long long seed = 11;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const bool cents = i % 3 == 0;
        const int digits = 1 + int((seed >> 8) % (cents ? 19 : 15));
        Decimal::Raw limit = 1;
        for (int d = 0; d < digits; ++d) limit *= 10;
        Decimal a = Decimal::fromRaw(Decimal::Raw(seed >> 11) % limit);
        if (cents) a = a.truncated(2);
        amounts.push_back(i % 2 ? -a : a);
    }
    {
        Transaction tx(conn());
        auto batch = conn().batchInsert(QStringLiteral("tdb_celdas"), {QStringLiteral("id"), QStringLiteral("nmonto"), QStringLiteral("ntasa")});
        for (size_t i = 0; i < amounts.size(); ++i) {
            // NUMERIC(18,6) holds below 10^12.
            const Decimal rate = amounts[i].abs() < Decimal(1000000000000LL) ? amounts[i] : Decimal();
            ASSERT_TRUE(batch->add({int(i), amounts[i], rate})) << batch->error().toStdString();
        }
        ASSERT_TRUE(batch->finish()) << batch->error().toStdString();
        ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    }
    Cursor c;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT id, nmonto, ntasa FROM tdb_celdas ORDER BY id"), {}, &c));
    ASSERT_EQ(c.rowCount(), int(amounts.size()));
    for (int r = 0; r < c.rowCount(); ++r) {
        const Decimal a = amounts[size_t(r)];
        const Decimal rate = a.abs() < Decimal(1000000000000LL) ? a : Decimal();
        ASSERT_EQ(c.value(r, 1).toDecimal(), a.rounded(2)) << a.toPlainString().toStdString();
        ASSERT_EQ(c.value(r, 2).toDecimal(), rate) << a.toPlainString().toStdString();
    }
}

// A row of every kind of cell, and the same row again, then one of NULLs: each cell as it
// was written (a text beyond ASCII byte for byte, an empty text not NULL), in both rows.
TEST_P(DbCellReads, MixedRowsReadCellForCell) {
    const QString name = QString::fromUtf8("Peñalosa Núñez \xE2\x82\xAC \xF0\x9F\x98\x80");
    const QDate day(2024, 2, 29);
    const QDateTime stamp(QDate(2026, 12, 31), QTime(23, 59, 59, 999));
    for (int id : {1, 2})
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_celdas VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                {id, dec("-1234.56"), dec("0.000123"), Decimal(7), name, day, stamp, -9}))
            << conn().lastError().toStdString();
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_celdas (id, ctexto) VALUES (3, '')")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_celdas (id) VALUES (4)")));
    Cursor c;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM tdb_celdas ORDER BY id"), {}, &c));
    ASSERT_EQ(c.rowCount(), 4);
    for (int r : {0, 1}) {
        EXPECT_EQ(c.value(r, QStringLiteral("nmonto")).toDecimal(), dec("-1234.56"));
        EXPECT_EQ(c.value(r, QStringLiteral("ntasa")).toDecimal(), dec("0.000123"));
        EXPECT_EQ(c.value(r, QStringLiteral("nentero")).toDecimal(), Decimal(7));
        EXPECT_EQ(c.value(r, QStringLiteral("ctexto")).toString().toUtf8(), name.toUtf8());
        EXPECT_EQ(c.value(r, QStringLiteral("dfecha")).type(), Value::Type::Date);
        EXPECT_EQ(c.value(r, QStringLiteral("dfecha")).toDate(), day);
        EXPECT_EQ(c.value(r, QStringLiteral("dstamp")).type(), Value::Type::DateTime);
        EXPECT_EQ(c.value(r, QStringLiteral("dstamp")).toDateTime(), stamp);
        EXPECT_EQ(c.value(r, QStringLiteral("nnumero")).type(), Value::Type::Integer);
        EXPECT_EQ(c.value(r, QStringLiteral("nnumero")).toInt(), -9);
    }
    EXPECT_EQ(c.value(2, QStringLiteral("ctexto")).type(), Value::Type::Text);
    EXPECT_TRUE(c.value(2, QStringLiteral("ctexto")).toString().isEmpty());
    for (int col = 1; col < c.columnCount(); ++col) EXPECT_TRUE(c.value(3, col).isNull()) << col;
}

// Columns without a declared type (expressions) whose cells change kind from row to row
// and from cell to cell (SQLite keeps a double, an integer, a text or NULL in any of
// them): each cell read as its own value, whatever the cell before it held.
TEST_P(DbCellReads, ExpressionCellsReadAsEachHolds) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_celdas (id, nmonto, ctexto, nnumero) VALUES (1, ?, 'R1', 5)"),
                            {dec("-1234.56")}));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_celdas (id, ctexto) VALUES (2, 'R1')")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_celdas (id, nmonto, nnumero) VALUES (3, 7, -2)")));
    Cursor c;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT coalesce(t.ctexto, '') AS xtexto, coalesce(t.nmonto, 0) AS xmonto,"
                                           " t.nnumero + 1 AS xnumero, coalesce(t.ctexto, 'X') AS xotro FROM tdb_celdas t"
                                           " ORDER BY t.id"),
                            {}, &c))
        << conn().lastError().toStdString();
    struct Row {
        const char* text;
        const char* amount;
        std::optional<qint64> number;
        const char* other;
    };
    const Row rows[] = {{"R1", "-1234.56", 6, "R1"}, {"R1", "0", std::nullopt, "R1"}, {"", "7", -1, "X"}};
    ASSERT_EQ(c.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        const Row& want = rows[r];
        EXPECT_EQ(c.value(r, 0).type(), Value::Type::Text) << r;
        EXPECT_EQ(c.value(r, 0).toString(), QLatin1String(want.text)) << r;
        EXPECT_TRUE(c.value(r, 1).isNumeric()) << r;
        EXPECT_EQ(c.value(r, 1).toDecimal(), dec(want.amount)) << r;
        EXPECT_EQ(c.value(r, 2).isNull(), !want.number) << r;
        if (want.number) {
            EXPECT_EQ(c.value(r, 2).toInt(), *want.number) << r;
        }
        EXPECT_EQ(c.value(r, 3).toString(), QLatin1String(want.other)) << r;
    }
}

VELNOR_DB_TEST_SUITE(DbCellReads);

// An amount's text read from its bytes gives what Decimal::fromString gives for the same
// text: the plain forms read directly, every other form (an exponent, separators, blanks,
// rounding past six decimals, text that is no amount) as the parser reads it.
TEST(CellText, AmountsReadFromTheirBytes) {
    const struct {
        const char* text;
        const char* amount;
    } cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"-0.00", "0"},
        {"12", "12"},
        {"-1234.56", "-1234.56"},
        {"0.000001", "0.000001"},
        {"007.50", "7.5"},
        {"999999999999.999999", "999999999999.999999"},   // the most in 64 bits
        {"-1000000000000.5", "-1000000000000.5"},         // the fewest beyond
        {"123456789012345678901234567890", "123456789012345678901234567890"},   // 30 digits
        {"-123456789012345678901234567890.999999", "-123456789012345678901234567890.999999"},
        {"1234567890123456789012345678901", "0"},   // beyond the bound
        {"1.0000005", "1.000001"},
        {"-1.0000005", "-1.000001"},
        {"1.23e3", "1230"},
        {"5.55e-17", "0"},
        {"1,234.50", "1234.5"},
        {" 3.5 ", "3.5"},
        {".5", "0.5"},
        {"5.", "5"},
        {"+7", "7"},
        {"", "0"},
        {"-", "0"},
        {".", "0"},
        {"12a", "0"},
        {"1.2.3", "0"},
    };
    for (const auto& c : cases) {
        const int n = int(std::strlen(c.text));
        EXPECT_EQ(textforms::readDecimal(c.text, n), dec(c.amount)) << "'" << c.text << "'";
        EXPECT_EQ(textforms::readDecimal(c.text, n), Decimal::fromString(QString::fromLatin1(c.text))) << "'" << c.text << "'";
    }
    // Only the bytes given count: the text need not end there.
    EXPECT_EQ(textforms::readDecimal("12.345678", 5), dec("12.34"));
    // Bytes beyond ASCII are read as the UTF-8 they are: a no-break space is a blank.
    const QByteArray spaced = QByteArray("\xC2\xA0") + "42.10" + QByteArray("\xC2\xA0");
    EXPECT_EQ(textforms::readDecimal(spaced.constData(), int(spaced.size())), Decimal::fromString(QString::fromUtf8(spaced)));
    EXPECT_EQ(textforms::readDecimal("4\xC3\xB1", 3), Decimal());
}

// An amount written as the text a statement is sent (a bound value, an array's element):
// the plain form, trailing zeros of the fraction dropped, no "-0", on either side of the
// mantissa's 64 bits (about 18.4 million million at six decimals).
TEST(TextFormsTest, AmountsWrittenInTheirPlainForm) {
    const char* const cases[] = {"0", "1", "-1", "0.5", "-0.000001", "12345.67", "18446744073709.551615",
                                 "18446744073709.551616", "-18446744073709.551616", "999999999999999999.999999",
                                 "123456789012345678901234567890.999999", "-123456789012345678901234567890"};
    for (const char* text : cases) {
        const Decimal d = Decimal::fromString(QString::fromLatin1(text));
        char buf[textforms::kDecimalSize + 1];
        const int n = textforms::putDecimal(buf, d);
        EXPECT_EQ(QString::fromLatin1(buf, n), d.toPlainString()) << text;
        EXPECT_EQ(textforms::readDecimal(buf, n), d) << text;
    }
    char buf[textforms::kDecimalSize + 1];
    EXPECT_EQ(QString::fromLatin1(buf, textforms::putDecimal(buf, Decimal::fromString(u"-0.0000001"))), "0");
}

// A text cell's bytes as the QString the UTF-8 decoder makes of them: ASCII of every length
// around the eight bytes looked at together, a character beyond ASCII at either end or in
// the middle, bytes that are no UTF-8, an empty text.
TEST(CellText, TextsReadFromTheirBytes) {
    std::vector<QByteArray> texts = {QByteArray(), QByteArray("\xC3\xB1"), QByteArray("Peñalosa Núñez"),
                                     QByteArray("abcdefg\xC3\xB1"), QByteArray("\xC3\xB1" "abcdefgh"),
                                     QByteArray("abcdefgh\xFFijk"), QByteArray("\xE2\x82"), QByteArray("tab\there\n")};
    for (int n = 1; n <= 17; ++n) texts.push_back(QByteArray(n, 'x'));
    for (const QByteArray& t : texts) {
        const QString read = textforms::readText(t.constData(), t.size());
        EXPECT_EQ(read, QString::fromUtf8(t)) << t.toHex().constData();
        EXPECT_EQ(read.toUtf8(), QString::fromUtf8(t).toUtf8()) << t.toHex().constData();
    }
}

// A day's ISO text read as the calendar's day: every day of the years around the
// calendar's turns as QDate names it, and texts that name no day as none.
TEST(CellText, DaysReadFromTheirBytes) {
    for (const int year : {1, 2, 4, 100, 1582, 1600, 1899, 1900, 1999, 2000, 2024, 2100, 2400, 9999}) {
        for (QDate d(year, 1, 1); d.isValid() && d.year() == year; d = d.addDays(1)) {
            const QByteArray text = d.toString(Qt::ISODate).toLatin1();
            ASSERT_EQ(textforms::readIsoDate(text.constData(), int(text.size())), d) << text.constData();
        }
    }
    for (const char* text : {"0000-01-01", "2023-02-29", "1900-02-29", "2024-13-01", "2024-00-10", "2024-01-00",
                             "2024-04-31", "2024-1-01", "2024/01/01", "ayer", "", "2024-01-3x"}) {
        EXPECT_FALSE(textforms::readIsoDate(text, int(std::strlen(text))).isValid()) << text;
    }
    // The day at the start of a longer text (a stamp's).
    EXPECT_EQ(textforms::readIsoDate("2024-02-29 10:00:00", 19), QDate(2024, 2, 29));
}
