// The receipt printer's call (imprimir_recibo) per client, and recibocaja printing a
// stored receipt as the desk says: the graphic layout previewed or printed at once and
// read back from its PDF, the character receipt sent raw to the chosen queue.
#include "DayPagesFixture.h"

#include "SpoolerStandIn.h"

#include <algorithm>
#include "formas/cashdesk/daypages/ReceiptPrinting.h"

using namespace cashdesk::daypages;

namespace {

// The eighth value as the receipt printer receives it: its kind and text.
std::string eighthOf(const ReceiptPrintCall& call) {
    switch (call.eighth.type()) {
    case Value::Type::Decimal: return "number " + call.eighth.toDecimal().toString(2).toStdString();
    case Value::Type::Integer: return "number " + std::to_string(call.eighth.toInt());
    case Value::Type::Text: return "text '" + call.eighth.textView().toString().toStdString() + "'";
    default: return "other";
    }
}

// The eight values and the projections note for each client: 0010, 0035 and 0027 get the
// advance charge as a number (0.00 when empty, absent on a reprint, or no number); 0220
// with the penalty 1; every other case one blank, whatever advance charge is given.
TEST(ReceiptPrintCallTest, EightValuesPerClient) {
    struct Case {
        const char* client;
        bool penalty;
        std::optional<QString> advance;
        bool reprint;
        std::string eighth;
    } cases[] = {
        {"001000", false, QStringLiteral("12.5"), false, "number 12.50"},
        {"001000", false, QStringLiteral("abc"), false, "number 0.00"},
        {"003500", false, QStringLiteral(""), false, "number 0.00"},
        {"002700", false, std::nullopt, true, "number 0.00"},
        {"002700", true, QStringLiteral("3.456"), false, "number 3.46"},
        {"022000", true, QStringLiteral(""), false, "number 1"},
        {"022000", true, std::nullopt, true, "number 1"},
        {"022000", false, QStringLiteral(""), false, "text ' '"},
        {"000100", false, QStringLiteral("5"), false, "text ' '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + (c.penalty ? " penalty" : "") + (c.reprint ? " reprint" : ""));
        PrintContext w;
        w.installation = Installation::fixed(QString::fromLatin1(c.client));
        w.desk = QStringLiteral("001");
        w.clientName = QStringLiteral("Luis Mora");
        w.prp_penalizacobro = c.penalty;
        const ReceiptPrintCall call = receiptPrintCall(w, QStringLiteral("0000000001"), QStringLiteral("M1"), c.reprint, c.advance);
        EXPECT_EQ(call.number, QStringLiteral("0000000001"));
        EXPECT_EQ(call.payer, QStringLiteral("M1"));
        EXPECT_EQ(call.desk, QStringLiteral("001"));
        EXPECT_EQ(call.clientName, QStringLiteral("Luis Mora"));
        EXPECT_EQ(call.reprint, c.reprint);
        EXPECT_EQ(call.screen, QStringLiteral("cafpcajero"));
        EXPECT_EQ(call.table, QStringLiteral("caenctrans"));
        EXPECT_EQ(eighthOf(call), c.eighth);
        EXPECT_EQ(call.projectionsNote, QStringLiteral("No considera proyecciones en transito"));
        EXPECT_TRUE(call.costCentreMark.isEmpty() && call.costCentreName.isEmpty());
    }
    PrintContext w;
    w.vlcc_planillas = QStringLiteral("S");
    w.vlcc_nota = QStringLiteral("Nota del recibo");
    const ReceiptPrintCall call = receiptPrintCall(w, QStringLiteral(" 7 "), QStringLiteral("Cliente de paso"), false, {});
    EXPECT_EQ(call.projectionsNote, QStringLiteral("Considera proyecciones en transito"));
    EXPECT_EQ(call.note, QStringLiteral("Nota del recibo"));
    EXPECT_EQ(call.number, QStringLiteral("7"));
}

class ReceiptPrintingTest : public DayPagesTest {
protected:
    ReceiptPrintCall callFor(const QString& number, const QString& payer, bool reprint) {
        PrintContext w;
        w.installation = Installation::fixed(QStringLiteral("000100"));
        w.desk = QStringLiteral("001");
        return receiptPrintCall(w, number, payer, reprint, {});
    }
};
VELNOR_DB_TEST_SUITE(ReceiptPrintingTest);

// The graphic receipt through the preview the desk asks for, under the receipt's name:
// header, both lines with their descriptions, what the loan line's payment covered under
// it, both forms of payment, the totals and change; a reprint says so.
TEST_P(ReceiptPrintingTest, GraphicReceiptPreviewedAndReadBack) {
    exec("UPDATE cadefcajas SET ctiporepor = 2, cnombrepor = 'C:\\Recibos\\recibo.frx', cmuestprev = 'S'");
    exec("UPDATE catransacc SET namorprinc = 180, ninteresco = 20, nnumecuota = 1, nsaldoactu = 9820"
         " WHERE cnumrecibo = '0000000001' AND ctipotrans = 'CR'");
    exec("UPDATE caenctrans SET cobserva01 = 'Pago de julio' WHERE cnumrecibo = '0000000001'");
    exec("UPDATE caenctrans SET nmontotota = 350 WHERE cnumrecibo = '0000000001'");
    PdfRecorder reports;
    ASSERT_TRUE(recibocaja(conn()).print(callFor(QStringLiteral("0000000001"), QStringLiteral("M1"), false)))
        << dialogs.texts().join(u'|').toStdString() << reports.error.toStdString();
    ASSERT_EQ(reports.layouts, QStringList{QStringLiteral("carecibo")}) << reports.error.toStdString();
    EXPECT_EQ(reports.documents, QStringList{QStringLiteral("Recibo 0000000001")}) << "the name the cashier reads";
    const QString text = reports.lastText();
    for (const char* expected :
         {"Recibo de Caja No. 0000000001", "Luis Mora", "Caja: 001 Caja Central", "Tipo: Depósito", "Asiento: CAJ-0000000007",
          "Crédito Vivienda - Abono ordinario", "0000000042 200.00", "Producto Ahorro a la vista - Depósito", "001 150.00",
          "Efectivo", "Cheque Banco Uno CK-77 100.00", "Total del recibo: 350.00", "Total recibido: 350.00", "Vuelto: 0.00",
          "Observaciones: Pago de julio", "No considera proyecciones en transito", "Amortización: 180.00",
          "Intereses: 20.00", "Cuotas canceladas: 1", "Saldo del crédito: 9,820.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("REIMPRESIÓN")));
    EXPECT_FALSE(text.contains(QStringLiteral("moratorios"))) << "no arrears paid, none named";

    ASSERT_TRUE(recibocaja(conn()).print(callFor(QStringLiteral("0000000002"), QStringLiteral("Cliente"), true)));
    const QString again = reports.lastText();
    EXPECT_TRUE(again.contains(QStringLiteral("REIMPRESIÓN"))) << again.toStdString();
    EXPECT_TRUE(again.contains(QStringLiteral("Extraordinario Fotocopias 15.00"))) << again.toStdString();
    EXPECT_TRUE(again.contains(QStringLiteral("Vuelto: 5.00"))) << again.toStdString();
}

// Without the preview the graphic receipt goes straight to the printer; a receipt that
// is not stored prints nothing and says so.
TEST_P(ReceiptPrintingTest, GraphicReceiptPrintedAtOnceAndAMissingReceipt) {
    exec("UPDATE cadefcajas SET ctiporepor = 2, cnombrepor = '', cmuestprev = 'N'");
    PdfRecorder reports;
    reports.recordPrints = true;
    EXPECT_TRUE(recibocaja(conn()).print(callFor(QStringLiteral("0000000001"), QStringLiteral("M1"), false)));
    EXPECT_EQ(reports.layouts, QStringList{QStringLiteral("carecibo")});
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

    EXPECT_FALSE(recibocaja(conn()).print(callFor(QStringLiteral("0000000099"), QStringLiteral("M1"), false)));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("No se encontró el recibo 0000000099 de la caja 001; no se imprimió."));
    EXPECT_EQ(reports.layouts.size(), 1);
}

// The character receipt: its lines fit 40 columns and carry the amounts, and under a loan
// line what its payment covered: a payment that settled no instalment says so; the job
// goes raw to the queue the cashier chose, and a cancelled choice sends nothing.
TEST_P(ReceiptPrintingTest, CharacterReceiptSentRawToTheChosenQueue) {
    exec("UPDATE cadefcajas SET ctiporepor = 1");
    exec("UPDATE catransacc SET namorprinc = 200, ninteresco = 0, ninteresmo = 3.5, nnumecuota = 0, nsaldoactu = 800"
         " WHERE cnumrecibo = '0000000001' AND ctipotrans = 'CR'");
    SpoolerStandIn spool;

    dialogs.answerPrinter(QStringLiteral("recibos"));
    EXPECT_TRUE(recibocaja(conn()).print(callFor(QStringLiteral("0000000001"), QStringLiteral("M1"), true)))
        << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(spool.arguments().mid(0, 4),
              (QStringList{QStringLiteral("-d"), QStringLiteral("recibos"), QStringLiteral("-o"), QStringLiteral("raw")}));
    const QByteArray bytes = spool.job();
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    for (const QString& line : lines) EXPECT_LE(line.size(), 40) << line.toStdString();
    EXPECT_TRUE(bytes.contains("RECIBO DE CAJA No. 0000000001"));
    EXPECT_TRUE(bytes.contains("*** REIMPRESI"));
    EXPECT_TRUE(bytes.contains("Total recibo:"));
    EXPECT_TRUE(bytes.contains("350.00"));
    EXPECT_TRUE(bytes.contains("Cheque CK-77"));
    for (const char* cover : {"  Intereses: 0.00", "  Intereses moratorios: 3.50", "  Cuotas canceladas: 0", "dito: 800.00"})
        EXPECT_TRUE(bytes.contains(cover)) << cover << "\n" << QString::fromLatin1(bytes).toStdString();
    EXPECT_TRUE(bytes.endsWith("\f"));

    spool.clear();
    EXPECT_FALSE(recibocaja(conn()).print(callFor(QStringLiteral("0000000001"), QStringLiteral("M1"), false)));
    EXPECT_TRUE(spool.job().isEmpty());
}

// A line's detail longer than the slip leaves beside its amount, and a long note, go on
// the next lines whole: every word is printed and no line passes 40 columns.
TEST_P(ReceiptPrintingTest, CharacterReceiptWrapsALongDetail) {
    exec("UPDATE cadefcajas SET ctiporepor = 1");
    exec("UPDATE detipmovim SET cnombretip = 'Deposito por ventanilla' WHERE ccodmovimi = '0101'");
    exec("UPDATE caenctrans SET cobserva01 = 'Pago de julio y agosto entregado por su hermana en la ventanilla'"
         " WHERE cnumrecibo = '0000000001'");
    SpoolerStandIn spool;
    dialogs.answerPrinter(QStringLiteral("recibos"));
    ASSERT_TRUE(recibocaja(conn()).print(callFor(QStringLiteral("0000000001"), QStringLiteral("M1"), false)))
        << dialogs.texts().join(u'|').toStdString();
    const QStringList lines = QString::fromLatin1(spool.job()).split(QStringLiteral("\r\n"));
    for (const QString& line : lines) EXPECT_LE(line.size(), 40) << line.toStdString();
    // The detail's first words beside the amount, the rest on the next line.
    const auto at = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("001 Ahorro"); });
    ASSERT_NE(at, lines.end());
    ASSERT_TRUE(at->endsWith(QStringLiteral(" 150.00"))) << at->toStdString();
    ASSERT_NE(at + 1, lines.end());
    const QString detail = (at->chopped(7) + u' ' + *(at + 1)).simplified();
    EXPECT_EQ(detail, QStringLiteral("001 Ahorro a la vista - Deposito por ventanilla"));
    // A long note is printed whole over its lines.
    QStringList words;
    for (const QString& line : lines) words << line.simplified();
    EXPECT_TRUE(words.join(u' ').contains(QStringLiteral("Pago de julio y agosto entregado por su hermana en la ventanilla")))
        << words.join(u'|').toStdString();
}

}  // namespace
