// The base screens: start-up order, caption, authorship, refusal, clean-up on close, and
// ScreenHost opening a screen over its caller and handing a value back.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/forms/PublicVariables.h"
#include "clases/forms/frmformsimple.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace {

QStringList g_log;

// A screen that records its start-up and clean-up; `refuseAt` names the step that
// answers false.
class TracedScreen : public frmsimplenor, public MaintenanceCallbacks {
public:
    cmgmantenimie* grp = nullptr;
    QString refuseAt;

    explicit TracedScreen(bool withGroup) {
        setWindowTitle("Título propio");
        setAuthorship("JPR", "12/03/2004", "MLS", "01/07/2011");
        if (withGroup) {
            grp = new cmgmantenimie(this);
            grp->setCallbacks(this);
        }
    }
    bool load() override {
        g_log << "load:" + arguments().join(',');
        session().cursor("curpropio").reset({"c"});
        declarePublic("vpbn_pruebapub", 5);
        return refuseAt != "load";
    }
    bool init() override {
        g_log << "init:" + QString::number(grp ? grp->row().rowCount() : -1);
        return refuseAt != "init";
    }
    void unload() override { g_log << "unload"; }
    void met_ejeciniciar() override {
        g_log << "met_ejeciniciar";
        grp->propnombretabla = "zzpantalla";
        grp->prop_ordentabla = {"ccodigo"};
    }
};

class FormsScreenTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        g_log.clear();
        globalsForUpdate().vpbc_detaaplica = "Tipos de Prueba";
        ASSERT_TRUE(conn().exec("CREATE TABLE zzpantalla (ccodigo VARCHAR(3) PRIMARY KEY)"));
        conn().exec("INSERT INTO zzpantalla VALUES ('001')");
    }
};

// The class's own start-up runs first (caption, then the screen's load, the groups'
// start, the screen's init); the first row is in the table's cursor by init.
TEST_P(FormsScreenTest, StartUpRunsTheClassFirstThenTheScreen) {
    TracedScreen s(true);
    ASSERT_TRUE(s.start({"a", "b"}));
    EXPECT_EQ(g_log, QStringList({"load:a,b", "met_ejeciniciar", "init:1"}));
    EXPECT_EQ(s.windowTitle(), "Tipos de Prueba");
    EXPECT_EQ(s.property("codigo_programador").toString(), "JPR");
    EXPECT_EQ(s.property("fecha_desarrollo").toString(), "12/03/2004");
    EXPECT_EQ(s.property("codigo_modifica").toString(), "MLS");
    EXPECT_EQ(s.property("fecha_modifica").toString(), "01/07/2011");
    EXPECT_EQ(s.grp->prp_codigoingre, globals().vpbc_codiopcion);

    TracedScreen own(false);
    own.setKeepsOwnCaption(true);
    ASSERT_TRUE(own.start());
    EXPECT_EQ(own.windowTitle(), "Título propio");
}

// A refusal at any step refuses the screen and cleans up what it had opened.
TEST_P(FormsScreenTest, RefusedStartUpCleansUp) {
    for (const char* step : {"load", "init"}) {
        g_log.clear();
        TracedScreen s(false);
        s.refuseAt = step;
        EXPECT_FALSE(s.start()) << step;
        EXPECT_FALSE(s.isStarted()) << step;
        EXPECT_EQ(g_log.last(), "unload") << step;
        EXPECT_FALSE(s.session().has("curpropio")) << step;
        EXPECT_FALSE(PublicVariables::isDeclared("vpbn_pruebapub")) << step;
    }
    // A group that cannot start (its table is missing) refuses the screen with a message.
    conn().exec("DROP TABLE zzpantalla");
    TracedScreen s(true);
    EXPECT_FALSE(s.start());
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
}

// Closing cleans up: the private set of cursors, or only the declared cursors of the
// shared set, and the public variables the screen declared.
TEST_P(FormsScreenTest, CloseReleasesCursorsAndPublicVariables) {
    {
        TracedScreen s(true);
        ASSERT_TRUE(s.start());
        EXPECT_TRUE(PublicVariables::isDeclared("vpbn_pruebapub"));
        EXPECT_TRUE(s.session().has("zzpantalla"));
        s.close();
        EXPECT_EQ(g_log.last(), "unload");
        EXPECT_TRUE(s.session().names().isEmpty());
        EXPECT_FALSE(PublicVariables::isDeclared("vpbn_pruebapub"));
    }
    DataSession::shared().cursor("curajeno").reset({"x"});
    TracedScreen s(true);
    s.useSharedSession();
    ASSERT_TRUE(s.start());
    EXPECT_TRUE(DataSession::shared().has("zzpantalla"));
    s.close();
    EXPECT_FALSE(DataSession::shared().has("zzpantalla"));
    EXPECT_TRUE(DataSession::shared().has("curajeno"));   // not this screen's
    DataSession::shared().close("curajeno");
    DataSession::shared().close("curpropio");
}

// A screen opened through the host over a caller disables it, restores it when it
// closes, and hands back its value (true when it sets none). A refused screen is not
// opened and leaves its caller alone.
TEST_P(FormsScreenTest, HostOpensOverTheCallerAndHandsBackAValue) {
    static QString s_refuse;
    ScreenRegistry::instance().add({"zzfpprueba", "9999901", "", "Prueba", [](const QStringList&) {
                                        auto* s = new TracedScreen(false);
                                        s->refuseAt = s_refuse;
                                        return static_cast<QWidget*>(s);
                                    }});
    frmsimplenor caller;
    caller.show();
    for (const bool setsValue : {false, true}) {
        QWidget* w = ScreenHost::instance().open("zzfpprueba", {"x"}, &caller);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(ScreenHost::instance().isOpen("ZZFPPRUEBA"));
        EXPECT_FALSE(caller.isEnabled());
        auto* form = dynamic_cast<ScreenForm*>(w);
        EXPECT_EQ(form->caller(), &caller);
        EXPECT_EQ(form->arguments(), QStringList{"x"});
        QVariant handed;
        form->onClosed([&](const QVariant& v) { handed = v; });
        if (setsValue) form->setReturnValue(QStringLiteral("007"));
        QPointer<QWidget> alive = w;
        w->close();
        EXPECT_TRUE(caller.isEnabled());
        EXPECT_EQ(handed, setsValue ? QVariant(QStringLiteral("007")) : QVariant(true));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());   // closing deletes it
        EXPECT_FALSE(ScreenHost::instance().isOpen("zzfpprueba"));
    }
    s_refuse = "init";
    EXPECT_EQ(ScreenHost::instance().open("zzfpprueba", {}, &caller), nullptr);
    EXPECT_TRUE(caller.isEnabled());
    EXPECT_FALSE(ScreenHost::instance().isOpen("zzfpprueba"));
    s_refuse.clear();
    EXPECT_EQ(ScreenHost::instance().open("zzfpnoexiste"), nullptr);
}

// A dialog screen cleans up when it is accepted (Qt sends it no close event then).
// Staying above the other windows can change while the screen is shown: it stays shown.
TEST_P(FormsScreenTest, StaysOnTopWithoutHiding) {
    TracedScreen s(false);
    ASSERT_TRUE(s.start());
    s.show();
    EXPECT_FALSE(s.staysOnTop());
    s.setStaysOnTop(true);
    EXPECT_TRUE(s.staysOnTop());
    EXPECT_TRUE(s.isVisible());
    s.setStaysOnTop(false);
    EXPECT_FALSE(s.staysOnTop());
    EXPECT_TRUE(s.isVisible());
    s.hide();
    s.setStaysOnTop(true);
    EXPECT_FALSE(s.isVisible()) << "a hidden screen is not shown by it";
}

TEST_P(FormsScreenTest, AcceptedDialogCleansUp) {
    struct Dialog : frmformsimple {
        bool unloaded = false;
        void unload() override { unloaded = true; }
    } d;
    ASSERT_TRUE(d.start());
    d.session().cursor("curdialogo").reset({"c"});
    d.show();
    d.setReturnValue(3);
    d.accept();
    EXPECT_TRUE(d.unloaded);
    EXPECT_FALSE(d.session().has("curdialogo"));
    EXPECT_EQ(d.returnValue(), QVariant(3));
}

VELNOR_DB_TEST_SUITE(FormsScreenTest);

}  // namespace
