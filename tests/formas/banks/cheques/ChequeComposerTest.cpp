// Cheques composed over their layouts and sent to the spooler's stand-in, read back byte
// by byte: layouts as a table of cases (two fields on a row with a margin, bold and
// condensed, the description block in two and four pieces, the detail block cut at the
// layout's lines, client 0046's printer codes and copy), a field on the page's last row,
// the graphic copy, and both layout errors found before a byte of the cheque is sent.
#include "formas/banks/cheques/ChequeComposer.h"

#include "SpoolerStandIn.h"
#include "clases/print/cDOSPrint.h"

#include <gtest/gtest.h>

namespace {

using namespace cheques;

ChequeData cheque(const QString& description = QStringLiteral("Pago de servicios")) {
    ChequeData c;
    c.nnumdocume = 4512;
    c.date = QDate(2026, 3, 16);
    c.cbenefbanc = QStringLiteral("JUAN PEREZ");
    c.nmontomovi = Decimal::fromString(QStringLiteral("1234.50"));
    c.cdescripc1 = description;
    return c;
}

FieldSettings settings(const char* client = "") {
    FieldSettings s;
    s.installation = Installation::fixed(QString::fromLatin1(client));
    s.user = QStringLiteral("ANA");
    s.fill = 3;
    return s;
}

ChequeLayout layout(std::vector<LayoutField> fields, int margin = 0, int lines = 20, int detail = 8) {
    ChequeLayout l;
    l.cconsforma = QStringLiteral("0001");
    l.ntotalines = lines;
    l.nleftmargi = margin;
    l.ndetalines = detail;
    l.fields = std::move(fields);
    return l;
}

std::vector<DetailLine> detail(int count) {
    std::vector<DetailLine> out;
    for (int i = 0; i < count; ++i)
        out.push_back({QStringLiteral("5-501-0%1").arg(i), QStringLiteral("Gasto %1").arg(i), i % 2 == 0, Decimal(100 + i)});
    return out;
}

// The job a character printer gets for these lines (marks as text), the page then ended.
QByteArray job(const QByteArray& start, const QStringList& lines, const QString& tail = {}) {
    cDOSPrint p;
    p.paperlenght = 0;
    p.startconfstring = start;
    p.clear();
    for (const QString& l : lines) p.writeln(l);
    if (!tail.isEmpty()) p.write(tail);
    p.eject();
    return p.bytes();
}

const QString kPlain = QStringLiteral("$BOFF$$COFF$");
QString sp(int n) { return QString(n, u' '); }

TEST(ChequeComposerTest, LayoutsSentToThePrinterByteByByte) {
    const QString longText = QString(70, u'a') + QString(70, u'b') + QString(70, u'c');
    const QString block = longText + QStringLiteral(" ,ASIENTO:0000000041");   // 230 characters
    // Each column preceded by the blanks its column exceeds the line so far: the debit line
    // ends with the two blanks before the empty credit column.
    const QString debit = QStringLiteral("5-501-00") + sp(8) + QStringLiteral("Gasto 0") + sp(27) + QStringLiteral("        100.00") + sp(2);
    const QString credit = QStringLiteral("5-501-01") + sp(8) + QStringLiteral("Gasto 1") + sp(27) + sp(16) + QStringLiteral("        101.00");
    const struct {
        const char* name;
        const char* client;
        ChequeLayout layout;
        QString description;
        int lines;
        QStringList expected;   // the printed lines, the last one left open
    } cases[] = {
        {"two fields on a row with a margin", "",
         layout({{"01", 2, 10, false, false}, {"13", 2, 40, false, false}}, 5), QString(), 0,
         {QString(), kPlain + sp(15) + QStringLiteral("4512") + kPlain + sp(21) + QStringLiteral("16/03/2026")}},
        {"bold and condensed", "", layout({{"12", 1, 3, true, true}, {"04", 1, 20, true, false}}), QString(), 0,
         {QStringLiteral("$BON$$CON$") + sp(3) + QStringLiteral("JUAN PEREZ") + QStringLiteral("$BON$$COFF$") + sp(7) +
          QStringLiteral("******1,234.50***")}},
        {"description in two pieces, then a field below", "",
         layout({{"06", 2, 4, false, false}, {"01", 4, 1, false, false}}, 2), longText, 0,
         {QString(), sp(6) + kPlain + block.mid(0, 64), sp(6) + kPlain + block.mid(64, 64), kPlain + sp(3) + QStringLiteral("4512")}},
        {"description in four pieces for client 0035", "0035", layout({{"06", 1, 0, false, false}}), longText, 0,
         {kPlain + block.mid(0, 64), kPlain + block.mid(64, 64), kPlain + block.mid(128, 64), kPlain + block.mid(192, 64), QString()}},
        {"condensed description of 104", "", layout({{"06", 1, 0, false, true}}), longText, 0,
         {QStringLiteral("$BOFF$$CON$") + block.mid(0, 104), QStringLiteral("$BOFF$$CON$") + block.mid(104, 104), QString()}},
        {"detail cut at the layout's lines", "",
         layout({{"07", 1, 0, false, false}, {"08", 1, 16, false, false}, {"09", 1, 50, false, false}, {"10", 1, 66, false, false}}, 0, 20, 2),
         QString(), 5, {kPlain + kPlain + debit, kPlain + credit, QString()}},
        {"client 0046's printer codes and copy", "0046", layout({{"01", 1, 2, true, false}}), QString(), 0,
         {QStringLiteral("\x1b(s3B\x1b(s12H") + sp(2) + QStringLiteral("4512") + QStringLiteral(" Copia")}},
        {"a field on the page's last row", "", layout({{"01", 3, 0, false, false}}, 0, 3), QString(), 0,
         {QString(), QString(), kPlain + QStringLiteral("4512")}},
    };
    SpoolerStandIn spooler;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spooler.clear();
        const FieldSettings s = settings(c.client);
        cDOSPrint printer;
        const Composition r = compose(c.layout, cheque(c.description), detail(c.lines), s, QStringLiteral("0000000041"), true, &printer);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        printer.eject();
        ASSERT_TRUE(printer.print(QStringLiteral("cheques"))) << printer.lastError().toStdString();
        QStringList lines = c.expected;
        const QString open = lines.takeLast();
        EXPECT_EQ(spooler.job(), job(startBytes(c.layout.ntotalines, s.installation), lines, open));
    }
    EXPECT_EQ(startBytes(20, Installation::fixed({})), QByteArray("\x1b" "C\x17"));
    EXPECT_EQ(startBytes(20, Installation::fixed(QStringLiteral("0046"))), QByteArray("\x1b" "E \x1b&\x17P"));
}

// Client 0385 prints at most seven detail lines whatever the layout allows, in its own
// picture; the graphic copy keeps the fields and the block on their rows.
TEST(ChequeComposerTest, DetailLimitsAndGraphicCopy) {
    ChequeLayout l = layout({{"01", 1, 5, false, false}, {"07", 2, 0, false, false}, {"08", 2, 12, false, false}}, 0, 20, 12);
    l.caplforgra = true;
    cDOSPrint printer;
    Composition r = compose(l, cheque(), detail(12), settings(), QString(), false, &printer);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.graphic.size(), kGraphicLines);
    EXPECT_EQ(r.graphic[0], sp(5) + QStringLiteral("4512"));
    EXPECT_EQ(r.graphic[1], QStringLiteral("5-501-00") + sp(4) + QStringLiteral("Gasto 0"));
    EXPECT_EQ(r.graphic[12], QStringLiteral("5-501-011") + sp(3) + QStringLiteral("Gasto 11"));
    EXPECT_EQ(r.graphic[13], QString());
    EXPECT_EQ(printer.npl(), 14);
    r = compose(l, cheque(), detail(12), settings("0385"), QString(), false, &printer);
    EXPECT_EQ(r.graphic[7], QStringLiteral("5-501-06") + sp(4) + QStringLiteral("Gasto 6"));
    EXPECT_EQ(r.graphic[8], QString());
    EXPECT_EQ(printer.npl(), 9);
    // Without the graphic copy there is none.
    l.caplforgra = false;
    EXPECT_TRUE(compose(l, cheque(), detail(1), settings(), QString(), false, &printer).graphic.isEmpty());
    // The description block is never empty.
    EXPECT_EQ(descriptionBlockText(cheque(QString()), QString()), ",ASIENTO:");
}

// Both layout errors stop the cheque before any of it is sent: a field below the page (a
// detail column too) and a field on a row that the description block already passed.
TEST(ChequeComposerTest, LayoutErrorsStopBeforeAByte) {
    const QString below =
        QStringLiteral("El formato de cheques es incorrecto, el número de fila de un parametro excede el tamaño del cheque");
    const struct { const char* name; ChequeLayout layout; const char* message; } cases[] = {
        {"field below the page", layout({{"01", 1, 0, false, false}, {"12", 21, 0, false, false}}), nullptr},
        {"detail column below the page", layout({{"07", 2, 0, false, false}, {"09", 21, 40, false, false}}), nullptr},
        {"row passed by the description", layout({{"06", 2, 0, false, false}, {"01", 3, 0, false, false}}), "Formato de cheque erroneo"},
    };
    SpoolerStandIn spooler;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cDOSPrint printer;
        const Composition r = compose(c.layout, cheque(QString(100, u'x')), detail(2), settings(), QString(), false, &printer);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message ? QString::fromUtf8(c.message) : below);
        EXPECT_EQ(printer.bytes(), printer.startconfstring) << "nothing of the cheque composed";
        EXPECT_TRUE(spooler.job().isEmpty());
    }
}

}  // namespace
