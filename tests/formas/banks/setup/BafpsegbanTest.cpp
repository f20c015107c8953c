// The bank security parameters bafpsegban: the one row modified with the keyboard from
// the menu, the folder and template choices, the save checks (the folder alone, then all
// the others), the host-to-host consecutive that is never lowered, and the optional
// columns, each read and written only where it exists.
#include "formas/banks/BanksFixture.h"
#include "Screenshots.h"
#include "support/HostilePaths.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/TemplatePicker.h"
#include "clases/maintenance/cmgmantsim.h"
#include "formas/banks/setup/bafpsegban.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class BafpsegbanTest : public BanksTest {
protected:
    QTemporaryDir folder;

    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1301005", "bafpsegban", "Parámetros de Seguridad Bancaria");
        exec("UPDATE gesegurban SET crutatrans = ?, ccartatran = 'CARTA01', nmindiacie = 200", {folder.path()});
    }
    std::unique_ptr<bafpsegban> open() { return openScreen<bafpsegban>(); }
    QString column(const char* col) { return conn().scalar(QStringLiteral("SELECT %1 FROM gesegurban").arg(col)).toString(); }
    void dropColumn(const char* col) { exec(QStringLiteral("ALTER TABLE gesegurban DROP COLUMN %1").arg(col)); }
};

// A new user opens the parameters from the menu, modifies the row with the keyboard and
// picks the transfer folder through the folder dialog.
TEST_P(BafpsegbanTest, ParametersTypedFromTheMenu) {
    exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('LUIS', 'Luis Soto')");
    signIn("LUIS");
    bafpsegban* s = openFromMenu<bafpsegban>("bafpsegban");
    ASSERT_TRUE(s) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(get<QGroupBox>(*s, "fraSeguridad")->title(), " Seguridad Bancaria ");
    EXPECT_EQ(s->grp()->prp_descritabla, "Parámetros de Seguridad Bancaria");
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete, MaintenanceGroup::Search, MaintenanceGroup::Print})
        EXPECT_TRUE(s->grp()->button(b)->isHidden());
    if (!activate(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QTest::mouseClick(s->grp()->button(MaintenanceGroup::Modify), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), get<txtdetalle>(*s, "txtnnumdiarei"));
    QTest::keyClicks(QApplication::focusWidget(), "30");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "15");
    auto* counters = get<checkboxqx>(*s, "chkcsegurbanc");
    counters->setFocus();
    QTest::keyClick(counters, Qt::Key_Space);
    type(get<txtdetalle>(*s, "txtnlongcuent"), "17");
    const QString chosen = folder.path() + "/envios";
    QDir().mkpath(chosen);
    dialogs.answerFile(chosen);
    press(*s, "cmdrutatrans");
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].title, "Seleccionar Directorio de Archivos Envío");
    EXPECT_EQ(dialogs.fileRequests()[0].labels.prompt, "Seleccionar Directorio:");
    EXPECT_EQ(dialogs.fileRequests()[0].start, folder.path()) << "starts at the folder in the field";
    get<txtdetalle>(*s, "txtnlongcuent")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("nnumdiarei"), "30");
    EXPECT_EQ(column("nnumdiaren"), "15");
    EXPECT_EQ(column("csegurbanc"), "S");
    EXPECT_EQ(column("nlongcuent"), "17");
    EXPECT_EQ(column("crutatrans"), QDir::toNativeSeparators(chosen));
}

// The folder is checked first and alone; the other checks all run, each with its text.
TEST_P(BafpsegbanTest, SaveChecks) {
    const struct { const char* what; bool badFolder; int days; const char* letter; bool useTemplate; QStringList texts; } cases[] = {
        {"179 days", false, 179, "CARTA01", false, {"El plazo mínimo para el cierre de bancos debe ser de 180 días ó mayor."}},
        {"180 days", false, 180, "CARTA01", false, {}},
        {"template without path, no letter", false, 180, "", true,
         {"Digite el formato para las cartas de transferencia", "La ruta del Documento no puede quedar vacia"}},
        {"every check", false, 10, "", true,
         {"El plazo mínimo para el cierre de bancos debe ser de 180 días ó mayor.",
          "Digite el formato para las cartas de transferencia", "La ruta del Documento no puede quedar vacia"}},
        {"folder first and alone", true, 10, "", true, {"La ruta indica no es válida"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = open();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        if (c.badFolder) get<txttexcarc>(*s, "txtcrutatrans")->setText(folder.path() + "/no/existe");
        get<txtdetalle>(*s, "txtnmindiacie")->setValue(Decimal(c.days));
        get<txttexcarc>(*s, "txtccartatran")->setText(QString::fromLatin1(c.letter));
        get<checkboxqx>(*s, "chkcenviaword")->setChecked(c.useTemplate);
        get<txttexcarc>(*s, "txtcrutadocum")->clear();
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        EXPECT_EQ(s->grp()->runButton(MaintenanceGroup::Save), c.texts.isEmpty());
        EXPECT_EQ(dialogs.texts(), c.texts);
        if (!c.texts.isEmpty()) {
            EXPECT_EQ(testdb::snapshot(conn()), before);
        }
    }
    EXPECT_EQ(column("nmindiacie"), "180");
}

// The template's path follows its box; its browse button opens the template dialog in
// the installation's letter templates, takes a template there by its path inside the
// folder and refuses every other file, keeping the box.
TEST_P(BafpsegbanTest, TemplateChoice) {
    HostilePaths letters;
    exec("UPDATE gecompania SET crutaplant = ?", {letters.folder()});
    auto s = open();
    s->show();
    auto* path = get<txttexcarc>(*s, "txtcrutadocum");
    auto* button = get<QPushButton>(*s, "cmdrutadocum");
    EXPECT_TRUE(path->isVisible()) << "shown from the start";
    EXPECT_FALSE(button->isVisible());
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    auto* useTemplate = get<checkboxqx>(*s, "chkcenviaword");
    useTemplate->click();
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), "Buscar Ruta del Documento");
    dialogs.answerFile(letters.folder() + "/sub/deep.dot");
    button->click();
    const auto& request = dialogs.fileRequests().back();
    EXPECT_EQ(request.title, "Seleccionar una Plantilla del Documento de Garantía");
    EXPECT_EQ(request.labels.prompt, "Ruta de la Garantía:");
    EXPECT_EQ(request.labels.accept, "Seleccionar");
    EXPECT_EQ(request.start, letters.folder());
    EXPECT_TRUE(request.filter.contains("*.dot"));
    EXPECT_EQ(path->text(), QDir::toNativeSeparators("sub/deep.dot"));
    for (const auto& c : letters.hostile()) {
        dialogs.clear();
        dialogs.answerFile(c.chosen);
        button->click();
        EXPECT_EQ(path->text(), QDir::toNativeSeparators("sub/deep.dot")) << c.what;
        EXPECT_EQ(dialogs.texts(), QStringList{TemplatePicker::outsideMessage(letters.folder())}) << c.what;
    }
    EXPECT_TRUE(letters.untouched());
    useTemplate->click();
    EXPECT_FALSE(path->isVisible());
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    useTemplate->click();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("cenviaword"), "S");
    // Cleared and cancelled: the path is shown again, its button hidden.
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    useTemplate->click();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Cancel));
    EXPECT_TRUE(path->isVisible());
    EXPECT_FALSE(button->isVisible());
}

// Client 0444 with both host-to-host columns: the consecutive may rise, never fall, also
// when a transfer file raised it after the check.
TEST_P(BafpsegbanTest, HostToHostConsecutiveIsNeverLowered) {
    setClient("044400");
    exec("UPDATE gesegurban SET cusaconh2h = 'S', nconsech2h = 120");
    auto s = open();
    s->show();
    EXPECT_TRUE(get<checkboxqx>(*s, "chkcusaconh2h")->isVisible());
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    auto* number = get<txtdetalle>(*s, "txtnconsech2h");
    EXPECT_TRUE(number->isEnabled());
    const QString lower = "El consecutivo de archivos de tranferencia no puede ser menor al registrado en la base de datos.";
    number->setValue(Decimal(119));
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.texts(), QStringList{lower});
    number->setValue(Decimal(120));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    number->setValue(Decimal(125));
    // A transfer file takes numbers after the screen showed the row.
    auto other = scratch().openAnother();
    ASSERT_TRUE(other->exec("UPDATE gesegurban SET nconsech2h = 130"));
    dialogs.clear();
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, lower);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // Raised between the check and the write: the save's own re-check refuses it.
    number->setValue(Decimal(130));
    ASSERT_TRUE(s->met_validsalvar());
    ASSERT_TRUE(other->exec("UPDATE gesegurban SET nconsech2h = 131"));
    {
        Transaction tx(conn());
        SaveStatement none;
        EXPECT_FALSE(s->met_procpresalv(none, MaintenanceAction::Update));
    }
    EXPECT_EQ(s->prp_cmensajein, lower);
    get<checkboxqx>(*s, "chkcusaconh2h")->click();
    EXPECT_FALSE(number->isEnabled());
}

// Optional columns: each shown, read and written only when its column exists (the
// host-to-host pair only with both, for client 0444); the 0094 box kept where hidden.
TEST_P(BafpsegbanTest, OptionalColumns) {
    exec("UPDATE gesegurban SET pergensoli = 'S', cnofechsup = 'S'");
    for (const char* client : {"009400", "0020"}) {
        SCOPED_TRACE(client);
        setClient(client);
        auto s = open();
        s->show();
        EXPECT_EQ(get<checkboxqx>(*s, "chkpergensoli")->isVisible(), qstrcmp(client, "009400") == 0);
        EXPECT_TRUE(get<checkboxqx>(*s, "chkpergensoli")->isChecked());
        EXPECT_TRUE(get<checkboxqx>(*s, "chkcnofechsup")->isVisible());
        EXPECT_TRUE(s->grp()->prp_campostabla.contains("pergensoli"));
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
        EXPECT_EQ(get<checkboxqx>(*s, "chkpergensoli")->isEnabled(), qstrcmp(client, "009400") == 0);
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(column("pergensoli"), "S") << "kept where hidden";
    }
    setClient("044400");
    dropColumn("cnofechsup");
    dropColumn("nconsech2h");
    auto s = open();
    s->show();
    const QStringList list = s->grp()->prp_campostabla;
    for (const char* absent : {"cnofechsup", "cusaconh2h", "nconsech2h"}) EXPECT_FALSE(list.contains(absent)) << absent;
    EXPECT_TRUE(list.contains("cactimaest"));
    EXPECT_FALSE(get<checkboxqx>(*s, "chkcnofechsup")->isVisible());
    EXPECT_FALSE(get<checkboxqx>(*s, "chkcusaconh2h")->isVisible());
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    get<checkboxqx>(*s, "chkcactimaest")->click();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(column("cactimaest"), "S");
    if (!isPg()) saveScreenshot(s.get(), "bafpsegban");
}

// A row that cannot be read is reported, and the screen still opens.
TEST_P(BafpsegbanTest, UnreadableRowWarnsAndOpens) {
    exec("DELETE FROM gesegurban");
    auto s = open();
    EXPECT_EQ(dialogs.texts(), QStringList{"No se puede accesar la tabla de Seguridad de Bancos.  Favor revisar"});
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
}

VELNOR_DB_TEST_SUITE(BafpsegbanTest);

}  // namespace
