// The run of the products-per-member report: the right and the refusals, the conversion
// by grouping, the quota counts and bounds, the zero filters of the two per-instance
// layouts, the raw workbook and the endings of each client.
#include "ProductsReportFixture.h"

#include "XlsxReader.h"

#include "schema/ServerCatalog.h"

#include "formas/savings/reports/ProductsPerMemberRows.h"
#include "formas/savings/reports/ProductsPerMemberRun.h"

#include <QTemporaryDir>

namespace {

using namespace savingsreports;

// Adds to the shared fixture what a complete run needs beyond the statement: a signed-in user with
// the right, an exchange rate and the movements from which paid quotas are counted.
class ProductsPerMemberRunTest : public ProductsReportTest {
protected:
    void SetUp() override {
        ProductsReportTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone.
        // Without this check the inserts below would go on without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        signIn();
        // Right 5 is the one the run asks for; the test that grants 1 to 4 instead is stopped.
        grantRights(QStringLiteral("ADMIN"), kReportOption, {5});
        // The dollar sells at 500 today; M1's P2 instance has two deposits and a withdrawal.
        run("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 500, 490)",
            {QDate(2024, 6, 3)});
        // The sign in coperadora separates deposits from withdrawals; paid quotas are the
        // movements of the '+' type.
        run("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('DE', 'DEPOSITO', '+'),"
            " ('RE', 'RETIRO', '-')");
        // Running number for nnumconsec, giving 1, 2 and 3 to M1's movements. With DE, DE and RE
        // the paid quotas of that instance are 2, not 3.
        int k = 0;
        for (const char* type : {"DE", "DE", "RE"})
            run("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, ctipomovim, nmontomovi, dfechamovi,"
                " nnumconsec) VALUES ('M1', 'P2', '1', ?, 1, ?, ?)",
                {QString::fromUtf8(type), QDate(2024, 2, 1), qint64(++k)});
        run("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, ctipomovim, nmontomovi, dfechamovi, nnumconsec)"
            " VALUES ('M2', 'P1', '1', 'DE', 1, ?, 9)",
            {QDate(2024, 2, 1)});
    }
    // The options are taken by reference because the run may change them, as when it clears the
    // special format; callers look at them afterwards. The scripted dialogs stay installed until
    // this function returns.
    RunOutcome go(ProductsPerMemberOptions& o, const RunSwitches& w = {}, const QString& client = {}) {
        DialogsInstaller installed(dialogs);
        ProductsPerMemberRun r(conn(), Installation::fixed(client), dialogs);
        return r.run(o, w);
    }
    // The grouping by member asks no question about a summary, so tests that start from it script
    // answers only for what comes after the export.
    ProductsPerMemberOptions memberList() {
        ProductsPerMemberOptions o = options();
        o.grouping = Grouping::Member;
        return o;
    }
    // Currency, principal, interest and quota in one text, such as "001 25000.00 500.00 1000.00",
    // so that one comparison covers a converted row.
    static QString figures(const Cursor& c, int r) {
        return c.value(r, QStringLiteral("ccodmoneda")).toString() + ' ' +
               c.value(r, QStringLiteral("nmtoprinci")).toDecimal().toString(2) + ' ' +
               c.value(r, QStringLiteral("nmtointere")).toDecimal().toString(2) + ' ' +
               c.value(r, QStringLiteral("nmtocuotas")).toDecimal().toString(2);
    }
};
VELNOR_DB_TEST_SUITE(ProductsPerMemberRunTest);

// The dollar instance of M1 (50, 1, quota 2) at 500 the dollar, by grouping; the
// department rows are converted like the member rows, so no total mixes currencies.
TEST_P(ProductsPerMemberRunTest, ConversionToLocalCurrencyByGrouping) {
    struct Case {
        Grouping grouping;
        const char* expected;
    };
    // At 500 the principal 50 becomes 25000 and the interest 1 becomes 500. The quota 2 becomes
    // 1000 in the member and department lists but stays 2.00 in the groupings by product and
    // employer. The purchase rate of 490 would give 24500, so the selling rate is the one used.
    for (const Case& c : {Case{Grouping::Member, "001 25000.00 500.00 1000.00"},
                          Case{Grouping::Department, "001 25000.00 500.00 1000.00"},
                          Case{Grouping::Product, "001 25000.00 500.00 2.00"},
                          Case{Grouping::Institution, "001 25000.00 500.00 2.00"}}) {
        SCOPED_TRACE(int(c.grouping));
        dialogs.clear();
        // Queued for the four groupings although the member and department lists do not ask; an
        // unused answer is dropped by the clear of the next pass.
        dialogs.answer(Dialogs::No);   // "¿Lo desea Resumido?" where asked
        ProductsPerMemberOptions o = options();
        o.grouping = c.grouping;
        // Group G2 leaves one row, M1's P2 instance, the one in dollars.
        o.productGroup = QStringLiteral("G2");
        const RunOutcome out = go(o);
        ASSERT_EQ(out.rows.rowCount(), 1);
        EXPECT_EQ(figures(out.rows, 0), QString::fromUtf8(c.expected));
        // The currency's name must change together with its code, or the row would show local
        // amounts labelled as dollars.
        EXPECT_EQ(out.rows.value(0, QStringLiteral("cdescmoned")).toString(), "COLONES");
        EXPECT_EQ(out.output, RunOutput::Print);
    }
}

TEST_P(ProductsPerMemberRunTest, RefusalsAndFailuresEndTheRunWithTheirMessage) {
    struct Case {
        const char* name;
        std::function<void(ProductsPerMemberOptions&, RunSwitches&)> set;
        const char* message;
    };
    // In order: an option refused for lack of a product, a filter that finds nothing, a conversion
    // without a rate, and an export to a folder that does not exist. The last has an empty message
    // because its text is not compared, just the fact that something was shown.
    const Case cases[] = {
        {"special format for every product", [](auto& o, auto&) { o.specialFormat = true; },
         "Favor definir un producto para este reporte"},
        {"no rows", [](auto& o, auto&) { o.memberOn = true; }, "No existen datos para el filtro seleccionado"},
        {"no rate for the day",
         [this](auto& o, auto&) { run("DELETE FROM cotipocambio"); },
         "Se produjo una inconsistencia al consultar el Tipo de cambio de DOLARES"},
        {"a folder that is not there",
         [](auto& o, auto& w) {
             o.exportExcel = true;
             w.folder = QStringLiteral("/nonexistent/folder");
             w.fileName = QStringLiteral("reporte");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        ProductsPerMemberOptions o = memberList();
        RunSwitches w;
        c.set(o, w);
        const RunOutcome out = go(o, w);
        EXPECT_EQ(out.output, RunOutput::Nothing);
        // Guards the next line, which needs at least one dialog to look at.
        ASSERT_GE(dialogs.count(), 1);
        if (*c.message) EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
    }
}

TEST_P(ProductsPerMemberRunTest, NoRightIsAuditedAndStopsTheRun) {
    // Replaces the {5} given in SetUp, leaving the user with rights but without the one this run
    // needs.
    grantRights(QStringLiteral("ADMIN"), kReportOption, {1, 2, 3, 4});
    ProductsPerMemberOptions o = memberList();
    EXPECT_EQ(go(o).output, RunOutput::Nothing);
    // The refusal leaves exactly one audit row, so neither a silent stop nor a double entry
    // passes.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'")).toInt(), 1);
}

// Quotas paid: every deposit of the instance, whatever the currency list says.
TEST_P(ProductsPerMemberRunTest, QuotaCountsAndTheirBounds) {
    struct Case {
        int minimum, maximum;
        const char* kept;   // "member product count"
    };
    // Both bounds at 0 mean no limit, so the five instances stay. With 1 and 2 both ends are
    // included. With a minimum of 2 and a maximum of 0 the result is empty even though M1's P2 has
    // 2 quotas: a maximum of 0 is a real bound once the minimum is set.
    const Case cases[] = {{0, 0, "M1 P1 0,M1 P2 2,M2 P1 1,M3 P1 0,X1 P1 0"},
                          {1, 2, "M1 P2 2,M2 P1 1"},
                          {2, 0, ""}};
    for (const Case& c : cases) {
        // Labels the case by its bounds as one number: 0, 12 or 20.
        SCOPED_TRACE(c.minimum * 10 + c.maximum);
        dialogs.clear();
        ProductsPerMemberOptions o = memberList();
        o.currency = QStringLiteral("001");   // with "Todas las Monedas" the list's value counts nothing
        RunSwitches w;
        w.countQuotas = true;
        w.ignoreQuotaFilters = true;
        w.minimumQuotas = c.minimum;
        w.maximumQuotas = c.maximum;
        const RunOutcome out = go(o, w);
        // The replacement text for the missing member is turned back into X1, then the entries are
        // sorted, so the comparison does not depend on the order of the report.
        QStringList kept;
        for (int r = 0; r < out.rows.rowCount(); ++r)
            kept << out.rows.value(r, QStringLiteral("cidasociad")).toString().replace(QStringLiteral("CAMB IDENT"), "X1") +
                        ' ' + out.rows.value(r, QStringLiteral("ccoddeducc")).toString() + ' ' +
                        QString::number(out.rows.value(r, QStringLiteral("ncuotas")).toDecimal().toLongLong());
        kept.sort();
        EXPECT_EQ(kept.join(','), QString::fromUtf8(c.kept));
        // Expected in the three cases, including the one whose bounds leave no rows.
        EXPECT_TRUE(out.vpbl_mostrar);
    }
}

// A failed count tells once and leaves every count at 0; a failed statement tells with the
// engine's text and prints nothing.
TEST_P(ProductsPerMemberRunTest, FailedCountAndFailedStatement) {
    // Without the movement types the count cannot be made, but the report's own statement does not
    // need them and the run goes on to print.
    run("DROP TABLE detipmovim");
    ProductsPerMemberOptions o = memberList();
    RunSwitches w;
    w.countQuotas = true;
    w.ignoreQuotaFilters = true;
    RunOutcome out = go(o, w);
    EXPECT_EQ(out.output, RunOutput::Print);
    // One message for the whole run although there are five rows to count.
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith(QStringLiteral("No se pudo cálcular la cantidad de cuotas pagadas por el ")));
    EXPECT_TRUE(out.rows.sum(QStringLiteral("ncuotas")).isZero());

    dialogs.clear();
    run("DROP TABLE ascondasoc");
    // The default switches do not count quotas, so the table dropped earlier plays no part; this
    // failure comes from the report's statement alone.
    out = go(o);
    EXPECT_EQ(out.output, RunOutput::Nothing);
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_TRUE(dialogs.last().text.startsWith(QStringLiteral("No se pudo leer el reporte de productos.\n")));
}

// The zero filters over rows of both kinds, zero and not.
TEST(ProductsZeroFilters, CheckedKeepsTheZeroRowsOfItsKindUncheckedDropsThem) {
    struct Case {
        bool percentZero, quotaZero;
        const char* kept;
    };
    // The first flag rules the rows marked N and the second those marked S. A checked flag keeps
    // the zero rows and drops the others, so it selects the zeros and does not merely allow them:
    // {true, false} leaves N0 and S5.
    const Case cases[] = {{false, false, "N5 S5"}, {false, true, "N5 S0"}, {true, false, "N0 S5"}, {true, true, "N0 S0"}};
    for (const Case& c : cases) {
        Cursor rows({QStringLiteral("cutilcuota"), QStringLiteral("nmtocuotas")});
        // Builds N0, N5, S0 and S5, one row for each combination of kind and amount.
        for (const char* kind : {"N", "S"})
            for (int amount : {0, 5}) rows.append({Value(QString::fromUtf8(kind)), Value(Decimal(amount))});
        // Works on the cursor itself; the rows read below are what is left in it.
        applyZeroFilters(rows, c.percentZero, c.quotaZero);
        QStringList kept;
        for (int r = 0; r < rows.rowCount(); ++r)
            kept << rows.value(r, 0).toString() + QString::number(rows.value(r, 1).toDecimal().toLongLong());
        EXPECT_EQ(kept.join(' '), QString::fromUtf8(c.kept)) << c.percentZero << c.quotaZero;
    }
}

TEST_P(ProductsPerMemberRunTest, ZeroFiltersApplyToThePerInstanceLayoutsOnly) {
    // M1's P1 instance uses a fixed quota of 5; the others are zero.
    ProductsPerMemberOptions o = memberList();
    RunOutcome out = go(o);   // deredecsoc: the fixed-quota rows at 0 go
    EXPECT_EQ(out.statement.layout, "deredecsoc");
    EXPECT_EQ(out.rows.rowCount(), 5);   // every P1 row has 5; P2 (percentage) has 2
    // M2 has one instance, so exactly one row reaches 0 and the count goes from 5 to 4.
    run("UPDATE dededucaso SET nmtocuotas = 0 WHERE cidasociad = 'M2'");
    out = go(o);
    EXPECT_EQ(out.rows.rowCount(), 4);
    o.showEmail = true;   // deredecs01 keeps them
    out = go(o);
    EXPECT_EQ(out.statement.layout, "deredecs01");
    EXPECT_EQ(out.rows.rowCount(), 5);
}

// The raw workbook: every column under its title, numbers as numbers; then each client's
// ending.
TEST_P(ProductsPerMemberRunTest, RawExportAndTheEndingOfEachClient) {
    QTemporaryDir dir;
    // Shared by the four cases, which therefore write to the same file; each pass reads its
    // workbook before the next one replaces it.
    RunSwitches w;
    w.folder = dir.path();
    w.fileName = QStringLiteral("cartera");
    struct Case {
        const char* client;
        std::vector<int> answers;
        RunOutput output;
        const char* lastMessage;
    };
    // The file is written in the four cases and the client decides what follows. 0241 ends with a
    // message, 0417 hands over to the portfolio workbooks, and the others are asked whether to
    // print as well: No ends the run and Yes prints.
    const Case cases[] = {
        {"0241", {}, RunOutput::Nothing, "El reporte ha sido exportado exitosamente"},
        {"0417", {}, RunOutput::PortfolioWorkbooks, ""},
        {"", {Dialogs::No}, RunOutput::Nothing,
         "Los datos del Reporte fueron exportados Exitosamente\n¿Desea imprimir o ver el Reporte además de exportarlo?"},
        {"", {Dialogs::Yes}, RunOutput::Print, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        dialogs.clear();
        for (int a : c.answers) dialogs.answer(a);
        ProductsPerMemberOptions o = memberList();
        o.exportExcel = true;
        const RunOutcome out = go(o, w, QString::fromUtf8(c.client));
        EXPECT_EQ(out.output, c.output);
        if (*c.lastMessage) EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.lastMessage));
        // The run adds ".xlsx" to the file name given without an extension, and returns the full
        // path.
        ASSERT_EQ(out.rawWorkbook, dir.filePath(QStringLiteral("cartera.xlsx")));
        const xlsxread::Sheet sheet = xlsxread::read(out.rawWorkbook);
        ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
        EXPECT_EQ(sheet.cell(QStringLiteral("A1")).value, "ccoddeducc");
        EXPECT_TRUE(sheet.cell(QStringLiteral("A1")).bold);
        // One row of titles and the five instances of the member list.
        EXPECT_EQ(sheet.maxRow, 6);
        // "n" is the cell type for numbers; an amount stored as text could not be added up in the
        // spreadsheet.
        EXPECT_EQ(sheet.cell(QStringLiteral("K2")).type, "n");   // nmtoprinci
    }
}

// The special format cleared by the summary: the file is checked and written afterwards.
TEST_P(ProductsPerMemberRunTest, SpecialFormatClearedBySummaryStillExportsRaw) {
    QTemporaryDir dir;
    RunSwitches w;
    w.folder = dir.path();
    w.fileName = QStringLiteral("resumen");
    ProductsPerMemberOptions o = options();
    o.grouping = Grouping::Member;   // a member list clears "Formato especial"
    // Needed for the special format: without a product the run is refused before it reaches the
    // clearing under test.
    o.product = QStringLiteral("P1");
    o.specialFormat = true;
    o.exportExcel = true;
    // Answers the question that follows the export, whether to print the report too; a member list
    // asks nothing earlier.
    dialogs.answer(Dialogs::No);
    const RunOutcome out = go(o, w);
    // The run has changed the caller's own options, which is how the screen learns that the format
    // was cleared.
    EXPECT_FALSE(o.specialFormat);
    EXPECT_EQ(out.rawWorkbook, dir.filePath(QStringLiteral("resumen.xlsx")));
}

}  // namespace

namespace {

using namespace savingsreports;

// Client 0020: the rate of the tier that holds each instance's principal plus interest,
// 0 outside every tier; the same answer through the server function.
TEST_P(ProductsPerMemberRunTest, Client0020RateByTierOfTheAmount) {
    // The ranges meet without overlapping: the first ends at 100 and the second starts at 100.01.
    run("INSERT INTO detipotasa (ccoddeducc, ccoditasas, nrangoinic, nrangofina, nporcetasa) VALUES"
        " ('P1', '1', 0, 100, 3), ('P1', '2', 100.01, 1000, 4)");
    // 90 + 10 = 100 falls exactly on the first tier's upper limit, which belongs to it, so M1 gets
    // 3.00. M2 keeps 100 + 10 = 110 and gets 4.00 from the second tier. Looking at the principal
    // alone would put M2 in the first tier as well.
    run("UPDATE dededucaso SET nmtoprinci = 90, nmtointere = 10 WHERE cidasociad = 'M1'");   // 100: first tier
    ProductsPerMemberOptions o = options();
    o.grouping = Grouping::Product;
    o.specialFormat = true;
    o.product = QStringLiteral("P1");
    RunSwitches w;
    w.ignoreQuotaFilters = true;
    const RunOutcome out = go(o, w, QStringLiteral("0020"));
    EXPECT_EQ(out.statement.layout, "deredecsoa");
    QStringList rates;
    for (int r = 0; r < out.rows.rowCount(); ++r)
        rates << out.rows.value(r, QStringLiteral("cidasociad")).toString() + ' ' +
                     out.rows.value(r, QStringLiteral("ntasa")).toDecimal().toString(2);
    EXPECT_EQ(rates.join(','), "M1 3.00,M2 4.00");

    Cursor answer;
    QString why;
    // 5000 lies above the last tier's limit of 1000. The call must still succeed and answer with a
    // rate of 0, so an amount outside the tiers is not an error.
    ASSERT_TRUE(ServerCatalog::instance().call(conn(), QStringLiteral("TasaInteresproducto"),
                                               {QStringLiteral("P1"), Decimal(5000)}, &answer, &why))
        << why.toStdString();
    EXPECT_TRUE(answer.value(0, 0).toDecimal().isZero());
}

}  // namespace
