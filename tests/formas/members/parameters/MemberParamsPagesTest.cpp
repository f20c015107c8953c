// The member parameters' four pages: which controls each installation shows and what the
// modify button opens, the controls that change others, the save checks (the second
// cheque, the re-entry rule, the key protection with its process window), the further
// custody pairs, and a picture of each page.
#include "MemberParamsFixture.h"
#include "Screenshots.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/lbtetiquet.h"
#include "formas/members/parameters/asfpencrip.h"
#include "formas/members/parameters/asfppaprcu.h"
#include "schema/ServerCatalog.h"
#include "services/Passwords.h"

#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace {

using namespace paramstest;

// The order matters: the first test gathers the shown names in this sequence and compares whole
// lists, so each expected list has to follow it. A control added here is checked as hidden in
// every installation that does not name it.
const QStringList kClientControls = {"chkBloqtrans", "ChkImpTabPag", "chkingaso",     "txtImagen",     "txt_titboleta",
                                     "chkcpermeneda", "chkcbloqueinf", "CHK_ccapacespe", "chkcusafepare", "chkcusaultdia",
                                     "chkajusplaz",  "chkcajusplazo", "txtdetacorreo", "chabautliq",    "Chkcreingcust",
                                     "Chkcusapriori", "ChkcUsaCorPen", "ChkcManTraLiq", "txtccuentadon", "txtcrutaadicional",
                                     "chkusamasprocu"};

// Shown on its page: neither the control nor a row around it is hidden (the page itself
// may be behind another tab).
bool shownOnPage(QWidget* w) {
    // The walk asks isHidden, not isVisible, because isVisible is false for everything on a tab
    // that is not current. It stops at the page's scroll area for the same reason. A null widget
    // skips the loop and counts as shown, so a name the form does not have turns up in the result.
    for (QWidget* p = w; p && !qobject_cast<QScrollArea*>(p); p = p->parentWidget())
        if (p->isHidden()) return false;
    return true;
}

// The controls only some installations show, per client and probes.
TEST_P(ParamsTest, ControlsShownPerInstallation) {
    // One installation per row: the client code, the columns and procedures it is given, and the
    // controls expected. Some controls depend on both sides: 036200 and 0435 get the same two
    // columns, yet only the first shows ChkcManTraLiq. Others follow the client alone: 008700 and
    // 0087 show the same pair though only the first has cajusplazo.
    const struct Case {
        const char* client;
        QStringList columns;
        QStringList procedures;
        QStringList shown;
    } cases[] = {
        {"999999", {}, {}, {}},
        {"009400", {}, {}, {"chkBloqtrans", "chkcusafepare", "chkcusaultdia"}},
        {"0210", {}, {}, {"ChkImpTabPag"}},
        {"008700", probed({"cajusplazo"}), {}, {"chkingaso", "chkcajusplazo"}},
        {"0087", {}, {}, {"chkingaso", "chkcajusplazo"}},
        {"0090", {}, {}, {"chkajusplaz"}},
        {"036200", probed({"cManTraLiq", "cIntCorLiq"}), {}, {"txtImagen", "ChkcManTraLiq"}},
        {"0435", probed({"cManTraLiq", "cIntCorLiq"}), {}, {"txtImagen"}},
        {"0027", probed({"ctitubolet"}), {}, {"txt_titboleta"}},
        {"0022", probed({"ccuentadon"}), {}, {"txtccuentadon"}},
        {"0150", probed({"crutaadici"}), {}, {"txtcrutaadicional"}},
        {"0272", probed({"ccorreoliq"}), {}, {"txtdetacorreo"}},
        {"999999", probed({"cpermeneda", "cbloqueinf", "ccapacespe", "cusapriori", "cnocusrenu", "cUsaCorPen"}), {},
         {"chkcpermeneda", "chkcbloqueinf", "CHK_ccapacespe", "Chkcusapriori", "ChkcUsaCorPen"}},
        {"999999", probed({"creingcust", "ncantreing", "dfecreingr"}), {"Usp_Sel_Asociados_ValidarRenuAsoc_Filter"},
         {"Chkcreingcust"}},
        {"0010", {}, {}, {"chkusamasprocu"}},
    };
    for (const Case& c : cases) {
        // The client alone does not tell the rows apart, since 999999 appears three times, so the
        // columns go into the trace as well.
        SCOPED_TRACE(std::string(c.client) + " " + c.columns.join(',').toStdString());
        auto s = open(Installation::fixed(c.client, c.columns, c.procedures));
        ASSERT_TRUE(started);
        QStringList shown;
        for (const QString& name : kClientControls)
            if (shownOnPage(s->findChild<QWidget*>(name))) shown << name;
        // An exact comparison: a control shown without being expected fails the row just as a
        // missing one does.
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(shownOnPage(w(*s, "cmbcondlas"))) << "the liquidated condition is never shown";
        // This holds for 0010 too, which shows chkusamasprocu: the button follows the tick of that
        // box, not its presence.
        EXPECT_FALSE(shownOnPage(w(*s, "cmdahcusto")));
        EXPECT_TRUE(shownOnPage(w(*s, "Chkccleyusura"))) << "always shown";
    }
}

// What the modify button opens: the salary-by-hand box with its switch, the special
// capacity while the other is clear, the second cheque for 0143 and 0019 with its boxes
// while ticked, the protection box unless the keys are protected and the channels' data off.
TEST_P(ParamsTest, ModifyOpensByTheRules) {
    // Every row gets these columns and the salary procedure, so the rows differ only in the
    // client, the stored values and the area code. The last two entries name their table and are
    // added as they stand.
    const QStringList salary = probed({"ccleyusura", "ccapacespe"}) << "coparametr.nSalMiniLU" << "asbitacsal.cidasociad";
    // The row field is the SET part of an update on the parameters row; open and locked name
    // controls that must be enabled or disabled once Modify has been pressed. Controls in neither
    // list are not checked. The area code defaults to 506, and only the first row changes it: with
    // 507 the salary box stays locked.
    const struct Case {
        const char* what;
        const char* client;
        const char* row;
        QStringList open;
        QStringList locked;
        const char* areaCode = "506";
    } cases[] = {
        {"another country", "999999", "cencripcla = 'N'", {}, {"Chkccleyusura"}, "507"},
        {"plain", "999999", "cencripcla = 'N'", {"chkEncriptCla", "OpgCriterioBusca", "chkBloqtrans", "TXTCONSECUTIVO"},
         {"chkdoscheq", "ccuentacon", "CboInstBancaria", "Txtnidempresa", "chkingaso", "chkcusactains"}},
        {"keys protected, channels off", "999999", "cencripcla = 'S', chabcampca = 'N', cconsliqui = '4'", {},
         {"chkEncriptCla", "TXTCONSECUTIVO"}},
        {"keys protected, channels on", "999999", "cencripcla = 'S', chabcampca = 'S'", {"chkEncriptCla"}, {}},
        {"pensions numbered", "999999", "cutiempres = 'S', nidempresa = 4", {"Txtnidempresa"}, {}},
        {"salary by hand", "999999", "ccleyusura = 'N'", {"Chkccleyusura", "CHK_ccapacespe"}, {}},
        {"salary by hand ticked", "999999", "ccleyusura = 'S'", {"Chkccleyusura"}, {"CHK_ccapacespe"}},
        {"second cheque", "0143", "cgendosche = 'N'", {"chkdoscheq"}, {"ccuentacon", "CboInstBancaria", "CboCtaBancaria"}},
        {"second cheque ticked", "001900", "cgendosche = 'S'", {"chkdoscheq", "ccuentacon", "CboInstBancaria", "CboCtaBancaria"},
         {}},
        {"contribution against an account", "999999", "ccambliqut = 'S'", {"ccuentaliq", "chkcusactains"}, {}},
    };
    // All rows share one stored record, so the update at the foot of the loop puts back each
    // column that a row sets. For instance cconsliqui = '4' locks TXTCONSECUTIVO and would keep it
    // locked in later rows. A new row that sets another column needs that column added there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(c.row);
        // The area code lives in another table than the parameters row. It is written on each
        // pass, so the 507 of the first row does not carry over, and before the form opens, so
        // that the form finds it.
        ASSERT_TRUE(conn().exec("UPDATE gecompania SET ccodareate = ?", {QString::fromLatin1(c.areaCode)}));
        auto s = open(Installation::fixed(c.client, salary, {"USP_Gen_ActualizacionSalariosAsociados"}));
        ASSERT_TRUE(started);
        ASSERT_TRUE(modify(*s));
        for (const QString& name : c.open) EXPECT_TRUE(s->findChild<QWidget*>(name)->isEnabled()) << name.toStdString();
        for (const QString& name : c.locked) EXPECT_FALSE(s->findChild<QWidget*>(name)->isEnabled()) << name.toStdString();
        // The property has to agree with the box whether the box is open or locked, and for both
        // stored values of cencripcla.
        EXPECT_EQ(s->prp_encriptcla, tick(*s, "chkEncriptCla")->isChecked());
        set("cencripcla = 'N', chabcampca = 'N', cutiempres = 'N', nidempresa = 0, ccleyusura = 'N', cgendosche = 'N',"
            " ccambliqut = 'N', cconsliqui = ''");
    }
}

// Controls that change others, clicked as the user does.
TEST_P(ParamsTest, ControlsThatChangeOthers) {
    const QStringList columns = probed({"ccleyusura", "ccapacespe", "creingcust", "ncantreing", "dfecreingr"})
                                << "coparametr.nSalMiniLU" << "asbitacsal.cidasociad";
    // The salary box opens with area 506 and stays locked with 507, so the clicks on it further
    // down depend on this value.
    ASSERT_TRUE(conn().exec("UPDATE gecompania SET ccodareate = '506'"));
    set("cutiempres = 'S', nidempresa = 9, ccapacespe = 'S', cgendosche = 'S', ccuentacon = '1-101-01-01',"
        " ccodbanche = '0001', cctabanche = '100-2', creingcust = 'S', ncantreing = 3, dfecreingr = ?",
        {QDate(2024, 1, 2)});
    // Client 0143 is one of those whose second cheque can be modified; the columns and the two
    // procedures bring in the salary box and the re-entry rule.
    auto s = open(Installation::fixed("0143", columns,
                                      {"USP_Gen_ActualizacionSalariosAsociados", "Usp_Sel_Asociados_ValidarRenuAsoc_Filter"}));
    ASSERT_TRUE(started);
    // The steps below type into boxes and leave them with Tab, which needs a window that really
    // holds the focus.
    if (!activated) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(w<txttexcarc>(*s, "cdescripc1")->text(), "Transitoria") << "the stored account with its description";
    ASSERT_TRUE(modify(*s));
    // Unticking the pensions' consecutive locks its number at 0.
    QTest::mouseClick(tick(*s, "Chkcutiempres"), Qt::LeftButton);
    EXPECT_FALSE(w(*s, "Txtnidempresa")->isEnabled());
    EXPECT_EQ(w<txtdetalle>(*s, "Txtnidempresa")->value(), Decimal());
    // Salary by hand unticks and locks the special capacity.
    QTest::mouseClick(tick(*s, "Chkccleyusura"), Qt::LeftButton);
    EXPECT_FALSE(tick(*s, "CHK_ccapacespe")->isChecked());
    EXPECT_FALSE(tick(*s, "CHK_ccapacespe")->isEnabled());
    QTest::mouseClick(tick(*s, "Chkccleyusura"), Qt::LeftButton);
    EXPECT_TRUE(tick(*s, "CHK_ccapacespe")->isEnabled());
    // The row was stored with the capacity ticked; unlocking the box does not bring that tick
    // back.
    EXPECT_FALSE(tick(*s, "CHK_ccapacespe")->isChecked());
    // The birthday comment keeps no line break or quote mark.
    s->pages()->setCurrentIndex(0);
    // Its page was brought to the front first, because a box on a tab that is not current cannot
    // hold the focus.
    auto* mail = w<QPlainTextEdit>(*s, "edtccommemail");
    mail->setFocus();
    QTest::keyClicks(mail, "Feliz 'dia'");
    QTest::keyClick(mail, Qt::Key_Return);
    QTest::keyClicks(mail, "\"amigo\"");
    // The two quotes around dia, the Return and the two quotes around amigo are all dropped, and
    // nothing takes their place, so the words run together.
    EXPECT_EQ(mail->toPlainText(), "Feliz diaamigo");
    // Choosing a bank narrows its accounts; unticking the second cheque empties all four.
    s->pages()->setCurrentIndex(2);
    auto* banks = list(*s, "CboInstBancaria");
    banks->setFocus();
    banks->setCurrentIndex(banks->findText("Banco Dos"));
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it to set off the narrowing of the accounts.
    emit banks->activated(banks->currentIndex());
    EXPECT_EQ(list(*s, "CboCtaBancaria")->count(), 1);
    EXPECT_EQ(list(*s, "CboCtaBancaria")->itemText(0), "200-1");
    // The row was stored with cgendosche = 'S', so this click unticks the box.
    QTest::mouseClick(tick(*s, "chkdoscheq"), Qt::LeftButton);
    EXPECT_EQ(w<txtcuecont>(*s, "ccuentacon")->value(), "");
    EXPECT_EQ(w<txttexcarc>(*s, "cdescripc1")->text(), "");
    // An emptied list gives a null value, while the account box above gives an empty text.
    EXPECT_TRUE(list(*s, "CboInstBancaria")->value().isNull());
    EXPECT_TRUE(list(*s, "CboCtaBancaria")->value().isNull());
    EXPECT_FALSE(w(*s, "CboCtaBancaria")->isEnabled());
    // "..." follows its box.
    QTest::mouseClick(tick(*s, "chkusamasprocu"), Qt::LeftButton);
    // isVisible also needs the button's page to be the current tab, which it is since page 2 was
    // chosen for the bank.
    EXPECT_TRUE(w(*s, "cmdahcusto")->isVisible());
    QTest::mouseClick(tick(*s, "chkusamasprocu"), Qt::LeftButton);
    EXPECT_FALSE(w(*s, "cmdahcusto")->isVisible());
    // Unticking the re-entry rule sets the count to 0 and keeps the date; a negative count
    // is turned to its absolute value.
    QTest::mouseClick(tick(*s, "Chkcreingcust"), Qt::LeftButton);
    EXPECT_EQ(w<txtdetalle>(*s, "txtncantreing")->value(), Decimal());
    EXPECT_EQ(w<txtfechas>(*s, "txtdfecreingr")->date(), QDate(2024, 1, 2));
    QTest::mouseClick(tick(*s, "Chkcreingcust"), Qt::LeftButton);
    auto* count = w<txtdetalle>(*s, "txtncantreing");
    count->setFocus();
    // Selecting everything first makes the typed text replace the 0 left by the unticking instead
    // of joining it.
    QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(count, "-4");
    // The sign is checked when the box is left: -4 stays as typed until this Tab, then the notice
    // appears and the value becomes 4.
    QTest::keyClick(count, Qt::Key_Tab);
    EXPECT_EQ(count->value(), Decimal(4));
    EXPECT_EQ(dialogs.last().text, "No es permitido el ingreso de cantidades negativas.");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    // The save passes the re-entry checks because the rule is ticked again with the kept date and
    // a count of 4, and the cheque checks because the second cheque was unticked.
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(text("cgendosche"), "N");
    EXPECT_EQ(text("ccuentacon"), "");
    EXPECT_EQ(text("ccodbanche"), "");
    EXPECT_EQ(text("nidempresa"), "0");
    EXPECT_EQ(text("ccommemail"), "Feliz diaamigo");
}

// The save checks in their order; each refuses before anything is written.
TEST_P(ParamsTest, SaveChecks) {
    const QStringList columns = probed({"creingcust", "ncantreing", "dfecreingr"});
    // The edit runs on a form already in Modify, and the text is the one message the save must
    // give. An empty text means the save has to succeed. Each cheque case fills one box more than
    // the case before it, so it gets past the earlier checks and stops at its own.
    const struct Case {
        const char* what;
        std::function<void(asfpparame&)> edit;
        QString text;
    } cases[] = {
        {"second cheque without account",
         [](asfpparame& s) { tick(s, "chkdoscheq")->setChecked(true); },
         "Es necesario que escoja un cuenta contable al seleccionar \nla opción Generar dos cheques"},
        {"second cheque without bank",
         [](asfpparame& s) {
             tick(s, "chkdoscheq")->setChecked(true);
             w<txtcuecont>(s, "ccuentacon")->setValue("1-101-01-01");
         },
         "Es necesario que escoja un banco destino al seleccionar \nla opción Generar dos cheques"},
        {"second cheque without account number",
         [](asfpparame& s) {
             tick(s, "chkdoscheq")->setChecked(true);
             w<txtcuecont>(s, "ccuentacon")->setValue("1-101-01-01");
             list(s, "CboInstBancaria")->setValue("0001");
         },
         "Es necesario que escoja una cuenta bancaria al seleccionar \nla opción Generar dos cheques"},
        {"second cheque on another bank's account",
         [](asfpparame& s) {
             tick(s, "chkdoscheq")->setChecked(true);
             w<txtcuecont>(s, "ccuentacon")->setValue("1-101-01-01");
             list(s, "CboInstBancaria")->setValue("0001");
             // Account 200-1 is the one listed for Banco Dos in the test above, while 0001 is the
             // bank of 100-2. Both boxes are filled, so only the check of the pair can refuse.
             list(s, "CboCtaBancaria")->setValue("200-1");
         },
         "La cuenta bancaria escogida no pertenece al banco destino seleccionado.\nla opción Generar dos cheques"},
        {"re-entry without date",
         [](asfpparame& s) {
             tick(s, "Chkcreingcust")->setChecked(true);
             // The count of 2 is valid, which leaves the missing date as the only ground for
             // refusal.
             w<txtdetalle>(s, "txtncantreing")->setValue(Decimal(2));
         },
         "Debe ingresar la fecha para activar la nueva lógica de Aporte en Custodia en reingresos.  \n\nPor favor verifique "
         "antes de continuar."},
        {"re-entry with a negative count",
         [](asfpparame& s) {
             tick(s, "Chkcreingcust")->setChecked(true);
             w<txtfechas>(s, "txtdfecreingr")->setDate(QDate(2024, 1, 1));
             // A value set from code does not go through the leaving of the box that turns a typed
             // -4 into 4, so the -1 reaches the save check.
             w<txtdetalle>(s, "txtncantreing")->setValue(Decimal(-1));
         },
         "La cantidad de renuncias ingresadas no puede ser negativa.  \n\nPor favor verifique antes de continuar."},
        {"re-entry with no resignation",
         [](asfpparame& s) {
             // The count is left as loaded, at 0, and the date is given, so the check for zero
             // answers. The next case has the same 0 with the rule unticked and must be saved.
             tick(s, "Chkcreingcust")->setChecked(true);
             w<txtfechas>(s, "txtdfecreingr")->setDate(QDate(2024, 1, 1));
         },
         "La cantidad de renuncias no puede ser cero.  \n\nPor favor verifique antes de continuar."},
        {"re-entry unticked: no check", [](asfpparame& s) { w<txtdetalle>(s, "txtncantreing")->setValue(Decimal(0)); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens its own form. A refused save writes nothing, so the edits of one case do
        // not reach the next.
        auto s = open(Installation::fixed("0143", columns, {"Usp_Sel_Asociados_ValidarRenuAsoc_Filter"}));
        ASSERT_TRUE(started);
        ASSERT_TRUE(modify(*s));
        c.edit(*s);
        // Taken after the edit and just before the save: the edits live in the form alone, so any
        // difference found later comes from the save.
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        EXPECT_EQ(save(*s), c.text.isEmpty());
        if (c.text.isEmpty()) continue;
        // Exactly one message: the checks stop at the first that fails instead of listing them
        // all.
        EXPECT_EQ(dialogs.texts(), QStringList{c.text});
        EXPECT_EQ(dialogs.last().title, "Mensaje de Validación");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // Still in Modify, so the user can correct the box and save again.
        EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    }
    // A second cheque drawn on an account of its bank is saved.
    auto s = open(Installation::fixed("0143"));
    ASSERT_TRUE(modify(*s));
    tick(*s, "chkdoscheq")->setChecked(true);
    w<txtcuecont>(*s, "ccuentacon")->setValue("1-101-01-01");
    list(*s, "CboInstBancaria")->setValue("0001");
    list(*s, "CboCtaBancaria")->setValue("100-2");
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(text("cctabanche"), "100-2");
}

// Switching the key protection asks first; No and a process that fails refuse the save;
// the process window protects the keys with the flag, and the save goes on.
TEST_P(ParamsTest, KeyProtection) {
    // The member's key is stored here as plain text, so that the end of the test can tell whether
    // the process replaced it.
    ASSERT_TRUE(conn().exec("INSERT INTO asmaestras (cidasociad, cclaveloca) VALUES ('A1', '4321')"));
    auto s = open();
    ASSERT_TRUE(started);
    ASSERT_TRUE(modify(*s));
    tick(*s, "chkEncriptCla")->setChecked(true);
    // This snapshot serves both refusals below, the answer No and the failed process: neither may
    // write to the parameters or to the members.
    const QString before = testdb::snapshot(conn());
    dialogs.answer(Dialogs::No);
    EXPECT_FALSE(save(*s));
    EXPECT_EQ(dialogs.last().title, "CONTROL");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_EQ(dialogs.last().buttons, Dialogs::YesNo);
    EXPECT_EQ(dialogs.last().text,
              "Para marcar el parámetro de 'Encripta la clave del Maestro de Clientes/Asociados' debe realizarse el proceso de "
              "Encriptación/Desencriptación de claves.\n¿Desea realizar este proceso en este momento?");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
    EXPECT_TRUE(tick(*s, "chkEncriptCla")->isChecked()) << "the modification goes on as typed";

    // The process fails: the save is refused and the box shows the keys' state.
    int asked = -1;
    // runKeyProcess takes the place of the process window while it is set; returning false plays a
    // process that fails. The starting value -1 is not the direction expected, so the 0 checked
    // below proves that the form called it, and that 0 is what it passes when the box has been
    // ticked.
    s->runKeyProcess = [&asked](int direction) {
        asked = direction;
        return false;
    };
    dialogs.answer(Dialogs::Yes);
    EXPECT_FALSE(save(*s));
    EXPECT_EQ(asked, 0);
    // Unlike the answer No, which leaves the tick as typed, a failed process sets the box back to
    // match the keys, which are still unprotected.
    EXPECT_FALSE(tick(*s, "chkEncriptCla")->isChecked());
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // The process window: Procesar, and the keys are hashes with the flag set.
    s->runKeyProcess = nullptr;
    // With the replacement removed the form opens its own window. The box has to be ticked again
    // because the failed process unticked it.
    tick(*s, "chkEncriptCla")->setChecked(true);
    QStringList seen;
    // The handler is registered before the save because the window is modal: it opens inside save,
    // which does not return until the window has closed.
    script.onModal<asfpencrip>([&seen](asfpencrip* window) {
        seen << window->windowTitle() << window->findChild<QLabel*>("lbtmensaje")->text();
        window->findChild<botonprocesa*>("botonprocesa")->click();
    });
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(save(*s)) << dialogs.texts().join('|').toStdString();
    // Stops the test before seen[0] is read if the window did not open and the list is empty.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], "Encriptación de Claves de Asociados");
    EXPECT_TRUE(dialogs.texts().contains("Proceso realizado satisfactoriamente."));
    // None of the messages may show the member's key.
    for (const QString& t : dialogs.texts()) EXPECT_FALSE(t.contains("4321"));
    EXPECT_EQ(text("cencripcla"), "S");
    const QString key = conn().scalar("SELECT cclaveloca FROM asmaestras WHERE cidasociad = 'A1'").toString();
    // The stored text is checked with verifyMemberKey instead of being compared with 4321, since
    // it is now a hash of the key.
    EXPECT_TRUE(passwords::verifyMemberKey("4321", key));

    // Unticking (the channels' data on) cannot turn hashes back: refused, the box ticked.
    set("chabcampca = 'S'");
    // A new form is needed to read the channels' switch just stored. With protected keys and
    // chabcampca = 'N' the protection box would be locked, as the modify rules above show.
    auto again = open();
    ASSERT_TRUE(modify(*again));
    tick(*again, "chkEncriptCla")->setChecked(false);
    script.onModal<asfpencrip>([](asfpencrip* window) {
        window->findChild<botonprocesa*>("botonprocesa")->click();
        // The refused process leaves the work undone, so the window is closed here to let the save
        // return.
        window->reject();
    });
    dialogs.answer(Dialogs::Yes);
    EXPECT_FALSE(save(*again));
    EXPECT_TRUE(dialogs.anyContains("no pueden volver a su forma original"));
    // The mirror of the failed protection: the box returns to the state the keys are really in,
    // and the stored hash stays as it was.
    EXPECT_TRUE(tick(*again, "chkEncriptCla")->isChecked());
    EXPECT_EQ(text("cencripcla"), "S");
    EXPECT_EQ(conn().scalar("SELECT cclaveloca FROM asmaestras WHERE cidasociad = 'A1'").toString(), key);
}

// The further custody pairs: "..." opens their window, which writes only the pairs.
TEST_P(ParamsTest, CustodyPairs) {
    // The deduction chosen in the window below. Its currency is '001', the same as the local
    // currency set next.
    ASSERT_TRUE(conn().exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccodmoneda, cacumcuota, cutilplazo, caceingres,"
                            " cdeducplan, cutilcuota) VALUES ('0007', 'Custodia', '001', 'S', 'N', 'S', 'N', 'S')"));
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmonelocal = '001'"));
    set("cusamaspcu = 'S'");
    auto s = open(Installation::fixed("0010"));
    ASSERT_TRUE(started);
    ASSERT_TRUE(modify(*s));
    auto* dots = w<QPushButton>(*s, "cmdahcusto");
    // The button can be used because the row was stored with cusamaspcu = 'S' and client 0010
    // shows the box it belongs to.
    ASSERT_TRUE(dots->isEnabled());
    QString name;
    // This runs while dots->click() is still in progress. The window has its own maintenance
    // group, so it goes through Modify and Save by itself, apart from the form beneath it.
    script.onModal<asfppaprcu>([&name](asfppaprcu* pairs) {
        name = pairs->objectName();
        ASSERT_TRUE(pairs->grp()->runButton(MaintenanceGroup::Modify));
        pairs->form().get<cmbingrsql>("cmbcprocusor1")->setValue("0007");
        pairs->form().get<cmbingrsql>("cmbcprocusde1")->setValue("0007");
        EXPECT_TRUE(pairs->grp()->runButton(MaintenanceGroup::Save));
        // Closes the window after its save so that the click can return; the pairs are already
        // stored by then.
        pairs->reject();
    });
    dots->click();
    // The window's object name differs from the name of its class.
    EXPECT_EQ(name, "asfppaahcu");
    // The form beneath is still in Modify and has not been saved, so these values were written by
    // the window. The second pair, left untouched, stays empty.
    EXPECT_EQ(text("cprocusor1"), "0007");
    EXPECT_EQ(text("cprocusde1"), "0007");
    EXPECT_EQ(text("cprocusor2"), "");
}

// The tip line shows the label's help text.
TEST_P(ParamsTest, TipLine) {
    // The text is stored under the label's tip key, so the code here and the key checked below
    // have to be the same.
    ASSERT_TRUE(conn().exec("INSERT INTO getextayud (ccodtexto, ctextoayu) VALUES ('asfpparame013', 'La nacionalidad propuesta')"));
    auto s = open();
    ASSERT_TRUE(started);
    lbtetiquet* label = s->form().label("txtnacion");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->tipKey(), "asfpparame013");
    // The enter event is sent straight to the label, so the test does not depend on where the
    // pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(label, &enter);
    EXPECT_EQ(w<QLabel>(*s, "lbtmensaje")->text(), "La nacionalidad propuesta");
}

TEST_P(ParamsTest, Screenshots) {
    // The suite runs against more than one database, and the pictures are taken with one of them.
    if (isPg()) GTEST_SKIP() << "one set of pictures";
    const QStringList all = probed({"ccleyusura", "cpermeneda", "chabautliq", "ccuentadon", "creingcust", "ncantreing",
                                    "dfecreingr", "cusapriori", "cnocusrenu", "cUsaCorPen", "cManTraLiq", "cIntCorLiq",
                                    "cbloqueinf", "ccapacespe", "ctitubolet", "crutaadici", "ccorreoliq"});
    auto s = open(Installation::fixed("036200", all, {"Usp_Sel_Asociados_ValidarRenuAsoc_Filter"}));
    ASSERT_TRUE(started);
    ASSERT_TRUE(modify(*s));
    for (int page = 0; page < s->pages()->count(); ++page) {
        s->pages()->setCurrentIndex(page);
        // Lets the pending layout and painting of the page just chosen finish before the picture
        // is taken.
        QApplication::processEvents();
        saveScreenshot(s.get(), QStringLiteral("asfpparame_%1").arg(s->pages()->widget(page)->objectName()));
    }
    // The foot of the liquidation page.
    auto* liquidation = qobject_cast<QScrollArea*>(s->pages()->widget(2));
    s->pages()->setCurrentIndex(2);
    // The page is made current first because the loop ended on the last tab, and the bar's maximum
    // depends on the page having been laid out.
    liquidation->verticalScrollBar()->setValue(liquidation->verticalScrollBar()->maximum());
    QApplication::processEvents();
    saveScreenshot(s.get(), QStringLiteral("asfpparame_page4_pie"));
}

}  // namespace

namespace {

using namespace paramstest;

// The custody-products feature answered by the server (a stand-in here: the system's own
// catalogue does not hold the routine) names the check box and its button.
TEST_P(ParamsTest, CustodyFeatureFromTheServer) {
    const QString routine = QStringLiteral("Usp_Gen_Asociados_GetProductosCus_Filter");
    QString asked;
    // Records the first argument and answers with one row. The values follow the order of the
    // column names given to reset, so 'N' is cprodujoin and the second text is ccaptionus.
    ServerCatalog::instance().addProcedure(routine, [&asked](const ServerCall& call) {
        asked = call.args.empty() ? QString() : call.args[0].toString();
        call.out->reset({"cprodujoin", "ccaptionus", "ctooltipus", "ctooltipbt", "nposizqcmd"});
        call.out->append({QStringLiteral("N"), QStringLiteral("Productos adicionales en custodia"),
                          QStringLiteral("Usa más productos"), QStringLiteral("Escoger productos"), 200});
        return true;
    });
    // The routine has to be in the catalogue before the form opens, since the form calls it while
    // opening.
    auto s = open(Installation::fixed("999999", {}, {routine}));
    // The catalogue is shared by the whole program and the handler holds a reference to the local
    // variable asked. It is removed before the first ASSERT, so that a failed opening cannot
    // return from the test and leave it registered.
    ServerCatalog::instance().remove(routine);
    ASSERT_TRUE(started);
    EXPECT_EQ(asked, "S");
    EXPECT_EQ(s->prp_cprodujoin, "N");
    auto* more = tick(*s, "chkusamasprocu");
    // isVisibleTo is false while the box's page is behind another tab; the second half then
    // accepts a box that is simply not hidden itself.
    EXPECT_TRUE(more->isVisibleTo(s.get()) || !more->isHidden());
    // ccaptionus becomes the text of the box, ctooltipus its tip, and ctooltipbt the tip of the
    // button.
    EXPECT_EQ(more->text(), "Productos adicionales en custodia");
    EXPECT_EQ(more->toolTip(), "Usa más productos");
    EXPECT_EQ(w(*s, "cmdahcusto")->toolTip(), "Escoger productos");
}

// The folder and file choosers of the statement page, through Dialogs; an account typed
// that the chart does not have opens the account search only while the row is modified.
TEST_P(ParamsTest, ChoosersAndAccountLookups) {
    auto s = open(Installation::fixed("0150", probed({"crutaadici"})));
    ASSERT_TRUE(started);
    ASSERT_TRUE(modify(*s));
    // One answer serves one chooser: the folder button uses it up, so the next button finds none
    // and acts as if the user had cancelled.
    dialogs.answerFile("/srv/estados");
    w<QPushButton>(*s, "cmdrutenvio")->click();
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].title, "Seleccionar Directorio de Archivos Envío");
    EXPECT_EQ(dialogs.fileRequests()[0].labels.prompt, "Seleccionar Directorio:");
    EXPECT_EQ(w<txttexcarc>(*s, "txtCRUTASALID")->text(), QDir::toNativeSeparators("/srv/estados"));
    w<QPushButton>(*s, "cmdcrutaenvmo")->click();   // cancelled: the box stays
    EXPECT_EQ(w<txttexcarc>(*s, "txtcrutaenvmo")->text(), "");
    dialogs.answerFile("/srv/adjunto.pdf");
    w<QPushButton>(*s, "cmdcrutaadicional")->click();
    // back() reads the latest request, whatever the number of choosers opened before it.
    EXPECT_TRUE(dialogs.fileRequests().back().filter.contains("*.pdf"));
    EXPECT_EQ(dialogs.fileRequests().back().labels.prompt, "Seleccionar documento a cargar.");
    EXPECT_EQ(w<txttexcarc>(*s, "txtcrutaadicional")->text(), QDir::toNativeSeparators("/srv/adjunto.pdf"));

    // Ticking the contribution against an account opens the account box used below.
    tick(*s, "chkccambliqut")->click();
    auto* account = w<txtcuecont>(*s, "ccuentaliq");
    account->setText("9-999");
    bool searched = false;
    script.onModal<QDialog>([&searched](QDialog* d) {
        // The search window is recognised by its class name, so the test does not need its header.
        // Rejecting it lets interactiveValid return.
        searched = d->inherits("frmbuscuen");
        d->reject();
    });
    // Runs the check of the typed account directly, with no need for the focus to leave the box.
    // 9-999 is not in the chart, so the search opens; 1-101-01-01 is, so its description is filled
    // in.
    account->interactiveValid();
    EXPECT_TRUE(searched) << "the account search opened";
    account->setText("1-101-01-01");
    account->interactiveValid();
    EXPECT_EQ(w<txttexcarc>(*s, "txtdescrip2")->text(), "Transitoria");
}

}  // namespace
