// The member listing's statement on both engines: the boxes and filters as cases, each
// with the members it lists and what its statement holds; values always bound.
#include "MemberListingFixture.h"

#include <functional>

using namespace members::listing;

namespace {

// Each database test fills a ListingChoices as the user's boxes would, builds a MemberListingQuery
// from a context, runs it on conn() and then compares the result's members, statement text,
// columns or rows. The expected ids rest on four members, A1 to D4, already in the tables, and a
// test that needs more changes or inserts rows before it runs the query. The result's ran flag is
// checked before the rows of a first run are read, with the error text shown on failure. The last
// test needs no database: it passes choices straight to untickedFor0362.
class MemberListingQueryTest : public MemberListingTest {};
VELNOR_DB_TEST_SUITE(MemberListingQueryTest);

// Each filter as the user sets it: the members listed and the statement's shape.
TEST_P(MemberListingQueryTest, FiltersListTheRightMembers) {
    struct Case {
        const char* what;
        std::function<void(ListingChoices&)> set;
        const char* listed;
        // Null here or in the next field skips that check, for cases where only the members listed
        // matter.
        const char* holds;      // in the statement
        const char* lacks;      // not in the statement
    };
    const Case cases[] = {
        {"Id. and Nombre alone: everybody, no condition", [](ListingChoices&) {}, "A1 B2 C3 D4", "FROM asmaestras m", "WHERE"},
        {"an employer column keeps a member without its employer row",
         [](ListingChoices& c) { c.ticked << "Check5"; }, "A1 B2 C3 D4", "LEFT JOIN asinttrab", "WHERE"},
        {"an employer chosen joins it inner", [](ListingChoices& c) {
             c.ticked << "Check5";
             c.lists["List5"] = {"E1"};
         }, "A1 D4", " JOIN asinttrab", "LEFT JOIN asinttrab"},
        {"payroll types 01 and 05: only those two, not 02 to 04", [](ListingChoices& c) {
             // The two codes are the ends of a run, so a statement using a range would also take
             // in 02, 03 and 04. One placeholder for each code keeps those out.
             c.ticked << "Check12";
             c.lists["List12"] = {"01", "05"};
         }, "A1 C3", "m.ctipoplani IN (?, ?)", "BETWEEN"},
        {"ages 30 to 40: the exact age today, and no birth date", [](ListingChoices& c) {
             // D4 has no birth date, as the birth date case further down shows by leaving it out.
             // It is listed here only through the IS NULL branch, while C3 is dropped by its age.
             c.ticked << "Check19";
             c.ageFrom = 30;
             c.ageTo = 40;
         }, "A1 B2 D4", "dfechanaci IS NULL", nullptr},
        {"ages 0 to 0: 0 to 100", [](ListingChoices& c) { c.ticked << "Check19"; }, "A1 B2 C3 D4", nullptr, nullptr},
        {"salaries 1000.40 to 2000.60: exact bounds", [](ListingChoices& c) {
             // A1 earns exactly 1000.40, so the lower bound has to be inclusive and keep its
             // decimals: rounded up to 1001, it would lose A1.
             c.ticked << "Check26";
             c.grossMin = Decimal::fromString(u"1000.40");
             c.grossMax = Decimal::fromString(u"2000.60");
         }, "A1 B2", "m.nsalarioas BETWEEN ? AND ?", nullptr},
        {"salaries 0 to 0: every salary", [](ListingChoices& c) {
             // Zero as the upper bound means no limit. Taken literally, it would drop A1, whose
             // salary is 1000.40.
             c.ticked << "Check26";
             c.grossMax = 0;
         }, "A1 B2 C3 D4", nullptr, nullptr},
        {"entry to the association unchosen: the working date itself", [](ListingChoices& c) { c.ticked << "Check9"; }, "D4",
         "m.dfechainga >= ?", nullptr},
        {"entry range", [](ListingChoices& c) {
             // With a range chosen, the working date no longer counts: A1, who entered on 1 March
             // 2020, comes in, and D4, the one member listed when no range is set, goes out.
             c.ticked << "Check9";
             c.dates["Check9"] = {QDate(2020, 1, 1), QDate(2021, 3, 1), true};
         }, "A1 B2", nullptr, nullptr},
        {"birth date without a range: those that have one, not after today", [](ListingChoices& c) { c.ticked << "Check17"; },
         "A1 B2 C3", "m.dfechanaci < ?", nullptr},
        {"letters A and C: names beginning with those letters only", [](ListingChoices& c) { c.lists["List2"] = {"A", "C"}; },
         "A1 C3", "UPPER(SUBSTR(m.cnombrecom, 1, 1)) IN (?, ?)", nullptr},
        {"a hostile code is a value, matching nobody", [](ListingChoices& c) {
             // The whole text, quotes included, is one bound value, so the list keeps a single
             // placeholder and no employer code equals it. An empty expected string stands for an
             // empty listing.
             c.ticked << "Check5";
             c.lists["List5"] = {"E1' OR '1'='1"};
         }, "", "IN (?)", "OR '1'"},
        {"bank accounts: one row per account, the member without one too, by id",
         [](ListingChoices& c) {
             // The join gives A1 two rows, one for each account, and the left join keeps members
             // who have none. The order chosen below must leave no trace in the statement, since
             // this listing goes by id.
             c.ticked << "Check39";
             c.order1 = "cnombreaso";
         },
         "A1 A1 B2 C3 D4", "LEFT JOIN asctasbanc", "cnombreaso"},
        {"a bank chosen: only its accounts", [](ListingChoices& c) {
             // A1 had two rows in the case before and has one here, because the condition falls on
             // the account and not on the member.
             c.ticked << "Check39" << "Check50";
             c.bank = "01";
         }, "A1 B2", "asctasbanc.ccodbanca = ?", nullptr},
        {"order by name, then id", [](ListingChoices& c) {
             c.order1 = "cnombreaso";
             c.order2 = "cidasociad";
         }, "A1 B2 C3 D4", "ORDER BY m.cnombreaso, m.cidasociad", nullptr},
        {"an order column outside the list is not used", [](ListingChoices& c) { c.order1 = "cnombreaso; DROP TABLE x"; },
         "A1 B2 C3 D4", nullptr, "ORDER BY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListingChoices ch;
        c.set(ch);
        const ListingResult r = MemberListingQuery(context()).run(conn(), ch);
        ASSERT_TRUE(r.ran) << r.error.toStdString();
        QStringList listed = r.members;
        // Without ORDER BY an engine may return rows in any order, so the ids are sorted before
        // comparing. With it they stay as returned, and the comparison also tests the order.
        if (!r.statement.sql.contains("ORDER BY")) listed.sort();
        EXPECT_EQ(listed.join(' '), QString(c.listed)) << r.statement.sql.toStdString();
        if (c.holds) {
            EXPECT_TRUE(r.statement.sql.contains(QString::fromUtf8(c.holds))) << r.statement.sql.toStdString();
        }
        if (c.lacks) {
            EXPECT_FALSE(r.statement.sql.contains(QString::fromUtf8(c.lacks))) << r.statement.sql.toStdString();
        }
        // E1 is the employer code that two of the cases choose. Finding it in the text would mean
        // a value was written into the statement instead of bound.
        EXPECT_FALSE(r.statement.sql.contains("E1")) << r.statement.sql.toStdString();
    }
}

// The columns of the ticked boxes in order, values made as the listing shows them, and
// two boxes of one column name told apart.
TEST_P(MemberListingQueryTest, ColumnsAndValues) {
    // Unchosen, the exit range is the working date itself.
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET dfechasali = ? WHERE cidasociad = 'A1'", {at(2024, 6, 15)}));
    ListingChoices ch;
    // The boxes are ticked out of sequence, 26 before 19 for example, yet Edad is expected before
    // Salario_Bruto: the columns follow the listing's own order, not the order of ticking.
    ch.ticked << "Check5" << "Check10" << "Check26" << "Check48" << "Check9" << "Check19" << "Check34";
    ch.dates["Check9"] = {QDate(2020, 1, 1), QDate(2020, 12, 31), true};
    ListingResult r = MemberListingQuery(context()).run(conn(), ch);
    ASSERT_TRUE(r.ran) << r.error.toStdString();
    QStringList names;
    for (const ListingColumn& col : r.statement.columns) names << col.name;
    // Two boxes give a column named FecWSalida, and the later one gets the suffix _2. Without it
    // the lookups by name below could not tell 15/06/2024 in one from the dash in the other.
    EXPECT_EQ(names, (QStringList{"Identificación", "Nombre del Asociado", "Institución", "IngWEntidad", "FecWSalida",
                                             "Edad", "Salario_Bruto", "MESES_AFIL", "FecWIngreso", "FecWSalida_2"}));
    ASSERT_EQ(r.rows.rowCount(), 1);
    EXPECT_EQ(r.rows.value(0, "Institución").toString(), "Empresa Uno");
    EXPECT_EQ(r.rows.value(0, "IngWEntidad").toString(), "01/03/2020");
    EXPECT_EQ(r.rows.value(0, "FecWSalida").toString(), "15/06/2024");
    EXPECT_EQ(r.rows.value(0, "FecWIngreso").toString(), "01/03/2020");
    EXPECT_EQ(r.rows.value(0, "FecWSalida_2").toString(), "-");
    EXPECT_EQ(r.rows.value(0, "Edad").toString(), "30");
    EXPECT_EQ(r.rows.value(0, "Salario_Bruto").toDecimal(), Decimal::fromString(u"1000.40"));
    // From 1 March 2020 to the working date, 15 June 2024, is four years and three months, 48 + 3
    // = 51; the remaining days add nothing.
    EXPECT_EQ(r.rows.value(0, "MESES_AFIL").toDecimal(), Decimal(51));
}

// The history copy: every member column from ashmaestra, only the chosen closing date.
TEST_P(MemberListingQueryTest, HistoryTableAtItsClosingDate) {
    // A1 gets rows at two closing dates, so a listing that ignored the date would show it twice.
    // The names carry their year, which tells which row, and which table, a value came from.
    for (const auto& [id, closing, name] : {std::tuple{"A1", at(2023, 12, 31), "Ana en 2023"},
                                            std::tuple{"B2", at(2023, 12, 31), "Bruno en 2023"},
                                            std::tuple{"A1", at(2022, 12, 31), "Ana en 2022"}})
        insert("ashmaestra", {{"cidasociad", id}, {"dfeccierre", closing}, {"cnombrecom", name}, {"cnombreaso", name}});
    ListingChoices ch;
    ch.ticked << "chkhistoricos";
    ch.closingDate = at(2023, 12, 31);
    // The rows are read by position below, so the order has to be fixed.
    ch.order1 = "cidasociad";
    const ListingResult r = MemberListingQuery(context()).run(conn(), ch);
    ASSERT_TRUE(r.ran) << r.error.toStdString();
    EXPECT_TRUE(r.statement.sql.contains("FROM ashmaestra m")) << r.statement.sql.toStdString();
    // C3 and D4 have no history row and are not listed, even though they are in asmaestras.
    ASSERT_EQ(r.rows.rowCount(), 2);
    EXPECT_EQ(r.rows.value(0, "Nombre del Asociado").toString(), "Ana en 2023");
    EXPECT_EQ(r.rows.value(1, "Nombre del Asociado").toString(), "Bruno en 2023");
}

// Client 0336's subsidy levels: the chosen levels, "No definido" for the members
// without one, and both when nothing is chosen.
TEST_P(MemberListingQueryTest, SubsidyLevels) {
    // A level of zero per cent is shown as "Sin subsidio" and any other as its percentage with two
    // decimals, such as 15.00. The description is not what the column shows.
    insert("assubsidio", {{"ccodsubsid", "001"}, {"cdescripci", "Nivel uno"}, {"nporcentaj", Decimal(0)}});
    insert("assubsidio", {{"ccodsubsid", "002"}, {"cdescripci", "Nivel dos"}, {"nporcentaj", Decimal(15)}});
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET ccodsubsid = '001' WHERE cidasociad = 'A1'"));
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET ccodsubsid = '002' WHERE cidasociad = 'B2'"));
    // C3 appears in none of the cases below: its code matches no level, and as it does have a code
    // it does not count as "No definido" either.
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET ccodsubsid = '009' WHERE cidasociad = 'C3'"));   // no such level
    struct Case {
        QStringList chosen;
        const char* listed;
    };
    // The code 000 is not a row of assubsidio; it picks the members without a level, here D4, and
    // can be combined with real levels.
    const Case cases[] = {
        {{}, "A1:Sin subsidio B2:15.00 D4:No definido"},
        {{"002"}, "B2:15.00"},
        {{"000"}, "D4:No definido"},
        {{"000", "001"}, "A1:Sin subsidio D4:No definido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.join(',').toStdString());
        ListingChoices ch;
        ch.ticked << "Chk_subsidio";
        ch.lists["List_Subsidio"] = c.chosen;
        ch.order1 = "cidasociad";
        const ListingResult r = MemberListingQuery(context("033600")).run(conn(), ch);
        ASSERT_TRUE(r.ran) << r.error.toStdString();
        QStringList got;
        // The ids and the rows are parallel: entry i of members belongs to row i.
        for (int i = 0; i < r.rows.rowCount(); ++i) got << r.members[i] + ":" + r.rows.value(i, "Subsidio").toString();
        EXPECT_EQ(got.join(' '), QString(c.listed)) << r.statement.sql.toStdString();
    }
}

// Client 0355 with its switch on: no order, only the members of the user's employers;
// with it off, every member.
TEST_P(MemberListingQueryTest, EmployerRestriction) {
    insert("cainstxcaj", {{"ccodusuaca", "ANA"}, {"cinstasoc", "E2"}});
    ListingContext ctx = context("035500");
    ListingChoices ch;
    // An order is chosen so that the missing ORDER BY, checked with the switch on and off, shows
    // that this client's listing drops it.
    ch.order1 = "cnombreaso";
    ctx.employerRestriction = true;
    ListingResult r = MemberListingQuery(ctx).run(conn(), ch);
    ASSERT_TRUE(r.ran) << r.error.toStdString();
    EXPECT_EQ(ids(r), "B2");
    EXPECT_FALSE(r.statement.sql.contains("ORDER BY"));
    // In the restricted listing the member id comes as an extra column after the visible ones.
    EXPECT_EQ(r.rows.columns().last(), "cidasociad");
    ctx.employerRestriction = false;
    r = MemberListingQuery(ctx).run(conn(), ch);
    QStringList all = r.members;
    all.sort();
    EXPECT_EQ(all.join(' '), "A1 B2 C3 D4");
    EXPECT_FALSE(r.statement.sql.contains("ORDER BY"));
}

}  // namespace

namespace {

// Client filters that act only while their box is ticked, and the resignation range
// that applies only from a day not after the load date.
TEST_P(MemberListingQueryTest, ClientFiltersAndResignationRange) {
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET ccarnetreg = 'S' WHERE cidasociad IN ('A1', 'B2')"));
    // C3 resigned before the working date of 15 June 2024 and D4 after it, so the resignation
    // cases below can tell the two sides apart.
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET dfecharenu = ? WHERE cidasociad = 'C3'", {at(2024, 6, 1)}));
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET dfecharenu = ? WHERE cidasociad = 'D4'", {at(2024, 7, 1)}));
    struct Case {
        const char* what;
        const char* client;
        std::function<void(ListingChoices&)> set;
        const char* listed;
    };
    const Case cases[] = {
        {"card delivered SI while ticked", "022000", [](ListingChoices& c) {
             c.ticked << "Check51";
             c.cardDelivered = "S";
         }, "A1 B2"},
        {"card delivered chosen, box unticked: no condition", "022000", [](ListingChoices& c) { c.cardDelivered = "S"; },
         "A1 B2 C3 D4"},
        {"resignation without a range: on or before the load date", "", [](ListingChoices& c) { c.ticked << "Check20"; }, "C3"},
        {"resignation range from the load date on", "", [](ListingChoices& c) {
             c.ticked << "Check20";
             // Starting on the load date itself still counts as not after it, so the range
             // applies: 1 July falls inside and C3's 1 June outside.
             c.dates["Check20"] = {today(), QDate(2024, 12, 31), true};
         }, "D4"},
        {"resignation range starting after the load date: no condition", "", [](ListingChoices& c) {
             c.ticked << "Check20";
             // One day later the whole condition is dropped, so even A1 and B2, who were given no
             // resignation date, are listed.
             c.dates["Check20"] = {QDate(2024, 6, 16), QDate(2024, 12, 31), true};
         }, "A1 B2 C3 D4"},
        {"card number of client 0444 is a value", "044400", [](ListingChoices& c) { c.cardNumber = "' OR 1=1 --"; }, ""},
        {"children = 0 by default", "", [](ListingChoices& c) { c.ticked << "Check35"; }, "A1 B2 C3 D4"},
        {"children with an operator outside the list: =", "", [](ListingChoices& c) {
             // Copied into the statement, this operator would read "= 0 OR 1 = 1" and list
             // everybody. Replaced by a plain =, it asks for exactly one child, which nobody has.
             c.ticked << "Check35";
             c.childrenOperator = "= 0 OR 1 =";
             c.children = 1;
         }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListingChoices ch;
        c.set(ch);
        const ListingResult r = MemberListingQuery(context(QString::fromLatin1(c.client))).run(conn(), ch);
        ASSERT_TRUE(r.ran) << r.error.toStdString();
        QStringList listed = r.members;
        // No case here sets an order, so the ids are always sorted before comparing.
        listed.sort();
        EXPECT_EQ(listed.join(' '), QString(c.listed)) << r.statement.sql.toStdString();
    }
}

// Client 0362's adjustment of the combined dates box.
TEST(MemberListingAdjustment, EntryAndExitAgainstTheCombinedBox) {
    struct Case {
        QStringList ticked;
        bool entryDate;
        const char* unticked;
    };
    // The combined box, Check48, gives way when the single boxes have a starting date. Without one
    // it stays, and both Check9 and Check10 are named, even though only Check9 was ticked. With
    // Check48 unticked nothing changes.
    const Case cases[] = {
        {{"Check9", "Check48"}, true, "Check48"},
        {{"Check9", "Check48"}, false, "Check9 Check10"},
        {{"Check10", "Check48"}, true, "Check48"},
        {{"Check9"}, true, ""},
    };
    for (const Case& c : cases) {
        ListingChoices ch;
        for (const QString& b : c.ticked) ch.ticked << b;
        // Both single boxes get the same dates, and only the start varies: the end is 1 February
        // in every case, so an end date alone does not count as an entry date.
        for (const char* box : {"Check9", "Check10"})
            ch.dates[box] = {c.entryDate ? QDate(2024, 1, 1) : QDate(), QDate(2024, 2, 1), false};
        EXPECT_EQ(untickedFor0362(ch).join(' '), QString(c.unticked)) << c.ticked.join(',').toStdString();
    }
}

}  // namespace
