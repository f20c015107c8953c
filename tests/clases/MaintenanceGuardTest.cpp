// The save's check inside its transaction and the guarded columns: a value another
// workstation moves while a row is edited is written back only when the user changed
// it, and only while it still holds what was shown.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/GuardedColumns.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"

#include <QLineEdit>

namespace {

// Drives a maintenance screen through Modify and Save while a second connection changes the same
// row, then checks what reached the table. Modify takes a snapshot of the row and of the boxes.
// Save builds its statement from the boxes that differ from that snapshot, then compares those
// columns with the stored row inside the open transaction, and a false answer there undoes the
// save. The later tests call the guard directly, without a screen.
const QString kOption = QStringLiteral("0000002");

// An account row: a name the user edits and a counter that documents advance.
class CounterScreen : public frmsimplenor, public MaintenanceCallbacks {
public:
    cmgmantenimie* grp;
    QLineEdit* name;
    QLineEdit* counter;
    // Only nconsec is guarded; cnombre goes into every update, whoever else changed it.
    GuardedColumns guard{{"nconsec"}};
    QStringList log;
    QStringList moved;
    bool openTransactionWhenChecked = false;

    CounterScreen() {
        name = new QLineEdit(this);
        counter = new QLineEdit(this);
        grp = new cmgmantenimie(this);
        grp->setCallbacks(this);
    }
    // The snapshot and the later comparison both read the boxes through here, so the two sides
    // convert alike. Counter text that is not a number reads as 0.
    Value shown(const QString& column) const {
        return column == QLatin1String("nconsec") ? Value(counter->text().toLongLong()) : Value(name->text());
    }
    void met_ejeciniciar() override {
        grp->propnombretabla = "zzcuenta";
        grp->propcampostabla = {"ccodigo", "cnombre", "nconsec"};
        grp->prop_ordentabla = {"ccodigo"};
    }
    void met_actuobjssql() override {
        name->setText(grp->row().value("cnombre").toString());
        counter->setText(grp->row().value("nconsec").toString());
    }
    // Each Modify must renew the snapshot: after a save of 20, the next edit is compared with 20,
    // not with the 5 first read.
    void met_actuobjsmod() override {
        guard.remember(grp->row(), [this](const QString& c) { return shown(c); });
    }
    bool met_validsalvar() override {
        log << "met_validsalvar";
        return true;
    }
    bool met_actusentsql(SaveStatement& s, MaintenanceAction) override {
        log << "met_actusentsql";
        s.vpbc_updattabla = {{"cnombre", name->text()}};
        // Adds nconsec only when its box differs from the snapshot. Left at 5, it stays out of the
        // UPDATE, so a 9 stored meanwhile survives.
        for (auto& c : guard.changed([this](const QString& col) { return shown(col); })) s.vpbc_updattabla.push_back(c);
        return true;
    }
    // Runs after met_actusentsql because the check looks at the columns already placed in the
    // statement. A refusal with no column in `moved` is a failure, such as a deleted row, and gets
    // the other message.
    bool met_procpresalv(SaveStatement& s, MaintenanceAction) override {
        log << "met_procpresalv";
        openTransactionWhenChecked = db().inTransaction();
        if (guard.stillAsShown(db(), "zzcuenta", s, &moved)) return true;
        prp_cmensajein = moved.isEmpty() ? QStringLiteral("falló: ") + db().lastError() : QStringLiteral("movido: ") + moved.join(',');
        return false;
    }
    bool met_procpossalv(MaintenanceAction) override {
        log << "met_procpossalv";
        return true;
    }
};

class MaintenanceGuardTest : public DbTest {
protected:
    WatchingDialogs dialogs;
    // Declared after `dialogs`, which it refers to, so it is built later and destroyed first.
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        globalsForUpdate().vpbc_codiopcion = kOption + "    ";
        grantRights("ANA", kOption, {3});
        ASSERT_TRUE(conn().exec("CREATE TABLE zzcuenta (ccodigo VARCHAR(3) PRIMARY KEY, cnombre VARCHAR(20) NOT NULL,"
                                " nconsec BIGINT NOT NULL)"));
        ASSERT_TRUE(conn().exec("INSERT INTO zzcuenta VALUES ('001', 'Uno', 5)"));
    }
    QString row() {
        Cursor c;
        conn().exec("SELECT cnombre, nconsec FROM zzcuenta", {}, &c);
        return c.value(0, 0).toString() + "/" + c.value(0, 1).toString();
    }
};

// What the user did not change is not written; what another workstation moved survives.
TEST_P(MaintenanceGuardTest, UnchangedGuardedColumnIsNotWritten) {
    CounterScreen s;
    ASSERT_TRUE(s.start());
    auto other = scratch().openAnother();
    ASSERT_TRUE(s.grp->runButton(MaintenanceGroup::Modify));
    // Must come after Modify: the screen has already read 5 when the stored value becomes 9.
    ASSERT_TRUE(other->exec("UPDATE zzcuenta SET nconsec = 9"));
    s.name->setText("Nuevo");
    ASSERT_TRUE(s.grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(row(), "Nuevo/9");
    EXPECT_EQ(s.log, QStringList({"met_validsalvar", "met_actusentsql", "met_procpresalv", "met_procpossalv"}));
    EXPECT_TRUE(s.openTransactionWhenChecked);
}

// A changed guarded column is written while it holds what was shown, and refused (the
// whole save rolled back, the message shown after it) when it moved meanwhile or the
// row is gone.
TEST_P(MaintenanceGuardTest, ChangedGuardedColumnMustStillHoldWhatWasShown) {
    CounterScreen s;
    ASSERT_TRUE(s.start());
    auto other = scratch().openAnother();
    ASSERT_TRUE(s.grp->runButton(MaintenanceGroup::Modify));
    s.counter->setText("20");
    ASSERT_TRUE(s.grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(row(), "Uno/20");

    // Takes a new snapshot holding 20, which makes the 21 written next a move.
    ASSERT_TRUE(s.grp->runButton(MaintenanceGroup::Modify));
    ASSERT_TRUE(other->exec("UPDATE zzcuenta SET nconsec = 21"));
    s.counter->setText("30");
    s.name->setText("Otro");
    EXPECT_FALSE(s.grp->runButton(MaintenanceGroup::Save));
    // Neither 30 nor "Otro" is stored: the refusal drops the unguarded name too.
    EXPECT_EQ(row(), "Uno/21");
    EXPECT_EQ(s.moved, QStringList{"nconsec"});
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "movido: nconsec");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Inconsistencia");
    EXPECT_EQ(dialogs.openTransaction, QList<bool>{false});
    // The screen is still editing, so the Save after the DELETE repeats the same edit without
    // another Modify.
    EXPECT_EQ(s.grp->mode(), MaintenanceGroup::Mode::Modify);

    ASSERT_TRUE(other->exec("DELETE FROM zzcuenta"));
    EXPECT_FALSE(s.grp->runButton(MaintenanceGroup::Save));
    // The earlier refusal left nconsec in this list, so the check has to empty it.
    EXPECT_TRUE(s.moved.isEmpty());
    EXPECT_TRUE(dialogs.last().text.startsWith("falló: ")) << dialogs.last().text.toStdString();
}

// The one row of a keyless parameter table: a changed column is accepted while it holds
// what was read, refused by name when another workstation moved it, and an empty table
// fails without a name.
TEST_P(MaintenanceGuardTest, TheOnlyRowOfAKeylessTable) {
    ASSERT_TRUE(conn().exec("CREATE TABLE zzparam (nconsec BIGINT NOT NULL, notro BIGINT NOT NULL)"));
    ASSERT_TRUE(conn().exec("INSERT INTO zzparam VALUES (5, 1)"));
    Cursor row;
    ASSERT_TRUE(conn().exec("SELECT nconsec, notro FROM zzparam", {}, &row));
    GuardedColumns guard({"nconsec", "notro"});
    // There are no boxes here, so the row itself also serves as the shown values.
    guard.remember(row, [&](const QString& c) { return row.value(c); });
    const ColumnValues changed = {{"nconsec", qint64(8)}};
    QStringList moved;
    {
        // The block ends this transaction before the other connection updates the table.
        Transaction tx(conn());
        EXPECT_TRUE(guard.stillAsShownInOnlyRow(conn(), "zzparam", changed, &moved));
    }
    auto other = scratch().openAnother();
    // Both columns move, 5 to 6 and 1 to 2, but only nconsec is in `changed`, so only it is
    // reported.
    ASSERT_TRUE(other->exec("UPDATE zzparam SET nconsec = 6, notro = 2"));
    {
        Transaction tx(conn());
        EXPECT_FALSE(guard.stillAsShownInOnlyRow(conn(), "zzparam", changed, &moved));
        EXPECT_EQ(moved, QStringList{"nconsec"}) << "the column not changed is not compared";
    }
    ASSERT_TRUE(other->exec("DELETE FROM zzparam"));
    Transaction tx(conn());
    EXPECT_FALSE(guard.stillAsShownInOnlyRow(conn(), "zzparam", changed, &moved));
    EXPECT_TRUE(moved.isEmpty());
    EXPECT_TRUE(guard.stillAsShownInOnlyRow(conn(), "zzparam", {}, &moved)) << "nothing changed, nothing to check";
}

// Values count as equal across types: 5 matches a decimal 5 and the text "5", null matches 0 and
// empty text, and trailing blanks and decimal zeros are ignored. Otherwise a mere difference in
// type could pass for a change.
TEST(GuardedColumns, ValuesAlikeAsStored) {
    const struct { Value a, b; bool same; } cases[] = {
        {Value(qint64(5)), Value(Decimal(5)), true},
        {Value(qint64(5)), Value("5"), true},
        {Value(), Value(qint64(0)), true},
        {Value(), Value(""), true},
        {Value("abc  "), Value("abc"), true},
        {Value(qint64(5)), Value(qint64(6)), false},
        {Value("abc"), Value("abd"), false},
        {Value(Decimal::fromString(u"1.50")), Value(Decimal::fromString(u"1.5")), true},
    };
    for (const auto& c : cases) EXPECT_EQ(GuardedColumns::same(c.a, c.b), c.same) << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
}

// The TEST_P cases need their suite instantiated to run; the plain TEST above does not.
VELNOR_DB_TEST_SUITE(MaintenanceGuardTest);

}  // namespace
