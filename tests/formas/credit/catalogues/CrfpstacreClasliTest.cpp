// The two code catalogues of three characters: credit statuses (crstatcred, the four-table
// delete chain, the exclusion option) and credit-line groups (crclasilin, the duplicate
// check by the kind of process, the credit-line delete check).
#include "formas/credit/CreditFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/catalogues/crfpclasli.h"
#include "formas/credit/catalogues/crfpstacre.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// Runs two small catalogues through a full round of use: create, modify, search, print and delete,
// reading the table after each change. In both, a refused save leaves the new row open, so the
// refusal cases type over the same row instead of starting again. The two differ in what guards
// them: the statuses have a mark with a default and four tables that can block a delete, while the
// groups keep the kind of process in prp_tipoproceso, and their duplicate check depends on it.
class CrfpstacreTest : public CreditScreenTest {
protected:
    crfpstacre* open() { return openFromMenu<crfpstacre>("crfpstacre"); }
};

TEST_P(CrfpstacreTest, ANewUserCreatesModifiesFindsPrintsAndDeletes) {
    exec("INSERT INTO crstatcred (cstatuscre, cdetastatu, cexclucart) VALUES ('001', 'Al día', 'N'), ('002', 'Cobro', '')");
    crfpstacre* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = s->findChild<txttexcarc*>("txtcstatuscre");
    auto* description = s->findChild<txttexcarc*>("txtcdetastatu");
    auto* excluded = s->findChild<optiongroupqx*>("optcexclucart");
    // Option 2 is No and option 1 is Yes. The stored "N" of status 001 gives 2, and the empty mark
    // of 002 reached by Next gives 2 as well.
    EXPECT_EQ(excluded->value(), 2);
    press(s->grp(), G::Next);
    EXPECT_EQ(excluded->value(), 2) << "an empty mark shows No";

    press(s->grp(), G::New);
    // The default for a new status is the opposite of what an empty stored mark shows. A status
    // saved without touching the option is therefore written with "S".
    EXPECT_EQ(excluded->value(), 1) << "a new status excludes";
    struct Case {
        const char* code;
        const char* description;
        const char* message;
    } refusals[] = {
        {"", "Castigado", "El código del estatus está vacio"},
        {"0", "Castigado", "El código del estatus está vacio"},
        {"7", "   ", "La descripción del estatus está vacia"},
    };
    // There is no Cancel between the cases: a refused save stays on the new row, and each case
    // types over the values of the one before.
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.message);
        type(code, c.code);
        type(description, c.description);
        dialogs.clear();
        press(s->grp(), G::Save);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, "Falta Información");
    }
    type(code, "7");
    EXPECT_EQ(code->text(), "007");
    // The leading blank is deliberate. A description of blanks alone is refused as empty, but one
    // with text is stored with its blanks untouched.
    type(description, " Castigado");
    saveScreenshot(s, "crfpstacre");
    press(s->grp(), G::Save);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
    EXPECT_EQ(rowsOf("SELECT cstatuscre, cdetastatu, cexclucart FROM crstatcred WHERE cstatuscre = '007'"),
              QStringList({"007| Castigado|S"})) << "the description as typed";

    press(s->grp(), G::Modify);
    EXPECT_FALSE(code->isEnabled());
    // Picks No, so the mark goes from the default "S" to "N". The printed listing further down
    // shows this new value.
    QTest::mouseClick(excluded->option(2), Qt::LeftButton);
    press(s->grp(), G::Save);
    EXPECT_EQ(rowsOf("SELECT cexclucart FROM crstatcred WHERE cstatuscre = '007'"), QStringList({"N"}));

    ModalScript script;
    SearchSeen seen;
    // Set up before the press, because the search window is answered while the press is still
    // running. Index 0 takes the first row, status 001.
    pickInSearch(script, seen, 0);
    press(s->grp(), G::Search);
    EXPECT_EQ(seen.title, "Buscar Status de Crédito");
    EXPECT_EQ(seen.headers.mid(0, 2), QStringList({"Código del Status", "Descripción"}));
    EXPECT_EQ(code->text(), "001");

    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crrestacre"}));
    EXPECT_TRUE(reports.texts[0].contains("007 Castigado N")) << reports.texts[0].toStdString();

    deleteShown(s->grp());
    // The status deleted is the one the search brought to the screen, 001, not the one last
    // modified.
    EXPECT_EQ(rowsOf("SELECT cstatuscre FROM crstatcred ORDER BY 1"), QStringList({"002", "007"}));
}

TEST_P(CrfpstacreTest, DeleteChainOfFourTables) {
    const QString restore = "INSERT INTO crstatcred (cstatuscre, cdetastatu) VALUES ('009', 'Judicial')";
    exec(restore);
    // Each entry pairs a table with the insert that makes it refer to status 009. A status in use
    // in any of the four must be refused, so a table added to the check in the screen needs an
    // entry here too.
    expectDeleteChain(
        "crfpstacre",
        {{"crhsolicre", "INSERT INTO crhsolicre (cnumsolici, cstatuscre) VALUES ('S1', '009')"},
         {"crhprestam",
          "INSERT INTO crhprestam (cnumoperac, dpercierre, cstatuscre) VALUES ('OP1', '2024-01-31 00:00:00', '009')"},
         {"crprestamo", "INSERT INTO crprestamo (cnumoperac, cstatuscre) VALUES ('OP1', '009')"},
         {"crsolicred", "INSERT INTO crsolicred (cnumsolici, cstatuscre) VALUES ('S1', '009')"}},
        {"No se puede borrar el registro", "Error", true}, "SELECT COUNT(*) FROM crstatcred", restore);
}

TEST_P(CrfpstacreTest, EmptyListRefusesToPrint) {
    crfpstacre* s = open();
    ASSERT_TRUE(s);
    // No status was inserted, so the listing has no rows and the print must end in a message.
    press(s->grp(), G::Print);
    EXPECT_EQ(dialogs.last().text, "Alguno de los Datos para generar el reporte son incorrectos, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
}

VELNOR_DB_TEST_SUITE(CrfpstacreTest);

// The tests follow prp_tipoproceso through its values: "C" after opening and after a successful
// save, "I" during New, "M" during Modify and "B" after a delete. The save looks for duplicates
// according to this value, so a change in when it is set also changes which saves are refused.
class CrfpclasliTest : public CreditScreenTest {
protected:
    crfpclasli* open() { return openFromMenu<crfpclasli>("crfpclasli"); }
};

TEST_P(CrfpclasliTest, ANewUserCreatesModifiesFindsPrintsAndDeletes) {
    exec("INSERT INTO crclasilin (ccodiclasi, cdetaclasi) VALUES ('001', 'Consumo')");
    crfpclasli* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(s->grp()->objectName(), "cmgmantenimie1");
    auto* code = s->findChild<txttexcarc*>("txtccodiclasi");
    auto* description = s->findChild<txttexcarc*>("txtcdetaclasi");
    EXPECT_EQ(s->prp_tipoproceso, "C");

    press(s->grp(), G::New);
    EXPECT_EQ(s->prp_tipoproceso, "I");
    // The first and last cases are the same on purpose. Code "1" is filled to "001", which exists.
    // Finding it again after three refusals shows that none of them switched the duplicate check
    // off.
    struct Case {
        const char* code;
        const char* description;
        const char* message;
        const char* title;
    } refusals[] = {
        {"1", "Vivienda", "Ya existe un Grupo de Líneas con ese código", "Mensaje del sistema"},
        {"0", "Vivienda", "El código del Grupo de Líneas está vacio", "Falta Información"},
        {"5", " ", "La descripción del Grupo de Líneas está vacia", "Falta Información"},
        // A refused save keeps the kind of process: the duplicate is still found.
        {"1", "Vivienda", "Ya existe un Grupo de Líneas con ese código", "Mensaje del sistema"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.message);
        type(code, c.code);
        type(description, c.description);
        dialogs.clear();
        press(s->grp(), G::Save);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, c.title);
        // If a refused save put back "C", the next attempt would no longer count as a new row and
        // its duplicate check could be passed over.
        EXPECT_EQ(s->prp_tipoproceso, "I");
    }
    type(code, "5");
    EXPECT_EQ(code->text(), "005");
    saveScreenshot(s, "crfpclasli");
    type(description, "Vivienda");
    press(s->grp(), G::Save);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
    EXPECT_EQ(s->prp_tipoproceso, "C");

    // Modifying a group's description is allowed; its code stays locked.
    press(s->grp(), G::First);
    press(s->grp(), G::Modify);
    EXPECT_EQ(s->prp_tipoproceso, "M");
    EXPECT_FALSE(code->isEnabled());
    type(description, "Consumo personal");
    // Code 001 is in the table, yet this save must succeed: with the kind at "M" the row found is
    // the one being modified, not a duplicate.
    press(s->grp(), G::Save);
    EXPECT_EQ(rowsOf("SELECT ccodiclasi, cdetaclasi FROM crclasilin ORDER BY 1"),
              QStringList({"001|Consumo personal", "005|Vivienda"}));

    ModalScript script;
    SearchSeen seen;
    // Index 1 takes the second of the two groups, 005, so a search that merely returned the first
    // row would be noticed.
    pickInSearch(script, seen, 1);
    press(s->grp(), G::Search);
    EXPECT_EQ(seen.title, "Buscar Grupos de Línea");
    EXPECT_EQ(seen.headers.mid(0, 2), QStringList({"Código de Grupo de Línea", "Descripción"}));
    EXPECT_EQ(code->text(), "005");

    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crreclasli"}));
    EXPECT_TRUE(reports.texts[0].contains("005 Vivienda")) << reports.texts[0].toStdString();

    deleteShown(s->grp());
    // The value stays at "B" once the delete is done; unlike a save, it does not go back to "C".
    EXPECT_EQ(s->prp_tipoproceso, "B");
    EXPECT_EQ(rowsOf("SELECT ccodiclasi FROM crclasilin"), QStringList({"001"}));
}

// A failed duplicate look-up shows the server's text and stops the save.
TEST_P(CrfpclasliTest, AFailedDuplicateLookupStopsTheSave) {
    crfpclasli* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    press(s->grp(), G::New);
    type(s->findChild<QWidget*>("txtccodiclasi"), "3");
    type(s->findChild<QWidget*>("txtcdetaclasi"), "Crédito rápido");
    // Renamed only after the screen is open and filled in, so that the save's own look-up is the
    // first thing to fail.
    exec("ALTER TABLE crclasilin RENAME TO zz_crclasilin");
    dialogs.clear();
    press(s->grp(), G::Save);
    // Exactly one dialog: the failure must not be followed by the duplicate message or by a second
    // error from an insert.
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    // The screen stays in New, so what the user typed is not lost.
    EXPECT_EQ(s->grp()->mode(), G::Mode::New);
    // The name is restored so that the table can be read; finding it empty proves that no row was
    // written.
    exec("ALTER TABLE zz_crclasilin RENAME TO crclasilin");
    EXPECT_TRUE(rowsOf("SELECT ccodiclasi FROM crclasilin").isEmpty());
}

TEST_P(CrfpclasliTest, DeleteRefusedWhileACreditLineBelongsToTheGroup) {
    const QString restore = "INSERT INTO crclasilin (ccodiclasi, cdetaclasi) VALUES ('002', 'Vehículos')";
    exec(restore);
    // The line break and the blanks that start the second line are part of the expected text, so
    // they must match the screen's message exactly.
    const QString refusal = "No se puede borrar el registro ya que se está utilizando\n"
                            "       en los parámetros de líneas de crédito";
    expectDeleteChain("crfpclasli", {{"crcodlinea", "INSERT INTO crcodlinea (ccodigolin, ccodiclasi) VALUES ('L1', '002')"}},
                      {refusal, "Mensaje del sistema", false}, "SELECT COUNT(*) FROM crclasilin", restore);
    // From here the look-up of credit lines fails instead of finding none, and the delete must
    // still be refused.
    exec("ALTER TABLE crcodlinea RENAME TO zz_crcodlinea");
    crfpclasli* s = open();
    ASSERT_TRUE(s);
    dialogs.clear();
    deleteShown(s->grp());
    EXPECT_EQ(dialogs.titles().last(), "Mensaje de error") << "a failed look-up refuses with the failure alone";
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crclasilin"), QStringList({"1"}));
}

VELNOR_DB_TEST_SUITE(CrfpclasliTest);

}  // namespace
