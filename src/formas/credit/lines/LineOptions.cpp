/*
 * Gives a new credit line its starting values from two static tables and, after a save, checks the
 * line against stored procedures that list incompatible parameters. The first path runs through
 * inherit, which reads one parameter row, converts each value by its row's kind and then writes
 * the fixed values. The second runs through afterSave: checkCompatibility shows the list, the user
 * is asked, and the answer goes to a disabling procedure. The Compatibility value ties each check
 * to its disabling procedure, question and wording. Nothing is kept between calls except the two
 * tables, which are built on first use.
 */
#include "LineOptions.h"

#include "schema/ServerCatalog.h"

namespace line {

namespace {

// The match is exact and case-sensitive: in inherit a parameter counts as ticked only if its
// trimmed text is a capital S, and any other text gives 0.
const QString kYes = QStringLiteral("S");
QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

// Each row names a parameter column, the line's column and the conversion between them. Only the
// first row has two different names (ntasapiso feeds ntasapisol), so a new row must keep the
// parameter first and the line second.
const std::vector<InheritedColumn>& inheritedColumns() {
    // Built once, on the first call, and handed out by reference, so callers may keep the
    // reference but cannot change the rows.
    static const std::vector<InheritedColumn> t = [] {
        std::vector<InheritedColumn> v = {
            {s("ntasapiso"), s("ntasapisol"), Inherit::Copy},  {s("cdiscreglo"), s("cdiscreglo"), Inherit::Flag},
            {s("cintereflu"), s("cintereflu"), Inherit::Flag}, {s("cdistiempo"), s("cdistiempo"), Inherit::Flag},
            {s("ccrerevolu"), s("ccrerevolu"), Inherit::Flag}, {s("cdesemprog"), s("cdesemprog"), Inherit::Flag},
            {s("cmodcalcin"), s("cmodcalcin"), Inherit::Mode}, {s("cajustarev"), s("cajustarev"), Inherit::Adjust},
            {s("ctasarevis"), s("ctasarevis"), Inherit::Flag}, {s("nperiorevi"), s("nperiorevi"), Inherit::Copy},
            {s("nintermora"), s("nintermora"), Inherit::Copy}, {s("nconsecsol"), s("nconsecsol"), Inherit::Copy},
            {s("nconsecope"), s("nconsecope"), Inherit::Copy},
        };
        for (const char* a : {"ccuentinte", "ccuentmora", "ccuentacxc", "ccuentadxc", "ccuentacxp", "cinterxcob",
                              "ccuentaicp", "ccuentaaig", "ccuentadcc", "ctipasient", "ctipasianu"})
            v.push_back({s(a), s(a), Inherit::Copy});
        for (const char* f : {"ctransandb", "ctransache", "ctransagir", "ctransacxp"}) v.push_back({s(f), s(f), Inherit::Flag});
        return v;
    }();
    return t;
}

// None of these columns is also in inheritedColumns, so neither table overwrites the other. A
// column added to both would end with the value given here, because inherit applies this table
// last.
const std::vector<std::pair<QString, Value>>& fixedNewValues() {
    static const std::vector<std::pair<QString, Value>> t = [] {
        std::vector<std::pair<QString, Value>> v;
        // The type of each value matters as much as the value: ticks are stored as qint64 1 or 0,
        // the figures below as Decimal, and the texts as an empty QString.
        for (const char* tick : {"ccapacpago", "ccappagfac", "cgenasicon"}) v.push_back({s(tick), qint64(1)});
        for (const char* clear : {"cvalfianza", "cvalfiacru", "cinclsolic", "comitecalc", "cmodcuenta", "caplasiban"})
            v.push_back({s(clear), qint64(0)});
        for (const char* zero : {"nporccapag", "ncapacmini", "nprioridad", "nplamaxfin", "nplaminfin", "nfiadorlin",
                                 "nfiadormax", "ncanfianza", "ncanfiacru", "nnumcreaut", "nnumsolaut", "ndiaperdon",
                                 "nretiroefe", "naplicance", "naplcancre", "nporaumcnt", "nmesantigu", "nmontomini",
                                 "nmontomaxi", "ncuotamini", "ncuotamaxi", "ncappagfia", "ntiempofia", "nincreliqu"})
            v.push_back({s(zero), Decimal()});
        // A whole number starting at 1, unlike the figures above, which start at a Decimal zero.
        v.push_back({s("nvigensoli"), qint64(1)});
        v.push_back({s("ctipfianza"), QString()});
        for (const char* empty : {"ccuentcadm", "cctaaprcxp", "ccuentpoli"}) v.push_back({s(empty), QString()});
        return v;
    }();
    return t;
}

// Both failure returns come before the first setByProgram, which is why a failed call changes
// nothing in the view. The message is written only on failure, so the caller should read it only
// when the answer is false.
bool inherit(Connection& c, LineView& v, QString* message) {
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT * FROM crparametr"), {}, &r)) {
        *message = kInheritFailed;
        return false;
    }
    if (r.isEmpty()) {
        *message = kNoParameters;
        return false;
    }
    // Only row 0 is used, and further rows would be ignored. Each value is taken both raw and as
    // trimmed text, because the coded kinds compare text while Copy needs the original type.
    for (const InheritedColumn& i : inheritedColumns()) {
        const Value p = r.value(0, i.param);
        const QString t = p.toString().trimmed();
        switch (i.how) {
        case Inherit::Flag: v.setByProgram(i.column, qint64(t == kYes ? 1 : 0)); break;
        case Inherit::Mode:
            // Only the four listed codes pass: "CD " becomes "CD", while "XX" becomes an empty
            // text, leaving the line with no calculation mode unless the revolving rule below sets
            // one.
            v.setByProgram(i.column, QStringList({s("CN"), s("CD"), s("CF"), s("ST")}).contains(t) ? t : QString());
            break;
        // Every text other than "C" becomes "P", so this column never ends up empty.
        case Inherit::Adjust: v.setByProgram(i.column, t == u"C" ? t : s("P")); break;
        // Text loses its surrounding blanks; a number or other type is passed on unconverted, so a
        // Decimal stays a Decimal.
        case Inherit::Copy: v.setByProgram(i.column, p.isText() ? Value(t) : p); break;
        }
    }
    // The revolving rule has to follow the loops: it reads the ccrerevolu tick just inherited and
    // replaces the cmodcalcin the Mode row wrote. Run earlier, it would see the old tick and be
    // overwritten.
    for (const auto& [column, value] : fixedNewValues()) v.setByProgram(column, value);
    // A revolving line computes with the level instalment.
    if (v.ticked(s("ccrerevolu"))) v.setByProgram(s("cmodcalcin"), s("CN"));
    return true;
}

// A new Compatibility value needs a case here, in disableProcedure and in disableQuestion, plus a
// row in afterSave's steps; without its case the name returned is empty.
QString checkProcedure(Compatibility k) {
    switch (k) {
    case Compatibility::FutureIncome: return s("USP_Sel_Creditos_CargaParamLinea_Filter");
    case Compatibility::LevelInstalment: return s("USP_Sel_Creditos_ValParLinCuoDev_Filter");
    case Compatibility::DecliningInstalment: return s("USP_Sel_Creditos_ValParLinCuoDes_Filter");
    }
    return {};
}

QString disableProcedure(Compatibility k) {
    switch (k) {
    case Compatibility::FutureIncome: return s("USP_Upd_Creditos_SalvaParamLinea_Filter");
    case Compatibility::LevelInstalment: return s("USP_Upd_Creditos_SalParLinCuoDev_Filter");
    case Compatibility::DecliningInstalment: return s("USP_Upd_Creditos_SalParLinCuoDes_Filter");
    }
    return {};
}

QString disableQuestion(Compatibility k) {
    switch (k) {
    case Compatibility::FutureIncome:
        return s("¿Desea deshabilitar los parámetros no compatibles con la lógica de créditos futuros?");
    case Compatibility::LevelInstalment:
        return s("¿Desea deshabilitar los parámetros no compatibles con el parámetro cuota de crédito nivelada por "
                 "periodo e interés devengado?");
    case Compatibility::DecliningInstalment:
        return s("¿Desea deshabilitar los parámetros no compatibles con el parámetro cuota de crédito descendente por "
                 "periodo e interés devengado?");
    }
    return {};
}

QString procedureFailure(const QString& procedure) {
    return s("Se produjo una inconsistencia ejecutando el procedimiento almacenado: ") + procedure + s(". ")
           + s("Por favor verifique.");
}

// With items of 100 characters, 1 and 2 go to the first part, 3 to 5 to the second, and three more
// to each later part, up to item 14; item 15 is left out.
QString compatibilityMessage(Compatibility k, const QStringList& descriptions) {
    QString parts[5];
    int total = 0;
    for (int i = 0; i < descriptions.size(); ++i) {
        const QString item = QString::number(i + 1) + s(". ") + descriptions[i] + u'\r';
        // The running total includes items that are then left out, and the thresholds below
        // compare against this total, not against the text kept so far.
        total += int(item.size());
        // A part after the first accepts an item while it is still under 250, so it can end longer
        // than that. An item can also be skipped midway: with lengths 300, 100 and 100, item 1
        // fills the second part, item 2 (total 400) finds it full and is not past 498, and item 3
        // (total 500) opens the third. The message then shows numbers 1 and 3.
        if (total <= 249) parts[0] += item;
        else if (parts[1].size() < 250) parts[1] += item;
        else if (total > 498 && parts[2].size() < 250) parts[2] += item;
        else if (total > 747 && parts[3].size() < 250) parts[3] += item;
        else if (total > 996 && parts[4].size() < 250) parts[4] += item;
    }
    // Totals and part sizes only grow, so items never return to an earlier part and the joined
    // list keeps ascending numbers.
    const QString list = parts[0] + parts[1] + parts[2] + parts[3] + parts[4];
    const QString br = s("\r");
    const QString end = s("Por favor verifique.");
    if (k == Compatibility::FutureIncome) {
        const QString rule = QString(47, u'=');
        return s("Los siguientes parámetros no son compatibles con el concepto de créditos sobre ingresos futuros: ") + br
               + rule + br + list + rule + br + end;
    }
    const QString what = k == Compatibility::LevelInstalment
                             ? s("cuota de crédito nivelada por periodo e interés devengado: ")
                             : s("cuota de crédito descendente por periodo e interés devengado: ");
    return s("Estimado usuario: ") + br + br + s("Los siguientes parámetros no son compatibles con el parámetro ") + what
           + br + br + list + br + br + end;
}

// The answer false covers both a failed call and a non-empty list, and afterSave goes on to its
// question in either case. The dialog has already been shown by then.
bool checkCompatibility(Connection& c, Dialogs& d, Compatibility k, const QString& code) {
    if (code.trimmed().isEmpty()) return true;
    Cursor out;
    if (!ServerCatalog::instance().call(c, checkProcedure(k), {padCode(code)}, &out)) {
        d.show({procedureFailure(checkProcedure(k)), s("Mensaje inconsistencia"), Dialogs::Icon::Stop});
        return false;
    }
    // No rows means the procedure found nothing incompatible; each row otherwise supplies one
    // description for the numbered list.
    if (out.isEmpty()) return true;
    QStringList items;
    for (int i = 0; i < out.rowCount(); ++i) items << out.value(i, s("cdescparam")).toString();
    d.show({compatibilityMessage(k, items), s("Mensaje de validación"), Dialogs::Icon::Stop});
    return false;
}

AfterSave afterSave(Connection& c, Dialogs& d, const LineColumnList& list, const LineView& v,
                    const std::function<bool(const QString&)>& procedureExists) {
    AfterSave r;
    const QString code = v.text(s("ccodigolin"));
    if (code.isEmpty()) return r;
    // All three conditions are worked out before any check runs, from the view as saved, so a
    // procedure run for one step does not change which later steps apply. The short-circuit order
    // also means procedureExists is asked only when the prp_ccuodevdes flag is on.
    struct Step {
        Compatibility kind;
        bool applies;
    } steps[] = {
        {Compatibility::FutureIncome, list.isClient({"0020"}) && v.ticked(s("ccreinfutu"))},
        {Compatibility::LevelInstalment, list.flags().prp_ccuoperdev && v.ticked(s("ccuoperdev"))},
        {Compatibility::DecliningInstalment, list.flags().prp_ccuodevdes
                                                 && procedureExists(checkProcedure(Compatibility::DecliningInstalment))
                                                 && v.ticked(s("ccuodevdes"))},
    };
    for (const Step& st : steps) {
        // The check, with its dialog, runs only for a step that applies; a compatible line moves
        // on without a question.
        if (!st.applies || checkCompatibility(c, d, st.kind, code)) continue;
        const QString update = disableProcedure(st.kind);
        // For this kind the disabling procedure is looked up separately from the check, so the
        // user may see the list and get no question.
        if (st.kind == Compatibility::DecliningInstalment && !procedureExists(update)) continue;
        const int answer =
            d.show({disableQuestion(st.kind), s("Mensaje del Sistema"), Dialogs::Icon::Question, Dialogs::YesNo, Dialogs::Yes});
        const bool yes = answer == Dialogs::Yes;
        // The procedure is called for both answers, with S for yes and N for no. That is why
        // reread is set even after a No.
        if (!ServerCatalog::instance().call(c, update, {padCode(code), yes ? s("S") : s("N")})) {
            d.show({procedureFailure(update), s("Mensaje inconsistencia"), Dialogs::Icon::Stop});
            // Returns what earlier steps recorded: if the first step succeeded and the second
            // fails here, reread is still true and the third step is not run.
            return r;
        }
        r.reread = true;
        // Set only after the call has succeeded, so a No followed by a failed call does not ask
        // the caller to clear the tick.
        if (st.kind == Compatibility::FutureIncome && !yes) r.untickFutureIncome = true;
    }
    return r;
}

// Most pairs are one sentence broken across two strings, so they must be shown together and in
// order; in cases 1 to 4 the second string is a sentence of its own, shared through global.
std::pair<QString, QString> ayuda(int n) {
    const QString global = s("También permanece desactivado si en parámetros globales no permite su acceso");
    switch (n) {
    case 1: return {s("Cuando la tasa de interés es revisable, este item permanece desactivado"), global};
    case 2: return {s("Cuando la línea maneja el concepto de cuota creciente, este item permanece desactivado"), global};
    case 3: return {s("Cuando la línea maneja el concepto de crédito revolutivo, este item permanece desactivado"), global};
    case 4: return {s("Cuando la línea maneja la modalidad de interés fluctuante, este item permanece desactivado"), global};
    case 5: return {s("Cuando la línea no maneja modalidad de interés fluctuante ni tasa"),
                    s("de interés revisable, este campo permanece desactivado")};
    case 6: return {s("Si la modalidad de crédito es RAPIDO, el item de 'Forma de aplicar"),
                    s("abonos adelantados' permanecerá desactivado")};
    case 7: return {s("Si la modalidad de crédito es RAPIDO en el item 'Modalidad de Crédito'"),
                    s("este campo permanece desactivado")};
    case 8: return {s("Si la tasa de interés es revisable o no maneja la modalidad de"),
                    s("interés fluctuante, el item de TIEMPO permanece desactivado")};
    case 9: return {s("Se refiere a los casos de préstamos que se formalizan en fechas próximas"),
                    s("de pago de planillas para efectuar la deducción de intereses corrientes")};
    case 10: return {s("Será '-' si la operación aprobada se presta para la cancelación o refundición de otras"),
                     s("operaciones y '+' en caso de operaciones normales o refinanciamientos")};
    case 11: return {s("Si este campo no tiene el 'check' entonces se asumirá que todas las cuotas de las"),
                     s("operaciones de esta línea de crédito serán deducidas por planillas")};
    case 12: return {s("Se usa en las operaciones cuyas deducciones se harán por planilla. Desde su formalización hasta"),
                     s("la primera deducción x planilla, se generarán intereses los cuales serán considerados en el principal")};
    case 14: return {s("Indica que la caja está autorizada a efectuar transacciones para esta línea de crédito"), {}};
    // Five numbers share one text, so changing it here changes the help of all five.
    case 15: case 16: case 17: case 18: case 19:
        return {s("Este item se activará siempre y cuando en parámetros globales del núcleo crediticio permita"),
                s("accesar el control de este parámetro")};
    case 20: return {s("Al registrar una solicitud de crédito, el sistema realiza ciertos cálculos para determinar si el solicitante"),
                     s("es sujeto de crédito o no.  Este item permitirá o no continuar con el registro de la solicitud")};
    case 21: return {s("Al solicitar un crédito en esta línea, el sistema recalculará el monto de cuota de ahorro, basándose"),
                     s("en una tabla destinada para ello con respecto a la sumatoria de saldos de operaciones vigentes")};
    case 22: return {s("Representa la cantidad mínima que debe tener el asociado como afiliado para poder optar a un"),
                     s("crédito en la presente línea")};
    default: return {};
    }
}

}  // namespace line
