// Analysts per group: users who are persons offered whatever their status, the group's
// analysts replaced in one transaction, new and delete left to the credit-levels screen,
// the search and the list of active analysts.
#include "formas/credit/CreditFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/maintenance/cmgmantedetalle.h"
#include "formas/credit/catalogues/crfpanalis.h"

#include <QTreeWidget>

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// Each test starts from four users, three groups and one assignment, EVA in group 02. The helpers
// read and select list rows by the user code in their first column.
class CrfpanalisTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // tested again before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // One row per case: ANA and EVA are active persons, LUIS is an inactive person, and
        // CAJEROS is a row standing for a group.
        for (auto [user, name, group, status] : {std::tuple{"ANA", "Ana Mora", "N", "A"}, {"LUIS", "Luis Vega", "N", "I"},
                                                 {"CAJEROS", "Grupo de cajeros", "S", "A"}, {"EVA", "Eva Solís", "N", "A"}})
            exec("INSERT INTO geadminusu (ccodigousu, cnomusuari, cesungrupo, cstatususu) VALUES (?, ?, ?, ?)",
                 {user, name, group, status});
        exec("INSERT INTO crcodorgan (ccodigorga, cdetaorgan) VALUES ('01', 'Comité'), ('02', 'Gerencia'), ('03', 'Junta')");
        // This row lets the test see that saving group 01 leaves another group's analysts alone.
        exec("INSERT INTO cranalista (ccodigorga, ccodigousu) VALUES ('02', 'EVA')");
    }
    crfpanalis* open() { return openFromMenu<crfpanalis>("crfpanalis"); }
    // Keeps the order shown, so comparing the result checks the sorting as well as the contents.
    static QStringList codes(QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out;
    }
    // A code that is not in the list leaves the current item as it was.
    static void pick(QTreeWidget* list, const QString& code) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == code) list->setCurrentItem(list->topLevelItem(i));
    }
};

TEST_P(CrfpanalisTest, AssignAnalystsToAGroup) {
    crfpanalis* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    cmgmantedetalle* g = s->group();
    auto* available = s->findChild<QTreeWidget*>("lstdisponibles");
    auto* assigned = s->findChild<QTreeWidget*>("lstderecho");
    EXPECT_FALSE(g->button(G::New)->isVisible());
    EXPECT_FALSE(g->button(G::Delete)->isVisible());
    EXPECT_EQ(s->findChild<QLabel*>("lbldisponibles")->text(), "Analistas a seleccionar");
    EXPECT_EQ(s->findChild<QLabel*>("lblderecho")->text(), "Analistas seleccionados");
    // A user row standing for a group is never offered; inactive persons are.
    EXPECT_EQ(codes(available), QStringList({"ANA", "EVA", "LUIS"}));
    // The screen opens on group 01, which has no analysts yet.
    EXPECT_TRUE(codes(assigned).isEmpty());

    press(g, G::Modify);
    // Picked out of code order on purpose of the check below: the query sorts, so ANA still comes
    // before LUIS.
    pick(available, "LUIS");
    QTest::mouseClick(s->findChild<QPushButton*>("cmdpasauno"), Qt::LeftButton);
    pick(available, "ANA");
    QTest::mouseClick(s->findChild<QPushButton*>("cmdpasauno"), Qt::LeftButton);
    saveScreenshot(s, "crfpanalis");
    press(g, G::Save);
    EXPECT_EQ(rowsOf("SELECT ccodigorga, ccodigousu FROM cranalista ORDER BY 1, 2"),
              QStringList({"01|ANA", "01|LUIS", "02|EVA"}));

    // The search loads the group with its two lists.
    ModalScript script;
    SearchSeen seen;
    // Prepared before Search is pressed, because a modal dialog holds up the test until it closes.
    // Rows count from 0, so 1 is group 02, whose only analyst is EVA.
    pickInSearch(script, seen, 1);
    press(g, G::Search);
    EXPECT_EQ(seen.title, "Buscar Grupo de Analistas");
    EXPECT_EQ(seen.headers.mid(0, 2), QStringList({"Código", "Descripción del grupo de analistas"}));
    EXPECT_EQ(codes(assigned), QStringList({"EVA"}));

    // The list leaves out inactive analysts and groups without analysts.
    press(g, G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crreanalis"}));
    const QString& t = reports.texts[0];
    EXPECT_TRUE(t.contains("01 Comité ANA Ana Mora")) << t.toStdString();
    EXPECT_TRUE(t.contains("02 Gerencia EVA Eva Solís"));
    // LUIS is still assigned to 01 but has status I, and Junta (03) has no analysts.
    EXPECT_FALSE(t.contains("LUIS"));
    EXPECT_FALSE(t.contains("Junta"));

    // Emptying a group's list removes its rows; the level can then be deleted.
    press(g, G::Modify);
    // The search left group 02 on screen, so emptying the list and saving removes EVA's row and
    // keeps both rows of 01.
    QTest::mouseClick(s->findChild<QPushButton*>("cmdquitatodos"), Qt::LeftButton);
    press(g, G::Save);
    EXPECT_EQ(rowsOf("SELECT ccodigorga, ccodigousu FROM cranalista ORDER BY 1, 2"), QStringList({"01|ANA", "01|LUIS"}));
}

TEST_P(CrfpanalisTest, ListWithoutActiveAnalystsRefuses) {
    exec("DELETE FROM cranalista");
    // The table is not empty here: LUIS is assigned but inactive, so the refusal depends on the
    // analyst's status and not on missing rows.
    exec("INSERT INTO cranalista (ccodigorga, ccodigousu) VALUES ('01', 'LUIS')");
    crfpanalis* s = open();
    ASSERT_TRUE(s);
    press(s->group(), G::Print);
    EXPECT_EQ(dialogs.last().text, "Alguno de los Datos para generar el reporte son incorrectos, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
    // No layout was recorded, so the refusal came instead of a report and not after one.
    EXPECT_TRUE(reports.layouts.isEmpty());
}

VELNOR_DB_TEST_SUITE(CrfpanalisTest);

}  // namespace
