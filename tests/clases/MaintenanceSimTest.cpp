// cmgmantsim on a scratch one-row parameter table: modify and save update the row that
// exists, a refused post-save step rolls back, and no row is ever inserted.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/cmgmantsim.h"
#include "services/GlobalState.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

const QString kOption = QStringLiteral("0000003");

class ParameterScreen : public frmsimplenor, public MaintenanceCallbacks {
public:
    cmgmantsim* grp;
    QLineEdit* txtnombre;
    bool postSaveAnswer = true;
    QStringList log;

    ParameterScreen() {
        txtnombre = new QLineEdit(this);
        grp = new cmgmantsim(this);
        grp->setCallbacks(this);
        grp->prp_nombretabla = "zzparametr";
        grp->prp_descritabla = "Parámetros";
    }
    void met_ejeciniciar() override {
        log << "met_ejeciniciar";
        grp->prp_campostabla = {"cnombre", "nplazo"};
    }
    void met_actuobjssql() override {
        log << "met_actuobjssql";
        txtnombre->setText(grp->row().value("cnombre").toString());
    }
    void met_desactvobjs() override { txtnombre->setReadOnly(true); }
    void met_actuobjsmod() override { txtnombre->setReadOnly(false); }
    bool met_actusentsql(SaveStatement& s, MaintenanceAction) override {
        s.vpbc_updattabla = {{"cnombre", txtnombre->text()}};
        return true;
    }
    bool met_procpossalv(MaintenanceAction) override {
        log << "met_procpossalv";
        prp_cmensajein = postSaveAnswer ? QString() : QStringLiteral("No se pudo completar");
        return postSaveAnswer;
    }
    void met_ejepostsalv() override { log << "met_ejepostsalv"; }
};

class MaintenanceSimTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        globalsForUpdate().vpbc_codiopcion = kOption;
        ASSERT_TRUE(conn().exec("CREATE TABLE zzparametr (cnombre VARCHAR(30) NOT NULL, nplazo INTEGER NOT NULL)"));
        grantRights("ANA", kOption, {1, 2, 3, 4, 5});
    }

    std::unique_ptr<ParameterScreen> open() {
        auto s = std::make_unique<ParameterScreen>();
        EXPECT_TRUE(s->start());
        return s;
    }
};

// Only modify, cancel, save and exit exist; save updates the one row with audit "2".
TEST_P(MaintenanceSimTest, ModifyAndSaveUpdateTheRow) {
    conn().exec("INSERT INTO zzparametr VALUES ('Antes', 12)");
    auto s = open();
    EXPECT_EQ(s->txtnombre->text(), "Antes");
    for (int i = 1; i <= 12; ++i) {
        const bool offered = i == 6 || i == 8 || i == 9 || i == 10;
        EXPECT_EQ(s->grp->button(i)->isHidden(), !offered) << "button " << i;
    }
    EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::New));
    EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Delete));
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Modify));
    s->txtnombre->setText("Después");
    s->log.clear();
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(s->log, QStringList({"met_procpossalv", "met_ejepostsalv", "met_actuobjssql"}));
    EXPECT_EQ(conn().scalar("SELECT cnombre FROM zzparametr").toString(), "Después");
    EXPECT_EQ(conn().scalar("SELECT nplazo FROM zzparametr").toInt(), 12);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '2'").toInt(), 1);
    EXPECT_TRUE(s->txtnombre->isReadOnly());
}

// A post-save step that answers false rolls the update back and shows its message; the
// screen stays in modify mode.
TEST_P(MaintenanceSimTest, RefusedPostSaveRollsBack) {
    conn().exec("INSERT INTO zzparametr VALUES ('Antes', 12)");
    auto s = open();
    s->postSaveAnswer = false;
    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Modify));
    s->txtnombre->setText("Después");
    EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "No se pudo completar");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Inconsistencia");
    EXPECT_EQ(s->grp->mode(), MaintenanceGroup::Mode::Modify);
    EXPECT_EQ(s->txtnombre->text(), "Después");
    EXPECT_FALSE(conn().inTransaction());
}

// The row must exist: an empty table offers nothing to modify, and a row removed behind
// the screen's back makes the save fail instead of inserting one.
TEST_P(MaintenanceSimTest, NeverInsertsARow) {
    {
        auto s = open();
        EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Modify));
        EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Save));
    }
    conn().exec("INSERT INTO zzparametr VALUES ('Antes', 12)");
    auto s = open();
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Modify));
    conn().exec("DELETE FROM zzparametr");
    s->txtnombre->setText("Después");
    EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM zzparametr").toInt(), 0);
}

// Modify asks right 3 with the group's description.
TEST_P(MaintenanceSimTest, ModifyAsksTheModifyRight) {
    conn().exec("INSERT INTO zzparametr VALUES ('Antes', 12)");
    conn().exec("DELETE FROM gederechos WHERE nnivelder = 3");
    auto s = open();
    EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Modify));
    EXPECT_EQ(dialogs.last().text, "No posee derechos de Modificar Parámetros");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'").toInt(), 1);
}

// With its row asked for, an empty table gets one row at its defaults when the group
// starts, and the screen works on it; a table that already has its row keeps it alone.
TEST_P(MaintenanceSimTest, EmptyTableGetsItsDefaultRow) {
    ASSERT_TRUE(conn().exec("CREATE TABLE zzdefectos (cnombre VARCHAR(30) NOT NULL DEFAULT 'Inicial', nplazo INTEGER NOT NULL DEFAULT 7)"));
    auto s = std::make_unique<ParameterScreen>();
    s->grp->prp_nombretabla = "zzdefectos";
    s->grp->prp_creafila = true;
    ASSERT_TRUE(s->start()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->txtnombre->text(), "Inicial");
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM zzdefectos").toInt(), 1);
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Modify));
    s->txtnombre->setText("Cambiado");
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Save));
    auto again = std::make_unique<ParameterScreen>();
    again->grp->prp_nombretabla = "zzdefectos";
    again->grp->prp_creafila = true;
    ASSERT_TRUE(again->start());
    EXPECT_EQ(again->txtnombre->text(), "Cambiado");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM zzdefectos").toInt(), 1);
    // A row that cannot be made keeps the screen closed.
    ASSERT_TRUE(conn().exec("CREATE TABLE zzsinfila (cnombre VARCHAR(30) NOT NULL, nplazo INTEGER NOT NULL)"));
    auto refused = std::make_unique<ParameterScreen>();
    refused->grp->prp_nombretabla = "zzsinfila";
    refused->grp->prp_creafila = true;
    EXPECT_FALSE(refused->start());
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM zzsinfila").toInt(), 0);
}

VELNOR_DB_TEST_SUITE(MaintenanceSimTest);

}  // namespace
