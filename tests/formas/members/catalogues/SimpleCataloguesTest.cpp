// The ten simple member catalogues, each opened as the menu opens it and driven with real
// keys, as one table of cases: the code padded to its width, the required fields with
// their texts and titles, what the update assigns, the delete refused while a member of
// any status (or a bank account or family row) names the code, the print rendered and
// read back, and an empty catalogue that prints nothing.
#include "formas/members/MembersTestSupport.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/MaintenanceGroup.h"
#include "db/DataSession.h"
#include "formas/members/catalogues/SimpleCatalogues.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

using G = MaintenanceGroup;

// Finds the group by the object name that the catalogue screens share, so one helper serves all
// the cases. findChild returns null when no such child exists and the callers use the result
// unchecked, so a screen added to the tables below must carry a group of that name.
MaintenanceGroup* groupOf(const QWidget* w) { return w->findChild<MaintenanceGroup*>(QStringLiteral("cmgmantenimie1")); }

// A box of a complete row: its text, or "#down" to choose a list's first entry with the
// keyboard.
struct Typed {
    // Object name of the widget inside the screen. It is also compared with
    // NewRowCase::incomplete, so both must be spelled alike.
    const char* box;
    // Read as UTF-8, so accents may be typed; "#down" is therefore reserved and cannot be typed as
    // plain text.
    const char* text;
};

// One catalogue's path through a new row: refused without a code, refused without one required
// box, then stored. For "asfpestado" the typed "5" must become "05" in the box, and the table must
// then read "05/Casado".
struct NewRowCase {
    const char* screen;
    // Typed into whichever box has the focus after New, which is why the case does not name the
    // code box.
    const char* typedCode;
    const char* storedCode;
    std::vector<Typed> fill;      // the other boxes, in order
    const char* incomplete;       // the one box left out first (null: none is required)
    const char* missingText;
    const char* missingTitle;
    const char* emptyCodeText;    // the save of a row whose code box was never filled
    const char* table;
    const char* columns;          // read back
    // The whole expected table, not just the new row: columns are joined with "/" and rows with a
    // space. An empty column leaves nothing between its slashes, so a position without a name
    // reads "04/0000000007/".
    const char* stored;
};

// Shared by the catalogues that use one text both for an empty required box and for a missing
// code. Nationalities and positions have texts of their own and spell them out in their cases.
const char* const kMissing = "Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar";

// Built on the first call and handed out by reference afterwards. Columns that no box fills are
// listed in some cases to pin what the save gives them: "asfptipced" expects an empty cmascaraid
// and a ctipodoc of 0, "asfpnacion" a paispredet of "N".
const std::vector<NewRowCase>& newRowCases() {
    static const std::vector<NewRowCase> cases = {
        {"asfpestado", "5", "05", {{"txtcnombestci", "Casado"}}, "txtcnombestci", kMissing, "Falta Información", kMissing,
         "asestadoci", "cestadociv,cnombestci", "05/Casado"},
        {"asfpforpag", "1", "01", {{"txtcnombforma", "Planilla"}}, "txtcnombforma", kMissing, "Falta Información",
         kMissing, "asformpago", "cformapago,cnombforma", "01/Planilla"},
        {"asfpprofes", "12", "0000000012", {{"txtcnombprofe", "Ingeniero"}, {"txtcprefiprof", "ING"}}, "txtcprefiprof",
         kMissing, "Falta Información", kMissing, "asprofesia", "cprofesaso,cnombprofe,cprefiprof",
         "0000000012/Ingeniero/ING"},
        {"asfpinsban", "3", "03", {{"txtcnombinstb", "Banco del Sur"}, {"cmbccodinstit", "#down"}}, "cmbccodinstit",
         kMissing, "Falta Información", kMissing, "asinstbanc", "ccodbanca,cnombinstb,ccodinstit", "03/Banco del Sur/0001"},
        {"asfptipced", "1", "001", {{"txtcdescrcedu", "Fisica"}, {"txtcmascarace", "9-9999-9999"}}, "txtcdescrcedu",
         kMissing, "Falta Información", kMissing, "astipocedu", "ctipocedul,cdescrcedu,cmascarace,cmascaraid,ctipodoc",
         "001/Fisica/9-9999-9999//0"},
        {"asfpnacion", "506", "506", {{"txtcnombnacio", "Costa Rica"}, {"txtcsufijonac", "Costarricense"}},
         "txtcsufijonac", " La denominación es Incorrecta ", "E r r o r ", " El codigo es incorrecto ", "asnacional",
         "cnacionaso,cnombnacio,csufijonac,paispredet", "506/Costa Rica/Costarricense/N"},
        // Positions save without a name; only kind "04" is written.
        {"asfppuesto", "7", "0000000007", {}, nullptr, nullptr, nullptr, "El Código no puede quedar vacío", "gecodigosv",
         "ctipo,ccodigo,cdetalle", "04/0000000007/ 05/0000000007/Otro tipo"},
        {"asfpparent", "4", "04", {{"txtcdescparen", "Hijo"}}, "txtcdescparen", kMissing, "Falta Información", kMissing,
         "asparentes", "ccodparent,cdescparen", "04/Hijo"},
        {"asfpformen", "2", "02", {{"txtcnombforme", "Correo"}}, "txtcnombforme", kMissing, "Falta Información", kMissing,
         "asformenvi", "cformenvio,cnombforme", "02/Correo"},
        {"asfptipcta", "9", "09", {{"txtcdesctipob", "Ahorros"}}, "txtcdesctipob", kMissing, "Falta Información",
         kMissing, "astipoctas", "ctipoctaba,cdesctipob", "09/Ahorros"},
    };
    return cases;
}

// Adds the two rows that several cases lean on before any screen opens. Each test drives its
// screens through the maintenance group, answers or inspects the dialogs, and then reads the
// tables back, so what is checked is the stored result as well as the screen.
class SimpleCataloguesTest : public MembersTest {
protected:
    void SetUp() override {
        MembersTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here; otherwise the inserts would run without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Gives the institution list of "asfpinsban" its first entry: "#down" picks it and the
        // saved row ends in "0001".
        insert("bainstbanc", {{"ccodibanca", "0001"}, {"cnombbanca", "Banco Uno"}});
        // Same code that the positions case types ("7", padded to "0000000007") but of another
        // kind, so the save succeeds only if the duplicate check looks at kind "04" alone. The row
        // is there for every test of this class, so reads of gecodigosv must allow for it or
        // filter by kind.
        insert("gecodigosv", {{"ctipo", "05"}, {"ccodigo", "0000000007"}, {"cdetalle", "Otro tipo"}});
    }

    // Enters one value as a user would. The ASSERT inside returns from this helper only: a missing
    // box marks the test as failed, but the caller carries on with its next step.
    static void fill(const Screen& s, const Typed& t) {
        auto* box = s.child<QWidget>(QString::fromLatin1(t.box));
        ASSERT_NE(box, nullptr) << t.box;
        // Wrapped in QByteArray to compare the characters; two const char* would compare
        // addresses.
        if (QByteArray(t.text) == "#down") {
            // The list needs the focus first, so that the Tab below really leaves it and whatever
            // the screen does on leaving a box takes place.
            box->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClick(box, Qt::Key_Tab);
        } else {
            type(box, QString::fromUtf8(t.text));
        }
    }
};

// New rows typed with the keyboard: the code padded on leaving its box, the row refused
// while a required box is empty (and while the code was never given), then stored.
TEST_P(SimpleCataloguesTest, NewRowsArePaddedCheckedAndStored) {
    for (const NewRowCase& c : newRowCases()) {
        SCOPED_TRACE(c.screen);
        dialogs.clear();
        Screen s = open(QString::fromLatin1(c.screen));
        ASSERT_TRUE(s.started) << dialogs.texts().join(" / ").toStdString();
        MaintenanceGroup* grp = groupOf(s.widget.get());
        // Taken before the first New, so it can show later that the refused save wrote nothing.
        const QString before = rows(c.table, c.columns);

        // A row whose code box was never filled.
        ASSERT_TRUE(grp->runButton(G::New));
        // Everything except the code is filled, so the refusal can only be about the code.
        for (const Typed& t : c.fill) fill(s, t);
        grp->pressButton(G::Save);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.emptyCodeText));
        EXPECT_EQ(grp->mode(), G::Mode::New);
        // Drops the half-filled row; the second New then starts from Browse with none of the
        // values typed above.
        grp->pressButton(G::Cancel);

        ASSERT_TRUE(grp->runButton(G::New));
        // Relies on New placing the focus on the code box. If the first focused box changed, the
        // code would be typed into the wrong one and the padding check below would fail.
        QWidget* code = s.widget->focusWidget();
        ASSERT_NE(code, nullptr);
        type(code, QString::fromLatin1(c.typedCode));
        // Read straight after typing, before any save: the padding belongs to leaving the box, not
        // to storing the row. "12" for a profession must already show "0000000012" here.
        EXPECT_EQ(qobject_cast<txttexcarc*>(code)->text(), c.storedCode);
        // With no required box (incomplete is null) this fills everything; the null test must come
        // first, since the comparison needs a real string.
        for (const Typed& t : c.fill)
            if (!c.incomplete || QByteArray(t.box) != c.incomplete) fill(s, t);
        if (c.incomplete) {
            // Forgets the earlier refusal, which for most catalogues has the very same text;
            // without this the check below could pass on the old message.
            dialogs.clear();
            grp->pressButton(G::Save);
            EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.missingText));
            EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.missingTitle));
            EXPECT_EQ(grp->mode(), G::Mode::New);
            EXPECT_EQ(rows(c.table, c.columns), before);
            // The row is still being entered after the refusal, so adding the one missing box must
            // be enough for the save that follows.
            for (const Typed& t : c.fill)
                if (QByteArray(t.box) == c.incomplete) fill(s, t);
        }
        grp->pressButton(G::Save);
        EXPECT_EQ(grp->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
        // Compares the full table, which also proves that neither refused attempt left a row
        // behind and that the good one was stored once.
        EXPECT_EQ(rows(c.table, c.columns), QString::fromUtf8(c.stored));
    }
}

// What the update of each catalogue assigns; the code stays locked while modifying and
// the typed description is saved.
TEST_P(SimpleCataloguesTest, UpdatesAssignTheirColumns) {
    // The description is given as a column name; its box is found by putting "txt" before it, so
    // "cnombestci" leads to "txtcnombestci". The code box is named in full.
    const struct {
        const char* screen;
        const char* table;
        std::vector<std::pair<QString, Value>> row;
        const char* codeBox;
        const char* description;
        // Column names in the order the statement lists them, since they are joined and compared
        // as one string. Some catalogues assign their code column too, although its box is locked;
        // civil statuses, professions and positions do not.
        const char* assigned;
    } cases[] = {
        {"asfpestado", "asestadoci", {{"cestadociv", "05"}, {"cnombestci", "Casado"}}, "txtcestadociv", "cnombestci",
         "cnombestci"},
        {"asfpforpag", "asformpago", {{"cformapago", "01"}, {"cnombforma", "Caja"}}, "txtcformapago", "cnombforma",
         "cformapago,cnombforma"},
        {"asfpprofes", "asprofesia", {{"cprofesaso", "0000000012"}, {"cnombprofe", "Médico"}, {"cprefiprof", "MED"}},
         "txtcprofesaso", "cnombprofe", "cnombprofe,cprefiprof"},
        {"asfpinsban", "asinstbanc", {{"ccodbanca", "03"}, {"cnombinstb", "Sur"}, {"ccodinstit", "0001"}},
         "txtccodbanca", "cnombinstb", "ccodbanca,cnombinstb,ccodinstit"},
        {"asfptipced", "astipocedu", {{"ctipocedul", "001"}, {"cdescrcedu", "Física"}}, "txtctipocedul", "cdescrcedu",
         "ctipocedul,cdescrcedu,cmascarace,cmascaraid,ctipodoc,ccodtident"},
        {"asfpnacion", "asnacional", {{"cnacionaso", "506"}, {"cnombnacio", "Costa Rica"}, {"csufijonac", "Tico"}},
         "txtcnacionaso", "cnombnacio", "cnacionaso,cnombnacio,cbanderana,csufijonac,paispredet,ccodigo"},
        {"asfppuesto", "gecodigosv", {{"ctipo", "04"}, {"ccodigo", "0000000001"}, {"cdetalle", "Cajero"}}, "txtccodigo",
         "cdetalle", "cdetalle"},
        {"asfpparent", "asparentes", {{"ccodparent", "01"}, {"cdescparen", "Hijo"}}, "txtccodparent", "cdescparen",
         "ccodparent,cdescparen"},
        {"asfpformen", "asformenvi", {{"cformenvio", "02"}, {"cnombforme", "Correo"}}, "txtcformenvio", "cnombforme",
         "cformenvio,cnombforme"},
        {"asfptipcta", "astipoctas", {{"ctipoctaba", "09"}, {"cdesctipob", "Ahorros"}}, "txtctipoctaba", "cdesctipob",
         "ctipoctaba,cdesctipob"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // Inserted before the screen opens, so that it opens on this row and Modify has something
        // to edit.
        insert(c.table, c.row);
        Screen s = open(QString::fromLatin1(c.screen));
        ASSERT_TRUE(s.started);
        MaintenanceGroup* grp = groupOf(s.widget.get());
        ASSERT_TRUE(grp->runButton(G::Modify));
        EXPECT_FALSE(s.child<QWidget>(QString::fromLatin1(c.codeBox))->isEnabled());
        // Asks the screen itself for its update statement while the group is in modify mode. This
        // reaches the list of assigned columns, which the saved row could not show: a column
        // assigned its old value looks untouched in the table.
        SaveStatement st;
        ASSERT_TRUE(grp->callbacks()->met_actusentsql(st, MaintenanceAction::Update));
        QStringList assigned;
        for (const auto& [column, value] : st.vpbc_updattabla) assigned << column;
        EXPECT_EQ(assigned.join(u','), QString::fromLatin1(c.assigned));
        // The focus is on the description: what is typed there is saved.
        QWidget* description = s.child<QWidget>(QStringLiteral("txt") + QString::fromLatin1(c.description));
        EXPECT_EQ(QApplication::focusWidget(), description);
        // Clears the stored description first, so the saved value is exactly the new text and not
        // a mixture of both.
        erase(description);
        type(description, QStringLiteral("Nuevo nombre"));
        grp->pressButton(G::Save);
        EXPECT_EQ(grp->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
        // The shared table also holds the kind "05" row from SetUp, whose name would otherwise
        // appear beside the updated one. The comparison with QLatin1String is by content, not by
        // address.
        const QString kindOnly = c.table == QLatin1String("gecodigosv") ? QStringLiteral(" WHERE ctipo = '04'") : QString();
        EXPECT_EQ(rows(QString::fromLatin1(c.table) + kindOnly, QString::fromLatin1(c.description)), "Nuevo nombre");
    }
}

// One catalogue and one table that may name its code. The same screen is tried twice: refused with
// the naming row present, accepted with the unrelated one.
struct DeleteCase {
    const char* screen;
    // The code column must come first: the test takes the first name as the column it reads back.
    std::vector<std::pair<QString, Value>> row;     // the catalogue's row (table below)
    const char* table;
    const char* dependant;                           // table
    std::vector<std::pair<QString, Value>> naming;   // a dependant row naming the code
    // Holds the same value in a different column, so a check that looked at the wrong column would
    // refuse the second delete and fail the test.
    std::vector<std::pair<QString, Value>> unrelated;   // a row of the same table naming it elsewhere
    const char* refusal;
    const char* title;
    Dialogs::Icon icon;
};

// A member of any status keeps its codes in use; a bank account or a family row keeps
// the member banks, account types, nationalities and relationships; a row that names
// the code in another column does not.
TEST_P(SimpleCataloguesTest, DeleteIsRefusedWhileADependantNamesTheCode) {
    using I = Dialogs::Icon;
    // Builds a member row with a fixed identity and the given status, so cases can show that "L",
    // "R" and an empty status all block the delete. The column passed in must not be one of the
    // two fixed ones, or the insert would name it twice.
    auto member = [](const char* column, const char* code, const char* status) {
        return std::vector<std::pair<QString, Value>>{
            {"cidasociad", "1-0001-0001"}, {"cestasocio", status}, {QString::fromLatin1(column), code}};
    };
    auto family = [](const char* column, const char* code) {
        return std::vector<std::pair<QString, Value>>{
            {"cidasociad", "1-0001-0001"}, {"cidfamiben", "F1"}, {QString::fromLatin1(column), code}};
    };
    // Bank accounts can name a member bank or an account type, so each of those cases uses the
    // other's column for its unrelated row: code "03" sits in ccodbanca first and in ctipoctaba
    // afterwards.
    auto account = [](const char* column, const char* code) {
        return std::vector<std::pair<QString, Value>>{
            {"cidasociad", "1-0001-0001"}, {"cctabancas", "100200"}, {QString::fromLatin1(column), code}};
    };
    // Nationalities appear twice because both members and family rows can name them; each
    // dependant has to refuse the delete by itself.
    const DeleteCase cases[] = {
        {"asfpestado", {{"cestadociv", "05"}, {"cnombestci", "Casado"}}, "asestadoci", "asmaestras",
         member("cestadociv", "05", "L"), member("cinstuasoc", "05", ""), "El Estado Civil no puede ser borrado",
         "Mensaje del sistema", I::Exclamation},
        {"asfpforpag", {{"cformapago", "01"}, {"cnombforma", "Caja"}}, "asformpago", "asmaestras",
         member("cformapago", "01", "R"), member("cinstuasoc", "01", ""), "La Forma de Pago no puede ser borrada",
         "Mensaje del sistema", I::Exclamation},
        {"asfpprofes", {{"cprofesaso", "0000000012"}, {"cnombprofe", "Médico"}, {"cprefiprof", "MED"}}, "asprofesia",
         "asmaestras", member("cprofesaso", "0000000012", ""), member("cinstuasoc", "0000000012", ""),
         "La profesión no puede ser borrada.", "Inconsistencia al borrar", I::Exclamation},
        {"asfpinsban", {{"ccodbanca", "03"}, {"cnombinstb", "Sur"}, {"ccodinstit", "0001"}}, "asinstbanc", "asctasbanc",
         account("ccodbanca", "03"), account("ctipoctaba", "03"), "Las Instituciones Bancarias no puede ser borradas",
         "Mensaje del sistema", I::Exclamation},
        {"asfptipced", {{"ctipocedul", "001"}, {"cdescrcedu", "Física"}}, "astipocedu", "asmaestras",
         member("ctipocedul", "001", "L"), member("cinstuasoc", "001", ""), "El Tipo de Cédula no puede ser borrado",
         "Mensaje del sistema", I::Exclamation},
        {"asfpnacion", {{"cnacionaso", "506"}, {"cnombnacio", "Costa Rica"}, {"csufijonac", "Tico"}}, "asnacional",
         "asmaestras", member("cnacionaso", "506", "R"), member("cinstuasoc", "506", ""), "El país no puede ser borrado",
         "Error al Borrar...", I::Exclamation},
        {"asfpnacion", {{"cnacionaso", "506"}, {"cnombnacio", "Costa Rica"}, {"csufijonac", "Tico"}}, "asnacional",
         "asfamibene", family("cnacionaso", "506"), family("cnombrfabe", "506"), "El país no puede ser borrado",
         "Error al Borrar...", I::Exclamation},
        {"asfppuesto", {{"ctipo", "04"}, {"ccodigo", "0000000001"}, {"cdetalle", "Cajero"}}, "gecodigosv", "asmaestras",
         member("ccodpuesto", "0000000001", "L"), member("cinstuasoc", "0000000001", ""),
         "Imposible eliminar este código ya que esta siendo utilizado.", "Mensaje del sistema", I::Stop},
        {"asfpparent", {{"ccodparent", "01"}, {"cdescparen", "Hijo"}}, "asparentes", "asfamibene",
         family("ccodparent", "01"), family("cnombrfabe", "01"), "El parentesco no puede ser borrado.",
         "Inconsistencia al borrar", I::Exclamation},
        {"asfpformen", {{"cformenvio", "02"}, {"cnombforme", "Correo"}}, "asformenvi", "asmaestras",
         member("cformenvio", "02", "L"), member("cinstuasoc", "02", ""), "La Forma de Envío no puede ser borrada",
         "Mensaje del sistema", I::Exclamation},
        {"asfptipcta", {{"ctipoctaba", "09"}, {"cdesctipob", "Ahorros"}}, "astipoctas", "asctasbanc",
         account("ctipoctaba", "09"), account("ccodbanca", "09"), "Los Tipos de Cuenta no puede ser borrados",
         "Mensaje del sistema", I::Exclamation},
    };
    for (const DeleteCase& c : cases) {
        // The dependant is part of the trace because the screen name alone does not tell the two
        // nationality cases apart.
        SCOPED_TRACE(std::string(c.screen) + " / " + c.dependant);
        // Empties the catalogue so the case's row is the only one. For positions this also removes
        // the kind "05" row from SetUp, without which the final check for an empty table could not
        // hold.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(c.table)));
        insert(c.table, c.row);
        insert(c.dependant, c.naming);
        Screen s = open(QString::fromLatin1(c.screen));
        ASSERT_TRUE(s.started);
        MaintenanceGroup* grp = groupOf(s.widget.get());
        // First column of the row, the code; reading just that is enough to see whether the row
        // survived.
        const QString key = c.row.at(0).first;
        const QString before = rows(c.table, key);
        dialogs.clear();
        // The answer to the delete question is queued before the button is pressed, because the
        // dialog appears during the press. The refusal comes after the question, hence last()
        // below.
        dialogs.answer(Dialogs::Yes);
        grp->pressButton(G::Delete);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.last().icon, c.icon);
        EXPECT_EQ(rows(c.table, key), before);

        // The screen stays open while the naming row is swapped for the unrelated one, so the
        // second delete passes only if the dependants are looked up again at each attempt.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(c.dependant)));
        insert(c.dependant, c.unrelated);
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        grp->pressButton(G::Delete);
        // No rows read back as an empty string, and Qt treats a null and an empty QString as
        // equal.
        EXPECT_EQ(rows(c.table, key), QString()) << dialogs.texts().join(" / ").toStdString();
        // The helper rows share one member identity, and several cases use the same dependant
        // table; clearing it lets the next case start with its own row alone.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(c.dependant)));
    }
}

// A dependant that cannot be read refuses the delete with the server's text (positions
// included, which used to stop without a word).
TEST_P(SimpleCataloguesTest, AnUnreadableDependantRefusesTheDelete) {
    insert("asestadoci", {{"cestadociv", "05"}, {"cnombestci", "Casado"}});
    insert("gecodigosv", {{"ctipo", "04"}, {"ccodigo", "0000000001"}, {"cdetalle", "Cajero"}});
    // One screen for each style of refusal: civil statuses use the exclamation icon, positions the
    // stop icon.
    for (const char* screen : {"asfpestado", "asfppuesto"}) {
        SCOPED_TRACE(screen);
        Screen s = open(QString::fromLatin1(screen));
        ASSERT_TRUE(s.started);
        // Renamed after the screen has started, so the opening is unaffected and only the lookup
        // made by the delete meets a missing table.
        ASSERT_TRUE(conn().exec("ALTER TABLE asmaestras RENAME TO asmaestras_fuera"));
        // Taken after the rename; an earlier snapshot would differ by the rename itself.
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        groupOf(s.widget.get())->pressButton(G::Delete);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        ASSERT_GE(dialogs.count(), 2);   // the question, then the failure
        // The table's name can be expected in the message because the server's error names the
        // relation it did not find.
        EXPECT_TRUE(dialogs.anyContains(QStringLiteral("asmaestras"))) << dialogs.texts().join(" / ").toStdString();
        // Restored inside the loop, since the next screen needs the table to be there when its
        // turn comes.
        ASSERT_TRUE(conn().exec("ALTER TABLE asmaestras_fuera RENAME TO asmaestras"));
    }
}

// A case is printed twice, first with the catalogue empty and then with this one row. Positions
// have no entry because they offer no print.
struct PrintCase {
    const char* screen;
    const char* layout;
    const char* table;
    std::vector<std::pair<QString, Value>> row;
    // Must equal a whole line after normalizing, with the columns parted by single spaces, as in
    // "03 Sur 0001"; part of a line does not match.
    const char* line;     // a line of the printed text
    QString failure;
    const char* failureTitle;
};

// Each print renders its layout over the catalogue's rows; an empty catalogue shows its
// failure message and opens no report.
TEST_P(SimpleCataloguesTest, PrintsRenderTheRowsOrSayWhyNot) {
    const PrintCase cases[] = {
        {"asfpestado", "asreestado", "asestadoci", {{"cestadociv", "05"}, {"cnombestci", "Casado"}}, "05 Casado",
         catalogue::printFailureA(), "Mensaje del sistema"},
        {"asfpforpag", "asreforpag", "asformpago", {{"cformapago", "01"}, {"cnombforma", "Caja"}}, "01 Caja",
         catalogue::printFailureB(), "Mensaje del sistema"},
        {"asfpprofes", "asreprofes", "asprofesia", {{"cprofesaso", "0000000012"}, {"cnombprofe", "Médico"},
                                                    {"cprefiprof", "MED"}},
         "0000000012 Médico MED", catalogue::printFailureC(), "Inconsistencia al generar el reporte"},
        {"asfpinsban", "asreinsban", "asinstbanc", {{"ccodbanca", "03"}, {"cnombinstb", "Sur"}, {"ccodinstit", "0001"}},
         "03 Sur 0001", catalogue::printFailureB(), "Mensaje del sistema"},
        {"asfptipced", "asretipced", "astipocedu", {{"ctipocedul", "001"}, {"cdescrcedu", "Física"},
                                                    {"cmascarace", "9-9999-9999"}},
         "001 Física 9-9999-9999 0", catalogue::printFailureB(), "Mensaje del sistema"},
        {"asfpnacion", "asrenacion", "asnacional", {{"cnacionaso", "506"}, {"cnombnacio", "Costa Rica"},
                                                    {"csufijonac", "Costarricense"}, {"paispredet", "S"}},
         "506 Costa Rica Costarricense S", catalogue::printFailureB(), "Error al Generar Reporte"},
        {"asfpparent", "asreparent", "asparentes", {{"ccodparent", "01"}, {"cdescparen", "Hijo"}}, "01 Hijo",
         catalogue::printFailureD(), "Inconsistencia al generar el reporte"},
        {"asfpformen", "asreformen", "asformenvi", {{"cformenvio", "02"}, {"cnombforme", "Correo"}}, "02 Correo",
         catalogue::printFailureB(), "Mensaje del sistema"},
        {"asfptipcta", "asretipcta", "astipoctas", {{"ctipoctaba", "09"}, {"cdesctipob", "Ahorros"}}, "09 Ahorros",
         catalogue::printFailureB(), "Mensaje del sistema"},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.screen);
        // A new recorder for each case, so its list of layouts holds nothing from the catalogue
        // before.
        PdfRecorder reports;
        {
            // Kept in its own block: the screen that opened on the empty catalogue is gone before
            // the row is inserted, and the second one opens with the row in place.
            Screen empty = open(QString::fromLatin1(c.screen));
            ASSERT_TRUE(empty.started);
            dialogs.clear();
            groupOf(empty.widget.get())->pressButton(G::Print);
            EXPECT_EQ(dialogs.last().text, c.failure);
            EXPECT_EQ(dialogs.last().title, QString::fromUtf8(c.failureTitle));
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
            EXPECT_TRUE(reports.layouts.isEmpty());
        }
        insert(c.table, c.row);
        Screen s = open(QString::fromLatin1(c.screen));
        dialogs.clear();
        groupOf(s.widget.get())->pressButton(G::Print);
        // Compares the whole list, so a second report or a different layout fails as well. The
        // recorder's error is added to the message to tell a rendering failure from a print that
        // was refused.
        ASSERT_EQ(reports.layouts, QStringList{QString::fromLatin1(c.layout)})
            << dialogs.texts().join(" / ").toStdString() << reports.error.toStdString();
        const QStringList lines = reporttest::normalizedLines(reports.texts.value(0));
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << reports.texts.value(0).toStdString();
        // The total is 1 because the catalogue was empty until the insert above.
        EXPECT_TRUE(lines.contains(QStringLiteral("Total de registros: 1"))) << reports.texts.value(0).toStdString();
    }
}

// Positions have no print.
TEST_P(SimpleCataloguesTest, PositionsHaveNoPrint) {
    Screen s = open(QStringLiteral("asfppuesto"));
    ASSERT_TRUE(s.started);
    QPushButton* print = groupOf(s.widget.get())->button(G::Print);
    // isHidden tells whether the button itself was hidden; isVisible would also be false merely
    // because its window is not shown.
    EXPECT_TRUE(print->isHidden());
    EXPECT_FALSE(print->isEnabled());
}

// The search shows the chosen row; a cancelled search leaves the row shown.
TEST_P(SimpleCataloguesTest, SearchShowsTheChosenRowAndCancelKeepsTheShownOne) {
    insert("asestadoci", {{"cestadociv", "01"}, {"cnombestci", "Soltero"}});
    insert("asestadoci", {{"cestadociv", "02"}, {"cnombestci", "Casado"}});
    Screen s = open(QStringLiteral("asfpestado"));
    ASSERT_TRUE(s.started);
    auto* code = s.child<txttexcarc>(QStringLiteral("txtcestadociv"));
    // The screen opens on the lowest code, so picking the other row produces a visible change.
    EXPECT_EQ(code->text(), "01");
    SearchSeen seen;
    // Scripted before the button is pressed, because the search is modal and the press does not
    // return until it closes. Index 1 counts from zero and so picks the second row, "02".
    pickInSearch(script, seen, 1);
    groupOf(s.widget.get())->pressButton(G::Search);
    EXPECT_EQ(seen.title, "Busqueda de los Estados Civiles ");
    EXPECT_EQ(seen.headers, QStringList({"Cód. del Estado Civil", "Descripción"}));
    EXPECT_EQ(seen.widths, QList<int>({150, 345}));
    EXPECT_EQ(code->text(), "02");
    SearchSeen cancelled;
    // A negative index cancels the search instead of choosing. The title is checked again below to
    // show that the search did open; otherwise an unchanged code would prove nothing.
    pickInSearch(script, cancelled, -1);
    groupOf(s.widget.get())->pressButton(G::Search);
    EXPECT_EQ(cancelled.title, "Busqueda de los Estados Civiles ");
    EXPECT_EQ(code->text(), "02");
    EXPECT_EQ(s.child<txttexcarc>(QStringLiteral("txtcnombestci"))->text(), "Casado");
}

// Leaving a code box empty is refused with the catalogue's own text; professions also
// refuse leaving the description empty.
TEST_P(SimpleCataloguesTest, LeavingRequiredBoxesEmptyIsRefused) {
    const struct {
        const char* screen;
        // A code box in the first two cases and a description box in the last two, professions and
        // identity types.
        const char* box;
        const char* text;
    } cases[] = {
        {"asfpestado", "txtcestadociv", "El Código no puede quedar vacío"},
        {"asfpparent", "txtccodparent", "El código no puede quedar vacío."},
        {"asfpprofes", "txtcnombprofe", "La descripción no puede quedar vacía"},
        {"asfptipced", "txtcdescrcedu", "La Descripción no puede quedar vacía"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        Screen s = open(QString::fromLatin1(c.screen));
        ASSERT_TRUE(s.started);
        ASSERT_TRUE(groupOf(s.widget.get())->runButton(G::New));
        auto* box = s.child<QWidget>(QString::fromLatin1(c.box));
        dialogs.clear();
        type(box, QString());
        // Runs the event loop once, so that anything the screen queued on leaving the box, such as
        // a move of the focus, has happened before the checks.
        QTest::qWait(0);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
        // The refusal must also bring the focus back to the empty box, not just show its message.
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

// The menu: "Asociados" > "Configuración" with the twelve screens in order, each opening
// on an empty database; the form sets in the shared set leave nothing in it when closed.
TEST_P(SimpleCataloguesTest, TheMenuOpensEveryScreen) {
    // The position in this list is part of the test: it gives the number each option code must end
    // in, so inserting or moving a name shifts the codes expected after it.
    const char* const order[] = {"asfpestado", "asfpforpag", "asfpprofes", "asfpinsban", "asfptipced", "asfpnacion",
                                 "asfppuesto", "asfpparent", "asfpformen", "asfptipcta", "asfptipopl", "asfpcondas"};
    // A row in each catalogue, for the pictures of the screens.
    insert("asestadoci", {{"cestadociv", "01"}, {"cnombestci", "Soltero"}});
    insert("asformpago", {{"cformapago", "01"}, {"cnombforma", "Deducción de planilla"}});
    insert("asprofesia", {{"cprofesaso", "0000000012"}, {"cnombprofe", "Ingeniero civil"}, {"cprefiprof", "ING"}});
    insert("asinstbanc", {{"ccodbanca", "01"}, {"cnombinstb", "Banco Uno"}, {"ccodinstit", "0001"}});
    insert("astipocedu", {{"ctipocedul", "001"}, {"cdescrcedu", "Cédula física"}, {"cmascarace", "9-9999-9999"}});
    // Holds the code "CR" that the nationality row below names in its ccodigo.
    insert("asNaciona1", {{"ccodigo", "CR"}, {"cDescripci", "Costa Rica"}});
    insert("asnacional", {{"cnacionaso", "188"}, {"cnombnacio", "Costa Rica"}, {"csufijonac", "Costarricense"},
                          {"paispredet", "S"}, {"ccodigo", "CR"}});
    insert("gecodigosv", {{"ctipo", "04"}, {"ccodigo", "0000000001"}, {"cdetalle", "Cajero"}});
    insert("asparentes", {{"ccodparent", "01"}, {"cdescparen", "Cónyuge"}});
    insert("asformenvi", {{"cformenvio", "01"}, {"cnombforme", "Correo electrónico"}});
    insert("astipoctas", {{"ctipoctaba", "01"}, {"cdesctipob", "Cuenta de ahorros"}});
    insert("astipoplan", {{"ctipoplani", "30"}, {"cnombtipop", "Mensual"}, {"nnumerdias", Decimal(30)}, {"ndiasxano", 365}});
    insert("ascondasoc", {{"ccondasoci", "01"}, {"cnombconda", "Activo"}});
    insert("cctipoiden", {{"ccodtident", "01"}, {"cdescritip", "Persona física"}});
    EXPECT_EQ(registry().findOption("0300000")->caption, "Asociados");
    EXPECT_EQ(registry().findOption("0301000")->caption, "Configuración");
    EXPECT_EQ(registry().findOption("0301000")->parentCode, "0300000");
    int option = 1;
    for (const char* name : order) {
        SCOPED_TRACE(name);
        const ScreenInfo& i = info(QString::fromLatin1(name));
        // The counter is padded to three digits, so the first screen must be "0301001" and the
        // twelfth "0301012".
        EXPECT_EQ(i.optionCode, QStringLiteral("0301%1").arg(option++, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(i.parentCode, "0301000");
        Screen s = open(QString::fromLatin1(name));
        ASSERT_TRUE(s.started) << dialogs.texts().join(" / ").toStdString();
        // Accepts a screen with a class of its own name or one that only carries the name as its
        // object name.
        EXPECT_TRUE(s.widget->inherits(name) || s.widget->objectName() == QLatin1String(name));
        EXPECT_EQ(s.widget->windowTitle(), i.caption);
        saveScreenshot(s.widget.get(), QString::fromLatin1(name));
        // Closed by hand while the Screen object is still alive, so the check on the shared data
        // session sees what closing alone leaves behind. Anything left there would also be met by
        // the next screen of the loop.
        s.widget->close();
        EXPECT_TRUE(DataSession::shared().names().isEmpty()) << DataSession::shared().names().join(",").toStdString();
    }
}

// TEST_P bodies run only once their suite is instantiated with parameters, so this line has to
// stay with the class.
VELNOR_DB_TEST_SUITE(SimpleCataloguesTest);

}  // namespace
