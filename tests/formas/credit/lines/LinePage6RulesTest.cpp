// Page 6 of the credit-line screen as event scripts on the view-model: availability,
// payment capacity, the boxes that open a value, the rate by availability, the payment
// day asked from the user, the checks on leaving its boxes and who sees which control.
// The rules that read the database (availability per product, the line's loans) run on
// both engines.
#include "LineRuleScript.h"
#include "TestDb.h"

#include "formas/credit/lines/LineChecks.h"
#include "formas/credit/lines/LineNewModify.h"
#include "formas/credit/lines/LinePage6.h"

#include <gtest/gtest.h>

namespace {

using namespace linetest;
using Icon = Dialogs::Icon;

const Value kOn = qint64(1);
const Value kOff = qint64(0);
// Decimal zero, for amounts and percentages. The number of cancelled instalments is a whole
// number, so its case compares with qint64(0) instead.
const Value kZero = Decimal();

// Each expected state of a list of them.
::testing::AssertionResult hasAll(const LineRuleScript& s, const std::vector<FieldState>& states) {
    // Stops at the first field that differs and hands back that result with its own explanation.
    // An empty list of states succeeds.
    for (const FieldState& f : states)
        if (auto r = s.has({f}); !r) return r;
    return ::testing::AssertionSuccess();
}

// The page-1 options that allow a payment day asked from the user.
void allowPaymentDay(LineRuleScript& s) {
    // Interest at maturity ticked and payment form V satisfy the options that the loop below does
    // not handle: it only clears those refused when they are 1. Tests that want a refusal call
    // this first and then spoil single options.
    s.view.setQuietly(QStringLiteral("cintevenci"), kOn);
    s.view.setQuietly(QStringLiteral("cformapago"), QStringLiteral("V"));
    for (const auto& c : line::paymentDayConditions())
        if (c.refused == kOn) s.view.setQuietly(c.field, kOff);
}

// Action -> value, lock and visibility of the fields, and the messages shown.
TEST(LinePage6RulesTest, EventScripts) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Value>> start;
        std::vector<RuleStep> steps;
        std::vector<FieldState> expect;
        QStringList messages;
        // Null means that the steps must not ask for the focus at all, not that the focus is left
        // unchecked.
        const char* focus = nullptr;
    };
    // Start values differ from the expected ones where a rule has to reset something: capacity
    // figures 40 and 500 both fall to 0 on unticking, and a minimum of 7 is put back to 0 on
    // ticking. The quota product is the exception, locked with its 0003 kept. In the last case the
    // program sets the same boxes a user would, and the multiple stays 3 and open.
    const std::vector<Case> cases = {
        {"unticking global availability opens the partial guarantee and closes seniority",
         {{"cdiscreglo", kOn}, {"cantiasoci", kOn}, {"cdispfiado", kOn}},
         {untick("cdiscreglo")},
         {{"cantiasoci", kOff, true}, {"cdispfiado", kOff, false}},
         {}},
        {"unticking the payment capacity empties and closes its two figures",
         {{"ccapacpago", kOn}, {"nporccapag", Decimal(40)}, {"ncapacmini", Decimal(500)}},
         {untick("ccapacpago")},
         {{"nporccapag", kZero, true}, {"ncapacmini", kZero, true}},
         {}},
        {"ticking it again opens both, the minimum at 0, the focus on the percentage",
         {{"ccapacpago", kOff}, {"nporccapag", kZero}, {"ncapacmini", Decimal(7)}},
         {tick("ccapacpago")},
         {{"nporccapag", kZero, false}, {"ncapacmini", kZero, false}},
         {},
         "nporccapag"},
        {"the debtor's multiple opens with its box", {}, {tick("cnvecescap")}, {{"nvecescapa", {}, false}}, {}, "nvecescapa"},
        {"and closes at 0 without it", {{"nvecescapa", Decimal(3)}}, {untick("cnvecescap")}, {{"nvecescapa", kZero, true}}, {}},
        {"the guarantor's multiple", {{"nvecescapf", Decimal(2)}}, {untick("cnvecescaf")}, {{"nvecescapf", kZero, true}}, {}},
        {"the cancelled instalments", {{"nvalcancuo", qint64(4)}}, {untick("cvalcancuo")}, {{"nvalcancuo", qint64(0), true}}, {}},
        {"the guarantor capacity", {}, {tick("ccapacfiad")}, {{"ncappagfia", {}, false}}, {}, "ncappagfia"},
        {"the quota product closes and keeps its choice",
         {{"cajustacuo", kOn}, {"ccoddeducc", QStringLiteral("0003")}},
         {untick("cajustacuo")},
         {{"ccoddeducc", QStringLiteral("0003"), true}},
         {}},
        {"rate by availability clears the rate by product",
         {{"ctasasegpr", kOn}},
         {tick("ctasavaria")},
         {{"ctasasegpr", kOff}, {"ctasavaria", kOn}},
         {line::kRateByProductCleared}},
        {"without the rate by product nothing is said", {{"ctasasegpr", kOff}}, {tick("ctasavaria")}, {{"ctasavaria", kOn}}, {}},
        {"the online options change nothing else",
         {{"comimoragl", kOn}, {"ccalcuotgl", kOn}, {"cdiscreglo", kOn}},
         {untick("comimoragl"), untick("ccalcuotgl")},
         {{"cdiscreglo", kOn, false}, {"cdispfiado", {}, false}},
         {}},
        {"the program's sets run none of the page's rules",
         {{"ctasasegpr", kOn}, {"nvecescapa", Decimal(3)}},
         {program("ctasavaria", kOn), program("cnvecescap", kOff), program("cdiscreglo", kOff)},
         {{"ctasasegpr", kOn}, {"nvecescapa", Decimal(3), false}, {"cantiasoci", {}, false}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own script, because messages and focus requests pile up in it as well
        // as values and locks.
        LineRuleScript s;
        for (const auto& [f, v] : c.start) s.view.setQuietly(QString::fromLatin1(f), v);
        for (const RuleStep& step : c.steps) s.run({step});
        EXPECT_TRUE(hasAll(s, c.expect));
        // The whole list is compared, so an empty one demands silence and an additional message
        // fails the case.
        EXPECT_EQ(s.dialogs.texts(), c.messages);
        // Without a focus in the case the expected request is an empty name, so a rule that moves
        // the focus unasked is caught too.
        EXPECT_EQ(s.view.takeFocusRequest(), c.focus ? QString::fromLatin1(c.focus) : QString());
    }
}

// Each page-1 option that does not allow a payment day refuses the tick with its own
// message (the first that fails); the box stays ticked with the focus; when all allow it
// the ten options are locked.
TEST(LinePage6RulesTest, PaymentDayTickNeedsTheTenGeneralOptions) {
    const auto& conditions = line::paymentDayConditions();
    // Pins the size of the table, since the loops below simply follow whatever it holds. Adding or
    // removing a condition must be a conscious change here as well.
    ASSERT_EQ(conditions.size(), 10u);
    for (size_t i = 0; i < conditions.size(); ++i) {
        SCOPED_TRACE(conditions[i].field.toStdString());
        LineRuleScript s;
        // Starts from options that all allow the payment day, so the conditions before number i
        // pass. With i = 3, conditions 0 to 2 allow it, 3 to 9 refuse, and the message must be
        // that of condition 3.
        allowPaymentDay(s);
        // This one refuses, and every later one too: only the first is said.
        for (size_t j = i; j < conditions.size(); ++j) s.view.setQuietly(conditions[j].field, conditions[j].refused);
        s.run({tick("cfechaflex")});
        EXPECT_EQ(s.dialogs.texts(), QStringList{conditions[i].message});
        // ASSERT, because the next line reads the first message and there must be one to read.
        ASSERT_EQ(s.dialogs.count(), 1);
        EXPECT_EQ(s.dialogs.shown()[0].message.icon, Icon::Information);
        EXPECT_TRUE(s.has({{"cfechaflex", kOn}}));
        EXPECT_EQ(s.view.takeFocusRequest(), QStringLiteral("cfechaflex"));
        // A refusal leaves the box ticked but must not lock the general options: the user has to
        // be able to correct them.
        for (const auto& c : conditions) EXPECT_FALSE(s.view.locked(c.field)) << c.field.toStdString();
    }
    LineRuleScript s;
    allowPaymentDay(s);
    s.run({tick("cfechaflex")});
    EXPECT_TRUE(s.dialogs.texts().isEmpty());
    // The counterpart of the loop above: once the tick is accepted, the options it depends on can
    // no longer be changed under it.
    for (const auto& c : conditions) EXPECT_TRUE(s.view.locked(c.field)) << c.field.toStdString();

    // "Proyección" with interest at maturity ticked: the second rule speaks.
    LineRuleScript projection;
    allowPaymentDay(projection);
    // Must come after allowPaymentDay, which would set the payment form back to V. Interest at
    // maturity stays ticked, so the first condition passes and the one on the payment form is
    // reached.
    projection.view.setQuietly(QStringLiteral("cformapago"), QStringLiteral("P"));
    projection.run({tick("cfechaflex")});
    EXPECT_EQ(projection.dialogs.texts(),
              QStringList{"Parámetros Generales: La opción de: Aplicar deducciones por : proyección NO debe estar marcada"});
}

// Leaving a box: value -> message, icon, title, the focus kept; or corrected silently.
TEST(LinePage6RulesTest, LeaveChecks) {
    struct Case {
        const char* field;
        std::vector<std::pair<const char*, Value>> others;
        Value typed;
        const char* message;   // null: accepted
        Icon icon;
        // Tells the two silent endings apart: with a value here the check replaces what was typed
        // and reports Reset, without one it keeps the value and reports Accept.
        std::optional<Value> correctedTo;
    };
    // Title of the messages with the exclamation icon; those with the information icon carry the
    // title of the line maintenance.
    const char* kSystem = "Mensaje del Sistema";
    // The limits to keep: a minimum of 5000 passes while the maximum is 0, which counts as not
    // set, but is refused against 4000. A maximum equal to the minimum passes. For nporceccss 100
    // passes and 150 is refused with a message, while nporcfiado turns 150 into 0 without a word.
    // A multiple of -1 is refused only while its box is ticked.
    const Case cases[] = {
        {"nmontomini", {}, Decimal(-1), "Valor no puede ser menor a cero", Icon::Exclamation},
        {"nmontomini", {{"nmontomaxi", kZero}}, Decimal(5000), nullptr, Icon::None},   // no maximum yet
        {"nmontomini", {{"nmontomaxi", Decimal(4000)}}, Decimal(5000), "Monto debe ser menor al monto máximo",
         Icon::Exclamation},
        {"nmontomaxi", {}, kZero, "Valor no puede ser menor o igual a cero", Icon::Exclamation},
        {"nmontomaxi", {{"nmontomini", Decimal(5000)}}, Decimal(4000), "Monto debe ser mayor al monto mínimo",
         Icon::Exclamation},
        {"nmontomaxi", {{"nmontomini", Decimal(5000)}}, Decimal(5000), nullptr, Icon::None},   // equal is fine
        {"nporccapag", {}, Decimal(-1), "Valor no puede ser menor ", Icon::Exclamation},
        {"ncapacmini", {}, Decimal(-1), "El monto mínimo no puede ser menor a cero.", Icon::Information},
        {"ncappagfia", {}, Decimal(-1), "Valor no puede ser menor a cero", Icon::Exclamation},
        {"ntiempofia", {}, Decimal(-1), "Valor no puede ser menor a cero", Icon::Exclamation},
        {"nvecescapa", {{"cnvecescap", kOn}}, Decimal(-1), "Valor no puede ser menor a 0 ", Icon::Exclamation},
        {"nvecescapa", {{"cnvecescap", kOff}}, Decimal(-1), nullptr, Icon::None},
        {"nvecescapf", {{"cnvecescaf", kOn}}, Decimal(-2), "Valor no puede ser menor a 0 ", Icon::Exclamation},
        {"nvalcancuo", {{"cvalcancuo", kOn}}, qint64(-1), "Valor no puede ser menor a 0 ", Icon::Exclamation},
        {"nporceccss", {}, Decimal(-1), "Valor no puede ser menor a cero", Icon::Exclamation},
        {"nporceccss", {}, Decimal(150), "Valor no puede ser mayor a cien", Icon::Exclamation},
        {"nporceccss", {}, Decimal(100), nullptr, Icon::None},
        {"ncuotamini", {}, Decimal(-1), "El monto mínimo de la cuota no puede ser menor a cero", Icon::Information},
        {"ncuotamaxi", {}, Decimal(-5), nullptr, Icon::None, kZero},
        {"ncuotamaxi", {}, Decimal(5), nullptr, Icon::None},
        {"nporcfiado", {}, Decimal(150), nullptr, Icon::None, kZero},
        {"nporcfiado", {}, Decimal(-1), nullptr, Icon::None, kZero},
        {"nporcfiado", {}, Decimal(100), nullptr, Icon::None},
        {"nporcsalar", {}, Decimal(101), nullptr, Icon::None, kZero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed.toString().toStdString());
        LineRuleScript s;
        for (const auto& [f, v] : c.others) s.view.setQuietly(QString::fromLatin1(f), v);
        // The typed value is already in the view when the leave step runs, and the fields it is
        // compared with were set just before, so the check sees the page as the user left it.
        s.view.setQuietly(QString::fromLatin1(c.field), c.typed);
        const line::LeaveOutcome out = s.run({leave(c.field)});
        if (!c.message) {
            EXPECT_TRUE(s.dialogs.texts().isEmpty()) << s.dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(out, c.correctedTo ? line::LeaveOutcome::Reset : line::LeaveOutcome::Accept);
            // Corrected: nporcfiado typed as 150 must now read 0. Accepted: the value must be
            // exactly the one typed.
            EXPECT_EQ(s.view.value(QString::fromLatin1(c.field)), c.correctedTo.value_or(c.typed));
            // An accepted or corrected value shows no message, so the checks on the first message
            // below do not apply to it.
            continue;
        }
        EXPECT_EQ(out, line::LeaveOutcome::KeepFocus);
        ASSERT_EQ(s.dialogs.count(), 1);
        EXPECT_EQ(s.dialogs.shown()[0].message.text, QString::fromUtf8(c.message));
        EXPECT_EQ(s.dialogs.shown()[0].message.icon, c.icon);
        // The title follows from the icon, so the table of cases does not carry it.
        EXPECT_EQ(s.dialogs.shown()[0].message.title,
                  c.icon == Icon::Information ? QStringLiteral("Mantenimiento de líneas") : QString::fromLatin1(kSystem));
    }
}

// Who sees which control of the page: installations (and the database's switches) against
// the controls shown.
TEST(LinePage6RulesTest, ClientVisibility) {
    // Only the controls named here are checked. A control added to the page with its own
    // visibility rule has to be added to this list, or no case will notice it.
    const QStringList watched = {"ccalcuotgl", "cporcxanti", "cfijoxanti", "lblvarevud", "fravarevud", "comimoragl",
                                 "cutiliccss", "nporceccss", "cvalcancuo", "nvalcancuo", "ccappagfac", "cusagllidi",
                                 "cantiasoci", "cpercondis", "ccapacfiad", "nporcsalar", "ncuotamaxi", "lblsoloaplica",
                                 "cmantecuot", "cfechaflex", "frafechaflex"};
    const QStringList everyone = {"ncuotamaxi", "lblsoloaplica", "cmantecuot"};
    struct Case {
        const char* client;
        LineProbes probes;
        const char* line;
        bool paymentDay;
        QStringList shown;   // besides `everyone` unless `without0246`
        bool hidesMaximum = false;
    };
    // Each of these probes turns on a single switch, so a control that appears can be traced to
    // that switch.
    LineProbes online;
    online.comimoragl = true;
    LineProbes freeze;
    freeze.cpercondisActive = true;
    LineProbes guarantor;
    guarantor.ccapacfiad = true;
    const Case cases[] = {
        {"0001", {}, "0000000001", false, {}},
        {"0001", {}, "0000000001", true, {"cfechaflex", "frafechaflex"}},
        {"0001", online, "0000000001", false, {"lblvarevud", "fravarevud", "comimoragl"}},
        {"0094", {}, "0000000001", false, {"ccalcuotgl", "cporcxanti", "cfijoxanti", "lblvarevud", "fravarevud"}},
        {"0008", {}, "0000000001", false, {"cutiliccss", "nporceccss", "cvalcancuo", "nvalcancuo"}},
        {"0309", {}, "0000000001", false, {"ccappagfac"}},
        {"0035", {}, "0000000001", false, {"cusagllidi"}},
        {"0286", {}, "0000000001", false, {"cantiasoci"}},
        {"0040", {}, "0000000001", false, {}},
        {"0040", freeze, "0000000001", false, {"cpercondis"}},
        {"0143", guarantor, "0000000001", false, {"ccapacfiad"}},
        {"0143", {}, "0000000001", false, {}},
        {"0001", guarantor, "0000000001", false, {}},
        {"0272", {}, "0000000016", false, {"nporcsalar"}},
        {"0272", {}, "0000000015", false, {}},
        {"0001", {}, "0000000016", false, {}},
        {"0246", {}, "0000000001", false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.line);
        LineRuleScript s(Installation::fixed(QString::fromLatin1(c.client)), c.probes);
        // The line code must be in the view before the page is shown, because for 0272 the outcome
        // depends on it.
        s.view.setQuietly(QStringLiteral("ccodigolin"), QString::fromLatin1(c.line));
        line::showPage6(s.view, {s.view, s.env, c.paymentDay});
        QStringList expected = c.shown;
        if (!c.hidesMaximum) expected += everyone;
        // Works in both directions: a listed control must be shown, and a watched one that is not
        // listed must be hidden.
        for (const QString& w : watched) EXPECT_EQ(s.view.shown(w), expected.contains(w)) << w.toStdString();
    }
}

class LinePage6DbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli) VALUES ('0000000015', 'L')")));
    }
    // A script that reads the test database. The view holds the code of the line inserted in
    // SetUp, so rows added under that code count as this line's own. The script only borrows the
    // connection.
    std::unique_ptr<LineRuleScript> script() {
        auto s = std::make_unique<LineRuleScript>();
        s->env.db = &conn();
        s->view.setQuietly(QStringLiteral("ccodigolin"), QStringLiteral("0000000015"));
        return s;
    }
};

// Global availability against the availability per product of the line.
TEST_P(LinePage6DbTest, GlobalAvailabilityAgainstAvailabilityPerProduct) {
    {
        SCOPED_TRACE("no product rows: stays global, the partial guarantee locked and clear");
        auto s = script();
        // Ticked beforehand, so that the expected 0 proves that the rule cleared it.
        s->view.setQuietly(QStringLiteral("cdispfiado"), kOn);
        s->run({tick("cdiscreglo")});
        EXPECT_TRUE(s->has({{"cdiscreglo", kOn}, {"cdispfiado", kOff, true}, {"cantiasoci", {}, false}}));
        EXPECT_TRUE(s->dialogs.texts().isEmpty());
    }
    // The order of the blocks matters: the one above needs the table without a row for this line,
    // the next one needs this row.
    ASSERT_TRUE(conn().exec(
        QStringLiteral("INSERT INTO crdispxlin (ccodigolin, cproductos, npordispon) VALUES ('0000000015', '0001', 50)")));
    {
        SCOPED_TRACE("product rows: refused with the two-line CONTROL message");
        auto s = script();
        s->run({tick("cdiscreglo")});
        // The refused tick leaves the page as unticking does: availability back to 0, the partial
        // guarantee open, seniority cleared and locked.
        EXPECT_TRUE(s->has({{"cdiscreglo", kOff}, {"cdispfiado", kOff, false}, {"cantiasoci", kOff, true}}));
        ASSERT_EQ(s->dialogs.count(), 1);
        EXPECT_EQ(s->dialogs.shown()[0].message.text,
                  QStringLiteral("Esta línea está parametrizada para Disponibilidad por Línea.\n"
                                 "Debe desparametrizarla para poder marcar este parámetro."));
        EXPECT_EQ(s->dialogs.shown()[0].message.title, QStringLiteral("CONTROL"));
        EXPECT_EQ(s->dialogs.shown()[0].message.icon, Icon::Information);
    }
    // With the table renamed the query fails with a real server error, on either engine, and the
    // line's row stays in place for the rename back.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE crdispxlin RENAME TO zz_crdispxlin")));
    {
        SCOPED_TRACE("a failed read: not left global, the server's message shown");
        auto s = script();
        s->run({tick("cdiscreglo")});
        // A failed read is treated like existing product rows: without an answer the line must not
        // become global.
        EXPECT_TRUE(s->has({{"cdiscreglo", kOff}, {"cdispfiado", kOff, false}}));
        ASSERT_EQ(s->dialogs.count(), 1);
        EXPECT_EQ(s->dialogs.shown()[0].message.icon, Icon::Stop);
        // Only checked for being present, since the wording comes from the server and differs
        // between engines.
        EXPECT_FALSE(s->dialogs.shown()[0].message.text.isEmpty());
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE zz_crdispxlin RENAME TO crdispxlin")));
}

// Unticking the payment day: refused (ticked again, the focus kept) while the line has
// requests or loans or they cannot be read; otherwise the ten options open again as the
// mode opens them.
TEST_P(LinePage6DbTest, PaymentDayUntickNeedsALineWithoutCredits) {
    // Ticks the payment day through the rules first, so that the ten options are really locked
    // when the untick is judged. The mode is set before that, because it decides which options
    // open again.
    auto untickAfterTick = [&](line::LineMode mode) {
        auto s = script();
        s->env.mode = mode;
        allowPaymentDay(*s);
        s->run({tick("cfechaflex")});
        s->dialogs.clear();
        // Called for its effect: taking the request removes it, so a later focus request can only
        // come from the untick. The messages are cleared for the same reason.
        s->view.takeFocusRequest();
        s->run({untick("cfechaflex")});
        return s;
    };
    {
        SCOPED_TRACE("no credits, modify");
        auto s = untickAfterTick(line::LineMode::Modify);
        EXPECT_TRUE(s->dialogs.texts().isEmpty());
        // Opening again does not mean opening everything: the options go back to what the mode
        // allows, so a blanket unlock would fail on the last two fields.
        EXPECT_TRUE(s->has({{"cfechaflex", kOff}, {"cformapago", {}, false}, {"cbloqinter", {}, false},
                            {"ccanceinte", {}, false}, {"cintfecini", {}, false},
                            // modify keeps interest at maturity locked, and the days up to the
                            // cut-off follow the first instalment in advance
                            {"cintevenci", {}, true}, {"cintecuota", {}, true}}));
    }
    {
        SCOPED_TRACE("no credits, new line");
        auto s = untickAfterTick(line::LineMode::New);
        // The contrast with modify: interest at maturity was locked there and is open for a new
        // line.
        EXPECT_TRUE(s->has({{"cintevenci", {}, false}, {"cusafeform", {}, false}}));
    }
    // One request on the line is enough to refuse the untick; it stays in the table for the blocks
    // that follow.
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crsolicred (cnumsolici, ccodigolin) VALUES ('S1', '0000000015')")));
    {
        SCOPED_TRACE("a request");
        auto s = untickAfterTick(line::LineMode::Modify);
        EXPECT_EQ(s->dialogs.texts(), QStringList{line::kInUse});
        // The refusal must undo the untick completely: the box is ticked again and the options are
        // still locked, so the two cannot disagree.
        EXPECT_TRUE(s->has({{"cfechaflex", kOn}, {"cformapago", {}, true}, {"ccanceinte", {}, true}}));
        EXPECT_EQ(s->view.takeFocusRequest(), QStringLiteral("cfechaflex"));
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE crsolicred RENAME TO zz_crsolicred")));
    {
        SCOPED_TRACE("the requests cannot be read");
        auto s = untickAfterTick(line::LineMode::Modify);
        ASSERT_EQ(s->dialogs.count(), 1);
        EXPECT_EQ(s->dialogs.shown()[0].message.icon, Icon::Stop);
        // An unreadable table counts as a line in use. The outcome is the same as with a request,
        // but the message has the stop icon instead of the in-use text.
        EXPECT_TRUE(s->has({{"cfechaflex", kOn}, {"cformapago", {}, true}}));
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE zz_crsolicred RENAME TO crsolicred")));
}

// Supplies the parameter for the TEST_P cases above; without an instantiation GoogleTest has
// nothing to run them with.
VELNOR_DB_TEST_SUITE(LinePage6DbTest);

}  // namespace
