// The layouts of the products-per-member report that belong to a client or a format: each
// one printed over the rows of the statement that names it, to PDF, and read back.
#include "ProductsReportFixture.h"

#include <QTemporaryDir>

namespace {

using namespace savingsreports;

// Inherits the sample rows and the build and print helpers unchanged; what differs between the
// layouts is set up inside the test.
class ProductsLayoutsTest : public ProductsReportTest {};
VELNOR_DB_TEST_SUITE(ProductsLayoutsTest);

TEST_P(ProductsLayoutsTest, EachLayoutPrintsTheColumnsOfTheStatementThatNamesIt) {
    // These three updates give one member each a value that just some layouts print: M1's e-mail,
    // M2's end date and M3's rate. Finding them in the text shows that the layout has that column.
    run("UPDATE asmaestras SET cemailasoc = 'ana@correo.cr' WHERE cidasociad = 'M1'");
    run("UPDATE dededucaso SET dfechafina = ? WHERE cidasociad = 'M2'", {QDate(2026, 3, 31)});
    run("UPDATE dededucaso SET ntasainter = 7.25 WHERE cidasociad = 'M3'");
    struct Case {
        const char* client;
        Grouping grouping;
        bool detailedMember, email, special;
        const char* layout;
        // Neighbouring columns are written as one text, so a match proves their order as well as
        // their presence.
        QStringList shown;   // texts of the printed pages, blanks run together
    };
    // The rows grouped by product set either the special format or the detailed-member flag. That
    // leads to the detail without the question about a summary, which is why no answers are
    // scripted in this test.
    const Case cases[] = {
        {"", Grouping::Member, false, true, false, "deredecs01", {"M1 ANA ana@correo.cr AHORRO 1", "Total moneda:"}},
        {"0444", Grouping::Member, false, false, false, "deredecsox", {"M2 BETO AHORRO 1 02/01/2023 31/03/2026"}},
        {"0010", Grouping::Member, false, false, false, "deredec1so",
         {"Asociado: M1 ANA Cédula: CM1", "Total asociado: 5.00 100.00 10.00", "Moneda: DOLARES"}},
        {"0010", Grouping::Department, false, false, false, "deredecs51",
         {"Departamento: D1 CENTRAL", "M1 ANA CM1 ACTIVO AHORRO 1", "Total departamento:"}},
        {"0010", Grouping::Product, false, false, true, "deredecs41", {"Código: P1 AHORRO", "M2 BETO CM2 AHORRO 1"}},
        {"0020", Grouping::Product, false, false, true, "deredecsoa", {"M1 ANA CM1 1 02/01/2023", "Total: 10.00 200.00 20.00"}},
        {"", Grouping::Product, true, true, false, "deredecs08", {"M1 ANA CM1 ACTIVO CENTRAL", "1 ana@correo.cr 02/01/2023"}},
        {"0220", Grouping::Product, true, false, false, "deredecs10", {"1 PATRONO UNO 02/01/2023 15/01/2024"}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        dialogs.clear();
        ProductsPerMemberOptions o = options();
        o.grouping = c.grouping;
        o.detailedMember = c.detailedMember;
        o.showEmail = c.email;
        o.specialFormat = c.special;
        const auto st = build(o, QString::fromUtf8(c.client));
        ASSERT_TRUE(st);
        // Stops the test on a wrong layout before printing, since the expected texts below belong
        // to the named layout and would report a misleading difference.
        ASSERT_EQ(st->layout, QString::fromUtf8(c.layout));
        // The file takes the layout's name, so the cases do not overwrite one another's PDF in the
        // shared folder.
        const QString text = print(*st, dir.filePath(st->layout + QStringLiteral(".pdf")));
        for (const QString& t : c.shown) EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    }

    // Client 0417's special portfolio: the member list of gettcampos2 with the rate.
    ProductsPerMemberQuery q(conn(), Installation::fixed(QStringLiteral("0417")), dialogs);
    // gettcampos2 is called directly here instead of through build, so the choice of layout by
    // options plays no part.
    const QString text = print(q.gettcampos2(options()), dir.filePath(QStringLiteral("deredecs13.pdf")));
    EXPECT_TRUE(text.contains("Asociado: M3 CARLA")) << text.toStdString();
    // After the start date come the rate set for M3 above, 7.25, then quota 5.00, principal 100.00
    // and interest 10.00.
    EXPECT_TRUE(text.contains("P1 AHORRO 1 02/01/2023 7.25 5.00 100.00 10.00")) << text.toStdString();
}

}  // namespace
