/*
 * Works out in one pass, without keeping state, which options a cashier window has, from what the
 * installation contains and the parameter values already read. The predicates tell which optional
 * values can be read at all, and deskSwitches applies them again, so a value counts only where its
 * probe holds. Flags come out as bool or as the text S or N, and a missing value mostly leaves a
 * switch off. Notices from the accrued-interest probe travel along in the result.
 */
#include "DeskSwitches.h"

#include "services/AccruedInterestProbe.h"

namespace cashdesk::window {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }
QString yesNo(bool b) { return b ? s("S") : s("N"); }
// Only a capital S counts, with blanks around it ignored: " S " is yes, while "s", "N" and an
// empty value are no. An unread parameter is therefore a no.
bool isYes(const QString& v) { return v.trimmed() == u"S"; }

const char* const kNotification = "Usp_Sel_Creditos_NotificacionCancelacionCredito_Filter";
const char* const kVoucher = "Usp_Gen_Cobros_GenComprPagoAso_Filter";

}  // namespace

bool readsValAboPar(const Installation& in) { return in.hasProcedure(s("Fun_Cobros_GetcValAboPar")); }
bool readsNoticeParameter(const Installation& in) {
    return in.isClient({"0186"}) && in.hasColumn(s("caparametr"), s("cusanotica"));
}
bool readsNotificationRange(const Installation& in) {
    return in.isClient({"0090"}) && in.hasColumn(s("crnotirang"), s("cactinotif")) && in.hasProcedure(s(kNotification));
}
bool readsVoucherMail(const Installation& in) {
    return in.hasColumn(s("caparnotas"), s("cenvcorreo")) && in.hasProcedure(s(kVoucher)) &&
           in.hasColumn(s("cabitnotcr"), s("cidasociad"));
}
bool readsEarlierDates(const Installation& in) {
    return in.hasColumn(s("cadefcajas"), s("cusefechas")) && in.hasProcedure(s("USP_SEL_CR_ValidaFechaTrasacCajas_FILTER")) &&
           in.hasProcedure(s("USP_INS_CR_RegistrarMovimiFechaInferior"));
}
// Needs the column alone, since this decides only whether cusefechpr can be read; deskSwitches
// asks for the checking procedure separately.
bool readsEarlierProductDates(const Installation& in) { return in.hasColumn(s("cadefcajas"), s("cusefechpr")); }
bool readsRecalculatedInterest(const Installation& in) { return in.hasColumn(s("asparamete"), s("crecaintcr")); }

// The leading :: calls the global function of this name; without it the name would also match this
// one.
QString accruedProceduresMessage(const QStringList& missing) { return ::accruedProceduresMessage(missing); }

DeskSwitches deskSwitches(const Installation& in, const SwitchInputs& v, const QString& cutilmoned) {
    DeskSwitches w;
    w.prp_usadescuento = isYes(v.cusadescue);
    w.prp_actufepare = yesNo(in.hasProcedure(s("Usp_Gen_General_ActFecPagRealCr_Filter")));
    w.prp_cargpercap = yesNo(in.hasProcedure(s("Usp_Sel_General_GetCargosPerCap_Filter")) && in.isClient({"0295"}));
    w.prp_cvalabopar = yesNo(readsValAboPar(in) && v.cValAboPar.trimmed() == u"S");
    w.prp_cusanotica = yesNo(readsNoticeParameter(in) && isYes(v.cusanotica));
    w.prp_ldfechatran = in.hasColumn(s("caenctrans"), s("dfechatran"));
    w.vpbc_devengo = yesNo(isYes(v.cfechaflex) && isYes(v.cgenerarpr));

    w.cretirinte = v.cretirinte.trimmed();
    w.ccoddeducc = v.ccoddeduc1.trimmed();
    w.ccodmovimi = v.ccodmovimi.trimmed();
    w.cutictadif = isYes(v.cutictadif);
    // Tested on the trimmed copies, so a code made of blanks counts as absent; both codes are
    // needed.
    w.sendChangeToProduct = !w.ccoddeducc.isEmpty() && !w.ccodmovimi.isEmpty();

    w.prp_tipotrans = v.ctipotrans.trimmed();
    w.prp_carqueacaj = isYes(v.carqueacaj);
    w.cajaseca = isYes(v.ccajaseca);
    // Reversed default: only an explicit N takes the option away, so an empty or unread cpermovext
    // leaves it on.
    w.extraordinaryAllowed = v.cpermovext.trimmed() != u"N";
    // Reads prp_tipotrans, so it has to follow the line that fills it.
    w.exchangeShown = isYes(v.cautocanje) && w.prp_tipotrans == u"T";

    // The accrued-interest rows: only with the insert procedure and flexible dates, and
    // then only when the column and both procedures are there.
    const AccruedInterestProbe accrued = probeAccruedInterest(in, v.cfechaflex);
    w.prp_actudvgusp = accrued.answer;
    if (!accrued.notice.isEmpty()) w.notices << accrued.notice;
    w.prp_cactcobrin = yesNo(in.hasProcedure(s("Usp_Gen_Cobros_AbonoCobroIntCr_Filter")) &&
                             in.hasProcedure(s("Fun_Cobros_InteresCredito")));
    w.prp_cvalidcarg = yesNo(in.hasProcedure(s("USP_Gen_Cobros_IngreActuCargos_Filter")));
    w.prp_cplaniresp = yesNo(in.hasProcedure(s("USP_Gen_Cajas_RespPlanillasTP_Filter")));
    // The reference is checked against the desk's deposit account, which only its procedure finds.
    w.prp_aplicareferenciabanco = in.hasColumn(s("bareferban"), s("crefebanca")) &&
                                  in.hasProcedure(s("USP_SEL_CAJAS_ConsultaCuentaBancariasDeposito"));
    w.prp_notificacionhabilitada = readsNotificationRange(in) && isYes(v.cactinotif);
    w.prp_cenvcorreo = yesNo(readsVoucherMail(in) && isYes(v.cenvcorreo));
    w.prp_penalizacobro = in.isClient({"0220"}) &&
                          in.hasColumns(s("crcodline2"), {s("nmontotope"), s("caplicast2"), s("nporcasti2"), s("nplazocas2"),
                                                          s("ccuentapor"), s("ccabonextr"), s("cccobrotot")});
    w.prp_ccuodevdes = yesNo(in.isClient({"0362"}) && isYes(v.aboexamort));
    if (readsEarlierDates(in)) {
        // Set even when the desk's cusefechas is not S: this one tells that the columns and
        // procedures exist, the next whether the desk uses them.
        w.prp_existecamposfechas = true;
        w.prp_usar_fecha_inferior = isYes(v.cusefechas);
    }
    // Earlier product dates need the procedure that checks them, as the credit dates do.
    w.prp_usar_fecha_inferior_producto = readsEarlierProductDates(in) &&
                                         in.hasProcedure(s("USP_SEL_CR_ValidaFechaTrasacCajasProductos_FILTER")) &&
                                         isYes(v.cusefechpr);
    w.prp_crecaintcr = readsRecalculatedInterest(in) && isYes(v.crecaintcr) ? s("S") : s("N");
    // cutilmoned is empty when the caller leaves it out, which keeps this off even for client
    // 0082.
    w.ownCurrencyOnly = in.isClient({"0082"}) && isYes(cutilmoned);
    return w;
}

}  // namespace cashdesk::window
