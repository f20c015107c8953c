// The employer screen asfpinstra: opening and its failures, the boxes while editing (typed
// with real keys), the save checks with their message counts, the liquidation-interest
// box, what New starts from, and the delete checks.
#include "CaseDatabase.h"
#include "EmployerFixture.h"

#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using namespace employertest;

// Message texts are compared whole, so their odd spacing counts: the two texts below end in a
// blank, and trimming either would fail the slot checks. The dialog title expected for the slot
// messages is not demanded of this one.
const QString kRequired = QStringLiteral("Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar");
const QString kMissingDate = QStringLiteral("Al asignar un tipo de planilla es necesario indicar su fecha de corte ");
const QString kDuplicate = QStringLiteral("No se permite dos o más planillas del mismo tipo. ");

// Shared helpers for the screen's tests. Employers are written straight into the table here, past
// the screen and its save checks, so a test can start from stored values that the screen's own
// lists do not offer.
class EmployerScreenTest : public EmployerTest {
protected:
    // Inserts the code and name, then runs the optional statement in extra, which must hold
    // exactly one ? because the code is its only parameter. A failed ASSERT leaves only this
    // helper: the test is marked as failed but goes on with its next line.
    void addEmployer(const QString& code, const QString& name, const QString& extra = {}) {
        ASSERT_TRUE(conn().exec("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES (?, ?)", {code, name}))
            << conn().lastError().toStdString();
        if (!extra.isEmpty()) {
            ASSERT_TRUE(conn().exec(extra, {code})) << conn().lastError().toStdString();
        }
    }
    // Copies the entries in the order shown, so comparing the result with a list checks the order
    // and the number of entries as well as their texts.
    static QStringList items(cmbingrsql* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
};

// The rows go in with the higher code first, so landing on 0000000001 cannot come from the order
// of insertion. Only the second employer has a program and odd formats, which lets the same screen
// show the defaults first and the stored values after Next.
TEST_P(EmployerScreenTest, OpensOnTheFirstEmployerWithItsListsAndEverythingLocked) {
    addEmployer("0000000002", "Segunda", "UPDATE asinttrab SET cformatenv = 'B', cformatrec = 'X', ccodplani2 = '02' WHERE cinstasoc = ?");
    addEmployer("0000000001", "Primera");
    ASSERT_TRUE(conn().exec("INSERT INTO plformatos (ccompania, cinstasoc, cprograma) VALUES ('', '0000000002', 'nomina_a')"));
    auto s = open();
    EXPECT_EQ(s->windowTitle(), "Instituciones de Trabajo");
    EXPECT_EQ(box(*s, "txtcinstasoc")->text(), "0000000001");
    EXPECT_EQ(box(*s, "txtcprograma")->text(), "NO DEFINIDO");
    // Payroll types by days per period, "PLANILLA NO DEFINIDA" last; entry types usable
    // outside the editor, by code.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(items(list(*s, QStringLiteral("cmbccodplani%1").arg(n).toLatin1().constData())),
                  QStringList({"Semanal", "Quincenal", "Mensual", "PLANILLA NO DEFINIDA"}));
    EXPECT_EQ(items(list(*s, "cmbctipasient")), QStringList{"Planillas"});
    // Locked while browsing; the budget-items button is always there.
    for (const char* name : {"txtcinstasoc", "txtcnombinsti", "txtcsiglasins", "cmbccodplani1", "cmbctipasient",
                             "txtdFecCorte1", "optcformatenv", "chkctrantrape", "txtcprograma", "cmdccuentacon"})
        EXPECT_FALSE(w(*s, name)->isEnabled()) << name;
    EXPECT_TRUE(w(*s, "cmdpartidas")->isEnabled());
    EXPECT_EQ(w<QPushButton>(*s, "cmdpartidas")->toolTip(), "Actualizar Partidas Presupuestarias");
    EXPECT_EQ(s->grp()->propdescritabla, "Institución de Trabajo y Autoridad Presupuestaria");
    // This is the order that puts Primera before Segunda, and the Next step below relies on it to
    // reach the second employer.
    EXPECT_EQ(s->grp()->prop_ordentabla, QStringList{"asinttrab.cinstasoc"});

    // A stored format other than "A" and "X" shows as DBF; the program trimmed, upper case.
    s->grp()->runButton(MaintenanceGroup::Next);
    // The stored 'B' gives option 2 and 'X' gives option 3; option 1 is ASCII, the one New starts
    // from.
    EXPECT_EQ(w<optiongroupqx>(*s, "optcformatenv")->value(), 2);
    EXPECT_EQ(w<optiongroupqx>(*s, "optcformatrec")->value(), 3);
    EXPECT_EQ(list(*s, "cmbccodplani2")->currentText(), "Quincenal");
    // The program was stored as nomina_a, so the capitals come from the screen and not from the
    // table.
    EXPECT_EQ(box(*s, "txtcprograma")->text(), "NOMINA_A");
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();

    // The tip line: the help texts of the captions' keys, the box's own description.
    ASSERT_TRUE(conn().exec("INSERT INTO getextayud (ccodtexto, ctextoayu) VALUES ('asfpinstra004', 'La próxima fecha de corte')"));
    // The help text was inserted after the screen had opened, so finding it in this line shows
    // that it is read later than the opening, not kept from it.
    auto* tipLine = w<QLabel>(*s, "lbtmensaje");
    // The enter event is sent by hand, so the test needs neither a real pointer nor a visible
    // window. The same event serves the caption and, further down, the check box.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(s->findChild<lbtetiquet*>("lbtdFecCorte3"), &enter);
    EXPECT_EQ(tipLine->text(), "La próxima fecha de corte");
    // Captions look up their help by key and not by their own name: slot 3's date caption has just
    // found the text stored under asfpinstra004, while slot 4's type caption carries
    // asfpinstra003.
    EXPECT_EQ(s->findChild<lbtetiquet*>("lbtcinstasoc")->tipKey(), "asfpinstra001");
    EXPECT_EQ(s->findChild<lbtetiquet*>("lbtcnombinsti")->tipKey(), "asfpinstra002");
    EXPECT_EQ(s->findChild<lbtetiquet*>("lbtccodplani4")->tipKey(), "asfpinstra003");
    QApplication::sendEvent(tick(*s, "chkcusafecliq"), &enter);
    EXPECT_EQ(tipLine->text(), "Cobro de interés al descubierto en la proyección");
}

// Makes pictures to be looked at; the body itself states no expectation about them. Each of the
// four clients gives two, one while browsing and one after New, for example asfpinstra0094 and
// asfpinstra0094_nuevo. The ledger account is switched on first because it is hidden otherwise.
TEST_P(EmployerScreenTest, LooksRightForEveryControlShown) {
    ASSERT_TRUE(conn().exec("UPDATE asparamete SET cusactains = 'S'"));
    FeatureRoutine active(true);
    for (const char* client : {"", "0094", "0233", "0368"}) {
        auto s = open(QString::fromLatin1(client));
        s->resize(s->sizeHint());
        s->show();
        // Lets the pending show and layout events run, since a picture taken before them could
        // catch controls that are not yet in place.
        QApplication::processEvents();
        saveScreenshot(s.get(), QStringLiteral("asfpinstra%1").arg(QString::fromLatin1(client)));
        s->grp()->runButton(MaintenanceGroup::New);
        saveScreenshot(s.get(), QStringLiteral("asfpinstra%1_nuevo").arg(QString::fromLatin1(client)));
    }
}

// A list that cannot be read keeps the screen closed without a word; member parameters
// that cannot be read keep it closed with their message; without a parameters row it
// opens with the account hidden, which it shows only while cusactains is "S".
TEST_P(EmployerScreenTest, OpeningFollowsTheListsAndTheMemberParameters) {
    // The first three cases each break one thing the opening reads and expect start() to return
    // false; the last three leave everything readable and vary only the parameters row.
    // accountShown is looked at only where the screen opens.
    const struct {
        const char* name;
        const char* sql;
        bool opens;
        const char* message;   // empty: none
        bool accountShown;
    } cases[] = {
        {"payroll types unreadable", "DROP TABLE astipoplan", false, "", false},
        {"entry types unreadable", "ALTER TABLE cotipasien DROP COLUMN cutilconta", false, "", false},
        {"parameters unreadable", "DROP TABLE asparamete", false, "Inconsistencia al consultar la base de datos", false},
        {"no parameters row", "DELETE FROM asparamete", true, "", false},
        {"account off", "UPDATE asparamete SET cusactains = 'N'", true, "", false},
        {"account on", "UPDATE asparamete SET cusactains = 'S'", true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The statements drop tables and columns, so each case gets a database of its own; on a
        // shared one the first DROP would spoil the cases after it. The statement runs before the
        // screen exists, so that start() meets the damage.
        CaseDatabase fresh(GetParam(), prepare, "ANA", kOption);
        ASSERT_TRUE(fresh.conn().exec(QString::fromLatin1(c.sql))) << fresh.conn().lastError().toStdString();
        dialogs.clear();
        {
            // Built directly because the result of start() is itself under test, including the
            // cases where it must be false.
            asfpinstra s;
            EXPECT_EQ(s.start(), c.opens);
            // Looks at the first character of the text: an empty literal begins with its
            // terminator, which counts as false and means that no dialog is expected.
            if (*c.message) {
                ASSERT_EQ(dialogs.count(), 1);
                EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
                EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
                EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
            } else {
                EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
            }
            if (c.opens) {
                // isVisibleTo asks whether the control would show if the screen did. The screen is
                // not shown here, so isVisible would be false for all four controls and could not
                // tell the cases apart.
                for (const char* name : {"txtccuentacon", "cmdccuentacon", "txtdesccuentacon", "lbtccuentacon"})
                    EXPECT_EQ(w(s, name)->isVisibleTo(&s), c.accountShown) << name;
            }
        }
    }
}

// The code typed as 123 leaves its box as seven zeros and 123; an empty code keeps the
// focus with its message; the credit code of client 0094 is right-aligned; the
// delinquency box of client 0233 opens its days box and clears them when it is cleared.
TEST_P(EmployerScreenTest, BoxesWhileEditingWithTheKeyboard) {
    auto s = open("0233");
    // Key presses go to the widget that has the focus, which needs an active window. Where the
    // platform gives none, the test is skipped rather than failed, because the result would say
    // nothing about the screen.
    if (!activateWindow(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    QApplication::processEvents();
    auto* code = box(*s, "txtcinstasoc");
    EXPECT_TRUE(code->hasFocus());
    // Tab on the empty code must do two things: give one message and leave the focus where it was.
    // The typing that follows relies on the second, as it goes to whatever has the focus.
    pressOnFocus(Qt::Key_Tab);
    EXPECT_TRUE(code->hasFocus()) << "an empty code does not leave its box";
    EXPECT_EQ(dialogs.texts(), QStringList{"El Código no puede quedar vacío"});
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    typeOnFocus("123");
    pressOnFocus(Qt::Key_Tab);
    // The code is filled with zeros on the left up to ten characters when the box is left: three
    // digits typed, seven zeros added.
    EXPECT_EQ(code->text(), "0000000123");
    EXPECT_FALSE(box(*s, "txtcsiglasins")->isEnabled()) << "an acronym waits for the employer to be saved";
    EXPECT_TRUE(box(*s, "txtcsiglasins")->toolTip().contains(QStringLiteral("\"Modificar\", una vez guardada")))
        << "the box says how its acronym is entered";
    EXPECT_TRUE(box(*s, "txtcnombinsti")->hasFocus());
    typeOnFocus("acme");
    EXPECT_EQ(box(*s, "txtcnombinsti")->text(), "acme");

    auto* delinquency = tick(*s, "chkcopermordi");
    auto* days = box(*s, "txtnoperdiave");
    EXPECT_EQ(days->text(), "0");
    EXPECT_FALSE(days->isEnabled());
    delinquency->setFocus();
    // Space toggles the focused check box as a user would, so the handler that opens the days box
    // runs from the key and not from a call by the test.
    pressOnFocus(Qt::Key_Space);
    EXPECT_TRUE(delinquency->isChecked());
    EXPECT_TRUE(days->isEnabled());
    days->setFocus();
    // The box already holds 0. Selecting it makes the typed 12 replace that digit instead of
    // joining it.
    days->selectAll();
    typeOnFocus("12");
    delinquency->setFocus();
    pressOnFocus(Qt::Key_Space);
    EXPECT_FALSE(days->isEnabled());
    // The 12 typed before must be gone: clearing the tick both locks the box and puts its days
    // back to 0, so no days remain for an employer without the delinquency option.
    EXPECT_EQ(days->text(), "0");
    s->close();

    auto cards = open("0094");
    // An assertion this time and not a skip, since the first window has already shown that the
    // platform gives the focus.
    ASSERT_TRUE(activateWindow(cards.get()));
    ASSERT_TRUE(cards->grp()->runButton(MaintenanceGroup::New));
    auto* credit = box(*cards, "txtccodcretxt");
    credit->setFocus();
    typeOnFocus("7");
    pressOnFocus(Qt::Key_Tab);
    // The credit code is filled with blanks on the left to four characters, so 7 becomes three
    // blanks and the digit.
    EXPECT_EQ(credit->text(), "   7");
}

// Every check of a save runs: one date message per slot with a type and no date, the
// duplicate message at most once and only when nothing refused before it; a date in a
// slot without a type is kept, "PLANILLA NO DEFINIDA" leaves the slot without a type.
TEST_P(EmployerScreenTest, SlotChecksAndTheirMessages) {
    // What one case does to one of the four payroll slots. An empty type leaves the list
    // untouched, while "-" picks the last entry explicitly; both must end as a slot without a
    // type.
    struct Slot {
        const char* type;   // "" no choice, "-" PLANILLA NO DEFINIDA
        bool dated;
    };
    // The order of the slots decides the texts. With 01 dated and then 01 undated, the duplicate
    // is reported first and slot 2's missing date after it. With 01 undated and then 01 dated,
    // slot 1's missing date comes first and silences the duplicate. Four equal dated slots still
    // give a single message.
    const struct {
        const char* name;
        const char* nameBox;
        std::array<Slot, 4> payrolls;
        QStringList texts;   // empty: saved
    } cases[] = {
        {"one slot, dated", "Acme", {{{"01", true}, {"", false}, {"", false}, {"", false}}}, {}},
        {"two types undated", "Acme", {{{"01", false}, {"02", false}, {"", false}, {"", false}}}, {kMissingDate, kMissingDate}},
        {"the same type twice", "Acme", {{{"01", true}, {"01", true}, {"", false}, {"", false}}}, {kDuplicate}},
        {"the same type in every slot", "Acme", {{{"02", true}, {"02", true}, {"02", true}, {"02", true}}}, {kDuplicate}},
        {"duplicate first, then the date", "Acme", {{{"01", true}, {"01", false}, {"", false}, {"", false}}},
         {kDuplicate, kMissingDate}},
        {"date first: no duplicate message", "Acme", {{{"01", false}, {"01", true}, {"", false}, {"", false}}}, {kMissingDate}},
        {"refused before: no duplicate message", "", {{{"01", true}, {"01", true}, {"", false}, {"", false}}}, {kRequired}},
        {"not defined, undated", "Acme", {{{"01", true}, {"-", false}, {"-", false}, {"", false}}}, {}},
        {"a date without a type", "Acme", {{{"01", true}, {"", false}, {"", true}, {"", false}}}, {}},
    };
    // One screen serves all the cases, so each must leave it browsing again: a good save does that
    // by itself, a refused one needs the Cancel below. Emptying the table lets each case use code
    // 5 again and makes the row count 0 or 1.
    auto s = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().exec("DELETE FROM asinttrab"));
        dialogs.clear();
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
        box(*s, "txtcinstasoc")->setText("5");
        box(*s, "txtcnombinsti")->setText(QString::fromUtf8(c.nameBox));
        for (int n = 1; n <= 4; ++n) {
            const Slot& slot = c.payrolls[size_t(n - 1)];
            if (*slot.type) {
                // The empty QString stands for PLANILLA NO DEFINIDA in chooseType; the "-" of the
                // table is only this test's mark and does not reach the screen.
                chooseType(*s, n, QString::fromLatin1(slot.type) == "-" ? QString() : QString::fromLatin1(slot.type));
            }
            // Each slot gets its own day, 1 to 4 April 2024 by slot number.
            if (slot.dated) date(*s, n)->setDate(QDate(2024, 4, n));
        }
        const bool saved = s->grp()->runButton(MaintenanceGroup::Save);
        EXPECT_EQ(dialogs.texts(), c.texts);
        // A message and a refusal go together: the save succeeds exactly when the case expects no
        // text, and the row count below confirms that a refused save wrote nothing.
        EXPECT_EQ(saved, c.texts.isEmpty());
        EXPECT_EQ(count("SELECT COUNT(*) FROM asinttrab"), saved ? 1 : 0);
        for (const auto& shown : dialogs.shown()) {
            EXPECT_EQ(shown.message.icon, Dialogs::Icon::Information);
            if (shown.message.text != kRequired) {
                EXPECT_EQ(shown.message.title, "Favor verificar...");
            }
        }
        if (!saved) {
            // Leaves the editing that a refused save keeps open, so that the next case can press
            // New.
            s->grp()->runButton(MaintenanceGroup::Cancel);
            continue;
        }
        const Cursor r = row("0000000005");
        // Slot 2 is the one read back because the cases give it each kind of choice: a type, "-"
        // and none. The last two must both be stored as an empty type.
        const QString second = QString::fromLatin1(c.payrolls[1].type);
        EXPECT_EQ(r.value("ccodplani2").toString(), second == "-" ? QString() : second);
        // Only the last case dates slot 3, and it does so without a type: the date must be stored
        // all the same, and be NULL in the other saved cases.
        EXPECT_EQ(r.value("dfeccorte3").isNull(), !c.payrolls[2].dated);
    }
}

// The other save checks, each with its text: the id length of client 0094, the online
// prefix of client 0095, and the names that reach the payroll (its program, the schema
// and view of client 0101), which must be plain names.
TEST_P(EmployerScreenTest, InstallationChecksAndPlainNames) {
    const QString prefix = QStringLiteral(
        "El campo prefijo de institución no puede quedar vacío  debe contener al menos 1 letra de la A-Z,  no puede contener números. ");
    const QString view = QStringLiteral(
        "El esquema y la vista solo pueden contener letras, números y el carácter _, y deben comenzar con una letra o con _.");
    const QString program = QStringLiteral("El programa de planillas solo puede contener letras, números y el carácter _ (hasta 12 caracteres).");
    // Each fill changes only what its case is about, after the code and name are already in, so a
    // refusal can come only from that box. Most refusals stand beside a case that saves: an empty
    // id length is refused for 0094 and accepted without a client.
    const struct {
        const char* name;
        const char* client;
        std::function<void(asfpinstra&)> fill;
        QStringList texts;
    } cases[] = {
        {"0094 without id length", "0094", [](asfpinstra&) {}, {"Favor ingresar el tamaño del campo de id asociado. "}},
        {"0094 with id length", "0094", [](asfpinstra& s) { box(s, "txtnlongidaso")->setText("10"); }, {}},
        {"id length elsewhere", "", [](asfpinstra&) {}, {}},
        {"0095 online without prefix", "0095", [](asfpinstra& s) { tick(s, "chkcactivpref")->setChecked(true); }, {prefix}},
        {"0095 online with prefix", "0095",
         [](asfpinstra& s) {
             tick(s, "chkcactivpref")->setChecked(true);
             box(s, "txtcprefiinst")->setText("AB");
         },
         {}},
        {"0101 plain names", "0101",
         [](asfpinstra& s) {
             box(s, "txtcesquemaco")->setText("planillas");
             box(s, "txtcvistacone")->setText("v_deducciones");
         },
         {}},
        {"0101 a view that is a statement", "0101",
         [](asfpinstra& s) { box(s, "txtcvistacone")->setText("v; DROP TABLE asmaestras"); }, {view}},
        {"0101 a dotted schema", "0101", [](asfpinstra& s) { box(s, "txtcesquemaco")->setText("a.b"); }, {view}},
        {"program plain", "", [](asfpinstra& s) { box(s, "txtcprograma")->setText("plan_01"); }, {}},
        {"program not defined", "", [](asfpinstra& s) { box(s, "txtcprograma")->setText("no definido"); }, {}},
        {"program with a path", "", [](asfpinstra& s) { box(s, "txtcprograma")->setText("../LIB.SO"); }, {program}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn().exec("DELETE FROM asinttrab"));
        // The client is given when the screen opens, so each case needs a new screen. The dialogs
        // are cleared after that, which leaves only the texts of the save to compare.
        auto s = open(QString::fromLatin1(c.client));
        dialogs.clear();
        startNew(*s, "9", "Nueve");
        c.fill(*s);
        EXPECT_EQ(s->grp()->runButton(MaintenanceGroup::Save), c.texts.isEmpty());
        EXPECT_EQ(dialogs.texts(), c.texts);
        EXPECT_EQ(count("SELECT COUNT(*) FROM asinttrab"), c.texts.isEmpty() ? 1 : 0);
    }
}

// While the member parameters take the payroll in transit into account, the
// liquidation-interest box is cleared with its message and the employer saved with "N";
// otherwise it is saved as ticked.
TEST_P(EmployerScreenTest, LiquidationInterestGivesWayToThePayrollInTransit) {
    // The save succeeds in both runs; what is refused is the tick, not the employer. With
    // caplantran "S" the box was ticked but the row holds "N", after one message; with "N" the
    // tick is stored as "S" in silence.
    FeatureRoutine active(true);
    for (const char* inTransit : {"S", "N"}) {
        SCOPED_TRACE(inTransit);
        ASSERT_TRUE(conn().exec("DELETE FROM asinttrab"));
        // Set before the screen opens, so that the opening and the save both see the same
        // parameter.
        ASSERT_TRUE(conn().exec("UPDATE asparamete SET caplantran = ?", {QString::fromLatin1(inTransit)}));
        auto s = open();
        // The option itself is on in both runs, so the different results can come only from
        // caplantran.
        EXPECT_EQ(s->prp_cusafecliq(), "S");
        dialogs.clear();
        startNew(*s, "3", "Tres");
        tick(*s, "chkcusafecliq")->setChecked(true);
        ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
        const bool refused = QString::fromLatin1(inTransit) == "S";
        if (refused) {
            ASSERT_EQ(dialogs.count(), 1);
            EXPECT_EQ(dialogs.last().text, "Para activar el cobro de interés al descubierto en la proyección  debe estar "
                                           "desmarcado en parámetros especiales: considerar planillas  en tránsito. Por favor verificar. ");
            EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
        } else {
            EXPECT_TRUE(dialogs.empty());
        }
        EXPECT_EQ(row("0000000003").value("cusafecliq").toString(), refused ? "N" : "S");
    }
}

// New starts from nothing: the ledger account and its description, the liquidation-interest
// box and the delinquency box of the employer shown before are cleared, the formats are
// ASCII, the switches clear, the dates open.
TEST_P(EmployerScreenTest, NewStartsEmptyWhateverWasShown) {
    ASSERT_TRUE(conn().exec("UPDATE asparamete SET cusactains = 'S'"));
    // The employer shown first has a value other than the starting one in each field checked
    // later. Without that, a box that New forgot to clear would look the same as one it cleared.
    addEmployer("0000000001", "Primera",
                "UPDATE asinttrab SET ccuentacon = '1-101-01-01', cusafecliq = 'S', copermordi = 'S', noperdiave = 20,"
                " cformatenv = 'X', ctrantrape = 'S', ccodplani1 = '01', csiglasins = 'PRI' WHERE cinstasoc = ?");
    FeatureRoutine active(true);
    auto s = open("0233");
    // These checks make sure the old values really were on the screen; otherwise finding the boxes
    // empty after New would prove nothing.
    EXPECT_EQ(w<txtcuecont>(*s, "txtccuentacon")->text(), "1-101-01-01");
    EXPECT_EQ(box(*s, "txtdesccuentacon")->text(), "Cuentas por cobrar");
    EXPECT_TRUE(tick(*s, "chkcusafecliq")->isChecked());
    EXPECT_TRUE(tick(*s, "chkcopermordi")->isChecked());
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    EXPECT_TRUE(w<txtcuecont>(*s, "txtccuentacon")->text().isEmpty());
    EXPECT_TRUE(box(*s, "txtdesccuentacon")->text().isEmpty());
    for (const char* name : {"chkcusafecliq", "chkcopermordi", "chkctrantrape"}) {
        EXPECT_FALSE(tick(*s, name)->isChecked()) << name;
        EXPECT_TRUE(tick(*s, name)->isEnabled()) << name;
    }
    EXPECT_EQ(box(*s, "txtnoperdiave")->text(), "0");
    EXPECT_EQ(w<optiongroupqx>(*s, "optcformatenv")->value(), 1);
    // Index -1 is no choice at all, which differs from PLANILLA NO DEFINIDA, an entry of the list
    // with an index of its own.
    EXPECT_EQ(list(*s, "cmbccodplani1")->currentIndex(), -1);
    EXPECT_TRUE(box(*s, "txtcsiglasins")->text().isEmpty());
    EXPECT_TRUE(date(*s, 1)->isEnabled());
    EXPECT_TRUE(w(*s, "cmdccuentacon")->isEnabled());
    EXPECT_TRUE(w<txtcuecont>(*s, "txtccuentacon")->isReadOnly()) << "the account comes only from its search";
    // Only the code and the name are filled in, so the row read below shows what New left for the
    // rest. This also catches an old value that the boxes no longer show but the save would still
    // write.
    box(*s, "txtcinstasoc")->setText("2");
    box(*s, "txtcnombinsti")->setText("Segunda");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('|').toStdString();
    const Cursor r = row("0000000002");
    EXPECT_EQ(r.value("ccuentacon").toString(), "");
    EXPECT_EQ(r.value("cusafecliq").toString(), "N");
    EXPECT_EQ(r.value("copermordi").toString(), "N");
    EXPECT_EQ(r.value("noperdiave").toInt(), 0);
}

// An employer that anything still names is not deleted, each reference with its text; a
// read that fails refuses too; an employer nothing names is deleted.
TEST_P(EmployerScreenTest, DeleteRefusedWhileNamed) {
    const QString members = QStringLiteral("La Institución de Trabajo No puede ser Excluída porque posee asociados");
    const QString others = QStringLiteral("La Institución de Trabajo No puede ser Excluída porque esta asignada a otras Instituciones");
    const QString labour = QStringLiteral("La Institución de Trabajo No puede ser Excluída porque esta asignada a una Condición Laboral");
    const QString params = QStringLiteral(
        "La Institución de Trabajo No puede ser Excluída porque esta definida en los Parámetros Especiales de Asociados");
    const QString failed = QStringLiteral(
        " Hubo problemas para consultar los Asociados ligados a esta Institución\n Por favor contacte con su Proveedor");
    // One reference per case, so that each text can be tied to the table and column that caused
    // it. The labour condition is tried through both its columns, and the parameters through the
    // employer and the budget code. The last case shows that a payroll program alone does not hold
    // an employer back.
    const struct {
        const char* name;
        const char* sql;   // ? is the employer
        QString text;      // empty: deleted
    } cases[] = {
        {"a member", "INSERT INTO asmaestras (cidasociad, cinstuasoc) VALUES ('A1', ?)", members},
        {"another employer", "INSERT INTO asotrasins (cinstuasoc) VALUES (?)", others},
        {"destination of a labour condition", "INSERT INTO ascondlabo (ccondlabor, cinstudest) VALUES ('01', ?)", labour},
        {"origin of a labour condition", "INSERT INTO ascondlabo (ccondlabor, cinstuorig) VALUES ('02', ?)", labour},
        {"default employer", "UPDATE asparamete SET cinstidefa = ?", params},
        {"default budget code", "UPDATE asparamete SET ccodpredef = ?", params},
        {"a failed read", "DROP TABLE asotrasins", failed},
        {"payroll items only", "INSERT INTO plformatos (ccompania, cinstasoc, cprograma) VALUES ('', ?, 'X')", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case keeps one reference from hiding another, and keeps the
        // dropped table out of the other cases.
        CaseDatabase fresh(GetParam(), prepare, "ANA", kOption);
        Connection& db = fresh.conn();
        ASSERT_TRUE(db.exec("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('0000000007', 'Siete')"));
        const QString sql = QString::fromLatin1(c.sql);
        // The parameter is passed only when the statement has a place for it: DROP TABLE has no ?,
        // the others have one.
        ASSERT_TRUE(db.exec(sql, sql.contains(u'?') ? Params{QStringLiteral("0000000007")} : Params{}))
            << db.lastError().toStdString();
        {
            auto s = open();
            dialogs.clear();
            // Queued before the button is pressed, because the question comes up while Delete
            // runs, and after the clear, so that the count starts from nothing.
            dialogs.answer(Dialogs::Ok);   // the group's question
            const bool deleted = s->grp()->runButton(MaintenanceGroup::Delete);
            EXPECT_EQ(deleted, c.text.isEmpty());
            EXPECT_EQ(count("SELECT COUNT(*) FROM asinttrab"), deleted ? 0 : 1);
            if (!c.text.isEmpty()) {
                // Two dialogs: the group's question, then the refusal. So the references are
                // looked up after the user has agreed to delete, and last() is the refusal.
                ASSERT_EQ(dialogs.count(), 2);
                EXPECT_EQ(dialogs.last().text, c.text);
                EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
                EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
            }
        }
    }
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters,
// which GetParam() then returns.
VELNOR_DB_TEST_SUITE(EmployerScreenTest);

}  // namespace
