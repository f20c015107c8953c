// The members' bank accounts: the screen opened for one member (as the bank movements and
// payment requests open it) never leaves that member's accounts and hands back true; the
// default account per bank institution, the account number per institution (on modify
// too), the IBAN of one person, the client account's length, the installations' own
// boxes, the order of entry, the member search's right and the print.
#include "MemberRowsFixture.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "formas/members/records/asfpctaban.h"
#include "services/MemberSearchOrder.h"

namespace {

using namespace memberrowstest;

class AccountsTest : public RowsTest {
protected:
    std::unique_ptr<asfpctaban> open(const Installation& in = Installation::fixed("999999", {"asctasbanc.ccuentiban"}),
                                     const QStringList& args = {}) {
        make(QStringLiteral("asfpctaban"), {1, 2, 3, 4, 5});
        return start(std::make_unique<asfpctaban>(nullptr, in), args);
    }
    void account(const char* member, const char* number, const char* type, const char* bank, const char* isDefault,
                 const char* iban = "") {
        insert("asctasbanc", {{"cidasociad", member}, {"cctabancas", number}, {"ctipoctaba", type}, {"ccodbanca", bank},
                              {"ccuentadef", isDefault}, {"ccodmoneda", "001"}, {"ccuentiban", iban}});
    }
    // A new account with the controls filled as the user leaves them.
    static void newAccount(asfpctaban& s, const char* member, const char* number, const char* bank, bool isDefault = true) {
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
        if (!s.memberMode()) s.memberBox()->setValue(member);
        s.form().template get<txttexcarc>("txtcctabancas")->setValue(number);
        ASSERT_TRUE(s.form().template get<cmbingrsql>("cmbccodbanca")->setValue(QString::fromLatin1(bank)));
        s.form().template get<optiongroupqx>("opgccuentadef")->setValue(isDefault ? 1 : 2);
    }
    static bool save(asfpctaban& s) { return s.grp()->runButton(MaintenanceGroup::Save); }
    QString accounts(const char* where = "1 = 1") {
        return rows(QStringLiteral("asctasbanc WHERE %1").arg(where), "cidasociad, ctipoctaba, ccodbanca, cctabancas, ccuentadef");
    }
};

// Opened for a member: the first of the member's accounts; navigation, search, new rows
// and the row read after a save stay with the member; closing hands back true.
TEST_P(AccountsTest, MemberModeKeepsToTheMember) {
    account("A1", "500", "01", "01", "S");
    account("A2", "100", "01", "01", "S");
    account("A2", "900", "02", "03", "N");
    auto s = open(Installation::fixed("999999", {"asctasbanc.ccuentiban"}), {"A1"});
    ASSERT_TRUE(started) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->windowTitle(), "Ctas. Bancarias del Asociado");
    EXPECT_TRUE(s->staysOnTop());
    EXPECT_EQ(s->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(s->memberBox()->text(), "A1");
    EXPECT_EQ(w<txttexcarc>(*s, "txtapellido1")->text(), "PEREZ");
    EXPECT_EQ(w<txttexcarc>(*s, "txtnombres")->text(), "ANA MARIA");
    for (int b : {MaintenanceGroup::Next, MaintenanceGroup::Last, MaintenanceGroup::Previous}) {
        ASSERT_TRUE(s->grp()->runButton(b));
        EXPECT_EQ(s->memberBox()->text(), "A1");
    }
    SearchSeen seen;
    pickInSearch(script, seen, 0);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Search));
    EXPECT_EQ(seen.title, "Búsqueda de Cuentas de Asociados");
    EXPECT_EQ(seen.headers, (QStringList{"No.Identificación", "Nombre del Asociado o Cliente", "Tipo Cuenta", "Cod. Banco",
                                         "No. Cuenta", "IBAN"}));
    EXPECT_EQ(seen.widths.value(5), 150);
    EXPECT_EQ(s->memberBox()->text(), "A1");

    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    EXPECT_EQ(s->memberBox()->text(), "A1");
    EXPECT_FALSE(s->memberBox()->isEnabled());
    EXPECT_FALSE(s->memberSearchButton()->isEnabled());
    EXPECT_EQ(w<optiongroupqx>(*s, "opgccuentadef")->value(), 1) << "a new account is the default";
    w<txttexcarc>(*s, "txtcctabancas")->setValue("777");
    ASSERT_TRUE(w<cmbingrsql>(*s, "cmbccodbanca")->setValue("03"));
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(w<txttexcarc>(*s, "txtcctabancas")->text(), "777") << "the saved account shown again";
    EXPECT_EQ(accounts("cidasociad = 'A1'"), "A1/01/01/500/S A1/01/03/777/S");

    QVariant handedBack;
    s->onClosed([&handedBack](const QVariant& v) { handedBack = v; });
    s->close();
    EXPECT_EQ(handedBack, QVariant(true));
}

// Opened for a member without an account: nothing shown, modify and delete off; a new
// account takes the member.
TEST_P(AccountsTest, MemberWithoutAccounts) {
    account("A2", "100", "01", "01", "S");
    auto s = open(Installation::fixed("999999"), {"A1"});
    ASSERT_TRUE(started);
    EXPECT_EQ(s->memberBox()->text(), "");
    EXPECT_EQ(w<txttexcarc>(*s, "txtcctabancas")->text(), "");
    EXPECT_FALSE(s->grp()->button(MaintenanceGroup::Modify)->isEnabled());
    EXPECT_FALSE(s->grp()->button(MaintenanceGroup::Delete)->isEnabled());
    newAccount(*s, "A1", "300", "01");
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(accounts("cidasociad = 'A1'"), "A1/01/01/300/S");
    EXPECT_TRUE(s->grp()->button(MaintenanceGroup::Modify)->isEnabled());
}

// One default account per member and bank institution: a second one is saved as not
// default with the message; clients 0010 and 0035 take one default in all.
TEST_P(AccountsTest, DefaultAccounts) {
    account("A1", "500", "01", "01", "S");
    const struct Case {
        const char* what;
        const char* client;
        const char* bank;
        bool saved;
        const char* stored;   // the new account's default mark
        QString message;
    } cases[] = {
        {"same institution", "999999", "02", true, "N",
         "No se permite mas de una cuenta por defecto ligada al núcleo bancario al Banco : 0001 Banco Uno"},
        {"another institution", "999999", "03", true, "S", {}},
        {"another institution, 0010", "001000", "03", false, nullptr, "No se permite mas de una cuenta por defecto "},
        {"another institution, 0035", "0035", "03", false, nullptr, "No se permite mas de una cuenta por defecto "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = open(Installation::fixed(c.client));
        ASSERT_TRUE(started);
        newAccount(*s, "A1", "600", c.bank);
        dialogs.clear();
        EXPECT_EQ(save(*s), c.saved) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(dialogs.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        if (c.saved) {
            EXPECT_EQ(accounts(QStringLiteral("cctabancas = '600'").toLatin1().constData()),
                      QStringLiteral("A1/01/%1/600/%2").arg(c.bank, c.stored));
            ASSERT_TRUE(conn().exec("DELETE FROM asctasbanc WHERE cctabancas = '600'"));
        } else {
            EXPECT_EQ(accounts("cctabancas = '600'"), "");
        }
    }
    // 0010: the one default account may change its number and stay the default.
    auto s = open(Installation::fixed("0010"));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    w<txttexcarc>(*s, "txtcctabancas")->setValue("501");
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(accounts(), "A1/01/01/501/S");
}

// An account number once per member and institution, on a new account and on a modify
// (the account modified left out).
TEST_P(AccountsTest, NumberOncePerInstitution) {
    account("A1", "500", "01", "01", "S");
    account("A1", "700", "01", "03", "N");
    auto s = open(Installation::fixed("999999"));
    ASSERT_TRUE(started);
    newAccount(*s, "A1", "500", "02", false);
    EXPECT_FALSE(save(*s));
    EXPECT_EQ(dialogs.last().text, "Ya existe la cuenta bancaria");
    EXPECT_EQ(dialogs.last().title, "Mensaje de validación");
    ASSERT_TRUE(w<cmbingrsql>(*s, "cmbccodbanca")->setValue("03"));
    w<txttexcarc>(*s, "txtcctabancas")->setValue("501");
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    // The account at bank 03 given the number of another account at that institution.
    ASSERT_TRUE(s->grp()->met_actbusqueda({"A1", "01", "03", "700"}));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    w<txttexcarc>(*s, "txtcctabancas")->setValue("501");
    dialogs.clear();
    EXPECT_FALSE(save(*s));
    EXPECT_EQ(dialogs.texts(), QStringList{"Ya existe la cuenta bancaria"});
    // Keeping its own number is no duplicate.
    w<txttexcarc>(*s, "txtcctabancas")->setValue("700");
    w<optiongroupqx>(*s, "opgccuentadef")->setValue(2);
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(accounts(), "A1/01/01/500/S A1/01/03/501/N A1/01/03/700/N");
}

// The IBAN: empty or 22 characters, and on accounts of one person only.
TEST_P(AccountsTest, Iban) {
    account("A2", "100", "01", "03", "N", "CR0000000000000000000B");
    account("A3", "200", "01", "03", "N", "CR0000000000000000000C");
    const struct Case {
        const char* iban;
        QString message;
    } cases[] = {
        {"CR000000000000000000", "Debe introducir el IBAN de forma correcta."},
        {"CR0000000000000000000B", "El IBAN ya ha sido asignado."},
        {"CR0000000000000000000C", {}},
        {"", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iban);
        auto s = open();
        ASSERT_TRUE(started);
        newAccount(*s, "A1", QString::number(800 + n++).toLatin1().constData(), "01", false);
        w<txttexcarc>(*s, "txtccuentiban")->setValue(QString::fromLatin1(c.iban));
        dialogs.clear();
        EXPECT_EQ(save(*s), c.message.isEmpty()) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(dialogs.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        if (!c.message.isEmpty()) EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    }
    EXPECT_EQ(rows("asctasbanc WHERE cidasociad = 'A1'", "cctabancas, ccuentiban"), "802/CR0000000000000000000C 803/");

    // A database without the column: no box, and the column is neither read nor written.
    auto s = open(Installation::fixed("999999"));
    EXPECT_FALSE(w(*s, "txtccuentiban")->isVisibleTo(s.get()));
    EXPECT_FALSE(s->grp()->propcampostabla.contains("ccuentiban"));
}

// The client account takes at most the bank security's length, typed; a longer one
// already stored is refused when the box is left.
TEST_P(AccountsTest, ClientAccountLength) {
    account("A1", "500", "01", "01", "S");
    ASSERT_TRUE(conn().exec("UPDATE asctasbanc SET cctabancli = '1234567'"));
    const struct Case {
        int length;
        const char* typed;
        const char* kept;
    } cases[] = {{5, "123456", "12345"}, {0, "12345678901234567890X", "12345678901234567890"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(conn().exec("UPDATE gesegurban SET nlongcuent = ?", {c.length}));
        auto s = open(Installation::fixed("999999"));
        ASSERT_TRUE(started);
        if (!activated) GTEST_SKIP() << "the platform gives no window the focus";
        auto* client = w<txttexcarc>(*s, "txtcctabancli");
        // Into the box as the user gets there, with the keyboard.
        auto reach = [&] {
            w(*s, "cmbccodmoneda")->setFocus();
            for (int i = 0; i < 6 && QApplication::focusWidget() != client; ++i) {
                pressOnFocus(Qt::Key_Tab);
                QApplication::processEvents();
            }
            QApplication::processEvents();
            return QApplication::focusWidget() == client;
        };
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        ASSERT_TRUE(reach());
        EXPECT_EQ(s->clientAccountLength(), c.length);
        dialogs.clear();
        pressOnFocus(Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget() == client, c.length > 0);
        if (c.length > 0) {
            EXPECT_EQ(dialogs.texts(), QStringList{"La longitud de la cuenta es incorrecta, se requieren 5 dígitos."});
            EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
        }
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Cancel));
        // A new account's client account: digits only, at most the length.
        newAccount(*s, "A1", "501", "01", false);
        ASSERT_TRUE(reach());
        typeOnFocus(QString::fromLatin1(c.typed));
        EXPECT_EQ(client->value(), c.kept);
        pressOnFocus(Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), client);
    }
}

// The boxes of single installations and what their saves require.
TEST_P(AccountsTest, InstallationsOwnBoxes) {
    insert("babancostr", {{"ccodigoban", "151"}, {"cdescripba", "Banco de transferencias"}});
    // 0498: the bank for transfer files must be chosen.
    {
        auto s = open(Installation::fixed("049800", {"asctasbanc.ccodbancas"}));
        ASSERT_TRUE(started);
        auto* transfer = w<cmbingrsql>(*s, "cmbccodbancas");
        EXPECT_EQ(transfer->itemText(0), "Seleccione");
        newAccount(*s, "A1", "300", "01");
        EXPECT_EQ(transfer->value().toString(), "000");
        EXPECT_FALSE(save(*s));
        EXPECT_EQ(dialogs.last().text, "Debe seleccionar el banco de forma correcta.");
        transfer->setValue("151");
        ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(rows("asctasbanc", "cctabancas, ccodbancas"), "300/151");
    }
    // 0163: the IUC of a default account at member bank 01; others keep an empty or the
    // stored IUC.
    {
        auto s = open(Installation::fixed("0163", {"asctasbanc.nnumeroiuc"}));
        newAccount(*s, "A2", "301", "01");
        EXPECT_TRUE(w(*s, "txtnnumeroiuc")->isVisibleTo(s.get()));
        EXPECT_FALSE(save(*s));
        EXPECT_EQ(dialogs.last().text, "Debe el ingresar el número IUC.");
        w<optiongroupqx>(*s, "opgccuentadef")->setValue(2);
        ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
        ASSERT_TRUE(conn().exec("UPDATE asctasbanc SET nnumeroiuc = '1234567890' WHERE cctabancas = '301'"));
        ASSERT_TRUE(s->grp()->met_actbusqueda({"A2", "01", "01", "301"}));
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        EXPECT_FALSE(w(*s, "txtnnumeroiuc")->isVisibleTo(s.get()));
        w<txttexcarc>(*s, "txtcctabancli")->setValue("44");
        ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(rows("asctasbanc WHERE cctabancas = '301'", "cctabancli, nnumeroiuc"), "44/1234567890");
    }
    // 0017: letters at an institution that allows them, digits at another.
    {
        auto s = open(Installation::fixed("0017"));
        newAccount(*s, "A1", "", "01");
        auto* number = w<txttexcarc>(*s, "txtcctabancas");
        auto* bank = w<cmbingrsql>(*s, "cmbccodbanca");
        bank->setValue("01");
        emit bank->activated(bank->currentIndex());
        EXPECT_EQ(number->entryMask(), "");
        bank->setValue("03");
        emit bank->activated(bank->currentIndex());
        EXPECT_EQ(number->entryMask(), "99999999999999999999");
    }
    // 0015: the client account's own bank, required while the box is ticked.
    {
        auto s = open(Installation::fixed("0015"));
        EXPECT_TRUE(w(*s, "chkcusactacli")->isVisibleTo(s.get()));
        newAccount(*s, "A3", "302", "03", false);
        auto* use = w<checkboxqx>(*s, "chkcusactacli");
        use->click();
        w<cmbingrsql>(*s, "cmbccodbancli")->setCurrentIndex(-1);
        EXPECT_FALSE(save(*s));
        EXPECT_EQ(dialogs.last().text, "Debe definir el banco para la Cuenta Cliente");
        w<cmbingrsql>(*s, "cmbccodbancli")->setValue("03");
        EXPECT_FALSE(save(*s));
        EXPECT_EQ(dialogs.last().text, "Debe definir el número de la Cuenta Cliente");
        use->click();
        EXPECT_FALSE(w(*s, "cmbccodbancli")->isEnabled());
        EXPECT_TRUE(w<cmbingrsql>(*s, "cmbccodbancli")->value().isNull());
    }
    auto plain = open(Installation::fixed("999999"));
    EXPECT_FALSE(w(*plain, "chkcusactacli")->isVisibleTo(plain.get()));
    EXPECT_FALSE(w(*plain, "cmbccodbancli")->isVisibleTo(plain.get()));
}

// The order of entry, with the keyboard: the account type refuses the focus while the
// account number is empty.
TEST_P(AccountsTest, AccountNumberBeforeItsType) {
    auto s = open(Installation::fixed("999999"));
    ASSERT_TRUE(started);
    if (!activated) GTEST_SKIP() << "the platform gives no window the focus";
    newAccount(*s, "A1", "", "01");
    auto* number = w<txttexcarc>(*s, "txtcctabancas");
    number->setFocus();
    pressOnFocus(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), number);
    EXPECT_EQ(dialogs.last().text, "El Número de Cuenta no puede quedar vacío");
    typeOnFocus("123");
    pressOnFocus(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w(*s, "cmbctipoctaba"));
}

// The member box: the search asks right 4 (a refusal logged "20"); a chosen member goes in
// and is shown; an id no member has is emptied with the message and the search opens.
TEST_P(AccountsTest, MemberSearchAndUnknownMember) {
    auto s = open(Installation::fixed("999999"));
    ASSERT_TRUE(started);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    grantRights("ANA", "0301016", {1, 2, 3, 5});
    s->memberSearchButton()->click();
    EXPECT_EQ(dialogs.last().text, "No posee derecho de Busqueda");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_EQ(rows("gebitacora WHERE caccioneje = '20'", "cformasist").isEmpty(), false);
    EXPECT_TRUE(rows("gebitacora WHERE caccioneje = '20'", "cdetallesi").startsWith("SIN DERECHO A DATOS"));

    grantRights("ANA", "0301016", {1, 2, 3, 4, 5});
    SearchSeen seen;
    pickInSearch(script, seen, 1);
    s->memberSearchButton()->click();
    EXPECT_EQ(seen.title, "Búsqueda de Asociados o Clientes");
    EXPECT_EQ(seen.headers, (QStringList{"No.Identificación", "Nombre del Asociado o Cliente"}));
    EXPECT_EQ(seen.widths, (QList<int>{151, 450}));
    EXPECT_EQ(s->memberBox()->text(), "A2");
    EXPECT_EQ(w<txttexcarc>(*s, "txtapellido2")->text(), "ARCE");

    s->memberBox()->setValue("ZZ");
    dialogs.clear();
    SearchSeen again;
    pickInSearch(script, again, -1);
    EXPECT_FALSE(s->memberBox()->interactiveValid());
    EXPECT_EQ(s->memberBox()->text(), "");
    EXPECT_EQ(dialogs.texts(), QStringList{"El código del asociado no existe "});
    EXPECT_EQ(again.title, "Búsqueda de Asociados o Clientes");
}

// The print: all accounts, the member's, or nothing; in member mode the member's only.
TEST_P(AccountsTest, Print) {
    account("A1", "500", "01", "01", "S");
    account("A2", "100", "01", "03", "S");
    PdfRecorder reports;
    auto s = open(Installation::fixed("999999"));
    ASSERT_TRUE(started);
    dialogs.answer(Dialogs::Cancel);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Print));
    EXPECT_EQ(dialogs.last().text, "Desea imprimir todas las cuentas");
    EXPECT_EQ(dialogs.last().title, "TIPO IMPRESION ");
    EXPECT_TRUE(reports.layouts.isEmpty());
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Print));
    ASSERT_EQ(reports.layouts, QStringList{"asrectaban"});
    EXPECT_EQ(reports.rows.rowCount(), 2);
    EXPECT_TRUE(reports.texts[0].contains("CUENTAS BANCARIAS DE LOS ASOCIADOS/CLIENTES"));
    EXPECT_TRUE(reports.texts[0].contains("Uno Central"));
    EXPECT_TRUE(s->staysOnTop()) << "back on top after the print";
    dialogs.answer(Dialogs::No);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Print));
    EXPECT_EQ(reports.rows.rowCount(), 1);
    EXPECT_EQ(reports.rows.value(0, "cidasociad").toString(), "A1");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Cancel));
    s->memberBox()->clear();
    dialogs.answer(Dialogs::No);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Print));
    EXPECT_EQ(dialogs.last().text, "Alguno de los Datos para generar el reporte son \nincorrectos o no hay información. Favor verificar");

    auto member = open(Installation::fixed("999999"), {"A2"});
    dialogs.clear();
    ASSERT_TRUE(member->grp()->runButton(MaintenanceGroup::Print));
    EXPECT_TRUE(dialogs.empty()) << "no question in member mode";
    EXPECT_EQ(reports.rows.rowCount(), 1);
    EXPECT_EQ(reports.rows.value(0, "cidasociad").toString(), "A2");
}

TEST_P(AccountsTest, Screenshot) {
    if (isPg()) GTEST_SKIP() << "one picture";
    account("A1", "500", "01", "01", "S", "CR0000000000000000000A");
    auto s = open(Installation::fixed("049800", {"asctasbanc.ccuentiban", "asctasbanc.ccodbancas"}));
    ASSERT_TRUE(started);
    saveScreenshot(s.get(), "asfpctaban");
}

VELNOR_DB_TEST_SUITE(AccountsTest);

}  // namespace
