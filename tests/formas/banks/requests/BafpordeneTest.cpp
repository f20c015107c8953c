// The payment-request screen bafpordene opened from the menu and driven with the mouse
// and keys: each opening refusal by its text, icon and title, the cost-centre screen
// opened in its place, the walk over the requests of the user's accounts, a stored
// request shown with its lines and its annulment banner, the information form, and the
// annulment from the button through the dialog (the right, the question, an empty
// concept, a failed step keeping the dialog open, the annulment done).
#include "PdfRecorder.h"
#include "ScreenTestHelpers.h"
#include "RequestsFixture.h"
#include "Screenshots.h"

#include "clases/ScreenHost.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "formas/banks/movements/FrmInforma.h"
#include "formas/banks/requests/RequestAnnulDialog.h"
#include "formas/banks/requests/bafpordene.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The cases share these small helpers, which all work on the live screen: open() starts it as a
// user would, press() drives its button group, and shown() and box() read back what it displays.
// Test data comes from the fixture below it (addRequest, assign, exec), and messages are caught by
// dialogs, so a case arranges rows and answers first and acts afterwards.
class BafpordeneTest : public RequestsTest {
protected:
    // EXPECT_NE does not stop the test, so a null pointer still reaches the caller, and each
    // caller follows with ASSERT_TRUE(s). The failure text joins the messages told so far, because
    // a screen that refuses to open gives its reason there.
    bafpordene* open() {
        bafpordene* s = openFromMenu<bafpordene>(QStringLiteral("bafpordene"));
        EXPECT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
        return s;
    }
    static void closeScreens() {
        closeAllScreens();
    }
    // The key has three parts (account, document type, number) and comes out as "1/ORD/25".
    // Account and type are trimmed so that column padding does not enter the comparison. With any
    // other key size the result is an empty string, so a comparison fails instead of reading past
    // the end.
    static QString shown(bafpordene& s) {
        const Params& k = s.grp()->vpbc_valorllave;
        if (k.size() != 3) return QString();
        return k[0].toString().trimmed() + u'/' + k[1].toString().trimmed() + u'/' + k[2].toString();
    }
    // A name that finds no txttexcarc gives an empty string, just like an empty box, so this
    // helper suits comparisons with a non-empty text.
    static QString box(bafpordene& s, const char* name) {
        if (auto* t = s.findChild<txttexcarc*>(QString::fromLatin1(name))) return t->value();
        return QString();
    }
    // The user presses a button of the group with the space bar.
    static void press(bafpordene& s, int button) {
        QPushButton* b = s.grp()->button(button);
        // Focus is asked for first, as when a user tabs to the button. keyClick then sends the
        // press and the release, and a QPushButton emits clicked on the release of the space bar.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }
};

// Each opening read that fails, and the empty bank list, keep the screen closed with its
// message; cost centres that affect banks open bafporden5 instead.
TEST_P(BafpordeneTest, OpeningRefusals) {
    // One request is stored, so none of the refusals below can come from having nothing to show.
    addRequest(QStringLiteral("1"), 25);
    const QString mensaje = QStringLiteral("Mensaje");
    // Each row breaks one thing with SQL and mends it afterwards, so the next row meets that read
    // intact. The dropped view has no mending statement and therefore has to stay last. The row
    // "no request accounts" breaks no read: it turns ccontorden to 'N' on the accounts and then
    // back to 'S'.
    const struct { const char* what; const char* breaks; const char* mends; QString text; QString title; } cases[] = {
        {"currencies", "ALTER TABLE comoneda RENAME TO comoneda_x", "ALTER TABLE comoneda_x RENAME TO comoneda",
         QStringLiteral("Error al seleccionar los tipos de moneda"), mensaje},
        {"accounting parameters", "ALTER TABLE coparametr RENAME TO coparametr_x", "ALTER TABLE coparametr_x RENAME TO coparametr",
         QStringLiteral("Error al seleccionar los parámetros contables"), mensaje},
        {"banks", "ALTER TABLE bainstbanc RENAME TO bainstbanc_x", "ALTER TABLE bainstbanc_x RENAME TO bainstbanc",
         QStringLiteral("Se produjo una inconsistencia al seleccionar las instituciones bancarias"), QStringLiteral("Mensaje del sistema")},
        {"accounts per user", "ALTER TABLE bactasusua RENAME TO bactasusua_x", "ALTER TABLE bactasusua_x RENAME TO bactasusua",
         QStringLiteral("No fue posible leer las cuentas bancarias de los usuarios."), QStringLiteral("Mensaje del sistema")},
        {"no request accounts", "UPDATE bactasbanc SET ccontorden = 'N'", "UPDATE bactasbanc SET ccontorden = 'S'",
         QStringLiteral("No posee Cuentas que permitan ingresar ordenes"), QStringLiteral("Mensaje de Validación")},
        {"cost centres of banks", "DROP VIEW VR_modulos_ccostoxdepto", "",
         QStringLiteral("Inconsistencia al consultar los centros de costos que afectan a bancos."), mensaje},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QString::fromLatin1(c.breaks));
        // Emptied before the opening, so that last() below can only be a message of this case.
        dialogs.clear();
        EXPECT_EQ(openFromMenu<bafpordene>(QStringLiteral("bafpordene")), nullptr);
        // Only the first line is compared: section() with 0, 0 turns "a\nb" into "a". Whatever a
        // message adds after the line break, which may differ between the engines, does not matter
        // here.
        EXPECT_EQ(dialogs.last().text.section(u'\n', 0, 0), c.text);
        EXPECT_EQ(dialogs.last().title, c.title);
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_FALSE(ScreenHost::instance().isOpen(QStringLiteral("bafpordene")));
        closeScreens();
        // The test is on the first character: the empty string of the last row is skipped instead
        // of being sent as a statement.
        if (*c.mends) exec(QString::fromLatin1(c.mends));
    }
}

TEST_P(BafpordeneTest, CostCentresOfBanksOpenTheOtherScreen) {
    // The two rows are joined by the centre code C1, and the second carries cmodifbanc 'S'.
    // Nothing else is arranged, so these rows are what turns the opening away from bafpordene.
    exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C1', 'Administración')");
    exec("INSERT INTO codistcdep1 (ccodcentro, cmodifbanc) VALUES ('C1', 'S')");
    EXPECT_EQ(openFromMenu<bafpordene>(QStringLiteral("bafpordene")), nullptr);
    // A null pointer alone would look like one of the refusals above. The other screen is
    // recognised by the text ScreenHost itself builds for this title, so the check follows that
    // wording if it changes.
    EXPECT_EQ(dialogs.last().text, ScreenHost::unavailableMessage(QStringLiteral("Solicitudes de Pago")));
    EXPECT_FALSE(ScreenHost::instance().isOpen(QStringLiteral("bafpordene")));
}

// The walk covers the requests only, in key order with accounts of different lengths,
// and with accounts per user only the user's.
TEST_P(BafpordeneTest, WalksTheRequestsOfTheUsersAccounts) {
    // Stored in neither key order nor its reverse by number: the accounts sort as text, "1" before
    // "10" before "2", while the document numbers 3, 8, 25 would give 10, 2, 1. A walk ordered by
    // number would therefore show up as a different list.
    addRequest(QStringLiteral("10"), 3);
    addRequest(QStringLiteral("2"), 8);
    addRequest(QStringLiteral("1"), 25);
    // This document of another type sits on the same account 1, and its key 1/CKS/4 sorts before
    // 1/ORD/25. A walk that did not filter by type would open on it or pass through it.
    exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, cstatusmov) VALUES ('1', 'CKS', 4, 10, 'N')");
    {
        bafpordene* s = open();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->windowTitle(), "Solicitudes de Pago");
        EXPECT_EQ(shown(*s), "1/ORD/25");
        QStringList walk;
        // Three presses for three requests: the first two reach the others, and the third has to
        // come back to the request shown at the opening.
        for (int i = 0; i < 3; ++i) {
            press(*s, MaintenanceGroup::Next);
            walk << shown(*s);
        }
        EXPECT_EQ(walk, (QStringList{"10/ORD/3", "2/ORD/8", "1/ORD/25"})) << "requests only, round from the last";
        // A pending request may be modified; none is ever deleted.
        EXPECT_TRUE(s->grp()->button(MaintenanceGroup::New)->isEnabled());
        EXPECT_TRUE(s->grp()->button(MaintenanceGroup::Modify)->isEnabled());
        EXPECT_FALSE(s->grp()->button(MaintenanceGroup::Delete)->isEnabled());
        // Closed before the accounts are assigned, so that the second half works on a screen
        // opened after the assignments. The pointer s of this block ends with it.
        closeScreens();
    }
    // No account was assigned until now, and the first half walked them all. Account 10 is left
    // out here, so 10/ORD/3 has to disappear from the walk.
    assign(QStringLiteral("1"));
    assign(QStringLiteral("2"));
    bafpordene* s = open();
    ASSERT_TRUE(s);
    QStringList walk{shown(*s)};
    for (int i = 0; i < 2; ++i) {
        press(*s, MaintenanceGroup::Next);
        walk << shown(*s);
    }
    EXPECT_EQ(walk, (QStringList{"1/ORD/25", "2/ORD/8", "1/ORD/25"}));
    // Accounts 1 and 2 belong to the different banks 01 and 02, so the bank list keeps one row for
    // each.
    EXPECT_EQ(s->banks().rowCount(), 2);
}

// A stored request: its header, its lines, the modify and annul rules, and the banner of
// an annulled one with the "ORA" number.
TEST_P(BafpordeneTest, ShowsAStoredRequest) {
    addRequest(QStringLiteral("1"), 25, "80.00");
    addRequest(QStringLiteral("2"), 8, "40.00");
    // One request gets a payment kind and an order number and the other is annulled, so a single
    // walk step shows both states. The document numbers differ, which is why the WHERE needs no
    // account.
    exec("UPDATE baencadocu SET ctiposolic = 'T', nnumeorden = 12 WHERE nnumdocume = 25");
    exec("UPDATE baencadocu SET cstatusmov = 'U', nnumdocanu = 7 WHERE nnumdocume = 8");
    bafpordene* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(box(*s, "TxtDocumen"), "25");
    EXPECT_EQ(box(*s, "TxtNomBene"), "JUAN PEREZ");
    EXPECT_EQ(s->findChild<QPlainTextEdit*>("EdtDesMovi")->toPlainText(), "Pago de servicios Beneficiario JUAN PEREZ");
    EXPECT_EQ(s->findChild<txtdetalle*>("TxtMonMovi")->value(), Decimal::fromString(u"80.00"));
    EXPECT_EQ(s->findChild<txtfechas*>("TxtFecMovi")->date(), QDate(2026, 3, 10));
    EXPECT_EQ(s->findChild<txtfechas*>("txtfecliq")->date(), QDate(2026, 3, 11));
    EXPECT_EQ(s->findChild<cmbingrsql*>("CboInstBancaria")->value().toString().trimmed(), "01");
    EXPECT_EQ(s->findChild<cmbingrsql*>("CboCtaBancaria")->value().toString().trimmed(), "1");
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbEstMovi")->value().toString().trimmed(), "O");
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbTipoDoc")->currentText(), "SOLICITUD");
    EXPECT_EQ(s->findChild<optiongroupqx*>("Opgtipsolic")->value(), 2) << "a transfer";
    EXPECT_EQ(s->findChild<txtdetalle*>("TxtSaldBan")->value(), Decimal::fromString(u"500.00"));
    // isVisibleTo(s) asks whether the box would be seen if the screen itself were shown, so the
    // answer does not depend on the window's own state. The order number blocks modification but
    // leaves annulment possible, as the next checks show.
    EXPECT_TRUE(s->findChild<QWidget*>("TxtNumOrde")->isVisibleTo(s)) << "an order number is shown";
    EXPECT_EQ(box(*s, "TxtNumOrde"), "12");
    EXPECT_FALSE(s->modifyRule()) << "a request with an order number is not modified";
    EXPECT_TRUE(s->annulEnabled());
    EXPECT_FALSE(s->findChild<QWidget*>("cntAnulado")->isVisibleTo(s));
    ASSERT_EQ(s->lines().rowCount(), 2);
    // The grid holds the account as typed, without the mask: 110101 here, while the stored lines
    // and the printed report carry 1-101-01.
    EXPECT_EQ(s->lines().value(0, QStringLiteral("ccuentacon")).toString(), "110101");
    EXPECT_EQ(s->lines().value(1, QStringLiteral("cdescripci")).toString(), "Gastos");
    EXPECT_TRUE(s->findChild<QWidget*>("TxtDifSald")->styleSheet().contains("#008080")) << "teal while the lines balance";
    saveScreenshot(s, QStringLiteral("bafpordene"));

    // Moving on must also undo what the first request set: request 8 has no order number, so the
    // box shown for request 25 has to be hidden again.
    press(*s, MaintenanceGroup::Next);
    EXPECT_EQ(shown(*s), "2/ORD/8");
    EXPECT_TRUE(s->findChild<QWidget*>("cntAnulado")->isVisibleTo(s));
    EXPECT_EQ(s->findChild<QLabel*>("lblAnulado")->text(), "DOC. ANULADO     REF.:  ORA 7");
    EXPECT_FALSE(s->annulEnabled());
    EXPECT_FALSE(s->modifyRule());
    EXPECT_FALSE(s->findChild<QWidget*>("TxtNumOrde")->isVisibleTo(s));
    EXPECT_EQ(s->findChild<cmbingrsql*>("CboInstBancaria")->value().toString().trimmed(), "02");
}

// The information form: the names and dates, the request form locked until "Aceptar".
TEST_P(BafpordeneTest, InformationForm) {
    addRequest(QStringLiteral("1"), 25);
    // The form has to show the person's name and not the user code ANA, so the name is given a
    // value that differs from the code.
    exec("UPDATE geadminusu SET cnomusuari = 'Ana Rojas' WHERE ccodigousu = 'ANA'");
    bafpordene* s = open();
    ASSERT_TRUE(s);
    QPushButton* info = s->findChild<QPushButton*>("CmdConsult");
    ASSERT_TRUE(info);
    info->setFocus();
    QTest::keyClick(info, Qt::Key_Space);
    ASSERT_TRUE(s->informa()->isVisible());
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(s->informa()->windowTitle(), "Información del Movimiento Bancario");
    QStringList texts;
    // The texts of all the line edits are collected and searched, so the check does not depend on
    // which box holds the name.
    for (QLineEdit* e : s->informa()->findChildren<QLineEdit*>()) texts << e->text();
    EXPECT_TRUE(texts.contains("Ana Rojas")) << texts.join('|').toStdString();
    saveScreenshot(s->informa(), QStringLiteral("bafpordene_informa"));
    // "Aceptar" has to do two things, hide the form and enable the request screen again; without
    // the second the user would be left with a locked screen.
    QTest::mouseClick(s->informa()->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
    EXPECT_FALSE(s->informa()->isVisible());
    EXPECT_TRUE(s->isEnabled());
}

// The annul button: without right 2 refused and audited; a request made elsewhere
// refused; Cancel at the question opens nothing; then the dialog: an empty concept, a
// failing step (the dialog stays open), and the annulment done and shown.
TEST_P(BafpordeneTest, AnnulmentFromTheButtonThroughTheDialog) {
    addRequest(QStringLiteral("1"), 25, "250.00");
    bafpordene* s = open();
    ASSERT_TRUE(s);
    QPushButton* annul = s->findChild<QPushButton*>("CmdAnuMovi");
    // A click on a disabled button does nothing, so its state is checked here, where the cause is
    // plain, rather than through a missing message later.
    ASSERT_TRUE(annul && annul->isEnabled());

    // Right 2 is missing from the list. It is granted again below without reopening the screen,
    // and the question then appears, so the right is looked up at the click and not at the
    // opening.
    grantRights(globals().vpbc_codusuario, QStringLiteral("1302003"), {1, 3, 4, 5, 6});
    dialogs.clear();
    QTest::mouseClick(annul, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "No posee derechos de Borrar Movimiento Bancario");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20' AND cformasist = 'bafpordene'"), 1);
    EXPECT_FALSE(s->frmanula()->isVisible());
    grantRights(globals().vpbc_codusuario, QStringLiteral("1302003"), {1, 2, 3, 4, 5, 6});

    dialogs.clear();
    // The answer is set before the click, because the question is asked and answered while the
    // click is being handled.
    dialogs.answer(Dialogs::Cancel);
    QTest::mouseClick(annul, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "¿Desea realmente anular el movimiento bancario?");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Validación");
    EXPECT_FALSE(s->frmanula()->isVisible());

    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    QTest::mouseClick(annul, Qt::LeftButton);
    ASSERT_TRUE(s->frmanula()->isVisible());
    EXPECT_FALSE(s->isEnabled()) << "the request form is locked while the dialog is open";
    EXPECT_EQ(s->frmanula()->windowTitle(), "Anulación de Ordenes");
    saveScreenshot(s->frmanula(), QStringLiteral("bafpordene_frmanula"));
    // The same button is pressed three times on one open dialog: with the concept empty, with the
    // insert refused by a trigger, and after the trigger is dropped.
    QPushButton* process = s->frmanula()->findChild<QPushButton*>("Grabar1");
    dialogs.clear();
    QTest::mouseClick(process, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "Debe Digitar algún Concepto al Anular un Documento");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_EQ(dialogs.last().title, "Mensaje de validación");

    // A failing step: the message under the dialog's sentence, the dialog still open.
    auto* reason = s->frmanula()->findChild<QPlainTextEdit*>("edtdetalle");
    ASSERT_TRUE(reason);
    reason->setFocus();
    QTest::keyClicks(reason, QStringLiteral("Emitida por error"));
    // PostgreSQL triggers call a function, while SQLite takes the RAISE in the trigger's body.
    // Either way an insert into badetadocu fails in the middle of the annulment, so whatever was
    // written before it has to be undone.
    if (isPg()) {
        exec("CREATE FUNCTION f_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER f_refuse BEFORE INSERT ON badetadocu FOR EACH ROW EXECUTE FUNCTION f_refuse()");
    } else {
        exec("CREATE TRIGGER f_refuse BEFORE INSERT ON badetadocu BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // Taken after the trigger is created and just before the press, so any difference afterwards
    // comes from the annulment alone.
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    QTest::mouseClick(process, Qt::LeftButton);
    // Only the start is compared, since what follows this sentence may be the engine's own text.
    EXPECT_TRUE(dialogs.last().text.startsWith("El proceso no se realizó. \nError al ingresar el detalle de la anulación"))
        << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_TRUE(s->frmanula()->isVisible());
    EXPECT_EQ(testdb::snapshot(conn()), before);
    exec(isPg() ? "DROP TRIGGER f_refuse ON badetadocu" : "DROP TRIGGER f_refuse");

    // Done: the request shown annulled, the audit line written.
    dialogs.clear();
    // The concept is not typed again: the dialog kept it through the failed attempt, and the same
    // press now goes through.
    QTest::mouseClick(process, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "Proceso de anulación realizado satisfactoriamente");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    EXPECT_FALSE(s->frmanula()->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(request("cstatusmov", "1", "ORD", 25), "U");
    // No button of the group was pressed in between, so the screen itself has to show the request
    // again once the annulment is done.
    EXPECT_EQ(s->findChild<QLabel*>("lblAnulado")->text(), "DOC. ANULADO     REF.:  ORA 7");
    EXPECT_FALSE(s->annulEnabled());
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '3' AND cformasist = 'bafpordene'"), 1);
}

// A request taken over by another module after it was shown is refused on its stored row.
TEST_P(BafpordeneTest, RequestMadeElsewhereIsNotAnnulledHere) {
    addRequest(QStringLiteral("1"), 25);
    bafpordene* s = open();
    ASSERT_TRUE(s);
    // Shown while it was still this module's; another module takes it over meanwhile.
    exec("UPDATE baencadocu SET cmovextern = 'S'");
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    QTest::mouseClick(s->findChild<QPushButton*>("CmdAnuMovi"), Qt::LeftButton);
    // The dialog still opens, because the screen holds the request as it was when shown. The
    // refusal comes at the processing step, which looks at the stored row.
    ASSERT_TRUE(s->frmanula()->isVisible());
    auto* reason = s->frmanula()->findChild<QPlainTextEdit*>("edtdetalle");
    reason->setFocus();
    QTest::keyClicks(reason, QStringLiteral("Duplicada"));
    dialogs.clear();
    QTest::mouseClick(s->frmanula()->findChild<QPushButton*>("Grabar1"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.last().text.contains("El documento no fue generado en el módulo de bancos.")) << dialogs.last().text.toStdString();
    EXPECT_EQ(request("cstatusmov", "1", "ORD", 25), "O");
    // The refused annulment is left through the dialog's own way out, so the test does not end
    // with it open.
    s->frmanula()->leave();
}

// Print: Yes each line's detail (baredetmo2), No the plain request (baredetmov), Cancel
// nothing; debit lines first, each side by amount; the kind of payment named.
TEST_P(BafpordeneTest, PrintsTheRequest) {
    addRequest(QStringLiteral("1"), 25, "100.00");
    // The lines that addRequest stored are removed, which leaves the three below: one credit of
    // 100.00 against debits of 70.00 and 30.00. They go in as credit, larger debit, smaller debit,
    // the reverse of the order expected on paper.
    exec("DELETE FROM badetadocu");
    addLine(QStringLiteral("1"), 25, QStringLiteral("1-101-01"), "CR", "100.00", QStringLiteral("PAGO"));
    addLine(QStringLiteral("1"), 25, QStringLiteral("5-501-01"), "DB", "70.00", QStringLiteral("FAC-1"));
    addLine(QStringLiteral("1"), 25, QStringLiteral("5-501-02"), "DB", "30.00", QString());
    exec("UPDATE baencadocu SET ctiposolic = 'T'");
    bafpordene* s = open();
    ASSERT_TRUE(s);
    PdfRecorder reports;
    dialogs.answer(Dialogs::Cancel);
    press(*s, MaintenanceGroup::Print);
    EXPECT_TRUE(reports.layouts.isEmpty()) << "Cancel prints nothing";
    EXPECT_EQ(dialogs.last().text, "Desea imprimir el detalle de cada línea del Movimiento");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Impresión");
    dialogs.answer(Dialogs::No);
    press(*s, MaintenanceGroup::Print);
    dialogs.answer(Dialogs::Yes);
    press(*s, MaintenanceGroup::Print);
    // The layouts are recorded in the order printed, No first and then Yes, so text 0 below is the
    // plain report and text 1 the detailed one.
    ASSERT_EQ(reports.layouts, (QStringList{"baredetmov", "baredetmo2"})) << reports.error.toStdString();
    QStringList accounts;
    for (int r = 0; r < reports.rows.rowCount(); ++r) accounts << reports.rows.value(r, "ccuentacon").toString().trimmed();
    EXPECT_EQ(accounts, (QStringList{"5-501-02", "5-501-01", "1-101-01"}));
    EXPECT_EQ(reports.variables.value("vpbc_destipodoc").toString(), "SOLICITUD");
    // simplified() folds runs of blanks and line breaks into single blanks, so the searches do not
    // depend on how the report's text is laid out.
    const QString plain = reports.texts.value(0).simplified(), detailed = reports.texts.value(1).simplified();
    EXPECT_TRUE(plain.contains("Solicitud de Pago")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("Trans/Nd"));
    EXPECT_TRUE(plain.contains("Gastos B"));
    EXPECT_FALSE(plain.contains("Detalle 5-501-01"));
    EXPECT_TRUE(detailed.contains("Detalle 5-501-01")) << detailed.toStdString();
}

// TEST_P cases run only for the parameters a suite is instantiated with, so the fixture has to be
// named here for its cases to run.
VELNOR_DB_TEST_SUITE(BafpordeneTest);

}  // namespace
