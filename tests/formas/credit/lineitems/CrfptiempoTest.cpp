// The time increments of a credit line (crfptiempo), and through it what the screens of
// a line's ranges share: the line chosen by code (padded, refused when unknown) or from
// the list, the buttons and the navigation bound to the line, the consecutive proposed
// and taken again inside the save, the range checks of the save as a table of cases on
// both engines, a meeting committed by another workstation refused inside the save, the
// search over the join keyed by line and consecutive, the reload after a delete and the
// print read back from PDF.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/lineitems/crfptiempo.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

class CrfptiempoTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights("ANA", credit::kOptionIncrementoTiempo, {1, 2, 3, 4, 5});
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ctasarefer) VALUES ('0000000001', 'Vivienda', 'P'),"
             " ('0000000002', 'Consumo', 'T'), ('0000000003', 'Vehículos', 'P')");
        exec("INSERT INTO crtiemincr (ccodigolin, cconsecuti, nperiomini, nperiomaxi, nporcincre, nfacinccap) VALUES"
             " ('0000000001', '0001', 1, 365, 5, 1), ('0000000001', '0003', 730, 1000, 10, 2),"
             " ('0000000002', '0001', 30, 60, 2.5, 0)");
    }
    crfptiempo* open() {
        auto* s = openFromMenu<crfptiempo>("crfptiempo");
        return s && s->isActiveWindow() ? s : nullptr;
    }
    static txtdetalle* box(crfptiempo* s, const char* name) { return s->findChild<txtdetalle*>(name); }
    static QString shown(crfptiempo* s) {
        QStringList parts{s->lineBox()->value(), s->findChild<txttexcarc*>("txtcconsecuti")->value()};
        for (const char* n : {"txtnperiomini", "txtnperiomaxi", "txtnporcincre", "txtnfacinccap"}) parts << box(s, n)->text();
        return parts.join(u'|');
    }
    QStringList increments() {
        return rowsOf("SELECT ccodigolin, cconsecuti, nperiomini, nperiomaxi, nporcincre, nfacinccap FROM crtiemincr"
                      " ORDER BY ccodigolin, cconsecuti");
    }
    // The browsing buttons statbotonera switches, in order, and search.
    static QString buttons(G* g) {
        QString out;
        for (int b : {G::First, G::Previous, G::Next, G::Last, G::New, G::Modify, G::Delete, G::Print, G::Search})
            out += g->button(b)->isEnabled() ? u'1' : u'0';
        return out;
    }
    void chooseLine(crfptiempo* s, const QString& code) { type(s->lineBox(), code); }
    // The user types the increment's four boxes (Tab between them) and saves with Enter.
    void typeIncrement(crfptiempo* s, const QString& a, const QString& b, const QString& pct = "1") {
        type(box(s, "txtnperiomini"), a);
        type(box(s, "txtnperiomaxi"), b);
        type(box(s, "txtnporcincre"), pct);
        type(box(s, "txtnfacinccap"), "0", false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};
VELNOR_DB_TEST_SUITE(CrfptiempoTest);

TEST_P(CrfptiempoTest, TheLineIsChosenByCodeOrFromTheList) {
    crfptiempo* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    G* g = s->grp();
    EXPECT_EQ(buttons(g), "000000001") << "no line chosen: only search, since increments exist";
    EXPECT_EQ(shown(s), "|||||") << "no increment shown before a line is chosen";

    type(s->lineBox(), "9");
    QApplication::processEvents();
    ASSERT_EQ(dialogs.texts(), QStringList{"No existe código de línea"});
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_TRUE(s->lineBox()->hasFocus()) << "the focus stays in the box";
    EXPECT_EQ(s->lineBox()->value(), "");
    EXPECT_EQ(buttons(g), "000000001");

    type(s->lineBox(), "1");
    EXPECT_EQ(s->lineBox()->value(), "0000000001") << "padded with zeros to ten";
    EXPECT_EQ(s->lineList()->value().toString(), "0000000001");
    EXPECT_EQ(buttons(g), "111111111");
    EXPECT_EQ(shown(s), "0000000001|0001|1|365|5.00|1.00");
    press(g, G::Next);
    EXPECT_EQ(shown(s), "0000000001|0003|730|1000|10.00|2.00");
    press(g, G::Next);
    EXPECT_EQ(shown(s), "0000000001|0001|1|365|5.00|1.00") << "the navigation wraps within the line";

    // The list, with the keyboard: "Consumo" comes first by description.
    s->lineList()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(s->lineList(), Qt::Key_Home);
    EXPECT_EQ(shown(s), "0000000002|0001|30|60|2.50|0.00");
    press(g, G::Last);
    EXPECT_EQ(shown(s), "0000000002|0001|30|60|2.50|0.00") << "the line's only increment";

    // A line without increments shows empty boxes; modify and delete find nothing.
    chooseLine(s, "3");
    EXPECT_EQ(shown(s), "0000000003|||||");
    press(g, G::New);
    EXPECT_EQ(s->findChild<txttexcarc*>("txtcconsecuti")->value(), "0001") << "the first of a line";
    EXPECT_FALSE(s->lineBox()->isEnabled());
    EXPECT_FALSE(s->lineList()->isEnabled());
    EXPECT_FALSE(s->findChild<txttexcarc*>("txtcconsecuti")->isEnabled());
    saveScreenshot(s, "crfptiempo_new");
    press(g, G::Cancel);
    EXPECT_TRUE(s->lineBox()->isEnabled());
}

// The save's range checks, each case from the same two increments of line 1 (0001 from
// 1 to 365 and 0003 from 730 to 1000): the refusal shown, or the row written.
TEST_P(CrfptiempoTest, RangesAcceptedOrRefusedAtTheSave) {
    struct Case {
        const char* edit;   // "new" or the consecutive modified
        const char* a;
        const char* b;
        QString refusal;
    };
    const QString inside = "El valor del rango que se contempla en el consecutivo ";
    const std::vector<Case> cases = {
        {"new", "365", "400", "El valor del período inicial se contempla en el consecutivo 0001"},
        {"new", "366", "729", {}},
        {"new", "500", "500", {}},
        {"new", "700", "800", inside + "0003 se encuentra entre estos rangos "},
        {"new", "1", "2000", "El valor del período inicial se contempla en el consecutivo 0001"},
        {"0001", "1", "800", "El valor del período final se contempla en el consecutivo 0003"},
        {"0001", "100", "300", {}},
        {"0003", "200", "1000", "El valor del período inicial se contempla en el consecutivo 0001"},
        // The row's own stored range never counts against it.
        {"0003", "700", "900", {}},
        // 0001's new range ends inside 0003, which starts before it: the named tests miss it.
        {"0001", "800", "1200", "El rango digitado se traslapa con el rango del consecutivo 0003"},
    };
    crfptiempo* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    G* g = s->grp();
    chooseLine(s, "1");
    const QStringList before = increments();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.a + "-" + c.b);
        dialogs.clear();
        if (QString(c.edit) == "new") {
            press(g, G::New);
        } else {
            g->met_actbusqueda({QString("0000000001"), QString(c.edit)});
            press(g, G::Modify);
        }
        const QString snapshot = testdb::snapshot(conn());
        typeIncrement(s, c.a, c.b);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" / ").toStdString();
            EXPECT_EQ(g->mode(), G::Mode::Browse);
            const QString consecutive = QString(c.edit) == "new" ? "0004" : c.edit;
            EXPECT_TRUE(increments().contains(QString("0000000001|%1|%2|%3|1.00|0.00").arg(consecutive, c.a, c.b)));
            exec("DELETE FROM crtiemincr");
            exec("INSERT INTO crtiemincr (ccodigolin, cconsecuti, nperiomini, nperiomaxi, nporcincre, nfacinccap) VALUES"
                 " ('0000000001', '0001', 1, 365, 5, 1), ('0000000001', '0003', 730, 1000, 10, 2),"
                 " ('0000000002', '0001', 30, 60, 2.5, 0)");
            g->met_actbusqueda({});
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList{c.refusal});
            EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
            EXPECT_NE(g->mode(), G::Mode::Browse) << "the row stays in edit";
            EXPECT_EQ(testdb::snapshot(conn()), snapshot);
            press(g, G::Cancel);
        }
    }
    EXPECT_EQ(increments(), before);
}

// The boxes' own checks keep the focus; the final period below the initial one is
// refused again at the save when the initial period is raised afterwards.
TEST_P(CrfptiempoTest, ChecksOnLeavingTheBoxesAndAgainAtTheSave) {
    crfptiempo* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    G* g = s->grp();
    chooseLine(s, "3");
    press(g, G::New);
    const struct { const char* box; const char* typed; const char* refusal; } cases[] = {
        {"txtnperiomini", "0", "Período no puede ser menor o igual a cero"},
        {"txtnperiomaxi", "0", "Período no puede ser menor al período inicial"},
        {"txtnporcincre", "-1", "Valor no puede ser menor a cero"},
        {"txtnfacinccap", "-0.5", "Valor no puede ser menor a cero"},
    };
    type(box(s, "txtnperiomini"), "10");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        dialogs.clear();
        type(box(s, c.box), c.typed);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_TRUE(box(s, c.box)->hasFocus());
        type(box(s, c.box), "20");
    }
    // Raised without leaving the box, then Enter.
    type(box(s, "txtnperiomini"), "30", false);
    dialogs.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(), QStringList{"Período máximo no puede ser menor al período inicial"});
    EXPECT_TRUE(rowsOf("SELECT * FROM crtiemincr WHERE ccodigolin = '0000000003'").isEmpty());
    // A new row saved before its initial period was left is refused too.
    press(g, G::Cancel);
    press(g, G::New);
    dialogs.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(), QStringList{"Período no puede ser menor o igual a cero"});
    EXPECT_TRUE(rowsOf("SELECT * FROM crtiemincr WHERE ccodigolin = '0000000003'").isEmpty());
}

// What another workstation commits while the user types: a consecutive taken meanwhile
// makes the save take the next one; a range that meets the typed one refuses the save.
TEST_P(CrfptiempoTest, TheSaveSeesWhatOthersCommittedMeanwhile) {
    crfptiempo* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    G* g = s->grp();
    chooseLine(s, "1");
    press(g, G::New);
    EXPECT_EQ(s->findChild<txttexcarc*>("txtcconsecuti")->value(), "0004");
    exec("INSERT INTO crtiemincr (ccodigolin, cconsecuti, nperiomini, nperiomaxi) VALUES ('0000000001', '0004', 2000, 2100)");
    typeIncrement(s, "1500", "1600");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(s->findChild<txttexcarc*>("txtcconsecuti")->value(), "0005") << "the saved row is shown";
    EXPECT_TRUE(increments().contains("0000000001|0005|1500|1600|1.00|0.00"));

    press(g, G::New);
    exec("INSERT INTO crtiemincr (ccodigolin, cconsecuti, nperiomini, nperiomaxi) VALUES ('0000000001', '0006', 1700, 1800)");
    const QString before = testdb::snapshot(conn());
    typeIncrement(s, "1750", "1790");
    EXPECT_EQ(dialogs.texts(), QStringList{"El valor del período inicial se contempla en el consecutivo 0006"});
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(g->mode(), G::Mode::New);
}

TEST_P(CrfptiempoTest, SearchDeleteAndPrint) {
    crfptiempo* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    G* g = s->grp();
    // Ordered by the line's description: Consumo 0001, Vivienda 0001, Vivienda 0003.
    const SearchSeen seen = search(g, 2);
    EXPECT_EQ(seen.title, "Búsqueda de incrementos por tiempo");
    EXPECT_EQ(seen.headers, (QStringList{"Código Línea", "Consec.", "Línea", "Rango Inicial", "Rango Final", "Incremento"}));
    EXPECT_EQ(seen.widths, (QList<int>{75, 45, 170, 70, 65, 65}));
    EXPECT_EQ(shown(s), "0000000001|0003|730|1000|10.00|2.00") << "the increment chosen, line and consecutive";
    EXPECT_EQ(s->lineList()->value().toString(), "0000000001");
    EXPECT_EQ(buttons(g), "111111111");

    deleteShown(g);
    EXPECT_EQ(shown(s), "0000000001|0001|1|365|5.00|1.00") << "the line's remaining increments";
    press(g, G::Next);
    EXPECT_EQ(shown(s), "0000000001|0001|1|365|5.00|1.00");

    press(g, G::Print);
    ASSERT_EQ(reports.layouts, QStringList{"crretiempo"});
    const QString text = reports.texts.value(0);
    EXPECT_TRUE(text.contains("0000000001 Vivienda")) << text.toStdString();
    EXPECT_TRUE(text.contains("0001 1 365 5.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("0000000002 Consumo")) << text.toStdString();
    EXPECT_TRUE(text.contains("0001 30 60 2.50")) << text.toStdString();

    exec("DELETE FROM crtiemincr");
    dialogs.clear();
    press(g, G::Print);
    EXPECT_EQ(dialogs.texts(), QStringList{"Alguno de los Datos para generar el reporte son incorrectos, Favor Verificar"});
    EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
    EXPECT_EQ(reports.layouts.size(), 1);
}

}  // namespace
