// The product screen itself: opening with its pages and pop-ups, a new product typed
// with real keys whose refused save writes nothing, the delete refused and rolled back,
// both print layouts, the search and the authorised users' grid.
#include "ProductScreenFixture.h"

#include "Keys.h"

#include "clases/controls/checkboxqx.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/savings/product/ProductPopups.h"
#include "formas/savings/product/dcfpdeducc.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

using product_popups::Kind;

class ProductScreenWidgetTest : public ProductScreenTest {
protected:
    void SetUp() override {
        ProductScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta) VALUES ('001', 'Diario', 'S')"));
        ASSERT_TRUE(conn().exec("INSERT INTO degrupdedu (ccodigrupo, cdescripci) VALUES ('G01', 'Ahorros')"));
        addMovementType("0001", "Depósito", "+");
        addMovementType("0002", "Retiro", "-");
        addProduct("0001", "Ahorro a la vista", {{"cprioridad", "9"}, {"ccalcinter", "S"}, {"cutilcuota", "S"},
                                                {"cutilrecar", "S"}, {"ccomentapr", "Nota"}});
        addProduct("0002", "Aporte obrero", {{"cprioridad", "12"}});
        ASSERT_TRUE(conn().exec("INSERT INTO dederemovi (ccodmovimi, ccoddeducc) VALUES ('0001', '0001'), ('0002', '0001'),"
                                " ('0009', '0001')"));
    }
    std::unique_ptr<dcfpdeducc> open() {
        auto s = std::make_unique<dcfpdeducc>();
        EXPECT_TRUE(s->start()) << dialogs.texts().join(" / ").toStdString();
        return s;
    }
};
VELNOR_DB_TEST_SUITE(ProductScreenWidgetTest);

// Opening: the first product shown and locked, the banner hidden on page 1, the pop-up
// buttons usable; a pop-up lists its rows with the operators in words, is read again
// when activated, and its return button gives the product form back.
TEST_P(ProductScreenWidgetTest, OpensWithItsPagesAndPopups) {
    auto s = open();
    ProductSurface& c = s->surface();
    EXPECT_EQ(c.value("txtcoddedu").toInt(), 1);
    EXPECT_EQ(c.value("txtcoddescr").toString(), "Ahorro a la vista");
    EXPECT_FALSE(c.editable("txtcoddescr"));
    EXPECT_TRUE(c.editable("cmdverderxcar"));
    EXPECT_TRUE(s->banner()->isHidden());
    EXPECT_EQ(s->banner()->text(), "0001: Ahorro a la vista");
    EXPECT_EQ(s->pages()->tabText(2), "Otros parámetros ");
    s->show();
    for (int page = 0; page < 3; ++page) {
        s->pages()->setCurrentIndex(page);
        saveScreenshot(s.get(), QString("dcfpdeducc_page%1").arg(page + 1));
    }
    s->pages()->setCurrentIndex(0);

    s->openPopup(Kind::Movements);
    ProductPopup* p = s->popup(Kind::Movements);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(s->isEnabled());
    Cursor& rows = s->session().cursor("CurDerXDed");
    ASSERT_EQ(rows.rowCount(), 2) << "the movement type 0009 does not exist";
    rows.sort({"ccodmovimi"});
    EXPECT_EQ(s->session().cursor("CurDerXDed").value(0, "coperadora").toString(), "SUMA");
    EXPECT_EQ(s->session().cursor("CurDerXDed").value(1, "coperadora").toString(), "RESTA");
    saveScreenshot(p, "frmVerDerechos0503");
    addMovementType("0009", "Interés", "+");
    p->reload();
    EXPECT_EQ(s->session().cursor("CurDerXDed").rowCount(), 3) << "read again when activated";
    s->grp()->vpbc_filtrdatos = {QStringLiteral("ccoddeducc <> ?"), {Value("0000")}};
    QTest::mouseClick(p->returnButton(), Qt::LeftButton);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(s->isEnabled());
    EXPECT_FALSE(s->session().has("CurDerXDed"));
    EXPECT_TRUE(s->grp()->vpbc_filtrdatos.isEmpty());

    // Charges only while "Utiliza cargos" is ticked: product 0002 does not use them.
    s->grp()->runButton(MaintenanceGroup::Next);
    s->openPopup(Kind::Charges);
    EXPECT_FALSE(s->popup(Kind::Charges)->isVisible());
    EXPECT_EQ(dialogs.last().text, "ESTE CODIGO NO PERMITE CARGOS");
    EXPECT_TRUE(s->isEnabled());
}

// New right after a fully set product, typed with real keys: the proposal 13, the
// comment kept; the save refused by its rules writes nothing and stays in new mode with
// what was typed.
TEST_P(ProductScreenWidgetTest, NewProductTypedAndRefusedSaveWritesNothing) {
    setClient("002600");
    auto s = open();
    if (!activateWindow(s.get())) GTEST_SKIP() << "no focus on this platform";
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    ProductSurface& c = s->surface();
    EXPECT_EQ(c.value("txtprioridad").toInt(), 13);
    EXPECT_EQ(c.value("edtcomentario").toString(), "Nota");
    EXPECT_FALSE(c.ticked("chkintereses"));
    EXPECT_TRUE(c.ticked("chkacumulacuota"));
    EXPECT_TRUE(c.editable("txtcoddedu"));
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget()) << "no focus";
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtcoddedu");
    typeOnFocus("7");
    pressOnFocus(Qt::Key_Tab);
    typeOnFocus("Ahorro escolar");
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    s->grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_TRUE(s->grp()->proptipotransac()) << "still new";
    EXPECT_EQ(c.value("txtcoddedu").toInt(), 7);
    EXPECT_EQ(c.value("txtcoddescr").toString(), "Ahorro escolar");
    EXPECT_TRUE(dialogs.anyContains("Es necesario que indique si el producto se maneja por cuota o porcentaje"));
    EXPECT_TRUE(dialogs.anyContains("Debe ingresar la ruta del contrato "));
    EXPECT_TRUE(dialogs.anyContains("Debe registrar un prefijo de identificación del producto")) << "never visited";

    // Corrected, it is saved with its defaults.
    c.tick("chkutilizacuota", true);
    c.set("txtcprefijopr", Value("ESCO"));
    c.set("txtcrutadocum", Value("/plantillas/contrato.odt"));
    dialogs.clear();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(rows("SELECT cdesdeducc, cprioridad, cacumcuota, ccalcinter, ccomentapr FROM decdeducci WHERE ccoddeducc = '0007'"),
              QStringList{"Ahorro escolar/13/S/N/Nota"});
}

// The delete: one message whatever tables hold rows; a holding written between the check
// and the delete rolls it back.
class LateHolding : public dcfpdeducc {
public:
    Connection* conn = nullptr;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override {
        if (a == MaintenanceAction::Delete && conn)
            conn->exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc) VALUES ('1-0002', '0002', '001')");
        return dcfpdeducc::met_actusentsql(s, a);
    }
};

TEST_P(ProductScreenWidgetTest, DeleteRefusedAndRolledBack) {
    ASSERT_TRUE(conn().exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc) VALUES ('1-0001', '0001', '001')"));
    ASSERT_TRUE(conn().exec("INSERT INTO detipotasa (ccoddeducc, ccoditasas, cdestiptas, nporcetasa) VALUES ('0001', '001', 'A', 2)"));
    auto s = open();
    dialogs.answer(Dialogs::Yes);
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Delete));
    EXPECT_EQ(dialogs.texts().count(" EL CODIGO DE DEDUCCION NO PUEDE SER EXCLUIDO "), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM decdeducci WHERE ccoddeducc = '0001'"), 1);

    LateHolding late;
    late.conn = &conn();
    ASSERT_TRUE(late.start());
    late.grp()->runButton(MaintenanceGroup::Next);
    ASSERT_EQ(late.surface().value("txtcoddedu").toInt(), 2);
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    EXPECT_FALSE(late.grp()->runButton(MaintenanceGroup::Delete));
    EXPECT_EQ(count("SELECT COUNT(*) FROM decdeducci WHERE ccoddeducc = '0002'"), 1) << "rolled back";
    EXPECT_TRUE(dialogs.anyContains(" EL CODIGO DE DEDUCCION NO PUEDE SER EXCLUIDO "));
}

// Print: Yes the summary, No the detailed listing, both read back from the PDF; the
// search shows the product chosen.
TEST_P(ProductScreenWidgetTest, PrintBothLayoutsAndSearch) {
    PdfRecorder recorder;
    auto s = open();
    dialogs.answer(Dialogs::Yes);
    s->grp()->runButton(MaintenanceGroup::Print);
    dialogs.answer(Dialogs::No);
    s->grp()->runButton(MaintenanceGroup::Print);
    ASSERT_EQ(recorder.layouts, (QStringList{"decdeducc2", "decdeducci"})) << recorder.error.toStdString();
    EXPECT_TRUE(recorder.texts[0].contains("Aporte obrero"));
    EXPECT_TRUE(recorder.texts[0].contains("Resumido"));
    EXPECT_TRUE(recorder.texts[1].contains("Ahorro a la vista"));
    EXPECT_EQ(dialogs.shown().at(0).message.defaultButton, Dialogs::No);

    ModalScript script;
    script.onModal<BUSQUEDAS>([](BUSQUEDAS* w) {
        EXPECT_EQ(w->windowTitle(), "Busqueda de los Productos");
        // The second row, chosen with the keyboard.
        pressOnFocus(Qt::Key_Down);
        pressOnFocus(Qt::Key_Down);
        pressOnFocus(Qt::Key_Return);
    });
    s->grp()->runButton(MaintenanceGroup::Search);
    EXPECT_EQ(s->surface().value("txtcoddescr").toString(), "Aporte obrero");
}

// Client 0008: the authorised users of product "0013" in the grid, for no other product
// nor client.
TEST_P(ProductScreenWidgetTest, AuthorisedUsersGridOnlyForTheProductOfClient0008) {
    addProduct("0013", "Ahorro con póliza", {{"cautdiscuo", "S"}});
    ASSERT_TRUE(conn().exec("INSERT INTO dcfpusauto (ccoddeducc, ccodigousu) VALUES ('0013', 'ANA')"));
    setClient("000800");
    auto s = open();
    EXPECT_FALSE(s->session().has("cur_usuariosautori"));
    s->grp()->runButton(MaintenanceGroup::Last);
    ASSERT_EQ(s->surface().value("txtcoddedu").toInt(), 13);
    ASSERT_TRUE(s->session().has("cur_usuariosautori"));
    EXPECT_EQ(s->session().cursor("cur_usuariosautori").rowCount(), 1);
    EXPECT_TRUE(s->surface().shown("grdusuarios"));
    EXPECT_TRUE(s->surface().editable("btnguardar")) << "in every mode";
}

}  // namespace
