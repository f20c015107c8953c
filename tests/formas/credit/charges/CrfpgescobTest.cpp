// The collection actions screen crfpgescob: the null action, a new action typed with the
// keyboard, the save rules on new and changed actions (the number of pending instalments
// under both values of cgestixlin, the one action that keeps loans), the one that handles
// statuses, the shared colour, the template buttons, the "Actualiza:" buttons, the
// delete refused while loans or credit lines name the action, the delete of the action's
// charges and ranges in its transaction, and the listing rendered to PDF.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/CollectionColours.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/catalogues/CreditCatalogue.h"
#include "formas/credit/charges/crfpgescob.h"
#include "formas/credit/charges/frmtraspasa.h"

#include "clases/forms/InstalmentRangesForm.h"
#include "clases/forms/TemplatePicker.h"

#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

using namespace credittest;
using G = MaintenanceGroup;

const QDate kWorkingDay(2024, 4, 10);

class CrfpgescobTest : public CreditScreenTest {
protected:
    crfpgescob* open() {
        crfpgescob* s = openFromMenu<crfpgescob>("crfpgescob");
        globalsForUpdate().vpbdfechahoy = kWorkingDay;
        return s;
    }
    void addAction(const QString& code, int pending, const QString& extra = {}, const QString& values = {}) {
        exec(QString("INSERT INTO crcodgesti (ccodigoges, cdetagesti, nnumcuoatr, ccolorgest%1) VALUES (?, ?, ?, '2'%2)")
                 .arg(extra.isEmpty() ? QString() : ", " + extra, values.isEmpty() ? QString() : ", " + values),
             {code, "Gestión " + code, pending});
    }
    template <class T = QWidget>
    static T* child(QWidget* s, const QString& name) {
        T* w = s->findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    static void tick(QWidget* s, const char* box) { QTest::mouseClick(child<checkboxqx>(s, box), Qt::LeftButton); }
    QStringList action(const QString& code, const QString& columns) {
        return rowsOf(QString("SELECT %1 FROM crcodgesti WHERE ccodigoges = ?").arg(columns), {code});
    }
    // Opens the screen on `code` (found through the group) and presses modify.
    crfpgescob* modify(const QString& code) {
        crfpgescob* s = open();
        if (!s) return nullptr;
        s->grp()->met_actbusqueda({code});
        press(s->grp(), G::Modify);
        return s;
    }
    void setPending(crfpgescob* s, int n) { child<QSpinBox>(s, "spnnnumcuoatr")->setValue(n); }
};

// The null action: an empty code left becomes "0000", with its message, no colour and the
// colour button locked while the edit lasts; it is saved like any other.
TEST_P(CrfpgescobTest, NullActionWithTheKeyboard) {
    crfpgescob* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(s->windowTitle(), "Gestiones de Cobro de Credito");
    press(s->grp(), G::New);
    auto* code = child<txttexcarc>(s, "txtccodigoges");
    ASSERT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(s->colour()->code(), "1");
    EXPECT_TRUE(s->colour()->button()->isEnabled());
    EXPECT_EQ(child<QSpinBox>(s, "spnnnumcuoatr")->value(), 1);
    EXPECT_FALSE(child<QWidget>(s, "cmdcargos")->isEnabled());
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(code->text(), "0000");
    EXPECT_EQ(dialogs.last().text, "Este código solo se utiliza para la gestión nula");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    EXPECT_EQ(s->colour()->code(), "0");
    EXPECT_FALSE(s->colour()->button()->isEnabled());
    code->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    typeOnFocus("7");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(code->text(), "0007");
    EXPECT_EQ(s->colour()->code(), "0") << "the colour stays until the edit ends";
    EXPECT_FALSE(s->colour()->button()->isEnabled());
    code->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    code->clear();
    pressOnFocus(Qt::Key_Tab);
    typeOnFocus("Sin gestion");
    saveScreenshot(s, "crfpgescob");
    press(s->grp(), G::Save);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(action("0000", "cdetagesti, nnumcuoatr, ccolorgest, cdocumemit, cmantieneg"),
              QStringList({"Sin gestion|1|0|N|N"}));
    Cursor dates;
    conn().exec("SELECT dfechacrea, dfechamodi FROM crcodgesti", {}, &dates);
    EXPECT_EQ(dates.value(0, 0).toDateTime(), QDateTime(kWorkingDay, QTime(0, 0)));
    EXPECT_EQ(dates.value(0, 1).toDate(), kWorkingDay);
}

// The save rules run in turn, each showing its message.
TEST_P(CrfpgescobTest, SaveRules) {
    addAction("0001", 1, "cmantieneg", "'S'");
    addAction("0002", 2);
    crfpgescob* s = open();
    ASSERT_TRUE(s);
    // A new action without a description and with a taken code, and the number of
    // another: three messages, nothing saved.
    press(s->grp(), G::New);
    child<txttexcarc>(s, "txtccodigoges")->setText("0002");
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.texts(), QStringList({"Debe ingresar el código antes de salvar", "El código se encuentra repetido",
                                            "No se puede repetir gestiones con el mismo numero de cuotas pendientes"}));
    EXPECT_EQ(s->grp()->mode(), G::Mode::New);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // The number taken by a new action and by a change alike, the action itself excluded.
    child<txttexcarc>(s, "txtccodigoges")->setText("0003");
    child<txttexcarc>(s, "txtcdetagesti")->setText("Cobro judicial");
    setPending(s, 2);
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.texts(), QStringList({"No se puede repetir gestiones con el mismo numero de cuotas pendientes"}));
    setPending(s, 3);
    press(s->grp(), G::Save);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    press(s->grp(), G::Modify);
    setPending(s, 1);
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.texts(), QStringList({"No se puede repetir gestiones con el mismo numero de cuotas pendientes"}));
    setPending(s, 3);
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << "its own number";
    // Actions by credit line may share it.
    exec("UPDATE crparametr SET cgestixlin = 'S'");
    press(s->grp(), G::Modify);
    setPending(s, 1);
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(action("0003", "nnumcuoatr"), QStringList({"1"}));
    // The parameter unreadable: refused with the server's error.
    exec("ALTER TABLE crparametr RENAME TO zz_crparametr");
    press(s->grp(), G::Modify);
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Modify);
    EXPECT_TRUE(dialogs.last().text.startsWith("No fue posible consultar la base de datos.")) << dialogs.last().text.toStdString();
    exec("ALTER TABLE zz_crparametr RENAME TO crparametr");
    // One action keeps loans under it: the one that does saves, another is refused.
    tick(s, "chkcmantieneg");
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.last().text, "Existen otras Gestiones de Cobro que también Mantienen la Gestión de Cobro");
    EXPECT_EQ(dialogs.last().title, "Validar la Gestión de Cobro");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    press(s->grp(), G::Cancel);
    s->grp()->met_actbusqueda({"0001"});
    press(s->grp(), G::Modify);
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
}

// "Maneja estatus:" is refused at once on a second action; cleared and ticked again on
// the one that has it, it stays. A colour another action has is warned about and kept.
TEST_P(CrfpgescobTest, StatusesAndColour) {
    addAction("0001", 1, "cmanestatu", "'S'");
    addAction("0002", 2);
    exec("UPDATE crcodgesti SET ccolorgest = '3' WHERE ccodigoges = '0001'");
    crfpgescob* s = modify("0001");
    ASSERT_TRUE(s);
    tick(s, "chkcmanestatu");
    tick(s, "chkcmanestatu");
    EXPECT_TRUE(child<checkboxqx>(s, "chkcmanestatu")->isChecked());
    EXPECT_TRUE(dialogs.empty());
    press(s->grp(), G::Cancel);
    s->grp()->met_actbusqueda({"0002"});
    press(s->grp(), G::Modify);
    tick(s, "chkcmanestatu");
    EXPECT_FALSE(child<checkboxqx>(s, "chkcmanestatu")->isChecked());
    EXPECT_EQ(dialogs.last().text, "Ya existe una gestión que maneja estatus");
    // Its own colour says nothing; one of another action warns and stays.
    QTest::mouseClick(s->colour()->button(), Qt::LeftButton);
    EXPECT_TRUE(s->colour()->options()->isVisible());
    dialogs.clear();
    QTest::mouseClick(s->colour()->options()->option(2), Qt::LeftButton);
    EXPECT_TRUE(dialogs.empty());
    exec("UPDATE crcodgesti SET ccolorgest = '5' WHERE ccodigoges = '0001'");
    QTest::mouseClick(s->colour()->options()->option(5), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "La gestión: 0001 ya tiene asignado ese color");
    QTest::mouseClick(s->colour()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(s->colour()->options()->isVisible());
    press(s->grp(), G::Save);
    EXPECT_EQ(action("0002", "ccolorgest"), QStringList({"5"}));
    EXPECT_EQ(s->colour()->swatch()->palette().color(QPalette::Window), QColor(223, 0, 223));
}

// The template buttons: open while documents are emitted, and on modify only where no
// path is stored; they choose DOT files of the installation's folder and store the full
// path; a file outside the folder is refused and the box kept; clearing "La gestión emite
// documento:" empties the four paths.
TEST_P(CrfpgescobTest, TemplateButtons) {
    QTemporaryDir folder, elsewhere;
    ASSERT_TRUE(folder.isValid() && elsewhere.isValid());
    const QString root = QFileInfo(folder.path()).canonicalFilePath();
    for (const QString& file : {root + "/aviso.dot", root + "/cobro.dot", elsewhere.path() + "/ajena.dot"}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    exec("UPDATE gecompania SET crutaplant = ?", {root});
    addAction("0001", 1, "cdocumemit, crutadoc01", "'S', 'aviso'");
    exec("UPDATE crcodgesti SET crutadoc01 = ?", {root + "/aviso.dot"});
    crfpgescob* s = modify("0001");
    ASSERT_TRUE(s);
    EXPECT_FALSE(child<QWidget>(s, "cmdruta01")->isEnabled());
    EXPECT_TRUE(child<QWidget>(s, "cmdruta02")->isEnabled());
    EXPECT_FALSE(child<QWidget>(s, "txtcrutadoc02")->isEnabled());
    EXPECT_EQ(child<QWidget>(s, "cmdruta02")->toolTip(), "Busca plantillas");
    dialogs.answerFile(root + "/cobro.dot");
    QTest::mouseClick(child<QWidget>(s, "cmdruta02"), Qt::LeftButton);
    ASSERT_EQ(dialogs.fileRequests().size(), size_t(1));
    EXPECT_EQ(dialogs.fileRequests()[0].start, root);
    EXPECT_TRUE(dialogs.fileRequests()[0].filter.contains("*.dot"));
    EXPECT_EQ(dialogs.fileRequests()[0].labels.prompt, "Ruta del Documento:");
    EXPECT_EQ(child<txttexcarc>(s, "txtcrutadoc02")->text(), root + "/cobro.dot");
    dialogs.answerFile(elsewhere.path() + "/ajena.dot");
    QTest::mouseClick(child<QWidget>(s, "cmdruta03"), Qt::LeftButton);   // outside the folder
    EXPECT_EQ(dialogs.last().text, TemplatePicker::outsideMessage(root));
    EXPECT_EQ(child<txttexcarc>(s, "txtcrutadoc03")->text(), "");
    QTest::mouseClick(child<QWidget>(s, "cmdruta02"), Qt::LeftButton);   // cancelled
    EXPECT_EQ(child<txttexcarc>(s, "txtcrutadoc02")->text(), "");
    dialogs.answerFile(root + "/cobro.dot");
    QTest::mouseClick(child<QWidget>(s, "cmdruta04"), Qt::LeftButton);
    press(s->grp(), G::Save);
    EXPECT_EQ(action("0001", "crutadoc01, crutadoc02, crutadoc04"),
              QStringList({root + "/aviso.dot||" + root + "/cobro.dot"}));
    press(s->grp(), G::Modify);
    tick(s, "chkcdocumemit");
    for (const char* n : {"01", "02", "03", "04"}) {
        EXPECT_EQ(child<txttexcarc>(s, QString("txtcrutadoc") + n)->text(), "") << n;
        EXPECT_FALSE(child<QWidget>(s, QString("cmdruta") + n)->isEnabled()) << n;
    }
    tick(s, "chkcdocumemit");
    EXPECT_TRUE(child<QWidget>(s, "cmdruta01")->isEnabled());
}

// "Actualiza:" only in modify, each button only with its box ticked on the screen.
TEST_P(CrfpgescobTest, UpdateButtons) {
    addAction("0001", 1);
    crfpgescob* s = open();
    ASSERT_TRUE(s);
    EXPECT_FALSE(child<QWidget>(s, "cmdcargos")->isEnabled());
    press(s->grp(), G::Modify);
    ASSERT_TRUE(child<QWidget>(s, "cmdcargos")->isEnabled());
    QTest::mouseClick(child<QWidget>(s, "cmdcargos"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "Esta gestión debe tener marcada la opción de 'Tiene cargos' para poderla actualizar");
    QTest::mouseClick(child<QWidget>(s, "cmdacciones"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text,
              "Esta gestión debe tener marcada la opción de Utiliza distribución de cuotas para poderla actualizar");
    EXPECT_FALSE(s->chargesForm()->isVisible());
    EXPECT_FALSE(s->rangesForm()->isVisible());
    // Clearing "Tiene cargos:" and saving leaves the assigned charges.
    exec("INSERT INTO crcargesco (ccodigoges, ccodigocar) VALUES ('0001', '0009')");
    press(s->grp(), G::Save);
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crcargesco").value(0), "1");
}

// The delete is refused while a loan or a credit line names the action, and after a
// failed look-up.
TEST_P(CrfpgescobTest, DeleteRefusedWhileNamed) {
    addAction("0001", 1);
    expectDeleteChain("crfpgescob",
                      {{"crprestamo", "INSERT INTO crprestamo (cnumoperac, ccodigoges) VALUES ('OP1', '0001')"},
                       {"crgestxlin", "INSERT INTO crgestxlin (ccodigolin, ccodigoges) VALUES ('0000000001', '0001')"}},
                      {credit::kCannotDelete, credit::kSystemTitle, true},
                      "SELECT COUNT(*) FROM crcodgesti WHERE ccodigoges = '0001'",
                      "INSERT INTO crcodgesti (ccodigoges, cdetagesti) VALUES ('0001', 'Gestión')");
}

// The action's charges and ranges go with it in one transaction; a failure leaves every
// row and is told once the transaction has ended.
TEST_P(CrfpgescobTest, DeleteTakesTheDetails) {
    WatchingDialogs watching;
    DialogsInstaller installedHere(watching);
    for (const char* code : {"0001", "0002"}) {
        addAction(code, QString(code).toInt());
        exec("INSERT INTO crcargesco (ccodigoges, ccodigocar) VALUES (?, '0005')", {code});
        exec("INSERT INTO cracciones (ccodigoges, cnumerador, nmontoinic, nmontofina, icuotadivi) VALUES (?, '1', 1, 100, 2)",
             {code});
    }
    crfpgescob* s = open();
    ASSERT_TRUE(s);
    exec("ALTER TABLE cracciones RENAME TO zz_cracciones");
    const QString before = testdb::snapshot(conn());
    watching.answer(Dialogs::Ok);
    press(s->grp(), G::Delete);
    EXPECT_EQ(watching.last().text, "Inconsistencia en la instrucción SQL");
    EXPECT_EQ(watching.openTransaction.last(), false);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    exec("ALTER TABLE zz_cracciones RENAME TO cracciones");
    watching.clear();
    watching.openTransaction.clear();
    watching.answer(Dialogs::Ok);
    press(s->grp(), G::Delete);
    EXPECT_EQ(watching.last().text, "Se borraron los cargos para esta gestión");
    EXPECT_EQ(watching.openTransaction.last(), false);
    EXPECT_EQ(rowsOf("SELECT ccodigoges FROM crcodgesti"), QStringList({"0002"}));
    EXPECT_EQ(rowsOf("SELECT ccodigoges FROM crcargesco"), QStringList({"0002"}));
    EXPECT_EQ(rowsOf("SELECT ccodigoges FROM cracciones"), QStringList({"0002"})) << "a later 0001 starts with none";
}

// The listing crremgesco through the report object, with "NUCLEO DE COBROS" in its title.
TEST_P(CrfpgescobTest, Listing) {
    crfpgescob* s = open();
    ASSERT_TRUE(s);
    press(s->grp(), G::Print);
    EXPECT_EQ(dialogs.last().text, "No se procesaron datos para la consulta");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    addAction("0002", 2, "cmantieneg, crutadoc01", "'S', '/p/aviso.dot'");
    addAction("0001", 1);
    s->grp()->met_actbusqueda({});
    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crremgesco"}));
    const QString text = reports.texts.back();
    EXPECT_TRUE(text.contains("NUCLEO DE COBROS")) << text.toStdString();
    EXPECT_TRUE(text.contains("0001 Gestión 0001 N 1 N N N N")) << text.toStdString();
    EXPECT_TRUE(text.contains("0002 Gestión 0002 S 2")) << text.toStdString();
    EXPECT_TRUE(text.contains("/p/aviso.dot")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total de gestiones: 2")) << text.toStdString();

    const SearchSeen seen = search(s->grp(), 1);
    EXPECT_EQ(seen.title, "Busqueda de Gestiones de Cobro de Credito");
    EXPECT_EQ(seen.headers, QStringList({"Código", "Descripción"}));
    EXPECT_EQ(seen.widths, QList<int>({150, 345}));
    EXPECT_EQ(child<txttexcarc>(s, "txtccodigoges")->text(), "0002");
}

VELNOR_DB_TEST_SUITE(CrfpgescobTest);

}  // namespace
