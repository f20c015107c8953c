// Member conditions: captions and search in the installation's word for member, read
// when the screen opens; the padded code, the required name, the delete refused while a
// member of any status holds the condition, the print; the form set's cursors in the
// shared set go when it closes.
#include "formas/members/MembersTestSupport.h"
#include "PdfRecorder.h"

#include "clases/controls/lbtasociado.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/MaintenanceGroup.h"
#include "db/DataSession.h"
#include "services/GlobalState.h"

#include <QTest>

namespace {

using G = MaintenanceGroup;

class MemberConditionsTest : public MembersTest {};

TEST_P(MemberConditionsTest, SpeaksOfMembersWithTheInstallationsWord) {
    insert("ascondasoc", {{"ccondasoci", "01"}, {"cnombconda", "Activo"}});
    auto& g = globalsForUpdate();
    g.vpbc_asociado = "Cliente";
    g.vpbc_asociados = "Clientes";
    Screen s = open("asfpcondas");
    ASSERT_TRUE(s.started);
    // The caption ends in a blank because the word itself stands in a label of its own.
    EXPECT_EQ(s.child<lbtetiquet>("lbtccondasoci")->text(), "Código de la Condición del ");
    EXPECT_EQ(s.child<lbtetiquet>("lbtcnombconda")->text(), "Descripción Condición del ");
    for (const char* word : {"lbtasociado1", "lbtasociado2"}) {
        auto* l = s.child<lbtasociado>(word);
        ASSERT_NE(l, nullptr) << word;
        EXPECT_EQ(l->text(), "Cliente");
    }
    // The words as they were when the screen opened.
    g.vpbc_asociado = "Asociado";
    // Both globals change while the screen is open; a search that read them now would say
    // Asociados instead of Clientes.
    g.vpbc_asociados = "Asociados";
    SearchSeen seen;
    // The pick is set up before the button is pressed, because the search opens and closes within
    // that press. Row 0 is the one row stored, so its code 01 ends in the code box.
    pickInSearch(script, seen, 0);
    s.child<G>("cmgmantenimie1")->pressButton(G::Search);
    EXPECT_EQ(seen.title, "Busqueda de las condiciones de los Clientes");
    EXPECT_EQ(seen.headers, QStringList({"Código de la Condición Cliente", "Descripción de la Condición Cliente"}));
    EXPECT_EQ(seen.widths, QList<int>({150, 345}));
    EXPECT_EQ(s.child<txttexcarc>("txtccondasoci")->text(), "01");
}

TEST_P(MemberConditionsTest, CodeNameAndDelete) {
    Screen s = open("asfpcondas");
    ASSERT_TRUE(s.started);
    auto* grp = s.child<G>("cmgmantenimie1");
    auto* code = s.child<txttexcarc>("txtccondasoci");
    auto* name = s.child<txttexcarc>("txtcnombconda");
    ASSERT_TRUE(grp->runButton(G::New));
    type(code, "");
    // Lets queued events run, so what leaving the box set off is finished before its message is
    // read.
    QTest::qWait(0);
    EXPECT_EQ(dialogs.last().text, "El código no puede quedar vacío");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    type(code, "3");
    // Leaving the box pads the code to two digits, 3 to 03, and this padded form is what the row
    // stores.
    EXPECT_EQ(code->text(), "03");
    // Return saves from the name box; the name is still empty, so the required-field message comes
    // and the row stays new for the next attempt.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dialogs.last().text, "Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Falta Información");
    type(name, "Moroso", false);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(grp->mode(), G::Mode::Browse);
    EXPECT_EQ(rows("ascondasoc", "ccondasoci,cnombconda"), "03/Moroso");

    insert("asmaestras", {{"cidasociad", "1-0001-0001"}, {"cestasocio", "R"}, {"ccondasoci", "03"}});
    dialogs.clear();
    // The queued Yes answers the delete's confirmation, so the last dialog is the refusal that
    // follows it.
    dialogs.answer(Dialogs::Yes);
    grp->pressButton(G::Delete);
    EXPECT_EQ(dialogs.last().text, "La Condición del Asociado no puede ser borrada");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    // The member now carries 03 as its labour condition alone. That does not hold the member
    // condition 03, as the final delete shows by succeeding with this row still there; the second
    // refusal comes from the ascondlabo row.
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET ccondasoci = '', ccondlabor = '03'"));
    // A labour condition that gives its members the condition keeps it too.
    insert("ascondlabo", {{"ccondlabor", "01"}, {"ccondasoci", "03"}});
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    grp->pressButton(G::Delete);
    EXPECT_EQ(dialogs.last().text, "La Condición del Asociado no puede ser borrada");
    ASSERT_TRUE(conn().exec("DELETE FROM ascondlabo"));
    dialogs.answer(Dialogs::Yes);
    grp->pressButton(G::Delete);
    EXPECT_EQ(rows("ascondasoc", "ccondasoci"), "");
}

TEST_P(MemberConditionsTest, PrintsInTheSharedSetAndLeavesItClean) {
    insert("ascondasoc", {{"ccondasoci", "01"}, {"cnombconda", "Activo"}});
    insert("ascondasoc", {{"ccondasoci", "02"}, {"cnombconda", "Renunciado"}});
    // Made before the print so that it catches the report's layout and text.
    PdfRecorder reports;
    Screen s = open("asfpcondas");
    ASSERT_TRUE(s.started);
    s.child<G>("cmgmantenimie1")->pressButton(G::Print);
    ASSERT_EQ(reports.layouts, QStringList{"asrecondas"}) << reports.error.toStdString();
    const QStringList lines = reporttest::normalizedLines(reports.texts.value(0));
    EXPECT_TRUE(lines.contains("Condiciones del Asociado"));
    EXPECT_TRUE(lines.contains("01 Activo"));
    EXPECT_TRUE(lines.contains("02 Renunciado"));
    EXPECT_TRUE(DataSession::shared().has("curcondas_0119"));
    EXPECT_TRUE(DataSession::shared().has("ascondasoc"));
    // The widget is closed but still owned by s, so the checks below show that closing, not
    // destruction, removes both cursors from the shared set.
    s.widget->close();
    EXPECT_FALSE(DataSession::shared().has("curcondas_0119"));
    EXPECT_FALSE(DataSession::shared().has("ascondasoc"));
}

VELNOR_DB_TEST_SUITE(MemberConditionsTest);

}  // namespace
