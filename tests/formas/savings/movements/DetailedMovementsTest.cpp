// The movement view and the detailed listing of the product movements report: the view
// row for row, each filter's conditions text and the rows it keeps, the signs, the day's
// bounds, the entry rates, the order, the conversion to local currency and its refusal.
#include "MovementsFixture.h"

namespace {

using namespace savingsmovements;

// Checks the detailed listing of product movements below the screen, by filling a MovementRun and
// reading the rows that come back. The tests start from march(), change its filters, dates or
// order, and pass it to detailed(), which yields no rows object when the listing fails. Rows are
// recognised by their receipts, R1 to R7, and the conditions text is built separately from the
// same filters by met_condiciones. Conversion to local currency is a further step, run on rows
// already read. Expected receipts and amounts rest on the fixture's movements, so a change there
// reaches most tests here.
class DetailedMovementsTest : public MovementsTest {};
VELNOR_DB_TEST_SUITE(DetailedMovementsTest);

TEST_P(DetailedMovementsTest, TheViewIsTheMovementsTableRowForRow) {
    const QString cols = QStringLiteral(
        "cidasociad, ccoddeducc, cnumdeducc, dfechamovi, ctipomovim, corigmovim, nmontomovi, nintermovi, nmtocargos,"
        " ncomisinte, nsaldprinc, nsaldinter, cstatusmov, ctipasient, cnumasient, cnumrecibo, cusuarmovi, dfechacort");
    // EXCEPT finds the rows of one side that the other lacks, so it is run both ways. One column
    // list serves both sides because EXCEPT pairs columns by position.
    for (const auto& [a, b] : {std::pair{"dehistosoc", "VR_Productos_TransacciAhorros"},
                               std::pair{"VR_Productos_TransacciAhorros", "dehistosoc"}}) {
        const Value extra = conn().scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM %2 EXCEPT SELECT %1 FROM %3) x")
                                              .arg(cols, QString::fromLatin1(a), QString::fromLatin1(b)));
        EXPECT_EQ(extra.toInt(), 0) << a << " minus " << b;
    }
    // EXCEPT drops duplicates, so a view that repeated a movement would pass the two checks above;
    // the row count catches that.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM VR_Productos_TransacciAhorros")).toInt(), 7);
}

// One row per filter: the conditions text it adds and the movements it keeps (colones,
// March; R5's origin is not of the products' kind and R6 falls in April).
TEST_P(DetailedMovementsTest, EachFilterNamesItselfAndKeepsItsMovements) {
    // The text need only occur somewhere in the conditions, while the receipts are compared whole,
    // order included.
    struct Case {
        const char* name;
        std::function<void(MovementFilters&)> set;
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {"no filter", [](MovementFilters&) {},
         "Todos los asociados. Institución = ** TODAS LAS INSTITUCIONES. Todos los tipos de deducción. Todos los "
         "Productos. Todos los usuarios del sistema. sin excepciones. Todos los Origenes de Mov., sin excepciones. "
         "Todos las Sucursales. Todas las Condiciones Laborales. Moneda: COLONES ",
         "R1 R2 R7 R3"},
        {"member over employer and payroll type",
         [](MovementFilters& f) {
             // The employer and payroll type contradict the member on purpose: employer E2 alone
             // keeps R7 and R3. Getting R1 and R2 shows that both are ignored once a member is
             // given.
             f.memberId = "M1";
             f.employer = {"E2", "PATRONO DOS"};
             f.payrollType = {"02", "QUINCENAL"};
         },
         "Asociado = 'M1'. Todos los Productos", "R1 R2"},
        {"employer", [](MovementFilters& f) { f.employer = {"E2", "PATRONO DOS"}; }, "Institución = PATRONO DOS. ",
         "R7 R3"},
        {"payroll type", [](MovementFilters& f) { f.payrollType = {"01", " MENSUAL "}; }, "Tipo Deducción = MENSUAL. ",
         "R1 R2"},
        {"product in every currency",
         [](MovementFilters& f) {
             // R4 is the movement in the other currency, absent from the unfiltered case in
             // colones; allInLocal lifts that currency limit and lets it through.
             f.product = {"P2", "DOLARES"};
             f.allInLocal = true;
             f.todayRate = 512.6;
         },
         "El Producto = DOLARES. ", "R4"},
        {"user",
         [](MovementFilters& f) {
             f.userChosen = true;
             f.user = {"U1", "UNO"};
         },
         "Usuario = UNO. ", "R1 R3"},
        {"deposits", [](MovementFilters& f) { f.movementType = {"ZZZ2", "** TODOS LOS DEPOSITOS"}; },
         "Todos los depositos, sin excepciones. ", "R1 R3"},
        {"withdrawals", [](MovementFilters& f) { f.movementType = {"ZZZ3", "** TODOS LOS RETIROS"}; },
         "Todos los retiros, sin excepciones. ", "R2 R7"},
        {"every type but one",
         [](MovementFilters& f) { f.exceptedType = {"RE", "RETIRO"}; }, "sistema. excepto el tipo = RETIRO. ", "R1 R3"},
        {"one type", [](MovementFilters& f) { f.movementType = {"RE", "RETIRO"}; }, "Tipo de Movimiento = RETIRO. ",
         "R2 R7"},
        {"one origin", [](MovementFilters& f) { f.origin = {"02", "PLANILLA"}; }, "Origen de Movimiento = PLANILLA. ",
         "R2"},
        {"every origin but one", [](MovementFilters& f) { f.exceptedOrigin = {"01", "CAJA"}; },
         "Todos los Origenes de Mov., excepto el movimiento = CAJA. ", "R2"},
        {"branch of the recording user", [](MovementFilters& f) { f.branch = {"S1", "CENTRAL"}; },
         "Sucursal = CENTRAL. ", "R1 R3"},
        {"labour condition", [](MovementFilters& f) { f.laborCondition = {"L2", "INTERINO"}; },
         "Condición Laboral = INTERINO. ", "R7 R3"},
        {"not posted", [](MovementFilters& f) { f.notPostedOnly = true; },
         "Solo Movimientos no Aplicados Contablemente. ", "R2 R7 R3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new run, so filters do not pile up from one case to the next.
        MovementRun r = march();
        r.order = 6;   // by the movement's date and time
        c.set(r.filters);
        const auto rows = detailed(r);
        ASSERT_TRUE(rows) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(receipts(*rows), QString::fromUtf8(c.kept));
        const QString text = met_condiciones(r.filters).text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
    }
    MovementFilters f = march().filters;
    f.allInLocal = true;
    f.todayRate = 512.6;
    // The rate is written without decimals, rounded: 512.6 gives 513.
    EXPECT_TRUE(met_condiciones(f).text.endsWith(" Todas las Monedas  Tipo de Cambio: 513"));
    // The excepted type only follows the three "all" entries.
    f.movementType = {"DE", "DEPOSITO"};
    f.exceptedType = {"RE", "RETIRO"};
    // With the single type DE chosen, the exception left in the filters must not reach the text.
    EXPECT_FALSE(met_condiciones(f).text.contains("excepto"));
}

TEST_P(DetailedMovementsTest, SignsDayBoundsEntryRatesAndOrder) {
    // Gives accounting entry 1 a rate of 540. Of the listed movements R1 takes it, and R2, which
    // is not posted, shows 0.
    run("INSERT INTO codesgaplic (cnumasient, ccuentacon, ctipomovim, ctipasient, ntipocambi) VALUES ('1', 'C', 'D', 'AS', 540)");
    MovementRun r = march();
    r.order = 6;
    auto rows = detailed(r);
    ASSERT_TRUE(rows);
    ASSERT_EQ(receipts(*rows), "R1 R2 R7 R3");
    // Captures the rows by reference, so after a later assignment it would read the new listing.
    auto at = [&](int row, const char* col) { return rows->value(row, QString::fromLatin1(col)).toDecimal(); };
    // Row 1 is R2, a withdrawal, whose principal, interest and charges all come out negative. Row
    // 2 is R7, also a withdrawal, whose principal is negative already: turning its sign again
    // would give 3 and count it as a deposit.
    EXPECT_EQ(at(1, "nmontomovi"), Decimal(-40));
    EXPECT_EQ(at(1, "nintermovi"), Decimal(-2));
    EXPECT_EQ(at(1, "nmtocargos"), Decimal(-1));
    EXPECT_EQ(at(2, "nmontomovi"), Decimal(-3)) << "a negative principal keeps its sign";
    EXPECT_EQ(at(2, "nintermovi"), Decimal(-1));
    EXPECT_EQ(at(0, "ntipocambi"), Decimal(540));
    EXPECT_EQ(at(1, "ntipocambi"), Decimal(0));
    // Under order 6 the group is the movement's day as text; under order 2, further down, it is
    // the member's name.
    EXPECT_EQ(rows->value(0, "grupo").toString(), "01/03/2024");
    EXPECT_EQ(rows->value(0, "dfechanaci").toString(), "04/05/80");
    EXPECT_EQ(rows->value(0, "cdescmovim").toString(), "CAJA DE LA OFIC");

    // With both limits on the same date, a range ending at midnight would lose a movement made
    // later that day.
    r.from = r.to = QDate(2024, 3, 15);
    rows = detailed(r);
    EXPECT_EQ(receipts(*rows), "R2") << "one day, from its first to its last instant";

    r = march();
    r.order = 2;
    // Descending applies to the names inside a currency and not to the currencies, so the rows in
    // 002 still come last.
    r.descending = true;
    r.filters.allInLocal = true;
    rows = detailed(r);
    EXPECT_EQ(rows->value(0, "grupo").toString(), "BETO SOLIS");
    EXPECT_EQ(rows->value(rows->rowCount() - 1, "ccodmoneda").toString(), "002") << "currencies still ascend";
}

// Calls the conversion directly, twice on the same rows: first with no rate stored for the foreign
// movement's day, then with one.
TEST_P(DetailedMovementsTest, AllInLocalConvertsAtEachDaysRateAndRefusesADayWithout) {
    MovementRun r = march();
    r.filters.allInLocal = true;
    const QStringList amounts{"nmontomovi", "ncomisinte", "nintermovi", "nmtocargos", "nsaldprinc", "nsaldinter"};
    auto rows = detailed(r);
    ASSERT_TRUE(rows);
    DetailedMovements listing(conn(), Installation::fixed({}), dialogs);
    DialogsInstaller installed(dialogs);
    EXPECT_FALSE(listing.met_convertirlocal(*rows, "001", amounts));
    EXPECT_EQ(dialogs.last().text, "No se ha registrado el tipo de cambio de la moneda 002 para el 10/03/2024.\n"
                                   "No se emite el reporte.");
    // Currencies ascend in the listing, so the row in 002 is the last.
    const int dollars = rows->rowCount() - 1;
    // A refusal must leave the amounts as they were; a partly converted listing would be converted
    // again by the second call below.
    EXPECT_EQ(rows->value(dollars, "nmontomovi").toDecimal(), Decimal(10)) << "nothing converted";

    // The rates are chosen to tell mistakes apart. The movement of 10 on 10 March gives 10 x 500 =
    // 5000 with ntipocamve; ntipocamco would give 4900, and the next day's rate 90.
    run("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 500, 490),"
        " ('002', ?, 9, 9)",
        {QDateTime(QDate(2024, 3, 10), QTime()), QDateTime(QDate(2024, 3, 11), QTime())});
    EXPECT_TRUE(listing.met_convertirlocal(*rows, "001", amounts));
    EXPECT_EQ(rows->value(dollars, "nmontomovi").toDecimal(), Decimal(5000));
    EXPECT_EQ(rows->value(dollars, "nsaldprinc").toDecimal(), Decimal(250000));
    EXPECT_EQ(rows->value(0, "nmontomovi").toDecimal(), Decimal(100)) << "local rows as they are";
}

// Dropping a table that the listing reads makes the statement fail. The reason differs between
// engines, so the test asks only that some text follows the fixed first line.
TEST_P(DetailedMovementsTest, AFailedStatementShowsTheServersReason) {
    run("DROP TABLE georigmovi");
    EXPECT_FALSE(detailed(march()));
    EXPECT_TRUE(dialogs.last().text.startsWith("No se pudieron leer los movimientos de los productos.\n"));
    EXPECT_GT(dialogs.last().text.size(), QString("No se pudieron leer los movimientos de los productos.\n").size());
}

// The limit to the user's employers needs both client 0355 and the form's switch at 'S'. With
// both, E2 leaves R7 and R3; another client, or the switch at 'N', brings back all four movements.
TEST_P(DetailedMovementsTest, Client0355ListsTheEmployersOfTheUser) {
    run("INSERT INTO cainstxcaj (ccodusuaca, cinstasoc) VALUES ('ADMIN', 'E2')");
    run("INSERT INTO cabitacora (cformopcio, cformhabil) VALUES ('defrmovimi', 'S')");
    MovementRun r = march();
    r.order = 6;
    EXPECT_EQ(receipts(*detailed(r, "0355")), "R7 R3");
    EXPECT_EQ(receipts(*detailed(r, "0020")), "R1 R2 R7 R3");
    run("UPDATE cabitacora SET cformhabil = 'N'");
    EXPECT_EQ(receipts(*detailed(r, "0355")), "R1 R2 R7 R3");
}

}  // namespace
