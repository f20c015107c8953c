// cmgmantedetalle on a scratch header with lines: the lines replaced in one transaction,
// a failing line or a refused post-save step leaving header and lines as before, the
// delete of header and lines, and the callbacks' order.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "services/GlobalState.h"

#include <QLineEdit>

#include <memory>

namespace {

const QString kOption = QStringLiteral("0000002");

class EntryScreen : public frmsimplenor, public MaintenanceCallbacks {
public:
    cmgmantedetalle* grp;
    QLineEdit* txtcodigo;
    QLineEdit* txtdescrip;
    QStringList log;
    bool postSaveAnswer = true;
    QString postSaveMessage;
    // The post-delete step: its answer and message, and what it saw of the key deleted
    // (header rows, line rows, a transaction open).
    bool postDeleteAnswer = true;
    QString postDeleteMessage;
    QString seenByPostDelete;

    EntryScreen() {
        txtcodigo = new QLineEdit(this);
        txtdescrip = new QLineEdit(this);
        grp = new cmgmantedetalle(this);
        grp->setCallbacks(this);
    }

    // The lines on screen, as (line, amount) pairs.
    void setLines(const std::vector<std::pair<int, const char*>>& lines) {
        Cursor& l = grp->lines();
        l.reset({"ccodigo", "nlinea", "nmonto"});
        for (const auto& [n, amount] : lines)
            l.append({Value(txtcodigo->text()), Value(n), Value(Decimal::fromString(QString::fromUtf8(amount)))});
    }

    void met_iniciabarra() override {
        log << "met_iniciabarra";
        grp->propnombretabla = "zzcabeza";
        grp->propcampostabla = {"ccodigo", "cdescrip"};
        grp->prop_ordentabla = {"ccodigo"};
        grp->propdescritabla = "Asiento";
        grp->prp_nomtabladet = "zzlinea";
        grp->prp_camptabldet = {"ccodigo", "nlinea", "nmonto"};
        grp->prp_curdetalles = "curlineas";
    }
    void met_actuobjssql() override {
        log << "met_actuobjssql";
        txtcodigo->setText(grp->row().value("ccodigo").toString());
        txtdescrip->setText(grp->row().value("cdescrip").toString());
    }
    void met_actudetalle() override {
        log << "met_actudetalle";
        Cursor& l = grp->lines();
        db().exec("SELECT ccodigo, nlinea, nmonto FROM zzlinea WHERE ccodigo = ? ORDER BY nlinea",
                  {Value(txtcodigo->text())}, &l);
    }
    void met_desactvobjs() override { log << "met_desactvobjs"; }
    void met_actuobjsinc() override {
        log << "met_actuobjsinc";
        txtcodigo->clear();
        txtdescrip->clear();
        grp->lines().clear();
    }
    void met_actuobjsmod() override { log << "met_actuobjsmod"; }
    bool met_validsalvar() override {
        log << "met_validsalvar";
        return true;
    }
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override {
        log << "met_actusentsql";
        s.vpbc_insertabla = {{"ccodigo", txtcodigo->text()}, {"cdescrip", txtdescrip->text()}};
        s.vpbc_updattabla = {{"cdescrip", txtdescrip->text()}};
        return true;
    }
    bool met_procpossalv(MaintenanceAction) override {
        log << "met_procpossalv";
        prp_cmensajein = postSaveMessage;
        return postSaveAnswer;
    }
    bool met_actudetasql(const Cursor& lines, int row, ColumnValues& values) override {
        log << QStringLiteral("met_actudetasql(%1)").arg(lines.value(row, "nlinea").toInt());
        return true;
    }
    bool met_procposbor(MaintenanceAction a) override {
        log << QStringLiteral("met_procposbor(%1)").arg(a == MaintenanceAction::Delete ? "borrar" : "?");
        const Value key = grp->vpbc_valorllave.empty() ? Value() : grp->vpbc_valorllave.front();
        seenByPostDelete = QStringLiteral("%1 %2 %3")
                               .arg(db().scalar("SELECT COUNT(*) FROM zzcabeza WHERE ccodigo = ?", {key}).toInt())
                               .arg(db().scalar("SELECT COUNT(*) FROM zzlinea WHERE ccodigo = ?", {key}).toInt())
                               .arg(db().inTransaction() ? "tx" : "-");
        // The screen's own write that goes with the delete.
        db().exec("UPDATE zzcabeza SET cdescrip = 'Vecino tocado' WHERE ccodigo = '002'");
        prp_cmensajein = postDeleteMessage;
        return postDeleteAnswer;
    }
    void met_ejepostsalv() override { log << "met_ejepostsalv"; }
    void met_ejecpostbor() override { log << "met_ejecpostbor"; }
    void met_actualiobjs() override { log << "met_actualiobjs"; }
};

class MaintenanceDetailTest : public DbTest {
protected:
    WatchingDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption;
        g.vpbcnomfor = "zzfpasient";
        ASSERT_TRUE(conn().exec("CREATE TABLE zzcabeza (ccodigo VARCHAR(3) PRIMARY KEY, cdescrip VARCHAR(30) NOT NULL)"));
        ASSERT_TRUE(conn().exec("CREATE TABLE zzlinea (ccodigo VARCHAR(3) NOT NULL, nlinea INTEGER NOT NULL,"
                                " nmonto NUMERIC(12,2) NOT NULL CHECK (nmonto > 0), PRIMARY KEY (ccodigo, nlinea))"));
        conn().exec("INSERT INTO zzcabeza VALUES ('001', 'Primero'), ('002', 'Segundo')");
        conn().exec("INSERT INTO zzlinea VALUES ('001', 1, 10.50), ('001', 2, 20), ('001', 3, 30), ('002', 1, 99)");
        grantRights("ANA", kOption, {1, 2, 3, 4, 5});
    }

    QStringList lines(const QString& code) {
        Cursor c;
        conn().exec("SELECT nlinea, nmonto FROM zzlinea WHERE ccodigo = ? ORDER BY nlinea", {code}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << c.value(r, 0).toString() + u'=' + c.value(r, 1).toDecimal().toString(2);
        return out;
    }

    std::unique_ptr<EntryScreen> open() {
        auto s = std::make_unique<EntryScreen>();
        EXPECT_TRUE(s->start());
        return s;
    }
};

// Start reads the first row with its lines and the first and last keys.
TEST_P(MaintenanceDetailTest, StartShowsTheFirstHeaderWithItsLines) {
    auto s = open();
    EXPECT_EQ(s->log, QStringList({"met_iniciabarra", "met_actuobjssql", "met_actudetalle", "met_desactvobjs"}));
    EXPECT_EQ(s->grp->lines().rowCount(), 3);
    EXPECT_EQ(s->grp->vpbc_llaveprime, Params{Value("001")});
    EXPECT_EQ(s->grp->vpbc_llaveultim, Params{Value("002")});
}

// A modified header's lines are replaced by the lines on screen, in one transaction, with
// the callbacks in their order; the other header's lines are untouched.
TEST_P(MaintenanceDetailTest, SaveReplacesTheLinesOfTheKey) {
    auto s = open();
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Modify));
    s->txtdescrip->setText("Primero cambiado");
    s->setLines({{1, "11.25"}, {4, "40"}});
    s->log.clear();
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(s->log, QStringList({"met_validsalvar", "met_actusentsql", "met_procpossalv", "met_actudetasql(1)",
                                   "met_actudetasql(4)", "met_ejepostsalv", "met_actuobjssql", "met_actudetalle",
                                   "met_desactvobjs", "met_actualiobjs"}));
    EXPECT_EQ(lines("001"), QStringList({"1=11.25", "4=40.00"}));
    EXPECT_EQ(lines("002"), QStringList({"1=99.00"}));
    EXPECT_EQ(conn().scalar("SELECT cdescrip FROM zzcabeza WHERE ccodigo = '001'").toString(), "Primero cambiado");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '2'").toInt(), 1);
    EXPECT_EQ(s->grp->mode(), MaintenanceGroup::Mode::Browse);
}

// A new header is written with its lines.
TEST_P(MaintenanceDetailTest, NewHeaderIsWrittenWithItsLines) {
    auto s = open();
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::New));
    s->txtcodigo->setText("003");
    s->txtdescrip->setText("Tercero");
    s->setLines({{1, "5"}, {2, "6"}});
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(lines("003"), QStringList({"1=5.00", "2=6.00"}));
    EXPECT_EQ(s->txtcodigo->text(), "003");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '1'").toInt(), 1);
}

// A save handed to a process: the process runs its own transaction with the group's
// audit line inside it; the group shows the key it answers and keeps its modes. A failed
// process leaves the screen in its mode, and its transaction takes the audit line back.
TEST_P(MaintenanceDetailTest, SaveHandedToAProcess) {
    auto s = open();
    bool processOk = true;
    s->grp->setSaveProcess([&](MaintenanceAction a, const cmgmantedetalle::AuditLine& audit) {
        cmgmantedetalle::SaveAnswer answer;
        Transaction t(conn());
        const QString code = a == MaintenanceAction::Insert ? QStringLiteral("004") : s->txtcodigo->text();
        if (a == MaintenanceAction::Insert && !conn().exec("INSERT INTO zzcabeza VALUES (?, ?)", {code, s->txtdescrip->text()}))
            return answer;
        if (!processOk || !audit({Value(code)})) return answer;
        if (!t.commit()) return answer;
        answer.ok = true;
        answer.key = {Value(code)};
        return answer;
    });
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::New));
    s->txtdescrip->setText("Cuarto");
    s->log.clear();
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(s->log, QStringList({"met_validsalvar", "met_ejepostsalv", "met_actuobjssql", "met_actudetalle",
                                   "met_desactvobjs", "met_actualiobjs"}))
        << "the group writes nothing of its own";
    EXPECT_EQ(s->txtcodigo->text(), "004") << "the saved key is shown";
    EXPECT_EQ(s->grp->mode(), MaintenanceGroup::Mode::Browse);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '1'").toInt(), 1);

    processOk = false;
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::New));
    s->txtdescrip->setText("Quinto");
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(s->grp->mode(), MaintenanceGroup::Mode::New);
    EXPECT_EQ(s->txtdescrip->text(), "Quinto");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A failing line, or a post-save step that answers false, leaves header and lines as
// they were, the screen in modify mode with its values; the post-save step's message is
// shown under its title, and no message when it left none.
TEST_P(MaintenanceDetailTest, FailureInsideTheSaveLeavesHeaderAndLinesAsBefore) {
    const struct {
        const char* name;
        const char* secondAmount;
        bool postSave;
        const char* postSaveMessage;
        const char* expectedTitle;   // null: no message
    } cases[] = {
        {"line breaking a check", "-5", true, "", "Mensaje de error"},
        {"post-save refused with a message", "5", false, "El contador no se pudo actualizar", "Mensaje de Inconsistencia"},
        {"post-save refused silently", "5", false, "", nullptr},
    };
    for (const auto& c : cases) {
        auto s = open();
        s->postSaveAnswer = c.postSave;
        s->postSaveMessage = QString::fromUtf8(c.postSaveMessage);
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Modify));
        s->txtdescrip->setText("No debe quedar");
        s->setLines({{1, "1"}, {2, c.secondAmount}});
        EXPECT_FALSE(s->grp->runButton(MaintenanceGroup::Save)) << c.name;
        if (c.expectedTitle) {
            ASSERT_EQ(dialogs.count(), 1) << c.name;
            EXPECT_EQ(dialogs.last().title, c.expectedTitle) << c.name;
            EXPECT_EQ(dialogs.openTransaction.last(), false) << c.name;
            if (*c.postSaveMessage) {
                EXPECT_EQ(dialogs.last().text, c.postSaveMessage) << c.name;
            }
        } else {
            EXPECT_TRUE(dialogs.empty()) << c.name;
        }
        EXPECT_EQ(testdb::snapshot(conn()), before) << c.name;
        EXPECT_EQ(s->grp->mode(), MaintenanceGroup::Mode::Modify) << c.name;
        EXPECT_EQ(s->txtdescrip->text(), "No debe quedar") << c.name;
        EXPECT_EQ(s->grp->lines().rowCount(), 2) << c.name;
        EXPECT_FALSE(conn().inTransaction()) << c.name;
    }
}

// Delete removes the header and its lines, nothing of the other header.
TEST_P(MaintenanceDetailTest, DeleteRemovesHeaderAndLines) {
    auto s = open();
    dialogs.answer(Dialogs::Ok);
    ASSERT_TRUE(s->grp->runButton(MaintenanceGroup::Delete));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM zzcabeza WHERE ccodigo = '001'").toInt(), 0);
    EXPECT_TRUE(lines("001").isEmpty());
    EXPECT_EQ(lines("002"), QStringList({"1=99.00"}));
    EXPECT_EQ(s->txtcodigo->text(), "002");
    EXPECT_EQ(s->grp->lines().rowCount(), 1);
}

// The post-delete step runs inside the delete's transaction once header and lines are
// gone and before the audit line: its own write commits with them; false rolls all of it
// back (no audit line either) and shows its message, after the rollback, under its title.
TEST_P(MaintenanceDetailTest, PostDeleteStepGoesWithTheDelete) {
    const struct {
        const char* name;
        bool answer;
        const char* message;
        const char* expectedTitle;   // null: no message
    } cases[] = {
        {"refused with a message", false, "La cuenta tiene saldo", "Mensaje de Inconsistencia"},
        {"refused silently", false, "", nullptr},
        {"accepted", true, "", nullptr},   // last: it deletes the first row
    };
    for (const auto& c : cases) {
        auto s = open();
        s->postDeleteAnswer = c.answer;
        s->postDeleteMessage = QString::fromUtf8(c.message);
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        s->log.clear();
        dialogs.answer(Dialogs::Ok);
        EXPECT_EQ(s->grp->runButton(MaintenanceGroup::Delete), c.answer) << c.name;
        EXPECT_EQ(s->seenByPostDelete, "0 0 tx") << c.name;
        EXPECT_FALSE(conn().inTransaction()) << c.name;
        // The question, then the step's message if any.
        if (c.expectedTitle) {
            ASSERT_EQ(dialogs.count(), 2) << c.name;
            EXPECT_EQ(dialogs.last().title, c.expectedTitle) << c.name;
            EXPECT_EQ(dialogs.last().text, c.message) << c.name;
            EXPECT_EQ(dialogs.openTransaction.last(), false) << c.name;
        } else {
            EXPECT_EQ(dialogs.count(), 1) << c.name;
        }
        if (c.answer) {
            EXPECT_EQ(s->log, QStringList({"met_actusentsql", "met_procposbor(borrar)", "met_ejecpostbor",
                                           "met_actuobjssql", "met_actudetalle", "met_actualiobjs"}));
            EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM zzcabeza WHERE ccodigo = '001'").toInt(), 0);
            EXPECT_TRUE(lines("001").isEmpty());
            EXPECT_EQ(conn().scalar("SELECT cdescrip FROM zzcabeza WHERE ccodigo = '002'").toString(), "Vecino tocado");
            EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '3'").toInt(), 1);
            EXPECT_EQ(s->txtcodigo->text(), "002");
        } else {
            EXPECT_EQ(testdb::snapshot(conn()), before) << c.name;
            EXPECT_EQ(s->txtcodigo->text(), "001") << c.name;
            EXPECT_EQ(s->grp->lines().rowCount(), 3) << c.name;
            EXPECT_FALSE(s->log.contains("met_ejecpostbor")) << c.name;
        }
    }
}

// met_actualiobjs follows every button but new, modify and print.
TEST_P(MaintenanceDetailTest, RefreshFollowsEveryButtonButNewModifyAndPrint) {
    auto s = open();
    const struct { int button; bool refreshed; } cases[] = {
        {MaintenanceGroup::Next, true},  {MaintenanceGroup::Modify, false}, {MaintenanceGroup::Cancel, true},
        {MaintenanceGroup::New, false},  {MaintenanceGroup::Cancel, true},  {MaintenanceGroup::Print, false},
        {MaintenanceGroup::Search, true},
    };
    for (const auto& c : cases) {
        s->log.clear();
        s->grp->runButton(c.button);
        EXPECT_EQ(s->log.contains("met_actualiobjs"), c.refreshed) << "button " << c.button;
    }
}

VELNOR_DB_TEST_SUITE(MaintenanceDetailTest);

}  // namespace
