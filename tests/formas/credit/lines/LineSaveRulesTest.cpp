// The save rules of the credit-line screen as a table: a line state gives the messages in
// the order they are shown and the verdict; every refusal of every stage is gathered in
// one box, in the order the rules run, so that one save tells the user all there is to
// mend.
#include "ScriptedDialogs.h"

#include "formas/credit/lines/LineSaveRules.h"
#include "services/Installation.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

using line::SaveParams;
using line::SaveVerdict;

// Ends the box when at least one recorded refusal, such as a blank description, is in it. A box
// made only of rules that stop, such as the missing currency or the missing supplier, has no tail.
// The leading line break belongs to the constant, so it is added straight after the last refusal.
const QString kStageTail = QStringLiteral("\nExisten inconsistencias en los datos");

// A line that every rule accepts.
LineView goodLine() {
    LineView v;
    // The base state under each case, so a change here moves all of them. Some cases lean on a
    // value they don't mention: a revolving line is refused because cmaximosgc is "C" here, and
    // the threshold of 365 is refused because cbascancre is "P". Fields left out, such as
    // ccrerevolu, cliquevant and the instalment limits, stay unset in the view.
    const std::pair<const char*, Value> values[] = {
        {"ccodigolin", "0000000015"}, {"cdetalleli", "Vivienda"}, {"cprefijoli", "VIVI"}, {"cmodalidad", "N"},
        {"nplamaxfin", 360},          {"nnumcreaut", 1},          {"nnumsolaut", 1},      {"nmontomaxi", 1000},
        {"cestadoact", "S"},          {"cestadoren", "N"},        {"cestadoliq", "N"},    {"ctipoconve", qint64(4)},
        {"cmaximosgc", "C"},          {"ccodmoneda", "01"},       {"cbasecance", "P"},    {"cbascancre", "P"},
        {"cformapago", "V"},          {"cintevenci", 1},          {"cmodcalcin", "CN"},
    };
    // No rule set is attached to this view, so storing a value can't cascade into other fields:
    // the save rules see just the listed values.
    for (const auto& [f, value] : values) v.setQuietly(QString::fromLatin1(f), value);
    return v;
}

// One row of the table, filled by position, so the order of the members must stay as it is. Only
// name, client, changes and params feed the check; messages and allowed are what the table test
// compares with.
struct Case {
    // More than a label: check() looks for certain words in it to hide a box or to switch to a new
    // line, so renaming a case can change what it tests.
    const char* name;
    const char* client;
    // Applied in order over the good line; when a field comes twice, the later pair wins.
    std::vector<std::pair<const char*, Value>> changes;
    // One entry for each message shown, not for each refusal: several refusals share one entry,
    // parted by line breaks.
    QStringList messages;
    bool allowed;
    // Defaulted so that a row may end at the verdict; only the rows on accounts, the reminder and
    // the transit alert pass their own.
    SaveParams params = {};
};

// Builds the state afresh for each call, so no case sees the changes of another, then runs the
// complete save check on it.
SaveVerdict check(const Case& c) {
    LineView v = goodLine();
    for (const auto& [f, value] : c.changes) v.setQuietly(QString::fromLatin1(f), value);
    // The value stays ticked and only the box is hidden. The same change with the box shown is
    // refused for lack of a revolving line, so the pair of rows proves that a hidden box is not
    // judged.
    if (QString::fromLatin1(c.name).contains(QLatin1String("quevanto hidden"))) v.setShown(QStringLiteral("cliquevant"), false);
    // Must be a named local: env keeps only a pointer to it, and validateSave reads through env
    // below.
    const LineColumnList list = LineColumnList::build(Installation::fixed(QString::fromLatin1(c.client)), {});
    line::LineRuleEnv env;
    env.list = &list;
    // Only names that begin with these words get the new-line mode. An empty cmodcalcin is refused
    // in that mode and accepted in the default one, which is what parts "a new line without an
    // interest mode" from "a line saved before". The row "new line untouched" doesn't match and
    // runs in the default mode.
    if (QString::fromLatin1(c.name).startsWith(QLatin1String("a new line"))) env.mode = line::LineMode::New;
    return line::validateSave(v, env, c.params);
}

// Keeps the order and the number of messages, so comparing the list also catches an extra, a
// missing or a swapped message. Icons, titles and focus are left to the later tests.
QStringList texts(const SaveVerdict& v) {
    QStringList out;
    for (const auto& m : v.messages) out << m.text;
    return out;
}

TEST(LineSaveRulesTest, MessagesAndVerdictByLineState) {
    const QString prefix4 = QStringLiteral("El prefijo de identificación de la línea debe ser de 4 dígitos");
    const QString term = QStringLiteral("Plazo en días máximo aceptado a financiar no puede ser menor o igual a cero");
    const QString active = QStringLiteral("Se debe definir si se acepta la generación de créditos para asociados activos.");
    const QString supplier = QStringLiteral("Debe incluir el código del proveedor");
    const QString maxInstalment = QStringLiteral("La cuota máxima debe ser mayor a la mínima.");
    // Compared character by character, so the double space and the spaces before the line breaks
    // are part of the expected text.
    const QString reminder = QStringLiteral("Recuerde ingresar a los parámetros adicionales de líneas de  \ncrédito para asignar la "
                                            "cuenta por cobrar de interés \ndevengado o bien definir si esta línea de crédito se "
                                            "omite del proceso");
    // Turns the reminder on. On a good line it is the only message and the save is still allowed;
    // after a refusal it is a second entry, without the tail.
    SaveParams registered;
    registered.cregistrad = QStringLiteral("S");
    // Makes blank accounts a refusal. In its row ccuentinte is filled and ccuentmora holds a bare
    // "-", which counts as blank; the other three accounts are never set by goodLine(), so four
    // names are listed.
    SaveParams accounts;
    accounts.accountsRequired = true;
    // An accepted line has no messages and a true verdict. Several rows come in pairs around a
    // limit: with a minimum instalment of 500, a maximum of 400 is refused but 0 passes; a
    // threshold of 365 is refused on basis "P" but passes on "F".
    const Case cases[] = {
        {"good line", "0001", {}, {}, true},
        // Every failure of stage 1, in rule order.
        {"empty code and short prefix", "0001", {{"ccodigolin", ""}, {"cprefijoli", "VIV"}},
         {QStringLiteral("Código de Línea no puede estar en blanco\n") + prefix4 + kStageTail}, false},
        {"empty code and description", "0001", {{"ccodigolin", ""}, {"cdetalleli", ""}},
         {QStringLiteral("Código de Línea no puede estar en blanco\nDescripción de la Línea no puede estar en blanco") +
          kStageTail},
         false},
        {"blank description", "0001", {{"cdetalleli", " "}},
         {QStringLiteral("Descripción de la Línea no puede estar en blanco") + kStageTail}, false},
        // The page-2 group reports each of its failures.
        {"double guarantee without guarantors, no term", "0001", {{"cdoblegara", 1}, {"nfiadorlin", 2}, {"nplamaxfin", 0}},
         {term + kStageTail}, false},
        {"double guarantee without guarantors and no maximum", "0001", {{"cdoblegara", 1}, {"nmontomaxi", 0}},
         {QStringLiteral("La línea tiene utiliza la posibilidad de elegir entre garantía fiduciaria o sobre disponibles, por esta "
                         "razón es necesario definir la cantidad mínima de fiadores.\nMonto máximo a prestar no puede ser menor "
                         "o igual a cero") + kStageTail},
         false},
        {"quick line without requests passes", "0001", {{"cmodalidad", "R"}, {"nnumsolaut", 0}}, {}, true},
        {"invoices without days", "0001", {{"centregfac", 1}, {"nporcenfac", 1}, {"nplazenfac", 1}},
         {QStringLiteral("Plazo en días para la entrega de facturas no puede ser menor o igual a cero") + kStageTail}, false},
        // The rules that stop join the same box, after those that record.
        {"new line untouched", "0001", {{"cestadoact", ""}, {"ccodigolin", ""}, {"nplamaxfin", 0}},
         {QStringLiteral("Código de Línea no puede estar en blanco\n") + term + u'\n' + active + kStageTail}, false},
        {"no member status chosen", "0001", {{"cestadoact", ""}, {"cestadoren", ""}, {"cestadoliq", ""}},
         {active + QStringLiteral("\nSe debe definir si se acepta la generación de créditos para asociados en renuncia.\n"
                                  "Se debe definir si se acepta la generación de créditos para asociados en liquidación.")},
         false},
        {"status without a status", "0001", {{"cmanstatus", 1}},
         {QStringLiteral("Si la línea se maneja por estatus, este debe ser definido para poder continuar.")}, false},
        // The agreement rules, with or without other failures.
        {"agreement 2 without supplier", "0001", {{"ctipoconve", qint64(2)}}, {supplier}, false},
        {"agreement 2 without supplier, stage 1 fails", "0001", {{"ctipoconve", qint64(2)}, {"cdetalleli", ""}},
         {QStringLiteral("Descripción de la Línea no puede estar en blanco\n") + supplier + kStageTail}, false},
        {"agreement 3 without product", "0001", {{"ctipoconve", qint64(3)}, {"ccodprovee", "P1"}},
         {QStringLiteral("Debe incluir el producto para generar el compromiso de pagos en los convenios")}, false},
        // The payment day asked from the user: every page-1 option in the way.
        {"payment day with projection", "0001", {{"cfechaflex", 1}, {"cformapago", "P"}},
         {QStringLiteral("Parámetros Generales: La opción de: Aplicar deducciones por : proyección NO debe estar marcada")}, false},
        {"payment day without interest at maturity", "0001",
         {{"cfechaflex", 1}, {"cintevenci", 0}, {"ccanceinte", 1}, {"cintsumres", "+"}},
         {QStringLiteral("Parámetros Generales: La opción de: Cobrar Interés al Vencimiento DEBE de estar Marcado\n"
                         "Parámetros Generales: La opción de: Acepta cancelar intereses por adelantado NO debe estar marcada")},
         false},
        // The page's own checks again: a percentage above 100, guarantors, currency.
        {"percentage threshold above 100", "0001", {{"naplcancre", 365}},
         {QStringLiteral("Valor no puede ser mayor a cien")}, false},
        {"fixed-term threshold above 100", "0001", {{"naplcancre", 365}, {"cbascancre", "F"}}, {}, true},
        {"maximum of guarantors below the minimum", "0001", {{"nfiadorlin", 3}, {"nfiadormax", 2}},
         {QStringLiteral("La cantidad máxima de fiadores no puede ser menor a la mínima, por favor reintente")}, false},
        {"no currency", "0001", {{"ccodmoneda", ""}}, {line::kNoCurrency}, false},
        {"a new line without an interest mode", "0001", {{"cmodcalcin", ""}}, {line::kNoInterestMode}, false},
        {"a new line without an interest mode nor a currency: both", "0001",
         {{"cmodcalcin", ""}, {"ccodmoneda", ""}}, {line::kNoCurrency + u'\n' + line::kNoInterestMode}, false},
        {"a line saved before without an interest mode keeps its own", "0001", {{"cmodcalcin", ""}}, {}, true},
        // Stage 4 joins the box; the reminder never refuses and comes after it.
        {"maximum instalment 0 means none", "0001", {{"ncuotamini", 500}, {"ncuotamaxi", 0}}, {}, true},
        {"maximum instalment below the minimum", "0001", {{"ncuotamini", 500}, {"ncuotamaxi", 400}}, {maxInstalment}, false},
        {"reminder after a refusal", "0001", {{"cdetalleli", ""}, {"ncuotamini", 500}, {"ncuotamaxi", 400}},
         {QStringLiteral("Descripción de la Línea no puede estar en blanco\n") + maxInstalment + kStageTail, reminder}, false,
         registered},
        {"reminder on a good line", "0001", {}, {reminder}, true, registered},
        // Accounts are required only when the accounting parameters say so.
        {"empty accounts, not required", "0010", {{"capliliqui", 1}}, {}, true},
        {"empty accounts, required", "0001", {{"ccuentinte", "1-1"}, {"ccuentmora", "-"}},
         {QStringLiteral("Cuentas de Contabilidad no pueden quedar en blanco\nCuentas en blanco: Intereses Moratorios, "
                         "Cuentas por Cobrar, Documentos por Cobrar, Cuentas por Pagar") + kStageTail}, false, accounts},
        // Client rules.
        {"penalty without options, client 0035", "0035", {{"caplicast2", 1}, {"ccuentapor", "1-1"}},
         {QStringLiteral("Se debe de elegir al menos una opción para aplicar el castigo por pago anticipado.") + kStageTail}, false},
        {"penalty without options, other client", "0001", {{"caplicast2", 1}}, {}, true},
        {"instalment date, client 0362", "0362", {{"ccuoperint", 1}},
         {QStringLiteral("Fecha de vencimiento no puede estar vacia") + kStageTail}, false},
        {"instalment date given, client 0362", "0362", {{"ccuoperint", 1}, {"dfechadife", QDate(2026, 1, 31)}}, {}, true},
        // Revolving lines and the Quevanto box.
        {"revolving per credit", "0001", {{"ccrerevolu", 1}},
         {QStringLiteral("El parámetro: Validación de montos máximos es por:Línea y no esta marcado") + kStageTail}, false},
        {"quevanto without revolving", "0001", {{"cliquevant", 1}},
         {QStringLiteral("Los parámetros: Maneja concepto de crédito revolutivo debe de estar Marcado \nValidación de montos "
                         "máximos es por:Línea") + kStageTail},
         false},
        {"quevanto hidden", "0001", {{"cliquevant", 1}}, {}, true},
    };
    for (const Case& c : cases) {
        // Puts the row's name into any failure below; the checks don't stop the loop, so one run
        // reports every row that differs.
        SCOPED_TRACE(c.name);
        const SaveVerdict v = check(c);
        EXPECT_EQ(texts(v), c.messages);
        EXPECT_EQ(v.allowed, c.allowed);
    }
}

// Icons, titles, pages and focus of the one box, and the alert shown before it.
TEST(LineSaveRulesTest, TheBoxTakesItsTitleAndPageFromItsRefusals) {
    // The empty messages and the false verdict only fill the positions: check() doesn't read them,
    // and the expectations follow by hand.
    Case status{"status", "0001", {{"cmanstatus", 1}}, {}, false};
    SaveVerdict v = check(status);
    // Stops the test here if the count is wrong, since the next lines index the first message.
    ASSERT_EQ(v.messages.size(), 1u);
    EXPECT_EQ(v.messages[0].icon, Dialogs::Icon::Stop);
    // Differs from the title of the recorded refusals only in the small "s", so the exact
    // comparison tells which kind of rule gave the title.
    EXPECT_EQ(v.messages[0].title, QStringLiteral("Mensaje del sistema"));
    EXPECT_EQ(v.messages[0].page, 3);
    EXPECT_EQ(v.messages[0].focus, QStringLiteral("cstatusaso"));

    // Recording rules alone: the system's exclamation.
    Case recorded{"recorded", "0001", {{"cdetalleli", ""}, {"nmontomaxi", 0}}, {}, false};
    v = check(recorded);
    ASSERT_EQ(v.messages.size(), 1u);
    EXPECT_EQ(v.messages[0].icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(v.messages[0].title, QStringLiteral("Mensaje del Sistema"));

    // With a rule that stops: that rule's title and icon, and the page and field of the
    // first refusal that names one (the status list of page 3, which comes before the
    // currency of page 2 in the rules' order).
    Case collected{"collected", "0001",
                   {{"cdetalleli", ""}, {"ncuotamini", 5}, {"ncuotamaxi", 4}, {"ccodmoneda", ""}, {"cmanstatus", 1}}, {}, false};
    v = check(collected);
    ASSERT_EQ(v.messages.size(), 1u);
    EXPECT_EQ(v.messages[0].icon, Dialogs::Icon::Stop);
    EXPECT_EQ(v.messages[0].title, QStringLiteral("Mensaje del sistema"));
    EXPECT_EQ(v.messages[0].page, 3);
    EXPECT_EQ(v.messages[0].focus, QStringLiteral("cstatusaso"));
    // Four refusals, on description, status, currency and instalment, are joined by three line
    // breaks, and the tail brings the fourth.
    EXPECT_EQ(v.messages[0].text.count(u'\n'), 4) << v.messages[0].text.toStdString();

    // The Quevanto box needs the parameter on transit movements: an alert at once, with no
    // icon, and the same text as the collected message.
    SaveParams noTransit;
    noTransit.cutisolest = QStringLiteral("N");
    // Revolving is ticked and the maximum is per line ("L"), so the other two conditions of the
    // Quevanto box hold and only the transit parameter is left to refuse.
    Case quevanto{"alert", "0001", {{"ccrerevolu", 1}, {"cmaximosgc", "L"}, {"cliquevant", 1}}, {}, false, noTransit};
    v = check(quevanto);
    ASSERT_EQ(v.messages.size(), 2u);
    EXPECT_EQ(v.messages[0].title, QStringLiteral("Alerta: Este parámetro es necesario"));
    EXPECT_EQ(v.messages[0].icon, Dialogs::Icon::None);
    // The alert carries the bare sentence; the tail on the second message shows that the same
    // refusal was also recorded for the box.
    EXPECT_EQ(v.messages[1].text, v.messages[0].text + kStageTail);
    EXPECT_FALSE(v.allowed);

    // The revolving rule moves the focus to the revolving box.
    Case revolving{"focus", "0001", {{"cliquevant", 1}}, {}, false};
    v = check(revolving);
    // These two belong to the verdict itself and are separate from the page and focus that each
    // message carries.
    EXPECT_EQ(v.focusPage, 1);
    EXPECT_EQ(v.focus, QStringLiteral("ccrerevolu"));
}

// Blank ledger accounts: the refusal names each blank account after the sentence, and the
// message brings the page of the first one to the front with the focus in its box.
TEST(LineSaveRulesTest, BlankAccountsAreNamedOnTheirPage) {
    SaveParams required;
    required.accountsRequired = true;
    // All five ordinary accounts are filled, so that each case blanks or adds only the account it
    // is about.
    const std::pair<const char*, Value> filled[] = {{"ccuentinte", "1-1"}, {"ccuentmora", "1-2"}, {"ccuentacxc", "1-3"},
                                                   {"ccuentadxc", "1-4"}, {"ccuentacxp", "1-5"}};
    struct AccountCase {
        const char* name;
        const char* client;
        std::vector<std::pair<const char*, Value>> changes;
        QString named;
        int page;
        QString focus;
    };
    // An empty text, "-" and "--" all count as blank. The transit and penalty accounts are asked
    // for once their own box is ticked; ccabonextr gives the penalty an option, without which
    // client 0035 would get a further refusal.
    const AccountCase cases[] = {
        {"one blank", "0001", {{"ccuentadxc", "-"}}, QStringLiteral("Documentos por Cobrar"), 3, QStringLiteral("ccuentadxc")},
        {"two blank, the first takes the focus", "0001", {{"ccuentmora", ""}, {"ccuentacxp", "--"}},
         QStringLiteral("Intereses Moratorios, Cuentas por Pagar"), 3, QStringLiteral("ccuentmora")},
        {"transit account", "0001", {{"cusaaprcxp", 1}},
         QStringLiteral("Envío desembolso a cuenta transitoria (Cuenta por pagar)"), 3, QStringLiteral("cctaaprcxp")},
        {"penalty account, page 2", "0035", {{"caplicast2", 1}, {"ccabonextr", 1}},
         QStringLiteral("Castigo por pago anticipado"), 2, QStringLiteral("ccuentapor")},
    };
    for (const AccountCase& c : cases) {
        SCOPED_TRACE(c.name);
        Case line{c.name, c.client, {}, {}, false, required};
        for (const auto& f : filled) line.changes.push_back(f);
        // Must come after the filled accounts: ccuentadxc is first set to "1-4" and then to "-",
        // and the last value is the one checked.
        for (const auto& f : c.changes) line.changes.push_back(f);
        const SaveVerdict v = check(line);
        ASSERT_EQ(v.messages.size(), 1u);
        EXPECT_EQ(v.messages[0].text, QStringLiteral("Cuentas de Contabilidad no pueden quedar en blanco\nCuentas en blanco: ") +
                                          c.named + kStageTail);
        EXPECT_EQ(v.messages[0].page, c.page);
        EXPECT_EQ(v.messages[0].focus, c.focus);
        EXPECT_FALSE(v.allowed);
    }
}

}  // namespace
