// The statement of the products-per-member report: which instances each shape keeps, the
// closed period with its member snapshot and its temporary copy, the questions of detail
// or summary and the layouts of each client.
#include "ProductsReportFixture.h"

namespace {

using namespace savingsreports;

// A named suite over the shared fixture. The tests lean on its five current instances: M1 with P1
// and P2, and M2, M3 and X1 with P1, where X1 has no member row.
class ProductsPerMemberQueryTest : public ProductsReportTest {};
VELNOR_DB_TEST_SUITE(ProductsPerMemberQueryTest);

// Each shape's joins: missing catalogue rows and a missing member row drop an instance
// only where the join is an inner one.
TEST_P(ProductsPerMemberQueryTest, JoinMatrixKeepsTheInstancesOfEachShape) {
    struct Case {
        const char* name;
        Grouping grouping;
        const char* product;
        bool detailed;           // chkfrmdetaso
        bool allCurrencies;
        // Replies to the questions, in the order they are asked: summary or detail first, then,
        // for a summary by product, whether to show quota amounts.
        std::vector<int> answers;
        StatementShape shape;
        // The result column to compare; the expected text holds its values separated by blanks.
        const char* column;
        const char* expected;
    };
    // The five instances show what each join drops. The member list keeps them all, with X1 shown
    // as CAMB IDENT; the detail loses M3 and X1; the department list loses M2 and X1. The summary
    // of every product counts 1 + 4 = 5, so it drops nothing, while the summary of P1 alone counts
    // 2, the same instances as the detail.
    const Case cases[] = {
        {"detail by product", Grouping::Product, "", true, true, {}, StatementShape::Detailed, "cidasociad", "M1 M1 M2"},
        {"detail by employer", Grouping::Institution, "", true, true, {}, StatementShape::Detailed, "cidasociad",
         "M1 M1 M2"},
        {"summary of one product", Grouping::Product, "P1", false, true, {Dialogs::Yes, Dialogs::No},
         StatementShape::ProductSummaryWithProduct, "conteo", "2"},
        {"summary of every product, no condition", Grouping::Product, "", false, true, {Dialogs::Yes, Dialogs::No},
         StatementShape::ProductSummary, "conteo", "1 4"},
        {"summary of every product, one currency", Grouping::Product, "", false, false, {Dialogs::Yes, Dialogs::No},
         StatementShape::ProductSummary, "conteo", "4"},
        {"employer summary", Grouping::Institution, "", false, true, {Dialogs::Yes}, StatementShape::InstitutionSummary,
         "conteo", "1 2"},
        {"member list", Grouping::Member, "", false, true, {}, StatementShape::MemberList, "cidasociad",
         "CAMB IDENT M1 M1 M2 M3"},
        {"department list", Grouping::Department, "", false, true, {}, StatementShape::DepartmentList, "cidasociad",
         "M1 M1 M3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // The answers have to be queued before build, which is where the questions are asked.
        for (int a : c.answers) dialogs.answer(a);
        ProductsPerMemberOptions o = options();
        o.grouping = c.grouping;
        o.product = QString::fromUtf8(c.product);
        o.detailedMember = c.detailed;
        o.allCurrencies = c.allCurrencies;
        // Set in every case but effective only when allCurrencies is false: the same summary gives
        // "1 4" without the currency condition and "4" with it, because P2 is the dollar product.
        o.currency = QStringLiteral("001");
        const auto st = build(o);
        ASSERT_TRUE(st);
        EXPECT_EQ(st->shape, c.shape);
        EXPECT_EQ(column(rowsOf(*st), c.column), QString::fromUtf8(c.expected));
        EXPECT_EQ(dialogs.pendingAnswers(), 0) << "every scripted question was asked";
    }
}

// X1 has an instance but no member row. The filter still finds it by the id stored in the
// instance, although the id printed in the result is the replacement text.
TEST_P(ProductsPerMemberQueryTest, MissingMemberRowReadsAsAChangeOfIdentity) {
    ProductsPerMemberOptions o = options();
    o.grouping = Grouping::Member;
    o.memberOn = true;
    o.memberId = QStringLiteral("X1");
    const Cursor rows = rowsOf(*build(o));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("cidasociad")).toString(), "CAMB IDENT");
    EXPECT_EQ(rows.value(0, QStringLiteral("cnombreaso")).toString(), "CAMBIO DE IDENTIFICACION");
}

// Filter options, each over the member list (which keeps every instance).
TEST_P(ProductsPerMemberQueryTest, FilterOptionsNarrowTheRows) {
    struct Case {
        const char* name;
        // Changes the options of one case; the loop has already set the member grouping, so a case
        // states just what it filters by.
        std::function<void(ProductsPerMemberOptions&)> set;
        const char* expected;   // ids kept
    };
    // An option that is switched on with no value is still a condition: memberOn with an empty id
    // gives no rows instead of the full list. An operator is compared with a fixed list, and a
    // text outside it adds no condition, so the five instances remain.
    const Case cases[] = {
        {"empty member id matches none", [](auto& o) { o.memberOn = true; }, ""},
        {"one member", [](auto& o) { o.memberOn = true, o.memberId = QStringLiteral("M2"); }, "M2"},
        {"product group", [](auto& o) { o.productGroup = QStringLiteral("G2"); }, "M1"},
        {"one currency", [](auto& o) { o.allCurrencies = false, o.currency = QStringLiteral("002"); }, "M1"},
        {"member division", [](auto& o) { o.division = QStringLiteral("V1"); }, "M1 M1 M3"},
        {"principal plus interest beats the others",
         [](auto& o) {
             // Both conditions are switched on together. Were they combined, the second would
             // empty the result; the full list shows that the principal's condition is left out
             // when the one on the sum is active.
             o.principalPlusInterest = {true, QStringLiteral(">")};
             o.principal = {true, QStringLiteral("<")};   // would keep nothing
         },
         "CAMB IDENT M1 M1 M2 M3"},
        {"interest below 5", [](auto& o) { o.interest = {true, QStringLiteral("<")}; }, ""},
        {"an operator outside the list adds nothing",
         [](auto& o) { o.principal = {true, QStringLiteral("> 0 OR 1 =")}; }, "CAMB IDENT M1 M1 M2 M3"},
        {"frozen only", [](auto& o) { o.frozenOnly = true; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options for each pass, so that no filter carries over into the next case.
        ProductsPerMemberOptions o = options();
        o.grouping = Grouping::Member;
        c.set(o);
        EXPECT_EQ(column(rowsOf(*build(o)), "cidasociad"), QString::fromUtf8(c.expected));
    }
}

// A closed period: instances of that period, members of the snapshot of its day.
TEST_P(ProductsPerMemberQueryTest, ClosedPeriodReadsItsInstancesAndItsMemberSnapshot) {
    const QDate period(2024, 1, 31);
    // The closed figures, 70 and 80, differ from the current principal of 100, so the amounts
    // alone tell which table was read. The third row, 60, belongs to the previous period and must
    // stay out.
    instance("M1", "P1", "1", 70, 7, 0, 5, "dehdeducas", {QDateTime(period, QTime(0, 0))});
    instance("M2", "P1", "1", 80, 8, 0, 5, "dehdeducas", {QDateTime(period, QTime(0, 0))});
    instance("M1", "P1", "1", 60, 6, 0, 5, "dehdeducas", {QDateTime(QDate(2023, 12, 31), QTime(0, 0))});
    // The snapshot is stamped 18:30 while the instances are stamped at midnight. The two are
    // matched by day; an exact comparison of the times would find no member at all.
    run("INSERT INTO ashmaestra (dfeccierre, cidasociad, cnombreaso, ccedulasoc, ccondasoci, cinstuasoc, cidivision,"
        " cinstdepto) VALUES (?, 'M1', 'ANA ANTES', 'CM1', '01', 'E1', 'V1', 'D1')",
        {QDateTime(period, QTime(18, 30))});

    ProductsPerMemberOptions o = options();
    o.grouping = Grouping::Member;
    o.historic = true;
    o.period = period;
    auto st = build(o);
    Cursor rows = rowsOf(*st);
    EXPECT_EQ(st->heading, "Cierre al: 31/01/2024");
    // M2 has no row in the snapshot of that day: a change of identity there.
    EXPECT_EQ(column(rows, "cnombreaso"), "ANA ANTES CAMBIO DE IDENTIFICACION");
    // 70 and 80 are the January rows. Neither the 60 of December nor the current amounts appear.
    EXPECT_EQ(column(rows, "nmtoprinci"), "70 80");

    // With a product: that product's rows of the period.
    o.product = QStringLiteral("P1");
    EXPECT_EQ(column(rowsOf(*build(o)), "nmtoprinci"), "70 80");
    // P2 has a current instance but none in the closed period, so an empty result shows that the
    // product filter works on the period's rows.
    o.product = QStringLiteral("P2");
    EXPECT_EQ(rowsOf(*build(o)).rowCount(), 0);

    // A period whose day has no snapshot: the current members.
    o.product.clear();
    // December has M1's instance of 60 but no snapshot. The name read is then "ANA", from the
    // current members, and not "ANA ANTES" from January's snapshot.
    o.period = QDate(2023, 12, 31);
    EXPECT_EQ(column(rowsOf(*build(o)), "cnombreaso"), "ANA");
    // No period in dehdeducas at all: nothing matches.
    o.period = QDate();
    // A null date with historic on gives an empty report; it does not fall back to the latest
    // period or to the current instances.
    EXPECT_EQ(rowsOf(*build(o)).rowCount(), 0);
}

// Detail or summary, the questions asked, the control changes and the layout.
TEST_P(ProductsPerMemberQueryTest, QuestionsAndLayoutsFollowTheOptionsAndTheClient) {
    struct Case {
        const char* name;
        const char* client;
        Grouping grouping;
        bool special, detailedMember, email, exportExcel;
        const char* product;
        std::vector<int> answers;
        StatementShape shape;
        const char* layout;
        // How many dialogs build must show: none for the lists, the special format and the
        // detailed-member format, one for a summary by employer or a refused summary, two for an
        // accepted summary by product.
        int questions;
        // Whether the statement asks the screen to clear the special format. In the table below
        // this holds for the summaries and the lists and not for the details.
        bool specialOff;
        // Whether the screen must show the file box, expected just where the export is on and a
        // summary replaces the detail.
        bool fileBox;
    };
    using S = StatementShape;
    const int Y = Dialogs::Yes, N = Dialogs::No;
    // The rows also fix which rule wins when several apply. The e-mail option beats the own layout
    // of 0444 and the detailed format of 0220, but 0010 keeps deredec1so even with e-mail on. The
    // employer summary has one shape and two layouts, deredecso7 with a product and deredecso3
    // without one.
    const Case cases[] = {
        {"special format: detail, nothing asked", "", Grouping::Product, true, false, false, false, "P1", {}, S::Detailed,
         "deredecso4", 0, false, false},
        {"asked, answered no: detail", "", Grouping::Product, false, false, false, false, "", {N}, S::Detailed,
         "deredecso4", 1, false, false},
        {"asked, summary, quota amounts", "", Grouping::Product, false, false, false, true, "", {Y, Y}, S::ProductSummary,
         "deredecso9", 2, true, true},
        {"asked, summary without quotas", "", Grouping::Product, false, false, false, false, "P1", {Y, N},
         S::ProductSummaryWithProduct, "deredecso2", 2, true, false},
        {"employer grouping asks too", "", Grouping::Institution, false, false, false, false, "P1", {Y},
         S::InstitutionSummary, "deredecso7", 1, true, false},
        {"employer summary of every product", "", Grouping::Institution, false, false, false, false, "", {Y},
         S::InstitutionSummary, "deredecso3", 1, true, false},
        {"detailed member format", "", Grouping::Product, false, true, false, false, "", {}, S::Detailed, "deredecs08", 0,
         false, false},
        {"0220 detailed member format", "0220", Grouping::Product, false, true, false, false, "", {}, S::Detailed,
         "deredecs10", 0, false, false},
        {"0220 with e-mail", "0220", Grouping::Product, false, true, true, false, "", {}, S::Detailed, "deredecs08", 0,
         false, false},
        {"0010 detail", "0010", Grouping::Institution, true, false, false, false, "P1", {}, S::Detailed, "deredecs41", 0,
         false, false},
        {"0020 detail", "0020", Grouping::Product, true, false, false, false, "P1", {}, S::Detailed, "deredecsoa", 0,
         false, false},
        {"member list", "", Grouping::Member, false, false, false, false, "", {}, S::MemberList, "deredecsoc", 0, true,
         false},
        {"member list with e-mail", "0444", Grouping::Member, false, false, true, false, "", {}, S::MemberList,
         "deredecs01", 0, true, false},
        {"0444 member list", "0444", Grouping::Member, false, false, false, false, "", {}, S::MemberList, "deredecsox", 0,
         true, false},
        {"0010 member list", "0010", Grouping::Member, false, false, true, false, "", {}, S::MemberList, "deredec1so", 0,
         true, false},
        {"department list", "", Grouping::Department, false, false, false, false, "", {}, S::DepartmentList, "deredecso5",
         0, true, false},
        {"0010 department list", "0010", Grouping::Department, false, false, false, false, "", {}, S::DepartmentList,
         "deredecs51", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        for (int a : c.answers) dialogs.answer(a);
        ProductsPerMemberOptions o = options();
        o.grouping = c.grouping;
        o.specialFormat = c.special;
        o.detailedMember = c.detailedMember;
        o.showEmail = c.email;
        o.exportExcel = c.exportExcel;
        o.product = QString::fromUtf8(c.product);
        const auto st = build(o, QString::fromUtf8(c.client));
        ASSERT_TRUE(st);
        EXPECT_EQ(st->shape, c.shape);
        EXPECT_EQ(st->layout, QString::fromUtf8(c.layout));
        // Counts the dialogs shown, so a question that should not have been asked fails here even
        // if its answer would not change the shape.
        EXPECT_EQ(dialogs.count(), c.questions);
        EXPECT_EQ(st->effects.specialFormatOff, c.specialOff);
        EXPECT_EQ(st->effects.showFileBox, c.fileBox);
        // The text is looked at only when a question is expected, because the list of shown
        // dialogs is otherwise empty and has no first element.
        if (c.questions > 0) EXPECT_EQ(dialogs.shown()[0].message.text, "¿Lo desea Resumido?");
        rowsOf(*st);   // every shape runs on the engine
    }
}

// The spreadsheet-titled forms: the titles with their trailing blanks, one per column.
TEST_P(ProductsPerMemberQueryTest, ClientsWithTitlesGetTheSpreadsheetHeaders) {
    ProductsPerMemberOptions o = options();
    o.exportExcel = true;
    // The special format with a product leads to the detail without a question, so no answer is
    // scripted.
    o.specialFormat = true;
    o.product = QStringLiteral("P1");
    auto st = build(o, QStringLiteral("0241"));
    // The titles are paired with the columns by position; a missing or extra title would shift
    // every heading after it.
    ASSERT_EQ(st->headers.size(), rowsOf(*st).columnCount());
    EXPECT_EQ(st->headers[8], "Descripcion Condicion ");
    EXPECT_EQ(st->headers[31], "Correo Electronico ");
    // A client without titles of its own gets the column's name as heading, in the same position.
    st = build(o, QStringLiteral("0999"));
    EXPECT_EQ(st->headers[8], "cnombconda");

    // 0156: the product's tier rate, one row per tier, 0 without tiers.
    run("INSERT INTO detipotasa (ccoddeducc, ccoditasas, nporcetasa) VALUES ('P1', '1', 3.5), ('P1', '2', 4.5)");
    // Each of P1's two instances in the detail, M1 and M2, comes out once per tier: 2 x 2 = 4
    // rows, two at 3.5 and two at 4.5.
    st = build(o, QStringLiteral("0156"));
    EXPECT_EQ(column(rowsOf(*st), "ntasainter"), "3.5 3.5 4.5 4.5");
    o.product = QStringLiteral("P2");
    st = build(o, QStringLiteral("0156"));
    EXPECT_EQ(column(rowsOf(*st), "ntasainter").toDouble(), 0.0);
}

// Three instances on two closing days must give two periods, so repeated days are merged into one
// entry.
TEST_P(ProductsPerMemberQueryTest, PeriodsAndActionsLists) {
    run("INSERT INTO dehdeducas (dpercierre, cidasociad, ccoddeducc, cnumdeducc) VALUES (?, 'M1', 'P1', '1'),"
        " (?, 'M1', 'P1', '1'), (?, 'M2', 'P1', '1')",
        {QDateTime(QDate(2023, 12, 31), QTime()), QDateTime(QDate(2024, 1, 31), QTime()),
         QDateTime(QDate(2024, 1, 31), QTime())});
    ProductsPerMemberQuery q(conn(), Installation::fixed({}), dialogs);
    const auto periods = q.cargar_fechas();
    ASSERT_TRUE(periods);
    ASSERT_EQ(periods->rowCount(), 2);
    // The newest period comes first, ordered by date and not by the printed text: in descending
    // text order "31/12/2023" would precede "31/01/2024".
    EXPECT_EQ(periods->value(0, QStringLiteral("fecha")).toString(), "31/01/2024");
    EXPECT_EQ(periods->value(1, QStringLiteral("fecha")).toString(), "31/12/2023");
    EXPECT_TRUE(q.carga_gestiones());

    // Failed reads: the message with the engine's text after our line, and no list.
    run("DROP TABLE crcodgesti");
    run("DROP TABLE dehdeducas");
    // Each read is reduced to whether it gave a list. The std::function wrapper gives the two
    // lambdas one common type, which the braced list needs to hold them together.
    for (const auto& read : {std::function([&] { return q.cargar_fechas().has_value(); }),
                             std::function([&] { return q.carga_gestiones().has_value(); })}) {
        // Cleared before each read, so that the last message can only come from the read under
        // test.
        dialogs.clear();
        EXPECT_FALSE(read());
        EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
        // Just the beginning is compared, because the rest is the engine's own text and differs
        // between engines.
        EXPECT_TRUE(dialogs.last().text.startsWith(QStringLiteral("No se pudieron leer las ")));
    }
}

}  // namespace

namespace {

// Client 0355 with the screen's switch on: the detail by product and the summary of every
// product keep the members whose employer the user serves; the summary splits by employer.
TEST_P(ProductsPerMemberQueryTest, Client0355ReportsTheEmployersOfTheUserOnly) {
    run("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E2', 'PATRONO DOS')");
    // M2 moves to employer E2, which is assigned to OTRO and not to ADMIN. With the restriction in
    // force M2 disappears and M1's two instances stay.
    run("UPDATE asmaestras SET cinstuasoc = 'E2' WHERE cidasociad = 'M2'");
    run("INSERT INTO cainstxcaj (ccodusuaca, cinstasoc) VALUES ('ADMIN', 'E1'), ('OTRO', 'E2')");
    const int Y = Dialogs::Yes, N = Dialogs::No;
    struct Case {
        const char* name;
        const char* client;
        const char* switchValue;   // cabitacora.cformhabil; null: no row
        bool allCurrencies;
        std::vector<int> answers;
        const char* column;
        const char* expected;
    };
    // The restriction needs client 0355 and the switch at "S" together; a missing row counts as
    // off. In the summary it also needs another condition: with one currency the result is E1
    // alone, while without conditions the counts 1 and 4 still cover the five instances.
    const Case cases[] = {
        {"detail, switch on", "0355", "S", true, {N}, "cidasociad", "M1 M1"},
        {"detail, switch off", "0355", "N", true, {N}, "cidasociad", "M1 M1 M2"},
        {"detail, no switch row", "0355", nullptr, true, {N}, "cidasociad", "M1 M1 M2"},
        {"detail, another client", "0020", "S", true, {N}, "cidasociad", "M1 M1 M2"},
        {"summary with a condition, by employer", "0355", "S", false, {Y, N}, "cinstuasoc", "E1"},
        {"summary without conditions reads every instance", "0355", "S", true, {Y, N}, "conteo", "1 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the previous case's switch is removed first; otherwise
        // the "no switch row" case would find one.
        run("DELETE FROM cabitacora");
        if (c.switchValue)
            run("INSERT INTO cabitacora (cformopcio, cformhabil) VALUES ('defrdecsoc', ?)", {QString(c.switchValue)});
        dialogs.clear();
        for (int a : c.answers) dialogs.answer(a);
        ProductsPerMemberOptions o = options();
        o.allCurrencies = c.allCurrencies;
        o.currency = QStringLiteral("001");
        const auto st = build(o, QString::fromUtf8(c.client));
        ASSERT_TRUE(st);
        const Cursor rows = rowsOf(*st);
        EXPECT_EQ(column(rows, c.column), QString::fromUtf8(c.expected));
        // Holds for the restricted summary too, whose result carries an employer column: its
        // heading must be added along with it.
        EXPECT_EQ(st->headers.size(), rows.columnCount());
    }
}

}  // namespace
