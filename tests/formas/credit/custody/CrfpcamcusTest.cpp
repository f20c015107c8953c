// Guarantee documents of a loan: kind 1 from the menu (entity documents, every code
// zero-filled, the document shown after the save), the new document's checks (both
// dates, a member id that names a member), modify moving only the custody entity, the
// delete refusals (a member's document with a loan, a failed loan read), kind 2 opened
// only with an operation and a member that exist, the two look-ups (documents without a
// member listed too) and the print.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/CommandGroup.h"
#include "clases/search/frmbusquesql.h"
#include "formas/credit/custody/crfpcamcus.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// Sixteen columns that rowsOf joins with "|" in this order, so an expected row must list its
// values in the same order. The two dates are left out. The text ends without a blank, which is
// why each WHERE added to it starts with one.
const char* const kStored =
    "SELECT cnumoperac, cpertenece, ccodigogar, nvalregara, nvalprgara, cnumedocum, cnumertomo, cnumefolio, cnumerollo,"
    " cnumefinca, ngradopren, cdescriga1, ccodcustod, cdocurespa, ctipogaran, cidasociad FROM crgarantia";

// Gives each test the same three documents. Tests count on the order in which the screen walks
// them: the member's document comes first and the entity's document of the same operation second.
class CrfpcamcusTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        // A return or a skip inside the base SetUp leaves only that function, so this one has to
        // look at the outcome itself before it inserts anything.
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights("ANA", credit::kOptionDocumentos, {1, 2, 3, 4, 5});
        // Row positions matter here: pick(combo, 1) in the tests means the second row, so it
        // stores '0002' both for this list and for the custody entities below.
        exec("INSERT INTO crcodgaran (ccodigogar, cdetagaran) VALUES ('0001', 'Hipoteca'), ('0002', 'Prenda')");
        exec("INSERT INTO crcodcusto (ccodcustod, cnomcustod, cstatcusto) VALUES ('0001', 'Banco Central', 'I'),"
             " ('0002', 'Bóveda Norte', 'E')");
        exec("INSERT INTO asmaestras (cidasociad, cnombreaso) VALUES ('1001', 'PEREZ JUAN'), ('1002', 'MORA ANA')");
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad) VALUES ('VIVI000001', '1001')");
        // Three situations in one insert: a member's document (A) whose loan exists, an entity's
        // document (E) of the same operation with no member, and an entity's document whose
        // operation has no loan and whose member 7777 is not in asmaestras. The registry columns
        // are not filled, and the modify test relies on reading them back empty.
        exec("INSERT INTO crgarantia (cnumoperac, cpertenece, ccodigogar, nvalregara, nvalprgara, cnumedocum, dfecdocume,"
             " dfevecdocu, ccodcustod, ctipogaran, cidasociad) VALUES"
             " ('VIVI000001', 'A', '0001', 5000, 4000, '0000000011', ?, ?, '0001', 'I', '1001'),"
             " ('VIVI000001', 'E', '0002', 300, 300, '0000000012', ?, ?, '0001', 'E', ''),"
             " ('VIVI000002', 'E', '0002', 100, 100, '0000000013', ?, ?, '0002', 'E', '7777')",
             {QDate(2026, 1, 5), QDate(2030, 1, 5), QDate(2026, 2, 1), QDate(2027, 2, 1), QDate(2026, 3, 1),
              QDate(2027, 3, 1)});
    }
    // Gives null both when the screen did not open and when it opened without becoming the active
    // window. The focus checks mean nothing in an inactive window, so callers skip on null.
    crfpcamcus* open() {
        auto* s = openFromMenu<crfpcamcus>("crfpcamcus");
        return s && s->isActiveWindow() ? s : nullptr;
    }
    // Kind 2, as another screen opens it.
    crfpcamcus* openForMember(const QStringList& args) {
        // The opener's option is the one whose rights the screen asks.
        globalsForUpdate().vpbc_codiopcion = QString::fromLatin1(credit::kOptionDocumentos).leftJustified(11);
        // When the screen refuses to open, w is null; qobject_cast passes a null pointer through,
        // so the caller sees a refusal simply as null.
        QWidget* w = ScreenHost::instance().open("crfpcamcus", args);
        if (w) activate(w);
        return qobject_cast<crfpcamcus*>(w);
    }
    static txttexcarc* box(QWidget* s, const char* name) { return s->findChild<txttexcarc*>(name); }
    // Runs the deferred deletions at once instead of waiting for an event loop, so a loop that
    // opens the screen again does not meet one that is still waiting to be deleted.
    void closeScreen(QWidget* s) {
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(CrfpcamcusTest, ADocumentFromTheMenuBelongsToAnEntityWithEveryCodeZeroFilled) {
    crfpcamcus* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(s->kind(), 1);
    EXPECT_EQ(box(s, "txtnombreaso")->text(), "PEREZ JUAN") << "the first document's member";
    press(s->grp(), G::New);
    EXPECT_EQ(QApplication::focusWidget(), box(s, "txtcnumoperac"));
    // Option 2 is the entity and is stored as 'E'. It is locked because a document opened from the
    // menu cannot belong to a member.
    EXPECT_EQ(s->findChild<optiongroupqx*>("opgcpertenece")->value(), 2);
    EXPECT_FALSE(s->findChild<optiongroupqx*>("opgcpertenece")->isEnabled());
    // No date is typed in this test. The save below passes the date checks because a new document
    // starts with the dates of the document shown before it.
    EXPECT_EQ(s->findChild<txtfechas*>("txtdfecdocume")->date(), QDate(2026, 1, 5)) << "the date last shown";
    EXPECT_EQ(box(s, "txtngradopren")->text(), "0");
    type(box(s, "txtcnumoperac"), "123");
    // The code is filled to ten places as soon as the box is left: "123" becomes "0000000123",
    // which is also the key the stored row is looked up by.
    EXPECT_EQ(box(s, "txtcnumoperac")->text(), "0000000123");
    pick(s->findChild<cmbingrsql*>("cmbccodigogar"), 1);
    type(s->findChild<txtdetalle*>("txtnvalregara"), "2500.5");
    type(s->findChild<txtdetalle*>("txtnvalprgara"), "2000");
    type(box(s, "txtcnumedocum"), "45");
    // The blanks around this value and around the description further down are there on purpose:
    // the stored row must hold both without them.
    type(box(s, "txtcdocurespa"), " PAG-9 ");
    type(box(s, "txtngradopren"), "2");
    type(box(s, "txtcdescriga1"), " Vehículo placa 123 ");
    pick(s->findChild<cmbingrsql*>("cmbccodcustod"), 1);
    type(box(s, "txtcidasociad"), "1002");
    EXPECT_EQ(box(s, "txtnombreaso")->text(), "MORA ANA");
    saveScreenshot(s, "crfpcamcus");
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    // The four registry codes were never typed: the first is stored as eight zeros and the other
    // three as ten. The amounts come back with two decimals, so 2500.5 reads as 2500.50.
    EXPECT_EQ(rowsOf(QString::fromLatin1(kStored) + " WHERE cnumoperac = '0000000123'"),
              QStringList({"0000000123|E|0002|2500.50|2000.00|0000000045|00000000|0000000000|0000000000|0000000000|2|"
                           "Vehículo placa 123|0002|PAG-9|E|1002"}))
        << "empty registry codes become zeros; no kind chosen stores E";
    EXPECT_EQ(box(s, "txtcnumoperac")->text(), "0000000123") << "the document saved is shown";
}

TEST_P(CrfpcamcusTest, ANewDocumentNeedsBothDatesAndAMemberThatExists) {
    crfpcamcus* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    // One wrong value per case, with everything before it valid, so each case reaches exactly one
    // check. The last case leaves only the member empty and must be saved.
    struct Case {
        const char* issued;
        const char* due;
        const char* member;
        const char* message;   // empty: saved
    } cases[] = {
        {"", "01/01/2030", "", "La Fecha del Documento no puede quedar Vacía"},
        {"01/01/2026", "", "", "La Fecha del Vencimiento no puede quedar Vacía"},
        {"01/01/2026", "01/01/2030", "9999", "No existe el Asociado con el código 9999"},
        {"01/01/2026", "01/01/2030", "", ""},
    };
    // All cases share one screen. A refused save leaves it in edit mode, so that branch has to
    // cancel before the next round can press New.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        press(s->grp(), G::New);
        type(box(s, "txtcnumoperac"), "77");
        // Both dates are typed even when the case wants them empty, because New brings along the
        // dates last shown and would otherwise hide the missing one.
        type(s->findChild<txtfechas*>("txtdfecdocume"), c.issued);
        type(s->findChild<txtfechas*>("txtdfevecdocu"), c.due);
        type(box(s, "txtcidasociad"), c.member);
        // Drops whatever the typing may have shown, so that the list compared below holds only
        // what the save itself says.
        dialogs.clear();
        press(s->grp(), G::Save);
        QTest::qWait(1);
        if (*c.message) {
            // Comparing the whole list also proves that the save stops at the first failed check
            // and shows a single message.
            EXPECT_EQ(dialogs.texts(), QStringList({c.message}));
            EXPECT_EQ(dialogs.last().title, "Validando");
            EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crgarantia WHERE cnumoperac = '0000000077'"), QStringList({"0"}));
            press(s->grp(), G::Cancel);
        } else {
            EXPECT_EQ(dialogs.count(), 0) << dialogs.texts().join(" / ").toStdString();
            EXPECT_EQ(rowsOf("SELECT cpertenece, cidasociad FROM crgarantia WHERE cnumoperac = '0000000077'"),
                      QStringList({"E|"}))
                << "an entity's document may name no member";
        }
    }
    // One document per operation and owner: a second entity document is refused whole.
    press(s->grp(), G::New);
    // Already ten characters long, so the zero fill leaves it alone and it meets the entity
    // document stored for this operation by SetUp.
    type(box(s, "txtcnumoperac"), "VIVI000001");
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.titles().count("Mensaje de error"), 1) << dialogs.texts().join(" / ").toStdString();
    // The two rows are the member's and the entity's documents from SetUp; a third would mean the
    // duplicate had been stored.
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crgarantia WHERE cnumoperac = 'VIVI000001'"), QStringList({"2"}));
}

TEST_P(CrfpcamcusTest, ModifyMovesTheDocumentToAnotherCustodyEntityOnly) {
    crfpcamcus* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    // Read before the edit, because the comparison below needs the empty registry codes as they
    // stood. Only one document has 'A', so the filter gives a single row.
    const QStringList before = rowsOf(QString::fromLatin1(kStored) + " WHERE cpertenece = 'A'");
    press(s->grp(), G::Modify);
    auto* custody = s->findChild<cmbingrsql*>("cmbccodcustod");
    EXPECT_TRUE(custody->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), custody);
    // A sample of the locked controls, from the key to the description. Unlocking one of them
    // would let a change of custody alter the document itself.
    for (const char* locked : {"txtcnumoperac", "cmbccodigogar", "txtnvalregara", "txtdfecdocume", "txtcidasociad",
                               "cmdbuscaaso", "opgctipogaran", "txtcdescriga1"})
        EXPECT_FALSE(s->findChild<QWidget*>(locked)->isEnabled()) << locked;
    pick(custody, 1);
    press(s->grp(), G::Save);
    // The other columns go back as shown, zero-filled as every save does.
    EXPECT_EQ(before, QStringList({"VIVI000001|A|0001|5000.00|4000.00|0000000011|||||0||0001||I|1001"}));
    // Compared with the row before, custody goes from 0001 to 0002 and the four empty registry
    // codes become zeros. The degree 0, the empty description and the empty receipt stay as they
    // were.
    EXPECT_EQ(rowsOf(QString::fromLatin1(kStored) + " WHERE cpertenece = 'A'"),
              QStringList({"VIVI000001|A|0001|5000.00|4000.00|0000000011|00000000|0000000000|0000000000|0000000000|0||"
                           "0002||I|1001"}));
}

TEST_P(CrfpcamcusTest, AMembersDocumentIsKeptWhileItsLoanExistsOrCannotBeRead) {
    const QString refusal = "No se puede borrar la Localidad ya que contiene Garantias Asociadas";
    struct Case {
        const char* name;
        int next;            // presses of "next" from the first document
        bool hideLoans;      // the loans cannot be read
        bool deleted;
    } cases[] = {
        {"member's document with its loan", 0, false, false},
        {"failed loan read", 0, true, false},
        {"entity's document of the same operation", 1, false, true},
    };
    // The order of the cases matters: the first two must leave the member's document in place,
    // since the third steps past it with "next" and the end of the test deletes it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crfpcamcus* s = open();
        if (!s) GTEST_SKIP() << "the platform gives no window the focus";
        for (int i = 0; i < c.next; ++i) press(s->grp(), G::Next);
        // Taken before the delete, because afterwards the screen may show another document and the
        // count below would look for the wrong owner.
        const QString owner = s->grp()->row().value("cpertenece").toString();
        // Renaming the table makes the loan query fail with an error instead of finding no rows.
        // The two must not be confused: no loan allows the delete, while an unreadable one has to
        // block it.
        if (c.hideLoans) exec("ALTER TABLE crprestamo RENAME TO zz_crprestamo");
        dialogs.clear();
        deleteShown(s->grp());
        // Put back before the checks, so that the table is there for the next case whatever they
        // find.
        if (c.hideLoans) exec("ALTER TABLE zz_crprestamo RENAME TO crprestamo");
        EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crgarantia WHERE cnumoperac = 'VIVI000001' AND cpertenece = ?", {owner}),
                  QStringList({c.deleted ? "0" : "1"}));
        if (!c.deleted && !c.hideLoans) {
            EXPECT_EQ(dialogs.last().text, refusal);
        }
        if (c.hideLoans) {
            EXPECT_EQ(dialogs.last().title, "Mensaje de error");
        }
        // A fresh screen starts again at the first document, which is where the count of "next"
        // presses begins.
        closeScreen(s);
    }
    // Without its loan, a member's document goes.
    exec("DELETE FROM crprestamo");
    crfpcamcus* s = open();
    // An assertion instead of a skip: the loop above already had the screen open and focused, so a
    // null here is a real failure.
    ASSERT_TRUE(s);
    deleteShown(s->grp());
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crgarantia WHERE cpertenece = 'A'"), QStringList({"0"}));
}

TEST_P(CrfpcamcusTest, KindTwoOpensOnlyForAnOperationAndMemberOnRecord) {
    // The arguments are the kind, the operation and the member, in that order. Each refused case
    // fails one step later than the one before it: arguments missing, then an unknown operation,
    // then an unknown member.
    struct Case {
        QStringList args;
        const char* message;   // empty: opens
    } cases[] = {
        {{"2"}, "Los documentos del Asociado se registran desde la operación de crédito que los respalda"},
        {{"2", "VIVI000001"}, "Los documentos del Asociado se registran desde la operación de crédito que los respalda"},
        {{"2", "VIVI000009", "1001"}, "No existe la operación de crédito VIVI000009"},
        {{"2", "VIVI000001", "9999"}, "No existe el Asociado 9999"},
        {{"X", "VIVI000001", "9999"}, ""},   // not a number: kind 1
        {{"2", "VIVI000001", "1002"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(",").toStdString());
        dialogs.clear();
        crfpcamcus* s = openForMember(c.args);
        if (*c.message) {
            EXPECT_FALSE(s);
            EXPECT_EQ(dialogs.last().text, c.message);
            continue;
        }
        ASSERT_TRUE(s);
        // "X" opens as kind 1 although member 9999 does not exist, which shows that the operation
        // and member are checked for kind 2 only.
        EXPECT_EQ(s->kind(), c.args[0] == "2" ? 2 : 1);
        if (s->kind() == 2) {
            if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
            press(s->grp(), G::New);
            EXPECT_EQ(box(s, "txtcnumoperac")->text(), "VIVI000001");
            EXPECT_EQ(box(s, "txtcidasociad")->text(), "1002");
            EXPECT_EQ(box(s, "txtnombreaso")->text(), "MORA ANA");
            for (const char* locked : {"txtcnumoperac", "txtcidasociad", "cmdbuscaaso", "opgcpertenece"})
                EXPECT_FALSE(s->findChild<QWidget*>(locked)->isEnabled()) << locked;
            // Option 1 is the member, stored as 'A'; it is the counterpart of the locked option 2
            // of kind 1.
            EXPECT_EQ(s->findChild<optiongroupqx*>("opgcpertenece")->value(), 1);
            auto* types = s->findChild<cmbingrsql*>("cmbccodigogar");
            EXPECT_EQ(types->currentIndex(), 0);
            EXPECT_EQ(QApplication::focusWidget(), types);
            // SetUp already stored a member's document for VIVI000001, and an operation takes one
            // per owner. Without this delete the save would be refused as a duplicate.
            exec("DELETE FROM crgarantia WHERE cpertenece = 'A'");
            press(s->grp(), G::Save);
            // The type 0001 was not picked by the test; it comes from the first row, which New had
            // selected.
            EXPECT_EQ(rowsOf("SELECT cnumoperac, cpertenece, ccodigogar, cidasociad FROM crgarantia WHERE cpertenece = 'A'"),
                      QStringList({"VIVI000001|A|0001|1002"}));
        }
        closeScreen(s);
    }
}

TEST_P(CrfpcamcusTest, TheLookupsListDocumentsWithoutAMemberAndFillTheMember) {
    crfpcamcus* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    frmbusquesql* documents = s->documentLookup();
    EXPECT_FALSE(documents->isVisible()) << "hidden until called";
    press(s->grp(), G::Search);
    ASSERT_TRUE(documents->isVisible());
    // The look-up is a separate window, so the screen is disabled while it is open; accepting a
    // row must enable it again, as checked further down.
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(documents->windowTitle(), "Busqueda de Documentos");
    // The list is built in the order of the result rows, so a position in it can be handed to
    // acceptRow as the row number.
    const Cursor& rows = documents->results();
    QStringList listed;
    for (int r = 0; r < rows.rowCount(); ++r)
        listed << rows.value(r, "cnumoperac").toString() + "|" + rows.value(r, "cnombreaso").toString() + "|"
                      + rows.value(r, "cpertenece").toString();
    EXPECT_TRUE(listed.contains("VIVI000002||E")) << "a document whose member is unknown: " << listed.join(" / ").toStdString();
    EXPECT_TRUE(listed.contains("VIVI000001|PEREZ JUAN|A")) << listed.join(" / ").toStdString();
    acceptRow(documents, int(listed.indexOf("VIVI000002||E")));
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(box(s, "txtcnumoperac")->text(), "VIVI000002");
    EXPECT_EQ(box(s, "txtcnumedocum")->text(), "0000000013");

    press(s->grp(), G::New);
    QTest::mouseClick(s->findChild<QPushButton*>("cmdbuscaaso"), Qt::LeftButton);
    frmbusquesql* members = s->memberLookup();
    ASSERT_TRUE(members->isVisible());
    EXPECT_EQ(members->windowTitle(), "Busqueda de los Asociados");
    // Row 1 is the second member, 1002. The wait and the activation that follow bring the screen
    // back to the front, without which the focus check at the end would say nothing.
    acceptRow(members, 1);
    QTest::qWait(1);
    activate(s);
    EXPECT_EQ(box(s, "txtcidasociad")->text(), "1002");
    EXPECT_EQ(box(s, "txtnombreaso")->text(), "MORA ANA");
    EXPECT_EQ(QApplication::focusWidget(), box(s, "txtcidasociad"));
}

TEST_P(CrfpcamcusTest, ThePrintListsTheDocumentsOfLoansOrSaysThereAreNone) {
    crfpcamcus* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crredocume"}));
    const QString text = reports.texts[0];
    // One printed line traced from SetUp: the dates are printed day first, 5000 becomes 5,000.00,
    // and the codes keep their zeros.
    EXPECT_TRUE(text.contains("VIVI000001 A 0001 0000000011 05/01/2026 05/01/2030 5,000.00 4,000.00 0001 1001 I"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Documentos de Garantía")) << text.toStdString();
    exec("DELETE FROM crgarantia");
    dialogs.clear();
    press(s->grp(), G::Print);
    // Still one layout, the one from the first print: with no rows the message replaces the report
    // instead of coming with an empty one.
    EXPECT_EQ(reports.layouts.size(), 1);
    EXPECT_EQ(dialogs.last().text,
              "Alguno de los Datos para generar el reporte son \nincorrectos o no hay Información, Favor Verificar");
    EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters.
VELNOR_DB_TEST_SUITE(CrfpcamcusTest);

}  // namespace
