// The bank book of a reconciliation month: the comparison texts as a table, and the read
// over documents and statement lines of the month, of other years and of other types,
// annulments and requests left out, an annulled cheque kept, a document with two lines.
#include "support/TestDb.h"

#include "core/Decimal.h"
#include "formas/banks/reports/ReconciliationMonthBook.h"

namespace {

TEST(ReconciliationMonthBookDetail, TextsOfTheComparison) {
    const struct { Value bank; qint64 equalised; const char* text; } cases[] = {
        {Value(), 0, "No presente en el banco"},
        {Decimal(0), 0, "No presente en el banco"},
        {Decimal(0), 7, "No presente en el banco"},
        {Decimal(150), 0, "Conciliado"},
        {Decimal(149), 0, " Error de montos Libros 150.00 Banco 149.00"},
        {Decimal(149), 7, "Doc.Igualado con CKS 7"},
        {Decimal(150), 7, "Doc.Igualado con CKS 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(monthbook::detail(Decimal(150), c.bank, c.equalised, QStringLiteral("CKS ")), QString::fromUtf8(c.text));
    }
    // Cut to 50 characters.
    EXPECT_EQ(monthbook::detail(Decimal(123456789012LL), Decimal(1), 0, {}).size(), 50);
}

class ReconciliationMonthBookTest : public DbTest {
protected:
    void document(const char* type, int number, int amount, const QDateTime& at, const char* status = "A") {
        ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, cbenefbanc)"
                                " VALUES ('100-1', ?, ?, ?, ?, ?, 'JUAN')",
                                {type, number, amount, at, status}))
            << conn().lastError().toStdString();
    }
    void line(const char* type, int number, int amount, const QDateTime& at, int equalised = 0) {
        ASSERT_TRUE(conn().exec("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, nigualadoc)"
                                " VALUES ('100-1', ?, ?, ?, ?, ?)",
                                {type, number, amount, at, equalised}))
            << conn().lastError().toStdString();
    }
};

TEST_P(ReconciliationMonthBookTest, DocumentsOfTheMonthAndYearWithTheirLines) {
    const QDateTime march(QDate(2026, 3, 5), QTime(10, 0));
    const QDateTime lastSecond(QDate(2026, 3, 31), QTime(23, 59, 59));
    const QDateTime lastYear(QDate(2025, 3, 5), QTime(10, 0));
    document("CKS", 1, 100, march);              // its line
    line("CKS", 1, 100, march.addDays(2));
    document("CKS", 2, 100, march, "U");          // annulled, still listed; line of another type only
    line("DEP", 2, 100, march);
    document("CKA", 2, 100, march);               // annulments and requests never
    document("ORD", 3, 100, march);
    document("DEP", 4, 80, lastSecond);           // the month's last second; two lines, the first entered
    line("DEP", 4, 75, march);
    line("DEP", 4, 80, march);
    document("NDB", 5, 60, march);                // line of last year's March
    line("NDB", 5, 60, lastYear);
    document("NCR", 6, 50, march);                // equalised by hand
    line("NCR", 6, 50, march, 9);
    document("CKS", 7, 100, lastYear);            // last year's March: not in the book
    document("CKS", 8, 100, lastSecond.addSecs(1));   // April
    Cursor book;
    QString error;
    ASSERT_TRUE(monthbook::read(conn(), QStringLiteral("100-1"), {3, 2026}, &book, &error)) << error.toStdString();
    QStringList got;
    for (int r = 0; r < book.rowCount(); ++r)
        got << book.value(r, QStringLiteral("ctipodocum")).toString() + u' ' + QString::number(book.value(r, QStringLiteral("nnumdocume")).toInt()) +
                   u'|' + book.value(r, QStringLiteral("detalle")).toString();
    EXPECT_EQ(got, (QStringList{"CKS 1|Conciliado", "CKS 2|No presente en el banco", "DEP 4| Error de montos Libros 80.00 Banco 75.00",
                                "NCR 6|Doc.Igualado con NCR 9", "NDB 5|No presente en el banco"}));
    EXPECT_EQ(book.columns().size(), 6);
    EXPECT_EQ(book.value(0, QStringLiteral("cbenefbanc")).toString(), "JUAN");

    EXPECT_TRUE(monthbook::read(conn(), QStringLiteral("100-1"), {2, 2026}, &book, &error));
    EXPECT_TRUE(book.isEmpty());
}

VELNOR_DB_TEST_SUITE(ReconciliationMonthBookTest);

}  // namespace
