// The page "Convenios y Proveedores" of the credit-line screen: the agreement kinds and
// their rule table as event scripts; through the screen, a kind chosen with the mouse,
// a supplier and product with the keys, the pending instalments made positive, saved and
// read back, and a stored kind outside 1 to 4 shown and saved as 4.
#include "formas/credit/CreditFixture.h"
#include "LineRuleScript.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/controls/optiongroupqx.h"
#include "formas/credit/lines/crfplineas.h"

#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace linetest;

// The rule scripts hold a tick box as the whole number 1 or 0. In the table the same flag is the
// text S or N, which is what the screen test further down compares.
const Value kOn = qint64(1);
const Value kOff = qint64(0);

TEST(LinePage5Rules, AgreementKinds) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Value>> start;
        std::vector<RuleStep> steps;
        std::vector<FieldState> expected;
    };
    // Shared start: supplier, product and count are all filled, so a rule that empties one shows
    // up in its value, and the portfolio flag starts at 0, so only a rule can tick it.
    const std::vector<std::pair<const char*, Value>> chosen = {
        {"ccodprovee", Value("P1")}, {"ccoddeduc1", Value("0003")}, {"ncuotasatr", Value(Decimal(2))}, {"comitecart", kOff}};
    // In an expected state the value comes first and the lock second; {} stands where a case fixes
    // only the lock. Traced for kind 1: P1 stays and is open, 0003 becomes empty and locked, the
    // count 2 becomes 0 and locked, the flag goes from 0 to 1. The last two cases set the kind as
    // the program does: 7 ends as 4, and kind 1 then leaves the flag at 0, unlike the same kind
    // chosen by the user.
    const std::vector<Case> cases = {
        {"kind 1: supplier open, product emptied and locked, no pending count, out of the portfolio",
         chosen,
         {choose("ctipoconve", qint64(1))},
         {{"ccodprovee", Value("P1"), false}, {"ccoddeduc1", Value(""), true}, {"ncuotasatr", Value(Decimal()), true},
          {"comitecart", kOn}}},
        {"kind 2: the same, the portfolio flag untouched",
         chosen,
         {choose("ctipoconve", qint64(2))},
         {{"ccodprovee", Value("P1"), false}, {"ccoddeduc1", Value(""), true}, {"ncuotasatr", Value(Decimal()), true},
          {"comitecart", kOff}}},
        {"kind 3 after kind 1 keeps the supplier and opens the product and the count; the flag stays ticked",
         chosen,
         {choose("ctipoconve", qint64(1)), choose("ctipoconve", qint64(3))},
         {{"ccodprovee", Value("P1"), false}, {"ccoddeduc1", {}, false}, {"ncuotasatr", {}, false}, {"comitecart", kOn}}},
        {"kind 4 empties and locks supplier and product",
         chosen,
         {choose("ctipoconve", qint64(4))},
         {{"ccodprovee", Value(""), true}, {"ccoddeduc1", Value(""), true}, {"ncuotasatr", Value(Decimal()), true}}},
        {"the program's kind outside 1 to 4 becomes 4, and its rule runs while the buttons are open",
         chosen,
         {program("ctipoconve", qint64(7))},
         {{"ctipoconve", Value(qint64(4))}, {"ccodprovee", Value(""), true}, {"comitecart", kOff}}},
        {"the program's kind 1 leaves the portfolio flag",
         chosen,
         {program("ctipoconve", qint64(1))},
         {{"ccoddeduc1", Value(""), true}, {"comitecart", kOff}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case, so no value or lock left by one kind can reach the next
        // case.
        LineRuleScript s;
        for (const auto& [f, v] : c.start) s.view.setQuietly(QString::fromLatin1(f), v);
        // The steps run one after another on the same view, so in the two-step case kind 3 meets
        // the emptied product and the ticked flag that kind 1 left behind.
        for (const RuleStep& step : c.steps) s.run({step});
        // One check per field and EXPECT rather than ASSERT, so a case reports each field that
        // differs and the following cases still run.
        for (const FieldState& e : c.expected) EXPECT_TRUE(s.has({e}));
    }
    // A kind shown while the buttons are locked (a line read) opens nothing.
    LineRuleScript shown;
    for (const auto& [f, v] : chosen) shown.view.setQuietly(QString::fromLatin1(f), v);
    shown.view.setQuietly(QStringLiteral("ctipoconve"), qint64(4));
    // The lock has to come before the program's step. With the buttons open, kind 3 opens the
    // product and the pending count, as the table above shows; here both must stay locked.
    shown.view.lockAll(true);
    shown.run({program("ctipoconve", qint64(3))});
    EXPECT_TRUE(shown.has({{"ccoddeduc1", {}, true}, {"ncuotasatr", {}, true}}));
}

using credittest::CreditScreenTest;

class LinePage5Test : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        // A skipped or failed base set-up only returns from its own function, so it has to be
        // tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights(QStringLiteral("ANA"), QStringLiteral("0502001"), {1, 2, 3, 4, 5});
        // Two suppliers are needed so that the choice made with the keys can be told from the
        // first entry of the list. The line itself is stored with kind 7 and the portfolio flag N,
        // the starting point for both saves.
        for (const char* sql :
             {"INSERT INTO cpprovedor (ccodprovee, ccompania, cligacredi) VALUES ('P1', 'Ferretería', 'S'),"
              " ('P2', 'Librería', 'S')",
              "INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cacumcuota) VALUES ('0003', 'Compromiso', 'N')",
              "INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli, ctipoconve, comitecart, cestadoact, cestadoren,"
              " cestadoliq) VALUES ('0000000015', 'Vivienda', 'VIVI', '7', 'N', 'S', 'N', 'N')"})
            ASSERT_TRUE(conn().exec(QString::fromUtf8(sql))) << sql;
    }
    // Reads the line's row straight from the table, so a check on it does not depend on what the
    // form shows. The column name is pasted into the statement, so pass only a column literal.
    Value stored(const char* column) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM crcodlinea WHERE ccodigolin = '0000000015'")
                                 .arg(QString::fromLatin1(column)));
    }
};

TEST_P(LinePage5Test, AgreementEnteredThroughTheScreenIsSavedAndReadBack) {
    makeLinesSaveable();
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    // On the form the kind is text, so it is compared with "4", while the rule scripts above use
    // the number 4.
    EXPECT_EQ(s->form().value(QStringLiteral("ctipoconve")), Value("4"));   // stored "7"
    clickTab(s->pages(), QStringLiteral("Convenios y Proveedores"));
    press(s->grp(), MaintenanceGroup::Modify);
    auto* kinds = s->form().get<optiongroupqx>(QStringLiteral("opgctipoconve"));
    auto* supplier = s->form().get<cmbingrsql>(QStringLiteral("cboccodprovee"));
    auto* product = s->form().get<cmbingrsql>(QStringLiteral("cboccoddeduc1"));
    QWidget* pending = s->form().widget(QStringLiteral("txtncuotasatr"));
    // The four lookups are checked together before the first of them is dereferenced.
    ASSERT_TRUE(kinds && supplier && product && pending);
    // The click lands at the left end, where a radio button draws its indicator; the middle of a
    // wide button can lie outside the area that reacts to the mouse.
    QTest::mouseClick(kinds->option(3), Qt::LeftButton, {}, QPoint(8, kinds->option(3)->height() / 2));
    EXPECT_EQ(s->form().value(QStringLiteral("ctipoconve")), Value("3"));
    EXPECT_TRUE(supplier->isEnabled());
    EXPECT_TRUE(product->isEnabled());
    EXPECT_TRUE(pending->isEnabled());
    supplier->setFocus(Qt::OtherFocusReason);
    // The line has no supplier yet, so the first Down takes P1 and the second P2. That is why P2
    // is expected after saving.
    QTest::keyClick(supplier, Qt::Key_Down);
    QTest::keyClick(supplier, Qt::Key_Down);   // by name: Ferretería, Librería
    product->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(product, Qt::Key_Down);
    type(pending, QStringLiteral("-3"));
    EXPECT_EQ(s->form().value(QStringLiteral("ncuotasatr")).toDecimal(), Decimal(3));
    saveScreenshot(s, QStringLiteral("crfplineas_page5"));
    press(s->grp(), MaintenanceGroup::Save);
    // The return to Browse is the sign that the save went through; if it did not, the messages
    // shown are printed with the failure.
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("ctipoconve"), Value("3"));
    EXPECT_EQ(stored("ccodprovee").toString().trimmed().toStdString(), "P2");
    EXPECT_EQ(stored("ccoddeduc1").toString().trimmed().toStdString(), "0003");
    EXPECT_EQ(stored("ncuotasatr").toInt(), 3);
    // Kind 3 was chosen directly, without passing through kind 1, so the flag keeps its stored N.
    EXPECT_EQ(stored("comitecart"), Value("N"));
    EXPECT_EQ(s->form().value(QStringLiteral("ccodprovee")).toString().trimmed(), QStringLiteral("P2"));
    EXPECT_EQ(s->form().value(QStringLiteral("ncuotasatr")).toDecimal(), Decimal(3));

    // Kind 1 ticks the portfolio flag, which a later kind 4 leaves ticked; supplier and
    // product are saved as none.
    press(s->grp(), MaintenanceGroup::Modify);
    QTest::mouseClick(kinds->option(1), Qt::LeftButton, {}, QPoint(8, kinds->option(1)->height() / 2));
    EXPECT_EQ(kinds->value(), 1);
    // Lets the work queued by the first click finish, so that kind 1 has taken effect before kind
    // 4 is chosen.
    QCoreApplication::processEvents();
    QTest::mouseClick(kinds->option(4), Qt::LeftButton, {}, QPoint(8, kinds->option(4)->height() / 2));
    EXPECT_EQ(s->form().value(QStringLiteral("ctipoconve")).toString().toStdString(), "4");
    press(s->grp(), MaintenanceGroup::Save);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("ctipoconve"), Value("4"));
    EXPECT_EQ(stored("comitecart"), Value("S"));
    // P2 and 0003 were stored by the first save, so this proves that the second one overwrites
    // them, and with NULL rather than an empty text.
    EXPECT_TRUE(stored("ccodprovee").isNull());
    EXPECT_TRUE(stored("ccoddeduc1").isNull());
}

VELNOR_DB_TEST_SUITE(LinePage5Test);

}  // namespace
