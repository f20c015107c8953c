// Every kind of value written through the layer and read back unchanged, on each engine:
// exact amounts (also when SQL sums them), dates, time stamps, hostile texts and NULL.
#include "DbPrinters.h"

#include "TestDb.h"

#include <gtest/gtest.h>

#include <optional>

#include <ctime>
#include <iterator>

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

}  // namespace

class DbValues : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral(
            "CREATE TABLE tdb_valores (id INTEGER PRIMARY KEY, ctexto VARCHAR(200), nmonto NUMERIC(14,2),"
            " ntasa NUMERIC(9,6), nentero BIGINT, ndoble DOUBLE PRECISION, dfecha DATE, dstamp TIMESTAMP)")))
            << conn().lastError().toStdString();
    }
    // Writes one value into `column` of a new row and reads it back.
    Value roundTrip(const QString& column, const Value& v) {
        const int id = ++m_id;
        EXPECT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_valores (id, %1) VALUES (?, ?)").arg(column), {id, v}))
            << conn().lastError().toStdString();
        return conn().scalar(QStringLiteral("SELECT %1 FROM tdb_valores WHERE id = ?").arg(column), {id});
    }
    int m_id = 0;
};

TEST_P(DbValues, TextsComeBackUnchanged) {
    const QString texts[] = {
        QStringLiteral("'; DROP TABLE tdb_valores; --"),
        QStringLiteral("O'Brien \"el\" 'Flaco'"),
        QStringLiteral("SELECT * FROM tdb_valores; DELETE FROM tdb_valores"),
        QStringLiteral("Peñalosa Núñez, ÁÉÍÓÚ ü ç € ¿qué? ¡sí!"),
        QStringLiteral("¿dónde? ? $1 :nombre @p %s"),
        QStringLiteral("tab\there, line\nnext, back\\slash, \\N"),
        QStringLiteral("50% de _todo_"),
        QStringLiteral("  leading blanks kept"),
        QString::fromUtf8("emoji \xF0\x9F\x98\x80 outside the basic plane"),
        QString(150, u'x'),
        QStringLiteral(""),
    };
    for (const QString& t : texts) {
        const Value back = roundTrip(QStringLiteral("ctexto"), t);
        EXPECT_EQ(back.type(), Value::Type::Text) << t.toStdString();
        EXPECT_EQ(back.toString(), t);
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT length(ctexto) FROM tdb_valores WHERE id = ?"), {m_id}).toInt(),
                  t.toUcs4().size())
            << t.toStdString();
    }
    // The table survived the hostile texts.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tdb_valores")).toInt(), qint64(std::size(texts)));
    // Texts are stored without trailing blanks; an empty text is not NULL.
    EXPECT_EQ(roundTrip(QStringLiteral("ctexto"), QStringLiteral("abc   ")).toString(), QStringLiteral("abc"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT length(ctexto) FROM tdb_valores WHERE id = ?"), {m_id}).toInt(), 3);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tdb_valores WHERE ctexto = ''")).toInt(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tdb_valores WHERE ctexto = ?"), {QStringLiteral("O'Brien \"el\" 'Flaco'")}).toInt(), 1);
}

TEST_P(DbValues, AmountsAreExactAndRoundedToTheColumnScale) {
    struct Case { const char* column; const char* written; const char* read; };
    const Case cases[] = {
        {"nmonto", "0.10", "0.10"},
        {"nmonto", "-73010.28", "-73010.28"},
        {"nmonto", "999999999999.99", "999999999999.99"},
        {"nmonto", "0", "0"},
        {"nmonto", "-0.01", "-0.01"},
        {"nmonto", "1234.5", "1234.50"},
        {"nmonto", "99", "99"},
        // More decimals than the column keeps: half away from zero on both engines.
        {"nmonto", "2.345", "2.35"},
        {"nmonto", "-2.345", "-2.35"},
        {"nmonto", "0.005", "0.01"},
        {"nmonto", "2.344", "2.34"},
        {"ntasa", "1.95583", "1.95583"},
        {"ntasa", "0.000001", "0.000001"},
        {"ntasa", "-999.999999", "-999.999999"},
    };
    for (const auto& c : cases) {
        const Value back = roundTrip(QString::fromLatin1(c.column), dec(c.written));
        EXPECT_EQ(back.type(), Value::Type::Decimal) << c.written;
        EXPECT_EQ(back.toDecimal(), dec(c.read)) << c.column << " " << c.written;
    }
    // Amounts bound as text or integer reach the column as the same amount.
    EXPECT_EQ(roundTrip(QStringLiteral("nmonto"), 12).toDecimal(), Decimal(12));
    // A bound amount finds the row it wrote.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tdb_valores WHERE nmonto = ?"), {dec("-73010.28")}).toInt(), 1);
}

TEST_P(DbValues, NumbersDatesAndStamps) {
    for (qint64 n : {qint64(0), qint64(-5), qint64(9007199254740993LL), std::numeric_limits<qint64>::max()}) {
        const Value back = roundTrip(QStringLiteral("nentero"), n);
        EXPECT_EQ(back.type(), Value::Type::Integer);
        EXPECT_EQ(back.toInt(), n);
    }
    for (double d : {0.1, -1e-3, 6.02214076e23}) {
        const Value back = roundTrip(QStringLiteral("ndoble"), d);
        EXPECT_EQ(back.type(), Value::Type::Double);
        EXPECT_DOUBLE_EQ(back.toDouble(), d);
    }
    for (const QDate& d : {QDate(2026, 12, 27), QDate(1900, 1, 1), QDate(2024, 2, 29), QDate(9999, 12, 31), QDate(1, 1, 1)}) {
        const Value back = roundTrip(QStringLiteral("dfecha"), d);
        EXPECT_EQ(back.type(), Value::Type::Date);
        EXPECT_EQ(back.toDate(), d);
    }
    const QDate day(2026, 12, 27);
    for (const QDateTime& t : {QDateTime(day, QTime(14, 5, 9)), QDateTime(day, QTime(14, 5, 9, 123)),
                               QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59, 999)),
                               QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QDateTime(day, QTime(0, 0, 0, 1))}) {
        const Value back = roundTrip(QStringLiteral("dstamp"), t);
        EXPECT_EQ(back.type(), Value::Type::DateTime);
        EXPECT_EQ(back.toDateTime(), t);
    }
    // A day bound into a time stamp column is 00:00 of that day.
    EXPECT_EQ(roundTrip(QStringLiteral("dstamp"), day).toDateTime(), QDateTime(day, QTime(0, 0)));
}

// The layer writes a bound day's text itself: every day around the calendar's turns (the
// first and last years, February of leap and common centuries, year ends) reaches the
// engine as that day, read back by the engine's own text of it and by the layer; a day
// outside the years 1 to 9999 is refused on both engines.
TEST_P(DbValues, BoundDaysReachTheEngineAsTheirDay) {
    std::vector<QDate> days;
    for (const QDate& from : {QDate(1, 1, 1), QDate(1599, 12, 1), QDate(1700, 2, 1), QDate(1899, 12, 20),
                              QDate(1900, 2, 1), QDate(1969, 12, 25), QDate(1999, 12, 1), QDate(2000, 2, 1),
                              QDate(2024, 2, 1), QDate(2100, 2, 1), QDate(2400, 2, 1), QDate(9999, 11, 1)})
        for (QDate d = from; d.isValid() && d <= from.addDays(70) && d.year() <= 9999; d = d.addDays(1)) days.push_back(d);
    std::vector<Params> rows;
    for (const QDate& d : days) rows.push_back({qint64(rows.size() + 1), d});
    QString error;
    ASSERT_TRUE(conn().insertRows(QStringLiteral("tdb_valores"), {"id", "dfecha"}, rows, &error)) << error.toStdString();
    // One row through exec as well: the statement's own binding.
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_valores (id, dfecha) VALUES (?, ?)"),
                            {qint64(days.size() + 1), QDate(1600, 2, 29)}))
        << conn().lastError().toStdString();
    days.push_back(QDate(1600, 2, 29));
    Cursor back;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT id, CAST(dfecha AS VARCHAR(10)), dfecha FROM tdb_valores ORDER BY id"), {},
                            &back))
        << conn().lastError().toStdString();
    ASSERT_EQ(back.rowCount(), int(days.size()));
    for (int r = 0; r < back.rowCount(); ++r) {
        const QDate& d = days[size_t(r)];
        EXPECT_EQ(back.value(r, 1).toString(), d.toString(Qt::ISODate)) << d.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(back.value(r, 2).toDate(), d) << d.toString(Qt::ISODate).toStdString();
    }
    for (const QDate& outside : {QDate(10000, 1, 1), QDate(-1, 12, 31)}) {
        EXPECT_FALSE(conn().exec(QStringLiteral("INSERT INTO tdb_valores (id, dfecha) VALUES (?, ?)"), {100000, outside}))
            << outside.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tdb_valores WHERE id = 100000")).toInt(), 0);
    }
}

// Texts and a day bound before a text longer than any the connection bound yet, and after
// it, come back as bound: the texts bound first are not left behind in the room the long
// one outgrew.
TEST_P(DbValues, ValuesAroundAnOutgrowingTextComeBackAsBound) {
    const QString first = QStringLiteral("primero ñ"), last = QStringLiteral("último €");
    const QDate day(2026, 12, 27);
    for (int length : {20000, 90000}) {
        const QString longer(length, u'é');
        Cursor r;
        ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ?, ?, ?, ?"), {first, day, longer, last}, &r))
            << conn().lastError().toStdString();
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_EQ(r.value(0, 0).toString(), first);
        EXPECT_EQ(r.value(0, 1).toDate(), day);
        EXPECT_EQ(r.value(0, 2).toString(), longer);
        EXPECT_EQ(r.value(0, 3).toString(), last);
    }
}

// Texts are written for the engine four plain characters at a time where they can be: a
// character of two, three or four bytes at every place of a group of four, and a pair of
// halves across two groups, come back as bound.
TEST_P(DbValues, TextsComeBackWhereverTheirWideCharactersFall) {
    const QString wide[] = {QStringLiteral("ñ"), QStringLiteral("€"), QStringLiteral("\U0001F600")};
    for (const QString& w : wide) {
        for (int at = 0; at <= 9; ++at) {
            const QString text = QStringLiteral("abcdefghi").insert(at, w);
            Cursor r;
            ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ?, ?"), {text, text + text}, &r)) << conn().lastError().toStdString();
            EXPECT_EQ(r.value(0, 0).toString(), text) << at;
            EXPECT_EQ(r.value(0, 1).toString(), text + text) << at;
        }
    }
}

TEST_P(DbValues, NullInEveryColumn) {
    const QStringList columns{"ctexto", "nmonto", "ntasa", "nentero", "ndoble", "dfecha", "dstamp"};
    for (const QString& c : columns) {
        for (const Value& null : {Value(), Value(QDate()), Value(QDateTime())}) {
            EXPECT_TRUE(null.isNull());
            EXPECT_TRUE(roundTrip(c, null).isNull()) << c.toStdString();
        }
    }
    Cursor all;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT * FROM tdb_valores WHERE id = 1"), {}, &all));
    ASSERT_EQ(all.rowCount(), 1);
    for (const QString& c : columns) EXPECT_TRUE(all.value(c).isNull()) << c.toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tdb_valores WHERE ctexto IS NOT NULL OR nmonto IS NOT NULL"
                                           " OR dfecha IS NOT NULL OR dstamp IS NOT NULL")).toInt(), 0);
}

// A cell the same as one of the last rows' in its column takes that row's value; one that
// only looks alike (an empty text after a null, a null after an empty text, the same
// digits in another column) is read for itself, and so is a text seen again after many
// others. A number's text longer than the usual is read as exactly as a short one.
TEST_P(DbValues, CellsLikeThePreviousRowsAreReadForThemselves) {
    struct Row {
        Value text, amount, rate;
    };
    const Row rows[] = {
        {Value(QString()), dec("1.50"), dec("1.5")},
        {Value(), dec("1.50"), dec("1.5")},
        {Value(QString()), Value(), dec("1.5")},
        {Value(QString()), dec("1.50"), Value()},
        {Value(), Value(), Value()},
        {Value(), dec("-0.01"), dec("0.000001")},
        {Value(QStringLiteral("A")), dec("1.50"), dec("1.5")},
        {Value(QStringLiteral("B")), dec("2.50"), dec("1.5")},
        {Value(QStringLiteral("A")), dec("1.50"), Value()},
        {Value(QString()), Value(), dec("1.5")},
        {Value(QStringLiteral("B")), dec("2.50"), dec("1.5")},
        {Value(QStringLiteral("C")), dec("3"), dec("2")},
        {Value(QStringLiteral("D")), dec("4"), dec("3")},
        {Value(QStringLiteral("E")), dec("5"), dec("4")},
        {Value(QStringLiteral("F")), dec("6"), dec("5")},
        {Value(QStringLiteral("A")), dec("1.50"), dec("1.5")},
        {Value(), Value(), Value()},
    };
    int id = 0;
    for (const Row& r : rows) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_valores (id, ctexto, nmonto, ntasa) VALUES (?, ?, ?, ?)"),
                                {++id, r.text, r.amount, r.rate}))
            << conn().lastError().toStdString();
    }
    Cursor read;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ctexto, nmonto, ntasa, 0.0000005000000000000000000000000000000000000000000"
                                           "00000000000000000001 AS nlargo FROM tdb_valores ORDER BY id"),
                            {}, &read))
        << conn().lastError().toStdString();
    ASSERT_EQ(read.rowCount(), int(std::size(rows)));
    for (int i = 0; i < read.rowCount(); ++i) {
        SCOPED_TRACE(i + 1);
        const Row& r = rows[i];
        EXPECT_EQ(read.value(i, 0).isNull(), r.text.isNull());
        EXPECT_EQ(read.value(i, 0).isText(), !r.text.isNull());
        EXPECT_EQ(read.value(i, 0).toString(), r.text.toString());
        EXPECT_EQ(read.value(i, 1).isNull(), r.amount.isNull());
        EXPECT_EQ(read.value(i, 1).toDecimal(), r.amount.toDecimal());
        EXPECT_EQ(read.value(i, 2).isNull(), r.rate.isNull());
        EXPECT_EQ(read.value(i, 2).toDecimal(), r.rate.toDecimal());
        // Rounded to six decimals, half away from zero, on both engines.
        EXPECT_EQ(read.value(i, 3).toDecimal(), dec("0.000001"));
    }
}

// SQLite keeps amounts as doubles; a plain double sum of many of them drifts into the cents.
TEST_P(DbValues, SumsOfAmountsReadBackExactly) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_valores (id, nmonto) VALUES (1, ?), (2, ?)"),
                            {dec("0.10"), dec("0.20")}));
    Value sum = conn().scalar(QStringLiteral("SELECT SUM(nmonto) FROM tdb_valores"));
    EXPECT_EQ(sum.type(), Value::Type::Decimal);
    EXPECT_EQ(sum.toDecimal(), dec("0.30"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT SUM(nmonto) - 0.30 FROM tdb_valores")).toDecimal(), Decimal());
    EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT SUM(nmonto) FROM tdb_valores WHERE id < 0")).isNull());

    // Twenty thousand amounts up to a hundred million, of both signs.
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM tdb_valores")));
    Decimal expected, positives;
    {
        Transaction tx(conn());
        auto batch = conn().batchInsert(QStringLiteral("tdb_valores"), {QStringLiteral("id"), QStringLiteral("nmonto")});
        unsigned long long seed = 7;
        for (int i = 1; i <= 20000; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            Decimal amount = Decimal::fromRaw(Decimal::Raw((seed >> 20) % 10000000000ULL) * 10000);  // up to 99,999,999.99
            if (i % 3 == 0) amount = -amount;
            expected += amount;
            if (amount > Decimal()) positives += amount;
            ASSERT_TRUE(batch->add({i, amount})) << batch->error().toStdString();
        }
        ASSERT_TRUE(batch->finish()) << batch->error().toStdString();
        ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    }
    Cursor c;
    ASSERT_TRUE(conn().exec(QStringLiteral(
        "SELECT SUM(nmonto), SUM(CASE WHEN nmonto > 0 THEN nmonto ELSE 0 END), SUM(nmonto) - SUM(nmonto),"
        " SUM(id) FROM tdb_valores"), {}, &c));
    EXPECT_EQ(c.value(0, 0).toDecimal(), expected);
    EXPECT_EQ(c.value(0, 1).toDecimal(), positives);
    EXPECT_EQ(c.value(0, 2).toDecimal(), Decimal());
    EXPECT_EQ(c.value(0, 3).toInt(), 20000LL * 20001 / 2);
    // Running sums over a window (each row and the one before it) are exact too.
    Cursor w;
    ASSERT_TRUE(conn().exec(QStringLiteral(
        "SELECT id, nmonto, SUM(nmonto) OVER (ORDER BY id ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) AS par"
        " FROM tdb_valores ORDER BY id LIMIT 50"), {}, &w));
    ASSERT_EQ(w.rowCount(), 50);
    for (int r = 1; r < w.rowCount(); ++r)
        EXPECT_EQ(w.value(r, QStringLiteral("par")).toDecimal(),
                  w.value(r, QStringLiteral("nmonto")).toDecimal() + w.value(r - 1, QStringLiteral("nmonto")).toDecimal());
}

namespace {

// Sets the process's time zone (TZ) for a block and restores it afterwards.
class ZoneForBlock {
public:
    explicit ZoneForBlock(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneForBlock() {
        if (m_had) qputenv("TZ", m_old);
        else qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

}  // namespace

// Stamps that repeat down a result and across its columns are read as the local date-time
// built for each cell alone, also at a zone's changes (a skipped and a repeated hour), and
// a change of zone between two statements, or two transactions, is seen by the second.
TEST_P(DbValues, RepeatedStampsReadAsEachCellAlone) {
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE tdb_valores ADD COLUMN dotro TIMESTAMP")))
        << conn().lastError().toStdString();
    const char* texts[] = {"2026-03-08 02:30:00", "2026-11-01 01:30:00", "2026-12-27 00:00:00", "2026-12-27 14:05:09.123"};
    const int n = int(std::size(texts));
    for (int i = 0; i < 3 * n; ++i)
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_valores (id, dstamp, dotro) VALUES (?, '%1', '%2')")
                                    .arg(QLatin1String(texts[i % n]), QLatin1String(texts[(i + 1) % n])),
                                {i + 1}))
            << conn().lastError().toStdString();
    auto built = [](const char* text) {
        const QString t = QString::fromLatin1(text);
        return QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime::fromString(t.mid(11), Qt::ISODateWithMs));
    };
    auto expectEachCellAlone = [&](const char* zone) {
        Cursor r;
        ASSERT_TRUE(conn().exec(QStringLiteral("SELECT dstamp, dotro FROM tdb_valores ORDER BY id"), {}, &r));
        ASSERT_EQ(r.rowCount(), 3 * n);
        for (int i = 0; i < 3 * n; ++i)
            for (int col = 0; col < 2; ++col) {
                const QDateTime expected = built(texts[(i + col) % n]), got = r.value(i, col).toDateTime();
                EXPECT_EQ(got.isValid(), expected.isValid()) << zone << ' ' << i << ' ' << col;
                EXPECT_EQ(got, expected) << zone << ' ' << texts[(i + col) % n];
                if (!expected.isValid()) continue;  // the skipped hour: no local date-time either way
                EXPECT_EQ(got.time(), expected.time()) << zone << ' ' << texts[(i + col) % n];
                EXPECT_EQ(got.offsetFromUtc(), expected.offsetFromUtc()) << zone << ' ' << texts[(i + col) % n];
            }
    };
    // Each zone's reads alone, then inside a transaction each (twice: a transaction's later
    // statements take the stamps its earlier ones read), the next transaction in another zone.
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside transactions" : "outside a transaction");
        for (const char* zone : {"UTC", "America/New_York", "UTC"}) {
            ZoneForBlock inZone(zone);
            std::optional<Transaction> tx;
            if (inTransaction) tx.emplace(conn());
            expectEachCellAlone(zone);
            if (inTransaction) expectEachCellAlone(zone);
            if (tx) ASSERT_TRUE(tx->commit()) << conn().lastError().toStdString();
        }
    }
}

// The dialect promise: a bound day compared with a time stamp column means 00:00 of that day.
TEST_P(DbValues, DaysComparedWithStampsMeanMidnight) {
    const QDate day(2026, 12, 27), next(2026, 12, 28);
    const Params stamps{QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(14, 5, 9)), QDateTime(next, QTime(0, 0)),
                        day /* a day bound into the stamp column */};
    for (size_t i = 0; i < stamps.size(); ++i)
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_valores (id, dstamp, dfecha) VALUES (?, ?, ?)"),
                                {int(i + 1), stamps[i], day}));
    struct Case { const char* op; Value bound; int count; };
    const Case cases[] = {
        {"=", day, 2},  {">", day, 2},  {">=", day, 4},  {"<", next, 3},  {"<=", next, 4},  {"<>", day, 2},
        {"=", QDateTime(day, QTime(0, 0)), 2}, {">", QDateTime(day, QTime(0, 0)), 2},
        {"<=", QDateTime(day, QTime(14, 5, 9)), 3}, {"<", QDateTime(day, QTime(14, 5, 9, 1)), 3},
    };
    for (const auto& c : cases) {
        const QString sql = QStringLiteral("SELECT count(*) FROM tdb_valores WHERE dstamp %1 ?").arg(QLatin1String(c.op));
        EXPECT_EQ(conn().scalar(sql, {c.bound}).toInt(), c.count) << c.op << ' ' << testing::PrintToString(c.bound);
    }
    // One instant, one value: the two midnights group together, and order is time order.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(DISTINCT dstamp) FROM tdb_valores")).toInt(), 3);
    Cursor ordered;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT dstamp FROM tdb_valores ORDER BY dstamp DESC, id"), {}, &ordered));
    ASSERT_EQ(ordered.rowCount(), 4);
    EXPECT_EQ(ordered.value(0, 0).toDateTime(), QDateTime(next, QTime(0, 0)));
    EXPECT_EQ(ordered.value(1, 0).toDateTime(), QDateTime(day, QTime(14, 5, 9)));
    EXPECT_EQ(ordered.value(3, 0).toDateTime(), QDateTime(day, QTime(0, 0)));
    // A DATE column compared with a midnight stamp.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tdb_valores WHERE dfecha = ?"),
                            {QDateTime(day, QTime(0, 0))}).toInt(), 4);
}

// rowsAffected is what an UPDATE that names the state it expects relies on.
TEST_P(DbValues, RowsAffected) {
    Connection& c = conn();
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO tdb_valores (id, ctexto) VALUES (?, ?)"), {1, "T"}));
    EXPECT_EQ(c.rowsAffected(), 1);
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO tdb_valores (id, ctexto) VALUES (2, 'T'), (3, 'T'), (4, 'P')")));
    EXPECT_EQ(c.rowsAffected(), 3);
    ASSERT_TRUE(c.exec(QStringLiteral("UPDATE tdb_valores SET ctexto = 'A' WHERE ctexto = ?"), {"T"}));
    EXPECT_EQ(c.rowsAffected(), 3);
    // The same change again finds nothing left in the expected state.
    ASSERT_TRUE(c.exec(QStringLiteral("UPDATE tdb_valores SET ctexto = 'A' WHERE ctexto = ?"), {"T"}));
    EXPECT_EQ(c.rowsAffected(), 0);
    ASSERT_TRUE(c.exec(QStringLiteral("UPDATE tdb_valores SET ctexto = 'X' WHERE ctexto = 'A'")));
    EXPECT_EQ(c.rowsAffected(), 3);
    // A query, DDL or a failure reports no rows, whatever came before.
    Cursor rows;
    ASSERT_TRUE(c.exec(QStringLiteral("SELECT * FROM tdb_valores"), {}, &rows));
    EXPECT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(c.rowsAffected(), 0);
    ASSERT_TRUE(c.exec(QStringLiteral("UPDATE tdb_valores SET ctexto = 'Y'")));
    ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE tdb_otra (id INTEGER)")));
    EXPECT_EQ(c.rowsAffected(), 0);
    ASSERT_TRUE(c.exec(QStringLiteral("UPDATE tdb_valores SET ctexto = 'Z'")));
    EXPECT_FALSE(c.exec(QStringLiteral("INSERT INTO tdb_valores (id) VALUES (1)")));
    EXPECT_EQ(c.rowsAffected(), 0);
    ASSERT_TRUE(c.exec(QStringLiteral("DELETE FROM tdb_valores WHERE id > ?"), {2}));
    EXPECT_EQ(c.rowsAffected(), 2);
    // An insert that yields to a row already there changes nothing.
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO tdb_valores (id, ctexto) VALUES (?, ?) ON CONFLICT DO NOTHING"), {1, "N"}));
    EXPECT_EQ(c.rowsAffected(), 0);
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO tdb_valores (id, ctexto) VALUES (?, ?) ON CONFLICT DO NOTHING"), {7, "N"}));
    EXPECT_EQ(c.rowsAffected(), 1);
    // RETURNING gives the row and counts it.
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO tdb_valores (id, ctexto) VALUES (?, ?) RETURNING id"), {9, "R"}, &rows));
    EXPECT_EQ(c.rowsAffected(), 1);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(QStringLiteral("id")).toInt(), 9);
}

VELNOR_DB_TEST_SUITE(DbValues);

// A text read as a day: ISO days (blanks around them), day-first dates and stamps give
// their day; what names no day (a 30th of February, a word, a year 0) gives none. Each the
// day of the text as a date-time, in every zone.
TEST(ValueText, ReadAsADay) {
    const struct {
        const char* text;
        QDate day;
    } cases[] = {
        {"2026-12-27", QDate(2026, 12, 27)},   {" 2026-12-27  ", QDate(2026, 12, 27)},
        {"2026-03-08", QDate(2026, 3, 8)},     {"2026-09-06", QDate(2026, 9, 6)},
        {"27/12/2026", QDate(2026, 12, 27)},
        {"2026-12-27 14:05:09", QDate(2026, 12, 27)}, {"2026-12-27T14:05:09.123", QDate(2026, 12, 27)},
        {"2026-02-30", QDate()},               {"0000-01-01", QDate()},
        {"2026-1-27", QDate()},                {"ayer", QDate()},
        {"", QDate()},
    };
    for (const char* zone : {"UTC", "America/New_York", "America/Santiago"}) {
        ZoneForBlock inZone(zone);
        for (const auto& c : cases) {
            const Value v{QString::fromLatin1(c.text)};
            EXPECT_EQ(v.toDate(), c.day) << zone << " '" << c.text << "'";
            EXPECT_EQ(v.toDate(), v.toDateTime().date()) << zone << " '" << c.text << "'";
        }
    }
}
