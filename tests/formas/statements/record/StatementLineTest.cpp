// The statement-line record: its columns in the record's order with their kinds, the
// typed empty values, the select list of a section, deduc_0158 as a cursor and the
// columns each line type fills; on both engines, sections of different shapes joined by
// a set union keep every column in its place.
#include "../StatementsTestSupport.h"

#include "formas/statements/record/StatementLine.h"
#include "services/RecordColumns.h"

#include <QSet>

using namespace statements;

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

// The record's 74 loaded and 12 figure columns, in order, as the record lists them.
const char* const kRecord =
    "aso asociado operac operacion principal factu saldo cuota cdetactivi amorti intere tasa pagos n_cuotas fecha_form "
    "fecha_ult_pago descripci grupo grupopre des_grupo deducc prioridad1 status prioridad moneda fecha_mov tipo_a "
    "tip_pla deducci numerador origen fecha dfecha fechaord monto_inter recibo asiento amortiza intercor intermo poliza "
    "tipo_b gestion deudor familiar parentesco nporcbenef solcre cnumecupon nmontinter dfechavenc cestacupon cconseccup "
    "conge activo cdescripci nnumcuopen nmontopend nmontocarg nnumcupone nnumplapen codmoneda nsaldomovi ccodoperad "
    "cobligaded nporcetasa ccodpresup ncomisinte nporccomis ccomentari cnumtarjet nretiropvc ntraslapvc cbeneficia "
    "interpag interper nsaldoant ndepositos nretiros namortact ninteract ncargact notrosint ccapitaliza garantia ncanfiador";

QStringList names(bool figures = true) {
    QStringList out;
    for (const LineColumn& c : lineColumns())
        if (figures || !c.figure) out << s(c.name);
    return out;
}

TEST(StatementLineRecord, ColumnsStandInTheRecordsOrderWithTheirKinds) {
    EXPECT_EQ(names(), s(kRecord).split(QLatin1Char(' ')));
    ASSERT_EQ(int(lineColumns().size()), kLoadedColumns + kFigureColumns);
    for (int i = 0; i < int(lineColumns().size()); ++i) EXPECT_EQ(lineColumns()[size_t(i)].figure, i >= kLoadedColumns) << i;

    struct Case {
        const char* name;
        LineKind kind;
        int width, scale;
        bool nullable;
    };
    const Case cases[] = {
        {"aso", LineKind::Text, 0, 0, false},          {"factu", LineKind::Text, 25, 0, false},
        {"principal", LineKind::Amount, 0, 0, false},  {"tasa", LineKind::Rate, 0, 0, false},
        {"pagos", LineKind::Count, 0, 0, false},       {"fecha_form", LineKind::DateText, 10, 0, false},
        {"grupopre", LineKind::Text, 5, 0, false},     {"tipo_a", LineKind::Text, 1, 0, false},
        {"dfecha", LineKind::DateTime, 0, 0, true},    {"fechaord", LineKind::DateTime, 0, 0, true},
        {"solcre", LineKind::Text, 1, 0, false},       {"cnumecupon", LineKind::Text, 0, 0, true},
        {"nmontinter", LineKind::Amount, 0, 0, true},  {"dfechavenc", LineKind::Date, 0, 0, true},
        {"cconseccup", LineKind::Text, 0, 0, true},    {"nnumcupone", LineKind::Number, 0, 0, false},
        {"nretiropvc", LineKind::Amount, 0, 2, false}, {"interpag", LineKind::Amount, 15, 2, false},
        {"ccapitaliza", LineKind::Text, 1, 0, false},  {"garantia", LineKind::Text, 60, 0, false},
        {"ncanfiador", LineKind::Number, 4, 2, false},
    };
    for (const Case& c : cases) {
        const LineColumn* col = findLineColumn(s(c.name));
        ASSERT_NE(col, nullptr) << c.name;
        EXPECT_EQ(col->kind, c.kind) << c.name;
        EXPECT_EQ(col->width, c.width) << c.name;
        EXPECT_EQ(col->scale, c.scale) << c.name;
        EXPECT_EQ(col->nullable, c.nullable) << c.name;
    }
    EXPECT_EQ(findLineColumn(s("ASO")), findLineColumn(s("aso")));
    EXPECT_EQ(findLineColumn(s("nosuch")), nullptr);
}

TEST(StatementLineRecord, EmptyValuesAreTypedAsTheRecordAllowsThem) {
    for (const LineColumn& c : lineColumns()) {
        const Value v = emptyValue(c);
        if (c.nullable) {
            EXPECT_TRUE(v.isNull()) << c.name;
        } else if (c.kind == LineKind::Text || c.kind == LineKind::DateText) {
            EXPECT_EQ(v.type(), Value::Type::Text) << c.name;
            EXPECT_EQ(v.toString(), "") << c.name;
        } else if (c.kind == LineKind::Count) {
            EXPECT_EQ(v.type(), Value::Type::Integer) << c.name;
            EXPECT_EQ(v.toInt(), 0) << c.name;
        } else {
            EXPECT_EQ(v.type(), Value::Type::Decimal) << c.name;
            EXPECT_TRUE(v.toDecimal().isZero()) << c.name;
        }
    }
}

TEST(StatementLineRecord, EachLineTypeFillsLoadedColumnsOfItsOwn) {
    EXPECT_EQ(lineTypes(), "DPXYSTVQZREKL");
    const QStringList loadedNames = names(false);
    const QSet<QString> loaded(loadedNames.begin(), loadedNames.end());
    for (const QChar type : lineTypes()) {
        const QStringList filled = filledColumns(type);
        EXPECT_EQ(QSet<QString>(filled.begin(), filled.end()).size(), filled.size()) << type.toLatin1();
        for (const QString& name : filled) EXPECT_TRUE(loaded.contains(name)) << type.toLatin1() << " " << name.toStdString();
        // Every line says its type and carries it in aso.
        for (const char* always : {"aso", "tipo_a", "tipo_b"}) EXPECT_TRUE(filled.contains(s(always))) << type.toLatin1();
        EXPECT_EQ(copiesFirstLine(type), type == u'K' || type == u'L') << type.toLatin1();
    }
    // Beneficiaries, rate notes and the liquidation total name no member.
    for (const QChar type : QStringLiteral("YRE")) EXPECT_FALSE(filledColumns(type).contains(s("asociado")));
    EXPECT_TRUE(filledColumns(u'X').contains(s("deudor")));
    EXPECT_TRUE(filledColumns(u'P').contains(s("ccodpresup")));
    EXPECT_FALSE(filledColumns(u'D').contains(s("saldo")));
    EXPECT_TRUE(filledColumns(u'T').contains(s("cconseccup")));
    EXPECT_TRUE(filledColumns(u'A').isEmpty());
}

TEST(StatementLineRecord, SelectListNamesEveryLoadedColumnInOrder) {
    const QString list = selectList({{"tipo_a", s("'P'")}, {"aso", s("m.cidasociad")}, {"saldo", s("l.nsaldocred")}});
    const QStringList parts = list.split(QStringLiteral(", "));
    ASSERT_EQ(parts.size(), kLoadedColumns);
    EXPECT_EQ(parts[0], "m.cidasociad AS aso");
    EXPECT_EQ(parts[1], "'' AS asociado");
    EXPECT_EQ(parts[6], "l.nsaldocred AS saldo");
    EXPECT_EQ(parts[26], "'P' AS tipo_a");
    EXPECT_EQ(parts[12], "0 AS pagos");
    EXPECT_TRUE(parts[48].startsWith(QLatin1String("CAST(NULL AS"))) << parts[48].toStdString();
    // A section built wrong gets no statement at all rather than shifted columns.
    EXPECT_EQ(selectList({{"nosuch", s("1")}}), "");
    EXPECT_EQ(selectList({{"aso", s("1")}, {"aso", s("2")}}), "");
    EXPECT_EQ(selectList({{"interpag", s("1")}}), "");
}

// The date texts as Qt's day/month/year format writes them: padded days and months, the
// ends of the four-digit years, the years outside them and the invalid date.
TEST(StatementLineRecord, DateTextsAreWrittenAsDayMonthYear) {
    const QDate cases[] = {QDate(2026, 3, 5),  QDate(2026, 12, 31), QDate(1000, 1, 1), QDate(9999, 12, 31),
                           QDate(999, 7, 14),  QDate(10000, 1, 2),  QDate(2024, 2, 29), QDate()};
    for (const QDate& d : cases) EXPECT_EQ(dayMonthYearText(d), d.toString(QStringLiteral("dd/MM/yyyy"))) << d.year();
    EXPECT_EQ(dayMonthYearText(QDate(2026, 3, 5)), "05/03/2026");
}

// A date stored into a date text: the lines of one day share its text, and days that
// share a place in the table of texts made (64 days apart) each keep their own.
TEST(StatementLineRecord, DateTextsOfDaysAlikeAndApartAreTheirOwn) {
    const LineColumn& fecha = *findLineColumn(s("fecha"));
    const QDate first(2026, 1, 5);
    for (const QDate& d : {first, first.addDays(64), first, first.addDays(128), first.addDays(1), first.addDays(-64)}) {
        StatementLine line;
        fecha.assign(line, Value(d));
        EXPECT_EQ(line.fecha, dayMonthYearText(d));
        fecha.assign(line, Value(QDateTime(d, QTime(23, 59))));
        EXPECT_EQ(line.fecha, dayMonthYearText(d)) << "a date-time's day";
    }
}

// Merging identical lines compares and hashes each column's member directly, and the
// lines' order compares them likewise: for every column and every pair of values it can
// hold, "same" answers as the columns' values are equal, equal columns hash alike, and
// "compare" orders them as Cursor::compare orders the values (texts with trailing blanks,
// amounts written with more decimals, null against an empty text, dates a day apart,
// date-times of one day, one in UTC, a date held invalid).
TEST(StatementLineRecord, EachColumnComparesHashesAndOrdersAsItsValues) {
    const std::vector<Value> values = {Value(),
                                       Value(s("")),
                                       Value(s("A")),
                                       Value(s("A  ")),
                                       Value(s(" A")),
                                       Value(s("B")),
                                       Value(Decimal(1)),
                                       Value(*Decimal::parse(u"1.000000")),
                                       Value(*Decimal::parse(u"1.5")),
                                       Value(qint64(0)),
                                       Value(qint64(2)),
                                       Value(QDate(2026, 1, 5)),
                                       Value(QDate(2026, 1, 6)),
                                       Value(QDateTime(QDate(2026, 1, 5), QTime(0, 0))),
                                       Value(QDateTime(QDate(2026, 1, 5), QTime(10, 30))),
                                       Value(QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC))};
    for (const LineColumn& col : lineColumns()) {
        std::vector<StatementLine> lines(values.size());
        for (size_t i = 0; i < values.size(); ++i) col.set(lines[i], values[i]);
        // An optional date or date-time holding an invalid one is a null value.
        if (QLatin1String(col.name) == QLatin1String("dfechavenc")) lines.back().dfechavenc = QDate();
        if (QLatin1String(col.name) == QLatin1String("dfecha")) lines.back().dfecha = QDateTime();
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t j = 0; j < lines.size(); ++j) {
                const bool equal = col.get(lines[i]) == col.get(lines[j]);
                ASSERT_EQ(col.same(lines[i], lines[j]), equal) << col.name << " values " << i << " and " << j;
                if (equal) ASSERT_EQ(col.hash(lines[i]), col.hash(lines[j])) << col.name << " values " << i << " and " << j;
                const int order = Cursor::compare(col.get(lines[i]), col.get(lines[j]));
                ASSERT_EQ(col.compare(lines[i], lines[j]), (order > 0) - (order < 0))
                    << col.name << " values " << i << " and " << j;
            }
    }
}

// The loaders set each column through its member (assign) and copy a column from line to
// line (copy): for every column and every value, the member ends as set leaves it, and a
// copy as set(to, get(from)) leaves it, from members as the loaders hold them (a text
// with trailing blanks, an optional date holding an invalid one) into a line holding
// another value.
TEST(StatementLineRecord, AssignAndCopyLeaveTheMemberAsSetDoes) {
    const std::vector<Value> values = {Value(),
                                       Value(s("")),
                                       Value(s("A  ")),
                                       Value(s("12")),
                                       Value(*Decimal::parse(u"1.5")),
                                       Value(qint64(7)),
                                       Value(QDate(2026, 1, 5)),
                                       Value(QDateTime(QDate(2026, 1, 5), QTime(10, 30)))};
    const auto sameMember = [](const LineColumn& col, const StatementLine& a, const StatementLine& b) {
        return std::visit([&](auto m) { return a.*m == b.*m; }, col.member);
    };
    StatementLine other;
    for (const LineColumn& col : lineColumns()) col.set(other, Value(s("9")));
    for (const LineColumn& col : lineColumns())
        for (size_t i = 0; i < values.size(); ++i) {
            StatementLine bySet = other, byAssign = other;
            col.set(bySet, values[i]);
            col.assign(byAssign, values[i]);
            EXPECT_TRUE(sameMember(col, bySet, byAssign)) << col.name << " value " << i;

            StatementLine from;
            col.set(from, values[i]);
            std::visit(
                [&](auto m) {
                    using Member = std::remove_reference_t<decltype(from.*m)>;
                    if constexpr (std::is_same_v<Member, QString>) from.*m += s("  ");
                    if constexpr (std::is_same_v<Member, std::optional<QDate>>) if (i == 0) from.*m = QDate();
                    if constexpr (std::is_same_v<Member, std::optional<QDateTime>>) if (i == 0) from.*m = QDateTime();
                },
                col.member);
            StatementLine expected = other, copied = other;
            col.set(expected, col.get(from));
            col.copy(copied, from);
            EXPECT_TRUE(sameMember(col, expected, copied)) << col.name << " value " << i;
        }
}

TEST(StatementLineRecord, CursorCarriesTheRecordsNamesAndComesBack) {
    EXPECT_EQ(toCursor({}).columns(), names(false)) << "a member without lines keeps the loaded columns only";
    StatementLine line;
    line.aso = s("A1P");
    line.principal = Decimal::fromString(u"1500.25");
    line.pagos = 3;
    line.dfechavenc = QDate(2026, 3, 31);
    line.ncanfiador = Decimal::fromString(u"2");
    const Cursor cur = toCursor({line, StatementLine{}});
    EXPECT_EQ(cur.columns(), names());
    EXPECT_EQ(cur.value(0, s("principal")).toDecimal(), line.principal);
    EXPECT_EQ(cur.value(0, s("dfechavenc")).toDate(), QDate(2026, 3, 31));
    EXPECT_TRUE(cur.value(1, s("dfechavenc")).isNull());
    const std::vector<StatementLine> back = fromCursor(cur);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].aso, "A1P");
    EXPECT_EQ(back[0].pagos, 3);
    EXPECT_EQ(back[0].dfechavenc, line.dfechavenc);
    EXPECT_EQ(back[0].ncanfiador, line.ncanfiador);
    EXPECT_FALSE(back[1].dfechavenc.has_value());
}

// A read that holds one of the line's names twice gives the line its first column, as a
// record's copy does, and the name is told where the tests watch (here: to the test).
TEST(StatementLineRecord, ARepeatedNameTakesItsFirstColumnAndIsTold) {
    static QStringList told;
    const records::RepeatedNameHandler before =
        records::setRepeatedNameHandler([](const QString& name, const QStringList&) { told << name; });
    Cursor read(QStringList{s("aso"), s("principal"), s("ASO")});
    read.append({Value(s("A1P")), Value(Decimal(7)), Value(s("B2Q"))});
    const std::vector<StatementLine> lines = fromCursor(read);
    records::setRepeatedNameHandler(before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].aso, "A1P");
    EXPECT_EQ(told, QStringList{s("aso")});
}

class StatementLineSections : public StatementsTest {};

// Two sections that fill different columns, joined by a set union: every column stays in
// its place with its typed value, and identical rows come once.
TEST_P(StatementLineSections, SectionsOfDifferentShapesLineUp) {
    const QString loan = selectList({{"aso", s("'A1P'")}, {"tipo_a", s("'P'")}, {"saldo", s("CAST(250.50 AS NUMERIC(18,2))")},
                                     {"dfechavenc", s("?")}});
    const QString coupon = selectList({{"aso", s("'A1T'")}, {"tipo_a", s("'T'")}, {"cconseccup", s("'01'")}});
    Cursor read;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ") + loan + QStringLiteral(" UNION SELECT ") + coupon +
                                QStringLiteral(" UNION SELECT ") + coupon + QStringLiteral(" ORDER BY 1"),
                            {QDate(2027, 1, 15)}, &read))
        << conn().lastError().toStdString();
    EXPECT_EQ(read.columns(), names(false));
    ASSERT_EQ(read.rowCount(), 2);
    const std::vector<StatementLine> lines = fromCursor(read);
    EXPECT_EQ(lines[0].aso, "A1P");
    EXPECT_EQ(lines[0].saldo, Decimal::fromString(u"250.50"));
    EXPECT_EQ(lines[0].dfechavenc, QDate(2027, 1, 15));
    EXPECT_FALSE(lines[0].cconseccup.has_value());
    EXPECT_EQ(lines[1].tipo_a, "T");
    EXPECT_EQ(lines[1].cconseccup, QStringLiteral("01"));
    EXPECT_TRUE(lines[1].saldo.isZero());
    EXPECT_FALSE(lines[1].dfechavenc.has_value());
    EXPECT_FALSE(lines[1].dfecha.has_value());
}

// A section's own read names only the columns it fills; the lines read from it are those
// of the full select list, column for column, the others holding their typed empty
// values (texts, counts, amounts and the nullable columns alike).
TEST_P(StatementLineSections, ReadOfTheFilledColumnsGivesTheSameLines) {
    const Filled filled = {{"aso", s("'A1D'")},
                           {"principal", s("CAST(1500.25 AS NUMERIC(18,2))")},
                           {"pagos", s("3")},
                           {"fecha_form", s("'03/02/2026'")},
                           {"dfechavenc", s("?")},
                           {"cconseccup", s("'01'")},
                           {"tipo_b", s("'D'")}};
    const Params values = {QDate(2027, 1, 15)};
    Cursor full, narrow;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ") + selectList(filled), values, &full)) << conn().lastError().toStdString();
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ") + readList(filled), values, &narrow)) << conn().lastError().toStdString();
    EXPECT_EQ(narrow.columns(), QStringList({s("aso"), s("principal"), s("pagos"), s("fecha_form"), s("tipo_b"),
                                             s("dfechavenc"), s("cconseccup")}))
        << "the record's order";
    const std::vector<StatementLine> a = fromCursor(full), b = fromCursor(narrow);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].cconseccup, QStringLiteral("01"));
    for (const LineColumn& c : lineColumns()) EXPECT_EQ(c.get(a[0]), c.get(b[0])) << c.name;
    EXPECT_EQ(readList({{"aso", s("1")}, {"aso", s("2")}}), "");
    EXPECT_EQ(readList({{"interpag", s("1")}}), "");
}

VELNOR_DB_TEST_SUITE(StatementLineSections);

}  // namespace
