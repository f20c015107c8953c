// The report of ledger accounts touched by bank documents driven from the menu: the
// default account chosen at opening and again after each print, the account search on
// leaving an empty box (posting accounts of a range other than "U"), the range and dates
// typed, the layout read back, the end-date check, the refusals (missing values, no rows,
// client 0015's dates, the print right audited) and a default account that is not listed.
#include "formas/banks/BanksFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"
#include "support/PdfRecorder.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtfechas.h"
#include "clases/forms/PublicVariables.h"
#include "formas/banks/reports/bafrctaafe.h"

namespace {

class BafrctaafeTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1309003", "bafrctaafe", "Cuentas Contables Afectadas por Documentos Bancarios");
        addBank("01", "Banco Nacional", "S");
        addAccount("01", "CTA-01");
        addAccount("01", "CTA-02");
        addAccount("01", "CTA-03");   // no documents: not listed
        exec("UPDATE bainstbanc SET cctabancar = 'CTA-01'");
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, crangocont) VALUES ('1-01', 'Activo', 'N', 'A1'),"
             " ('1-01-01', 'Cuenta de orden', 'S', 'U1'), ('1-01-02', 'Bancos', 'S', 'A1'), ('2-01-01', 'Proveedores', 'S', 'P1')");
        const QDateTime day(QDate(2026, 3, 10), QTime(23, 59, 59));
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, cbenefbanc, cusuariosi)"
             " VALUES ('CTA-01', 'CKS', 7, 125, ?, 'A', 'FERRETERIA SUR', 'ANA'), ('CTA-02', 'DEP', 8, 40, ?, 'A', 'CLIENTE', 'ANA')",
             {day, day});
        exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, ccodcentro) VALUES"
             " ('CTA-01', 'CKS', 7, '2-01-01', 'DB', 125, '01'), ('CTA-01', 'CKS', 7, '1-01-02', 'CR', 125, '01'),"
             " ('CTA-02', 'DEP', 8, '1-01-02', 'DB', 40, '01')");
    }
    void typeDates(bafrctaafe& s, const char* from, const char* to) {
        type(get<txtfechas>(s, "txtfechaini"), QString::fromLatin1(from));
        type(get<txtfechas>(s, "txtfechafin"), QString::fromLatin1(to));
        QTest::keyClick(get<txtfechas>(s, "txtfechafin"), Qt::Key_Tab);
    }
};

TEST_P(BafrctaafeTest, FromTheMenuWithTheKeyboard) {
    PdfRecorder reports;
    auto* s = openFromMenu<bafrctaafe>("bafrctaafe");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    ASSERT_TRUE(activate(s));
    auto* account = get<cmbingrsql>(*s, "cmbcuenta");
    auto* from = get<txtcuecont>(*s, "txtcuentaini");
    auto* to = get<txtcuecont>(*s, "txtcuentafin");
    EXPECT_EQ(account->count(), 2);
    EXPECT_EQ(account->value().toString(), "CTA-01");
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbfecha")->value().toString(), "1");

    // Leaving the empty first box opens the search, over posting accounts not of range "U".
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, 0);
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(seen.title, "Busqueda de Cuentas");
    EXPECT_EQ(seen.headers.mid(0, 2), (QStringList{"Cuenta", "Descripción"}));
    EXPECT_EQ(from->value(), "1-01-02");
    type(to, QStringLiteral("2-01-01"));
    typeDates(*s, "01/03/2026", "10/03/2026");
    saveScreenshot(s, QStringLiteral("bafrctaafe"));

    auto* print = get<botonimpresora>(*s, "Botonimpresora1");
    dialogs.clear();
    print->click();
    ASSERT_EQ(reports.lastLayout(), "barectaafe") << reports.error.toStdString() << dialogs.texts().join('|').toStdString();
    const QString text = reports.lastText();
    EXPECT_TRUE(text.contains(QStringLiteral("Proveedores"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("FERRETERIA SUR")));
    EXPECT_TRUE(text.contains(QStringLiteral("125.00")));
    EXPECT_FALSE(text.contains(QStringLiteral("CLIENTE")));   // the other account
    EXPECT_EQ(reports.rows.rowCount(), 2);
    EXPECT_EQ(PublicVariables::value(QStringLiteral("vpbc_cta1")).toString(), QStringLiteral("1-01-02").leftJustified(35, u' '));

    // Another account by the keyboard; after its print the default account is back.
    account->setFocus();
    QTest::keyClick(account, Qt::Key_Down);
    EXPECT_EQ(account->value().toString(), "CTA-02");
    print->click();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("CLIENTE")));
    EXPECT_EQ(account->value().toString(), "CTA-01");

    // Reversed ends report nothing.
    type(from, QStringLiteral("2-01-01"));
    type(to, QStringLiteral("1-01-02"));
    QTest::keyClick(to, Qt::Key_Tab);
    const int printed = int(reports.layouts.size());
    dialogs.clear();
    print->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No se seleccionaron movimientos para el reporte, favor verificar")});
    EXPECT_EQ(int(reports.layouts.size()), printed);

    // A start after the end, on leaving the end date: both dates become today's.
    ASSERT_TRUE(activate(s));   // the print took the window's activation
    dialogs.clear();
    typeDates(*s, "11/03/2026", "10/03/2026");
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Fecha Invalida")});
    EXPECT_EQ(get<txtfechas>(*s, "txtfechaini")->date(), QDate::currentDate());
    EXPECT_EQ(get<txtfechas>(*s, "txtfechafin")->date(), QDate::currentDate());
}

TEST_P(BafrctaafeTest, RefusalsBeforeTheRead) {
    PdfRecorder reports;
    auto s = openScreen<bafrctaafe>();
    get<txtcuecont>(*s, "txtcuentaini")->setValue(QStringLiteral("1-01-02"));
    get<txtfechas>(*s, "txtfechaini")->setDate(QDate(2026, 3, 1));
    get<txtfechas>(*s, "txtfechafin")->setDate(QDate(2026, 3, 10));
    dialogs.clear();
    EXPECT_FALSE(s->run());   // no final account
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Debe incluir todos los parámetros para emitir el informe")});
    get<txtcuecont>(*s, "txtcuentafin")->setValue(QStringLiteral("2-01-01"));

    // Client 0015: dates outside the user's.
    setClient(QStringLiteral("001501"));
    exec("UPDATE geadminusu SET cvalidafec = 'S', dvalfecini = ?, dvalfecfin = ? WHERE ccodigousu = ?",
         {QDate(2026, 3, 2), QDate(2026, 3, 31), globals().vpbc_codusuario});
    dialogs.clear();
    EXPECT_FALSE(s->run());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Estimado usuario ") + globals().vpbc_codusuario + QStringLiteral(": \n")));
    EXPECT_TRUE(dialogs.texts()[0].endsWith(QStringLiteral("fecha 02/03/2026 y menor o igual a 31/03/2026."))) << dialogs.texts()[0].toStdString();
    get<txtfechas>(*s, "txtfechaini")->setDate(QDate(2026, 3, 2));
    EXPECT_TRUE(s->run());
    setClient(QString());

    // The print right.
    grantRights(globals().vpbc_codusuario, QStringLiteral("1309003"), {1, 2, 3, 4});
    const int printed = int(reports.layouts.size());
    dialogs.clear();
    get<botonimpresora>(*s, "Botonimpresora1")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No posee derecho de imprimir")});
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 1);
    EXPECT_EQ(int(reports.layouts.size()), printed);
}

// A default account that is not listed (it has no documents) leaves no account chosen.
TEST_P(BafrctaafeTest, DefaultAccountNotListed) {
    exec("UPDATE bainstbanc SET cctabancar = 'CTA-03'");
    auto s = openScreen<bafrctaafe>();
    EXPECT_EQ(get<cmbingrsql>(*s, "cmbcuenta")->currentIndex(), -1);
    get<txtcuecont>(*s, "txtcuentaini")->setValue(QStringLiteral("1-01-02"));
    get<txtcuecont>(*s, "txtcuentafin")->setValue(QStringLiteral("2-01-01"));
    dialogs.clear();
    EXPECT_FALSE(s->run());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Debe incluir todos los parámetros para emitir el informe")});
}

VELNOR_DB_TEST_SUITE(BafrctaafeTest);

}  // namespace
