// Charges of a credit line: the charges each line is offered, the payroll veto on taking
// charges off (one read for all of them, refused when it fails, a "move all" kept whole),
// the single charge computing on other charges, and client 0462's varying charges, looked
// up exactly by the codes taken off.
#include "formas/credit/CreditFixture.h"
#include "Screenshots.h"

#include "clases/maintenance/cmgmantedetalle.h"
#include "formas/credit/lineitems/crfpcarxli.h"

#include <QTreeWidget>

namespace {

using namespace credittest;
using G = MaintenanceGroup;

const QString kL1 = "0000000001", kL2 = "0000000002", kL3 = "0000000003";

class CrfpcarxliTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights("ANA", credit::kOptionCargosLinea, {1, 2, 3, 4, 5});
        // Line 1 is revolving, 2 and 3 are not.
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccrerevolu) VALUES (?, 'Rotativa', 'S'),"
             " (?, 'Vivienda', 'N'), (?, 'Consumo', 'N')",
             {kL1, kL2, kL3});
        // Applied on: P period, N debit note, A approved amount, D disbursement, S balance.
        for (auto [code, name, on, others, future] :
             {std::tuple{"0001", "Seguro", "P", "S", "N"}, {"0002", "Nota", "N", "N", "S"},
              {"0003", "Comisión", "A", "S", "N"}, {"0004", "Desembolso", "D", "N", "S"},
              {"0005", "Administración", "S", "N", "N"}})
            exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, cinclotrca, cusacrefut)"
                 " VALUES (?, ?, ?, ?, ?)",
                 {code, name, on, others, future});
    }
    void TearDown() override {
        globalsForUpdate().velnor.pcodigocliente.clear();
        CreditScreenTest::TearDown();
    }
    crfpcarxli* open() { return openFromMenu<crfpcarxli>("crfpcarxli"); }
    static QStringList codes(QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->data(0, Qt::UserRole).toString();
        return out;
    }
    // The user clicks the item of that code.
    static void pick(QTreeWidget* list, const QString& code) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == code) {
                const QRect at = list->visualItemRect(list->topLevelItem(i));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
            }
    }
    static void click(crfpcarxli* s, const char* button) {
        QTest::mouseClick(s->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // The user clicks the round button of the order by description.
    static void byDescription(crfpcarxli* s) {
        auto* option = s->findChild<QRadioButton*>("optdescripcion");
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        ASSERT_TRUE(option->isChecked());
    }
    static QTreeWidget* left(crfpcarxli* s) { return s->findChild<QTreeWidget*>("lstdisponibles"); }
    static QTreeWidget* right(crfpcarxli* s) { return s->findChild<QTreeWidget*>("lstderecho"); }
    void attach(const QString& line, const QStringList& charges) {
        for (const QString& c : charges) exec("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES (?, ?)", {line, c});
    }
    void loan(const QString& operation, const QString& line, const QString& charge) {
        exec("INSERT INTO crprestamo (cnumoperac, ccodigolin) VALUES (?, ?)", {operation, line});
        // A fully paid row of an old cut-off counts like any other.
        exec("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc,"
             " nmtocargos, nsaldocarg, nultimpago, cnumoperac, ccodigener) VALUES ('101', '01', '01', ?, ?, 'CR',"
             " 5, 0, 5, ?, ?)",
             {QDate(2019, 1, 15), charge, operation, operation});
    }
    QStringList stored(const QString& line) {
        return rowsOf("SELECT ccodigocar FROM crcarapxli WHERE ccodigolin = ? ORDER BY 1", {line});
    }
};

TEST_P(CrfpcarxliTest, ChargesOfferedFollowTheLine) {
    crfpcarxli* s = open();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->group()->button(G::New)->isVisible());
    EXPECT_FALSE(s->group()->button(G::Delete)->isVisible());
    EXPECT_EQ(s->findChild<QLabel*>("lbldisponibles")->text(), "Cargos a seleccionar");
    EXPECT_EQ(s->findChild<QLabel*>("lblderecho")->text(), "Cargos seleccionados");
    EXPECT_EQ(s->findChild<QLabel*>("lblnota")->text(), "* Crédito revolutivo solo asigna cargos periódicos");
    // Revolving: period, debit note and approved amount only; browsing on offers all.
    EXPECT_EQ(codes(left(s)), QStringList({"0001", "0002", "0003"}));
    press(s->group(), G::Next);
    EXPECT_EQ(codes(left(s)), QStringList({"0001", "0002", "0003", "0004", "0005"}));
    press(s->group(), G::Previous);
    EXPECT_EQ(codes(left(s)), QStringList({"0001", "0002", "0003"}));
    saveScreenshot(s, "crfpcarxli");
}

TEST_P(CrfpcarxliTest, FutureIncomeReplacesTheRevolvingRule) {
    exec("ALTER TABLE crcodlinea ADD ccreinfutu VARCHAR(1) DEFAULT 'N'");
    exec("UPDATE crcodlinea SET ccreinfutu = 'S' WHERE ccodigolin = ?", {kL2});
    struct Case {
        const char* client;
        QStringList line1, line2;
    };
    const Case cases[] = {
        // The future-income installation: the revolving line is offered everything, the
        // future-income line only the charges marked for it.
        {"002001", {"0001", "0002", "0003", "0004", "0005"}, {"0002", "0004"}},
        // Any other installation keeps the revolving rule and ignores the column.
        {"003001", {"0001", "0002", "0003"}, {"0001", "0002", "0003", "0004", "0005"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        globalsForUpdate().velnor.pcodigocliente = c.client;
        crfpcarxli* s = open();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->prp_ccreinfutu(), QString(c.client).startsWith("0020") ? "S" : "N");
        EXPECT_EQ(codes(left(s)), c.line1);
        press(s->group(), G::Next);
        EXPECT_EQ(codes(left(s)), c.line2);
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(CrfpcarxliTest, PayrollKeepsItsChargesOnTheLine) {
    attach(kL2, {"0001", "0002", "0004"});
    loan("VIVI0001", kL2, "0004");
    // A charge in payroll only for a loan of another line moves.
    loan("CONS0001", kL3, "0002");
    crfpcarxli* s = open();
    ASSERT_TRUE(s);
    press(s->group(), G::Next);
    press(s->group(), G::Modify);

    // Moving all at once: one blocked charge keeps every charge in the right list.
    dialogs.clear();
    click(s, "cmdquitatodos");
    EXPECT_EQ(codes(right(s)), QStringList({"0001", "0002", "0004"}));
    EXPECT_EQ(dialogs.last().text,
              "El cargo (0004-Desembolso) no puede ser eliminado ya que existen registros en el detalle de planillas.");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);

    // By description the charge is still found by its code and named code first.
    byDescription(s);
    pick(right(s), "0004");
    dialogs.clear();
    click(s, "cmdquitauno");
    EXPECT_TRUE(codes(right(s)).contains("0004"));
    EXPECT_EQ(dialogs.last().text,
              "El cargo (0004-Desembolso) no puede ser eliminado ya que existen registros en el detalle de planillas.");

    pick(right(s), "0002");
    dialogs.clear();
    click(s, "cmdquitauno");
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(" / ").toStdString();
    EXPECT_FALSE(codes(right(s)).contains("0002"));
    press(s->group(), G::Save);
    EXPECT_EQ(stored(kL2), QStringList({"0001", "0004"}));
}

TEST_P(CrfpcarxliTest, FailedPayrollLookUpMovesNothing) {
    attach(kL2, {"0001"});
    crfpcarxli* s = open();
    ASSERT_TRUE(s);
    press(s->group(), G::Next);
    press(s->group(), G::Modify);
    exec("ALTER TABLE plcargospc RENAME TO zz_plcargospc");
    dialogs.clear();
    pick(right(s), "0001");
    click(s, "cmdquitauno");
    exec("ALTER TABLE zz_plcargospc RENAME TO plcargospc");
    EXPECT_EQ(codes(right(s)), QStringList({"0001"}));
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    press(s->group(), G::Save);
    EXPECT_EQ(stored(kL2), QStringList({"0001"}));
}

TEST_P(CrfpcarxliTest, OnlyOneChargeMayComputeOnOtherCharges) {
    crfpcarxli* s = open();
    ASSERT_TRUE(s);
    press(s->group(), G::Next);
    press(s->group(), G::Modify);
    // With the lists ordered by description the message still names code first.
    byDescription(s);
    for (const char* code : {"0003", "0002", "0001"}) {
        pick(left(s), code);
        click(s, "cmdpasauno");
    }
    dialogs.clear();
    press(s->group(), G::Save);
    EXPECT_TRUE(stored(kL2).isEmpty());
    EXPECT_EQ(dialogs.last().text, "No se puede agregar más de un cargo periódico que aplique sobre otros cargos.\n"
                                   " Cargos Periódicos: 0003 - Comisión,  0001 - Seguro");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(s->group()->mode(), G::Mode::Modify);

    // One such charge passes.
    pick(right(s), "0003");
    click(s, "cmdquitauno");
    press(s->group(), G::Save);
    EXPECT_EQ(stored(kL2), QStringList({"0001", "0002"}));
    EXPECT_EQ(s->group()->mode(), G::Mode::Browse);
}

TEST_P(CrfpcarxliTest, FailedChargeReadRefusesTheSave) {
    crfpcarxli* s = open();
    ASSERT_TRUE(s);
    press(s->group(), G::Modify);
    pick(left(s), "0001");
    click(s, "cmdpasauno");
    exec("ALTER TABLE crcodcargo RENAME TO zz_crcodcargo");
    dialogs.clear();
    press(s->group(), G::Save);
    exec("ALTER TABLE zz_crcodcargo RENAME TO crcodcargo");
    EXPECT_EQ(dialogs.last().text, "Se produjo una inconsistencia al consultar la tabla de cargos");
    EXPECT_TRUE(stored(kL1).isEmpty());
}

TEST_P(CrfpcarxliTest, VaryingChargesStayForClient0462) {
    globalsForUpdate().velnor.pcodigocliente = "046201";
    attach(kL2, {"0002", "0004", "0005"});
    // 0005 varies by period but stays on the line; only the charge taken off counts.
    exec("INSERT INTO crcargperi (ccodigocar) VALUES ('0004'), ('0005')");
    const QString refusal =
        "No se puede pasar a la izquierda el cargo seleccionado, ya que este cargo está ingresado en el mantenimiento "
        "de Cargos variables por periodo y cantidad de créditos, por lo tanto debe eliminarlo primero desde dicho "
        "mantenimiento.";
    struct Case {
        const char* takenOff;
        bool refused;
    };
    for (const Case& c : {Case{"0004", true}, Case{"0002", false}}) {
        SCOPED_TRACE(c.takenOff);
        crfpcarxli* s = open();
        ASSERT_TRUE(s);
        press(s->group(), G::Next);
        press(s->group(), G::Modify);
        pick(right(s), c.takenOff);
        click(s, "cmdquitauno");
        dialogs.clear();
        press(s->group(), G::Save);
        EXPECT_EQ(dialogs.texts().contains(refusal), c.refused) << dialogs.texts().join(" / ").toStdString();
        EXPECT_EQ(stored(kL2).contains(c.takenOff), c.refused);
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A failed look-up refuses with the server's text.
    crfpcarxli* s = open();
    ASSERT_TRUE(s);
    press(s->group(), G::Next);
    press(s->group(), G::Modify);
    pick(right(s), "0005");
    click(s, "cmdquitauno");
    exec("ALTER TABLE crcargperi RENAME TO zz_crcargperi");
    dialogs.clear();
    press(s->group(), G::Save);
    exec("ALTER TABLE zz_crcargperi RENAME TO crcargperi");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_TRUE(stored(kL2).contains("0005"));
}

VELNOR_DB_TEST_SUITE(CrfpcarxliTest);

}  // namespace
