// A member's lines merged and ordered: the order's keys against the record's own
// three-way compare of each column (texts without trailing blanks, nulls first, local
// stamps by day and time, the newest first where the format asks), ties kept as they
// came, and the merge done among the order's ties giving what merging first gives.
#include "formas/statements/sections/LineOrdering.h"
#include "formas/statements/gathering/LineAdjustments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
QDateTime at(int month, int day, int hour = 0) { return QDateTime(QDate(2026, month, day), QTime(hour, 0)); }

// A line told apart from the others by its tag (ccomentari, in no order).
StatementLine line(const char* tag, const char* type, const char* operacion, std::optional<QDateTime> when = {}) {
    StatementLine l;
    l.ccomentari = s(tag);
    l.tipo_a = l.tipo_b = s(type);
    l.aso = s("A1") + s(type);
    l.asociado = s("A1");
    l.operacion = s(operacion);
    l.fechaord = when;
    return l;
}

QStringList tags(const std::vector<StatementLine>& lines) {
    QStringList out;
    for (const StatementLine& l : lines) out << l.ccomentari;
    return out;
}

// The order as the record's columns give it, each line's columns compared in turn.
bool beforeByRecord(const StatementLine& a, const StatementLine& b, const LineOrder& by) {
    for (size_t i = 0; i < by.columns.size(); ++i)
        if (const int cmp = by.columns[i]->compare(a, b); cmp != 0) return by.descending[i] ? cmp > 0 : cmp < 0;
    return false;
}
std::vector<StatementLine> byRecord(std::vector<StatementLine> lines, const LineOrder& by) {
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const StatementLine& a, const StatementLine& b) { return beforeByRecord(a, b, by); });
    return lines;
}

// Lines that differ in each kind of column the orders read, and lines that tie.
std::vector<StatementLine> fixture() {
    std::vector<StatementLine> v = {
        line("d1", "D", "002", at(3, 1)),
        line("d2", "D", "001", at(3, 1)),
        line("d3", "D", "001 ", at(2, 1)),     // trailing blank: the same instance as "001"
        line("d4", "D", "001", at(2, 1)),      // ties with d3 in every column but the tag
        line("d5", "D", "001", std::nullopt),  // no day: before every day
        line("d6", "D", "001", at(2, 1, 9)),   // the same day, later in it
        line("p1", "P", "L-1", at(1, 5)),
        line("p2", "P", "L-1", at(1, 5)),
        line("t1", "T", "C-1", at(6, 1)),
        line("v1", "V", "100-1"),
        line("y1", "Y", "F1"),
    };
    v[0].grupo = s("B");
    v[1].grupo = v[2].grupo = v[3].grupo = v[4].grupo = v[5].grupo = s("A");
    v[6].recibo = s("R2");
    v[7].recibo = s("R10");                  // by code unit: "R10" before "R2"
    v[6].prioridad1 = Decimal(2);
    v[7].prioridad1 = Decimal(1);
    v[6].descripci = v[7].descripci = s("Crédito");
    v[1].descripci = v[2].descripci = s("Ahorro");
    v[8].cconseccup = s("02");
    v[9].cconseccup = std::nullopt;
    v[10].cconseccup = s("");
    v[8].des_grupo = s("Puesto");
    return v;
}

// Every mode's order, each input arranged as given, in order already, reversed, and in
// runs of every count (one out of place, rotated, interleaved): the lines end in the
// record's order, those that tie as they came.
TEST(LineOrdering, TheOrderIsTheRecordsAndTiesKeepTheirPlace) {
    struct Mode { const char* name; int format; int mode; bool coupons; };
    const Mode modes[] = {
        {"balance", 1, 2, false}, {"movements", 1, 1, false}, {"summarised 24, newest first", 24, 2, false},
        {"summary 15", 15, 2, false}, {"balance with coupons", 1, 2, true},
    };
    for (const Mode& m : modes) {
        RunOptions o;
        o.format = m.format;
        o.sections.vpbc_opcion = m.mode;
        o.sections.coupons = m.coupons;
        const LineOrder by(o);
        const std::vector<StatementLine> base = fixture();
        std::vector<std::vector<StatementLine>> inputs = {base, byRecord(base, by)};
        inputs.push_back(std::vector<StatementLine>(inputs[1].rbegin(), inputs[1].rend()));
        std::vector<StatementLine> oneOut = inputs[1];
        std::rotate(oneOut.begin(), oneOut.begin() + 1, oneOut.begin() + 4);
        inputs.push_back(oneOut);
        for (size_t r = 1; r < base.size(); r += 3) {
            std::vector<StatementLine> rotated = base;
            std::rotate(rotated.begin(), rotated.begin() + std::ptrdiff_t(r), rotated.end());
            inputs.push_back(rotated);
        }
        std::vector<StatementLine> interleaved;
        for (size_t i = 0; i < base.size(); i += 2) interleaved.push_back(base[i]);
        for (size_t i = 1; i < base.size(); i += 2) interleaved.push_back(base[i]);
        inputs.push_back(interleaved);
        // Every line before the one before it: the lines that tie left out, the rest in
        // the order reversed.
        std::vector<StatementLine> strict;
        for (const StatementLine& l : inputs[1])
            if (strict.empty() || beforeByRecord(strict.back(), l, by))
                strict.push_back(l);
        inputs.push_back(std::vector<StatementLine>(strict.rbegin(), strict.rend()));
        for (size_t k = 0; k < inputs.size(); ++k) {
            std::vector<StatementLine> got = inputs[k];
            orderLines(got, by);
            EXPECT_EQ(tags(got), tags(byRecord(inputs[k], by))) << m.name << ", input " << k;
        }
    }
}

TEST(LineOrdering, WhatTheOrdersPutFirst) {
    std::vector<StatementLine> v = fixture();
    RunOptions movements;
    movements.sections.vpbc_opcion = 1;
    orderLines(v, LineOrder(movements));
    EXPECT_EQ(tags(v).join(u' '), s("d5 d3 d4 d6 d2 d1 p2 p1 t1 v1 y1"))
        << "by group, instance (trailing blanks apart), day (none first, then by time), receipt";
    RunOptions summarised;
    summarised.format = 24;
    orderLines(v, LineOrder(summarised));
    EXPECT_EQ(tags(v).join(u' '), s("t1 d1 d6 d4 d5 v1 y1 d2 d3 p2 p1")) << "by description, the newest first, none last";
}

// Lines copied from one line share its texts: they order as lines holding the same texts
// of their own, whichever column tells them apart.
TEST(LineOrdering, CopiesSharingTheirTextsOrderAsLinesOfTheirOwn) {
    const StatementLine base = line("base", "D", "001", at(2, 1));
    const auto copy = [&](const char* tag, const std::function<void(StatementLine&)>& change) {
        StatementLine l = base;
        l.ccomentari = s(tag);
        change(l);
        return l;
    };
    const std::vector<StatementLine> v = {
        base,
        copy("earlier", [](StatementLine& l) { l.fechaord = at(1, 1); }),
        copy("instance", [](StatementLine& l) { l.operacion = s("000"); }),
        line("own", "D", "001", at(2, 1)),   // ties with base: the same texts, other buffers
        copy("receipt", [](StatementLine& l) { l.recibo = s("R1"); }),
        copy("tie", [](StatementLine&) {}),
    };
    for (const int format : {1, 24}) {
        RunOptions o;
        o.format = format;
        o.sections.vpbc_opcion = format == 1 ? 1 : 2;
        const LineOrder by(o);
        std::vector<StatementLine> got = v;
        orderLines(got, by);
        EXPECT_EQ(tags(got), tags(byRecord(v, by))) << "format " << format;
    }
}

// A stamp that is not local time is ordered by its instant against the local ones, as
// the record orders it, not by a day and time of day.
TEST(LineOrdering, AStampNotInLocalTimeIsOrderedAsTheRecordOrdersIt) {
    RunOptions movements;
    movements.sections.vpbc_opcion = 1;
    const LineOrder by(movements);
    std::vector<StatementLine> v = {line("local", "D", "001", at(2, 1, 1)), line("west", "D", "001", at(2, 1)),
                                    line("early", "D", "001", at(1, 31, 23))};
    // Earlier in its day than the local stamp, later as an instant wherever the test runs.
    v[1].fechaord = QDateTime(QDate(2026, 2, 1), QTime(0, 30), Qt::OffsetFromUTC, -12 * 3600);
    std::vector<StatementLine> got = v;
    orderLines(got, by);
    EXPECT_EQ(tags(got), tags(byRecord(v, by)));
}

// Merged among the order's ties: the first of equal lines kept wherever the others stand
// (another run of the lines, a text with trailing blanks, a figure column apart), lines
// that tie in the order but differ in another column kept, in the order.
TEST(LineOrdering, MergedAmongTiesTheFirstOfEqualsKept) {
    StatementLine first = line("first", "D", "001", at(2, 1));
    first.nsaldoant = Decimal(1);   // a figure column: not compared
    StatementLine again = first;
    again.nsaldoant = Decimal(2);
    StatementLine blanks = first;
    blanks.operacion = s("001  ");
    blanks.nsaldoant = Decimal(3);
    StatementLine apart = first;
    apart.cdescripci = s("Retiro");   // in no order, and not equal
    apart.ccomentari = s("apart");
    const StatementLine other = line("other", "P", "L-1", at(1, 1));
    const StatementLine late = line("late", "D", "000", at(1, 1));
    const StatementLine other2 = line("other2", "P", "L-2", at(1, 1));

    const std::vector<std::tuple<const char*, std::vector<StatementLine>, const char*>> cases = {
        {"no lines", {}, ""},
        {"one line", {first}, "first/1"},
        {"two equal", {first, again}, "first/1"},
        {"equals in other runs", {first, other, apart, late, again, other, blanks}, "late/0 first/1 apart/1 other/0"},
        {"the tie apart first", {apart, late, blanks, first, again}, "late/0 apart/1 first/3"},
        {"three equal, nothing else", {blanks, again, first}, "first/3"},
        {"a dropped line before two kept", {first, again, other, other2}, "first/1 other/0 other2/0"},
        {"reversed, no two tying", {other2, other, first}, "first/1 other/0 other2/0"},
        {"reversed around two equals", {other, again, first}, "first/2 other/0"},
    };
    RunOptions movements;
    movements.sections.vpbc_opcion = 1;
    const LineOrder by(movements);
    for (const auto& [name, lines, want] : cases) {
        std::vector<StatementLine> got = lines;
        mergeAndOrder(got, by);
        QStringList kept;
        for (const StatementLine& l : got) kept << l.ccomentari + u'/' + l.nsaldoant.toString(0);
        EXPECT_EQ(kept.join(u' '), s(want)) << name;
        // The same lines read where they stand.
        QStringList read;
        for (size_t at : mergedOrder(lines, by)) read << lines[at].ccomentari + u'/' + lines[at].nsaldoant.toString(0);
        EXPECT_EQ(read, kept) << name;
    }
}

TEST(StatementSectionLines, IdenticalLinesOnceAndTheOrderByModeAndFormat) {
    StatementLine a, b, c;
    a.aso = QStringLiteral("A1P");
    a.tipo_a = QStringLiteral("P");
    a.descripci = QStringLiteral("Zeta");
    a.fechaord = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    b = a;
    c = a;
    c.descripci = QStringLiteral("Alfa");
    c.fechaord = QDateTime(QDate(2026, 2, 1), QTime(0, 0));
    StatementLine d1 = a;
    d1.aso = QStringLiteral("A1D");
    d1.tipo_a = QStringLiteral("D");
    d1.fechaord = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    std::vector<StatementLine> lines = {a, b, c, d1};
    mergeIdentical(lines);
    ASSERT_EQ(lines.size(), 3u);

    const auto asos = [](const std::vector<StatementLine>& v) {
        QStringList out;
        for (const StatementLine& l : v) out << l.aso + QLatin1Char('/') + l.descripci;
        return out.join(u' ');
    };
    RunOptions other;
    orderLines(lines, other);
    EXPECT_EQ(asos(lines), "A1D/Zeta A1P/Zeta A1P/Alfa") << "by type and aso, the rest as they came";
    RunOptions summary;
    summary.format = 24;
    orderLines(lines, summary);
    EXPECT_EQ(asos(lines), "A1P/Alfa A1D/Zeta A1P/Zeta") << "by description, then the newest first";
}

// Lines are the same when their loaded columns are equal as values (a text with trailing
// blanks is the text without them); a figure column never keeps two apart. The
// first of each kept, in the order they came, however many lines a member has.
TEST(StatementSectionLines, MergingComparesValuesAndKeepsTheFirstOfEach) {
    const auto line = [](const char* aso, const char* operacion) {
        StatementLine l;
        l.aso = QString::fromUtf8(aso);
        l.operacion = QString::fromUtf8(operacion);
        l.tipo_a = QStringLiteral("D");
        l.principal = Decimal(100);
        return l;
    };
    StatementLine blanks = line("A1D", "001   ");
    StatementLine figure = line("A1D", "001");
    figure.nsaldoant = Decimal(7);
    StatementLine other = line("A1D", "002");
    other.dfecha = QDateTime(QDate(2026, 1, 5), QTime(0, 0));
    StatementLine otherDay = other;
    otherDay.dfecha = QDateTime(QDate(2026, 1, 6), QTime(0, 0));
    // Apart from the first only in a column the hash leaves out (each still kept), and
    // one of them twice, among equals of the first.
    StatementLine principal = line("A1D", "001");
    principal.principal = Decimal(101);
    StatementLine description = line("A1D", "001");
    description.descripci = QStringLiteral("Ahorro");
    std::vector<StatementLine> lines = {line("A1D", "001"), other, blanks, principal, figure, otherDay, description, other, principal};
    for (int i = 0; i < 300; ++i) lines.push_back(line("A1D", QByteArray::number(1000 + i % 150).constData()));
    mergeIdentical(lines);
    ASSERT_EQ(lines.size(), 5u + 150u);
    EXPECT_EQ(lines[0].operacion, QStringLiteral("001"));
    EXPECT_EQ(lines[0].nsaldoant, Decimal()) << "the first of the equal lines is kept";
    EXPECT_EQ(lines[1].dfecha, other.dfecha);
    EXPECT_EQ(lines[2].principal, Decimal(101));
    EXPECT_EQ(lines[3].dfecha, otherDay.dfecha);
    EXPECT_EQ(lines[4].descripci, QStringLiteral("Ahorro"));
    for (int i = 0; i < 150; ++i) EXPECT_EQ(lines[size_t(5 + i)].operacion, QString::number(1000 + i));
}

// Each line ends where the order puts it, whatever cycles the permutation has.
TEST(StatementSectionLines, PlacedInOrderThroughEveryCycle) {
    const std::vector<std::vector<size_t>> orders = {
        {0, 1, 2, 3, 4}, {1, 0, 2, 3, 4}, {2, 0, 1, 3, 4}, {1, 0, 3, 4, 2}, {4, 3, 2, 1, 0}, {1, 2, 3, 4, 0},
    };
    for (const std::vector<size_t>& order : orders) {
        std::vector<StatementLine> lines(order.size());
        for (size_t i = 0; i < lines.size(); ++i) lines[i].aso = QString::number(i);
        placeInOrder(lines, order);
        QStringList got, want;
        for (size_t i = 0; i < order.size(); ++i) {
            got << lines[i].aso;
            want << QString::number(order[i]);
        }
        EXPECT_EQ(got, want);
    }
}

// Movement mode's product lines put last with the merge and order (the lines placed once)
// as the adjustments put them after it: every arrangement of lines of two instances
// interleaved by day, a product line without a day, one equal to another (dropped), and
// the other kinds' lines, ends in the same lines in the same order.
TEST(LineOrdering, ProductLinesPutLastWithTheMergeAsAfterIt) {
    RunOptions o;
    o.sections.vpbc_opcion = 1;
    const LineOrder by(o);
    std::vector<StatementLine> base = fixture();
    for (StatementLine& l : base) {
        if (l.tipo_b != QLatin1String("D")) continue;
        l.deducci = l.operacion.trimmed() == QLatin1String("002") ? s("02") : s("01");
        l.numerador = l.operacion;
        l.dfecha = l.fechaord;
    }
    const StatementLine again = base[1];   // equal in every loaded column: dropped
    base.push_back(again);
    std::vector<std::vector<StatementLine>> inputs = {base, byRecord(base, by)};
    inputs.push_back(std::vector<StatementLine>(base.rbegin(), base.rend()));
    for (size_t r = 1; r < base.size(); r += 4) {
        std::vector<StatementLine> rotated = base;
        std::rotate(rotated.begin(), rotated.begin() + std::ptrdiff_t(r), rotated.end());
        inputs.push_back(rotated);
    }
    for (size_t k = 0; k < inputs.size(); ++k) {
        std::vector<StatementLine> once = inputs[k], twice = inputs[k];
        mergeAndOrderProductsLast(once, by);
        mergeAndOrder(twice, by);
        const size_t merged = twice.size();
        moveProductLinesLast(twice);
        EXPECT_EQ(tags(once), tags(twice)) << "input " << k;
        EXPECT_EQ(merged, base.size() - 1) << "input " << k << ": the equal line dropped";
        EXPECT_EQ(once.back().tipo_b, s("D")) << "input " << k;
    }
}

}  // namespace
