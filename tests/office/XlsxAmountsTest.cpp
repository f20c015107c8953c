// The amounts of a workbook as a spreadsheet program reads them: each cell holds the exact
// decimal rounded to its column's format, as text too (the library alone prints the double
// nearest to 73536.74 as "73536.74000000001"), whether it was handed over as a decimal or
// as a double summed in binary floating point; texts, dates and counts stay as written.
#include "office/FlatOdsSheet.h"
#include "office/XlsxWorkbook.h"
#include "support/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(XlsxAmounts, EachAmountIsTheExactDecimalOfItsColumn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("montos.xlsx"));
    const office::CellFormat amount{.numberFormat = office::kAmountFormat};
    const office::CellFormat count{.numberFormat = QStringLiteral("###0")};
    double summed = 0;
    for (const double part : {50000.0, 20000.0, 3536.74}) summed += part;
    const struct {
        const char* ref;
        std::function<void(office::XlsxWorkbook&, int row)> write;
        const char* value;    // as the reader gives it
        const char* stored;   // the cell's text in the sheet
    } cases[] = {
        {"A1", [&](auto& b, int r) { b.writeNumber(r, 1, Decimal::fromString(QStringLiteral("73536.74")), amount); }, "73536.74", "73536.74"},
        {"A2", [&](auto& b, int r) { b.writeNumber(r, 1, summed, amount); }, "73536.74", "73536.74"},
        {"A3", [&](auto& b, int r) { b.writeNumber(r, 1, Decimal::fromString(QStringLiteral("1.005")), amount); }, "1.01", "1.01"},
        {"A4", [&](auto& b, int r) { b.writeNumber(r, 1, 0.1 + 0.2, amount); }, "0.3", "0.3"},
        {"A5", [&](auto& b, int r) { b.writeNumber(r, 1, Decimal::fromString(QStringLiteral("-1250.5")), amount); }, "-1250.5", "-1250.5"},
        {"A6", [&](auto& b, int r) { b.writeFormula(r, 1, QStringLiteral("=A1"), Decimal::fromString(QStringLiteral("73536.74")), amount); },
         "=A1", "73536.74"},
        {"A7", [&](auto& b, int r) { b.writeNumber(r, 1, 12.0, count); }, "12", "12"},
        {"A8", [&](auto& b, int r) { b.writeNumber(r, 1, Decimal::fromString(QStringLiteral("0.123456"))); }, "0.123456", "0.123456"},
        {"A9", [&](auto& b, int r) { b.writeText(r, 1, QStringLiteral("<v>73536.74000000001</v>")); }, "<v>73536.74000000001</v>", ""},
        {"A10", [&](auto& b, int r) { b.writeDate(r, 1, QDate(2026, 1, 31)); }, "2026-01-31", "46053"},
    };
    {
        office::XlsxWorkbook book(path);
        book.addSheet(QStringLiteral("Montos"));
        int row = 0;
        for (const auto& c : cases) c.write(book, ++row);
        QString why;
        ASSERT_TRUE(book.close(&why)) << why.toStdString();
    }
    const xlsxread::Sheet sheet = xlsxread::read(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ref);
        const xlsxread::Cell cell = sheet.cell(QString::fromLatin1(c.ref));
        // openpyxl prints whole numbers of a float with ".0".
        QString value = cell.value;
        if (value.endsWith(QStringLiteral(".0"))) value.chop(2);
        EXPECT_EQ(value.toStdString(), c.value);
        EXPECT_EQ(cell.stored.toStdString(), c.stored);
    }
}

// The other suite's flat sheet holds each amount as the decimal its column shows, and a
// plain number as it was given.
TEST(XlsxAmounts, AFlatSheetsAmountIsTheDecimalItsColumnShows) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("montos.fods"));
    office::FlatOdsSheet sheet(QStringLiteral("Montos"));
    sheet.writeNumber(1, 1, Decimal::fromString(QStringLiteral("1.005")), {.amount = true});
    sheet.writeNumber(2, 1, Decimal::fromString(QStringLiteral("73536.74")), {.amount = true});
    sheet.writeNumber(3, 1, Decimal::fromString(QStringLiteral("0.123456")));
    QString why;
    ASSERT_TRUE(sheet.save(path, &why)) << why.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    for (const char* value : {"office:value=\"1.01\"", "office:value=\"73536.74\"", "office:value=\"0.123456\""})
        EXPECT_TRUE(xml.contains(value)) << value;
    EXPECT_FALSE(xml.contains("office:value=\"1.005\""));
}

}  // namespace
