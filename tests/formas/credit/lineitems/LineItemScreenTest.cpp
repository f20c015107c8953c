// The items attached to a credit line: each of the six screens opens from its option with
// its captions, offers its catalogue and replaces the line's rows at save; the search of
// the lines; each print rendered and read back; the reference lines owned by the line.
#include "formas/credit/CreditFixture.h"
#include "Screenshots.h"

#include "clases/maintenance/cmgmantedetalle.h"
#include "formas/credit/lineitems/LineItemScreen.h"

#include <QTreeWidget>

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// The ids are in key order: the tests that don't navigate expect the screen to open on kL1, and
// Next or the second search row to lead to kL2.
const QString kL1 = "0000000001", kL2 = "0000000002", kL3 = "0000000003";

// Every screen is handled through the shared LineItemScreen type, and its controls are found by
// object name, so one set of helpers serves the whole suite.
class LineItemScreenTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone. Without this
        // check the inserts below would still run, on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* option : {"0502006", "0502007", "0502008", "0502009", "0502010", "0502011"})
            grantRights("ANA", option, {1, 2, 3, 4, 5});
        // Three lines let a test edit one while the rows of another must survive. Each catalogue
        // below has two entries, so one can be attached while the other stays available or must be
        // absent from a print.
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli) VALUES (?, 'Vivienda'), (?, 'Consumo'), (?, 'Salud')",
             {kL1, kL2, kL3});
        exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo) VALUES ('0001', 'Seguro'), ('0002', 'Comisión')");
        exec("INSERT INTO crconcepto (ccodconcep, cdetaconce) VALUES ('0001', 'Abono'), ('0002', 'Cancelación')");
        exec("INSERT INTO crcodgaran (ccodigogar, cdetagaran) VALUES ('0001', 'Fiduciaria'), ('0002', 'Hipotecaria')");
        exec("INSERT INTO crfuenrecu (ccodifuent, cdetafuent) VALUES ('001', 'Propios'), ('002', 'Banco')");
        exec("INSERT INTO crcodrequi (ccodigoreq, cdetarequi) VALUES ('0001', 'Orden patronal'), ('0002', 'Cédula')");
    }
    LineItemScreen* open(const QString& name) { return openFromMenu<LineItemScreen>(name); }
    // Returns the codes kept under Qt::UserRole in the first column, in display order. Comparisons
    // with the result therefore check the order of a list as well as its content, and do not
    // depend on the visible text.
    static QStringList codes(LineItemScreen* s, const char* list) {
        auto* l = s->findChild<QTreeWidget*>(list);
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i) out << l->topLevelItem(i)->data(0, Qt::UserRole).toString();
        return out;
    }
    static void moveAllRight(LineItemScreen* s) {
        QTest::mouseClick(s->findChild<QPushButton*>("cmdpasatodos"), Qt::LeftButton);
    }
};

// The reference lines are not among these cases: their catalogue is the lines themselves and their
// owner column differs, so ReferenceLinesReplaceOnlyTheRowsTheLineOwns covers them.
TEST_P(LineItemScreenTest, EachScreenAttachesItsCatalogue) {
    struct Case {
        const char* screen;
        const char* left;
        const char* right;
        const char* table;
        const char* item;
        // Catalogue codes in display order. The same list is expected on the left before the move
        // and on the right after the save.
        QStringList offered;
    };
    const Case cases[] = {
        {"crfpcarxli", "Cargos a seleccionar", "Cargos seleccionados", "crcarapxli", "ccodigocar", {"0001", "0002"}},
        {"crfpconxli", "Conceptos a seleccionar", "Conceptos seleccionados", "crconcxlin", "ccodconcep", {"0001", "0002"}},
        {"crfpgarxli", "Garantías a seleccionar", "Garantías seleccionadas", "crgaraxlin", "ccodigogar", {"0001", "0002"}},
        {"crfprecxli", "Fuentes de Recursos  a seleccionar", "Fuentes de recursos seleccionadas", "crrecuxlin",
         "ccodifuent", {"001", "002"}},
        {"crfpreqxli", "Requisitos a seleccionar", "Requisitos seleccionados", "crrequxlin", "ccodigoreq",
         {"0001", "0002"}},
    };
    for (const Case& c : cases) {
        // The cases share the same assertions, so the trace is what tells which screen failed.
        SCOPED_TRACE(c.screen);
        LineItemScreen* s = open(c.screen);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->findChild<QLabel*>("lblcodigo")->text(), "Código de la Línea de Crédito");
        EXPECT_EQ(s->findChild<QLabel*>("lbldetalle")->text(), "Descripción de la Línea de Crédito");
        // Captions are compared exactly, including the double space in "Fuentes de Recursos  a
        // seleccionar".
        EXPECT_EQ(s->findChild<QLabel*>("lbldisponibles")->text(), c.left);
        EXPECT_EQ(s->findChild<QLabel*>("lblderecho")->text(), c.right);
        EXPECT_FALSE(s->group()->button(G::New)->isVisible());
        EXPECT_FALSE(s->group()->button(G::Delete)->isVisible());
        EXPECT_EQ(codes(s, "lstdisponibles"), c.offered);
        // Another line's rows stay as they are.
        exec(QStringLiteral("INSERT INTO %1 (ccodigolin, %2) VALUES (?, ?)").arg(c.table, c.item), {kL3, c.offered[0]});
        press(s->group(), G::Modify);
        moveAllRight(s);
        press(s->group(), G::Save);
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT ccodigolin, %2 FROM %1 ORDER BY 1, 2").arg(c.table, c.item)),
                  QStringList({kL1 + "|" + c.offered[0], kL1 + "|" + c.offered[1], kL3 + "|" + c.offered[0]}));
        EXPECT_EQ(codes(s, "lstderecho"), c.offered);
        if (QString(c.screen) == "crfpgarxli") saveScreenshot(s, "crfpgarxli");
        s->close();
        // Qt holds deferred deletions until an event loop handles them, and none runs between
        // cases. Sending them here lets any deletion posted by the close happen before the next
        // screen opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(LineItemScreenTest, SearchLoadsTheLineWithItsLists) {
    exec("INSERT INTO crconcxlin (ccodigolin, ccodconcep) VALUES (?, '0002')", {kL2});
    LineItemScreen* s = open("crfpconxli");
    ASSERT_TRUE(s);
    // The row index counts from zero: 1 picks the second line, kL2.
    const SearchSeen seen = search(s->group(), 1);
    EXPECT_EQ(seen.title, "Buscar Línea de Crédito");
    // Just the first two columns are compared, here and for the widths; further ones don't affect
    // the test.
    EXPECT_EQ(seen.headers.mid(0, 2),
              QStringList({"Código Línea de Crédito", "Descripción de la Línea de Crédito"}));
    EXPECT_EQ(seen.widths.mid(0, 2), QList<int>({195, 300}));
    EXPECT_EQ(s->findChild<QLineEdit*>("txtcodigo")->text(), kL2);
    EXPECT_EQ(codes(s, "lstderecho"), QStringList({"0002"}));
    // An attached code leaves the left list: with 0002 on the right, 0001 is what remains to
    // offer.
    EXPECT_EQ(codes(s, "lstdisponibles"), QStringList({"0001"}));
}

TEST_P(LineItemScreenTest, ReferenceLinesReplaceOnlyTheRowsTheLineOwns) {
    // Line 1 chose line 3; line 2 chose line 1 (line 1 is its reference line).
    exec("INSERT INTO crrefexlin (ccodigolin, ccodlinref) VALUES (?, ?), (?, ?)", {kL3, kL1, kL1, kL2});
    LineItemScreen* s = open("crfprefxli");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->findChild<QLabel*>("lbldisponibles")->text(), "Líneas a seleccionar");
    EXPECT_EQ(s->findChild<QLabel*>("lblderecho")->text(), "Líneas seleccionadas");
    // The line itself is never offered.
    EXPECT_EQ(codes(s, "lstdisponibles"), QStringList({kL2}));
    EXPECT_EQ(codes(s, "lstderecho"), QStringList({kL3}));
    press(s->group(), G::Next);
    EXPECT_EQ(codes(s, "lstdisponibles"), QStringList({kL3}));
    EXPECT_EQ(codes(s, "lstderecho"), QStringList({kL1}));
    press(s->group(), G::Previous);

    press(s->group(), G::Modify);
    QTest::mouseClick(s->findChild<QPushButton*>("cmdquitatodos"), Qt::LeftButton);
    press(s->group(), G::Save);
    EXPECT_EQ(rowsOf("SELECT ccodigolin, ccodlinref FROM crrefexlin ORDER BY 1, 2"), QStringList({kL1 + "|" + kL2}));
    press(s->group(), G::Modify);
    moveAllRight(s);
    press(s->group(), G::Save);
    EXPECT_EQ(rowsOf("SELECT ccodigolin, ccodlinref FROM crrefexlin ORDER BY 1, 2"),
              QStringList({kL1 + "|" + kL2, kL2 + "|" + kL1, kL3 + "|" + kL1}));
    // Replacing references must not alter the credit lines they point to.
    EXPECT_EQ(rowsOf("SELECT cdetalleli FROM crcodlinea ORDER BY ccodigolin"),
              QStringList({"Vivienda", "Consumo", "Salud"}));
}

TEST_P(LineItemScreenTest, PrintsReadBack) {
    exec("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES (?, '0001'), (?, '0002')", {kL1, kL2});
    exec("INSERT INTO crconcxlin (ccodigolin, ccodconcep) VALUES (?, '0002')", {kL2});
    exec("INSERT INTO crgaraxlin (ccodigolin, ccodigogar) VALUES (?, '0001')", {kL3});
    exec("INSERT INTO crrecuxlin (ccodigolin, ccodifuent) VALUES (?, '002'), (?, '001')", {kL1, kL2});
    exec("INSERT INTO crrefexlin (ccodigolin, ccodlinref) VALUES (?, ?)", {kL3, kL1});
    exec("INSERT INTO crrequxlin (ccodigolin, ccodigoreq) VALUES (?, '0002')", {kL1});
    struct Case {
        const char* screen;
        const char* layout;
        QStringList lines;   // texts the report must hold
        QStringList absent;
    };
    const Case cases[] = {
        {"crfpcarxli", "crrecaraxl", {"Línea de Crédito: 0000000001 Vivienda", "0001 Seguro",
                                      "Línea de Crédito: 0000000002 Consumo", "0002 Comisión"}, {}},
        {"crfpconxli", "crreconcet", {"Línea de Crédito: 0000000002 Consumo", "0002 Cancelación"}, {"Abono"}},
        {"crfpgarxli", "crrecodgar", {"Línea de Crédito: 0000000003 Salud", "0001 Fiduciaria"}, {"Hipotecaria"}},
        // Sources of funds: the line shown only.
        {"crfprecxli", "crrerecfue", {"Línea de Crédito: 0000000001 Vivienda", "002 Banco"}, {"Propios"}},
        {"crfprefxli", "crrereflin", {"0000000003 Salud 0000000001"}, {}},
        {"crfpreqxli", "crrequxlin", {"Línea de Crédito: 0000000001 Vivienda", "0002 Cédula"}, {"Orden patronal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Without clearing, the layouts of earlier cases would remain and texts[0] would belong to
        // the first report printed.
        reports.layouts.clear();
        reports.texts.clear();
        LineItemScreen* s = open(c.screen);
        ASSERT_TRUE(s);
        press(s->group(), G::Print);
        // Fatal on purpose, since texts[0] is read next and needs a printed report. The dialog
        // texts in the message show what the screen said instead.
        ASSERT_EQ(reports.layouts, QStringList({c.layout})) << dialogs.texts().join(" / ").toStdString();
        for (const QString& t : c.lines) EXPECT_TRUE(reports.texts[0].contains(t)) << reports.texts[0].toStdString();
        for (const QString& t : c.absent) EXPECT_FALSE(reports.texts[0].contains(t));
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Nothing is attached to any line here, so each print finds no rows and must answer with a dialog.
TEST_P(LineItemScreenTest, EmptyPrintsSayWhy) {
    struct Case {
        const char* screen;
        const char* text;
        const char* title;
    };
    // The common wording, expected for the cases that give no text of their own.
    const QString wrong = "Alguno de los Datos para generar el reporte son incorrectos, Favor Verificar";
    const Case cases[] = {
        {"crfpcarxli", "", "Inconsistencia al Generar Reporte"},
        {"crfpconxli", "", "Error al Generar Reporte"},
        {"crfprecxli", "No existen datos seleccionados, Favor Verificar", "Error al Generar Reporte"},
        {"crfpreqxli", "", "Error al Generar Reporte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        LineItemScreen* s = open(c.screen);
        ASSERT_TRUE(s);
        // Cleared so that last() can't return a dialog from the previous screen.
        dialogs.clear();
        press(s->group(), G::Print);
        EXPECT_EQ(dialogs.last().text, QString(c.text).isEmpty() ? wrong : QString(c.text));
        EXPECT_EQ(dialogs.last().title, c.title);
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The layouts are not cleared in the loop, so this one check covers every case.
    EXPECT_TRUE(reports.layouts.isEmpty());
}

// Parameterized tests run only once their suite is instantiated.
VELNOR_DB_TEST_SUITE(LineItemScreenTest);

}  // namespace
