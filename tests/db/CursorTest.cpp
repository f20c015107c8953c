// Cursor: the in-memory result set screens work on (no database involved).
#include "DbPrinters.h"

#include "db/Cursor.h"
#include "db/DataSession.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// Members with employer, amount and cut-off, in the order the tests expect them loaded.
Cursor members() {
    Cursor c({QStringLiteral("CIDASOCIAD"), QStringLiteral("cInstuAsoc"), QStringLiteral("nmonto"),
              QStringLiteral("dfechacort")});
    c.append({"0003", "02", dec("10.00"), QDate(2026, 1, 15)});
    c.append({"0001", "01", dec("0.10"), QDate(2026, 2, 15)});
    c.append({"0002", "02", dec("0.20"), QDate(2026, 1, 15)});
    c.append({"0004", "01", dec("-5.50"), QDate()});
    return c;
}

// Every row as its values' texts joined.
QStringList rowTexts(const Cursor& c) {
    QStringList rows;
    for (const Cursor::Row& row : c.rows()) {
        QStringList cells;
        for (const Value& v : row) cells << v.toString();
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList column(const Cursor& c, const QString& name) {
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, name).toString();
    return out;
}

}  // namespace

TEST(Cursor, ColumnsAreLowerCaseAndFoundIgnoringCase) {
    Cursor c = members();
    EXPECT_EQ(c.columns(), (QStringList{"cidasociad", "cinstuasoc", "nmonto", "dfechacort"}));
    EXPECT_EQ(c.columnIndex(QStringLiteral("CIDASOCIAD")), 0);
    EXPECT_EQ(c.columnIndex(QStringLiteral("CInstuAsoc")), 1);
    EXPECT_EQ(c.columnIndex(QStringLiteral("nmonto")), 2);
    EXPECT_EQ(c.columnIndex(QStringLiteral("missing")), -1);
    EXPECT_EQ(c.value(0, QStringLiteral("NMONTO")), Value(dec("10")));
    // Added columns take the initial value in every row; a name already there is kept.
    c.addColumn(QStringLiteral("CSTATUSPLA"), QStringLiteral("T"));
    EXPECT_EQ(column(c, QStringLiteral("cstatuspla")), (QStringList{"T", "T", "T", "T"}));
    c.addColumn(QStringLiteral("nMonto"), 0);
    EXPECT_EQ(c.columnCount(), 5);
    EXPECT_EQ(c.value(0, QStringLiteral("nmonto")), Value(dec("10")));
    // Two columns of one name (a join): the name finds the first.
    Cursor joined({QStringLiteral("id"), QStringLiteral("ID")});
    joined.append({1, 2});
    EXPECT_EQ(joined.value(0, QStringLiteral("id")), Value(1));
}

TEST(Cursor, CurrentRowAtTheEnds) {
    Cursor empty({QStringLiteral("a")});
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.currentRow(), -1);
    EXPECT_FALSE(empty.first());
    EXPECT_FALSE(empty.last());
    EXPECT_FALSE(empty.next());
    EXPECT_TRUE(empty.value(QStringLiteral("a")).isNull());

    Cursor c = members();
    EXPECT_EQ(c.currentRow(), 3);  // the last appended row is current
    ASSERT_TRUE(c.first());
    EXPECT_EQ(c.value(QStringLiteral("cidasociad")).toString(), QStringLiteral("0003"));
    EXPECT_FALSE(c.previous());  // before the start
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.currentRow(), -1);
    EXPECT_TRUE(c.value(QStringLiteral("cidasociad")).isNull());
    EXPECT_TRUE(c.next());  // back to the first row
    EXPECT_EQ(c.currentRow(), 0);
    ASSERT_TRUE(c.last());
    EXPECT_EQ(c.currentRow(), 3);
    EXPECT_FALSE(c.next());  // past the end
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.currentRow(), -1);
    EXPECT_FALSE(c.next());
    EXPECT_FALSE(c.replace(QStringLiteral("nmonto"), 1));
    EXPECT_TRUE(c.previous());  // back to the last row
    EXPECT_EQ(c.currentRow(), 3);
    EXPECT_FALSE(c.goTo(4));
    EXPECT_EQ(c.currentRow(), -1);
    EXPECT_TRUE(c.goTo(2));
    EXPECT_EQ(c.currentRow(), 2);
    // Out-of-range reads give null rather than a fault.
    EXPECT_TRUE(c.value(9, 0).isNull());
    EXPECT_TRUE(c.value(0, 9).isNull());
    EXPECT_TRUE(c.value(-1, QStringLiteral("nmonto")).isNull());
}

TEST(Cursor, Locate) {
    Cursor c = members();
    // Texts compare without trailing blanks; numbers across integer and amount.
    EXPECT_TRUE(c.locate(QStringLiteral("cidasociad"), QStringLiteral("0002   ")));
    EXPECT_EQ(c.currentRow(), 2);
    EXPECT_TRUE(c.locate(QStringLiteral("NMONTO"), 10));
    EXPECT_EQ(c.currentRow(), 0);
    EXPECT_TRUE(c.locate(QStringLiteral("nmonto"), -5.5));
    EXPECT_EQ(c.currentRow(), 3);
    EXPECT_TRUE(c.locate(QStringLiteral("dfechacort"), QDateTime(QDate(2026, 2, 15), QTime(0, 0))));
    EXPECT_EQ(c.currentRow(), 1);
    // The first match from the start, whatever the current row.
    EXPECT_TRUE(c.locate(QStringLiteral("cinstuasoc"), "02"));
    EXPECT_EQ(c.currentRow(), 0);
    EXPECT_TRUE(c.locate([](const Cursor& cur, int r) { return cur.value(r, QStringLiteral("nmonto")).toDecimal().isNegative(); }));
    EXPECT_EQ(c.value(QStringLiteral("cidasociad")).toString(), QStringLiteral("0004"));
    // No match: the cursor is at the end, and stays there.
    EXPECT_FALSE(c.locate(QStringLiteral("cidasociad"), "9999"));
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.currentRow(), -1);
    EXPECT_FALSE(c.next());
    EXPECT_FALSE(c.locate(QStringLiteral("missing"), "0001"));
}

TEST(Cursor, ScanReplaceAppendRemove) {
    Cursor c = members();
    QStringList seen;
    c.scan([&](Cursor& cur, int r) {
        EXPECT_EQ(cur.currentRow(), r);
        seen << cur.value(QStringLiteral("cidasociad")).toString();
        cur.replace(QStringLiteral("nmonto"), cur.value(QStringLiteral("nmonto")).toDecimal() * 2);
    });
    EXPECT_EQ(seen, (QStringList{"0003", "0001", "0002", "0004"}));
    EXPECT_EQ(column(c, QStringLiteral("nmonto")), (QStringList{"20", "0.2", "0.4", "-11"}));
    EXPECT_FALSE(c.replace(QStringLiteral("missing"), 1));
    EXPECT_FALSE(c.replace(7, QStringLiteral("nmonto"), 1));
    EXPECT_TRUE(c.replace(0, QStringLiteral("CIDASOCIAD"), "0009"));
    EXPECT_EQ(c.value(0, QStringLiteral("cidasociad")).toString(), QStringLiteral("0009"));

    const int r = c.appendNamed({{QStringLiteral("CIDASOCIAD"), "0005"}, {QStringLiteral("nmonto"), dec("1.25")},
                                 {QStringLiteral("unknown"), "x"}});
    EXPECT_EQ(r, 4);
    EXPECT_EQ(c.currentRow(), 4);
    EXPECT_EQ(c.value(QStringLiteral("nmonto")), Value(dec("1.25")));
    EXPECT_TRUE(c.value(QStringLiteral("cinstuasoc")).isNull());
    // A short row is completed with nulls, a long one cut to the columns.
    c.append({"0006"});
    EXPECT_EQ(c.row(5).size(), 4u);
    c.append({"0007", "01", 1, QDate(2026, 1, 1), "extra"});
    EXPECT_EQ(c.row(6).size(), 4u);

    // Removing a row makes the next one current; removing the last, the one before.
    c.goTo(1);
    c.remove();
    EXPECT_EQ(c.rowCount(), 6);
    EXPECT_EQ(c.value(QStringLiteral("cidasociad")).toString(), QStringLiteral("0002"));
    c.remove(c.rowCount() - 1);
    EXPECT_EQ(c.value(QStringLiteral("cidasociad")).toString(), QStringLiteral("0006"));
    c.remove(99);  // no such row: nothing happens
    EXPECT_EQ(c.rowCount(), 5);
    Cursor one({QStringLiteral("a")});
    one.append({1});
    one.remove();
    EXPECT_TRUE(one.isEmpty());
    EXPECT_EQ(one.currentRow(), -1);
    one.remove();  // on an empty cursor
    EXPECT_TRUE(one.isEmpty());
}

TEST(Cursor, SumAndCount) {
    const Cursor c = members();
    EXPECT_EQ(c.sum(QStringLiteral("nmonto")), dec("4.80"));
    EXPECT_EQ(c.sum(QStringLiteral("NMONTO"), [](const Cursor& cur, int r) {
        return cur.value(r, QStringLiteral("nmonto")).toDecimal() < Decimal(1) &&
               cur.value(r, QStringLiteral("nmonto")).toDecimal() > Decimal();
    }), dec("0.30"));
    EXPECT_EQ(c.sum(QStringLiteral("nmonto"), [](const Cursor& cur, int r) {
        return cur.value(r, QStringLiteral("cinstuasoc")).toString() == QLatin1String("01");
    }), dec("-5.40"));
    EXPECT_EQ(c.sum(QStringLiteral("missing")), Decimal());
    EXPECT_EQ(c.count([](const Cursor& cur, int r) { return cur.value(r, QStringLiteral("dfechacort")).isNull(); }), 1);
    // Pennies add up exactly.
    Cursor pennies({QStringLiteral("n")});
    for (int i = 0; i < 1000; ++i) pennies.append({dec("0.01")});
    EXPECT_EQ(pennies.sum(QStringLiteral("n")), Decimal(10));
}

TEST(Cursor, SortsByTwoColumnsStably) {
    Cursor c = members();
    c.append({"0005", "01", dec("0.10"), QDate(2026, 3, 1)});
    c.sort({QStringLiteral("CINSTUASOC"), QStringLiteral("nmonto")});
    EXPECT_EQ(c.currentRow(), 0);
    // Employer 01 first, by amount within; equal keys keep their order (0001 before 0005).
    EXPECT_EQ(column(c, QStringLiteral("cidasociad")), (QStringList{"0004", "0001", "0005", "0002", "0003"}));
    c.sort({QStringLiteral("cinstuasoc"), QStringLiteral("nmonto")}, false);
    EXPECT_EQ(column(c, QStringLiteral("cidasociad")), (QStringList{"0003", "0002", "0001", "0005", "0004"}));
    // Dates, with the null date first.
    c.sort({QStringLiteral("dfechacort"), QStringLiteral("cidasociad")});
    EXPECT_EQ(column(c, QStringLiteral("cidasociad")), (QStringList{"0004", "0002", "0003", "0001", "0005"}));
    // Unknown columns are ignored.
    c.sort({QStringLiteral("missing"), QStringLiteral("cidasociad")});
    EXPECT_EQ(column(c, QStringLiteral("cidasociad")), (QStringList{"0001", "0002", "0003", "0004", "0005"}));
}

// The sort reads its keys once (texts of few values as ranks, days and stamps as numbers,
// a column of mixed types as values): on every kind of column it must order the rows as a
// stable sort with compare() does, both ways, nulls and trailing blanks included. The tie
// columns (the third on) are compared on their values while the order is only checked,
// on their keys once rows are sorted: "block" and "within" come in order but for the
// last block, so the first blocks are checked on values and the last sorted on keys.
TEST(Cursor, SortOnReadKeysOrdersAsCompare) {
    // "run" holds each code for three rows in a row, the rows sharing one text as a read's
    // repeated cells do.
    const QStringList columns{"code", "stamp", "amount", "mixed", "seq", "run", "pair", "block", "within"};
    Cursor c(columns);
    const Value codes[] = {Value("B"), Value("A  "), Value(), Value("B  "), Value("C"), Value("A")};
    for (int i = 0; i < 240; ++i) {
        const QDate day(2026, 1, 1 + i % 5);
        const Value stamp = i % 11 == 0 ? Value() : i % 3 == 0 ? Value(day) : Value(QDateTime(day, QTime(i % 4, 30)));
        const Value amount = i % 4 == 0 ? Value(i % 7) : i % 4 == 1 ? Value(dec("2.50")) : i % 4 == 2 ? Value(1.5) : Value();
        const Value mixed = i % 2 == 0 ? Value(QString::number(i % 9)) : Value(i % 9);
        const Value block = QStringLiteral("B%1").arg(i / 40), within = i / 40 == 5 ? (239 - i) / 4 : i / 4;
        c.append({codes[(i * 7) % 6], stamp, amount, mixed, i, codes[(i / 3) % 6], (239 - i) / 2, block, within});
    }
    const std::vector<QStringList> orders{{"code"}, {"code", "stamp"}, {"stamp", "amount"}, {"amount", "code"},
                                          {"mixed", "code"}, {"seq"}, {"code", "stamp", "amount"},
                                          {"stamp", "code", "mixed"}, {"code", "mixed", "seq"}, {"run", "stamp"},
                                          {"run", "code", "seq"}, {"pair", "code", "stamp"},
                                          {"code", "pair", "mixed"}, {"code", "run", "mixed", "amount"},
                                          {"block", "within", "seq"}, {"block", "within", "code", "stamp"}};
    for (const QStringList& order : orders) {
        for (const bool ascending : {true, false})
        for (const bool ownRows : {true, false}) {
            std::vector<Cursor::Row> expected = c.rows();
            std::vector<int> keys;
            for (const QString& name : order) keys.push_back(c.columnIndex(name));
            std::stable_sort(expected.begin(), expected.end(), [&](const Cursor::Row& x, const Cursor::Row& y) {
                for (int k : keys) {
                    const int cmp = Cursor::compare(x[size_t(k)], y[size_t(k)]);
                    if (cmp != 0) return ascending ? cmp < 0 : cmp > 0;
                }
                return false;
            });
            // Rows shared with `c` are copied into the order, rows of its own moved.
            Cursor sorted = c;
            if (ownRows) sorted.replace(0, QStringLiteral("seq"), sorted.value(0, QStringLiteral("seq")));
            sorted.sort(order, ascending);
            QStringList got, want;
            for (int r = 0; r < sorted.rowCount(); ++r) {
                got << sorted.value(r, QStringLiteral("seq")).toString();
                want << expected[size_t(r)][4].toString();
            }
            EXPECT_EQ(got, want) << qPrintable(order.join(u',')) << (ascending ? " ascending" : " descending");
        }
    }
}

TEST(Cursor, Filtered) {
    const Cursor c = members();
    const Cursor f = c.filtered([](const Cursor& cur, int r) {
        return cur.value(r, QStringLiteral("cinstuasoc")).toString() == QLatin1String("02");
    });
    EXPECT_EQ(f.columns(), c.columns());
    EXPECT_EQ(column(f, QStringLiteral("cidasociad")), (QStringList{"0003", "0002"}));
    EXPECT_EQ(f.currentRow(), 0);
    EXPECT_EQ(c.rowCount(), 4);
    const Cursor none = c.filtered([](const Cursor&, int) { return false; });
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.currentRow(), -1);
    EXPECT_EQ(none.columnCount(), 4);
}

// A copy shares the rows until either side changes them: every change below, made on
// the copy or on the original, leaves the other as it was.
TEST(Cursor, ACopyIsChangedWithoutTheOriginal) {
    struct Case {
        const char* change;
        std::function<void(Cursor&)> apply;
    };
    const Case cases[] = {
        {"replace", [](Cursor& c) { c.replace(1, QStringLiteral("nmonto"), dec("7.00")); }},
        {"row written", [](Cursor& c) { c.row(2)[0] = Value("0009"); }},
        {"append", [](Cursor& c) { c.append({"0005", "03", dec("1.00"), QDate(2026, 3, 1)}); }},
        {"remove", [](Cursor& c) { c.remove(0); }},
        {"sort", [](Cursor& c) { c.sort({QStringLiteral("cidasociad")}); }},
        {"add a column", [](Cursor& c) { c.addColumn(QStringLiteral("cnota"), Value("x")); }},
        {"clear", [](Cursor& c) { c.clear(); }},
    };
    const QStringList before = rowTexts(members());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        for (const bool onCopy : {true, false}) {
            Cursor original = members();
            Cursor copy = original;
            k.apply(onCopy ? copy : original);
            EXPECT_EQ(rowTexts(onCopy ? original : copy), before);
            EXPECT_NE(rowTexts(onCopy ? copy : original), before);
            EXPECT_EQ((onCopy ? original : copy).columnCount(), 4);
        }
    }
    EXPECT_TRUE(Cursor().rows().empty());
}

// A row handed out for writing may be written after the cursor is copied: that copy has
// rows of its own, so the write reaches the original only. Once the rows are replaced as a
// whole (here by a sort) no reference into them is left, and copies share again.
TEST(Cursor, ARowLentForWritingIsNotShared) {
    Cursor original = members();
    EXPECT_EQ(&Cursor(original).rows(), &original.rows()) << "a copy shares the rows read";
    Cursor::Row& lent = original.row(1);
    const Cursor copy = original;
    lent[0] = Value("0009");
    EXPECT_EQ(copy.value(1, 0).toString(), "0001");
    EXPECT_EQ(original.value(1, 0).toString(), "0009");
    EXPECT_NE(&copy.rows(), &original.rows());
    original.sort({QStringLiteral("cidasociad")});
    EXPECT_EQ(&Cursor(original).rows(), &original.rows());
}

TEST(Cursor, CompareAcrossTypes) {
    struct Case { Value a, b; int expected; };
    const Case cases[] = {
        {Value(10), Value(dec("10.00")), 0},
        {Value(0.5), Value(dec("0.5")), 0},
        {Value(dec("0.10")), Value(dec("0.2")), -1},
        {Value(dec("-1")), Value(-2), 1},
        {Value("abc  "), Value("abc"), 0},
        {Value("abc"), Value("abd"), -1},
        {Value(QDate(2026, 1, 1)), Value(QDateTime(QDate(2026, 1, 1), QTime(0, 0))), 0},
        {Value(QDate(2026, 1, 1)), Value(QDateTime(QDate(2026, 1, 1), QTime(8, 0))), -1},
        {Value(QDate(2026, 1, 2)), Value(QDate(2026, 1, 1)), 1},
        {Value(QDate(2025, 12, 31)), Value(QDate(2025, 12, 31)), 0},
        {Value(QDateTime(QDate(2026, 1, 1), QTime(8, 0))), Value(QDateTime(QDate(2026, 1, 1), QTime(9, 0))), -1},
        {Value(QDateTime(QDate(2026, 1, 1), QTime(23, 0))), Value(QDateTime(QDate(2026, 1, 2), QTime(1, 0))), -1},
        {Value(QDateTime(QDate(2026, 1, 1), QTime(8, 0))), Value(QDateTime(QDate(2026, 1, 1), QTime(8, 0))), 0},
        {Value(), Value(), 0},
        {Value(), Value(0), -1},
        {Value(""), Value(), 1},
    };
    auto sign = [](int x) { return (x > 0) - (x < 0); };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(Cursor::compare(c.a, c.b)), c.expected) << testing::PrintToString(c.a) << " vs " << testing::PrintToString(c.b);
        EXPECT_EQ(sign(Cursor::compare(c.b, c.a)), -c.expected) << testing::PrintToString(c.b) << " vs " << testing::PrintToString(c.a);
    }
}

TEST(DataSession, CursorsByNameIgnoringCase) {
    DataSession s;
    Cursor& a = s.cursor(QStringLiteral("curSocios"));
    a.reset({QStringLiteral("x")});
    a.append({1});
    EXPECT_EQ(&s.cursor(QStringLiteral("CURSOCIOS")), &a);
    EXPECT_TRUE(s.has(QStringLiteral("cursocios")));
    EXPECT_EQ(s.names(), QStringList{QStringLiteral("cursocios")});
    s.setCurrent(QStringLiteral("curSocios"));
    EXPECT_EQ(s.currentName(), QStringLiteral("cursocios"));
    s.close(QStringLiteral("CurSocios"));
    EXPECT_FALSE(s.has(QStringLiteral("cursocios")));
    EXPECT_TRUE(s.cursor(QStringLiteral("cursocios")).isEmpty());  // a new, empty cursor
    s.closeAll();
    EXPECT_TRUE(s.names().isEmpty());
}
