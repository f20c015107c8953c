// Every layout of the analytic ledger rendered to PDF over one account and read back: the
// account and its description, its opening, its lines with their amounts, the running
// balance and the closing where the layout carries them, the total and the selection's
// description; a logo whose file is missing prints nothing and stops nothing.
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// One account (the line details in cdetalleli, the second description as the observation)
// of opening 100.00 (debits 130, credits 30 before the month), a debit of 40
// and a credit of 15, with every column any of the layouts reads.
Cursor ledgerRows() {
    Cursor rows(QStringList{"ccuentacon", "cdescripci", "ndebmesant", "ncremesant", "cnumasient", "cdescrip01",
                            "cdescrip02", "dfechaasie", "ctipasient", "cdesasien", "ntipocambi", "ctipomovim",
                            "nmontomovi", "csigmoneda", "cdetalleli", "cconsecuti", "nSaldoInicial", "nSaldoFinal",
                            "iniciosal", "finalsal"});
    const struct { const char *number, *detail, *notes, *kind, *amount, *after; int day; } lines[] = {
        {"0000000041", "Depósito de caja", "Observación uno", "DB", "40.00", "140.00", 3},
        {"0000000042", "Retiro de caja", "Observación dos", "CR", "15.00", "125.00", 9},
    };
    for (const auto& l : lines)
        rows.appendNamed({{"ccuentacon", QStringLiteral("1-101-01-01")}, {"cdescripci", QStringLiteral("Caja General")},
                          {"ndebmesant", dec("130.00")}, {"ncremesant", dec("30.00")},
                          {"cnumasient", QString::fromLatin1(l.number)}, {"cdescrip01", QString()},
                          {"cdescrip02", QString::fromUtf8(l.notes)}, {"dfechaasie", QDate(2024, 3, l.day)},
                          {"ctipasient", QStringLiteral("001")}, {"cdesasien", QStringLiteral("Diario")},
                          {"ntipocambi", dec("1.00")}, {"ctipomovim", QString::fromLatin1(l.kind)},
                          {"nmontomovi", dec(l.amount)}, {"csigmoneda", QStringLiteral("C")},
                          {"cdetalleli", QString::fromUtf8(l.detail)}, {"cconsecuti", QStringLiteral("7")},
                          {"nSaldoInicial", dec("100.00")}, {"nSaldoFinal", dec(l.after)}, {"iniciosal", dec("100.00")},
                          {"finalsal", dec("125.00")}});
    return rows;
}

TEST(AnalyticLedgerLayoutsTest, EachLayoutPrintsTheAccountItsLinesAndBalances) {
    struct Case {
        const char* layout;
        bool running;   // the balance after each line and the closing
    };
    const Case cases[] = {
        {"coreanali1", false}, {"coreanali3", false}, {"coreanali4", false}, {"coreanali5", false},
        {"coreanali6", false}, {"coreanali7", false}, {"coreanali8", false}, {"coreanali9", false},
        {"coreanal1a", false}, {"coreanal1B", false}, {"coreanal1c", false}, {"coreanal33", false},
        {"coreanalf2", true},  {"coreanalf3", true},  {"coreanalf4", true},  {"coreanalf5", true},
        {"coreanata1", false}, {"coreanafe1", false}, {"coreanacue", false},
    };
    QTemporaryDir dir;
    const ReportVariables values{{QStringLiteral("vlcc_logo"), dir.filePath(QStringLiteral("missing-logo.png"))},
                                 {QStringLiteral("vlcc_montot"), dec("25.00")},
                                 {QStringLiteral("cdesmovimi"), QStringLiteral("Aplicados del Mes")},
                                 {QStringLiteral("vpbc_cdescrepor"), QStringLiteral("Del 01/03/2024 al 31/03/2024")}};
    const Cursor rows = ledgerRows();
    for (const Case& c : cases) {
        const QString pdf = dir.filePath(QString::fromLatin1(c.layout) + ".pdf");
        QString why;
        ASSERT_TRUE(renderToPdf(QString::fromLatin1(c.layout), rows, values, pdf, &why)) << c.layout << ": " << why.toStdString();
        const QString text = reporttest::pdfText(pdf).simplified();
        for (const char* part : {"Analítico de Cuentas", "Del 01/03/2024 al 31/03/2024", "1-101-01-01", "Caja General",
                                 "0000000041", "03/03/2024", "40.00", "15.00", "25.00"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << c.layout << " lacks " << part << "\n" << text.toStdString();
        const bool opening = c.running || QByteArray(c.layout) == "coreanali4";
        // The opening: the balance itself, or the debits and credits before the month.
        for (const char* part : opening ? std::vector<const char*>{"100.00"} : std::vector<const char*>{"130.00", "30.00"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << c.layout << " lacks the opening " << part;
        if (QByteArray(c.layout).startsWith("coreanal1a") || QByteArray(c.layout) == "coreanal1B" ||
            QByteArray(c.layout) == "coreanalf3")
            EXPECT_TRUE(text.contains("Observación uno")) << c.layout << " lacks the observation";
        EXPECT_TRUE(text.contains("Depósito de caja")) << c.layout << " lacks the line's detail";
        if (c.running) EXPECT_TRUE(text.contains("140.00")) << c.layout << " lacks the running balance";
        if (opening) EXPECT_TRUE(text.contains("Saldo final: 125.00")) << c.layout << " lacks the closing";
    }
}

}  // namespace
