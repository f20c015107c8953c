// The bank book of a reconciliation month driven from the menu: an account chosen from
// the keyboard fills the book with its comparison texts and its layout is read back;
// month 0 refuses the choice with its message and leaves the print button as it was; an
// account without documents; a failed read; the print right refused and audited.
#include "formas/banks/BanksFixture.h"
#include "Screenshots.h"
#include "support/PdfRecorder.h"

#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/forms/PublicVariables.h"
#include "formas/banks/reports/bafrlibcon.h"

namespace {

class BafrlibconTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1309005", "bafrlibcon", "Libro de Bancos por Mes de Conciliación");
        addBank("01", "Banco Nacional", "S");
        addAccount("01", "CTA-01");
        addAccount("01", "CTA-02");
        addAccount("01", "CTA-03");
        exec("UPDATE bactasbanc SET nmesconcil = 3, nanoconcil = 2026");
        exec("UPDATE bactasbanc SET nmesconcil = 0 WHERE cctabancar = 'CTA-02'");
        const QDateTime march(QDate(2026, 3, 5), QTime(10, 0));
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, cbenefbanc) VALUES"
             " ('CTA-01', 'CKS', 1, 100, ?, 'A', 'JUAN PEREZ'), ('CTA-01', 'CKS', 2, 70, ?, 'A', 'ANA MORA'),"
             " ('CTA-01', 'CKS', 3, 90, ?, 'A', 'LUIS SOTO')",
             {march, march, march.addYears(-1)});
        exec("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, nigualadoc) VALUES"
             " ('CTA-01', 'CKS', 1, 100, ?, 0)",
             {march});
    }
};

TEST_P(BafrlibconTest, BookOfTheMonthFromTheKeyboard) {
    PdfRecorder reports;
    auto* s = openFromMenu<bafrlibcon>("bafrlibcon");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    auto* picker = get<bancos_cuentas>(*s, "bancos_cuentas");
    auto* print = get<botonimpresora>(*s, "Botonimpresora1");
    // The picker opens on the default bank's first account, which runs the book.
    EXPECT_EQ(picker->account(), "CTA-01");
    ASSERT_EQ(s->libros().rowCount(), 2) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->libros().value(0, QStringLiteral("detalle")).toString(), "Conciliado");
    EXPECT_EQ(s->libros().value(1, QStringLiteral("detalle")).toString(), "No presente en el banco");
    EXPECT_EQ(PublicVariables::value(QStringLiteral("vpbc_detallecuenta")).toString(), "CTA-01");
    EXPECT_TRUE(print->isEnabled());

    // Month 0 refuses the choice; the book is empty and the button stays enabled.
    dialogs.clear();
    picker->cuentasbacar->setFocus();
    QTest::keyClick(picker->cuentasbacar, Qt::Key_Down);
    EXPECT_EQ(picker->account(), "CTA-02");
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("  El mes de conciliación esta en cero  \n\n")));
    EXPECT_TRUE(dialogs.texts()[0].endsWith(QStringLiteral("No se Puede continuar         ")));
    EXPECT_TRUE(s->libros().isEmpty());
    EXPECT_TRUE(print->isEnabled());
    dialogs.clear();
    QTest::keyClick(picker->cuentasbacar, Qt::Key_Down);   // CTA-03: no documents
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No existen datos para imprimir")});
    dialogs.clear();
    QTest::keyClick(picker->cuentasbacar, Qt::Key_Up);
    QTest::keyClick(picker->cuentasbacar, Qt::Key_Up);     // CTA-01 again
    EXPECT_EQ(picker->account(), "CTA-01");
    EXPECT_EQ(s->libros().rowCount(), 2);
    saveScreenshot(s, QStringLiteral("bafrlibcon"));

    print->click();
    ASSERT_EQ(reports.lastLayout(), "bafrlibcon") << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("JUAN PEREZ"))) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Banco: Banco Nacional Cuenta: CTA-01"))) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("No presente en el banco")));
    EXPECT_FALSE(reports.lastText().contains(QStringLiteral("LUIS SOTO")));   // March of last year

}

TEST_P(BafrlibconTest, PrintRightRefused) {
    PdfRecorder reports;
    auto s = openScreen<bafrlibcon>();
    get<bancos_cuentas>(*s, "bancos_cuentas")->chooseAccount(QStringLiteral("CTA-01"));
    ASSERT_EQ(s->libros().rowCount(), 2) << dialogs.texts().join('|').toStdString();
    grantRights(globals().vpbc_codusuario, QStringLiteral("1309005"), {1, 2, 3, 4});
    dialogs.clear();
    get<botonimpresora>(*s, "Botonimpresora1")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No posee derecho de imprimir")});
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 1);
    EXPECT_TRUE(reports.layouts.isEmpty());
}

// A failed read of the book says so and keeps nothing, rather than a shorter book.
TEST_P(BafrlibconTest, FailedReadKeepsNothing) {
    auto s = openScreen<bafrlibcon>();
    ASSERT_EQ(s->libros().rowCount(), 2) << dialogs.texts().join('|').toStdString();
    exec("DROP TABLE baestabanc");
    dialogs.clear();
    auto* picker = get<bancos_cuentas>(*s, "bancos_cuentas");
    picker->chooseAccount(QStringLiteral("CTA-03"));
    picker->chooseAccount(QStringLiteral("CTA-01"));
    EXPECT_TRUE(s->libros().isEmpty());
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Error al seleccionar los movimientos bancarios"))) << dialogs.texts().join('|').toStdString();
}

VELNOR_DB_TEST_SUITE(BafrlibconTest);

}  // namespace
