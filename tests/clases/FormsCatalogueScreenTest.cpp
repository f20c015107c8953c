// The shared catalogue screen over a small table: the code padded on leaving its box, the
// required fields, a fixed kind kept apart from the other kinds of a shared code table,
// the dependants refusing the delete (and a failed read refusing too), typed by the user
// with real keys.
#include "ScriptedDialogs.h"
#include "Screenshots.h"
#include "TestDb.h"

#include "clases/controls/txttexcarc.h"
#include "clases/forms/CatalogueScreen.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QTest>

namespace {

const QString kOption = QStringLiteral("0399001");

class CatalogueScreenTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "zzfpcodigo";
        grantRights("ANA", kOption, {1, 2, 3, 4, 5});
        ASSERT_TRUE(conn().exec("CREATE TABLE zzcodigos (ctipo VARCHAR(2) NOT NULL, ccodigo VARCHAR(3) NOT NULL,"
                                " cdetalle VARCHAR(30) NOT NULL DEFAULT '', cabrevia VARCHAR(5) NOT NULL DEFAULT '',"
                                " PRIMARY KEY (ctipo, ccodigo))"));
        ASSERT_TRUE(conn().exec("CREATE TABLE zzusos (cid VARCHAR(5) PRIMARY KEY, ccodigo VARCHAR(3))"));
        ASSERT_TRUE(conn().exec("INSERT INTO zzcodigos VALUES ('04', '001', 'Cajero', 'CAJ'), ('05', '002', 'Otro', 'OTR')"));
    }

    static CatalogueSpec spec() {
        CatalogueSpec s;
        s.screen = "zzfpcodigo";
        s.caption = "Códigos";
        s.table = "zzcodigos";
        s.keyColumn = "ccodigo";
        s.keyWidth = 3;
        s.fixedColumns = {{"ctipo", Value("04")}};
        s.fields = {{"txtccodigo", "Código:", FieldKind::Text, 3, {}, "ccodigo"},
                    {"txtcdetalle", "Nombre del Puesto:", FieldKind::Text, 30, {}, "cdetalle"},
                    {"txtcabrevia", "Abreviatura:", FieldKind::Text, 5, {}, "cabrevia"}};
        s.updateColumns = {"cdetalle", "cabrevia"};
        s.requiredColumns = {"cdetalle"};
        s.descritabla = "Código de Puesto";
        s.dependants = {{"zzusos", "ccodigo"}};
        s.refusal = {"Imposible eliminar este código ya que esta siendo utilizado.", "Mensaje del sistema",
                     Dialogs::Icon::Stop};
        return s;
    }

    QString rows() {
        Cursor c;
        conn().exec("SELECT ctipo, ccodigo, cdetalle, cabrevia FROM zzcodigos ORDER BY ctipo, ccodigo", {}, &c);
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << QStringList{c.value(r, 0).toString(), c.value(r, 1).toString(), c.value(r, 2).toString(),
                               c.value(r, 3).toString()}
                       .join('/');
        return out.join(' ');
    }
};

TEST_P(CatalogueScreenTest, NewRowTypedWithTheKeyboard) {
    CatalogueScreen s(spec());
    ASSERT_TRUE(s.start());
    s.show();
    QApplication::setActiveWindow(&s);
    if (!QTest::qWaitForWindowActive(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = s.control<txttexcarc>("txtccodigo");
    auto* name = s.control<txttexcarc>("txtcdetalle");
    EXPECT_EQ(code->text(), "001") << "only kind 04 is shown";
    EXPECT_FALSE(code->isEnabled());
    saveScreenshot(&s, "CatalogueScreen");

    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    code->setFocus();
    QTest::keyClicks(code, "7");
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "007");
    // Saving without the description is refused with the one message.
    s.grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.last().text, "Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Falta Información");
    EXPECT_EQ(s.grp()->mode(), MaintenanceGroup::Mode::New);
    QTest::keyClicks(name, "Analista  ");
    QTest::keyClick(name, Qt::Key_Return);   // Enter saves while editing
    EXPECT_EQ(s.grp()->mode(), MaintenanceGroup::Mode::Browse);
    EXPECT_EQ(rows(), "04/001/Cajero/CAJ 04/007/Analista/ 05/002/Otro/OTR");

    // Modify keeps the code locked; the update writes the two columns.
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(code->isEnabled());
    auto* abbrev = s.control<txttexcarc>("txtcabrevia");
    QTest::keyClicks(abbrev, "ANL");
    s.grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(rows(), "04/001/Cajero/CAJ 04/007/Analista/ANL 05/002/Otro/OTR");
}

TEST_P(CatalogueScreenTest, EmptyOrZeroCodeIsRefused) {
    CatalogueScreen s(spec());
    ASSERT_TRUE(s.start());
    for (const char* typed : {"", "000"}) {
        dialogs.clear();
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
        QTest::keyClicks(s.control<txttexcarc>("txtccodigo"), typed);
        QTest::keyClicks(s.control<txttexcarc>("txtcdetalle"), "Algo");
        s.grp()->runButton(MaintenanceGroup::Save);
        EXPECT_EQ(dialogs.last().text, "El Código no puede quedar vacío") << typed;
        s.grp()->runButton(MaintenanceGroup::Cancel);
    }
    EXPECT_EQ(rows(), "04/001/Cajero/CAJ 05/002/Otro/OTR");
}

TEST_P(CatalogueScreenTest, DeleteRefusedWhileNamedOrUnreadable) {
    ASSERT_TRUE(conn().exec("INSERT INTO zzusos VALUES ('A1', '001')"));
    CatalogueScreen s(spec());
    ASSERT_TRUE(s.start());
    dialogs.answer(Dialogs::Yes);
    s.grp()->runButton(MaintenanceGroup::Delete);
    EXPECT_EQ(dialogs.last().text, "Imposible eliminar este código ya que esta siendo utilizado.");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(rows(), "04/001/Cajero/CAJ 05/002/Otro/OTR");

    ASSERT_TRUE(conn().exec("DROP TABLE zzusos"));
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    s.grp()->runButton(MaintenanceGroup::Delete);
    EXPECT_EQ(rows(), "04/001/Cajero/CAJ 05/002/Otro/OTR") << "a failed read refuses";
    EXPECT_GE(dialogs.count(), 2);

    ASSERT_TRUE(conn().exec("CREATE TABLE zzusos (cid VARCHAR(5) PRIMARY KEY, ccodigo VARCHAR(3))"));
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    s.grp()->runButton(MaintenanceGroup::Delete);
    EXPECT_EQ(rows(), "05/002/Otro/OTR") << "rows of another kind stay";
}

// A catalogue with rules of its own for the code: an empty code cancels the new row, a
// code in use is refused with the screen's message and cancels too, a code may be kept
// with the focus; an accepted code opens the other fields.
class ZzCodes : public CatalogueScreen {
public:
    using CatalogueScreen::CatalogueScreen;
    CodeOutcome emptyCodeLeft() override { return CodeOutcome::CancelNew; }
    CodeOutcome checkCode(const QString& code) override {
        if (code == "001") {
            Dialogs::current().message("Código ya incluido", "Mensaje del sistema");
            return CodeOutcome::CancelNew;
        }
        return code == "999" ? CodeOutcome::Refuse : CodeOutcome::Accept;
    }
};

TEST_P(CatalogueScreenTest, CodeRulesOfADerivedScreen) {
    const struct { const char* typed; bool leaves; MaintenanceGroup::Mode mode; QStringList texts; } cases[] = {
        {"", true, MaintenanceGroup::Mode::Browse, {}},
        {"1", true, MaintenanceGroup::Mode::Browse, {"Código ya incluido"}},
        {"999", false, MaintenanceGroup::Mode::New, {}},
        {"7", true, MaintenanceGroup::Mode::New, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ZzCodes s(spec());
        ASSERT_TRUE(s.start());
        dialogs.clear();
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
        auto* code = s.control<txttexcarc>("txtccodigo");
        code->setText(c.typed);
        EXPECT_EQ(code->interactiveValid(), c.leaves);
        EXPECT_EQ(s.grp()->mode(), c.mode);
        EXPECT_EQ(dialogs.texts(), c.texts);
        EXPECT_EQ(s.control<txttexcarc>("txtcdetalle")->isEnabled(), c.mode == MaintenanceGroup::Mode::New);
    }
}

VELNOR_DB_TEST_SUITE(CatalogueScreenTest);

}  // namespace
