// The rows read beside a head read: each becomes a line of the head row with the same key,
// in the rows' order, carrying the head row's line and its own columns.
#include "formas/statements/sections/PerLineRows.h"

#include <gtest/gtest.h>

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

Cursor cursor(const QStringList& columns, const std::vector<Cursor::Row>& rows) {
    Cursor c(columns);
    for (const Cursor::Row& r : rows) c.append(r);
    return c;
}

StatementLine baseLine(const QString& instance) {
    StatementLine base;
    base.operacion = instance;
    base.descripci = s("instance");
    base.monto_inter = Decimal(-1);
    return base;
}

// Two instances of one member, the second without rows of its own, and a row of an
// instance the head read does not hold; the last row's line takes the base itself.
TEST(PerLineRows, EachHeadRowGetsItsOwnRowsOverItsLine) {
    const Cursor head = cursor({s("cmiembro"), s("xnumero")}, {{s("A1"), s("1")}, {s("A1"), s("2")}});
    const Cursor rows = cursor({s("cmiembro"), s("xnumero"), s("recibo"), s("monto_inter")},
                               {{s("A1"), s("1"), s("R1"), Value(Decimal(10))},
                                {s("A1"), s("9"), s("R9"), Value(Decimal(90))},
                                {s("A1"), s("1"), s("R2"), Value()},
                                {s("A1"), s("1"), s("R4"), Value(Decimal(40))}});
    const PerLineRows expand(head, rows, true, {"cmiembro", "xnumero"});

    std::vector<StatementLine> first(1);   // a line already there stays first
    StatementLine base = baseLine(s("1"));
    ASSERT_TRUE(expand.linesOf(0, base, first));
    ASSERT_EQ(first.size(), 4u);
    EXPECT_TRUE(first[0].operacion.isEmpty());
    const std::vector<std::pair<const char*, Decimal>> expected{{"R1", Decimal(10)}, {"R2", Decimal()}, {"R4", Decimal(40)}};
    for (size_t k = 0; k < expected.size(); ++k) {
        const StatementLine& l = first[k + 1];
        EXPECT_EQ(l.operacion, s("1")) << k;
        EXPECT_EQ(l.descripci, s("instance")) << k << ": the head row's line on every one, the last included";
        EXPECT_EQ(l.recibo, s(expected[k].first)) << k;
        EXPECT_EQ(l.monto_inter, expected[k].second) << k << ": a null value sets the column's empty value";
    }

    std::vector<StatementLine> second;
    StatementLine kept = baseLine(s("2"));
    EXPECT_FALSE(expand.linesOf(1, kept, second));
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(kept.descripci, s("instance")) << "a head row without rows leaves its line as it was";

    const PerLineRows off(head, rows, false, {"cmiembro", "xnumero"});
    std::vector<StatementLine> none;
    StatementLine untouched = baseLine(s("1"));
    EXPECT_FALSE(off.linesOf(0, untouched, none));
    EXPECT_TRUE(none.empty());
}

// The keys match as their texts without trailing blanks, whatever kind of value either
// read gives (a number against its digits).
TEST(PerLineRows, KeysMatchAsTextsWithoutTrailingBlanks) {
    const std::vector<std::pair<Value, Value>> cases = {
        {Value(s("7  ")), Value(s("7"))},
        {Value(s("7")), Value(s("7 "))},
        {Value(qint64(7)), Value(s("7"))},
        {Value(s("7")), Value(qint64(7))},
    };
    for (const auto& [headKey, rowKey] : cases) {
        const Cursor head = cursor({s("cmiembro"), s("xnumero")}, {{s("A1"), headKey}});
        const Cursor rows = cursor({s("cmiembro"), s("xnumero"), s("recibo")}, {{s("A1 "), rowKey, s("R1")}});
        const PerLineRows expand(head, rows, true, {"cmiembro", "xnumero"});
        std::vector<StatementLine> into;
        StatementLine base = baseLine(s("7"));
        ASSERT_TRUE(expand.linesOf(0, base, into)) << headKey.toString().toStdString() << " / " << rowKey.toString().toStdString();
        ASSERT_EQ(into.size(), 1u);
        EXPECT_EQ(into[0].recibo, s("R1"));
    }
    const Cursor head = cursor({s("cmiembro"), s("xnumero")}, {{s("A1"), Value(s(" 7"))}});
    const Cursor rows = cursor({s("cmiembro"), s("xnumero"), s("recibo")}, {{s("A1"), Value(s("7")), s("R1")}});
    std::vector<StatementLine> none;
    StatementLine base = baseLine(s("7"));
    EXPECT_FALSE(PerLineRows(head, rows, true, {"cmiembro", "xnumero"}).linesOf(0, base, none)) << "leading blanks count";
}

}  // namespace
