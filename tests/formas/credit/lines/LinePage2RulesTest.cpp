// The rules of the credit-line page "Parámetros Varios" on a bare view: the checks on
// leaving its boxes as one table, the dependencies between its controls as event scripts,
// the thresholds following their bases, the early-payment penalty and commission blocks,
// and which installation sees which control.
#include "LineRuleScript.h"

#include "formas/credit/lines/LinePage2.h"

#include <gtest/gtest.h>

namespace {

using namespace linetest;
using line::LeaveOutcome;
using line::LineMode;
using line::various::Threshold;
using Icon = Dialogs::Icon;

// Messages and captions carry accents such as "días" and "créditos", so they are decoded as UTF-8.
// Field names are plain ASCII and go through fromLatin1 instead.
QString q(const char* s) { return QString::fromUtf8(s); }

// --- leaving a box ------------------------------------------------------------------

struct LeaveCase {
    // Shown by SCOPED_TRACE beside a failure, which is how a failing row of the table is found.
    const char* name;
    std::vector<std::pair<const char*, Value>> start;
    // The one box that is typed into and then left. Its neighbours get their values through start,
    // because several checks compare two boxes.
    const char* box;
    std::optional<Value> typedValue;   // none: the box is left as it stood
    // Compared character for character with the dialog's text, so odd spacing in a row, as in
    // "menor  a cero" for the grace days, is part of what is expected.
    const char* message;               // empty: accepted
    Icon icon;
    const char* title;
    // KeepFocus rows expect the refused value to stay in the box, while Reset rows expect the box
    // to hold 0 afterwards. Only the Reset rows therefore fill in the field below.
    LeaveOutcome outcome;
    std::optional<Value> after;        // the box's value after the leave, when it changes
};

// The title most of the refusals share. Titles are compared exactly: the guarantors row expects a
// small "sistema" and the seniority row plain "Mensaje", so neither can use this constant.
const char* const kSys = "Mensaje del Sistema";

// Each row prepares a new view, types into one box if asked, leaves it through screenRules(), and
// then compares the outcome, the dialog and the value left in the box.
TEST(LinePage2RulesTest, LeavingABoxChecksItsValue) {
    // A limit of 0 does not mean the same everywhere. With nplamaxfin at 0 a minimum term of 900
    // is accepted, so 0 sets no upper limit there; with nmontomaxi at 0 a withdrawal of 0.01 is
    // refused, so 0 is a real ceiling. The cancellation thresholds depend on their basis: by
    // balance (S) 100.01 is refused, by term (P) exactly 100 still passes, and under F the number
    // is days, so 365 is accepted.
    const std::vector<LeaveCase> cases = {
        {"maximum term 0", {}, "nplamaxfin", Value(0), "Valor no puede ser menor o igual a cero", Icon::Exclamation, kSys,
         LeaveOutcome::KeepFocus, {}},
        {"maximum term below the minimum", {{"nplaminfin", 60}}, "nplamaxfin", Value(30),
         "Valor no puede ser menor al plazo en días mínimo aceptado", Icon::Exclamation, kSys, LeaveOutcome::KeepFocus, {}},
        {"maximum term equal to the minimum", {{"nplaminfin", 60}}, "nplamaxfin", Value(60), "", Icon::None, "",
         LeaveOutcome::Accept, {}},
        {"negative minimum term", {}, "nplaminfin", Value(-1), "Valor no puede ser menor a cero", Icon::Exclamation, kSys,
         LeaveOutcome::KeepFocus, {}},
        {"any minimum while the maximum is 0", {{"nplamaxfin", 0}}, "nplaminfin", Value(900), "", Icon::None, "",
         LeaveOutcome::Accept, {}},
        {"minimum above the maximum", {{"nplamaxfin", 360}}, "nplaminfin", Value(361),
         "Valor no puede ser mayor al plazo en días máximo aceptado", Icon::Exclamation, kSys, LeaveOutcome::KeepFocus, {}},
        {"withdrawal above a maximum loan of 0", {{"nmontomaxi", Decimal()}}, "nretiroefe", Value(Decimal::parse(u"0.01").value()),
         "Valor no puede ser mayor al monto máximo a prestar", Icon::Exclamation, kSys, LeaveOutcome::KeepFocus, {}},
        {"withdrawal up to the maximum loan", {{"nmontomaxi", Decimal(5000)}}, "nretiroefe", Value(Decimal(5000)), "",
         Icon::None, "", LeaveOutcome::Accept, {}},
        {"negative withdrawal", {}, "nretiroefe", Value(-5), "Valor no puede ser menor a cero", Icon::Exclamation, kSys,
         LeaveOutcome::KeepFocus, {}},
        {"no credits per person", {}, "nnumcreaut", Value(0), "Valor no puede ser menor o igual a cero", Icon::Exclamation,
         kSys, LeaveOutcome::KeepFocus, {}},
        {"no requests per person", {}, "nnumsolaut", Value(0), "Valor no puede ser menor o igual a cero", Icon::Exclamation,
         kSys, LeaveOutcome::KeepFocus, {}},
        {"validity 0, left untouched", {{"nvigensoli", 0}}, "nvigensoli", {}, "El Valor mínimo permitido es 1",
         Icon::Exclamation, kSys, LeaveOutcome::KeepFocus, {}},
        {"request number 0", {}, "nconsecsol", Value(0), "", Icon::None, "", LeaveOutcome::Accept, {}},
        {"negative operation number", {}, "nconsecope", Value(-1), "Valor no puede ser menor a cero", Icon::Exclamation,
         kSys, LeaveOutcome::KeepFocus, {}},
        {"negative annulment window", {}, "nanucrnorm", Value(-2), "Valor no puede ser menor a cero", Icon::Exclamation,
         kSys, LeaveOutcome::KeepFocus, {}},
        {"negative re-affiliation months", {}, "nmesesrein", Value(-1), "Valor no puede ser menor a cero",
         Icon::Exclamation, kSys, LeaveOutcome::KeepFocus, {}},
        {"refinancing threshold above 100 by balance", {{"cbasecance", "S"}}, "naplicance",
         Value(Decimal::parse(u"100.01").value()), "Valor no puede ser mayor a cien", Icon::Exclamation, kSys,
         LeaveOutcome::KeepFocus, {}},
        {"refinancing days under a fixed term", {{"cbasecance", "F"}}, "naplicance", Value(365), "", Icon::None, "",
         LeaveOutcome::Accept, {}},
        {"new-credit threshold 100 by term", {{"cbascancre", "P"}}, "naplcancre", Value(100), "", Icon::None, "",
         LeaveOutcome::Accept, {}},
        {"negative new-credit days", {{"cbascancre", "F"}}, "naplcancre", Value(-1), "Valor no puede ser menor a cero",
         Icon::Exclamation, kSys, LeaveOutcome::KeepFocus, {}},
        {"negative grace days become 0", {}, "ndiaperdon", Value(-3), "Valor no puede ser menor  a cero", Icon::Exclamation,
         kSys, LeaveOutcome::Reset, Value(0)},
        {"invoice days 0 stay 0", {}, "ndiasenfac", Value(0), "Valor no puede ser menor o igual a cero", Icon::Exclamation,
         kSys, LeaveOutcome::Reset, Value(0)},
        {"negative invoice rate becomes 0", {}, "nporcenfac", Value(-1), "Valor no puede ser menor o igual a cero",
         Icon::Exclamation, kSys, LeaveOutcome::Reset, Value(0)},
        {"contract increase 0", {}, "nporaumcnt", Value(0), "Valor no puede ser menor o igual a 0.00", Icon::Exclamation,
         kSys, LeaveOutcome::Reset, Value(0)},
        {"contract increase above 100 becomes 0", {}, "nporaumcnt", Value(Decimal::parse(u"100.50").value()),
         "Valor no puede ser mayor a 100.00", Icon::Exclamation, kSys, LeaveOutcome::Reset, Value(0)},
        {"contract increase 100", {}, "nporaumcnt", Value(100), "", Icon::None, "", LeaveOutcome::Accept, {}},
        {"maximum of guarantors below the minimum", {{"nfiadorlin", 2}}, "nfiadormax", Value(1),
         "La cantidad máxima de fiadores no puede ser menor a la mínima, por favor reintente", Icon::Information,
         "Mensaje del sistema", LeaveOutcome::KeepFocus, {}},
        {"negative seniority days", {}, "ndiasntins", Value(-1), "No se permiten valor negativos", Icon::Stop, "Mensaje",
         LeaveOutcome::KeepFocus, {}},
        {"revision days 0", {}, "nperdiarev", Value(0), "Valor no puede ser menor o igual a cero", Icon::Exclamation, kSys,
         LeaveOutcome::KeepFocus, {}},
        {"penalty 100 percent", {}, "nporcasti2", Value(100), "", Icon::None, "", LeaveOutcome::Accept, {}},
        {"penalty 100.01 percent", {}, "nporcasti2", Value(Decimal::parse(u"100.01").value()),
         "Valor no puede ser mayor a cien", Icon::Exclamation, kSys, LeaveOutcome::KeepFocus, {}},
        {"negative commission", {}, "nporccobro", Value(-1), "Valor no puede ser menor a cero", Icon::Exclamation, kSys,
         LeaveOutcome::KeepFocus, {}},
        {"penalty term 999 months", {}, "nplazocas2", Value(999), "", Icon::None, "", LeaveOutcome::Accept, {}},
        {"penalty term 1000 months", {}, "nplazocas2", Value(1000), "Valor no puede ser mayor a 999", Icon::Exclamation,
         kSys, LeaveOutcome::KeepFocus, {}},
        {"a box's text that is no number counts as 0", {}, "nvigensoli", Value("abc"), "El Valor mínimo permitido es 1",
         Icon::Exclamation, kSys, LeaveOutcome::KeepFocus, {}},
    };
    // The rows are independent of each other, so a row can be added, moved or removed without
    // changing what the others test.
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script per row keeps values and dialogs of one row out of the next. The checks are
        // expected to answer here even for boxes that the last test lists for other installations
        // only, such as nmesesrein (0462) and ndiasntins (0040).
        LineRuleScript s(Installation::fixed(QStringLiteral("0010")));
        // The start values must be in place before the typing, since a check may read them: the
        // typed 30 in nplamaxfin is refused only because nplaminfin already holds 60.
        for (const auto& [f, v] : c.start) s.view.setQuietly(QString::fromLatin1(f), v);
        const QString box = QString::fromLatin1(c.box);
        // A row with no typed value leaves the box as start set it. The validity row shows that a
        // stored 0 is refused on leaving even though the user entered nothing.
        if (c.typedValue) s.view.setByUser(box, *c.typedValue);
        // Read after the typing and before the leave, so it holds what the user entered. A refused
        // 30 must still be 30 afterwards; reading it any earlier would compare with the value from
        // before the typing.
        const Value before = s.view.value(box);
        EXPECT_EQ(line::screenRules().leave(s.view, box, s.env), c.outcome);
        // The first character decides: a row without a message must raise no dialog at all, and
        // its icon and title are not looked at. If a dialog does appear, its text is printed with
        // the failure.
        if (*c.message == 0) {
            EXPECT_TRUE(s.dialogs.empty()) << s.dialogs.texts().join(u'|').toStdString();
        } else {
            // An ASSERT because the next lines read the last dialog, which has to exist. When it
            // fails it ends the whole test, so the rows after it do not run. A count of exactly 1
            // also catches a check that speaks twice.
            ASSERT_EQ(s.dialogs.count(), 1);
            EXPECT_EQ(s.dialogs.last().text, q(c.message));
            EXPECT_EQ(s.dialogs.last().icon, c.icon);
            EXPECT_EQ(s.dialogs.last().title, q(c.title));
        }
        // For a Reset row this is the stated value: -3 grace days become 0 and a contract increase
        // of 100.50 becomes 0. For the other rows, accepted or refused, the box must hold what it
        // held just before the leave.
        EXPECT_EQ(s.view.value(box), c.after ? *c.after : before);
    }
}

// --- dependencies -------------------------------------------------------------------

struct ScriptCase {
    const char* name;
    std::vector<std::pair<const char*, Value>> start;
    // User events (tick, untick, typed, leave) and the program's own sets are different kinds of
    // step: the user's can clear dependants, while a program set stands for a row being shown and
    // leaves stored values alone.
    std::vector<RuleStep> steps;
    // After the field name come its value, whether it is closed, and whether it is shown. An empty
    // or omitted entry is not checked, so {"nconsecsol", {}, false} says only that the box is
    // open.
    std::vector<FieldState> expected;
};

// Runs each case on its own view and checks the end state. The defaults suit the dependencies
// every installation shares: 0001 sees none of the client controls, and Modify is a mode in which
// the user edits. Cases about a client's block or about browsing pass their own arguments.
void runScripts(const std::vector<ScriptCase>& cases, const Installation& in = Installation::fixed(QStringLiteral("0001")),
                LineMode mode = LineMode::Modify) {
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineRuleScript s(in, {}, mode);
        for (const auto& [f, v] : c.start) s.view.setQuietly(QString::fromLatin1(f), v);
        // The steps run one at a time on the same view, so the order in the table matters: a
        // number typed into nfiadormax affects its dependants once the leave step follows. The
        // outcome of a step is not kept; a refusal would show up as a dialog below.
        for (const RuleStep& step : c.steps) s.run({step});
        // Asked one field at a time, so that a failure is reported for each wrong field and the
        // remaining ones are still checked.
        for (const FieldState& e : c.expected) EXPECT_TRUE(s.has({e}));
        // None of these scripts expects a message, so a dialog means that a step was refused or a
        // rule spoke when it should not.
        EXPECT_TRUE(s.dialogs.empty()) << s.dialogs.texts().join(u'|').toStdString();
    }
}

// Closing a dependant does not always clear it, and the rows fix which case applies. Leaving
// nfiadormax at 0 turns ncanfianza from 4 to 0, but unticking cvalfianza closes the same box and
// keeps the 4. With no guarantors cvalfiacru stays ticked though closed, while its count goes to
// 0. Allowing guarantors again opens the tick boxes, yet ncanfianza stays closed until cvalfianza
// is ticked. The linked benefit code also keeps its value when closed.
TEST(LinePage2RulesTest, DependentControlsFollowTheirBoxes) {
    // In the view a tick box holds the integer 1 or 0; the S and N of the table column appear only
    // in the database, as the screen test's check of caplicast2 after saving shows.
    const Value on = qint64(1), off = qint64(0);
    runScripts({
        {"own request numbering", {{"cusarparam", on}}, {tick("cincresoli")},
         {{"cusarparam", off}, {"nconsecsol", {}, false}}},
        {"global request numbering", {{"cincresoli", on}}, {tick("cusarparam")},
         {{"cincresoli", off}, {"nconsecsol", {}, true}}},
        {"request number as operation number", {}, {tick("cusanumsol")}, {{"nconsecope", {}, true}}},
        {"own operation numbers again", {}, {tick("cusanumsol"), untick("cusanumsol")}, {{"nconsecope", {}, false}}},
        {"refinancing allowed", {{"crefunpend", on}}, {tick("cpermirefu")}, {{"crefunpend", off, false}}},
        {"refinancing refused", {{"cpermirefu", on}, {"crefunpend", on}}, {untick("cpermirefu")},
         {{"crefunpend", off, true}}},
        {"cash desks and the transit draft", {}, {tick("cautoricaj")}, {{"ctransagir", on}}},
        {"cash desks refused", {{"ctransagir", on}}, {untick("cautoricaj")}, {{"ctransagir", off}}},
        {"no guarantors",
         {{"nfiadormax", 3}, {"cvalfianza", on}, {"cinclsolic", on}, {"ccanatrfia", on}, {"cnorefufia", on},
          {"cvalfiacru", on}, {"ncanfianza", 4}, {"ncanfiacru", 2}},
         {typed("nfiadormax", Value(0)), leave("nfiadormax")},
         {{"cvalfianza", off, true}, {"cinclsolic", off, true}, {"ccanatrfia", off, true}, {"cnorefufia", off, true},
          {"ncanfianza", Value(0), true}, {"ncanfiacru", Value(0), true}, {"ctipfianza", {}, true},
          {"cvalfiacru", on, true}}},
        {"guarantors allowed", {}, {typed("nfiadormax", Value(0)), leave("nfiadormax"), typed("nfiadormax", Value(2)),
                                    leave("nfiadormax")},
         {{"cvalfianza", {}, false}, {"cvalfiacru", {}, false}, {"ccanatrfia", {}, false}, {"cnorefufia", {}, false},
          {"ncanfianza", {}, true}}},
        {"guarantees per guarantor not validated", {{"cvalfianza", on}, {"ncanfianza", 4}, {"cinclsolic", on}},
         {untick("cvalfianza")}, {{"ncanfianza", Value(4), true}, {"cinclsolic", on, true}, {"ctipfianza", {}, true}}},
        {"guarantees per guarantor validated", {}, {tick("cvalfianza")},
         {{"ncanfianza", {}, false}, {"cinclsolic", {}, false}, {"ctipfianza", {}, false}}},
        {"cross guarantees not validated", {{"cvalfiacru", on}, {"ncanfiacru", 3}}, {untick("cvalfiacru")},
         {{"ncanfiacru", Value(0), true}}},
        {"benefits linked", {}, {tick("cligabenef")}, {{"ccodbenlig", {}, false}}},
        {"benefits unlinked", {{"ccodbenlig", "0001"}}, {tick("cligabenef"), untick("cligabenef")},
         {{"ccodbenlig", Value("0001"), true}}},
        {"invoices delivered", {}, {tick("centregfac")},
         {{"ndiasenfac", {}, false}, {"nporcenfac", {}, false}, {"nplazenfac", {}, false}}},
        {"invoices not delivered", {{"centregfac", on}, {"ndiasenfac", 5}, {"nporcenfac", Decimal(12)}, {"nplazenfac", 24}},
         {untick("centregfac")},
         {{"ndiasenfac", Value(0), true}, {"nporcenfac", Value(0), true}, {"nplazenfac", Value(0), true}}},
        {"rate readjustment off", {{"ctasarevsi", on}, {"nperdiarev", 30}}, {untick("ctasarevsi")},
         {{"nperdiarev", Value(0), true}}},
        {"rate readjustment on", {}, {tick("ctasarevsi")}, {{"nperdiarev", {}, false}}},
        // The program's sets (a row shown) leave the dependants alone.
        {"a row shown", {{"ncanfiacru", 3}}, {program("cvalfiacru", off), program("centregfac", off)},
         {{"ncanfiacru", Value(3), false}}},
    });
}

// --- thresholds ---------------------------------------------------------------------

TEST(LinePage2RulesTest, ThresholdsShowWhatTheirBasisMeasures) {
    // One row per threshold and basis, with the caption, entry mask and tip that must go together.
    // A percentage takes "999.99" and days take "99999", so a caption and a mask that disagree
    // would let the user enter the wrong kind of number.
    struct Case {
        Threshold which;
        const char* basis;
        const char* caption;
        const char* mask;
        const char* tip;
    };
    // Used for all the refinancing rows, including those measured in days: for that threshold only
    // the caption and the mask follow the basis. The new-credit threshold changes its tip as well.
    const char* refinancingTip = "Porcentaje requerido de cancelación de los créditos actuales de este tipo para refundirlos.";
    const char* percentTip = "Porcentaje requerido de cancelación de los créditos actuales de este tipo para solicitar nuevos créditos.";
    const char* daysTip = "Cantidad días entre la fecha de formalización y la fecha de la solicitud de crédito, para permitir generar solicitudes";
    // The letter X stands for a basis the page does not know. It must read as days, so the
    // refinancing caption treats P and S as percentages and does not single out F.
    const std::vector<Case> cases = {
        {Threshold::Refinancing, "", "Porcentaje cancelación aceptable de créditos vigentes para realizar refundiciones", "999.99", refinancingTip},
        {Threshold::Refinancing, "P", "Porcentaje cancelación aceptable de créditos vigentes para autorizar nuevas refundiciones", "999.99", refinancingTip},
        {Threshold::Refinancing, "S", "Porcentaje cancelación aceptable de créditos vigentes para autorizar nuevas refundiciones", "999.99", refinancingTip},
        {Threshold::Refinancing, "F", "Plazo en días aceptado de créditos vigentes para otorgar nuevas refundiciones.", "99999", refinancingTip},
        {Threshold::Refinancing, "X", "Plazo en días aceptado de créditos vigentes para otorgar nuevas refundiciones.", "99999", refinancingTip},
        {Threshold::NewCredits, "", "Porcentaje cancelación aceptable de créditos vigentes para autorizar nuevos créditos", "999.99", percentTip},
        {Threshold::NewCredits, "S", "Porcentaje cancelación aceptable de créditos vigentes para autorizar nuevos créditos", "999.99", percentTip},
        {Threshold::NewCredits, "F", "Plazo en días aceptado de créditos vigentes para otorgar nuevos creditos.", "99999", daysTip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.which == Threshold::Refinancing ? "refinancing " : "new credits ") + c.basis);
        // Asked directly, without a view. That the result reaches the caption on the page is left
        // to the next test and to the screen test.
        const auto look = line::various::thresholdLook(c.which, QString::fromLatin1(c.basis));
        EXPECT_EQ(look.caption, q(c.caption));
        EXPECT_EQ(look.mask, q(c.mask));
        EXPECT_EQ(look.tip, q(c.tip));
    }
}

// Follows one number through changes of basis: 365 days are accepted under F, stay when P is
// chosen, are refused when the box is left again, and become 0 when the user goes back to F.
TEST(LinePage2RulesTest, AThresholdKeepsItsValueWhenItsBasisChangesUntilItIsLeftAgain) {
    LineRuleScript s;
    // The refinancing threshold of 80 is put in now for the later step that chooses F for both,
    // where it must come through unchanged.
    s.start({{"cbascancre", "F"}, {"cbasecance", "P"}, {"naplicance", 80}});
    EXPECT_EQ(s.run({typed("naplcancre", Value(365)), leave("naplcancre")}), LeaveOutcome::Accept);
    // Choosing a basis changes how the number is read but does not check it, so 365 now stands
    // under a percentage caption.
    s.run({choose("cbascancre", "P")});
    EXPECT_TRUE(s.has({{"naplcancre", Value(365)},
                       {"naplcancre_caption", q("Porcentaje cancelación aceptable de créditos vigentes para autorizar nuevos créditos")}}));
    // Has to come before the next leave, which does raise a message. It shows that the switch
    // itself was silent.
    EXPECT_TRUE(s.dialogs.empty());
    // Nothing is typed between the switch and this leave, so it is the 365 already in the box that
    // is refused.
    EXPECT_EQ(s.run({leave("naplcancre")}), LeaveOutcome::KeepFocus);
    // The dialogs have not been cleared since the test began, so comparing the whole list also
    // proves that this was the only message so far.
    EXPECT_EQ(s.dialogs.texts(), QStringList{q("Valor no puede ser mayor a cien")});
    // Days chosen for new credits start from 0; a fixed term for refinancing keeps its value.
    s.run({choose("cbascancre", "F"), choose("cbasecance", "F")});
    EXPECT_TRUE(s.has({{"naplcancre", Value(0)},
                       {"naplcancre_caption", q("Plazo en días aceptado de créditos vigentes para otorgar nuevos creditos.")},
                       {"naplicance", Value(80)},
                       {"naplicance_caption", q("Plazo en días aceptado de créditos vigentes para otorgar nuevas refundiciones.")}}));
    // A row shown switches the caption too, and keeps the stored threshold.
    s.run({program("naplcancre", Value(40)), program("cbascancre", "S")});
    // The value is set before its basis, so a rule that cleared the threshold on the program's
    // change of basis would lose the 40 and fail here.
    EXPECT_TRUE(s.has({{"naplcancre", Value(40)},
                       {"naplcancre_caption", q("Porcentaje cancelación aceptable de créditos vigentes para autorizar nuevos créditos")}}));
}

// --- penalty and commission ---------------------------------------------------------

TEST(LinePage2RulesTest, ThePenaltyBlockFollowsItsBoxWhereTheInstallationHasIt) {
    const Value on = qint64(1), off = qint64(0);
    // A filled block, so that clearing has something to act on: the 5 percent and 12 months must
    // go to 0, while the account and the two ticks must survive being hidden.
    const std::vector<std::pair<const char*, Value>> ticked = {
        {"caplicast2", on}, {"nporcasti2", Decimal(5)}, {"nplazocas2", 12}, {"ccuentapor", "1-101-01-01"},
        {"ccabonextr", on}, {"capliliqui", on}};
    // Cleared while editable: percentage and term 0 and closed, the rest hidden and
    // closed with their values kept.
    const std::vector<FieldState> cleared = {
        {"nporcasti2", Value(0), true}, {"nplazocas2", Value(0), true}, {"ccuentapor", Value("1-101-01-01"), true, false},
        {"ccabonextr", on, true, false}, {"cccobrotot", {}, true, false}, {"cmdccuentapor", {}, true}};
    // At 0010 the block has two more controls, capliliqui and dfechcargo, which are hidden and
    // closed with the rest. The shared expectations are copied so that both installations are held
    // to the same base list.
    std::vector<FieldState> cleared0010 = cleared;
    cleared0010.push_back({"capliliqui", on, true, false});
    cleared0010.push_back({"dfechcargo", {}, true, false});
    runScripts({{"0035 cleared", ticked, {untick("caplicast2")}, cleared}}, Installation::fixed(QStringLiteral("0035")));
    runScripts({{"0010 cleared", ticked, {untick("caplicast2")}, cleared0010}}, Installation::fixed(QStringLiteral("0010")));
    // Ticking again opens and shows the block but does not bring back what clearing removed: the
    // percentage that was 5 before the untick is still 0.
    runScripts({{"0027 ticked again", ticked, {untick("caplicast2"), tick("caplicast2")},
                 {{"nporcasti2", Value(0), false}, {"nplazocas2", {}, false}, {"ccuentapor", {}, false, true},
                  {"ccabonextr", {}, false, true}, {"cccobrotot", {}, false, true}, {"cmdccuentapor", {}, false}}}},
               Installation::fixed(QStringLiteral("0027")));
    runScripts({{"0010 ticked", {}, {tick("caplicast2")},
                 {{"capliliqui", {}, false, true}, {"dfechcargo", {}, false, true}}}},
               Installation::fixed(QStringLiteral("0010")));
    // Browsing, a row shown only shows or hides the block.
    runScripts({{"0010 row shown", ticked, {program("caplicast2", off)},
                 {{"nporcasti2", Value(5), false}, {"ccuentapor", {}, false, false}, {"capliliqui", {}, false, false}}}},
               Installation::fixed(QStringLiteral("0010")), LineMode::Browse);

    // 0035 never has the internal liquidations nor the date; other installations no block.
    LineRuleScript s35(Installation::fixed(QStringLiteral("0035")));
    // The box is ticked first because that is the moment at which 0010 shows these two controls. A
    // null field is a stronger result than a hidden one: the view holds nothing under that name.
    s35.run({tick("caplicast2")});
    EXPECT_EQ(s35.view.field(QStringLiteral("capliliqui")), nullptr);
    EXPECT_EQ(s35.view.field(QStringLiteral("dfechcargo")), nullptr);
    LineRuleScript other(Installation::fixed(QStringLiteral("0001")));
    // The same untick that turns 5 into 0 and closes the box at 0035 must do nothing at 0001, so
    // the 5 stays and the box remains open.
    other.start({{"nporcasti2", Decimal(5)}});
    other.run({untick("caplicast2")});
    EXPECT_TRUE(other.has({{"nporcasti2", Value(5), false}}));
    EXPECT_EQ(other.view.field(QStringLiteral("ccuentapor")), nullptr);
}

// These rules run under 0001 although only 0233 is shown the box, so they do not depend on the
// installation. Unlike the penalty, whose account survives clearing, a commission cleared by the
// user loses both its percentage and its account. A row shown with the box clear hides the two but
// keeps the stored 3 and the account.
TEST(LinePage2RulesTest, TheCommissionBlockFollowsItsBoxForAnyInstallation) {
    const Value on = qint64(1), off = qint64(0);
    runScripts({
        // Ticking opens the percentage and the search, never the account box itself.
        {"ticked", {}, {tick("ccocoporad")},
         {{"nporccobro", {}, false, true}, {"cctaconcob", {}, {}, true}, {"cmdcctaconcob", {}, false}}},
        {"cleared by the user", {{"ccocoporad", on}, {"nporccobro", Decimal(3)}, {"cctaconcob", "1-101-01-01"}},
         {untick("ccocoporad")},
         {{"nporccobro", Value(0), true, false}, {"cctaconcob", Value(""), {}, false}, {"cmdcctaconcob", {}, true}}},
        {"a row shown clear", {{"nporccobro", Decimal(3)}, {"cctaconcob", "1-101-01-01"}}, {program("ccocoporad", off)},
         {{"nporccobro", Value(3), true, false}, {"cctaconcob", Value("1-101-01-01"), {}, false}}},
        {"a row shown ticked", {}, {program("ccocoporad", on)}, {{"nporccobro", {}, false, true}, {"cctaconcob", {}, {}, true}}},
    });
    LineRuleScript s;
    // Locked beforehand, so the test can tell "left alone" from "opened": after the tick the
    // account box must be visible and still locked, as the account is chosen through the search
    // button.
    s.view.setLocked(QStringLiteral("cctaconcob"), true);
    s.run({tick("ccocoporad")});
    EXPECT_TRUE(s.has({{"cctaconcob", {}, true, true}}));
}

// --- installations ------------------------------------------------------------------

TEST(LinePage2RulesTest, EachInstallationSeesItsOwnControls) {
    struct Case {
        const char* client;
        QStringList shown;   // of the page's client controls; the others are hidden
    };
    // These four come and go together. The penalty's account is not among them and is checked
    // separately below.
    const QStringList penalty = {"caplicast2", "nporcasti2", "nplazocas2", "lbtmesescas2"};
    const std::vector<Case> cases = {
        {"0001", {}},
        {"0010", QStringList{"nporaumcnt", "ctasarevsi", "nperdiarev", "cgrupogara"} + penalty},
        {"0035", QStringList{"nporaumcnt"} + penalty},
        {"0027", penalty},
        {"00271", penalty},   // a code that begins with the client's
        {"0040", {"ndiasntins"}},
        {"0114", {}},
        {"0160", {"cusareinco"}},
        {"0186", {"comitecalc", "cverexcede"}},
        {"0233", {"cdatinfoco", "coperamaes", "ccocoporad"}},
        {"0262", {"casomocons"}},
        {"0444", {"cvergeslin"}},
        {"0462", {"nmesesrein"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        LineRuleScript s(Installation::fixed(QString::fromLatin1(c.client)));
        // Ticked before the page opens, because the account is shown only for a ticked penalty.
        // With the box clear the account check below could not tell the installations with the
        // block from the others.
        s.view.setQuietly(QStringLiteral("caplicast2"), qint64(1));
        // Opening the page is what applies the installation's visibility, so nothing can be
        // checked before this call.
        line::linePage(2).opened(s.view, s.env);
        // Walks the program's own list instead of the table's. A control added to that list must
        // therefore be hidden for all the installations here until a row names it, but a name that
        // only the table has would go unnoticed.
        for (const auto& control : line::various::clientControls()) {
            const QString f = QString::fromLatin1(control.field);
            EXPECT_EQ(s.view.shown(f), c.shown.contains(f)) << control.field;
        }
        // The ticked penalty shows its account where the block exists.
        EXPECT_EQ(s.view.shown(QStringLiteral("ccuentapor")), c.shown.contains(QStringLiteral("caplicast2")));
        // The commission's account waits for its box.
        EXPECT_FALSE(s.view.shown(QStringLiteral("cctaconcob")));
        // With no basis chosen, the opened page must already carry a caption. Its wording is "para
        // realizar refundiciones", not the "para autorizar nuevas refundiciones" that appears once
        // P or S is set.
        EXPECT_EQ(s.view.text(QStringLiteral("naplicance_caption")),
                  q("Porcentaje cancelación aceptable de créditos vigentes para realizar refundiciones"));
    }
}

}  // namespace
