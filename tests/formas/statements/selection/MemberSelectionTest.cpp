// The member selection of a statement run on both engines: the columns of cur0158 and
// their catalogues, the filters, the identification filter and the order of the rows.
#include "SelectionFixture.h"

#include "formas/statements/selection/SelectionColumns.h"

using namespace statements;

namespace {

// The empty class gives these tests a suite name of their own, the one handed to
// VELNOR_DB_TEST_SUITE at the end. TEST_P bodies run only for a suite that is instantiated.
class MemberSelectionTest : public SelectionTest {};

// With nothing ticked the result still has six columns: id and name in front, the four names of
// institution, division, department and sub-department behind. Ticked columns go between these two
// groups, which the later tests count on when they read by position.
TEST_P(MemberSelectionTest, FixedColumnsAloneSelectEveryMemberWithAnEmployer) {
    SelectionFilters f;
    // The blanks around the comment are there to be trimmed: comentario must come back as
    // "Saludos".
    f.comment = s("  Saludos  ");
    const SelectionResult r = select(f);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.cur0158.columns(), (QStringList{s("idwasociado"), s("nombre_del_asociado"), s("insti"), s("divis"),
                                                s("depto"), s("subdepto")}));
    EXPECT_EQ(ids(r), "A1 B2 C3");
    EXPECT_EQ(r.comentario, "Saludos");
    const Cursor& c = r.cur0158;
    EXPECT_EQ(c.value(0, s("insti")).toString(), "Ministerio");
    EXPECT_EQ(c.value(0, s("subdepto")).toString(), "Sub uno");
    // The type is checked as well as the text, so that C3, who has no division, still yields a
    // text value of length zero.
    EXPECT_EQ(c.value(2, s("divis")).type(), Value::Type::Text) << "an empty text where the member has none";
    EXPECT_EQ(c.value(2, s("divis")).toString(), "");
    EXPECT_EQ(c.value(2, s("depto")).toString(), "Médico");
}

// Ticking a catalogue column changes the rows and not only the columns. C3 has no division: it
// stays in the untouched selection with an empty divis, but ticking column 6 leaves A1 and B2.
TEST_P(MemberSelectionTest, CatalogueColumnsDropTheMembersWithoutTheirRow) {
    struct Case {
        int column;
        const char* name;
        const char* members;
        const char* firstValue;
    };
    const Case cases[] = {
        {5, "institución", "A1 B2 C3", "Ministerio"},  {6, "división", "A1 B2", "Central"},
        {7, "departamento", "A1 B2 C3", "Zona"},       {11, "condición_laboral", "A1", "Propiedad"},
        {12, "deducción", "A1", "Quincenal"},          {13, "estatus", "A1", "Normal"},
        {14, "profesión", "A1 C3", "Ingeniero"},       {15, "forma_pago", "A1", "Planilla"},
        {16, "condición_afiliado", "A1", "Delegado"},  {22, "grupo_de_interés", "A1", "I1"},
    };
    for (const Case& c : cases) {
        // Fresh filters for each case, because the drops add up: with column 11 still ticked only
        // A1 would be left, and column 14 could not give "A1 C3".
        SelectionFilters f;
        f.column(c.column).checked = true;
        const SelectionResult r = select(f);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(ids(r), s(c.members)) << c.column;
        // Index 2 is the first place after the fixed id and name, so the one ticked column stands
        // there. Row 0 is A1 in each case, since A1 leads every expected list.
        EXPECT_EQ(r.cur0158.columns()[2], s(c.name)) << c.column;
        EXPECT_EQ(r.cur0158.value(0, 2).toString(), s(c.firstValue)) << c.column;
    }
}

TEST_P(MemberSelectionTest, TextColumnsAreCutAndDatesWrittenAsDayMonthYear) {
    SelectionFilters f;
    for (int n : {3, 4, 8, 9, 10, 17, 18, 19, 20, 21}) f.column(n).checked = true;
    // Both ages at 0 stand for 0 to 100, not for age 0 alone. That keeps A1, aged 36, next to B2,
    // aged 0.
    f.ageFrom = f.ageTo = 0;
    const SelectionResult r = select(f);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Twelve is the two fixed columns plus the ten ticked ones; the four names that follow are
    // left out of the comparison.
    EXPECT_EQ(r.cur0158.columns().mid(0, 12),
              (QStringList{s("idwasociado"), s("nombre_del_asociado"), s("telwtrabw"), s("cédula__w"), s("ingwinstw"),
                           s("ingwentidad"), s("fecwsalida"), s("fecwnacimi"), s("sexo"), s("edad"), s("fecwrenunc"),
                           s("fecwliquid")}));
    // C3 has no birth date: the age drops it.
    EXPECT_EQ(ids(r), "A1 B2");
    const Cursor& c = r.cur0158;
    EXPECT_EQ(c.value(0, s("telwtrabw")).toString(), "2222-3333");
    // The dashes count towards the fifteen characters: 1 + 1 + 3 + 1 + 4 + 1 + 4.
    EXPECT_EQ(c.value(0, s("cédula__w")).toString(), "3-333-4444-5555") << "cut to fifteen";
    EXPECT_EQ(c.value(0, s("ingwinstw")).toString(), "15/01/2020");
    EXPECT_EQ(c.value(0, s("fecwnacimi")).toString(), "01/05/1990");
    EXPECT_TRUE(c.value(0, s("fecwsalida")).isNull()) << "no date: null";
    // A1 was born on 1 May 1990, so 36 is right only while the run's date lies between 1 May 2026
    // and 30 April 2027. Moving the date of the test data past that changes this number.
    EXPECT_EQ(c.value(0, s("edad")).toString(), "36");
    EXPECT_EQ(c.value(1, s("edad")).toString(), "0");
    EXPECT_EQ(c.value(1, s("fecwliquid")).toString(), "01/01/2025");
}

TEST_P(MemberSelectionTest, ListsTakeExactlyTheSelectedCodes) {
    SelectionFilters f;
    // The departments by name: "Médico" (09) first, "Zona" (01) last; "Archivo" (05) lies
    // between their codes and is not chosen.
    f.column(7).checked = true;
    f.column(7).codes = QStringList{s("09"), s("01")};
    EXPECT_EQ(ids(select(f)), "A1 C3");
    // The code passed over above, chosen alone, brings B2. Its absence there therefore came from
    // the list and not from missing data; a range from 01 to 09 would have taken it.
    f.column(7).codes = QStringList{s("05")};
    EXPECT_EQ(ids(select(f)), "B2");

    SelectionFilters g;
    g.column(5).checked = true;
    g.column(5).codes = QStringList{s("E2")};
    EXPECT_EQ(ids(select(g)), "C3");
    // The filters narrow each other: C3 passes institution E2 but fails the sub-department, so
    // nobody is left.
    g.subdepartment = true;
    g.subdepartments = QStringList{s("S1")};
    EXPECT_EQ(ids(select(g)), "") << "C3 has no sub-department";
    // Column 5 stays ticked without codes, which means no restriction by institution, so A1 comes
    // back through S1. The sub-department list reads an empty choice the other way, as the next
    // step shows.
    g.column(5).codes.clear();
    EXPECT_EQ(ids(select(g)), "A1");
    // "Sub Departamento" ticked with nothing chosen: no member qualifies, not even A1,
    // whose sub-department has its row.
    g.subdepartments.clear();
    EXPECT_EQ(ids(select(g)), "");
    // With the flag off the empty list no longer matters and all three members return.
    g.subdepartment = false;
    EXPECT_EQ(ids(select(g)), "A1 B2 C3");
}

TEST_P(MemberSelectionTest, LettersDatesSexMailAndAges) {
    struct Case {
        const char* what;
        // Each case changes only what it tests, on filters that start from their defaults.
        std::function<void(SelectionFilters&)> set;
        const char* members;
    };
    // This has to be the server date of the test data. A date range that begins on that day counts
    // as untouched, so the case using it shows the column and keeps all three members.
    const QDate today(2026, 12, 30);
    // Letters are a first and a last one: B and C take BONILLA and CASTRO. C and B take nobody,
    // because the pair is not swapped; it is not refused either, unlike reversed dates and ages.
    const Case cases[] = {
        {"letters B to C", [](SelectionFilters& f) { f.letters = QStringList{s("B"), s("C")}; }, "B2 C3"},
        {"letter S", [](SelectionFilters& f) { f.letters = QStringList{s("S")}; }, "A1"},
        {"letters C to B", [](SelectionFilters& f) { f.letters = QStringList{s("C"), s("B")}; }, ""},
        {"entry dates that filter",
         [](SelectionFilters& f) {
             // The braces fill the tick, the codes and the two dates, in that order. A1 entered on
             // 15 January 2020, exactly the upper bound, so the bound itself is included.
             f.column(8) = {true, {}, QDate(2020, 1, 1), QDate(2020, 1, 15)};
         },
         "A1"},
        {"entry dates from the server date: the column only",
         [today](SelectionFilters& f) { f.column(8) = {true, {}, today, today.addDays(5)}; }, "A1 B2 C3"},
        {"exit dates both included",
         [](SelectionFilters& f) { f.column(21) = {true, {}, QDate(2024, 1, 1), QDate(2025, 1, 1)}; }, "B2 C3"},
        {"sex", [](SelectionFilters& f) { f.column(18).checked = true, f.sex = s("F"); }, "A1 C3"},
        {"sex not chosen", [](SelectionFilters& f) { f.column(18).checked = true; }, "A1 B2 C3"},
        {"with mail", [](SelectionFilters& f) { f.onlyWithMail = true; }, "A1 C3"},
        {"without mail", [](SelectionFilters& f) { f.onlyWithoutMail = true; }, "B2"},
        {"ages 0 to 0: 0 to 100", [](SelectionFilters& f) { f.column(19).checked = true; }, "A1 B2"},
        {"ages 30 to 40", [](SelectionFilters& f) { f.column(19).checked = true, f.ageFrom = 30, f.ageTo = 40; }, "A1"},
        {"ages 36 to 36", [](SelectionFilters& f) { f.column(19).checked = true, f.ageFrom = f.ageTo = 36; }, "A1"},
        {"ages 0 to 1", [](SelectionFilters& f) { f.column(19).checked = true, f.ageTo = 1; }, "B2"},
    };
    // In the age cases 36 to 36 still finds A1, so both ends are included, and 0 to 1 finds only
    // B2: just the pair 0 and 0 is widened to 100. C3 has no birth date and is out whenever column
    // 19 is ticked.
    for (const Case& c : cases) {
        SelectionFilters f;
        c.set(f);
        const SelectionResult r = select(f);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(ids(r), s(c.members)) << c.what;
    }
}

// A pair whose end lies before its start is refused with a message before any statement is sent.
// The dates are one day apart and still refused.
TEST_P(MemberSelectionTest, ReversedPairsAreRefusedAndNothingIsRead) {
    struct Case {
        std::function<void(SelectionFilters&)> set;
        const char* message;
    };
    const Case cases[] = {
        {[](SelectionFilters& f) { f.column(9) = {true, {}, QDate(2021, 5, 1), QDate(2021, 4, 30)}; },
         "La fecha final de \"Ingreso a la Entidad\" no puede ser anterior a la fecha inicial."},
        {[](SelectionFilters& f) { f.column(19).checked = true, f.ageFrom = 40, f.ageTo = 30; },
         "La edad final no puede ser menor que la edad inicial."},
    };
    for (const Case& c : cases) {
        SelectionFilters f;
        c.set(f);
        // The count starts again for each case, so the zero below speaks of this call alone.
        conn().resetStatementCount();
        const SelectionResult r = select(f);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, s(c.message));
        EXPECT_EQ(conn().statementsSent(), 0);
    }
    // The screen's check of a pair as it closes.
    EXPECT_EQ(datePairRefusal(s("Fecha Renuncia"), QDate(2026, 1, 2), QDate(2026, 1, 1)),
              s("La fecha final de \"Fecha Renuncia\" no puede ser anterior a la fecha inicial."));
    // An empty text means the pair is accepted; equal dates and equal ages are valid pairs.
    EXPECT_EQ(datePairRefusal(s("Fecha Renuncia"), QDate(2026, 1, 1), QDate(2026, 1, 1)), "");
    EXPECT_EQ(agePairRefusal(0, 0), "");
}

// The anchor adds three columns and keeps only the members with the given code. By default the
// three stand right after id and name.
TEST_P(MemberSelectionTest, AnchorFiltersAndPlacesItsColumns) {
    SelectionFilters f;
    f.anchor = true;
    f.anchorCode = s("123");
    SelectionResult r = select(f);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(ids(r), "A1");
    EXPECT_EQ(r.cur0158.columns(), (QStringList{s("idwasociado"), s("nombre_del_asociado"), s("emisiones"), s("cdetalle"),
                                                s("cnombprofe"), s("insti"), s("divis"), s("depto"), s("subdepto")}));
    EXPECT_EQ(r.cur0158.value(0, s("emisiones")).toString(), "123");
    EXPECT_EQ(r.cur0158.value(0, s("cdetalle")).toString(), "Cajero") << "the position of kind 04";
    EXPECT_EQ(r.cur0158.value(0, s("cnombprofe")).toString(), "Ingeniero");

    // Ordering by the anchor also moves its three columns behind the four names, so code that
    // reads the result by position must know this flag.
    f.orderByAnchor = true;
    r = select(f);
    EXPECT_EQ(r.cur0158.columns().mid(2), (QStringList{s("insti"), s("divis"), s("depto"), s("subdepto"), s("emisiones"),
                                                       s("cdetalle"), s("cnombprofe")}));
    // An empty code is a filter too: it finds B2, the member without an anchor. A code that nobody
    // has gives an empty result, not an error.
    const std::pair<const char*, const char*> codes[] = {{"X9", "C3"}, {"", "B2"}, {"E1", ""}};
    for (const auto& [code, members] : codes) {
        f.anchorCode = s(code);
        EXPECT_EQ(ids(select(f)), s(members)) << code;
    }
}

// Three members are enough because the orders differ: by id A1 B2 C3, by name B2 C3 A1, by
// division C3 A1 B2, by anchor B2 A1 C3. Changing a name, date or code in the test data can make
// two rules look the same.
TEST_P(MemberSelectionTest, EachOrderRule) {
    // Names: B2 BONILLA, C3 CASTRO, A1 SOLIS; departments: B2 Archivo, C3 Médico, A1 Zona;
    // divisions: C3 none, A1 Central, B2 Norte; exits: A1 none, C3 2024, B2 2025;
    // anchors: B2 none, A1 "123", C3 "X9".
    struct Case {
        const char* what;
        // Six digits, of which the case labels quote the first four. The client can switch a
        // format's rule off: format 15 would order by division and give C3 A1 B2, but 024001 keeps
        // to the lists and gives B2 C3 A1.
        const char* client;
        int format, order1, order2;
        // The anchor order wins over the lists: with Orden 1 by name the result is still B2 A1 C3,
        // the member without an anchor first, then "123", then "X9".
        bool byAnchor;
        const char* members;
    };
    const Case cases[] = {
        {"untouched lists: the id", "", 1, 1, 1, false, "A1 B2 C3"},
        {"Orden 1 by name", "", 1, 3, 1, false, "B2 C3 A1"},
        {"Orden 1 by exit date, none first", "", 1, 10, 1, false, "A1 C3 B2"},
        {"employer, then name", "", 1, 4, 3, false, "B2 A1 C3"},
        {"item 15: employer, division, department names", "", 1, 15, 1, false, "C3 A1 B2"},
        {"formats 17 and 23: department and name", "", 17, 1, 1, false, "B2 C3 A1"},
        {"format 23", "", 23, 3, 1, false, "B2 C3 A1"},
        {"formats 15 and 26: division, department, name", "", 26, 1, 1, false, "C3 A1 B2"},
        {"0240 with format 15: the lists", "024001", 15, 2, 1, false, "B2 C3 A1"},
        {"anchor, position, profession", "", 1, 3, 1, true, "B2 A1 C3"},
        {"0008 with format 19: division, department, position, profession", "000801", 19, 3, 1, false, "C3 A1 B2"},
        {"0008 with format 40 and the anchor order", "000801", 40, 1, 1, true, "B2 A1 C3"},
        {"0008 with another format", "000801", 1, 3, 1, false, "B2 C3 A1"},
    };
    for (const Case& c : cases) {
        SelectionFilters f;
        f.format = c.format;
        f.order1 = c.order1;
        f.order2 = c.order2;
        f.orderByAnchor = c.byAnchor;
        const SelectionResult r = select(f, s(c.client));
        ASSERT_TRUE(r.ok) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(ids(r), s(c.members)) << c.what;
    }
    // Two lists with the same choice order by it once.
    SelectionFilters same;
    same.order1 = same.order2 = 3;
    // statementFor builds the statement without running it. Some engines refuse a column named
    // twice in ORDER BY, so the second list must add nothing when it repeats the first.
    const QString sql = MemberSelection(conn(), context()).statementFor(same).sql;
    // Only the part from ORDER BY on is counted, so that uses of the name column earlier in the
    // statement do not disturb the count.
    const QString order = sql.mid(sql.indexOf(QLatin1String(" ORDER BY ")));
    EXPECT_EQ(order.count(s("cnombreaso")), 1) << order.toStdString();
}

TEST_P(MemberSelectionTest, EveryColumnInCheckBoxOrder) {
    SelectionFilters f;
    for (int n = 1; n <= kSelectionColumns; ++n) f.column(n).checked = true;
    f.anchor = true;
    f.anchorCode = s("123");
    const SelectionResult r = select(f);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    QStringList want;
    // The expected names come from the column table itself, so this checks the order and the place
    // of the columns; the literal names are checked in the tests above.
    for (int n = 1; n <= kSelectionColumns; ++n) want << columnName(QString::fromUtf8(selectionColumn(n).title));
    want << s("emisiones") << s("cdetalle") << s("cnombprofe") << s("insti") << s("divis") << s("depto") << s("subdepto");
    EXPECT_EQ(r.cur0158.columns(), want);
    // A1 is the only member with a row in each catalogue, and it also has anchor 123.
    EXPECT_EQ(ids(r), "A1");
}

TEST_P(MemberSelectionTest, IdentificationBoundsAndLists) {
    struct Case {
        IdentificationFilter::Kind kind;
        const char* from;
        const char* to;
        const char* list;
        const char* members;
    };
    using K = IdentificationFilter::Kind;
    // A range may be open at either end, and its bounds are included. A list is trimmed around
    // each id, and the rows come in id order, not list order. A blank list filters nothing, while
    // an id nobody has gives no rows. Texts with quotes are taken as ordinary ids that match no
    // member, so these runs succeed.
    const Case cases[] = {
        {K::Range, "B2", "", "", "B2 C3"},        {K::Range, "", "B2", "", "A1 B2"},
        {K::Range, "A1", "B2", "", "A1 B2"},      {K::Range, "", "", "", "A1 B2 C3"},
        {K::List, "", "", " C3 , A1", "A1 C3"},   {K::List, "", "", "Z9", ""},
        {K::List, "", "", "  ", "A1 B2 C3"},      {K::List, "", "", "A1' OR '1'='1", ""},
        {K::List, "", "", "A1');DROP TABLE x--", ""},
        {K::Range, "", "' OR 1=1 --", "", ""},   // a bound compares as a text: below every id
    };
    // Taken once before the loop, so a change made by one case shows in the comparison after it.
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        SelectionFilters f;
        f.identification = {c.kind, s(c.from), s(c.to), s(c.list)};
        const SelectionResult r = select(f);
        ASSERT_TRUE(r.ok) << c.list << ": " << r.message.toStdString();
        EXPECT_EQ(ids(r), s(c.members)) << c.from << "/" << c.to << "/" << c.list;
    }
    EXPECT_EQ(testdb::snapshot(conn()), before) << "hostile ids changed nothing";
    // Every id travels as a value of its own, never in the text.
    SelectionFilters f;
    f.identification = {K::List, {}, {}, s("C3,A1' OR '1'='1")};
    const SelectionStatement st = MemberSelection(conn(), context()).statementFor(f);
    EXPECT_FALSE(st.sql.contains(s("OR '1'")));
    // The ids are searched for among the parameters instead of read at fixed places, since the
    // statement may carry other values as well.
    EXPECT_NE(std::find(st.params.begin(), st.params.end(), Value(s("C3"))), st.params.end());
    EXPECT_NE(std::find(st.params.begin(), st.params.end(), Value(s("A1' OR '1'='1"))), st.params.end());
}

TEST_P(MemberSelectionTest, IdListReadStrictly) {
    struct Case {
        const char* list;
        const char* refusal;
    };
    // Places are counted from 1, and an empty place is an error: "A1," has a second id of no
    // length. An id may have twenty characters after trimming; 21 digits are refused, and so is
    // the DELETE text, which is longer still. One bad id refuses the whole list.
    const Case cases[] = {
        {"A1,,C3", "El identificador 2 de la lista no es válido."},
        {"A1,", "El identificador 2 de la lista no es válido."},
        {",A1", "El identificador 1 de la lista no es válido."},
        {"A1, 123456789012345678901", "El identificador 2 de la lista no es válido."},
        {"A1); DELETE FROM asmaestras; --", "El identificador 1 de la lista no es válido."},
    };
    for (const Case& c : cases) {
        // The reader and the full selection must give the same refusal, since the selection passes
        // on the reader's text.
        EXPECT_EQ(readIdList(s(c.list)).refusal, s(c.refusal)) << c.list;
        SelectionFilters f;
        f.identification = {IdentificationFilter::Kind::List, {}, {}, s(c.list)};
        conn().resetStatementCount();
        const SelectionResult r = select(f);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, s(c.refusal));
        EXPECT_EQ(conn().statementsSent(), 0) << "nothing is read";
    }
    // Exactly twenty characters pass, and the blanks around them do not count.
    EXPECT_EQ(readIdList(s(" 12345678901234567890 ,B2")).ids, (QStringList{s("12345678901234567890"), s("B2")}));
}

VELNOR_DB_TEST_SUITE(MemberSelectionTest);

}  // namespace
