// Sources of funds: the monthly sub-form (show, update, accept, exit, initialise), the
// acceptance a save needs, the insert and update column sets, the balances, the
// exclusive validation boxes, the audit line of the accept, the delete refused while a
// credit line names the source, and the group's own listing as print.
#include "formas/credit/CreditFixture.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/catalogues/crfpfuerec.h"
#include "formas/credit/catalogues/frmAsigmon.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

const QDate kWorkingDay(2024, 3, 15);

class CrfpfuerecTest : public CreditScreenTest {
protected:
    crfpfuerec* open() {
        crfpfuerec* s = openFromMenu<crfpfuerec>("crfpfuerec");
        // The launcher takes the working date from the server; the tests fix it.
        globalsForUpdate().vpbdfechahoy = kWorkingDay;
        return s;
    }
    void addSource(const QString& code, const QString& january, const QString& usedJanuary) {
        exec("INSERT INTO crfuenrecu (ccodifuent, cdetafuent, cdondevali, dfechacrea, nmontome01, nsaldome01, cvalgensol,"
             " cvalaprsol) VALUES (?, ?, 'A', ?, ?, ?, 'N', 'S')",
             {code, "Fuente " + code, QDateTime(QDate(2020, 1, 2), QTime(8, 30)), Decimal::fromString(january),
              Decimal::fromString(usedJanuary)});
    }
    static QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }
    // "Actualización", then each month's assigned amount typed (empty: left as is), then
    // the accept button.
    void update(crfpfuerec* s, const QStringList& amounts) {
        QTest::mouseClick(button(s, "cmdactualiza"), Qt::LeftButton);
        frmAsigmon* m = s->months();
        ASSERT_TRUE(m->isVisible());
        activate(m);
        for (int i = 0; i < amounts.size(); ++i)
            if (!amounts[i].isEmpty()) type(m->assignedBox(i + 1), amounts[i]);
        QTest::mouseClick(button(m, "cmdaceptar"), Qt::LeftButton);
    }
    QString amounts(const QString& prefix, const QString& code) {
        QStringList cols;
        for (int m = 1; m <= 12; ++m) cols << prefix + QString("%1").arg(m, 2, 10, QChar('0'));
        return rowsOf(QString("SELECT %1 FROM crfuenrecu WHERE ccodifuent = ?").arg(cols.join(", ")), {code}).value(0);
    }
};

TEST_P(CrfpfuerecTest, NewSourceNeedsAcceptedAmounts) {
    crfpfuerec* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = s->findChild<txttexcarc*>("txtccodifuent");
    EXPECT_TRUE(button(s, "cmdconsulta")->isEnabled());
    EXPECT_FALSE(button(s, "cmdactualiza")->isEnabled());
    press(s->grp(), G::New);
    EXPECT_FALSE(button(s, "cmdconsulta")->isEnabled());
    EXPECT_FALSE(s->findChild<checkboxqx*>("chkcvalgensol")->isChecked());
    EXPECT_TRUE(s->findChild<checkboxqx*>("chkcvalaprsol")->isChecked());
    // No code yet: leaving the box for the button makes it "000", which the sub-form refuses.
    EXPECT_EQ(QApplication::focusWidget(), code);
    QTest::mouseClick(button(s, "cmdactualiza"), Qt::LeftButton);
    EXPECT_EQ(code->text(), "000");
    EXPECT_EQ(dialogs.last().text, "Debe ingresar el código primero");
    EXPECT_FALSE(s->months()->isVisible());

    type(code, "5");
    type(s->findChild<QWidget*>("txtcdetafuent"), "  Fondo propio ");
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.last().text, "Debe actualizar primero los montos");

    // The update: the main form waits; a negative amount is refused; a balance follows
    // each amount accepted.
    QTest::mouseClick(button(s, "cmdactualiza"), Qt::LeftButton);
    frmAsigmon* m = s->months();
    ASSERT_TRUE(m->isVisible());
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(m->windowTitle(), "Actualización del presupuesto de los meses");
    EXPECT_TRUE(m->findChild<QWidget*>("optasigna")->isVisible());
    EXPECT_FALSE(m->findChild<QWidget*>("txtnsaldome01")->isEnabled());
    activate(m);
    type(m->assignedBox(1), "-5");
    EXPECT_EQ(dialogs.last().text, "No es posible presupuestar valores negativos!!!");
    type(m->assignedBox(1), "1000");
    type(m->assignedBox(3), "250.5");
    EXPECT_EQ(m->balance(1), Decimal(1000));
    saveScreenshot(m, "frmAsigmon");
    globalsForUpdate().vpbcvaloan = "de otra pantalla";
    globalsForUpdate().vpbcvaloac = "de otra pantalla";
    QTest::mouseClick(button(m, "cmdaceptar"), Qt::LeftButton);
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(s->vpbc_campos());
    // The audit line of the accept carries this source's code and amounts.
    EXPECT_EQ(rowsOf("SELECT cvaloranter, cdetallesi FROM gebitacora WHERE caccioneje = '17'"),
              QStringList({"005|005: 1000.00, 0.00, 250.50, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00"}));

    saveScreenshot(s, "crfpfuerec");
    press(s->grp(), G::Save);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
    EXPECT_EQ(rowsOf("SELECT ccodifuent, cdetafuent, cdondevali, cvalgensol, cvalaprsol FROM crfuenrecu"),
              QStringList({"005|Fondo propio|A|N|S"}));
    EXPECT_EQ(amounts("nmontome", "005"), "1000.00|0.00|250.50|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(amounts("nsaldome", "005"), "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    Cursor stamps;
    conn().exec("SELECT dfechacrea, dfechamodi FROM crfuenrecu", {}, &stamps);
    EXPECT_EQ(stamps.value(0, 0).toDateTime().date(), kWorkingDay);
    EXPECT_EQ(stamps.value(0, 1).toDateTime().date(), kWorkingDay);
}

// An update writes the assigned amounts, the flags and the modification stamp, and leaves
// the used amounts and the creation stamp as they were.
TEST_P(CrfpfuerecTest, UpdateLeavesUsedAmountsAndCreation) {
    addSource("001", "1000", "200");
    crfpfuerec* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    frmAsigmon* m = s->months();
    // "Consulta" shows the three columns, none editable and no accept.
    QTest::mouseClick(button(s, "cmdconsulta"), Qt::LeftButton);
    ASSERT_TRUE(m->isVisible());
    EXPECT_EQ(m->windowTitle(), "Consulta de saldos de los meses");
    EXPECT_FALSE(m->assignedBox(1)->isEnabled());
    EXPECT_FALSE(button(m, "cmdaceptar")->isEnabled());
    EXPECT_FALSE(button(m, "cmdinicializa")->isEnabled());
    EXPECT_FALSE(m->findChild<QWidget*>("optasigna")->isVisible());
    EXPECT_EQ(m->balance(1), Decimal(800));
    QTest::mouseClick(button(m, "cmdsalir"), Qt::LeftButton);
    EXPECT_TRUE(s->isEnabled());

    press(s->grp(), G::Modify);
    EXPECT_FALSE(s->findChild<QWidget*>("txtccodifuent")->isEnabled()) << "the code is locked";
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.last().text, "Debe actualizar primero los montos") << "a fresh acceptance after modify";
    update(s, {"1500", "", "", "", "", "", "", "", "", "", "", "0"});
    EXPECT_EQ(m->balance(1), Decimal(1300));
    EXPECT_EQ(m->balance(12), Decimal(0));
    // The two validation boxes exclude each other; neither refuses the save.
    auto* generation = s->findChild<checkboxqx*>("chkcvalgensol");
    auto* approval = s->findChild<checkboxqx*>("chkcvalaprsol");
    generation->setFocus();
    QTest::keyClick(generation, Qt::Key_Space);
    EXPECT_FALSE(approval->isChecked());
    QTest::keyClick(generation, Qt::Key_Space);
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.last().text, "La fuente de recursos debe de validarse en alguno de los dos procesos");
    QTest::keyClick(generation, Qt::Key_Space);
    press(s->grp(), G::Save);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
    EXPECT_EQ(amounts("nmontome", "001"), "1500.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(amounts("nsaldome", "001"), "200.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(rowsOf("SELECT cvalgensol, cvalaprsol FROM crfuenrecu"), QStringList({"S|N"}));
    Cursor stamps;
    conn().exec("SELECT dfechacrea, dfechamodi FROM crfuenrecu", {}, &stamps);
    EXPECT_EQ(stamps.value(0, 0).toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(8, 30)));
    EXPECT_EQ(stamps.value(0, 1).toDateTime().date(), kWorkingDay);

    // "Inicializar montos" zeroes every box once the user says yes; the save writes zero
    // assigned amounts and keeps the used ones.
    press(s->grp(), G::Modify);
    QTest::mouseClick(button(s, "cmdactualiza"), Qt::LeftButton);
    dialogs.answer(Dialogs::No);
    QTest::mouseClick(button(m, "cmdinicializa"), Qt::LeftButton);
    EXPECT_EQ(m->assigned(1), Decimal(1500));
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(button(m, "cmdinicializa"), Qt::LeftButton);
    EXPECT_EQ(dialogs.shown()[dialogs.count() - 2].message.text,
              "¿Esta seguro(a) que desea inicializar los montos del presupuesto para el próximo periodo?");
    EXPECT_EQ(dialogs.last().text, "Para confirmar el proceso realizado presione el botón de grabado.");
    EXPECT_EQ(m->used(1), Decimal());
    QTest::mouseClick(button(m, "cmdaceptar"), Qt::LeftButton);
    // Typed after the accept and closed with the exit button: the save writes the boxes.
    QTest::mouseClick(button(s, "cmdactualiza"), Qt::LeftButton);
    activate(m);
    type(m->assignedBox(2), "75");
    QTest::mouseClick(button(m, "cmdsalir"), Qt::LeftButton);
    press(s->grp(), G::Save);
    EXPECT_EQ(amounts("nmontome", "001"), "0.00|75.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(amounts("nsaldome", "001"), "200.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
}

// A source whose row went away meanwhile cannot be accepted, so it is not saved.
TEST_P(CrfpfuerecTest, AcceptOfAVanishedSourceFails) {
    addSource("002", "10", "0");
    crfpfuerec* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    press(s->grp(), G::Modify);
    exec("DELETE FROM crfuenrecu");
    update(s, {"20"});
    EXPECT_EQ(dialogs.last().text, "Error en la consulta SQL");
    EXPECT_FALSE(s->months()->isVisible());
    EXPECT_FALSE(s->vpbc_campos());
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.last().text, "Debe actualizar primero los montos");
}

// Credit lines name sources; such a source is never deleted, and a failed look-up
// refuses too.
TEST_P(CrfpfuerecTest, DeleteRefusedWhileACreditLineNamesTheSource) {
    const QString restore = "INSERT INTO crfuenrecu (ccodifuent, cdetafuent) VALUES ('004', 'Banco')";
    exec(restore);
    expectDeleteChain("crfpfuerec",
                      {{"crrecuxlin", "INSERT INTO crrecuxlin (ccodigolin, ccodifuent) VALUES ('L1', '004')"},
                       {"crcodlinea", "INSERT INTO crcodlinea (ccodigolin, ccodifuent) VALUES ('L1', '004')"}},
                      {"No se puede borrar el registro", "Mensaje del sistema", true}, "SELECT COUNT(*) FROM crfuenrecu",
                      restore);
}

// The print is the maintenance group's own listing of the 31 columns.
TEST_P(CrfpfuerecTest, PrintIsTheGroupsListing) {
    addSource("001", "1000", "200");
    crfpfuerec* s = open();
    ASSERT_TRUE(s);
    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crfuenrecu"}));
    const QString& t = reports.texts[0];
    for (const char* part : {"Código de la fuente de recursos", "ccodifuent", "nsaldome12", "cvalaprsol", "Fuente 001",
                             "1,000.00", "200.00", "Total de registros: 1"})
        EXPECT_TRUE(t.contains(part)) << part << "\n" << t.toStdString();
}

VELNOR_DB_TEST_SUITE(CrfpfuerecTest);

}  // namespace
