// The page "Derechos" of the credit-line screen: the instalment variants and the date rule
// as event scripts, who sees the variant boxes, the grid's widths; through the screen, the
// click on the page showing the concepts, and kinds chosen with the keys.
#include "formas/credit/CreditFixture.h"
#include "LineRuleScript.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/grid/CursorGrid.h"
#include "formas/credit/lines/LinePage4.h"
#include "formas/credit/lines/LinePages.h"
#include "formas/credit/lines/crfplineas.h"

#include <QHeaderView>
#include <QTabWidget>

namespace {

using namespace linetest;

const Value kOn = qint64(1);
const Value kOff = qint64(0);

// Probe results of an installation that has both accrued-interest instalments, the level one and
// the declining one. A default LineProbes stands for one that has neither.
LineProbes accrued() {
    LineProbes p;
    p.ccuoperdevActive = true;
    p.ccuoperdevProcedures = true;
    p.ccuodevdesActive = true;
    return p;
}

TEST(LinePage4Rules, VariantsAndTheCutOffDate) {
    // There is no field for messages here, because no case may raise a dialog; the loop checks
    // that for each of them.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Value>> start;
        std::vector<RuleStep> steps;
        std::vector<FieldState> expected;
    };
    // Any date would do. It is there to show that hiding the date box leaves its value alone.
    const QDate cut(2026, 1, 31);
    // The date shows while at least one variant is ticked. With ccuoperint and ccuodevdes both on,
    // unticking the first leaves the second, so the date stays; unticking the last one hides it.
    // The level and declining instalments exclude each other only when the user ticks one. Set by
    // program they may both be on, so a line stored that way is shown as it is.
    const std::vector<Case> cases = {
        {"ticking the per-period instalment opens the programmed quota and shows the date",
         {{"ccuoperint", kOff}, {"cdeficuota", kOff}},
         {tick("ccuoperint")},
         {{"cdeficuota", {}, false}, {"dfechadife", {}, {}, true}}},
        {"unticking it clears and locks the programmed quota and hides the date, which keeps its value",
         {{"ccuoperint", kOn}, {"cdeficuota", kOn}, {"dfechadife", cut}},
         {untick("ccuoperint")},
         {{"cdeficuota", kOff, true}, {"dfechadife", Value(cut), {}, false}}},
        {"the program's set runs the same rule (a line shown)",
         {{"ccuoperint", kOff}, {"cdeficuota", kOn}},
         {program("ccuoperint", kOff)},
         {{"cdeficuota", kOff, true}, {"dfechadife", {}, {}, false}}},
        {"the user's level instalment unticks the declining one",
         {{"ccuodevdes", kOn}},
         {tick("ccuoperdev")},
         {{"ccuodevdes", kOff}, {"ccuoperdev", kOn}, {"dfechadife", {}, {}, true}}},
        {"and the other way round",
         {{"ccuoperdev", kOn}},
         {tick("ccuodevdes")},
         {{"ccuoperdev", kOff}, {"dfechadife", {}, {}, true}}},
        {"a line stored with both shows both",
         {},
         {program("ccuoperdev", kOn), program("ccuodevdes", kOn)},
         {{"ccuoperdev", kOn}, {"ccuodevdes", kOn}}},
        {"unticking the per-period instalment while the declining one is ticked keeps the date",
         {{"ccuoperint", kOn}, {"ccuodevdes", kOn}},
         {untick("ccuoperint")},
         {{"dfechadife", {}, {}, true}}},
        {"unticking the last variant hides it",
         {{"ccuodevdes", kOn}},
         {untick("ccuodevdes")},
         {{"dfechadife", {}, {}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Client 0362 with the probes is the combination that has all four variant boxes, so no
        // tick is left out of account for want of a box.
        LineRuleScript s(Installation::fixed(QStringLiteral("0362")), accrued());
        for (const auto& [f, v] : c.start) s.view.setQuietly(QString::fromLatin1(f), v);
        // Run one after the other, so that in the "both" case the second program set would be
        // caught if it unticked the first.
        for (const RuleStep& step : c.steps) s.run({step});
        for (const FieldState& e : c.expected) EXPECT_TRUE(s.has({e}));
        EXPECT_TRUE(s.dialogs.empty());
    }
}

// A variant box the installation does not have counts as unticked; an installation that
// is not 0362 shows the date box by its control while an accrued-interest box is ticked.
TEST(LinePage4Rules, WhoSeesTheVariantBoxes) {
    struct Case {
        const char* client;
        bool probes;
        QStringList shown;
    };
    // Two separate conditions: client 0362 brings ccuoperint and cdeficuota, the probes bring
    // ccuoperdev and ccuodevdes. The four rows cover each combination, and the last one has both
    // pairs.
    const Case cases[] = {
        {"0001", false, {}},
        {"0362", false, {"ccuoperint", "cdeficuota"}},
        {"0001", true, {"ccuoperdev", "ccuodevdes"}},
        {"0362", true, {"ccuoperint", "cdeficuota", "ccuoperdev", "ccuodevdes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + (c.probes ? " with the probes" : ""));
        LineRuleScript s(Installation::fixed(QString::fromLatin1(c.client)), c.probes ? accrued() : LineProbes{});
        line::linePage(4).opened(s.view, s.env);
        QStringList shown;
        for (const char* f : {"ccuoperint", "cdeficuota", "ccuoperdev", "ccuodevdes"})
            if (s.view.shown(QString::fromLatin1(f))) shown << QString::fromLatin1(f);
        EXPECT_EQ(shown, c.shown);
        // Nothing is ticked at opening, so the date stays hidden even where all the variant boxes
        // are there.
        EXPECT_FALSE(s.view.shown(QStringLiteral("dfechadife")));
    }
    // For client 0001 the ticked ccuoperint does not count. The date box shows because of
    // ccuoperdev alone and goes when that one is unticked, although ccuoperint is still on. The
    // name checked is that of the control, dtpdfechadife, not that of the field.
    LineRuleScript other(Installation::fixed(QStringLiteral("0001")), accrued());
    other.run({tick("ccuoperint"), tick("ccuoperdev")});
    EXPECT_TRUE(other.has({{"dtpdfechadife", {}, {}, true}}));
    other.run({untick("ccuoperdev")});   // ccuoperint is no box of this installation
    EXPECT_TRUE(other.has({{"dtpdfechadife", {}, {}, false}}));
}

// The argument is the number of columns, and the list has one width for each. Two columns are a
// narrow code and a wide description; three or four share the width equally.
TEST(LinePage4Rules, GridWidths) {
    EXPECT_EQ(line::rightsWidths(2), QList<int>({80, 450}));
    EXPECT_EQ(line::rightsWidths(3), QList<int>({225, 225, 225}));
    EXPECT_EQ(line::rightsWidths(4), QList<int>({150, 150, 150, 150}));
}

using credittest::CreditScreenTest;

class LinePage4Test : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        // Stops here if the base fixture skipped or failed, since the rights below need its
        // database.
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights(QStringLiteral("ANA"), QStringLiteral("0502001"), {1, 2, 3, 4, 5});
    }
    // What the grid shows at one moment, copied out so that it can be compared after the screen
    // has moved on.
    struct Shown {
        QStringList headings;
        QList<int> widths;
        QStringList rows;
    };
    // A missing or hidden grid gives an empty Shown. A visible grid without rows still has its
    // headings, so the two can be told apart by the headings alone.
    static Shown grid(crfplineas* s) {
        Shown out;
        auto* g = s->findChild<CursorGrid*>(QStringLiteral("grdderechos"));
        if (!g || g->isHidden()) return out;
        QAbstractItemModel* m = g->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            out.headings << m->headerData(c, Qt::Horizontal).toString();
            out.widths << g->columnWidth(c);
        }
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            // Cells are trimmed and joined by a bar, so a row compares as one text, such as
            // "0001|Abono", whatever padding the columns carry.
            for (int c = 0; c < m->columnCount(); ++c) cells << m->data(m->index(r, c)).toString().trimmed();
            out.rows << cells.join(u'|');
        }
        return out;
    }
};

// A click on the page shows the line's concepts, even in browse; with no concepts an
// empty grid with its headings. On modify the kinds are chosen with the keys: the rate
// ranges show the reference rate plus the margin, the references the lines that chose the
// line shown.
TEST_P(LinePage4Test, ClickShowsTheConceptsAndKindsAreChosenWithTheKeys) {
    for (const char* sql :
         {"INSERT INTO crcodlinea (ccodigolin, cdetalleli) VALUES ('0000000015', 'Vivienda'), ('0000000020', 'Consumo'),"
          " ('0000000030', 'Sin conceptos')",
          "INSERT INTO crconcepto (ccodconcep, cdetaconce) VALUES ('0001', 'Abono'), ('0002', 'Cargo')",
          "INSERT INTO crconcxlin (ccodigolin, ccodconcep) VALUES ('0000000015', '0002'), ('0000000015', '0001'),"
          " ('0000000020', '0001')",
          "INSERT INTO crtipotasa (ccodigolin, ccoditaint, nrangoinic, nrangofina, ntasarefer, ntasamargi) VALUES"
          " ('0000000015', '0001', 0, 1000, 10.5, 2.25)",
          "INSERT INTO crrefexlin (ccodlinref, ccodigolin) VALUES ('0000000020', '0000000015')"})
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql))) << sql;
    makeLinesSaveable();
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    auto* kinds = s->form().get<cmbingrsql>(QStringLiteral("cboderechos"));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->currentText(), QStringLiteral("Cargos"));
    EXPECT_TRUE(grid(s).headings.isEmpty());   // hidden until the first choice
    clickTab(s->pages(), QStringLiteral("Derechos"));
    // The click itself switches the kind from "Cargos" to "Conceptos" and fills the grid. It does
    // so while the list is still disabled, as the screen is in browse.
    EXPECT_EQ(kinds->currentText(), QStringLiteral("Conceptos"));
    Shown g = grid(s);
    EXPECT_EQ(g.headings, QStringList({"Código", "Descripción"}));
    EXPECT_EQ(g.widths, QList<int>({80, 450}));
    EXPECT_EQ(g.rows, QStringList({"0001|Abono", "0002|Cargo"}));
    saveScreenshot(s, QStringLiteral("crfplineas_page4"));
    EXPECT_FALSE(kinds->isEnabled());

    press(s->grp(), MaintenanceGroup::Modify);
    EXPECT_TRUE(kinds->isEnabled());
    kinds->setFocus(Qt::OtherFocusReason);
    // Every press selects a kind and reloads the grid, so the number of presses depends on the
    // order of the list. A kind added between these two would change it.
    for (int i = 0; i < 7; ++i) QTest::keyClick(kinds, Qt::Key_Down);   // from "Conceptos" to "Tipos de Tasa"
    EXPECT_EQ(kinds->currentText(), QStringLiteral("Tipos de Tasa"));
    g = grid(s);
    EXPECT_EQ(g.headings, QStringList({"Código", "Rango Inic.", "Rango Final", "Tasa"}));
    ASSERT_EQ(g.rows.size(), 1);
    // Takes the fourth cell and drops the thousands commas. The rate is then compared as a number,
    // 10.5 + 2.25 = 12.75, so the count of decimals shown does not matter. Text that is no number
    // becomes a default Decimal and fails the comparison.
    const QString rate = g.rows[0].section(u'|', 3).remove(u',');
    EXPECT_EQ(Decimal::parse(rate).value_or(Decimal()), Decimal::parse(QStringLiteral("12.75")).value()) << g.rows[0].toStdString();
    QTest::keyClick(kinds, Qt::Key_Up);
    EXPECT_EQ(kinds->currentText(), QStringLiteral("Referencias"));
    EXPECT_EQ(grid(s).rows, QStringList({"0000000020|Consumo"}));
    // Saving ends the modification, so the next key can move to another line.
    press(s->grp(), MaintenanceGroup::Save);

    press(s->grp(), MaintenanceGroup::Last);
    clickTab(s->pages(), QStringLiteral("Derechos"));
    g = grid(s);
    EXPECT_EQ(g.headings, QStringList({"Código", "Descripción"}));
    EXPECT_TRUE(g.rows.isEmpty());
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

VELNOR_DB_TEST_SUITE(LinePage4Test);

}  // namespace
