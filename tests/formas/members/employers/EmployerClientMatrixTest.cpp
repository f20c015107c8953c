// The employer screen per installation: for each client code (and the database columns
// and server routine it depends on) the controls shown, the column list, what an insert
// writes and what an update writes. Every box is filled, shown or not: a box that an
// installation does not show still holds a value, and the rules decide what reaches the
// row.
#include "CaseDatabase.h"
#include "EmployerFixture.h"

#include "clases/controls/optiongroupqx.h"
#include "clases/forms/FillScope.h"

#include <functional>
#include <map>
#include <optional>

namespace {

using namespace employertest;

// The controls that only some installations show.
const QStringList kSwitchable = {
    "chkcenviddcon", "chkcproysamen", "txtccodcretxt", "txtnlongidaso", "chkcactuespec", "chkcenvsocioR",
    "chkcactivpref", "txtcprefiinst", "txtcesquemaco", "txtcvistacone", "chkccambiofec", "chkcHistorDvg",
    "chkctrasautom", "chkcopermordi", "txtnoperdiave", "lbtdiasmes", "txtcprefijoin", "txtccodcooper",
    "txtcconsplan1", "txtcconsplan2", "txtcconsplan3", "txtcconsplan4", "chkcusafecliq"};

// The 36 columns every installation reads.
const QStringList kBase = {
    "cinstasoc",  "cnombinsti", "ccodplani1", "ccodplani2", "ccodplani3", "ccodplani4", "ctipasient", "dFecCorte1",
    "dFecCorte2", "dFecCorte3", "dFecCorte4", "ctipoplani", "dfeccalint", "cformatenv", "cformatrec", "ctrantrape",
    "cconsitran", "cobligacob", "csiglasins", "ccuentacon", "cenviddcon", "ccodcretxt", "cactuespec", "cenvsocioR",
    "cproysamen", "nlongidaso", "cconsplan1", "cconsplan2", "cconsplan3", "cconsplan4", "cHistorDvg", "ccodcooper",
    "ctrasautom", "cesquemaco", "cvistacone", "cprefijoin"};

// The flags every installation reads and writes back, shown or not.
const QStringList kKeptFlags = {"cenviddcon", "cactuespec", "cenvsocioR", "cproysamen", "cHistorDvg", "ctrasautom"};

// One row of the table. `shown` and `extraColumns` are what the screen must answer; `client`,
// `database` and `routine` are what it is given. The struct is an aggregate, so a row may stop
// after its fourth value and then changes nothing in the database and registers no routine.
struct Case {
    const char* name;
    const char* client;
    // Compared as a list, so the names must stand in the order of kSwitchable.
    QStringList shown;          // of kSwitchable
    QStringList extraColumns;   // after the 36
    std::function<void(Connection&)> database = [](Connection&) {};
    std::optional<bool> routine;   // the feature routine: absent, answering no row, or a row
};

// What a column's value reads as in these checks: "<null>" for null, dates as day/month/year.
QString text(const QString& column, const Value& v) {
    if (v.isNull()) return QStringLiteral("<null>");
    // The first letter alone picks the date format, so a column that is not a date must not enter
    // these checks under a name starting with "d".
    return column.startsWith(u'd') ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}

class EmployerClientMatrixTest : public EmployerTest {
protected:
    // Fills every box of the screen (editing), whether the installation shows it or not.
    static void fillEverything(asfpinstra& s, bool isNew) {
        FillScope fill;   // as the user's keys would, without running the switches' handlers
        // Four characters wide once stored: "12" is expected back as "  12", for every client,
        // shown or not.
        box(s, "txtccodcretxt")->setText("12");
        // The insert and the update type different values where the row has to tell them apart: 12
        // then 20 here, with 5 put in the row between the two.
        box(s, "txtnlongidaso")->setText(isNew ? "12" : "20");
        box(s, "txtccodcooper")->setText(isNew ? "C1" : "C2");
        box(s, "txtcesquemaco")->setText(isNew ? "nomina" : "nomina2");
        box(s, "txtcvistacone")->setText("vista_pagos");
        box(s, "txtcprefijoin")->setText(isNew ? "P" : "R");
        box(s, "txtcprefiinst")->setText("ABC");
        box(s, "txtcconsplan1")->setText(isNew ? "7" : "8");
        box(s, "txtnoperdiave")->setText("15");
        box(s, "txtcsiglasins")->setText("EMP");
        for (const char* c : {"chkcopermordi", "chkcusafecliq", "chkcactivpref", "chkccambiofec"}) tick(s, c)->setChecked(true);
        // Ticked for the insert only. The update leaves these boxes as the screen has them, so the
        // "S" expected afterwards shows that a modification does not lose the flags.
        if (isNew)
            for (const char* c : {"chkcenviddcon", "chkcactuespec", "chkcenvsocioR", "chkcproysamen", "chkcHistorDvg",
                                  "chkctrasautom"})
                tick(s, c)->setChecked(true);
        w<optiongroupqx>(s, "optcformatenv")->setValue(3);
        list(s, "cmbctipasient")->setValue(QStringLiteral("010"));
        // The spaces around the name must be gone from the stored row, which is expected to hold
        // "Empresa Uno".
        box(s, "txtcnombinsti")->setText(isNew ? "  Empresa Uno  " : "Empresa Uno S.A.");
    }
};

// Each case runs against a database of its own, in three stages that build on each other: the
// screen is opened and its controls and columns compared, an employer is inserted, and that same
// row is changed and then modified through the screen. The fixture's `row` reads the shared
// connection, which is the case's database as long as `fresh` lives.
TEST_P(EmployerClientMatrixTest, ControlsColumnsInsertAndUpdatePerClient) {
    auto dropColumn = [](const char* column) {
        // The drop happens when the case runs, not when the table is built. The captured pointer
        // stays good because the callers pass string literals.
        return [column](Connection& c) {
            // A fatal assertion returns from this lambda only: a failed drop is reported, but the
            // case goes on.
            ASSERT_TRUE(c.exec(QStringLiteral("ALTER TABLE asinttrab DROP COLUMN %1").arg(QString::fromLatin1(column))))
                << c.lastError().toStdString();
        };
    };
    // A client code matches by its first four digits: "037301" counts as 0373, while "03" matches
    // neither 0373 nor 0368. The rows that drop a column expect the controls to go with it, and
    // losing `cprefiinst` also takes `chkcactivpref` and `cactivpref` away.
    const Case cases[] = {
        {"no client", "", {}, {}},
        {"0011", "001100", {"chkcenviddcon"}, {}},
        {"0017", "0017", {"chkcproysamen"}, {}},
        {"0373", "037301", {"chkcproysamen"}, {}},
        {"0094", "0094", {"txtccodcretxt", "txtnlongidaso", "chkcactuespec", "chkcenvsocioR"}, {}},
        {"0095", "0095", {"chkcactivpref", "txtcprefiinst"}, {"cprefiinst", "cactivpref"}},
        {"0095 without the prefix column", "0095", {}, {}, dropColumn("cprefiinst")},
        {"0101", "0101", {"txtcesquemaco", "txtcvistacone"}, {}},
        {"0190", "019000", {"chkccambiofec"}, {"ccambiofec"}},
        {"0190 without the column", "0190", {}, {}, dropColumn("ccambiofec")},
        {"0220", "0220", {"chkcHistorDvg", "chkctrasautom"}, {}},
        {"0233", "0233", {"chkcopermordi", "txtnoperdiave", "lbtdiasmes"}, {"copermordi", "noperdiave"}},
        {"0263", "0263", {"txtcprefijoin"}, {}},
        {"0368", "036800", {"txtcconsplan1", "txtcconsplan2", "txtcconsplan3", "txtcconsplan4"}, {}},
        {"0464", "0464", {"txtccodcooper"}, {}},
        {"a code longer than the installation's", "03", {}, {}},
        {"feature active", "", {"chkcusafecliq"}, {"cusafecliq"}, [](Connection&) {}, true},
        {"feature routine without a row", "", {}, {}, [](Connection&) {}, false},
        {"feature active, column missing", "", {}, {}, dropColumn("cusafecliq"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rights granted in SetUp are in the fixture's own database, so the signed-in user "ANA"
        // needs them again here. Declared before the routine and the screen, so that it is
        // destroyed after both.
        CaseDatabase fresh(GetParam(), prepare, "ANA", kOption);
        Connection& db = fresh.conn();
        // Runs before the screen is opened, because the expected controls and columns depend on
        // the altered table.
        c.database(db);
        std::optional<FeatureRoutine> routine;
        // Built in place, since the registered handler captures the address of the FeatureRoutine
        // and a moved object would leave it pointing at the old one.
        if (c.routine) routine.emplace(*c.routine);
        {
            // The inner block ends the screen's life while the routine and the case's connection
            // are still in place.
            auto s = open(QString::fromLatin1(c.client));
            ASSERT_TRUE(s->isStarted());

            // Controls shown and the column list.
            QStringList shown;
            // isVisibleTo tells whether a control would show if the screen did, so the window
            // itself need not be visible. A control that is not found counts as not shown.
            for (const QString& name : kSwitchable)
                if (QWidget* control = s->findChild<QWidget*>(name); control && control->isVisibleTo(s.get())) shown << name;
            EXPECT_EQ(shown, c.shown);
            EXPECT_EQ(s->grp()->propcampostabla, kBase + c.extraColumns);
            // Only the case with the feature active and its column present gets here; it checks
            // the table and column names the screen passed to the routine.
            if (routine && !c.extraColumns.isEmpty()) {
                EXPECT_EQ(routine->table, "asinttrab");
                EXPECT_EQ(routine->column, "cusafecliq");
            }

            // Insert.
            dialogs.clear();
            // The name "x" is replaced by fillEverything. The code typed as "1" is stored padded
            // to ten digits, as `code` below expects.
            startNew(*s, "1", "x");
            fillEverything(*s, true);
            ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
            const QString code = "0000000001";
            // `has` asks about a control and `extra` about a column; the expectations use `extra`
            // for columns outside the 36.
            const auto has = [&c](const char* shownControl) { return c.shown.contains(QString::fromLatin1(shownControl)); };
            const auto extra = [&c](const char* column) { return c.extraColumns.contains(QString::fromLatin1(column)); };
            Cursor r = row(code);
            // A hidden box was filled too, yet its text must not be stored: without
            // `txtnlongidaso` the typed 12 becomes 0, and without `txtcconsplan1` the 7 becomes
            // null. `dfeccalint` is the working date set in setUpGlobals, 05/03/2024.
            std::map<QString, QString> inserted = {
                {"cnombinsti", "Empresa Uno"},
                {"ctipoplani", "A"},
                {"dfeccalint", "05/03/2024"},
                {"dfeccorte1", "15/03/2024"},
                {"cformatenv", "X"},
                {"cformatrec", "A"},
                {"ctipasient", "010"},
                {"csiglasins", "EMP"},
                {"ccodcretxt", "  12"},
                {"nlongidaso", has("txtnlongidaso") ? "12" : "0"},
                {"cconsplan1", has("txtcconsplan1") ? "7" : "<null>"},
                {"cconsplan2", "<null>"},
                {"ccodcooper", has("txtccodcooper") ? "C1" : ""},
                {"cesquemaco", has("txtcesquemaco") ? "nomina" : ""},
                {"cvistacone", has("txtcvistacone") ? "vista_pagos" : ""},
                {"cprefijoin", has("txtcprefijoin") ? "P" : ""},
                {"copermordi", extra("copermordi") ? "S" : "N"},
                {"noperdiave", extra("noperdiave") ? "15" : "0"},
                {"cprefiinst", extra("cprefiinst") ? "ABC" : ""},
                {"cactivpref", extra("cactivpref") ? "S" : "N"},
                {"ccambiofec", extra("ccambiofec") ? "S" : "N"},
                {"cusafecliq", extra("cusafecliq") ? "S" : "N"},
                {"dfeincamfe", "<null>"},
            };
            // Keys are lower case, while names such as "cHistorDvg" are not.
            for (const QString& f : kKeptFlags) inserted[f.toLower()] = "S";
            // Some cases drop a column listed here, and those entries are skipped.
            for (const auto& [column, expected] : inserted)
                if (r.hasColumn(column)) {
                    EXPECT_EQ(text(column, r.value(column)), expected) << column.toStdString() << " inserted";
                }

            // Update: the row as another process left it, then a modification of every box.
            ASSERT_TRUE(db.exec("UPDATE asinttrab SET ccodcooper = 'ZZ', cesquemaco = 'esq', cvistacone = 'vis',"
                                " cprefijoin = 'Q', nlongidaso = 5, cconsplan1 = '9', dfeccalint = ?, dFecCorte1 = ?,"
                                " dFecCorte2 = ? WHERE cinstasoc = ?",
                                {QDateTime(QDate(2020, 1, 2), QTime(0, 0)), QDateTime(QDate(2030, 1, 31), QTime(0, 0)),
                                 QDateTime(QDate(2030, 2, 28), QTime(0, 0)), code}))
                << db.lastError().toStdString();
            // The row was changed by SQL outside the screen, so the screen is given its code again
            // before Modify.
            s->met_ingredatbus(code);
            ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
            fillEverything(*s, false);
            chooseType(*s, 1, "02");           // a new type keeps the slot's date
            date(*s, 1)->setDate(QDate(2031, 5, 5));   // locked: never written
            ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
            r = row(code);
            // Hidden boxes follow two rules here. `ccodcooper`, `cesquemaco`, `cvistacone` and
            // `cprefijoin` keep what the row held, so "ZZ" stays unless client 0464 writes "C2".
            // `nlongidaso` and `cconsplan1` are reset instead: the stored 5 becomes 0 and the
            // stored 9 becomes null. The cut date stays 31/01/2030 although the type changed to
            // "02", and `dfeccalint` is not moved to the working date.
            std::map<QString, QString> updated = {
                {"cnombinsti", "Empresa Uno S.A."},
                {"ccodplani1", "02"},
                {"dfeccorte1", "31/01/2030"},
                {"dfeccorte2", "28/02/2030"},
                {"dfeccalint", "02/01/2020"},
                {"nlongidaso", has("txtnlongidaso") ? "20" : "0"},
                {"cconsplan1", has("txtcconsplan1") ? "8" : "<null>"},
                {"ccodcooper", has("txtccodcooper") ? "C2" : "ZZ"},
                {"cesquemaco", has("txtcesquemaco") ? "nomina2" : "esq"},
                {"cvistacone", has("txtcvistacone") ? "vista_pagos" : "vis"},
                {"cprefijoin", has("txtcprefijoin") ? "R" : "Q"},
            };
            for (const QString& f : kKeptFlags) updated[f.toLower()] = "S";
            // No hasColumn check is needed, as none of these columns is dropped by a case.
            for (const auto& [column, expected] : updated)
                EXPECT_EQ(text(column, r.value(column)), expected) << column.toStdString() << " updated";
        }
    }
}

// A TEST_P body runs only for an instantiated suite; its parameter is the engine each CaseDatabase
// is made with.
VELNOR_DB_TEST_SUITE(EmployerClientMatrixTest);

}  // namespace
