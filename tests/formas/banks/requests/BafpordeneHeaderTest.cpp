// The request screen's header events on a screen opened from the menu: the bank changed
// by the user (the account's default kind, then the transfer check) or by another method
// (neither), the account's authorisation mark, the type step's number and its lock on a
// foreign-currency day without rates, the movement date's checks with cnofechsup, and
// client 0381 beside the other bank screen.
#include "ModalScript.h"
#include "ScreenTestHelpers.h"
#include "RequestsFixture.h"

#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/frmsimplenor.h"
#include "formas/banks/requests/bafpordene.h"

#include <QCheckBox>

namespace {

class BafpordeneHeaderTest : public RequestsTest {
protected:
    bafpordene* open() {
        bafpordene* s = openFromMenu<bafpordene>(QStringLiteral("bafpordene"));
        EXPECT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
        return s;
    }
    static int kind(bafpordene& s) { return s.findChild<optiongroupqx*>("Opgtipsolic")->value(); }
    static void chooseBank(bafpordene& s, const char* bank) {
        s.findChild<cmbingrsql*>("CboInstBancaria")->setValue(QString::fromLatin1(bank));
    }
};

TEST_P(BafpordeneHeaderTest, BankChangedByTheUserOrByAnotherMethod) {
    exec("UPDATE bactasbanc SET ctipmovdef = 'T', cautorizar = 'S' WHERE cctabancar = '2'");
    exec("UPDATE bactasbanc SET ctipmovdef = 'C' WHERE cctabancar IN ('1', '10')");
    bafpordene* s = open();
    ASSERT_TRUE(s);
    s->vpbc_codasociad = QStringLiteral("A9");   // a member without bank accounts

    // By the user: the kind from the account, then the question of the transfer check.
    chooseBank(*s, "02");
    dialogs.clear();
    dialogs.answer(Dialogs::No);
    ASSERT_TRUE(s->bankChanged(false));
    EXPECT_EQ(s->accounts().rowCount(), 1);
    EXPECT_EQ(kind(*s), 2) << "ctipmovdef T: a transfer";
    EXPECT_EQ(s->vpbc_autoriza, "N") << "the account asks for authorisation";
    EXPECT_EQ(s->findChild<txttexcarc*>("TxtDocumen")->value(), "25");
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbEstMovi")->value().toString().trimmed(), "O");
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("desea buscar en otros Bancos ?"))) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(kind(*s), 2) << "No: the request stays a transfer";

    // By another method: neither the kind nor the check.
    chooseBank(*s, "01");
    dialogs.clear();
    ASSERT_TRUE(s->bankChanged(true));
    EXPECT_EQ(kind(*s), 2);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->vpbc_autoriza, "S");
    EXPECT_EQ(s->vpbc_cuentacont, s->accounts().value(0, QStringLiteral("ccuentacon")).toString().trimmed());

    // The user's change to a bank whose account is paid by cheque.
    dialogs.clear();
    ASSERT_TRUE(s->bankChanged(false));
    EXPECT_EQ(kind(*s), 1);
    EXPECT_TRUE(dialogs.empty()) << "a cheque asks nothing";
}

TEST_P(BafpordeneHeaderTest, TypeStepLocksAForeignDayWithoutRates) {
    exec("UPDATE bactasbanc SET ccodmoneda = '002' WHERE cctabancar = '2'");
    bafpordene* s = open();
    ASSERT_TRUE(s);
    s->findChild<txtfechas*>("TxtFecMovi")->setDate(QDate(2026, 3, 12));
    chooseBank(*s, "02");
    dialogs.clear();
    ASSERT_TRUE(s->bankChanged(true));
    EXPECT_TRUE(s->m_currency.ratesMissing());
    EXPECT_EQ(dialogs.last().text, "Verificar los tipos de cambio de la fecha del movimiento");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Validación");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_FALSE(s->findChild<QWidget*>("TxtMonMovi")->isEnabled());
    EXPECT_FALSE(s->findChild<QWidget*>("EdtDesMovi")->isEnabled());

    exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 540, 530)",
         {QDateTime(QDate(2026, 3, 12), QTime(0, 0))});
    dialogs.clear();
    ASSERT_TRUE(s->typeStep());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(s->m_currency.vpbn_tipcambcom, Decimal::fromString(u"530"));
    EXPECT_TRUE(s->findChild<QWidget*>("TxtMonMovi")->isEnabled());
}

TEST_P(BafpordeneHeaderTest, MovementDateChecks) {
    exec("UPDATE gesegurban SET cnofechsup = 'S'");
    bafpordene* s = open();
    ASSERT_TRUE(s);
    globalsForUpdate().vpbdfechahoy = QDate(2026, 3, 12);   // the launcher set it from the server's clock
    auto* date = s->findChild<txtfechas*>("TxtFecMovi");
    const struct { QDate date; const char* message; QDate after; } cases[] = {
        {QDate(2026, 3, 12), "", QDate(2026, 3, 12)},
        {QDate(2026, 3, 11), "La Fecha del Movimiento debe ser Igual o Mayor a la Fecha de Hoy", QDate(2026, 3, 11)},
        {QDate(2026, 3, 13), "La fecha del movimiento no puede ser mayor a la fecha del sistema.", QDate(2026, 3, 12)},
        {QDate(2025, 12, 31), "La fecha del movimiento bancario debe ser mayor ó igual al Periodo del mes Actual Contable",
         QDate(2025, 12, 31)},
    };
    for (const auto& c : cases) {
        date->setDate(c.date);
        dialogs.clear();
        EXPECT_EQ(s->movementDateLeft(), !*c.message);
        EXPECT_EQ(dialogs.empty() ? QString() : dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(date->date(), c.after) << "cnofechsup sets a later date back";
    }
    auto* liquidation = s->findChild<txtfechas*>("txtfecliq");
    date->setDate(QDate(2026, 3, 12));
    liquidation->setDate(QDate(2026, 3, 11));
    dialogs.clear();
    EXPECT_FALSE(s->liquidationDateLeft());
    EXPECT_EQ(dialogs.last().text, "La fecha no puede menor  a la Fecha del movimiento bancario debe ser mayor ó igual");
}

// The chart search of the current line: posting accounts in four columns; the account
// chosen and its description go into the line, a cancel changes nothing.
TEST_P(BafpordeneHeaderTest, ChartSearchOfTheCurrentLine) {
    addRequest(QStringLiteral("1"), 25);
    bafpordene* s = open();
    ASSERT_TRUE(s);
    s->lines().last();
    ModalScript script;
    SearchSeen seen;
    pickInSearch(script, seen, 0);
    ASSERT_TRUE(s->met_selcuecont());
    EXPECT_EQ(seen.title, "Buscar Cuentas Contables");
    EXPECT_EQ(seen.headers, (QStringList{"Cuenta Contable", "Descripción de la Cuenta", "Moneda", "Rango Contable"}));
    EXPECT_EQ(seen.widths, (QList<int>{120, 250, 100, 100}));
    EXPECT_EQ(s->prp_ccuentcont, "110101") << "the first posting account, its separators taken out";
    EXPECT_EQ(s->lines().value(1, QStringLiteral("ccuentacon")).toString(), "110101");
    EXPECT_EQ(s->lines().value(1, QStringLiteral("cdescripci")).toString(), "Banco");

    SearchSeen cancelled;
    pickInSearch(script, cancelled, -1);
    s->lines().last();
    EXPECT_TRUE(s->met_selcuecont());
    EXPECT_EQ(s->lines().value(1, QStringLiteral("ccuentacon")).toString(), "110101");
}

// What the opening sets by client and setting: 0094's link box from pergensoli, 0004's
// note button, the balances hidden by cocultsald, the link box open by cligaasoci.
TEST_P(BafpordeneHeaderTest, SwitchesAtOpening) {
    addRequest(QStringLiteral("1"), 25);
    const struct { const char* client; const char* settings; bool linkChecked, linkEnabled, note, balances; } cases[] = {
        {"010000", "cocultsald = 'N', cligaasoci = 'S'", false, true, false, true},
        {"010000", "cocultsald = 'S', cligaasoci = 'N'", false, false, false, false},
        {"009400", "pergensoli = 'S', cligaasoci = 'S'", true, false, false, true},
        {"009400", "pergensoli = 'N'", false, false, false, true},
        {"000400", "cocultsald = 'N'", false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.settings);
        exec("UPDATE gesegurban SET cocultsald = 'N', cligaasoci = 'N', pergensoli = 'N'");
        exec(QStringLiteral("UPDATE gesegurban SET %1").arg(QLatin1String(c.settings)));
        setClient(QString::fromLatin1(c.client));
        bafpordene* s = open();
        ASSERT_TRUE(s);
        auto* link = s->findChild<QCheckBox*>("chkliga");
        EXPECT_EQ(link->isChecked(), c.linkChecked);
        EXPECT_EQ(link->isEnabled(), c.linkEnabled);
        EXPECT_EQ(s->findChild<QWidget*>("cmd_nota")->isVisibleTo(s), c.note);
        EXPECT_EQ(s->findChild<QWidget*>("fraSaldos")->isVisibleTo(s), c.balances);
        closeAllScreens();
    }
}

TEST_P(BafpordeneHeaderTest, Client0381BesideTheOtherBankScreen) {
    setClient(QStringLiteral("038100"));
    ScreenRegistry::instance().add({QStringLiteral("bafpmovcom"), QStringLiteral("1399999"), QString(), QStringLiteral("Otra"),
                                    [](const QStringList&) -> QWidget* { return new frmsimplenor; }});
    ASSERT_TRUE(ScreenHost::instance().open(QStringLiteral("bafpmovcom")));
    dialogs.clear();
    EXPECT_EQ(openFromMenu<bafpordene>(QStringLiteral("bafpordene")), nullptr);
    EXPECT_EQ(dialogs.last().text, "La aplicación que desea llamar no puede\nser activada mientras utiliza la opción actual.");
    EXPECT_EQ(dialogs.last().title, "Carga de opción no autorizada");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
}

VELNOR_DB_TEST_SUITE(BafpordeneHeaderTest);

}  // namespace
