// Positions: rows of kind "04" of the shared code table, the only ones the screen reads,
// shows, searches and writes; a duplicate is refused only under that kind; the screen's
// own mode; an empty code padded to zeros and refused at save.
#include "formas/members/MembersTestSupport.h"

#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/MaintenanceGroup.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/members/catalogues/asfppuesto.h"

#include <QTest>

namespace {

using G = MaintenanceGroup;

class PositionsTest : public MembersTest {
protected:
    void SetUp() override {
        MembersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (auto [kind, code, name] : {std::tuple{"03", "0000000001", "Otro A"}, {"04", "0000000002", "Cajero"},
                                        {"04", "0000000005", "Analista"}, {"05", "0000000002", "Mismo codigo"},
                                        {"05", "0000000009", "Otro B"}})
            insert("gecodigosv", {{"ctipo", kind}, {"ccodigo", code}, {"cdetalle", name}});
    }
    QString otherKinds() { return rows("gecodigosv WHERE ctipo <> '04'", "ctipo,ccodigo,cdetalle"); }
    QString positions() { return rows("gecodigosv WHERE ctipo = '04'", "ccodigo,cdetalle"); }
};

TEST_P(PositionsTest, OnlyKind04IsReadShownAndSearched) {
    const QString others = otherKinds();
    Screen s = open("asfppuesto");
    ASSERT_TRUE(s.started);
    auto* grp = s.child<G>("cmgmantenimie1");
    auto* code = s.child<txttexcarc>("txtccodigo");
    EXPECT_TRUE(s.widget->inherits("frmformsimple"));
    EXPECT_EQ(code->text(), "0000000002");
    QStringList seen;
    for (int option : {G::Next, G::Next, G::Last, G::Previous, G::Previous, G::First}) {
        grp->pressButton(option);
        seen << code->text();
    }
    EXPECT_EQ(seen, QStringList({"0000000005", "0000000002", "0000000005", "0000000002", "0000000005", "0000000002"}));

    QStringList offered;
    script.onModal<BUSQUEDAS>([&offered](BUSQUEDAS* w) {
        for (int r = 0; r < w->rows().rowCount(); ++r) offered << w->rows().value(r, "ccodigo").toString();
        w->reject();
    });
    grp->pressButton(G::Search);
    EXPECT_EQ(offered, QStringList({"0000000002", "0000000005"}));
    SearchSeen picked;
    pickInSearch(script, picked, 1);
    grp->pressButton(G::Search);
    EXPECT_EQ(picked.title, "Busqueda de los Puestos ");
    EXPECT_EQ(picked.headers, QStringList({"Código del puesto", "Descripción"}));
    EXPECT_EQ(code->text(), "0000000005");
    EXPECT_EQ(s.child<txttexcarc>("txtcdetalle")->text(), "Analista");
    EXPECT_EQ(otherKinds(), others);
}

// New, modify and delete touch kind "04" only: a code of another kind may be reused, a
// code of kind "04" may not, the update and the delete leave the other kind's row of the
// same code alone.
TEST_P(PositionsTest, WritesStayWithinKind04) {
    const QString others = otherKinds();
    Screen s = open("asfppuesto");
    ASSERT_TRUE(s.started);
    auto* grp = s.child<G>("cmgmantenimie1");
    auto* screen = s.as<asfppuesto>();
    auto* code = s.child<txttexcarc>("txtccodigo");
    auto* name = s.child<txttexcarc>("txtcdetalle");
    EXPECT_EQ(screen->prp_modo(), "");

    ASSERT_TRUE(grp->runButton(G::New));
    EXPECT_EQ(screen->prp_modo(), "N");
    type(code, "9");   // used by kind "05" only
    type(name, "Mensajero", false);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(grp->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(screen->prp_modo(), "");

    ASSERT_TRUE(grp->runButton(G::New));
    type(code, "2");   // kind "04" has it
    type(name, "Otro cajero", false);
    dialogs.clear();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dialogs.last().text, "Eete registro ya existe.");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(grp->mode(), G::Mode::New);
    grp->pressButton(G::Cancel);
    EXPECT_EQ(screen->prp_modo(), "");

    grp->met_actbusqueda({"04", "0000000002"});
    ASSERT_TRUE(grp->runButton(G::Modify));
    EXPECT_EQ(screen->prp_modo(), "E");
    EXPECT_FALSE(code->isEnabled());
    // Modify saves without asking for duplicates, and an empty name is saved.
    erase(name);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(grp->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(positions(), "0000000002/ 0000000005/Analista 0000000009/Mensajero");

    dialogs.answer(Dialogs::Yes);
    grp->pressButton(G::Delete);
    EXPECT_EQ(positions(), "0000000005/Analista 0000000009/Mensajero");
    EXPECT_EQ(otherKinds(), others);
}

// Leaving the code box empty shows nothing and fills it with zeros; the save refuses
// that code, so no position "0000000000" is ever stored.
TEST_P(PositionsTest, AnEmptyCodeBecomesZerosAndIsRefused) {
    Screen s = open("asfppuesto");
    ASSERT_TRUE(s.started);
    auto* grp = s.child<G>("cmgmantenimie1");
    auto* code = s.child<txttexcarc>("txtccodigo");
    ASSERT_TRUE(grp->runButton(G::New));
    dialogs.clear();
    type(code, "");
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(code->text(), "0000000000");
    auto* name = s.child<txttexcarc>("txtcdetalle");
    type(name, "Sin codigo", false);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dialogs.last().text, "El Código no puede quedar vacío");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(grp->mode(), G::Mode::New);
    EXPECT_EQ(positions(), "0000000002/Cajero 0000000005/Analista");
}

VELNOR_DB_TEST_SUITE(PositionsTest);

}  // namespace
