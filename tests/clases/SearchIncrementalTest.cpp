// The incremental look-up window frmbusquesql and its account variant frmbuscuen.
#include "ScriptedDialogs.h"
#include "TestDb.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/CommandGroup.h"
#include "clases/search/frmbuscuen.h"
#include "clases/search/frmbusquesql.h"
#include "services/GlobalState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// Sends each character as its own key press straight to the widget, so no focus or visible window
// is needed. The key code is upper-cased because Qt numbers its letter keys by the capital, while
// the event's text keeps the case as typed. sendEvent returns after the key was handled, so
// callers can read the results at once.
void typeInto(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

// Reads by position, not by name, so the same helper serves both tables of these tests. The row is
// passed explicitly, so the cursor's current row plays no part.
QStringList firstColumn(const Cursor& c) {
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, 0).toString();
    return out;
}

// Both ends are included. codes(1, 15, 10) gives 001 to 009 and 011 to 015, 14 codes; the default
// skip of -1 matches nothing in the ranges used here.
QStringList codes(int from, int to, int skip = -1) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        if (i != skip) out << QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'));
    return out;
}

txttexcarc* text1(QWidget* w) { return w->findChild<txttexcarc*>(QStringLiteral("Text1")); }

// The button number is the one commandValue() later reports: 1 accepts and 2 leaves. click() runs
// the connected slots before it returns.
void press(QWidget* w, int button) {
    w->findChild<CommandGroup*>(QStringLiteral("Commandgroup1"))->button(button)->click();
}

}  // namespace

class SearchIncremental : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The codes are text, so a partial value can be compared with them: "02" sorts after "019"
        // and before "020".
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE zzincremen (ccodigo VARCHAR(3) PRIMARY KEY,"
                                               " cnombre VARCHAR(30) NOT NULL, cactivo VARCHAR(1) NOT NULL)")));
        // Names run opposite to codes, so the two orders differ; code 010 is inactive.
        for (int i = 1; i <= 30; ++i)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO zzincremen VALUES (?, ?, ?)"),
                                    {QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')),
                                     QStringLiteral("NOMBRE %1").arg(31 - i, 2, 10, QChar(u'0')),
                                     QString::fromLatin1(i == 10 ? "N" : "S")}));
    }
    // Must run before init() or the first show. The window is given the address of the fixture's
    // session, which outlives the windows local to each test.
    void configure(frmbusquesql& w) {
        w.setDataSession(&session);
        w.prp_nombretabla = QStringLiteral("zzincremen");
        w.prp_campostabla = QStringLiteral("ccodigo, cnombre");
        w.prp_llaveprinci = QStringLiteral("ccodigo");
        w.prp_ordentablas = QStringLiteral("ccodigo");
        w.prp_aliastablac = QStringLiteral("curzzincremen");
        w.prp_captionform = QStringLiteral("Búsqueda de Pruebas");
        // The single ? is filled from vpbc_condicparams, so the two settings must stay in step.
        w.vpbc_condictabl = QStringLiteral("cactivo = ?");
        w.vpbc_condicparams = {QStringLiteral("S")};
        // Each pair is the caption shown in Label1 and the column ordered by. The first one agrees
        // with prp_ordentablas, so the window opens in code order.
        w.setOrderList({{QStringLiteral("Código"), QStringLiteral("ccodigo")},
                        {QStringLiteral("Nombre"), QStringLiteral("cnombre")}});
        w.setGridColumns({QStringLiteral("Código"), QStringLiteral("Nombre")}, {60, 200});
    }
    DataSession session;
    ScriptedDialogs dialogs;
    // Takes dialogs at construction, so it has to be declared after it.
    DialogsInstaller installed{dialogs};
};

// Typing shows the first rows at or after the typed value, under the fixed condition,
// in the order column's order; past the last row the grid is empty.
TEST_P(SearchIncremental, RowsFromTheTypedValueOn) {
    frmbusquesql w;
    configure(w);
    ASSERT_TRUE(w.init());
    // 29 rows are active, so a list ending at 015 also proves that the window stops at 14 rows.
    EXPECT_EQ(firstColumn(w.results()), codes(1, 15, 10));   // 14 rows, the inactive one left out
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Código");
    EXPECT_EQ(w.windowTitle(), "Búsqueda de Pruebas");

    typeInto(text1(&w), "02");
    EXPECT_EQ(w.vpbc_valorllave, "02");
    EXPECT_EQ(firstColumn(w.results()), codes(20, 30));
    // The key is added to what the box already holds, making "025", so the list now starts at 025.
    typeInto(text1(&w), "5");
    EXPECT_EQ(firstColumn(w.results()), codes(25, 30));
    // Without clearing, the digits would be added to the "025" still in the box.
    text1(&w)->clear();
    typeInto(text1(&w), "999");
    EXPECT_TRUE(w.results().isEmpty());
    EXPECT_EQ(w.findChild<QTableView*>(QStringLiteral("GrdConsultSql"))->model()->rowCount(), 0);
    // An empty result still leaves its cursor in the session under the configured alias.
    EXPECT_TRUE(session.has(QStringLiteral("curzzincremen")));
    EXPECT_TRUE(dialogs.empty());
}

// Another order starts again from its top, with an empty search box.
TEST_P(SearchIncremental, ChangingTheOrderRestartsFromTheTop) {
    frmbusquesql w;
    configure(w);
    ASSERT_TRUE(w.init());
    typeInto(text1(&w), "02");
    auto* orders = w.findChild<QComboBox*>(QStringLiteral("CmbConsultInd"));
    ASSERT_EQ(orders->count(), 2);
    // Emitted by hand because setCurrentIndex() does not emit activated(), the signal for a choice
    // by the user.
    emit orders->activated(1);
    EXPECT_EQ(text1(&w)->value(), "");
    EXPECT_EQ(w.prp_ordentablas, "cnombre");
    // Counted from 1, while the combo counts from 0: entry 1 is order 2.
    EXPECT_EQ(w.prp_indicstabla, 2);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Nombre");
    // Ascending names mean descending codes: NOMBRE 01 belongs to 030 and NOMBRE 14 to 017. The
    // inactive 010 is NOMBRE 21, beyond these 14 rows.
    QStringList expected = codes(16, 30);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(firstColumn(w.results()), expected.mid(0, 14));
    // Sorts after "NOMBRE 19" and before "NOMBRE 20", so the latter, code 011, comes first.
    typeInto(text1(&w), "NOMBRE 2");
    EXPECT_EQ(w.results().value(0, QStringLiteral("cnombre")).toString(), "NOMBRE 20");
}

// Button 1 accepts the grid's current row and hands back its key; the result cursor
// stands on it. Button 2 leaves with no key.
TEST_P(SearchIncremental, AcceptAndLeave) {
    frmbusquesql w;
    configure(w);
    ASSERT_TRUE(w.init());
    // Queued before showModalKey(), which holds this function until the window closes; the steps
    // run inside its event loop.
    QTimer::singleShot(0, &w, [&] {
        typeInto(text1(&w), "02");
        // Rows count from 0: after "02" they are 020, 021, 022, so row 2 is 022, whose name is
        // number 31 - 22 = 9.
        w.findChild<QTableView*>(QStringLiteral("GrdConsultSql"))->selectRow(2);
        press(&w, 1);
    });
    // Closes the window if the press did not, so that a failure ends the test instead of hanging
    // it.
    QTimer::singleShot(5000, &w, [&] { w.reject(); });
    EXPECT_EQ(w.showModalKey().toString(), "022");
    EXPECT_EQ(w.commandValue(), 1);
    EXPECT_EQ(w.results().value(QStringLiteral("cnombre")).toString(), "NOMBRE 09");

    // The same window is shown again, which also checks that the key accepted before is not handed
    // back.
    QTimer::singleShot(0, &w, [&] { press(&w, 2); });
    QTimer::singleShot(5000, &w, [&] { w.reject(); });
    EXPECT_TRUE(w.showModalKey().isNull());
    EXPECT_EQ(w.commandValue(), 2);
}

// Shown on demand, the window keeps its caller from input until it closes.
TEST_P(SearchIncremental, CallerDisabledWhileShown) {
    QWidget caller;
    frmbusquesql w;
    configure(w);
    ASSERT_TRUE(w.init());
    Value accepted;
    QObject::connect(&w, &frmbusquesql::keyAccepted, [&](const Value& k) { accepted = k; });
    // Returns while the window is still open, unlike showModalKey(), so the key has to arrive
    // through keyAccepted.
    w.showFor(&caller);
    EXPECT_FALSE(caller.isEnabled());
    EXPECT_TRUE(w.isVisible());
    // No row was selected, so this accepts the one current after init(), the first.
    press(&w, 1);
    EXPECT_EQ(accepted.toString(), "001");
    EXPECT_TRUE(caller.isEnabled());
    EXPECT_FALSE(w.isVisible());
}

TEST_P(SearchIncremental, UnusableSettingsAreRefused) {
    frmbusquesql w;
    configure(w);
    w.setOrderList({{QStringLiteral("Código"), QStringLiteral("ccodigo; DELETE FROM zzincremen")}});
    EXPECT_FALSE(w.init());
    EXPECT_EQ(dialogs.count(), 1);
    // All 30 rows remaining shows that the text after the separator never ran.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM zzincremen")).toInt(), 30);
}

VELNOR_DB_TEST_SUITE(SearchIncremental);

// Fixture for the account window, which brings its own table, columns and titles; the tests supply
// only the chart of accounts and the mask.
class SearchAccounts : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        auto& c = conn();
        // The table bears the name the window itself reads, so one may already exist, and CREATE
        // TABLE would then fail.
        if (c.tableExists(QStringLiteral("cocatalogo"))) {
            ASSERT_TRUE(testdb::dropTable(c, QStringLiteral("cocatalogo")));
        }
        ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE cocatalogo (ccuentacon VARCHAR(35) PRIMARY KEY,"
                                          " cdescripci VARCHAR(50) NOT NULL, cauxiliarc VARCHAR(1) NOT NULL)")));
        // Four accounts are marked "S", and these are the ones offered; the headings "1", "1-01"
        // and "2" are left out.
        const char* rows[][3] = {
            {"1", "ACTIVO", "N"},           {"1-01", "CAJA Y BANCOS", "N"}, {"1-01-001", "CAJA GENERAL", "S"},
            {"1-01-002", "CAJA CHICA", "S"}, {"1-02-001", "BANCO NACIONAL", "S"},
            {"2", "PASIVO", "N"},           {"2-01-001", "CUENTAS POR PAGAR", "S"},
        };
        for (const auto& r : rows)
            ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO cocatalogo VALUES (?, ?, ?)"), {r[0], r[1], r[2]}));
        // Set before any window is built, as init() takes the entry mask from here. The length
        // must agree with the mask: "9-99-999" has 8 characters.
        globalsForUpdate().vpbc_imputmasca = QStringLiteral("9-99-999");
        globalsForUpdate().vpbn_lenmascara = 8;
    }
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
};

// Typed digits get the mask's separators; only posting accounts are offered.
TEST_P(SearchAccounts, NumberOrderUnderTheChartMask) {
    frmbuscuen w;
    ASSERT_TRUE(w.init());
    EXPECT_EQ(w.windowTitle(), "Búsqueda de Cuentas Contables");
    EXPECT_EQ(firstColumn(w.results()), (QStringList{"1-01-001", "1-01-002", "1-02-001", "2-01-001"}));
    EXPECT_EQ(text1(&w)->entryMask(), "9-99-999");
    auto* grid = w.findChild<QTableView*>(QStringLiteral("GrdConsultSql"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "N° Cuenta");
    EXPECT_EQ(grid->columnWidth(1), 250);

    // A masked box holds its separators already, so typing has to begin at the first position.
    text1(&w)->setCursorPosition(0);
    typeInto(text1(&w), "102");
    EXPECT_EQ(w.vpbc_valorllave, "1-02-");
    // "1-02-" sorts after "1-01-002" and before "1-02-001". The list runs on into the next group
    // because the value is a starting point, not a prefix filter.
    EXPECT_EQ(firstColumn(w.results()), (QStringList{"1-02-001", "2-01-001"}));
    text1(&w)->clear();
    text1(&w)->setCursorPosition(0);
    typeInto(text1(&w), "9");
    EXPECT_TRUE(w.results().isEmpty());
}

TEST_P(SearchAccounts, DescriptionOrderTakesFreeText) {
    frmbuscuen w;
    ASSERT_TRUE(w.init());
    // Counts from 0, so this is the second order. It drops the mask, which would not let letters
    // in, and limits the text to 30 characters.
    w.chooseOrder(1);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), " Descripción de la Cuenta");
    EXPECT_EQ(text1(&w)->entryMask(), "");
    EXPECT_EQ(text1(&w)->maxLength(), 30);
    // ACTIVO would sort first, but it is not a posting account.
    EXPECT_EQ(w.results().value(0, QStringLiteral("cdescripci")).toString(), "BANCO NACIONAL");
    typeInto(text1(&w), "CAJA G");
    // "CAJA G" passes over CAJA CHICA and leaves CAJA GENERAL and CUENTAS POR PAGAR; the column
    // compared is the account number.
    EXPECT_EQ(firstColumn(w.results()), (QStringList{"1-01-001", "2-01-001"}));
}

VELNOR_DB_TEST_SUITE(SearchAccounts);
