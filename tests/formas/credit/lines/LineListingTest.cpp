// The listing of the credit lines (both layouts rendered to PDF and read back), the
// account look-up of the account slots and the kinds of attached items of a line.
#include "TestDb.h"
#include "reports/ReportTestSupport.h"

#include "formas/credit/lines/LineListing.h"
#include "formas/credit/lines/LineLookups.h"
#include "reports/ReportEngine.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Seeds two credit lines, one whose entry type and group are inserted alongside it and one whose
// codes point at nothing, and lets three tests read them back. They cover the listing with its PDF
// output, the account look-up, and the statements behind the attached items. SetUp runs again
// before each test, while rows that a single test needs, such as accounts or a rate band, are
// inserted inside that test.
class LineListingTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien) VALUES ('005', 'Asiento de créditos')")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crclasilin (ccodiclasi, cdetaclasi) VALUES ('001', 'Consumo')")));
        // Only the first line's currency is bound. The codes 999, 777 and ZZZ get no master row
        // here, so a listing that insisted on a match would drop the second line and return one
        // row.
        ASSERT_TRUE(conn().exec(
            QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli, ctipasient, ccodiclasi, ccodmoneda)"
                           " VALUES ('0000000015', 'Vivienda', 'VIVI', '005', '001', ?), ('0000000016', 'Sin moneda', 'SINM',"
                           " '999', '777', 'ZZZ')"),
            {currency()}));
    }
    // Takes a code already present in comoneda instead of a literal. The table must hold at least
    // one row, since MIN over no rows gives null.
    QString currency() { return conn().scalar(QStringLiteral("SELECT MIN(ccodmoneda) FROM comoneda")).toString(); }
};

TEST_P(LineListingTest, EveryLineListedAndBothLayoutsPrint) {
    Cursor rows;
    ASSERT_TRUE(line::readListing(conn(), &rows)) << conn().lastError().toStdString();
    ASSERT_EQ(rows.rowCount(), 2);   // the line whose entry type, group and currency are missing too
    EXPECT_EQ(rows.columns().size(), 50);
    // Row 0 is expected to be 0000000015 and row 1 0000000016, so these two checks depend on the
    // order of the listing as well.
    EXPECT_EQ(rows.value(0, QStringLiteral("cdesasien")), Value("Asiento de créditos"));
    EXPECT_EQ(rows.value(1, QStringLiteral("cdescmoned")), Value(""));
    QTemporaryDir dir;
    for (const QString& layout : {line::kSummaryLayout, line::kFullLayout}) {
        SCOPED_TRACE(layout.toStdString());
        const QString pdf = dir.filePath(layout + QStringLiteral(".pdf"));
        QString why;
        ASSERT_TRUE(renderToPdf(layout, rows, ReportVariables::standard(), pdf, &why)) << why.toStdString();
        const QString text = reporttest::normalizedLines(reporttest::pdfText(pdf)).join(u'\n');
        // Code, description and prefix are matched as one string without a line break, so they
        // must print side by side in this order on one line.
        EXPECT_TRUE(text.contains(QStringLiteral("0000000015 Vivienda VIVI"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("0000000016 Sin moneda SINM"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Consumo")));
    }
}

TEST_P(LineListingTest, AccountLookupByCurrencyAndPostingFlag) {
    const QString cur = currency();
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, ccodmoneda) VALUES"
                                           " ('1101', 'Intereses', 'S', ?), ('1100', 'Activo', 'N', ?), ('1102', '', 'N', ?)"),
                            {cur, cur, cur}))
        << conn().lastError().toStdString();
    // Two kinds of refusal are told apart: an account not found for the currency gives neither
    // description nor message, while 1100, found but stored with cauxiliarc N, gives its
    // description and the message.
    struct Case {
        const char* code;
        QString currency;
        bool ok;
        const char* description;
        QString message;
    } cases[] = {
        {"1101", cur, true, "Intereses", {}},
        {"1101", "ZZZ", false, "", {}},                       // another currency: not found
        {"9999", cur, false, "", {}},
        {"1100", cur, false, "Activo", line::kOnlyPostingAccounts},
        {"1102", cur, false, "", line::kOnlyPostingAccounts},   // a header account without description too
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const line::AccountLookup r = line::lookupAccount(conn(), QString::fromLatin1(k.code), k.currency);
        EXPECT_EQ(r.ok, k.ok);
        EXPECT_EQ(r.description, QString::fromUtf8(k.description));
        EXPECT_EQ(r.message, k.message);
    }
    EXPECT_EQ(line::accountColumn(16), QStringLiteral("ccuentapor"));
    // A slot without a column is answered with an empty name.
    EXPECT_TRUE(line::accountColumn(6).isEmpty());
}

TEST_P(LineListingTest, AttachedItemsOfEachKind) {
    const auto& kinds = line::rightsKinds();
    // Stops the test on a different count, because kinds[7] and kinds[8] are picked by position
    // below.
    ASSERT_EQ(kinds.size(), 10u);
    for (const line::RightsKind& k : kinds) EXPECT_FALSE(line::rightsStatement(conn(), k).isEmpty()) << k.name.toStdString();
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crrefexlin (ccodigolin, ccodlinref) VALUES ('0000000015', '0000000016')")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crtipotasa (ccodigolin, ccoditaint, nrangoinic, nrangofina, ntasarefer,"
                                           " ntasamargi) VALUES ('0000000015', '0001', 0, 1000, 10, 2.5)")));
    Cursor out;
    // The line is asked for as 15 although it is stored as 0000000015, so the short code has to
    // find the padded one.
    ASSERT_TRUE(line::readRights(conn(), kinds[7], QStringLiteral("15"), &out));
    EXPECT_EQ(line::rightsHeadings(kinds[7]), QStringList({"Línea", "Descripción"}));
    ASSERT_EQ(out.rowCount(), 1);
    EXPECT_EQ(out.value(0, 1), Value("Sin moneda"));
    ASSERT_TRUE(line::readRights(conn(), kinds[8], QStringLiteral("15"), &out));
    ASSERT_EQ(out.rowCount(), 1);
    // Column 3 holds the sum of the reference rate and the margin: 10 + 2.5 = 12.5.
    EXPECT_EQ(out.value(0, 3).toDecimal(), Decimal::fromString(u"12.5"));
    // A kind naming a column the schema lacks builds no statement.
    line::RightsKind broken = kinds[0];
    // Changes a copy, so the shared list of kinds keeps its own columns.
    broken.columns[1].uses = {QStringLiteral("b.cnoexiste")};
    EXPECT_TRUE(line::rightsStatement(conn(), broken).isEmpty());
    EXPECT_FALSE(line::readRights(conn(), broken, QStringLiteral("15"), &out));
}

VELNOR_DB_TEST_SUITE(LineListingTest);

}  // namespace
