// The charge screen defpcargos: the base deciding the operator and the kind, the code
// check, the bounds of the percentage and the amount (three decimals for client 0444),
// the transient notices, the summarized-interest and base-salary rules, the optional
// columns probed as cases, the accounting switch, and the delete with the charge's ranges
// over base salary in one transaction.
#include "formas/savings/ProductsTestSupport.h"

#include "ModalScript.h"

#include "clases/controls/TransientNotice.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/savings/catalogue/ProductListings.h"
#include "formas/savings/catalogue/defpcargos.h"
#include "formas/savings/catalogue/defpvarixc.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the charge screen defpcargos with clicks, keys and the buttons of its MaintenanceGroup,
// then reads decargosdec back to see what a save, a refusal or a delete left there. The fixture
// signs in, opens the option and adds two accounts; a test then builds the screen for a chosen
// client and set of optional columns, and usually fills a new charge up to its figure before
// saving. Refusals are read from the last scripted dialog, so loops clear the dialogs before they
// save. The accounting switch lives in coparametr and decides whether accounts can be entered, so
// tests that need them turn it on before opening the screen.
const QStringList kOptional{"decargosdec.caplintres", "decargosdec.cvariaxaho", "decargosdec.cgenerfact"};

// The options are handled by number, as in addCharge(): base 1 is the balance, 2 the quota, 3 the
// interest balance, 4 interest movements and 5 the movement. Kind 1 is a percentage and 2 an
// amount; operator 1 is "+" and 2 is "-".
class ChargesTest : public ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that method alone, so it has
        // to be checked again before the database is used here.
        if (IsSkipped() || HasFatalFailure()) return;
        openOption("0401006", "defpcargos", "Cargos de Productos");
        // Saving with accounts checks that they exist, so the two used by the tests must be in the
        // chart.
        addAccount("1-101-01", "Comisiones");
        addAccount("1-101-02", "Intereses por cobrar");
    }
    // The caller owns the screen, which has no parent. The client and the optional columns come
    // from the arguments, so a test can present a column as absent while the table still has it. A
    // failed start is reported with EXPECT because the ASSERT macros cannot be used in a function
    // that returns a value.
    std::unique_ptr<defpcargos> open(const QString& client = "0101", const QStringList& columns = kOptional) {
        auto s = std::make_unique<defpcargos>(nullptr, Installation::fixed(client, columns));
        EXPECT_TRUE(s->start()) << dialogs.texts().join(" / ").toStdString();
        return s;
    }
    // Gives the chosen columns joined by "/", or an empty string when the charge does not exist.
    // The column list goes into the statement as text, so it can also hold expressions such as
    // length(cobservaci).
    QString charge(const QString& code, const QString& columns) {
        return rows(QString("SELECT %1 FROM decargosdec WHERE ccodcargos = ?").arg(columns), {code}).value(0);
    }
    // A new charge with the code, the base option and the kind option chosen by clicks.
    void fillNew(defpcargos& s, const QString& code, int base, int kind) {
        // A failure here leaves this helper but not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::New));
        child<txttexcarc>(&s, "txtcodigo")->setText(code);
        child<txttexcarc>(&s, "txtdescripci")->setText("Cargo " + code);
        // The base goes before the kind because bases 3 and 4 force a percentage and lock the
        // kind. For those the kind argument is ignored, which is what the test on isEnabled() is
        // for.
        QTest::mouseClick(child<optiongroupqx>(&s, "opgaplica")->option(base), Qt::LeftButton);
        if (child<optiongroupqx>(&s, "opgutiliza")->isEnabled())
            QTest::mouseClick(child<optiongroupqx>(&s, "opgutiliza")->option(kind), Qt::LeftButton);
    }
};
VELNOR_DB_TEST_SUITE(ChargesTest);

// Each base as it is clicked: the operator it gives and whether the kind stays free; the
// interest bases force a percentage and open the interest account (switch on), the
// others empty and lock it.
TEST_P(ChargesTest, BaseGivesOperatorAndKind) {
    // With the switch off the interest account would stay locked for every base, and the
    // interestOpen column of the cases could not be met.
    setAccountSwitch(true);
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    EXPECT_TRUE(s->prp_editar());
    auto* base = child<optiongroupqx>(s.get(), "opgaplica");
    auto* op = child<optiongroupqx>(s.get(), "opgoperadora");
    auto* kind = child<optiongroupqx>(s.get(), "opgutiliza");
    auto* interest = child<txtcuecont>(s.get(), "txtcuenta2");
    // A new charge starts as a percentage on the balance with the operator "-", so the interest
    // account is locked from the beginning.
    EXPECT_EQ(base->value(), 1);
    EXPECT_EQ(op->value(), 2);
    EXPECT_EQ(kind->value(), 1);
    EXPECT_FALSE(interest->isEnabled());
    // The amount is chosen first so that the change to a percentage can be seen: base 2 leaves the
    // kind at 2, then base 3 must bring it to 1.
    QTest::mouseClick(kind->option(2), Qt::LeftButton);
    // The bases are mixed so that an interest base is followed by another kind of base: 3 by 1,
    // and 4 by 5. That way both the opening and the locking of the account are passed through
    // twice.
    const struct { int base; int op; bool kindFree; bool interestOpen; } cases[] = {
        {2, 1, true, false}, {3, 2, false, true}, {1, 2, true, false}, {4, 2, false, true}, {5, 2, true, false},
    };
    for (const auto& c : cases) {
        // Gives the next case something to empty: the account set for base 3 must be gone once
        // base 1 is clicked, and the one set for base 4 once base 5 is.
        if (c.interestOpen) interest->setText("1-101-02");
        QTest::mouseClick(base->option(c.base), Qt::LeftButton);
        EXPECT_EQ(op->value(), c.op) << c.base;
        EXPECT_EQ(kind->isEnabled(), c.kindFree) << c.base;
        EXPECT_EQ(interest->isEnabled(), c.interestOpen) << c.base;
        // Command2 searches for the interest account, so it must be open and locked together with
        // its box.
        EXPECT_EQ(child<QPushButton>(s.get(), "Command2")->isEnabled(), c.interestOpen) << c.base;
        if (!c.kindFree) {
            EXPECT_EQ(kind->value(), 1) << "the interest bases are percentages";
        }
        if (!c.interestOpen) {
            EXPECT_EQ(interest->text().trimmed(), "") << c.base;
        }
    }
    EXPECT_EQ(op->option(2)->text(), "--");

    // Saved on "Cuota": the operator "+" and the flags of that base only.
    QTest::mouseClick(base->option(2), Qt::LeftButton);
    // Possible again because base 2 frees the kind that the interest bases had locked.
    QTest::mouseClick(kind->option(2), Qt::LeftButton);
    child<txttexcarc>(s.get(), "txtcodigo")->setText("0001");
    child<txtdetalle>(s.get(), "txtmonto")->setValue(Decimal(150));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_FALSE(s->prp_editar());
    // Reads as operator "+", no percentage, an amount, 0 and 150, then the five base flags with
    // "S" in caplicuota alone. The closing "/" is followed by the empty interest account.
    EXPECT_EQ(charge("0001", "coperadore, cutilporce, cutilmonto, nmtoporcen, nmontomtos, caplisaldo, caplicuota,"
                             " capliinter, caplintmov, caplimovim, ccuentaint"),
              "+/N/S/0/150/N/S/N/N/N/");
}

// The code typed with the keyboard: padded, an existing one emptied with its message.
TEST_P(ChargesTest, CodeBox) {
    // Stored with its zeros, so the "7" typed below matches it only after being padded to "0007".
    addCharge("0007", "Existente", "P", 1);
    auto s = open();
    if (!activate(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    auto* code = child<txttexcarc>(s.get(), "txtcodigo");
    // New must put the focus in the code box: the keys that follow are typed without another
    // setFocus().
    ASSERT_TRUE(code->hasFocus());
    QTest::keyClicks(code, "7");
    QTest::keyClick(code, Qt::Key_Tab);
    // Runs the events still queued after the Tab before the message, the emptied box and the
    // returned focus are checked.
    QApplication::processEvents();
    EXPECT_EQ(dialogs.last().text, "El Codigo ya Existe");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    EXPECT_EQ(code->text(), "");
    EXPECT_TRUE(code->hasFocus());
    QTest::keyClicks(code, "8");
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "0008");
    // An empty box is padded like any other text and becomes "0000". Leaving it is allowed; it is
    // the save that refuses that code.
    code->setFocus();
    code->clear();
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "0000");
    child<txtdetalle>(s.get(), "txtporcentaje")->setValue(Decimal(1));
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(dialogs.last().text, "El código del cargo no puede quedar vacío ni ser 0000, Favor Verificar");
    EXPECT_EQ(rows("SELECT ccodcargos FROM decargosdec"), QStringList{"0007"});
}

// The bounds of the percentage and the amount at save, with two decimals or, for client
// 0444, three.
TEST_P(ChargesTest, PercentageAndAmountBounds) {
    // The percentage runs from 0, included, to 100, excluded, while the amount must be above 0, so
    // 0 is saved for one kind and refused for the other. With two decimals 12.345 is stored as
    // 12.35; with three, 99.999 is kept as typed and not rounded up to 100.
    const struct {
        const char* client;
        int kind;
        const char* typed;
        const char* refusal;   // empty: saved
        const char* stored;
    } cases[] = {
        {"0101", 1, "100", "El porcentaje ingresado está fuera de rango.", ""},
        {"0101", 1, "99.99", "", "99.99"},
        {"0101", 1, "0", "", "0"},
        {"0101", 1, "-1", "El porcentaje ingresado está fuera de rango.", ""},
        {"0101", 1, "12.345", "", "12.35"},
        {"044400", 1, "99.999", "", "99.999"},
        {"044400", 1, "100", "El porcentaje ingresado está fuera de rango.", ""},
        {"0101", 2, "0", "EL MONTO DIGITADO DEBE SER MAYOR A CERO", ""},
        {"0101", 2, "0.01", "", "0.01"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The client is fixed when the screen is built, so each case needs a screen of its own.
        auto s = open(c.client);
        // Saved charges stay in the table for the rest of the loop, so each case takes the next
        // code: the first is "0001", the ninth "0009".
        const QString code = QString("%1").arg(++n, 4, 10, QChar('0'));
        fillNew(*s, code, 1, c.kind);
        auto* box = child<txtdetalle>(s.get(), c.kind == 1 ? "txtporcentaje" : "txtmonto");
        // Both masks have room for three whole digits, so 100 fits in the box and it is the check
        // at save that has to refuse it.
        EXPECT_EQ(child<txtdetalle>(s.get(), "txtporcentaje")->entryMask(),
                  QString(c.client) == "0101" ? "999.99" : "999.999");
        box->setText(c.typed);
        // Empties the list so that last() can only be a message of this save.
        dialogs.clear();
        const bool saved = s->grp()->runButton(MaintenanceGroup::Save);
        EXPECT_EQ(saved, QString(c.refusal).isEmpty()) << c.client << " " << c.typed;
        if (saved)
            EXPECT_EQ(charge(code, c.kind == 1 ? "nmtoporcen" : "nmontomtos"), c.stored) << c.typed;
        else
            EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.refusal)) << c.typed;
    }
}

// Leaving the amount or percentage box out of range shows a notice that does not hold
// the user; the next key takes it away.
TEST_P(ChargesTest, TransientNoticesOnLeaving) {
    auto s = open();
    // The notices appear when a box loses the focus, so nothing can be checked in a window that
    // cannot have it.
    if (!activate(s.get())) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    auto* pct = child<txtdetalle>(s.get(), "txtporcentaje");
    pct->setFocus();
    // Selects what the box already holds so that the typed digits replace it instead of being
    // added to it.
    pct->selectAll();
    QTest::keyClicks(pct, "150");
    QTest::keyClick(pct, Qt::Key_Tab);
    // Stops the test when there is no notice, because the next line uses the pointer.
    ASSERT_NE(TransientNotice::current(), nullptr);
    EXPECT_EQ(TransientNotice::current()->text(), "El monto del porcentaje debe ser mayor ó igual a 0 y menor a 100");
    EXPECT_FALSE(pct->hasFocus()) << "the notice does not hold the focus";
    // The notice does not go through the scripted dialogs, so it needs no answer and leaves their
    // list empty.
    EXPECT_TRUE(dialogs.empty());
    // Shift writes nothing, so the notice goes away without changing a value. The key is sent to
    // whichever widget the Tab gave the focus to.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
    EXPECT_EQ(TransientNotice::current(), nullptr);

    // Changing the kind hides the percentage box, moves the focus to the amount and sets the
    // percentage back to zero, so the 150 left in it does not stay behind the hidden box.
    QTest::mouseClick(child<optiongroupqx>(s.get(), "opgutiliza")->option(2), Qt::LeftButton);
    auto* amount = child<txtdetalle>(s.get(), "txtmonto");
    EXPECT_TRUE(amount->hasFocus());
    EXPECT_FALSE(pct->isVisible());
    EXPECT_EQ(pct->value(), Decimal());
    // Nothing is typed: the amount still has its starting zero, which is already out of range
    // because it must be above 0.
    QTest::keyClick(amount, Qt::Key_Tab);
    ASSERT_NE(TransientNotice::current(), nullptr);
    EXPECT_EQ(TransientNotice::current()->text(), "El monto debe ser mayor a 0 ");
    // A click takes the notice away just as a key does.
    QTest::mouseClick(child<txttexcarc>(s.get(), "txtdescripci"), Qt::LeftButton);
    EXPECT_EQ(TransientNotice::current(), nullptr);
}

// The summarized interest calculation asks for a percentage on the interest balance with
// an interest posting account apart from the charge's; base salary asks for a percentage.
TEST_P(ChargesTest, SummarizedInterestAndBaseSalaryChecks) {
    // Four of the cases depend on the interest account, which can be entered with the switch on.
    setAccountSwitch(true);
    // The cases also fix the order of the checks. The second one breaks two rules, a fixed amount
    // and a base other than the interest balance, and must get the message about the percentage,
    // so the kind is looked at before the base. The later ones satisfy those two and fail on the
    // account instead: empty, equal to the charge's own, or not in the chart. The last one meets
    // every rule and is saved.
    const struct {
        int base;
        int kind;
        const char* interest;
        bool summarized;
        bool baseSalary;
        const char* refusal;
    } cases[] = {
        {4, 1, "1-101-02", true, false,
         "Para aplicar en el proceso de cálculo de interés resumido el cargo debe aplicar sobre Intereses (Saldo)."},
        {1, 2, "", true, false,
         "Para aplicar en el proceso de cálculo de interés resumido el cargo debe utilizar porcentaje."},
        {3, 1, "", true, false,
         "Estimado usuario, para aplicar el cargo en el proceso de cálculo de interés resumido debe seleccionar la cuenta "
         "contable de intereses."},
        {3, 1, "1-101-01", true, false,
         "Estimado usuario, para aplicar el cargo en el proceso de cálculo de interés resumido la cuenta contable de "
         "intereses no debe ser igual a la cuenta contable ya asignada al cargo."},
        {3, 1, "9-999-99", true, false, "Existe alguna Cuenta Contable Incorrecta"},
        {1, 2, "", false, true,
         "Si utiliza tasa escalonada sobre salario base el cargo solo pude ser de tipo porcentual."},
        {3, 1, "1-101-02", true, false, ""},
    };
    // One screen serves all the cases, so a refused charge has to be cancelled before the next one
    // can begin with New.
    auto s = open();
    int n = 0;
    for (const auto& c : cases) {
        const QString code = QString("%1").arg(++n, 4, 10, QChar('0'));
        fillNew(*s, code, c.base, c.kind);
        child<txtcuecont>(s.get(), "txtcuenta")->setText("1-101-01");
        // Set after fillNew() because clicking a base that is not on interest empties this box;
        // the cases with such bases leave it empty here too.
        child<txtcuecont>(s.get(), "txtcuenta2")->setText(c.interest);
        child<txtdetalle>(s.get(), c.kind == 1 ? "txtporcentaje" : "txtmonto")->setValue(Decimal(5));
        child<checkboxqx>(s.get(), "chkcaplintres")->setChecked(c.summarized);
        // Ticked from code and not by a click: on a new charge a click on this box is refused
        // until the charge is saved, as BaseSalaryRanges shows, and the rule under test here is
        // the one applied at save.
        child<checkboxqx>(s.get(), "chkcvariaxaho")->setChecked(c.baseSalary);
        dialogs.clear();
        const bool saved = s->grp()->runButton(MaintenanceGroup::Save);
        EXPECT_EQ(saved, QString(c.refusal).isEmpty()) << n;
        if (!saved) {
            EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.refusal)) << n;
            // Leaves the refused charge so that New can run for the next case.
            s->grp()->runButton(MaintenanceGroup::Cancel);
        }
    }
    // The seventh and last case is the one that was saved. It holds both flags and two different
    // accounts.
    EXPECT_EQ(charge("0007", "capliinter, caplintres, ccuentacon, ccuentaint"), "S/S/1-101-01/1-101-02");
}

// A change keeps the base, the kind and the operator; the amount and the texts change.
TEST_P(ChargesTest, ChangeKeepsBaseKindAndOperator) {
    // Base 2 gives this row the operator "+", a value the change must bring back untouched.
    addCharge("0001", "Cuota", "M", 2, Decimal(10));
    auto s = open();
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    for (const char* name : {"opgaplica", "opgutiliza", "opgoperadora"})
        EXPECT_FALSE(child<optiongroupqx>(s.get(), name)->isEnabled()) << name;
    EXPECT_FALSE(child<txttexcarc>(s.get(), "txtcodigo")->isEnabled());
    EXPECT_TRUE(child<txtdetalle>(s.get(), "txtmonto")->isEnabled());
    child<txtdetalle>(s.get(), "txtmonto")->setValue(Decimal(12));
    // Longer than the column takes from this screen: of the 300 characters typed, 250 are stored,
    // and the save goes through without a refusal.
    child<QPlainTextEdit>(s.get(), "EdtObserva")->setPlainText(QString(300, 'x'));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(charge("0001", "coperadore, cutilmonto, caplicuota, nmontomtos, length(cobservaci)"), "+/S/S/12/250");
}

// With the accounting switch off no account can be typed or searched; a new charge then
// has empty accounts.
TEST_P(ChargesTest, AccountsFollowTheAccountingSwitch) {
    // Does not touch the switch first: this part rests on the test database starting with it off.
    auto s = open();
    // Base 3 would open the interest account with the switch on, so finding it locked below is the
    // effect of the switch and not of the base.
    fillNew(*s, "0001", 3, 1);
    for (const char* name : {"txtcuenta", "txtcuenta2"}) EXPECT_FALSE(child<txtcuecont>(s.get(), name)->isEnabled());
    for (const char* name : {"Command1", "Command2"}) EXPECT_FALSE(child<QPushButton>(s.get(), name)->isEnabled());
    child<txtdetalle>(s.get(), "txtporcentaje")->setValue(Decimal(2));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    // Two empty values joined by the separator.
    EXPECT_EQ(charge("0001", "ccuentacon, ccuentaint"), "/");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_FALSE(child<txtcuecont>(s.get(), "txtcuenta")->isEnabled());
    // Ends the change so that New can run further down.
    s->grp()->runButton(MaintenanceGroup::Cancel);

    // A switch that cannot be read: choosing an interest base changes nothing.
    setAccountSwitch(true);
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::New));
    // Deleted after New has run, so the reading that fails is the one made when the base is
    // clicked. The base therefore goes back to 1 instead of staying on the option clicked.
    ASSERT_TRUE(conn().exec("DELETE FROM coparametr"));
    // The amount is chosen beforehand so that a half-applied change would show: base 3 would have
    // turned the kind to 1 and locked it.
    QTest::mouseClick(child<optiongroupqx>(s.get(), "opgutiliza")->option(2), Qt::LeftButton);
    QTest::mouseClick(child<optiongroupqx>(s.get(), "opgaplica")->option(3), Qt::LeftButton);
    EXPECT_EQ(child<optiongroupqx>(s.get(), "opgaplica")->value(), 1);
    EXPECT_EQ(child<optiongroupqx>(s.get(), "opgutiliza")->value(), 2);
    EXPECT_TRUE(child<optiongroupqx>(s.get(), "opgutiliza")->isEnabled());
}

// The optional columns as cases: each present one has its control and is read and
// written; an absent one is hidden and never named in a statement.
TEST_P(ChargesTest, OptionalColumnsAsProbed) {
    // The first list is what the screen is told the database has, written as table.column; the
    // second is what it must add to its own columns, in that same order. The table itself has all
    // three throughout these cases.
    const struct { QStringList present; QStringList columns; } cases[] = {
        {{}, {}},
        {{"decargosdec.cgenerfact"}, {"cgenerfact"}},
        {kOptional, {"caplintres", "cvariaxaho", "cgenerfact"}},
    };
    for (const auto& c : cases) {
        auto s = open("0101", c.present);
        // The first 18 names are the columns used in every case. The optional ones come after
        // them, so with none present the rest is empty.
        EXPECT_EQ(s->grp()->propcampostabla.mid(18), c.columns);
        // Needed for the checks below: isVisible() is false for the children of a window that is
        // not shown.
        s->show();
        EXPECT_EQ(child<checkboxqx>(s.get(), "chkcaplintres")->isVisible(), c.columns.contains("caplintres"));
        EXPECT_EQ(child<checkboxqx>(s.get(), "chkcvariaxaho")->isVisible(), c.columns.contains("cvariaxaho"));
        EXPECT_EQ(child<QPushButton>(s.get(), "cmdcvariaxaho")->isVisible(), c.columns.contains("cvariaxaho"));
        EXPECT_EQ(child<checkboxqx>(s.get(), "chkcgenerfact")->isVisible(), c.columns.contains("cgenerfact"));
        EXPECT_EQ(s->prp_cgenerfact, c.columns.contains("cgenerfact") ? "S" : "N");
    }

    // A database without them: the screen reads and writes the others.
    for (const char* column : {"caplintres", "cvariaxaho", "cgenerfact"})
        ASSERT_TRUE(conn().exec(QString("ALTER TABLE decargosdec DROP COLUMN %1").arg(column))) << conn().lastError().toStdString();
    // Built without a fixed installation, so here the columns are found in the database itself.
    // That is why they are dropped before the screen is created.
    defpcargos s;
    ASSERT_TRUE(s.start());
    EXPECT_EQ(s.prp_eaplintres, "N");
    fillNew(s, "0001", 1, 1);
    child<txtdetalle>(&s, "txtporcentaje")->setValue(Decimal(3));
    ASSERT_TRUE(s.grp()->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
    EXPECT_EQ(charge("0001", "nmtoporcen, caplisaldo"), "3/S");
}

// Base salary: in a new charge the ranges cannot be set before the charge is saved; on a
// saved charge the "..." button opens its ranges; invoicing and base salary exclude each
// other.
TEST_P(ChargesTest, BaseSalaryRanges) {
    auto s = open();
    fillNew(*s, "0001", 1, 1);
    auto* baseSalary = child<checkboxqx>(s.get(), "chkcvariaxaho");
    auto* invoice = child<checkboxqx>(s.get(), "chkcgenerfact");
    // The invoice is ticked first so that the refused click on base salary can be seen to leave it
    // alone: it is still ticked after the save, when Modify begins.
    QTest::mouseClick(invoice, Qt::LeftButton);
    QTest::mouseClick(baseSalary, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, "Estimado usuario:\n\nPara configurar los rangos de cargos sobre el salario base, "
                                   "previamente se debe salvar el cargo. ");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_FALSE(baseSalary->isChecked());
    EXPECT_FALSE(child<QPushButton>(s.get(), "cmdcvariaxaho")->isEnabled());
    child<txtdetalle>(s.get(), "txtporcentaje")->setValue(Decimal(2));
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    // Two ranges that meet without overlapping, 0 to 500000 and 500000.01 to 1000000. They are
    // inserted directly, once the charge they belong to exists.
    ASSERT_TRUE(conn().exec("INSERT INTO devariaxca (ccodigocar, nsalainici, nsalafinal, nporcentaj) VALUES"
                            " ('0001', 0, 500000, 1), ('0001', 500000.01, 1000000, 1.5)"));

    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Modify));
    EXPECT_TRUE(invoice->isChecked());
    ModalScript script;
    QString code;
    // Stays at -1, and the code stays empty, if the window does not open, so both checks after the
    // click would fail.
    int ranges = -1;
    // Must be registered before the click, which does not return until the modal window closes.
    // The values are copied into locals because the window is not used once the click has
    // returned.
    script.onModal<defpvarixc>([&](defpvarixc* w) {
        code = w->chargeCode();
        ranges = w->ranges().rowCount();
        saveScreenshot(w, "defpvarixc");
        // Closing the window without accepting it still leaves base salary ticked, as checked
        // below.
        w->reject();
    });
    QTest::mouseClick(baseSalary, Qt::LeftButton);
    EXPECT_EQ(code, "0001");
    EXPECT_EQ(ranges, 2);
    EXPECT_TRUE(baseSalary->isChecked());
    EXPECT_FALSE(invoice->isChecked()) << "base salary clears the invoice";
    EXPECT_FALSE(invoice->isEnabled());
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Save));
    // The invoice was saved as chosen the first time; this second save has to write it back as
    // "N".
    EXPECT_EQ(charge("0001", "cvariaxaho, cgenerfact"), "S/N");
    EXPECT_TRUE(child<QPushButton>(s.get(), "cmdcvariaxaho")->isEnabled()) << "usable while browsing a base-salary charge";
}

// The delete: refused while a product lists the charge (its ranges stay); otherwise the
// ranges go with the charge in one transaction, and a failure there leaves both.
TEST_P(ChargesTest, DeleteWithItsRanges) {
    addCharge("0001", "Listado", "P", 1);
    addCharge("0002", "Libre", "P", 1);
    addProduct("0001", "Ahorro");
    // The link that makes charge 0001 impossible to delete. Charge 0002 has none and so can go,
    // together with its two ranges.
    ASSERT_TRUE(conn().exec("INSERT INTO dederecarg (ccodcargos, ccoddeducc) VALUES ('0001', '0001')"));
    ASSERT_TRUE(conn().exec("INSERT INTO devariaxca (ccodigocar, nsalainici, nsalafinal, nporcentaj) VALUES"
                            " ('0001', 0, 100, 1), ('0002', 0, 100, 1), ('0002', 101, 200, 2)"));
    auto s = open();
    // Set before the button runs because the dialogs are answered while runButton() is still
    // working.
    dialogs.answer(Dialogs::Ok);
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Delete));
    EXPECT_EQ(dialogs.last().text, "El tipo de cargo no puede ser borrado");
    EXPECT_EQ(dialogs.last().title, "Inconsistencia al Borrar");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM devariaxca WHERE ccodigocar = '0001'"), QStringList{"1"});

    // Moves to charge 0002, which no product lists, so the next failure can only come from its
    // ranges.
    s->grp()->runButton(MaintenanceGroup::Next);
    // Makes the statement over the ranges fail. The snapshot is taken after the renaming, so the
    // new table name does not count as a difference.
    ASSERT_TRUE(conn().exec("ALTER TABLE devariaxca RENAME TO devariaxcb"));
    const QString before = testdb::snapshot(conn());
    dialogs.answer(Dialogs::Ok);
    EXPECT_FALSE(s->grp()->runButton(MaintenanceGroup::Delete));
    EXPECT_EQ(dialogs.last().text, "Se produjo una inconsistencia al borrar los rangos de cargos sobre salario base.");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(testdb::snapshot(conn()), before) << "the charge and its ranges stay";

    ASSERT_TRUE(conn().exec("ALTER TABLE devariaxcb RENAME TO devariaxca"));
    dialogs.answer(Dialogs::Ok);
    // The same screen deletes the charge it had just failed to delete, so the failed attempt must
    // leave it on 0002 and able to start again.
    EXPECT_TRUE(s->grp()->runButton(MaintenanceGroup::Delete));
    EXPECT_EQ(rows("SELECT ccodcargos FROM decargosdec"), QStringList{"0001"});
    // Both ranges of 0002 are gone and the single one of 0001 remains, so the delete is limited to
    // the charge's own code.
    EXPECT_EQ(rows("SELECT ccodigocar FROM devariaxca"), QStringList{"0001"});
}

// The search loads the charge picked, here row 1 counted from zero, which is 0002. Print does not
// produce a report at once: it opens a listing window that the screen hands out through listing().
TEST_P(ChargesTest, ModalWithItsSearchAndPrint) {
    addCharge("0001", "Uno", "P", 1);
    addCharge("0002", "Dos", "P", 1);
    auto s = open();
    EXPECT_EQ(s->windowModality(), Qt::ApplicationModal);
    searchAndPick(s->grp(), 1, "Busqueda de los Tipos de Cargos",
                  QStringList({"Código del Cargo", "Descripción"}), QList<int>({195, 300}));
    EXPECT_EQ(child<txttexcarc>(s.get(), "txtdescripci")->text(), "Dos");
    ASSERT_TRUE(s->grp()->runButton(MaintenanceGroup::Print));
    // The cast gives null both when there is no listing and when it is of another class, so one
    // check covers the two.
    ASSERT_NE(qobject_cast<defrcargos*>(s->listing()), nullptr);
    EXPECT_TRUE(s->listing()->isVisible());
    // The screen is shown with the picked charge loaded, for the picture taken on the next line.
    s->show();
    saveScreenshot(s.get(), "defpcargos_row");
}

}  // namespace
