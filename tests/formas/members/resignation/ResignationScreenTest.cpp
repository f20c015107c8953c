// The resignation screen asfprenunc opened from the menu and driven with keys: its set-up
// refusals, the member id's refusals, the member search, the supervisor's approval, the
// client pages, and a resignation through to the cleared screen with its voucher.
#include "ResignationFixture.h"
#include "ScreenTestHelpers.h"

#include "ForwardingConnection.h"
#include "MenuLaunch.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/ScreenHost.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "formas/members/MembersScreens.h"
#include "formas/members/resignation/ResignationApproval.h"
#include "formas/members/resignation/asfprenunc.h"

#include <QApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>

using namespace members::resignation;

namespace {

// Replaces the supervisor's dialog with a fixed answer and keeps the ids it was asked about. A
// test can thus tell a refusal from a question that was not put at all. Unless a test changes
// answer, it refuses.
class ScriptedApproval : public ResignationApproval {
public:
    bool answer = false;
    QStringList asked;
    bool approve(const QString& member) override {
        asked << member;
        return answer;
    }
};

}  // namespace

// Opens the real screen through the menu and works it with key and mouse events, so that focus
// changes and validation run as they do for a user. Tests call launch() first, and then reach
// controls by name through get().
class ResignationScreenTest : public ResignationScreenFixture<asfprenunc> {
protected:
    PdfRecorder reports;
    QDate workingDate;   // the working date once the launcher has set it from the server clock

    void TearDown() override {
        // The installed approval is a local object of a test body and is already destroyed when
        // TearDown runs. The pointer to it is dropped before the screens are closed.
        ResignationApproval::install(nullptr);
        globalsForUpdate().velnor.pcodigocliente.clear();
        closeAllScreens();
        ResignationTest::TearDown();
    }

    // Returns null when the screen refuses to open, which is the outcome SetUpRefusals looks for.
    // The default list grants the six rights the tests use; the search test leaves out 4 to have
    // the search refused.
    asfprenunc* launch(std::initializer_list<int> rights = {1, 2, 3, 4, 5, 6}) {
        if (!open("asfprenunc", rights)) return nullptr;
        // Opening sets the working date from the server clock, so a fixed date given any earlier
        // would be overwritten. It is put in place before activate(), so the screen already has it
        // when it becomes active.
        if (workingDate.isValid()) globalsForUpdate().vpbdfechahoy = workingDate;
        activate();
        return screen;
    }
    // Types the member id and leaves the box with Tab, as the user does.
    void typeMember(const QString& id) {
        auto* box = get<txttexcarc>("txtcidasociad");
        box->setFocus(Qt::OtherFocusReason);
        // Selecting everything first makes the typed id replace the one in the box. Typing 400
        // after 100 without it would add to the old text. The Tab at the end moves the focus away,
        // which is what sets off the check of the id.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, id);
        QTest::keyClick(box, Qt::Key_Tab);
    }
};

// Each case changes the database inside a transaction that is undone after it; the
// launcher is told no transaction is open.
TEST_P(ResignationScreenTest, SetUpRefusals) {
    // opens is kept apart from the message because the two do not go together: a missing
    // parameters row is reported and the screen still opens, while unreadable conditions keep it
    // closed without a word. An empty text stands for no dialog.
    struct Case {
        const char* name;
        std::function<void(ForwardingConnection&)> prepare;
        QString text, title;
        Dialogs::Icon icon;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"parameters unreadable",
         [](ForwardingConnection& f) { f.failing = QRegularExpression(QStringLiteral("FROM asparamete")); },
         QStringLiteral("Inconsistencias presentadas recuperando los parámetros globales de clientes/asociados"),
         QStringLiteral("Control"), Dialogs::Icon::Stop, false},
        {"no parameters row: told, and the screen opens without a default condition",
         [this](ForwardingConnection&) { ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM asparamete"))); },
         QStringLiteral("No se ha definido los parámetros para el  Asociado "), QStringLiteral("Mensaje del sistema"),
         Dialogs::Icon::Stop, true},
        {"no leaving labour condition",
         [this](ForwardingConnection&) { ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE ascondlabo SET centrasale = 'N'"))); },
         QStringLiteral("No existen condiciones para la liquidación"), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop,
         false},
        {"no reason",
         [this](ForwardingConnection&) { ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM asmotivliq"))); },
         QStringLiteral("No existen motivos para la renuncia"), QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop, false},
        {"the conditions cannot be read: refused without a message",
         [](ForwardingConnection& f) { f.failing = QRegularExpression(QStringLiteral("FROM ascondlabo l")); },
         QString(), QString(), Dialogs::Icon::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().begin());
        ForwardingConnection f(conn());
        f.openTransactions = 0;
        c.prepare(f);
        // The screen finds its connection through this global, so the wrapper has to be in place
        // before launch(). The wrapper lives for one pass of the loop only, hence the global is
        // set back to the real connection before the pass ends.
        globalsForUpdate().vpbn_conexionqx = &f;
        dialogs.clear();
        const bool opened = launch() != nullptr;
        EXPECT_EQ(opened, c.opens);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        } else {
            ASSERT_FALSE(dialogs.empty());
            EXPECT_EQ(dialogs.shown().front().message.text, c.text);
            EXPECT_EQ(dialogs.shown().front().message.title, c.title);
            EXPECT_EQ(dialogs.shown().front().message.icon, c.icon);
        }
        // The screens are closed while the wrapper they were opened on still exists. Only then is
        // the global restored and the transaction rolled back, which returns the deleted
        // parameters and reasons for the next case.
        closeAllScreens();
        screen = nullptr;
        globalsForUpdate().vpbn_conexionqx = &conn();
        ASSERT_TRUE(conn().rollback());
    }
}

TEST_P(ResignationScreenTest, MemberIdRefusals) {
    // Members 400 and 401 do exist, but one names an unknown division and the other an unknown
    // employer. Both are answered like the unknown id 999, so a member is accepted only when his
    // employer and workplace are found too.
    insert(QStringLiteral("asmaestras"), {{"cidasociad", "400"}, {"cinstuasoc", "E1"}, {"cidivision", "NOPE"}});
    insert(QStringLiteral("asmaestras"), {{"cidasociad", "401"}, {"cinstuasoc", "NOPE"}, {"cidivision", "D1"}});
    addMember(QStringLiteral("402"), QStringLiteral("E1"), QStringLiteral("R"));
    addMember(QStringLiteral("403"), QStringLiteral("E1"), QStringLiteral("L"));
    ASSERT_TRUE(launch());
    struct Case {
        const char* id;
        QString text;
    };
    const QString none = QStringLiteral("No existen datos para esa cédula");
    const std::vector<Case> cases = {{"999", none}, {"400", none}, {"401", none},
                                     {"402", asfprenunc::leftMemberMessage()}, {"403", asfprenunc::leftMemberMessage()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A valid member is loaded before each refusal so that the process button is enabled. The
        // final check then shows that the refusal disables it; on a fresh screen it would not show
        // that.
        typeMember(QStringLiteral("100"));
        ASSERT_TRUE(get<botonprocesa>("Botonprocesa1")->isEnabled());
        dialogs.clear();
        typeMember(QString::fromLatin1(c.id));
        EXPECT_EQ(dialogs.texts(), QStringList{c.text});
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del sistema"));
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_FALSE(get<botonprocesa>("Botonprocesa1")->isEnabled());
    }
}

TEST_P(ResignationScreenTest, TheSearchIsRefusedWithoutItsRightAndOffersOnlyActiveMembers) {
    addMember(QStringLiteral("402"), QStringLiteral("E1"), QStringLiteral("R"));
    ASSERT_TRUE(launch({1, 2, 3, 5, 6}));
    QTest::mouseClick(get<QPushButton>("cmdbuscar"), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No posee derecho de Buscar")});
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje de Derechos de Usuario"));
    // The refused attempt also leaves a trace in gebitacora under action 20, not just a message on
    // the screen.
    EXPECT_TRUE(rows(QStringLiteral("gebitacora WHERE caccioneje = '20'"), QStringLiteral("cdetallesi")).startsWith(QStringLiteral("SIN DERECHO A DATOS")));

    // The right is granted while the screen stays open, and the next click already succeeds. The
    // rights are therefore read at the time of the click and not once at opening.
    grantRights(QStringLiteral("ANA"), QStringLiteral("0303001"), {1, 2, 3, 4, 5, 6});
    dialogs.clear();
    SearchSeen seen;
    // The choice of the first row is scripted before the click, because the search runs within the
    // click and there is no later point at which the test could act on it.
    pickInSearch(script, seen, 0);
    QTest::mouseClick(get<QPushButton>("cmdbuscar"), Qt::LeftButton);
    EXPECT_EQ(seen.title, QStringLiteral("Busqueda de  Asociado "));
    EXPECT_EQ(seen.headers, (QStringList{QStringLiteral("Código"), QStringLiteral("Nombre")}));
    EXPECT_EQ(get<txttexcarc>("txtcidasociad")->value(), QStringLiteral("100")) << "the resigned 402 is not offered";
    EXPECT_EQ(get<txttexcarc>("txtcnombreaso")->value(), QStringLiteral("MORA SOLANO ANA LUCIA"));
    EXPECT_TRUE(get<botonprocesa>("Botonprocesa1")->isEnabled());
}

TEST_P(ResignationScreenTest, ClientsFrozenAvailabilityNoticeAfterTheSearch) {
    client("0186");
    // The notice needs both the client and a row for this member in crcongedis. It is the only
    // dialog expected, and the member stays loaded.
    insert(QStringLiteral("crcongedis"), {{"cidasociad", "100"}, {"ccodigolin", "L1"}});
    ASSERT_TRUE(launch());
    SearchSeen seen;
    pickInSearch(script, seen, 0);
    QTest::mouseClick(get<QPushButton>("cmdbuscar"), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Estimado usuario:\nSe le informa que el asociado a \nliquidar cuenta con"
                                                          " congelamiento \nde disponible.")});
    EXPECT_TRUE(get<botonprocesa>("Botonprocesa1")->isEnabled()) << "the notice does not block";
}

// Client 0040 with the approval switch: a member with frozen items needs an approval.
TEST_P(ResignationScreenTest, SupervisorApproval) {
    client("0040");
    // The column is added by the test itself, and its default of N makes ANA a user who cannot
    // approve on her own. The frozen product 0002 set below is what makes member 100 need an
    // approval.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE geadminusu ADD COLUMN csupapreco VARCHAR(1) NOT NULL DEFAULT 'N'")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geadminusu (ccodigousu) VALUES ('ANA')")));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE dededucaso SET cprodconge = 'S' WHERE ccoddeducc = '0002'")));
    ScriptedApproval approval;
    ResignationApproval::install(&approval);
    ASSERT_TRUE(launch());
    EXPECT_EQ(screen->prp_esupapreco(), QStringLiteral("S"));

    typeMember(QStringLiteral("100"));
    EXPECT_EQ(approval.asked, QStringList{QStringLiteral("100")});
    EXPECT_FALSE(get<botonprocesa>("Botonprocesa1")->isEnabled()) << "refused by the supervisor";

    approval.answer = true;
    // Another id is typed in between, so that 100 enters the box as a new value and goes through
    // the checks again with the changed answer.
    typeMember(QStringLiteral("10"));
    typeMember(QStringLiteral("100"));
    EXPECT_TRUE(get<botonprocesa>("Botonprocesa1")->isEnabled());

    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE geadminusu SET csupapreco = 'S'")));
    approval.asked.clear();
    typeMember(QStringLiteral("10"));
    typeMember(QStringLiteral("100"));
    EXPECT_TRUE(approval.asked.isEmpty()) << "a user who approves himself is not asked";
    EXPECT_TRUE(get<botonprocesa>("Botonprocesa1")->isEnabled());

    // The frozen items cannot be counted: the member is refused, never waved through.
    ForwardingConnection f(conn());
    // The question mark is escaped because it is the literal placeholder in the SQL, whereas a
    // bare one would be a regular expression operator. The pattern singles out the count of frozen
    // items, so the member himself can still be read.
    f.failing = QRegularExpression(QStringLiteral("FROM dededucaso WHERE cidasociad = \\? AND cprodconge"));
    globalsForUpdate().vpbn_conexionqx = &f;
    dialogs.clear();
    typeMember(QStringLiteral("10"));
    // Typing 10 may raise messages of its own. They are cleared again here so that the text looked
    // for below can only come from member 100.
    dialogs.clear();
    typeMember(QStringLiteral("100"));
    globalsForUpdate().vpbn_conexionqx = &conn();
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("Problema al consultar la información del usuario")));
    EXPECT_FALSE(get<botonprocesa>("Botonprocesa1")->isEnabled());
}

TEST_P(ResignationScreenTest, ClientPages) {
    client("0272");
    ASSERT_TRUE(launch());
    auto* pages = get<QTabWidget>("pagrenuncias");
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Observaciones"));
    EXPECT_FALSE(pages->isTabEnabled(2)) << "the first reason allows no observation";
    auto* reasons = get<cmbingrsql>("cmbccodigomot");
    reasons->setValue(QStringLiteral("02"));
    EXPECT_TRUE(pages->isTabEnabled(2));
    get<txttexcarc>("txtobservacio")->setValue(QStringLiteral("algo"));
    // Going back to reason 01 must both disable the page and empty the text. Otherwise an
    // observation typed for reason 02 could be carried along with a reason that allows none.
    reasons->setValue(QStringLiteral("01"));
    EXPECT_FALSE(pages->isTabEnabled(2));
    EXPECT_EQ(get<txttexcarc>("txtobservacio")->value(), QString());
    EXPECT_FALSE(get<QWidget>("txtdfecpagliq")->isVisible());
    // A reason that allows an observation, left empty: Yes to typing one shows its page.
    typeMember(QStringLiteral("100"));
    reasons->setValue(QStringLiteral("02"));
    dialogs.clear();
    QTest::mouseClick(get<botonprocesa>("Botonprocesa1"), Qt::LeftButton);
    // The two dialogs are the confirmation and the offer to type an observation. The run stops
    // there: the page comes to the front and cestasocio is still empty in the master.
    EXPECT_EQ(dialogs.texts().size(), 2) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_EQ(rows(QStringLiteral("asmaestras WHERE cidasociad = '100'"), QStringLiteral("cestasocio")), QString());
    // The pages are arranged for the client when the screen opens, so the first screen is closed
    // before the client changes and a new one is launched.
    closeAllScreens();

    client("0379");
    workingDate = QDate(2026, 12, 21);
    ASSERT_TRUE(launch());
    EXPECT_EQ(get<QTabWidget>("pagrenuncias")->count(), 2);
    EXPECT_TRUE(screen->prp_fechpagoliquidacion());
    auto* payment = get<txtfechas>("txtdfecpagliq");
    EXPECT_TRUE(payment->isVisible());
    typeMember(QStringLiteral("100"));
    dialogs.clear();
    payment->setFocus(Qt::OtherFocusReason);
    // The digits are typed without separators, day first: 20122026 is 20 December 2026, one day
    // before the working date set above, and so just early enough to be refused.
    QTest::keyClicks(payment, QStringLiteral("20122026"));
    QTest::keyClick(payment, Qt::Key_Tab);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("La fecha ingresada no puede ser menor a la fecha de hoy")});
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
}

// A resignation from the menu with keys: the member typed, the date and condition chosen,
// the process button, the voucher after the commit, the screen cleared; the history grid
// of his next visit shows the row.
TEST_P(ResignationScreenTest, AResignationThroughToTheClearedScreen) {
    workingDate = QDate(2026, 12, 21);
    ASSERT_TRUE(launch());
    typeMember(QStringLiteral("100"));
    EXPECT_EQ(get<txttexcarc>("txtcnombreaso")->value(), QStringLiteral("MORA SOLANO ANA LUCIA"));
    EXPECT_EQ(get<txttexcarc>("txtinstitu")->value(), QStringLiteral("Empresa E1"));
    EXPECT_EQ(get<txttexcarc>("txtlugartr")->value(), QStringLiteral("Planta Central"));
    EXPECT_EQ(get<txttexcarc>("txtccondlabor")->value(), QStringLiteral("Laborando"));
    EXPECT_EQ(get<txttexcarc>("txtcnombconda2")->value(), QStringLiteral("Inactivo")) << "the parameters' condition RE";
    EXPECT_EQ(screen->history().rowCount(), 0);
    auto* date = get<txtfechas>("txtdfecsalida");
    date->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    // The typed date, the 20th, differs from the working date, the 21st. The voucher must show the
    // typed one, and the cleared screen must return to the working date, so the later checks can
    // tell them apart.
    QTest::keyClicks(date, QStringLiteral("20122026"));
    QTest::keyClick(date, Qt::Key_Tab);
    auto* reasons = get<cmbingrsql>("cmbccodigomot");
    reasons->setFocus(Qt::OtherFocusReason);
    // One step down from the first reason, 01, reaches 02. The voucher then has to print its name,
    // Otros motivos, and the master has to store its code.
    QTest::keyClick(reasons, Qt::Key_Down);
    EXPECT_EQ(reasons->value().toString(), QStringLiteral("02"));
    saveScreenshot(screen, QStringLiteral("asfprenunc"));

    dialogs.clear();
    QTest::mouseClick(get<botonprocesa>("Botonprocesa1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Realmente desea realizar el proceso"),
                                            QStringLiteral("La operación se realizó con éxito, prepare la impresora para la"
                                                           " emisión del comprobante.")}));
    ASSERT_EQ(reports.layouts.join(u',').toLower(), QStringLiteral("asrerenunc")) << reports.error.toStdString();
    EXPECT_EQ(reports.documents, QStringList{QStringLiteral("Renuncia 100")}) << "named by the document, not the layout";
    // The voucher is checked by the text it prints: the new condition, Renunciado, stands beside
    // the former one, Laborando, along with the names of the employer and the workplace instead of
    // their codes.
    const QString voucher = reports.lastText();
    for (const char* part : {"100", "MORA SOLANO ANA LUCIA", "Otros motivos", "Renunciado", "Laborando", "20/12/2026",
                             "Empresa E1", "Planta Central"})
        EXPECT_TRUE(voucher.contains(QString::fromUtf8(part))) << part << "\n" << voucher.toStdString();
    EXPECT_EQ(rows(QStringLiteral("asmaestras WHERE cidasociad = '100'"), QStringLiteral("cestasocio, ccondlabor, ccodigomot")),
              QStringLiteral("R/RE/02"));
    EXPECT_EQ(get<txttexcarc>("txtcidasociad")->value(), QString()) << "cleared for the next member";
    EXPECT_EQ(get<txttexcarc>("txtcnombreaso")->value(), QString());
    EXPECT_EQ(date->date(), QDate(2026, 12, 21));
    EXPECT_FALSE(get<botonprocesa>("Botonprocesa1")->isEnabled());

    // A member who has left is refused by the id box, so his state is set back by hand to load him
    // again. The ascopaliqu row is kept, and it is what the history grid must now show.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET cestasocio = ''")));
    typeMember(QStringLiteral("100"));
    ASSERT_EQ(screen->history().rowCount(), 1);
    EXPECT_EQ(screen->history().value(0, QStringLiteral("cconsectut")).toString(), QStringLiteral("1"));
    EXPECT_EQ(screen->history().value(0, QStringLiteral("dfechacrea")).toString(), QStringLiteral("20/12/2026"));
    // The member has no entry date into the employer. The grid receives dates as text, so a null
    // one arrives as the blank date mask and not as an empty string.
    EXPECT_TRUE(screen->history().value(0, QStringLiteral("dfechaingc")).toString().startsWith(QStringLiteral("  /  /")));
    EXPECT_EQ(screen->history().value(0, QStringLiteral("condicion1")).toString(), QStringLiteral("Laborando"));
    auto* grid = get<CursorGrid>("grd_liquidaciones");
    ASSERT_EQ(grid->model()->columnCount(), 13);
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Cond. Lab. Anterior  "));
    // Columns are counted from zero, so 12 is the last of the 13. Checking one heading near the
    // start and the last one reveals a column that was added, dropped or moved between them.
    EXPECT_EQ(grid->model()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Fecha Renuncia"));
}

VELNOR_DB_TEST_SUITE(ResignationScreenTest);
