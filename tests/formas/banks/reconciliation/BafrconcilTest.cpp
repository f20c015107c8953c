// The preliminary reconciliation report from the menu with keys: only accounts with
// statement lines listed; the print of the items and, on Yes, of the differences read
// back from the PDF; an account with only differences printing the "CERO" marker first;
// the installations 0100 (line descriptions) and 0101 (zero difference at the cent);
// the print right refused; month 0 closing the screen; nothing but the marks written.
#include "formas/banks/BanksFixture.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "formas/banks/reconciliation/bafrconcil.h"

#include <QRegularExpression>

namespace {

class BafrconcilTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbdfechahoy = QDate(2025, 4, 2);
        addBank("01", "Banco Nacional", "S");
        addAccount("01", "CTA-01");
        addAccount("01", "CTA-02");
        addAccount("01", "CTA-03");
        exec("UPDATE bactasbanc SET nmesconcil = 3, nanoconcil = 2025, nsaldlibro = 1000, nsaldante = 1000");
        document("CTA-01", "CKS", 1, "100.00");
        line("CTA-01", "CKS", 1, "100.00", "Cheque cobrado");
        document("CTA-01", "CKS", 2, "250.00");
        line("CTA-01", "NCR", 5, "12.50", "   Intereses del mes de marzo pagados por el banco a la cuenta");
        // Only a difference: both sides equalised, so neither is an outstanding item.
        document("CTA-02", "NDB", 4, "30.00");
        line("CTA-02", "NDB", 4, "35.00", "Cargo");
        exec("UPDATE baencadocu SET nigualadoc = 3 WHERE cctabancar = 'CTA-02'");
        exec("UPDATE baestabanc SET nigualadoc = 3 WHERE cctabancar = 'CTA-02'");
    }
    void document(const char* account, const char* type, qint64 number, const char* amount) {
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, cbenefbanc)"
             " VALUES (?, ?, ?, ?, ?, 'A', 'Proveedor Uno')",
             {account, type, number, Decimal::fromString(QString::fromLatin1(amount)), QDateTime(QDate(2025, 3, 5), QTime(9, 0))});
    }
    void line(const char* account, const char* type, qint64 number, const char* amount, const char* description) {
        exec("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, nmesconcil, nanoconcil,"
             " cdescripci) VALUES (?, ?, ?, ?, ?, 'N', 3, 2025, ?)",
             {account, type, number, Decimal::fromString(QString::fromLatin1(amount)), QDate(2025, 3, 20), QString::fromUtf8(description)});
    }
    QString state() {
        Cursor rows;
        EXPECT_TRUE(conn().exec("SELECT (SELECT COUNT(*) FROM baencadocu WHERE cstatusmov = 'A'), (SELECT COUNT(*) FROM baestabanc WHERE"
                                " cstatusmov = 'N'), (SELECT SUM(nsaldlibro + nsaldante) FROM bactasbanc), (SELECT SUM(nmesconcil) FROM bactasbanc)",
                                {}, &rows));
        return QStringList{rows.value(0, 0).toString(), rows.value(0, 1).toString(), rows.value(0, 2).toDecimal().toString(2),
                           rows.value(0, 3).toString()}.join(u',');
    }
};

TEST_P(BafrconcilTest, PrintsItemsThenDifferencesOnRequest) {
    const QString before = state();
    auto* s = openFromMenu<bafrconcil>("bafrconcil");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->cuentas_0191().rowCount(), 2) << "CTA-03 has no statement line";
    auto* picker = get<bancos_cuentas>(*s, "bancos_cuentas");
    EXPECT_EQ(picker->cuentasbacar->count(), 2);
    EXPECT_EQ(picker->account(), "CTA-01");
    // Books 1000 - 100 - 250 = 650 + 12.50; bank 1000 - 100 + 12.50 - 250.
    EXPECT_EQ(get<txtdetalle>(*s, "txtnconclib")->value(), Decimal::fromString(QStringLiteral("662.50")));
    EXPECT_EQ(get<txtdetalle>(*s, "txtnconcban")->value(), Decimal::fromString(QStringLiteral("662.50")));
    EXPECT_TRUE(get<txtdetalle>(*s, "txtnconctot")->styleSheet().contains("#000080"));
    saveScreenshot(s, QStringLiteral("bafrconcil"));
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";

    PdfRecorder reports;
    dialogs.clear();
    press(*s, "botonimpresora");
    ASSERT_EQ(reports.layouts, QStringList{"bareconcil"}) << reports.error.toStdString();
    EXPECT_EQ(reports.documents, QStringList{"Conciliación CTA-01 03-2025"}) << "named by the document";
    // Each origin's heading in words, never its code.
    EXPECT_TRUE(reports.texts.value(0).split(u'\n').contains(QString::fromUtf8("Cheques en circulación")))
        << reports.texts.value(0).toStdString();
    EXPECT_FALSE(reports.texts.value(0).contains("EMECKS")) << reports.texts.value(0).toStdString();
    EXPECT_FALSE(reports.texts.value(0).contains("Intereses")) << "bank items carry no description here";
    EXPECT_TRUE(dialogs.empty()) << "no question without differences";

    // Only differences: the "CERO" marker first, then the question (No by default).
    picker->cuentasbacar->setFocus();
    QTest::keyClick(picker->cuentasbacar, Qt::Key_Down);
    EXPECT_EQ(picker->account(), "CTA-02");
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    press(*s, "botonimpresora");
    ASSERT_EQ(reports.layouts.size(), 3) << reports.error.toStdString();
    EXPECT_EQ(dialogs.last().text, "Existen ajustes en libros desea emitirlos");
    EXPECT_EQ(dialogs.last().defaultButton, Dialogs::No);
    EXPECT_FALSE(reports.texts.value(1).contains("CERO")) << "the marker row has no heading: " << reports.texts.value(1).toStdString();
    EXPECT_TRUE(reports.texts.value(2).split(u'\n').contains("Diferencias de monto (ajustes en libros)"))
        << reports.texts.value(2).toStdString();
    EXPECT_TRUE(reports.texts.value(2).contains("Error en NDB-4 por el monto -5.00")) << reports.texts.value(2).toStdString();

    // The print right refused.
    grantRights(globals().vpbc_codusuario, QStringLiteral("1303005"), {1, 2, 3, 4, 6});
    dialogs.clear();
    press(*s, "botonimpresora");
    EXPECT_EQ(dialogs.texts(), QStringList{"No posee derecho de imprimir"});
    EXPECT_EQ(reports.layouts.size(), 3);
    EXPECT_EQ(state(), before) << "no status, amount or balance changed";
    EXPECT_EQ(text("SELECT cconcprevi FROM baencadocu WHERE cctabancar = 'CTA-01' AND nnumdocume = 1"), "S");
}

// The figures of the printout carry their thousands separators, as on the screen: no
// amount of four digits or more is printed bare.
TEST_P(BafrconcilTest, PrintedFiguresCarryTheirSeparators) {
    exec("UPDATE bactasbanc SET nsaldlibro = 470000, nsaldante = 470000 WHERE cctabancar = 'CTA-01'");
    exec("UPDATE baencadocu SET nmontomovi = 12500 WHERE cctabancar = 'CTA-01' AND nnumdocume = 2");
    auto* s = openFromMenu<bafrconcil>("bafrconcil");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";
    PdfRecorder reports;
    press(*s, "botonimpresora");
    ASSERT_EQ(reports.layouts, QStringList{"bareconcil"}) << reports.error.toStdString();
    const QString text = reports.texts.value(0);
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d{4,}\\.\\d\\d")))) << text.toStdString();
    for (const char* figure : {"12,500.00", "469,"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(figure))) << figure << "\n" << text.toStdString();
}

// Installation 0100 prints the line's description (cut at 40) on bank items; 0101 shows
// a difference beyond the cent as 0 on dark blue, others unrounded on red.
TEST_P(BafrconcilTest, InstallationRules) {
    exec("UPDATE baestabanc SET nmontomovi = 100.004 WHERE cctabancar = 'CTA-01' AND nnumdocume = 1");   // matched once rounded
    struct Case {
        const char* client;
        bool zeroShown;
    };
    for (const Case& c : {Case{"0100", false}, Case{"0101", true}}) {
        SCOPED_TRACE(c.client);
        setClient(QString::fromLatin1(c.client));
        auto* s = openFromMenu<bafrconcil>("bafrconcil");
        ASSERT_NE(s, nullptr);
        auto* difference = get<txtdetalle>(*s, "txtnconctot");
        // PostgreSQL stores the line's amount to the cent, so no difference is left there.
        EXPECT_EQ(difference->styleSheet().contains("#000080"), c.zeroShown || isPg()) << difference->styleSheet().toStdString();
        PdfRecorder reports;
        s->met_imprimir();
        ASSERT_EQ(reports.layouts.size(), 1) << reports.error.toStdString();
        const int row = reports.rows.rowCount() - 1;
        const QString beneficiary = reports.rows.value(row, QStringLiteral("cbenefbanc")).toString();
        if (QString::fromLatin1(c.client) == u"0100") {
            EXPECT_EQ(beneficiary, QStringLiteral("   Intereses del mes de marzo pagados po")) << "cut at 40";
        } else {
            EXPECT_EQ(beneficiary, "");
        }
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(BafrconcilTest, MonthZeroClosesTheScreen) {
    exec("UPDATE bactasbanc SET nmesconcil = 0");
    auto* s = openFromMenu<bafrconcil>("bafrconcil");
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(dialogs.last().title, "** Error **");
    EXPECT_TRUE(dialogs.last().text.startsWith("  El mes de conciliación esta en cero   \n\n"));
}

VELNOR_DB_TEST_SUITE(BafrconcilTest);

}  // namespace
