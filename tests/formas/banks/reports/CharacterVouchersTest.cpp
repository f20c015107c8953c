// The character vouchers written with printtofile and compared byte for byte with the
// expected jobs under vouchers/ (one line, more than eight lines, no entry, annulled, two
// types with one number), and the shape every voucher keeps: 30 lines, the columns at
// their places, the totals over all the lines.
#include "clases/print/cDOSPrint.h"
#include "formas/banks/reports/CharacterVouchers.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace {

using bankreport::VoucherTexts;

const VoucherTexts kTexts{QStringLiteral("ASOCIACION SOLIDARISTA DEMO"), QStringLiteral("Reporte de Documentos Bancarios"),
                          QStringLiteral("Ana Mora")};

struct Doc {
    const char* type; qint64 number; const char* status; const char* entryType; const char* entry; const char* total;
    QString description; int lines;
};

// The report's rows of the documents: `lines` ledger lines each, alternating debit and
// credit, on accounts 1-101-01 ... with their descriptions.
Cursor rowsOf(const std::vector<Doc>& docs) {
    Cursor rows({QStringLiteral("cnombbanca"), QStringLiteral("cctabancar"), QStringLiteral("cbenefbanc"), QStringLiteral("cstatusmov"),
                 QStringLiteral("dfechacrea"), QStringLiteral("ctipasient"), QStringLiteral("cnumasient"), QStringLiteral("nnumdocume"),
                 QStringLiteral("ctipodocum"), QStringLiteral("cdescripc1"), QStringLiteral("ctiposolic"), QStringLiteral("ctipomovim"),
                 QStringLiteral("total"), QStringLiteral("nmontomovi"), QStringLiteral("cdescripci"), QStringLiteral("ccuentacon")});
    for (const Doc& d : docs) {
        for (int i = 0; i < d.lines; ++i) {
            const bool debit = i % 2 == 0;
            rows.appendNamed({{QStringLiteral("cnombbanca"), QStringLiteral("Banco Nacional")}, {QStringLiteral("cctabancar"), QStringLiteral("CTA-01")},
                              {QStringLiteral("cbenefbanc"), QStringLiteral("JUAN PEREZ")}, {QStringLiteral("cstatusmov"), d.status},
                              {QStringLiteral("dfechacrea"), QDateTime(QDate(2026, 3, 10), QTime(9, 30))},
                              {QStringLiteral("ctipasient"), d.entryType}, {QStringLiteral("cnumasient"), d.entry},
                              {QStringLiteral("nnumdocume"), d.number}, {QStringLiteral("ctipodocum"), d.type},
                              {QStringLiteral("cdescripc1"), d.description}, {QStringLiteral("ctiposolic"), QString()},
                              {QStringLiteral("ctipomovim"), debit ? "DB" : "CR"},
                              {QStringLiteral("total"), Decimal::fromString(QString::fromLatin1(d.total))},
                              {QStringLiteral("nmontomovi"), debit ? Decimal::fromString(QStringLiteral("1234.5")) : Decimal::fromString(QStringLiteral("1234.5"))},
                              {QStringLiteral("cdescripci"), QStringLiteral("Cuenta %1").arg(i + 1)},
                              {QStringLiteral("ccuentacon"), QStringLiteral("1-101-%1").arg(i + 1, 2, 10, QLatin1Char('0'))}});
        }
    }
    return rows;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a line prints: without the printer's inline codes.
QString printed(QString line) {
    for (const char* code : {"$BON$", "$BOFF$", "$CON$", "$COFF$"}) line.remove(QString::fromLatin1(code));
    return line;
}

// Each job against its expected file.
TEST(CharacterVouchersTest, JobsMatchTheExpectedFiles) {
    const QString desc250 = QString(220, u'd') + QString(30, u'e');
    struct Case { const char* file; std::vector<Doc> docs; };
    const Case cases[] = {
        {"one_line.prn", {{"CKS", 12, "A", "BAN", "0000000007", "1234.50", QStringLiteral("Pago de servicios"), 1}}},
        {"eleven_lines.prn", {{"NDB", 3, "I", "BAN", "0000000008", "6789.75", desc250, 11}}},
        {"no_entry_annulled.prn", {{"DEP", 5, "U", "", "", "100.00", QStringLiteral("Depósito anulado"), 2}}},
        {"two_types_one_number.prn", {{"CKS", 1, "A", "BAN", "0000000009", "10.00", QStringLiteral("Cheque"), 2},
                                      {"DEP", 1, "C", "BAN", "0000000010", "20.00", QStringLiteral("Depósito"), 2}}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        cDOSPrint job;
        bankreport::writeVouchers(rowsOf(c.docs), kTexts, &job);
        const QString out = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(job.printtofile(out)) << job.lastError().toStdString();
        const QByteArray expected = readFile(QStringLiteral(VELNOR_VOUCHERS_DIR "/") + QString::fromLatin1(c.file));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(readFile(out), expected);
    }
}

// The shape: 30 lines, the columns that begin at the 96th printed character, at most
// eight ledger lines with totals over all, the status word, a lone "-" without entry.
TEST(CharacterVouchersTest, VoucherShape) {
    const Cursor rows = rowsOf({{"NDB", 3, "U", "", "", "6789.75", QString(220, u'd') + QString(30, u'e'), 11}});
    const QStringList lines = bankreport::voucherLines(rows, 0, kTexts);
    ASSERT_EQ(lines.size(), bankreport::kVoucherLines);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("$CON$  $BON$ASOCIACION")));
    EXPECT_EQ(printed(lines[3]).indexOf(QStringLiteral("Monto:")), 95);
    EXPECT_EQ(printed(lines[4]).indexOf(QStringLiteral("Asiento Afectado:")), 95);
    EXPECT_EQ(printed(lines[5]).indexOf(QStringLiteral("Estado:")), 95);
    EXPECT_TRUE(printed(lines[4]).endsWith(QStringLiteral("Asiento Afectado:    -")));
    EXPECT_TRUE(printed(lines[5]).endsWith(QStringLiteral("ANULADO")));
    EXPECT_TRUE(printed(lines[8]).startsWith(QStringLiteral("   ") + QString(55, u'e').left(30)));   // characters 221-250: the fifth piece
    // A debit of 1,234.5 under the debits, "0.00" under the credits, each right-aligned in 14.
    const QString debit = QStringLiteral("1,234.50").rightJustified(14), zero = QStringLiteral("0.00").rightJustified(14);
    EXPECT_TRUE(printed(lines[12]).endsWith(debit + QString(13, u' ') + zero)) << printed(lines[12]).toStdString();
    EXPECT_TRUE(printed(lines[13]).endsWith(zero + QString(13, u' ') + debit));
    EXPECT_TRUE(printed(lines[19]).startsWith(QStringLiteral("      1-101-08")));   // the eighth line is the last printed
    EXPECT_TRUE(printed(lines[21]).contains(QStringLiteral("Total:        ")));
    EXPECT_TRUE(printed(lines[21]).contains(QStringLiteral("7,407.00")));   // six debits of the eleven
    EXPECT_TRUE(printed(lines[21]).contains(QStringLiteral("6,172.50")));   // five credits
    EXPECT_TRUE(lines[25].startsWith(QStringLiteral("Ana Mora ")));

    // Three documents: three vouchers, by ascending number.
    const Cursor three = rowsOf({{"DEP", 9, "A", "BAN", "1", "1.00", QStringLiteral("c"), 1},
                                 {"CKS", 2, "A", "BAN", "2", "1.00", QStringLiteral("a"), 1},
                                 {"NCR", 5, "A", "BAN", "3", "1.00", QStringLiteral("b"), 1}});
    const std::vector<int> docs = bankreport::voucherDocuments(three);
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(three.value(docs[0], QStringLiteral("nnumdocume")).toInt(), 2);
    EXPECT_EQ(three.value(docs[2], QStringLiteral("nnumdocume")).toInt(), 9);
    cDOSPrint job;
    bankreport::writeVouchers(three, kTexts, &job);
    EXPECT_TRUE(job.bytes().startsWith(QByteArray("\x1b\x43\x42", 3)));
    EXPECT_EQ(job.bytes().count("\r\n"), 3 * bankreport::kVoucherLines + 1);
    EXPECT_TRUE(job.bytes().endsWith("\f"));
}

}  // namespace
