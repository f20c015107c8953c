// The page "Liquidaciones y Cuentas Contables" of the credit-line screen: its rules as
// event scripts on a bare view, the leave checks of the boxes of this page and of
// "Convenios y Proveedores", which installation sees which controls, the account searches'
// filters; and through the screen, with the keys: the account boxes' refusal and search,
// the liquidation permission, the status list, and the page's click.
#include "formas/credit/CreditFixture.h"
#include "LineRuleScript.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/grid/CursorGrid.h"
#include "clases/search/CommandGroup.h"
#include "clases/search/frmbuscuen.h"
#include "formas/credit/lines/LineLookups.h"
#include "formas/credit/lines/LinePage3.h"
#include "formas/credit/lines/LinePages.h"
#include "formas/credit/lines/crfplineas.h"

#include <QTabWidget>

namespace {

using namespace linetest;

// One script: the start values, the steps run in order, the field states checked at the end and
// the dialog texts in order. An expected entry reads field, value, locked, shown, with {} where
// the case states nothing. A case that leaves out messages gets an empty list and so requires that
// no dialog appears.
struct ScriptCase {
    const char* name;
    std::vector<std::pair<const char*, Value>> start;
    std::vector<RuleStep> steps;
    std::vector<FieldState> expected;
    QStringList messages;
};

// Runs each case on a fresh view of a modified line, every field open.
void runCases(const std::vector<ScriptCase>& cases, const Installation& in = Installation::fixed(QStringLiteral("0001")),
              const LineProbes& probes = {}) {
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case, so no value, lock or dialog carries over from the case
        // before.
        LineRuleScript s(in, probes);
        for (const auto& [f, v] : c.start) s.view.setQuietly(QString::fromLatin1(f), v);
        s.stored = s.view;
        // The stored line is taken after the start values are in, so the view and the stored line
        // begin equal. The copy then drops its change hook, so later changes to it cannot set off
        // rules.
        s.stored.setChangeHook({});
        // Each step is a run of its own and works on what the step before left, as in "untick,
        // then tick".
        for (const RuleStep& step : c.steps) s.run({step});
        // Each field has its own EXPECT, so one wrong field does not hide the others. The whole
        // dialog list is then compared, which also catches an extra message.
        for (const FieldState& e : c.expected) EXPECT_TRUE(s.has({e}));
        EXPECT_EQ(s.dialogs.texts(), c.messages);
    }
}

// The view holds a tick box as the integer 1 or 0. The table holds the same flags as 'S' and 'N',
// which is what the screen tests below read back.
const Value kOn = qint64(1);
const Value kOff = qint64(0);

TEST(LinePage3Rules, EventScripts) {
    // tick and untick stand for the user, program for a value set by code, and the rules differ
    // between them. Unticking cpermliqui by hand empties clineliqui, while a program set to 0
    // leaves "0000000020" in place. cvalidreca reacts to both. The "opens again" case unticks
    // first because every field starts open; ticking alone would pass without any rule at work.
    runCases({
        {"unticking the permission empties and locks the destination and the increase",
         {{"cpermliqui", kOn}, {"clineliqui", Value("0000000020")}, {"nincreliqu", Value(Decimal(5))}},
         {untick("cpermliqui")},
         {{"clineliqui", Value(""), true}, {"nincreliqu", Value(Decimal()), true}}},
        {"ticking it opens both again",
         {{"cpermliqui", kOff}},
         {untick("cpermliqui"), tick("cpermliqui")},
         {{"clineliqui", {}, false}, {"nincreliqu", {}, false}}},
        {"a program set of the permission changes nothing",
         {{"cpermliqui", kOn}, {"clineliqui", Value("0000000020")}},
         {program("cpermliqui", kOff)},
         {{"clineliqui", Value("0000000020"), false}}},
        {"by status: the list shown and open, the other-status box open and clear",
         {{"cmanstatus", kOff}, {"caplidifer", kOn}},
         {tick("cmanstatus")},
         {{"cstatusaso", {}, false, true}, {"caplidifer", kOff, false}}},
        {"not by status: the list hidden and locked, the other-status box clear and locked",
         {{"cmanstatus", kOn}, {"caplidifer", kOn}},
         {untick("cmanstatus")},
         {{"cstatusaso", {}, true, false}, {"caplidifer", kOff, true}}},
        {"a collection-box agreement keeps the portfolio flag",
         {{"ctipoconve", qint64(1)}, {"comitecart", kOn}},
         {untick("comitecart")},
         {{"comitecart", kOn}}},
        {"other agreements let it go",
         {{"ctipoconve", qint64(2)}, {"comitecart", kOn}},
         {untick("comitecart")},
         {{"comitecart", kOff}}},
        {"the transit flag opens its account and search; unticked it empties the account",
         {{"cusaaprcxp", kOff}, {"cctaaprcxp", Value("2-101-01-01")}},
         {tick("cusaaprcxp"), untick("cusaaprcxp")},
         {{"cctaaprcxp", Value(""), true}, {"cmdcctaaprcxp", {}, true}}},
        {"ticked, the transit account and its search are open",
         {{"cusaaprcxp", kOff}},
         {tick("cusaaprcxp")},
         {{"cctaaprcxp", {}, false}, {"cmdcctaaprcxp", {}, false}}},
        {"the collection flag locks the supplier account and its search, keeping the account",
         {{"cvalidreca", kOn}, {"ccuentprov", Value("2-101-01-02")}},
         {untick("cvalidreca")},
         {{"ccuentprov", Value("2-101-01-02"), true}, {"cmdccuentprov", {}, true}}},
        {"the collection flag follows the program too (a line shown, modify begun)",
         {{"cvalidreca", kOff}},
         {program("cvalidreca", kOn)},
         {{"ccuentprov", {}, false}, {"cmdccuentprov", {}, false}}},
        {"\"Giro en tránsito\" ticks the cashier authorisation of page 2",
         {{"ctransagir", kOff}, {"cautoricaj", kOff}},
         {tick("ctransagir")},
         {{"cautoricaj", kOn}}},
        {"and the authorisation sets \"Giro en tránsito\"",
         {{"ctransagir", kOn}, {"cautoricaj", kOn}},
         {untick("cautoricaj")},
         {{"ctransagir", kOff}}},
    });
}

// The boxes of these pages that check themselves when left: the increase of the rate keeps
// the focus until it is between 0 and 100; the pending instalments become positive.
TEST(LinePage3Rules, LeaveChecks) {
    // "after" is the value left in the field once the check has run. A refused number stays as
    // typed, so there it equals "typed"; it differs only where the check corrects the entry.
    struct Case {
        const char* field;
        Value typed;
        line::LeaveOutcome outcome;
        const char* message;   // null: none
        Value after;
    };
    // Both bounds belong to the range: 0 and 100 pass, and one hundredth beyond either end is
    // refused. For ncuotasatr only the sign changes, so -3 becomes 3 and 4 stays 4, both without a
    // message.
    const Case cases[] = {
        {"nincreliqu", Decimal(0), line::LeaveOutcome::Accept, nullptr, Decimal(0)},
        {"nincreliqu", Decimal(100), line::LeaveOutcome::Accept, nullptr, Decimal(100)},
        {"nincreliqu", Decimal::parse(QStringLiteral("100.01")).value(), line::LeaveOutcome::KeepFocus,
         "Valor no puede ser mayor a cien", Decimal::parse(QStringLiteral("100.01")).value()},
        {"nincreliqu", Decimal::parse(QStringLiteral("-0.01")).value(), line::LeaveOutcome::KeepFocus,
         "Valor no puede ser menor a cero", Decimal::parse(QStringLiteral("-0.01")).value()},
        {"ncuotasatr", Decimal(-3), line::LeaveOutcome::Accept, nullptr, Decimal(3)},
        {"ncuotasatr", Decimal(4), line::LeaveOutcome::Accept, nullptr, Decimal(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed.toString().toStdString());
        LineRuleScript s;
        // Typing and leaving go into one run, since the outcome compared here is the one that
        // leaving the box gives for the value just typed.
        EXPECT_EQ(s.run({typed(c.field, c.typed), leave(c.field)}), c.outcome);
        EXPECT_EQ(s.view.value(QString::fromLatin1(c.field)).toDecimal(), c.after.toDecimal());
        // Without an expected message there must be no dialog at all, and the checks on its text,
        // title and icon are skipped.
        if (!c.message) {
            EXPECT_TRUE(s.dialogs.empty()) << s.dialogs.texts().join(u'|').toStdString();
            continue;
        }
        // This has to be an ASSERT: with an empty list the next line would read an element that is
        // not there.
        ASSERT_EQ(s.dialogs.count(), 1);
        const Dialogs::Message& m = s.dialogs.shown()[0].message;
        EXPECT_EQ(m.text, QString::fromUtf8(c.message));
        EXPECT_EQ(m.title, QStringLiteral("Mensaje del Sistema"));
        EXPECT_EQ(m.icon, Dialogs::Icon::Exclamation);
    }
}

// Which installation sees which controls of the page when the screen opens.
TEST(LinePage3Rules, ClientControls) {
    // The controls that are looked at. "shown" is gathered in this order, so the lists in the
    // cases must keep it too: cvalidreca before ccuentprov. A control that is not in this list
    // goes unchecked.
    const QStringList all = {"ccuentpoli", "cctasobran", "cvalidreca", "ccuentprov", "cmanejaest",
                             "ccuentaicp", "ccuentaaig", "ccuentadcc", "ctransandb", "cstatusaso"};
    struct Case {
        const char* client;
        QStringList shown;
    };
    // A row with an empty list is a check as well: for 0001 and 0048 none of the listed controls
    // may show.
    const Case cases[] = {
        {"0001", {}},
        {"0004", {"ccuentpoli"}},
        {"0010", {"cctasobran"}},
        {"00351", {"cctasobran"}},   // a client code compares as far as the given code reaches
        {"0027", {"cctasobran"}},
        {"0374", {"cvalidreca", "ccuentprov"}},
        {"0104", {"cmanejaest"}},
        {"0048", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        LineRuleScript s(Installation::fixed(QString::fromLatin1(c.client)));
        // Only the page's opening rule is run, with no click and no modify, so what shows depends
        // on the installation's code alone.
        line::linePage(3).opened(s.view, s.env);
        QStringList shown;
        for (const QString& f : all)
            if (s.view.shown(f)) shown << f;
        EXPECT_EQ(shown, c.shown);
    }
}

// The search of an account row offers the posting accounts of the line's currency; client
// 0048 every currency, but on the policy row.
TEST(LinePage3Rules, AccountSearchFilters) {
    struct Case {
        const char* client;
        int slot;
        bool byCurrency;
    };
    // Slot 14 is the policy row. With 0048 the slots 1, 12 and 16 lose the currency condition and
    // 14 keeps it. The two 0001 rows show that the slot number alone does not lift it.
    const Case cases[] = {{"0001", 1, true}, {"0001", 14, true}, {"0048", 1, false}, {"0048", 12, false},
                          {"0048", 16, false}, {"0048", 14, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " slot " + std::to_string(c.slot));
        // The currency is handed over with a trailing blank, as "01 ", yet the parameter expected
        // below is "01". The filter has to trim it before binding.
        const line::AccountFilter f =
            line::accountSearchFilter(c.slot, QStringLiteral("01 "), Installation::fixed(QString::fromLatin1(c.client)));
        EXPECT_TRUE(f.condition.startsWith(QStringLiteral("cauxiliarc = 'S'")));
        // The condition and its parameters must agree: one bound value when the currency
        // placeholder is there, and none when it is absent.
        EXPECT_EQ(f.condition.contains(QStringLiteral("ccodmoneda = ?")), c.byCurrency);
        EXPECT_EQ(f.params, c.byCurrency ? Params{Value("01")} : Params{});
    }
}

using credittest::CreditScreenTest;

// Gives the screen tests a small catalogue, two member conditions and three credit lines, and
// reads results from the table itself, so that a save is proved by what was stored and not by what
// the screen shows.
class LinePage3Test : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the code below would go on and use a connection that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights(QStringLiteral("ANA"), QStringLiteral("0502001"), {1, 2, 3, 4, 5});
        for (const char* sql :
             {"INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('01', 'Colones'), ('02', 'Dólares')",
              "INSERT INTO cocatalogo (ccuentacon, ccodmoneda, cdescripci, cauxiliarc) VALUES"
              " ('1-101-01-01', '01', 'Intereses', 'S'), ('1-101-01-02', '01', 'Mora', 'S'),"
              " ('1-101-00-00', '01', 'Activos', 'N'), ('1-101-01-03', '02', 'Otra moneda', 'S')",
              "INSERT INTO ascondasoc (ccondasoci, cnombconda) VALUES ('01', 'Activo'), ('02', 'Pensionado')",
              // The line's accounts are edited on this screen.
              "UPDATE coparametr SET cmodctacon = 'S'",
              "INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli, ccodmoneda, ccuentinte, cpermliqui, cestadoact,"
              " cestadoren, cestadoliq, ccuentmora, ccuentacxc, ccuentadxc, ccuentacxp) VALUES ('0000000015', 'Vivienda', 'VIVI',"
              " '01', '1-101-01-01', 'N', 'X', 'S', 'Q', '1-101-01-01', '1-101-01-01', '1-101-01-01', '1-101-01-01'),"
              " ('0000000020', 'Consumo', 'CONS', '01', '', 'N', 'S', 'N', 'N', '', '', '', ''),"
              " ('0000000030', 'Fiduciario', 'FIDU', '01', '', 'N', 'S', 'N', 'N', '', '', '', '')"})
            ASSERT_TRUE(conn().exec(QString::fromUtf8(sql))) << sql;
    }
    Value stored(const char* column) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM crcodlinea WHERE ccodigolin = '0000000015'")
                                 .arg(QString::fromLatin1(column)));
    }
    // Text of the description box beside an account. A box that is not found gives "<no box>", so
    // a wrong name cannot pass for an empty description.
    QString description(crfplineas* s, const char* column) {
        auto* d = s->findChild<QLineEdit*>(QStringLiteral("txtdes") + QString::fromLatin1(column));
        return d ? d->text().trimmed() : QStringLiteral("<no box>");
    }
};

// A refused account says so, is emptied and opens the row's search, which offers the
// posting accounts of the line's currency; the account picked there stands and is saved.
TEST_P(LinePage3Test, RefusedAccountOpensTheSearchAndThePickIsSaved) {
    makeLinesSaveable();
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    clickTab(s->pages(), QStringLiteral("Liquidaciones y Cuentas Contables"));
    // The name is looked up when the line is shown: the stored ccuentinte 1-101-01-01 gives
    // "Intereses" before anything is edited.
    EXPECT_EQ(description(s, "ccuentinte"), QStringLiteral("Intereses"));
    press(s->grp(), MaintenanceGroup::Modify);
    QWidget* box = s->form().widget(QStringLiteral("txtccuentmora"));
    ASSERT_NE(box, nullptr);

    struct Case {
        const char* typed;
        QStringList messages;
    };
    // The header account draws two messages, the auxiliary one first. The account in currency 02
    // is a posting account, so it gets only "not found", and so does an empty entry.
    const Case cases[] = {
        {"1-101-00-00", {"Solamente se aceptan cuentas de auxiliar", line::kAccountNotFound}},   // a header account
        {"1-101-01-03", {line::kAccountNotFound}},                                              // another currency
        {"", {line::kAccountNotFound}},                                                         // none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each round, so the texts compared below come from this entry alone.
        dialogs.clear();
        // The previous round ended by closing a modal window. The screen must be active again,
        // since the box's check depends on keyboard focus.
        activate(s);
        ModalScript script;
        QStringList offered;
        // The handler must be in place before the typing. The search is modal and opens while the
        // entry is being refused, so nothing after type() runs until the handler has closed it.
        script.onModal<frmbuscuen>([&](frmbuscuen* look) {
            for (int r = 0; r < look->results().rowCount(); ++r)
                offered << look->results().value(r, QStringLiteral("ccuentacon")).toString();
            look->reject();   // closed without a choice
        });
        type(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialogs.texts(), c.messages);
        ASSERT_FALSE(dialogs.empty());
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Control"));
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
        // The same two accounts are offered whatever was typed. The header account and the one in
        // currency 02 are both filtered out.
        EXPECT_EQ(offered, QStringList({"1-101-01-01", "1-101-01-02"}));
        // The refused text must not stay in the field, even though the search was closed without a
        // choice. An empty string and a null one compare equal here.
        EXPECT_EQ(s->form().value(QStringLiteral("ccuentmora")).toString().trimmed(), QString());
        EXPECT_EQ(description(s, "ccuentmora"), QString());
    }

    // The search of a row, chosen by the user: the account and its name fill the row.
    ModalScript script;
    script.onModal<frmbuscuen>([](frmbuscuen* look) {
        for (int r = 0; r < look->results().rowCount(); ++r) {
            if (look->results().value(r, QStringLiteral("ccuentacon")).toString() != u"1-101-01-02") continue;
            auto* grid = look->findChild<CursorGrid*>(QStringLiteral("GrdConsultSql"));
            // The row number comes from the results and is used on the grid's model, so both must
            // be in the same order. The row has to be current before the button is clicked, as the
            // button takes the current row.
            grid->setCurrentIndex(grid->model()->index(r, 0));
            QTest::mouseClick(look->findChild<CommandGroup*>(QStringLiteral("Commandgroup1"))->button(1), Qt::LeftButton);
        }
    });
    // The click returns only after the handler has picked the row and the search has closed, so
    // the fields can be read straight away.
    QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("cmdccuentmora")), Qt::LeftButton);
    EXPECT_EQ(s->form().value(QStringLiteral("ccuentmora")).toString(), QStringLiteral("1-101-01-02"));
    EXPECT_EQ(description(s, "ccuentmora"), QStringLiteral("Mora"));
    dialogs.clear();
    press(s->grp(), MaintenanceGroup::Save);
    // Trimmed because a fixed-width column may come back padded with blanks.
    EXPECT_EQ(stored("ccuentmora").toString().trimmed().toStdString(), "1-101-01-02");
}

// The permission takes the first other line and opens the increase, whose bounds keep the
// focus; the statuses show as stored (anything else as "Ambos" and "N") and are saved
// back; "Determinado por estatus" offers the member conditions and empties the status
// when unticked.
TEST_P(LinePage3Test, LiquidationStatusesAndConditionThroughTheScreen) {
    makeLinesSaveable();
    auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
    ASSERT_NE(s, nullptr);
    // 'X' shows as "A" and 'Q' as "N", while the valid 'S' of cestadoren comes through unchanged.
    EXPECT_EQ(s->form().value(QStringLiteral("cestadoact")), Value("A"));   // stored "X"
    EXPECT_EQ(s->form().value(QStringLiteral("cestadoren")), Value("S"));
    EXPECT_EQ(s->form().value(QStringLiteral("cestadoliq")), Value("N"));   // stored "Q"
    press(s->grp(), MaintenanceGroup::Modify);
    clickTab(s->pages(), QStringLiteral("Liquidaciones y Cuentas Contables"));
    // Focus may move only once the event loop has run, so pending events are handled before asking
    // who has it.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s->form().widget(QStringLiteral("chkcpermliqui")));

    auto* permission = s->form().get<checkboxqx>(QStringLiteral("chkcpermliqui"));
    ASSERT_NE(permission, nullptr);
    // The space key ticks the box as a user would. A value set by code would not run this rule.
    QTest::keyClick(permission, Qt::Key_Space);
    EXPECT_EQ(s->form().value(QStringLiteral("clineliqui")).toString().trimmed(), QStringLiteral("0000000020"));
    QWidget* increase = s->form().widget(QStringLiteral("txtnincreliqu"));
    ASSERT_TRUE(increase && increase->isEnabled());
    // The same bound as in the leave checks, now with real focus: after the message the cursor has
    // to be back in the box, and 2.5 is then accepted silently.
    type(increase, QStringLiteral("100.01"));
    EXPECT_EQ(dialogs.texts(), QStringList{"Valor no puede ser mayor a cien"});
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), increase);
    dialogs.clear();
    type(increase, QStringLiteral("2.5"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

    auto* byStatus = s->form().get<checkboxqx>(QStringLiteral("chkcmanstatus"));
    auto* status = s->form().get<cmbingrsql>(QStringLiteral("cbocstatusaso"));
    ASSERT_TRUE(byStatus && status);
    EXPECT_TRUE(status->isHidden());
    // The box gets the focus first, so that the check below proves the tick itself moved it on to
    // the status list.
    byStatus->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(byStatus, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_FALSE(status->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), status);
    ASSERT_EQ(status->count(), 2);
    EXPECT_EQ(status->itemText(1), QStringLiteral("Pensionado"));
    // Two presses end on the second and last entry, "Pensionado", which is read back as "02" after
    // the save.
    QTest::keyClick(status, Qt::Key_Down);
    QTest::keyClick(status, Qt::Key_Down);
    saveScreenshot(s, QStringLiteral("crfplineas_page3"));
    press(s->grp(), MaintenanceGroup::Save);
    // Back in browse means that the save went through. If it did not, the dialog texts say why.
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("cpermliqui"), Value("S"));
    EXPECT_EQ(stored("clineliqui").toString().trimmed().toStdString(), "0000000020");
    EXPECT_EQ(stored("nincreliqu").toDecimal(), Decimal::parse(QStringLiteral("2.5")).value());
    EXPECT_EQ(stored("cmanstatus"), Value("S"));
    EXPECT_EQ(stored("cstatusaso").toString().trimmed().toStdString(), "02");
    // Nobody touched these two statuses, yet the save replaces the stored 'X' and 'Q' by the
    // values shown in their place.
    EXPECT_EQ(stored("cestadoact"), Value("A"));
    EXPECT_EQ(stored("cestadoliq"), Value("N"));

    // Second round on the line just saved: unticking hides the list, and the save must then clear
    // the "02" stored a moment ago.
    press(s->grp(), MaintenanceGroup::Modify);
    byStatus->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(byStatus, Qt::Key_Space);
    EXPECT_TRUE(status->isHidden());
    press(s->grp(), MaintenanceGroup::Save);
    EXPECT_EQ(stored("cstatusaso").toString(), QString());
    EXPECT_EQ(stored("caplidifer"), Value("N"));
}

VELNOR_DB_TEST_SUITE(LinePage3Test);

}  // namespace
