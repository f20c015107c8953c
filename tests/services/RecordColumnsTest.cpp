// The copy-by-name rule of the typed work lists: a column the source lacks keeps the
// row's default, a source column the record lacks is dropped, a text is cut to its
// declared width on whole characters, a number is held to its scale, a null reaches
// only a column that may hold one, and a repeated name takes its first column.
#include "services/RecordColumns.h"

#include <gtest/gtest.h>

namespace {

struct Line {
    QString ccodigo;
    QString cdetalle;
    std::optional<QString> cnota;
    Decimal nmonto;
    qint64 nmarca = 0;
    QString cestado = QStringLiteral("N");
    std::optional<QDate> dfecha;
    QDate dinicio;
};

const std::vector<records::Column<Line>>& lineColumns() {
    static const std::vector<records::Column<Line>> c = {
        records::text("ccodigo", &Line::ccodigo, 4),      records::text("cdetalle", &Line::cdetalle, 5),
        records::text("cnota", &Line::cnota, 10),         records::number("nmonto", &Line::nmonto, 15, 2),
        records::whole("nmarca", &Line::nmarca, 1),       records::text("cestado", &Line::cestado, 1, "N"),
        records::day("dfecha", &Line::dfecha),            records::day("dinicio", &Line::dinicio),
    };
    return c;
}

// One source row of the columns given.
Cursor source(const QStringList& columns, const Cursor::Row& values) {
    Cursor c(columns);
    c.append(values);
    return c;
}

}  // namespace

TEST(RecordColumnsTest, CopyByNameCases) {
    const QString clef = QString::fromUcs4(U"\U0001D11E");   // a character outside the BMP: two UTF-16 units
    struct Case {
        const char* name;
        Cursor from;
        std::function<void(const Line&)> check;
    };
    const std::vector<Case> cases = {
        {"a missing column keeps the row's default, an extra one is dropped",
         source({QStringLiteral("ccodigo"), QStringLiteral("cotra")}, {Value("0012"), Value("sobra")}),
         [](const Line& l) {
             EXPECT_EQ(l.ccodigo, QStringLiteral("0012"));
             EXPECT_EQ(l.cestado, QStringLiteral("N"));
             EXPECT_EQ(l.nmonto, Decimal());
             EXPECT_FALSE(l.cnota.has_value());
         }},
        {"names match whatever case the engine gives",
         source({QStringLiteral("CCODIGO"), QStringLiteral("nMonto")}, {Value("0001"), Value(Decimal::fromString(u"12.5"))}),
         [](const Line& l) {
             EXPECT_EQ(l.ccodigo, QStringLiteral("0001"));
             EXPECT_EQ(l.nmonto, Decimal::fromString(u"12.50"));
         }},
        {"a text loses its trailing blanks, a blank one becomes empty",
         source({QStringLiteral("ccodigo"), QStringLiteral("cdetalle")}, {Value("01  "), Value("   ")}),
         [](const Line& l) {
             EXPECT_EQ(l.ccodigo, QStringLiteral("01"));
             EXPECT_EQ(l.cdetalle, QString());
         }},
        {"an over-wide text is cut to its width",
         source({QStringLiteral("cdetalle")}, {Value("Ahorro navideño")}),
         [](const Line& l) { EXPECT_EQ(l.cdetalle, QStringLiteral("Ahorr")); }},
        {"a character outside the BMP counts as one and is never split",
         source({QStringLiteral("cdetalle"), QStringLiteral("ccodigo")}, {Value(QStringLiteral("abcd") + clef + QStringLiteral("x")),
                                                                          Value(QStringLiteral("abc") + clef + clef)}),
         [clef](const Line& l) {
             EXPECT_EQ(l.cdetalle, QStringLiteral("abcd") + clef);
             EXPECT_EQ(l.ccodigo, QStringLiteral("abc") + clef);
         }},
        {"a number is held to its scale",
         source({QStringLiteral("nmonto")}, {Value(Decimal::fromString(u"10.005"))}),
         [](const Line& l) { EXPECT_EQ(l.nmonto, Decimal::fromString(u"10.01")); }},
        {"a null keeps a never-null column's default and reaches one that may be null",
         source({QStringLiteral("cestado"), QStringLiteral("cnota"), QStringLiteral("dfecha"), QStringLiteral("dinicio")},
                {Value(), Value(), Value(), Value()}),
         [](const Line& l) {
             EXPECT_EQ(l.cestado, QStringLiteral("N"));
             EXPECT_FALSE(l.cnota.has_value());
             EXPECT_FALSE(l.dfecha.has_value());
             EXPECT_FALSE(l.dinicio.isValid());
         }},
        {"a date column takes the date part of a date-time",
         source({QStringLiteral("dinicio")}, {Value(QDateTime(QDate(2026, 3, 4), QTime(15, 30)))}),
         [](const Line& l) { EXPECT_EQ(l.dinicio, QDate(2026, 3, 4)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Line> rows = records::copyByName(lineColumns(), c.from);
        ASSERT_EQ(rows.size(), 1u);
        c.check(rows.front());
    }
}

TEST(RecordColumnsTest, RowsGoToACursorInTheirColumnOrderAndBack) {
    Line l;
    l.ccodigo = QStringLiteral("0003");
    l.nmonto = Decimal(7);
    l.dfecha = QDate(2026, 1, 2);
    const Cursor c = records::toCursor(lineColumns(), {l});
    EXPECT_EQ(c.columns(), records::columnNames(lineColumns()));
    EXPECT_TRUE(c.value(0, QStringLiteral("cnota")).isNull());
    const std::vector<Line> back = records::fromCursor(lineColumns(), c);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].ccodigo, l.ccodigo);
    EXPECT_EQ(back[0].nmonto, l.nmonto);
    EXPECT_EQ(back[0].dfecha, l.dfecha);
    EXPECT_EQ(records::toCursor(lineColumns(), {}).rowCount(), 0) << "an empty list still has its columns";
}

// The matching of names is kept between copies: each copy must still follow its own
// source's order and its own record's columns, one right after another.
TEST(RecordColumnsTest, EachCopyMatchesItsOwnSourceAndRecord) {
    const QStringList codeFirst = {QStringLiteral("ccodigo"), QStringLiteral("cdetalle")};
    const QStringList detailFirst = {QStringLiteral("cdetalle"), QStringLiteral("ccodigo")};
    const std::vector<records::Column<Line>> swapped = {records::text("ccodigo", &Line::cdetalle, 4),
                                                        records::text("cdetalle", &Line::ccodigo, 5)};
    struct Step {
        const std::vector<records::Column<Line>>* columns;
        Cursor from;
        const char* code;
        const char* detail;
    };
    const std::vector<Step> steps = {
        {&lineColumns(), source(codeFirst, {Value("0001"), Value("uno")}), "0001", "uno"},
        {&lineColumns(), source(codeFirst, {Value("0002"), Value("dos")}), "0002", "dos"},
        {&lineColumns(), source(detailFirst, {Value("tres"), Value("0003")}), "0003", "tres"},
        {&swapped, source(detailFirst, {Value("cuatr"), Value("0004")}), "cuatr", "0004"},
        {&lineColumns(), source(detailFirst, {Value("cinco"), Value("0005")}), "0005", "cinco"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        const std::vector<Line> rows = records::copyByName(*s.columns, s.from);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].ccodigo, QString::fromUtf8(s.code));
        EXPECT_EQ(rows[0].cdetalle, QString::fromUtf8(s.detail));
    }
}

// A name the source holds twice (a join of tables sharing a column) takes its first
// column, whatever case either is given in. A record's column held twice is told unless
// the read names it among the ones it repeats on purpose; a repeated column the record
// does not take is not.
TEST(RecordColumnsTest, ARepeatedNameTakesItsFirstColumnAndIsToldUnlessTheReadSaysSo) {
    static QStringList told;
    const records::RepeatedNameHandler before =
        records::setRepeatedNameHandler([](const QString& name, const QStringList&) { told << name; });
    struct Case {
        const char* name;
        QStringList columns;
        QStringList repeated;
        const char* code;
        const char* detail;
        QStringList told;
    };
    const QString code = QStringLiteral("ccodigo"), detail = QStringLiteral("cdetalle"), other = QStringLiteral("cotra");
    for (const Case& c : {
             Case{"unsaid", {code, detail, code.toUpper()}, {}, "0001", "uno", {code}},
             Case{"said", {code, detail, code}, {code}, "0001", "uno", {}},
             Case{"said in another case", {code.toUpper(), detail, code}, {QStringLiteral("CCODIGO")}, "0001", "uno", {}},
             Case{"one of two said", {code, detail, code, detail}, {detail}, "0001", "uno", {code}},
             Case{"a column the record lacks", {code, other, detail, other}, {}, "0001", "0002", {}},
         }) {
        SCOPED_TRACE(c.name);
        told.clear();
        Cursor from(c.columns);
        Cursor::Row values;
        for (const char* v : {"0001", "uno", "0002", "dos"}) values.push_back(Value(v));
        values.resize(size_t(c.columns.size()));
        from.append(values);
        const std::vector<Line> rows = records::copyByName(lineColumns(), from, c.repeated);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].ccodigo, QString::fromUtf8(c.code));
        EXPECT_EQ(rows[0].cdetalle, QString::fromUtf8(c.detail));
        EXPECT_EQ(told, c.told);
    }
    records::setRepeatedNameHandler(before);
}

namespace {

// A member of every type a builder binds, each with a default the copy must keep or replace.
struct Every {
    QString text = QStringLiteral("def");
    std::optional<QString> maybeText = QStringLiteral("def");
    Decimal amount = Decimal(9);
    std::optional<Decimal> maybeAmount = Decimal(9);
    qint64 count = 9;
    QDate date = QDate(1999, 9, 9);
    std::optional<QDate> maybeDate = QDate(1999, 9, 9);
    QDateTime stamp = QDateTime(QDate(1999, 9, 9), QTime(9, 9));
    std::optional<QDateTime> maybeStamp = QDateTime(QDate(1999, 9, 9), QTime(9, 9));
    bool flag = true;
    std::optional<bool> maybeFlag = true;
    bool operator==(const Every&) const = default;
};

const std::vector<records::Column<Every>>& everyColumn() {
    using E = Every;
    static const std::vector<records::Column<E>> c = {
        records::text("c1", &E::text, 4),        records::text("c2", &E::maybeText, 4),
        records::number("c3", &E::amount, 15, 2), records::number("c4", &E::maybeAmount, 15, 0),
        records::whole("c5", &E::count, 4),       records::day("c6", &E::date),
        records::day("c7", &E::maybeDate),        records::moment("c8", &E::stamp),
        records::moment("c9", &E::maybeStamp),    records::logical("c10", &E::flag),
        records::logical("c11", &E::maybeFlag, ""),
    };
    return c;
}

}  // namespace

// The copy takes each value through its member's own conversion, without the Value that
// fitting makes: for every kind of member and every kind of source value, the row must be
// the one that fitting the value and setting the member from it gives.
TEST(RecordColumnsTest, EachMemberTakesAValueAsFittingAndSettingIt) {
    const QDateTime afternoon(QDate(2026, 3, 4), QTime(15, 30, 12));
    const std::vector<std::pair<const char*, Value>> values = {
        {"null", Value()},
        {"short text", Value("ab")},
        {"text with blanks", Value("ab  ")},
        {"blank text", Value("   ")},
        {"over-wide text", Value("abcdefg")},
        {"over-wide text cut at a blank", Value("abc defg")},
        {"number as text", Value("12.345")},
        {"date as text", Value("2026-03-04")},
        {"date-time as text", Value("2026-03-04 15:30:12")},
        {"unreadable text", Value("x?")},
        {"logical text", Value("S")},
        {"integer", Value(qint64(42))},
        {"zero", Value(qint64(0))},
        {"decimal at the scale", Value(Decimal::fromString(u"10.25"))},
        {"decimal beyond the scale", Value(Decimal::fromString(u"10.005"))},
        {"negative decimal beyond the scale", Value(Decimal::fromString(u"-10.005"))},
        {"decimal beyond 64 bits", Value(Decimal::fromString(u"123456789012345678901.125"))},
        {"double", Value(2.675)},
        {"date", Value(QDate(2026, 3, 4))},
        {"date-time", Value(afternoon)},
    };
    // As built, and with each column's null rule turned round after building (as a list
    // made from another one changes it): the take follows the column as it stands.
    const std::vector<records::Column<Every>>& built = everyColumn();
    std::vector<records::Column<Every>> turnedRound = built;
    for (auto& c : turnedRound) c.nullAllowed = !c.nullAllowed;
    const std::vector<records::Column<Every>>& turned = turnedRound;
    for (const auto* columns : {&built, &turned})
        for (const auto& [name, v] : values) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(columns == &turned ? "null rule turned" : "as built");
            Cursor from(records::columnNames(*columns));
            from.append(Cursor::Row(columns->size(), v));
            const std::vector<Every> copied = records::copyByName(*columns, from);
            ASSERT_EQ(copied.size(), 1u);
            Every fitted;
            for (const auto& c : *columns) {
                ASSERT_TRUE(c.take) << c.name;
                if (auto fit = records::fitted(c.kind, c.width, c.scale, c.nullAllowed, v)) c.set(fitted, *fit);
            }
            EXPECT_TRUE(copied.front() == fitted);
            for (const auto& c : *columns) EXPECT_EQ(c.get(copied.front()), c.get(fitted)) << c.name;
        }
}
