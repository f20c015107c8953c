// Custody entities: the code zero-filled when the name is reached, the accounts open only
// under the accounting switch, a non-posting account emptied with the account search
// opened, the missing values named at the save, the delete refused while a location names
// the entity (or the locations cannot be read), the kept entry type, and the print.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/frmbuscuen.h"
#include "formas/credit/custody/crfplocali.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// Drives the entity screen as a user would, by menu, keys and buttons, and compares the widgets
// with the rows left in crcodcusto. SetUp adds one entity, three entry types and three accounts to
// what the base fixture prepares, and the expected texts of the tests rest on those rows. Open()
// yields null when the window is not active, and the tests then skip, since zero-filling and
// account checks hang on real focus changes. Messages and printed reports are read from dialogs
// and reports, so a test clears dialogs before a step whose messages it counts.
class CrfplocaliTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function, so without this
        // test the inserts below would still run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights("ANA", credit::kOptionLocalidades, {1, 2, 3, 4, 5});
        // cutilconta decides which types the screen offers: CRE and AJU carry S, CON carries N and
        // must stay out of the list. They are inserted with CRE first, yet the list is expected to
        // start with Ajustes.
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta) VALUES ('CRE', 'Créditos', 'S'),"
             " ('AJU', 'Ajustes', 'S'), ('CON', 'Contabilidad', 'N')");
        // cauxiliarc S marks the two accounts that may be posted to; 1-101-00-00 carries N and
        // stands for a header account, which the screen must not accept when typed.
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-101-01-01', 'Custodia Db', 'S'),"
             " ('1-101-01-02', 'Custodia Cr', 'S'), ('1-101-00-00', 'Activo', 'N')");
        exec("INSERT INTO crcodcusto (ccodcustod, cnomcustod, cstatcusto, ccuencondb, ccuenconcr, ctipasient) VALUES"
             " ('0001', 'Banco Central', 'X', '1-101-01-01', '1-101-00-00', 'CRE')");
    }
    // A screen that did not open and one without the focus both come back as null, so callers have
    // a single check to make.
    crfplocali* open() {
        auto* s = openFromMenu<crfplocali>("crfplocali");
        return s && s->isActiveWindow() ? s : nullptr;
    }
    // There is no WHERE, so the flag lands in every row of coparametr. Both callers set it before
    // they open the screen.
    void allowAccounts(const char* flag) { exec("UPDATE coparametr SET cmodctacon = ?", {flag}); }
    static txttexcarc* box(QWidget* s, const char* name) { return s->findChild<txttexcarc*>(name); }
};

TEST_P(CrfplocaliTest, ShowsAnEntityWithPostingAccountDescriptionsAndAnyOtherStatusAsExternal) {
    crfplocali* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(box(s, "txtcodigo")->text(), "0001");
    EXPECT_EQ(s->findChild<optiongroupqx*>("opgestatus")->value(), 2) << "a status other than I shows Externo";
    EXPECT_EQ(box(s, "txtdescuentadb")->text(), "Custodia Db");
    // Loading a row does not apply the check made on typed accounts: the header account stays, and
    // only its description is left blank.
    EXPECT_EQ(s->findChild<txtcuecont*>("txtcuentacr")->value(), "1-101-00-00") << "the stored account stays shown";
    EXPECT_EQ(box(s, "txtdescuentacr")->text(), "") << "a header account shows no description";
    auto* types = s->findChild<cmbingrsql*>("cmbtipasien");
    QStringList offered;
    for (int i = 0; i < types->count(); ++i) offered << types->itemText(i);
    EXPECT_EQ(offered, QStringList({"Ajustes", "Créditos"})) << "only entry types for the auxiliary modules";
    EXPECT_EQ(types->value().toString(), "CRE");

    // Modify keeps the entry type and writes the status back as E.
    press(s->grp(), G::Modify);
    // The code is the key of the row, so Modify locks it and the focus starts at the name instead.
    EXPECT_FALSE(box(s, "txtcodigo")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), box(s, "txtnombre"));
    type(box(s, "txtnombre"), "Banco Central de Reserva");
    press(s->grp(), G::Save);
    // Only the name was typed, yet the status changes too: X was loaded as option 2, and option 2
    // is stored as E. The credit account goes back unchanged although it is a header.
    EXPECT_EQ(rowsOf("SELECT ccodcustod, cnomcustod, cstatcusto, ccuencondb, ccuenconcr, ctipasient FROM crcodcusto"),
              QStringList({"0001|Banco Central de Reserva|E|1-101-01-01|1-101-00-00|CRE"}))
        << "accounts locked under cmodctacon N keep their stored values";
}

TEST_P(CrfplocaliTest, ANewEntityIsZeroFilledAndItsAccountsFollowTheAccountingSwitch) {
    struct Case {
        const char* flag;
        bool open;
        const char* stored;
    } cases[] = {
        {"N", false, "0007|Bóveda|I|||AJU"},
        {"S", true, "0007|Bóveda|I|1-101-01-01|1-101-01-02|AJU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        allowAccounts(c.flag);
        // The second pass uses the same code, so the row stored by the first one has to go before
        // New can store 0007 again.
        exec("DELETE FROM crcodcusto WHERE ccodcustod = '0007'");
        crfplocali* s = open();
        if (!s) GTEST_SKIP() << "the platform gives no window the focus";
        press(s->grp(), G::New);
        auto* debit = s->findChild<txtcuecont*>("txtcuentadb");
        auto* credit = s->findChild<txtcuecont*>("txtcuentacr");
        EXPECT_EQ(debit->isEnabled(), c.open);
        EXPECT_EQ(s->findChild<QWidget*>("cmdcuentadb")->isEnabled(), c.open);
        // The screen was showing entity 0001 with debit account 1-101-01-01, so an empty field
        // here proves that New cleared it.
        EXPECT_TRUE(debit->value().isEmpty()) << "cleared either way";
        EXPECT_FALSE(box(s, "txtdescuentadb")->isEnabled());
        EXPECT_EQ(s->findChild<cmbingrsql*>("cmbtipasien")->value().toString(), "AJU") << "the first entry";
        // Unlike the accounts, the status is not reset by New: option 2 remains from entity 0001,
        // which is why option 1 must be clicked below for the row to be stored with I.
        EXPECT_EQ(s->findChild<optiongroupqx*>("opgestatus")->value(), 2) << "the choice last shown";
        type(box(s, "txtcodigo"), "7");
        EXPECT_EQ(box(s, "txtcodigo")->text(), "0007") << "zero-filled on reaching the name";
        // The blanks around the name must be gone in the stored row, which expects Bóveda alone.
        type(box(s, "txtnombre"), " Bóveda ");
        clickOption(s->findChild<optiongroupqx*>("opgestatus"), 1);
        if (c.open) {
            // Only digits are typed; the field places the dashes, so 11010101 is stored as
            // 1-101-01-01.
            type(debit, "11010101");
            EXPECT_EQ(box(s, "txtdescuentadb")->text(), "Custodia Db");
            type(credit, "11010102");
        }
        saveScreenshot(s, QStringLiteral("crfplocali_%1").arg(c.flag));
        press(s->grp(), G::Save);
        EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
        EXPECT_EQ(rowsOf("SELECT ccodcustod, cnomcustod, cstatcusto, ccuencondb, ccuenconcr, ctipasient FROM crcodcusto"
                         " WHERE ccodcustod = '0007'"),
                  QStringList({c.stored}));
        s->close();
        // Deferred deletes otherwise wait for the event loop. Flushing them here keeps the closed
        // screen from lingering into the next pass, which looks up a new one by the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(CrfplocaliTest, AnAccountThatIsNotAPostingOneIsEmptiedAndTheSearchOffered) {
    allowAccounts("S");
    crfplocali* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    press(s->grp(), G::Modify);
    auto* debit = s->findChild<txtcuecont*>("txtcuentadb");
    struct Case {
        const char* typed;
        bool searched;
        const char* kept;
        const char* description;
    } cases[] = {
        {"11010000", true, "", ""},            // a header account
        {"99999999", true, "", ""},            // not in the chart
        {"11010102", false, "1-101-01-02", "Custodia Cr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        int searches = 0;
        QString filter;
        dialogs.clear();
        activate(s);   // back from the search of the case before
        // The false keeps the focus in the field, so that the check on leaving it does not run
        // until the script for the search window is in place.
        type(debit, c.typed, false);
        // The script has to exist before Tab is pressed, because a modal window blocks the key
        // click until something closes it.
        ModalScript script;
        script.onModal<frmbuscuen>([&](frmbuscuen* w) {
            ++searches;
            filter = w->vpbc_condictabl;
            // Rejecting the search picks no account, so the field must stay empty: 11010000 is in
            // the chart but with cauxiliarc N, and 99999999 is not there at all.
            w->reject();
        });
        QTest::keyClick(debit, Qt::Key_Tab);
        EXPECT_EQ(searches, c.searched ? 1 : 0);
        if (c.searched) {
            EXPECT_TRUE(filter.contains("cauxiliarc")) << filter.toStdString();
        }
        EXPECT_EQ(debit->value(), c.kept);
        EXPECT_EQ(box(s, "txtdescuentadb")->text(), c.description);
        EXPECT_EQ(dialogs.count(), 0) << "no message of its own";
    }
}

TEST_P(CrfplocaliTest, ASaveWithAMissingValueNamesIt) {
    crfplocali* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    // A false flag marks the one value that the case leaves out; the other two are present, so the
    // message can only come from that one.
    struct Case {
        bool name, status, type;
        const char* message;
        const char* focus;
    } cases[] = {
        {false, true, true, "El Nombre de la Localidad no puede quedar vacío", "txtnombre"},
        {true, false, true, "Debe escoger el Estatus de la Localidad", "opgestatus"},
        {true, true, false, "Debe escoger el Tipo de Asiento de la Localidad", "cmbtipasien"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        press(s->grp(), G::New);
        type(box(s, "txtcodigo"), "9");
        if (c.name) type(box(s, "txtnombre"), "Archivo");
        // New keeps the last status and chooses the first entry type, so leaving these two alone
        // would not make them empty. They are cleared by hand, with 0 for no option and -1 for no
        // entry.
        if (!c.status) s->findChild<optiongroupqx*>("opgestatus")->setValue(0);
        if (!c.type) s->findChild<cmbingrsql*>("cmbtipasien")->setCurrentIndex(-1);
        dialogs.clear();
        press(s->grp(), G::Save);
        ASSERT_EQ(dialogs.count(), 1) << dialogs.texts().join(" / ").toStdString();
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, "Error de Validación");
        EXPECT_NE(s->grp()->mode(), G::Mode::Browse);
        QWidget* focus = QApplication::focusWidget();
        // The focus may sit on a child, such as a button inside the option group, so the name of
        // the parent is accepted as well.
        EXPECT_TRUE(focus && (focus->objectName() == c.focus || focus->parentWidget()->objectName() == c.focus))
            << (focus ? focus->objectName().toStdString() : "none");
        press(s->grp(), G::Cancel);
    }
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crcodcusto"), QStringList({"1"}));
}

TEST_P(CrfplocaliTest, AnEntityWithALocationIsKeptAndAFailedReadKeepsItToo) {
    const QString refusal = "No se puede borrar la Localidad ya que existen Ubicaciones Asociadas";
    exec("INSERT INTO crcodubica (ccodubicac, cdesubicac, ccodcustod) VALUES ('0010', 'Archivo A', '0001')");
    struct Case {
        const char* name;
        bool renamed;   // the locations cannot be read
        bool location;
        bool deleted;
    } cases[] = {{"one location", false, true, false}, {"failed read", true, false, false}, {"no location", false, false, true}};
    // The order of the cases matters. The second one has already lost its location row, so its
    // refusal can come only from the failed read; the last one finds the table back and empty, and
    // is the only one to remove the entity.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.location) exec("DELETE FROM crcodubica");
        if (c.renamed) exec("ALTER TABLE crcodubica RENAME TO zz_crcodubica");
        crfplocali* s = open();
        if (!s) GTEST_SKIP() << "the platform gives no window the focus";
        dialogs.clear();
        deleteShown(s->grp());
        if (c.renamed) exec("ALTER TABLE zz_crcodubica RENAME TO crcodubica");
        EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crcodcusto").value(0), c.deleted ? "0" : "1");
        if (!c.deleted) {
            EXPECT_EQ(dialogs.last().text, refusal);
            EXPECT_EQ(dialogs.last().title, "Validando...");
        }
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(CrfplocaliTest, ThePrintListsEveryEntityOrSaysThereIsNone) {
    crfplocali* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    // The row is added after the screen opened, so finding it in the report shows that printing
    // reads the table again.
    exec("INSERT INTO crcodcusto (ccodcustod, cnomcustod, cstatcusto, ccuencondb, ccuenconcr, ctipasient) VALUES"
         " ('0002', 'Bóveda Norte', 'I', '', '', 'AJU')");
    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crrelocali"}));
    const QString text = reports.texts[0];
    EXPECT_TRUE(text.contains("0001 Banco Central X 1-101-01-01 1-101-00-00 CRE")) << text.toStdString();
    EXPECT_TRUE(text.contains("0002 Bóveda Norte I AJU")) << text.toStdString();
    EXPECT_TRUE(text.contains("Localidades de Custodia")) << text.toStdString();

    exec("DELETE FROM crcodcusto");
    dialogs.clear();
    press(s->grp(), G::Print);
    // The count is still the one from the first print, so the second attempt produced no report.
    EXPECT_EQ(reports.layouts.size(), 1) << "no dialog for an empty table";
    EXPECT_EQ(dialogs.last().text,
              "Alguno de los Datos para generar el reporte son \nincorrectos o no hay Información, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
}

// TEST_P only defines test patterns, which GoogleTest runs once the suite is instantiated. The
// class named here must be the one used by the tests above.
VELNOR_DB_TEST_SUITE(CrfplocaliTest);

}  // namespace
