/*
 * Combines the client code, the procedures and columns the database has, and the parameter values
 * read at opening into one set of switches and screen results. A switch that relies on a procedure
 * usually stays off when that procedure is absent, so an older database falls back to "N" or false
 * instead of failing later. Most assignments are independent, but a few read a switch set above
 * them: the search for a missing procedure follows prp_ccuoperdev, and the interest notice follows
 * prp_cintcorliq, which itself follows prp_cactu13404. Moving one of these above its source would
 * make it read the default "N".
 */
#include "LiquidationSetup.h"

#include "services/AccruedInterestProbe.h"

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }
QString yesNo(bool b) { return b ? s("S") : s("N"); }
// Blanks around the value are ignored but case is not: " S " is yes, while "s", "1" and an empty
// text are no. A parameter whose column is absent reads as empty and therefore counts as no.
bool isYes(const QString& v) { return v.trimmed() == u"S"; }

// Stops at the first procedure not found; an empty list would give true.
bool hasAll(const Installation& in, std::initializer_list<const char*> procedures) {
    for (const char* p : procedures)
        if (!in.hasProcedure(s(p))) return false;
    return true;
}

// The three procedures client 0362 needs with returned instalments per operation, in the
// order they are probed.
const char* const kReturnedProcedures[] = {"Usp_Sel_General_GetInteDeveCred_Filter", "Usp_Gen_General_LiqIntDevCreAso_Filter",
                                           "Usp_Sel_General_GetCreIntDevAso_Filter"};

}  // namespace

// Keep this list in step with the hasColumn and hasColumns calls of liquidationSetup: a switch
// that asks about a column of another table needs that table named here.
QStringList probedTables() {
    return {s("asparamete"), s("crtransdvg"), s("decdeducci"), s("crcodlinea"), s("asliquiaso"),
            s("crdetaliqu"), s("decargosdec"), s("asinttrab")};
}

QString missingProcedureMessage(const QString& procedure) {
    return s("Para poder utilizar este proceso debe actualizar el procedimiento ") + s("almacenado ") + procedure +
           s(".\n\nPor favor verifique.");
}

SetupOutcome liquidationSetup(const Installation& in, const SetupReads& r) {
    SetupOutcome out;
    LiquidationSwitches& w = out.switches;

    w.prp_cuticueusu = yesNo(r.accountsRestricted);
    w.prp_cusamaspcu = yesNo(r.hasParam("cusamaspcu") && isYes(r.param("cusamaspcu")) &&
                             hasAll(in, {"Usp_Gen_Asociados_GetProductosCus_Filter", "USP_Ins_Asociados_BitLiquidaciones_Filter",
                                         "USP_Del_Asociados_BitLiquidaciones_Filter", "Fun_Asociados_AlertCreditoSaldo"}));
    w.prp_liquidcuentrans = isYes(r.cliqcuentr);

    // One probe gives both the switch and the notice, so the text shown always matches the answer
    // stored.
    const AccruedInterestProbe accrued = probeAccruedInterest(in, r.cfechaflex);
    w.prp_actudvgusp = accrued.answer;
    out.accruedNotice = accrued.notice;

    w.prp_acfechausp = yesNo(in.hasProcedure(s("Usp_Upd_Asociados_ActFechasCreDesc_Filter")));
    w.prp_cexuspcarg = yesNo(r.fiscalPlanLogic && in.hasProcedure(s("USP_Sel_Productos_CalcCargosProdu_Filter")) &&
                             in.hasProcedure(s("Usp_Gen_Asociados_CalcCargosProdu_Filter")));
    w.prp_creingcust = yesNo(in.hasColumn(s("asparamete"), s("creingcust")) &&
                             in.hasProcedure(s("Usp_Sel_Asociados_ValidarRenuAsoc_Filter")));
    w.prp_actufepare = yesNo(in.hasProcedure(s("Usp_Gen_General_ActFecPagRealCr_Filter")));

    w.prp_ajustaplazo = in.isClient({"999"}) && isYes(r.cajuplazca);
    w.prp_cusafecliq = in.isClient({"0233"}) && r.cusafecliqActive;
    w.prp_noliquidainter = in.hasColumn(s("decdeducci"), s("cpagainliq"));
    w.prp_eplazorenu = yesNo(in.hasProcedure(s("Fun_Gen_Getcplazorenu")) && isYes(r.cplazorenu));

    const bool client0362 = in.isClient({"0362"});
    w.prp_ccuoperdev = yesNo(client0362 && isYes(r.ccuoperdev));
    // The procedures are probed only once the switch is on. A missing one leaves the switch at "S"
    // and is reported by name, which is what keeps the screen closed.
    if (w.prp_ccuoperdev == u"S")
        for (const char* p : kReturnedProcedures)
            if (!in.hasProcedure(s(p))) {
                out.missingReturnedProcedure = s(p);
                break;
            }
    w.prp_ccuodevdes = yesNo(client0362 && in.hasColumn(s("crcodlinea"), s("ccuodevdes")) && isYes(r.autcuodesetaLQA));
    // Unlike its neighbours this switch keeps the parameter's own trimmed text, not just "S" or
    // "N": " X " is stored as "X", and a blank value becomes "N".
    w.prp_cajusplazo = in.isClient({"0087"}) && in.hasColumn(s("asparamete"), s("cajusplazo")) && !r.cajusplazo.trimmed().isEmpty()
                           ? r.cajusplazo.trimmed()
                           : s("N");
    w.prp_uspdevengo = yesNo(in.hasProcedure(s("Usp_Sel_General_CalcInteDevengo_Filter")));
    w.prp_cmensajliq = yesNo(in.hasProcedure(s("USP_Sel_Asociados_GetMensaLiquAso_Filter")));
    w.prp_cmantplazo = yesNo(in.hasProcedure(s("Usp_Sel_Asociados_GetDatoPlaniAso_Filter")));
    w.prp_ccargliqas = in.isClient({"0044"}) && in.hasColumns(s("decdeducci"), {s("ctotproliq"), s("ccargoliqu")}) &&
                       hasAll(in, {"USP_Sel_Productos_GetCargosManPro_Filter", "Usp_Gen_Asociados_CalcCargoLiqAso_Filter"});
    w.prp_creimpliqu = yesNo(hasAll(in, {"Usp_Gen_Asociados_IngDatosEncaLiq_Filter", "Usp_Gen_Asociados_IngreDetaLiqAso_Filter"}) &&
                             in.hasColumn(s("asliquiaso"), s("cidasociad")) && in.hasColumn(s("crdetaliqu"), s("cidasociad")) &&
                             r.optionRegistered);
    w.prp_cactu13404 = yesNo(in.isClient({"036200"}) && in.hasColumns(s("asparamete"), {s("cManTraLiq"), s("cIntCorLiq")}) &&
                             hasAll(in, {"USP_Sel_Asociados_GetParaLiq13404_Filter", "Usp_Sel_Asociados_GetFecCalcInLiq_Filter"}));
    // Held apart from the switch below because the caption of client 0362 also depends on it,
    // whatever prp_cactu13404 says.
    const bool currentInterest = isYes(r.param("cIntCorLiq"));
    w.prp_cintcorliq = yesNo(w.prp_cactu13404 == u"S" && currentInterest);
    w.prp_nuevascuentasbancarias =
        in.isClient({"0020"}) && hasAll(in, {"Usp_Sel_Asoc_TraerCuentasBancariasDefinXDefecto_Filter",
                                             "Usp_Sel_Asoc_ValidCuentasBancaSelecDefin_Filter"});
    w.prp_registrarcargos = in.hasColumn(s("decargosdec"), s("cgenerfact")) &&
                            in.hasProcedure(s("USP_PROD_INS_RegistrarCargosCobradosFactur"));

    out.interestNoticeShown = w.prp_cintcorliq == u"S";
    if (client0362 && in.hasColumn(s("asparamete"), s("cIntCorLiq")) && currentInterest)
        out.interestCaption = QString::fromUtf8("*Intereses");
    out.interestExceptionShown = in.isClient({"0233"});
    return out;
}

}  // namespace members::liquidation
