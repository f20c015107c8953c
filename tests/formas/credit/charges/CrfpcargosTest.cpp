// The charge screen crfpcargos driven as the user drives it: opened from the menu, a new
// charge typed with the keyboard, the base and period base chosen with the keys and left,
// a refused save leaving the database as it was, the client boxes shown by installation,
// the delete refused while a credit line lists the charge, the question of client 0020
// after a save, and the listing rendered to PDF.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/charges/crfpcargos.h"
#include "schema/ServerCatalog.h"

namespace {

using namespace credittest;
using namespace charge;
using G = MaintenanceGroup;

const QDate kWorkingDay(2024, 3, 15);

class CrfpcargosTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-100', 'Ingresos', 'S')");
    }
    crfpcargos* open() {
        crfpcargos* s = openFromMenu<crfpcargos>("crfpcargos");
        globalsForUpdate().vpbdfechahoy = kWorkingDay;
        return s;
    }
    std::unique_ptr<crfpcargos> make(const QString& client, const QStringList& columns = {},
                                     crfpcargos::CostCentreSource centres = {}) {
        globalsForUpdate().vpbc_codiopcion = "0501002    ";
        auto s = std::make_unique<crfpcargos>(nullptr, Installation::fixed(client, columns), std::move(centres));
        EXPECT_TRUE(s->start()) << dialogs.texts().join(" / ").toStdString();
        return s;
    }
    template <class T = QWidget>
    static T* child(QWidget* s, const char* name) {
        T* w = s->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    static optiongroupqx* group(QWidget* s, const char* name) { return child<optiongroupqx>(s, name); }
    QStringList charge(const QString& code, const QString& columns) {
        return rowsOf(QString("SELECT %1 FROM crcodcargo WHERE ccodigocar = ?").arg(columns), {code});
    }
};

// A new charge with the keyboard: the code padded, "Periodo" chosen with the arrow keys
// and left, the period base "Cuota" chosen, the charge saved as typed.
TEST_P(CrfpcargosTest, NewChargeWithTheKeyboard) {
    crfpcargos* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(s->windowTitle(), "Tipos de Cargos");
    press(s->grp(), G::New);
    auto* code = child<txttexcarc>(s, "txtccodigocar");
    ASSERT_EQ(QApplication::focusWidget(), code);
    QApplication::processEvents();
    typeOnFocus("a7");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(code->text(), "0007");
    typeOnFocus("Cargo por periodo");
    pressOnFocus(Qt::Key_Tab);
    auto* base = group(s, "optcaplisobre");
    ASSERT_TRUE(base->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(base->value(), 1);
    pressOnFocus(Qt::Key_Right);
    pressOnFocus(Qt::Key_Right);
    EXPECT_EQ(base->value(), 3);
    pressOnFocus(Qt::Key_Tab);
    QApplication::processEvents();
    auto* op = group(s, "optctipoperad");
    EXPECT_FALSE(op->isEnabled());
    EXPECT_EQ(op->value(), 1);
    EXPECT_FALSE(child<checkboxqx>(s, "chkcModiCarg")->isEnabled());
    EXPECT_EQ(group(s, "OpgPeriodoSobre")->value(), 1) << "Principal";
    EXPECT_EQ(s->form().label("txtnvalorporc")->text(), "Porcentaje Mensual");
    EXPECT_FALSE(child<QWidget>(s, "txtnmontomini")->isVisible());

    QTest::mouseClick(group(s, "OpgPeriodoSobre")->option(5), Qt::LeftButton);
    EXPECT_TRUE(child<checkboxqx>(s, "chkcinclotrca")->isEnabled());
    auto* percentage = child<txtdetalle>(s, "txtnvalorporc");
    percentage->setFocus(Qt::TabFocusReason);
    typeOnFocus("150");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, "El porcentaje debe estar entre 0 y 100");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), percentage);
    percentage->selectAll();
    typeOnFocus("2.5");
    pressOnFocus(Qt::Key_Tab);
    saveScreenshot(s, "crfpcargos");
    press(s->grp(), G::Save);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(charge("0007", "cdetacargo, caplisobre, ctipoperad, caplicable, nvalorporc, ccuotsobre, cmodicargo"),
              QStringList({"Cargo por periodo|P|+|P|2.50|C|N"}));
}

// The client boxes, by installation: each is shown only where its client is (and, for the
// probed ones, where the database has the column).
TEST_P(CrfpcargosTest, ClientBoxes) {
    const QStringList probed = {"crcodcargo.cnocobcero", "crcodcargo.cusacrefut", "crcodcargo.cusacreter"};
    const QStringList boxes = {"chkcaplisolde", "chkcaplicasti", "chkPorcEsca",   "chk_edades",    "chkAplicaRen",
                               "chkvarpercan",  "chkcusacrefut", "chkcusacreter", "Cmbccodcentro"};
    struct Case {
        const char* client;
        QStringList columns;
        QStringList shown;
        bool saldo;
    } cases[] = {
        {"000100", {}, {}, false},
        {"000100", probed, {"chkcusacreter"}, false},
        {"001000", {}, {"chkcaplisolde", "chkcaplicasti"}, false},
        {"002000", probed, {"chkcusacrefut", "chkcusacreter"}, false},
        {"002000", {}, {}, false},
        {"007100", {}, {}, false},
        {"029500", {}, {}, false},
        {"033500", {}, {"chk_edades"}, false},
        {"038600", {}, {"chkPorcEsca"}, false},
        {"041400", {}, {"chkAplicaRen"}, true},
        {"046200", probed, {"chkvarpercan", "chkcusacreter"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + (c.columns.isEmpty() ? " older database" : ""));
        auto s = make(c.client, c.columns);
        s->show();
        for (const QString& b : boxes)
            EXPECT_EQ(s->findChild<QWidget*>(b)->isVisible(), c.shown.contains(b)) << b.toStdString();
        EXPECT_EQ(group(s.get(), "optcaplisobre")->option(6)->isVisible(), c.saldo);
        // The zero-disbursement box shows only while the variable-per-period box is ticked.
        EXPECT_FALSE(child<QWidget>(s.get(), "Chkcnocobcero")->isVisible());
        const bool daily = false;
        EXPECT_EQ(child<QWidget>(s.get(), "txt_ndiaspendi")->toolTip().isEmpty(), daily);
    }
}

// A refused save shows the first check's message and a later one's, puts the focus on
// the later one's box, and leaves the database as it was.
TEST_P(CrfpcargosTest, RefusedSaveLeavesTheDatabase) {
    crfpcargos* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    press(s->grp(), G::New);
    QApplication::processEvents();
    typeOnFocus("3");
    auto* deferral = child<txtdetalle>(s, "txtnPorcDifer");
    deferral->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    typeOnFocus("10");
    pressOnFocus(Qt::Key_Tab);
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    press(s->grp(), G::Save);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList({"La cuenta Contable del porcentaje a diferir no puede estar vacia",
                                            "La descripción del cargo está vacia"}));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(s, "txtcdetacargo"));
    EXPECT_EQ(s->grp()->mode(), G::Mode::New);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A change keeps the code and the creation date; a charge a credit line lists is not
// deleted; one that only the side tables name is.
TEST_P(CrfpcargosTest, ModifyAndDelete) {
    exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, ctipoperad, caplicable, nvalorporc, dfechacrea,"
         " dfechamodi) VALUES ('0004', 'Formalización', 'A', '+', 'P', 1.5, ?, ?)",
         {QDateTime(QDate(2021, 1, 5), QTime(8, 0)), QDateTime(QDate(2021, 1, 5), QTime(8, 0))});
    crfpcargos* s = open();
    ASSERT_TRUE(s);
    if (!activateWindow(s)) GTEST_SKIP() << "the platform gives no window the focus";
    press(s->grp(), G::Modify);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(s, "txtcdetacargo"));
    EXPECT_FALSE(child<QWidget>(s, "txtccodigocar")->isEnabled());
    EXPECT_TRUE(child<checkboxqx>(s, "chkcModiCarg")->isChecked()) << "the base's preset applies again";
    static_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
    typeOnFocus("Gastos de apertura");
    press(s->grp(), G::Save);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(charge("0004", "cdetacargo, nvalorporc, cmodicargo"), QStringList({"Gastos de apertura|1.50|S"}));
    Cursor stamps;
    conn().exec("SELECT dfechacrea, dfechamodi FROM crcodcargo", {}, &stamps);
    EXPECT_EQ(stamps.value(0, 0).toDate(), QDate(2021, 1, 5));
    EXPECT_EQ(stamps.value(0, 1).toDate(), kWorkingDay);

    exec("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('0000000001', '0004')");
    const QString before = testdb::snapshot(conn());
    deleteShown(s->grp());
    EXPECT_EQ(dialogs.last().text, "El Tipo de Cargo no puede ser borrado");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    exec("DELETE FROM crcarapxli");
    exec("INSERT INTO crrangdese (ccodigocar) VALUES ('0004')");
    deleteShown(s->grp());
    EXPECT_TRUE(charge("0004", "ccodigocar").isEmpty());
}

// Client 0020: after saving a charge for future income that does not fit, a "no" leaves
// the box unticked on the screen, the row as saved.
TEST_P(CrfpcargosTest, FutureIncomeQuestion) {
    ServerCatalog::instance().addProcedure("USP_Sel_General_CargaParamCargo_Filter", [](const ServerCall& call) {
        call.out->reset({"cdescparam"});
        call.out->append({"Cobro periódico"});
        return true;
    });
    QString sent;
    ServerCatalog::instance().addProcedure("USP_Upd_Creditos_SalvaParamCargo_Filter", [&](const ServerCall& call) {
        sent = call.args.at(1).toString();
        return true;
    });
    exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, ctipoperad, caplicable, nvalorporc, cusacrefut)"
         " VALUES ('0008', 'Futuros', 'A', '+', 'P', 2, 'S')");
    auto s = make("002000", {"crcodcargo.cusacrefut"});
    globalsForUpdate().vpbdfechahoy = kWorkingDay;
    ASSERT_TRUE(s->grp()->runButton(G::Modify));
    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::No);
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join(" / ").toStdString();
    ServerCatalog::instance().remove("USP_Sel_General_CargaParamCargo_Filter");
    ServerCatalog::instance().remove("USP_Upd_Creditos_SalvaParamCargo_Filter");
    EXPECT_EQ(sent, "N");
    EXPECT_FALSE(child<checkboxqx>(s.get(), "chkcusacrefut")->isChecked());
    EXPECT_EQ(charge("0008", "cusacrefut"), QStringList({"S"}));
}

// Cost centres in use: the list is shown with the first centre for a new charge, which
// the row keeps; none defined is said once and the screen works without them.
TEST_P(CrfpcargosTest, CostCentres) {
    ServerCatalog::instance().addProcedure("Usp_Sel_Creditos_ValCtaCargosCos_Filter", [](const ServerCall& call) {
        call.out->reset({"cprodujoin", "cmensajeus"});
        return true;
    });
    const auto centres = [](const QString& screen, Cursor* out) {
        EXPECT_EQ(screen, "CRFPCARGOS");
        out->reset({"cdescripci", "ccodcentro"});
        out->append({"Oficina central", "0001"});
        out->append({"Sucursal", "0002"});
        return QString("S");
    };
    auto s = make("", {}, centres);
    globalsForUpdate().vpbdfechahoy = kWorkingDay;
    EXPECT_TRUE(s->setup().switches().prp_cactinvcre);
    ASSERT_TRUE(s->grp()->runButton(G::New));
    auto* list = child<cmbingrsql>(s.get(), "Cmbccodcentro");
    EXPECT_EQ(list->value().toString(), "0001");
    child<txttexcarc>(s.get(), "txtccodigocar")->setText("0011");
    child<txttexcarc>(s.get(), "txtcdetacargo")->setText("Con centro");
    list->setValue("0002");
    ASSERT_TRUE(s->grp()->runButton(G::Save)) << dialogs.texts().join(" / ").toStdString();
    ServerCatalog::instance().remove("Usp_Sel_Creditos_ValCtaCargosCos_Filter");
    EXPECT_EQ(charge("0011", "ccodcentro"), QStringList({"0002"}));

    dialogs.clear();
    auto none = make("", {}, [](const QString&, Cursor* out) {
        out->reset({"cdescripci", "ccodcentro"});
        return QString("S");
    });
    EXPECT_EQ(dialogs.texts(), QStringList({"No están definidos los centros de costos que utilizará el sistema"}));
    EXPECT_FALSE(none->setup().switches().prp_cactinvcre);
}

// The search window and the listing through the print dialog, rendered to PDF; an empty
// catalogue says so.
TEST_P(CrfpcargosTest, SearchAndListing) {
    crfpcargos* s = open();
    ASSERT_TRUE(s);
    press(s->grp(), G::Print);
    EXPECT_EQ(dialogs.last().text, "Alguno de los datos para generar el reporte son incorrectos, favor verificar.");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    EXPECT_TRUE(reports.layouts.isEmpty());
    exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, ctipoperad, caplicable, nvalorporc, ccuentacon,"
         " nmontocarg, ccalsobpri) VALUES ('0002', 'Timbres', 'D', '-', 'M', 0, '1-100', 1500, 'N'),"
         " ('0001', 'Comisión', 'A', '+', 'P', 2.5, '', 0, 'S')");
    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crrecargos"}));
    EXPECT_EQ(reports.rows.back().rowCount(), 2);
    EXPECT_EQ(reports.rows.back().value(0, "ccodigocar").toString(), "0001");
    const QString text = reports.texts.back();
    EXPECT_TRUE(text.contains("Tipos de Cargos"));
    EXPECT_TRUE(text.contains("0001 Comisión A + P 2.500000")) << text.toStdString();
    EXPECT_TRUE(text.contains("0002 Timbres D - M 0.000000 1-100 N 1,500.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total de cargos: 2")) << text.toStdString();

    const SearchSeen seen = search(s->grp(), 1);
    EXPECT_EQ(seen.title, "Búsqueda de los Tipos de Cargos");
    EXPECT_EQ(seen.headers, QStringList({"Código del Cargo", "Descripción"}));
    EXPECT_EQ(seen.widths, QList<int>({150, 345}));
    EXPECT_EQ(child<txttexcarc>(s, "txtcdetacargo")->text(), "Timbres");
}

VELNOR_DB_TEST_SUITE(CrfpcargosTest);

}  // namespace
