// Nationalities: the default country moves in the save's one commit (a cancelled edit or
// a failed save keeps the old one), the flag picker, the save checks in their order, an
// empty code refused, the countries of origin that cannot be read, and the rights of the
// screen's own search and print.
#include "formas/members/MembersTestSupport.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/MaintenanceGroup.h"
#include "formas/members/catalogues/asfpnacion.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using G = MaintenanceGroup;

class NationalitiesTest : public MembersTest {
protected:
    void SetUp() override {
        MembersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert("asNaciona1", {{"ccodigo", "CR"}, {"cDescripci", "Costa Rica"}});
        insert("asNaciona1", {{"ccodigo", "SV"}, {"cDescripci", "El Salvador"}});
        country("188", "Costa Rica", "S");
        country("222", "El Salvador", "N");
    }
    void country(const char* code, const char* name, const char* mark) {
        insert("asnacional", {{"cnacionaso", code}, {"cnombnacio", name}, {"csufijonac", "Gentilicio"},
                              {"paispredet", mark}, {"ccodigo", "CR"}});
    }
    QString marks() { return rows("asnacional", "cnacionaso,paispredet", "cnacionaso"); }

    // Shows El Salvador for modifying and ticks its default box with the keyboard.
    void tickElSalvador(const Screen& s, int answer) {
        auto* grp = s.child<G>("cmgmantenimie1");
        grp->pressButton(G::First);
        grp->pressButton(G::Next);
        ASSERT_EQ(s.child<txttexcarc>("txtcnacionaso")->text(), "222");
        ASSERT_TRUE(grp->runButton(G::Modify));
        auto* box = s.child<checkboxqx>("chkpaispredet");
        box->setFocus();
        dialogs.clear();
        dialogs.answer(answer);
        QTest::keyClick(box, Qt::Key_Space);
    }
};

TEST_P(NationalitiesTest, TheDefaultMovesInTheSavesOneCommit) {
    Screen s = open("asfpnacion");
    ASSERT_TRUE(s.started) << dialogs.texts().join(" / ").toStdString();
    tickElSalvador(s, Dialogs::Yes);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "El pais predeterminado es  Costa Rica\nDesea cambiarlo");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Question);
    EXPECT_EQ(dialogs.last().buttons, Dialogs::YesNo);
    EXPECT_EQ(dialogs.last().defaultButton, Dialogs::No);
    EXPECT_EQ(marks(), "188/S 222/N") << "nothing changes before the save";

    // A save that fails after the marks were cleared leaves them as they were.
    ASSERT_TRUE(conn().exec("ALTER TABLE gebitacora RENAME TO gebitacora_fuera"));
    auto* grp = s.child<G>("cmgmantenimie1");
    grp->pressButton(G::Save);
    EXPECT_EQ(grp->mode(), G::Mode::Modify);
    EXPECT_EQ(marks(), "188/S 222/N");
    ASSERT_TRUE(conn().exec("ALTER TABLE gebitacora_fuera RENAME TO gebitacora"));

    grp->pressButton(G::Save);
    EXPECT_EQ(grp->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(marks(), "188/N 222/S");
}

// Cancelling after Yes keeps the old default; No clears the box; with no default there
// is no question; clearing the default country's own box asks too.
TEST_P(NationalitiesTest, TheQuestionAndItsAnswers) {
    Screen s = open("asfpnacion");
    ASSERT_TRUE(s.started);
    auto* grp = s.child<G>("cmgmantenimie1");
    auto* box = s.child<checkboxqx>("chkpaispredet");

    tickElSalvador(s, Dialogs::Yes);
    grp->pressButton(G::Cancel);
    EXPECT_EQ(marks(), "188/S 222/N");

    tickElSalvador(s, Dialogs::No);
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_FALSE(box->isChecked());
    grp->pressButton(G::Save);
    EXPECT_EQ(marks(), "188/S 222/N");

    grp->pressButton(G::First);
    ASSERT_TRUE(grp->runButton(G::Modify));
    box->setFocus();
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    QTest::keyClick(box, Qt::Key_Space);   // clearing Costa Rica's own mark
    EXPECT_EQ(dialogs.count(), 1);
    grp->pressButton(G::Save);
    EXPECT_EQ(marks(), "188/N 222/N");

    grp->pressButton(G::Next);
    ASSERT_TRUE(grp->runButton(G::Modify));
    box->setFocus();
    dialogs.clear();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(dialogs.empty()) << "no default: nothing to ask";
    grp->pressButton(G::Save);
    EXPECT_EQ(marks(), "188/N 222/S");
}

// The picker opens in the installation's flag folder with its captions; a picture of the
// folder is kept by its name inside it and shown; a cancelled pick empties the path.
TEST_P(NationalitiesTest, TheFlagPicker) {
    QTemporaryDir folder;
    QImage flag(30, 20, QImage::Format_RGB32);
    flag.fill(Qt::blue);
    ASSERT_TRUE(flag.save(folder.filePath("cr.gif"), "PNG"));
    ASSERT_TRUE(conn().exec("UPDATE gecompania SET crutabande = ?", {folder.path()}));
    const QString workingFolder = QDir::currentPath();

    Screen s = open("asfpnacion");
    ASSERT_TRUE(s.started);
    auto* grp = s.child<G>("cmgmantenimie1");
    auto* picker = s.child<QPushButton>("cmdbandera");
    auto* path = s.child<txttexcarc>("txtcbanderana");
    auto* picture = s.child<QLabel>("imgbandera");
    EXPECT_FALSE(picker->isEnabled());
    ASSERT_TRUE(grp->runButton(G::Modify));
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_TRUE(path->isReadOnly());

    dialogs.answerFile(folder.filePath("cr.gif"));
    picker->click();
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    const auto& asked = dialogs.fileRequests().front();
    EXPECT_EQ(asked.kind, ScriptedDialogs::FileRequest::Kind::Open);
    EXPECT_EQ(asked.start, folder.path());
    EXPECT_EQ(asked.filter, "Gif (*.gif)");
    EXPECT_EQ(asked.title, "Banderas");
    EXPECT_EQ(asked.labels.prompt, "Banderas");
    EXPECT_EQ(asked.labels.accept, "Abrir Banderas");
    EXPECT_EQ(path->text(), "cr.gif");
    EXPECT_TRUE(picture->hasScaledContents());
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(QDir::currentPath(), workingFolder);
    grp->pressButton(G::Save);
    EXPECT_EQ(rows("asnacional WHERE cnacionaso = '188'", "cbanderana"), "cr.gif");

    ASSERT_TRUE(grp->runButton(G::Modify));
    picker->click();   // cancelled
    EXPECT_EQ(path->text(), "");
    EXPECT_TRUE(picture->pixmap().isNull());
    grp->pressButton(G::Save);
    EXPECT_EQ(rows("asnacional WHERE cnacionaso = '188'", "cbanderana"), "");
}

// The save's checks, the first failure alone; an empty code box left with Tab becomes
// "000", which is refused; a new country keeps the country of origin shown before.
TEST_P(NationalitiesTest, SaveChecksAndTheEmptyCode) {
    Screen s = open("asfpnacion");
    ASSERT_TRUE(s.started);
    auto* grp = s.child<G>("cmgmantenimie1");
    auto* code = s.child<txttexcarc>("txtcnacionaso");
    auto* name = s.child<txttexcarc>("txtcnombnacio");
    auto* demonym = s.child<txttexcarc>("txtcsufijonac");
    auto* origin = s.child<cmbingrsql>("cmbccodigo");
    grp->pressButton(G::Next);
    const struct {
        const char* code;
        const char* name;
        const char* demonym;
        const char* text;
        const char* title;
    } cases[] = {
        {"", "Peru", "Peruano", "El Código no puede quedar vacío", "Mensaje del sistema"},
        {"604", "Peru", "", " La denominación es Incorrecta ", "E r r o r "},
        {"604", "", "", " La denominación es Incorrecta ", "E r r o r "},
        {"604", "", "Peruano", " El nombre del País ", "E r r o r "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        origin->setValue("SV");   // shown before the new row
        ASSERT_TRUE(grp->runButton(G::New));
        EXPECT_EQ(origin->value().toString(), "SV");
        dialogs.clear();
        type(code, QString::fromLatin1(c.code));
        if (!*c.code) {
            EXPECT_EQ(code->text(), "000");
        }
        type(name, QString::fromLatin1(c.name));
        type(demonym, QString::fromLatin1(c.demonym), false);
        QTest::keyClick(demonym, Qt::Key_Return);
        ASSERT_EQ(dialogs.count(), 1) << dialogs.texts().join(" / ").toStdString();
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
        EXPECT_EQ(grp->mode(), G::Mode::New);
        grp->pressButton(G::Cancel);
    }
    EXPECT_EQ(marks(), "188/S 222/N");
}

// Countries of origin that cannot be read keep the screen closed.
TEST_P(NationalitiesTest, UnreadableOriginsKeepTheScreenClosed) {
    ASSERT_TRUE(conn().exec("ALTER TABLE asNaciona1 RENAME TO asnaciona1_fuera"));
    Screen s = open("asfpnacion");
    EXPECT_FALSE(s.started);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith("Error al seleccionar los Paises de Origen\n"));
    EXPECT_GT(dialogs.last().text.size(), QString("Error al seleccionar los Paises de Origen\n").size());
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
}

// Search and print ask their rights (4 and 5) like every catalogue.
TEST_P(NationalitiesTest, SearchAndPrintAskTheirRights) {
    Screen s = open("asfpnacion", {1, 2, 3});
    ASSERT_TRUE(s.started);
    auto* grp = s.child<G>("cmgmantenimie1");
    grp->pressButton(G::Search);
    EXPECT_EQ(dialogs.last().text, "No posee derecho de buscar");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
    grp->pressButton(G::Print);
    EXPECT_EQ(dialogs.last().text, "No posee derechos de Imprimir Archivo de países");
    EXPECT_EQ(dialogs.count(), 2);
}

VELNOR_DB_TEST_SUITE(NationalitiesTest);

}  // namespace
