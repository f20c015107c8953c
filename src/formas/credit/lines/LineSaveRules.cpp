/*
 * Decides whether a credit line may be saved and gathers what the user must be told. validateSave
 * reads the view through Reader, runs the recording rules, then the stopping rules, then the
 * checks on instalments, and adds each refusal to one Collected without returning at the first.
 * gathered turns that collection into a single box, so a rule's place in the run decides the order
 * of the text and which refusal gives the title, icon and focus. readSaveParams supplies the
 * settings that come from the parameter tables.
 */
#include "LineSaveRules.h"

#include "core/Decimal.h"

#include <algorithm>

namespace line {

namespace {

const QString kSystem = QStringLiteral("Mensaje del Sistema");
const QString kSystemLower = QStringLiteral("Mensaje del sistema");
const QString kScreenCaption = QStringLiteral("Líneas de Crédito");

// Reads fields by name with one meaning for an empty box in each kind of test. It keeps a
// reference to the view, so it must not outlive it.
class Reader {
public:
    explicit Reader(const LineView& v) : m_v(v) {}
    bool ticked(const char* f) const { return m_v.ticked(QString::fromLatin1(f)); }
    QString text(const char* f) const { return m_v.text(QString::fromLatin1(f)); }
    Decimal number(const char* f) const {
        // A number typed but still held as text is parsed here; an empty box or text that is no
        // number counts as zero, so it is neither positive nor negative.
        const Value v = m_v.value(QString::fromLatin1(f));
        if (v.isNull()) return Decimal();
        if (v.isNumeric()) return v.toDecimal();
        return Decimal::parse(v.toString().trimmed()).value_or(Decimal());
    }
    bool positive(const char* f) const { return number(f) > Decimal(); }
    bool negative(const char* f) const { return number(f) < Decimal(); }
    // A date box with no date in it.
    bool noDate(const char* f) const {
        const Value v = m_v.value(QString::fromLatin1(f));
        return v.isNull() || !v.toDate().isValid();
    }
    // An account box that is empty: nothing, or only the mask's separators.
    bool noAccount(const char* f) const {
        const QString t = text(f);
        // The emptiness test must come first, since front needs a character. Only the first
        // character is looked at: "-  -" is empty, "1-01" is not.
        return t.isEmpty() || t.front() == u'-';
    }
    // A choice group or a list with nothing chosen.
    bool noChoice(const char* f) const {
        const Value v = m_v.value(QString::fromLatin1(f));
        // A number counts as a choice even when it is 0; only null or blank text means nothing
        // chosen.
        return v.isNull() || (v.isText() && v.toString().trimmed().isEmpty());
    }
    bool shown(const char* f) const { return m_v.shown(QString::fromLatin1(f)); }

private:
    const LineView& m_v;
};

// The refusals of one save, in the order the rules run. Every failing rule is kept, so
// that one box tells the user everything to mend, whichever page each field is on.
struct Refusal {
    QString text;
    bool collected = true;   // a rule that records (stage 1); false: one that stops
    QString title;           // of a stopping rule
    Dialogs::Icon icon = Dialogs::Icon::Exclamation;
    int page = 0;            // the page and field it is about (0 / empty: none)
    QString focus;
};

struct Collected {
    std::vector<Refusal> refusals;
    // Stopping rules do not count here, so a save refused only by them gets no closing
    // kInconsistent line.
    bool failed() const {
        return std::any_of(refusals.begin(), refusals.end(), [](const Refusal& r) { return r.collected; });
    }
    void fail(const QString& m, int onPage = 0, const QString& field = {}) {
        refusals.push_back({m, true, {}, Dialogs::Icon::Exclamation, onPage, field});
    }
    void stop(const SaveMessage& m) { refusals.push_back({m.text, false, m.title, m.icon, m.page, m.focus}); }
};

const QString kBlankAccounts = QStringLiteral("Cuentas de Contabilidad no pueden quedar en blanco");

// The required ledger accounts of the accounts page, each with the caption the page shows.
struct RequiredAccount {
    const char* field;
    const char* caption;
};
// The order matters: captions are listed in it, and the first blank account takes the focus.
const RequiredAccount kRequiredAccounts[] = {
    {"ccuentinte", "Intereses Corrientes"}, {"ccuentmora", "Intereses Moratorios"}, {"ccuentacxc", "Cuentas por Cobrar"},
    {"ccuentadxc", "Documentos por Cobrar"}, {"ccuentacxp", "Cuentas por Pagar"},
};
constexpr int kAccountsPage = 3;
constexpr int kPenaltyPage = 2;

// The refusal of blank accounts: the sentence, then the accounts it is about, one a line.
QString blankAccounts(const QStringList& captions) {
    // With ccuentinte and ccuentacxp blank, the second line reads "Cuentas en blanco: Intereses
    // Corrientes, Cuentas por Pagar".
    return kBlankAccounts + QStringLiteral("\nCuentas en blanco: ") + captions.join(QStringLiteral(", "));
}

// Stage 1, rule 9: every failing condition of the page-2 group.
QStringList termsProblems(const Reader& r) {
    QStringList out;
    if (r.ticked("cdoblegara") && !r.positive("nfiadorlin"))
        out << QStringLiteral("La línea tiene utiliza la posibilidad de elegir entre garantía fiduciaria o sobre disponibles, por "
                              "esta razón es necesario definir la cantidad mínima de fiadores.");
    // An empty box fails this and the other positive tests below, as Reader::number gives 0 for
    // it.
    if (!r.positive("nplamaxfin")) out << QStringLiteral("Plazo en días máximo aceptado a financiar no puede ser menor o igual a cero");
    if (!r.positive("nnumcreaut"))
        out << QStringLiteral("Número máximo de créditos permitidos por persona no puede ser menor o igual a cero");
    // Asked only when cmodalidad is "N"; with another value an empty count passes.
    if (!r.positive("nnumsolaut") && r.text("cmodalidad") == u"N")
        out << QStringLiteral("Número máximo de solicitudes por persona no puede ser menor o igual a cero");
    if (!r.positive("nmontomaxi")) out << QStringLiteral("Monto máximo a prestar no puede ser menor o igual a cero");
    if (r.negative("nanucrrapi"))
        out << QStringLiteral("Número máximo de días transcurridos para anular un crédito rápido no debe ser menor o igual a cero");
    // Zero or an empty box passes; only a negative number is refused.
    if (r.negative("nmesesrein")) out << QStringLiteral("Número mínimo en meses de re afiliación no debe ser menor a cero");
    if (r.negative("nanucrnorm"))
        out << QStringLiteral("Número máximo de días transcurridos para anular un crédito normal no debe ser menor o igual a cero");
    if (r.ticked("centregfac")) {
        if (!r.positive("ndiasenfac"))
            out << QStringLiteral("Plazo en días para la entrega de facturas no puede ser menor o igual a cero");
        if (!r.positive("nporcenfac")) out << QStringLiteral("La tasa para la entrega de facturas no puede ser menor o igual a cero");
        if (!r.positive("nplazenfac")) out << QStringLiteral("El plazo para la entrega de facturas no puede ser menor o igual a cero");
    }
    return out;
}

// Stage 2, rule 8: the page-1 options that the payment day asked from the user excludes.
struct DayRule {
    // Null marks the one rule that tests cformapago for "P" instead of a tick.
    const char* field;
    bool refusedWhenTicked;   // false: refused while clear
    const char* message;
};
// Messages are listed in the order of this table. cintevenci is the only option that must be
// ticked; the other named options must be clear.
const DayRule kPaymentDayRules[] = {
    {"cintevenci", false, "Parámetros Generales: La opción de: Cobrar Interés al Vencimiento DEBE de estar Marcado"},
    {"ccanceinte", true, "Parámetros Generales: La opción de: Acepta cancelar intereses por adelantado NO debe estar marcada"},
    {"cintfecini", true, "Parámetros Generales: La opción de: Intereses por Fecha de Inicio NO debe de estar marcada"},
    {nullptr, true, "Parámetros Generales: La opción de: Aplicar deducciones por : proyección NO debe estar marcada"},
    {"cbloqinter", true, "Parámetros Generales: La opción de: Bloquea Interés Ganado No Cobrado (NO) debe de estar marcada"},
    {"cmodpriabo", true,
     "Parámetros Generales: La opción de: Unicamente cobrar intereses por adelantado (la cuota no tendrá interés). (NO) debe de "
     "estar marcada"},
    {"cintfinmes", true, "Parámetros Generales: La opción de: Interés por adelantado hasta fin de mes. NO debe de estar marcada"},
    {"ccuotxadel", true, "Parámetros Generales: La opción de: Primera cuota por adelantado. NO debe de estar marcada"},
    {"cintecuota", true, "Parámetros Generales: La Opción de: Interés por días faltantes hasta corte. NO debe de estar marcada"},
    {"cusafeform", true,
     "Parámetros Generales: La Opción de: Calcular fecha de corte basada en fecha de formalización. NO debe de estar marcada"},
};

// Stage 2: every stopping rule that fails.
std::vector<SaveMessage> stoppingProblems(const Reader& r, bool newLine) {
    std::vector<SaveMessage> out;
    auto stop = [](const QString& text, int page = 0, const char* focus = nullptr) {
        return SaveMessage{text, kSystemLower, Dialogs::Icon::Stop, page, focus ? QString::fromLatin1(focus) : QString()};
    };
    // An empty nincreliqu counts as 0 and passes, so only a negative increment or a missing
    // clineliqui is refused.
    if (r.ticked("cpermliqui") && (r.negative("nincreliqu") || r.noChoice("clineliqui")))
        out.push_back(stop(QStringLiteral("Se debe definir el incremento y el código de línea para el cambio")));
    if (r.noChoice("cestadoact"))
        out.push_back(stop(QStringLiteral("Se debe definir si se acepta la generación de créditos para asociados activos.")));
    if (r.noChoice("cestadoren"))
        out.push_back(stop(QStringLiteral("Se debe definir si se acepta la generación de créditos para asociados en renuncia.")));
    if (r.noChoice("cestadoliq"))
        out.push_back(stop(QStringLiteral("Se debe definir si se acepta la generación de créditos para asociados en liquidación.")));
    if (r.ticked("cmanstatus") && r.noChoice("cstatusaso"))
        out.push_back(stop(QStringLiteral("Si la línea se maneja por estatus, este debe ser definido para poder continuar."), 3, "cstatusaso"));
    // Kinds 1 to 3 need ccodprovee and kind 3 needs ccoddeduc1 as well, so 3 with both empty gives
    // two messages; 0 and 4 need neither.
    const int agreement = int(r.number("ctipoconve").toDouble());
    if (agreement >= 1 && agreement <= 3 && r.noChoice("ccodprovee"))
        out.push_back(stop(QStringLiteral("Debe incluir el código del proveedor"), 5, "ccodprovee"));
    if (agreement == 3 && r.noChoice("ccoddeduc1"))
        out.push_back(stop(QStringLiteral("Debe incluir el producto para generar el compromiso de pagos en los convenios"), 5,
                           "ccoddeduc1"));
    if (r.ticked("cfechaflex"))
        for (const DayRule& d : kPaymentDayRules) {
            // Refused when the tick matches refusedWhenTicked: a clear cintevenci gives false ==
            // false and is refused, a clear ccanceinte gives false == true and passes.
            const bool refused = d.field ? r.ticked(d.field) == d.refusedWhenTicked : r.text("cformapago") == u"P";
            if (refused) out.push_back({QString::fromUtf8(d.message), QString(), Dialogs::Icon::Information, 0, {}});
        }
    // The page's own leave checks, again at the save: a threshold on a percentage basis
    // above one hundred, and a maximum of guarantors below the minimum (0 is no maximum),
    // both of which stand when their box is not left again after the basis or the
    // minimum changed.
    const char* thresholds[][2] = {{"naplicance", "cbasecance"}, {"naplcancre", "cbascancre"}};
    // Each pair is a threshold and the field with its basis. Exactly 100 passes, and a basis other
    // than "P" or "S" sets no limit here.
    for (const auto& t : thresholds) {
        const QString basis = r.text(t[1]);
        if ((basis == u"P" || basis == u"S") && r.number(t[0]) > Decimal(100))
            out.push_back(SaveMessage{QStringLiteral("Valor no puede ser mayor a cien"), kSystem, Dialogs::Icon::Exclamation, 2,
                               QString::fromLatin1(t[0])});
    }
    if (r.positive("nfiadormax") && r.number("nfiadormax") < r.number("nfiadorlin"))
        out.push_back(SaveMessage{QStringLiteral("La cantidad máxima de fiadores no puede ser menor a la mínima, por favor reintente"),
                           kSystemLower, Dialogs::Icon::Information, 2, QStringLiteral("nfiadormax")});
    // A line without a currency would post its loans in none.
    if (r.noChoice("ccodmoneda"))
        out.push_back(SaveMessage{kNoCurrency, kSystem, Dialogs::Icon::Exclamation, 2, QStringLiteral("ccodmoneda")});
    // Nor may a new line's loans be computed without an interest mode: it takes the credit
    // parameters' one, which a new database leaves empty. A line saved before keeps its own.
    if (newLine && r.noChoice("cmodcalcin"))
        out.push_back(SaveMessage{kNoInterestMode, kSystem, Dialogs::Icon::Exclamation, 1, QStringLiteral("cmodcalcin")});
    return out;
}

// The one box of a refused save: every refusal on a line of its own, in the order the
// rules ran, and "Existen inconsistencias en los datos" last when a recording rule failed.
// A stopping rule lends the box its title and icon (the first one's); a recording rule
// alone shows the system's exclamation. The page and field of the first refusal that has
// one come to the front.
SaveMessage gathered(const Collected& c) {
    // These values stand when only recording rules failed; the first stopping rule replaces title
    // and icon.
    SaveMessage box{{}, kSystem, Dialogs::Icon::Exclamation, 0, {}};
    QStringList lines;
    // A separate flag is needed because a stopping rule's title may itself be empty, as in the
    // payment-day rules, and must still count as the first.
    bool titled = false;
    for (const Refusal& r : c.refusals) {
        lines << r.text;
        if (!r.collected && !titled) {
            box.title = r.title;
            box.icon = r.icon;
            titled = true;
        }
        // Chosen apart from the title: if a blank ccuentmora is recorded and then only cstatusaso
        // stops the save, the box takes its title and Stop icon from cstatusaso but carries page 3
        // and ccuentmora.
        if (box.page == 0 && box.focus.isEmpty() && (r.page != 0 || !r.focus.isEmpty())) {
            box.page = r.page;
            box.focus = r.focus;
        }
    }
    if (c.failed()) lines << kInconsistent;
    box.text = lines.join(u'\n');
    return box;
}

}  // namespace

// Messages come out in a fixed order: the alert about cutisolest, the one box of refusals, then
// the reminder. Only refusals clear verdict.allowed, so a line can pass and still carry the
// reminder. The rules read the view and change nothing in it.
SaveVerdict validateSave(const LineView& view, const LineRuleEnv& env, const SaveParams& p) {
    const Reader r(view);
    SaveVerdict verdict;
    Collected c;

    // Stage 1.
    if (env.isClient("0020") && env.has(QStringLiteral("ccreinfutu")) && r.ticked("ccreinfutu") && r.noDate("dfechavenc"))
        c.fail(QStringLiteral("Fecha de vencimiento no puede quedan en blanco"));
    if (env.isClient("0362") && r.ticked("ccuoperint") && r.noDate("dfechadife"))
        c.fail(QStringLiteral("Fecha de vencimiento no puede estar vacia"));
    if (r.text("ccodigolin").isEmpty()) c.fail(QStringLiteral("Código de Línea no puede estar en blanco"));
    if (r.text("cdetalleli").isEmpty()) c.fail(QStringLiteral("Descripción de la Línea no puede estar en blanco"));
    // operationSuffix relies on this length: it drops exactly four characters before it reads the
    // suffix of an operation number.
    if (r.text("cprefijoli").isEmpty()) c.fail(QStringLiteral("Debe registrar un prefijo de identificación de la línea"));
    else if (r.text("cprefijoli").size() != 4)
        c.fail(QStringLiteral("El prefijo de identificación de la línea debe ser de 4 dígitos"));
    if (r.ticked("cajustacuo") && r.noChoice("ccoddeducc"))
        c.fail(QStringLiteral("Es necesario que indique a que producto desea ajustar la cuota"));
    // decodeRow leaves cintsumres empty when the stored value is blank, so such a line with
    // ccanceinte ticked is refused until a mark is chosen.
    if (r.ticked("ccanceinte") && r.noChoice("cintsumres"))
        c.fail(QStringLiteral("Es necesario que indique si los Interes a Cancelar por Adelantado se financian o no."));
    // The tick counts only while the control is shown, because decodeRow can hide a field whose
    // tick it has just read.
    const bool quevanto = r.shown("cliquevant") && r.ticked("cliquevant");
    // A revolving line needs its maximums checked by line ("L"), and cliquevant needs a revolving
    // line. With both ccrerevolu and cliquevant clear, neither rule applies.
    if (r.ticked("ccrerevolu") && r.text("cmaximosgc") != u"L") {
        c.fail(QStringLiteral("El parámetro: Validación de montos máximos es por:Línea y no esta marcado"));
    } else if (!r.ticked("ccrerevolu") && quevanto) {
        c.fail(QStringLiteral("Los parámetros: Maneja concepto de crédito revolutivo debe de estar Marcado \n"
                              "Validación de montos máximos es por:Línea"));
        // Set on the verdict itself, because this refusal is recorded with no page or field for
        // gathered to pick up.
        verdict.focusPage = 1;
        verdict.focus = QStringLiteral("ccrerevolu");
    }
    // When the parameter could not be read, cutisolest is unset and the rule is skipped.
    if (quevanto && p.cutisolest && p.cutisolest->trimmed() == u"N") {
        const QString alert = QStringLiteral("Parámetro de Crédito Glogal: 'Considera proyección de movimientos en tránsito para "
                                             "cálculo de Disponible' debe de estar Marcado \n ");
        // The alert gets a box of its own and is also repeated among the refusals, which is what
        // blocks the save.
        verdict.messages.push_back({alert, QStringLiteral("Alerta: Este parámetro es necesario"), Dialogs::Icon::None, 0, {}});
        c.fail(alert);
    }
    for (const QString& t : termsProblems(r)) c.fail(t);
    // The penalty for early payment is checked for these three clients only; for others a ticked
    // caplicast2 needs no account here.
    if (env.isClient("0010") || env.isClient("0035") || env.isClient("0027")) {
        if (r.ticked("caplicast2") && r.noAccount("ccuentapor"))
            c.fail(blankAccounts({QStringLiteral("Castigo por pago anticipado")}), kPenaltyPage, QStringLiteral("ccuentapor"));
        if (r.ticked("caplicast2") && !r.ticked("ccabonextr") && !r.ticked("cccobrotot"))
            c.fail(QStringLiteral("Se debe de elegir al menos una opción para aplicar el castigo por pago anticipado."));
    }
    if (p.accountsRequired) {
        // All blank accounts become one refusal, which points to the first of them.
        QStringList blank;
        QString first;
        for (const RequiredAccount& a : kRequiredAccounts)
            if (r.noAccount(a.field)) {
                blank << QString::fromUtf8(a.caption);
                if (first.isEmpty()) first = QString::fromLatin1(a.field);
            }
        // cctaaprcxp is required only while cusaaprcxp is ticked, and takes the focus only when
        // the fixed accounts are all filled.
        if (r.ticked("cusaaprcxp") && r.noAccount("cctaaprcxp")) {
            blank << QStringLiteral("Envío desembolso a cuenta transitoria (Cuenta por pagar)");
            if (first.isEmpty()) first = QStringLiteral("cctaaprcxp");
        }
        if (!blank.isEmpty()) c.fail(blankAccounts(blank), kAccountsPage, first);
        // Sits inside the accounts test, so it applies only when accounts are required.
        if (env.isClient("0010") && r.ticked("capliliqui") && r.noDate("dfechcargo"))
            c.fail(QStringLiteral("Fecha que indica que (se aplican cargos apartir de) no debe quedar vacía."));
    }

    // Stage 2.
    for (const SaveMessage& m : stoppingProblems(r, env.mode == LineMode::New)) c.stop(m);
    // Stage 4.
    auto late = [&](const QString& text) {
        c.stop({text, kScreenCaption, Dialogs::Icon::Stop, 0, {}});
    };
    // A maximum of 0 or an empty one sets no limit: a minimum of 500 with a maximum of 300 is
    // refused, while 500 with 0 and 300 with 300 pass.
    if (r.positive("ncuotamaxi") && r.number("ncuotamini") > r.number("ncuotamaxi"))
        late(QStringLiteral("La cuota máxima debe ser mayor a la mínima."));
    const QString verify = QStringLiteral("\n\nPor favor verifique.");
    // The three instalment modes exclude one another, but a pair is tested only when the matching
    // flag in the parameters is set. With all three ticked and both flags true, this test and the
    // two below add three refusals.
    if (p.ccuoperdev && r.ticked("ccuoperint") && r.ticked("ccuoperdev"))
        late(QStringLiteral("Si marca el parámetro cuota de crédito nivelada por periodo e interés devengado no puede marcar el "
                            "parámetro cuota de crédito por periodo e intereses por anticipado. ") + verify);
    if (p.ccuodevdes) {
        if (r.ticked("ccuoperint") && r.ticked("ccuodevdes"))
            late(QStringLiteral("Si marca el parámetro cuota de crédito descendente por periodo e interés devengado no puede marcar "
                                "el parámetro cuota de crédito por periodo e intereses por anticipado. ") + verify);
        if (r.ticked("ccuoperdev") && r.ticked("ccuodevdes"))
            late(QStringLiteral("Si marca el parámetro cuota de crédito descendente por periodo e interés devengado no puede marcar "
                                "el parámetro cuota de crédito nivelada por periodo e interés devengado. ") + verify);
    }

    // Every refusal in one box.
    if (!c.refusals.empty()) {
        verdict.allowed = false;
        verdict.messages.push_back(gathered(c));
    }
    // Runs after the refusals are settled, so the reminder appears on refused and accepted saves
    // alike.
    if (p.cregistrad && p.cregistrad->trimmed() == u"S")
        verdict.messages.push_back({QStringLiteral("Recuerde ingresar a los parámetros adicionales de líneas de  \n"
                                                   "crédito para asignar la cuenta por cobrar de interés \n"
                                                   "devengado o bien definir si esta línea de crédito se omite del proceso"),
                                    QStringLiteral("MENSAJE DEL SISTEMA"), Dialogs::Icon::Exclamation, 0, {}});
    return verdict;
}

// A setting that cannot be read is left unset or false, which switches its rule off instead of
// failing the save. The two flags come from the caller and are copied as they are.
SaveParams readSaveParams(Connection& c, bool ccuoperdev, bool ccuodevdes) {
    SaveParams p;
    p.ccuoperdev = ccuoperdev;
    p.ccuodevdes = ccuodevdes;
    Cursor row;
    if (c.exec(QStringLiteral("SELECT cutisolest FROM crparametr"), {}, &row) && !row.isEmpty())
        p.cutisolest = row.value(0, 0).toString();
    // Looked up first because a SELECT naming a column the table lacks would fail, and on
    // PostgreSQL a failed statement blocks the rest of an open transaction.
    if (c.columnExists(QStringLiteral("crparametr"), QStringLiteral("cregistrad"))) {
        Cursor reg;
        if (c.exec(QStringLiteral("SELECT cregistrad FROM crparametr"), {}, &reg) && !reg.isEmpty())
            p.cregistrad = reg.value(0, 0).toString();
    }
    Cursor mod;
    p.accountsRequired = c.exec(QStringLiteral("SELECT cmodctacon FROM coparametr"), {}, &mod) && !mod.isEmpty()
                         && mod.value(0, 0).toString().trimmed() == u"S";
    return p;
}

}  // namespace line
