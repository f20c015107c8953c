// Amounts held to their column's NUMERIC(p,s) alike on both engines. The writers' check
// (Connection::widthProblem) refuses an amount that does not fit once rounded to the
// column's scale, with one message naming the field on both engines, where PostgreSQL
// used to answer with its own overflow text and SQLite to store the amount. On SQLite
// the exact range follows the column's scale (15 significant digits); what fits is stored
// and read back exactly.
#include "DbPrinters.h"

#include "TestDb.h"

#include "db/ValueChecks.h"
#include "schema/ColumnUpgrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// One unit of the last of `scale` decimals.
Decimal unitOf(int scale) {
    Decimal::Raw raw = 1;
    for (int i = scale; i < Decimal::kScale; ++i) raw *= 10;
    return Decimal::fromRaw(raw);
}

}  // namespace

class DbAmountWidths : public DbTest {
protected:
    QStringList tables() {
        Cursor c;
        const QString sql =
            isPg() ? QStringLiteral("SELECT table_name FROM information_schema.tables"
                                    " WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY 1")
                   : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY 1");
        EXPECT_TRUE(conn().exec(sql, {}, &c)) << conn().lastError().toStdString();
        QStringList names;
        for (int r = 0; r < c.rowCount(); ++r) names << c.value(r, 0).toString().toLower();
        return names;
    }
};

// Every amount column of the schema, at the largest amount it keeps and one step beyond
// (a unit of its last decimal, or half a unit, which rounds up as both engines store it),
// positive and negative: kept, or refused with the same message on both engines. Each
// amount kept is stored in a row of the table's defaults and read back exactly.
TEST_P(DbAmountWidths, EveryAmountColumnKeepsItsWidth) {
    std::set<QString> stored;
    for (const QString& table : tables()) {
        const auto widths = conn().numericWidths(table);
        if (widths.isEmpty()) continue;
        Transaction tx(conn());
        // A row of the table's defaults to store the amounts in, when the table takes one.
        const bool row = conn().execTolerant(QStringLiteral("DELETE FROM %1").arg(table)) &&
                         conn().execTolerant(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
            const QString& column = it.key();
            const int p = it->precision, s = it->scale;
            SCOPED_TRACE(QStringLiteral("%1.%2 NUMERIC(%3,%4)").arg(table, column).arg(p).arg(s).toStdString());
            const Decimal limit = valuechecks::columnAmountLimit(p, s);
            const Decimal unit = unitOf(s);
            const Decimal half = Decimal::fromRaw(unit.raw() / 2);
            const Decimal kept = isPg() ? limit : std::min(limit, valuechecks::sqliteAmountLimit(s));
            const QString wide = valuechecks::columnAmountMessage(column, p, s, limit + unit);
            struct Case { Decimal amount; QString message; };
            std::vector<Case> cases = {
                {kept, {}},
                {-kept, {}},
                {unit, {}},
                {limit + unit, wide},
                {-(limit + unit), valuechecks::columnAmountMessage(column, p, s, -(limit + unit))},
            };
            if (s < Decimal::kScale) {
                cases.push_back({limit + half, wide});
                cases.push_back({kept + half - Decimal::fromRaw(1), {}});
            }
            if (kept < limit)   // SQLite, a column wider than 15 digits
                cases.push_back({kept + unit, valuechecks::sqliteColumnAmountMessage(column, s)});
            for (const Case& c : cases) {
                const QString amount = c.amount.toPlainString();
                EXPECT_EQ(conn().widthProblem(table, {{column, c.amount}}), c.message) << amount.toStdString();
                // A text that reads as the amount is held to the same width.
                EXPECT_EQ(conn().widthProblem(table, {{column, amount}}), c.message) << amount.toStdString();
                if (!row || !c.message.isEmpty()) continue;
                // Written at the column's scale, as the writers bind amounts.
                ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column), {c.amount.rounded(s)}))
                    << amount.toStdString() << ": " << conn().lastError().toStdString();
                EXPECT_EQ(conn().scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table)).toDecimal(),
                          c.amount.rounded(s))
                    << amount.toStdString();
            }
            if (row) stored.insert(table + u'.' + column);
        }
        tx.rollback();
    }
    // The ledger's and the banks' amount columns narrower than NUMERIC(18,2) among them.
    for (const char* column : {"baencadocu.nmontomovi"})
        EXPECT_TRUE(stored.count(QString::fromLatin1(column))) << column;
}

// The message names the field and shows its largest amount and the amount as it would be
// stored, the same on both engines.
TEST_P(DbAmountWidths, TheMessageNamesTheField) {
    EXPECT_EQ(conn().widthProblem(QStringLiteral("baencadocu"),
                                  {{QStringLiteral("ccodibanca"), QStringLiteral("0001")},
                                   {QStringLiteral("nmontomovi"), Decimal::fromString(u"999999999999.995")}}),
              QStringLiteral("El campo nmontomovi admite a lo sumo 999,999,999,999.99 y el valor es 1,000,000,000,000.00."));
}

// SQLite's range check follows the column's scale: a table laid down when every amount
// column had the two-decimal range gets its six-decimal column's range at the next start,
// rows kept; 999,999,999.999999 is then the largest rate kept, and read back exactly,
// where a larger one computed in SQL is refused with the message naming the column
// instead of coming back a digit off.
TEST_P(DbAmountWidths, SqliteRangeFollowsTheScale) {
    if (isPg()) GTEST_SKIP() << "PostgreSQL keeps the whole NUMERIC range";
    const QString old = QStringLiteral("CHECK (abs(%1) < 10000000000000)");
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE zztasas (ccodigo VARCHAR(3) PRIMARY KEY, ntasa NUMERIC(18,6) %1,"
                                           " nmonto NUMERIC(18,2) %2)")
                                .arg(old.arg(QStringLiteral("ntasa")), old.arg(QStringLiteral("nmonto")))));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO zztasas VALUES ('001', ?, ?)"),
                            {Decimal::fromString(u"12.345678"), Decimal::fromString(u"9999999999999.99")}));
    QString error;
    ASSERT_TRUE(schema::ensureAmountChecks(conn(), &error)) << error.toStdString();
    const QString sql = conn().scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'zztasas'")).toString();
    EXPECT_TRUE(sql.contains(QStringLiteral("ntasa NUMERIC(18,6) CHECK (abs(ntasa) < 1000000000)"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("nmonto NUMERIC(18,2) CHECK (abs(nmonto) < 10000000000000)"))) << sql.toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ntasa FROM zztasas")).toDecimal(), Decimal::fromString(u"12.345678"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmonto FROM zztasas")).toDecimal(), Decimal::fromString(u"9999999999999.99"));

    const Decimal largest = Decimal::fromString(u"999999999.999999");
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE zztasas SET ntasa = ?"), {largest})) << conn().lastError().toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ntasa FROM zztasas")).toDecimal(), largest);
    EXPECT_FALSE(conn().exec(QStringLiteral("UPDATE zztasas SET ntasa = ntasa + ?"), {Decimal::fromString(u"0.000001")}));
    EXPECT_EQ(conn().lastError(), valuechecks::sqliteColumnAmountMessage(QStringLiteral("ntasa"), 6));
    EXPECT_EQ(conn().lastError(),
              QStringLiteral("El monto de ntasa excede el máximo que la base de datos SQLite guarda con exactitud "
                             "(999,999,999.999999)."));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ntasa FROM zztasas")).toDecimal(), largest);
    // The writers' check answers the same before anything is sent.
    EXPECT_EQ(conn().widthProblem(QStringLiteral("zztasas"), {{QStringLiteral("ntasa"), largest + Decimal::fromString(u"0.000001")}}),
              valuechecks::sqliteColumnAmountMessage(QStringLiteral("ntasa"), 6));
    // A second start changes nothing.
    ASSERT_TRUE(schema::ensureAmountChecks(conn(), &error)) << error.toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'zztasas'")).toString(), sql);
}

VELNOR_DB_TEST_SUITE(DbAmountWidths);
