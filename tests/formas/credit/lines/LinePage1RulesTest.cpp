// The interlocks of the credit-line general page as event scripts: what the user (or the
// program) does, then the value, lock and visibility of the fields and the messages.
#include "LineRuleScript.h"

#include "formas/credit/lines/LinePage1.h"
#include "formas/credit/lines/LineRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace linetest;
using line::LineMode;

// Tick boxes hold 1 or 0 as qint64, the same number type the scripts use for periods such as
// qint64(30). The explicit type keeps start values, steps and expected values alike, so a
// comparison does not hang on what a bare int would turn into.
Value tick1() { return qint64(1); }
Value tick0() { return qint64(0); }
// Decoding as UTF-8 lets a value carry accents. The field names further down go through fromLatin1
// instead, which is enough because they are plain ASCII.
Value text(const char* t) { return QString::fromUtf8(t); }

// The arrears caption as the formula decides it: code "P" shows this text and code "O" the next
// one. The texts are compared whole, so a changed accent or colon on the page fails the cases that
// name them.
const QString kTasaAnual = QStringLiteral("Tasa de interés anual para cálculo de mora:");
const QString kPuntos = QStringLiteral("Puntos adicionales a la tasa actual para cálculo de mora:");
// Expected both when the user ticks programmed disbursement on a revolving line and when the
// maintenance step runs the same rule on its own, so the two paths must give one wording.
const QString kRevolvingRefused = QStringLiteral("Los préstamos revolutivos no pueden utilizar este parámetro.");

// One script of the tables below, filled by position. The order of the members is therefore the
// order of the braces in each case: a new member belongs at the end with a default, or existing
// cases would put their values into the wrong place.
struct Case {
    const char* name;
    // Field and value pairs laid down before the first step. They may contradict the page's rules
    // on purpose, for instance revolving credit together with "CD", which the revolving rule would
    // turn into "CN". A name may appear twice, and the later pair wins.
    std::vector<std::pair<const char*, Value>> start;
    // Run in the order written. The order matters: ticking chkpuntos and then chkporcentasa ends
    // with formula "P", while the reverse would end with the points.
    std::vector<RuleStep> steps;
    // Each entry gives the field, its value, whether it is locked and whether it is visible. A
    // part given as {} or left off is not checked, while Value() demands an empty value. So
    // {"cliquevant", {}, {}, false} asks just for a hidden box, and {"nperiorevi", qint64(30),
    // false} for 30 in an open field.
    std::vector<FieldState> expect;
    // The full list of messages in the order shown. A case that leaves it out still states
    // something: the steps must show no message at all.
    QStringList messages;
    // Picks the installation, since some rules depend on it: zero disbursement turns modality "R"
    // into "N" for 0001 but leaves it "R" for 0462. A case that names a client must write the
    // message list first, even when it is empty.
    const char* client = "0001";
    // Some rules differ between a stored line and a new one. Zero disbursement on a revolving line
    // leaves ccrerevolu at 1 and open under Modify, but sets it to 0 and locks it under New.
    LineMode mode = LineMode::Modify;
};

// A level-instalment line with a revisable rate that adjusts the instalment, paid by
// payroll projection with the employers' cut-off.
std::vector<std::pair<const char*, Value>> plainLine(std::vector<std::pair<const char*, Value>> more = {}) {
    // The fields that steer the rules get a definite value here. Periods and amounts such as
    // nperiorevi are not set, so a case that looks at one after a rule has to supply its starting
    // value in its own list, as 30 is supplied for the revision period.
    std::vector<std::pair<const char*, Value>> v = {
        {"cmodcalcin", text("CN")}, {"cajustarev", text("C")}, {"ctasarevis", tick0()}, {"cintereflu", tick0()},
        {"ccrerevolu", tick0()},    {"cformapago", text("P")}, {"cusacortei", tick1()}, {"ccanceinte", tick0()},
        {"cmodalidad", text("N")},  {"ctasarefer", text("T")}, {"cdevolinte", tick1()},
    };
    // An unset field reads as an empty value, not as 0, so these boxes are cleared one by one.
    // Otherwise a case expecting tick0() for a box no rule touched would compare 0 with an empty
    // value.
    for (const char* clear : {"cenfovivie", "cincreprau", "cdesemprog", "ccuotacrec", "cintfecini", "cintevenci", "cintfinmes",
                              "cmodpriabo", "ccuotxadel", "cintecuota", "cusafeform", "csolointer", "cliquevant", "cvalcrefec",
                              "crevivaria", "ctasasegpr", "ctasavaria", "cfechaflex", "cmodiplazo", "cvalnotdeb", "cutitiquet",
                              "cusavarcan"})
        v.emplace_back(clear, tick0());
    // The case's own pairs are appended, not merged, and this order is what makes them win. With
    // {"ctasarevis", 1} the list holds ctasarevis twice, 0 and then 1, and runCase, setting them
    // in turn, leaves it at 1. Inserting them at the front would bring the plain value back.
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

// Lays down the start state, takes it as the stored line, runs the steps and then compares. Fields
// are checked once, after the last step, so a state in the middle of a script needs a case of its
// own that stops there.
void runCase(const Case& c) {
    // Many cases share one test, so the trace puts the case's name on failures raised anywhere in
    // this function, including those inside the script helper.
    SCOPED_TRACE(c.name);
    // A new script for each case: fields, locks and messages left by one case cannot reach the
    // next, and cases can be reordered or removed freely.
    LineRuleScript s(Installation::fixed(QString::fromLatin1(c.client)), {}, c.mode);
    // Set quietly so that no rule runs yet. With the rules active, a start such as ccrerevolu 1
    // with cmodcalcin "CD" would already be altered before the first step, and the case would test
    // something else.
    for (const auto& [f, v] : c.start) s.view.setQuietly(QString::fromLatin1(f), v);
    // The snapshot plays the line as last saved, and some rules read back from it: unticking zero
    // disbursement returns cdevolinte to the stored 1 after the tick had set it to 0. It must be
    // taken after the start values and before the steps, or it would hold values the steps had
    // changed.
    s.stored = s.view;
    // The snapshot is plain data. Emptying its change hook makes sure that a change to it sets off
    // no rule.
    s.stored.setChangeHook({});
    // Each step is run by itself, so the rules it triggers have finished before the next one
    // starts, as with a user who ticks one box after another.
    for (const RuleStep& step : c.steps) s.run({step});
    // One field per call with a non-fatal check: a wrong field is reported on its own line and the
    // remaining fields and messages are still compared.
    for (const FieldState& st : c.expect) EXPECT_TRUE(s.has({st})) << c.name;
    // Whole lists are compared, so an extra, missing or repeated message fails the case. For
    // client 0008 this is what shows that the reminder appears on ticking and does not come again
    // on unticking.
    EXPECT_EQ(s.dialogs.texts(), c.messages) << c.name;
}

TEST(LinePage1RulesTest, TheInterlocksOfTheGeneralPage) {
    // Steps made with tick, untick, choose and leave act as the user, those made with program act
    // as the code. Many rules come as a pair of cases, one ending after the tick and one after the
    // untick, because just the final state is compared. When changing a rule, look for both
    // halves.
    const std::vector<Case> cases = {
        {"fluctuating interest locks the revisable rate; unticked it opens it, still clear",
         plainLine({{"ctasarevis", tick1()}}),
         {tick("cintereflu"), untick("cintereflu")},
         {{"ctasarevis", tick0(), false}, {"crevivaria", tick0(), true}, {"cajustarev", {}, true}}},
        {"a revisable rate under Tiempo switches to Principal and opens the period; unticked the period is 0",
         plainLine({{"nperiorevi", qint64(30)}}),
         {tick("ctasarevis")},
         {{"ctasarefer", text("P")}, {"nperiorevi", qint64(30), false}, {"cbasecance", text("P")},
          {"cintereflu", tick0(), true}, {"ctasasegpr", tick0(), false}, {"crevivaria", {}, false}}},
        {"unticking the revisable rate", plainLine({{"ctasarevis", tick1()}, {"nperiorevi", qint64(30)}}),
         {untick("ctasarevis")},
         {{"nperiorevi", qint64(0), true}, {"cintereflu", {}, false}, {"cajustarev", {}, true}, {"ctasasegpr", {}, true}}},
        {"adjusting the term locks the rate by product; back to the instalment opens it, unticked",
         plainLine({{"ctasarevis", tick1()}, {"ctasasegpr", tick1()}}),
         {choose("cajustarev", text("P")), choose("cajustarev", text("C"))},
         {{"ctasasegpr", tick0(), false}}},
        {"adjusting the term locks the rate by product", plainLine({{"ctasarevis", tick1()}, {"ctasasegpr", tick1()}}),
         {choose("cajustarev", text("P"))},
         {{"ctasasegpr", tick0(), true}}},
        {"no rate on a revolving line unticks it, hides Quevanto and locks the eight",
         plainLine({{"ccuotxadel", tick1()}, {"cintecuota", tick1()}, {"ccanceinte", tick1()}}),
         {program("ccrerevolu", tick1()), choose("cmodcalcin", text("ST"))},
         {{"ccrerevolu", tick0(), true},  {"cliquevant", {}, {}, false}, {"cintereflu", tick0(), true},
          {"ctasarevis", tick0(), true},  {"ccanceinte", tick0(), true}, {"cintfinmes", tick0(), true},
          {"cmodpriabo", tick0(), true},  {"ccuotxadel", tick0(), true}, {"cintecuota", tick0(), true},
          {"ctasasegpr", tick0(), true}}},
        {"a declining instalment locks and clears the rate by product; the level one opens the eight",
         plainLine({{"ctasarevis", tick1()}, {"ctasasegpr", tick1()}}),
         {choose("cmodcalcin", text("CD"))},
         {{"ctasasegpr", tick0(), true}, {"ccrerevolu", {}, false}, {"cintecuota", {}, false}}},
        {"a rising instalment under CD forces CN and locks it; unticked CN stays, open",
         plainLine({{"cmodcalcin", text("CD")}}),
         {tick("ccuotacrec")},
         {{"cmodcalcin", text("CN"), true}, {"ccrerevolu", tick0(), true}, {"nfactincre", {}, false},
          {"ccuotaprog", tick0(), false}}},
        {"unticking the rising instalment", plainLine({{"cmodcalcin", text("CD")}}),
         {tick("ccuotacrec"), untick("ccuotacrec")},
         {{"cmodcalcin", text("CN"), false}, {"ccrerevolu", {}, false}, {"nfactincre", Value(Decimal()), true},
          {"nperincrem", qint64(0), true}, {"ccuotaprog", tick0(), true}}},
        // The revolving rule runs when the rising instalment clears it; the mode stays locked.
        {"a rising instalment on a revolving line keeps the mode locked",
         plainLine({{"ccrerevolu", tick1()}, {"cmodcalcin", text("CD")}}),
         {tick("ccuotacrec")},
         {{"cmodcalcin", text("CN"), true}, {"ccrerevolu", tick0(), true}, {"cliquevant", {}, {}, false}}},
        {"revolving credit clears the rising instalment and the zero disbursement and shows Quevanto",
         plainLine({{"ccuotacrec", tick1()}, {"cenfovivie", tick1()}, {"cmodcalcin", text("CD")}, {"ndiasnocre", qint64(9)}}),
         {tick("ccrerevolu")},
         {{"ccuotacrec", tick0(), true}, {"cenfovivie", tick0(), true}, {"cmodcalcin", text("CN"), true},
          {"cajustarev", {}, true}, {"ndiasnocre", qint64(0), true}, {"cliquevant", {}, {}, true}}},
        {"programmed disbursement on a revolving line is refused", plainLine({{"ccrerevolu", tick1()}}),
         {tick("cdesemprog")},
         {{"cdesemprog", tick0()}, {"cenfovivie", tick0()}},
         {kRevolvingRefused}},
        {"programmed disbursement disburses in zero and locks the principal increase",
         plainLine({{"cincreprau", tick1()}}),
         {tick("cdesemprog")},
         {{"cenfovivie", tick1(), true}, {"cincreprau", tick0(), true}}},
        {"unticking programmed disbursement opens both", plainLine(),
         {tick("cdesemprog"), untick("cdesemprog")},
         {{"cenfovivie", tick1(), false}, {"cincreprau", tick0(), false}}},
        {"zero disbursement forces the normal modality on a stored line, revolving untouched",
         plainLine({{"cmodalidad", text("R")}, {"ccrerevolu", tick1()}}),
         {tick("cenfovivie")},
         {{"cmodalidad", text("N"), true}, {"ccrerevolu", tick1(), false}, {"cdevolinte", tick0(), true},
          {"cvalcrefec", tick0(), true}}},
        {"zero disbursement on a new line unticks and locks revolving credit",
         plainLine({{"ccrerevolu", tick1()}}),
         {tick("cenfovivie")},
         {{"ccrerevolu", tick0(), true}, {"cliquevant", {}, {}, false}, {"cmodalidad", text("N"), true}},
         {},
         "0001",
         LineMode::New},
        {"client 0462 keeps its modality under zero disbursement", plainLine({{"cmodalidad", text("R")}}),
         {tick("cenfovivie")},
         {{"cmodalidad", text("R"), false}, {"cdevolinte", tick0(), true}},
         {},
         "0462"},
        {"unticking zero disbursement gives back the stored refund of interest", plainLine(),
         {tick("cenfovivie"), untick("cenfovivie")},
         {{"cdevolinte", tick1(), false}, {"cmodalidad", {}, false}}},
        {"quick credit: one day of validity, request numbering locked, tickets and alert cleared",
         plainLine({{"cutitiquet", tick1()}, {"cusavarcan", tick1()}, {"nusavarcan", qint64(5)}, {"nvigensoli", qint64(30)},
                    {"ctasarevis", tick1()}, {"crevivaria", tick1()}}),
         {choose("cmodalidad", text("R"))},
         {{"nvigensoli", qint64(1)},         {"nconsecsol", {}, true},        {"cincresoli", {}, true},
          {"nnumsolaut", {}, true},          {"cdevolinte", tick0(), true},   {"cvalcrefec", tick0(), false},
          {"crevivaria", tick0(), true},     {"nperiorevi", {}, false},       {"cutitiquet", tick0()},
          {"cusavarcan", tick0()},           {"nusavarcan", qint64(0)}}},
        {"normal credit after quick credit does not tick the tickets again",
         plainLine({{"cutitiquet", tick1()}, {"ctasarevis", tick1()}}),
         {choose("cmodalidad", text("R")), choose("cmodalidad", text("N"))},
         {{"cutitiquet", tick0()}, {"cdevolinte", tick1(), false}, {"nconsecsol", {}, false}, {"cvalcrefec", tick0(), true},
          {"crevivaria", {}, false}}},
        {"the window unticks and locks the cut-off, clears interest from the start, leaves advance interest open",
         plainLine({{"cintfecini", tick1()}, {"csolointer", tick1()}}),
         {choose("cformapago", text("V"))},
         {{"cusacortei", tick0(), true}, {"cintfecini", tick0()}, {"csolointer", tick0(), true},
          {"ccanceinte", tick0(), false}}},
        {"the projection ticks the cut-off and leaves advance interest open",
         plainLine({{"cformapago", text("V")}, {"cusacortei", tick0()}}),
         {choose("cformapago", text("P"))},
         {{"cusacortei", tick1(), false}, {"csolointer", tick0(), false}, {"ccanceinte", {}, false},
          {"cintfinmes", tick0(), true}}},
        {"unticking the cut-off under the projection", plainLine({{"ccanceinte", tick1()}, {"cintfinmes", tick1()}}),
         {untick("cusacortei")},
         {{"ccanceinte", tick0(), true}, {"cintfinmes", tick0(), true}, {"cmodpriabo", tick0(), true},
          {"cintevenci", {}, false}}},
        {"advance interest shows the financing choice and locks interest from the start and at maturity",
         plainLine({{"cintfecini", tick1()}, {"cintevenci", tick1()}}),
         {tick("ccanceinte")},
         {{"cintsumres", {}, {}, true}, {"cintfecini", tick0(), true}, {"cintevenci", tick0(), true},
          {"cintfinmes", tick0(), false}}},
        {"unticking advance interest hides the choice", plainLine(),
         {tick("ccanceinte"), untick("ccanceinte")},
         {{"cintsumres", {}, {}, false}, {"cintfecini", {}, false}, {"cintevenci", {}, false}, {"cmodpriabo", {}, true}}},
        {"interest from the start under the window is refused", plainLine({{"cformapago", text("V")}}),
         {tick("cintfecini")},
         {{"cintfecini", tick0()}},
         {QStringLiteral("Para habilitar este parámetro es necesario que la deducción sea por Proyección de Mov.")}},
        {"interest from the start with advance interest is refused", plainLine({{"ccanceinte", tick1()}}),
         {tick("cintfecini")},
         {{"cintfecini", tick0()}},
         {QStringLiteral("Para habilitar este parámetro es necesario que NO se Cancelen Intereses por Adelantado")}},
        {"interest at maturity opens the payment day; unticked it locks it, still ticked",
         plainLine({{"cfechaflex", tick1()}, {"ccanceinte", tick1()}, {"cintsumres", text("+")}}),
         {tick("cintevenci")},
         {{"cfechaflex", tick1(), false}, {"ccanceinte", tick0(), true}, {"cintsumres", text(""), true}}},
        {"unticking interest at maturity", plainLine({{"cfechaflex", tick1()}}),
         {tick("cintevenci"), untick("cintevenci")},
         {{"cfechaflex", tick1(), true}, {"ccanceinte", tick0(), false}, {"cintsumres", {}, false}}},
        {"the cut-off from the formalisation date says it is for monthly payments", plainLine({{"cusacortei", tick0()}}),
         {tick("cusafeform")},
         {{"ccanceinte", {}, false}, {"cintfinmes", tick0(), true}},
         {QStringLiteral("Este tipo cálculo para la fecha de corte aplica para frecuencia de pago mensual")}},
        {"unticking it clears and locks advance interest", plainLine({{"ccanceinte", tick1()}, {"cusafeform", tick1()}}),
         {untick("cusafeform")},
         {{"ccanceinte", tick0(), true}, {"cintfinmes", tick0(), true}}},
        {"the first instalment in advance opens interest to the cut-off; the program's untick locks it",
         plainLine({{"cintecuota", tick0()}}),
         {tick("ccuotxadel"), tick("cintecuota"), program("ccuotxadel", tick0())},
         {{"cintecuota", tick0(), true}}},
        {"interest to the cut-off needs the first instalment in advance", plainLine(),
         {tick("cintecuota")},
         {{"cintecuota", tick0()}}},
        {"the term and the debit-note values exclude each other", plainLine({{"cvalnotdeb", tick1()}}),
         {tick("cmodiplazo")},
         {{"cmodiplazo", tick1()}, {"cvalnotdeb", tick0()}}},
        {"one arrears formula at a time, and the caption follows", plainLine(),
         {tick("chkpuntos")},
         {{"cincreporc", text("O")}, {"chkpuntos", tick1()}, {"lbtnintermora", Value(kPuntos)}}},
        {"ticking another formula unticks the points and restores the caption", plainLine(),
         {tick("chkpuntos"), tick("chkporcentasa")},
         {{"cincreporc", text("P")}, {"chkpuntos", tick0()}, {"chkporcentasa", tick1()}, {"lbtnintermora", Value(kTasaAnual)}}},
        {"unticking the formula leaves none", plainLine(),
         {tick("chkcincreporc"), untick("chkcincreporc")},
         {{"cincreporc", text("")}, {"chkcincreporc", tick0()}}},
        {"without decimals the rounding has no option and is locked; ticking again does not bring it back",
         plainLine({{"cusadecima", tick1()}, {"ctiporedon", text("5")}}),
         {untick("cusadecima"), leave("cusadecima")},
         {{"ctiporedon", text(""), true}}},
        {"decimals ticked again", plainLine({{"cusadecima", tick1()}, {"ctiporedon", text("5")}}),
         {untick("cusadecima"), tick("cusadecima")},
         {{"ctiporedon", text(""), false}}},
        {"the rate by product unticks the rate by availability", plainLine({{"ctasavaria", tick1()}}),
         {tick("ctasasegpr")},
         {{"ctasavaria", tick0()}},
         {QStringLiteral("Al marcar este parámetro se desmarcará el parámetro:  \nTasa de Interés varia de acuerdo al disponible")}},
        {"client 0008 is reminded of the reference product when ticking, not when unticking", plainLine(),
         {tick("ctasasegpr"), untick("ctasasegpr")},
         {},
         {QStringLiteral("Estimado usuario, recuerde que al marcar este parámetro, debe definir el producto de referencia en el "
                         "mantenimiento \nde \"Tipos de Tasa de Interés\" y asignar la línea de crédito a clientes con el "
                         "producto correspondiente.")},
         "0008"},
        {"Quevanto without revolving credit makes the line revolving per line", plainLine(),
         {tick("cliquevant")},
         {{"ccrerevolu", tick1()}, {"cmaximosgc", text("L")}, {"cmodcalcin", text("CN"), true}, {"cliquevant", tick1(), {}, true}},
         {QStringLiteral("Los parámetros: Maneja concepto de crédito revolutivo debe de estar Marcado \n"
                         "Validación de montos máximos es por:Línea")}},
        {"Quevanto on a revolving line changes nothing else", plainLine({{"ccrerevolu", tick1()}, {"cmaximosgc", text("C")}}),
         {tick("cliquevant")},
         {{"cmaximosgc", text("C")}}},
        {"client 0020: future income shows an empty, open expiry date; unticked it hides it",
         plainLine({{"dfechavenc", Value(QDate(2026, 1, 31))}}),
         {tick("ccreinfutu")},
         {{"dfechavenc", Value(), false, true}},
         {},
         "0020"},
        {"client 0020: unticking future income", plainLine(),
         {tick("ccreinfutu"), untick("ccreinfutu")},
         {{"dfechavenc", {}, true, false}},
         {},
         "0020"},
        {"client 0035: the escalating rate shows its period; unticked it is 0 and hidden",
         plainLine({{"cpertasaes", qint64(90)}}),
         {tick("cutasaesca"), untick("cutasaesca")},
         {{"cpertasaes", qint64(0), true, false}},
         {},
         "0035"},
        {"client 0035: ticked", plainLine(), {tick("cutasaesca")}, {{"cpertasaes", {}, false, true}}, {}, "0035"},
        {"another client never sees the period", plainLine(), {tick("cutasaesca")}, {{"cpertasaes", {}, {}, false}}},
        {"a variable revision period leaves the period at 0; unticked it opens it",
         plainLine({{"nperiorevi", qint64(30)}}),
         {tick("crevivaria")},
         {{"nperiorevi", qint64(0), true}}},
    };
    // A failing case does not end the loop, so one run lists the broken interlocks together.
    for (const Case& c : cases) runCase(c);
}

// When a line is read the program sets its fields in the record's order: the rules that
// run on the program's sets run first, the stored values then stand and the rules'
// locks stay.
TEST(LinePage1RulesTest, AStoredLineWinsOverWhatTheProgramRulesForced) {
    // Most cases start with no fields at all, as a form does before a row is read. In the first,
    // the revolving rule on its own would leave "CN" and 0 days; "CD" and 7 are written after it
    // and stay, while the locks it set remain. The last case starts from a plain revolving line:
    // setting cdesemprog gives no refusal, and modality "R" leaves nvigensoli empty where a user's
    // choice would make it 1.
    const std::vector<Case> cases = {
        {"a stored revolving line with a rising instalment, zero disbursement and CD",
         {},
         {program("ccrerevolu", tick1()), program("ccuotacrec", tick1()), program("cmodcalcin", text("CD")),
          program("cenfovivie", tick1()), program("ndiasnocre", qint64(7))},
         {{"ccuotacrec", tick1(), true},
          {"cmodcalcin", text("CD"), true},
          {"cenfovivie", tick1(), true},
          {"ndiasnocre", qint64(7), true},
          {"cliquevant", {}, {}, true}}},
        {"a stored future-income line keeps its date", {},
         {program("ccreinfutu", tick1()), program("dfechavenc", Value(QDate(2026, 3, 1)))},
         {{"dfechavenc", Value(QDate(2026, 3, 1)), false, true}},
         {},
         "0020"},
        {"a stored escalating rate keeps its period", {},
         {program("cutasaesca", tick1()), program("cpertasaes", qint64(60))},
         {{"cpertasaes", qint64(60), false, true}},
         {},
         "0035"},
        {"a stored arrears formula ticks its box and sets the caption", {},
         {program("cincreporc", text("O"))},
         {{"chkpuntos", tick1()}, {"chkcincreporc", tick0()}, {"lbtnintermora", Value(kPuntos)}}},
        {"a stored interest to the cut-off after the first instalment's untick", {},
         {program("ccuotxadel", tick0()), program("cintecuota", tick1())},
         {{"cintecuota", tick1(), true}}},
        {"the program's sets run no user rule", plainLine({{"ccrerevolu", tick1()}}),
         {program("cdesemprog", tick1()), program("cmodalidad", text("R")), program("cenfovivie", tick1())},
         {{"cdesemprog", tick1()}, {"cmodalidad", text("R"), false}, {"nvigensoli", Value()}}},
    };
    // The same runner as above, and the missing message lists count here too: setting fields from
    // the program must not show the user anything.
    for (const Case& c : cases) runCase(c);
}

// The same through the record's decoding of a stored row, and what the page does after it.
TEST(LinePage1RulesTest, ReadingARowRunsTheProgramRulesUnderTheStoredValues) {
    // No view is prepared here, unlike in runCase: whatever the checks find comes from decoding
    // the row or from the page's step after it.
    LineRuleScript s(Installation::fixed(QStringLiteral("0001")));
    QStringList columns;
    Cursor::Row values;
    // Values as the table keeps them: "S" and "N" for boxes, which decoding turns into 1 and 0.
    // The row holds combinations a user could not tick together, revolving credit with a rising
    // instalment, and a period of 15 although the rate is not revisable.
    for (const auto& [c, v] : std::vector<std::pair<const char*, Value>>{{"ccodigolin", text("0000000015")},
                                                                         {"ccrerevolu", text("S")},
                                                                         {"ccuotacrec", text("S")},
                                                                         {"cmodcalcin", text("CD")},
                                                                         {"cincreporc", text("O")},
                                                                         {"ctasarevis", text("N")},
                                                                         {"nperiorevi", qint64(15)},
                                                                         {"ccanceinte", text("S")},
                                                                         {"cintsumres", text("x")}}) {
        // Names and values are added in the same pass, so position n in one belongs to position n
        // in the other. Adding to just one of them would shift the columns that follow.
        columns << QString::fromLatin1(c);
        values.push_back(v);
    }
    Cursor row(columns);
    row.append(values);
    // Puts the cursor on its single row before it is handed to decodeRow.
    row.first();
    line::decodeRow(s.list, row, s.view, {});
    // Called after decoding, as the page's own step once the fields hold the line's values. The
    // checks below cover the joint result of both calls.
    line::linePage(1).shown(s.view, s.env);
    // The period stays 15 and locked, whereas a user unticking the revisable rate would get 0. The
    // box chkpuntos has no column in the row: it is ticked because cincreporc is "O", which also
    // sets the caption.
    EXPECT_TRUE(s.has({{"ccuotacrec", tick1()},
                       {"cmodcalcin", text("CD")},
                       {"cliquevant", {}, {}, true},
                       {"chkpuntos", tick1()},
                       {"lbtnintermora", Value(kPuntos)},
                       {"nperiorevi", qint64(15), true},
                       {"cintsumres", text("-"), {}, true}}));   // any code but "+" and a blank reads as "--"
    // Opening a stored line must stay silent, even one whose values the user rules would refuse or
    // correct.
    EXPECT_TRUE(s.dialogs.empty());
}

// The new-line and modify steps run three rules on their own.
TEST(LinePage1RulesTest, TheRulesTheMaintenanceStepsRun) {
    // The rules are called directly here, not through steps. The mode is New and s.stored is not
    // filled, which sets this test apart from the cases run by runCase.
    LineRuleScript s(Installation::fixed(QStringLiteral("0001")), {}, LineMode::New);
    // Revolving credit and programmed disbursement are both ticked, a pair the user rule refuses.
    // Setting them quietly keeps that conflict in place until the rule is called below.
    for (const auto& [f, v] : plainLine({{"ccrerevolu", tick1()}, {"cdesemprog", tick1()}, {"crevivaria", tick1()}}))
        s.view.setQuietly(QString::fromLatin1(f), v);
    // The plain line has modality "N" and a refund of 1, yet the refund ends at 0 and open. In the
    // earlier case that returns to "N" it ends at 1, but there the snapshot held a 1. The variable
    // revision period is cleared and locked here, with the revisable rate off.
    line::applyModality(s.view, s.env);
    EXPECT_TRUE(s.has({{"cdevolinte", tick0(), false}, {"cvalcrefec", tick0(), true}, {"crevivaria", tick0(), true}}));
    // Called on its own, the rule treats the box already ticked as a user's tick: with revolving
    // credit on, it sets the box back to 0 and shows the refusal.
    line::applyProgrammedDisbursement(s.view, s.env);
    EXPECT_TRUE(s.has({{"cdesemprog", tick0()}}));
    // Comparing the whole list also shows that applyModality, which ran before, gave no message.
    EXPECT_EQ(s.dialogs.texts(), QStringList{kRevolvingRefused});
    // applyModality has just cleared this box, so it must be ticked again. Without this line the
    // next rule would run with the box at 0 and the check would no longer cover a variable
    // revision period.
    s.view.setQuietly(QStringLiteral("crevivaria"), tick1());
    line::applyRevisionPeriod(s.view, s.env);
    // No line of this test gives nperiorevi a value, so the 0 was written by the rule itself. It
    // matches what a user gets on ticking the box, where a period of 30 becomes 0 and is locked.
    EXPECT_TRUE(s.has({{"nperiorevi", qint64(0), true}}));
}

}  // namespace
