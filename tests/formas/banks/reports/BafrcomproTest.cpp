// The report of bank documents driven from the menu: the accounts within the user's
// accounts, both layouts rendered and read back, the character vouchers reaching a
// stand-in spooler with the chosen queue (nothing on cancel), the print right refused and
// audited, the end-date check, client 0015's permitted dates and the run without rows.
#include "formas/banks/BanksFixture.h"
#include "Screenshots.h"
#include "support/PdfRecorder.h"
#include "SpoolerStandIn.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/print/cDOSPrint.h"
#include "formas/banks/reports/bafrcompro.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class BafrcomproTest : public BanksTest {
protected:
    SpoolerStandIn spool;

    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1309001", "bafrcompro", "Reporte de Documentos Bancarios");
        globalsForUpdate().vpbdfechahoy = QDate(2026, 3, 12);
        addPostingAccount("1-101-01", "Banco Nacional cuenta corriente");
        addPostingAccount("5-501-01", "Gastos de oficina");
        addBank("01", "Banco Nacional", "S");
        addBank("02", "Banco Popular");
        addAccount("01", "CTA-01");
        addAccount("02", "CTA-20");
        exec("UPDATE bainstbanc SET cctabancar = 'CTA-01' WHERE ccodibanca = '01'");
        for (int n : {11, 12}) {
            exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cstatusmov, dfechacrea, cusuariosi, nmontomovi, cbenefbanc,"
                 " cdescripc1) VALUES ('CTA-01', 'CKS', ?, 'A', ?, 'ANA', 75, 'JUAN PEREZ', 'Pago de servicios')",
                 {n, QDateTime(QDate(2026, 3, 10), QTime(9, 0))});
            exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi) VALUES"
                 " ('CTA-01', 'CKS', ?, '1-101-01', 'CR', 75), ('CTA-01', 'CKS', ?, '5-501-01', 'DB', 75)",
                 {n, n});
        }
    }
    void setDates(bafrcompro& s, const QDate& from, const QDate& to) {
        get<txtfechas>(s, "txtfechaini")->setDate(from);
        get<txtfechas>(s, "txtfechafin")->setDate(to);
    }
};

// Full page, half page, vouchers and a cancelled printer choice, from the keyboard.
TEST_P(BafrcomproTest, OutputsOfTheReport) {
    PdfRecorder reports;
    auto* s = openFromMenu<bafrcompro>("bafrcompro");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    auto* account = get<cmbingrsql>(*s, "txtcuenta");
    EXPECT_EQ(account->count(), 2);
    EXPECT_EQ(account->value().toString(), "CTA-01");   // the default bank's default account
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbusuario")->currentText(), "Todos");
    setDates(*s, QDate(2026, 3, 1), QDate(2026, 3, 10));
    saveScreenshot(s, QStringLiteral("bafrcompro"));
    auto* print = get<botonimpresora>(*s, "Botonimpresora1");
    auto* half = get<checkboxqx>(*s, "Chktipimpr");
    auto* output = get<optiongroupqx>(*s, "OpReporte");

    print->click();
    ASSERT_EQ(reports.lastLayout(), "barecompro") << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Gastos de oficina"))) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("JUAN PEREZ")));
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("12")));

    half->setFocus();
    QTest::keyClick(half, Qt::Key_Space);
    EXPECT_TRUE(output->isVisible());
    print->click();
    EXPECT_EQ(reports.lastLayout(), "barecompr3") << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Pago de servicios")));

    // The vouchers to the queue chosen; a cancelled choice sends nothing.
    output->setValue(2);
    dialogs.answerPrinter(QStringLiteral("matricial_1"));
    const int before = int(reports.layouts.size());
    EXPECT_TRUE(s->run());
    EXPECT_EQ(int(reports.layouts.size()), before);
    EXPECT_EQ(spool.arguments().mid(0, 4), (QStringList{QStringLiteral("-d"), QStringLiteral("matricial_1"), QStringLiteral("-o"),
                                                        QStringLiteral("raw")}));
    const QByteArray bytes = spool.job();
    EXPECT_EQ(bytes.count("\r\n"), 2 * 30 + 1);
    EXPECT_TRUE(bytes.contains("CKS - 11"));
    spool.clear();
    EXPECT_FALSE(s->run());   // no printer answered: cancelled
    EXPECT_TRUE(spool.arguments().isEmpty());
    EXPECT_EQ(dialogs.printerRequests().size(), 2);

    // "Carácter" kept while the half page is unticked: the full page prints.
    QTest::keyClick(half, Qt::Key_Space);
    EXPECT_FALSE(output->isVisible());
    print->click();
    EXPECT_EQ(reports.lastLayout(), "barecompro");
}

// The print right refused and audited; a run without rows; the end-date check.
TEST_P(BafrcomproTest, RefusalsAndChecks) {
    PdfRecorder reports;
    auto s = openScreen<bafrcompro>();
    grantRights(globals().vpbc_codusuario, QStringLiteral("1309001"), {1, 2, 3, 4});
    dialogs.clear();
    get<botonimpresora>(*s, "Botonimpresora1")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No posee derecho de imprimir")});
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 1);
    EXPECT_TRUE(reports.layouts.isEmpty());

    setDates(*s, QDate(2026, 1, 1), QDate(2026, 1, 31));
    dialogs.clear();
    EXPECT_FALSE(s->run());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Alguno de los datos para generar el reporte son incorrectos, favor verificar")});

    setDates(*s, QDate(2026, 3, 10), QDate(2026, 3, 1));
    dialogs.clear();
    s->checkEndDate();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Fecha Invalida")});
    EXPECT_EQ(get<txtfechas>(*s, "txtfechaini")->date(), QDate::currentDate());
    EXPECT_EQ(get<txtfechas>(*s, "txtfechafin")->date(), QDate::currentDate());

    // Requests without a kind ticked.
    get<cmbingrsql>(*s, "cmbdocu")->setValue(QStringLiteral("10"));
    EXPECT_TRUE(get<checkboxqx>(*s, "chkordcheq")->isEnabled());
    dialogs.clear();
    EXPECT_FALSE(s->run());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Debe marcar los tipos de solicitud que desea emitir")});
    get<cmbingrsql>(*s, "cmbdocu")->setValue(QStringLiteral("01"));
    EXPECT_FALSE(get<checkboxqx>(*s, "chkordcheq")->isEnabled());
}

// Client 0015: a run by dates a day outside the user's permitted dates is refused.
TEST_P(BafrcomproTest, PermittedDatesOfClient0015) {
    PdfRecorder reports;
    setClient(QStringLiteral("001501"));
    exec("UPDATE geadminusu SET cvalidafec = 'S', dvalfecini = ?, dvalfecfin = ? WHERE ccodigousu = ?",
         {QDate(2026, 3, 1), QDate(2026, 3, 10), globals().vpbc_codusuario});
    auto s = openScreen<bafrcompro>();
    setDates(*s, QDate(2026, 3, 1), QDate(2026, 3, 11));
    dialogs.clear();
    EXPECT_FALSE(s->run());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("igual o superior a la fecha 01/03/2026 e igual o inferior a 10/03/2026.")));
    EXPECT_TRUE(reports.layouts.isEmpty());
    setDates(*s, QDate(2026, 3, 1), QDate(2026, 3, 10));
    EXPECT_TRUE(s->run());
}

// With the per-user restriction on, only the user's accounts; a user with none gets no screen.
TEST_P(BafrcomproTest, OnlyTheUsersAccounts) {
    exec("INSERT INTO bactasusua (cctabancar, ccodigousu) VALUES ('CTA-20', ?)", {globals().vpbc_codusuario});
    auto s = openScreen<bafrcompro>();
    EXPECT_EQ(get<cmbingrsql>(*s, "txtcuenta")->count(), 1);
    exec("UPDATE bactasusua SET ccodigousu = 'OTRO'");
    bafrcompro none;
    dialogs.clear();
    EXPECT_FALSE(none.start());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No existen cuentas bancarias que pueda consultar.")});
}

VELNOR_DB_TEST_SUITE(BafrcomproTest);

}  // namespace
