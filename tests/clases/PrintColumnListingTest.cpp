// Column-choice listings: how headings print, the statement built from the ticked boxes
// and their joins, rows that agree once cut printed once, translations and the order of
// the lines; the screen's line width, its two buttons and its print step.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/controls/checkboxqx.h"
#include "clases/print/ColumnChoiceScreen.h"
#include "clases/print/ColumnListing.h"
#include "clases/print/ReportDestination.h"
#include "services/SqlErrors.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

TEST(ColumnListing, HeadingsPrintInCapitalsWithTheirMarks) {
    const struct { const char* heading; const char* printed; } cases[] = {
        {"Grupo_DeducW", "GRUPO DEDUC."}, {"Forma Calc.", "FORMA CALC "}, {"Descripción", "DESCRIPCIÓN"},
        {" Producto ", " PRODUCTO"},      {"ConsecW", "CONSEC."},         {"InterW", "INTER."},
        {"Cód Produ", "CÓD PRODU"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listing::headingText(QString::fromUtf8(c.heading)), QString::fromUtf8(c.printed)) << c.heading;
}

ListingSpec groupsAndItems() {
    ListingSpec s;
    s.screen = "zzfrlista";
    s.layout = "deretipmov";
    s.from = "zzgrupo";
    s.columns = {
        {"Grupo", "Grupo", "zzgrupo.ccodigo", 4, 0, true, true},
        {"Nombre", "Nombre del grupo", "zzgrupo.cnombre", 6, 6, true},
        {"Orden", "Orden", "zzgrupo.norden", 5, 5},
        {"Elemento", "Elem", "zzelemen.celemen", 4, 4, false, false, "zzgrupo.ccodigo = zzelemen.cgrupo"},
        {"Clase", "Clase", "zzelemen.cclase", 5, 5, false, false, "zzgrupo.ccodigo = zzelemen.cgrupo"},
    };
    s.headingGap = 2;
    s.lineGap = 1;
    s.translations = {{5, "A", "Alta"}, {5, "B", "Baja"}};
    s.emptyMessage = "Nada";
    s.queryCursor = "curzzq";
    s.linesCursor = "curzzl";
    return s;
}

class ColumnListingTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("CREATE TABLE zzgrupo (ccodigo VARCHAR(4), cnombre VARCHAR(20), norden INTEGER)"));
        ASSERT_TRUE(conn().exec("CREATE TABLE zzelemen (celemen VARCHAR(4), cgrupo VARCHAR(4), cclase VARCHAR(1))"));
        ASSERT_TRUE(conn().exec("INSERT INTO zzgrupo VALUES ('0001', 'Ahorros varios', 10), ('0002', 'Ahorros otros', 2),"
                                " ('0003', 'Sin nada', 5)"));
        ASSERT_TRUE(conn().exec("INSERT INTO zzelemen VALUES ('E1', '0001', 'A'), ('E2', '0001', 'B'),"
                                " ('E3', '0002', 'C')"));
    }
};
VELNOR_DB_TEST_SUITE(ColumnListingTest);

// Two names that agree in their first six characters print as one line per group code;
// the heading cells are the width plus the gap, or the heading plus the gap.
TEST_P(ColumnListingTest, DistinctRowsOfTheCutValues) {
    const ListingOutput out = listing::run(conn(), groupsAndItems(), {true, true, false, false, false});
    ASSERT_TRUE(out.ran);
    EXPECT_EQ(out.sql, "SELECT DISTINCT zzgrupo.ccodigo, zzgrupo.cnombre FROM zzgrupo ORDER BY 1, 2");
    EXPECT_EQ(out.heading, "GRUPO  NOMBRE DEL GRUPO  ");
    EXPECT_EQ(out.texts, QStringList({"0001 Ahorro", "0002 Ahorro", "0003 Sin na"}));

    ListingSpec codesOnly = groupsAndItems();
    codesOnly.columns[0].source = "substr(zzgrupo.cnombre, 1, 3)";
    const ListingOutput cut = listing::run(conn(), codesOnly, {true, false, false, false, false});
    EXPECT_EQ(cut.texts, QStringList({"Aho ", "Sin "})) << "rows that agree print once";
    EXPECT_EQ(cut.query.rowCount(), 2);
}

// A box with a join brings its table in once and its condition once, however many
// ticked boxes share them; translations replace codes at the column's width.
TEST_P(ColumnListingTest, JoinsAndTranslations) {
    const ListingOutput out = listing::run(conn(), groupsAndItems(), {true, false, false, true, true});
    ASSERT_TRUE(out.ran);
    EXPECT_EQ(out.sql, "SELECT DISTINCT zzgrupo.ccodigo, zzelemen.celemen, zzelemen.cclase FROM zzgrupo, zzelemen"
                       " WHERE zzgrupo.ccodigo = zzelemen.cgrupo ORDER BY 1, 2, 3");
    EXPECT_EQ(out.texts, QStringList({"0001 E1   Alta ", "0001 E2   Baja ", "0002 E3   C    "}))
        << "the group without elements is left out; a code outside the translations prints as stored";
    EXPECT_EQ(out.query.value(0, "clase").toString(), "Alta");
}

// Tables are compared as names: a joined table whose name lies inside a base table's
// ("zzgru" in "zzgrupo") is still brought in, and a table already in the list is not
// brought in twice, whatever its case or the blanks around it.
TEST_P(ColumnListingTest, JoinedTablesAreComparedAsNames) {
    EXPECT_EQ(listing::tablesOf(" zzgrupo ,ZZelemen e, "), QStringList({"zzgrupo", "zzelemen"}));
    ASSERT_TRUE(conn().exec("CREATE TABLE zzgru (cgrupo VARCHAR(4), cmarca VARCHAR(3))"));
    ASSERT_TRUE(conn().exec("INSERT INTO zzgru VALUES ('0002', 'M2')"));
    ListingSpec s = groupsAndItems();
    s.columns[3] = {"Marca", "Marca", "zzgru.cmarca", 5, 5, false, false, "zzgrupo.ccodigo = zzgru.cgrupo"};
    const ListingOutput out = listing::run(conn(), s, {true, false, false, true, false});
    ASSERT_TRUE(out.ran) << out.error.toStdString();
    EXPECT_EQ(out.sql, "SELECT DISTINCT zzgrupo.ccodigo, zzgru.cmarca FROM zzgrupo, zzgru"
                       " WHERE zzgrupo.ccodigo = zzgru.cgrupo ORDER BY 1, 2");
    EXPECT_EQ(out.texts, QStringList({"0002 M2   "}));

    s = groupsAndItems();
    s.from = "ZZGRUPO, zzelemen";
    s.where = "zzgrupo.ccodigo = zzelemen.cgrupo";
    EXPECT_EQ(listing::statement(s, {true, false, false, true, true}),
              "SELECT DISTINCT zzgrupo.ccodigo, zzelemen.celemen, zzelemen.cclase FROM ZZGRUPO, zzelemen"
              " WHERE zzgrupo.ccodigo = zzelemen.cgrupo ORDER BY 1, 2, 3")
        << "the base condition once, the base table not added again";
}

// While the ordering box is ticked the lines follow its numbers (2 before 10); otherwise
// the whole line orders them when the listing says so.
TEST_P(ColumnListingTest, OrderOfTheLines) {
    ListingSpec s = groupsAndItems();
    s.orderByColumn = 3;
    s.orderByLine = true;
    s.columns[1].source = "zzgrupo.norden";
    EXPECT_EQ(listing::run(conn(), s, {true, false, true, false, false}).texts,
              QStringList({"0002 2    ", "0003 5    ", "0001 10   "}));
    s.columns[0].source = "zzgrupo.cnombre";
    EXPECT_EQ(listing::run(conn(), s, {true, false, false, false, false}).texts,
              QStringList({"Ahor", "Sin "})) << "by the whole line";
}

// The screen: the line width moves only with the user's ticks; the two buttons set the
// boxes and the listing's widths; an empty result says so under "Error" and a failing
// statement shows the engine's error under our line, leaving the boxes and the width.
TEST_P(ColumnListingTest, ScreenWidthButtonsAndEmptyOrFailedPrint) {
    ListingSpec s = groupsAndItems();
    s.widthAtStart = 10;
    s.widthAll = 24;
    ColumnChoiceScreen screen(s);
    ASSERT_TRUE(screen.start());
    screen.show();
    QApplication::setActiveWindow(&screen);
    if (!QTest::qWaitForWindowActive(&screen)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(screen.lineWidth(), 10);
    EXPECT_FALSE(screen.box(1)->isEnabled()) << "box 1 is locked";
    EXPECT_TRUE(screen.box(1)->isChecked());
    screen.box(4)->setFocus();
    QTest::keyClick(screen.box(4), Qt::Key_Space);
    EXPECT_TRUE(screen.box(4)->isChecked());
    EXPECT_EQ(screen.lineWidth(), 14);
    screen.box(2)->setFocus();
    QTest::keyClick(screen.box(2), Qt::Key_Space);
    EXPECT_FALSE(screen.box(2)->isChecked());
    EXPECT_EQ(screen.lineWidth(), 8);
    EXPECT_EQ(screen.findChild<QLineEdit*>("TxtLongCampos")->text(), "8");

    screen.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(screen.tickedBoxes(), std::vector<bool>(5, true));
    EXPECT_EQ(screen.lineWidth(), 24);
    screen.findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(screen.tickedBoxes(), std::vector<bool>({true, true, false, false, false}));
    EXPECT_EQ(screen.lineWidth(), 10);

    ASSERT_TRUE(conn().exec("DELETE FROM zzgrupo"));
    EXPECT_FALSE(screen.print());
    EXPECT_EQ(dialogs.last().text, "Nada");
    EXPECT_EQ(dialogs.last().title, "Error");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_TRUE(screen.session().has("curzzq")) << "kept after an empty result";

    dialogs.clear();
    ASSERT_TRUE(conn().exec("DROP TABLE zzelemen"));
    screen.box(4)->setFocus();
    QTest::keyClick(screen.box(4), Qt::Key_Space);
    const std::vector<bool> before = screen.tickedBoxes();
    EXPECT_FALSE(screen.print());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, sqlErrorMessage(conn()));
    EXPECT_TRUE(dialogs.last().text.contains("zzelemen", Qt::CaseInsensitive)) << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.last().title, "Error");
    EXPECT_EQ(screen.tickedBoxes(), before);
    EXPECT_EQ(screen.lineWidth(), 14);
    EXPECT_EQ(screen.findChild<QLineEdit*>("TxtLongCampos")->text(), "14");
}

}  // namespace
