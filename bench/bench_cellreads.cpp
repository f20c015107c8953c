// What a cell costs the layer when it reads rows: one SELECT of N rows (100,000 unless
// --rows says otherwise) of 13 mixed columns (four texts, one of them not ASCII and one
// repeated from row to row, four NUMERIC(18,2), two dates, a stamp and two integers) read
// into a Cursor through Connection::exec, against the engine's C interface reading each
// row straight into a plain struct of the same C++ types (QString, Decimal, QDate,
// QDateTime, qint64). Both contenders' sums of an amount and of an integer are compared.
//
// Usage: bench_cellreads [postgresql://...] [--rows N] [--rounds R] [--only layer|raw]
// (--only for a profiler's run of one contender). No goal: the ratio is printed to follow
// the layer's part of a read.
#include "BenchDb.h"
#include "core/Dates.h"
#include "db/PostgresConnection.h"
#include "db/SqliteConnection.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QElapsedTimer>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using benchdb::check;
using benchdb::die;

// Both readers fetch by position, so the order here is a contract: 0-3 texts, 4-7 amounts, 8 and 9
// dates, 10 the stamp, 11 and 12 the integers. A column moved here must move in readThroughLayer,
// rawSqlite and rawPostgres too. The id only sorts and is not fetched.
const char* kSelect =
    "SELECT code, name, descr, currency, amount1, amount2, amount3, amount4, opened, due, stamped, n1, n2"
    " FROM bench_cells ORDER BY id";

struct RawRow {
    QString code, name, descr, currency;
    Decimal amounts[4];
    QDate opened, due;
    QDateTime stamped;
    qint64 n1 = 0, n2 = 0;
};

// Decimal and qint64 sums carry no floating-point error, so the defaulted comparison can ask for
// exact equality between contenders.
struct Totals {
    Decimal amount;
    qint64 n = 0;
    bool operator==(const Totals&) const = default;
};

// Needs a database without bench_cells, since the CREATE TABLE is unconditional. The rows go in
// under one transaction.
void fill(Connection& c, int rows) {
    check(c.exec(QStringLiteral(
              "CREATE TABLE bench_cells (id INTEGER PRIMARY KEY, code VARCHAR(20), name VARCHAR(60), descr VARCHAR(60),"
              " currency CHAR(3), amount1 NUMERIC(18,2), amount2 NUMERIC(18,2), amount3 NUMERIC(18,2),"
              " amount4 NUMERIC(18,2), opened DATE, due DATE, stamped TIMESTAMP, n1 INTEGER, n2 INTEGER)")),
          c, "create");
    check(c.begin(), c, "begin");
    std::vector<Params> all;
    all.reserve(size_t(rows));
    const QDate base(2024, 1, 1);
    for (int r = 0; r < rows; ++r) {
        // Values stand in the order of the column list given to insertRows below. A Decimal's raw
        // unit is a millionth, so 10000 is one cent and every amount is whole cents. Row r = 2
        // gets code 0000000002, amount1 2 * 12.34 + 0.01 = 24.69, amount2 -0.02 and amount4
        // 1234567890.14. At 100,000 rows n2 peaks at 99,999,000, which a 32-bit INTEGER still
        // holds.
        all.push_back({r + 1, QStringLiteral("%1").arg(r, 10, 10, QLatin1Char('0')),
                       QStringLiteral("Socio Núñez %1").arg(r % 997), QStringLiteral("Aporte mensual de ahorro"),
                       QStringLiteral("CRC"), Decimal::fromRaw(Decimal::Raw(r) * 12340000 + 10000),
                       Decimal::fromRaw(-Decimal::Raw(r % 5000) * 10000), Decimal(r % 300),
                       Decimal::fromRaw(Decimal::Raw(123456789012) * 10000 + r * 10000), base.addDays(r % 730),
                       base.addDays(r % 730 + 30), QDateTime(base.addDays(r % 365), QTime(8, r % 60, r % 60)), r % 97,
                       qint64(r) * 1000});
    }
    QString error;
    if (!c.insertRows(QStringLiteral("bench_cells"),
                      {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("descr"),
                       QStringLiteral("currency"), QStringLiteral("amount1"), QStringLiteral("amount2"),
                       QStringLiteral("amount3"), QStringLiteral("amount4"), QStringLiteral("opened"),
                       QStringLiteral("due"), QStringLiteral("stamped"), QStringLiteral("n1"), QStringLiteral("n2")},
                      all, &error))
        die(error);
    check(c.commit(), c, "commit");
    benchdb::analyzeLoaded(c);
}

// Out of line, so a profiler can count this contender alone (--toggle-collect=*readThroughLayer*).
[[gnu::noinline]] Totals readThroughLayer(Connection& c) {
    // The cursor takes the whole result before the loop starts, as the raw readers fill their
    // vector before totalsOf runs.
    Cursor out;
    // The statement is plain ASCII, so fromLatin1 passes on the same text the raw readers send.
    check(c.exec(QString::fromLatin1(kSelect), {}, &out), c, "layer read");
    Totals t;
    for (const Cursor::Row& row : out.rows()) {
        // Positions 4 and 11 are amount1 and n1, the same two columns totalsOf adds up as
        // amounts[0] and n1.
        t.amount += row[4].toDecimal();
        t.n += row[11].toInt();
    }
    return t;
}

// Runs inside the raw contender's timed part, to match the summing loop in readThroughLayer.
Totals totalsOf(const std::vector<RawRow>& rows) {
    Totals t;
    for (const RawRow& r : rows) {
        t.amount += r.amounts[0];
        t.n += r.n1;
    }
    return t;
}

// An amount of two decimals stored as a double, as the raw reader would take it.
Decimal cents(double v) { return Decimal::fromRaw(Decimal::Raw(std::llround(v * 100)) * 10000); }

// Takes digits at fixed places of YYYY-MM-DD and checks nothing, so the text must be non-null and
// at least ten characters long: "2024-03-05" gives 2024, 3 and 5. The separators are skipped
// unread.
QDate isoDate(const char* s) {
    return QDate((s[0] - '0') * 1000 + (s[1] - '0') * 100 + (s[2] - '0') * 10 + (s[3] - '0'),
                 (s[5] - '0') * 10 + (s[6] - '0'), (s[8] - '0') * 10 + (s[9] - '0'));
}

// A full stamp such as "2024-01-03 08:02:02" has 19 characters; a shorter text is taken as a bare
// date at midnight. Anything after the seconds is ignored, and the character between date and time
// may be a space or a T.
QDateTime isoStamp(const char* s, int n) {
    const QDate d = isoDate(s);
    if (n < 19) return QDateTime(d, QTime(0, 0));
    return QDateTime(d, QTime((s[11] - '0') * 10 + (s[12] - '0'), (s[14] - '0') * 10 + (s[15] - '0'),
                              (s[17] - '0') * 10 + (s[18] - '0')));
}

// The cast is unchecked: the caller must have found that the connection is not PostgreSQL.
Totals rawSqlite(Connection& c) {
    sqlite3* db = static_cast<SqliteConnection&>(c).handle();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr) != SQLITE_OK) die(QString::fromUtf8(sqlite3_errmsg(db)));
    // SQLite does not tell the number of rows beforehand, so nothing is reserved and the vector's
    // regrowth is part of the measured time.
    std::vector<RawRow> rows;
    // SQLite's text pointer lasts only until the next step or finalize; fromUtf8 copies it into
    // the QString, so the rows outlive the statement.
    auto text = [st](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        RawRow& r = rows.emplace_back();
        r.code = text(0);
        r.name = text(1);
        r.descr = text(2);
        r.currency = text(3);
        // The amount passes through a double and cents() rounds it back: 24.69 * 100 may fall a
        // hair off 2469, and llround brings it to 2469 before it is scaled to raw 24690000.
        for (int k = 0; k < 4; ++k) r.amounts[k] = cents(sqlite3_column_double(st, 4 + k));
        r.opened = isoDate(reinterpret_cast<const char*>(sqlite3_column_text(st, 8)));
        r.due = isoDate(reinterpret_cast<const char*>(sqlite3_column_text(st, 9)));
        r.stamped = isoStamp(reinterpret_cast<const char*>(sqlite3_column_text(st, 10)), sqlite3_column_bytes(st, 10));
        r.n1 = sqlite3_column_int64(st, 11);
        r.n2 = sqlite3_column_int64(st, 12);
    }
    sqlite3_finalize(st);
    return totalsOf(rows);
}

// Valid only for a PostgreSQL connection, as the cast is unchecked. PQexec brings the complete
// result to the client as text, hence the parsing of numbers and dates below.
Totals rawPostgres(Connection& c) {
    PGconn* pg = static_cast<PostgresConnection&>(c).handle();
    PGresult* res = PQexec(pg, kSelect);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) die(QString::fromUtf8(PQresultErrorMessage(res)));
    std::vector<RawRow> rows;
    const int n = PQntuples(res);
    rows.reserve(size_t(n));
    auto text = [res](int row, int i) { return QString::fromUtf8(PQgetvalue(res, row, i), PQgetlength(res, row, i)); };
    // from_chars ignores the locale and works from a length. A text that is no number leaves v at
    // 0.
    auto number = [res](int row, int i) {
        double v = 0;
        const char* s = PQgetvalue(res, row, i);
        std::from_chars(s, s + PQgetlength(res, row, i), v);
        return v;
    };
    for (int row = 0; row < n; ++row) {
        RawRow& r = rows.emplace_back();
        r.code = text(row, 0);
        r.name = text(row, 1);
        r.descr = text(row, 2);
        r.currency = text(row, 3);
        for (int k = 0; k < 4; ++k) r.amounts[k] = cents(number(row, 4 + k));
        r.opened = isoDate(PQgetvalue(res, row, 8));
        r.due = isoDate(PQgetvalue(res, row, 9));
        r.stamped = isoStamp(PQgetvalue(res, row, 10), PQgetlength(res, row, 10));
        r.n1 = std::strtoll(PQgetvalue(res, row, 11), nullptr, 10);
        r.n2 = std::strtoll(PQgetvalue(res, row, 12), nullptr, 10);
    }
    // PQgetvalue's pointers lead into the result, so it can be cleared only now that each value
    // has been converted into the rows.
    PQclear(res);
    return totalsOf(rows);
}

}  // namespace

int main(int argc, char** argv) {
    benchdb::g_program = "bench_cellreads";
    dates::pinLocalTimeZone();
    // The variable is only the default; a URI on the command line replaces it.
    QString uri = qEnvironmentVariable("VELNOR_TEST_PG");
    int rows = 100000, rounds = 5;
    QString only;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // An option standing last without its value falls through to the usage message. Rounds are
        // raised to at least 1, so there is always a measured time to report.
        if (a == QLatin1String("--rows") && i + 1 < argc) rows = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--rounds") && i + 1 < argc) rounds = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (a == QLatin1String("--only") && i + 1 < argc) only = QString::fromLocal8Bit(argv[++i]);
        else if (Connection::isPostgresSpec(a)) uri = a;
        else die(QStringLiteral("usage: bench_cellreads [postgresql://...] [--rows N] [--rounds R] [--only layer|raw]"));
    }
    std::printf("%d rows of 13 columns, best of %d rounds\n", rows, rounds);
    benchdb::onBothEngines(uri, [&](const char* engine, const QString& pgUri) {
        if (benchdb::g_statistics == benchdb::Statistics::BeforeLoad) return;  // one plan, one scan: once is enough
        const auto db = benchdb::openDb(pgUri);
        Connection& c = *db->conn;
        fill(c, rows);
        // A start value above any real time, so the first round replaces it. The minimum is kept
        // because other load on the machine can only lengthen a round.
        double bestLayer = 1e300, bestRaw = 1e300;
        Totals ofLayer, ofRaw;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer t;
            if (only != QLatin1String("raw")) {
                t.start();
                ofLayer = readThroughLayer(c);
                bestLayer = std::min(bestLayer, t.nsecsElapsed() / 1e6);
            }
            if (only != QLatin1String("layer")) {
                t.start();
                // The engine test picks the reader whose cast fits the connection.
                ofRaw = c.isPostgres() ? rawPostgres(c) : rawSqlite(c);
                bestRaw = std::min(bestRaw, t.nsecsElapsed() / 1e6);
            }
        }
        // With --only one of the totals was never filled, so the comparison is made only when both
        // contenders ran; the ratio below prints as 0.00 in that case.
        if (only.isEmpty() && !(ofLayer == ofRaw))
            die(QStringLiteral("%1: the layer's totals differ from raw's").arg(QLatin1String(engine)));
        std::printf("%-8s layer %8.1f ms  raw %8.1f ms  ratio %.2fx\n", engine, bestLayer, bestRaw,
                    only.isEmpty() ? bestLayer / bestRaw : 0.0);
        std::fflush(stdout);
    });
    return 0;
}
