// The shared catalogue screen over a small table: the code padded on leaving its box, the
// required fields, a fixed kind kept apart from the other kinds of a shared code table,
// the dependants refusing the delete (and a failed read refusing too), typed by the user
// with real keys.
#include "ScriptedDialogs.h"
#include "Screenshots.h"
#include "TestDb.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/CatalogueScreen.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

namespace {

// Runs CatalogueScreen against a real test database, with each screen described by a CatalogueSpec
// and opened by start(). The fixture builds two small tables, zzcodigos for the catalogue and
// zzusos for the rows that name its codes. Tests press buttons through grp()->runButton, type into
// the controls found by name, and judge the outcome by the scripted dialogs, the group's mode and
// the rows read back. Fields are typed only after New or Modify has put the group in an editing
// mode. Derived screens override the code hooks and columnValue to replace single steps of the
// same path.
const QString kOption = QStringLiteral("0399001");

class CatalogueScreenTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    // Holds a reference to dialogs, so it must be declared after it: members are built in order
    // and destroyed in reverse, and the installer goes first.
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        signIn("ANA");
        auto& g = globalsForUpdate();
        // The global holds the option with four trailing blanks, eleven characters in all, while
        // grantRights below receives the bare seven.
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "zzfpcodigo";
        grantRights("ANA", kOption, {1, 2, 3, 4, 5});
        // The key is the pair (ctipo, ccodigo), so a code alone does not identify a row and the
        // screen has to keep to its own kind. The empty defaults let a row be written without an
        // abbreviation.
        ASSERT_TRUE(conn().exec("CREATE TABLE zzcodigos (ctipo VARCHAR(2) NOT NULL, ccodigo VARCHAR(3) NOT NULL,"
                                " cdetalle VARCHAR(30) NOT NULL DEFAULT '', cabrevia VARCHAR(5) NOT NULL DEFAULT '',"
                                " PRIMARY KEY (ctipo, ccodigo))"));
        ASSERT_TRUE(conn().exec("CREATE TABLE zzusos (cid VARCHAR(5) PRIMARY KEY, ccodigo VARCHAR(3))"));
        // One row of the screen's kind and one of another. The 05 row is the control: it must
        // never be shown, changed or deleted by a screen fixed to kind 04.
        ASSERT_TRUE(conn().exec("INSERT INTO zzcodigos VALUES ('04', '001', 'Cajero', 'CAJ'), ('05', '002', 'Otro', 'OTR')"));
    }

    // Returned by value, so a test can alter its own copy without touching the others. Tests that
    // drop a field rely on the order below, where the abbreviation is third and last.
    static CatalogueSpec spec() {
        CatalogueSpec s;
        s.screen = "zzfpcodigo";
        s.caption = "Códigos";
        s.table = "zzcodigos";
        s.keyColumn = "ccodigo";
        s.keyWidth = 3;
        // No field shows ctipo. The fixed value both limits the rows read and is written into new
        // ones, which is why a code typed as 7 ends up as 04/007.
        s.fixedColumns = {{"ctipo", Value("04")}};
        s.fields = {{"txtccodigo", "Código:", FieldKind::Text, 3, {}, "ccodigo"},
                    {"txtcdetalle", "Nombre del Puesto:", FieldKind::Text, 30, {}, "cdetalle"},
                    {"txtcabrevia", "Abreviatura:", FieldKind::Text, 5, {}, "cabrevia"}};
        // The key column is left out, so Modify rewrites only the description and the
        // abbreviation.
        s.updateColumns = {"cdetalle", "cabrevia"};
        s.requiredColumns = {"cdetalle"};
        s.descritabla = "Código de Puesto";
        // A table and the column in it that holds the code. A zzusos row with the code being
        // deleted is enough to refuse the delete.
        s.dependants = {{"zzusos", "ccodigo"}};
        s.refusal = {"Imposible eliminar este código ya que esta siendo utilizado.", "Mensaje del sistema",
                     Dialogs::Icon::Stop};
        return s;
    }

    // Flattens the whole table into one string, columns joined by '/' and rows by a blank. An
    // empty last column leaves a trailing slash, as in 04/007/Analista/. The sort by key makes the
    // result independent of the order of insertion.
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
    // The code is padded when its box loses the focus, so the Tab below means something only in an
    // active window.
    if (!QTest::qWaitForWindowActive(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = s.control<txttexcarc>("txtccodigo");
    auto* name = s.control<txttexcarc>("txtcdetalle");
    EXPECT_EQ(code->text(), "001") << "only kind 04 is shown";
    EXPECT_FALSE(code->isEnabled());
    saveScreenshot(&s, "CatalogueScreen");

    // In Browse the code box is disabled, as checked above; New has to come first for the typing
    // to reach it.
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    code->setFocus();
    QTest::keyClicks(code, "7");
    // Leaving the box pads the code with zeros on the left to keyWidth: 7 becomes 007.
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "007");
    // Saving without the description is refused with the one message.
    s.grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.last().text, "Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Falta Información");
    // A refused save stays in New, so the code already typed is kept and the entry goes on from
    // there.
    EXPECT_EQ(s.grp()->mode(), MaintenanceGroup::Mode::New);
    // The two trailing blanks do not reach the table, because this spec does not list cdetalle
    // among its untrimmedColumns.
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
    // The window is not shown and the keys go straight to each control, so the code box is never
    // left and the refusal comes from the save alone. "000" fills the box but still counts as no
    // code.
    for (const char* typed : {"", "000"}) {
        // Forgets the previous round's message; otherwise last() could pass on the text of the ""
        // case while checking "000".
        dialogs.clear();
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
        QTest::keyClicks(s.control<txttexcarc>("txtccodigo"), typed);
        QTest::keyClicks(s.control<txttexcarc>("txtcdetalle"), "Algo");
        s.grp()->runButton(MaintenanceGroup::Save);
        EXPECT_EQ(dialogs.last().text, "El Código no puede quedar vacío") << typed;
        // Ends the refused entry so that the next round can press New from Browse again.
        s.grp()->runButton(MaintenanceGroup::Cancel);
    }
    EXPECT_EQ(rows(), "04/001/Cajero/CAJ 05/002/Otro/OTR");
}

// The options of catalogues with rules of their own: an empty code left becomes all
// zeros (refused at save, with no message on leaving), leaving the code opens nothing
// the screen locked, the screen's own code check keeps the focus, and a column that no
// field holds is written from the screen's value.
TEST_P(CatalogueScreenTest, PaddedEmptyCodeOwnCodeCheckAndUnboundColumn) {
    struct Screen : CatalogueScreen {
        using CatalogueScreen::CatalogueScreen;
        // Receives the code already padded: 99 typed in the box arrives here as 099. Clearing the
        // box and returning Refuse together leave the user in an empty box that still has the
        // focus.
        CodeOutcome checkCode(const QString& code) override {
            if (code != "099") return CodeOutcome::Accept;
            control<txttexcarc>("txtccodigo")->clear();
            return CodeOutcome::Refuse;
        }
        // Supplies the value written for a column. Only cabrevia is answered here; the rest go to
        // the base class, which would otherwise be bypassed for the columns that do have a field.
        Value columnValue(const QString& column) const override {
            return column == "cabrevia" ? Value("AUTO") : CatalogueScreen::columnValue(column);
        }
    };
    CatalogueSpec sp = spec();
    sp.padEmptyCode = true;
    sp.opensFieldsOnCode = false;
    // Removes the abbreviation's text box, leaving cabrevia without any field.
    sp.fields.pop_back();
    // With its field gone, cabrevia has to be named here to be part of the written row; its value
    // then comes from columnValue.
    sp.columns = {"ccodigo", "cdetalle", "cabrevia"};
    Screen s(sp);
    ASSERT_TRUE(s.start());
    s.show();
    QApplication::setActiveWindow(&s);
    if (!QTest::qWaitForWindowActive(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = s.control<txttexcarc>("txtccodigo");
    auto* name = s.control<txttexcarc>("txtcdetalle");

    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    // Stands for a lock set by the screen itself. With opensFieldsOnCode off, leaving the code
    // must not undo it.
    name->setEnabled(false);
    code->setFocus();
    // The empty box is padded to 000 and left without a word; the save further down is what
    // refuses it.
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "000");
    EXPECT_TRUE(dialogs.empty()) << "no message on leaving";
    EXPECT_FALSE(name->isEnabled()) << "leaving the code opens nothing";
    s.grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.last().text, "El Código no puede quedar vacío");

    code->setFocus();
    // The box still holds 000, so the new digits must replace the selection instead of being added
    // to a full box.
    code->selectAll();
    QTest::keyClicks(code, "99");
    QTest::keyClick(code, Qt::Key_Tab);
    // Lets pending events run first, so the focus is checked where it settles and not halfway
    // through the Tab.
    QApplication::processEvents();
    EXPECT_EQ(code->text(), "");
    EXPECT_TRUE(code->hasFocus()) << "the screen's code check keeps the focus";

    QTest::keyClicks(code, "7");
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "007");
    // Nothing else opens the description in this setup, so the test lifts its own lock before
    // typing.
    name->setEnabled(true);
    name->setFocus();
    QTest::keyClicks(name, "Nuevo");
    QTest::keyClick(name, Qt::Key_Return);
    // AUTO was never typed: it shows that columnValue was asked for the column without a field.
    EXPECT_EQ(rows(), "04/001/Cajero/CAJ 04/007/Nuevo/AUTO 05/002/Otro/OTR");
}

TEST_P(CatalogueScreenTest, DeleteRefusedWhileNamedOrUnreadable) {
    // Names code 001, the only row of kind 04 and so the one the screen stands on when it opens.
    ASSERT_TRUE(conn().exec("INSERT INTO zzusos VALUES ('A1', '001')"));
    CatalogueScreen s(spec());
    ASSERT_TRUE(s.start());
    // Scripts the reply to the delete's confirmation. It is given again before each later delete,
    // since the dialogs are cleared in between.
    dialogs.answer(Dialogs::Yes);
    s.grp()->runButton(MaintenanceGroup::Delete);
    EXPECT_EQ(dialogs.last().text, "Imposible eliminar este código ya que esta siendo utilizado.");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(rows(), "04/001/Cajero/CAJ 05/002/Otro/OTR");

    // Makes the dependants' query fail. A failed read cannot prove that the code is unused, so it
    // must block the delete just as a match does.
    ASSERT_TRUE(conn().exec("DROP TABLE zzusos"));
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    s.grp()->runButton(MaintenanceGroup::Delete);
    EXPECT_EQ(rows(), "04/001/Cajero/CAJ 05/002/Otro/OTR") << "a failed read refuses";
    // A failed read must not pass silently: at least one more dialog has to appear besides the
    // confirmation.
    EXPECT_GE(dialogs.count(), 2);

    // The table is back but empty, so nothing names 001 and the delete goes through.
    ASSERT_TRUE(conn().exec("CREATE TABLE zzusos (cid VARCHAR(5) PRIMARY KEY, ccodigo VARCHAR(3))"));
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    s.grp()->runButton(MaintenanceGroup::Delete);
    EXPECT_EQ(rows(), "05/002/Otro/OTR") << "rows of another kind stay";
}

// What the save says of an empty or all-zero code under each rule, and what leaving an
// empty code box does with padEmptyCode.
TEST_P(CatalogueScreenTest, CodeRules) {
    // The expected texts are taken from the spec's own defaults, so the cases check which message
    // is chosen and not its wording.
    const QString missing = spec().missing.text;
    const QString empty = spec().emptyCode.text;
    // The rule decides at save, the padding on leaving. Under Required, 0 left becomes 000 and is
    // saved, since only an empty code is missing; under Refused, an empty box padded to 000 is
    // still turned down. The unpadded "000" case shows that the refusal looks at the digits,
    // whatever put them there.
    const struct {
        CatalogueCodeRule rule;
        bool pad;
        const char* typed;
        bool leave;
        const char* shown;      // the code box after typing
        QString message;        // the save's message; empty: saved
    } cases[] = {
        {CatalogueCodeRule::Refused, false, "", false, "", empty},
        {CatalogueCodeRule::Refused, false, "000", false, "000", empty},
        {CatalogueCodeRule::Required, false, "", false, "", missing},
        {CatalogueCodeRule::Required, false, "0", true, "000", QString()},
        {CatalogueCodeRule::Refused, true, "", true, "000", empty},
        {CatalogueCodeRule::Refused, true, "8", true, "008", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.rule) << c.pad << " '" << c.typed << "'");
        // Removes what an earlier round saved, along with the 05 row, so no case meets a code left
        // by another.
        ASSERT_TRUE(conn().exec("DELETE FROM zzcodigos WHERE ccodigo <> '001'"));
        CatalogueSpec sp = spec();
        sp.codeAtSave = c.rule;
        sp.padEmptyCode = c.pad;
        CatalogueScreen s(sp);
        ASSERT_TRUE(s.start());
        s.show();
        QApplication::setActiveWindow(&s);
        if (!QTest::qWaitForWindowActive(&s)) GTEST_SKIP() << "the platform gives no window the focus";
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
        auto* code = s.control<txttexcarc>("txtccodigo");
        code->setFocus();
        // Cleared before the typing, so the check for no dialogs below covers exactly the typing
        // and the leaving.
        dialogs.clear();
        QTest::keyClicks(code, c.typed);
        if (c.leave) QTest::keyClick(code, Qt::Key_Tab);
        EXPECT_TRUE(dialogs.empty());
        EXPECT_EQ(code->text(), c.shown);
        // Fills the required description, leaving the code as the only thing the save can object
        // to.
        s.control<txttexcarc>("txtcdetalle")->setText("Algo");
        s.grp()->runButton(MaintenanceGroup::Save);
        // For the saved cases the expected text is empty: no dialog came up after the clear, and
        // last() then has no text to give.
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(s.grp()->mode(), c.message.isEmpty() ? MaintenanceGroup::Mode::Browse : MaintenanceGroup::Mode::New);
    }
}

// A list the screen fills when it opens: its rows shown and bound; a list that cannot be
// read keeps the screen closed after the server's error.
TEST_P(CatalogueScreenTest, ListsAreFilledWhenTheScreenOpens) {
    CatalogueSpec sp = spec();
    // Binds the list to the column the text box also uses. The box is erased next by its index:
    // appending the list first leaves the abbreviation at position 2, after the code and the
    // description.
    sp.fields.push_back({"cmbcabrevia", "Abreviatura:", FieldKind::Combo, 10, {}, "cabrevia"});
    sp.fields.erase(sp.fields.begin() + 2);   // the abbreviation's text box
    // The items show cdetalle while the control's value is cabrevia, so the text reads Cajero and
    // the value CAJ.
    sp.lists = {{"cmbcabrevia", "SELECT cdetalle, cabrevia FROM zzcodigos ORDER BY cabrevia", {"cdetalle"}, "cabrevia"}};
    {
        CatalogueScreen s(sp);
        ASSERT_TRUE(s.start());
        auto* list = s.control<cmbingrsql>("cmbcabrevia");
        // The list's query has no condition on ctipo, so it brings both kinds; the fixed column
        // limits the screen's rows, not its lists.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentText(), "Cajero") << "the row shown chooses its item";
        EXPECT_EQ(list->value().toString(), "CAJ");
    }
    // A table that does not exist makes the list's query fail: start() returns false after a
    // single dialog, whose text names the table.
    sp.lists.front().sql = "SELECT cdetalle, cabrevia FROM zznoexiste";
    CatalogueScreen s(sp);
    dialogs.clear();
    EXPECT_FALSE(s.start());
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.contains("zznoexiste")) << dialogs.last().text.toStdString();
}

// The options the credit catalogues share: the code only padded when left (an empty box
// reads as zeros), fields never opened, the creation and modification stamps, a new
// row's values, a message per required field, texts written as typed, a second frame of
// fields in the same record, and the refusal shown after a failed dependant read too.
TEST_P(CatalogueScreenTest, SharedOptionsOfTheCreditCatalogues) {
    ASSERT_TRUE(conn().exec("CREATE TABLE zzfuentes (ccodigo VARCHAR(3) PRIMARY KEY, cdetalle VARCHAR(30) NOT NULL DEFAULT '',"
                            " dcrea TIMESTAMP, dmodi TIMESTAMP, cflag VARCHAR(1) NOT NULL DEFAULT 'N',"
                            " cnota VARCHAR(20) NOT NULL DEFAULT '')"));
    // Leaves both dates null and the note empty. The Modify step near the end depends on this row
    // having no creation date.
    ASSERT_TRUE(conn().exec("INSERT INTO zzfuentes (ccodigo, cdetalle) VALUES ('001', 'Vieja')"));
    CatalogueSpec sp;
    sp.screen = "zzfpfuente";
    sp.table = "zzfuentes";
    sp.keyColumn = "ccodigo";
    sp.keyWidth = 3;
    sp.padEmptyCode = true;
    sp.opensFieldsOnCode = false;
    sp.fields = {{"txtccodigo", "Código:", FieldKind::Text, 3, {}, "ccodigo"},
                 {"txtcdetalle", "Detalle:", FieldKind::Text, 30, {}, "cdetalle"},
                 {"txtdcrea", "Creación:", FieldKind::Date, 0, {}, "dcrea"},
                 {"txtdmodi", "Modificación:", FieldKind::Date, 0, {}, "dmodi"}};
    // Includes cflag and cnota, which have no field in sp.fields; their controls come with the
    // second panel below.
    sp.columns = {"ccodigo", "cdetalle", "dcrea", "dmodi", "cflag", "cnota"};
    // dcrea is among the updated columns because Modify also fills the creation date of a row that
    // has none. Without it the stamp would stay on the screen and never reach the table.
    sp.updateColumns = {"cdetalle", "dcrea", "dmodi", "cflag", "cnota"};
    sp.lockedFields = {"txtdcrea", "txtdmodi"};
    sp.createdColumn = "dcrea";
    sp.modifiedColumn = "dmodi";
    // Differs from the table's own default of N, so an S read back can only have come from the
    // screen.
    sp.newValues = {{"cflag", Value("S")}};
    sp.untrimmedColumns = {"cdetalle"};
    sp.emptyCode = {"Falta el código", "Falta Información"};
    // Checked in this order, each column with its own message. With the description typed and the
    // note empty, the save reports the note.
    sp.requiredEach = {{"cdetalle", {"Falta el detalle", "Falta Información"}}, {"cnota", {"Falta la nota", "Falta Información"}}};
    sp.dependants = {{"zzusos", "ccodigo"}};
    sp.refusal = {"En uso", "Mensaje del sistema"};
    // Shows the refusal even when the dependants could not be read, after the server's error.
    sp.refuseOnFailedRead = true;
    // A second frame of fields, as a screen adds it in its constructor.
    struct TwoFrames : CatalogueScreen {
        explicit TwoFrames(CatalogueSpec spec) : CatalogueScreen(std::move(spec)) {
            // The fields of this panel belong to the same record as the first ones, so the
            // checkbox follows newValues and the note takes part in the required check. The last
            // argument becomes the panel's object name, by which findChild locates it below.
            addPanel({{"chkcflag", "Activa", FieldKind::Check, 0, {}, "cflag"},
                      {"txtcnota", "Nota:", FieldKind::Text, 20, {}, "cnota"}},
                     "shanotas");
        }
    } s(sp);
    ASSERT_TRUE(s.start());
    s.show();
    QApplication::setActiveWindow(&s);
    if (!QTest::qWaitForWindowActive(&s)) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = s.control<txttexcarc>("txtccodigo");
    auto* detail = s.control<txttexcarc>("txtcdetalle");
    ASSERT_TRUE(s.findChild<QWidget*>("shanotas"));

    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
    EXPECT_FALSE(s.control<QWidget>("txtdcrea")->isEnabled());
    // The creation stamp is in the record as soon as New is pressed, before any save, though its
    // box is locked to the user.
    EXPECT_EQ(s.form().value("dcrea").toDateTime().date(), QDate::currentDate());
    EXPECT_TRUE(s.control<QCheckBox>("chkcflag")->isChecked());
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "000") << "an empty code only padded, no message";
    EXPECT_TRUE(dialogs.empty());
    s.grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.last().text, "Falta el código");
    // Set by code and not left with Tab, yet the row is read back as 002: a code is padded by the
    // time it is saved even if the user never leaves the box.
    code->setText("2");
    QTest::keyClicks(detail, " Nueva");
    s.grp()->runButton(MaintenanceGroup::Save);
    EXPECT_EQ(dialogs.last().text, "Falta la nota");
    // The refused save also moves the focus to the field it names, here one in the second panel.
    EXPECT_EQ(QApplication::focusWidget(), s.control<QWidget>("txtcnota"));
    QTest::keyClicks(s.control<QWidget>("txtcnota"), "nota");
    s.grp()->runButton(MaintenanceGroup::Save);
    ASSERT_EQ(s.grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.last().text.toStdString();
    Cursor c;
    conn().exec("SELECT ccodigo, cdetalle, cflag, cnota, dcrea, dmodi FROM zzfuentes WHERE ccodigo = '002'", {}, &c);
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 1).toString(), " Nueva") << "written as typed";
    EXPECT_EQ(c.value(0, 2).toString(), "S");
    EXPECT_EQ(c.value(0, 3).toString(), "nota");
    EXPECT_EQ(c.value(0, 4).toDateTime().date(), QDate::currentDate());

    // Modify stamps the modification date, and the creation date of a row without one.
    s.grp()->runButton(MaintenanceGroup::First);
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(code->isEnabled());
    EXPECT_FALSE(s.control<QWidget>("txtdmodi")->isEnabled());
    // Row 001 has an empty note and cnota is required, so the save would be refused without this.
    s.control<txttexcarc>("txtcnota")->setText("x");
    s.grp()->runButton(MaintenanceGroup::Save);
    conn().exec("SELECT dcrea, dmodi FROM zzfuentes WHERE ccodigo = '001'", {}, &c);
    EXPECT_EQ(c.value(0, 0).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(c.value(0, 1).toDateTime().date(), QDate::currentDate());

    // A dependant that cannot be read: the server's error, then the refusal.
    ASSERT_TRUE(conn().exec("DROP TABLE zzusos"));
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    s.grp()->runButton(MaintenanceGroup::Delete);
    // The server's error appears once, and the refusal is the last dialog, so the order of the two
    // is checked as well.
    EXPECT_EQ(dialogs.titles().count("Mensaje de error"), 1);
    EXPECT_EQ(dialogs.last().text, "En uso");
    ASSERT_TRUE(conn().exec("CREATE TABLE zzusos (cid VARCHAR(5) PRIMARY KEY, ccodigo VARCHAR(3))"));
}

// A catalogue with rules of its own for the code: an empty code cancels the new row, a
// code in use is refused with the screen's message and cancels too, a code may be kept
// with the focus; an accepted code opens the other fields.
class ZzCodes : public CatalogueScreen {
public:
    using CatalogueScreen::CatalogueScreen;
    // Asked when the code box is left empty. CancelNew drops the new row and returns to Browse,
    // and the box may then be left.
    CodeOutcome emptyCodeLeft() override { return CodeOutcome::CancelNew; }
    // Compares with padded codes, so 1 typed arrives as 001 and is reported as in use. Refuse
    // differs from CancelNew in that the new row stays open and the box cannot be left.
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
        // Calls the leaving check directly instead of pressing Tab, so the test needs no active
        // window and no skip.
        EXPECT_EQ(code->interactiveValid(), c.leaves);
        EXPECT_EQ(s.grp()->mode(), c.mode);
        EXPECT_EQ(dialogs.texts(), c.texts);
        // The description follows the mode alone: after 999 the box is not left, but the group is
        // still in New and the field stays enabled, while both cancelled cases lock it.
        EXPECT_EQ(s.control<txttexcarc>("txtcdetalle")->isEnabled(), c.mode == MaintenanceGroup::Mode::New);
    }
}

// gtest runs a TEST_P only once its suite is instantiated; this line does that for the fixture.
VELNOR_DB_TEST_SUITE(CatalogueScreenTest);

}  // namespace
