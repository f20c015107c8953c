// External guarantee documents: the description kept in two parts that read back as
// typed, the save messages in their order (up to three), the owner switch, the typed
// entity description kept, the member look-up and search, the zero-filled number with a
// null due date, every delete going through, and the print of the documents of loans.
#include "formas/credit/CreditFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/custody/crfpdocume.h"

#include <QPlainTextEdit>

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// Starts each test with two external documents, the first a member's and the second an entity's.
// Tests reach the second with one press of "next" or by picking row 1 in the search.
class CrfpdocumeTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights("ANA", credit::kOptionDocumentosExternos, {1, 2, 3, 4, 5});
        exec("INSERT INTO crcodgaran (ccodigogar, cdetagaran) VALUES ('0001', 'Hipoteca'), ('0002', 'Prenda')");
        // The full name of the first member ends in two blanks on purpose: the screen has to show
        // and store it trimmed.
        exec("INSERT INTO asmaestras (cidasociad, cnombreaso, cnombrecom) VALUES ('1001', 'PEREZ JUAN', 'Juan Pérez Mora  '),"
             " ('1002', 'MORA ANA', 'Ana Mora Soto')");
        // The first document has no due date, so the screen has a null to show. The second keeps
        // its description in two parts, the second starting with a blank, so joining them gives
        // "Pagaré del banco" with nothing added between.
        exec("INSERT INTO crgaraexte (cnumdocume, cutilasoci, ccodigoent, cdescrient, cidasociad, ccodigogar, nvalordocu,"
             " dfechadocu, dfechavenc, cdescripc1, cdescripc2) VALUES"
             " ('0000000001', 'S', '', 'Juan Pérez Mora', '1001', '0001', 1500, ?, NULL, 'Escritura', ''),"
             " ('0000000002', 'N', 'BN-01', 'Banco Nacional', '', '0002', 800, ?, ?, 'Pagaré', ' del banco')",
             {QDate(2026, 1, 10), QDate(2026, 2, 1), QDate(2028, 2, 1)});
    }
    crfpdocume* open() {
        auto* s = openFromMenu<crfpdocume>("crfpdocume");
        return s && s->isActiveWindow() ? s : nullptr;
    }
    static txttexcarc* box(QWidget* s, const char* name) { return s->findChild<txttexcarc*>(name); }
    static optiongroupqx* owner(QWidget* s) { return s->findChild<optiongroupqx*>("opgcutilasoci"); }
};

TEST_P(CrfpdocumeTest, TheDescriptionReadsBackAsTypedWhereverItsBlanksFall) {
    // The lengths put the blank right at the cut: 249 + 1 + 250 makes 500, the longest description
    // tried. A plain cut after 250 characters would leave that blank at the end of the first part.
    const QString a(249, u'a'), b(250, u'b');
    struct Case {
        const char* name;
        QString description;
    } cases[] = {
        {"short", "Casa de habitación"},
        {"a blank at the 250th character", a + " " + b},
        {"a blank at the 251st character", a + "c " + QString(249, u'b')},
        {"blanks on both sides of the cut", QString(248, u'a') + "   " + QString(240, u'b')},
        {"leading blanks and no cut", "   Lote 4"},
        {"the first part all blanks", QString(260, u' ') + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.description.size(), 500);
        // Both functions are static, so this test needs neither an open screen nor the focus, and
        // has no skip.
        const auto [first, second] = crfpdocume::splitDescription(c.description);
        EXPECT_LE(first.size(), 250);
        // Each case uses the same number again, so the row of the case before has to go first.
        exec("DELETE FROM crgaraexte WHERE cnumdocume = '0000000099'");
        exec("INSERT INTO crgaraexte (cnumdocume, cdescripc1, cdescripc2, dfechadocu) VALUES ('0000000099', ?, ?, ?)",
             {first, second, QDate(2026, 1, 1)});
        // The parts go through the table instead of straight into joinDescription, so a blank lost
        // in storing or reading them would show up as a difference.
        Cursor row;
        ASSERT_TRUE(conn().exec("SELECT cdescripc1, cdescripc2 FROM crgaraexte WHERE cnumdocume = '0000000099'", {}, &row));
        EXPECT_EQ(crfpdocume::joinDescription(row.value(0, 0).toString(), row.value(0, 1).toString()), c.description);
    }
}

TEST_P(CrfpdocumeTest, ASaveShowsTheFirstMissingValueThenTheOwnersUpToThreeMessages) {
    crfpdocume* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    // The messages of each case are listed in the order they must appear. The first case gives
    // three: the missing number, then the member's name and code, which are both empty because no
    // member was typed.
    struct Case {
        const char* name;
        const char* number;
        int type;            // -1 none chosen
        const char* value;
        bool entity;
        const char* code;    // member id or entity code
        const char* description;   // the entity's
        QStringList messages;
    } cases[] = {
        {"nothing", "", 0, "10", false, "", "", {"El # de Documento no puede quedar Vacío", "El Nombre del Asociado no puede quedar Vacío",
                                                "El Código del Asociado no puede quedar Vacío"}},
        {"no type", "5", -1, "10", false, "1001", "", {"El Cód. de Garantía no puede quedar Vacío"}},
        {"value zero", "5", 0, "0", false, "1001", "", {"El Valor del Documento debe ser mayor a Cero"}},
        {"entity without code", "5", 0, "10", true, "", "Banco", {"El Código de la Entidad no puede quedar Vacío"}},
        {"entity without both", "5", 0, "10", true, "", "",
         {"La Descripción de la Entidad no puede quedar Vacía", "El Código de la Entidad no puede quedar Vacío"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(s->grp(), G::New);
        type(box(s, "txtcnumdocume"), c.number);
        // The owner is switched before the code is typed, because a switch clears both codes.
        if (c.entity) clickOption(owner(s), 2);
        if (*c.code) {
            type(box(s, c.entity ? "txtccodigoent" : "txtcidasociad"), c.code);
        }
        if (*c.description) type(box(s, "txtcdescrient"), c.description);
        // With -1 nothing is picked, and the save must then complain about the type; New therefore
        // may not choose one by itself on this screen.
        if (c.type >= 0) pick(s->findChild<cmbingrsql*>("cmbccodigogar"), c.type);
        type(s->findChild<txtdetalle*>("txtnvalordocu"), c.value);
        dialogs.clear();
        press(s->grp(), G::Save);
        QTest::qWait(1);
        // The whole list is compared, so a message too many or in the wrong order fails too. For
        // an entity without both values the description comes before the code.
        EXPECT_EQ(dialogs.texts(), c.messages);
        EXPECT_EQ(dialogs.last().title, "Validando");
        // A refused save stays in edit mode and keeps what was typed; the cancel below is what
        // returns the screen to browsing for the next case.
        EXPECT_NE(s->grp()->mode(), G::Mode::Browse);
        press(s->grp(), G::Cancel);
    }
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crgaraexte"), QStringList({"2"}));
}

TEST_P(CrfpdocumeTest, AMembersDocumentIsStoredZeroFilledWithItsFullNameAndANullDueDate) {
    crfpdocume* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    // The date box may keep its slashes when it is empty, so they are removed before the
    // comparison.
    EXPECT_EQ(s->findChild<txtfechas*>("txtdfechavenc")->text().trimmed().remove('/'), "") << "a null due date shows empty";
    press(s->grp(), G::New);
    EXPECT_EQ(owner(s)->value(), 1);
    EXPECT_EQ(QApplication::focusWidget(), box(s, "txtcnumdocume"));
    type(box(s, "txtcnumdocume"), "45");
    type(box(s, "txtcidasociad"), "1001");
    EXPECT_EQ(box(s, "txtcdescrient")->text(), "Juan Pérez Mora") << "the full name, trimmed";
    EXPECT_FALSE(box(s, "txtcdescrient")->isEnabled());
    pick(s->findChild<cmbingrsql*>("cmbccodigogar"), 1);
    type(s->findChild<txtdetalle*>("txtnvalordocu"), "1200.5");
    auto* description = s->findChild<QPlainTextEdit*>("edtdescripcion");
    // The description is a plain text editor, not one of the screen's own boxes, so it gets the
    // focus here and the keys are sent to whichever control holds it.
    description->setFocus();
    // 251 characters with the blank in 250th place. The first part must stop at 249, the length
    // read back below, and the blank moves to the start of the second part.
    const QString typed = QString(249, u'x') + " y";
    typeOnFocus(typed);
    EXPECT_EQ(description->toPlainText(), typed);
    saveScreenshot(s, "crfpdocume");
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
    // The due date is only told apart as null or not, and no due date was typed here. The empty
    // entity code and the 'S' go together with option 1, the member.
    EXPECT_EQ(rowsOf("SELECT cnumdocume, cutilasoci, ccodigoent, cdescrient, cidasociad, ccodigogar, nvalordocu,"
                     " CASE WHEN dfechavenc IS NULL THEN 'null' ELSE 'date' END, length(cdescripc1) FROM crgaraexte"
                     " WHERE cnumdocume = '0000000045'"),
              QStringList({"0000000045|S||Juan Pérez Mora|1001|0002|1200.50|null|249"}));
    EXPECT_EQ(box(s, "txtcnumdocume")->text(), "0000000045");
    EXPECT_EQ(description->toPlainText(), typed) << "read back as typed";
}

TEST_P(CrfpdocumeTest, TheOwnerSwitchClearsBothCodesAndTheEntitysTypedDescriptionStays) {
    crfpdocume* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    // isVisibleTo asks whether the box would show whenever the screen does, so the result depends
    // on the owner switch and not on the state of the window.
    EXPECT_TRUE(box(s, "txtcidasociad")->isVisibleTo(s));
    EXPECT_FALSE(box(s, "txtccodigoent")->isVisibleTo(s));
    EXPECT_FALSE(s->findChild<QWidget*>("botoninfoaso")->isEnabled()) << "locked while browsing";
    press(s->grp(), G::Next);
    EXPECT_FALSE(box(s, "txtcidasociad")->isVisibleTo(s)) << "an entity's document";
    EXPECT_EQ(box(s, "txtccodigoent")->text(), "BN-01");
    EXPECT_EQ(s->findChild<QPlainTextEdit*>("edtdescripcion")->toPlainText(), "Pagaré del banco");

    press(s->grp(), G::Modify);
    // The document shown belongs to an entity, so this click is a real change of owner: the code
    // BN-01 and its description must go, and the member's controls open up.
    clickOption(owner(s), 1);
    EXPECT_TRUE(box(s, "txtccodigoent")->text().isEmpty());
    EXPECT_TRUE(box(s, "txtcdescrient")->text().isEmpty());
    EXPECT_TRUE(box(s, "txtcidasociad")->isEnabled());
    EXPECT_TRUE(s->findChild<QWidget*>("botoninfoaso")->isEnabled());
    EXPECT_FALSE(box(s, "txtcdescrient")->isEnabled());
    // Fills the description with the member's name, which gives the switch back to the entity
    // something to clear.
    type(box(s, "txtcidasociad"), "1002");
    clickOption(owner(s), 2);
    EXPECT_TRUE(box(s, "txtcidasociad")->text().isEmpty());
    EXPECT_TRUE(box(s, "txtcdescrient")->text().isEmpty());
    EXPECT_TRUE(box(s, "txtcdescrient")->isEnabled());
    // An entity code that happens to be a member id leaves the typed description alone.
    type(box(s, "txtcdescrient"), "Cooperativa Sur");
    type(box(s, "txtccodigoent"), "1001");
    EXPECT_EQ(box(s, "txtcdescrient")->text(), "Cooperativa Sur");
    press(s->grp(), G::Save);
    // The entity code is stored as typed, without zero fill, and the member id stays empty even
    // though 1001 also names a member.
    EXPECT_EQ(rowsOf("SELECT cutilasoci, ccodigoent, cdescrient, cidasociad FROM crgaraexte WHERE cnumdocume = '0000000002'"),
              QStringList({"N|1001|Cooperativa Sur|"}));
}

TEST_P(CrfpdocumeTest, AMemberIdThatNamesNoMemberOpensTheSearch) {
    crfpdocume* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    press(s->grp(), G::New);
    auto* member = box(s, "txtcidasociad");
    // The false keeps the focus in the box, so the id is not looked up yet and the search can be
    // prepared first.
    type(member, "999", false);
    ModalScript script;
    SearchSeen seen;
    // Prepared before the Tab key, because the search opens while that key is being handled and
    // has to be answered there. Row 1 is member 1002, which replaces the typed 999.
    pickInSearch(script, seen, 1);
    QTest::keyClick(member, Qt::Key_Tab);
    EXPECT_EQ(seen.title, "Búsqueda de los Asociados");
    EXPECT_EQ(seen.headers.mid(0, 2), QStringList({"Código del Asociado", "Nombre del Asociado"}));
    EXPECT_EQ(member->text(), "1002");
    EXPECT_EQ(box(s, "txtcdescrient")->text(), "Ana Mora Soto");
}

TEST_P(CrfpdocumeTest, EveryDeleteGoesAndThePrintListsTheDocumentsOfLoans) {
    crfpdocume* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    // Two external documents exist at this point but crgarantia is empty, and the print still
    // finds nothing: it reads the documents of loans only.
    press(s->grp(), G::Print);
    EXPECT_TRUE(reports.layouts.isEmpty()) << "no document of a loan";
    EXPECT_EQ(dialogs.last().title, "Error al Generar Reporte");
    exec("INSERT INTO crgarantia (cnumoperac, cpertenece, ccodigogar, cnumedocum, dfecdocume, dfevecdocu, ccodcustod)"
         " VALUES ('VIVI000001', 'A', '0001', '0000000011', ?, ?, '0001')",
         {QDate(2026, 1, 5), QDate(2030, 1, 5)});
    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crredocume"}));
    EXPECT_TRUE(reports.texts[0].contains("VIVI000001 A 0001 0000000011")) << reports.texts[0].toStdString();
    // "Escritura" is the description of the first external document, so finding it in the report
    // would mean that the wrong table was printed.
    EXPECT_FALSE(reports.texts[0].contains("Escritura")) << "never the external documents";

    // After the first delete the screen shows the document that is left, so the second call
    // removes that one. Between them they cover a member's and an entity's document.
    deleteShown(s->grp());
    deleteShown(s->grp());
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crgaraexte"), QStringList({"0"}));
}

TEST_P(CrfpdocumeTest, SearchListsEachDocumentWithItsOwner) {
    crfpdocume* s = open();
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    const SearchSeen seen = search(s->grp(), 1);
    EXPECT_EQ(seen.title, "Búsqueda de Documentos");
    EXPECT_EQ(seen.headers.mid(0, 3), QStringList({"# Documento", "Nombre del Asociado", "Pertenece a"}));
    // Row 1 of the search is the second document; accepting it must also move the screen to it.
    EXPECT_EQ(box(s, "txtcnumdocume")->text(), "0000000002");
}

VELNOR_DB_TEST_SUITE(CrfpdocumeTest);

}  // namespace
