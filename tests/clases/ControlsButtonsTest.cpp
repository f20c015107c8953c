// The buttons with a behaviour of their own (process, print, account search, member
// information) and the small display controls.
#include "ScriptedDialogs.h"
#include "TestDb.h"
#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/botoninfoaso.h"
#include "clases/controls/botonprocesa.h"
#include "clases/controls/clscomentario.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/xpprogressbar.h"
#include "clases/search/CommandGroup.h"
#include "clases/search/frmbuscuen.h"
#include "services/GlobalState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// A chart of accounts of the columns the look-up reads, made afresh for the test.
void makeChart(Connection& c) {
    if (c.tableExists(QStringLiteral("cocatalogo"))) {
        ASSERT_TRUE(testdb::dropTable(c, QStringLiteral("cocatalogo")));
    }
    ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE cocatalogo (ccuentacon VARCHAR(35) PRIMARY KEY,"
                                      " cdescripci VARCHAR(50) NOT NULL, cauxiliarc VARCHAR(1) NOT NULL,"
                                      " ccodmoneda VARCHAR(3) NOT NULL DEFAULT '')")));
    const char* rows[][4] = {
        {"1", "ACTIVO", "N", ""},
        {"1-01", "CAJA Y BANCOS", "N", ""},
        {"1-01-001", "CAJA GENERAL", "S", "CRC"},
        {"1-01-002", "CAJA CHICA", "S", "CRC"},
        {"1-02-001", "BANCO NACIONAL", "S", "USD"},
        {"2-01-001", "CUENTAS POR PAGAR", "S", "CRC"},
    };
    for (const auto& r : rows)
        ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO cocatalogo VALUES (?, ?, ?, ?)"),
                           {r[0], r[1], r[2], r[3]}));
}

// Runs `step` on the modal window once it is up; any window still open after a few
// seconds is closed, so a wrong step fails the test instead of hanging it.
template <class W>
void onModal(std::function<void(W*)> step) {
    QTimer::singleShot(0, [step] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr) << "no modal window";
        step(w);
    });
    QTimer::singleShot(5000, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
    });
}

int auditCount(Connection& c, const char* action) {
    return int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = ?"), {action}).toInt());
}

}  // namespace

class ControlsButtons : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        signIn(QStringLiteral("CAJERO"));
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = QStringLiteral("0010111    ");
        g.vpbcnomfor = QStringLiteral("cofpprueba");
    }
    void grant(int level) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES (?, ?, ?)"),
                                {QStringLiteral("CAJERO"), QStringLiteral("0010111"), level}));
    }
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
};

// The run button goes on only with right 6 on the open option; a refusal is shown and
// logged and the screen's process does not run.
TEST_P(ControlsButtons, ProcessButtonAsksTheProcessRight) {
    botonprocesa button;
    int runs = 0;
    QObject::connect(&button, &RightCheckedButton::allowedClick, [&] { ++runs; });

    button.click();
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "No posee derecho de procesar");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(auditCount(conn(), "20"), 1);

    grant(rights::kProcess);
    button.click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dialogs.count(), 1);

    // A screen whose process asks no right.
    botonprocesa free;
    free.setRightLevel(0);
    free.setOptionCode(QStringLiteral("0099999"));
    EXPECT_TRUE(free.mayProceed());
}

TEST_P(ControlsButtons, PrintButtonAsksOnlyWhenTheScreenSaysSo) {
    botonimpresora print;
    int prints = 0;
    QObject::connect(&print, &RightCheckedButton::allowedClick, [&] { ++prints; });
    print.click();
    EXPECT_EQ(prints, 1);
    print.setRightLevel(rights::kPrint);
    print.click();
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(dialogs.last().text, "No posee derecho de imprimir");
    grant(rights::kPrint);
    print.click();
    EXPECT_EQ(prints, 2);
}

// Without a chart the account search says so and leaves the boxes alone.
TEST_P(ControlsButtons, AccountSearchWithoutAChart) {
    // An older database without a chart: the table is moved out of the way.
    if (conn().tableExists(QStringLiteral("cocatalogo"))) {
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE cocatalogo RENAME TO cocatalogo_aparte")))
            << conn().lastError().toStdString();
    }
    QWidget screen;
    auto* account = new txtcuecont(&screen);
    account->setValue(QStringLiteral("9"));
    botonbuscacuenta button(&screen);
    button.objeto_referencia = account;
    EXPECT_FALSE(button.buscar());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "No existe el catálogo de cuentas contables");
    EXPECT_EQ(account->value(), "9");
}

// The account chosen in the look-up goes into the account box and its description into
// the description box, set by code; a screen's own click may narrow the filter first.
TEST_P(ControlsButtons, AccountSearchFillsBothBoxes) {
    makeChart(conn());
    globalsForUpdate().vpbc_imputmasca = QStringLiteral("9-99-999");
    globalsForUpdate().vpbn_lenmascara = 8;
    QWidget screen;
    auto* account = new txtcuecont(&screen);
    auto* description = new txttexcarc(&screen);
    botonbuscacuenta button(&screen);
    button.objeto_referencia = account;
    button.objeto_descripcion = description;
    int userEdits = 0, chosen = 0;
    QObject::connect(account, &txttexcarc::userChanged, [&] { ++userEdits; });
    QObject::connect(&button, &botonbuscacuenta::accountChosen, [&] { ++chosen; });
    QObject::connect(&button, &botonbuscacuenta::beforeSearch, [&] {
        button.filtro_cuenta = QStringLiteral("cauxiliarc = 'S' AND ccodmoneda = ?");
        button.filtro_params = {QStringLiteral("USD")};
    });

    QStringList offered;
    onModal<frmbuscuen>([&](frmbuscuen* look) {
        const Cursor& rows = look->results();
        for (int r = 0; r < rows.rowCount(); ++r) offered << rows.value(r, 0).toString();
        look->findChild<CommandGroup*>(QStringLiteral("Commandgroup1"))->button(1)->click();
    });
    button.click();
    EXPECT_EQ(offered, QStringList{"1-02-001"});
    EXPECT_EQ(account->value(), "1-02-001");
    EXPECT_EQ(description->value(), "BANCO NACIONAL");
    EXPECT_EQ(userEdits, 0);
    EXPECT_EQ(chosen, 1);

    // Leaving the look-up changes nothing.
    onModal<frmbuscuen>([](frmbuscuen* look) {
        look->findChild<CommandGroup*>(QStringLiteral("Commandgroup1"))->button(2)->click();
    });
    EXPECT_FALSE(button.buscar());
    EXPECT_EQ(account->value(), "1-02-001");
    EXPECT_EQ(chosen, 1);
    globalsForUpdate().vpbc_imputmasca.clear();
}

TEST_P(ControlsButtons, MemberInformation) {
    QWidget screen;
    auto* id = new txttexcarc(&screen);
    botoninfoaso info(&screen);
    info.setPrp_nombobj(id);

    EXPECT_FALSE(info.showMember());      // an empty box shows nothing
    EXPECT_TRUE(dialogs.empty());

    id->setValue(QStringLiteral("1-0001-0001"));
    if (!conn().tableExists(QStringLiteral("asmaestras"))) {
        EXPECT_FALSE(info.showMember());
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE asmaestras (cidasociad VARCHAR(20) PRIMARY KEY,"
                                               " cnombreaso VARCHAR(60) NOT NULL DEFAULT '')")));
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO asmaestras (cidasociad, cnombreaso) VALUES (?, ?)"),
                            {QStringLiteral("1-0001-0001"), QStringLiteral("MORA        SOLIS       ANA")}));
    dialogs.clear();
    EXPECT_TRUE(info.showMember());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.contains("1-0001-0001"));
    EXPECT_TRUE(dialogs.last().text.contains("MORA        SOLIS       ANA"));
    EXPECT_EQ(dialogs.last().title, "Información del Asociado");

    id->setValue(QStringLiteral("9-9999-9999"));
    EXPECT_FALSE(info.showMember());
    EXPECT_EQ(dialogs.last().text, "No existe el Asociado 9-9999-9999");
}

// Resting the pointer on a label puts its help text into the screen's tip label.
TEST_P(ControlsButtons, LabelPutsItsHelpTextIntoTheTipLabel) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO getextayud (ccodtexto, ctextoayu) VALUES (?, ?)"),
                            {QStringLiteral("cofpprueba001"), QStringLiteral("Código de la cuenta")}));
    QLabel tip;
    lbtetiquet label(QStringLiteral("Cuenta:"));
    label.setTip(&tip, QStringLiteral("cofpprueba001"));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&label, &enter);
    EXPECT_EQ(tip.text(), "Código de la cuenta");
}

VELNOR_DB_TEST_SUITE(ControlsButtons);

TEST(ControlsDisplay, ProgressMemberWordNotePanelAndExit) {
    xpprogressbar bar;
    bar.setCurval(40);
    EXPECT_EQ(bar.curval(), 40);
    bar.setCurval(150);
    EXPECT_EQ(bar.curval(), 100);
    bar.setCurval(0);
    EXPECT_EQ(bar.curval(), 0);

    globalsForUpdate().vpbc_asociado = QStringLiteral(" Cliente ");
    globalsForUpdate().vpbc_asociados = QStringLiteral(" Clientes ");
    lbtasociado word;
    EXPECT_EQ(word.text(), " Cliente ");
    word.setNumtitulo(2);
    EXPECT_EQ(word.text(), " Clientes ");
    word.setNumtitulo(3);   // the word alone, after a caption that ends in a blank
    EXPECT_EQ(word.text(), "Cliente");
    globalsForUpdate().vpbc_asociado = memberwords::singular();
    globalsForUpdate().vpbc_asociados = memberwords::plural();

    clscomentario note;
    note.setTitulo(QStringLiteral("Nota"));
    note.setComentario(QStringLiteral("Texto de la nota"));
    EXPECT_EQ(note.findChild<QLabel*>(QStringLiteral("lbttitulo"))->text(), "Nota");
    EXPECT_EQ(note.findChild<QLabel*>(QStringLiteral("lbtcomentario"))->text(), "Texto de la nota");

    QWidget screen;
    auto* exit = new cmdsalirforma(&screen);
    screen.show();
    exit->click();
    EXPECT_FALSE(screen.isVisible());
}
